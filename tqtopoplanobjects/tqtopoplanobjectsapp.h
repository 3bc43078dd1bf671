#pragma once
// The topographic plan module's application object. It registers the
// module's database classes with the module's service, prepares every drawing
// that is loaded (on a drawing this build can use, the module's "General" and
// "Topoplan" style branches and the drawing's data connections; on every
// drawing the data cache and a redraw of the topographic lines and slopes so
// that they draw from what was just read) and carries the switch through
// which another module turns the editing functions of topographic 3D lines
// on and off.
#include <cstdint>

#include "tqbase/tqbsapp.h"
#include "tqtopoplanobjects/tqtcobjectmanager.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"

class TqTcEventLineTypeManager;
class TqTcObDataCache;
class TqTcObEditorReactor;
class TqTcObEventLineType;
class TqTcObImpLineTypeEventManager;

class TqTopoPlanObjectsApp : public TqBsApp {
public:
    TqTopoPlanObjectsApp();
    ~TqTopoPlanObjectsApp() override;

    // Makes the editor reactor, which attaches itself to the host's editor,
    // and puts the line-type event manager's reactors and the module's own
    // line-type listener in place.
    ZcRx::AppRetCode OnkInitAppMsg() override;
    // Deletes the editor reactor, which detaches itself, and takes the
    // line-type listener and reactors away.
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    // Also converts the drawing's topographic 2D lines and has the line-type
    // event manager watch the drawing.
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    // Drops the working drawing's record of the data cache and its line-type
    // watch.
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // The module's one data cache; lives as long as the application object.
    TqTcObDataCache* dataCache() const { return m_dataCache; }
    // Null outside the module's start and end.
    TqTcObEditorReactor* editorReactor() const { return m_editorReactor; }
    // The builder and lookups of the module's style branches.
    TqTcStyleManager& styleManager() { return m_styleManager; }
    // The module's drawing objects: their layers, kinds and label connections.
    TqTcObjectManager& objectManager() { return m_objectManager; }
    // Where listeners to line-type changes register, and the machinery behind it.
    TqTcEventLineTypeManager* lineTypeEventManager() const { return m_lineTypeEventManager; }
    TqTcObImpLineTypeEventManager* lineTypeEventImplementation() const {
        return m_lineTypeEventImplementation;
    }
    // The line view of new topographic lines in the working drawing (0
    // without its record); only 1 to 4 are taken.
    int getGraphView() const;
    void setGraphView(int view);

    // Stores the flag. Every call with a non-zero value counts up and asks
    // the host's dynamic linker to lock the module (so it is not unloaded
    // while another module relies on the functions); a call with 0 counts
    // down and unlocks only when the count goes from 1 to 0.
    void setObjectEnable(int enable);
    int objectEnable() const { return m_objectEnable; }

    // Marks the graphics of every topographic 3D line and 2D slope of the
    // current drawing as modified, in selection order.
    void redrawTopographicObjects();

private:
    TqTcObjectManager m_objectManager;
    TqTcStyleManager m_styleManager;
    TqTcObDataCache* m_dataCache = nullptr;
    std::int32_t m_objectEnable = 0;
    TqTcObImpLineTypeEventManager* m_lineTypeEventImplementation = nullptr;
    TqTcObEventLineType* m_ownLineTypeListener = nullptr;
    TqTcObEditorReactor* m_editorReactor = nullptr;
    TqTcEventLineTypeManager* m_lineTypeEventManager = nullptr;
};

// The application object; null outside attach and detach.
TqTopoPlanObjectsApp* tqtcGetObjectApp();

// The balance of enabling and disabling calls of setObjectEnable; 0 when the
// module is loaded, and it may go below 0.
extern std::int32_t moduleLockCount;

// The runtime classes the module registers, in registration order.
int tqtpRegisteredClassCount();
const wchar_t* tqtpRegisteredClassName(int index);
