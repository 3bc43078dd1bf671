// The plan street: its registration, named offsets, colours and plain
// accessors, and its filing in every version with the refusals that keep
// what a street holds.
#include "tqsiteplanobjects/tqdbstreet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "support/recordtesting.h"

namespace {

using streettest::Record;
using streettest::vertex;

// The order of the names matters: a name's position in the array is the offset number the tests
// look it up by, with entry 0 for the axis.
CStringArray namesOf(std::initializer_list<const wchar_t*> names) {
    CStringArray array;
    for (const wchar_t* name : names) array.Add(CString(name));
    return array;
}

// The index is narrowed to the 16 bits setColorIndex takes, which holds the values used here, up
// to 256 for "by layer".
ZcCmColor indexColor(int index) {
    ZcCmColor color;
    color.setColorIndex(static_cast<std::int16_t>(index));
    return color;
}

// Gives a colour held as RGB rather than as a palette index, so the tests can tell a list that
// keeps it from a reading that reduces it to the nearest index.
ZcCmColor trueColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ZcCmColor color;
    color.setRGB(r, g, b);
    return color;
}

// A first-version street whose vertices have `offsets` offsets each, the
// first of radius 4, the others of radius 6, 7, 8 ...
Record versionOne(int offsets, int vertices, bool endContinued) {
    // The same widths serve both sides. The number of entries is what matters to the tests below,
    // since the names a first-version street receives depend on it.
    std::vector<double> widths(offsets, 2.0);
    Record r;
    r.version = 1;
    // Radii differ from vertex to vertex so that a radius found on the street tells which vertex
    // it came from: 5.0 + i gives 6 for vertex 1 and 8 for vertex 3.
    for (int i = 0; i < vertices; ++i)
        r.vertices.push_back(vertex(10.0 * i, 0.0, widths, widths, i == 0 ? 4.0 : 5.0 + i));
    // Set, this makes the last vertex a borrowed one, which the street stores but leaves out of
    // numVerts().
    r.endContinued = endContinued;
    return r;
}

// ---- Registration

struct StreetClass : cvtest::LoadedSitePlan {};

TEST_F(StreetClass, TheRowAndTheClassIdentifierAreTheDrawingsOwn) {
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbStreet");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"TqDbCurve");
    EXPECT_NE(cls->myParent(), nullptr);
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDBSTREET");
    // Compared as whole strings, so the quote marks at both ends and the exact number of tabs
    // between the parts count as well.
    EXPECT_EQ(
        std::wstring(cls->appName()),
        std::wstring(L"\"TqSitePlanObjects\t\t\t\t\t\t |Product Desc:     Object of TqDbStreet"
                     L"\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
                     L"www.tarvina.ru\""));
    // Streets register before the settings, as drawings list them.
    int street = -1, settings = -1;
    // Notes the position of both classes in registration order; -1 stands for a class that was not
    // met.
    for (int i = 0; i < tqcvRegisteredClassCount(); ++i) {
        const std::wstring name = tqcvRegisteredClassName(i);
        if (name == L"TqDbStreet") street = i;
        if (name == L"TqDbSettingsCivil") settings = i;
    }
    // With the street's position known to be 0 or more, the next comparison also fails when the
    // settings class is absent, because its position is then still -1.
    ASSERT_GE(street, 0);
    EXPECT_LT(street, settings);
    // create() makes the object through the class record, as a loader knowing just the class name
    // would. The unique_ptr owns it, and cast() gives null if it is not a street.
    std::unique_ptr<ZcRxObject> made(cls->create());
    ASSERT_NE(TqDbStreet::cast(made.get()), nullptr);
    CLSID id{};
    EXPECT_EQ(TqDbStreet::cast(made.get())->subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x0D98D90Cu);
    EXPECT_EQ(id.Data2, 0x4DF0);
    EXPECT_EQ(id.Data3, 0x40B8);
    // The last part of a CLSID is a plain array of eight bytes, so it is compared by content with
    // memcmp, where 0 means equal.
    const unsigned char tail[8] = {0xA3, 0x25, 0x66, 0x85, 0x81, 0xD2, 0x2B, 0x64};
    EXPECT_EQ(std::memcmp(id.Data4, tail, 8), 0);
}

// ---- Accessors

TEST(Street, ANewStreetIsEmptyWithVertexMarkersOn) {
    const TqDbStreet street;
    EXPECT_EQ(street.numVerts(), 0);
    // Asking for a vertex that does not exist gives null instead of failing, so callers have to
    // test the pointer.
    EXPECT_EQ(street.getVertexAt(0), nullptr);
    EXPECT_EQ(street.getShowVertex(), 1);
    EXPECT_EQ(street.getStartJoin(), TqDbStreet::kJoinFree);
    EXPECT_EQ(street.getEndJoin(), TqDbStreet::kJoinFree);
    EXPECT_TRUE(street.getStartId().isNull());
    EXPECT_FALSE(street.getEndContinued());
    EXPECT_EQ(street.getEndContinuationPoint(), ZcGePoint3d(0, 0, 0));
    for (double radius : {street.getLeftStartRadius(), street.getRightStartRadius(),
                          street.getLeftEndRadius(), street.getRightEndRadius()})
        EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(street.getStartDirection(), 0);
    EXPECT_EQ(street.getEndDirection(), 0);
    EXPECT_EQ(street.getNameOffset(0), CString());
    // The answer is -1 because the list is empty. Once there are names, an unknown one gives the
    // last index instead, as the next test shows.
    EXPECT_EQ(street.getIndexOffsetByName(L"Ось"), -1);
}

// Covers the two name lists, offsets and couplings, which follow the same rules. Reading drops the
// sign of the number and falls back to the last entry past the end; writing and removing past the
// end change nothing.
TEST(Street, OffsetNamesAreFoundWithoutRegardToCase) {
    TqDbStreet street;
    street.setOffsetNames(namesOf({L"Ось", L"Проезд", L"Тротуар", L"Газон"}));
    EXPECT_EQ(street.getIndexOffsetByName(L"ПРОЕЗД"), 1);
    EXPECT_EQ(street.getIndexOffsetByName(L"газон"), 3);
    // Not there: the last index.
    EXPECT_EQ(street.getIndexOffsetByName(L"Обочина"), 3);
    // hasName is the way to tell a real match from the fallback: a missing name and the last name
    // both give index 3 above, but a missing one gives 0 here.
    EXPECT_EQ(street.hasName(L"тРОТУАР"), 1);
    EXPECT_EQ(street.hasName(L"Обочина"), 0);
    // Offsets on the other side of the axis carry negative numbers and share the names, so -2
    // reads entry 2.
    EXPECT_EQ(street.getNameOffset(-2), street.getNameOffset(2));
    EXPECT_EQ(street.getNameOffset(2), CString(L"Тротуар"));
    EXPECT_EQ(street.getNameOffset(9), CString(L"Газон"));
    // Writing drops the sign too: -1 replaces entry 1.
    street.setNameOffsetAt(-1, L"Полоса");
    EXPECT_EQ(street.getNameOffset(1), CString(L"Полоса"));
    // Position 4 is one past the last of four entries. The call is ignored and does not append, so
    // the count stays 4.
    street.setNameOffsetAt(4, L"Лишнее");
    EXPECT_EQ(street.numNameOffsets(), 4);
    // Removing at 4 is ignored as well. Removing at 0 moves the others down, so the name put at 1
    // above is then found at 0.
    street.removeNameOffsetAt(4);
    street.removeNameOffsetAt(0);
    EXPECT_EQ(street.numNameOffsets(), 3);
    EXPECT_EQ(street.getNameOffset(0), CString(L"Полоса"));
    street.removeNameOffsetAll();
    EXPECT_EQ(street.getIndexOffsetByName(L"Полоса"), -1);

    street.setNameOffsetCoupling(namesOf({L"Ось", L"Проезд"}));
    // Both lookups give 1 for different reasons: the first name stands at 1, the second is missing
    // and gets the last index of a list of two.
    EXPECT_EQ(street.getIndexNeedOffsetByName(L"проезд"), 1);
    EXPECT_EQ(street.getIndexNeedOffsetByName(L"Газон"), 1);
    EXPECT_EQ(street.hasNameCoupling(L"ОСЬ"), 1);
    // One read proves two rules: -1 was written to entry 1, and number 5, past the end, falls back
    // to that same last entry.
    street.setNameOffsetCouplingAt(-1, L"Тротуар");
    EXPECT_EQ(street.getNameOffsetCoupling(5), CString(L"Тротуар"));
}

TEST(Street, OffsetColoursAnswerOutsideTheListAsEachSays) {
    TqDbStreet street;
    // With no colours at all there is no last entry to fall back to, so a default colour is
    // returned.
    EXPECT_EQ(street.getAcColorOffset(0), ZcCmColor());
    street.addBorderColor(indexColor(1));
    street.addBorderColor(trueColor(10, 20, 30));
    street.addBorderColor(indexColor(5));
    EXPECT_EQ(street.numOffsetColors(), 3);
    EXPECT_EQ(street.getColorIndexOffset(0), 1);
    // Unlike the names, a negative number is not mirrored to the other side here: outside 0 to 2
    // the index accessor gives -1.
    EXPECT_EQ(street.getColorIndexOffset(-1), -1);
    EXPECT_EQ(street.getColorIndexOffset(3), -1);
    // The accessor that returns a whole colour does fall back to the last entry, so the two must
    // not be swapped without checking the number.
    EXPECT_EQ(street.getAcColorOffset(7), indexColor(5));
    // The border colours and the offset colours are one list under two sets of names: what
    // addBorderColor appended is counted and replaced through the offset calls.
    EXPECT_EQ(street.getBorderColor(1), trueColor(10, 20, 30));
    street.setOffsetColorAt(1, indexColor(2));
    // Three is the count, one past the last entry, so nothing is replaced or appended.
    street.setOffsetColorAt(3, indexColor(9));
    EXPECT_EQ(street.getOffsetColorAt(1), indexColor(2));
    EXPECT_EQ(street.numOffsetColors(), 3);
}

TEST(Street, JoinsKeepTheLowByteAndTheMarkersFlagIsZeroOrOne) {
    TqDbStreet street;
    // The low byte of 0x102 is 2, the value of kJoinOther. A join is filed as an 8-bit row, so
    // higher bits could not survive a save.
    street.setStartJoin(0x102);
    street.setEndJoin(1);
    EXPECT_EQ(street.getStartJoin(), TqDbStreet::kJoinOther);
    EXPECT_EQ(street.getEndJoin(), TqDbStreet::kJoinSelf);
    street.setShowVertex(5);
    EXPECT_EQ(street.getShowVertex(), 1);
    street.setShowVertex(0);
    EXPECT_EQ(street.getShowVertex(), 0);
    street.setLeftStartRadius(1);
    street.setRightStartRadius(2);
    street.setLeftEndRadius(3);
    street.setRightEndRadius(4);
    // Each radius fills its own decimal digit, 1 + 20 + 300 + 4000 = 4321, so two accessors
    // sharing or swapping a field would change the sum.
    EXPECT_EQ(street.getLeftStartRadius() + 10 * street.getRightStartRadius() +
                  100 * street.getLeftEndRadius() + 1000 * street.getRightEndRadius(),
              4321.0);
    street.setStartId(streettest::fakeId(5));
    street.setEndId(streettest::fakeId(6));
    EXPECT_EQ(street.getStartId(), streettest::fakeId(5));
    EXPECT_EQ(street.getEndId(), streettest::fakeId(6));
}

TEST(Street, TheBorrowedEndVertexIsNotCounted) {
    Record r = streettest::straight(5, 40.0, {0, 3.5}, {0, 3.5});
    // Marks the fifth vertex, at x = 40, as borrowed from the street this one continues into.
    r.endContinued = true;
    std::unique_ptr<TqDbStreet> street(streettest::read(r));
    EXPECT_EQ(street->numVerts(), 4);
    // The record stays reachable.
    ASSERT_NE(street->getVertexAt(-4), nullptr);
    // Index 4 equals numVerts() yet still gives the borrowed vertex, so a loop up to numVerts()
    // passes it by while code that needs it can ask for it. Null begins at 5, past the stored
    // vertices.
    EXPECT_EQ(street->getVertexAt(4)->getVertex(), ZcGePoint3d(40, 0, 0));
    EXPECT_EQ(street->getVertexAt(5), nullptr);
    // Reading ties the vertices to their street; a vertex whose owner is not set could not find
    // its way back to it.
    EXPECT_EQ(street->getVertexAt(1)->ownerDbObject(), street.get());
}

TEST(Street, JunctionListsAnswerTheLastEntryPastTheEnd) {
    Record r = streettest::straight(2, 10.0, {0, 3.5}, {0, 3.5});
    r.leftEndVertices = {4, 7};
    r.rightStartVertices = {2};
    r.leftEnd = {ZcGePoint2d(1, 2), ZcGePoint2d(3, 4)};
    std::unique_ptr<TqDbStreet> street(streettest::read(r));
    EXPECT_EQ(street->getLeftEndVertex(0), 4);
    EXPECT_EQ(street->getLeftEndVertex(9), 7);
    EXPECT_EQ(street->getRightStartVertex(3), 2);
    // The list is empty, so there is no last index to repeat and -1 says so.
    EXPECT_EQ(street->getRightEndVertex(0), -1);
    EXPECT_EQ(street->getLeftEnd(1), ZcGePoint2d(3, 4));
    // The point lists differ from the index lists: past the end they give the origin, not the last
    // point. A caller cannot tell that from a real point at (0, 0).
    EXPECT_EQ(street->getLeftEnd(2), ZcGePoint2d(0, 0));
}

// ---- Filing

TEST(StreetFiling, TheCurrentVersionHasItsRowsInOrder) {
    // A single vertex, and lists with few entries, keep the expected row string short while still
    // showing where a count is followed by its items.
    Record r = streettest::straight(1, 0.0, {0, 3.5}, {0, 2.0});
    r.adjoining = {streettest::fakeId(1)};
    r.names = {L"Ось", L"Проезд"};
    r.couplings = {L"Ось", L"Проезд"};
    r.leftEnd = {ZcGePoint2d(1, 1)};
    r.rightStartVertices = {3};
    std::unique_ptr<TqDbStreet> street(streettest::read(r));
    // The qualified call writes just the entity part, so its rows are taken from the base class
    // rather than spelled out here. The vertex and the colour below are recorded separately for
    // the same reason.
    ZcDbRecordingFiler base;
    TqDbStreet().ZcDbEntity::dwgOutFields(&base);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(street->dwgOutFields(&filer), Zcad::eOk);
    ZcDbRecordingFiler vertexRows;
    street->getVertexAt(0)->dwgOutFields(&vertexRows);
    ZcDbRecordingFiler colour;
    indexColor(1).dwgOut(&colour);
    // The recorder's names show the kind of a row, not its value, so this one colour stands for
    // both in the street. After the single point come eleven Int32 rows: three empty point counts,
    // four index counts with one index, two directions and the colour count, 3 + 5 + 2 + 1.
    const std::wstring c = colour.itemNames();
    const std::wstring expected =
        base.itemNames() + L" Int32 SoftPointerId SoftPointerId Int8 Int8 Int32 SoftPointerId " +
        L"Int32 " + vertexRows.itemNames() +
        // Four point lists (one point), four index lists (one index), the
        // directions, the two colours.
        L" Int32 Point2d Int32 Int32 Int32 Int32 Int32 Int32 Int32 Int32 Int32 Int32 Int32 " + c +
        L" " + c + L" SoftPointerId Bool Bool Bool SoftPointerId Point3d " +
        L"SoftPointerId Point3d Int32 Int32 String Int32 String Int32 Int32 String Int32 String " +
        L"Double Double Double Double";
    // Two neighbouring rows of the same kind could change places unnoticed here; the test that
    // gives the start and the end different values covers that.
    EXPECT_EQ(filer.itemNames(), expected);
}

TEST(StreetFiling, TheCurrentVersionReadsAndWritesTheSameBytes) {
    Record r;
    r.vertices = {vertex(0, 0, {0, 3.5, 2.0}, {0, 3.0, 1.5}, 6.0),
                  vertex(20, 5, {0, 3.5, 2.0}, {0, 3.0, 1.5}, 8.0, kTqJoinRounded),
                  vertex(40, 0, {0, 3.5, 2.0}, {0, 3.0, 1.5}, 6.0)};
    r.adjoining = {streettest::fakeId(11), streettest::fakeId(12)};
    r.startId = streettest::fakeId(11);
    r.endId = streettest::fakeId(12);
    r.startJoin = 2;
    r.endJoin = 1;
    r.leftEnd = {ZcGePoint2d(1, 2), ZcGePoint2d(3, 4), ZcGePoint2d(5, 6)};
    r.rightEnd = {ZcGePoint2d(-1, -2)};
    r.leftStart = {ZcGePoint2d(7, 8)};
    // An empty list between filled ones: its count of 0 has to be filed too, or the rows after it
    // would be read out of step.
    r.rightStart = {};
    r.leftEndVertices = {1, 1, 1};
    r.rightEndVertices = {0};
    r.leftStartVertices = {2};
    r.rightStartVertices = {};
    r.startDirection = 1;
    r.endDirection = -1;
    r.colors = {indexColor(1), indexColor(3), indexColor(256)};
    r.lastJunctionId = streettest::fakeId(12);
    r.showVertex = false;
    r.endContinued = true;
    r.startContinued = true;
    r.startContinuationId = streettest::fakeId(13);
    r.startContinuationPoint = ZcGePoint3d(-5, 0, 0);
    r.endContinuationId = streettest::fakeId(14);
    r.endContinuationPoint = ZcGePoint3d(45, 0, 0);
    r.names = {L"Ось", L"Проезд", L"Тротуар"};
    r.couplings = {L"Ось", L"Проезд", L"Газон"};
    // The order is left start, right start, left end, right end, so radii[3] comes back from
    // getRightEndRadius().
    r.radii[0] = 1;
    r.radii[1] = 2;
    r.radii[2] = 3;
    r.radii[3] = 4;
    ZcDbDwgFiler written;
    streettest::write(written, r);
    // Writing leaves the filer at its end, so it is moved back to the first byte before reading.
    written.rewind();
    TqDbStreet street;
    ASSERT_EQ(street.dwgInFields(&written), Zcad::eOk);
    // Bytes left over would mean that a field was skipped, even if the reading itself reported
    // success.
    EXPECT_TRUE(written.atEnd());
    ZcDbDwgFiler again;
    ASSERT_EQ(street.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), written.bytes());

    // Both continuation flags are set, but three vertices count as two: the end flag takes one
    // off, the start flag takes none.
    EXPECT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getStartJoin(), TqDbStreet::kJoinOther);
    EXPECT_EQ(street.getEndId(), streettest::fakeId(12));
    EXPECT_EQ(street.getEndDirection(), -1);
    EXPECT_EQ(street.getNameOffsetCoupling(2), CString(L"Газон"));
    EXPECT_EQ(street.getRightEndRadius(), 4.0);
    EXPECT_EQ(street.getShowVertex(), 0);
    EXPECT_TRUE(street.getStartContinued());
    EXPECT_EQ(street.getStartContinuationPoint(), ZcGePoint3d(-5, 0, 0));
    EXPECT_EQ(street.getVertexAt(1)->getJoinType(), kTqJoinRounded);
    // Vertex widths are given band by band and getWidth adds them up from the axis: offset 2 on
    // the right is 3.0 + 1.5 = 4.5.
    EXPECT_EQ(street.getVertexAt(1)->getWidth(2, -1), 4.5);
}

// Every field of the start told apart from the same field of the end: each
// is read into its own end, and the same bytes are written back.
TEST(StreetFiling, EachEndReadsItsOwnRowsAndWritesTheSameBytes) {
    Record r = streettest::straight(3, 40.0, {0, 3.5, 2.0}, {0, 3.0, 1.5});
    r.startId = streettest::fakeId(21);
    r.endId = streettest::fakeId(22);
    r.startJoin = TqDbStreet::kJoinOther;
    r.endJoin = TqDbStreet::kJoinSelf;
    // The four point lists, and the four index lists below, differ in length or content, so a list
    // read into its neighbour's place shows up in the checks.
    r.leftEnd = {ZcGePoint2d(1, 2), ZcGePoint2d(1, 3)};
    r.rightEnd = {ZcGePoint2d(4, 5)};
    r.leftStart = {ZcGePoint2d(-1, -2)};
    r.rightStart = {ZcGePoint2d(7, 8), ZcGePoint2d(4, 6)};
    r.leftEndVertices = {1, 2};
    r.rightEndVertices = {0};
    r.leftStartVertices = {3};
    r.rightStartVertices = {4, 5};
    r.startDirection = 1;
    r.endDirection = -1;
    r.lastJunctionId = streettest::fakeId(22);
    // The two flags are opposite, so an exchange of them would also show in numVerts(), which is 2
    // of 3 with the end flag set.
    r.endContinued = true;
    r.startContinued = false;
    r.startContinuationId = streettest::fakeId(24);
    r.startContinuationPoint = ZcGePoint3d(-5, 0, 1);
    r.endContinuationId = streettest::fakeId(25);
    r.endContinuationPoint = ZcGePoint3d(45, 0, 2);
    r.names = {L"Ось", L"Проезд", L"Тротуар"};
    r.couplings = r.names;
    for (int i = 0; i < 4; ++i) r.radii[i] = 1.5 + i;
    ZcDbDwgFiler written;
    streettest::write(written, r);
    written.rewind();
    TqDbStreet street;
    ASSERT_EQ(street.dwgInFields(&written), Zcad::eOk);
    EXPECT_TRUE(written.atEnd());

    EXPECT_EQ(street.getStartId(), streettest::fakeId(21));
    EXPECT_EQ(street.getEndId(), streettest::fakeId(22));
    EXPECT_EQ(street.getStartJoin(), TqDbStreet::kJoinOther);
    EXPECT_EQ(street.getEndJoin(), TqDbStreet::kJoinSelf);
    EXPECT_EQ(street.getLeftEnd(1), ZcGePoint2d(1, 3));
    EXPECT_EQ(street.getRightEnd(0), ZcGePoint2d(4, 5));
    EXPECT_EQ(street.getLeftStart(0), ZcGePoint2d(-1, -2));
    EXPECT_EQ(street.getRightStart(1), ZcGePoint2d(4, 6));
    EXPECT_EQ(street.getLeftEndVertex(1), 2);
    EXPECT_EQ(street.getRightEndVertex(0), 0);
    EXPECT_EQ(street.getLeftStartVertex(0), 3);
    EXPECT_EQ(street.getRightStartVertex(1), 5);
    EXPECT_EQ(street.getStartDirection(), 1);
    EXPECT_EQ(street.getEndDirection(), -1);
    EXPECT_TRUE(street.getEndContinued());
    EXPECT_FALSE(street.getStartContinued());
    EXPECT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getStartContinuationId(), streettest::fakeId(24));
    EXPECT_EQ(street.getStartContinuationPoint(), ZcGePoint3d(-5, 0, 1));
    EXPECT_EQ(street.getEndContinuationId(), streettest::fakeId(25));
    EXPECT_EQ(street.getEndContinuationPoint(), ZcGePoint3d(45, 0, 2));
    EXPECT_EQ(street.getLeftStartRadius(), 1.5);
    EXPECT_EQ(street.getRightStartRadius(), 2.5);
    EXPECT_EQ(street.getLeftEndRadius(), 3.5);
    EXPECT_EQ(street.getRightEndRadius(), 4.5);
    ZcDbDwgFiler again;
    ASSERT_EQ(street.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), written.bytes());
}

// Such a record brings no names of its own; the reader picks a fixed list by the number of
// offsets. Two, three and four offsets get as many names, while five has no list and falls back to
// the two-name one.
TEST(StreetFiling, FirstVersionNamesFollowTheOffsetsOfTheFirstVertex) {
    struct Case {
        int offsets;
        std::vector<const wchar_t*> names;
    } cases[] = {
        {2, {L"Ось", L"Проезд"}},
        {3, {L"Ось", L"Проезд", L"Тротуар"}},
        {4, {L"Ось", L"Проезд", L"Тротуар", L"Газон"}},
        {5, {L"Ось", L"Проезд"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TqDbStreet> street(streettest::read(versionOne(c.offsets, 3, false)));
        // The count is asserted, not just expected: the loop below reads by index, and a wrong
        // count would make the last-entry fallback blur the result.
        ASSERT_EQ(street->numNameOffsets(), static_cast<int>(c.names.size())) << c.offsets;
        ASSERT_EQ(street->numNameOffsetCouplings(), static_cast<int>(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(street->getNameOffset(static_cast<int>(i)), CString(c.names[i]));
            EXPECT_EQ(street->getNameOffsetCoupling(static_cast<int>(i)), CString(c.names[i]));
        }
        // Layout 0: no linetypes, zero scales.
        EXPECT_TRUE(street->getVertexAt(0)->getLineType(0).isNull());
        EXPECT_EQ(street->getVertexAt(0)->getScale(c.offsets - 1), 0.0);
    }
    std::unique_ptr<TqDbStreet> four(streettest::read(versionOne(4, 3, false)));
    EXPECT_EQ(four->getIndexOffsetByName(L"ПРОЕЗД"), 1);
    // The supplied names follow the ordinary lookup rules, so an unknown name gives the last of
    // four, index 3.
    EXPECT_EQ(four->getIndexOffsetByName(L"Обочина"), 3);
}

TEST(StreetFiling, FirstVersionRadiiComeFromTheFirstAndTheLastRealVertex) {
    // Vertices of radius 4, 6, 7, 8: the last real one is the last, or the
    // one before a borrowed end.
    std::unique_ptr<TqDbStreet> plain(streettest::read(versionOne(2, 4, false)));
    EXPECT_EQ(plain->getLeftStartRadius(), 4.0);
    EXPECT_EQ(plain->getRightStartRadius(), 4.0);
    EXPECT_EQ(plain->getLeftEndRadius(), 8.0);
    EXPECT_EQ(plain->getRightEndRadius(), 8.0);
    // The same four vertices with the last one borrowed: the end radii now come from vertex 2, of
    // radius 7, not from vertex 3, of radius 8.
    std::unique_ptr<TqDbStreet> continued(streettest::read(versionOne(2, 4, true)));
    EXPECT_EQ(continued->getLeftEndRadius(), 7.0);
    EXPECT_EQ(continued->getRightEndRadius(), 7.0);
    // A lone borrowed vertex: the first stands for the last.
    std::unique_ptr<TqDbStreet> lone(streettest::read(versionOne(2, 1, true)));
    EXPECT_EQ(lone->getLeftEndRadius(), 4.0);
    // Without vertices the radii are not changed.
    TqDbStreet none;
    // A value set beforehand is the one way to see that reading left it alone; a new street's 0
    // would not tell. The record is therefore read into this street by hand.
    none.setLeftEndRadius(9.0);
    ZcDbDwgFiler filer;
    streettest::write(filer, versionOne(2, 0, false));
    filer.rewind();
    ASSERT_EQ(none.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(none.getLeftEndRadius(), 9.0);
    // With no first vertex to count offsets on, the two-name list is used.
    EXPECT_EQ(none.numNameOffsets(), 2);
}

TEST(StreetFiling, OlderColoursReadAsIndexColours) {
    const ZcCmColor rgb = trueColor(200, 30, 40);
    // The expected index is worked out by the colour class itself, so the test does not fix a
    // particular palette entry.
    const std::int16_t nearest = rgb.colorIndex();
    // Index 0 means "by block", so a positive value makes sure that the comparison below is with a
    // real palette colour.
    ASSERT_GT(nearest, 0);
    // Version 4 is the highest one accepted, since 5 is refused further down; a true colour comes
    // back as an index colour from it as well.
    for (std::uint32_t version : {1u, 2u, 3u, 4u}) {
        Record r = streettest::straight(2, 10.0, {0, 3.5}, {0, 3.5});
        r.version = version;
        r.colors = {rgb, indexColor(3), indexColor(256)};
        std::unique_ptr<TqDbStreet> street(streettest::read(r));
        ASSERT_EQ(street->numOffsetColors(), 3) << version;
        EXPECT_TRUE(street->getOffsetColorAt(0).isByACI()) << version;
        EXPECT_EQ(street->getColorIndexOffset(0), nearest) << version;
        EXPECT_EQ(street->getOffsetColorAt(1), indexColor(3)) << version;
        // Index 256 has to come back as "by layer" and not be matched to a palette colour.
        EXPECT_TRUE(street->getOffsetColorAt(2).isByLayer()) << version;
    }
}

TEST(StreetFiling, VersionZeroEmptiesTheListsAndKeepsTheRest) {
    std::unique_ptr<TqDbStreet> street(
        streettest::read(streettest::straight(3, 20.0, {0, 3.5}, {0, 3.5})));
    // The street is filled first, so that what the reading clears can be told from what it leaves.
    street->setOffsetNames(namesOf({L"Ось"}));
    street->setLeftEndRadius(5.0);
    street->setEndJoin(2);
    Record zero;
    zero.version = 0;
    ZcDbDwgFiler filer;
    streettest::write(filer, zero);
    filer.rewind();
    ASSERT_EQ(street->dwgInFields(&filer), Zcad::eOk);
    // The lists are emptied although the record holds none of them, so old vertices, names and
    // colours do not outlive the reading; single values such as the radius and the join stay as
    // set.
    EXPECT_EQ(street->numVerts(), 0);
    EXPECT_EQ(street->numNameOffsets(), 0);
    EXPECT_EQ(street->numOffsetColors(), 0);
    EXPECT_EQ(street->getLeftEndRadius(), 5.0);
    EXPECT_EQ(street->getEndJoin(), TqDbStreet::kJoinOther);
}

// Records a street must refuse: a newer version, and damaged ones. The
// street read into keeps its vertices, names and radii.
TEST(StreetFiling, RefusedRecordsLeaveTheStreetAsItWas) {
    Record good = streettest::straight(3, 20.0, {0, 3.5, 2.0}, {0, 3.5, 2.0});
    good.names = {L"Ось", L"Проезд", L"Тротуар"};
    good.couplings = good.names;
    ZcDbDwgFiler whole;
    streettest::write(whole, good);
    // The undamaged record; the two cut cases below are shortened copies of it.
    const std::vector<std::uint8_t> bytes = whole.bytes();

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Zcad::ErrorStatus status;
    };
    std::vector<Case> cases;
    {
        // A copy, so that the good record keeps its version for the later cases. eMakeMeProxy asks
        // the database to keep the object as a proxy, with its data preserved, instead of
        // reporting damage.
        Record newer = good;
        newer.version = 5;
        ZcDbDwgFiler f;
        streettest::write(f, newer);
        cases.push_back({"version 5", f.bytes(), Zcad::eMakeMeProxy});
    }
    // The radii are the last rows, so nearly the whole record reads well before the failure. The
    // street can stay unchanged only if nothing read is stored in it until the end is reached.
    cases.push_back({"cut in the radii", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3),
                     Zcad::eEndOfFile});
    // The bytes left cannot hold the vertices counted.
    cases.push_back({"cut in the vertices",
                     std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 3),
                     Zcad::eInvalidInput});
    {
        // A vertex count no record could hold.
        ZcDbDwgFiler f;
        TqDbStreet().ZcDbEntity::dwgOutFields(&f);
        // Follows the filing order by hand up to the vertex count: version, start and end ids, the
        // two joins, and an adjoining count of 0.
        f.writeUInt32(4);
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeUInt8(0);
        f.writeUInt8(0);
        f.writeInt32(0);
        // One vertex follows a count of a million. The count has to be checked against the bytes
        // left before it is used, which gives eInvalidInput rather than eEndOfFile.
        f.writeInt32(1000000);
        good.vertices[0].dwgOutFields(&f);
        cases.push_back({"impossible vertex count", f.bytes(), Zcad::eInvalidInput});
    }
    {
        Record r = good;
        // This record has its full length and correct structure; the value alone is what gets it
        // refused.
        r.radii[2] = std::numeric_limits<double>::quiet_NaN();
        ZcDbDwgFiler f;
        streettest::write(f, r);
        cases.push_back({"non-finite radius", f.bytes(), Zcad::eInvalidInput});
    }
    for (const Case& c : cases) {
        // Differs from the refused records in vertex count, positions and names, so a partly
        // stored record would show in the checks after the failed reading.
        Record mine = streettest::straight(2, 7.0, {0, 1.0}, {0, 1.0});
        mine.names = {L"Ось", L"Полоса"};
        mine.radii[0] = 12.0;
        std::unique_ptr<TqDbStreet> street(streettest::read(mine));
        ZcDbDwgFiler filer;
        filer.setBytes(c.bytes);
        EXPECT_EQ(street->dwgInFields(&filer), c.status) << c.what;
        EXPECT_EQ(street->numVerts(), 2) << c.what;
        EXPECT_EQ(street->getVertexAt(1)->getVertex(), ZcGePoint3d(7, 0, 0)) << c.what;
        EXPECT_EQ(street->getNameOffset(1), CString(L"Полоса")) << c.what;
        EXPECT_EQ(street->getLeftStartRadius(), 12.0) << c.what;
        EXPECT_EQ(street->numOffsetColors(), 2) << c.what;
    }
}

// ---- Through a saved drawing

struct StreetDrawing : cvtest::LoadedSitePlan {};

TEST_F(StreetDrawing, AStreetSavesAndLoadsWithItsVerticesNamesAndLinks) {
    Record r = streettest::straight(3, 30.0, {0, 3.5, 2.0}, {0, 3.0, 1.0});
    r.names = {L"Ось", L"Проезд", L"Тротуар"};
    r.couplings = r.names;
    r.radii[1] = 6.5;
    // The first street goes into the drawing before the second is built, because its id is needed
    // for the second one's start link and adjoining list.
    const ZcDbObjectId other = tqtest::addToModelSpace(db(), streettest::read(r));
    r.startId = other;
    r.adjoining = {other};
    r.startJoin = 2;
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), streettest::read(r));
    // Object ids hold for one loaded database, whereas handles are saved with the drawing, so the
    // handles are what finds both streets after reopening.
    const ZcDbHandle handle = id.handle(), otherHandle = other.handle();
    const std::string file = ::testing::TempDir() + "streets_saved.tqdwg";
    const CString path(std::wstring(file.begin(), file.end()).c_str());
    ASSERT_EQ(db()->saveAs(path.GetString()), Zcad::eOk);
    // Closing the documents makes sure that the checks see what was read from the file, not the
    // objects still in memory.
    zcDocManager->closeAll();
    ASSERT_EQ(zcDocManager->openDocument(path.GetString(), doc), Zcad::eOk);
    makeCurrent(doc);
    ZcDbObjectId again, otherAgain;
    ASSERT_EQ(db()->getZcDbObjectId(again, false, handle), Zcad::eOk);
    ASSERT_EQ(db()->getZcDbObjectId(otherAgain, false, otherHandle), Zcad::eOk);
    ZcDbObjectPointer<TqDbStreet> street(again, ZcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Zcad::eOk);
    EXPECT_EQ(street->numVerts(), 3);
    EXPECT_EQ(street->getVertexAt(2)->getVertex(), ZcGePoint3d(30, 0, 0));
    // The right bands add up: 3.0 + 1.0 = 4.0 at offset 2.
    EXPECT_EQ(street->getVertexAt(1)->getWidth(2, -1), 4.0);
    EXPECT_EQ(street->getNameOffset(2), CString(L"Тротуар"));
    EXPECT_EQ(street->getRightStartRadius(), 6.5);
    // The link has to point to the other street's new id in the reopened drawing, so it was
    // translated through the handle and not copied as a number.
    EXPECT_EQ(street->getStartId(), otherAgain);
    EXPECT_EQ(street->getStartJoin(), TqDbStreet::kJoinOther);
}

}  // namespace
