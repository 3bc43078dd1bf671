#pragma once
// The volumes module's application object. It names the module and the
// corridors module it needs (its material sets live in the corridors' style
// tree), registers the module's classes with its service, holds the style
// and object managers the exported functions reach, and owns the database
// reactor it attaches to every usable drawing.
#include "tqbase/tqbsapp.h"
#include "tqvolumeobjects/tqvlobjectmanager.h"
#include "tqvolumeobjects/tqvlstylemanager.h"

class TqVlDatabaseReactor;

class TqVlObjectsApp : public TqBsApp {
public:
    TqVlObjectsApp();
    TqVlObjectsApp(const TqVlObjectsApp&) = delete;
    TqVlObjectsApp& operator=(const TqVlObjectsApp&) = delete;
    // Takes the reactor off every open drawing and deletes it.
    ~TqVlObjectsApp() override;

    // A usable drawing (tqstIsDrawingValid) gets the node of material sets,
    // the dictionary "Volume" with its registration node and the reactor,
    // and the coefficients its material sections hold in memory only go
    // into their extended data; any other drawing gets none of them.
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    // Takes the reactor off the current drawing.
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqVlStyleManager* styleManager() { return &m_styleManager; }
    TqVlObjectManager* objectManager() { return &m_objectManager; }
    TqVlDatabaseReactor* reactor() const { return m_reactor; }

private:
    TqVlStyleManager m_styleManager;
    TqVlObjectManager m_objectManager;
    TqVlDatabaseReactor* m_reactor = nullptr;
};

// The application object; null outside attach and detach.
TqVlObjectsApp* tqvlGetApplication();

// The runtime classes the module registers, in registration order.
int tqvlRegisteredClassCount();
const wchar_t* tqvlRegisteredClassName(int index);
