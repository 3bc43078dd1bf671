// The network well table: the wells it counts, the rows its row function
// gives, the value function, the default style, filing and the whole build
// into a workbook and a host table.
#include "tqnetworkobjects/tqdbtabledatanetworkwell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "support/workbooktesting.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqnttesting.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutexceldocument.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"

namespace welltabletest {

using Table = TqDbTableDataNetworkWell;
using Item = Table::TableItem;

// As in the element table's tests, the member pointer is named through Steps to gain access and is
// applied to a plain Table.
struct Steps : Table {
    static bool start(const Table& t) { return (t.*(&Steps::startCreateTable))(nullptr); }
    static int items(const Table& t) { return (t.*(&Steps::itemCount))(); }
    static void finish(const Table& t) { (t.*(&Steps::finishCreateTable))(nullptr); }
    // Gives access to the function that tells which drawing object a row belongs to; it is static
    // and needs no table.
    static int objectInfo(ZcDbObjectId& id) { return layout_FeatureGetDataObjectInfo(id); }
};

// What the last call of the row function was given.
struct Call {
    int calls = 0;
    CString type;
    // -1 is neither of the values a table passes, so it shows that no call has been recorded.
    int all = -1;
    std::vector<CString> selected;
    // The length of the row list at the moment of the call, before the function adds to it.
    int rowsOnEntry = -1;
};
// The row function is a plain function pointer and cannot carry state of its own, so it records
// its arguments in this global. SetUp resets it for each test.
Call g_call;

// Two rows: a well "К-1" and a chamber "К-2", each field its own text.
void twoRows(const CString& type, int all, const ZcArray<CString>& selected, ZcArray<Item>& rows) {
    ++g_call.calls;
    g_call.type = type;
    g_call.all = all;
    // The record outlives a call, so without this the names of two calls would pile up.
    g_call.selected.clear();
    for (int i = 0; i < selected.length(); ++i) g_call.selected.push_back(selected[i]);
    // Read before the first append, this shows whether the table emptied the list beforehand.
    g_call.rowsOnEntry = rows.length();
    // The two rows differ in number, type, tray volume (0.25 and 0.5) and chamber count ("2" and
    // "3"). The other texts are the same in both.
    for (int k = 1; k <= 2; ++k) {
        Item item;
        item.wellNumber.Format(L"К-%d", k);
        item.vertexType = k == 1 ? L"Колодец" : L"Камера";
        item.concreteTray = 0.25 * k;
        item.bottomSlab = L"ПН10";
        item.slabCount = L"1";
        item.chamberElement = L"КС10.9";
        item.chamberCount.Format(L"%d", k + 1);
        item.coverElement = L"1ПП10-1";
        item.coverCount = L"1";
        item.neckElement = L"КС7.3";
        item.neckCount = L"2";
        item.brickCourses = L"3";
        item.pieces = L"40";
        item.concrete = L"B15";
        item.volume = L"0.5";
        item.hatchType = L"Т(С250)";
        item.hatchCount = L"1";
        rows.append(item);
    }
}

void noRows(const CString&, int, const ZcArray<CString>&, ZcArray<Item>&) {
    // Counts the call and appends nothing, which tells an empty result apart from a function that
    // was not called.
    ++g_call.calls;
}

struct WellTable : nttest::NetworkDrawing {
    void SetUp() override {
        nttest::NetworkDrawing::SetUp();
        // Brings the call count back to 0 and the markers back to -1.
        g_call = {};
    }
    void TearDown() override {
        // The function pointer is static as well. Left in place, it would serve the next test, and
        // the one that expects no row function would fail.
        tqntSetTableDataWellGetItemInfoFunc(nullptr);
        // Rows of a build that an ASSERT cut short would otherwise stay for the next test.
        Table::feature_table_data.removeAll();
        nttest::NetworkDrawing::TearDown();
    }

    // A "Канализация" network A: a plain vertex, a well, a chamber, a storm
    // collector, a well in virtual mode. A "Вода" network B: two wells. A
    // network C of the type "Все типы сетей" with one well.
    void addNetworks() {
        // The vertices of A cover the kinds in question one by one, so a count of 3 shows which of
        // them are taken as wells.
        auto* a = new TqDbNet();
        ASSERT_NE(a->addVertexAt(0, ZcGePoint2d(0, 0), TqDbVertex::kVertex, 1), nullptr);
        ASSERT_NE(a->addVertexAt(1, ZcGePoint2d(20, 0), TqDbVertex::kShaft, 2), nullptr);
        ASSERT_NE(a->addVertexAt(2, ZcGePoint2d(40, 0), TqDbVertex::kChamber, 3), nullptr);
        ASSERT_NE(a->addVertexAt(3, ZcGePoint2d(60, 0), TqDbVertex::kStormCollector, 4), nullptr);
        TqDbVertex* virtualWell = a->addVertexAt(4, ZcGePoint2d(80, 0), TqDbVertex::kShaft, 5);
        ASSERT_NE(virtualWell, nullptr);
        // This vertex is a shaft like the one at position 1, and the virtual mode alone keeps it
        // out of the count.
        virtualWell->setVirtualMode(1);
        a->setUniqueName(L"A");
        a->setTypeNet(L"Канализация");
        tqtest::addToModelSpace(db(), a);

        auto* b = new TqDbNet();
        ASSERT_NE(b->addVertexAt(0, ZcGePoint2d(0, 50), TqDbVertex::kShaft, 1), nullptr);
        ASSERT_NE(b->addVertexAt(1, ZcGePoint2d(30, 50), TqDbVertex::kShaft, 2), nullptr);
        b->setUniqueName(L"B");
        b->setTypeNet(L"Вода");
        tqtest::addToModelSpace(db(), b);

        auto* c = new TqDbNet();
        ASSERT_NE(c->addVertexAt(0, ZcGePoint2d(0, 90), TqDbVertex::kShaft, 1), nullptr);
        ASSERT_NE(c->addVertexAt(1, ZcGePoint2d(30, 90), TqDbVertex::kVertex, 2), nullptr);
        c->setUniqueName(L"C");
        // The text that means "all types" in the element table is given to C as an ordinary type,
        // to show that this table compares it literally.
        c->setTypeNet(TqNt::kTableAllNetTypes);
        tqtest::addToModelSpace(db(), c);
    }

    // Each call adds a further table to the drawing. With all set to false and no names given, no
    // network is meant.
    ZcDbObjectId addTable(const CString& type, bool all, ZcArray<CString> selected = {}) {
        auto* table = new Table();
        table->setNetType(type);
        table->setSelectAllNet(all ? 1 : 0);
        table->setSelectedNets(selected);
        return tqtest::addToModelSpace(db(), table);
    }

    int approximate(const ZcDbObjectId& id) {
        ZcDbObjectPointer<Table> table(id, ZcDb::kForRead);
        EXPECT_EQ(table.openStatus(), Zcad::eOk);
        // EXPECT does not stop the function, so a table that failed to open must not be used. The
        // -1 can match none of the expected counts.
        return table.openStatus() == Zcad::eOk ? table->approximateItemCount() : -1;
    }
};

// The value function reads the current item of the static list and takes no row, so the given row
// is made the list's single entry. The result is 1 for a value and 0 for none.
int valueAt(const Item& item, const wchar_t* name, COleVariant& value) {
    Table::feature_table_data.removeAll();
    Table::feature_table_data.append(item);
    // Set after the append, as index 0 stands for an entry only once the row is in the list.
    TqDbTableData::setCurrentItem(0);
    const int answer = Table::layout_FeatureGetValue(name, value, nullptr);
    Table::feature_table_data.removeAll();
    return answer;
}

TEST_F(WellTable, CountsTheWellsOfTheNetworksMeant) {
    addNetworks();
    struct Case {
        const wchar_t* type;
        bool all;
        std::vector<const wchar_t*> selected;
        int wells;
    };
    // A: the well, the chamber and the storm collector; the plain vertex and
    // the well in virtual mode are not counted.
    const Case cases[] = {
        {L"Канализация", true, {}, 3},
        {L"Канализация", false, {L"A"}, 3},
        {L"Канализация", false, {L"B"}, 0},
        {L"Канализация", false, {}, 0},
        {L"канализация", true, {}, 0},
        {L"Вода", true, {}, 2},
        // The text has no special meaning here: only C is of that type.
        {TqNt::kTableAllNetTypes, true, {}, 1},
        {L"", true, {}, 0},
    };
    // Type and selection must both fit. Selecting B under "Канализация" counts 0 wells, since B is
    // of the type "Вода", and the lower-case spelling finds nothing because case matters.
    for (const Case& c : cases) {
        ZcArray<CString> selected;
        for (const wchar_t* name : c.selected) selected.append(name);
        EXPECT_EQ(approximate(addTable(c.type, c.all, selected)), c.wells)
            << std::wstring(c.type) << " " << c.all;
    }
}

TEST_F(WellTable, WithoutARowFunctionNothingIsBuiltButWellsAreCounted) {
    addNetworks();
    const ZcDbObjectId id = addTable(L"Канализация", true);
    ZcDbObjectPointer<Table> table(id, ZcDb::kForRead);
    // With no function set the build is refused at its first step, before there are any rows.
    EXPECT_FALSE(Steps::start(*table.object()));
    EXPECT_EQ(Steps::items(*table.object()), 0);
    // The estimate is taken from the networks in the drawing and not from the row function, so it
    // finds A's 3 wells although nothing can be built.
    EXPECT_EQ(table->approximateItemCount(), 3);
    auto* style = new TqDbTableStyle();
    Table::makeDefaultTableStyle(style);
    ZcDbObjectPointer<TqDbTableStyle> stored(tqtest::addObject(db(), style), ZcDb::kForRead);
    std::vector<TqDbTableData::Row> built;
    // The refusal of the first step comes through as the result of the whole collection, and the
    // vector stays empty.
    EXPECT_FALSE(table->collectRows(stored.object(), built));
    EXPECT_TRUE(built.empty());
}

TEST_F(WellTable, TheRowFunctionFillsAnEmptiedList) {
    // The drawing holds no networks in this test. The names are simply handed on to the row
    // function, which need not find them.
    ZcArray<CString> nets;
    nets.append(L"A");
    nets.append(L"C");
    const ZcDbObjectId id = addTable(L"Канализация", false, nets);
    tqntSetTableDataWellGetItemInfoFunc(&twoRows);
    ZcDbObjectPointer<Table> table(id, ZcDb::kForRead);
    // Rows a stopped build left behind are gone before the function runs.
    Table::feature_table_data.append(Item());
    ASSERT_TRUE(Steps::start(*table.object()));
    EXPECT_EQ(g_call.calls, 1);
    // 0 and not 1: the leftover row was removed before the call and not after it.
    EXPECT_EQ(g_call.rowsOnEntry, 0);
    EXPECT_EQ(g_call.type, CString(L"Канализация"));
    EXPECT_EQ(g_call.all, 0);
    ASSERT_EQ(g_call.selected.size(), 2u);
    // The names arrive in the order in which they were selected.
    EXPECT_EQ(g_call.selected[1], CString(L"C"));
    EXPECT_EQ(Steps::items(*table.object()), 2);
    // In the order the function appended them.
    EXPECT_EQ(Table::feature_table_data[0].wellNumber, CString(L"К-1"));
    EXPECT_EQ(Table::feature_table_data[1].wellNumber, CString(L"К-2"));
    Steps::finish(*table.object());
    // finish empties the shared list, so the rows have to be checked before it.
    EXPECT_EQ(Table::feature_table_data.length(), 0);

    // The flag passes as 1 however it was set.
    ZcDbObjectPointer<Table> all(addTable(L"", true), ZcDb::kForRead);
    ASSERT_TRUE(Steps::start(*all.object()));
    EXPECT_EQ(g_call.all, 1);
    Steps::finish(*all.object());
}

TEST_F(WellTable, ARowFunctionAppendingNothingGivesAnEmptyTable) {
    tqntSetTableDataWellGetItemInfoFunc(&noRows);
    ZcDbObjectPointer<Table> table(addTable(L"", true), ZcDb::kForRead);
    // A function that gives no rows still makes a successful start. Only a missing function makes
    // it fail.
    EXPECT_TRUE(Steps::start(*table.object()));
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(Steps::items(*table.object()), 0);
    Steps::finish(*table.object());
    // The setter stores null too: no table again.
    tqntSetTableDataWellGetItemInfoFunc(nullptr);
    EXPECT_EQ(Table::feature_get_ItemInfo, nullptr);
    EXPECT_FALSE(Steps::start(*table.object()));
    // Still the one call from before: the refused start did not reach the old function.
    EXPECT_EQ(g_call.calls, 1);
}

TEST_F(WellTable, EveryFeatureOfARowHasItsValue) {
    ZcArray<Item> rows;
    // Called directly here, as a source of a filled row; no table takes part.
    twoRows(L"", 1, ZcArray<CString>(), rows);
    // The second row, where the tray is 0.25 * 2 = 0.5 and the chamber count is "3".
    const Item& item = rows[1];
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } texts[] = {
        {TqNt::kWellNumber, L"К-2"},
        {TqNt::kWellVertexType, L"Камера"},
        {TqNt::kWellBottomSlab, L"ПН10"},
        {TqNt::kWellSlabCount, L"1"},
        {TqNt::kWellChamberElement, L"КС10.9"},
        {TqNt::kWellChamberCount, L"3"},
        {TqNt::kWellCoverElement, L"1ПП10-1"},
        {TqNt::kWellCoverCount, L"1"},
        {TqNt::kWellNeckElement, L"КС7.3"},
        {TqNt::kWellNeckCount, L"2"},
        {TqNt::kWellBrickCourses, L"3"},
        {TqNt::kWellPieces, L"40"},
        {TqNt::kWellConcrete, L"B15"},
        {TqNt::kWellVolume, L"0.5"},
        {TqNt::kWellHatchType, L"Т(С250)"},
        {TqNt::kWellHatchCount, L"1"},
    };
    for (const auto& [name, text] : texts) {
        // A new variant for each feature, so a text left by the one before cannot pass for an
        // answer.
        COleVariant value;
        ASSERT_EQ(valueAt(item, name, value), 1) << std::wstring(name);
        ASSERT_EQ(value.vt, VT_BSTR) << std::wstring(name);
        EXPECT_EQ(CString(value.bstrVal), CString(text)) << std::wstring(name);
    }
    COleVariant volume;
    // The tray is the one feature here answered as a number; the others, counts included, are
    // texts.
    ASSERT_EQ(valueAt(item, TqNt::kWellConcreteTray, volume), 1);
    ASSERT_EQ(volume.vt, VT_R8);
    EXPECT_DOUBLE_EQ(volume.dblVal, 0.5);
    // Every feature the well table offers is one of these.
    for (const wchar_t* feature : TqNt::wellTableFeatures()) {
        // Going through the offered list catches a feature that was added there but has no branch
        // in the value function.
        COleVariant value;
        EXPECT_EQ(valueAt(item, feature, value), 1) << std::wstring(feature);
    }
    // An empty text is a value; a name that is no feature is not, and the
    // variant stays as it was.
    COleVariant empty;
    EXPECT_EQ(valueAt(Item(), TqNt::kWellHatchType, empty), 1);
    EXPECT_EQ(CString(empty.bstrVal), CString(L""));
    COleVariant kept(7.5);
    // Unlike in the element table, an unknown name gives 0 even when the variant already holds a
    // usable number.
    EXPECT_EQ(valueAt(item, L"Колодец - Диаметр", kept), 0);
    EXPECT_DOUBLE_EQ(kept.dblVal, 7.5);
    ZcDbObjectId none;
    // The answer is 1 although the id stays null: a row of this table leads to no drawing object.
    EXPECT_EQ(Steps::objectInfo(none), 1);
    EXPECT_TRUE(none.isNull());
}

TEST_F(WellTable, TheFeaturesAreDeclaredInRowOrder) {
    TqDbTableStyle style;
    Table::makeDefaultTableStyle(&style);
    // Declares the table's features in the feature data of the style, where they keep the order of
    // their declaration.
    Table::connectToTableStyleData(style.featureData());
    const TqStFeatureData& data = style.featureData();
    // 17 features against the 16 columns of the default style: the vertex type is declared but has
    // no column.
    ASSERT_EQ(data.valueCount(), 17);
    const wchar_t* order[] = {TqNt::kWellNumber, TqNt::kWellVertexType, TqNt::kWellConcreteTray};
    // The first three names and the last one are compared, together with the count.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data.valueAt(i)->name(), CString(order[i])) << i;
    EXPECT_EQ(data.valueAt(16)->name(), CString(TqNt::kWellHatchCount));
}

TEST_F(WellTable, TheDefaultStyle) {
    TqDbTableStyle style;
    Table::makeDefaultTableStyle(&style);
    // An ASSERT, because the loop below reads the columns up to index 15.
    ASSERT_EQ(style.count(), 16);
    EXPECT_TRUE(style.canBeSorted());
    EXPECT_FALSE(style.canBeShifted());
    EXPECT_DOUBLE_EQ(style.headerRowHeight(), 100);
    const struct {
        const wchar_t* upper;
        const wchar_t* feature;
    } columns[] = {
        {L"", TqNt::kWellNumber},
        {L"Днище", TqNt::kWellConcreteTray},
        {L"Днище", TqNt::kWellBottomSlab},
        {L"Днище", TqNt::kWellSlabCount},
        {L"Рабочая часть", TqNt::kWellChamberElement},
        {L"Рабочая часть", TqNt::kWellChamberCount},
        {L"Перекрытие", TqNt::kWellCoverElement},
        {L"Перекрытие", TqNt::kWellCoverCount},
        {L"Горловина", TqNt::kWellNeckElement},
        {L"Горловина", TqNt::kWellNeckCount},
        {L"Кирпичная кладка", TqNt::kWellBrickCourses},
        {L"Кирпичная кладка", TqNt::kWellPieces},
        {L"Бетон", TqNt::kWellConcrete},
        {L"Бетон", TqNt::kWellVolume},
        {L"Люк", TqNt::kWellHatchType},
        {L"Люк", TqNt::kWellHatchCount},
    };
    for (int i = 0; i < 16; ++i) {
        const TqRsTableStyleColumn* column = style.at(i);
        EXPECT_EQ(column->upperHeaderText(), CString(columns[i].upper)) << i;
        // The header repeats the name of the feature, so the same table entry serves for both
        // checks.
        EXPECT_EQ(column->headerText(), CString(columns[i].feature)) << i;
        // The content of a column may hold more than the feature's name, so the name is searched
        // for in it; Find gives -1 when it is absent.
        EXPECT_NE(column->contentValue().Find(columns[i].feature), -1) << i;
        // The well number in column 0 is written horizontally, the other fifteen headers
        // vertically.
        EXPECT_EQ(column->isVerticalHeaderText(), i > 0) << i;
        // The vertex type has no column.
        EXPECT_NE(column->headerText(), CString(TqNt::kWellVertexType)) << i;
    }
}

TEST_F(WellTable, SettersMarkOnlyChanges) {
    Table table;
    EXPECT_EQ(table.name(), CString(L"Таблица колодцев"));
    EXPECT_EQ(table.documentType(), 413);
    ZcArray<CString> nets;
    nets.append(L"A");
    struct Step {
        const char* what;
        std::function<void()> set;
        bool marks;
    };
    // The steps build on each other. The flag is stored as 0 or 1, so after setting 3 a 1 changes
    // nothing, while going back to 0 does.
    const Step steps[] = {
        {"type", [&] { table.setNetType(L"Вода"); }, true},
        {"same type", [&] { table.setNetType(L"Вода"); }, false},
        {"all", [&] { table.setSelectAllNet(3); }, true},
        {"all again", [&] { table.setSelectAllNet(1); }, false},
        {"nets", [&] { table.setSelectedNets(nets); }, true},
        {"same nets", [&] { table.setSelectedNets(nets); }, false},
        {"none", [&] { table.setSelectAllNet(0); }, true},
    };
    for (const Step& step : steps) {
        // Without this the mark of an earlier step would still be there when a "same" step is
        // checked.
        table.setNeedUpdate(false);
        step.set();
        EXPECT_EQ(table.isNeedUpdate(), step.marks) << step.what;
    }
}

TEST_F(WellTable, FilingRoundTripNewerVersionAndDamagedCount) {
    Table table;
    table.setNetType(L"Вода");
    table.setSelectAllNet(1);
    ZcArray<CString> nets;
    nets.append(L"A");
    nets.append(L"B");
    table.setSelectedNets(nets);
    ZcDbDwgFiler filer;
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    // Takes the filer back to its first field for reading.
    filer.rewind();
    Table read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.netType(), CString(L"Вода"));
    EXPECT_EQ(read.selectAllNets(), 1);
    ASSERT_EQ(read.selectedNets().length(), 2);
    EXPECT_EQ(read.selectedNets()[0], CString(L"A"));
    EXPECT_EQ(read.name(), CString(L"Таблица колодцев"));

    ZcDbDwgFiler newer;
    // Writes the base class part alone, past the override, so that the version number of the
    // table's own part can be chosen here.
    ASSERT_EQ(static_cast<const TqDbTableData&>(table).TqDbTableData::dwgOutFields(&newer),
              Zcad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    Table refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);

    ZcDbDwgFiler damaged;
    ASSERT_EQ(static_cast<const TqDbTableData&>(table).TqDbTableData::dwgOutFields(&damaged),
              Zcad::eOk);
    // A version the table reads, followed by the type, the flag and the number of names. Unlike
    // the element table, this one files no network id in between.
    damaged.writeUInt32(1);
    damaged.writeString(L"Газ");
    damaged.writeBool(true);
    // The count promises a million names, but the data ends here.
    damaged.writeInt32(1000000);
    damaged.rewind();
    Table bad;
    EXPECT_NE(bad.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_EQ(bad.selectedNets().length(), 0);
    // "Газ" and the true flag stood before the bad count and could be read, yet the table keeps
    // neither: a failed read leaves these members at their defaults.
    EXPECT_EQ(bad.netType(), CString(L""));
    EXPECT_EQ(bad.selectAllNets(), 0);
}

TEST_F(WellTable, ItsRowsGoToAWorkbookAndAHostTable) {
    // Stands behind the drive V: for the whole test, so it comes before the document and the book
    // that use files there.
    const tqtest::DriveFolder drive;
    // The rows come from this function, so the test needs no networks in the drawing.
    tqntSetTableDataWellGetItemInfoFunc(&twoRows);
    auto* style = new TqDbTableStyle();
    Table::makeDefaultTableStyle(style);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    {
        auto* host = new ZcDbTableStyle();
        // Text heights are set for the three kinds of cell a host table has, so that its texts
        // have a size to draw with.
        for (const wchar_t* cell : {L"_TITLE", L"_HEADER", L"_DATA"})
            host->setTextHeight(3.0, cell);
        const ZcDbObjectId hostId = tqtest::addObject(db(), host);
        ZcDbObjectPointer<TqDbTableStyle> stored(styleId, ZcDb::kForWrite);
        stored->setAcadTableStyle(hostId);
    }
    const ZcDbObjectId id = addTable(L"Канализация", true);
    {
        ZcDbObjectPointer<Table> table(id, ZcDb::kForWrite);
        // The table is closed at the end of this scope, ready to be opened for reading below.
        table->TqDbStyleEntity::setStyleId(styleId);
    }
    {
        TqUtExcelDocument document;
        ASSERT_EQ(document.init(0, L"", L"Колодцы", L""), 1);
        {
            ZcDbObjectPointer<Table> stored(id, ZcDb::kForRead);
            ASSERT_EQ(stored.openStatus(), Zcad::eOk);
            EXPECT_TRUE(stored->createExcelSheet(document));
        }
        EXPECT_EQ(document.save(L"V:\\wells.xlsx", 1), 1);
        // Ends the work with the document before the saved file is opened again.
        document.quit();
    }
    ASSERT_TRUE(std::filesystem::exists(drive.folder / "wells.xlsx"));
    tqtest::SavedBook book(L"V:\\wells.xlsx");
    ASSERT_TRUE(book.sheet);
    EXPECT_EQ(book.text(1, 1), L"Таблица колодцев");
    // This column has no upper header, so its own header begins on row 2, the upper header row.
    EXPECT_EQ(book.text(2, 1), L"Номер колодца по плану");
    EXPECT_EQ(book.text(2, 2), L"Днище");
    // Row 3 holds the headers. Column 3 is the second of the columns under "Днище", which begins
    // at column 2.
    EXPECT_EQ(book.text(3, 3), L"Плита днища");
    // A shared upper header stands over the first of its columns.
    EXPECT_EQ(book.text(2, 15), L"Люк");
    EXPECT_EQ(book.text(3, 16), L"К-во люков");
    EXPECT_EQ(book.text(4, 1), L"К-1");
    // The style has no shift, so a row takes a single sheet row: the two stand on rows 4 and 5,
    // and row 6 is free.
    EXPECT_EQ(book.text(5, 1), L"К-2");
    EXPECT_EQ(book.text(5, 5), L"КС10.9");
    EXPECT_EQ(book.text(4, 15), L"Т(С250)");
    EXPECT_EQ(book.text(6, 1), L"");
    EXPECT_TRUE(Table::feature_table_data.length() == 0);

    ZcDbObjectIdArray hosts;
    {
        ZcDbObjectPointer<Table> stored(id, ZcDb::kForWrite);
        ASSERT_TRUE(stored->createAcadTable(true));
        // The ids are copied before the table closes, and the host table is opened through them
        // afterwards.
        hosts = stored->acadTableIdArray();
    }
    ASSERT_GE(hosts.length(), 1);
    ZcDbObjectPointer<ZcDbTable> host(hosts[0], ZcDb::kForRead);
    ASSERT_EQ(host.openStatus(), Zcad::eOk);
    // Title, upper headers and headers make 3, and two unshifted rows add one each, 5 in all.
    EXPECT_EQ(host->numRows(), 3 + 2);
    EXPECT_EQ(host->numColumns(), 16);
}

}  // namespace welltabletest
