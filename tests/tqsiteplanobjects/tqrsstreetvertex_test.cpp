// The street vertex: cumulative and relative band widths, the per-offset
// lists and their index rules, the offset point, copies, and both filing
// layouts with their refusals.
#include "tqsiteplanobjects/tqrsstreetvertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "support/recordtesting.h"

namespace {

using streettest::vertex;

// Left bands 5 (the axis entry, never added), 3.5, 2; right 0, 1, 4.
TqRsStreetVertex threeOffsets() {
    // The helper fills the other per-offset lists as well, one entry per offset. Later tests count
    // on what it puts there: lineweight 20 at offset 2, and scales 1.0 and 3.0 at offsets 0 and 2.
    return vertex(10.0, 20.0, {5.0, 3.5, 2.0}, {0.0, 1.0, 4.0}, 7.5, kTqJoinRounded);
}

// The join type starts as sharp, and a section index of -1 stands for no section.
TEST(StreetVertex, ANewVertexHasNoBandsNoSectionAndAZeroCorner) {
    const TqRsStreetVertex fresh;
    EXPECT_EQ(fresh.ownerDbObject(), nullptr);
    EXPECT_EQ(fresh.owner3dStreet(), nullptr);
    EXPECT_EQ(fresh.getVertex(), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(fresh.getRadius(), 0.0);
    EXPECT_EQ(fresh.getJoinType(), kTqJoinSharp);
    EXPECT_EQ(fresh.WidthNum(), 0);
    EXPECT_EQ(fresh.ThicknessNum(), 0);
    EXPECT_EQ(fresh.LineTypeCount(), 0);
    EXPECT_EQ(fresh.ScaleCount(), 0);
    EXPECT_EQ(fresh.getSectionIndex(), -1);
    // No offsets at all: even the axis is past the end.
    EXPECT_EQ(fresh.getWidth(0, 1), -1.0);
}

// A cumulative width is the sum of the bands from 1 up to the magnitude of the index. On the left,
// index 2 gives 3.5 + 2 = 5.5; on the right, 1 + 4 = 5. Entry 0 is left out of the sum, so the
// axis reads 0.0 although the left list holds 5 there.
TEST(StreetVertex, CumulativeWidthsAddTheBandsOutwardFromTheAxis) {
    const TqRsStreetVertex v = threeOffsets();
    struct Case {
        int index, side;
        double width;
    } cases[] = {
        {0, 1, 0.0},  {0, -1, 0.0}, {1, 1, 3.5}, {2, 1, 5.5},    {3, 1, -1.0}, {-2, 1, 5.5},
        {1, -1, 1.0}, {2, -1, 5.0}, {2, 0, 5.0}, {-3, -1, -1.0}, {2, 7, 5.5},  {2, -7, 5.0},
    };
    // The table also fixes how a side is read. Positive sides such as 1 and 7 take the left list,
    // while 0, -1 and -7 take the right one. An index whose magnitude is past the last offset
    // answers -1.0.
    for (const Case& c : cases)
        EXPECT_EQ(v.getWidth(c.index, c.side), c.width) << c.index << " side " << c.side;
    EXPECT_EQ(v.WidthNum(), 3);
}

// The relative width is the stored entry itself, so index 0 shows the 5.0 that the cumulative
// width leaves out. Index and side are read by the same rules as there.
TEST(StreetVertex, RelativeWidthsAreEachBandsOwn) {
    const TqRsStreetVertex v = threeOffsets();
    EXPECT_EQ(v.getWidthRelative(0, 1), 5.0);
    EXPECT_EQ(v.getWidthRelative(2, 1), 2.0);
    EXPECT_EQ(v.getWidthRelative(-2, 1), 2.0);
    EXPECT_EQ(v.getWidthRelative(2, 0), 4.0);
    EXPECT_EQ(v.getWidthRelative(2, -1), 4.0);
    EXPECT_EQ(v.getWidthRelative(3, 1), -1.0);
}

TEST(StreetVertex, SingleWidthsTakeTheNegatedSide) {
    TqRsStreetVertex v = threeOffsets();
    // The setter's side runs opposite to the getter's: a write with side -1 is read back with side
    // 1, and the other list keeps its value.
    v.setWidthSingleAt(1, -1, 9.0);
    EXPECT_EQ(v.getWidthRelative(1, 1), 9.0);
    EXPECT_EQ(v.getWidthRelative(1, -1), 1.0);
    v.setWidthSingleAt(-1, 1, 8.0);
    EXPECT_EQ(v.getWidthRelative(1, -1), 8.0);
    EXPECT_EQ(v.getWidthRelative(1, 1), 9.0);
    // Side 0 is not -1: the right list.
    v.setWidthSingleAt(2, 0, 6.0);
    EXPECT_EQ(v.getWidthRelative(2, -1), 6.0);
    // Past the end: nothing.
    v.setWidthSingleAt(3, -1, 1.0);
    EXPECT_EQ(v.WidthNum(), 3);
    // Left band 1 is now 9 and band 2 is still 2, so the sum is 11. The call for offset 3 added
    // nothing.
    EXPECT_EQ(v.getWidth(2, 1), 11.0);
}

TEST(StreetVertex, WidthPairsAreSetAndRemovedTogether) {
    TqRsStreetVertex v = threeOffsets();
    // The pair is given left first, then right, and the index counts by its magnitude, so -1 sets
    // offset 1.
    v.setWidthAt(-1, 1.5, 2.5);
    EXPECT_EQ(v.getWidthRelative(1, 1), 1.5);
    EXPECT_EQ(v.getWidthRelative(1, -1), 2.5);
    v.setWidthAt(5, 100.0, 100.0);
    // Band 1 is now 1.5 and band 2 still 2, so the sum is 3.5. The call for offset 5 neither
    // stored anything nor lengthened the lists.
    EXPECT_EQ(v.getWidth(2, 1), 3.5);
    // Removal closes the gap in both lists at once: the bands 2 and 4 of offset 2 move down to
    // offset 1.
    v.removeWidthAt(-1);
    EXPECT_EQ(v.WidthNum(), 2);
    EXPECT_EQ(v.getWidthRelative(1, 1), 2.0);
    EXPECT_EQ(v.getWidthRelative(1, -1), 4.0);
    v.removeWidthAt(7);
    EXPECT_EQ(v.WidthNum(), 2);
    v.removeWidthAll();
    EXPECT_EQ(v.WidthNum(), 0);
    EXPECT_EQ(v.getWidthRelative(0, -1), -1.0);
}

TEST(StreetVertex, NonFiniteNumbersAreNotTaken) {
    TqRsStreetVertex v = threeOffsets();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    v.setVertex(ZcGePoint3d(nan, 1.0, 0.0));
    v.setRadius(inf);
    // One non-finite half refuses the whole pair. Were the good half stored alone, the left and
    // right lists would differ in length.
    v.appendWidth(1.0, nan);
    v.setWidthAt(1, inf, 1.0);
    v.setWidthSingleAt(1, 1, nan);
    v.appendScale(nan);
    v.setScaleAt(0, inf);
    // Each value below is the one from before the refused calls, so a setter must test its
    // argument before it writes.
    EXPECT_EQ(v.getVertex(), ZcGePoint3d(10, 20, 0));
    EXPECT_EQ(v.getRadius(), 7.5);
    EXPECT_EQ(v.WidthNum(), 3);
    EXPECT_EQ(v.getWidth(2, 1), 5.5);
    EXPECT_EQ(v.getWidth(2, -1), 5.0);
    EXPECT_EQ(v.ScaleCount(), 3);
    EXPECT_EQ(v.getScale(0), 1.0);
}

TEST(StreetVertex, ThePointLiesInThePlan) {
    TqRsStreetVertex v;
    v.setVertex(ZcGePoint3d(1.0, 2.0, 30.0));
    // The height of 30 is dropped on entry, not kept and hidden.
    EXPECT_EQ(v.getVertex(), ZcGePoint3d(1, 2, 0));
}

TEST(StreetVertex, PerOffsetListsKeepTheirIndexRules) {
    TqRsStreetVertex v = threeOffsets();
    // Lineweights: magnitude of the index; past the end ignored, read as 0.
    v.setThicknessAt(-2, 35);
    EXPECT_EQ(v.getThickness(2), 35);
    EXPECT_EQ(v.getThickness(-2), 35);
    EXPECT_EQ(v.getThickness(3), 0);
    v.setThicknessAt(3, 50);
    v.removeThicknessAt(-3);
    EXPECT_EQ(v.ThicknessNum(), 3);
    v.removeThicknessAt(-1);
    EXPECT_EQ(v.ThicknessNum(), 2);
    // The 35 set at offset 2 has moved to offset 1, because the entry before it was removed.
    EXPECT_EQ(v.getThickness(1), 35);
    v.removeThicknessAll();
    EXPECT_EQ(v.ThicknessNum(), 0);

    // Linetypes and scales: 0 .. count - 1 only, no magnitude.
    const ZcDbObjectId id = streettest::fakeId(77);
    v.setLineTypeAt(1, id);
    EXPECT_EQ(v.getLineType(1), id);
    // A null id makes a misread index visible: if -1 were taken as 1, the id stored there would be
    // wiped and the next check would fail.
    v.setLineTypeAt(-1, ZcDbObjectId());
    EXPECT_EQ(v.getLineType(1), id);
    EXPECT_TRUE(v.getLineType(-1).isNull());
    v.removeLineTypeAt(-1);
    v.removeLineTypeAt(3);
    EXPECT_EQ(v.LineTypeCount(), 3);
    v.removeLineTypeAt(0);
    EXPECT_EQ(v.getLineType(0), id);
    v.removeLineTypeAll();
    EXPECT_EQ(v.LineTypeCount(), 0);

    v.setScaleAt(2, 0.5);
    // Were the magnitude used here, 9.0 would replace the 0.5 just stored at index 2. Reading an
    // index outside the list gives 0.0.
    v.setScaleAt(-2, 9.0);
    EXPECT_EQ(v.getScale(2), 0.5);
    EXPECT_EQ(v.getScale(-2), 0.0);
    v.removeScaleAt(0);
    EXPECT_EQ(v.ScaleCount(), 2);
    EXPECT_EQ(v.getScale(1), 0.5);
    v.removeScaleAll();
    EXPECT_EQ(v.ScaleCount(), 0);
}

TEST(StreetVertex, TheOffsetPointLiesAtTheDistanceWhateverItsSign) {
    const TqRsStreetVertex v = threeOffsets();
    const ZcGeVector3d direction(3.0, 4.0, 0.0);
    // Only the magnitude of the distance counts. To reach the other side a caller has to turn the
    // direction round, not negate the distance.
    EXPECT_EQ(v.getVertexOffset(direction, -2.0), v.getVertexOffset(direction, 2.0));
    const ZcGePoint3d at = v.getVertexOffset(direction, 5.0);
    // The direction is brought to unit length first: (3, 4) has length 5, so it becomes (0.6,
    // 0.8), and 5 times that added to (10, 20) gives (13, 24).
    EXPECT_NEAR(at.x, 13.0, 1e-12);
    EXPECT_NEAR(at.y, 24.0, 1e-12);
    EXPECT_EQ(at.z, 0.0);
    EXPECT_EQ(v.getVertexOffset(direction, 0.0), ZcGePoint3d(10, 20, 0));
    // A direction with height: the point stays in the plan.
    const ZcGePoint3d lifted = v.getVertexOffset(ZcGeVector3d(0, 0, 1), 3.0);
    EXPECT_EQ(lifted.z, 0.0);
}

TEST(StreetVertex, WithoutASectionThereIsNoSlopeAndNoBandColour) {
    const TqRsStreetVertex v = threeOffsets();
    // The vertex has bands but section index -1. Slope and colour then fall back to 0 and the
    // default colour.
    EXPECT_EQ(v.getSlope(1, 1), 0.0);
    EXPECT_EQ(v.getSlope(2, -1), 0.0);
    EXPECT_EQ(v.getBandColor(1, -1), ZcCmColor());
}

TEST(StreetVertex, CopiesCarryEveryFieldAndAPlanStreetIsNoThreeDStreet) {
    // The street is declared before the vertices, so it is destroyed after them and the bare owner
    // pointers they hold stay valid to the end of the test.
    TqDbStreet street;
    TqRsStreetVertex v = threeOffsets();
    v.setSectionIndex(2);
    v.setOwnerDbObject(&street);
    EXPECT_EQ(v.ownerDbObject(), &street);
    // A plan street is not the 3D street: its vertices keep their own bands.
    EXPECT_EQ(v.owner3dStreet(), nullptr);
    EXPECT_EQ(v.getWidth(2, 1), 5.5);

    // Three ways to copy are held to one result: the copy constructor, construction from a pointer
    // and assignment from a pointer. All of them keep the owner.
    const TqRsStreetVertex copy(v);
    TqRsStreetVertex fromPointer(&v);
    TqRsStreetVertex assigned;
    assigned = &v;
    for (const TqRsStreetVertex* each : {&copy, static_cast<const TqRsStreetVertex*>(&fromPointer),
                                         static_cast<const TqRsStreetVertex*>(&assigned)}) {
        EXPECT_EQ(each->ownerDbObject(), &street);
        EXPECT_EQ(each->getVertex(), v.getVertex());
        EXPECT_EQ(each->getRadius(), 7.5);
        EXPECT_EQ(each->getJoinType(), kTqJoinRounded);
        EXPECT_EQ(each->getWidth(2, -1), 5.0);
        EXPECT_EQ(each->getThickness(2), 20);
        EXPECT_EQ(each->getScale(2), 3.0);
        EXPECT_EQ(each->getSectionIndex(), 2);
    }
    // A clone differs from the copies above in one point: it comes back without an owner, so
    // whoever takes it has to set one. The caller also has to delete it.
    std::unique_ptr<TqRsStreetVertex> cloned(v.clone());
    EXPECT_EQ(cloned->ownerDbObject(), nullptr);
    EXPECT_EQ(cloned->getWidth(2, 1), 5.5);
    EXPECT_EQ(cloned->LineTypeCount(), 3);
    EXPECT_EQ(cloned->getSectionIndex(), 2);
}

// ---- Filing

TEST(StreetVertexFiling, LayoutOneHasItsRowsInOrder) {
    TqRsStreetVertex v = threeOffsets();
    ZcDbRecordingFiler filer;
    ASSERT_EQ(v.dwgOutFields(&filer), Zcad::eOk);
    // The second Int32 is the width count, and the six doubles after it are three left and right
    // pairs. The Int32 just before the three pointers counts the linetypes, and the one before the
    // last three doubles counts the scales.
    EXPECT_EQ(filer.itemNames(),
              L"Point3d Double Int32 Int32 Double Double Double Double Double Double "
              L"Int32 Int32 Int32 Int32 Int32 Int32 HardPointerId HardPointerId HardPointerId "
              L"Int32 Double Double Double");
}

TEST(StreetVertexFiling, LayoutOneReadsBackWhatItWrote) {
    TqRsStreetVertex v = threeOffsets();
    v.setLineTypeAt(1, streettest::fakeId(55));
    ZcDbDwgFiler filer;
    v.dwgOutFields(&filer);
    filer.rewind();
    TqRsStreetVertex back;
    ASSERT_EQ(back.dwgInFieldsVer1(&filer), Zcad::eOk);
    // Ending exactly at the end shows that the reader takes every item the writer put out, with
    // none left for whatever would follow.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.getVertex(), ZcGePoint3d(10, 20, 0));
    EXPECT_EQ(back.getRadius(), 7.5);
    EXPECT_EQ(back.getJoinType(), kTqJoinRounded);
    EXPECT_EQ(back.getSectionIndex(), -1);
    EXPECT_EQ(back.getLineType(1), streettest::fakeId(55));
    ZcDbDwgFiler again;
    back.dwgOutFields(&again);
    // Writing the copy again and comparing the bytes covers the fields that have no check of their
    // own above, such as widths, lineweights and scales.
    EXPECT_SAME_RECORD(again.bytes(), filer.bytes());
}

TEST(StreetVertexFiling, LayoutZeroGivesEachOffsetNoLinetypeAndAZeroScale) {
    const TqRsStreetVertex v = threeOffsets();
    ZcDbDwgFiler filer;
    streettest::writeLayout0(filer, v);
    filer.rewind();
    // The target starts with five offsets, more than the record's three, so entries left over from
    // before the read would show up in the counts.
    TqRsStreetVertex back = vertex(1, 1, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1});
    ASSERT_EQ(back.dwgInFieldsVer0(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.WidthNum(), 3);
    EXPECT_EQ(back.getWidth(2, 1), 5.5);
    EXPECT_EQ(back.getWidth(2, -1), 5.0);
    ASSERT_EQ(back.ThicknessNum(), 3);
    ASSERT_EQ(back.LineTypeCount(), 3);
    ASSERT_EQ(back.ScaleCount(), 3);
    // This layout ends before linetypes and scales. The reader still fills both lists to the
    // number of offsets, so every per-offset list has the same length.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(back.getLineType(i).isNull());
        EXPECT_EQ(back.getScale(i), 0.0);
    }
}

// Damaged records: each is refused with an error and the vertex read into
// keeps what it held.
TEST(StreetVertexFiling, DamagedRecordsAreRefusedAndLoseNothing) {
    const TqRsStreetVertex source = threeOffsets();
    ZcDbDwgFiler whole;
    source.dwgOutFields(&whole);
    const std::vector<std::uint8_t> bytes = whole.bytes();

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Cut short at the last scale, and at the linetype count.
    cases.push_back({"short", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 4)});
    {
        ZcDbDwgFiler f;
        f.writePoint3d(ZcGePoint3d(1, 2, 0));
        f.writeDouble(1.0);
        f.writeUInt32(1);
        // The count claims 2147483647 pairs, yet a single double follows it.
        f.writeUInt32(0x7FFFFFFF);  // more widths than the record could hold
        f.writeDouble(1.0);
        cases.push_back({"impossible width count", f.bytes()});
    }
    {
        ZcDbDwgFiler f;
        f.writePoint3d(ZcGePoint3d(1, 2, 0));
        f.writeDouble(std::numeric_limits<double>::quiet_NaN());
        cases.push_back({"non-finite radius", f.bytes()});
    }
    {
        ZcDbDwgFiler f;
        streettest::writeLayout0(f, source);
        // Layout one continues layout zero with the linetypes and then the scales. Here no
        // linetype and one scale follow, and that scale is infinite.
        f.writeUInt32(0);
        f.writeUInt32(1);
        f.writeDouble(std::numeric_limits<double>::infinity());
        cases.push_back({"non-finite scale", f.bytes()});
    }
    {
        ZcDbDwgFiler f;
        streettest::writeLayout0(f, source);
        // Two linetypes are announced and one is written, so the failure comes after the point,
        // radius and widths have been read without trouble.
        f.writeUInt32(2);
        f.writeHardPointerId(ZcDbObjectId());
        cases.push_back({"linetypes cut short", f.bytes()});
    }
    for (const Case& c : cases) {
        ZcDbDwgFiler filer;
        filer.setBytes(c.bytes);
        // The target's values differ from those in the records, so a partly applied read would be
        // seen. Since some records fail only near their end, the reader may change the vertex only
        // once the whole record has been accepted.
        TqRsStreetVertex target = vertex(-1, -2, {0.0, 8.0}, {0.0, 9.0}, 3.0);
        EXPECT_NE(target.dwgInFieldsVer1(&filer), Zcad::eOk) << c.what;
        EXPECT_EQ(target.getVertex(), ZcGePoint3d(-1, -2, 0)) << c.what;
        EXPECT_EQ(target.getRadius(), 3.0) << c.what;
        EXPECT_EQ(target.WidthNum(), 2) << c.what;
        EXPECT_EQ(target.getWidth(1, -1), 9.0) << c.what;
        EXPECT_EQ(target.LineTypeCount(), 2) << c.what;
        EXPECT_EQ(target.getScale(1), 2.0) << c.what;
    }
}

}  // namespace
