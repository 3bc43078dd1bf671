// The group plot style: its ten fields and their filing by version, and
// the layouts plotViews makes: rows or columns in order, one row or column
// per kilometre, from each corner, with fitted or equal cells, and views
// lined up by their left edges, axes or right edges.
#include <gtest/gtest.h>

#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbgroupplotstyle.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using Gps = TqDbGroupPlotStyle;
using View = ZcDbObjectPointer<TqDbSectionView>;

TEST(GroupPlotStyle, ANewStyleHasItsTenDefaults) {
    // The style is built without a drawing. The version test below leans on these values, since a
    // field that an old stream lacks must come out as it is here.
    Gps style;
    EXPECT_EQ(style.plotRule(), Gps::kRowsInOrder);
    EXPECT_EQ(style.inRowCount(), 3);
    EXPECT_EQ(style.inColumnCount(), 3);
    EXPECT_EQ(style.startCorner(), Gps::kLowerLeft);
    EXPECT_EQ(style.alignView(), Gps::kAlignAxis);
    EXPECT_EQ(style.cellSize(), Gps::kCellFitted);
    EXPECT_EQ(style.rowSpace(), 5.0);
    EXPECT_EQ(style.columnSpace(), 5.0);
    EXPECT_TRUE(style.useBandBound());
    EXPECT_EQ(style.kilometreRatio(), 10);
    EXPECT_EQ(style.displayStyle2dCount(), 0);
}

// The object style part, the version and the fields of that version.
ZcDbDwgFiler gpsStream(std::uint32_t version) {
    // Builds the stream cumulatively: version 1 brings eight fields, version 2 adds the band flag
    // and version 3 the kilometre ratio. The order is fixed by the reader. For version 4 the known
    // fields are written as well, so only the number sets it apart from a readable stream.
    Gps base;
    ZcDbDwgFiler stream;
    base.TqDbObjectStyle::dwgOutFields(&stream);
    stream.writeUInt32(version);
    if (version >= 1) {
        stream.writeUInt8(2);
        stream.writeInt32(4);
        stream.writeInt32(6);
        stream.writeUInt8(3);
        stream.writeUInt8(0);
        stream.writeUInt8(0);
        stream.writeDouble(7.5);
        stream.writeDouble(8.5);
    }
    if (version >= 2) stream.writeBool(false);
    if (version >= 3) stream.writeInt32(5);
    stream.rewind();
    return stream;
}

TEST(GroupPlotStyle, EachVersionReadsItsFieldsAndLeavesTheLaterOnesAtTheirDefaults) {
    struct Case {
        std::uint32_t version;
        int rowCount;
        bool band;
        int ratio;
    };
    // Version 0 stores no fields, so the row count stays at 3. Version 1 changes it to 4, version
    // 2 turns the band flag off, and only version 3 replaces the ratio of 10 with 5.
    for (const Case& c : {Case{0, 3, true, 10}, Case{1, 4, true, 10}, Case{2, 4, false, 10},
                          Case{3, 4, false, 5}}) {
        ZcDbDwgFiler stream = gpsStream(c.version);
        Gps read;
        ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk) << c.version;
        EXPECT_EQ(read.inRowCount(), c.rowCount) << c.version;
        EXPECT_EQ(read.useBandBound(), c.band) << c.version;
        EXPECT_EQ(read.kilometreRatio(), c.ratio) << c.version;
        // These fields first appear in version 1. The stored rule 2 and corner 3 must come back as
        // one row per kilometre and the upper right corner.
        if (c.version >= 1) {
            EXPECT_EQ(read.plotRule(), Gps::kRowPerKilometre);
            EXPECT_EQ(read.startCorner(), Gps::kUpperRight);
            EXPECT_EQ(read.columnSpace(), 8.5);
        }
    }
    ZcDbDwgFiler newer = gpsStream(4);
    Gps refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);

    Gps stored;
    // Both values differ from the defaults, so a field left out of filing or copying would be
    // noticed.
    stored.setCellSize(Gps::kCellLargest);
    stored.setKilometreRatio(12);
    ZcDbDwgFiler out;
    ASSERT_EQ(stored.dwgOutFields(&out), Zcad::eOk);
    out.rewind();
    Gps back;
    ASSERT_EQ(back.dwgInFields(&out), Zcad::eOk);
    EXPECT_EQ(back.cellSize(), Gps::kCellLargest);
    EXPECT_EQ(back.kilometreRatio(), 12);
    Gps copy(back);
    EXPECT_EQ(copy.kilometreRatio(), 12);
}

// Views of sample lines on a straight alignment 3000 long, each window
// -left..right by 0..height at scale 1, laid out from the base (100, 200).
struct GroupPlots : sctest::AlignmentSections {
    void SetUp() override {
        // The base set-up must come first: it provides the drawing that the long alignment is
        // added to.
        AlignmentSections::SetUp();
        auto* longAxis = new TqDbAlignment();
        longAxis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {3000, 0}})));
        longId = tqtest::addToModelSpace(db(), longAxis);
    }
    ZcDbObjectId view(double station, double left = 10, double right = 20, double height = 20) {
        const ZcDbObjectId lineId = addLine(station);
        auto* made = new TqDbSectionView();
        made->setSampleLineId(lineId);
        made->setScale(1.0, 1.0);
        made->setOffsetDynamic(false);
        // The left extent is passed as a positive number and negated here, so a view is left +
        // right wide with its axis at left from its edge. The ids are kept in the order of the
        // calls, and that is the index expectAt takes.
        made->setOffsetElevation(-left, right, 0, height);
        ids.append(tqtest::addToModelSpace(db(), made));
        return ids.last();
    }
    void plot(bool onLongAxis = false) {
        TqDbAlignment* axis = nullptr;
        // The alignment is handed over only for the kilometre rules; otherwise plotViews gets
        // null. It stays open for read during the layout and is closed right after.
        if (onLongAxis) ASSERT_EQ(zcdbOpenObject(axis, longId, ZcDb::kForRead), Zcad::eOk);
        style.plotViews(ids, ZcGePoint2d(100, 200), axis);
        if (axis) axis->close();
    }
    // The position is the point where the view's axis meets its bottom edge, not its corner. A
    // view 10 to the left of its axis, laid out from (100, 200), therefore stands at (110, 200).
    ZcGePoint3d at(int i) const { return View(ids[i], ZcDb::kForRead)->position(); }
    void expectAt(int i, double x, double y) const {
        const ZcGePoint3d p = at(i);
        EXPECT_NEAR(p.x, x, 1e-9) << i;
        EXPECT_NEAR(p.y, y, 1e-9) << i;
    }

    Gps style;
    ZcDbObjectId longId;
    ZcDbObjectIdArray ids;
};

TEST_F(GroupPlots, SevenViewsFillRowsOfThreeGoingUpAndRight) {
    for (int i = 0; i < 7; ++i) view(10.0 * i, i == 4 ? 14 : 10);
    plot();
    // Column 1 holds the view of left extent 14: its axis at 14 from the edge.
    const double columnX[3] = {100 + 10, 100 + 30 + 5 + 14, 100 + 30 + 5 + 34 + 5 + 10};
    // Column 0 spans 100 to 130. Column 1 starts at 135 and is 34 wide, so its axis is at 149, and
    // column 2 starts at 174 with its axis at 184. Rows step by height 20 plus space 5, which puts
    // view 4 at (149, 225).
    for (int i = 0; i < 7; ++i) expectAt(i, columnX[i % 3], 200 + 25.0 * (i / 3));
}

TEST_F(GroupPlots, ColumnsInOrderTakeTheirCountOfViewsEach) {
    style.setPlotRule(Gps::kColumnsInOrder);
    style.setInColumnCount(2);
    for (int i = 0; i < 5; ++i) view(10.0 * i);
    plot();
    // The index runs up a column first: i / 2 is the column, in steps of 30 + 5, and i % 2 the
    // row, in steps of 20 + 5. View 3 stands at (145, 225).
    for (int i = 0; i < 5; ++i) expectAt(i, 110 + 35.0 * (i / 2), 200 + 25.0 * (i % 2));
}

TEST_F(GroupPlots, OneRowPerKilometreInStationOrder) {
    style.setPlotRule(Gps::kRowPerKilometre);
    // The views are made out of station order, but the layout sorts them. The indices below still
    // follow the order of creation, so 1020 is view 3 and comes before 1050, which is view 1.
    for (double station : {2010.0, 1050.0, 950.0, 1020.0}) view(station);
    plot(true);
    expectAt(2, 110, 200);  // 950: kilometre 0
    expectAt(3, 110, 225);  // 1020 and 1050: kilometre 1
    expectAt(1, 145, 225);
    expectAt(0, 110, 250);  // 2010: kilometre 2
}

TEST_F(GroupPlots, OneColumnPerKilometreAndARatioOfZeroStillLaysOut) {
    style.setPlotRule(Gps::kColumnPerKilometre);
    for (double station : {950.0, 1020.0, 1050.0}) view(station);
    plot(true);
    expectAt(0, 110, 200);
    expectAt(1, 145, 200);
    expectAt(2, 145, 225);
    // A ratio of 0, a row count of 0 and a rule outside the enumeration must neither divide by
    // zero nor loop without end. The first view still lands in its usual place.
    style.setKilometreRatio(0);
    style.setInRowCount(0);
    style.setPlotRule(static_cast<Gps::PlotRule>(9));
    plot(true);
    expectAt(0, 110, 200);
}

TEST_F(GroupPlots, FromTheUpperRightCornerAViewHangsLeftOfAndBelowTheBase) {
    style.setStartCorner(Gps::kUpperRight);
    style.setAlignView(Gps::kAlignLeft);
    view(10, 6, 30, 15);
    plot();
    // The view is 6 + 30 = 36 wide and 15 high. Its right edge sits on the base at 100, so its
    // left edge is at 64, its axis at 70 and its bottom at 185.
    expectAt(0, 100 - 36 + 6, 200 - 15);
}

TEST_F(GroupPlots, ViewsOfAColumnShareTheirAxisOrTheirRightEdge) {
    // One view per row stacks both in a single column. The larger left extent, 15, sets the common
    // axis at 115, although the first view reaches only 5 to the left.
    style.setInRowCount(1);
    view(10, 5, 20);
    view(20, 15, 10);
    plot();
    EXPECT_NEAR(at(0).x, 115, 1e-9);
    EXPECT_NEAR(at(1).x, 115, 1e-9);
    style.setAlignView(Gps::kAlignRight);
    // The same views are laid out again, from the base and not from where they stand. Both are 25
    // wide, so the right edge is at 125 and the axes move apart, to 105 and 115.
    plot();
    // Right edges on the column's right edge, 25 from its left.
    EXPECT_NEAR(at(0).x + 20, 125, 1e-9);
    EXPECT_NEAR(at(1).x + 10, 125, 1e-9);
}

TEST_F(GroupPlots, EqualCellsStepByTheLargestViewButTheFirstMovesByItsOwnSize) {
    style.setCellSize(Gps::kCellLargest);
    style.setStartCorner(Gps::kUpperLeft);
    style.setAlignView(Gps::kAlignLeft);
    view(10, 10, 10, 10);
    // This view alone sets the cell: 10 + 40 wide and 30 high. Columns therefore step by 55 and
    // rows by 35, even between the small views, which are 20 by 10.
    view(20, 10, 40, 30);
    view(30, 10, 10, 10);
    view(40, 10, 10, 10);
    plot();
    // Cell 50 by 30; row 0 is 30 high (its tallest view), moved down by it.
    expectAt(0, 110, 170);
    expectAt(1, 110 + 55, 170);
    expectAt(2, 110 + 110, 170);
    expectAt(3, 110, 170 - 35);
}

TEST_F(GroupPlots, ViewsThatDoNotOpenStayOutOfTheLayout) {
    view(10);
    // The null id goes in front, so the first real view becomes index 1 and the next one index 2.
    // It takes up no cell: the two views stand at 110 and 145, as if the list began with them.
    ids.insertAt(0, ZcDbObjectId::kNull);
    view(20);
    plot();
    expectAt(1, 110, 200);
    expectAt(2, 145, 200);
}

}  // namespace
