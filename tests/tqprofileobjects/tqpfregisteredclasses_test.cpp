// The profiles module's runtime classes as the host sees them: order,
// parents, versions, proxy flags, DXF names and the application texts
// proxies show, and their removal at unload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tqprofileobjects/tqpfobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// The separators between the parts of an application text. They differ from class to class by as
// little as one blank, and the texts are compared character by character, so tabs must not become
// spaces here.
const std::wstring kTabs = L"\t\t\t\t\t\t";
const std::wstring kTabsBlank = L"\t\t\t\t\t\t ";
const std::wstring kBlanks(24, L' ');
const std::wstring kMaker = L"ТАРВИНА";
const std::wstring kProduct = L"Velmora";

// What the host should report for one class once the module is loaded. The separator, description
// and company are the varying parts of the application text; applicationTextOf puts them together
// with the fixed ones.
struct ClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    int proxyFlags;
    // It also decides which checks a row gets: with null here the class must have no constructor,
    // empty texts and version 0.
    const wchar_t* dxfName;  // null: an abstract class
    std::wstring separator;
    const wchar_t* description;
    std::wstring company;
};

// The module's classes in the order it registers them.
const std::vector<ClassRow>& classRows() {
    // The order matters as much as the contents, because a class registered out of turn fails the
    // test that walks these rows. A base of the module's own stands before the classes derived
    // from it, as TqDbProfileViewBandStyle does before its five. Blanks inside the texts count,
    // including the one that ends the description of TqDbSettingsProfile.
    static const std::vector<ClassRow> rows = {
        {L"TqDbProfileStationDataSet", L"TqDbStationDataSet", 0, L"TQDBPROFILESTATIONDATASET",
         kTabs, L"Набор пикетажных данных для профиля", kMaker},
        {L"TqDbProfileStyle", L"TqDbObjectStyle", 0, L"TQDBPROFILESTYLE", kTabsBlank,
         L"Стиль профиля", kMaker},
        {L"TqDbProfileLabelSet", L"TqDbLabelSet", 0, L"TQDBPROFILELABELSET", kTabs,
         L"Набор подписей профиля", kMaker},
        {L"TqDbProfile", L"TqDbStyleEntity", 0, L"TQDBPROFILE", kTabs, L"Профиль", kMaker},
        {L"TqDbProfileViewStyle", L"TqDbObjectStyle", 0, L"TQDBPROFILEVIEWSTYLE", kTabsBlank,
         L"Стиль окна профиля", kMaker},
        {L"TqDbProfileViewBandSet", L"TqDbLabelSet", 0, L"TQDBPROFILEVIEWBANDSET", kTabsBlank,
         L"Набор полосок окна профиля", kMaker},
        {L"TqDbProfileViewBandStyle", L"TqDbObjectStyle", 0, L"TQDBPROFILEVIEWBANDSTYLE",
         kTabsBlank, L"Базовый стиль полоски", kMaker},
        {L"TqDbProfileViewBandStyleProfile", L"TqDbProfileViewBandStyle", 0,
         L"TQDBPROFILEVIEWBANDSTYLEPROFILE", kTabsBlank, L"Стиль полоски данных профиля", kMaker},
        {L"TqDbProfileViewBandStyleVG", L"TqDbProfileViewBandStyle", 0,
         L"TQDBPROFILEVIEWBANDSTYLEVG", kTabsBlank, L"Стиль полоски вертикальной геометрии",
         kMaker},
        {L"TqDbProfileViewBandStyleHG", L"TqDbProfileViewBandStyle", 0,
         L"TQDBPROFILEVIEWBANDSTYLEHG", kTabsBlank, L"Стиль полоски горизонтальной геометрии",
         kMaker},
        {L"TqDbProfileViewBandStyleSD", L"TqDbProfileViewBandStyle", 0,
         L"TQDBPROFILEVIEWBANDSTYLESD", kTabsBlank, L"Стиль полоски пикетажных данных", kMaker},
        {L"TqDbProfileViewBandStyleError", L"TqDbProfileViewBandStyle", 0,
         L"TQDBPROFILEVIEWBANDSTYLEERROR", kTabsBlank, L"Стиль полоски контроля нарушений", kMaker},
        {L"TqDbProfileView", L"TqDbBaseView", 0, L"TQDBPROFILEVIEW", kTabs, L"Окно профиля",
         kMaker},
        {L"TqDbProfileViewLabel", L"TqDbLabel", 0, L"TQDBPROFILEVIEWLABEL", kTabs,
         L"Класс подписи окна профиля", kProduct},
        {L"TqDbSettingsProfile", L"TqDbSettings", 0, L"TQDBSETTINGSPROFILE", kTabs,
         L"Установки профиля ", kMaker},
        {L"TqDbProfileEntity", L"TqDbStyleCurve", 0, nullptr, L"", L"", L""},
        {L"TqDbProfileEntityTangent", L"TqDbProfileEntity", 3071, L"TQDBPROFILEENTITYTANGENT",
         kTabs, L"Примитив профиля - Прямая", kMaker},
        {L"TqDbProfileEntityCurveParabolic", L"TqDbProfileEntity", 3071,
         L"TQDBPROFILEENTITYCURVEPARABOLIC", kTabs, L"Примитив профиля - Парабола", kMaker},
        {L"TqDbProfileEntityCurveCircular", L"TqDbProfileEntity", 3071,
         L"ACRX_T(\"TqDbProfileEntityCurveCircular\")", kTabs,
         L"Примитив профиля - Круговая кривая", kMaker},
        {L"TqDbProfileEntityCurveAsymmetric", L"TqDbProfileEntity", 3071,
         L"TQDBPROFILEENTITYCURVEASYMMETRIC", kTabs, L"Примитив профиля - Асимметричная параболя",
         kMaker},
        {L"TqDbProfileEntityCurve", L"TqDbStyleCurve", 3071, L"TQDBPROFILEENTITYCURVE", kTabs,
         L"Примитив профиля - Кривая", kMaker},
        {L"TqDbTableDataProfileElevation", L"TqDbTableData", 3071, L"TQDBTABLEDATAPROFILEELEVATION",
         kBlanks, L"Класс ведомости профиля - Отметки профиля", kProduct},
        {L"TqDbTableDataProfileEntity", L"TqDbTableData", 3071, L"TQDBTABLEDATAPROFILEENTITY",
         kBlanks, L"Класс ведомости профиля - Элементы профиля", kProduct},
        {L"TqDbTableDataProfileStationData", L"TqDbTableData", 3071,
         L"TQDBTABLEDATAPROFILESTATIONDATA", kBlanks,
         L"Класс ведомости профиля - Пикетажные данные", kProduct},
    };
    return rows;
}

// The text a proxy of the row's class shows, built from its parts.
std::wstring applicationTextOf(const ClassRow& row) {
    // The first class writes its label as one word with six blanks after it, the others as two
    // words with five, so the label takes 19 characters either way.
    const bool first = std::wstring(row.name) == L"TqDbProfileStationDataSet";
    // The row's separator comes three times: after the module's name, after the description and
    // after the company. The quotation marks at both ends are part of the text.
    return L"\"TqProfileObjects" + row.separator +
           (first ? L"|ProductDesc:      " : L"|Product Desc:     ") + row.description +
           row.separator + L"|Company:          " + row.company + row.separator +
           L"|WEB Address:      www.tarvina.ru\"";
}

// Asks the module itself what it has registered, in its own order. The names are copied into
// strings, so the list can still be used after the module is unloaded.
std::vector<std::wstring> registeredNames() {
    std::vector<std::wstring> names;
    for (int i = 0; i < tqpfRegisteredClassCount(); ++i)
        names.emplace_back(tqpfRegisteredClassName(i));
    return names;
}

// Unlike a fixture with a drawing, this one stops at loading the module: classes are registered
// with the host and not with a document.
struct RegisteredProfiles : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(zcrxLoadModule(L"TqProfileObjects23.zrx", false))
            << zcrxDynamicLinker()->lastError();
        // Whatever was logged up to the end of loading is dropped, so a test that reads the log
        // sees what its own calls caused.
        zrx::clearAbortLog();
    }
    // Runs as well after a test that has unloaded the module itself. Drawings are closed before
    // the modules that may supply their objects.
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        zcDocManager->takeSentStrings();
    }
};

TEST_F(RegisteredProfiles, EachClassIsRegisteredAsItsRowSaysAndInTheRowsOrder) {
    const std::vector<std::wstring> names = registeredNames();
    // The module registers the classes it has, in the table's order.
    std::size_t row = 0;
    // Names and rows are walked together. A row with no registered class is passed over, while a
    // name that is unknown, or that belongs before the current row, drives the index to the end of
    // the table and fails the ASSERT below. The index never goes back, and that is what checks the
    // order.
    for (const std::wstring& name : names) {
        while (row < classRows().size() && name != classRows()[row].name) ++row;
        ASSERT_LT(row, classRows().size()) << "out of order or unknown: " << name;
        const ClassRow& r = classRows()[row];
        SCOPED_TRACE(testing::Message() << "row " << row + 1);
        ZcRxClass* cls = zcrxFindZcRxClass(r.name);
        ASSERT_NE(cls, nullptr);
        // Checked first because the next line reads the parent's name through this pointer.
        ASSERT_NE(cls->myParent(), nullptr);
        EXPECT_STREQ(cls->myParent()->name(), r.parent);
        EXPECT_EQ(cls->proxyFlags(), r.proxyFlags);
        // An abstract class cannot be created from a drawing file, so it has nothing to name
        // there. The walk goes on to the next name before the checks on concrete classes.
        if (!r.dxfName) {
            EXPECT_STREQ(cls->dxfName(), L"");
            EXPECT_STREQ(cls->appName(), L"");
            EXPECT_EQ(cls->constructor(), nullptr);
            EXPECT_EQ(cls->dwgVersion(), 0);
            continue;
        }
        EXPECT_STREQ(cls->dxfName(), r.dxfName);
        EXPECT_EQ(std::wstring(cls->appName()), applicationTextOf(r));
        EXPECT_EQ(cls->dwgVersion(), 33);
        EXPECT_EQ(cls->maintenanceVersion(), 55);
        ASSERT_NE(cls->constructor(), nullptr);
        // The constructor is tried, not just found: the object it makes must report this very
        // descriptor as its class. The object is in no drawing, so the test owns it and deletes
        // it.
        ZcRxObject* made = cls->create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), cls);
        delete made;
    }
    // Every class the module has built so far is in the table.
    EXPECT_GE(names.size(), 21u);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqProfileObjectsService"));
}

TEST_F(RegisteredProfiles, TheApplicationTextsAreThoseOfTheTableToTheCharacter) {
    // Two rows spelled out, so that the builder above is checked as well.
    EXPECT_EQ(applicationTextOf(classRows()[0]),
              L"\"TqProfileObjects\t\t\t\t\t\t|ProductDesc:      Набор пикетажных данных для "
              L"профиля\t\t\t\t\t\t|Company:          ТАРВИНА\t\t\t\t\t\t|WEB Address:      "
              L"www.tarvina.ru\"");
    // Here the text comes from the registered class and not from the builder, so an error shared
    // by the table and the builder would show.
    EXPECT_EQ(std::wstring(zcrxFindZcRxClass(L"TqDbSettingsProfile")->appName()),
              L"\"TqProfileObjects\t\t\t\t\t\t|Product Desc:     Установки профиля "
              L"\t\t\t\t\t\t|Company:          ТАРВИНА\t\t\t\t\t\t|WEB Address:      "
              L"www.tarvina.ru\"");
}

// Equal sizes and one occurrence of every row's name together mean that the removal list holds the
// table's classes and nothing else.
TEST_F(RegisteredProfiles, TheRemovalOrderNamesEveryClassOnceAndEachBeforeItsBase) {
    std::vector<std::wstring> removal;
    for (int i = 0; i < tqpfRemovedClassCount(); ++i) removal.emplace_back(tqpfRemovedClassName(i));
    ASSERT_EQ(removal.size(), classRows().size());
    for (const ClassRow& row : classRows())
        EXPECT_EQ(std::count(removal.begin(), removal.end(), row.name), 1) << row.description;
    // A base of the module's own leaves after the classes derived from it.
    for (const ClassRow& row : classRows()) {
        const auto self = std::find(removal.begin(), removal.end(), row.name);
        const auto base = std::find(removal.begin(), removal.end(), row.parent);
        // A parent that is not in the list belongs to another module and is not removed here, so
        // it sets no order. TqDbProfileViewBandStyle, for one, must come after its five derived
        // styles.
        if (base != removal.end()) EXPECT_LT(self - removal.begin(), base - removal.begin());
    }
    // Removal is not simply registration reversed. It does begin with the class registered last,
    // but it ends with TqDbProfileEntityCurve, the 21st row, and not with the first.
    EXPECT_EQ(removal.front(), L"TqDbTableDataProfileStationData");
    EXPECT_EQ(removal.back(), L"TqDbProfileEntityCurve");
}

TEST_F(RegisteredProfiles, ASecondRegistrationChangesNothing) {
    const std::vector<std::wstring> before = zcrxClassNames();
    std::vector<ZcRxClass*> descriptors;
    // The descriptors' addresses are kept because equal names alone would not show that a class
    // had been removed and built anew; code holding the old pointer would then be left with a dead
    // one.
    for (const std::wstring& name : registeredNames())
        descriptors.push_back(zcrxFindZcRxClass(name.c_str()));
    tqpfGetApplication()->RegisterDatabaseObjects();
    EXPECT_EQ(zcrxClassNames(), before);
    EXPECT_TRUE(zrx::abortLog().empty());
    const std::vector<std::wstring> names = registeredNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(zcrxFindZcRxClass(names[i].c_str()), descriptors[i]);
}

TEST_F(RegisteredProfiles, UnloadRemovesTheClassesAndTheService) {
    // Taken before the unload, while the module can still be asked for its names.
    const std::vector<std::wstring> names = registeredNames();
    ASSERT_TRUE(zcrxUnloadModule(L"TqProfileObjects23.zrx"));
    for (const std::wstring& name : names)
        EXPECT_EQ(zcrxFindZcRxClass(name.c_str()), nullptr) << name;
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqProfileObjectsService"));
    // The module below keeps its own.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbAlignment"), nullptr);
    // A second load in the same process must find nothing left over that stops it, and must
    // register every class again.
    ASSERT_TRUE(zcrxLoadModule(L"TqProfileObjects23.zrx", false));
    for (const std::wstring& name : names) EXPECT_NE(zcrxFindZcRxClass(name.c_str()), nullptr);
}

TEST_F(RegisteredProfiles, AForeignClassUnderATakenNameIsAClassMismatch) {
    ZcRxClass* foreign = nullptr;
    // The name is taken by the module's own TqDbProfile, but the parent, DXF name and application
    // text given here are different. The call must not hand out the existing class as if it were
    // the caller's, so the pointer stays null and the abort is logged.
    zrx::registerClassOnce(foreign, L"TqDbProfile", L"ZcDbObject", 33, 55, 0, nullptr, L"FOREIGN",
                           L"Foreign");
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_EQ(zrx::abortLog().back(), L"Class mismatch");
    EXPECT_EQ(foreign, nullptr);
}

TEST_F(RegisteredProfiles, TheDependencyListHoldsOneEntryHoweverOftenAsked) {
    TqPfObjectsApp* app = tqpfGetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->GetModuleName(), L"TqProfileObjects");
    EXPECT_FALSE(app->IsModuleARX());
    // The caller gets a pointer to a list it can change. Each pass adds a stray entry, so the
    // second and third passes show that asking again gives one entry, without the stray one and
    // without a repeat of the dependency.
    for (int i = 0; i < 3; ++i) {
        CStringArray* list = app->GetModuleDependencies();
        ASSERT_EQ(list->GetSize(), 1);
        EXPECT_EQ(list->GetAt(0), CString(L"TqAlignmentObjects"));
        list->Add(L"Stray");
    }
}

}  // namespace
