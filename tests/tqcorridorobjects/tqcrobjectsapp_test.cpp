#include "tqcorridorobjects/tqcrobjectsapp.h"

#include <sstream>

#include "crtesting.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

struct CorridorApp : tqcrtest::LoadedCorridor {};

TEST_F(CorridorApp, TheApplicationNamesItselfAndTheThreeModulesItNeeds) {
    ASSERT_NE(app(), nullptr);
    EXPECT_STREQ(app()->GetModuleName(), L"TqCorridorObjects");
    EXPECT_FALSE(app()->IsModuleARX());
    CStringArray* first = app()->GetModuleDependencies();
    first->Add(L"Stray");
    CStringArray* again = app()->GetModuleDependencies();
    EXPECT_EQ(first, again);
    ASSERT_EQ(again->GetSize(), 3);
    EXPECT_EQ(again->GetAt(0), CString(L"TqSectionObjects"));
    EXPECT_EQ(again->GetAt(1), CString(L"TqSurfaceObjects"));
    EXPECT_EQ(again->GetAt(2), CString(L"TqNetworkObjects"));
    // Loading the module brought the classes of those below it.
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbCrossSection"), nullptr);
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbRedPoint"), nullptr);
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbNet"), nullptr);
}

TEST_F(CorridorApp, TheServiceAndTheClassesAreEnteredAndRemoved) {
    // The entities come first; the styles' rows are pinned with them.
    const std::vector<std::wstring> expected{L"TqDbSubassembly", L"TqDbAssembly", L"TqDbRedSection",
                                             L"TqDbCorridorData"};
    std::vector<std::wstring> names;
    for (int i = 0; i < tqcrRegisteredClassCount(); ++i)
        names.push_back(tqcrRegisteredClassName(i));
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::wstring>(names.begin(), names.begin() + 4), expected);
    EXPECT_EQ(tqcrRegisteredClassName(tqcrRegisteredClassCount()), nullptr);
    for (const std::wstring& name : expected) {
        const ZcRxClass* found = zcrxFindZcRxClass(name.c_str());
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->myParent(), zcrxFindZcRxClass(L"TqDbStyleEntity")) << name;
        EXPECT_EQ(found->proxyFlags(), 3071) << name;
        std::wstring upper = name;
        for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
        EXPECT_EQ(std::wstring(found->dxfName()), upper);
        EXPECT_NE(std::wstring(found->appName()).find(L"Object of " + name), std::wstring::npos);
    }
    ASSERT_NE(zcrxServiceDictionary(), nullptr);
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqCorridorObjectsService"));
    zcDocManager->closeAll();
    ASSERT_TRUE(zcrxUnloadModule(L"TqCorridorObjects23.zrx"));
    EXPECT_FALSE(zcrxServiceDictionary()->has(L"TqCorridorObjectsService"));
    for (const std::wstring& name : names) EXPECT_EQ(zcrxFindZcRxClass(name.c_str()), nullptr);
    ASSERT_TRUE(zcrxLoadModule(L"TqCorridorObjects23.zrx", false));
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqCorridorObjectsService"));
}

struct HostCorridorModule : dozuvtest::HostSessionTest {};

TEST_F(HostCorridorModule, LoadingTheModuleLoadsItsThreeDependenciesFirst) {
    const std::wstring t = transcriptOf("LOAD TqCorridorObjects23.zrx\nMODULES\n");
    const std::wstring modules = outputOf(t, L"MODULES");
    const std::size_t corridor = modules.find(L"TqCorridorObjects23.zrx");
    ASSERT_NE(corridor, std::wstring::npos) << dozuv::toUtf8(modules);
    for (const wchar_t* below : {L"TqSectionObjects23.zrx", L"TqSurfaceObjects23.zrx",
                                 L"TqNetworkObjects23.zrx", L"TqStyles23.zrx"}) {
        const std::size_t at = modules.find(below);
        ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(below) << dozuv::toUtf8(modules);
        EXPECT_LT(at, corridor) << dozuv::toUtf8(below);
    }
}

}  // namespace
