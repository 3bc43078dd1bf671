// The base module's load routine and exported entry. The base module is the
// first module built on the framework; its application object also enters
// the mathematics module, which has none, into the module-name map.
#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "internal/tqbaseresources.h"
#include "internal/tqbasemodule.h"
#include "tqbase/tqbsbaseapp.h"
#include "zrx/ui/zcuidll.h"

namespace {

// The module's instance handle: the address of a byte that exists once per
// loaded copy of the module.
char gInstanceToken;

TqBsModuleState gModule;
CPtrList gFrameWindows __attribute__((init_priority(1000))) (10);
int gModalStateCounter = 0;

BOOL baseModuleLoadRoutine(HINSTANCE instance, DWORD reason) {
    switch (reason) {
        case kTqBsProcessAttach:
            InitZcUiDLL();
            if (gModule.extensionInitialised == 0) {
                gModule.extensionInitialised = AfxInitExtensionModule(gModule.extension, instance);
                if (gModule.extensionInitialised != 0) {
                    gModule.defaultResource = AfxGetResourceHandle();
                    gModule.moduleResource = instance;
                    // Owned by the chain: AfxTermExtensionModule deletes it.
                    new CDynLinkLibrary(gModule.extension);
                }
            }
            gModule.app = new TqBsBaseApp();
            gModule.app->m_hInstance = instance;
            gModule.app->RegisterModuleName();
            break;
        case kTqBsProcessDetach:
            if (gModule.extensionInitialised != 0) {
                AfxTermExtensionModule(gModule.extension);
                gModule.extensionInitialised = 0;
            }
            delete gModule.app;
            gModule.app = nullptr;
            break;
        default:
            break;
    }
    return TRUE;
}

// What the operating system does for a library: its resources are there from
// load to unload, and the load routine runs at attach and detach.
__attribute__((constructor)) void libraryLoaded() {
    tqbase::res::registerResources(tqbase::moduleHandle());
    baseModuleLoadRoutine(tqbase::moduleHandle(), kTqBsProcessAttach);
}

__attribute__((destructor)) void libraryUnloaded() {
    baseModuleLoadRoutine(tqbase::moduleHandle(), kTqBsProcessDetach);
    tqbase::res::unregisterResources(tqbase::moduleHandle());
}

}  // namespace

namespace tqbase {

TqBsModuleState& moduleState() {
    return gModule;
}
TqBsApp* application() {
    return gModule.app;
}
HINSTANCE moduleHandle() {
    return &gInstanceToken;
}
HINSTANCE moduleInstance() {
    return gModule.app ? gModule.app->m_hInstance : moduleHandle();
}
CPtrList& frameWindows() {
    return gFrameWindows;
}
int& modalStateCounter() {
    return gModalStateCounter;
}

}  // namespace tqbase

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* pkt) {
    return gModule.app ? gModule.app->zcrxEntryPoint(msg, pkt) : ZcRx::kRetError;
}

ZCRX_DEFINE_API_VERSION()
