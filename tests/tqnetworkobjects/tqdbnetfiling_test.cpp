// The network's DWG record: its items in order, the round trip of every
// field, the gates of older layouts, damaged records refused without loss,
// the conversion of early networks with their dictionary data, and the DXF
// record.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "internal/tqntnetaccess.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "tqstyles/tqgedwgio.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using NetFiling = nttest::NetworkDrawing;
using Tag = ZcDbDwgFiler::Tag;
using Items = std::vector<ZcDbRecordingFiler::Item>;

// Shared by the filled network and the version 21 records written by hand, so both file the same
// project value.
constexpr GUID kFilingProject{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

// A network with every filed field away from its default: three vertices
// with an arc, a well, the end only connected, breaks, inscriptions, the
// three point lists, prefix key 3, a label and a project.
void fillFilingNet(TqDbNet& net, const ZcDbObjectId& label) {
    nttest::buildNet(net, {{0, 0}, {40, 0}, {40, 30}});
    // The bulge makes span 1, from (40, 0) to (40, 30), an arc, while span 0 stays straight.
    net.setBulgeAt(1, 0.25);
    ASSERT_NE(net.addShaft(1, TqDbVertex::kShaft), nullptr);
    net.setUniqueName(L"К1-магистраль");
    net.setDescription(L"бытовая канализация");
    net.setTypeNet(L"К1");
    net.setDirection(0);
    net.setPipeDiamDefault(0.3);
    net.setPipeLineWidth(0.7);
    net.setNameTextHeight(2.5);
    TqNtNetAccess::appendInscription(net, 0.5);
    TqNtNetAccess::appendInscription(net, 1.25);
    ASSERT_EQ(net.addBreakOfNet(0.1, 0.2), 1);
    ASSERT_EQ(net.addBreakOfNet(1.6, 1.8), 1);
    net.setMinBias(0.005);
    // End 1 is connected and end 0 is left free, so the record holds a name and id for one end and
    // nothing for the other. The expected item list relies on this.
    ASSERT_EQ(net.connect(1, CString(L"Коллектор"), 17), 1);
    net.setShaftDiamDefault(1.5);
    net.setDrawChamberSizeDefault(2.5, 1.5);
    net.setDrawShaftDiamDefault(1.2);
    net.setChamberSizeDefault(3.0, 2.5);
    net.setShaftLineWidth(0.4);
    net.setNumberShaftVisible(1);
    net.setApproximateByArc(7.0);
    net.setClosed(true);
    net.setViewNodeScheme(0);
    net.setVertexNumberTextHeight(2.2);
    net.setStartStation(1000.0);
    net.setStationInterval(50.0);
    net.setStationDrawingStatus(1);
    net.setStationOrder(1);
    net.setTypeCase(2);
    net.setIsPipe(1);
    net.setDrawChannelWidth(1.1);
    net.setDrawCaseWidth(0.9);
    net.setUseNetWidthInChannel(1);
    net.setUseNetWidthInCase(1);
    net.setDrawMultiPipe(1);
    // Added as 10 and then 5, these are filed as 5 and then 10, since the list orders them. The
    // point with 7 goes into the other list.
    net.addPrfPoint(10, 1, 1);
    net.addPrfPoint(5, 2, 1);
    net.addPrfPoint(7, 3, 0);
    net.addViewPrfPoint(1, 2);
    net.addViewPrfPoint(3, 4);
    net.setViewSrfSection(1);
    // The map holds key 3 alone, yet the record gets a text for each key from 0 to 26, the others
    // empty.
    TqDbNet::PrefixMap prefixes;
    prefixes.SetAt(3, L"ВЗ-{Вершина.Номер.}");
    net.setPrefixMap(prefixes);
    net.setDrawFireAction(0);
    ZcCmColor red;
    red.setColorIndex(1);
    net.setFireActionColor(red);
    net.setStyleId(label);
    net.labelSet().labelAppend(label);
    net.setIsNetTrack(1);
    net.setIsDesigned(1);
    net.setIsSelfFlowing(true);
    net.setPipeAligment(TqNt::kPipeAligmentAxis);
    net.setProjectGUID(kFilingProject);
    net.setErasedFromProject(true);
    net.setBlocked(true);
}

// The bytes serve as a snapshot of the network's whole filed state: tests compare two of them to
// show that nothing filed has changed, including fields that they do not query one by one.
std::vector<std::uint8_t> netFilingBytes(const TqDbNet& net) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(net.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}

// What a filing writes, as recorded items.
template <class Write>
Items recorded(Write&& write) {
    // The comparison uses the tag and width of each item, so it shows the layout of a record; the
    // values are checked by the round trip below.
    ZcDbRecordingFiler filer;
    write(&filer);
    return filer.items();
}

// The expected list is built by hand for the network's own items. Runs, vertices, colour, labels
// and project id are recorded from their own writers, so a change inside one of those does not
// upset this test, but a change in their place or number does.
TEST_F(NetFiling, ARecordingFilerShowsTheItemsInOrderWithoutTheStartConnection) {
    // A layer's id serves as style and label here, because the record needs just a valid object id
    // in those places.
    const ZcDbObjectId label = tqtest::addLayer(db(), L"метка");
    TqDbNet net;
    fillFilingNet(net, label);
    // The base class writes its part first, so the version is the first item of the network's own
    // part.
    Items expected = recorded([&](ZcDbDwgFiler* f) { net.TqDbCurve::dwgOutFields(f); });
    auto add = [&](Tag tag, std::size_t width) { expected.push_back({tag, width}); };
    auto addAll = [&](const Items& items) {
        expected.insert(expected.end(), items.begin(), items.end());
    };
    // An array is filed as a 32-bit count followed by its elements. With three vertices, types,
    // ids and points take three elements each, but bulges take two, one for each span.
    auto array = [&](Tag tag, std::size_t width, int count) {
        add(Tag::kInt32, 4);
        for (int i = 0; i < count; ++i) add(tag, width);
    };
    add(Tag::kInt16, 2);          // 2 version
    array(Tag::kInt32, 4, 3);     // 3 types
    array(Tag::kInt32, 4, 3);     // 4 ids
    array(Tag::kPoint2d, 16, 3);  // 5 points
    array(Tag::kDouble, 8, 2);    // 6 bulges
    // The positions of the text items are noted as the list grows, since their widths depend on
    // the text and are filled in later.
    const std::size_t names = expected.size();
    for (int i = 0; i < 3; ++i) add(Tag::kString, 0);  // 7-9
    add(Tag::kBool, 1);                                // 10
    for (int i = 0; i < 3; ++i) add(Tag::kDouble, 8);  // 11-13
    array(Tag::kDouble, 8, 2);                         // 14 inscriptions
    array(Tag::kDouble, 8, 2);                         // 15 break starts
    array(Tag::kDouble, 8, 2);                         // 16 break ends
    add(Tag::kDouble, 8);                              // 17
    add(Tag::kBool, 1);                                // 18
    add(Tag::kBool, 1);                                // 19
    const std::size_t connection = expected.size();
    add(Tag::kString, 0);  // 20 (21 absent: the start is not connected)
    add(Tag::kInt32, 4);
    // Five numbered items make seven doubles: the two chamber sizes have a width and a length
    // each, and the other three are single values.
    for (int i = 0; i < 7; ++i) add(Tag::kDouble, 8);  // 22-26
    add(Tag::kBool, 1);                                // 27
    add(Tag::kDouble, 8);                              // 28
    for (int i = 0; i < 2; ++i)
        addAll(recorded([&](ZcDbDwgFiler* f) { net.segmentInfo(i)->dwgOutFields(f); }));  // 29
    for (int i = 0; i < 3; ++i)
        addAll(recorded([&](ZcDbDwgFiler* f) { net.vertex(i)->dwgOutFields(f); }));  // 30
    add(Tag::kBool, 1);                                                              // 31
    add(Tag::kBool, 1);                                                              // 32
    const std::size_t style = expected.size();
    add(Tag::kString, 0);                              // 33
    for (int i = 0; i < 3; ++i) add(Tag::kDouble, 8);  // 34-36
    add(Tag::kBool, 1);                                // 37
    add(Tag::kInt16, 2);                               // 38
    add(Tag::kInt16, 2);                               // 39
    add(Tag::kBool, 1);                                // 40
    add(Tag::kDouble, 8);                              // 41
    add(Tag::kDouble, 8);                              // 42
    for (int i = 0; i < 3; ++i) add(Tag::kBool, 1);    // 43-45
    // The counts are those of the first profile list, the second one and the view points. The
    // count filed is of points, and each point takes two doubles, so a count of 2 is followed by
    // four.
    for (int count : {2, 1, 2}) {                      // 46-48
        add(Tag::kInt32, 4);
        for (int i = 0; i < 2 * count; ++i) add(Tag::kDouble, 8);
    }
    add(Tag::kBool, 1);   // 49
    add(Tag::kInt32, 4);  // 50
    // As with the names above, these widths come from what was written. The test fixes the number
    // of texts at 27 and their place.
    const std::size_t prefixes = expected.size();
    for (int i = 0; i < 27; ++i) add(Tag::kString, 0);                                    // 51
    add(Tag::kBool, 1);                                                                   // 52
    addAll(recorded([&](ZcDbDwgFiler* f) { net.fireActionColor().dwgOut(f); }));          // 53
    add(Tag::kHardPointerId, 8);                                                          // 54
    addAll(recorded([&](ZcDbDwgFiler* f) { net.labelSet().dwgOutFields(f); }));           // 55
    for (int i = 0; i < 3; ++i) add(Tag::kBool, 1);                                       // 56-58
    add(Tag::kInt32, 4);                                                                  // 59
    add(Tag::kHardPointerId, 8);                                                          // 60
    addAll(recorded([&](ZcDbDwgFiler* f) { TqGeDwgIO::outFields(f, kFilingProject); }));  // 61
    add(Tag::kBool, 1);                                                                   // 62
    add(Tag::kBool, 1);                                                                   // 63

    // A failed assertion here leaves just the lambda, not the test. The size check below then
    // stops the test before the items are compared.
    Items items = recorded([&](ZcDbDwgFiler* f) { ASSERT_EQ(net.dwgOutFields(f), Zcad::eOk); });
    // Text widths are their lengths: take them from what was written.
    for (std::size_t at : {names, names + 1, names + 2, connection, style})
        if (at < items.size()) expected[at].width = items[at].width;
    // The index is checked before it is used, because the two sizes have not been compared yet and
    // a short record must fail, not read past the end.
    for (std::size_t i = 0; i < 27; ++i)
        if (prefixes + i < items.size()) expected[prefixes + i].width = items[prefixes + i].width;
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].tag, expected[i].tag) << "item " << i;
        EXPECT_EQ(items[i].width, expected[i].width) << "item " << i;
    }
    // Only the fourth prefix text holds characters.
    const Items empty = recorded([](ZcDbDwgFiler* f) { f->writeString(L""); });
    // The width of an empty text is measured, not assumed, so the check below holds whatever the
    // filer counts besides the characters.
    ASSERT_EQ(empty.size(), 1u);
    for (std::size_t i = 0; i < 27; ++i)
        EXPECT_EQ(items[prefixes + i].width == empty[0].width, i != 3) << "prefix " << i;
}

TEST_F(NetFiling, AFullNetworkReadsBackEqual) {
    const ZcDbObjectId label = tqtest::addLayer(db(), L"метка");
    TqDbNet net;
    fillFilingNet(net, label);
    const std::vector<std::uint8_t> bytes = netFilingBytes(net);
    ZcDbDwgFiler in;
    in.setBytes(bytes);
    TqDbNet back;
    ASSERT_EQ(back.dwgInFields(&in), Zcad::eOk);
    // Reaching the end shows that the reader takes as many items as the writer gives. One left
    // over would shift whatever follows in a drawing.
    EXPECT_TRUE(in.atEnd());
    // Writing the copy again must give the same bytes. This covers each filed field at once; the
    // queries below help to name a field that went wrong.
    EXPECT_EQ(netFilingBytes(back), bytes);

    EXPECT_EQ(back.numVerts(), 3);
    EXPECT_EQ(back.numSegments(), 2);
    EXPECT_DOUBLE_EQ(back.bulgeAt(1), 0.25);
    // The vertex must come back as a well object, not as a plain node that merely carries the
    // well's kind code.
    EXPECT_NE(dynamic_cast<TqDbShaft*>(back.vertex(1)), nullptr);
    // The ids are taken from the record and not drawn anew, since other data, such as a
    // connection, may name a vertex by its id.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.vertex(i)->id(), net.vertex(i)->id());
    EXPECT_EQ(back.uniqueName(), CString(L"К1-магистраль"));
    EXPECT_EQ(back.typeNet(), CString(L"К1"));
    EXPECT_EQ(back.direction(), 0);
    CString other;
    int otherId = 0;
    EXPECT_EQ(back.getConnection(1, other, otherId), 1);
    EXPECT_EQ(other, CString(L"Коллектор"));
    EXPECT_EQ(otherId, 17);
    // The unconnected start has no name in the record, so the reader must skip that item by the
    // flag and not take the next one for it.
    EXPECT_EQ(back.isConnected(0), 0);
    EXPECT_EQ(back.numBreakOfNet(), 2);
    EXPECT_EQ(back.numberInscriptions(), 2);
    EXPECT_EQ(back.numberPrfPoints(1), 2);
    EXPECT_EQ(back.numberViewPrfPoints(), 2);
    EXPECT_EQ(back.stationOrder(), 1);
    EXPECT_EQ(back.stationInterval(), 50.0);
    EXPECT_EQ(back.styleId(), label);
    EXPECT_EQ(back.labelSet().labelCount(), 1);
    EXPECT_EQ(back.pipeAligment(), TqNt::kPipeAligmentAxis);
    EXPECT_EQ(back.projectGUID().Data1, kFilingProject.Data1);
    EXPECT_TRUE(back.isBlocked());
    EXPECT_TRUE(back.isErasedFromProject());
    // 21 is the layout that a network writes now. After reading an older record, the network
    // answers that record's version instead.
    EXPECT_EQ(back.versionTqDbNet(), 21);
}

// The order is filed as a 16-bit integer, so 70000 comes back as 70000 - 65536 = 4464. Values
// outside the 16-bit range do not survive filing.
TEST_F(NetFiling, StationOrderKeepsItsLowSixteenBits) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setStationOrder(70000);
    ZcDbDwgFiler filer;
    ASSERT_EQ(net.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbNet back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.stationOrder(), 4464);
}

TEST_F(NetFiling, APrefixMapOfOneKeyReadsBackAsTwentySevenKeys) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbNet::PrefixMap prefixes;
    prefixes.SetAt(3, L"К-");
    net.setPrefixMap(prefixes);
    ZcDbDwgFiler filer;
    ASSERT_EQ(net.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbNet back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    TqDbNet::PrefixMap read;
    back.getPrefixMap(read);
    // Keys that were missing come back present with empty texts. Code that tells a missing key
    // from an empty one will see a difference after a drawing is saved and read.
    EXPECT_EQ(read.GetCount(), 27);
    int empty = 0;
    for (int key = 0; key < 27; ++key) {
        CString text;
        ASSERT_TRUE(read.Lookup(key, text)) << key;
        if (text.IsEmpty()) ++empty;
    }
    EXPECT_EQ(empty, 26);
    CString third;
    read.Lookup(3, third);
    EXPECT_EQ(third, CString(L"К-"));
}

// A record of two plain nodes (ids 40 and 41) written by hand in the layout
// of `version` (6 and later), every gate it reaches filled; `bulges` values
// in the bulge array, the station interval given.
void writeTwoNodeRecord(ZcDbDwgFiler& f, int version, const wchar_t* textStyle, int bulges = 1,
                        double interval = 20.0) {
    // A new network supplies the base class part, so the record stays readable whatever that part
    // holds.
    TqDbNet hostPart;
    hostPart.TqDbCurve::dwgOutFields(&f);
    f.writeInt16(static_cast<std::int16_t>(version));
    ZcGeIntArray types, ids;
    types.append(0);
    types.append(0);
    ids.append(40);
    ids.append(41);
    ZcGePoint2dArray points;
    points.append(ZcGePoint2d(0, 0));
    points.append(ZcGePoint2d(30, 40));
    ZcGeDoubleArray bulgeValues;
    // Two vertices have one span, so one bulge is the valid count. A test passes 2 to get a record
    // whose arrays disagree.
    for (int i = 0; i < bulges; ++i) bulgeValues.append(0.0);
    ZcGeDwgIO::outFields(&f, types);
    ZcGeDwgIO::outFields(&f, ids);
    ZcGeDwgIO::outFields(&f, points);
    ZcGeDwgIO::outFields(&f, bulgeValues);
    f.writeString(L"Сеть");
    f.writeString(L"описание");
    f.writeString(L"В1");
    f.writeBoolean(true);
    f.writeDouble(0.2);
    f.writeDouble(0.6);
    f.writeDouble(2.5);
    ZcGeDoubleArray inscriptions, starts, ends;
    inscriptions.append(0.5);
    starts.append(0.1);
    ends.append(0.3);
    ZcGeDwgIO::outFields(&f, inscriptions);
    ZcGeDwgIO::outFields(&f, starts);
    ZcGeDwgIO::outFields(&f, ends);
    f.writeDouble(0.003);
    // Both connection flags are false, so no name and id follow. Setting one to true would need
    // those two items after it.
    f.writeBoolean(false);
    f.writeBoolean(false);
    for (double value : {1.5, 2.5, 1.5, 1.2, 3.0, 2.0, 0.4}) f.writeDouble(value);
    f.writeBoolean(true);
    f.writeDouble(7.0);
    // The one span has one run and the two nodes follow it. There are no counts here: the reader
    // has to work them out from the arrays above.
    TqDbSegmentInfo run(nullptr);
    run.dwgOutFields(&f);
    // The nodes repeat the ids of the array above, so each id stands in the record twice and the
    // two must agree.
    for (int id : {40, 41}) {
        TqDbVertex node;
        node.setId(id);
        node.dwgOutFields(&f);
    }
    // Each gate adds its items to those of the gates before it. Versions 7, 10, 11 and 19 add
    // nothing here, so 19 has the same items as 18.
    if (version >= 6) f.writeBoolean(true);
    if (version >= 8) f.writeBoolean(false);
    if (version >= 9) f.writeString(textStyle);
    if (version >= 12) f.writeDouble(2.2);
    if (version >= 13) {
        f.writeDouble(500.0);
        f.writeDouble(interval);
        f.writeBool(true);
        // A negative order shows that the 16-bit item is read back with its sign.
        f.writeInt16(-1);
        f.writeInt16(2);
    }
    if (version >= 14) f.writeBool(true);
    if (version >= 15) {
        f.writeDouble(1.1);
        f.writeDouble(0.9);
        for (int i = 0; i < 3; ++i) f.writeBoolean(true);
    }
    if (version >= 16) {
        // One point (5, 2) in the first list, none in the second, then the view points (1, 1.5)
        // and (2, 2.5). The empty list still files its count.
        f.writeInt32(1);
        f.writeDouble(5);
        f.writeDouble(2);
        f.writeInt32(0);
        f.writeInt32(2);
        for (double value : {1.0, 1.5, 2.0, 2.5}) f.writeDouble(value);
        f.writeBoolean(true);
    }
    if (version >= 17) {
        // This count is the first item that version 17 adds to version 16. The test of damaged
        // counts finds its place by that, so nothing may be written before it under this gate.
        f.writeInt32(27);
        for (int key = 0; key < 27; ++key) f.writeString(key == 0 ? L"К-" : L"");
    }
    if (version >= 18) {
        f.writeBoolean(false);
        ZcCmColor().dwgOut(&f);
    }
    if (version >= 20) {
        // Null ids stand for a network without style or project object, so these records need no
        // other objects in the database.
        f.writeHardPointerId(ZcDbObjectId());
        TqDbNetworkLabelSet().dwgOutFields(&f);
        for (int i = 0; i < 3; ++i) f.writeBoolean(true);
        f.writeInt32(1);
    }
    if (version >= 21) {
        f.writeHardPointerId(ZcDbObjectId());
        TqGeDwgIO::outFields(&f, kFilingProject);
        f.writeBool(false);
        f.writeBool(false);
    }
}

// Adds a text style under the given name and returns its id. The table owns the record once it is
// added, so both are closed and not deleted; left open for writing, they would block the reader's
// search for the style by name.
ZcDbObjectId addFilingTextStyle(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId id;
    auto* record = new ZcDbTextStyleTableRecord();
    record->setName(name);
    EXPECT_EQ(table->add(id, record), Zcad::eOk);
    record->close();
    table->close();
    return id;
}

TEST_F(NetFiling, VersionNineteenReadsLikeEighteenAndFindsTheTextStyleByName) {
    // The style is added before reading, because the record holds a name and the network has to
    // find the id for it in the table.
    const ZcDbObjectId narrow = addFilingTextStyle(db(), L"Узкий");
    for (int version : {18, 19}) {
        ZcDbDwgFiler filer;
        writeTwoNodeRecord(filer, version, L"Узкий");
        filer.rewind();
        TqDbNet net;
        ASSERT_EQ(net.dwgInFields(&filer), Zcad::eOk) << version;
        EXPECT_TRUE(filer.atEnd()) << version;
        EXPECT_EQ(net.versionTqDbNet(), version);
        // The style id is filed from version 20 on, so it stays null here and the text style is
        // known by its name.
        EXPECT_TRUE(net.styleId().isNull());
        EXPECT_EQ(net.textStyle(), CString(L"Узкий"));
        EXPECT_EQ(net.textStyleId(), narrow);
        EXPECT_EQ(net.stationOrder(), -1);
        EXPECT_EQ(net.stationInterval(), 20.0);
        EXPECT_EQ(net.numberPrfPoints(1), 1);
        EXPECT_EQ(net.numberViewPrfPoints(), 2);
        EXPECT_EQ(net.drawFireAction(), 0);
        // Below version 20 the flags keep what the network held.
        EXPECT_EQ(net.isDesigned(), 0);
        EXPECT_EQ(net.vertex(1)->id(), 41);
    }
}

// One record is read for each version from 6 to 21. Reaching the end proves that the reader's
// gates match the writer's: a gate one version off would leave items over or run out of them.
TEST_F(NetFiling, EveryGatedVersionReadsToTheEndOfItsRecord) {
    for (int version = 6; version <= 21; ++version) {
        ZcDbDwgFiler filer;
        writeTwoNodeRecord(filer, version, L"Standard");
        filer.rewind();
        TqDbNet net;
        ASSERT_EQ(net.dwgInFields(&filer), Zcad::eOk) << version;
        EXPECT_TRUE(filer.atEnd()) << version;
        EXPECT_EQ(net.numVerts(), 2);
        EXPECT_EQ(net.isClosed(), true);
        // In these checks the record's value differs from the network's starting value, so a
        // skipped gate shows. The scheme flag is filed as false from version 8, and an older
        // record leaves the starting 1.
        EXPECT_EQ(net.isViewNodeScheme(), version >= 8 ? 0 : 1) << version;
        EXPECT_EQ(net.vertexNumberTextHeight(), version >= 12 ? 2.2 : 1.8) << version;
        EXPECT_EQ(net.isPipe(), version >= 14 ? 1 : 0) << version;
        EXPECT_EQ(net.isDrawMultiPipe(), version >= 15 ? 1 : 0) << version;
        EXPECT_EQ(net.isSelfFlowing(), version >= 20) << version;
    }
}

// An interval of zero or below is accepted from a record and kept as it is. The station calls must
// cope with it: they still answer 1 but give no distances and no entities.
TEST_F(NetFiling, AStoredIntervalOfZeroDrawsNoTicksAndWritesNoStation) {
    for (double interval : {0.0, -10.0}) {
        ZcDbDwgFiler filer;
        writeTwoNodeRecord(filer, 21, L"Standard", 1, interval);
        filer.rewind();
        TqDbNet net;
        ASSERT_EQ(net.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(net.stationInterval(), interval);
        // Without a usable interval the station text is a row of question marks, so the caller
        // gets a visible mark and not a wrong number.
        EXPECT_EQ(net.stationToString(520.0), CString(L"?????"));
        ZcGeDoubleArray dists;
        EXPECT_EQ(net.getStationDist(dists), 1);
        EXPECT_TRUE(dists.isEmpty());
        ZcDbVoidPtrArray entities;
        EXPECT_EQ(net.getStation(L"Standard", L"1", L"0", 2.0, entities), 1);
        EXPECT_TRUE(entities.isEmpty());
    }
}

TEST_F(NetFiling, ReadingOneStreamTwiceKeepsOneCopyOfEachViewPoint) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.addViewPrfPoint(1, 1);
    net.addViewPrfPoint(2, 2);
    net.addPrfPoint(3, 3, 1);
    const std::vector<std::uint8_t> bytes = netFilingBytes(net);
    TqDbNet back;
    // The second pass reads into a network that is already filled. Its lists must be replaced:
    // appending would give four view points instead of two.
    for (int pass = 0; pass < 2; ++pass) {
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    }
    EXPECT_EQ(back.numberViewPrfPoints(), 2);
    EXPECT_EQ(back.numberPrfPoints(1), 1);
    EXPECT_EQ(back.numVerts(), 2);
}

// One vertex makes no span, so such a network erases itself on reading. The read itself still
// answers eOk, so callers have to ask isErased to learn of it.
TEST_F(NetFiling, ANetworkReadWithOneVertexErasesItself) {
    TqDbNet single;
    nttest::buildNet(single, {{5, 5}});
    const std::vector<std::uint8_t> bytes = netFilingBytes(single);
    auto* net = new TqDbNet();
    nttest::buildNet(*net, {{0, 0}, {10, 0}});
    // The network is put in the database and opened for writing, since erasing applies to an
    // object that lives there. The one-vertex bytes come from a separate network.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), net);
    TqDbNet* open = nullptr;
    ASSERT_EQ(zcdbOpenObject(open, id, ZcDb::kForWrite), Zcad::eOk);
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    // A plain expectation, not an assertion, so that a failure still reaches the close below and
    // does not leave the object open.
    EXPECT_EQ(open->dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(open->isErased());
    open->close();
}

// A network whose state a refused record must leave alone.
struct KeptNet {
    TqDbNet net;
    // The filed state before the damaged record is read. Comparing it afterwards shows that the
    // reader changes the network only once it has accepted the whole record.
    std::vector<std::uint8_t> before;
    KeptNet() {
        nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 10}});
        net.setUniqueName(L"Хранимая");
        TqNtNetAccess::appendInscription(net, 1.5);
        // Taken last, after the name and the inscription are set; a field set later would look
        // like damage.
        before = netFilingBytes(net);
    }
};

TEST_F(NetFiling, ANewerVersionAnswersItsStatusAndLosesNothing) {
    KeptNet kept;
    ZcDbDwgFiler filer;
    // The writer puts out the items of version 21 under the number 22, so the number alone is the
    // cause of the refusal.
    writeTwoNodeRecord(filer, 22, L"Standard");
    filer.rewind();
    // The newer version has a status of its own, which lets a caller tell it from a damaged
    // record.
    EXPECT_EQ(kept.net.dwgInFields(&filer), static_cast<Zcad::ErrorStatus>(301));
    EXPECT_EQ(netFilingBytes(kept.net), kept.before);
    EXPECT_EQ(kept.net.uniqueName(), CString(L"Хранимая"));
}

TEST_F(NetFiling, DamagedCountsAreRefusedAndTheNetworkStaysAsItWas) {
    KeptNet kept;
    {
        ZcDbDwgFiler filer;
        // With two bulges for two vertices the items are well formed and just the counts disagree,
        // so the reader has to compare the arrays with each other.
        writeTwoNodeRecord(filer, 21, L"Standard", 2);  // a bulge for every vertex
        filer.rewind();
        EXPECT_NE(kept.net.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(netFilingBytes(kept.net), kept.before);
    }
    {
        // A prefix count far beyond the bytes left. Records of versions 16
        // and 17 agree up to the prefix count, which the 17 one adds.
        ZcDbDwgFiler good;
        writeTwoNodeRecord(good, 17, L"Standard");
        std::vector<std::uint8_t> bytes = good.bytes();
        ZcDbDwgFiler head;
        writeTwoNodeRecord(head, 16, L"Standard");
        // Both records have the same items up to this point, so the length of the shorter one is
        // the offset of the prefix count in the longer one.
        const std::size_t at = head.bytes().size();
        ASSERT_LT(at + 5, bytes.size());
        // One tag byte comes before the value, so the count takes the four bytes from at + 1 to at
        // + 4, low byte first. Checking the tag proves that the offset is right.
        ASSERT_EQ(bytes[at], static_cast<std::uint8_t>(Tag::kInt32));
        // The count 27 becomes 0x4000001B, over a thousand million. The reader must refuse it
        // against the bytes left before it makes room or loops.
        bytes[at + 4] = 0x40;  // the count's high byte
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        EXPECT_NE(kept.net.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(netFilingBytes(kept.net), kept.before);
    }
}

// Profile points that are not finite: the setters refuse them (0, nothing
// added), and a record holding one is refused with the network as it was, so
// that no point the reader takes is ordered or written out of place.
TEST_F(NetFiling, ProfilePointsThatAreNotFiniteAreRefusedByReaderAndSetters) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ZcDbObjectId label = tqtest::addLayer(db(), L"метка");
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        TqDbNet net;
        fillFilingNet(net, label);
        // The bytes are used twice: to show that the refused calls below added nothing, and as the
        // sound record that is then damaged.
        const std::vector<std::uint8_t> source = netFilingBytes(net);
        // The bad value is tried in each place, first and second, for the ordered lists and for
        // the view points, since each needs its own check.
        EXPECT_EQ(net.addPrfPoint(bad, 1, 1), 0);
        EXPECT_EQ(net.addPrfPoint(4, bad, 0), 0);
        EXPECT_EQ(net.addViewPrfPoint(bad, 2), 0);
        EXPECT_EQ(net.addViewPrfPoint(5, bad), 0);
        EXPECT_EQ(netFilingBytes(net), source);

        // The view point (3, 4) damaged where it is filed: after the double
        // item 3 comes the double item 4.
        std::vector<std::uint8_t> bytes = source;
        // The pair of values is searched for, not a lone 3.0, because 3.0 is filed elsewhere too,
        // as a chamber size. The answer 1 proves that exactly one place was changed.
        ASSERT_EQ(tqtest::replaceItems(bytes, Tag::kDouble, {3.0, 4.0}, {3.0, bad}), 1);
        KeptNet kept;
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        EXPECT_NE(kept.net.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(netFilingBytes(kept.net), kept.before);
    }
}

// A record of an early release, version 1 to 4, written by hand.
struct OldRecord {
    int version = 2;
    // The heights 5 to 8 are filed but not kept: the network is read back flat, with its points at
    // height 0.
    std::vector<ZcGePoint3d> points{{0, 0, 5}, {10, 0, 6}, {20, 0, 7}, {30, 0, 8}};
    // Wells are filed as indexes into the points, with their diameters in a second array in the
    // same order, so the two must be filled together.
    ZcGeIntArray wells;
    ZcGeDoubleArray wellDiameters;
    ZcGeDoubleArray inscriptions;
    std::wstring type = L"К1";
    std::wstring description = L"старая сеть";
    double directionX = 1.0;

    // The host's part of the record is `host`'s (its extension dictionary
    // with it), or a new network's.
    void write(ZcDbDwgFiler& f, const TqDbNet* host = nullptr) const {
        // Used when the caller gives no host. Passing the network that will read the record keeps
        // its own dictionary link in the base class part.
        TqDbNet fresh;
        (host ? host : &fresh)->TqDbCurve::dwgOutFields(&f);
        f.writeInt16(static_cast<std::int16_t>(version));
        ZcGePoint3dArray vertices;
        for (const ZcGePoint3d& p : points) vertices.append(p);
        ZcGeDwgIO::outFields(&f, vertices);
        ZcGeDwgIO::outFields(&f, wells);
        ZcGeDwgIO::outFields(&f, wellDiameters);
        ZcGeDwgIO::outFields(&f, inscriptions);
        // Before version 3 a text is filed as an array of integers, one character code each.
        auto codes = [](const std::wstring& text) {
            ZcGeIntArray out;
            for (wchar_t c : text) out.append(static_cast<int>(c));
            return out;
        };
        // Those versions also file a single number as an array of one, so a count comes before
        // each value.
        auto one = [](double value) {
            ZcGeDoubleArray out;
            out.append(value);
            return out;
        };
        if (version < 3) {
            ZcGeDwgIO::outFields(&f, codes(type));
            ZcGeDwgIO::outFields(&f, one(1.25));
            // The direction is filed as a vector here, and as a plain flag from version 3 on. The
            // reader takes its x part.
            f.writePoint2d(ZcGePoint2d(directionX, 0));
            ZcGeDwgIO::outFields(&f, one(0.8));
            // Version 2 adds pipe diameter, text height and description. Version 1 stops before
            // them and the reader must fill them itself.
            if (version == 2) {
                ZcGeDwgIO::outFields(&f, one(0.4));
                ZcGeDwgIO::outFields(&f, one(3.5));
                ZcGeDwgIO::outFields(&f, codes(description));
            }
            return;
        }
        f.writeString(type.c_str());
        f.writeDouble(1.25);
        f.writeBoolean(directionX != 0);
        f.writeDouble(0.8);
        // Of the versions written here, 3 is the first to file the line width of wells; a version
        // 2 network gets 0.3 for it.
        f.writeDouble(0.45);
        f.writeDouble(0.4);
        f.writeDouble(3.5);
        f.writeString(description.c_str());
        // Version 4 ends with one more integer array, which the reader has to pass over to reach
        // the end of the record.
        if (version == 4) {
            ZcGeIntArray unused;
            unused.append(9);
            ZcGeDwgIO::outFields(&f, unused);
        }
    }
};

Zcad::ErrorStatus readOld(TqDbNet& net, const OldRecord& record) {
    ZcDbDwgFiler filer;
    // The network is its own host, so reading does not cut it off from an extension dictionary it
    // already has. The dictionary test below needs this.
    record.write(filer, &net);
    filer.rewind();
    const Zcad::ErrorStatus es = net.dwgInFields(&filer);
    // An accepted record must be read to its end, while a refused one may stop anywhere. The
    // status goes back to the test, which may expect either.
    EXPECT_TRUE(es != Zcad::eOk || filer.atEnd());
    return es;
}

TEST_F(NetFiling, AVersionTwoNameKeepsElevenCharacters) {
    OldRecord record;
    record.type = L"ABCDEFGHIJKLMNO";  // 15 codes
    TqDbNet net;
    ASSERT_EQ(readOld(net, record), Zcad::eOk);
    // The 15 codes are cut to the first 11, A to K. The description in the same record keeps its
    // 11 characters, so this test does not show a limit for it.
    EXPECT_EQ(net.typeNet(), CString(L"ABCDEFGHIJK"));
    EXPECT_EQ(net.description(), CString(L"старая сеть"));
    EXPECT_EQ(net.pipeDiamDefault(), 0.4);
    EXPECT_EQ(net.nameTextHeight(), 3.5);
    EXPECT_EQ(net.shaftDiamDefault(), 1.25);
    EXPECT_EQ(net.pipeLineWidth(), 0.8);
    EXPECT_EQ(net.shaftLineWidth(), 0.3);
    EXPECT_EQ(net.versionTqDbNet(), 2);
    ASSERT_EQ(net.numVerts(), 4);
    ZcGePoint3d p;
    net.getPointAt(3, p);
    EXPECT_EQ(p, ZcGePoint3d(30, 0, 0));
}

// The x part of the direction is cut to a whole number and then tested for zero: 0.7 becomes 0 and
// gives direction 0, while -1.5 becomes -1 and gives 1. The sign is lost.
TEST_F(NetFiling, VersionOneTakesTheDefaultsAndTheTruncatedDirection) {
    OldRecord record;
    record.version = 1;
    // This text is set but not written for version 1, so the description must come back empty.
    record.description = L"не хранится";
    for (double x : {0.7, -1.5}) {
        record.directionX = x;
        TqDbNet net;
        ASSERT_EQ(readOld(net, record), Zcad::eOk);
        EXPECT_EQ(net.pipeDiamDefault(), 0.15);
        EXPECT_EQ(net.nameTextHeight(), 1.8);
        EXPECT_EQ(net.description(), CString());
        EXPECT_EQ(net.direction(), x == 0.7 ? 0 : 1) << x;
        net.segmentInfo(0)->setTypePipe(L"труба");
        // The runs take their diameter from the network's default, which is 0.15 for version 1
        // because the record holds none.
        EXPECT_EQ(net.segmentInfo(0)->pipeDiam(), 0.15);
    }
}

TEST_F(NetFiling, VersionsThreeAndFourReadTheirPlainItems) {
    for (int version : {3, 4}) {
        OldRecord record;
        record.version = version;
        record.wells.append(2);
        record.wellDiameters.append(1.75);
        record.inscriptions.append(0.5);
        TqDbNet net;
        ASSERT_EQ(readOld(net, record), Zcad::eOk) << version;
        EXPECT_EQ(net.typeNet(), CString(L"К1"));
        EXPECT_EQ(net.shaftLineWidth(), 0.45);
        EXPECT_EQ(net.description(), CString(L"старая сеть"));
        // The index 2 in the record must make vertex 2 a well object with the diameter filed at
        // the same place, 1.75.
        auto* well = dynamic_cast<TqDbShaft*>(net.vertex(2));
        ASSERT_NE(well, nullptr);
        EXPECT_EQ(well->shaftDiameter(), 1.75);
        EXPECT_EQ(net.numberInscriptions(), 1);
        EXPECT_EQ(net.numVerts(), 4);
    }
}

TEST_F(NetFiling, AnOldWellOutsideTheVerticesIsRefused) {
    KeptNet kept;
    OldRecord record;
    // Four points have indexes 0 to 3, so 4 is just past the end. The record is refused as a
    // whole, not read without the well.
    record.wells.append(4);
    record.wellDiameters.append(1.0);
    EXPECT_NE(readOld(kept.net, record), Zcad::eOk);
    EXPECT_EQ(netFilingBytes(kept.net), kept.before);
}

// Builds a record of texts, each with group code 1, which the tests give in turn as a name and its
// value. The caller gets an open record and has to store it in a dictionary and close it.
ZcDbXrecord* filingXrecord(std::initializer_list<const wchar_t*> texts) {
    auto* record = new ZcDbXrecord();
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const wchar_t* text : texts) {
        // Each call makes a list of one item, which is hung on the last one so that the order of
        // the texts is kept.
        resbuf* rb = zcutBuildList(1, text, 0);
        if (!head)
            head = rb;
        else
            tail->rbnext = rb;
        tail = rb;
    }
    record->setFromRbChain(head);
    // The record has its own copy of the chain, so the list is released here.
    zcutRelRb(head);
    return record;
}

// The dictionary names runs by "s" and the span index, and wells by the vertex index alone. Runs
// are looked up from span 0 upwards and the search stops at the first missing name, so with no
// "s1" the data under "s2" is not used.
TEST_F(NetFiling, AnOldNetworkTakesItsDictionaryDataUpToTheFirstGapAndErasesIt) {
    auto* fresh = new TqDbNet();
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), fresh);
    TqDbNet* net = nullptr;
    ASSERT_EQ(zcdbOpenObject(net, id, ZcDb::kForWrite), Zcad::eOk);
    // The dictionary must exist before the record is written, because the record carries the
    // network's link to it.
    ASSERT_EQ(net->createExtensionDictionary(), Zcad::eOk);
    const ZcDbObjectId dictionaryId = net->extensionDictionary();
    {
        ZcDbDictionary* dictionary = nullptr;
        ASSERT_EQ(zcdbOpenObject(dictionary, dictionaryId, ZcDb::kForWrite), Zcad::eOk);
        ZcDbObjectId entry;
        for (const auto& [name, record] :
             {std::pair<const wchar_t*, ZcDbXrecord*>{
                  L"s0",
                  filingXrecord({L"Диаметр трубы, мм", L"200", L"материал трубы", L"чугун"})},
              {L"s2", filingXrecord({L"диаметр трубы, мм", L"300"})},
              {L"1", filingXrecord({L"номер колодца", L"К-5", L"тип кольца", L"КС-10"})}}) {
            ASSERT_EQ(dictionary->setAt(name, record, entry), Zcad::eOk);
            // Each entry and then the dictionary are closed before the read, since the network
            // opens them itself to take the data and erase it.
            record->close();
        }
        dictionary->close();
    }
    OldRecord record;
    record.version = 3;
    record.wells.append(1);
    record.wells.append(2);
    record.wellDiameters.append(1.0);
    // The negative diameter belongs to the well at vertex 2, which must keep the default of 1.0
    // and not take the value.
    record.wellDiameters.append(-1.0);
    ASSERT_EQ(readOld(*net, record), Zcad::eOk);
    // Runs answer their diameter once they are pipes.
    for (int span = 0; span < 3; ++span) net->segmentInfo(span)->setTypePipe(L"труба");
    // The text "200" is taken as the number 200 with no change of unit, although the network's own
    // diameters are small numbers such as 0.4. The names in the two run records differ in their
    // first letter's case.
    EXPECT_EQ(net->segmentInfo(0)->pipeDiam(), 200.0);
    EXPECT_STREQ(net->segmentInfo(0)->materialPipe(), L"чугун");
    // No entry for span 1: span 2's entry is not reached.
    EXPECT_EQ(net->segmentInfo(1)->pipeDiam(), 0.4);
    // Span 2 has an entry with 300, but its run keeps the record's default of 0.4, because the
    // search ended at span 1.
    EXPECT_EQ(net->segmentInfo(2)->pipeDiam(), 0.4);
    EXPECT_STREQ(net->segmentInfo(2)->materialPipe(), L"");
    auto* well = dynamic_cast<TqDbShaft*>(net->vertex(1));
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->typeRing(), CString(L"КС-10"));
    auto* second = dynamic_cast<TqDbShaft*>(net->vertex(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->shaftDiameter(), 1.0);  // a negative stored diameter keeps the default
    // Both sides are checked: the network no longer points to the dictionary, and the dictionary
    // itself is erased, so no stray object stays in the drawing.
    EXPECT_TRUE(net->extensionDictionary().isNull());
    EXPECT_TRUE(dictionaryId.isErased());
    // An old network never erases itself.
    EXPECT_FALSE(net->isErased());
    net->close();
}

// ---- DXF

std::vector<ZcDbDxfFiler::Item> netDxfItems(const TqDbNet& net) {
    ZcDbDxfFiler out;
    EXPECT_EQ(net.dxfOutFields(&out), Zcad::eOk);
    return out.items();
}

TEST_F(NetFiling, DxfWritesTheVersionAndBothNamesAndReadsThemBack) {
    TqDbNet net;
    net.setUniqueName(L"В1-1");
    net.setTypeNet(L"В1");
    const std::vector<ZcDbDxfFiler::Item> items = netDxfItems(net);
    std::vector<int> codes;
    // Groups before the subclass marker belong to the base class, which may use the same codes, so
    // they are left out of the list.
    bool after = false;
    for (const auto& item : items) {
        if (item.code == 100 && item.text == L"TqDbNet")
            after = true;
        else if (after)
            codes.push_back(item.code);
        if (after && item.code == 70) EXPECT_EQ(item.integer, 21);
    }
    // After the marker come the version, the unique name and the type, in that order. The refusal
    // test below shows that the reader depends on it.
    EXPECT_EQ(codes, (std::vector<int>{70, 1, 2}));
    ZcDbDxfFiler in;
    in.setItems(items);
    TqDbNet back;
    ASSERT_EQ(back.dxfInFields(&in), Zcad::eOk);
    EXPECT_EQ(back.uniqueName(), CString(L"В1-1"));
    EXPECT_EQ(back.typeNet(), CString(L"В1"));
}

TEST_F(NetFiling, DxfRefusesMisplacedGroupsNewerVersionsAndAMissingSubclass) {
    TqDbNet net;
    net.setUniqueName(L"В1-1");
    net.setTypeNet(L"В1");
    std::vector<ZcDbDxfFiler::Item> items = netDxfItems(net);
    TqDbNet back;
    // A name that differs from the one in the items shows after each read whether the network was
    // touched.
    back.setUniqueName(L"прежнее");
    {
        // Version 5 with group 2 where 1 belongs.
        std::vector<ZcDbDxfFiler::Item> changed = items;
        // Renaming group 1 gives two groups 2 in a row. The reader wants group 1 first and does
        // not search on for it, so it refuses the record and the old name stays.
        for (auto& item : changed) {
            if (item.code == 70) item.integer = 5;
            if (item.code == 1) item.code = 2;
        }
        ZcDbDxfFiler in;
        in.setItems(changed);
        EXPECT_EQ(back.dxfInFields(&in), static_cast<Zcad::ErrorStatus>(50));
        EXPECT_EQ(back.uniqueName(), CString(L"прежнее"));
    }
    {
        std::vector<ZcDbDxfFiler::Item> changed = items;
        for (auto& item : changed)
            if (item.code == 70) item.integer = 22;
        ZcDbDxfFiler in;
        in.setItems(changed);
        // A newer version gives the same status as in the DWG record.
        EXPECT_EQ(back.dxfInFields(&in), static_cast<Zcad::ErrorStatus>(301));
    }
    {
        std::vector<ZcDbDxfFiler::Item> changed = items;
        // With the marker renamed, the network's part cannot be found, and this gets a status
        // different from that of a misplaced group.
        for (auto& item : changed)
            if (item.code == 100 && item.text == L"TqDbNet") item.text = L"TqDbOther";
        ZcDbDxfFiler in;
        in.setItems(changed);
        EXPECT_EQ(back.dxfInFields(&in), static_cast<Zcad::ErrorStatus>(52));
    }
    {
        // An early version carries no names.
        std::vector<ZcDbDxfFiler::Item> changed;
        for (const auto& item : items) {
            if (item.code == 1 || item.code == 2) continue;
            changed.push_back(item);
            // The number is changed in the copy just added, so the item list shared by these
            // blocks stays as it was written.
            if (item.code == 70) changed.back().integer = 3;
        }
        ZcDbDxfFiler in;
        in.setItems(changed);
        // Version 3 is accepted without names, and the missing ones do not clear what the network
        // already had.
        EXPECT_EQ(back.dxfInFields(&in), Zcad::eOk);
        EXPECT_EQ(back.uniqueName(), CString(L"прежнее"));
    }
}

}  // namespace
