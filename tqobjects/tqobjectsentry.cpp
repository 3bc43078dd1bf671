// The objects module's load routine and exported entry.
#include "tqobjects/tqobobjectsapp.h"
#include "tqutilities/tqutoutputscale.h"

namespace {

char gInstanceToken;
TqBsModuleState gModule;

TqBsApp* createApp() {
    return new TqObObjectsApp();
}

__attribute__((constructor)) void libraryLoaded() {
    tqbsModuleLoadRoutine(gModule, &gInstanceToken, kTqBsProcessAttach, &createApp);
}

__attribute__((destructor)) void libraryUnloaded() {
    // The callback lives in this library: the utility module must not keep it
    // once the library is gone.
    tqutSetGetOutputScaleFunc(nullptr);
    tqbsModuleLoadRoutine(gModule, &gInstanceToken, kTqBsProcessDetach, &createApp);
}

}  // namespace

TqObObjectsApp* tqobApplication() {
    return static_cast<TqObObjectsApp*>(gModule.app);
}

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* pkt) {
    return gModule.app ? gModule.app->zcrxEntryPoint(msg, pkt) : ZcRx::kRetError;
}

ZCRX_DEFINE_API_VERSION()
