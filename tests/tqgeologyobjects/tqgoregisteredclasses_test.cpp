// The geology module's 29 classes as the host keeps them once registered:
// order, parent, version, proxy flags, DXF name and application text (tabs
// and blanks included). Drawings written by one build are read by another and
// a proxy shows the same text, so none of this may drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "geologytesting.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// One expected registration record. A row's index is also the class's place in the registration
// order, and the tests below address rows by number, so moving or inserting a row changes what
// they check.
struct GeologyClassRow {
    // The key under which the host finds the class; the other fields are compared on the class
    // found by it.
    const wchar_t* name;
    const wchar_t* parent;
    // Stored apart because it cannot be derived from the class name: TqDbGeologyAquifer goes by
    // TQDBGEOLOGYWATERLAYER.
    const wchar_t* dxfName;
    // Compared character by character, with its quotes, tabs and blanks. The literals are split
    // only to fit the source width and join into one string.
    const wchar_t* appName;
};

// The 29 rows, each text written out whole.
const GeologyClassRow kGeologyClassRows[] = {
    {L"TqDbGeologySite", L"TqDbStyleObject", L"TQDBGEOLOGYSITE",
     L"\"TqGeologyObjects\t\t\t\t\t\t|Product Desc:     Площадка\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyClassGround", L"TqDbStyleObject", L"TQDBGEOLOGYCLASSGROUND",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Класс грунта\t\t\t\t\t\t |Company:        "
     L"  ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyClassGeoindex", L"TqDbStyleObject", L"TQDBGEOLOGYCLASSGEOINDEX",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Геоиндекс\t\t\t\t\t\t |Company:          "
     L"ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyElement", L"TqDbStyleEntity", L"TQDBGEOLOGYELEMENT",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     ИГЭ\t\t\t\t\t\t |Company:          "
     L"ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyElementStyle", L"TqDbObjectStyle", L"TQDBGEOLOGYELEMENTSTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль ИГЭ\t\t\t\t\t\t |Company:          "
     L"ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyAquifer", L"TqDbStyleObject", L"TQDBGEOLOGYWATERLAYER",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Водоносный горизонт\t\t\t\t\t\t |Company: "
     L"         ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBorehole", L"TqDbStyleEntity", L"TQDBGEOLOGYBOREHOLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Выработка\t\t\t\t\t\t |Company:          "
     L"ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeStyle", L"TqDbObjectStyle", L"TQDBGEOLOGYBOREHOLESTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль выработки\t\t\t\t\t\t |Company:     "
     L"     ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeView", L"TqDbStyleEntity", L"TQDBGEOLOGYBOREHOLEVIEW",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Колонка\t\t\t\t\t\t |Company:          "
     L"ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewStyle", L"TqDbObjectStyle", L"TQDBGEOLOGYBOREHOLEVIEWSTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль окна колонки\t\t\t\t\t\t |Company:  "
     L"        ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewColumnSet", L"TqDbLabelSet", L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSET",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Набор колонок окна колонки\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewColumnStyle", L"TqDbObjectStyle",
     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Базовый стиль колонки\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewColumnStyleAquifer", L"TqDbGeologyBoreholeViewColumnStyle",
     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEAQUIFER",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль колонки водоносного "
     L"горизонта\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewColumnStyleElement", L"TqDbGeologyBoreholeViewColumnStyle",
     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEELEMENT",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль колонки ИГЭ\t\t\t\t\t\t |Company:   "
     L"       ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewColumnStyleConsistency", L"TqDbGeologyBoreholeViewColumnStyle",
     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLECONSISTENCY",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль колонки консистенции\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewColumnStyleProbe", L"TqDbGeologyBoreholeViewColumnStyle",
     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль колонки проб\t\t\t\t\t\t |Company:  "
     L"        ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyBoreholeViewColumnStyleGraph", L"TqDbGeologyBoreholeViewColumnStyle",
     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEGRAPH",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль колонки графика "
     L"горизонта\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbGeologySampleLine", L"TqDbStyleEntity", L"TQDBGEOLOGYSAMPLELINE",
     L"\"TqGeologyObjects\t\t\t\t\t\t|Product Desc:     Линия геологического "
     L"разреза\t\t\t\t\t\t|Company:          ТАРВИНА\t\t\t\t\t\t|WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbGeologySampleLineStyle", L"TqDbObjectStyle", L"TQDBGEOLOGYSAMPLELINESTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль линии геологического "
     L"разреза\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbGeologySection", L"TqDbStyleEntity", L"TQDBGEOLOGYSECTION",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Разрез\t\t\t\t\t\t |Company:          "
     L"ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologySectionStyle", L"TqDbObjectStyle", L"TQDBGEOLOGYSECTIONSTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль разреза\t\t\t\t\t\t |Company:       "
     L"   ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologySectionView", L"TqDbBaseView", L"TQDBGEOLOGYSECTIONVIEW",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Окно разреза\t\t\t\t\t\t |Company:        "
     L"  ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyViewLabel", L"TqDbLabel", L"TQDBGEOLOGYVIEWLABEL",
     L"\"TqGeologyObjects\t\t\t\t\t\t|Product Desc:     Класс подписи окна "
     L"разреза\t\t\t\t\t\t|Company:          Velmora\t\t\t\t\t\t|WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbGeologySectionViewStyle", L"TqDbObjectStyle", L"TQDBGEOLOGYSECTIONVIEWSTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль окна разреза\t\t\t\t\t\t |Company:  "
     L"        ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologySectionViewBandSet", L"TqDbLabelSet", L"TQDBGEOLOGYSECTIONVIEWBANDSET",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Набор полосок окна разреза\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologySectionViewBandStyle", L"TqDbObjectStyle", L"TQDBGEOLOGYSECTIONVIEWBANDSTYLE",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Базовый стиль полоски\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologySectionViewBandStyleSection", L"TqDbGeologySectionViewBandStyle",
     L"TQDBGEOLOGYSECTIONVIEWBANDSTYLESECTION",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Стиль полоски данных разреза\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettingsGeology", L"TqDbSettings", L"TQDBSETTINGSGEOLOGY",
     L"\"TqGeologyObjects\t\t\t\t\t\t|Product Desc:     Установки геологии \t\t\t\t\t\t|Company:   "
     L"       ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbGeologyExtendedData", L"TqDbStyleEntity", L"TQDBGEOLOGYEXTENDEDDATA",
     L"\"TqGeologyObjects\t\t\t\t\t\t |Product Desc:     Геологические данные\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
};

using RegisteredGeology = gotest::LoadedGeology;

// Compares three lists index by index: the rows above, the module's own order table and the names
// it gives out by number. It uses no fixture, since none of this asks for an open drawing.
TEST(GeologyClassTable, TheTwentyNineClassesAreListedInTheirRegistrationOrder) {
    // Both counts are asserted before the loop, which indexes the rows and the order table up to
    // kClassCount and would run past the end of a shorter one.
    ASSERT_EQ(std::size(kGeologyClassRows), static_cast<std::size_t>(TqGo::kClassCount));
    ASSERT_EQ(tqgoRegisteredClassCount(), TqGo::kClassCount);
    for (int i = 0; i < TqGo::kClassCount; ++i) {
        EXPECT_STREQ(TqGo::g_classOrder[i], kGeologyClassRows[i].name) << i;
        EXPECT_STREQ(tqgoRegisteredClassName(i), kGeologyClassRows[i].name) << i;
    }
    // Valid numbers run from 0 to kClassCount - 1; the first one beyond and a negative one must
    // give null and not read outside the table.
    EXPECT_EQ(tqgoRegisteredClassName(TqGo::kClassCount), nullptr);
    EXPECT_EQ(tqgoRegisteredClassName(-1), nullptr);
}

// Looks up each row in the host and compares the fields kept there. Order is checked by position
// in the host's full name list, where classes of other modules may stand between two rows, so
// positions have to rise but need not be adjacent.
TEST_F(RegisteredGeology, EveryClassKeepsItsRowInOrder) {
    const std::vector<std::wstring> names = zcrxClassNames();
    // Starts below zero so that the first row may stand at position 0.
    long previousAt = -1;
    for (const GeologyClassRow& row : kGeologyClassRows) {
        // A name that is not found gives the end of the list, so the position equals the list's
        // size and the next line stops the test before that value is used for the order.
        const long at = std::find(names.begin(), names.end(), row.name) - names.begin();
        ASSERT_LT(at, static_cast<long>(names.size())) << row.name;
        EXPECT_GT(at, previousAt) << row.name << " registers in its place";
        previousAt = at;
        const ZcRxClass* cls = zcrxFindZcRxClass(row.name);
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_STREQ(cls->parentName(), row.parent) << row.name;
        // The parent's name is only text; this checks that it was also resolved to a registered
        // class.
        EXPECT_NE(cls->myParent(), nullptr) << row.name;
        EXPECT_EQ(cls->dwgVersion(), 33) << row.name;
        EXPECT_EQ(cls->maintenanceVersion(), 55) << row.name;
        EXPECT_EQ(cls->proxyFlags(), 0) << row.name;
        EXPECT_STREQ(cls->dxfName(), row.dxfName) << row.name;
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row.appName)) << row.name;
    }
    // The service entry is made together with the classes, and other tests here use it as a sign
    // that the registration ran to its end.
    EXPECT_TRUE(zcrxServiceDictionary()->has(TqGo::kServiceName));
}

// Guards the table itself against being tidied into one uniform format, since these irregular
// texts are what the host has to hold.
TEST_F(RegisteredGeology, FourRowsGoWithoutTheBlanksAndOneNamesTheProduct) {
    // Counted from zero, these are the site, the sample line, the view label and the settings. In
    // them the tabs run straight up to the bar, while the other 25 rows have a blank between the
    // last tab and the bar.
    for (int row : {0, 17, 22, 27})
        EXPECT_EQ(std::wstring(kGeologyClassRows[row].appName).find(L" |"), std::wstring::npos)
            << row;
    // The view label's company field differs from that of the other rows, so it must not be
    // brought into line with them.
    EXPECT_NE(std::wstring(kGeologyClassRows[22].appName).find(L"Velmora"), std::wstring::npos);
    // The settings row has a blank before its tabs, at the end of the product description.
    EXPECT_NE(std::wstring(kGeologyClassRows[27].appName).find(L"геологии \t"), std::wstring::npos);
    EXPECT_STREQ(kGeologyClassRows[5].dxfName, L"TQDBGEOLOGYWATERLAYER");
}

// Covers a second registration over a complete one, and then a full unload and reload. The first
// must change neither the names nor their order; the second must take away the classes and the
// service and bring the classes back.
TEST_F(RegisteredGeology, RegisteringTwiceChangesNothingAndUnloadingRemovesClassesAndService) {
    const std::vector<std::wstring> before = zcrxClassNames();
    // Emptied first so that whatever the log holds afterwards comes from the repeated
    // registration.
    zrx::clearAbortLog();
    app()->RegisterDatabaseObjects();
    EXPECT_EQ(zcrxClassNames(), before);
    EXPECT_TRUE(zrx::abortLog().empty());

    // Drawings are closed before the unload, because their objects may be of the classes about to
    // be removed.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqGeologyObjects23.zrx"));
    for (const GeologyClassRow& row : kGeologyClassRows)
        EXPECT_EQ(zcrxFindZcRxClass(row.name), nullptr) << row.name;
    EXPECT_FALSE(zcrxServiceDictionary()->has(TqGo::kServiceName));
    // Restores the module for the tests that run after this one.
    ASSERT_TRUE(zcrxLoadModule(L"TqGeologyObjects23.zrx", false));
    for (const GeologyClassRow& row : kGeologyClassRows)
        EXPECT_NE(zcrxFindZcRxClass(row.name), nullptr) << row.name;
}

TEST_F(RegisteredGeology, UnregisteringWithoutAServiceDictionaryRemovesTheClassesAllTheSame) {
    // The removed dictionary is kept in a local pointer because it has to go back under the same
    // name; without it the service lookups further down would have nothing to search.
    ZcRxObject* services = zcrxSysRegistry()->remove(L"ServiceDictionary");
    ASSERT_NE(services, nullptr);
    // With no dictionary to be found, the service entry cannot be taken out, but the classes must
    // still go.
    app()->UnregisterDatabaseObjects();
    zcrxSysRegistry()->atPut(L"ServiceDictionary", services);
    for (const GeologyClassRow& row : kGeologyClassRows)
        EXPECT_EQ(zcrxFindZcRxClass(row.name), nullptr) << row.name;
    // The entry is still there because the dictionary was out of reach while the module
    // unregistered.
    EXPECT_TRUE(zcrxServiceDictionary()->has(TqGo::kServiceName));
    // Puts the classes back for later tests. The service entry already exists at this point, and
    // the registration has to cope with that.
    app()->RegisterDatabaseObjects();
    EXPECT_NE(zcrxFindZcRxClass(kGeologyClassRows[0].name), nullptr);
}

// Takes the borehole's name with a class of another parent and DXF name, then registers the module
// over it. Registration works through the rows in order, so the place where it stops shows in
// which classes exist afterwards.
TEST_F(RegisteredGeology, AClassMismatchStopsTheRegistrationThere) {
    zcDocManager->closeAll();
    // The module's own classes have to go first, or the name would already be taken by the real
    // borehole class.
    app()->UnregisterDatabaseObjects();
    ASSERT_EQ(zcrxFindZcRxClass(L"TqDbGeologyBorehole"), nullptr);
    ZcRxClass* foreign = nullptr;
    // Fills the pointer passed in, which therefore starts as null. The versions match the module's
    // own 33 and 55, while the parent and the names do not.
    zrx::registerClassOnce(foreign, L"TqDbGeologyBorehole", L"AcDbObject", 33, 55, 0, nullptr,
                           L"FOREIGN", L"Foreign");
    ASSERT_NE(foreign, nullptr);
    zrx::clearAbortLog();
    app()->RegisterDatabaseObjects();
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back(), L"Class mismatch");
    // Rows 1 to 6 stand; nothing after the borehole was registered.
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(zcrxFindZcRxClass(kGeologyClassRows[i].name), nullptr) << i;
    // The class that was there first is neither replaced nor removed by the failed registration.
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbGeologyBorehole"), foreign);
    for (int i = 7; i < TqGo::kClassCount; ++i)
        EXPECT_EQ(zcrxFindZcRxClass(kGeologyClassRows[i].name), nullptr) << i;
    // The service is not entered when the registration stops at row index 6, so its absence marks
    // an incomplete registration.
    EXPECT_FALSE(zcrxServiceDictionary()->has(TqGo::kServiceName));
    // Unregistering leaves the foreign class alone.
    app()->UnregisterDatabaseObjects();
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbGeologyBorehole"), foreign);
    // The foreign class has to be deleted before registering again, or the registration would stop
    // at the same row.
    deleteZcRxClass(foreign);
    app()->RegisterDatabaseObjects();
    // This is the last row, so finding it shows that the registration now went through to the end.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbGeologyExtendedData"), nullptr);
}

}  // namespace
