// The complex table: its settings and filing with the reference totals, the
// rows of its data sources with their totals and shares, and an erased
// source.
#include "tqtopoplanobjects/tqdbtabledatacommoncomplex.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "com/colevariant.h"

#include "support/drawingtesting.h"
#include "tqstyles/tqdbtabledatasource.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using ComplexTable = TqDbTableDataCommonComplex;

// Every feature of the table, one column each.
void complexAllColumns(TqDbTableStyle* style) {
    style->makeDefault();
    // The order matters: the tests read cells by these positions, with the area at 3, the length
    // at 4, the count at 5 and the three shares at 6 to 8.
    const std::pair<int, const wchar_t*> features[] = {
        {0, L"Номер строки"},
        {1, L"Название"},
        {1, L"Описание"},
        {8, L"Площадь"},
        {3, L"Длина"},
        {0, L"Количество"},
        {1, L"Доля от общей площади"},
        {1, L"Доля от общей длины"},
        {1, L"Доля от общего количества"},
    };
    // The caption is used twice, as the column's heading and to look up its default format string.
    for (const auto& [kind, caption] : features)
        style->append(new TqRsTableStyleColumn(caption, tqstDefaultValueFormatString(kind, caption),
                                               false, 20.0));
}

struct ComplexTables : tqtptest::GeneralTables {
    // A data source of the hatches, each a rectangle of the area (1 wide).
    ZcDbObjectId addSource(const wchar_t* name, std::initializer_list<double> areas) {
        // With a width of 1 the height of a rectangle is its area, so {2.0, 3.0} makes two hatches
        // with 5.00 in total. They all start at the origin and overlap, which doesn't lower the
        // sum.
        ZcDbObjectIdArray hatches;
        for (const double area : areas) {
            auto* hatch = new ZcDbHatch();
            hatch->appendLoop(
                ZcDbHatch::kExternal,
                {ZcGePoint2d(0, 0), ZcGePoint2d(1, 0), ZcGePoint2d(1, area), ZcGePoint2d(0, area)},
                {});
            hatches.append(add(hatch));
        }
        auto* source = new TqDbTableDataSource();
        source->setName(name);
        // The same text for every source; the description column is checked against it.
        source->setDescription(L"Описание");
        ZcArray<TqSt::EntityType> types;
        types.append(TqSt::kEntityTypeHatch);
        source->setSourceObjectTypeArray(types);
        source->setSourceObjectIdArray(hatches);
        return tqtest::addObject(db(), source);
    }
    // The rows of the sources with the reference totals.
    std::vector<TqDbTableData::Row> rowsWith(const ZcDbObjectIdArray& sources, double area,
                                             double length, int count) {
        // A new table for each call, so totals set for one set of rows can't carry over to the
        // next, while the sources are shared.
        auto* table = new ComplexTable();
        table->setSourceObjectIdArray(sources);
        table->setTotalArea(area);
        table->setTotalLength(length);
        table->setTotalCount(count);
        // The totals are set before the table goes into the drawing and its rows are built,
        // because the shares are worked out from them.
        return rowsOf(addTable(table, addStyle(&complexAllColumns)));
    }
};

TEST_F(ComplexTables, ItsSettingsAndTotalsFiled) {
    ComplexTable table;
    EXPECT_EQ(table.name(), CString(L"Обобщенная ведомость"));
    EXPECT_EQ(table.documentType(), 117);
    EXPECT_EQ(table.sourceType(), TqSt::kTableSourceDataSources);
    // The kinds of object it accepts, summed group by group: 24 in all.
    EXPECT_EQ(table.sourceObjectTypeArray().length(), 4 + 7 + 10 + 3);
    EXPECT_EQ(table.totalArea(), 0.0);
    EXPECT_EQ(table.totalLength(), 0.0);
    EXPECT_EQ(table.totalCount(), 0);
    table.setTotalArea(20.5);
    table.setTotalLength(7.25);
    table.setTotalCount(4);

    ZcDbDwgFiler filer;
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    // Reading starts where writing stopped unless the filer is taken back to its beginning.
    filer.rewind();
    ComplexTable read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.totalArea(), 20.5);
    EXPECT_EQ(read.totalLength(), 7.25);
    EXPECT_EQ(read.totalCount(), 4);
    // Copying must carry the totals as well, not just filing.
    ComplexTable copy(table);
    EXPECT_EQ(copy.totalCount(), 4);

    ZcDbDwgFiler newer;
    // The qualified call writes the base part alone, so the test can put its own numbers where the
    // table's own fields would follow.
    ASSERT_EQ(table.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    // A leading 2 makes the reading stop with 301, and the 1.0 behind it must not end up in the
    // total area.
    newer.writeUInt32(2);
    newer.writeDouble(1.0);
    newer.rewind();
    ComplexTable untouched;
    EXPECT_EQ(static_cast<int>(untouched.dwgInFields(&newer)), 301);
    EXPECT_EQ(untouched.totalArea(), 0.0);
}

TEST_F(ComplexTables, SharesOfTheReferenceTotals) {
    ZcDbObjectIdArray sources;
    // Both sources have an area of 5 but hold one and two hatches, so their area shares agree and
    // their count shares differ.
    sources.append(addSource(L"Газоны", {5.0}));
    sources.append(addSource(L"Дорожки", {2.0, 3.0}));

    // Against 20 and 4, the first source has 5 / 20 and 1 / 4, both 25%, and the second has 2 / 4,
    // 50%. The reference length of 0 leaves that share blank, with no division by zero.
    std::vector<TqDbTableData::Row> rows = rowsWith(sources, 20.0, 0.0, 4);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], CString(L"1"));
    EXPECT_EQ(rows[0][1], CString(L"Газоны"));
    EXPECT_EQ(rows[0][2], CString(L"Описание"));
    EXPECT_EQ(rows[0][3], CString(L"5.00"));
    EXPECT_EQ(rows[0][5], CString(L"1"));
    EXPECT_EQ(rows[0][6], CString(L"25.00%"));
    EXPECT_EQ(rows[0][7], CString(L"")) << "no reference length";
    EXPECT_EQ(rows[0][8], CString(L"25.00%"));
    EXPECT_EQ(rows[1][5], CString(L"2"));
    EXPECT_EQ(rows[1][8], CString(L"50.00%"));

    // 5 / 15 is shown as 33.33%, and 5 / 7.5 further down rounds up to 66.67%. With the reference
    // count now 0, the count share goes blank too.
    rows = rowsWith(sources, 15.0, 0.0, 0);
    EXPECT_EQ(rows[0][6], CString(L"33.33%"));
    EXPECT_EQ(rows[0][8], CString(L"")) << "no reference count";
    rows = rowsWith(sources, 7.5, 0.0, 0);
    EXPECT_EQ(rows[0][6], CString(L"66.67%"));

    // Totals never set: the shares stay empty, the rest is filled.
    rows = rowsWith(sources, 0.0, 0.0, 0);
    ASSERT_EQ(rows.size(), 2u);
    // Columns 6 to 8 are the shares; a total of 0 gives an empty cell, not 0.00%.
    for (int c = 6; c < 9; ++c) EXPECT_EQ(rows[1][c], CString(L"")) << c;
    EXPECT_EQ(rows[1][3], CString(L"5.00"));
}

TEST_F(ComplexTables, AnErasedSourceKeepsItsNumberAndNothingElse) {
    ZcDbObjectIdArray sources;
    sources.append(addSource(L"Газоны", {5.0}));
    sources.append(addSource(L"Снесено", {1.0}));
    auto* table = new ComplexTable();
    table->setSourceObjectIdArray(sources);
    table->setTotalArea(10.0);
    const ZcDbObjectId tableId = addTable(table, addStyle(&complexAllColumns));
    // Gathered, then erased before its cells are evaluated.
    ZcDbObjectPointer<ComplexTable> stored(tableId, ZcDb::kForRead);
    // The steps are driven by hand because rowsOf would go from gathering to cells in one go, with
    // no point in between at which to erase a source.
    ASSERT_TRUE(tqtptest::TableSteps::start(*stored.object()));
    ASSERT_EQ(tqtptest::TableSteps::items(*stored.object()), 2);
    {
        // The block closes the source again before any cell is evaluated.
        ZcDbObjectPointer<TqDbTableDataSource> gone(sources[1], ZcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    TqStFeatureData data;
    ComplexTable::connectToTableStyleData(data);
    // One value for each of the nine captions of complexAllColumns.
    EXPECT_EQ(data.valueCount(), 9);
    EXPECT_EQ(data.featureGetDataObjectInfoFunc(), nullptr);
    // The value function is static and gets no row number; it finds its row through this shared
    // current item. Item 1 is the erased source.
    TqDbTableData::setCurrentItem(1);
    COleVariant value;
    // The number comes from the item's place, 1 + 1 = 2, and so doesn't need the source to exist.
    EXPECT_EQ(ComplexTable::layout_FeatureGetValue(L"Номер строки", value, nullptr), 1);
    EXPECT_EQ(tqtptest::variantText(value), L"2");
    for (const wchar_t* caption : {L"Название", L"Площадь", L"Доля от общей площади"}) {
        COleVariant empty;
        // Values that need the source report 0 and leave the variant as it was, empty.
        EXPECT_EQ(ComplexTable::layout_FeatureGetValue(caption, empty, nullptr), 0) << caption;
        EXPECT_EQ(empty.vt, VT_EMPTY);
    }
    // Back to the surviving source, whose share is unaffected by its erased neighbour: 5 / 10 is
    // 50%.
    TqDbTableData::setCurrentItem(0);
    COleVariant share;
    EXPECT_EQ(ComplexTable::layout_FeatureGetValue(L"Доля от общей площади", share, nullptr), 1);
    EXPECT_EQ(tqtptest::variantText(share), L"50.00%");
    // Closes what start opened, and has to come after the last cell has been read.
    tqtptest::TableSteps::finish(*stored.object());
}

TEST_F(ComplexTables, TheDefaultStyleShowsTheAreaShare) {
    ZcDbObjectIdArray sources;
    sources.append(addSource(L"Газоны", {5.0}));
    auto* table = new ComplexTable();
    table->setSourceObjectIdArray(sources);
    table->setTotalArea(20.0);
    // The table's own style function is passed where the other tests pass complexAllColumns, so
    // here the share stands at column 4: 5 / 20.
    const std::vector<TqDbTableData::Row> rows =
        rowsOf(addTable(table, addStyle(&ComplexTable::makeDefaultTableStyle)));
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 5u);
    EXPECT_EQ(rows[0][1], CString(L"Газоны"));
    EXPECT_EQ(rows[0][3], CString(L"5.00"));
    EXPECT_EQ(rows[0][4], CString(L"25.00%"));
}

TEST_F(ComplexTables, TheDefaultStyleHasFiveColumns) {
    // The style is filled directly, with no drawing or table around it.
    TqDbTableStyle style;
    ComplexTable::makeDefaultTableStyle(&style);
    ASSERT_EQ(style.count(), 5);
    const wchar_t* headers[] = {L"№", L"Название", L"Описание", L"Площадь",
                                L"Доля от общей площади"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(style.at(i)->headerText(), CString(headers[i])) << i;
    // Users may sort the rows of this table but not move them by hand.
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
}

}  // namespace
