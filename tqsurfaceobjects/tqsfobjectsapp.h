#pragma once
// The surface module's application object. It registers the module's
// database classes, keeps the grading reactor that ties each
// second-generation grading object to the curve its footprint is read from
// (attached to every drawing's pairs when the drawing loads, taken off them
// when it unloads), the grading mathematics an outside command module
// installs and the number of decimals design-point elevations are trimmed
// to. It does no mathematics of its own.
#include "tqbase/tqbsapp.h"

class TqMtGrade;
class TqSfGrdReactor;

class TqSfObjectsApp : public TqBsApp {
public:
    // The system's no-value integer.
    static constexpr int kNoValue = static_cast<int>(0x80000000u);

    TqSfObjectsApp();
    ~TqSfObjectsApp() override;

    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // Owned; lives as long as the application object.
    TqSfGrdReactor* grdReactor = nullptr;
    // Installed from outside; never deleted here.
    TqMtGrade* mathematicsGrade = nullptr;
    // Scratch values the boundary's and the breakline's curve splitting
    // write; nothing reads them back.
    int breaklineVertexCount = kNoValue;
    int boundaryVertexCount = kNoValue;
    int splitCurveClosed = 0;
    int redPointTrimPrecision = 2;

private:
    // Takes the reactor off every pair it still watches, in any drawing.
    void detachEverywhere();
};

// The exported functions, by their plain names. They do not check their
// arguments and are meant for while the module is loaded.
extern "C" {
// The application object; null outside attach and detach.
TqSfObjectsApp* tqsfGetApplication();
// Installs the grading mathematics (null removes it); the caller keeps it.
void tqsfSetMathematicsGrade(TqMtGrade* grade);
TqMtGrade* tqsfGetMathematicsGrade();
int tqsfGetRedPointTrimPrecison();
void tqsfSetRedPointTrimPrecison(int precision);
}

// The runtime classes the module registers, in registration order.
int tqsfRegisteredClassCount();
const wchar_t* tqsfRegisteredClassName(int index);
