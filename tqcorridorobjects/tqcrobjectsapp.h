#pragma once
// The corridors module's application object. It names the module and the
// three modules it needs (sections, surfaces, networks), registers the
// module's classes with its service, and holds what the exported functions
// reach: the registry of subassembly calculators by class name, the two
// hooks outside modules install and the module's managers.
#include <cstdint>
#include <map>
#include <set>

#include "tqbase/tqbsapp.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "wincore/cstring.h"

class TqCrDatabaseReactor;
class TqCrSubassembly;
class ZcDbDatabase;

class TqCrObjectsApp : public TqBsApp {
public:
    // Class name (case-sensitive) to calculator.
    using Registry = std::map<CString, TqCrSubassembly*>;

    TqCrObjectsApp();
    // Takes the reactor off every open drawing and deletes it. Forgets the
    // calculators without deleting them: they belong to the
    // modules that registered them (tqcrUnregisterSubassemblyBaseClasses
    // deletes them).
    ~TqCrObjectsApp() override;

    // Prepares a usable drawing: style and object trees, the title texts of
    // assembly styles that reading could not keep, the reactor, the
    // drawing's assemblies entered under their trimmed names, corridor data
    // of data version 30 or older replaced by a copy (newer kept, its check
    // flag cleared), and a corridor data for every alignment without one.
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    // Takes the reactor off the current drawing and forgets the drawing's
    // missing-settings report.
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqCrStyleManager* styleManager() { return &m_styleManager; }
    TqCrObjectManager* objectManager() { return &m_objectManager; }
    TqCrDatabaseReactor* reactor() const { return m_reactor; }

    Registry& registry() { return m_registry; }
    TqCrGetSurfaceSectionFunc surfaceSectionFunc() const { return m_surfaceSectionFunc; }
    void setSurfaceSectionFunc(TqCrGetSurfaceSectionFunc function) {
        m_surfaceSectionFunc = function;
    }
    TqCrRiseEventFunc riseEventFunc() const { return m_riseEventFunc; }
    void setRiseEventFunc(TqCrRiseEventFunc function) { m_riseEventFunc = function; }

    // True the first time a drawing is named: the caller then reports that
    // it has no corridor settings; later calls for it answer false. A
    // drawing is known by its serial, so that one made where a deleted
    // drawing was is named for the first time.
    bool firstMissingSettingsReport(const ZcDbDatabase* database);

private:
    TqCrStyleManager m_styleManager;
    TqCrObjectManager m_objectManager;
    TqCrDatabaseReactor* m_reactor = nullptr;
    Registry m_registry;
    TqCrGetSurfaceSectionFunc m_surfaceSectionFunc = nullptr;
    TqCrRiseEventFunc m_riseEventFunc = nullptr;
    std::set<std::uint32_t> m_reportedDrawings;
};

// The application object; null outside attach and detach.
TqCrObjectsApp* tqcrGetApplication();

// The runtime classes the module registers, in registration order.
int tqcrRegisteredClassCount();
const wchar_t* tqcrRegisteredClassName(int index);
