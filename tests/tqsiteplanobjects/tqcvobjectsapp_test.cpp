// The site-plan module's frame: its name and dependency, its class table and
// service, and loading it from a script with the modules it needs.
#include "tqsiteplanobjects/tqcvobjectsapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cvtesting.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "tqsiteplanobjects/tqcvobeditorreactor.h"
#include "zrx/ed/zededitor.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

struct SitePlanApp : cvtest::LoadedSitePlan {};

TEST_F(SitePlanApp, TheApplicationNamesItselfTheObjectsAndTheStylesModules) {
    // Asserted, because the lines below dereference the application.
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqSitePlanObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    CStringArray* first = app()->GetModuleDependencies();
    // The stray entry goes into the module's own array. The second call returns the same array
    // with two entries, so the list is emptied and filled anew on each call; plain appending would
    // give 2 + 1 + 2 = 5.
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 2);
    EXPECT_EQ(again->GetAt(0), CString(L"TqObjects"));
    // The settings' base class and the style tree live in the style module.
    EXPECT_EQ(again->GetAt(1), CString(L"TqStyles"));
    // Finding this class shows that the style module was really loaded, not merely listed.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbSettings"), nullptr);
}

TEST_F(SitePlanApp, TheSettingsClassKeepsItsRowByteForByte) {
    // Stairs, 3D fence, building, street, 3D street, the settings, then the pavement,
    // architectural and landscape statements.
    std::vector<std::wstring> names;
    for (int i = 0; i < tqcvRegisteredClassCount(); ++i)
        names.push_back(tqcvRegisteredClassName(i));
    // An index equal to the count is one past the last class and answers null instead of reading
    // beyond the table.
    EXPECT_EQ(tqcvRegisteredClassName(tqcvRegisteredClassCount()), nullptr);
    // The comparison covers the order too, so a class moved within the table fails here.
    EXPECT_EQ(names,
              (std::vector<std::wstring>{
                  L"TqDbStairs", L"TqDb3dFence", L"TqDbBuilding", L"TqDbStreet", L"TqDbStreet3D",
                  L"TqDbSettingsCivil", L"TqDbTableDataCivilCommonPavement",
                  L"TqDbTableDataCivilCommonArchitectural", L"TqDbTableDataCivilCommonLandscape"}));
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbSettingsCivil");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"TqDbSettings");
    // The parent's name is mere text; a non-null parent shows that it was resolved to a registered
    // class.
    EXPECT_NE(cls->myParent(), nullptr);
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 0);
    // The class name in its own case, not upper case.
    EXPECT_STREQ(cls->dxfName(), L"TqDbSettingsCivil");
    // One tab between the parts; the description ends in a blank of its own.
    EXPECT_EQ(std::wstring(cls->appName()),
              std::wstring(L"\"TqSitePlanObjects\t|Product Desc:     Установки модуля ГЕНПЛАН "
                           L"\t|Company:          ТАРВИНА\t|WEB Address:      www.tarvina.ru\""));
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqSitePlanObjectsService"));
}

TEST_F(SitePlanApp, RegisteringTwiceChangesNothingAndUnloadingRemovesClassAndService) {
    // Copied by value, so the later comparison also notices a class added, dropped or moved.
    const std::vector<std::wstring> before = zcrxClassNames();
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbSettingsCivil");
    // Emptied first, so that any entry found afterwards comes from the second registration.
    zrx::clearAbortLog();
    app()->RegisterDatabaseObjects();
    EXPECT_EQ(zcrxClassNames(), before);
    // The same descriptor address means that the class was left in place, not replaced; pointers
    // to it held elsewhere stay good.
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbSettingsCivil"), cls);
    EXPECT_TRUE(zrx::abortLog().empty());

    // Open drawings hold objects of the module's classes, such as the settings, so they are closed
    // before the code behind those objects goes away. The descriptor fetched above is not used
    // after this point.
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(cvtest::kModuleFile));
    EXPECT_EQ(zcrxFindZcRxClass(L"TqDbSettingsCivil"), nullptr);
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqSitePlanObjectsService"));
    // Loading again must bring back both the class and the service, which shows that unloading
    // left nothing behind to block a new registration.
    ASSERT_TRUE(zcrxLoadModule(cvtest::kModuleFile, false));
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbSettingsCivil"), nullptr);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqSitePlanObjectsService"));
}

TEST_F(SitePlanApp, TheEditorReactorIsAttachedWhileTheModuleRuns) {
    ZcEditor* editor = ZcEditor::cast(zcrxSysRegistry()->at(L"ZcEditor"));
    ASSERT_NE(editor, nullptr);
    TqCvObEditorReactor* reactor = app()->editorReactor();
    ASSERT_NE(reactor, nullptr);
    EXPECT_EQ(app()->editorReactorAdded(), 1);
    EXPECT_TRUE(editor->hasReactor(reactor));
    // A second initialisation does not attach it twice.
    app()->OnkInitAppMsg();
    // A single unload has to undo both initialisations; a reactor attached twice could still be
    // found after one removal.
    app()->OnkUnloadAppMsg();
    EXPECT_FALSE(editor->hasReactor(reactor));
    EXPECT_EQ(app()->editorReactorAdded(), 0);
    // The same pointer is expected back on the editor, so detaching does not destroy the reactor
    // and a later initialisation attaches it again.
    app()->OnkInitAppMsg();
    EXPECT_TRUE(editor->hasReactor(reactor));
}

struct HostSitePlanModule : dozuvtest::HostSessionTest {};

TEST_F(HostSitePlanModule, LoadingTheModuleLoadsTheModulesBelowItFirst) {
    // The script names just the site-plan module; the other two can appear in the listing only as
    // its dependencies.
    const std::wstring t = transcriptOf("LOAD TqSitePlanObjects23.zrx\nMODULES\n");
    const std::wstring modules = outputOf(t, L"MODULES");
    const std::size_t site = modules.find(L"TqSitePlanObjects23.zrx");
    // Asserted, because npos is the largest value of its type: a missing site-plan module would
    // make each order check below pass.
    ASSERT_NE(site, std::wstring::npos) << dozuv::toUtf8(modules);
    for (const wchar_t* below : {L"TqObjects23.zrx", L"TqStyles23.zrx"}) {
        const std::size_t at = modules.find(below);
        ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(below) << dozuv::toUtf8(modules);
        // A smaller offset in the listing stands for an earlier load.
        EXPECT_LT(at, site) << dozuv::toUtf8(below);
    }
}

}  // namespace
