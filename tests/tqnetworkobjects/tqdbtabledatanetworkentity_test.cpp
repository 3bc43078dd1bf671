// The network element table: rows of networks with known geometry, the
// filters, the value function's unset answers, the default styles, filing
// and the whole build into host-table rows.
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "support/workbooktesting.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqnttesting.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Table = TqDbTableDataNetworkEntity;

// The build steps of the table, reached from a test.
struct Steps : Table {
    // Naming the member through Steps gives access to it, yet the resulting pointer still applies
    // to a plain Table, so no object is cast to Steps. The three steps share the static row list
    // and belong in the order start, items, finish.
    static bool start(const Table& t) { return (t.*(&Steps::startCreateTable))(nullptr); }
    // Gives the number of rows that start put in the shared list, so it has to be asked before
    // finish empties that list.
    static int items(const Table& t) { return (t.*(&Steps::itemCount))(); }
    static void finish(const Table& t) { (t.*(&Steps::finishCreateTable))(nullptr); }
};

// The base fixture's drawing holds the networks and the tables. The rows of a build live outside
// it, in the static Table::feature_table_data, and that is why this fixture needs a teardown of
// its own.
struct ElementTable : nttest::NetworkDrawing {
    // Filled in by addTwoNetworks and null before it runs. Tests use them to compare handles and
    // to open a network again.
    ZcDbObjectId netA, netB;

    void TearDown() override {
        // An ASSERT that ends a test between start and finish leaves rows in the static list, and
        // they would carry over into the next test.
        Table::feature_table_data.clear();
        nttest::NetworkDrawing::TearDown();
    }

    // A: three plain vertices (0,0) (10,0) (10,20), type "Вода", a pipe on
    // span 0 and a cable span 1. B: four vertices, type "Связь", a well, a
    // chamber and a storm collector among them.
    void addTwoNetworks() {
        // A goes into the drawing before B. The build lists the later network first, so A's three
        // rows end up at indexes 4 to 6.
        auto* a = new TqDbNet();
        nttest::buildNet(*a, {{0, 0}, {10, 0}, {10, 20}});
        a->setUniqueName(L"A");
        a->setTypeNet(L"Вода");
        // With the pipe flag set and no self-flow, the class of this network comes out as
        // "Напорная".
        a->setIsPipe(1);
        TqDbSegmentInfo* pipe = a->segmentInfo(0);
        pipe->setTypePipe(L"ПЭ100");
        pipe->setPipeName(L"Труба ПЭ");
        pipe->setPipeDiam(0.110);
        pipe->setPipeCount(2);
        // The bias is filed as an angle, while the row gives a grade: atan(0.02) here comes back
        // as a span grade of -0.02, with the sign turned.
        pipe->setBias(std::atan(0.02));
        TqDbSegmentInfo* cable = a->segmentInfo(1);
        // With the pipe type and name empty and a cable count of 5, the row of this span has no
        // pipe values to answer, and its count is that of the cables.
        cable->setTypePipe(L"");
        cable->setPipeName(L"");
        cable->setCableCount(5);
        netA = tqtest::addToModelSpace(db(), a);

        auto* b = new TqDbNet();
        // The last argument is the vertex id. The ids 10 to 13 differ from the positions 0 to 3,
        // so a row that mixed the two up would show. A failed ASSERT here leaves this helper only,
        // and the calling test goes on.
        ASSERT_NE(b->addVertexAt(0, ZcGePoint2d(100, 0), TqDbVertex::kVertex, 10), nullptr);
        // addVertexAt returns the general vertex type. The cast reaches the shaft's own setters
        // and also checks that the kind asked for produced a TqDbShaft.
        auto* well = dynamic_cast<TqDbShaft*>(
            b->addVertexAt(1, ZcGePoint2d(100, 30), TqDbVertex::kShaft, 11));
        ASSERT_NE(well, nullptr);
        well->setShaftDiameter(1.5);
        auto* chamber = dynamic_cast<TqDbShaft*>(
            b->addVertexAt(2, ZcGePoint2d(140, 30), TqDbVertex::kChamber, 12));
        ASSERT_NE(chamber, nullptr);
        // Length first, then width: the row must show a chamber length of 3 and a chamber width of
        // 2.
        chamber->setChamberSize(3, 2);
        auto* storm = dynamic_cast<TqDbShaft*>(
            b->addVertexAt(3, ZcGePoint2d(140, 60), TqDbVertex::kStormCollector, 13));
        ASSERT_NE(storm, nullptr);
        storm->setChamberSize(1.2, 0.8);
        b->setUniqueName(L"B");
        b->setTypeNet(L"Связь");
        // The pipe flag is not set on B, so its class shows which of the two properties is looked
        // at first.
        b->setIsSelfFlowing(true);
        netB = tqtest::addToModelSpace(db(), b);
    }

    // Each call adds one more table to the drawing and leaves the earlier ones there. The defaults
    // matter: with all set to false and no names selected, no network passes the filter.
    ZcDbObjectId addTable(const CString& type, bool all, ZcArray<CString> selected = {}) {
        auto* table = new Table();
        table->setNetType(type);
        table->setSelectAllNet(all ? 1 : 0);
        table->setSelectedNets(selected);
        return tqtest::addToModelSpace(db(), table);
    }

    // Runs one build by hand, from start to finish, and returns a copy of its rows. It checks with
    // EXPECT because the ASSERT macros need a function returning void.
    std::vector<Table::TableItem> rows(const ZcDbObjectId& id, int* approx = nullptr) {
        ZcDbObjectPointer<Table> table(id, ZcDb::kForRead);
        EXPECT_EQ(table.openStatus(), Zcad::eOk);
        // Asked before start, so the estimate cannot come from the rows of this build.
        if (approx) *approx = table->approximateItemCount();
        EXPECT_TRUE(Steps::start(*table.object()));
        // The copy has to be taken here, since finish empties the static list and a reference to
        // it would show no rows.
        std::vector<Table::TableItem> out = Table::feature_table_data;
        EXPECT_EQ(Steps::items(*table.object()), static_cast<int>(out.size()));
        Steps::finish(*table.object());
        EXPECT_TRUE(Table::feature_table_data.empty());
        return out;
    }
};

// The value function for one row and feature: the answer and the variant.
int valueAt(const Table::TableItem& item, const wchar_t* name, COleVariant& value) {
    // The value function takes no row as an argument. It reads the current item of the static
    // list, so the row under test is made the single entry of that list.
    Table::feature_table_data = {item};
    // Index 0 is the entry just placed there. An index left by an earlier build could point past
    // the end of this one-row list.
    TqDbTableData::setCurrentItem(0);
    const int answer = Table::layout_FeatureGetValue(name, value, nullptr);
    // Emptied again so that the next build or check finds no row left from this one.
    Table::feature_table_data.clear();
    return answer;
}

// Four vertices of B and three of A make 4 + 3 = 7 rows, one for each vertex.
TEST_F(ElementTable, TwoNetworksGiveSevenRowsTheLaterFirst) {
    addTwoNetworks();
    int approx = -1;
    const auto got = rows(addTable(TqNt::kTableAllNetTypes, true), &approx);
    EXPECT_EQ(approx, 7);
    ASSERT_EQ(got.size(), 7u);
    // Row numbers start at 1 and run on across the networks, so A's first row is number 5 and not
    // 1.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i].rowNumber, i + 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i].netName, CString(L"B")) << i;
    for (int i = 4; i < 7; ++i) EXPECT_EQ(got[i].netName, CString(L"A")) << i;
    // Vertex order within a network, with the positions given.
    EXPECT_DOUBLE_EQ(got[1].x, 100);
    EXPECT_DOUBLE_EQ(got[1].y, 30);
    // Index 6 is the third vertex of A, 4 rows of B plus position 2, which lies at (10, 20).
    EXPECT_DOUBLE_EQ(got[6].x, 10);
    EXPECT_DOUBLE_EQ(got[6].y, 20);
    EXPECT_EQ(got[0].vertexId, 10);
    EXPECT_EQ(got[3].vertexId, 13);
    // The network's plan length, 10 + 20 for plain vertices; the same on
    // every row of a network.
    EXPECT_NEAR(got[4].netLength, 30, 1e-9);
    // The length belongs to the network, not to the vertex, so the first and the last row of A
    // must agree exactly.
    EXPECT_EQ(got[6].netLength, got[4].netLength);
    EXPECT_EQ(got[3].netLength, got[0].netLength);
    // The handle of the network's own id; the same on every row of it.
    EXPECT_EQ(got[0].netHandle, netB.handle().value());
    EXPECT_EQ(got[4].netHandle, netA.handle().value());
    EXPECT_NE(got[0].netHandle, got[4].netHandle);
}

// The distances of a whole network come from one walk along it: each is the
// one its vertex gives when asked alone, over straights, an arc and wells.
TEST_F(ElementTable, VertexDistancesAreThoseOfTheVertices) {
    // The path has five spans. The third of them is an arc, and wells and a chamber stand between
    // plain vertices.
    auto* net = new TqDbNet();
    const struct {
        double x, y;
        TqDbVertex::TypeVertex kind;
    } nodes[] = {{0, 0, TqDbVertex::kVertex},   {30, 0, TqDbVertex::kShaft},
                 {30, 40, TqDbVertex::kVertex}, {60, 40, TqDbVertex::kChamber},
                 {90, 80, TqDbVertex::kShaft},  {120, 80, TqDbVertex::kVertex}};
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(net->addVertexAt(i, ZcGePoint2d(nodes[i].x, nodes[i].y), nodes[i].kind, i),
                  nullptr);
    // The bulge belongs to the span from vertex 2 at (30, 40) to vertex 3 at (60, 40). A bulge is
    // the tangent of a quarter of the arc's angle, so 0.4 over a chord of 30 gives a radius of
    // 21.75 and a length of about 33.1.
    net->setBulgeAt(2, 0.4);
    net->setUniqueName(L"D");
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), net);
    // The network was given no type, and an empty type filter is the one that lists such a
    // network.
    const auto got = rows(addTable(L"", true));
    ASSERT_EQ(got.size(), 6u);
    ZcDbObjectPointer<TqDbNet> stored(id, ZcDb::kForRead);
    ASSERT_EQ(stored.openStatus(), Zcad::eOk);
    // With a single network in the drawing, row j is vertex j.
    for (int j = 0; j < 6; ++j) {
        const double alone = stored->vertex(j)->distanceFromStart();
        // -1e20 marks a value that is not set. Without this check two unset distances would agree
        // with each other and the comparison below would pass.
        ASSERT_NE(alone, -1e20) << j;
        EXPECT_NEAR(got[j].distanceFromStart, alone, 1e-9) << j;
    }
    // The straights before the arc as measured by hand.
    EXPECT_DOUBLE_EQ(got[0].distanceFromStart, 0);
    // 30 along the first span and 40 along the second give 70.
    EXPECT_NEAR(got[2].distanceFromStart, 70, 1e-9);
    // The arc is longer than its chord of 30.
    EXPECT_GT(got[3].distanceFromStart - got[2].distanceFromStart, 30.5);
}

// A vertex row also carries the span that starts at its vertex. A network with n vertices has n -
// 1 spans, so its last row has none.
TEST_F(ElementTable, SpansPipesCablesAndLastVertices) {
    addTwoNetworks();
    const auto got = rows(addTable(TqNt::kTableAllNetTypes, true));
    ASSERT_EQ(got.size(), 7u);
    const Table::TableItem& pipe = got[4];
    // These are vertex ids and not row numbers: the span of A's first row runs from id 0 to id 1.
    EXPECT_EQ(pipe.startVertexId, 0);
    EXPECT_EQ(pipe.endVertexId, 1);
    EXPECT_NEAR(pipe.spanLength, 10, 1e-6);
    // The negative tangent of the bias set in addTwoNetworks.
    EXPECT_NEAR(pipe.spanGrade, -0.02, 1e-12);
    EXPECT_EQ(pipe.pipeMark, CString(L"ПЭ100"));
    EXPECT_DOUBLE_EQ(pipe.pipeDiameter, 0.110);
    EXPECT_EQ(pipe.pipeCount, 2);
    // addTwoNetworks sets no laying type, so either of the two texts is accepted.
    EXPECT_EQ(pipe.layingType == L"Канальная" || pipe.layingType == L"Бесканальная", true);

    // The cable span: no pipe values, the cable count.
    const Table::TableItem& cable = got[5];
    // One field serves both kinds of span: pipeCount holds the 5 cables here and the 2 pipes in
    // the row above.
    EXPECT_EQ(cable.pipeCount, 5);
    COleVariant value;
    for (const wchar_t* name : {TqNt::kTablePipeGrade, TqNt::kTablePipeName,
                                TqNt::kTablePipeDiameter, TqNt::kTableInsulation,
                                TqNt::kTablePipeLaying, TqNt::kTableBaseType, TqNt::kTableBaseSize})
        EXPECT_EQ(valueAt(cable, name, value), 0) << std::wstring(name);
    EXPECT_EQ(valueAt(cable, TqNt::kTableSegmentCount, value), 1);
    // The count is answered as a long integer, so it is read from lVal.
    EXPECT_EQ(value.lVal, 5);

    // The last vertex of each network: no span value at all.
    for (const Table::TableItem* last : {&got[3], &got[6]})
        for (const wchar_t* name :
             {TqNt::kTableSegmentId, TqNt::kTableSegmentLength, TqNt::kTableSegmentGrade,
              TqNt::kTableSegmentStartElevation, TqNt::kTableSegmentEndElevation,
              TqNt::kTableSegmentStartId, TqNt::kTableSegmentEndId, TqNt::kTablePipeGrade,
              TqNt::kTableSegmentCount})
            EXPECT_EQ(valueAt(*last, name, value), 0) << std::wstring(name);
    // The handle and the coordinates always have values.
    EXPECT_EQ(valueAt(got[6], TqNt::kTableNetId, value), 1);
    // The handle is answered as an unsigned 64-bit integer, the width a database handle needs.
    EXPECT_EQ(value.vt, VT_UI8);
    EXPECT_EQ(valueAt(got[6], TqNt::kTableVertexX, value), 1);
}

TEST_F(ElementTable, WellsChambersAndClasses) {
    addTwoNetworks();
    const auto got = rows(addTable(TqNt::kTableAllNetTypes, true));
    ASSERT_EQ(got.size(), 7u);
    // Plain vertex: none of the three; well: the diameter only; chamber and
    // storm collector: the chamber size only.
    EXPECT_EQ(got[0].wellDiameter, -1e20);
    // -1e20 is the row's marker for a number that is not set, so it is compared exactly.
    EXPECT_EQ(got[0].chamberLength, -1e20);
    EXPECT_DOUBLE_EQ(got[1].wellDiameter, 1.5);
    EXPECT_EQ(got[1].chamberLength, -1e20);
    EXPECT_EQ(got[2].wellDiameter, -1e20);
    EXPECT_DOUBLE_EQ(got[2].chamberLength, 3);
    EXPECT_DOUBLE_EQ(got[2].chamberWidth, 2);
    EXPECT_DOUBLE_EQ(got[3].chamberLength, 1.2);
    EXPECT_DOUBLE_EQ(got[3].chamberWidth, 0.8);
    // Self-flowing wins over "not a pipe network"; a pipe network is pressure.
    EXPECT_EQ(got[0].netClass, CString(L"Самотечная"));
    // A has its pipe flag set and is not self-flowing, which makes it a pressure network.
    EXPECT_EQ(got[4].netClass, CString(L"Напорная"));
    {
        // The inner scope closes the network before the next build has to open it for reading.
        ZcDbObjectPointer<TqDbNet> a(netA, ZcDb::kForWrite);
        a->setIsPipe(0);
    }
    // The type "Вода" picks A alone, so its rows start at index 0 this time.
    const auto cable = rows(addTable(L"Вода", true));
    ASSERT_EQ(cable.size(), 3u);
    // Neither self-flowing nor a pipe network: the class that is left is the cable one.
    EXPECT_EQ(cable[0].netClass, CString(L"Кабельная"));
}

TEST_F(ElementTable, FiltersChooseTheNetworks) {
    addTwoNetworks();
    struct Case {
        const wchar_t* type;
        bool all;
        std::vector<const wchar_t*> selected;
        size_t rows;
    };
    // A network must pass both the type and the selection. Selecting B under the type "Вода" gives
    // 0 rows, because B is of the type "Связь". Both comparisons heed case, so "a" and "связь"
    // find nothing. An empty type does not mean every type: A and B both have one, so it lists
    // neither.
    const Case cases[] = {
        {TqNt::kTableAllNetTypes, true, {}, 7},
        {TqNt::kTableAllNetTypes, false, {}, 0},
        {TqNt::kTableAllNetTypes, false, {L"A"}, 3},
        {TqNt::kTableAllNetTypes, false, {L"a"}, 0},
        {L"Связь", true, {}, 4},
        {L"связь", true, {}, 0},
        {L"", true, {}, 0},
        {L"Вода", false, {L"B"}, 0},
    };
    for (const Case& c : cases) {
        ZcArray<CString> selected;
        for (const wchar_t* name : c.selected) selected.append(name);
        int approx = -1;
        EXPECT_EQ(rows(addTable(c.type, c.all, selected), &approx).size(), c.rows)
            << std::wstring(c.type);
        // The estimate has to go through the same filters as the build, so it is held to the same
        // number in each case.
        EXPECT_EQ(approx, static_cast<int>(c.rows));
    }
    // An untyped network is listed by an empty filter only.
    auto* c = new TqDbNet();
    // Two vertices, so C adds two rows: 2 on its own under the empty filter, and 7 + 2 = 9 with A
    // and B.
    nttest::buildNet(*c, {{0, 100}, {5, 100}});
    c->setUniqueName(L"C");
    tqtest::addToModelSpace(db(), c);
    EXPECT_EQ(rows(addTable(L"", true)).size(), 2u);
    EXPECT_EQ(rows(addTable(TqNt::kTableAllNetTypes, true)).size(), 9u);
}

TEST_F(ElementTable, AnEarlierBuildLeavesNoRows) {
    addTwoNetworks();
    const ZcDbObjectId id = addTable(TqNt::kTableAllNetTypes, true);
    ZcDbObjectPointer<Table> table(id, ZcDb::kForRead);
    ASSERT_TRUE(Steps::start(*table.object()));
    // Stopped without its finish; the next build starts afresh.
    ASSERT_TRUE(Steps::start(*table.object()));
    // The second start must empty the list first. If it only appended, this would be 14.
    EXPECT_EQ(Steps::items(*table.object()), 7);
    Steps::finish(*table.object());
}

TEST_F(ElementTable, SettersMarkOnlyChanges) {
    addTwoNetworks();
    Table table;
    EXPECT_EQ(table.name(), CString(L"Таблица элементов сети"));
    EXPECT_EQ(table.documentType(), 412);
    ZcArray<CString> nets;
    nets.append(L"A");
    struct Step {
        const char* what;
        std::function<void()> set;
        bool marks;
    };
    // The steps run in this order on one table, so each "same" step repeats the value set just
    // before it. "All again" is no change, because the earlier 5 was stored as 1.
    const Step steps[] = {
        {"type", [&] { table.setNetType(L"Вода"); }, true},
        {"same type", [&] { table.setNetType(L"Вода"); }, false},
        {"all", [&] { table.setSelectAllNet(5); }, true},
        {"all again", [&] { table.setSelectAllNet(1); }, false},
        {"nets", [&] { table.setSelectedNets(nets); }, true},
        {"same nets", [&] { table.setSelectedNets(nets); }, false},
        {"network", [&] { table.setNetworkId(netA); }, true},
        {"same network", [&] { table.setNetworkId(netA); }, false},
    };
    for (const Step& step : steps) {
        // Clears the mark of the step before, so that the flag afterwards speaks for this step
        // alone.
        table.setNeedUpdate(false);
        step.set();
        EXPECT_EQ(table.isNeedUpdate(), step.marks) << step.what;
    }
    EXPECT_EQ(table.selectAllNets(), 1);
    EXPECT_EQ(table.networkId(), netA);
    // A null id is accepted and takes the link to the network away.
    table.setNetworkId(ZcDbObjectId::kNull);
    EXPECT_TRUE(table.networkId().isNull());
}

TEST_F(ElementTable, FilingRoundTripAndNewerVersion) {
    addTwoNetworks();
    Table table;
    table.setNetType(L"Вода");
    table.setSelectAllNet(1);
    ZcArray<CString> nets;
    nets.append(L"A");
    nets.append(L"B");
    table.setSelectedNets(nets);
    table.setNetworkId(netB);
    ZcDbDwgFiler filer;
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    // The filer was left at its end by the writing, and reading has to begin at the first field.
    filer.rewind();
    Table read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.netType(), CString(L"Вода"));
    EXPECT_EQ(read.selectAllNets(), 1);
    ASSERT_EQ(read.selectedNets().length(), 2);
    EXPECT_EQ(read.selectedNets()[1], CString(L"B"));
    EXPECT_EQ(read.networkId(), netB);

    // Version 2 is refused with 301.
    ZcDbDwgFiler newer;
    // The qualified call writes the base class part alone and bypasses the override. The table's
    // own part, which begins with its version number, can then be written by hand.
    ASSERT_EQ(static_cast<const TqDbTableData&>(table).TqDbTableData::dwgOutFields(&newer),
              Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    Table refused;
    // The status is compared as a number, so it is cast first.
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);

    // A selected-network count the bytes left cannot hold fails the read.
    ZcDbDwgFiler damaged;
    ASSERT_EQ(static_cast<const TqDbTableData&>(table).TqDbTableData::dwgOutFields(&damaged),
              Zcad::eOk);
    // Version 1 is one the table reads. The fields follow in filing order: network id, type, the
    // flag for all networks, then the number of selected names.
    damaged.writeUInt32(1);
    damaged.writeSoftPointerId(ZcDbSoftPointerId());
    damaged.writeString(L"");
    damaged.writeBool(false);
    // A million names are announced and none follows, so the reader has to refuse the count.
    damaged.writeInt32(1000000);
    damaged.rewind();
    Table bad;
    EXPECT_NE(bad.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_EQ(bad.selectedNets().length(), 0);
}

TEST_F(ElementTable, UnknownNamesAndTheCallersValue) {
    Table::TableItem item;
    COleVariant value(2.5);
    // For an unknown name the answer depends on what the caller's variant already holds: 2.5
    // counts as a value, gives 1 and stays as it was.
    EXPECT_EQ(valueAt(item, L"Нет такого", value), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 2.5);
    // The same unknown name gives 0 when the variant holds the unset marker.
    COleVariant unset(-1e20);
    EXPECT_EQ(valueAt(item, L"Нет такого", unset), 0);
    // A fresh row: the row number -1 and the texts empty are values; the
    // markers are not.
    EXPECT_EQ(valueAt(item, TqNt::kTableRowNumber, value), 1);
    EXPECT_EQ(valueAt(item, TqNt::kTableVertexRed, value), 0);
    EXPECT_EQ(valueAt(item, TqNt::kTableInsulationName, value), 0);
}

TEST_F(ElementTable, DefaultStyles) {
    TqDbTableStyle standard;
    Table::makeDefaultTableStyle(&standard);
    // An ASSERT, since the checks below reach columns up to index 7.
    ASSERT_EQ(standard.count(), 8);
    EXPECT_FALSE(standard.canBeSorted());
    EXPECT_TRUE(standard.canBeShifted());
    EXPECT_EQ(standard.at(0)->headerText(), CString(L"№"));
    EXPECT_EQ(standard.at(1)->headerText(), CString(L"Сеть - Название (Сеть - Тип)"));
    EXPECT_EQ(standard.at(1)->upperHeaderText(), CString(L"Сеть"));
    // The shift begins at index 5: the first five columns describe the vertex row itself, the last
    // three its span.
    EXPECT_FALSE(standard.at(4)->isShifted());
    EXPECT_TRUE(standard.at(5)->isShifted());
    EXPECT_TRUE(standard.at(7)->isShifted());
    EXPECT_EQ(standard.at(7)->upperHeaderText(), CString(L"Труба"));

    TqDbTableStyle vertices;
    // The name passed in chooses the set of columns.
    Table::makeTableStyle(&vertices, TqNt::kTableStyleVertices);
    EXPECT_EQ(vertices.count(), 12);
    EXPECT_TRUE(vertices.canBeSorted());
    TqDbTableStyle spans;
    Table::makeTableStyle(&spans, TqNt::kTableStyleSegments);
    ASSERT_EQ(spans.count(), 8);
    EXPECT_EQ(spans.at(3)->headerText(), CString(TqNt::kTableSegmentId));
    EXPECT_TRUE(spans.filterData());
    // The filter looks at column 3, the span id, and keeps values greater than 0. A last vertex
    // has no span id and so drops out.
    EXPECT_EQ(spans.filterColumnIndex(), 3);
    EXPECT_EQ(spans.filterType(), TqSt::kTableFilterGreater);
    EXPECT_EQ(spans.filterValue(), CString(L"0"));
    TqDbTableStyle other;
    // A name that is none of the known styles adds no columns and leaves the style empty.
    Table::makeTableStyle(&other, L"Прочее");
    EXPECT_EQ(other.count(), 0);
}

TEST_F(ElementTable, TheWholeBuildGivesSevenRows) {
    addTwoNetworks();
    auto* style = new TqDbTableStyle();
    Table::makeDefaultTableStyle(style);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    const ZcDbObjectId id = addTable(TqNt::kTableAllNetTypes, true);
    {
        ZcDbObjectPointer<Table> table(id, ZcDb::kForWrite);
        // The qualified name calls the setter of TqDbStyleEntity directly. The scope closes the
        // table again before it is opened for reading.
        table->TqDbStyleEntity::setStyleId(styleId);
    }
    ZcDbObjectPointer<Table> table(id, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbTableStyle> stored(styleId, ZcDb::kForRead);
    std::vector<TqDbTableData::Row> built;
    ASSERT_TRUE(table->collectRows(stored.object(), built));
    ASSERT_EQ(built.size(), 7u);
    // collectRows goes through start and finish itself, so the static list must be empty once it
    // returns.
    EXPECT_TRUE(Table::feature_table_data.empty());
}

// The spans of the "Участки" style: the last vertices drop out.
TEST_F(ElementTable, TheSpanStyleDropsLastVertices) {
    addTwoNetworks();
    auto* style = new TqDbTableStyle();
    Table::makeTableStyle(style, TqNt::kTableStyleSegments);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    const ZcDbObjectId id = addTable(TqNt::kTableAllNetTypes, true);
    {
        ZcDbObjectPointer<Table> table(id, ZcDb::kForWrite);
        table->TqDbStyleEntity::setStyleId(styleId);
        // filterRows is given rows and no style, so the filter has to be taken over from the style
        // beforehand.
        table->InitFilterDataFromStyle(true);
    }
    ZcDbObjectPointer<Table> table(id, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbTableStyle> stored(styleId, ZcDb::kForRead);
    std::vector<TqDbTableData::Row> built;
    ASSERT_TRUE(table->collectRows(stored.object(), built));
    // collectRows delivers the rows unfiltered; the vector is then cut down in place.
    table->filterRows(built);
    // Every vertex with a span id above 0 stays; the two last vertices, which
    // have none, go.
    ASSERT_TRUE(Steps::start(*table.object()));
    // A second build, counted by hand, gives the number to expect without using the filter itself.
    size_t spans = 0;
    for (const Table::TableItem& item : Table::feature_table_data)
        if (item.spanId != Table::kNoInteger && item.spanId > 0) ++spans;
    Steps::finish(*table.object());
    // A has 2 spans and B has 3. The lower bound keeps the comparison below from passing when both
    // sides are nearly empty.
    EXPECT_GE(spans, 4u);
    EXPECT_EQ(built.size(), spans);
}

TEST_F(ElementTable, ItsRowsGoToAWorkbookAndAHostTable) {
    // Files saved under V: appear in this object's folder. It is declared first so that it
    // outlives the document and the book.
    const tqtest::DriveFolder drive;
    addTwoNetworks();
    auto* style = new TqDbTableStyle();
    Table::makeDefaultTableStyle(style);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    {
        // Host table texts of a size that draws.
        auto* host = new ZcDbTableStyle();
        for (const wchar_t* cell : {L"_TITLE", L"_HEADER", L"_DATA"})
            host->setTextHeight(3.0, cell);
        const ZcDbObjectId hostId = tqtest::addObject(db(), host);
        ZcDbObjectPointer<TqDbTableStyle> stored(styleId, ZcDb::kForWrite);
        // The drawing's own table style is reached through the table's style, so the link is
        // needed before a host table is made.
        stored->setAcadTableStyle(hostId);
    }
    const ZcDbObjectId id = addTable(TqNt::kTableAllNetTypes, true);
    {
        ZcDbObjectPointer<Table> table(id, ZcDb::kForWrite);
        table->TqDbStyleEntity::setStyleId(styleId);
    }
    {
        TqUtExcelDocument document;
        ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
        {
            ZcDbObjectPointer<Table> stored(id, ZcDb::kForRead);
            ASSERT_EQ(stored.openStatus(), Zcad::eOk);
            EXPECT_TRUE(stored->createExcelSheet(document));
        }
        EXPECT_EQ(document.save(L"V:\\elements.xlsx", 1), 1);
        // The document is finished with before the same file is opened again for checking.
        document.quit();
    }
    ASSERT_TRUE(std::filesystem::exists(drive.folder / "elements.xlsx"));
    tqtest::SavedBook book(L"V:\\elements.xlsx");
    ASSERT_TRUE(book.sheet);
    EXPECT_EQ(book.text(1, 1), L"Таблица элементов сети");
    // "№" has no upper header and takes both header rows.
    EXPECT_EQ(book.text(2, 1), L"№");
    // Rows and columns count from 1. Row 1 is the title, row 2 the upper headers and row 3 the
    // headers, so the data begins on row 4.
    EXPECT_EQ(book.text(3, 2), L"Сеть - Название (Сеть - Тип)");
    EXPECT_EQ(book.text(2, 8), L"Труба");
    // The style shifts the span columns: every row takes two sheet rows,
    // its span values on the row between it and the next.
    for (int r = 0; r < 7; ++r) EXPECT_EQ(book.text(4 + 2 * r, 1), std::to_wstring(r + 1)) << r;
    // One cell joins two features, the network's name and its type in brackets, as its header
    // says.
    EXPECT_EQ(book.text(4, 2), L"B (Связь)");
    EXPECT_EQ(book.text(16, 2), L"A (Вода)");
    // Row 18 would hold an eighth row, and there is none.
    EXPECT_EQ(book.text(18, 1), L"");

    ZcDbObjectIdArray hosts;
    {
        ZcDbObjectPointer<Table> stored(id, ZcDb::kForWrite);
        ASSERT_TRUE(stored->createAcadTable(true));
        // The ids are copied out while the table is open, and the host table is opened after the
        // table has closed.
        hosts = stored->acadTableIdArray();
    }
    ASSERT_GE(hosts.length(), 1);
    ZcDbObjectPointer<ZcDbTable> host(hosts[0], ZcDb::kForRead);
    ASSERT_EQ(host.openStatus(), Zcad::eOk);
    // Title, upper headers, headers, then two rows a shifted row.
    EXPECT_EQ(host->numRows(), 3 + 2 * 7);
    // One column for each of the eight in the default style.
    EXPECT_EQ(host->numColumns(), 8);
}

}  // namespace
