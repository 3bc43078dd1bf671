#pragma once
// The base module's application object: it watches the host's commands from
// its initialise message to its unload message, gives every drawing it is
// told about the "VELMORA" dictionary with the "Command" xrecord, and keeps
// the extended data its objects could not keep while it was read.
#include "tqbase/tqbsapp.h"
#include "tqbase/tqbscommandwatcherreactor.h"

class TqBsBaseApp : public TqBsApp {
public:
    TqBsBaseApp();
    ~TqBsBaseApp() override;

    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    void RegisterCommandObjects() override {}

    TqBsCommandWatcherReactor* m_pCommandWatcher = nullptr;
};
