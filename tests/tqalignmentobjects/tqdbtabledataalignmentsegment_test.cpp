// The statement of an alignment's plan elements: which elements it lists,
// its multi-content rows and style, its range end and its filing.
#include "tqalignmentobjects/tqdbtabledataalignmentsegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "alignmenttesting.h"
#include "com/colevariant.h"
#include "statementtesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db.h"

namespace {

using Segments = TqDbTableDataAlignmentSegment;

// The using-declarations in this public section lift the build steps and the two layout callbacks
// to public access, so a test can open a build, look at its rows and close it again without
// drawing a table.
class SegmentsProbe : public Segments {
public:
    using Segments::finishCreateTable;
    using Segments::itemCount;
    using Segments::layout_FeatureGetMultiTypeFeatureIndex;
    using Segments::layout_FeatureGetValue;
    using Segments::startCreateTable;
};

struct SegmentStatement : aligntest::StatementDrawing {
    // A straight of 200 east, a spiral-curve-spiral corner turning 60° left
    // and a straight: tangent, spiral, curve, spiral, tangent.
    ZcDbObjectId addCorner() {
        // The plan is filled while the alignment is still outside the drawing, so no open for
        // write is needed. From then on the tests reach the alignment only by the id returned
        // here.
        auto* alignment = new TqDbAlignment();
        // The turn of π/3 is 1.0472 rad. A spiral of 30 running into radius 100 takes 30 / (2 *
        // 100) = 0.15 rad, so the two take 0.3 and the curve keeps 0.7472 rad, about 74.7 of
        // length.
        EXPECT_TRUE(aligntest::roundedCorner(alignment->plan(), std::numbers::pi / 3,
                                             TqSt::kPISpiralCurve, 100, 30, 30));
        return tqtest::addToModelSpace(db(), alignment);
    }
    // Runs one whole build and returns copies of its rows. The list is static, shared by the class
    // rather than held by the table, so the rows are read between start and finish, and each call
    // begins a new build that sees the current switches and range.
    std::vector<Segments::TableItem> rowsOf(SegmentsProbe& table) {
        std::vector<Segments::TableItem> rows;
        EXPECT_TRUE(table.startCreateTable(nullptr));
        for (int i = 0; i < table.itemCount(); ++i)
            rows.push_back(*Segments::feature_table_data.at(i));
        // Compared while the build is still open: during a build the estimate has to match the
        // real number of rows.
        EXPECT_EQ(table.approximateItemCount(), table.itemCount());
        table.finishCreateTable(nullptr);
        return rows;
    }
};

TEST_F(SegmentStatement, DefaultsAndSettersThatMarkOnlyChanges) {
    Segments table;
    EXPECT_EQ(table.name(), CString(L"Ведомость элементов плана"));
    EXPECT_EQ(table.documentType(), 514);
    EXPECT_TRUE(table.isDataUsingRange());
    EXPECT_TRUE(table.useTangent() && table.useCurve() && table.useSpiral());
    // Cleared first, so that only the setters below can raise the mark. Setting a switch to the
    // value it already has must leave it down, and the first real change must raise it.
    table.setNeedUpdate(false);
    table.setUseTangent(true);
    table.setUseCurve(true);
    table.setUseSpiral(true);
    EXPECT_FALSE(table.isNeedUpdate());
    table.setUseSpiral(false);
    EXPECT_TRUE(table.isNeedUpdate());
}

TEST_F(SegmentStatement, ListsTheElementsOfTheKindsInUseInPlanOrder) {
    SegmentsProbe table;
    table.setAlignmentId(addCorner());
    std::vector<Segments::TableItem> rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 5u);
    const wchar_t* types[] = {L"Прямая", L"Переходная кривая", L"Круговая кривая",
                              L"Переходная кривая", L"Прямая"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].number, i + 1);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].entityType, CString(types[i])) << i;
    }
    // Of the five elements the tangent, the curve and the last tangent remain. The last one is
    // numbered 3, its place in the list, and not 5, its place in the plan.
    table.setUseSpiral(false);
    rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].entityType, CString(L"Круговая кривая"));
    EXPECT_EQ(rows[2].number, 3) << "numbered over the listed elements";
    table.setUseTangent(false);
    table.setUseCurve(false);
    // With every kind off the build still starts, since rowsOf expects startCreateTable to
    // succeed, and it simply lists nothing. That differs from a plan without length, where the
    // start itself is refused.
    EXPECT_TRUE(rowsOf(table).empty());
}

TEST_F(SegmentStatement, AnElementCutByTheRangeIsNotListed) {
    SegmentsProbe table;
    table.setAlignmentId(addCorner());
    EXPECT_NEAR(
        table.rangeEndValue(),
        [&] {
            // The smart pointer closes the alignment when the lambda returns, so it is not left
            // open for the builds that follow.
            ZcDbObjectPointer<TqDbAlignment> a(table.alignmentId(), ZcDb::kForRead);
            return a->plan().endStation();
        }(),
        1e-9);
    // From the middle of the first straight to past the curve's end.
    table.setUseRangeAutoStart(false);
    // Station 50 falls inside the first straight. An element has to lie wholly within the range,
    // so that straight is dropped rather than shortened and the list begins with the spiral.
    table.setRangeStartValue(50);
    table.setRangeEndValue(999);
    EXPECT_GT(table.rangeEndValue(), 300) << "the automatic end answers the plan's end";
    // The 999 was set while the automatic end was still on. It is kept, and comes into force
    // unclamped once the automatic end is off, although it lies past the plan's end.
    table.setUseRangeAutoEnd(false);
    EXPECT_EQ(table.rangeEndValue(), 999.0);
    std::vector<Segments::TableItem> rows = rowsOf(table);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].entityType, CString(L"Переходная кривая"));
    // The start stays at 50. An element that crosses station 250 goes the same way as the cut
    // straight, so no listed row may end beyond 250; the 1e-9 only absorbs rounding.
    table.setRangeEndValue(250);
    rows = rowsOf(table);
    for (const Segments::TableItem& row : rows) EXPECT_LE(row.entity->endStation(0), 250 + 1e-9);
}

TEST_F(SegmentStatement, APlanWithoutLengthBuildsNothing) {
    SegmentsProbe table;
    table.setAlignmentId(tqtest::addToModelSpace(db(), new TqDbAlignment()));
    // A refused start leaves no current alignment behind and the estimate at 0, so no
    // finishCreateTable is called here.
    EXPECT_FALSE(table.startCreateTable(nullptr));
    EXPECT_EQ(Segments::feature_current_alignment, nullptr);
    EXPECT_EQ(table.approximateItemCount(), 0);
    // Without an alignment there is no plan end to ask for, and the automatic end answers -1e20.
    table.setAlignmentId(ZcDbObjectId::kNull);
    EXPECT_EQ(table.rangeEndValue(), -1e20);
}

TEST_F(SegmentStatement, RowsShowTheContentOfTheirKind) {
    const ZcDbObjectId styleId =
        TqAgStyleManager::createDefault(TqAg::kStyleTableSegment, L"Элементы", db());
    ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    SegmentsProbe table;
    table.setAlignmentId(addCorner());
    std::vector<TqDbTableData::Row> rows;
    ASSERT_TRUE(table.collectRows(style.object(), rows));
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The cells follow the default columns: number, element type, length, radius, start
        // station, end station. Only the radius may be blank, and it is blank on rows 0, 1, 3 and
        // 4.
        ASSERT_EQ(rows[i].size(), 6u);
        EXPECT_EQ(rows[i][0], CString(std::to_wstring(i + 1).c_str()));
        EXPECT_FALSE(rows[i][2].IsEmpty()) << "every element has a length";
        EXPECT_FALSE(rows[i][4].IsEmpty());
        EXPECT_FALSE(rows[i][5].IsEmpty());
        // The radius only on the curve.
        EXPECT_EQ(rows[i][3].IsEmpty(), i != 2) << i;
    }
    EXPECT_EQ(rows[2][1], CString(L"Круговая кривая"));
    // Searching for the digits keeps the check independent of the sign and the number of decimals.
    EXPECT_NE(rows[2][3].Find(L"100"), -1) << "the curve's radius";
}

TEST_F(SegmentStatement, TheIndexAndValuesOfARow) {
    SegmentsProbe table;
    table.setAlignmentId(addCorner());
    TqStFeatureData data;
    Segments::connectToTableStyleData(data);
    ASSERT_EQ(data.multiTypeCount(), 3);
    ASSERT_TRUE(table.startCreateTable(nullptr));
    // The current item is static state too. The layout callbacks take no table and answer for
    // whichever row was set last, so it must be set before each question.
    TqDbTableData::setCurrentItem(1);
    // The contents are ordered tangent 0, curve 1, spiral 2. Row 1 of the plan is the first
    // spiral, hence 2, and row 2 is the curve, hence 1.
    EXPECT_EQ(data.multiTypeCurrentTypeIndex(), 2) << "a spiral";
    COleVariant value;
    EXPECT_EQ(SegmentsProbe::layout_FeatureGetValue(L"Тип элемента", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Переходная кривая"));
    TqDbTableData::setCurrentItem(2);
    EXPECT_EQ(data.multiTypeCurrentTypeIndex(), 1) << "the curve";
    EXPECT_EQ(data.multiTypeAt(1)->getValue(L"Радиус", value, nullptr), 1);
    EXPECT_NEAR(std::fabs(value.dblVal), 100, 1e-6);
    // The rows run from 0 to 4, so 9 names no row. The callback then returns 0 and leaves the
    // caller's index as it was.
    TqDbTableData::setCurrentItem(9);
    int index = -1;
    EXPECT_EQ(SegmentsProbe::layout_FeatureGetMultiTypeFeatureIndex(index), 0);
    EXPECT_EQ(index, -1);
    table.finishCreateTable(nullptr);
}

TEST_F(SegmentStatement, TheDefaultStyleHasAContentPerKind) {
    TqDbTableStyle style;
    Segments::makeDefaultTableStyle(&style);
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
    EXPECT_TRUE(style.isMultiContent());
    // The order of these names is the order of the type indexes, and each column keeps its three
    // texts in the same order. Reordering one without the others would show a row the content of
    // another kind.
    ASSERT_EQ(style.arrayMultiContentName().GetSize(), 3);
    EXPECT_EQ(style.arrayMultiContentName()[0], CString(L"Прямая"));
    EXPECT_EQ(style.arrayMultiContentName()[1], CString(L"Кривая"));
    EXPECT_EQ(style.arrayMultiContentName()[2], CString(L"Клотоида"));
    ASSERT_EQ(style.count(), 6);
    const wchar_t* headers[] = {
        L"№",          L"Тип элемента", L"Длина элемента", L"Радиус кривой", L"Пикет начала",
        L"Пикет конца"};
    // Columns 2 and 3 share one upper header and columns 4 and 5 another, while the first two have
    // none.
    const wchar_t* upper[] = {L"", L"", L"Элемент", L"Элемент", L"Пикетаж", L"Пикетаж"};
    for (int i = 0; i < 6; ++i) {
        const TqRsTableStyleColumn& c = *style.at(i);
        EXPECT_EQ(c.headerText(), CString(headers[i]));
        EXPECT_EQ(c.upperHeaderText(), CString(upper[i]));
        ASSERT_EQ(c.arrayMultiContentValue().GetSize(), 3) << i;
        // The texts live in the per-kind arrays, so the column's single content stays empty.
        EXPECT_TRUE(c.contentValue().IsEmpty());
    }
    // Only entry 1, the curve, has a text. This is what leaves the radius cell blank on tangents
    // and spirals.
    const CStringArray& radius = style.at(3)->arrayMultiContentValue();
    EXPECT_TRUE(radius[0].IsEmpty());
    EXPECT_NE(radius[1].Find(L"Радиус"), -1);
    EXPECT_TRUE(radius[2].IsEmpty());
    EXPECT_NE(style.at(4)->arrayMultiContentValue()[2].Find(L"Начало - Пикет"), -1);
}

TEST_F(SegmentStatement, FilesItsSwitches) {
    Segments written;
    written.setAlignmentId(addCorner());
    // One switch is moved off its default of true. A false in the table read back can therefore
    // only come from the filed data, while the other two must stay true.
    written.setUseCurve(false);
    Segments read;
    aligntest::expectFiledBack(written, read);
    EXPECT_EQ(read.alignmentId(), written.alignmentId());
    EXPECT_TRUE(read.useTangent());
    EXPECT_FALSE(read.useCurve());
    EXPECT_TRUE(read.useSpiral());
}

}  // namespace
