// The 3D street: its registration, cross sections handed out and taken in,
// the added widths of its junction lists, its filing with the refusals that
// keep what it holds, and its vertices taking bands from its sections.
#include "tqsiteplanobjects/tqdbstreet3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using Street3DBand = TqRsStreetSection::TqBand;
using Street3DSection = TqRsStreetSection::COneSection;
using streettest::fakeId;

// The tests pass only small positive indexes here, so the narrowing to 16 bits loses nothing.
ZcCmColor s3dIndexColor(int index) {
    ZcCmColor color;
    color.setColorIndex(static_cast<std::int16_t>(index));
    return color;
}

// The result reports isByColor, unlike a colour built from an index, so a filing that keeps only
// the index would lose it.
ZcCmColor s3dTrueColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ZcCmColor color;
    color.setRGB(r, g, b);
    return color;
}

// The slope is a fraction and not a percentage: 2 % is passed as 0.02.
Street3DBand s3dBand(double width, double slope, const ZcCmColor& color) {
    Street3DBand b;
    b.width = width;
    b.slope = slope;
    b.color = color;
    return b;
}

// Left: 3.5 at 2 % (grey), 1.5 at -1 % (red); right: 3 at 3 % (blue), 2 at
// 4 % (green), 1 at 5 % (yellow).
Street3DSection s3dCrossSection() {
    // The sides differ in band count, two against three, and in each width, so a swapped side
    // shows up in the checks.
    Street3DSection s;
    s.name = L"Main";
    s.leftBands = {s3dBand(3.5, 0.02, s3dIndexColor(8)), s3dBand(1.5, -0.01, s3dIndexColor(1))};
    s.rightBands = {s3dBand(3.0, 0.03, s3dIndexColor(5)), s3dBand(2.0, 0.04, s3dIndexColor(3)),
                    s3dBand(1.0, 0.05, s3dIndexColor(2))};
    return s;
}

// The section without bands comes first, which puts the real one at index 1. Code that fell back
// to index 0 would then find no bands and fail the tests.
TqRsStreetSection s3dSections() {
    TqRsStreetSection set;
    Street3DSection none;
    none.name = L"Empty";
    set.appendSection(none);
    set.appendSection(s3dCrossSection());
    return set;
}

// A vertex with its own widths 0, 4, 2 on both sides, linetypes and scales.
std::unique_ptr<TqRsStreetVertex> s3dOwnVertex(double x, std::int64_t lineType, int section = -1) {
    // The widths are single steps and the vertex adds them up when asked: index 2 gives 0 + 4 + 2
    // = 6.0.
    auto v = std::make_unique<TqRsStreetVertex>(streettest::vertex(x, 0.0, {0, 4, 2}, {0, 4, 2}));
    for (int i = 0; i < v->LineTypeCount(); ++i) {
        // With lineType 100 the three entries get ids 100, 101 and 102 and scales 0.5, 1.5 and
        // 2.5, so each entry can be told from its neighbour.
        v->setLineTypeAt(i, fakeId(lineType + i));
        v->setScaleAt(i, 0.5 + i);
    }
    // The default of -1 names no section, which leaves the vertex on its own widths.
    v->setSectionIndex(section);
    return v;
}

// The street of two vertices with every field after the vertices set.
void s3dFill(TqDbStreet3D& street) {
    // The street takes over the vertex and becomes its owner, which s3dExpectFilled checks through
    // ownerDbObject.
    street.appendVertex(s3dOwnVertex(0.0, 100));
    // This vertex names section 1 before the street has any sections. That works because the index
    // is only resolved when bands are asked for, after setSection below.
    street.appendVertex(s3dOwnVertex(25.0, 200, 1));
    street.setStartJoin(1);
    street.setEndJoin(2);
    // The order is left points, left vertex indexes, right points, right vertex indexes. The end
    // is set before the start, and all points differ, so mixing up ends or sides is noticed.
    street.setEndJunction({ZcGePoint3d(1, 2, 3), ZcGePoint3d(4, 5, 6)}, {0, 1},
                          {ZcGePoint3d(7, 8, 9), ZcGePoint3d(1, 1, 1)}, {1, 1});
    street.setStartJunction({ZcGePoint3d(-1, -2, -3), ZcGePoint3d(0, 0, 0.5)}, {0, 0},
                            {ZcGePoint3d(2, 2, 2), ZcGePoint3d(3, 3, -3)}, {0, 1});
    // Three kinds of colour go in: one by index, one by RGB, and a default one that reads as
    // ByLayer. Each has to survive filing as its own kind.
    street.addBorderColor(s3dIndexColor(1));
    street.addBorderColor(s3dTrueColor(10, 200, 30));
    street.addBorderColor(ZcCmColor());
    // A new street has 1 here, so the 0 proves that the field was really carried over.
    street.setShowVertex(0);
    street.setSection(s3dSections());
}

// Holds the expected values of s3dFill, so the two must be changed together. A failed ASSERT
// leaves only this helper, and the calling test goes on; the trace text tells which call or case
// failed.
void s3dExpectFilled(const TqDbStreet3D& street, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(street.numVerts(), 2);
    for (int i = 0; i < 2; ++i) {
        const TqRsStreetVertex* v = street.getVertexAt(i);
        // After a read the vertices must point at the street that did the reading, not at the one
        // that wrote them.
        EXPECT_EQ(v->ownerDbObject(), &street);
        EXPECT_EQ(v->getVertex(), ZcGePoint3d(25.0 * i, 0, 0));
        ASSERT_EQ(v->LineTypeCount(), 3);
        // The ids follow the bases given in s3dFill: 102 for the first vertex and 202 for the
        // second.
        EXPECT_EQ(v->getLineType(2), fakeId((i + 1) * 100 + 2));
        EXPECT_EQ(v->getScale(2), 2.5);
        EXPECT_EQ(v->getSectionIndex(), i == 0 ? -1 : 1);
    }
    EXPECT_EQ(street.getStartJoin(), TqDbStreet3D::kJoinSelf);
    EXPECT_EQ(street.getEndJoin(), TqDbStreet3D::kJoinOther);
    EXPECT_EQ(street.getLeftEnd(1), ZcGePoint3d(4, 5, 6));
    EXPECT_EQ(street.getRightEnd(0), ZcGePoint3d(7, 8, 9));
    EXPECT_EQ(street.getLeftStart(0), ZcGePoint3d(-1, -2, -3));
    EXPECT_EQ(street.getRightStart(1), ZcGePoint3d(3, 3, -3));
    EXPECT_EQ(street.getLeftEndVertex(1), 1);
    EXPECT_EQ(street.getRightStartVertex(1), 1);
    ASSERT_EQ(street.numOffsetColors(), 3);
    EXPECT_EQ(street.getOffsetColorAt(0).colorIndex(), 1);
    EXPECT_TRUE(street.getOffsetColorAt(1).isByColor());
    EXPECT_EQ(street.getOffsetColorAt(1).green(), 200);
    EXPECT_TRUE(street.getOffsetColorAt(2).isByLayer());
    EXPECT_EQ(street.getShowVertex(), 0);
    const TqRsStreetSection held = street.getSection();
    ASSERT_EQ(held.numSections(), 2);
    EXPECT_EQ(held.getSectionAt(1).rightBands.size(), 3u);
    // The set counts bands from 0, so band 1 on the left is the red one. A vertex reaches the same
    // band with index 2, because its index 0 is the axis.
    EXPECT_EQ(held.getBandColor(1, 1, 1).colorIndex(), 1);
}

// ---- Registration

struct Street3DClass : cvtest::LoadedSitePlan {};

TEST_F(Street3DClass, RegistersAfterTheStreetWithItsOwnRow) {
    // The lookup goes by name through the class registry and gives null if the class was never
    // registered, hence the fatal check before cls is used.
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbStreet3D");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"TqDbCurve");
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->dxfName(), L"TQDBSTREET3D");
    EXPECT_NE(std::wstring(cls->appName()).find(L"Object of TqDbStreet3D"), std::wstring::npos);
    // The class's factory hands over a new object that the caller must free. The cast below proves
    // that it builds this type and not just some ZcRxObject.
    std::unique_ptr<ZcRxObject> made(cls->create());
    EXPECT_NE(TqDbStreet3D::cast(made.get()), nullptr);
}

// ---- Data

TEST(Street3D, ANewStreetIsEmptyWithVertexMarkersOnAndNoFile) {
    TqDbStreet3D street;
    EXPECT_EQ(street.numVerts(), 0);
    EXPECT_EQ(street.getStartDirection(), 0);
    EXPECT_EQ(street.getEndDirection(), 0);
    EXPECT_EQ(street.getShowVertex(), 1);
    EXPECT_EQ(street.getAddedWidthCount(), 0);
    // Reading past the end of an empty list is allowed: the index getter answers -1 and the colour
    // getter a default colour.
    EXPECT_EQ(street.getLeftEndVertex(0), -1);
    EXPECT_EQ(street.getOffsetColorAt(0), ZcCmColor());
    EXPECT_EQ(street.getSection().numSections(), 0);
}

TEST(Street3D, AHandedOutSectionCopyCanNeitherLoadNorSave) {
    TqDbStreet3D street;
    TqRsStreetSection withPath = s3dSections();
    withPath.setFilePath(L"/tmp/street3d-sections.dat");
    street.setSection(withPath);
    TqRsStreetSection copy = street.getSection();
    EXPECT_EQ(copy.numSections(), 2);
    EXPECT_TRUE(copy.filePath().IsEmpty());
    // With no path both calls return 0. The section count is checked again after Load because a
    // failed load must not empty the set.
    EXPECT_EQ(copy.Save(), 0);
    EXPECT_EQ(copy.Load(), 0);
    EXPECT_EQ(copy.numSections(), 2);
    // The street's own set kept its (empty) path: setSection takes sections,
    // not paths.
    EXPECT_TRUE(street.sections().filePath().IsEmpty());
}

TEST(Street3D, AddedWidthsRepeatTheLastEntriesAndClearingRestoresTheLists) {
    TqDbStreet3D street;
    s3dFill(street);
    // The lists hold two entries each, so two more are added as copies of entry 1. Index 3
    // therefore reads the same point and vertex index as index 1.
    street.AddWidth(2);
    EXPECT_EQ(street.getAddedWidthCount(), 2);
    EXPECT_EQ(street.numJunctionEntries(), 4);
    EXPECT_EQ(street.getLeftEnd(3), ZcGePoint3d(4, 5, 6));
    EXPECT_EQ(street.getRightStart(3), ZcGePoint3d(3, 3, -3));
    EXPECT_EQ(street.getLeftEndVertex(3), 1);
    // Clearing takes off as many entries as were added, 4 - 2 = 2, and leaves the original ones
    // untouched.
    street.ClearAddedWidth();
    EXPECT_EQ(street.getAddedWidthCount(), 0);
    EXPECT_EQ(street.numJunctionEntries(), 2);
    s3dExpectFilled(street, "after clearing");
    // Lists with nothing to repeat are not put out of step.
    TqDbStreet3D empty;
    // The count stays at 0 together with the lists, so a later clear has no entries to take off.
    empty.AddWidth(3);
    EXPECT_EQ(empty.getAddedWidthCount(), 0);
    EXPECT_EQ(empty.numJunctionEntries(), 0);
}

// ---- Filing

TEST(Street3DFiling, TwoVerticesAndEveryFieldAfterThemReadBack) {
    TqDbStreet3D street;
    s3dFill(street);
    // Adding a width before saving makes the stored count differ from the 0 of a new street.
    street.AddWidth(1);
    ZcDbDwgFiler filer;
    ASSERT_EQ(street.dwgOutFields(&filer), Zcad::eOk);
    // The same filer is written and then read, so its position has to go back to the start first.
    filer.rewind();
    TqDbStreet3D read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // Reading must use up the whole record. Leftover bytes would mean that writer and reader
    // disagree about some field, even if the getters look right.
    EXPECT_TRUE(filer.atEnd());
    // The added state survives saving, and so can be cleared after it.
    EXPECT_EQ(read.getAddedWidthCount(), 1);
    // The clear relies on the count that was read: if it came back as 0, the repeated entry would
    // stay in the lists.
    read.ClearAddedWidth();
    s3dExpectFilled(read, "read back");
}

// A record written row by row as the drawing holds it, every field of the
// start told apart from the same field of the end: the street reads each
// into its own end and writes the same bytes back.
TEST(Street3DFiling, EachEndReadsItsOwnRowsAndWritesTheSameBytes) {
    const ZcGePoint3d leftEnd(1, 2, 3), rightEnd(4, 5, 6), leftStart(-1, -2, -3),
        rightStart(7, 8, 9), startMet(-5, 0, 1), endMet(45, 0, 2);
    std::vector<TqRsStreetVertex> vertices = {
        streettest::vertex(0, 0, {0, 3.5, 2.0}, {0, 3.0, 1.5}, 6.0),
        streettest::vertex(20, 5, {0, 3.5, 2.0}, {0, 3.0, 1.5}, 8.0, kTqJoinRounded),
        streettest::vertex(40, 0, {0, 3.5, 2.0}, {0, 3.0, 1.5}, 6.0)};
    // Only the middle vertex names a section, and 0 is valid because the set below holds exactly
    // one.
    vertices[1].setSectionIndex(0);
    TqRsStreetSection sections;
    {
        Street3DSection one = s3dCrossSection();
        sections.appendSection(one);
    }
    ZcDbDwgFiler written;
    // The base class part comes first in the record. The qualified call bypasses the street's own
    // override, so none of the street's rows are written here.
    TqDbStreet3D().ZcDbEntity::dwgOutFields(&written);
    // The version leads the street's own rows, since the reader decides by it whether to go on at
    // all.
    written.writeUInt32(TqDbStreet3D::kCurrentVersionNumber);
    written.writeSoftPointerId(fakeId(21));
    written.writeSoftPointerId(fakeId(22));
    // The join of the start comes before that of the end. The two values differ, so reading them
    // in the wrong order fails.
    written.writeUInt8(TqDbStreet3D::kJoinOther);
    written.writeUInt8(TqDbStreet3D::kJoinSelf);
    // A list of ids follows, led by its count. No getter below asks for it, so only the byte
    // comparison at the end covers it.
    written.writeInt32(2);
    written.writeSoftPointerId(fakeId(21));
    written.writeSoftPointerId(fakeId(23));
    written.writeInt32(static_cast<std::int32_t>(vertices.size()));
    for (const TqRsStreetVertex& v : vertices) v.dwgOutFields(&written);
    // The points of the end, left and right, then the start's.
    const std::vector<std::vector<ZcGePoint3d>> points = {
        {leftEnd, leftEnd + ZcGeVector3d(0, 0, 1)},
        {rightEnd},
        {leftStart},
        {rightStart, rightEnd}};
    // Each list carries its own count in front, even when it holds one entry. The lengths 2, 1, 1,
    // 2 and the distinct first points reveal a list read into the wrong place.
    for (const auto& list : points) {
        written.writeInt32(static_cast<std::int32_t>(list.size()));
        for (const ZcGePoint3d& p : list) written.writePoint3d(p);
    }
    // These lists follow the order of the points: left end, right end, left start, right start.
    // All six values differ, so each one read back names its list and position.
    const std::vector<std::vector<std::int32_t>> indexes = {{1, 2}, {0}, {3}, {4, 5}};
    for (const auto& list : indexes) {
        written.writeInt32(static_cast<std::int32_t>(list.size()));
        for (std::int32_t v : list) written.writeInt32(v);
    }
    // The start's direction precedes the end's, although the lists above put the end first. The
    // opposite signs catch a swap.
    written.writeInt32(1);   // the start's direction
    written.writeInt32(-1);  // the end's
    written.writeInt32(0);   // no colours
    // This row comes back as the last junction id. It repeats the id of the street's end.
    written.writeSoftPointerId(fakeId(22));
    written.writeBool(false);  // vertex markers
    written.writeBool(true);   // the end continued
    written.writeBool(false);  // the start not
    // Each continuation is an id followed by its point, the start's pair before the end's.
    written.writeSoftPointerId(fakeId(24));
    written.writePoint3d(startMet);
    written.writeSoftPointerId(fakeId(25));
    written.writePoint3d(endMet);
    // The count of added widths, which sits just before the sections.
    written.writeInt32(1);
    // The sections close the record, which the truncated case in the next test depends on.
    sections.dwgOutFields(&written);
    written.rewind();

    TqDbStreet3D street;
    ASSERT_EQ(street.dwgInFields(&written), Zcad::eOk);
    EXPECT_TRUE(written.atEnd());
    EXPECT_EQ(street.getStartId(), fakeId(21));
    EXPECT_EQ(street.getEndId(), fakeId(22));
    EXPECT_EQ(street.getStartJoin(), TqDbStreet3D::kJoinOther);
    EXPECT_EQ(street.getEndJoin(), TqDbStreet3D::kJoinSelf);
    EXPECT_EQ(street.getLeftEnd(1), leftEnd + ZcGeVector3d(0, 0, 1));
    EXPECT_EQ(street.getRightEnd(0), rightEnd);
    EXPECT_EQ(street.getLeftStart(0), leftStart);
    EXPECT_EQ(street.getRightStart(1), rightEnd);
    EXPECT_EQ(street.getLeftEndVertex(1), 2);
    EXPECT_EQ(street.getRightEndVertex(0), 0);
    EXPECT_EQ(street.getLeftStartVertex(0), 3);
    EXPECT_EQ(street.getRightStartVertex(1), 5);
    EXPECT_EQ(street.getStartDirection(), 1);
    EXPECT_EQ(street.getEndDirection(), -1);
    EXPECT_EQ(street.getLastJunctionId(), fakeId(22));
    EXPECT_EQ(street.getShowVertex(), 0);
    EXPECT_TRUE(street.getEndContinued());
    EXPECT_FALSE(street.getStartContinued());
    // Three vertices were filed and three go back out, as the byte comparison shows, yet numVerts
    // answers 2 for this record, whose end is continued. Do not take numVerts for the number of
    // vertices held or filed.
    EXPECT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getStartContinuationId(), fakeId(24));
    EXPECT_EQ(street.getStartContinuationPoint(), startMet);
    EXPECT_EQ(street.getEndContinuationId(), fakeId(25));
    EXPECT_EQ(street.getEndContinuationPoint(), endMet);
    EXPECT_EQ(street.getAddedWidthCount(), 1);
    // A fresh filer keeps the two records apart. Comparing bytes also catches a value that was
    // read and then dropped, which the getters above might not notice.
    ZcDbDwgFiler again;
    ASSERT_EQ(street.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), written.bytes());
}

TEST(Street3DFiling, RefusedRecordsLeaveTheStreetAsItWas) {
    TqDbStreet3D source;
    s3dFill(source);
    ZcDbDwgFiler whole;
    ASSERT_EQ(source.dwgOutFields(&whole), Zcad::eOk);
    // The cases below are built from copies of this valid record, so each one is refused for its
    // own damage alone.
    const std::vector<std::uint8_t> bytes = whole.bytes();

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // eOk: any refusal.
        Zcad::ErrorStatus status;
    };
    std::vector<Case> cases;
    {
        ZcDbDwgFiler f;
        TqDbStreet3D().ZcDbEntity::dwgOutFields(&f);
        // The record stops right after the version. The expected status is eMakeMeProxy and not
        // eEndOfFile, so the version has to be judged before anything more is read.
        f.writeUInt32(2);
        cases.push_back({"version 2", f.bytes(), Zcad::eMakeMeProxy});
    }
    // Everything before the sections reads well in this case. The street must therefore hold back
    // all it has read until the last field has succeeded.
    cases.push_back({"cut in the sections",
                     std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3), Zcad::eEndOfFile});
    // Where a quarter of the bytes falls depends on the record's size, so the exact status is left
    // open and only a refusal is required.
    cases.push_back({"cut in the vertices",
                     std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 4),
                     Zcad::eOk});
    {
        ZcDbDwgFiler f;
        TqDbStreet3D().ZcDbEntity::dwgOutFields(&f);
        f.writeUInt32(1);
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeUInt8(0);
        f.writeUInt8(0);
        // The rows up to here are valid and use version 1, which the reader accepts, so the
        // refusal can only come from the count.
        f.writeInt32(-1);
        cases.push_back({"negative id count", f.bytes(), Zcad::eInvalidInput});
    }
    {
        // A colour block this street never wrote.
        std::vector<std::uint8_t> damaged = bytes;
        const std::uint8_t marker[4] = {'T', 'Q', 'C', '1'};
        const auto at = std::search(damaged.begin(), damaged.end(), marker, marker + 4);
        // The fatal check must come before the write through the iterator, since writing at end()
        // would be undefined.
        ASSERT_NE(at, damaged.end());
        *at = 'X';
        cases.push_back({"foreign colour block", damaged, Zcad::eInvalidInput});
    }
    for (const Case& c : cases) {
        TqDbStreet3D street;
        // Each case starts with a newly filled street, so a change left by one refused read cannot
        // hide in the next.
        s3dFill(street);
        ZcDbDwgFiler filer;
        filer.setBytes(c.bytes);
        const Zcad::ErrorStatus status = street.dwgInFields(&filer);
        if (c.status == Zcad::eOk)
            EXPECT_NE(status, Zcad::eOk) << c.what;
        else
            EXPECT_EQ(status, c.status) << c.what;
        // The status alone is not enough: vertices, joins, lists, colours and sections must all
        // still hold the values from before the read.
        s3dExpectFilled(street, c.what);
    }
}

// ---- Through a saved drawing

struct Street3DDrawing : cvtest::LoadedSitePlan {};

TEST_F(Street3DDrawing, AStreetSavesAndLoadsWithItsSectionsAndVertices) {
    // The new street is handed to the drawing's database and is not deleted here. After closeAll
    // the pointer must no longer be used.
    auto* made = new TqDbStreet3D();
    s3dFill(*made);
    made->AddWidth(1);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
    // The handle is kept because it stays the same through saving and loading, whereas the object
    // id belongs to the database that is about to be closed.
    const ZcDbHandle handle = id.handle();
    const std::string file = ::testing::TempDir() + "street3d_saved.tqdwg";
    const CString path(std::wstring(file.begin(), file.end()).c_str());
    ASSERT_EQ(db()->saveAs(path.GetString()), Zcad::eOk);
    // Closing everything before the file is opened again ensures that the street checked below
    // comes from disk and not from memory.
    zcDocManager->closeAll();
    ASSERT_EQ(zcDocManager->openDocument(path.GetString(), doc), Zcad::eOk);
    // The lookup below goes through db(), so the reopened document has to be current first.
    makeCurrent(doc);
    ZcDbObjectId again;
    ASSERT_EQ(db()->getZcDbObjectId(again, false, handle), Zcad::eOk);
    ZcDbObjectPointer<TqDbStreet3D> street(again, ZcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Zcad::eOk);
    ASSERT_EQ(street->numVerts(), 2);
    EXPECT_EQ(street->getAddedWidthCount(), 1);
    // Index 2 is the entry that AddWidth(1) appended, a repeat of the last start point on the
    // right.
    EXPECT_EQ(street->getRightStart(2), ZcGePoint3d(3, 3, -3));
    EXPECT_EQ(street->getOffsetColorAt(1).green(), 200);
    // The second vertex names section 1 of the street read back with it.
    const TqRsStreetVertex* v = street->getVertexAt(1);
    EXPECT_EQ(v->owner3dStreet(), street.object());
    EXPECT_EQ(v->getWidth(2, 1), 1.5);
    EXPECT_EQ(v->getSlope(3, -1), 0.05);
    EXPECT_EQ(v->getBandColor(2, -1).colorIndex(), 3);
    // The first vertex names no section, so its own widths add up to 4 + 2 = 6.0 even though the
    // street holds sections.
    EXPECT_EQ(street->getVertexAt(0)->getWidth(2, 1), 6.0);
    std::remove(file.c_str());
}

// ---- Vertices with the street's sections

struct Street3DVertex : cvtest::LoadedSitePlan {};

}  // namespace

// A class derived from the 3D street keeps its bands in its own vertices.
class TestDerivedStreet3D : public TqDbStreet3D {
public:
    ZCRX_DECLARE_MEMBERS(TestDerivedStreet3D);
};

// The parent is given by name, which makes this class a kind of TqDbStreet3D with a class
// descriptor of its own. The lambda is the factory behind create().
ZCRX_DEFINE_MEMBERS_WITH(
    TestDerivedStreet3D, L"TestDerivedStreet3D", L"TqDbStreet3D", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new TestDerivedStreet3D()); }, L"TESTDERIVEDSTREET3D", L"")

namespace {

TEST_F(Street3DVertex, AVertexNamingASectionTakesItsBands) {
    TqDbStreet3D street;
    s3dFill(street);
    const TqRsStreetVertex* own = street.getVertexAt(0);
    const TqRsStreetVertex* sectioned = street.getVertexAt(1);
    EXPECT_EQ(own->owner3dStreet(), &street);
    EXPECT_EQ(sectioned->owner3dStreet(), &street);
    // No section: its own cumulative widths.
    EXPECT_EQ(own->getWidth(2, 1), 6.0);
    // Without a section the count is that of the vertex's own width list, axis entry included.
    EXPECT_EQ(own->WidthNum(), 3);
    EXPECT_EQ(own->getSlope(1, 1), 0.0);
    // With the section: each band's own width, the last past the end.
    struct Case {
        // Index 0 is the axis and bands count from 1, with side 1 on the left. On the left, index
        // 1 gives 3.5 at 0.02, and index 5 stays on the last band, 1.5 at -0.01. Index -1 gives
        // the first band. The axis has width 0 but takes the slope of the last band, -0.01 left
        // and 0.05 right.
        int index, side;
        double width, slope;
    } cases[] = {
        {0, 1, 0.0, -0.01}, {1, 1, 3.5, 0.02},  {2, 1, 1.5, -0.01}, {5, 1, 1.5, -0.01},
        {-1, 1, 3.5, 0.02}, {1, -1, 3.0, 0.03}, {3, -1, 1.0, 0.05}, {0, -1, 0.0, 0.05},
    };
    // Comparing doubles exactly works here because the expected numbers are the very ones stored
    // in the bands, with no sums involved.
    for (const Case& c : cases) {
        EXPECT_EQ(sectioned->getWidth(c.index, c.side), c.width) << c.index << " " << c.side;
        EXPECT_EQ(sectioned->getSlope(c.index, c.side), c.slope) << c.index << " " << c.side;
    }
    // The larger side's three bands and the axis.
    EXPECT_EQ(sectioned->WidthNum(), 4);
}

TEST_F(Street3DVertex, BandColoursComeFromTheSideAsked) {
    TqDbStreet3D street;
    s3dFill(street);
    const TqRsStreetVertex* v = street.getVertexAt(1);
    // Side -1 is the right: band 2 of the right list is green.
    EXPECT_EQ(v->getBandColor(2, -1).colorIndex(), 3);
    // The same index on the left gives red, so the side really selects the list.
    EXPECT_EQ(v->getBandColor(2, 1).colorIndex(), 1);
    // The axis clamps to the first band, past the end to the last.
    EXPECT_EQ(v->getBandColor(0, -1).colorIndex(), 5);
    // The right side has three bands, so index 9 ends at the third, which is yellow.
    EXPECT_EQ(v->getBandColor(9, -1).colorIndex(), 2);
    // A section index outside the street's sections: no bands from it.
    TqRsStreetVertex* outside = street.getVertexAt(0);
    // The street holds sections 0 and 1, so 7 names none. The vertex then behaves as with -1: a
    // default colour, slope 0 and its own summed widths.
    outside->setSectionIndex(7);
    EXPECT_EQ(outside->getBandColor(1, -1), ZcCmColor());
    EXPECT_EQ(outside->getSlope(1, -1), 0.0);
    EXPECT_EQ(outside->getWidth(2, 1), 6.0);
}

TEST_F(Street3DVertex, ADerivedThreeDOwnerUsesTheVertexsOwnLists) {
    // The class must be registered before its objects are made and asked for their type.
    TestDerivedStreet3D::rxInit();
    TestDerivedStreet3D derived;
    s3dFill(derived);
    const TqRsStreetVertex* v = derived.getVertexAt(1);
    EXPECT_EQ(v->ownerDbObject(), &derived);
    // The vertex knows its owner but does not accept it as a 3D street, because the owner's class
    // is a derived one. Section 1 is set and exists in the street, yet it is ignored from here on.
    EXPECT_EQ(v->owner3dStreet(), nullptr);
    EXPECT_EQ(v->getWidth(2, 1), 6.0);
    // The own list has three entries; taking the section would have given 4.
    EXPECT_EQ(v->WidthNum(), 3);
    EXPECT_EQ(v->getSlope(1, 1), 0.0);
    EXPECT_EQ(v->getBandColor(2, -1), ZcCmColor());
    // The registration is undone so that later tests in the same process do not find this class in
    // the registry.
    deleteZcRxClass(TestDerivedStreet3D::desc());
}

}  // namespace
