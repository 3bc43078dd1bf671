// A test module built on the base module's application class: it depends on
// the test module TqTestBase, registers one database class, its service and a
// command group, and records each handler the host's messages reach.
#include "tqbase/tqbsapp.h"
#include "tqbase/tqbscmd.h"
#include "wincore/format.h"

extern "C" void tqTestRecord(const wchar_t* event) __attribute__((weak));

namespace {

void record(const wchar_t* what) {
    if (tqTestRecord) tqTestRecord(wc::format(L"TqTestBsApp:%s", what).c_str());
}

void ping() {
    record(L"ping");
}

class TqTestBsThing : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestBsThing);
};

class TqTestBsCmd : public TqBsCmd {
public:
    TqTestBsCmd() : TqBsCmd(L"TQTESTBSAPP") {}
    void RegisterCommands() override { AddCommand(L"TQBSPING", L"ТКБСПИНГ", &ping); }
};

class TqTestBsApp : public TqBsApp {
public:
    TqTestBsApp() { g_mapModules.SetAt(L"TqTestBase", L"TqTestBase.zrx"); }
    ZcRx::AppRetCode OnkInitAppMsg() override {
        record(L"init");
        return ZcRx::kRetOK;
    }
    ZcRx::AppRetCode OnkUnloadAppMsg() override {
        record(L"unload");
        return ZcRx::kRetOK;
    }
    const ZCHAR* GetModuleName() override { return L"TqTestBsApp"; }
    // The test module's file carries no release suffix.
    bool AppendVersionToModuleName() override { return false; }
    CStringArray* GetModuleDependencies() override {
        static CStringArray names;
        names.RemoveAll();
        names.Add(L"TqTestBase");
        return &names;
    }
    void RegisterCommandObjects() override { AddCommandClass(new TqTestBsCmd()); }
    void RegisterDatabaseObjects() override {
        TqTestBsThing::rxInit();
        zcrxRegisterService(L"TqTestBsAppService");
        zcrxBuildClassHierarchy();
    }
    void UnregisterDatabaseObjects() override {
        deleteZcRxClass(TqTestBsThing::desc());
        delete zcrxServiceDictionary()->remove(L"TqTestBsAppService");
    }
};

}  // namespace

ZCRX_DEFINE_MEMBERS_WITH(
    TqTestBsThing, L"TqTestBsThing", L"TqTestBaseThing", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new TqTestBsThing()); }, L"TQTESTBSTHING",
    L"\"TqTestBsApp\"")

TQBS_DEFINE_MODULE(TqTestBsApp, tqTestBsApplication)
