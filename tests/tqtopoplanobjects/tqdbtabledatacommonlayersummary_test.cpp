// The summary table by layer: its settings, the grouping by layer in order
// of first appearance with counts and sums per kind, the rows' values and
// its multi-type feature data and default style.
#include "tqtopoplanobjects/tqdbtabledatacommonlayersummary.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using LayerTable = TqDbTableDataCommonLayerSummary;
using tqtptest::TableSteps;

struct LayerTables : tqtptest::GeneralTables {
    // The layer is set while the entity is still new, before add hands it to the drawing, so the
    // caller gets back the id of an object already on its layer.
    ZcDbObjectId on(ZcDbEntity* entity, const ZcDbObjectId& layer) {
        entity->setLayer(layer);
        return add(entity);
    }
};

TEST_F(LayerTables, ItsSettings) {
    LayerTable table;
    EXPECT_EQ(table.name(), CString(L"Суммарная ведомость по слоям"));
    EXPECT_EQ(table.documentType(), 116);
    EXPECT_EQ(table.sourceObjectTypeArray().length(), 4 + 7 + 10 + 3);
}

TEST_F(LayerTables, GroupsByLayerInOrderOfFirstAppearance) {
    const ZcDbObjectId a = tqtest::addLayer(db(), L"A");
    const ZcDbObjectId b = tqtest::addLayer(db(), L"B");
    auto* hatch = new ZcDbHatch();
    // The loop is a 4 by 3 rectangle, so the area row must show 4 * 3 = 12 and its perimeter must
    // be 2 * (4 + 3) = 14.
    hatch->appendLoop(ZcDbHatch::kExternal,
                      {ZcGePoint2d(0, 0), ZcGePoint2d(4, 0), ZcGePoint2d(4, 3), ZcGePoint2d(0, 3)},
                      {});
    ZcDbObjectIdArray ids;
    // The first object lies on B although layer A was created first, so the groups must come out
    // as B, A. A sort by name or by creation would give A, B.
    ids.append(on(new ZcDbPoint(ZcGePoint3d(1, 1, 0)), b));
    ids.append(on(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 4, 0)), a));
    ids.append(on(new ZcDbPoint(ZcGePoint3d(2, 2, 0)), a));
    ids.append(on(hatch, b));
    ids.append(on(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(6, 8, 0)), a));
    auto* table = new LayerTable();
    table->setSourceObjectIdArray(ids);
    const ZcDbObjectId tableId = addTable(table, addStyle(&LayerTable::makeDefaultTableStyle));
    {
        // This block closes the table again before rowsOf works on the same id.
        ZcDbObjectPointer<LayerTable> stored(tableId, ZcDb::kForRead);
        // Five objects give four rows, one for each pair of layer and kind: B has a point and an
        // area, A has a point and two lines that share one row.
        EXPECT_EQ(stored->approximateItemCount(), 4);
        const std::vector<LayerTable::LayerGroup> groups = stored->groupLayers();
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0].layerName, CString(L"B"));
        EXPECT_EQ(groups[1].layerName, CString(L"A"));
        EXPECT_EQ(groups[1].linearCount, 2);
        // The lines are 3-4-5 and 6-8-10 triangles' long sides, so the sum is 5 + 10. Both lie at
        // z = 0, which makes the 3D sum the same.
        EXPECT_DOUBLE_EQ(groups[1].lengthSum, 15.0);
        EXPECT_DOUBLE_EQ(groups[1].length3dSum, 15.0);
    }
    const std::vector<TqDbTableData::Row> rows = rowsOf(tableId);
    ASSERT_EQ(rows.size(), 4u);
    // Layers keep their order of appearance, but kinds within a layer do not: on A a line comes
    // before the point in the id list, yet the point row is first. A point row leaves its sum
    // empty.
    const wchar_t* expected[4][5] = {{L"1", L"Точечный", L"B", L"1", L""},
                                     {L"2", L"Площадной", L"B", L"1", L"12.00"},
                                     {L"3", L"Точечный", L"A", L"1", L""},
                                     {L"4", L"Линейный", L"A", L"2", L"15.00"}};
    for (int r = 0; r < 4; ++r) {
        ASSERT_EQ(rows[r].size(), 5u);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(rows[r][c], CString(expected[r][c])) << r << c;
    }

    // The area row's perimeter; no sum of lengths on a point row.
    ZcDbObjectPointer<LayerTable> stored(tableId, ZcDb::kForRead);
    // Feature values are read for the current item, so each read below comes between start and
    // finish and after setCurrentItem. Items count from 0, rows from 1.
    ASSERT_TRUE(TableSteps::start(*stored.object()));
    TqDbTableData::setCurrentItem(1);
    COleVariant perimeter;
    EXPECT_EQ(LayerTable::layout_FeatureGetValue(L"Суммарный периметр", perimeter, nullptr), 1);
    EXPECT_EQ(tqtptest::variantText(perimeter), L"14.000000");
    TqDbTableData::setCurrentItem(0);
    COleVariant none;
    // The result 0 means no value, both for a known name that does not apply to the row's kind and
    // for an unknown name.
    EXPECT_EQ(LayerTable::layout_FeatureGetValue(L"Суммарная длина", none, nullptr), 0);
    EXPECT_EQ(LayerTable::layout_FeatureGetValue(L"Неизвестно что", none, nullptr), 0);
    // The start value -2 is no valid index, so a call that leaves it unwritten fails the check
    // below. Item 3 is the line row of layer A.
    int index = -2;
    TqDbTableData::setCurrentItem(3);
    EXPECT_EQ(LayerTable::layout_FeatureGetMultiTypeFeatureIndex(index), 1);
    EXPECT_EQ(index, 1);
    TableSteps::finish(*stored.object());
}

TEST_F(LayerTables, NoObjectGivesNoRow) {
    auto* table = new LayerTable();
    const ZcDbObjectId tableId = add(table);
    ZcDbObjectPointer<LayerTable> stored(tableId, ZcDb::kForRead);
    EXPECT_EQ(stored->approximateItemCount(), 0);
    // Without source objects the start still succeeds; the table is merely empty, so a false
    // result cannot be used to detect that case.
    ASSERT_TRUE(TableSteps::start(*stored.object()));
    EXPECT_EQ(TableSteps::items(*stored.object()), 0);
    TableSteps::finish(*stored.object());
}

TEST_F(LayerTables, ItsFeatureDataAndDefaultStyle) {
    TqStFeatureData data;
    LayerTable::connectToTableStyleData(data);
    EXPECT_EQ(data.valueCount(), 8);
    ASSERT_EQ(data.multiTypeCount(), 3);
    EXPECT_EQ(data.multiTypeAt(0)->valueCount(), 4);
    EXPECT_EQ(data.multiTypeAt(1)->valueCount(), 6);
    EXPECT_EQ(data.multiTypeAt(2)->valueCount(), 6);
    EXPECT_EQ(data.featureGetDataObjectInfoFunc(), nullptr);

    TqDbTableStyle style;
    LayerTable::makeDefaultTableStyle(&style);
    ASSERT_EQ(style.count(), 5);
    EXPECT_EQ(style.at(4)->headerText(), CString(L"Суммарное значение"));
    // The entries follow the multi-type index: 0 for points, whose sum stays empty, 1 for lines,
    // as the line row reported above, and 2 for areas.
    const CStringArray& sums = style.at(4)->arrayMultiContentValue();
    ASSERT_EQ(sums.GetSize(), 3);
    EXPECT_TRUE(sums[0].IsEmpty());
    EXPECT_NE(sums[1].Find(L"Суммарная длина"), -1);
    EXPECT_NE(sums[2].Find(L"Суммарная площадь"), -1);
}

}  // namespace
