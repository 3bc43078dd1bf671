#pragma once
// The profiles module's application object. It names the module and its one
// dependency (the alignments module), registers the module's classes with
// its service, and builds the module's part of the style tree in every
// usable drawing it is sent. The database reactor, the profile queries for
// the alignments module and the legacy conversions come with their classes.
#include "tqbase/tqbsapp.h"
#include "tqprofileobjects/tqpfstylemanager.h"

class TqPfObjectsApp : public TqBsApp {
public:
    TqPfObjectsApp();
    ~TqPfObjectsApp() override;

    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqPfStyleManager styleManager;
};

// The application object; null outside attach and detach.
TqPfObjectsApp* tqpfGetApplication();

// The runtime classes the module registers, in registration order.
int tqpfRegisteredClassCount();
const wchar_t* tqpfRegisteredClassName(int index);
