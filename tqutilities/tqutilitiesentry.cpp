// The utility module's load routine and exported entry: its resources around
// the framework's load routine, and the random engine re-seeded from the
// clock once the module is attached.
#include "internal/tqutresources.h"
#include "tqutilities/tqututilitiesapp.h"

TQBS_DEFINE_MODULE(
    TqUtUtilitiesApp, tqutApplication, .beforeAttach = &tqutilities::res::registerResources,
    .afterAttach = [](HINSTANCE) { tqutSeedRandomEngine(); },
    .afterDetach = &tqutilities::res::unregisterResources)

HINSTANCE tqutilities::res::moduleHandle() {
    return tqbsThisModuleHandle();
}
