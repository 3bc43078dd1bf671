// The statements of a profile's elements and of a profile's station data:
// their rows, values, filing and default styles, and both read back from a
// workbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "support/workbooktesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqprofileobjects/tqdbtabledataprofileentity.h"
#include "tqprofileobjects/tqdbtabledataprofilestationdata.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "support/recordtesting.h"

namespace {

using EntityTable = TqDbTableDataProfileEntity;
using StationTable = TqDbTableDataProfileStationData;

// The using-declarations republish members of the table class under public access, so the tests
// can run the start, read and finish steps one at a time instead of building a whole table. No
// state is added, so a probe behaves as the table it derives from.
struct EntityProbe : EntityTable {
    using EntityTable::finishCreateTable;
    using EntityTable::itemCount;
    using EntityTable::layout_FeatureGetMultiTypeFeatureIndex;
    using EntityTable::layout_FeatureGetValue;
    using EntityTable::startCreateTable;
};

struct StationProbe : StationTable {
    using StationTable::finishCreateTable;
    using StationTable::itemCount;
    using StationTable::layout_FeatureGetValue;
    using StationTable::startCreateTable;
};

// The module loaded with a drawing of its style tree; a straight alignment
// of 400 and profiles on it.
struct ProfileReports : proftest::LoadedDrawingTest {
    // The check after the base SetUp is needed because a failed ASSERT leaves only the function it
    // stands in. Without it the alignment would be added to a drawing that may not have loaded.
    void SetUp() override {
        proftest::LoadedDrawingTest::SetUp();
        if (HasFatalFailure()) return;
        auto* a = new TqDbAlignment();
        a->plan().append(new TqRsPlanEntityTangent(0, 0, 400, 0));
        alignment = tqtest::addToModelSpace(db(), a);
    }
    // A profile on the alignment of the PVIs, parabolic curves of the
    // lengths at the inner ones (0: none).
    ZcDbObjectId profileOf(std::initializer_list<ZcGePoint2d> pvis,
                           std::initializer_list<double> curves = {}) {
        // Curve lengths are matched to PVIs by position starting at index 1, because the PVI at
        // index 0 is an end and carries no curve. With PVIs at 0, 100, 200 and 300 and lengths
        // {100, 100}, the curves land on the PVIs at 100 and 200.
        auto* p = new TqDbProfile();
        for (const ZcGePoint2d& q : pvis) p->pviAppend(q.x, q.y);
        int i = 1;
        for (double length : curves) {
            if (length > 0)
                EXPECT_TRUE(p->pviAt(i)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                                  TqRsProfilePVI::kConditionLengthProjection,
                                                  length, 0, 0));
            // Advances for a zero length too, so a 0 in the list skips its PVI and keeps the later
            // lengths on theirs.
            ++i;
        }
        p->setAlignmentId(alignment);
        EXPECT_TRUE(p->calculate());
        return tqtest::addToModelSpace(db(), p);
    }
    // What a test compares of one statement row. The defaulted operator== lets whole vectors of
    // rows be compared at once.
    struct EntityRow {
        int number;
        std::wstring caption;
        bool curve;
        bool operator==(const EntityRow&) const = default;
    };
    // Runs one table through start, read and finish. The rows are reached through the class and
    // not through t, so they are static data shared by the tables of this type. That is why the
    // fields are copied into plain values before finishCreateTable is called.
    std::vector<EntityRow> rowsOf(EntityProbe& t) {
        std::vector<EntityRow> rows;
        EXPECT_TRUE(t.startCreateTable(nullptr));
        for (int i = 0; i < t.itemCount(); ++i) {
            const auto* r = EntityTable::feature_table_data.at(i);
            rows.push_back({r->number, r->caption.GetString(), r->isCurve});
        }
        // For elements the estimate must equal the exact count. The station table differs here, as
        // its estimate also counts rows that are filtered out.
        EXPECT_EQ(t.approximateItemCount(), t.itemCount());
        t.finishCreateTable(nullptr);
        return rows;
    }
    // Gives the positions, within the profile's station data, of the rows that made it into the
    // table. A refused start yields {-1}, which no real row can give, so a refusal is told apart
    // from a table that starts but is empty.
    std::vector<int> indexesOf(StationProbe& t) {
        std::vector<int> rows;
        if (!t.startCreateTable(nullptr)) return {-1};
        for (int i = 0; i < t.itemCount(); ++i) {
            const auto* r = StationTable::feature_table_data.at(i);
            // Row numbers run from 1 without gaps even where source rows were skipped. If only
            // source row 1 is kept, its index is 1 and its number is also 1.
            EXPECT_EQ(r->number, i + 1);
            rows.push_back(r->index);
        }
        t.finishCreateTable(nullptr);
        return rows;
    }
    ZcDbObjectId alignment;
};

TEST_F(ProfileReports, TheElementsOfAProfileInOrder) {
    {
        EntityProbe t;
        t.setProfileId(profileOf({{0, 10}, {400, 14}}));
        EXPECT_EQ(rowsOf(t), (std::vector<EntityRow>{{1, L"Прямая", false}}));
    }
    {
        // A curve after its tangent; two curves that touch have no tangent
        // between them.
        EntityProbe t;
        // Each curve of 100 reaches 50 to either side of its PVI, so they cover 50 to 150 and 150
        // to 250. They touch at 150, which leaves tangents only from 0 to 50 and from 250 to 300:
        // four rows.
        t.setProfileId(profileOf({{0, 10}, {100, 14}, {200, 10}, {300, 14}}, {100, 100}));
        EXPECT_EQ(rowsOf(t), (std::vector<EntityRow>{{1, L"Прямая", false},
                                                     {2, L"Параболическая кривая", true},
                                                     {3, L"Параболическая кривая", true},
                                                     {4, L"Прямая", false}}));
    }
}

TEST_F(ProfileReports, TheRangeEndLeavesOutACurveItCuts) {
    EntityProbe t;
    t.setAlignmentId(alignment);
    // The curve of 100 about the PVI at 200 covers 150 to 250, so the whole profile gives a
    // tangent, a curve and a tangent.
    t.setProfileId(profileOf({{0, 10}, {200, 14}, {400, 10}}, {100}));
    EXPECT_EQ(t.rangeEndValue(), 400.0) << "the plan's end";
    EXPECT_EQ(rowsOf(t).size(), 3u);
    // With the automatic end switched off the range stops at 200, in the middle of the curve. The
    // curve is dropped whole, not shortened, and the last tangent starts at 250, beyond the range.
    // Only the tangent from 0 to 150 stays.
    t.setUseRangeAutoEnd(false);
    t.setRangeEndValue(200);
    EXPECT_EQ(rowsOf(t), (std::vector<EntityRow>{{1, L"Прямая", false}}));
}

TEST_F(ProfileReports, RenamedCaptionsAndTheValuesOfARow) {
    {
        // The inner scope closes the settings before the table is started, so the new caption is
        // stored and the object is no longer held open for writing when the table needs it.
        ZcDbObjectPointer<TqDbSettingsProfile> s(TqPfStyleManager::settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        s->setProfileEntityTypeCaption(TqPf::kEntityTangent, L"Уклон");
    }
    EntityProbe t;
    t.setProfileId(profileOf({{0, 10}, {200, 14}, {400, 10}}, {100}));
    ASSERT_TRUE(t.startCreateTable(nullptr));
    ASSERT_EQ(t.itemCount(), 3);
    // Values are asked for in two steps: the row is chosen through a static current item, then the
    // column is looked up by its caption. Setting the row on each call keeps an earlier query from
    // deciding which row is read. A result of 1 means that v was filled.
    const auto value = [](int row, const wchar_t* name, COleVariant& v) {
        TqDbTableData::setCurrentItem(row);
        return EntityProbe::layout_FeatureGetValue(CString(name), v, nullptr);
    };
    COleVariant v;
    ASSERT_EQ(value(0, L"Тип элемента", v), 1);
    EXPECT_EQ(CString(v.bstrVal), CString(L"Уклон"));
    ASSERT_EQ(value(0, L"Длина горизонтальной проекции", v), 1);
    // The first tangent ends where the curve begins: 200 less half of 100 is 150.
    EXPECT_DOUBLE_EQ(v.dblVal, 150.0);
    ASSERT_EQ(value(1, L"Полная длина кривой", v), 1);
    // The curve is 100 long in projection, and its grades run from 0.02 to -0.02, so its true
    // length must be slightly more than 100.
    EXPECT_GT(v.dblVal, 100.0);
    // The index picks which of a column's alternative contents a row uses: 1 for the curve in row
    // 1 and 0 for the tangent in row 2. Starting from -1 shows that the first call really wrote
    // its answer.
    int index = -1;
    TqDbTableData::setCurrentItem(1);
    ASSERT_EQ(EntityProbe::layout_FeatureGetMultiTypeFeatureIndex(index), 1);
    EXPECT_EQ(index, 1);
    TqDbTableData::setCurrentItem(2);
    ASSERT_EQ(EntityProbe::layout_FeatureGetMultiTypeFeatureIndex(index), 1);
    EXPECT_EQ(index, 0);
    t.finishCreateTable(nullptr);
}

TEST_F(ProfileReports, WithoutSettingsOrAnAlignmentNoElementTableIsMade) {
    EntityProbe t;
    // This profile calculates successfully without an alignment, so the refusal below comes from
    // the table and not from a profile that is itself unusable.
    auto* lone = new TqDbProfile();
    lone->pviAppend(0, 1);
    lone->pviAppend(10, 2);
    ASSERT_TRUE(lone->calculate());
    t.setProfileId(tqtest::addToModelSpace(db(), lone));
    EXPECT_FALSE(t.startCreateTable(nullptr));
    // Now the profile does have an alignment, which leaves the erased settings as the one reason
    // for the second refusal.
    t.setProfileId(profileOf({{0, 10}, {400, 14}}));
    {
        ZcDbObjectPointer<TqDbSettingsProfile> s(TqPfStyleManager::settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        s->erase();
    }
    EXPECT_FALSE(t.startCreateTable(nullptr));
    EXPECT_EQ(t.itemCount(), 0);
    // A refused start must leave no rows and no current object behind. Both are checked without
    // calling finishCreateTable, since the start did not succeed.
    EXPECT_EQ(EntityTable::feature_current_object, nullptr);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileReports, TheElementStyleAndFiling) {
    TqDbTableStyle style;
    EntityTable::makeDefaultTableStyle(&style);
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
    EXPECT_TRUE(style.isMultiContent());
    ASSERT_EQ(style.arrayMultiContentName().GetSize(), 2);
    EXPECT_EQ(style.arrayMultiContentName().GetAt(1), CString(L"Вертикальная кривая"));
    ASSERT_EQ(style.count(), 6);
    // Column 3 shows how the two contents are used: it is empty for a tangent and names the curve
    // radius for a vertical curve. The order matches the index given for each row, 0 and then 1.
    EXPECT_TRUE(style.at(3)->arrayMultiContentValue().GetAt(0).IsEmpty());
    EXPECT_NE(style.at(3)->arrayMultiContentValue().GetAt(1).Find(L"Радиус кривой"), -1);
    EntityTable t;
    EXPECT_EQ(t.name(), CString(L"Ведомость элементов профиля"));
    EXPECT_EQ(t.documentType(), 523);
    t.setProfileId(proftest::idOf(12));
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(t);
    EntityTable back;
    ASSERT_EQ(proftest::readBack(back, bytes), Zcad::eOk);
    // Filing the copy again and comparing the bytes covers the written fields together, without
    // naming them one by one.
    EXPECT_SAME_RECORD(proftest::filedBytes(back), bytes);
    ZcDbDwgFiler newer;
    // The qualified call writes the base class part alone. The 2 that follows then stands where
    // the element table's own part begins, and reading must stop there with status 301 instead of
    // taking the rest as known fields.
    ASSERT_EQ(t.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    EntityTable refused;
    EXPECT_EQ(static_cast<int>(proftest::readBack(refused, newer.bytes())), 301);
}

// A profile with a point table of wells and a range table of layers, each
// of two text columns.
struct StationReports : ProfileReports {
    // Adds one profile rising from 10 to 14 over the 400 of the alignment, carrying both kinds of
    // station data. Its id is kept so that the tests can reopen the profile and change it between
    // two runs of a table.
    void SetUp() override {
        ProfileReports::SetUp();
        if (HasFatalFailure()) return;
        auto* p = new TqDbProfile();
        p->pviAppend(0, 10);
        p->pviAppend(400, 14);
        p->setAlignmentId(alignment);
        ASSERT_TRUE(p->calculate());
        // The flag decides both the name and the kind of the table: false makes the point table,
        // true the range table. Both get the same two text columns.
        for (bool range : {false, true}) {
            auto* data = new TqRsProfileStationData();
            data->setName(range ? L"Слои" : L"Колодцы");
            data->setIsValueRange(range);
            data->columnAppend(L"Тип", TqSt::kValueString, CString());
            data->columnAppend(L"Номер", TqSt::kValueString, CString());
            p->stationDataSet().append(data);
        }
        TqRsProfileStationData* wells = p->stationDataSet().at(L"Колодцы");
        // The elevations are the stations divided by 100, so 1, 2 and 3. A value read back
        // therefore tells which row it came from.
        for (double s : {100.0, 200.0, 300.0}) {
            TqRsProfileStationDataValue* row = wells->newValue();
            row->setStation(s);
            row->setElevation(s / 100.0);
            row->setValue(0, CString(L"К"));
        }
        TqRsProfileStationData* layers = p->stationDataSet().at(L"Слои");
        TqRsProfileStationDataValue* layer = layers->newValue();
        layer->setStartStation(50);
        layer->setEndStation(150);
        layer->setStartElevation(1.25);
        layer->setEndElevation(2.5);
        profile = tqtest::addToModelSpace(db(), p);
    }
    // Points a probe at the fixture's profile and at one of its data tables by name. It differs
    // from the fixture's SetUp by its first letter only, and GoogleTest does not call it: each
    // test has to.
    void setUp(StationProbe& t, const wchar_t* name) {
        t.setAlignmentId(alignment);
        t.setProfileId(profile);
        t.setStationDataName(name);
    }
    ZcDbObjectId profile;
};

TEST_F(StationReports, RowsInTheRangeAndShown) {
    StationProbe t;
    setUp(t, L"Колодцы");
    t.setUseRangeAutoEnd(false);
    // An end at 250 keeps the wells at 100 and 200 and drops the one at 300, which gives the
    // source indexes 0 and 1.
    t.setRangeEndValue(250);
    EXPECT_EQ(indexesOf(t), (std::vector<int>{0, 1}));
    EXPECT_EQ(t.approximateItemCount(), 3) << "hidden and outside rows are counted";
    {
        ZcDbObjectPointer<TqDbProfile> p(profile, ZcDb::kForWrite);
        // Hides the well at 100. The scope closes the profile before the table is started again,
        // so the next run meets the changed row.
        p->stationDataSet().at(L"Колодцы")->at(0)->setVisibility(false);
    }
    EXPECT_EQ(indexesOf(t), (std::vector<int>{1}));
    // Showing all data brings back the hidden row but does not lift the range: the well at 300 is
    // still left out.
    t.setShowAllData(true);
    EXPECT_EQ(indexesOf(t), (std::vector<int>{0, 1}));
    EXPECT_EQ(t.approximateItemCount(), 3);
    // A table renamed in the profile is no longer found.
    {
        ZcDbObjectPointer<TqDbProfile> p(profile, ZcDb::kForWrite);
        p->stationDataSet().at(L"Колодцы")->setName(L"Колодцы 2");
    }
    // The probe still asks for the old name, so the start is refused and the marker -1 comes back.
    // The refusal happens after a profile was set, hence the check that no current profile
    // remains.
    EXPECT_EQ(indexesOf(t), (std::vector<int>{-1}));
    EXPECT_EQ(StationTable::feature_current_profile, nullptr) << "nothing left open";
}

TEST_F(StationReports, ValuesOfPointAndRangeRows) {
    StationProbe t;
    setUp(t, L"Колодцы");
    ASSERT_TRUE(t.startCreateTable(nullptr));
    // Row 1 is the well at station 200, with an elevation of 2.
    TqDbTableData::setCurrentItem(1);
    COleVariant v;
    ASSERT_EQ(StationProbe::layout_FeatureGetValue(L"Точечные - отметка", v, nullptr), 1);
    EXPECT_DOUBLE_EQ(v.dblVal, 2.0);
    ASSERT_EQ(StationProbe::layout_FeatureGetValue(L"Точечные - отметка на профиле", v, nullptr),
              1);
    // The profile rises 4 over 400, so at station 200 it stands at 10 + 4 * 200 / 400 = 12.
    EXPECT_DOUBLE_EQ(v.dblVal, 12.0);
    EXPECT_EQ(
        StationProbe::layout_FeatureGetValue(L"Точечные - отметка другого профиля", v, nullptr), 0);
    // Columns for ranges answer 0 on a point table, just as the column for another profile does
    // when none was set. A 0 means that there is no value for this row, not that the table failed.
    EXPECT_EQ(StationProbe::layout_FeatureGetValue(L"Конец диапазона - отметка", v, nullptr), 0);
    ASSERT_EQ(StationProbe::layout_FeatureGetValue(L"Номер строки", v, nullptr), 1);
    EXPECT_EQ(v.intVal, 2);
    // The data columns are asked with a text value as the third argument. The caption without a
    // number reads the first data column, number 3 is refused as the table has two, and a caption
    // that merely contains the words is not accepted.
    std::unique_ptr<TqStValue> text(tqstDefaultValue(TqSt::kValueString, L"x"));
    ASSERT_EQ(StationProbe::layout_FeatureGetValue(L"Значение данных", v, text.get()), 1);
    EXPECT_EQ(CString(v.bstrVal), CString(L"К"));
    EXPECT_EQ(StationProbe::layout_FeatureGetValue(L"Значение данных 3", v, text.get()), 0);
    EXPECT_EQ(StationProbe::layout_FeatureGetValue(L"Мои Значение данных", v, text.get()), 0);
    // Finished before the second probe starts, because the rows and the current item are shared
    // through the class.
    t.finishCreateTable(nullptr);

    StationProbe r;
    setUp(r, L"Слои");
    ASSERT_TRUE(r.startCreateTable(nullptr));
    TqDbTableData::setCurrentItem(0);
    EXPECT_EQ(StationProbe::layout_FeatureGetValue(L"Точечные - пикет", v, nullptr), 0);
    ASSERT_EQ(StationProbe::layout_FeatureGetValue(L"Начало диапазона - отметка", v, nullptr), 1);
    EXPECT_DOUBLE_EQ(v.dblVal, 1.25);
    ASSERT_EQ(StationProbe::layout_FeatureGetValue(L"Конец диапазона - отметка", v, nullptr), 1);
    EXPECT_DOUBLE_EQ(v.dblVal, 2.5);
    r.finishCreateTable(nullptr);
}

TEST_F(StationReports, TheStationStyleAndFiling) {
    TqDbTableStyle style;
    StationTable::makeDefaultTableStyle(&style);
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
    ASSERT_EQ(style.count(), 12);
    // Index 11 is the last of the 12 columns and belongs to the fifth data column, so the header
    // and the content must both carry the number 5.
    EXPECT_EQ(style.at(11)->headerText(), CString(L"Значение столбца 5"));
    EXPECT_EQ(style.at(11)->upperHeaderText(), CString(L"Данные"));
    EXPECT_NE(style.at(11)->contentValue().Find(L"Значение данных 5"), -1);
    StationTable t;
    EXPECT_EQ(t.name(), CString(L"Ведомость пикетажных данных"));
    EXPECT_EQ(t.documentType(), 524);
    t.setStationDataName(L"Колодцы");
    t.setShowAllData(true);
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(t);
    StationTable back;
    ASSERT_EQ(proftest::readBack(back, bytes), Zcad::eOk);
    EXPECT_EQ(back.stationDataName(), CString(L"Колодцы"));
    EXPECT_TRUE(back.showAllData());
    ZcDbDwgFiler newer;
    ASSERT_EQ(t.TqDbTableData::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    StationTable refused;
    EXPECT_EQ(static_cast<int>(proftest::readBack(refused, newer.bytes())), 301);
}

TEST_F(StationReports, BothStatementsReadBackFromWorkbooks) {
    // Declared first, so it is destroyed last, after the workbooks that are read from V: further
    // down.
    tqtest::DriveFolder drive;
    const ZcDbObjectId elements = profileOf({{0, 10}, {200, 14}, {400, 10}}, {100});
    struct Book {
        TqDbTableData* table;
        int kind;
        const wchar_t* file;
    };
    auto* entity = new EntityTable();
    entity->setProfileId(elements);
    entity->setAlignmentId(alignment);
    auto* station = new StationTable();
    station->setAlignmentId(alignment);
    station->setProfileId(profile);
    station->setStationDataName(L"Колодцы");
    // Both tables take the same path: into the drawing, given a style, written to a sheet, saved
    // and closed. The style is set under a write pointer in its own scope, so the table can then
    // be opened for reading to make the sheet.
    for (const Book& b : {Book{entity, TqPf::kStyleTableEntity, L"V:\\elements.xlsx"},
                          Book{station, TqPf::kStyleTableStationData, L"V:\\stations.xlsx"}}) {
        const ZcDbObjectId tableId = tqtest::addToModelSpace(db(), b.table);
        {
            ZcDbObjectPointer<TqDbTableData> table(tableId, ZcDb::kForWrite);
            ASSERT_EQ(table.openStatus(), Zcad::eOk);
            table->TqDbStyleEntity::setStyleId(TqPfStyleManager::styleStandardIfAny(b.kind, db()));
        }
        TqUtExcelDocument document;
        ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
        {
            ZcDbObjectPointer<TqDbTableData> table(tableId, ZcDb::kForRead);
            ASSERT_TRUE(table->createExcelSheet(document));
        }
        ASSERT_EQ(document.save(b.file, 1), 1);
        document.quit();
    }
    tqtest::SavedBook elementsBook(L"V:\\elements.xlsx");
    ASSERT_TRUE(elementsBook.sheet);
    EXPECT_EQ(elementsBook.text(1, 1), L"Ведомость элементов профиля");
    EXPECT_EQ(elementsBook.text(2, 3), L"Элемент");
    EXPECT_EQ(elementsBook.text(3, 3), L"Длина элемента");
    // Row 1 holds the title and rows 2 and 3 the two header levels, so the data begins in row 4.
    EXPECT_EQ(elementsBook.text(4, 2), L"Прямая");
    EXPECT_EQ(elementsBook.text(5, 2), L"Параболическая кривая");
    EXPECT_EQ(elementsBook.text(5, 4), L"2500.00") << "a length of 100 over a change of 0.04";
    tqtest::SavedBook stationsBook(L"V:\\stations.xlsx");
    ASSERT_TRUE(stationsBook.sheet);
    EXPECT_EQ(stationsBook.text(1, 1), L"Ведомость пикетажных данных");
    EXPECT_EQ(stationsBook.text(2, 2), L"Точечные");
    EXPECT_EQ(stationsBook.text(3, 2), L"Пикет");
    EXPECT_EQ(stationsBook.text(4, 2), L"1+00.00");
    // Row 6 is the third well, as the three wells fill rows 4 to 6.
    EXPECT_EQ(stationsBook.text(6, 8), L"К");
    EXPECT_EQ(stationsBook.text(4, 4), L"") << "no range columns on a point table";
}

}  // namespace
