#pragma once
// The style module's application object. Every drawing that is opened gets
// the root dictionary "VELMORA" with its data version and the three tree
// nodes "Objects", "Documents" and "Styles"; older trees are brought up to
// date. Every usable drawing that is saved is stamped with the current data
// version and its drawing settings are stored. The object owns the
// per-document settings manager and the database reactor that keeps style
// references of appended objects in step.
#include "tqbase/tqbsapp.h"
#include "tqstyles/tqstsettingsdrawing.h"

class TqDbTreeNode;
class TqStDatabaseReactor;
class ZcApDocument;
class ZcDbDatabase;
class ZcDbObjectId;

class TqStStylesApp : public TqBsApp {
public:
    // Sets the host's equal-point tolerance to 1e-8 for the whole process.
    TqStStylesApp();
    ~TqStStylesApp() override;

    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    ZcRx::AppRetCode OnkSaveMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // Makes sure the drawing carries the root, its data version and the
    // three nodes, and brings older trees up to date. False (nothing
    // changed) when the named-objects dictionary cannot be opened for write
    // or "VELMORA" is there but is no dictionary.
    static bool prepareDatabase(ZcDbDatabase* database);
    // Keys the entries of the node (and of its nested nodes) that refer to
    // object styles, label sets, station data sets and label styles by the
    // objects' names. An entry whose new key another entry already holds
    // keeps its key, so that no entry becomes unreachable.
    static void fixStyleNodeKeys(const ZcDbObjectId& nodeId);
    static void fixStyleNodeKeys(TqDbTreeNode* node);

    TqStSettingsDrawingManager* settingsManager() const { return m_pSettingsManager; }
    TqStDatabaseReactor* databaseReactor() const { return m_pDatabaseReactor; }

private:
    TqStSettingsDrawingManager* m_pSettingsManager = nullptr;
    TqStDatabaseReactor* m_pDatabaseReactor = nullptr;
};

// The module's application object; null outside attach and detach.
TqStStylesApp* tqstApplication();

// The name of the module's service.
inline constexpr const wchar_t* kTqStylesService = L"TqStylesService";

// The data version the module writes into every drawing it saves.
inline constexpr int kTqStCurrentDrawingVersion = 43;

// The runtime classes the module registers, in registration order; unloading
// deletes them in reverse.
int tqstRegisteredClassCount();
const wchar_t* tqstRegisteredClassName(int index);
