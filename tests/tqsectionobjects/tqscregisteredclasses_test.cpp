// The sections module's classes as the host keeps them once registered:
// order, parent, version, proxy flags, DXF name and application text (tabs
// and blanks included). Drawings written by one build are read by another and
// a proxy shows the same text, so none of this may drift. A class is checked
// once it exists and the module registers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// One expected class. The row holds both the pieces of the application text and the finished text,
// so the function that joins them is checked against a literal and not against its own output.
struct SectionClassRow {
    const wchar_t* name;
    // Compared with the parent name the class was registered with; whether that parent was
    // actually found is checked separately.
    const wchar_t* parent;
    // Either 0 or 3071 in this table. 3071 is 4095 - 1024, the low twelve bits with bit 10 left
    // out.
    int proxyFlags;
    // Usually the class name in capitals, but TqDbCrossSectionLabelSet keeps its mixed case, so
    // the value can't be derived from the name.
    const wchar_t* dxfName;
    // The word that opens the application text. It need not be the registering module: four rows
    // carry L"TqStyles".
    const wchar_t* module;
    // Taken literally, including the trailing blank in the row of TqDbSettingsSection.
    // Descriptions may repeat between rows, so they can't serve as a key.
    const wchar_t* description;
    const wchar_t* company;
    // Goes in after the module word, the description and the company, but not after the web
    // address. With one tab the text runs module, tab, bar, description, tab, bar, company, tab,
    // bar, address.
    const wchar_t* filler;
    // The whole text with the double quotes that enclose it; they are part of the value.
    const wchar_t* appName;
};

// The 23 rows as the module registers them, each text written out whole.
const SectionClassRow kSectionClassRows[] = {
    {L"TqDbSampleLineStyle", L"TqDbObjectStyle", 0, L"TQDBSAMPLELINESTYLE", L"TqSectionObjects",
     L"Стиль линии сечения", L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Стиль линии сечения\t\t\t\t\t\t |Company: "
     L"         ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSampleLine", L"TqDbStyleEntity", 0, L"TQDBSAMPLELINE", L"TqSectionObjects",
     L"Линия сечения", L"ТАРВИНА", L"\t\t\t\t\t\t",
     L"\"TqSectionObjects\t\t\t\t\t\t|Product Desc:     Линия сечения\t\t\t\t\t\t|Company:         "
     L" ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionViewGroup", L"TqDbStyleEntity", 3071, L"TQDBSECTIONVIEWGROUP", L"TqStyles",
     L"Группа окон сечения", L"ТАРВИНА", L"\t",
     L"\"TqStyles\t|Product Desc:     Группа окон сечения\t|Company:          ТАРВИНА\t|WEB "
     L"Address:      www.tarvina.ru\""},
    {L"TqDbSampleGroup", L"TqDbStyleEntity", 3071, L"TQDBSAMPLEGROUP", L"TqStyles",
     L"Группа линий сечения", L"ТАРВИНА", L"\t\t\t\t\t\t",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Группа линий сечения\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbCrossSectionSource", L"TqDbStyleEntity", 3071, L"TQDBCROSSSECTIONSOURCE", L"TqStyles",
     L"Источник сечения", L"ТАРВИНА", L"\t",
     L"\"TqStyles\t|Product Desc:     Источник сечения\t|Company:          ТАРВИНА\t|WEB Address:  "
     L"    www.tarvina.ru\""},
    {L"TqDbSections", L"TqDbStyleEntity", 3071, L"TQDBSECTIONS", L"TqStyles",
     L"Группа линий сечения", L"ТАРВИНА", L"\t\t\t\t\t\t",
     L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Группа линий сечения\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionStyleSection", L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLESECTION",
     L"TqSectionObjects", L"Стиль сечения", L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Стиль сечения\t\t\t\t\t\t |Company:       "
     L"   ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionStylePoint", L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLEPOINT", L"TqSectionObjects",
     L"Стиль точек сечения", L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Стиль точек сечения\t\t\t\t\t\t |Company: "
     L"         ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionStyleSurface", L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLESURFACE",
     L"TqSectionObjects", L"Стиль поверхностей сечения", L"ТАРВИНА", L"\t",
     L"\"TqSectionObjects\t|Product Desc:     Стиль поверхностей сечения\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionStyleVolume", L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLEVOLUME",
     L"TqSectionObjects", L"Стиль обемов сечения", L"ТАРВИНА", L"\t",
     L"\"TqSectionObjects\t|Product Desc:     Стиль обемов сечения\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionStyleSet", L"TqDbLabelSet", 0, L"TQDBSECTIONSTYLESET", L"TqSectionObjects",
     L"Стиль точек сечения", L"ТАРВИНА", L"\t",
     L"\"TqSectionObjects\t|Product Desc:     Стиль точек сечения\t|Company:          "
     L"ТАРВИНА\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSection", L"TqDbStyleEntity", 0, L"TQDBSECTION", L"TqSectionObjects", L"Сечение",
     L"ТАРВИНА", L"\t",
     L"\"TqSectionObjects\t|Product Desc:     Сечение\t|Company:          ТАРВИНА\t|WEB Address:   "
     L"   www.tarvina.ru\""},
    {L"TqDbCrossSection", L"TqDbStyleEntity", 0, L"TQDBCROSSSECTION", L"TqSectionObjects",
     L"Сечение", L"ТАРВИНА", L"\t",
     L"\"TqSectionObjects\t|Product Desc:     Сечение\t|Company:          ТАРВИНА\t|WEB Address:   "
     L"   www.tarvina.ru\""},
    {L"TqDbSectionViewBandStyle", L"TqDbObjectStyle", 0, L"TQDBSECTIONVIEWBANDSTYLE",
     L"TqSectionObjects", L"Базовый стиль полоски", L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Базовый стиль полоски\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionViewBandStyleSection", L"TqDbSectionViewBandStyle", 0,
     L"TQDBSECTIONVIEWBANDSTYLESECTION", L"TqSectionObjects", L"Стиль полоски данных сечения",
     L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Стиль полоски данных сечения\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionViewBandStyleSegment", L"TqDbSectionViewBandStyle", 0,
     L"TQDBSECTIONVIEWBANDSTYLESEGMENT", L"TqSectionObjects", L"Стиль полоски сегменты сечения",
     L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Стиль полоски сегменты "
     L"сечения\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbSectionViewBandSet", L"TqDbLabelSet", 0, L"TQDBSECTIONVIEWBANDSET", L"TqSectionObjects",
     L"Набор полосок окна сечения", L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Набор полосок окна сечения\t\t\t\t\t\t "
     L"|Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbGroupPlotStyle", L"TqDbObjectStyle", 0, L"TQDBGROUPPLOTSTYLE", L"TqSectionObjects",
     L"Стиль вычерчивания окон сечения", L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Стиль вычерчивания окон "
     L"сечения\t\t\t\t\t\t |Company:          ТАРВИНА\t\t\t\t\t\t |WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbSectionViewStyle", L"TqDbObjectStyle", 0, L"TQDBSECTIONVIEWSTYLE", L"TqSectionObjects",
     L"Стиль окна сечения", L"ТАРВИНА", L"\t\t\t\t\t\t ",
     L"\"TqSectionObjects\t\t\t\t\t\t |Product Desc:     Стиль окна сечения\t\t\t\t\t\t |Company:  "
     L"        ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
    {L"TqDbSectionView", L"TqDbBaseView", 0, L"TQDBSECTIONVIEW", L"TqSectionObjects",
     L"Окно сечения", L"ТАРВИНА", L"\t\t\t\t\t\t",
     L"\"TqSectionObjects\t\t\t\t\t\t|Product Desc:     Окно сечения\t\t\t\t\t\t|Company:          "
     L"ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbSettingsSection", L"TqDbSettings", 0, L"TQDBSETTINGSSECTION", L"TqSectionObjects",
     L"Установки сечения ", L"ТАРВИНА", L"\t\t\t\t\t\t",
     L"\"TqSectionObjects\t\t\t\t\t\t|Product Desc:     Установки сечения \t\t\t\t\t\t|Company:    "
     L"      ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
    {L"TqDbCrossSectionLabelSet", L"TqDbLabelSet", 0, L"TqDbCrossSectionLabelSet",
     L"TqSectionObjects", L"Набор подписей сечения", L"ТАРВИНА", L"\t\t\t\t\t\t",
     L"\"TqSectionObjects\t\t\t\t\t\t|Product Desc:     Набор подписей "
     L"сечения\t\t\t\t\t\t|Company:          ТАРВИНА\t\t\t\t\t\t|WEB Address:      "
     L"www.tarvina.ru\""},
    {L"TqDbSectionViewLabel", L"TqDbLabel", 0, L"TQDBSECTIONVIEWLABEL", L"TqSectionObjects",
     L"Класс подписи окна сечения", L"Velmora", L"\t\t\t\t\t\t",
     L"\"TqSectionObjects\t\t\t\t\t\t|Product Desc:     Класс подписи окна "
     L"сечения\t\t\t\t\t\t|Company:          Velmora\t\t\t\t\t\t|WEB Address:      "
     L"www.tarvina.ru\""},
};

// Needs no loaded module, since it compares two constant tables. The position in the array is the
// registration order, so a new class has to go into both tables at the same index.
TEST(SectionClassTable, TheTwentyThreeClassesAreListedInTheirRegistrationOrder) {
    // Asserted before the loop because the loop indexes both arrays up to kClassCount; a shorter
    // table would be read past its end.
    ASSERT_EQ(std::size(kSectionClassRows), static_cast<std::size_t>(TqSc::kClassCount));
    for (int i = 0; i < TqSc::kClassCount; ++i)
        EXPECT_STREQ(TqSc::g_classOrder[i], kSectionClassRows[i].name) << i;
}

// Removal may follow another order than registration, but it must cover the same names. A class
// left out here would stay registered after an unload.
TEST(SectionClassTable, TheRemovalOrderNamesEveryClassOnce) {
    std::vector<std::wstring> removal(std::begin(TqSc::g_classRemovalOrder),
                                      std::end(TqSc::g_classRemovalOrder));
    std::vector<std::wstring> order(std::begin(TqSc::g_classOrder), std::end(TqSc::g_classOrder));
    // The fixed positions are checked before the sort below destroys the order.
    EXPECT_EQ(removal.front(), L"TqDbSectionViewLabel");
    EXPECT_EQ(removal[2], L"TqDbSections");
    EXPECT_EQ(removal.back(), L"TqDbCrossSectionLabelSet");
    // Once sorted, the lists are equal only if each name occurs equally often in both. A name
    // listed twice in place of another would leave the lengths equal but still fail.
    std::sort(removal.begin(), removal.end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(removal, order);
}

TEST(SectionClassTable, TheFillersGiveEachApplicationTextToTheCharacter) {
    for (const SectionClassRow& row : kSectionClassRows) {
        // Built from the row's pieces alone; appName takes no part until the comparison. For
        // TqDbSectionViewGroup the pieces are L"TqStyles", its description, a single tab and the
        // company, and the result must match down to the blanks after each colon.
        const TqBsAppText text{row.module, row.description, row.filler, kTqBsProductLabel,
                               row.company};
        EXPECT_EQ(tqbsApplicationText(text), std::wstring(row.appName)) << row.name;
    }
    // The three fillers have lengths 1, 6 and 7. They look alike in an editor, so the tabs are
    // counted here instead of being typed out.
    EXPECT_EQ(std::wstring(TqSc::kFillerTab), L"\t");
    EXPECT_EQ(std::wstring(TqSc::kFillerTabs), std::wstring(6, L'\t'));
    EXPECT_EQ(std::wstring(TqSc::kFillerTabsBlank), std::wstring(6, L'\t') + L" ");
    // Rows 3 to 6 carry the style layer's word and every proxy flag but bit 10.
    for (int i = 2; i <= 5; ++i) {
        EXPECT_STREQ(kSectionClassRows[i].module, L"TqStyles") << i;
        // 0xBFF is the 3071 of the table, written in hex so that the cleared bit can be seen.
        EXPECT_EQ(kSectionClassRows[i].proxyFlags, 0xBFF) << i;
    }
    // Index 22 is the last row, the one whose company differs from all the others.
    EXPECT_STREQ(kSectionClassRows[22].company, L"Velmora");
}

using RegisteredSections = sctest::LoadedSections;

// Walks the classes the module reports as registered and compares each with its row. The module
// may register fewer than the table lists, so rows are found by name and only their relative order
// is checked.
TEST_F(RegisteredSections, EveryRegisteredClassKeepsItsRowInOrder) {
    // A snapshot of the host's class names, used below as the order in which the classes were
    // registered.
    const std::vector<std::wstring> names = zcrxClassNames();
    // Without at least one class the loop would not run and the test would pass having checked
    // nothing.
    ASSERT_GE(tqscRegisteredClassCount(), 1);
    ASSERT_LE(tqscRegisteredClassCount(), TqSc::kClassCount);
    // Both start below the first valid index, so a class at position 0 passes the strict
    // comparison.
    long previousRow = -1, previousAt = -1;
    for (int i = 0; i < tqscRegisteredClassCount(); ++i) {
        const std::wstring name = tqscRegisteredClassName(i);
        const auto* row = std::find_if(std::begin(kSectionClassRows), std::end(kSectionClassRows),
                                       [&](const SectionClassRow& r) { return name == r.name; });
        // Has to stop the test, because row is dereferenced further down and the end of the table
        // is no row.
        ASSERT_NE(row, std::end(kSectionClassRows)) << name << " is one of the 23";
        const long rowIndex = row - std::begin(kSectionClassRows);
        // Gaps are allowed, steps back and repeats are not: rows 0, 1, 6 pass, while 0, 6, 1 fail
        // at the last one because 1 is not greater than 6.
        EXPECT_GT(rowIndex, previousRow) << name << " keeps the table's order";
        previousRow = rowIndex;
        // A name the host does not know gives the size of the list, which may still pass the order
        // check; the null check on the class below catches that case.
        const long at = std::find(names.begin(), names.end(), name) - names.begin();
        EXPECT_GT(at, previousAt) << name << " registers in its place";
        previousAt = at;
        const ZcRxClass* cls = zcrxFindZcRxClass(name.c_str());
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_STREQ(cls->parentName(), row->parent) << name;
        // The parent's name is only text. This link shows that the parent class was there to be
        // found, which depends on the parent being registered before the child.
        EXPECT_NE(cls->myParent(), nullptr) << name;
        // The versions are the same for every class, so they are written here and not in the rows.
        EXPECT_EQ(cls->dwgVersion(), 33) << name;
        EXPECT_EQ(cls->maintenanceVersion(), 55) << name;
        EXPECT_EQ(cls->proxyFlags(), row->proxyFlags) << name;
        EXPECT_STREQ(cls->dxfName(), row->dxfName) << name;
        // Wrapped in strings to compare contents, not pointers.
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row->appName)) << name;
    }
    // Registration also enters the module's service, beside the classes themselves.
    EXPECT_TRUE(zcrxServiceDictionary()->has(TqSc::kServiceName));
}

TEST_F(RegisteredSections, RegisteringTwiceChangesNothingAndUnloadingRemovesClassesAndService) {
    // Holds names and order, so the comparison after the second call also notices a class that was
    // removed and added again at the end.
    const std::vector<std::wstring> before = zcrxClassNames();
    // Emptied first so that entries left by earlier steps are not taken for complaints about the
    // second registration.
    zrx::clearAbortLog();
    app()->RegisterDatabaseObjects();
    EXPECT_EQ(zcrxClassNames(), before);
    EXPECT_TRUE(zrx::abortLog().empty());

    // Open drawings may hold objects of these classes, so they are closed before the classes go
    // away.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqSectionObjects23.zrx"));
    // The count and names are still read after the unload: they come from the module's own list,
    // not from the host's class dictionary.
    for (int i = 0; i < tqscRegisteredClassCount(); ++i)
        EXPECT_EQ(zcrxFindZcRxClass(tqscRegisteredClassName(i)), nullptr)
            << tqscRegisteredClassName(i);
    EXPECT_FALSE(zcrxServiceDictionary()->has(TqSc::kServiceName));
    // Loading again shows that the unload left nothing behind that blocks a new registration, and
    // gives the classes back to what follows.
    ASSERT_TRUE(zcrxLoadModule(L"TqSectionObjects23.zrx", false));
    for (int i = 0; i < tqscRegisteredClassCount(); ++i)
        EXPECT_NE(zcrxFindZcRxClass(tqscRegisteredClassName(i)), nullptr)
            << tqscRegisteredClassName(i);
}

TEST_F(RegisteredSections, UnregisteringWithoutAServiceDictionaryRemovesTheClassesAllTheSame) {
    // Takes the whole service dictionary out of the system registry. The pointer is kept, as the
    // same object has to go back in.
    ZcRxObject* services = zcrxSysRegistry()->remove(L"ServiceDictionary");
    // Stops before anything is unregistered if there was no dictionary to take out.
    ASSERT_NE(services, nullptr);
    app()->UnregisterDatabaseObjects();
    // Put back before the checks, since zcrxServiceDictionary is needed again below.
    zcrxSysRegistry()->atPut(L"ServiceDictionary", services);
    for (int i = 0; i < tqscRegisteredClassCount(); ++i)
        EXPECT_EQ(zcrxFindZcRxClass(tqscRegisteredClassName(i)), nullptr)
            << tqscRegisteredClassName(i);
    // The service stays where the registry could not be asked about it.
    EXPECT_TRUE(zcrxServiceDictionary()->has(TqSc::kServiceName));
    // Registers on top of the service entry that stayed behind, which must not keep the classes
    // from coming back.
    app()->RegisterDatabaseObjects();
    EXPECT_NE(zcrxFindZcRxClass(tqscRegisteredClassName(0)), nullptr);
}

// Uses the first name the loaded module holds and tries to register it with another parent, DXF
// name and application text.
TEST_F(RegisteredSections, AForeignClassUnderATakenNameIsAClassMismatch) {
    // Receives the class on success, so it has to start as null for the last check to mean
    // anything.
    ZcRxClass* foreign = nullptr;
    zrx::clearAbortLog();
    zrx::registerClassOnce(foreign, tqscRegisteredClassName(0), L"AcDbObject", 33, 55, 0, nullptr,
                           L"FOREIGN", L"Foreign");
    // Has to stop the test, because back() on an empty log is undefined.
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back(), L"Class mismatch");
    // The refused call must not hand out the class that already holds the name, or the caller
    // would go on using it as its own.
    EXPECT_EQ(foreign, nullptr);
    // The refusal is expected here; later tests read the log afresh.
    zrx::clearAbortLog();
}

}  // namespace
