// The general table of drawing objects: its settings, the kind of each row
// and the values asked of its kind's table, an object that cannot be read,
// and its multi-type feature data and default style.
#include "tqtopoplanobjects/tqdbtabledatacommonentitysummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/colevariant.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using SummaryTable = TqDbTableDataCommonEntitySummary;
using tqtptest::TableSteps;

// Checks the table that mixes points, lines and areas. Each row stores the index of its kind, 0, 1
// or 2, and a value asked of the row is looked up in that kind's own table. The tests start a
// build, choose a row with setCurrentItem, ask for values by caption and finish, because the rows
// sit in static data between start and finish. A small subclass replaces the gathering step to
// bring in an object that cannot be opened.
struct SummaryTables : tqtptest::GeneralTables {
    ZcDbObjectId addHatch() {
        // No pattern is set, and the hatch later reports the name "SOLID".
        auto* hatch = new ZcDbHatch();
        hatch->appendLoop(
            ZcDbHatch::kExternal,
            {ZcGePoint2d(0, 0), ZcGePoint2d(3, 0), ZcGePoint2d(3, 2), ZcGePoint2d(0, 2)}, {});
        return add(hatch);
    }
};

TEST_F(SummaryTables, ItsSettingsAndFiling) {
    SummaryTable table;
    EXPECT_EQ(table.name(), CString(L"Ведомость объектов чертежа"));
    EXPECT_EQ(table.documentType(), 115);
    EXPECT_EQ(table.sourceType(), TqSt::kTableSourceObjects);
    // These are the kinds of the three other tables: 4 for points, 7 + 10 for lines and 3 for
    // areas. Kind 600 is in both the line and the area list but is counted once, so the sum is 24
    // and not 25.
    EXPECT_EQ(table.sourceObjectTypeArray().length(), 4 + 7 + 10 + 3);
    ZcDbDwgFiler filer;
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    SummaryTable read;
    EXPECT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    ZcDbDwgFiler newer;
    // Writes the base class's part alone, so that the version number 2 that follows stands where
    // this table looks for its own.
    ASSERT_EQ(table.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
}

TEST_F(SummaryTables, EachRowShowsItsKindsValues) {
    ZcDbObjectIdArray ids;
    // The order of the ids sets the order of the rows: point, line, hatch, one of each kind.
    ids.append(add(new ZcDbPoint(ZcGePoint3d(10, 20, 5))));
    ids.append(add(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 4, 0))));
    ids.append(addHatch());
    auto* table = new SummaryTable();
    table->setSourceObjectIdArray(ids);
    const ZcDbObjectId tableId = addTable(table, addStyle(&SummaryTable::makeDefaultTableStyle));
    const std::vector<TqDbTableData::Row> rows = rowsOf(tableId);
    ASSERT_EQ(rows.size(), 3u);
    const wchar_t* expected[3][4] = {{L"1", L"Точечный", L"Точка", L"0"},
                                     {L"2", L"Линейный", L"Отрезок", L"0"},
                                     {L"3", L"Площадной", L"Штриховка", L"0"}};
    for (int r = 0; r < 3; ++r) {
        // Stops the test before a short row could be indexed past its end.
        ASSERT_EQ(rows[r].size(), 4u);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(rows[r][c], CString(expected[r][c])) << r << c;
    }

    // The values of a row are its kind's: a length on the line row, none
    // on the point row (the point table does not know it).
    ZcDbObjectPointer<SummaryTable> stored(tableId, ZcDb::kForRead);
    // Building the rows through rowsOf is a separate pass. The steps are run by hand here so that
    // the static rows stay available for the questions below.
    ASSERT_TRUE(TableSteps::start(*stored.object()));
    // The current item counts from 0, so 1 is the line. Its length from (0, 0) to (3, 4) is 5.
    TqDbTableData::setCurrentItem(1);
    COleVariant length;
    EXPECT_EQ(SummaryTable::layout_FeatureGetValue(L"Длина", length, nullptr), 1);
    EXPECT_EQ(tqtptest::variantText(length), L"5.000000");
    // Starts at -2, which is neither a kind's index nor the -1 of an unreadable object, so a
    // function that left it untouched would be noticed.
    int index = -2;
    EXPECT_EQ(SummaryTable::layout_FeatureGetMultiTypeFeatureIndex(index), 1);
    EXPECT_EQ(index, 1);
    TqDbTableData::setCurrentItem(0);
    COleVariant none;
    SummaryTable::layout_FeatureGetValue(L"Длина", none, nullptr);
    // The answer is not looked at here: the point table succeeds on captions it does not know, and
    // the empty variant shows that no value was given.
    EXPECT_EQ(none.vt, VT_EMPTY);
    COleVariant x;
    EXPECT_EQ(SummaryTable::layout_FeatureGetValue(L"Координата - X", x, nullptr), 1);
    EXPECT_EQ(tqtptest::variantText(x), L"10.000000");
    TqDbTableData::setCurrentItem(2);
    COleVariant hatchName;
    EXPECT_EQ(SummaryTable::layout_FeatureGetValue(L"Имя штриховки", hatchName, nullptr), 1);
    EXPECT_EQ(tqtptest::variantText(hatchName), L"SOLID");
    ZcDbObjectId object;
    EXPECT_EQ(SummaryTable::layout_FeatureGetDataObjectInfo(object), 1);
    // The object behind the current row is the one whose id was gathered at the same place.
    EXPECT_EQ(object, ids[2]);
    // Finish comes after the last question, as it clears the rows the questions read.
    TableSteps::finish(*stored.object());
}

// A table whose gathering hands over a point and an object that cannot be
// opened (as one erased after it was gathered).
class SummaryWithLostObject : public SummaryTable {
public:
    ZcDbObjectId point;

protected:
    // Replaces the base gathering, so the source settings play no part. The function is const but
    // can fill the array because that is shared state outside the object. The null id stands
    // second and gives row 2.
    void updateFeatureEntityIdArrayBeforeStartCreate() const override {
        ZcDbObjectIdArray& ids = featureEntityIdArray();
        ids.setLogicalLength(0);
        ids.append(point);
        ids.append(ZcDbObjectId());
    }
};

TEST_F(SummaryTables, AnObjectThatCannotBeReadKeepsOnlyItsNumber) {
    SummaryWithLostObject table;
    // The id must be set before start, which runs the gathering.
    table.point = add(new ZcDbPoint(ZcGePoint3d(1, 2, 3)));
    ASSERT_TRUE(TableSteps::start(table));
    // The unreadable object still gets a row, so the size is 2.
    ASSERT_EQ(SummaryTable::feature_table_data.size(), 2u);
    const SummaryTable::TableItem& lost = SummaryTable::feature_table_data[1];
    EXPECT_EQ(lost.number, 2);
    EXPECT_EQ(lost.localization, CString(L"Неизвестно"));
    // -1 means that no kind's table can be asked for this row.
    EXPECT_EQ(lost.kind, -1);
    TqDbTableData::setCurrentItem(1);
    COleVariant value;
    // The row number is answered even so, since it does not come from a kind's table. The object
    // type below is refused and its variant stays empty.
    EXPECT_EQ(SummaryTable::layout_FeatureGetValue(L"Номер строки", value, nullptr), 1);
    EXPECT_EQ(tqtptest::variantText(value), L"2");
    COleVariant type;
    EXPECT_EQ(SummaryTable::layout_FeatureGetValue(L"Тип объекта", type, nullptr), 0);
    EXPECT_EQ(type.vt, VT_EMPTY);
    TableSteps::finish(table);
}

TEST_F(SummaryTables, ItsFeatureDataHasAPartPerKind) {
    TqStFeatureData data;
    SummaryTable::connectToTableStyleData(data);
    // The values sit in the three parts, so the list of the whole holds none.
    EXPECT_EQ(data.valueCount(), 0);
    ASSERT_EQ(data.multiTypeCount(), 3);
    // Four common features, then the kind's table's own (its row number
    // aside), and for lines and areas the default expression "Объем" of
    // their style nodes.
    EXPECT_EQ(data.multiTypeAt(0)->valueCount(), 4 + 23);
    EXPECT_EQ(data.multiTypeAt(1)->valueCount(), 4 + 19 + 1);
    EXPECT_EQ(data.multiTypeAt(2)->valueCount(), 4 + 8 + 1);
    for (int i = 0; i < 3; ++i) EXPECT_NE(data.multiTypeAt(i)->featureGetValueFunc(), nullptr) << i;

    TqDbTableStyle style;
    SummaryTable::makeDefaultTableStyle(&style);
    EXPECT_TRUE(style.isMultiContent());
    ASSERT_EQ(style.arrayMultiContentName().GetSize(), 3);
    EXPECT_EQ(style.arrayMultiContentName()[0], CString(L"Точечный"));
    EXPECT_EQ(style.arrayMultiContentName()[2], CString(L"Площадной"));
    ASSERT_EQ(style.count(), 4);
    for (int i = 0; i < 4; ++i) {
        const CStringArray& contents = style.at(i)->arrayMultiContentValue();
        // A column holds one content per kind. In the default style the three are equal, as its
        // columns use just features common to the kinds.
        ASSERT_EQ(contents.GetSize(), 3) << i;
        EXPECT_EQ(contents[0], contents[1]) << i;
        EXPECT_EQ(contents[1], contents[2]) << i;
    }
    EXPECT_EQ(style.at(1)->headerText(), CString(L"Локализация"));
}

}  // namespace
