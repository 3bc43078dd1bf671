// The utility module's load routine and exported entry: the framework's load
// routine, then the random engine re-seeded from the clock.
#include "internal/tqutresources.h"
#include "tqutilities/tqututilitiesapp.h"

namespace {

char gInstanceToken;
TqBsModuleState gModule;

TqBsApp* createApp() {
    return new TqUtUtilitiesApp();
}

__attribute__((constructor)) void libraryLoaded() {
    tqutilities::res::registerResources(&gInstanceToken);
    tqbsModuleLoadRoutine(gModule, &gInstanceToken, kTqBsProcessAttach, &createApp);
    tqutSeedRandomEngine();
}

__attribute__((destructor)) void libraryUnloaded() {
    tqbsModuleLoadRoutine(gModule, &gInstanceToken, kTqBsProcessDetach, &createApp);
    tqutilities::res::unregisterResources(&gInstanceToken);
}

}  // namespace

HINSTANCE tqutilities::res::moduleHandle() {
    return &gInstanceToken;
}

TqUtUtilitiesApp* tqutApplication() {
    return static_cast<TqUtUtilitiesApp*>(gModule.app);
}

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* pkt) {
    return gModule.app ? gModule.app->zcrxEntryPoint(msg, pkt) : ZcRx::kRetError;
}

ZCRX_DEFINE_API_VERSION()
