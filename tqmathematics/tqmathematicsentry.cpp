// The module's entry point: it only makes itself unloadable and MDI-aware;
// its classes are plain exported C++ classes, not host database classes.
// The load routine sets up the module as a class-library extension, so that
// its resources (and serialisable classes) are found through the module chain.
#include "tqmathematics/tqmathematicsentry.h"

#include "tqmathematics/tqgerecords.h"
#include "tqmathematics/tqmathematicsresources.h"
#include "zrx/rx.h"

namespace {

// The module's instance handle: the address of a byte that exists once per
// loaded copy of the module.
char gInstanceToken;

AFX_EXTENSION_MODULE gExtensionModule;
int gInitialised = 0;
HINSTANCE gInstance = nullptr;

ZcRxDynamicLinker* linkerFromRegistry() {
    ZcRxObject* obj = zcrxSysRegistry()->at(L"DynamicLinker");
    if (!obj || !obj->isA()->isDerivedFrom(ZcRxDynamicLinker::desc())) return nullptr;
    return static_cast<ZcRxDynamicLinker*>(obj);
}

// What the operating system does for a library: its resources are there from
// load to unload, and the load routine runs at attach and detach.
// The serialisable classes are registered first, so that they can be created
// by name from the moment the load routine has set up the module.
__attribute__((constructor)) void libraryLoaded() {
    tqmath::res::registerStrings(tqmath::moduleHandle());
    tqmath::registerSerialClasses();
    tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kProcessAttach);
}

__attribute__((destructor)) void libraryUnloaded() {
    tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kProcessDetach);
    tqmath::res::unregisterStrings(tqmath::moduleHandle());
    tqmath::unregisterSerialClasses();
}

}  // namespace

namespace tqmath {

BOOL moduleLoadRoutine(HINSTANCE instance, DWORD reason) {
    switch (reason) {
        case kProcessAttach:
            if (gInitialised == 0) {
                gInitialised = AfxInitExtensionModule(gExtensionModule, instance);
                if (gInitialised != 0) {
                    gInstance = instance;
                    // Owned by the chain: AfxTermExtensionModule deletes it.
                    new CDynLinkLibrary(gExtensionModule);
                }
            }
            break;
        case kProcessDetach:
            if (gInitialised != 0) {
                AfxTermExtensionModule(gExtensionModule);
                gInitialised = 0;
            }
            break;
        default:
            break;
    }
    return TRUE;
}

HINSTANCE moduleHandle() {
    return &gInstanceToken;
}
HINSTANCE moduleInstance() {
    return gInstance;
}
const AFX_EXTENSION_MODULE& extensionModule() {
    return gExtensionModule;
}
int extensionInitialised() {
    return gInitialised;
}

}  // namespace tqmath

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId) {
    if (msg == ZcRx::kInitAppMsg) {
        if (ZcRxDynamicLinker* linker = linkerFromRegistry()) linker->unlockApplication(appId);
        if (ZcRxDynamicLinker* linker = linkerFromRegistry()) linker->registerAppMDIAware(appId);
    }
    return ZcRx::kRetOK;
}

ZCRX_DEFINE_API_VERSION()
