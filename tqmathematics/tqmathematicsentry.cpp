// The module's entry point: it only makes itself unloadable and MDI-aware;
// its classes are plain exported C++ classes, not host database classes.
#include "zrx/rx.h"

namespace {
ZcRxDynamicLinker* linkerFromRegistry() {
    ZcRxObject* obj = zcrxSysRegistry()->at(L"DynamicLinker");
    if (!obj || !obj->isA()->isDerivedFrom(ZcRxDynamicLinker::desc())) return nullptr;
    return static_cast<ZcRxDynamicLinker*>(obj);
}
}  // namespace

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId) {
    if (msg == ZcRx::kInitAppMsg) {
        if (ZcRxDynamicLinker* linker = linkerFromRegistry()) linker->unlockApplication(appId);
        if (ZcRxDynamicLinker* linker = linkerFromRegistry()) linker->registerAppMDIAware(appId);
    }
    return ZcRx::kRetOK;
}

ZCRX_DEFINE_API_VERSION()
