// The general table of point objects: its settings, filing, rows of each
// kind of point object, the coordinate reference and its default style.
#include "tqtopoplanobjects/tqdbtabledatacommonentitypoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "tqobjects/tqdbpoint.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using PointTable = TqDbTableDataCommonEntityPoint;
using tqtptest::TableSteps;
using tqtptest::variantText;

// Checks the point table mostly through its build steps. TableSteps::start gathers the source
// objects and fills the static array feature_table_data, and TableSteps::finish empties it again,
// so rows have to be read or copied between the two. The values of a copied row are then asked for
// by caption. Other tests file the table to a stream and back, or build it with a stored style and
// compare the finished texts.
struct PointTables : tqtptest::GeneralTables {
    // The record of each gathered object, built as a table build does.
    std::vector<PointTable::TableItem> records(const ZcDbObjectIdArray& ids) {
        // The new table goes into the drawing through add and is then reached by its id, as a
        // table in use would be.
        auto* table = new PointTable();
        table->setSourceObjectIdArray(ids);
        const ZcDbObjectId id = add(table);
        std::vector<PointTable::TableItem> out;
        ZcDbObjectPointer<PointTable> stored(id, ZcDb::kForRead);
        EXPECT_TRUE(TableSteps::start(*stored.object()));
        // The rows are copied before finish, which empties the static array.
        out = PointTable::feature_table_data;
        TableSteps::finish(*stored.object());
        return out;
    }
    // The value the table answers for the record.
    static std::wstring valueOf(const PointTable::TableItem& record, const wchar_t* caption,
                                int* answer = nullptr) {
        COleVariant value;
        // The answer is kept apart from the value, because a caption can be answered with success
        // and still leave the value empty. A caller that cares passes a pointer; others leave it
        // null.
        const int result =
            PointTable::layout_FeatureGetValueByItem(record, caption, value, nullptr);
        if (answer) *answer = result;
        return result ? variantText(value) : L"<no value>";
    }
};

ZcDbObjectIdArray pointIds(std::initializer_list<ZcDbObjectId> ids) {
    ZcDbObjectIdArray out;
    for (const ZcDbObjectId& id : ids) out.append(id);
    return out;
}

TEST_F(PointTables, ItsSettingsAndFiling) {
    PointTable table;
    EXPECT_EQ(table.name(), CString(L"Ведомость точечных объектов"));
    EXPECT_EQ(table.documentType(), 112);
    EXPECT_EQ(table.sourceType(), TqSt::kTableSourceObjects);
    const ZcArray<TqSt::EntityType> types = table.sourceObjectTypeArray();
    ASSERT_EQ(types.length(), 4);
    // The four kinds are checked one by one and in order, since other code may rely on a place in
    // the list.
    EXPECT_EQ(types[0], 100);
    EXPECT_EQ(types[1], 101);
    EXPECT_EQ(types[2], 400);
    EXPECT_EQ(types[3], 401);

    ZcDbDwgFiler filer;
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the position at the end, so the filer has to be rewound before reading.
    filer.rewind();
    PointTable read;
    EXPECT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.name(), table.name());

    // A newer version is not read.
    ZcDbDwgFiler newer;
    // The qualified call writes just the base class's fields and stops where the point table's own
    // part begins. The next number written thus stands where the table expects its version.
    ASSERT_EQ(static_cast<const TqDbTableData&>(table).TqDbTableData::dwgOutFields(&newer),
              Zcad::eOk);
    // Version 2 is above the one this table reads, so reading ends with status 301 instead of
    // going on.
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
}

TEST_F(PointTables, NoObjectGivesNoRowAndAnEarlierStoppedBuildLeavesNothing) {
    auto* table = new PointTable();
    const ZcDbObjectId id = add(table);
    ZcDbObjectPointer<PointTable> stored(id, ZcDb::kForRead);
    EXPECT_EQ(stored->approximateItemCount(), 0);
    // Starting with nothing to list still succeeds; the table just has no rows.
    EXPECT_TRUE(TableSteps::start(*stored.object()));
    EXPECT_EQ(TableSteps::items(*stored.object()), 0);
    TableSteps::finish(*stored.object());

    // A build the base stopped before finishing leaves its rows behind; the
    // next starts empty and numbers from 1.
    PointTable::feature_table_data.resize(3);
    // The table is open for read here and must be closed before it can be opened for write below.
    stored.close();
    add(new ZcDbPoint(ZcGePoint3d(1, 2, 3)));
    ZcDbObjectPointer<PointTable> again(id, ZcDb::kForWrite);
    ZcArray<CString> layers;
    // No id list was set on this table, so the point is found by its layer. A new point lies on
    // layer "0" unless told otherwise.
    layers.append(L"0");
    again->setSourceObjectLayerArray(layers);
    EXPECT_EQ(again->approximateItemCount(), 1);
    ASSERT_TRUE(TableSteps::start(*again.object()));
    ASSERT_EQ(TableSteps::items(*again.object()), 1);
    EXPECT_EQ(PointTable::feature_table_data[0].number, 1);
    TableSteps::finish(*again.object());
    // After finish the static array is empty, ready for the next table of this class.
    EXPECT_EQ(TableSteps::items(*again.object()), 0);
}

TEST_F(PointTables, AHostPointABlockReferenceAndASurveyPoint) {
    const ZcDbObjectId host = add(new ZcDbPoint(ZcGePoint3d(10, 20, 5)));

    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"Колодец");
    ZcDbObjectId blockId;
    {
        ZcDbObjectPointer<ZcDbBlockTable> blocks(db()->blockTableId(), ZcDb::kForWrite);
        // Adding the block fills blockId, which the reference below needs. The record is closed
        // before that reference is made.
        ASSERT_EQ(blocks->add(blockId, block), Zcad::eOk);
        block->close();
    }
    const ZcDbObjectId reference = add(new ZcDbBlockReference(ZcGePoint3d(30, 40, 2), blockId));

    auto* survey = new TqDbPoint();
    // Each field gets a value of its own, so two fields swapped in the record would show in the
    // checks.
    survey->SetDescNumber(17);
    survey->SetDescElevation(123.45);
    survey->SetName(L"Рп-3");
    survey->SetDescText(L"репер");
    survey->SetCode1(L"K1");
    survey->SetCode2(L"K2");
    survey->SetCode3(L"K3");
    survey->SetMarkerPosition(ZcGePoint3d(4, 5, 0));
    const ZcDbObjectId surveyId = add(survey);

    // Rows keep the order of the ids given, so rows 0, 1 and 2 are the host point, the reference
    // and the survey point.
    const std::vector<PointTable::TableItem> rows = records(pointIds({host, reference, surveyId}));
    ASSERT_EQ(rows.size(), 3u);
    const PointTable::TableItem& p = rows[0];
    EXPECT_EQ(p.number, 1);
    EXPECT_EQ(valueOf(p, L"Номер строки"), L"1");
    EXPECT_EQ(valueOf(p, L"Координата - X"), L"10.000000");
    EXPECT_EQ(valueOf(p, L"Координата - Y"), L"20.000000");
    EXPECT_EQ(valueOf(p, L"Координата - Z"), L"5.000000");
    // A plain point has no block, and the caption is answered with an empty text.
    EXPECT_EQ(valueOf(p, L"Имя блока"), L"");
    EXPECT_EQ(valueOf(p, L"Имя слоя"), L"0");
    EXPECT_EQ(valueOf(p, L"ГТ - Имя"), L"");
    EXPECT_EQ(valueOf(p, L"ГТ - Описание"), L"");
    // For an object that is no survey point, numbers are answered as -1 while elevations are
    // refused. The two cases differ because 0 or -1 could be a real elevation.
    EXPECT_EQ(valueOf(p, L"ГТ - Номер"), L"-1");
    EXPECT_EQ(valueOf(p, L"ГТ - Отметка"), L"<no value>");
    EXPECT_EQ(valueOf(p, L"ОТ - Номер"), L"-1");
    for (const wchar_t* elevation :
         {L"ОТ - Красная отметка", L"ОТ - Рабочая отметка", L"ОТ - Черная отметка"})
        EXPECT_EQ(valueOf(p, elevation), L"<no value>") << elevation;
    {
        ZcDbObjectPointer<ZcDbEntity> entity(host, ZcDb::kForRead);
        // The handle is shown as a decimal number, not in the hexadecimal form handles are usually
        // written in.
        EXPECT_EQ(valueOf(p, L"Id в чертеже"),
                  std::to_wstring(static_cast<long long>(entity->objectId().handle().value())));
    }

    const PointTable::TableItem& b = rows[1];
    // The name is that of the block definition, while the coordinates are those of the reference's
    // insertion point.
    EXPECT_EQ(valueOf(b, L"Имя блока"), L"Колодец");
    EXPECT_EQ(valueOf(b, L"Координата - X"), L"30.000000");
    EXPECT_EQ(valueOf(b, L"Координата - Y"), L"40.000000");
    EXPECT_EQ(valueOf(b, L"Координата - Z"), L"2.000000");

    const PointTable::TableItem& s = rows[2];
    EXPECT_EQ(valueOf(s, L"ГТ - Номер"), L"17");
    EXPECT_EQ(valueOf(s, L"ГТ - Отметка"), L"123.450000");
    EXPECT_EQ(valueOf(s, L"ГТ - Имя"), L"Рп-3");
    EXPECT_EQ(valueOf(s, L"ГТ - Описание"), L"репер");
    EXPECT_EQ(valueOf(s, L"ГТ - Код1"), L"K1");
    EXPECT_EQ(valueOf(s, L"ГТ - Код2"), L"K2");
    EXPECT_EQ(valueOf(s, L"ГТ - Код3"), L"K3");

    // A caption the table does not know succeeds and leaves the value.
    int answer = 0;
    EXPECT_EQ(valueOf(p, L"Нет такого", &answer), L"");
    EXPECT_EQ(answer, 1);
}

TEST_F(PointTables, ANamedUserSystemMovesXAndYButNotZ) {
    {
        ZcDbUCSTable* systems = nullptr;
        ASSERT_EQ(db()->getUCSTable(systems, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbUCSTableRecord();
        record->setName(L"МСК");
        // The offset of the point (110, 230, 5) from this origin is (10, 30, -45).
        record->setOrigin(ZcGePoint3d(100, 200, 50));
        // The axes are turned a quarter turn to the left: X points along the world's Y, and Y
        // against the world's X. The offset (10, 30) therefore becomes X = 30 and Y = -10.
        record->setXAxis(ZcGeVector3d(0, 1, 0));
        record->setYAxis(ZcGeVector3d(-1, 0, 0));
        ASSERT_EQ(systems->add(record), Zcad::eOk);
        record->close();
        systems->close();
    }
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Замок", false);
    auto* point = new ZcDbPoint(ZcGePoint3d(110, 230, 5));
    point->setLayer(layer);
    const ZcDbObjectId pointId = add(point);
    {
        // Locked layers are listed like any other.
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        // The lock is set last, after the point has been put on the layer and filed.
        record->setIsLocked(true);
    }
    const ZcDbObjectId styleId = addStyle(&PointTable::makeDefaultTableStyle);
    {
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForWrite);
        // The reference kind and the system's name belong together: the kind says that a named
        // system is used, and the name says which.
        style->setCoordinateReference(TqSt::kCoordinateReferenceNamedUCS);
        style->setCoordinateUCSName(L"МСК");
    }
    auto* table = new PointTable();
    table->setSourceObjectIdArray(pointIds({pointId}));
    const std::vector<TqDbTableData::Row> rows = rowsOf(addTable(table, styleId));
    ASSERT_EQ(rows.size(), 1u);
    // Makes sure the six columns exist before they are indexed.
    ASSERT_EQ(rows[0].size(), 6u);
    EXPECT_EQ(rows[0][2], CString(L"Замок"));
    // (110, 230) lies 30 along the system's X (north) and 10 against its Y
    // (west); the elevation stays the world's.
    EXPECT_EQ(rows[0][3], CString(L"30.00"));
    EXPECT_EQ(rows[0][4], CString(L"-10.00"));
    // Shifted by the system's origin this would read -45.00.
    EXPECT_EQ(rows[0][5], CString(L"5.00"));
}

TEST_F(PointTables, TheDefaultStyleHasSixColumns) {
    TqDbTableStyle style;
    PointTable::makeDefaultTableStyle(&style);
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
    ASSERT_EQ(style.count(), 6);
    const wchar_t* headers[] = {L"№", L"Тип", L"Слой", L"X", L"Y", L"Z"};
    const wchar_t* uppers[] = {L"",           L"Общие",      L"Общие",
                               L"Координаты", L"Координаты", L"Координаты"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(style.at(i)->headerText(), CString(headers[i])) << i;
        // The row number stands under no group, so its upper header is empty.
        EXPECT_EQ(style.at(i)->upperHeaderText(), CString(uppers[i])) << i;
    }

    // Every feature registered once, the row number first.
    TqStFeatureData data;
    PointTable::connectToTableStyleData(data, false);
    // With false the features include the row number; with true below there is one fewer, 24 - 1 =
    // 23. The summary table uses the shorter list beside its own common features.
    EXPECT_EQ(data.valueCount(), 24);
    TqStFeatureData parts;
    PointTable::connectToTableStyleData(parts, true);
    EXPECT_EQ(parts.valueCount(), 23);
}

}  // namespace
