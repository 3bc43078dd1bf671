#pragma once
// The utility module's application object. The module registers no
// commands, classes or services; the object keeps the little process-wide
// state the module holds for the modules above it: the output-scale
// callback and the active project.
#include <random>

#include "tqbase/tqbsapp.h"
#include "tqbase/tqbscmd.h"
#include "wincore/guid.h"

class ZcDbDatabase;

// The drawing's output scale, as the objects module answers it.
using TqUtGetOutputScaleFunc = double (*)(ZcDbDatabase*);

// The module's settings object: no settings of its own yet.
class TqUtSettings {
public:
    virtual ~TqUtSettings();
};

class TqUtUtilitiesApp : public TqBsApp {
public:
    TqUtUtilitiesApp();
    ~TqUtUtilitiesApp() override;

    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    void RegisterCommandObjects() override {}

    TqUtSettings m_settings;
    TqUtGetOutputScaleFunc m_pGetOutputScaleFunc = nullptr;
    int m_nProjectActive = 0;
    GUID m_guidProject{};
};

// The module's command group; the module registers none.
class TqUtUtilitiesCmd : public TqBsCmd {
public:
    TqUtUtilitiesCmd();
    void RegisterCommands() override {}
};

// The module's application object; null outside attach and detach.
TqUtUtilitiesApp* tqutApplication();

// The default selection mode of the next interactive selection: 1 by layer,
// 0 entity by entity.
extern "C" int g_nSelectMode;

// The module's random engine: seeded 5489 at load, re-seeded with the
// clock's seconds when the module is attached.
std::mt19937& tqutRandomEngine();
// Seeds the engine from the clock's current time in seconds.
void tqutSeedRandomEngine();
