// The three site-plan statements: their class rows and filing, their
// default table styles against the column tables, their features and the
// expression storage of their style node, their rows from the settings
// sections and the pavement hatches, and the pavement statement as a
// workbook and as a host table.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "cvtesting.h"
#include "support/drawingtesting.h"
#include "support/hostsessiontesting.h"
#include "support/workbooktesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqbase/tqbssettingsdictionary.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonarchitectural.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonlandscape.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonpavement.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutexceldocument.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/rx/zrxabort.h"

namespace {

using Architectural = TqDbTableDataCivilCommonArchitectural;
using Landscape = TqDbTableDataCivilCommonLandscape;
using Pavement = TqDbTableDataCivilCommonPavement;

// The build steps of a statement, within reach.
struct Steps : TqDbTableData {
    // Naming the member through Steps meets the rule for reaching a protected member from a
    // derived class, while the pointer keeps the type of a TqDbTableData member, so it can be
    // called on any statement. No Steps object is made and no statement is cast to one.
    static bool start(const TqDbTableData& t) { return (t.*(&Steps::startCreateTable))(nullptr); }
    // The count holds between start and finish: the tests read it right after a start, and after a
    // finish it is back to 0.
    static int items(const TqDbTableData& t) { return (t.*(&Steps::itemCount))(); }
    static void finish(const TqDbTableData& t) { (t.*(&Steps::finishCreateTable))(nullptr); }
};

// Turns a variant into text so that the tests can compare features of different types with plain
// strings. A double is given with three decimals, so an area of 15 reads "15.000", while an
// integer 15 would read "15"; the form of the text therefore also shows which type the feature
// handed back.
std::wstring variantText(const COleVariant& value) {
    wchar_t text[64] = L"";
    switch (value.vt) {
        case VT_BSTR:
            // A null BSTR stands for an empty string, and a std::wstring must not be built from a
            // null pointer.
            return value.bstrVal ? std::wstring(value.bstrVal) : std::wstring();
        case VT_R8:
            std::swprintf(text, 64, L"%.3f", value.dblVal);
            return text;
        case VT_I4:
        case VT_INT:
            return std::to_wstring(value.lVal);
        default:
            // A type not handled above, an unset variant included, gets a mark of its own, so it
            // is not mistaken for an empty text.
            return L"<empty>";
    }
}

// Fixture for the three statements on a loaded site plan. The rows of a build and the current item
// are static, shared by the statements of a class and outliving any table object, so the helpers
// here set them up for a test and TearDown puts them back.
struct Statements : cvtest::LoadedSitePlan {
    // A failed ASSERT leaves a test before its Steps::finish, with rows still in the static
    // tables. They are emptied here so that the next test, several of which expect no rows at
    // first, starts clean whatever happened before. The base's part comes last, after the
    // statements' own state is gone.
    void TearDown() override {
        TqDbTableData::setCurrentItem(0);
        Architectural::feature_table_data.clear();
        Landscape::feature_table_data.clear();
        Pavement::feature_table_data.clear();
        cvtest::LoadedSitePlan::TearDown();
    }
    // The value of a feature for a row, as text; "<none>" when none is given.
    template <class Table>
    static std::wstring value(int item, const wchar_t* name) {
        // The feature getter takes a name but no row; it reads the row from the static current
        // item, which must be set before the call. The setting remains after the call, so a later
        // direct call of a getter has to set its own item.
        TqDbTableData::setCurrentItem(item);
        COleVariant v;
        if (!Table::layout_FeatureGetValue(name, v, nullptr)) return L"<none>";
        return variantText(v);
    }
    // Writes a settings section as the outside command modules do.
    void section(const wchar_t* path,
                 std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> texts,
                 std::initializer_list<std::pair<const wchar_t*, int>> counts) {
        // Keys are written one by one into the section, and those already there stay. Tests count
        // on this: a second call may change one count and leave the rows of the first call in
        // place. For a section free of earlier keys, clear it first or use writeWhole.
        TqBsSettingsDictionary dictionary(db());
        ASSERT_EQ(dictionary.setSection(path, true), Zcad::eOk);
        for (const auto& [key, text] : texts) ASSERT_TRUE(dictionary.write(key, CString(text)));
        // Counts go in as integers and row fields as texts. The type matters to the reader: a row
        // key that holds an integer does not count as a written row.
        for (const auto& [key, count] : counts) ASSERT_TRUE(dictionary.write(key, count));
    }
    // Writes a settings section whole, its texts and counts in one record,
    // as a program that writes many rows does (the dictionary writes a key
    // through the whole section).
    void writeWhole(const wchar_t* path,
                    const std::vector<std::pair<std::wstring, std::wstring>>& texts,
                    const std::vector<std::pair<std::wstring, int>>& counts) {
        // Replaces the content of the section's record in one go, so keys of an earlier call are
        // gone afterwards, unlike with section(). The random test needs this, since each of its
        // rounds expects only its own rows.
        TqBsSettingsDictionary dictionary(db());
        ASSERT_EQ(dictionary.setSection(path, true), Zcad::eOk);
        // An empty node on the stack to hang the chain on, so that the first pair is appended like
        // the others. Only head.rbnext, the first node from the heap, may be handed on or
        // released.
        resbuf head{};
        resbuf* last = &head;
        // Each call appends a chain of two nodes, a key and its value, and then walks to its end.
        // As `last` stays on the tail between calls, building the chain takes time in proportion
        // to its length, not to its square.
        const auto append = [&last](resbuf* pair) {
            last->rbnext = pair;
            while (last->rbnext) last = last->rbnext;
        };
        // A pair is the key as a string of group code 1, followed by its value: code 90 for a
        // 32-bit integer, code 1 again for a text. The closing 0 ends the argument list and is not
        // stored.
        for (const auto& [key, count] : counts) append(zcutBuildList(1, key.c_str(), 90, count, 0));
        for (const auto& [key, text] : texts)
            append(zcutBuildList(1, key.c_str(), 1, text.c_str(), 0));
        ZcDbObjectPointer<ZcDbXrecord> record(dictionary.keyId(), ZcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Zcad::eOk);
        // An EXPECT and not an ASSERT, so that the chain is still released below when the record
        // refuses it.
        EXPECT_EQ(record->setFromRbChain(head.rbnext), Zcad::eOk);
        zcutRelRb(head.rbnext);
    }
    // A square hatch of the area, with the pavement data when `items` holds any.
    ZcDbObjectId hatch(double area, resbuf* items) {
        // The side is the root of the area, so the square measures the area asked for up to
        // rounding: 20 gives a side of about 4.472, and the statement's "20.000" still matches at
        // three decimals.
        const double side = std::sqrt(area);
        auto* h = new ZcDbHatch();
        h->appendLoop(ZcDbHatch::kExternal,
                      {ZcGePoint2d(0, 0), ZcGePoint2d(side, 0), ZcGePoint2d(side, side),
                       ZcGePoint2d(0, side)},
                      {});
        if (items) {
            // Extended data may only name a registered application, so the name is registered
            // before setXData. This runs for every hatch with data, and a name registered by an
            // earlier hatch must answer eOk as well.
            EXPECT_EQ(zcdbRegApp(db(), Pavement::kPavementApplication), Zcad::eOk);
            resbuf* xdata = zcutBuildList(1001, Pavement::kPavementApplication, 0);
            // The items are linked behind the application's node, so zcutRelRb below releases them
            // together with it. The hatch helper thus takes over the chain passed in, and the
            // caller must not release or reuse it.
            xdata->rbnext = items;
            EXPECT_EQ(h->setXData(xdata), Zcad::eOk);
            zcutRelRb(xdata);
        }
        return tqtest::addToModelSpace(db(), h);
    }
    static resbuf* pavementItems(const wchar_t* type, const wchar_t* name, int position,
                                 const wchar_t* note) {
        // The order is fixed: type, name, position, note, with code 1000 for strings and 1071 for
        // the 32-bit position. The chain belongs to the caller until it is passed to hatch().
        return zcutBuildList(1000, type, 1000, name, 1071, position, 1000, note, 0);
    }
};

// Checks what the host knows of the classes at run time, looked up by name, and then the default
// name and document type of a fresh object of each class.
TEST_F(Statements, ClassRowsNamesAndDocumentTypes) {
    struct Case {
        const wchar_t* cls;
        const wchar_t* dxf;
        const wchar_t* description;
    } cases[] = {
        {L"TqDbTableDataCivilCommonPavement", L"TQDBTABLEDATACIVILCOMMONPAVEMENT",
         L"Класс ведомости генплана - Тротуары, дорожки и площадки"},
        {L"TqDbTableDataCivilCommonArchitectural", L"TQDBTABLEDATACIVILCOMMONARCHITECTURAL",
         L"Класс ведомости генплана - Малые архитектурные формы"},
        {L"TqDbTableDataCivilCommonLandscape", L"TQDBTABLEDATACIVILCOMMONLANDSCAPE",
         L"Класс ведомости генплана - Элементы озеленения"},
    };
    // The same run of 24 blanks parts the fields of the application name. The name is compared
    // whole, so a blank more or less fails the test.
    const std::wstring filler(24, L' ');
    for (const Case& c : cases) {
        const ZcRxClass* cls = zcrxFindZcRxClass(c.cls);
        ASSERT_NE(cls, nullptr) << c.cls;
        EXPECT_STREQ(cls->parentName(), L"TqDbTableData");
        EXPECT_STREQ(cls->dxfName(), c.dxf);
        EXPECT_EQ(cls->proxyFlags(), 3071);
        EXPECT_EQ(std::wstring(cls->appName()),
                  L"\"TqSitePlanObjects" + filler + L"|Product Desc:     " + c.description +
                      filler + L"|Company:          Velmora" + filler +
                      L"|WEB Address:      www.tarvina.ru\"");
    }
    Pavement pavement;
    Architectural architectural;
    Landscape landscape;
    EXPECT_EQ(pavement.name(), CString(L"Ведомость тротуаров, дорожек и площадок"));
    EXPECT_EQ(architectural.name(), CString(L"Ведомость малых архитектурных форм"));
    EXPECT_EQ(landscape.name(), CString(L"Ведомость элементов озеленения"));
    EXPECT_EQ(pavement.documentType(), 312);
    EXPECT_EQ(architectural.documentType(), 313);
    EXPECT_EQ(landscape.documentType(), 314);
    // A copy keeps the base.
    architectural.setName(L"Своя");
    // The name was changed before the copy, so a copy constructor that leaves the base at its
    // defaults would show the standard name here.
    Architectural copy(architectural);
    EXPECT_EQ(copy.name(), CString(L"Своя"));
}

TEST_F(Statements, FilingRoundTripAndANewerVersionChangesNothing) {
    Landscape table;
    table.setName(L"Озеленение квартала");
    ZcDbDwgFiler out;
    ASSERT_EQ(table.dwgOutFields(&out), Zcad::eOk);
    // The base's part, then the version as an unsigned 32-bit word.
    out.rewind();
    Landscape scratch;
    // The qualified call bypasses the override and reads the base's part alone, which leaves the
    // filer right before the statement's own version word.
    ASSERT_EQ(scratch.TqDbTableData::dwgInFields(&out), Zcad::eOk);
    std::uint32_t version = 0;
    ASSERT_EQ(out.readUInt32(&version), Zcad::eOk);
    EXPECT_EQ(version, 1u);
    // Nothing follows the version, so the statement files no field of its own. Adding one changes
    // this layout and needs a look at the version check too.
    EXPECT_EQ(out.bytesLeft(), 0u);
    out.rewind();
    Landscape back;
    ASSERT_EQ(back.dwgInFields(&out), Zcad::eOk);
    EXPECT_EQ(back.name(), CString(L"Озеленение квартала"));

    // Two bad streams: with cut 0 the base's part is whole but is followed by version 2; with cut
    // 1 the stream ends halfway through the base's part and has no version at all.
    for (int cut : {0, 1}) {
        ZcDbDwgFiler bad;
        table.TqDbTableData::dwgOutFields(&bad);
        if (cut) {
            std::vector<std::uint8_t> bytes = bad.bytes();
            bytes.resize(bytes.size() / 2);
            bad.setBytes(bytes);
        } else {
            bad.writeUInt32(2);
        }
        bad.rewind();
        Landscape kept;
        const Zcad::ErrorStatus es = kept.dwgInFields(&bad);
        // Only the newer version has a set error code; a stream that ends early may fail with any
        // error other than eOk.
        if (!cut) EXPECT_EQ(static_cast<int>(es), 301);
        EXPECT_NE(es, Zcad::eOk);
        // In the first case the base's part reads well and carries the other name. A reader that
        // put it into the object before checking the version would fail here, so the reading must
        // leave the object untouched until all of it has succeeded.
        EXPECT_EQ(kept.name(), CString(L"Ведомость элементов озеленения")) << cut;
    }
}

TEST_F(Statements, DefaultTableStylesHoldTheColumnTables) {
    // A column as the style should build it. `kind` and `feature` are the arguments from which the
    // cell's content string is formed; `left` and `emptyCell` mark the columns that depart from
    // the defaults of a new column.
    struct Column {
        const wchar_t* header;
        int kind;
        const wchar_t* feature;
        double width;
        bool left;
        bool emptyCell;
    };
    struct Case {
        void (*make)(TqDbTableStyle*);
        double headerHeight;
        std::vector<Column> columns;
    };
    const std::vector<Case> cases = {
        {&Architectural::makeDefaultTableStyle,
         15.0,
         {{L"Поз.", 0, L"Позиционное обозначание", 10.0, false, false},
          {L"Обозначение", 1, L"Обозначение", 60.0, false, false},
          {L"Наименование", 1, L"Наименование", 60.0, true, false},
          {L"Кол.", 0, L"Количество", 10.0, false, false},
          {L"Примечание", 1, L"Примечание", 45.0, true, false}}},
        {&Landscape::makeDefaultTableStyle,
         15.0,
         {{L"Поз.", 0, L"Позиционное обозначание", 10.0, false, false},
          {L"Наименование породы или вида насаждения", 1, L"Наименование", 85.0, true, false},
          {L"Возраст, лет", 0, L"Возраст", 15.0, false, true},
          {L"Кол.", 0, L"Количество", 15.0, false, false},
          {L"Примечание", 1, L"Примечание", 60.0, true, false}}},
        {&Pavement::makeDefaultTableStyle,
         20.0,
         {{L"Поз.", 0, L"Позиционное обозначание", 10.0, false, false},
          {L"Наименование", 1, L"Наименование", 105.0, true, false},
          {L"Тип", 1, L"Тип покрытия", 10.0, false, false},
          {L"Площадь покрытия, м2.", 8, L"Площадь покрытия", 30.0, false, false},
          {L"Примечание", 1, L"Примечание", 30.0, true, false}}},
    };
    // A column as constructed supplies the expected justification and empty-value mode where the
    // table above asks for nothing special, so the test does not repeat those defaults.
    const TqRsTableStyleColumn plain;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        TqDbTableStyle style;
        // A column left from before is dropped by the reset.
        style.append(new TqRsTableStyleColumn());
        // Both flags are set to the opposite of what is expected, so the checks below pass only if
        // the maker sets them itself.
        style.setCanBeSorted(false);
        style.setCanBeShifted(true);
        cases[k].make(&style);
        EXPECT_TRUE(style.canBeSorted()) << k;
        EXPECT_FALSE(style.canBeShifted()) << k;
        EXPECT_EQ(style.headerRowHeight(), cases[k].headerHeight) << k;
        ASSERT_EQ(style.count(), 5) << k;
        for (int i = 0; i < 5; ++i) {
            const Column& want = cases[k].columns[static_cast<std::size_t>(i)];
            const TqRsTableStyleColumn* column = style.at(i);
            EXPECT_EQ(column->headerText(), CString(want.header)) << k << " " << i;
            EXPECT_EQ(column->contentValue(), tqstDefaultValueFormatString(want.kind, want.feature))
                << k << " " << i;
            // The content is compared with the output of the same function the test calls; were
            // that empty on both sides, the comparison would still pass, so emptiness is checked
            // apart.
            EXPECT_FALSE(column->contentValue().IsEmpty()) << k << " " << i;
            EXPECT_EQ(column->width(), want.width) << k << " " << i;
            EXPECT_EQ(column->textJustificationMode(),
                      want.left ? TqSt::kTextJustifyLeft : plain.textJustificationMode())
                << k << " " << i;
            EXPECT_EQ(column->emptyValueMode(),
                      want.emptyCell ? TqSt::kTableUnknownValueEmptyCell : plain.emptyValueMode())
                << k << " " << i;
        }
    }
    // The drawing's standard statement styles are these.
    for (int type :
         {TqCv::kStyleTablePavement, TqCv::kStyleTableArchitectural, TqCv::kStyleTableLandscape}) {
        const ZcDbObjectId id = TqCvStyleManager::instance().styleStandard(type, db());
        ZcDbObjectPointer<TqDbTableStyle> style(id, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << type;
        EXPECT_EQ(style->name(), CString(L"Стандартный"));
        ASSERT_EQ(style->count(), 5) << type;
        EXPECT_EQ(style->at(0)->headerText(), CString(L"Поз."));
        EXPECT_EQ(style->headerRowHeight(), type == TqCv::kStyleTablePavement ? 20.0 : 15.0);
    }
}

// Marks the expression storage of each statement's style node, then connects each statement to
// feature data and looks for its own mark. Afterwards the pavement's node is first erased and then
// taken out of its parent, and connecting must still give the six features.
TEST_F(Statements, FeaturesAndTheExpressionStorageOfTheNode) {
    struct Case {
        void (*connect)(TqStFeatureData&);
        std::vector<const wchar_t*> names;
        int type;
    } cases[] = {
        {&Architectural::connectToTableStyleData,
         {L"Номер строки", L"Позиционное обозначание", L"Обозначение", L"Наименование",
          L"Количество", L"Примечание"},
         TqCv::kStyleTableArchitectural},
        {&Landscape::connectToTableStyleData,
         {L"Номер строки", L"Позиционное обозначание", L"Наименование", L"Возраст", L"Количество",
          L"Примечание"},
         TqCv::kStyleTableLandscape},
        {&Pavement::connectToTableStyleData,
         {L"Номер строки", L"Позиционное обозначание", L"Наименование", L"Тип покрытия",
          L"Площадь покрытия", L"Примечание"},
         TqCv::kStyleTablePavement},
    };
    // Each node's storage marked with an expression of its own.
    auto mark = [](int type) { return CString(L"_Метка") + tqutIntToStr(type, 0); };
    for (const Case& c : cases) {
        // The storage is open for writing only within this turn of the loop. It has to be closed
        // again before the connections below read it.
        ZcDbObjectPointer<TqDbExpressionStorage> storage(
            TqCvStyleManager::instance().styleExpressionStorage(c.type, db()), ZcDb::kForWrite);
        ASSERT_EQ(storage.openStatus(), Zcad::eOk) << c.type;
        ASSERT_NE(storage->append(mark(c.type)), nullptr);
    }
    for (const Case& c : cases) {
        TqStFeatureData data;
        c.connect(data);
        // At least six and not exactly six: the checks below concern the six named features, which
        // must come first and in this order. The ASSERT also keeps the indexing in range.
        ASSERT_GE(data.valueCount(), 6);
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(data.valueAt(i), nullptr);
            EXPECT_EQ(data.valueAt(i)->name(), CString(c.names[static_cast<std::size_t>(i)]));
            EXPECT_EQ(data.valueUseInEditor(i), 1);
            EXPECT_EQ(data.valueIsExpression(i), 0);
        }
        EXPECT_NE(data.featureGetValueFunc(), nullptr);
        // The node's storage is attached (the pavement's holds its volume).
        EXPECT_NE(data.expressionStorage(), nullptr) << c.type;
        // A copy of its own node's storage (the pavement's holds its volume too).
        ASSERT_NE(data.expressionStorage(), nullptr);
        // One expression is the mark appended above; the pavement's storage has its volume
        // besides, which makes two.
        EXPECT_EQ(data.expressionStorage()->count(), c.type == TqCv::kStyleTablePavement ? 2 : 1);
        // Each mark must be found in the storage of its own type and in no other, so a statement
        // connected to a neighbour's node fails here even though the count of expressions may
        // agree.
        for (const Case& other : cases)
            EXPECT_EQ(data.expressionStorage()->at(mark(other.type)) != nullptr,
                      other.type == c.type)
                << c.type << " " << other.type;
        // Connected again, nothing doubles.
        const int count = data.valueCount();
        c.connect(data);
        EXPECT_EQ(data.valueCount(), count);
    }

    // A node that does not open (erased, still listed), or a node missing:
    // no storage, no stop.
    zrx::clearAbortLog();
    // The id is fetched while the node is still in order, as it is needed both to erase the node
    // and later to remove its entry from the parent.
    const ZcDbObjectId nodeId =
        TqCvStyleManager::instance().styleRoot(TqCv::kStyleTablePavement, db());
    {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        ASSERT_EQ(node->erase(), Zcad::eOk);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> erased(nodeId, ZcDb::kForRead);
        // Confirms the state the case is about: the id is still known but the node no longer
        // opens.
        ASSERT_NE(erased.openStatus(), Zcad::eOk);
        TqStFeatureData data;
        Pavement::connectToTableStyleData(data);
        EXPECT_EQ(data.valueCount(), 6);
        EXPECT_EQ(data.expressionStorage(), nullptr);
    }
    {
        const ZcDbObjectId tablesId =
            TqCvStyleManager::instance().styleRoot(TqCv::kStyleCommonTable, db());
        ZcDbObjectPointer<TqDbTreeNode> tables(tablesId, ZcDb::kForWrite);
        ASSERT_EQ(tables.openStatus(), Zcad::eOk);
        // The second case: with the entry gone from the parent, the lookup by key finds nothing,
        // instead of finding a node that does not open.
        tables->remove(nodeId);
        EXPECT_FALSE(tables->isKeyExist(TqCvStyleManager::kNodeKey_Common_Table_Pavement));
    }
    TqStFeatureData data;
    Pavement::connectToTableStyleData(data);
    EXPECT_EQ(data.valueCount(), 6);
    EXPECT_EQ(data.expressionStorage(), nullptr);
    // The log was emptied before the node was erased, so an abort raised by either connection
    // would be seen here.
    EXPECT_TRUE(zrx::abortLog().empty());
}

// Goes through one life of the rows: none without a section, built and ordered by start, read
// through the features, dropped by finish, and none again when the count is 0.
TEST_F(Statements, ArchitecturalRowsOrderedByPositionAndNumbered) {
    Architectural table;
    // No section: no rows.
    ASSERT_TRUE(Steps::start(table));
    EXPECT_EQ(Steps::items(table), 0);
    Steps::finish(table);

    section(L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_MAF",
            {{L"NumberMAF_0", L"5"},
             {L"MarkMAF_0", L"М-0"},
             {L"NameMAF_0", L"Скамья"},
             {L"CountMAF_0", L"4"},
             {L"CntnsMAF_0", L"у входа"},
             {L"NumberMAF_1", L"2"},
             {L"NameMAF_1", L"Урна"},
             {L"CountMAF_1", L"x"},
             {L"NumberMAF_2", L"2"},
             {L"NameMAF_2", L"Фонарь"},
             {L"CountMAF_2", L"12"}},
            {{L"Count_MAF", 3}});
    EXPECT_EQ(table.approximateItemCount(), 3);
    // approximateItemCount has just answered 3, yet the static rows are still empty: it counts
    // from the section without building, so it can be asked at any time.
    EXPECT_TRUE(Architectural::feature_table_data.empty());
    ASSERT_TRUE(Steps::start(table));
    ASSERT_EQ(Steps::items(table), 3);
    // Items 1, 2, 0 numbered 1 to 3.
    const wchar_t* names[] = {L"Урна", L"Фонарь", L"Скамья"};
    // The positions written are 5, 2 and 2. Sorting puts the two rows at 2 first, in the order the
    // section holds them, and the row at 5 last; row numbers are given after the sorting, so they
    // follow the new order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(value<Architectural>(i, L"Номер строки"), std::to_wstring(i + 1));
        EXPECT_EQ(value<Architectural>(i, L"Наименование"), names[i]);
    }
    EXPECT_EQ(value<Architectural>(0, L"Позиционное обозначание"), L"2");
    EXPECT_EQ(value<Architectural>(2, L"Позиционное обозначание"), L"5");
    EXPECT_EQ(value<Architectural>(2, L"Обозначение"), L"М-0");
    EXPECT_EQ(value<Architectural>(2, L"Количество"), L"4");
    EXPECT_EQ(value<Architectural>(2, L"Примечание"), L"у входа");
    // A number that does not parse and a missing key keep the new-row values.
    EXPECT_EQ(value<Architectural>(0, L"Количество"), L"-1");
    EXPECT_EQ(value<Architectural>(0, L"Обозначение"), L"");
    // A name it does not know: a value left as it was, result 1.
    TqDbTableData::setCurrentItem(0);
    // The variant starts with a value of its own, so the test can tell a getter that leaves it
    // alone from one that clears it.
    COleVariant untouched(7);
    EXPECT_EQ(Architectural::layout_FeatureGetValue(L"Нет такого", untouched, nullptr), 1);
    EXPECT_EQ(variantText(untouched), L"7");
    Steps::finish(table);
    EXPECT_EQ(Steps::items(table), 0);
    // A count of 0 gives none.
    section(L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_MAF", {}, {{L"Count_MAF", 0}});
    // The keys of the three rows are still in the section, as only the count was written over; the
    // count alone decides that no row is made.
    EXPECT_EQ(table.approximateItemCount(), 0);
}

TEST_F(Statements, LandscapeRowsOfThreeGroups) {
    section(L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_Ozel",
            {{L"NumberTB_0", L"3"},
             {L"NameTB_0", L"Липа"},
             {L"OldTB_0", L"5"},
             {L"CountTB_0", L"8"},
             {L"CntnsTB_0", L"саженцы"},
             {L"NumberL_0", L"1"},
             {L"NameL_0", L"Газон"},
             {L"AreaL_0", L"120"},
             {L"CntnsL_0", L"партерный"},
             // The third group is not counted.
             {L"NumberFB_0", L"0"},
             {L"NameFB_0", L"Цветник"},
             {L"AreaFB_0", L"9"}},
            {{L"Count_TB", 1}, {L"Count_L", 1}, {L"Count_FB", 0}});
    Landscape table;
    ASSERT_TRUE(Steps::start(table));
    // The flower bed has position 0 and would stand first if it were read; its group's count of 0
    // keeps it out though its keys are there.
    ASSERT_EQ(Steps::items(table), 2);
    // The lawn (position 1) first: no age, its area as the quantity.
    EXPECT_EQ(value<Landscape>(0, L"Наименование"), L"Газон");
    // For a lawn the getter reports that it has no value, which differs from an empty text. The
    // style's age column is the one set to leave the cell empty for an unknown value.
    EXPECT_EQ(value<Landscape>(0, L"Возраст"), L"<none>");
    EXPECT_EQ(value<Landscape>(0, L"Количество"), L"120");
    EXPECT_EQ(value<Landscape>(0, L"Примечание"), L"партерный");
    EXPECT_EQ(value<Landscape>(0, L"Номер строки"), L"1");
    EXPECT_EQ(value<Landscape>(1, L"Наименование"), L"Липа");
    EXPECT_EQ(value<Landscape>(1, L"Возраст"), L"5");
    EXPECT_EQ(value<Landscape>(1, L"Количество"), L"8");
    EXPECT_EQ(value<Landscape>(1, L"Позиционное обозначание"), L"3");
    EXPECT_EQ(value<Landscape>(1, L"Номер строки"), L"2");
    Steps::finish(table);

    // An area with a decimal point does not parse: the quantity stays −1.
    section(L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_Ozel", {{L"AreaL_0", L"12.5"}},
            {{L"Count_TB", 0}});
    ASSERT_TRUE(Steps::start(table));
    // Count_L was not written again and is still 1, so with the trees set to 0 the lawn is the one
    // row left.
    ASSERT_EQ(Steps::items(table), 1);
    EXPECT_EQ(value<Landscape>(0, L"Количество"), L"-1");
    Steps::finish(table);
    EXPECT_EQ(table.approximateItemCount(), 1);
    EXPECT_TRUE(Landscape::feature_table_data.empty());
}

// The names of the rows a build makes, in order.
template <class Table>
std::vector<std::wstring> rowNames(const Table& table, int& rows) {
    // Builds the rows, collects their names and drops the rows again. `rows` is -1 when the build
    // is refused, which tells a refusal from a build that succeeds with 0 rows.
    std::vector<std::wstring> names;
    rows = -1;
    if (!Steps::start(table)) return names;
    rows = Steps::items(table);
    for (int i = 0; i < rows; ++i) {
        TqDbTableData::setCurrentItem(i);
        COleVariant v;
        Table::layout_FeatureGetValue(TqCv::kFeatureName, v, nullptr);
        // Rows without a name are left out here but stay in `rows`, so a test can check the number
        // of rows and the contents apart. With names in rows 0 and 4 of five, `rows` is 5 and two
        // names come back.
        if (const std::wstring name = variantText(v); !name.empty()) names.push_back(name);
    }
    Steps::finish(table);
    // Sorted by text, as the build orders by position, so the callers can compare with a sorted
    // list of what was written.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Statements, ACountMakesEveryRowWrittenAndNoneBeyondTheLastOne) {
    // Rows written sparsely keep their place however few keys the section
    // holds; a count damaged past them makes no row after the last one a
    // key is written for.
    const wchar_t* path = L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_MAF";
    struct Text {
        const wchar_t* key;
        const wchar_t* text;
    };
    // The rows expected are the smaller of the count and the last written index plus one: a last
    // key at 6 with a count of 20000 gives 7, and a last key at 4 with a count of 3 gives 3. An
    // index with a leading zero, a sign or a letter, or one too large, and a key of another group
    // do not extend the rows.
    struct Case {
        const char* what;
        std::vector<Text> texts;
        std::vector<std::pair<const wchar_t*, int>> numbers;  // Xrecord integers
        int count;
        int rows;
        std::vector<std::wstring> names;  // sorted
    } cases[] = {
        {"rows 0 and 4 of five",
         {{L"NameMAF_0", L"Скамья"}, {L"NameMAF_4", L"Урна"}},
         {},
         5,
         5,
         {L"Скамья", L"Урна"}},
        {"a count damaged past row 6",
         {{L"NameMAF_0", L"Скамья"}, {L"NumberMAF_6", L"2"}, {L"NameMAF_6", L"Урна"}},
         {},
         20000,
         7,
         {L"Скамья", L"Урна"}},
        {"a count short of the last key",
         {{L"NameMAF_0", L"Скамья"}, {L"NameMAF_4", L"Урна"}},
         {},
         3,
         3,
         {L"Скамья"}},
        {"any key of the row counts", {{L"CntnsMAF_2", L"у входа"}}, {}, 20000, 3, {}},
        {"a key written in another case is read",
         {{L"namemaf_3", L"Урна"}},
         {},
         20000,
         4,
         {L"Урна"}},
        {"keys no row reads",
         {{L"NameMAF_0", L"Скамья"},
          {L"NameMAF_07", L"a"},
          {L"NameMAF_x7", L"b"},
          {L"NameMAF_", L"c"},
          {L"NameMAF_-9", L"d"},
          {L"NameMAF_99999999999", L"e"},
          {L"NameTB_9", L"f"},
          {L"MAF_9", L"g"}},
         {},
         20000,
         1,
         {L"Скамья"}},
        {"a row key holding no text",
         {{L"NameMAF_0", L"Скамья"}},
         {{L"NameMAF_8", 3}},
         20000,
         1,
         {L"Скамья"}},
        {"a row past the host's writing limit",
         {{L"NameMAF_0", L"Скамья"}, {L"NameMAF_500", L"Урна"}},
         {},
         20000,
         501,
         {L"Скамья", L"Урна"}},
        {"no row key at all", {}, {}, 20000, 0, {}},
        {"a count of 0", {{L"NameMAF_0", L"Скамья"}}, {}, 0, 0, {}},
    };
    Architectural table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            TqBsSettingsDictionary dictionary(db());
            ASSERT_EQ(dictionary.setSection(path, true), Zcad::eOk);
            // Writing adds to what is there, so without this the keys of the case before would
            // still count as written rows.
            ASSERT_EQ(dictionary.clearSection(), Zcad::eOk);
        }
        section(path, {}, {{L"Count_MAF", c.count}});
        TqBsSettingsDictionary dictionary(db());
        ASSERT_EQ(dictionary.setSection(path, false), Zcad::eOk);
        for (const Text& t : c.texts) ASSERT_TRUE(dictionary.write(t.key, CString(t.text)));
        for (const auto& [key, number] : c.numbers) ASSERT_TRUE(dictionary.write(key, number));
        EXPECT_EQ(table.approximateItemCount(), c.rows);
        int rows = 0;
        EXPECT_EQ(rowNames(table, rows), c.names);
        // Read in a statement of its own, after rowNames has filled `rows` in the one above.
        EXPECT_EQ(rows, c.rows);
    }
}

// Sections another program wrote, with rows at random indices, a good part
// of them at 500 and above: every row written below the count is read, and
// the rows end at the count or at the last row written, whichever comes
// first, in each group of its own. A writer writes its rows in order and may
// leave some blank (no key): a group that leaves more blank than 500, or
// than the rows it holds, carries a key no writer put there, and the whole
// section is refused with no rows.
TEST_F(Statements, EveryRowWrittenBelowTheCountIsReadWhateverItsIndex) {
    // The keys that make up one group of rows. Two fields are enough: the name, which the test
    // reads back, and another one, which marks a row as written without giving it a name.
    struct Group {
        const wchar_t* count;
        const wchar_t* name;   // the key of the row's name
        const wchar_t* other;  // another key of the row
    };
    const Group forms[] = {{L"Count_MAF", L"NameMAF_", L"CntnsMAF_"}};
    const Group plants[] = {{L"Count_TB", L"NameTB_", L"CountTB_"},
                            {L"Count_L", L"NameL_", L"AreaL_"},
                            {L"Count_FB", L"NameFB_", L"CntnsFB_"}};
    const wchar_t* formsPath = L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_MAF";
    const wchar_t* plantsPath = L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_Ozel";
    // The seed is fixed, so a failing round comes up again on the next run with the same library;
    // the round's number is in the trace.
    std::mt19937 random(314);
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<>(0, n - 1)(random);
    };
    Architectural architectural;
    Landscape landscape;
    // Count how often the random data reached the two situations that matter, so that the checks
    // at the end can show that the rounds were not all easy ones.
    int readPast500 = 0, refusedRounds = 0;
    for (int round = 0; round < 150; ++round) {
        const bool isForms = round % 2 == 0;
        const Group* groups = isForms ? forms : plants;
        const int groupCount = isForms ? 1 : 3;
        std::vector<std::pair<std::wstring, std::wstring>> texts;
        std::vector<std::pair<std::wstring, int>> counts;
        int rows = 0;
        // Kept outside the loop over the groups: one group refused is enough to refuse the
        // section, whatever the others hold.
        bool refused = false;
        std::vector<std::wstring> names;
        for (int g = 0; g < groupCount; ++g) {
            const Group& group = groups[g];
            // Each row written: its name, or only another of its fields.
            std::map<int, std::wstring> written;
            std::set<int> others;
            // Three rows in four get a name, the rest only the other field. An index may be drawn
            // twice and end up in both containers, which is why the rows held are counted from a
            // set that joins them.
            const auto write = [&](int index) {
                if (below(4) > 0)
                    written[index] = L"r" + std::to_wstring(round) + L"g" + std::to_wstring(g) +
                                     L"i" + std::to_wstring(index);
                else
                    others.insert(index);
            };
            // Often a run of rows from the first, a few of them left blank,
            // then a few rows anywhere below 2000.
            if (below(2) > 0)
                for (int i = 0, run = below(1500); i < run; ++i)
                    if (below(8) > 0) write(i);
            // Up to four more rows, each with an even chance of lying at 500 to 1999 or at 0 to
            // 499. These make the wide gaps that lead to a refusal.
            for (int k = below(5); k > 0; --k) write(below(2) ? 500 + below(1500) : below(500));
            std::set<int> held = others;
            for (const auto& [index, name] : written) held.insert(index);
            // With no row written this is -1, so that last + 1 below gives 0 rows even under a
            // count of 20000.
            const int last = held.empty() ? -1 : *held.rbegin();
            // The count: past the last row, short of it, or damaged far past it.
            const int choice = below(3);
            const int count = choice == 0   ? last + 1 + below(3)
                              : choice == 1 ? std::max(0, last + 1 - below(40))
                                            : 20000;
            counts.emplace_back(group.count, count);
            for (const auto& [index, name] : written)
                texts.emplace_back(group.name + std::to_wstring(index), name);
            for (int index : others) texts.emplace_back(group.other + std::to_wstring(index), L"1");
            // The rows the group comes to: up to the count or through the last row written,
            // whichever is less. With a last row of 6 this is 7 under a count of 20000, and 4
            // under a count of 4.
            const int made = std::min(count, last + 1);
            const int heldBelow =
                static_cast<int>(std::distance(held.begin(), held.lower_bound(std::max(made, 0))));
            // Blank rows are those made but not held. 1500 rows with 700 held leave 800 blank,
            // more than both 500 and 700, so the section is refused. Rows past the count play no
            // part: with rows 0 and 1500 written and a count of 300, only 299 are blank and the
            // section reads.
            refused = refused || made - heldBelow > std::max(500, heldBelow);
            rows += std::max(made, 0);
            for (const auto& [index, name] : written)
                if (index < made) {
                    names.push_back(name);
                    readPast500 += index >= 500 ? 1 : 0;
                }
        }
        // An ASSERT inside a helper leaves only the helper; this wrapper ends the test too, as
        // comparing against a section that was not written would mean nothing.
        ASSERT_NO_FATAL_FAILURE(writeWhole(isForms ? formsPath : plantsPath, texts, counts));
        if (refused) {
            // Matches rowNames, which reports -1 when the build does not start.
            // approximateItemCount has no such mark and answers 0, hence the std::max in its
            // check.
            rows = -1;
            names.clear();
            ++refusedRounds;
        }
        std::sort(names.begin(), names.end());
        SCOPED_TRACE("round " + std::to_string(round));
        int built = 0;
        if (isForms) {
            EXPECT_EQ(architectural.approximateItemCount(), std::max(rows, 0));
            EXPECT_EQ(rowNames(architectural, built), names);
        } else {
            EXPECT_EQ(landscape.approximateItemCount(), std::max(rows, 0));
            EXPECT_EQ(rowNames(landscape, built), names);
        }
        EXPECT_EQ(built, rows);
    }
    EXPECT_GT(readPast500, 1000) << "rows at 500 and above came up";
    EXPECT_GT(refusedRounds, 10) << "damaged sections came up";
    EXPECT_GT(150 - refusedRounds, 10) << "sections that read came up";
}

// A count damaged to INT_MAX and one key written past the rows the section
// holds: the rows run to that key while the rows left blank before it are
// no more than 500, or than the rows held; past that the section is refused
// at once, with no rows, and the command line names the statement, the
// section and the key. The whole section goes, whichever group is damaged.
TEST_F(Statements, AKeyFarPastTheRowsHeldRefusesTheSection) {
    struct Case {
        bool forms;
        int held;  // rows 0 .. held - 1 written in full
        int far;   // the index of the key past them
        bool refused;
    };
    // Pairs on both sides of the limit. Row 0 and a key at 501 make 502 rows with 2 held, so 500
    // are blank and they read; a key at 502 leaves 501 blank and is refused. With 600 rows and a
    // key at 1201, 601 are held and 601 blank, which still reads; at 1202 there are 602 blank.
    // 2147483646 is the largest index a count of INT_MAX covers.
    const Case cases[] = {
        {true, 1, 501, false},        {true, 1, 502, true},   {true, 600, 1201, false},
        {true, 600, 1202, true},      {true, 1, 9999, true},  {true, 3, 999999, true},
        {true, 1, 2147483646, true},  {false, 1, 501, false}, {false, 2, 9999, true},
        {false, 1, 2147483646, true},
    };
    const wchar_t* formsPath = L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_MAF";
    const wchar_t* plantsPath = L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_Ozel";
    Architectural architectural;
    Landscape landscape;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.forms ? "forms, " : "plantings, ") + std::to_string(c.held) +
                     " row(s) and a key at " + std::to_string(c.far));
        // In the plantings the lawns are damaged, after trees that read.
        const wchar_t* prefix = c.forms ? L"NameMAF_" : L"NameL_";
        std::vector<std::pair<std::wstring, std::wstring>> texts;
        for (int i = 0; i < c.held; ++i)
            texts.emplace_back(prefix + std::to_wstring(i), L"ряд " + std::to_wstring(i));
        const std::wstring farKey = prefix + std::to_wstring(c.far);
        texts.emplace_back(farKey, L"далеко");
        std::vector<std::pair<std::wstring, int>> counts;
        if (c.forms) {
            counts.emplace_back(L"Count_MAF", INT_MAX);
        } else {
            texts.emplace_back(L"NameTB_0", L"Липа");
            // The one tree would read on its own, so a refusal here shows that a damaged lawn
            // group takes the trees with it.
            counts = {{L"Count_TB", 1}, {L"Count_L", INT_MAX}};
        }
        ASSERT_NO_FATAL_FAILURE(writeWhole(c.forms ? formsPath : plantsPath, texts, counts));
        // The transcript is emptied before the count and the build, so what is found in it later
        // was said for this case and not for an earlier one.
        zcedCommandLine().clearTranscript();
        // When the section reads, the rows run from 0 through the far key, and the plantings have
        // the tree besides: a key at 501 gives 502 rows for the forms and 503 for the plantings.
        const long long rows = c.refused ? 0 : c.far + 1 + (c.forms ? 0 : 1);
        std::vector<std::wstring> names;
        int built = 0;
        if (c.forms) {
            EXPECT_EQ(architectural.approximateItemCount(), rows);
            names = rowNames(architectural, built);
        } else {
            EXPECT_EQ(landscape.approximateItemCount(), rows);
            names = rowNames(landscape, built);
        }
        const std::wstring said = zcedCommandLine().transcript();
        if (!c.refused) {
            EXPECT_EQ(built, rows);
            // The named rows are those written in full, the far one and, in the plantings, the
            // tree; the blank rows between them have no name.
            EXPECT_EQ(names.size(), static_cast<std::size_t>(c.held + 1 + (c.forms ? 0 : 1)));
            EXPECT_TRUE(said.empty()) << wc::toUtf8(said);
            continue;
        }
        EXPECT_EQ(built, -1);
        EXPECT_TRUE(names.empty());
        // Fresh objects give the statements' names, so the test follows them if they change. Only
        // the name, the section and the quoted key are looked for; the rest of the message is
        // free.
        const Architectural formsName;
        const Landscape plantsName;
        for (const std::wstring& part :
             {std::wstring(c.forms ? formsName.name().GetString() : plantsName.name().GetString()),
              std::wstring(c.forms ? formsPath : plantsPath), L"\"" + farKey + L"\""})
            EXPECT_NE(said.find(part), std::wstring::npos)
                << wc::toUtf8(part) << " in " << wc::toUtf8(said);
    }
}

TEST_F(Statements, EachLandscapeGroupEndsAtItsOwnLastRowWritten) {
    // Trees to row 2, lawns to row 5, no flower bed: every count damaged.
    section(L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_Ozel",
            {{L"NameTB_2", L"Липа"}, {L"NameL_0", L"Газон"}, {L"AreaL_5", L"40"}},
            {{L"Count_TB", 20000}, {L"Count_L", 20000}, {L"Count_FB", 20000}});
    Landscape table;
    // Trees end at row 2, which makes 3 rows, and lawns at row 5, which makes 6, though that row
    // has only an area. The flower beds have a count but no key and add none. Each group is cut by
    // its own keys: one common end at row 5 would give more than 9.
    EXPECT_EQ(table.approximateItemCount(), 3 + 6);
    int rows = 0;
    EXPECT_EQ(rowNames(table, rows), (std::vector<std::wstring>{L"Газон", L"Липа"}));
    EXPECT_EQ(rows, 9);
}

TEST_F(Statements, PavementRowsMergedByPositionWithSummedAreas) {
    Pavement table;
    // No hatches: an empty statement.
    EXPECT_EQ(table.approximateItemCount(), 0);
    hatch(10.0, pavementItems(L"А", L"Тротуар", 1, L"плитка"));
    hatch(20.0, pavementItems(L"Б", L"Площадка", 2, L""));
    hatch(5.0, pavementItems(L"В", L"Тротуар у входа", 1, L"другая"));
    // A hatch without the data, and one with fewer than four items, count not.
    hatch(7.0, nullptr);
    // Its position 3 occurs nowhere else, so if this hatch were read the statement would have a
    // third row.
    hatch(9.0, zcutBuildList(1000, L"Г", 1000, L"Неполная", 1071, 3, 0));
    EXPECT_EQ(table.approximateItemCount(), 2);
    EXPECT_TRUE(Pavement::feature_table_data.empty());
    ASSERT_TRUE(Steps::start(table));
    ASSERT_EQ(Steps::items(table), 2);
    EXPECT_EQ(value<Pavement>(0, L"Позиционное обозначание"), L"1");
    // The hatches of 10 and 5 share position 1 and make one row of 15, although their types and
    // names differ: the position alone decides what is merged.
    EXPECT_EQ(value<Pavement>(0, L"Площадь покрытия"), L"15.000");
    // The first hatch's texts stay.
    EXPECT_EQ(value<Pavement>(0, L"Наименование"), L"Тротуар");
    EXPECT_EQ(value<Pavement>(0, L"Тип покрытия"), L"А");
    EXPECT_EQ(value<Pavement>(0, L"Примечание"), L"плитка");
    EXPECT_EQ(value<Pavement>(1, L"Позиционное обозначание"), L"2");
    EXPECT_EQ(value<Pavement>(1, L"Площадь покрытия"), L"20.000");
    EXPECT_EQ(value<Pavement>(1, L"Номер строки"), L"2");
    // Outside the rows no value is given.
    EXPECT_EQ(value<Pavement>(2, L"Наименование"), L"<none>");
    Steps::finish(table);
}

// Takes one statement through both outputs. Hatches, style and statement are set up once; the
// workbook is saved and read back from disk, then the host table is made from the same object and
// drawn, and both must show the same merged rows.
TEST_F(Statements, PavementAsAWorkbookAndAHostTable) {
    hatch(10.0, pavementItems(L"А", L"Тротуар", 1, L"плитка"));
    hatch(20.0, pavementItems(L"Б", L"Площадка детская", 2, L"резина"));
    hatch(5.0, pavementItems(L"А", L"Тротуар", 1, L""));
    const ZcDbObjectId styleId =
        TqCvStyleManager::instance().styleStandard(TqCv::kStyleTablePavement, db());
    {
        // Texts of a size whose longest header fits its column (the host
        // table here does not wrap), kept off the cell edges.
        auto* host = new ZcDbTableStyle();
        for (const wchar_t* cell : {L"_TITLE", L"_HEADER", L"_DATA"}) {
            host->setTextHeight(cell == std::wstring(L"_HEADER") ? 1.8 : 2.5, cell);
            host->setMargin(ZcDb::kCellMarginLeft, 1.0, cell);
        }
        const ZcDbObjectId hostId = tqtest::addObject(db(), host);
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        // The statement's style refers to the host's style by id, so the host's style has to be in
        // the database before it can be set here.
        style->setAcadTableStyle(hostId);
    }
    const ZcDbObjectId tableId = tqtest::addToModelSpace(db(), new Pavement());
    {
        ZcDbObjectPointer<Pavement> table(tableId, ZcDb::kForWrite);
        ASSERT_EQ(table.openStatus(), Zcad::eOk);
        table->TqDbStyleEntity::setStyleId(styleId);
    }

    // Stands for drive V: in the file names below, so the saved workbook turns up in its folder.
    // It must outlive the reading back at SavedBook.
    const tqtest::DriveFolder drive;
    {
        TqUtExcelDocument document;
        ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
        {
            ZcDbObjectPointer<Pavement> table(tableId, ZcDb::kForRead);
            ASSERT_EQ(table.openStatus(), Zcad::eOk);
            EXPECT_TRUE(table->createExcelSheet(document));
        }
        EXPECT_EQ(document.save(L"V:\\pavement.xlsx", 1), 1);
        // The document is closed before the file is looked for and opened again.
        document.quit();
    }
    ASSERT_TRUE(std::filesystem::exists(drive.folder / "pavement.xlsx"));
    tqtest::SavedBook book(L"V:\\pavement.xlsx");
    ASSERT_TRUE(book.sheet);
    EXPECT_EQ(book.text(1, 1), L"Ведомость тротуаров, дорожек и площадок");
    const wchar_t* headers[] = {L"Поз.", L"Наименование", L"Тип", L"Площадь покрытия, м2.",
                                L"Примечание"};
    int headerRow = 0;
    // The header is searched for in the first three rows, so the test does not depend on how many
    // rows the title takes; the data rows are then counted from it.
    for (int row = 1; row <= 3 && !headerRow; ++row)
        if (book.text(row, 1) == headers[0]) headerRow = row;
    ASSERT_NE(headerRow, 0);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(book.text(headerRow, c + 1), headers[c]) << c;
    EXPECT_EQ(book.text(headerRow + 1, 1), L"1");
    EXPECT_EQ(book.text(headerRow + 1, 2), L"Тротуар");
    EXPECT_EQ(book.text(headerRow + 1, 3), L"А");
    // The feature hands over the number and the column's content string sets how it is written:
    // two decimals here, where the raw value was compared as "15.000".
    EXPECT_EQ(book.text(headerRow + 1, 4), L"15.00");
    // The third hatch shares the position but has an empty note; the note of the first one stands.
    EXPECT_EQ(book.text(headerRow + 1, 5), L"плитка");
    EXPECT_EQ(book.text(headerRow + 2, 1), L"2");
    EXPECT_EQ(book.text(headerRow + 2, 2), L"Площадка детская");
    EXPECT_EQ(book.text(headerRow + 2, 4), L"20.00");
    // Two positions give two rows, and nothing may follow them.
    EXPECT_EQ(book.text(headerRow + 3, 1), L"");

    // As a host table, drawn.
    ZcDbObjectIdArray hosts;
    {
        ZcDbObjectPointer<Pavement> table(tableId, ZcDb::kForWrite);
        ASSERT_TRUE(table->createAcadTable(true));
        // The ids are taken out while the statement is open; the host table is then opened by its
        // own id after the statement has been closed.
        hosts = table->acadTableIdArray();
    }
    ASSERT_EQ(hosts.length(), 1);
    ZcDbObjectPointer<ZcDbTable> host(hosts[0], ZcDb::kForRead);
    ASSERT_EQ(host.openStatus(), Zcad::eOk);
    EXPECT_EQ(host->numColumns(), 5);
    // The host table alone (the hatches are not the statement's).
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(wd.drawEntity(host.object()));
    const std::string svg = tqheadless::renderSvg(wd.primitives());
    // The glyphs drawn, blanks left out.
    const std::string drawn = dozuvtest::HostSessionTest::drawnGlyphs(svg);
    for (const char* text :
         {"Ведомостьтротуаров,дорожекиплощадок", "Поз.", "Тип", "Площадьпокрытия,м2.", "Тротуар",
          "Площадкадетская", "15.00", "20.00", "резина"})
        EXPECT_NE(drawn.find(text), std::string::npos) << text;
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    // Answers false when the folder is already there, which is no failure, so the result is not
    // checked; a folder that cannot be made shows when the pictures are written.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(tqheadless::writeSvg(dir / "pavement_statement.svg", svg));
    std::string error;
    const std::string png = tqheadless::renderPng(wd.primitives(), 1400, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode, since a PNG holds bytes that a text mode may translate as line ends.
    std::FILE* file = std::fopen((dir / "pavement_statement.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
}

}  // namespace
