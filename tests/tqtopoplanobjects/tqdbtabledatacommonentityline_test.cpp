// The general table of linear objects: its settings, the counts, closure
// and ends of its rows, the coordinate reference, its default style and the
// building explication style made from an object-data property set.
#include "tqtopoplanobjects/tqdbtabledatacommonentityline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/colevariant.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstmanagers.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using LineTable = TqDbTableDataCommonEntityLine;
using tqtptest::variantText;

// Checks the line table through single records, through built rows and through the two styles it
// can make. A record is made by placing an id in the shared array featureEntityIdArray() and
// calling the table's static make step; its values are then asked for by caption. The coordinate
// test goes the whole way, from a stored style that names a user coordinate system to the finished
// row texts. The explication test depends on the property sets filed in the drawing, so the order
// in which it renames, extends and adds sets matters.
struct LineTables : tqtptest::GeneralTables {
    // The record of the object as the table makes it.
    static LineTable::TableItem recordOf(const ZcDbObjectId& id) {
        // The array is static and shared by the tables, so it is emptied first and again after the
        // record is made. Index 0 in the make step is the place of the id in it.
        ZcDbObjectIdArray& ids = TqDbTableData::featureEntityIdArray();
        ids.setLogicalLength(0);
        ids.append(id);
        LineTable::TableItem record;
        EXPECT_EQ(LineTable::layout_FeatureGetValueMakeItem(0, record), 1);
        ids.setLogicalLength(0);
        return record;
    }
    // A refused caption gives "<no value>", which keeps it apart from an answered but empty text
    // such as the closure of a hatch.
    static std::wstring valueOf(const LineTable::TableItem& record, const wchar_t* caption) {
        COleVariant value;
        return LineTable::layout_FeatureGetValueByItem(record, caption, value, nullptr)
                   ? variantText(value)
                   : L"<no value>";
    }
    // An object-data property set filed under the key, renamed to the name,
    // with properties of the names.
    ZcDbObjectId addPropertySet(const wchar_t* key, const wchar_t* name,
                                std::initializer_list<const wchar_t*> names) {
        // The key files the set and the name is what a search by name sees. Keeping them apart
        // lets a test have two sets of one name under different keys.
        const ZcDbObjectId id =
            app()->styleManager().createDefaultGeneralPropertySet(CString(key), db());
        EXPECT_FALSE(id.isNull());
        // The set stays open for write until the function returns, since createProperty is given
        // the open object.
        ZcDbObjectPointer<TqDbDataPropertySet> set(id, ZcDb::kForWrite);
        EXPECT_EQ(set.openStatus(), Zcad::eOk);
        set->setName(name);
        for (const wchar_t* property : names)
            EXPECT_NE(TqDbDataPropertySet::createProperty(TqSt::kDataPropertyString, property,
                                                          set.object()),
                      nullptr);
        return id;
    }
};

TEST_F(LineTables, ItsSettings) {
    LineTable table;
    EXPECT_EQ(table.name(), CString(L"Ведомость линейных объектов"));
    EXPECT_EQ(table.documentType(), 113);
    EXPECT_EQ(table.sourceType(), TqSt::kTableSourceObjects);
    const ZcArray<TqSt::EntityType> types = table.sourceObjectTypeArray();
    // 200 to 206, 500 to 509 and the building, 600.
    ASSERT_EQ(types.length(), 7 + 10 + 1);
    // The list runs without gaps inside each range: 200 to 206 take indices 0 to 6, 500 to 509
    // take 7 to 16, and 600 takes 17. Checking the ends of each range together with the length
    // fixes the layout.
    EXPECT_EQ(types[0], 200);
    EXPECT_EQ(types[6], 206);
    EXPECT_EQ(types[7], 500);
    EXPECT_EQ(types[16], 509);
    EXPECT_EQ(types[17], 600);
}

TEST_F(LineTables, CountsAndClosureOfCurvesAndOfOtherObjects) {
    const LineTable::TableItem open =
        recordOf(addPolyline({ZcGePoint2d(0, 0), ZcGePoint2d(3, 0), ZcGePoint2d(3, 4)}, false));
    // An open path of n vertices has n - 1 segments, here 3 and 2. The length is 3 + 4 = 7.
    EXPECT_EQ(valueOf(open, L"Количество вершин"), L"3");
    EXPECT_EQ(valueOf(open, L"Количество сегментов"), L"2");
    EXPECT_EQ(valueOf(open, L"Замкнутость"), L"Нет");
    EXPECT_EQ(valueOf(open, L"Длина"), L"7.000000");
    EXPECT_EQ(valueOf(open, L"Начало - X"), L"0.000000");
    EXPECT_EQ(valueOf(open, L"Конец - Y"), L"4.000000");

    const LineTable::TableItem closed =
        recordOf(addPolyline({ZcGePoint2d(0, 0), ZcGePoint2d(3, 0), ZcGePoint2d(3, 4)}, true));
    // Closing adds the segment from (3, 4) back to (0, 0), of length 5. The vertices stay 3, the
    // segments become 3, the length is 3 + 4 + 5 = 12 and the area 3 * 4 / 2 = 6.
    EXPECT_EQ(valueOf(closed, L"Количество вершин"), L"3");
    EXPECT_EQ(valueOf(closed, L"Количество сегментов"), L"3");
    EXPECT_EQ(valueOf(closed, L"Замкнутость"), L"Да");
    EXPECT_EQ(valueOf(closed, L"Длина"), L"12.000000");
    EXPECT_EQ(valueOf(closed, L"Площадь"), L"6.000000");

    // A hatch is no curve: no counts, an empty closure, no ends.
    auto* hatch = new ZcDbHatch();
    hatch->appendLoop(ZcDbHatch::kExternal,
                      {ZcGePoint2d(0, 0), ZcGePoint2d(2, 0), ZcGePoint2d(2, 2)}, {});
    const LineTable::TableItem other = recordOf(add(hatch));
    EXPECT_EQ(valueOf(other, L"Количество вершин"), L"<no value>");
    EXPECT_EQ(valueOf(other, L"Количество сегментов"), L"<no value>");
    // Closure is a text and is answered even for an object that has none, unlike the counts, which
    // are refused.
    EXPECT_EQ(valueOf(other, L"Замкнутость"), L"");
    EXPECT_EQ(valueOf(other, L"Начало - X"), L"<no value>");
    EXPECT_EQ(valueOf(other, L"Длина"), L"<no value>");

    // A fresh record says "Нет" until it is filled.
    EXPECT_EQ(LineTable::TableItem().closure, CString(L"Нет"));
}

TEST_F(LineTables, TheStartElevationIgnoresTheCoordinateReference) {
    {
        // getUCSTable hands back an open table, so both the new record and the table must be
        // closed by hand. They are closed before the style that names the system is used.
        ZcDbUCSTable* systems = nullptr;
        ASSERT_EQ(db()->getUCSTable(systems, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbUCSTableRecord();
        record->setName(L"Участок");
        // The axes stay parallel to the world's, so the system only shifts. The origin's elevation
        // of 40 is there to show whether Z is shifted too.
        record->setOrigin(ZcGePoint3d(100, 0, 40));
        record->setXAxis(ZcGeVector3d(1, 0, 0));
        record->setYAxis(ZcGeVector3d(0, 1, 0));
        ASSERT_EQ(systems->add(record), Zcad::eOk);
        record->close();
        systems->close();
    }
    auto* line = new ZcDbLine(ZcGePoint3d(110, 5, 12), ZcGePoint3d(130, 5, 14));
    ZcDbObjectIdArray ids;
    ids.append(add(line));
    const ZcDbObjectId styleId = addStyle(&LineTable::makeDefaultTableStyle);
    {
        // The system is referred to by name, so the text must match the record's name exactly. The
        // block closes the style before the table is built with it.
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForWrite);
        style->setCoordinateReference(TqSt::kCoordinateReferenceNamedUCS);
        style->setCoordinateUCSName(L"Участок");
    }
    auto* table = new LineTable();
    table->setSourceObjectIdArray(ids);
    const std::vector<TqDbTableData::Row> rows = rowsOf(addTable(table, styleId));
    ASSERT_EQ(rows.size(), 1u);
    // Guards the indexing below. Columns 8 to 10 are X, Y and Z of the start, and 12 to 14 those
    // of the end.
    ASSERT_EQ(rows[0].size(), 16u);
    EXPECT_EQ(rows[0][0], CString(L"1"));
    // Start X is 110 - 100 = 10 and start Y is 5 - 0 = 5.
    EXPECT_EQ(rows[0][8], CString(L"10.00"));
    EXPECT_EQ(rows[0][9], CString(L"5.00"));
    // The world's elevation, 12. Shifted by the origin it would be 12 - 40 = -28.
    EXPECT_EQ(rows[0][10], CString(L"12.00"));
    // End X is 130 - 100 = 30.
    EXPECT_EQ(rows[0][12], CString(L"30.00"));
    // The end keeps the world's elevation as well: 14, not 14 - 40 = -26.
    EXPECT_EQ(rows[0][14], CString(L"14.00"));
}

TEST_F(LineTables, TheDefaultStyleHasSixteenColumns) {
    // The style is filled on the stack without being filed in a drawing, which is enough to look
    // at its columns.
    TqDbTableStyle style;
    LineTable::makeDefaultTableStyle(&style);
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
    ASSERT_EQ(style.count(), 16);
    const wchar_t* headers[] = {L"№",
                                L"Тип",
                                L"Слой",
                                L"Длина",
                                L"Длина 3D",
                                L"Количество вершин",
                                L"Количество сегментов",
                                L"Замкнутость",
                                L"X",
                                L"Y",
                                L"Z",
                                L"Направление",
                                L"X",
                                L"Y",
                                L"Z",
                                L"Направление"};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(style.at(i)->headerText(), CString(headers[i])) << i;
    // X, Y, Z and the direction occur twice among the headers, so the upper header is what tells
    // the start group from the end group.
    EXPECT_EQ(style.at(3)->upperHeaderText(), CString(L"Геометрия"));
    EXPECT_EQ(style.at(8)->upperHeaderText(), CString(L"Начало"));
    EXPECT_EQ(style.at(15)->upperHeaderText(), CString(L"Конец"));
    TqStFeatureData data;
    LineTable::connectToTableStyleData(data, false);
    // Twenty features are the table's own, the row number among them. The summary table counts 19
    // of them, as it leaves the row number out.
    EXPECT_EQ(data.valueCount(), 20 + 1) << "with the node's default expression \"Объем\"";
}

TEST_F(LineTables, TheExplicationStyleTakesTheFirstSetOfItsName) {
    const wchar_t* name = LineTable::kExplicationSetName;
    // The module makes the set with its branch, with the properties "№",
    // "Описание" and "Тип".
    const ZcDbObjectId own = tqstObjectDataManager()->propertySetIdByName(name, db());
    // The rest of the test renames and extends this set, so it stops here if the set was not
    // found.
    ASSERT_FALSE(own.isNull());
    // A failed ASSERT inside the lambda leaves just the lambda, not the test. The set is closed
    // again on each call, so the style maker can open it afterwards.
    auto rename = [&](const wchar_t* text) {
        ZcDbObjectPointer<TqDbDataPropertySet> set(own, ZcDb::kForWrite);
        ASSERT_EQ(set.openStatus(), Zcad::eOk);
        set->setName(text);
    };
    // Renaming hides the set from the search by name without deleting it, which gives the case of
    // a missing set.
    rename(L"Прочее");
    TqDbTableStyle none;
    LineTable::makeExplicataionBuildingTableStyle(&none);
    EXPECT_EQ(none.count(), 0) << "without the set the style has no column";
    EXPECT_FALSE(none.sortData());
    // The name must be back before the style is made again, otherwise the count would stay 0.
    rename(name);
    {
        // The three new properties follow the three the set already has, which gives 3 + 3 = 6
        // columns in that order.
        ZcDbObjectPointer<TqDbDataPropertySet> set(own, ZcDb::kForWrite);
        for (const wchar_t* property : {L"Номер", L"Наименование", L"Площадь"})
            EXPECT_NE(TqDbDataPropertySet::createProperty(TqSt::kDataPropertyString, property,
                                                          set.object()),
                      nullptr);
    }
    // The name is compared with case; a later set of the name is not used.
    addPropertySet(L"Регистр", L"экспликация зданий и сооружений", {L"Регистр"});
    // This set has exactly the wanted name but a different key. If it were used or merged in,
    // "Другое" would turn up among the headers.
    addPropertySet(L"Экспликация зданий и сооружений 2", name, {L"Другое"});

    TqDbTableStyle style;
    LineTable::makeExplicataionBuildingTableStyle(&style);
    ASSERT_EQ(style.count(), 6);
    const wchar_t* headers[] = {L"№", L"Описание", L"Тип", L"Номер", L"Наименование", L"Площадь"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(style.at(i)->headerText(), CString(headers[i])) << i;
    // The columns need an expression as well as a header; the first one is checked for it.
    EXPECT_FALSE(style.at(0)->contentValue().IsEmpty());
    // With a set found, the style sorts by column 0, the "№" property. Without one, sorting stayed
    // off above.
    EXPECT_TRUE(style.sortData());
    EXPECT_EQ(style.sortColumnIndex(), 0);
    EXPECT_TRUE(style.canBeSorted());
}

}  // namespace
