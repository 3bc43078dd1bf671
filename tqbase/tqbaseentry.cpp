// The base module's load routine and exported entry. The base module is the
// first module built on the framework; its application object also enters
// the mathematics module, which has none, into the module-name map.
#include "internal/tqbaseresources.h"
#include "internal/tqbasemodule.h"
#include "tqbase/tqbsbaseapp.h"

namespace {

CPtrList gFrameWindows __attribute__((init_priority(1000))) (10);
int gModalStateCounter = 0;

}  // namespace

// What the operating system does for a library: its resources are there from
// load to unload.
TQBS_DEFINE_MODULE(TqBsBaseApp, tqbase::baseApplication,
                   .beforeAttach = &tqbase::res::registerResources,
                   .afterDetach = &tqbase::res::unregisterResources)

namespace tqbase {

TqBsModuleState& moduleState() {
    return tqbsThisModuleState();
}
TqBsApp* application() {
    return baseApplication();
}
HINSTANCE moduleHandle() {
    return tqbsThisModuleHandle();
}
HINSTANCE moduleInstance() {
    TqBsApp* app = application();
    return app ? app->m_hInstance : moduleHandle();
}
CPtrList& frameWindows() {
    return gFrameWindows;
}
int& modalStateCounter() {
    return gModalStateCounter;
}

}  // namespace tqbase
