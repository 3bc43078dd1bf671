/*
 * Exercises two cooperating pieces against a real drawing: a data source that totals entities
 * picked by kind, layer and explicit choice, and a report table that gathers objects and turns
 * items into rows. The drawing tests add entities, set the selection rules, ask for a refresh or
 * gather, then read totals or the class-wide id array. The row tests feed items through a test
 * report module and run collect, sort and filter in that order. The filing tests write fields to
 * an in-memory filer, rewind it and read them into a second object. The module's switches and
 * items, like the gathered ids, are static, so they outlive a single test.
 */
#include "tqstyles/tqdbtabledata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reporttablestesting.h"
#include "tqstyles/tqdbtabledatasource.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using reporttest::TestReport;
using P2Report = ZcGePoint2d;

// The current document's drawing with layered entities.
struct ReportDrawing : tqstylestest::WorkingDocument {
    // Hides any inherited static of the same name, so the drawing's suite set-up has to be called
    // here explicitly. The report class is registered once per suite, after that call.
    static void SetUpTestSuite() {
        tqstylestest::Drawing::SetUpTestSuite();
        TestReport::registerClass();
    }
    void SetUp() override {
        // Leaves at once if the document could not be prepared; GoogleTest then skips the test
        // body, which needs doc.
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        // The flag is static and a row test leaves it false, so it is set again before each test.
        TestReport::starts = true;
    }
    void TearDown() override { WorkingDocument::TearDown(); }
    ZcDbDatabase* drawing() { return doc->database(); }

    // Takes a newly created entity that is not yet in a database, puts it in model space on the
    // named layer and closes it. The layer is created on first use. Callers keep the returned id
    // and must not use the pointer afterwards.
    ZcDbObjectId addOn(ZcDbEntity* e, const wchar_t* layer) {
        ZcDbLayerTable* lt = nullptr;
        drawing()->getLayerTable(lt, ZcDb::kForWrite);
        if (!lt->has(layer)) {
            auto* rec = new ZcDbLayerTableRecord();
            rec->setName(layer);
            lt->add(rec);
            rec->close();
        }
        // Closed before the entity is given its layer, since resolving the layer name needs access
        // to this table.
        lt->close();
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(drawing()->modelSpaceId(), ZcDb::kForWrite);
        // Defaults go first because they also set the layer; called after setLayer they would
        // replace the requested one. They also tie the entity to this drawing, where the name is
        // looked up.
        e->setDatabaseDefaults(drawing());
        e->setLayer(layer);
        ZcDbObjectId id;
        EXPECT_EQ(ms->appendZcDbEntity(id, e), Zcad::eOk);
        e->close();
        return id;
    }
    // An open two-vertex polyline along X, so its length equals the argument and it adds no area:
    // polyline(3, ...) contributes exactly 3 to a length total.
    ZcDbObjectId polyline(double length, const wchar_t* layer) {
        auto* p = new ZcDbPolyline();
        p->addVertexAt(0, P2Report(0, 0));
        p->addVertexAt(1, P2Report(length, 0));
        return addOn(p, layer);
    }
    // A hatch with one square outer loop, so its area is side * side. The empty last list means
    // straight edges without bulges.
    ZcDbObjectId square(double side, const wchar_t* layer) {
        auto* h = new ZcDbHatch();
        h->appendLoop(ZcDbHatch::kExternal,
                      {P2Report(0, 0), P2Report(side, 0), P2Report(side, side), P2Report(0, side)},
                      {});
        return addOn(h, layer);
    }
    // Adds an object that is not an entity to the drawing and closes it, so that code under test
    // can open it by id, for writing too.
    ZcDbObjectId addObject(ZcDbObject* object) {
        ZcDbObjectId id;
        EXPECT_EQ(drawing()->addZcDbObject(id, object), Zcad::eOk);
        object->close();
        return id;
    }
};

ZcArray<TqSt::EntityType> reportKinds(std::initializer_list<TqSt::EntityType> kinds) {
    ZcArray<TqSt::EntityType> out;
    for (TqSt::EntityType k : kinds) out.append(k);
    return out;
}

ZcArray<CString> reportLayers(std::initializer_list<const wchar_t*> names) {
    ZcArray<CString> out;
    for (const wchar_t* n : names) out.append(CString(n));
    return out;
}

// Duplicates are kept on purpose: tests pass the same id twice to check that the receiver drops
// the repeat.
ZcDbObjectIdArray reportIds(std::initializer_list<ZcDbObjectId> ids) {
    ZcDbObjectIdArray out;
    for (const ZcDbObjectId& id : ids) out.append(id);
    return out;
}

// Copies the class-wide array into a vector, which compares by value and in order. The copy is a
// snapshot and does not follow later gathers.
std::vector<ZcDbObjectId> collected() {
    const ZcDbObjectIdArray& ids = TqDbTableData::featureEntityIdArray();
    return std::vector<ZcDbObjectId>(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
}

// ---- Data sources

TEST_F(ReportDrawing, ASourceCountsNothingBeforeItsFirstRefresh) {
    TqDbTableDataSource source;
    source.setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypePolyline}));
    source.setSourceObjectLayerArray(reportLayers({L"Дороги"}));
    // Added after the rule is set, yet the totals stay at zero: neither the setters nor a new
    // matching entity recalculates anything until updateFeatureEntity runs.
    polyline(10, L"Дороги");
    EXPECT_EQ(source.totalCount(), 0);
    EXPECT_EQ(source.totalLength(), 0.0);
    EXPECT_EQ(source.totalArea(), 0.0);
    source.updateFeatureEntity();
    EXPECT_EQ(source.totalCount(), 1);
    EXPECT_NEAR(source.totalLength(), 10.0, 1e-9);
}

// Layer matches and chosen objects are united. a qualifies both ways but counts once, b lies on
// another layer and comes in through the choice, giving 3 + 4 = 7.
TEST_F(ReportDrawing, AChosenObjectOnASourceLayerCountsOnce) {
    const ZcDbObjectId a = polyline(3, L"Дороги");
    const ZcDbObjectId b = polyline(4, L"Прочее");
    const ZcDbObjectId line = addOn(new ZcDbLine({0, 0, 0}, {5, 0, 0}), L"Прочее");
    TqDbTableDataSource source;
    source.setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypePolyline}));
    source.setSourceObjectLayerArray(reportLayers({L"Дороги"}));
    // Four ids go in and three stay. The line is stored too, as the kind is checked at refresh and
    // not when ids are appended.
    source.sourceObjectIdArrayAppend(reportIds({a, b, line, a}));
    EXPECT_EQ(source.sourceObjectIdArray().length(), 3) << "listed once";
    source.updateFeatureEntity();
    EXPECT_EQ(source.totalCount(), 2) << "a once; the line is of a kind not accepted";
    EXPECT_NEAR(source.totalLength(), 7.0, 1e-9);
    // b had no other way in, so the next refresh leaves a alone.
    source.sourceObjectIdArrayRemove(reportIds({b}));
    source.updateFeatureEntity();
    EXPECT_EQ(source.totalCount(), 1);
}

// Two polylines and one hatch give a count of 3, a length of 3 + 5 = 8 and an area of 2 * 2 = 4.
// The hatch's perimeter, also 8, must stay out of the length, or it would read 16.
TEST_F(ReportDrawing, PolylinesAndHatchesSumOnlyThePolylinesLengths) {
    polyline(3, L"Участок");
    polyline(5, L"Участок");
    square(2, L"Участок");
    TqDbTableDataSource source;
    source.setSourceObjectTypeArray(
        reportKinds({TqSt::kEntityTypePolyline, TqSt::kEntityTypeHatch}));
    source.setSourceObjectLayerArray(reportLayers({L"Участок"}));
    source.updateFeatureEntity();
    EXPECT_EQ(source.totalCount(), 3);
    EXPECT_NEAR(source.totalLength(), 8.0, 1e-9);
    EXPECT_NEAR(source.totalArea(), 4.0, 1e-9) << "an open polyline has no area";
}

// An empty layer list means no layer search, not every layer: the 3-unit polyline shares the
// chosen one's layer and is still left out.
TEST_F(ReportDrawing, ASourceWithoutLayersTakesOnlyItsChosenObjects) {
    polyline(3, L"Дороги");
    const ZcDbObjectId chosen = polyline(6, L"Дороги");
    TqDbTableDataSource source;
    source.setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypePolyline}));
    source.setSourceObjectIdArray(reportIds({chosen}));
    source.updateFeatureEntity();
    EXPECT_EQ(source.totalCount(), 1);
    EXPECT_NEAR(source.totalLength(), 6.0, 1e-9);
}

// The name, kinds, layers and chosen ids come back from the filer. The totals do not.
TEST_F(ReportDrawing, ASourceFilesItsRuleButNotItsSelection) {
    const ZcDbObjectId a = polyline(3, L"Дороги");
    TqDbTableDataSource source;
    source.setName(L"Источник");
    source.setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypePolyline}));
    source.setSourceObjectLayerArray(reportLayers({L"Дороги", L"Оси"}));
    source.setSourceObjectIdArray(reportIds({a}));
    source.updateFeatureEntity();
    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbTableDataSource back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Proves that reading consumed exactly what writing produced; a field missing on either side
    // would shift whatever is filed after it.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.name(), CString(L"Источник"));
    EXPECT_EQ(back.sourceObjectTypeArray().length(), 1);
    EXPECT_EQ(back.sourceObjectLayerArray().length(), 2);
    ASSERT_EQ(back.sourceObjectIdArray().length(), 1);
    EXPECT_EQ(back.sourceObjectIdArray()[0], a);
    // The source had counted its polyline before filing, so zero here shows that totals are
    // results to be rebuilt by a refresh.
    EXPECT_EQ(back.totalCount(), 0);

    // A file claiming more layers than it holds stops at its end.
    ZcDbDwgFiler cut;
    // The qualified call writes just the base class part, which the reader expects first. The rest
    // is written by hand to control the layer count.
    ASSERT_EQ(source.TqDbStyleObject::dwgOutFields(&cut), Zcad::eOk);
    cut.writeUInt32(1);
    cut.writeString(L"");
    cut.writeInt32(0);
    // Two billion layers are claimed and one name follows. Reading has to report an error at the
    // end of the data, while the one layer already read stays in the array.
    cut.writeInt32(2000000000);
    cut.writeString(L"один");
    cut.rewind();
    TqDbTableDataSource truncated;
    EXPECT_NE(truncated.dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(truncated.sourceObjectLayerArray().length(), 1);
}

// ---- Report tables: sources, range, rows

TEST_F(ReportDrawing, ANewReportTableCollectsAndBuildsNothing) {
    // A matching candidate exists in the drawing, so the empty result comes from the report's
    // settings and not from an empty model space.
    polyline(3, L"Дороги");
    TestReport report;
    // The initial source type is neither of the two kinds used below, so gathering collects
    // nothing until setSourceType is called.
    EXPECT_EQ(report.sourceType(), 255);
    report.updateFeatureEntityIdArrayBeforeStartCreate();
    EXPECT_TRUE(collected().empty());
    TqDbTableData base;
    TqDbTableStyle style;
    style.append(new TqRsTableStyleColumn(L"A", L"a", false, 0));
    std::vector<TqDbTableData::Row> rows;
    EXPECT_FALSE(base.collectRows(&style, rows)) << "the base starts nothing";
    EXPECT_EQ(base.documentType(), -1);
    EXPECT_EQ(base.moduleName(), CString());
}

// The listed ids are p, line, p: the line fails the kind check and the repeated p is dropped,
// leaving p once.
TEST_F(ReportDrawing, ObjectsSourceTakesListedKindsOnce) {
    const ZcDbObjectId p = polyline(3, L"Дороги");
    const ZcDbObjectId line = addOn(new ZcDbLine({0, 0, 0}, {5, 0, 0}), L"Дороги");
    const ZcDbObjectId onLayer = polyline(4, L"Оси");
    TestReport report;
    report.setSourceType(TqSt::kTableSourceObjects);
    report.setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypePolyline}));
    report.setSourceObjectIdArray(reportIds({p, line, p}));
    report.updateFeatureEntityIdArrayBeforeStartCreate();
    EXPECT_EQ(collected(), std::vector<ZcDbObjectId>({p})) << "no layers: only listed objects";

    report.setSourceObjectLayerArray(reportLayers({L"Оси"}));
    report.updateFeatureEntityIdArrayBeforeStartCreate();
    // Once a layer is set, objects found on it come before the listed ones. onLayer therefore has
    // index 0 and p index 1.
    EXPECT_EQ(collected(), std::vector<ZcDbObjectId>({onLayer, p}));
    TqDbTableData::setCurrentItem(1);
    EXPECT_EQ(TqDbTableData::currentObjectId(), p);
    // Two objects were gathered, so index 2 is one past the end and yields a null id instead of
    // reading outside the array.
    TqDbTableData::setCurrentItem(2);
    EXPECT_TRUE(TqDbTableData::currentObjectId().isNull());
}

TEST_F(ReportDrawing, TheGatheredObjectsAreTheClassWideIdArray) {
    const ZcDbObjectId p = polyline(3, L"Дороги");
    TestReport report;
    report.setSourceType(TqSt::kTableSourceObjects);
    report.setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypePolyline}));
    report.setSourceObjectIdArray(reportIds({p}));
    report.updateFeatureEntityIdArrayBeforeStartCreate();
    const ZcDbObjectIdArray& ids = TqDbTableData::g_feature_entity_id_array;
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], p);
    // Compares addresses, not contents: the accessor must hand out the static array itself, so
    // readers see later gathers without asking again.
    EXPECT_EQ(&TqDbTableData::featureEntityIdArray(), &ids);
}

// With data sources as the source type, the gathered ids are those of the source objects, not of
// the polylines they count, and they follow the listed order.
TEST_F(ReportDrawing, DataSourcesKeepTheirOrderAndAreRefreshed) {
    polyline(3, L"Дороги");
    auto makeSource = [&](const wchar_t* layer) {
        auto* s = new TqDbTableDataSource();
        s->setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypePolyline}));
        s->setSourceObjectLayerArray(reportLayers({layer}));
        return addObject(s);
    };
    const ZcDbObjectId second = makeSource(L"Оси");
    const ZcDbObjectId first = makeSource(L"Дороги");
    TestReport report;
    report.setSourceType(TqSt::kTableSourceDataSources);
    report.setSourceObjectIdArray(reportIds({second, first}));
    report.updateFeatureEntityIdArrayBeforeStartCreate();
    EXPECT_EQ(collected(), std::vector<ZcDbObjectId>({second, first}));
    ZcDbObjectPointer<TqDbTableDataSource> s(first, ZcDb::kForRead);
    // Nobody called updateFeatureEntity on this source here, so a count of 1 can only come from
    // the gather having refreshed it.
    EXPECT_EQ(s->totalCount(), 1) << "refreshed before the build";
}

TEST(ReportTable, TheRangeIncludesItsBounds) {
    TqDbTableData report;
    // Both ends start automatic and then limit nothing: -1e9 passes even though the start value
    // reads as 0.
    EXPECT_TRUE(report.isInsideRange(-1e9));
    EXPECT_EQ(report.rangeStartValue(), 0.0);
    report.setRangeStartValue(100);
    EXPECT_EQ(report.rangeStartValue(), 0.0) << "automatic whatever was stored";
    report.setUseRangeAutoStart(false);
    EXPECT_EQ(report.rangeStartValue(), 100.0);
    EXPECT_TRUE(report.isInsideRange(100));
    EXPECT_FALSE(report.isInsideRange(99.999));
    // Storing an end has no effect while the automatic flag is on, which is why 1e9 still passes.
    // The stored 200 applies once the flag is cleared.
    report.setRangeEndValue(200);
    EXPECT_TRUE(report.isInsideRange(1e9)) << "the end is still automatic";
    report.setUseRangeAutoEnd(false);
    // The two-argument form needs both ends inside: 100 to 200 touches both bounds and passes,
    // while 200.5 lies beyond the end.
    EXPECT_TRUE(report.isInsideRange(100, 200));
    EXPECT_FALSE(report.isInsideRange(100, 200.5));
    EXPECT_EQ(report.rangeEndValue(), 200.0);
}

TEST(ReportTable, ChangesMarkTheHostTablesOutOfDate) {
    TqDbTableData report;
    EXPECT_FALSE(report.isNeedUpdate());
    report.setFilterData(true);
    report.setShowListView(false);
    EXPECT_FALSE(report.isNeedUpdate()) << "filters and the list switch do not";
    // The initial distance is 30, and setters of real values compare with a tolerance, so rounding
    // noise does not force the host tables to be rebuilt.
    report.setSplitShiftDistance(30.0 + 1e-12);
    EXPECT_FALSE(report.isNeedUpdate()) << "equal within the tolerance";
    report.setMaxRowsInTable(7);
    EXPECT_TRUE(report.isNeedUpdate());
    // Cleared so that the following check sees the effect of the name change alone.
    report.setNeedUpdate(false);
    report.setName(L"Ведомость");
    EXPECT_TRUE(report.isNeedUpdate());
}

// Names go by ranges of the document type, not by exact values: 250 and 499 fall inside a range,
// 499 and 500 lie on either side of a boundary, and anything below 100, such as -1 or 99, has no
// name.
TEST(ReportTable, ModuleNamesByDocumentType) {
    // The module name is derived from the virtual documentType, so overriding that one method is
    // enough to try any number.
    struct Typed : TqDbTableData {
        int type;
        explicit Typed(int t) : type(t) {}
        TqSt::DocumentType documentType() const override { return type; }
    };
    const std::pair<int, const wchar_t*> cases[] = {
        {-1, L""},         {99, L""},      {100, L"ОБЩЕЕ"},  {250, L"ТОПОПЛАН"},
        {300, L"ГЕНПЛАН"}, {499, L"СЕТИ"}, {500, L"ТРАССЫ"}, {600, L"КОРИДОРЫ"}};
    for (const auto& [type, name] : cases) EXPECT_EQ(Typed(type).moduleName(), CString(name));
}

// The rows of items with one column "V" (and "W"), through the test module.
struct ReportRows : ReportDrawing {
    TqDbTableStyle style;
    TestReport report;
    void SetUp() override {
        ReportDrawing::SetUp();
        // These names must match both the keys set by items() and the names inside the column
        // templates, otherwise the cells would not receive the item values.
        TestReport::names = {L"V", L"W"};
        style.append(new TqRsTableStyleColumn(L"V", L"<[V]>", false, 0));
        style.append(new TqRsTableStyleColumn(L"W", L"<[W]>", false, 0));
    }
    // Replaces the static item list and must run before column(). An item becomes one row, with v
    // in the first column and w in the second.
    static void items(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
        TestReport::items.clear();
        for (const auto& [v, w] : values) TestReport::items.push_back({{L"V", v}, {L"W", w}});
    }
    // Runs the whole row pipeline afresh and returns one column as text. Rows stay complete until
    // the end, so a test can sort or filter by one column and read the other. Sorting is set on
    // the style, filtering on the report.
    std::vector<std::wstring> column(int c) {
        std::vector<TqDbTableData::Row> rows;
        EXPECT_TRUE(report.collectRows(&style, rows));
        TqDbTableData::sortRows(&style, rows);
        report.filterRows(rows);
        std::vector<std::wstring> out;
        for (const auto& row : rows) out.emplace_back(row[c].GetString());
        return out;
    }
};

TEST_F(ReportRows, RowsFollowTheItemsAndTheShiftedColumnEndsEmpty) {
    items({{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}});
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // Two switches are needed: the style must allow shifting and the column must ask for it.
    style.setCanBeShifted(true);
    style.at(1)->setIsShifted(true);
    // The values are not moved up; the last row's \"3\" gives way to an empty cell, so three rows
    // carry two values.
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"1", L"2", L""}));
    EXPECT_TRUE(style.featureData().valueCount() == 0) << "the style is disconnected after";
    // The counter is static and keeps growing across tests, so it is compared with its earlier
    // value, not with zero.
    const int finishedBefore = TestReport::finished;
    // When the module refuses to start, collectRows returns false and must not call the finishing
    // step, as nothing was begun.
    TestReport::starts = false;
    std::vector<TqDbTableData::Row> rows;
    EXPECT_FALSE(report.collectRows(&style, rows));
    EXPECT_EQ(TestReport::finished, finishedBefore) << "nothing to finish";
}

// No sort column is set, so the first one is used. As numbers the order is 9, 10, 100; a single
// \"x\" turns the whole column to text order, giving 10, 100, 9, x.
TEST_F(ReportRows, NumbersSortAsNumbersUnlessOneCellIsText) {
    style.setCanBeSorted(true);
    style.setSortData(true);
    items({{L"10", L""}, {L"9", L""}, {L"100", L""}});
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"9", L"10", L"100"}));
    style.setSortAscending(false);
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"100", L"10", L"9"}));
    style.setSortAscending(true);
    items({{L"10", L""}, {L"9", L""}, {L"100", L""}, {L"x", L""}});
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"10", L"100", L"9", L"x"}));
    // Without sorting, the rows return to item order.
    style.setSortData(false);
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"10", L"9", L"100", L"x"}));
}

TEST_F(ReportRows, TheSecondKeyBreaksTies) {
    style.setCanBeSorted(true);
    style.setSortData(true);
    style.setSortDataExtra(true);
    style.setSortColumnIndexExtra(1);
    style.setSortAscendingExtra(false);
    items({{L"b", L"1"}, {L"a", L"1"}, {L"B", L"2"}, {L"a", L"3"}});
    // The first key ascending puts both \"a\" rows ahead of \"b\" and \"B\", which tie because
    // case is ignored. The second key descending then orders the pairs as 3, 1 and 2, 1. If case
    // mattered, the last two would not be a tie.
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"3", L"1", L"2", L"1"}))
        << "text keys ignore case";
}

TEST_F(ReportRows, FiltersCompareAsNumbersOnlyWhenEveryCellIsOne) {
    report.setFilterData(true);
    report.setFilterType(TqSt::kTableFilterGreater);
    report.setFilterValue(L"5");
    items({{L"40", L""}, {L"6", L""}, {L"5", L""}});
    // Greater is strict, so 5 itself is dropped, and 40 passes because the comparison is numeric.
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"40", L"6"}));
    items({{L"40", L""}, {L"6", L""}, {L"5", L""}, {L"x", L""}});
    // The \"x\" cell switches the column to text comparison: \"40\" sorts before \"5\" and drops
    // out, while \"6\" and \"x\" sort after it.
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"6", L"x"})) << "as texts";
    report.setFilterType(TqSt::kTableFilterContains);
    report.setFilterValue(L"0");
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"40"}));
    // A value outside the known comparisons, as a damaged file might hold, rejects the rows
    // instead of letting them through.
    report.setFilterType(static_cast<TqSt::TableDataFilterType>(9));
    EXPECT_TRUE(column(0).empty()) << "an unknown comparison never passes";
}

// The conditions are V equal to \"a\" and W less than 2. Joined with AND, which is the initial
// setting, just the third item passes. Joined with OR, the first passes by V, the second by W and
// the third by both; the fourth fails both.
TEST_F(ReportRows, TheSecondFilterWithoutAndKeepsRowsPassingEither) {
    report.setFilterData(true);
    report.setFilterType(TqSt::kTableFilterEqual);
    report.setFilterValue(L"a");
    report.setFilterDataExtra(true);
    report.setFilterColumnIndexExtra(1);
    report.setFilterTypeExtra(TqSt::kTableFilterLess);
    report.setFilterValueExtra(L"2");
    items({{L"a", L"5"}, {L"b", L"1"}, {L"a", L"1"}, {L"b", L"9"}});
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"a"})) << "with AND";
    report.setApplyExtraFilterWithAnd(false);
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"5", L"1", L"1"}));
}

TEST_F(ReportRows, AVersion1TableTakesTheStylesFiltersOnce) {
    style.setFilterData(true);
    style.setFilterValue(L"b");
    // Stores a copy of the style in the drawing, because the report reaches its style through an
    // object id.
    const ZcDbObjectId styleId = addObject(new TqDbTableStyle(style));
    TestReport source;
    source.setFilterData(false);
    ZcDbDwgFiler filer;
    // Writes the base part alone, so that the older layout can follow by hand. The types and order
    // of the writes below must match the version 1 reader exactly, or later fields would be read
    // from the wrong place.
    ASSERT_EQ(source.TqDbStyleEntity::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(1);
    filer.writePoint3d(ZcGePoint3d(1, 2, 0));
    filer.writeSoftPointerId(ZcDbObjectId::kNull);
    filer.writeInt32(0);
    filer.writeUInt8(1);
    for (int i = 0; i < 3; ++i) filer.writeInt32(0);
    filer.writeBool(true);
    filer.writeDouble(0);
    filer.writeBool(true);
    filer.writeDouble(0);
    filer.writeBool(true);
    filer.writeInt32(4);
    filer.writeInt32(2);
    filer.writeDouble(15);
    filer.writeUInt8(1);
    filer.writeBool(false);
    filer.writeBool(true);
    filer.rewind();
    ASSERT_EQ(report.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(report.maxRowsInTable(), 4);
    EXPECT_EQ(report.splitDirection(), TqSt::kTableSplitByColumns);
    EXPECT_TRUE(report.isNeedUpdate());
    // Loading version 1 leaves the flag unset, which is what lets the next unforced call copy the
    // filters from the style.
    EXPECT_FALSE(report.isFilterTakenFromStyle());
    report.TqDbStyleEntity::setStyleId(styleId);
    report.InitFilterDataFromStyle(false);
    EXPECT_TRUE(report.filterData());
    EXPECT_EQ(report.filterValue(), CString(L"b"));
    // A value set on the table survives an unforced call, since the filters were already taken.
    // Passing true copies them again and overwrites \"own\" with \"b\".
    report.setFilterValue(L"own");
    report.InitFilterDataFromStyle(false);
    EXPECT_EQ(report.filterValue(), CString(L"own")) << "taken once";
    report.InitFilterDataFromStyle(true);
    EXPECT_EQ(report.filterValue(), CString(L"b"));
}

// A full round trip through the current layout, followed by two handmade files: one cut short and
// one with a higher version number.
TEST_F(ReportDrawing, AReportTableFilesItsVersion2Layout) {
    TestReport report;
    report.setPosition(ZcGePoint3d(5, 6, 0));
    report.setSourceType(TqSt::kTableSourceObjects);
    report.setSourceObjectTypeArray(reportKinds({TqSt::kEntityTypeLine}));
    report.setSourceObjectLayerArray(reportLayers({L"Оси"}));
    report.setUseSplit(true);
    report.setFilterValueExtra(L"z");
    report.InitFilterDataFromStyle(true);  // no style: nothing taken
    ZcDbDwgFiler filer;
    ASSERT_EQ(report.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TestReport back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_TRUE(back.position().isEqualTo(ZcGePoint3d(5, 6, 0)));
    EXPECT_EQ(back.sourceType(), TqSt::kTableSourceObjects);
    EXPECT_EQ(back.sourceObjectLayerArray()[0], CString(L"Оси"));
    EXPECT_TRUE(back.useSplit());
    EXPECT_EQ(back.filterValueExtra(), CString(L"z"));
    // The forced call above found no style, so the flag stayed false and was filed that way. A
    // style assigned later can still supply its filters.
    EXPECT_FALSE(back.isFilterTakenFromStyle());

    // A file claiming more host tables than it holds stops at its end.
    ZcDbDwgFiler cut;
    ASSERT_EQ(report.TqDbStyleEntity::dwgOutFields(&cut), Zcad::eOk);
    cut.writeUInt32(2);
    cut.writePoint3d(ZcGePoint3d(1, 1, 0));
    cut.writeSoftPointerId(ZcDbObjectId::kNull);
    // A billion table ids are claimed and none follow. The read must fail, and the id array must
    // stay empty instead of being filled with null ids.
    cut.writeInt32(1000000000);
    cut.rewind();
    TestReport truncated;
    EXPECT_NE(truncated.dwgInFields(&cut), Zcad::eOk);
    EXPECT_TRUE(truncated.acadTableIdArray().isEmpty());

    ZcDbDwgFiler newer;
    ASSERT_EQ(report.TqDbStyleEntity::dwgOutFields(&newer), Zcad::eOk);
    // Version 3 is above the layout this class writes. Returning eMakeMeProxy makes the host keep
    // the object as a proxy with its data intact, where a partial read could lose fields on the
    // next save.
    newer.writeUInt32(3);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

}  // namespace
