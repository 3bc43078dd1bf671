// The table of the segments of a linear object: its settings and filing,
// the rows by kind and range with the values of their element, the object
// totals on every row, the curve held while a table is built, its
// two-content default style, and the table written to a workbook.
#include "tqtopoplanobjects/tqdbtabledatacurveentitysegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "support/workbooktesting.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using SegmentTable = TqDbTableDataCurveEntitySegment;
using tqtptest::TableSteps;
using tqtptest::variantText;
constexpr double kSegmentPi = std::numbers::pi;

struct SegmentTables : tqtptest::GeneralTables {
    // Three straights and a half-circle arc: (0, 0)-(30, 0)-(30, 10)-(40, 10)
    // and the arc of bulge 1 to (40, 30), radius 10.
    ZcDbObjectId addThreeStraightsAndAnArc() {
        auto* pl = new ZcDbPolyline();
        pl->addVertexAt(0, ZcGePoint2d(0, 0));
        pl->addVertexAt(1, ZcGePoint2d(30, 0));
        pl->addVertexAt(2, ZcGePoint2d(30, 10));
        // The bulge belongs to the vertex where the segment begins. It is the tangent of a quarter
        // of the arc's angle, so 1 means 180 degrees, and the chord of 20 is the diameter.
        pl->addVertexAt(3, ZcGePoint2d(40, 10), 1.0);
        pl->addVertexAt(4, ZcGePoint2d(40, 30));
        return add(pl);
    }
    // The rows' numbers and kinds as the table builds them.
    std::vector<std::pair<int, int>> rows(const SegmentTable& table) {
        std::vector<std::pair<int, int>> out;
        // A failed start gives an empty list, just like a table without rows. A test that must
        // tell the two apart calls start itself.
        if (!TableSteps::start(table)) return out;
        // Start alone fills the static rows, and they are copied out before finish ends the build.
        for (const SegmentTable::TableItem& row : SegmentTable::feature_table_data)
            out.emplace_back(row.number, row.segmentType);
        TableSteps::finish(table);
        return out;
    }
    // The item chosen here stays current after the return, and callers make use of that for their
    // later reads. Without a double value the result is -1e20.
    static double number(const wchar_t* name, int item) {
        TqDbTableData::setCurrentItem(item);
        COleVariant v;
        return SegmentTable::layout_FeatureGetValue(name, v, nullptr) == 1 && v.vt == VT_R8
                   ? v.dblVal
                   : -1e20;
    }
};

TEST_F(SegmentTables, ItsSettingsMarkOnlyChangesAndFileWhole) {
    SegmentTable table;
    EXPECT_EQ(table.name(), CString(L"Ведомость сегментов объекта"));
    EXPECT_EQ(table.documentType(), 122);
    EXPECT_TRUE(table.isDataUsingRange());
    EXPECT_TRUE(table.useTangent());
    EXPECT_TRUE(table.useCurve());
    table.setNeedUpdate(false);
    // Setting the value it already has must not mark the table; only the real change of the curve
    // setting below does.
    table.setUseTangent(true);
    EXPECT_FALSE(table.isNeedUpdate());
    table.setUseCurve(false);
    EXPECT_TRUE(table.isNeedUpdate());

    const ZcDbObjectId curve = addThreeStraightsAndAnArc();
    table.setCurveEntityId(curve);
    // Both kinds are now off, the opposite of the defaults, so a lost field would read back as
    // true.
    table.setUseTangent(false);
    // The curve's id is filed along with the settings, through a filer tied to the fixture's
    // database, and must come back as the same id.
    ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    SegmentTable back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.curveEntityId(), curve);
    EXPECT_FALSE(back.useTangent());
    EXPECT_FALSE(back.useCurve());
    ZcDbDwgFiler newer(ZcDb::kFileFiler, db());
    // Only the base class's fields are written, followed by a 2 where this class's own part
    // begins. The read must refuse it with 301 and keep the default settings.
    ASSERT_EQ(table.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    SegmentTable refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
    EXPECT_TRUE(refused.useTangent());
    // The copy is taken from the table read back, whose setting differs from the default, so a
    // copy that left the field out would show true.
    SegmentTable copy(back);
    EXPECT_FALSE(copy.useTangent());
}

TEST_F(SegmentTables, RowsByKindInTheObjectsOrder) {
    SegmentTable table;
    table.setCurveEntityId(addThreeStraightsAndAnArc());
    using Rows = std::vector<std::pair<int, int>>;
    // Each pair is the row number and the kind, 0 for a straight and 1 for an arc.
    EXPECT_EQ(rows(table), (Rows{{1, 0}, {2, 0}, {3, 0}, {4, 1}}));
    EXPECT_EQ(table.approximateItemCount(), 4);
    table.setUseTangent(false);
    // Numbers are given to the rows that are kept, not to the segments: the arc was row 4 and
    // becomes row 1 once the straights are left out.
    EXPECT_EQ(rows(table), (Rows{{1, 1}}));
    table.setUseCurve(false);
    // Here start has to be called directly, because rows() would return an empty list for a failed
    // start as well.
    ASSERT_TRUE(TableSteps::start(table)) << "no rows, but a table";
    EXPECT_EQ(TableSteps::items(table), 0);
    TableSteps::finish(table);
}

TEST_F(SegmentTables, EachRowShowsItsElementAndTheObjectsTotals) {
    SegmentTable table;
    const ZcDbObjectId curve = addThreeStraightsAndAnArc();
    table.setCurveEntityId(curve);
    ASSERT_TRUE(TableSteps::start(table));
    ASSERT_EQ(TableSteps::items(table), 4);
    const double arc = 10 * kSegmentPi;
    const double total = 30 + 10 + 10 + arc;
    // Each start is the sum of the lengths before it: 30, then 30 + 10, then 30 + 10 + 10. With
    // the arc of about 31.42 the whole is about 81.42, and each row repeats that total.
    const double starts[] = {0, 30, 40, 50};
    const double lengths[] = {30, 10, 10, arc};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(number(L"Начало - Расстояние", i), starts[i], 1e-9);
        EXPECT_NEAR(number(L"Длина", i), lengths[i], 1e-9);
        EXPECT_NEAR(number(L"Объект - общая длина", i), total, 1e-6);
        EXPECT_NEAR(number(L"Объект - общая длина 3D", i), total, 1e-6);
        int index = -1;
        // This and the two reads below have no item of their own; they rely on the calls to number
        // above having made item i current.
        ASSERT_EQ(SegmentTable::layout_FeatureGetMultiTypeFeatureIndex(index), 1);
        EXPECT_EQ(index, i == 3 ? 1 : 0);
        COleVariant kind;
        ASSERT_EQ(SegmentTable::layout_FeatureGetValue(L"Тип элемента", kind, nullptr), 1);
        EXPECT_EQ(variantText(kind), i == 3 ? L"Кривая" : L"Прямая");
        COleVariant row;
        ASSERT_EQ(SegmentTable::layout_FeatureGetValue(L"Номер строки", row, nullptr), 1);
        EXPECT_EQ(variantText(row), std::to_wstring(i + 1));
    }
    EXPECT_EQ(number(L"Радиус", 0), -1e20) << "a straight has no radius";
    // The radius is compared without its sign, so this test does not fix which sign a left or
    // right turn gets.
    EXPECT_NEAR(std::fabs(number(L"Радиус", 3)), 10.0, 1e-9);
    // The arc is a half circle, so its center is the middle of its chord from (40, 10) to (40,
    // 30).
    EXPECT_NEAR(number(L"Центр - X", 3), 40.0, 1e-9);
    EXPECT_NEAR(number(L"Центр - Y", 3), 20.0, 1e-9);
    // Item 1 runs from (30, 0) to (30, 10). Directions count from north, which makes this 0.
    EXPECT_NEAR(number(L"Направление", 1), 0.0, 1e-9) << "the second straight runs north";
    ZcDbObjectId held;
    ASSERT_EQ(SegmentTable::layout_FeatureGetDataObjectInfo(held), 1);
    EXPECT_EQ(held, curve);
    TableSteps::finish(table);
    EXPECT_EQ(SegmentTable::feature_current_curve_entity, nullptr);
    // Opening for writing fails as long as a reader holds the curve, so this shows that finish
    // closed it.
    ZcDbObjectPointer<ZcDbCurve> writable(curve, ZcDb::kForWrite);
    EXPECT_EQ(writable.openStatus(), Zcad::eOk) << "the curve is closed after the build";
}

TEST_F(SegmentTables, AFixedRangeKeepsTheSegmentsWithinIt) {
    SegmentTable table;
    table.setCurveEntityId(addPolyline({{0, 0}, {30, 0}, {60, 0}}, false));
    table.setUseRangeAutoStart(false);
    table.setUseRangeAutoEnd(false);
    table.setRangeStartValue(0.0);
    // The second segment runs from 30 to 60 and passes the end at 50. It is dropped whole rather
    // than cut to 20.
    table.setRangeEndValue(50.0);
    using Rows = std::vector<std::pair<int, int>>;
    EXPECT_EQ(rows(table), (Rows{{1, 0}}));
    table.setRangeEndValue(30.0);
    EXPECT_EQ(rows(table), (Rows{{1, 0}})) << "bounds exactly on the segment's ends";
    EXPECT_EQ(table.rangeEndValue(), 30.0);
    // The automatic end takes the object's length of 60 over the 30 set by hand, and the second
    // segment comes back.
    table.setUseRangeAutoEnd(true);
    EXPECT_NEAR(table.rangeEndValue(), 60.0, 1e-9);
    EXPECT_EQ(rows(table), (Rows{{1, 0}, {2, 0}}));
}

TEST_F(SegmentTables, ClosedLinesCirclesAndLostObjects) {
    SegmentTable table;
    table.setCurveEntityId(addPolyline({{0, 0}, {10, 0}, {10, 10}}, true));
    ASSERT_TRUE(TableSteps::start(table));
    ASSERT_EQ(TableSteps::items(table), 3);
    // The closing segment has no vertex of its own at its end: it runs from (10, 10) back to (0,
    // 0), starts at 10 + 10 and is the square root of 200, about 14.14, long.
    EXPECT_NEAR(number(L"Начало - Расстояние", 2), 20.0, 1e-9) << "the closing segment last";
    EXPECT_NEAR(number(L"Длина", 2), std::sqrt(200.0), 1e-9);
    TableSteps::finish(table);

    SegmentTable circle;
    circle.setCurveEntityId(add(new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 5)));
    // A circle has no segments to list, and the start itself fails. That differs from a polyline
    // with both kinds switched off, which starts and has no rows.
    EXPECT_FALSE(TableSteps::start(circle));
    EXPECT_EQ(circle.approximateItemCount(), 0);

    SegmentTable lost;
    EXPECT_FALSE(TableSteps::start(lost));
    EXPECT_EQ(lost.approximateItemCount(), 0);
    // With no curve set there is no length for the automatic end, which then reads -1e20.
    EXPECT_EQ(lost.rangeEndValue(), -1e20);
    EXPECT_TRUE(lost.curveEntityId().isNull());
}

TEST_F(SegmentTables, TheDefaultStyleHasTwoContentsInSixColumns) {
    TqDbTableStyle style;
    SegmentTable::makeDefaultTableStyle(&style);
    EXPECT_TRUE(style.isMultiContent());
    // The order of the names must match the multi-type index of the rows, 0 for a straight and 1
    // for an arc. Swapped, each row would be shown with the other kind's contents.
    ASSERT_EQ(style.arrayMultiContentName().GetSize(), 2);
    EXPECT_EQ(style.arrayMultiContentName()[0], CString(L"Прямая"));
    EXPECT_EQ(style.arrayMultiContentName()[1], CString(L"Кривая"));
    ASSERT_EQ(style.count(), 6);
    const wchar_t* headers[] = {
        L"№",         L"Тип сегмента", L"Длина сегмента, м", L"Радиус кривой, м",
        L"начала, м", L"конца, м"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(style.at(i)->headerText(), CString(headers[i])) << i;
    EXPECT_EQ(style.at(2)->upperHeaderText(), CString(L"Сегмент"));
    EXPECT_EQ(style.at(4)->upperHeaderText(), CString(L"Расстояния"));
    // The radius column is empty for straights and filled for arcs, which is what leaves the
    // radius cell of a straight blank in the workbook.
    EXPECT_TRUE(style.at(3)->arrayMultiContentValue()[0].IsEmpty());
    EXPECT_FALSE(style.at(3)->arrayMultiContentValue()[1].IsEmpty());

    // The feature data: one part per content, each with the row number, the
    // kind and its element's values.
    TqStFeatureData data;
    SegmentTable::connectToTableStyleData(data);
    ASSERT_EQ(data.multiTypeCount(), 2);
    EXPECT_EQ(data.multiTypeAt(0)->valueCount(), 2 + 17);
    EXPECT_EQ(data.multiTypeAt(1)->valueCount(), 2 + 28);
}

TEST_F(SegmentTables, ItsRowsGoToAWorkbookWithBothContents) {
    // What is written to V: turns up in this object's folder. It is declared first and so is
    // destroyed last, after the book that reads from it.
    const tqtest::DriveFolder drive;
    auto* table = new SegmentTable();
    table->setCurveEntityId(addThreeStraightsAndAnArc());
    const ZcDbObjectId tableId = addTable(table, addStyle(&SegmentTable::makeDefaultTableStyle));
    tqtptest::exportTable(tableId, L"V:\\segments.xlsx");
    ASSERT_TRUE(std::filesystem::exists(drive.folder / "segments.xlsx"));
    tqtest::SavedBook book(L"V:\\segments.xlsx");
    ASSERT_TRUE(book.sheet);
    // Cells are addressed by row and column from 1. The title is in row 1, these headers in row 3
    // and the data from row 4, so the arc, the fourth row of the table, is in row 7.
    EXPECT_EQ(book.text(1, 1), L"Ведомость сегментов объекта");
    EXPECT_EQ(book.text(3, 3), L"Длина сегмента, м");
    EXPECT_EQ(book.text(4, 2), L"Прямая");
    EXPECT_EQ(book.text(4, 3), L"30.00");
    EXPECT_EQ(book.text(4, 4), L"") << "a straight has no radius";
    EXPECT_EQ(book.text(7, 1), L"4");
    EXPECT_EQ(book.text(7, 2), L"Кривая");
    // Lengths are shown with two decimals: 10 times pi is 31.4159, written as 31.42.
    EXPECT_EQ(book.text(7, 3), L"31.42");
    EXPECT_EQ(book.text(7, 5), L"50.00");
}

}  // namespace
