/*
 * Supplies the module's name, its dependency list and the one random engine its point functions
 * draw from.
 */
#include "tqutilities/tqututilitiesapp.h"

#include <chrono>

#include "wincore/clock.h"

TqUtSettings::~TqUtSettings() = default;

TqUtUtilitiesApp::TqUtUtilitiesApp() = default;
TqUtUtilitiesApp::~TqUtUtilitiesApp() = default;

const ZCHAR* TqUtUtilitiesApp::GetModuleName() {
    return L"TqUtilities";
}

CStringArray* TqUtUtilitiesApp::GetModuleDependencies() {
    static CStringArray dependencies;
    // The array is static and outlives the call, so without this each call would add another
    // entry.
    dependencies.RemoveAll();
    dependencies.Add(L"TqBase");
    return &dependencies;
}

TqUtUtilitiesCmd::TqUtUtilitiesCmd() : TqBsCmd(L"TQUTILITIES") {}

int g_nSelectMode = 1;

std::mt19937& tqutRandomEngine() {
    static std::mt19937 engine;  // the standard default seed, 5489
    return engine;
}

// Two calls within the same second restart the same sequence.
void tqutSeedRandomEngine() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(wc::Clock::now().time_since_epoch())
            .count();
    tqutRandomEngine().seed(static_cast<std::uint32_t>(seconds));
}
