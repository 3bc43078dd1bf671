// The module's classes as the host keeps them once registered: order,
// parent, version, proxy flags, DXF name and application text (tabs and
// blanks included). Drawings written by one build are read by another and a
// proxy shows the same text, so none of this may drift. A class is checked
// once it exists and the module registers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tqagtesting.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqbase/tqbsrxclass.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// One expected class as the host should hold it. `description`, `filler` and `company` are the
// parts the application text is built from, while `appName` spells out the finished text. The
// builder is therefore compared with a literal and not with its own output.
struct AlignmentClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    int proxyFlags;
    const wchar_t* dxfName;
    const wchar_t* description;
    const wchar_t* filler;
    const wchar_t* company;
    const wchar_t* appName;
};

// Row order is part of the data: it is compared with `TqAg::g_classOrder` and with the order in
// the host's class list, so a new class goes in at its registration position, not at the end by
// habit. The description of `TqDbSettingsAlignment` ends in a blank, and its application text
// repeats that blank before the tabs. Trimming either one breaks the match.
const AlignmentClassRow kAlignmentClassRows[] = {
    {L"TqDbAlignment", L"TqDbStyleCurve", 0, L"TQDBALIGNMENT", L"Трасса", TqAg::kFillerTabs,
     kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t|Product Desc:     Трасса\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbAlignmentStyle", L"TqDbObjectStyle", 0, L"TQDBALIGNMENTSTYLE", L"Стиль трассы",
     TqAg::kFillerTabsBlank, kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t |Product Desc:     Стиль трассы\t\t\t\t\t\t |Company:      "
     L"    ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbAlignmentErrorStyle", L"TqDbObjectStyle", 0, L"TQDBALIGNMENTERRORSTYLE",
     L"Стиль отображения нарушений трассы", TqAg::kFillerTabsBlank, kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t |Product Desc:     Стиль отображения нарушений "
     L"трассы\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbAlignmentLabelSet", L"TqDbLabelSet", 0, L"TQDBALIGNMENTLABELSET",
     L"Набор подписей трасс", TqAg::kFillerTabs, kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t|Product Desc:     Набор подписей "
     L"трасс\t\t\t\t\t\t|Company:          ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettingsAlignment", L"TqDbSettings", 0, L"TQDBSETTINGSALIGNMENT", L"Установки трассы ",
     TqAg::kFillerTabs, kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t|Product Desc:     Установки трассы \t\t\t\t\t\t|Company:   "
     L"       ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridor", L"TqDbStyleEntity", 0, L"TQDBCORRIDOR", L"Коридор", TqAg::kFillerTabs,
     kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t|Product Desc:     Коридор\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorStyleSet", L"TqDbLabelSet", 0, L"TQDBCORRIDORSTYLESET", L"Набор стилей коридора",
     TqAg::kFillerTabsBlank, kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t |Product Desc:     Набор стилей коридора\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorStylePolyline", L"TqDbObjectStyle", 0, L"TQDBCORRIDORSTYLEPOLYLINE",
     L"Стиль струны коридора", TqAg::kFillerTabsBlank, kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t |Product Desc:     Стиль струны коридора\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbCorridorStyleSurface", L"TqDbObjectStyle", 0, L"TQDBCORRIDORSTYLESURFACE",
     L"Стиль поверхности коридора", TqAg::kFillerTabsBlank, kTqBsCompanyMaker,
     L"\"TqAlignmentObjects\t\t\t\t\t\t |Product Desc:     Стиль поверхности коридора\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbAlignmentLabel", L"TqDbLabel", 0, L"TQDBALIGNMENTLABEL", L"Класс подписи трассы",
     TqAg::kFillerTabs, kTqBsCompanyProduct,
     L"\"TqAlignmentObjects\t\t\t\t\t\t|Product Desc:     Класс подписи "
     L"трассы\t\t\t\t\t\t|Company:          Velmora\t\t\t\t\t\t|WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbTableDataAlignmentEntity", L"TqDbTableData", 3071, L"TQDBTABLEDATAALIGNMENTENTITY",
     L"Класс ведомости трассы - Разбивочная", TqAg::kFillerBlanks, kTqBsCompanyProduct,
     L"\"TqAlignmentObjects                        |Product Desc:     Класс ведомости трассы - "
     L"Разбивочная                        |Company:          Velmora                        |WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbTableDataAlignmentPI", L"TqDbTableData", 3071, L"TQDBTABLEDATAALIGNMENTPI",
     L"Класс ведомости трассы - Углы поворота", TqAg::kFillerBlanks, kTqBsCompanyProduct,
     L"\"TqAlignmentObjects                        |Product Desc:     Класс ведомости трассы - "
     L"Углы поворота                        |Company:          Velmora                        |WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbTableDataAlignmentSegment", L"TqDbTableData", 3071, L"TQDBTABLEDATAALIGNMENTSEGMENT",
     L"Класс ведомости трассы - Элементы плана", TqAg::kFillerBlanks, kTqBsCompanyProduct,
     L"\"TqAlignmentObjects                        |Product Desc:     Класс ведомости трассы - "
     L"Элементы плана                        |Company:          Velmora                        "
     L"|WEB Address:      www.tarvina.ru\""},
    {L"TqDbTableDataAlignmentAlongPoint", L"TqDbTableData", 3071,
     L"TQDBTABLEDATAALIGNMENTALONGPOINT", L"Класс ведомости трассы - Объекты вдоль трассы",
     TqAg::kFillerBlanks, kTqBsCompanyProduct,
     L"\"TqAlignmentObjects                        |Product Desc:     Класс ведомости трассы - "
     L"Объекты вдоль трассы                        |Company:          Velmora                      "
     L"  |WEB Address:      www.tarvina.ru\""},
};

// Needs no loaded module: it compares the table with the module's constants, so a wrong table
// shows up here and is not mistaken for a registration error in the fixture tests below.
TEST(AlignmentClassTable, TheFourteenClassesAreListedInTheirRegistrationOrder) {
    // Asserted, not expected, because the loop below indexes the table up to `kClassCount`. A
    // table with fewer rows would be read past its end.
    ASSERT_EQ(std::size(kAlignmentClassRows), static_cast<std::size_t>(TqAg::kClassCount));
    for (int i = 0; i < TqAg::kClassCount; ++i)
        EXPECT_STREQ(TqAg::g_classOrder[i], kAlignmentClassRows[i].name) << i;
}

// Rebuilds the application texts with `tqbsApplicationText` and compares them with the literals.
// The filler goes in three times, after the module name, after the description and after the
// company, so one wrong character in a filler spoils three places in the text.
TEST(AlignmentClassTable, TheModulesFillersGiveEachApplicationTextToTheCharacter) {
    for (const AlignmentClassRow& row : kAlignmentClassRows) {
        // Module name and product label are the same for the whole table; description, filler and
        // company vary by row. The row's company has to agree with the name inside its `appName`,
        // because the label rows and the statement rows use a different constant from the style
        // rows.
        const TqBsAppText text{TqAg::kModuleName, row.description, row.filler, kTqBsProductLabel,
                               row.company};
        EXPECT_EQ(tqbsApplicationText(text), std::wstring(row.appName)) << row.name;
    }
    // Tabs and blanks look alike in a failure message, so the fillers are also checked by length:
    // 24 blanks, six tabs, and six tabs followed by one blank.
    EXPECT_EQ(std::wstring(TqAg::kFillerBlanks), std::wstring(24, L' '));
    EXPECT_EQ(std::wstring(TqAg::kFillerTabs), std::wstring(6, L'\t'));
    EXPECT_EQ(std::wstring(TqAg::kFillerTabsBlank), std::wstring(6, L'\t') + L" ");
}

using RegisteredAlignments = tqagtest::LoadedAlignments;

// Walks the module's registered classes and compares the host's record of each with its table row.
// A subset of the table is accepted, but it has to keep the table's order.
TEST_F(RegisteredAlignments, EveryRegisteredClassKeepsItsRowInOrder) {
    // Taken once before the loop, so the positions found below refer to one unchanging list.
    const std::vector<std::wstring> names = zcrxClassNames();
    // Fewer classes than the table are allowed, more are not. Equality would fail while some of
    // the fourteen classes are still to come.
    ASSERT_LE(tqagRegisteredClassCount(), TqAg::kClassCount);
    // Both start at -1 so that a first class at index 0 passes the strict comparison.
    long previousRow = -1, previousAt = -1;
    for (int i = 0; i < tqagRegisteredClassCount(); ++i) {
        const std::wstring name = tqagRegisteredClassName(i);
        const auto* row =
            std::find_if(std::begin(kAlignmentClassRows), std::end(kAlignmentClassRows),
                         [&](const AlignmentClassRow& r) { return name == r.name; });
        // Stops the test before `row` is dereferenced, since the end pointer does not refer to a
        // row.
        ASSERT_NE(row, std::end(kAlignmentClassRows)) << name << " is one of the fourteen";
        const long rowIndex = row - std::begin(kAlignmentClassRows);
        // Rows may be skipped but not swapped or repeated: 0, 1, 3 passes, while 0, 3, 1 fails at
        // the third class because 1 is not greater than 3.
        EXPECT_GT(rowIndex, previousRow) << name << " keeps the table's order";
        previousRow = rowIndex;
        // Position in the host's whole class list. Only rising positions are asked for, so classes
        // from elsewhere may stand in between. A name that is absent gives `names.size()`, and the
        // lookup that follows reports it as a null class.
        const long at = std::find(names.begin(), names.end(), name) - names.begin();
        EXPECT_GT(at, previousAt) << name << " registers in its place";
        previousAt = at;
        const ZcRxClass* cls = zcrxFindZcRxClass(name.c_str());
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_STREQ(cls->parentName(), row->parent) << name;
        // The parent's name is plain text, so the link to the parent class is checked on its own.
        EXPECT_NE(cls->myParent(), nullptr) << name;
        // The same version pair, 33 and 55, is expected of the whole module, so it is written here
        // and has no column in the table.
        EXPECT_EQ(cls->dwgVersion(), 33) << name;
        EXPECT_EQ(cls->maintenanceVersion(), 55) << name;
        EXPECT_EQ(cls->proxyFlags(), row->proxyFlags) << name;
        EXPECT_STREQ(cls->dxfName(), row->dxfName) << name;
        // Compared as strings, so the contents count and not the pointers; blanks and tabs must
        // match to the character.
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row->appName)) << name;
    }
}

// Takes the module through a second registration, an unload and a reload. The order matters: the
// class list is compared while the module is still loaded, and the reload shows that the unload
// left nothing behind that stops the classes from registering again.
TEST_F(RegisteredAlignments, RegisteringTwiceChangesNothingAndUnloadingRemovesClassesAndService) {
    const std::vector<std::wstring> before = zcrxClassNames();
    // Emptied first, so that a message found afterwards can only come from the second
    // registration.
    zrx::clearAbortLog();
    app()->RegisterDatabaseObjects();
    // The whole list is compared, so a class added twice or moved to another position fails as
    // well as a lost one.
    EXPECT_EQ(zcrxClassNames(), before);
    EXPECT_TRUE(zrx::abortLog().empty());

    // Documents are closed before the unload, so the module goes while no drawing is open.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqAlignmentObjects23.zrx"));
    // The count and the names are asked for while the module is unloaded, so they cannot depend on
    // the host's class list, where these names must now give null.
    for (int i = 0; i < tqagRegisteredClassCount(); ++i)
        EXPECT_EQ(zcrxFindZcRxClass(tqagRegisteredClassName(i)), nullptr)
            << tqagRegisteredClassName(i);
    EXPECT_FALSE(zcrxServiceDictionary()->has(TqAg::kServiceName));
    ASSERT_TRUE(zcrxLoadModule(L"TqAlignmentObjects23.zrx", false));
    for (int i = 0; i < tqagRegisteredClassCount(); ++i)
        EXPECT_NE(zcrxFindZcRxClass(tqagRegisteredClassName(i)), nullptr)
            << tqagRegisteredClassName(i);
}

// Registers a class under the module's first name but with another parent, DXF name and
// application text. The clash has to be reported, and the caller's pointer has to stay null so
// that the existing class is not taken for the foreign one.
TEST_F(RegisteredAlignments, AForeignClassUnderATakenNameIsAClassMismatch) {
    // Without a registered class there is no name at index 0 to clash with.
    if (tqagRegisteredClassCount() == 0)
        GTEST_SKIP() << "no class of the module exists yet to take a name";
    ZcRxClass* foreign = nullptr;
    zrx::clearAbortLog();
    zrx::registerClassOnce(foreign, tqagRegisteredClassName(0), L"AcDbObject", 33, 55, 0, nullptr,
                           L"FOREIGN", L"Foreign");
    // Asserted because `back()` on an empty log is undefined.
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back(), L"Class mismatch");
    EXPECT_EQ(foreign, nullptr);
}

}  // namespace
