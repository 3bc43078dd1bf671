// The style module's load routine and exported entry.
#include "tqstyles/tqststylesapp.h"

namespace {

char gStylesInstanceToken;
TqBsModuleState gStylesModule;

TqBsApp* createStylesApp() {
    return new TqStStylesApp();
}

__attribute__((constructor)) void stylesLibraryLoaded() {
    tqbsModuleLoadRoutine(gStylesModule, &gStylesInstanceToken, kTqBsProcessAttach,
                          &createStylesApp);
}

__attribute__((destructor)) void stylesLibraryUnloaded() {
    tqbsModuleLoadRoutine(gStylesModule, &gStylesInstanceToken, kTqBsProcessDetach,
                          &createStylesApp);
}

}  // namespace

TqStStylesApp* tqstApplication() {
    return static_cast<TqStStylesApp*>(gStylesModule.app);
}

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* pkt) {
    return gStylesModule.app ? gStylesModule.app->zcrxEntryPoint(msg, pkt) : ZcRx::kRetError;
}

ZCRX_DEFINE_API_VERSION()
