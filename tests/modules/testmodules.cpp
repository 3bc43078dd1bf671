// Test-only host modules for the dynamic linker; one source, built once for each.
#include "wincore/format.h"
#include "zrx/rx.h"

// Defined by the test program (exported with -rdynamic); absent in other hosts.
extern "C" void tqTestRecord(const wchar_t* event) __attribute__((weak));

namespace {
void record(const wchar_t* module, ZcRx::AppMsgCode msg) {
    if (tqTestRecord) tqTestRecord(wc::format(L"%s:%d", module, static_cast<int>(msg)).c_str());
}
}  // namespace

#if defined(TQ_TEST_MODULE_TQTESTBASE)
constexpr const wchar_t* kName = L"TqTestBase";
class TqTestBaseThing : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestBaseThing);
};
ZCRX_DEFINE_MEMBERS_WITH(
    TqTestBaseThing, L"TqTestBaseThing", L"AcRxObject", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new TqTestBaseThing()); }, L"TQTESTBASETHING",
    L"\"TqTestBase\"")

// What a module whose library links this one calls.
ZCRX_EXPORT const wchar_t* tqTestBaseName() {
    return kName;
}

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId) {
    record(kName, msg);
    if (msg == ZcRx::kInitAppMsg) {
        zcrxDynamicLinker()->unlockApplication(appId);
        TqTestBaseThing::rxInit();
        zcrxBuildClassHierarchy();
    } else if (msg == ZcRx::kUnloadAppMsg) {
        deleteZcRxClass(TqTestBaseThing::desc());
    }
    return ZcRx::kRetOK;
}
ZCRX_DEFINE_API_VERSION()

#elif defined(TQ_TEST_MODULE_TQTESTUSER)
constexpr const wchar_t* kName = L"TqTestUser";
class TqTestUserThing : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestUserThing);
};
ZCRX_DEFINE_MEMBERS_WITH(
    TqTestUserThing, L"TqTestUserThing", L"TqTestBaseThing", 33, 55, 0,
    [] { return static_cast<ZcRxObject*>(new TqTestUserThing()); }, L"TQTESTUSERTHING",
    L"\"TqTestUser\"")

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId) {
    record(kName, msg);
    if (msg == ZcRx::kInitAppMsg) {
        // Dependencies first, so that their classes exist before ours derive from them.
        if (!zcrxAppIsLoaded(L"TqTestBase.zrx") && !zcrxLoadModule(L"TqTestBase.zrx", false, true))
            return ZcRx::kRetError;
        zcrxDynamicLinker()->unlockApplication(appId);
        TqTestUserThing::rxInit();
        zcrxBuildClassHierarchy();
    } else if (msg == ZcRx::kUnloadAppMsg) {
        deleteZcRxClass(TqTestUserThing::desc());
        zcrxUnloadModule(L"TqTestBase.zrx");
    }
    return ZcRx::kRetOK;
}
ZCRX_DEFINE_API_VERSION()

#elif defined(TQ_TEST_MODULE_TQTESTLINKED)
// Its library links the base module's (the loader maps that one with it), and
// it loads nothing through the host: as the modules above the topographic
// plan link that module.
ZCRX_EXPORT const wchar_t* tqTestBaseName();

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId) {
    record(L"TqTestLinked", msg);
    if (msg == ZcRx::kInitAppMsg) {
        if (!tqTestBaseName()) return ZcRx::kRetError;
        zcrxDynamicLinker()->unlockApplication(appId);
    }
    return ZcRx::kRetOK;
}
ZCRX_DEFINE_API_VERSION()

#elif defined(TQ_TEST_MODULE_TQTESTFAILING)
constexpr const wchar_t* kName = L"TqTestFailing";
class TqTestFailingThing : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestFailingThing);
};
ZCRX_DEFINE_MEMBERS_WITH(TqTestFailingThing, L"TqTestFailingThing", L"AcRxObject", 33, 55, 0,
                         nullptr, L"TQTESTFAILINGTHING", L"\"TqTestFailing\"")

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void*) {
    record(kName, msg);
    if (msg == ZcRx::kInitAppMsg) {
        TqTestFailingThing::rxInit();
        return ZcRx::kRetError;
    }
    return ZcRx::kRetOK;
}
ZCRX_DEFINE_API_VERSION()

#elif defined(TQ_TEST_MODULE_TQTESTCYCLE)
// Loads a module that loads this one back while it initialises, then fails.
ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId) {
    record(L"TqTestCycle", msg);
    if (msg == ZcRx::kInitAppMsg) {
        zcrxDynamicLinker()->unlockApplication(appId);
        zcrxLoadModule(L"TqTestCycleBack.zrx", false);
    }
    return ZcRx::kRetOK;
}
ZCRX_DEFINE_API_VERSION()

#elif defined(TQ_TEST_MODULE_TQTESTCYCLEBACK)
ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void*) {
    record(L"TqTestCycleBack", msg);
    if (msg == ZcRx::kInitAppMsg) {
        zcrxLoadModule(L"TqTestCycle.zrx", false);
        return ZcRx::kRetError;
    }
    return ZcRx::kRetOK;
}
ZCRX_DEFINE_API_VERSION()

#elif defined(TQ_TEST_MODULE_TQTESTOLDAPI)
ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void*) {
    record(L"TqTestOldApi", msg);
    return ZcRx::kRetOK;
}
ZCRX_EXPORT int zcrxGetApiVersion() {
    return ZCRX_API_VERSION - 1;
}
#endif
