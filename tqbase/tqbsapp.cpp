/*
 * Runs a module from the mapping of its library to its unload. On attach, tqbsModuleLoadRoutine
 * creates the application object and enters its file name in the shared module map. The host then
 * talks to that object through zcrxEntryPoint, which loads the modules it depends on, calls the
 * virtual handler of each message, and registers or removes commands and database classes.
 * Dependencies are found by name in the map, so a module must have been entered there before
 * another can load it. TqBsClassTable registers a module's runtime classes and deletes them in a
 * controlled order.
 */
#include "tqbase/tqbsapp.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "afx/afxresource.h"
#include "tqbase/tqbsclasstable.h"
#include "tqbase/tqbscmd.h"
#include "wincore/crt.h"
#include "wincore/files.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbundorecordingswitch.h"
#include "zrx/rx/zrxdictionary.h"
#include "zrx/ui/zcuidll.h"

// The module's load routine runs as the library is mapped, before the
// module's other static data would otherwise be built: these come first.
CMapStringToString TqBsApp::g_mapModules __attribute__((init_priority(1000))) (10);
// Holds pointers without owning them. They are stored as void* and cast back in ModuleAt, so
// nothing but a TqBsApp* may be put in.
ZcArray<void*> TqBsApp::g_arrAppModules __attribute__((init_priority(1000)));

namespace {

ZcRxDynamicLinker* linkerFromRegistry() {
    ZcRxObject* obj = zcrxSysRegistry()->at(L"DynamicLinker");
    // The class is checked before the cast, since the registry hands out plain ZcRxObject
    // pointers. Callers get null for a missing or foreign entry and skip their step.
    if (!obj || !obj->isA()->isDerivedFrom(ZcRxDynamicLinker::desc())) return nullptr;
    return static_cast<ZcRxDynamicLinker*>(obj);
}

// The module file's path split into drive, folder, name and extension.
struct ModulePath {
    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t dir[_MAX_DIR] = {};
    wchar_t fname[_MAX_FNAME] = {};
    wchar_t ext[_MAX_EXT] = {};
};

ModulePath splitModulePath(HINSTANCE instance) {
    ModulePath parts;
    wchar_t path[_MAX_PATH] = {};
    // On failure all four parts stay empty strings, so the callers get an empty folder or name and
    // no error.
    if (GetModuleFileNameW(instance, path, _MAX_PATH) == 0) return parts;
    _wsplitpath_s(path, parts.drive, _MAX_DRIVE, parts.dir, _MAX_DIR, parts.fname, _MAX_FNAME,
                  parts.ext, _MAX_EXT);
    return parts;
}

CString moduleFileOf(const CString& moduleName) {
    CString file;
    // A name not in the map is entered with an empty file name.
    if (!TqBsApp::g_mapModules.Lookup(moduleName, file))
        TqBsApp::g_mapModules.SetAt(moduleName, L"");
    return file;
}

}  // namespace

TqBsApp::TqBsApp() = default;

TqBsApp::~TqBsApp() {
    m_nOperationRunning = 0;
    g_arrAppModules.setLogicalLength(0);
    // Drops the pointers without deleting the commands; that is the work of
    // UnregisterCommandObjects during the unload message.
    m_arrCommandClasses.RemoveAll();
}

ZcRx::AppRetCode TqBsApp::zcrxEntryPoint(ZcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
        case ZcRx::kNullMsg:
            return OnkNullMsg();
        case ZcRx::kInitAppMsg: {
            m_pAppId = pkt;
            // The dependencies come first, so that OnkInitAppMsg and the registrations below can
            // use what those modules provide.
            AddModuleDependency();
            ZcRx::AppRetCode rc = OnkInitAppMsg();
            if (rc != ZcRx::kRetOK) return rc;
            // A loaded application is locked by default; without this call it could not be
            // unloaded on request.
            if (ZcRxDynamicLinker* linker = linkerFromRegistry()) linker->unlockApplication(pkt);
            if (ZcRxDynamicLinker* linker = linkerFromRegistry()) linker->registerAppMDIAware(pkt);
            RegisterCommandObjects();
            RegisterDatabaseObjects();
            return ZcRx::kRetOK;
        }
        case ZcRx::kUnloadAppMsg: {
            ZcRx::AppRetCode rc = OnkUnloadAppMsg();
            // A handler that refuses leaves everything registered, and the module stays usable.
            // After consent, the dependencies are released last, because the commands and classes
            // removed before may rest on them.
            if (rc != ZcRx::kRetOK) return rc;
            UnregisterCommandObjects();
            UnregisterDatabaseObjects();
            RemoveModuleDependency();
            return ZcRx::kRetOK;
        }
        case ZcRx::kLoadDwgMsg: {
            ZcApDocument* doc = zcDocManager->curDocument();
            // What the handler adds to the drawing is not part of its undo
            // history; the switch puts recording back on every path.
            ZcDbUndoRecordingSwitch recording(doc ? doc->database() : nullptr, false);
            return OnkLoadDwgMsg();
        }
        case ZcRx::kUnloadDwgMsg:
            return OnkUnloadDwgMsg();
        case ZcRx::kInvkSubrMsg:
            return OnkInvkSubrMsg();
        case ZcRx::kCfgMsg:
            return OnkCfgMsg();
        case ZcRx::kEndMsg:
            return OnkEndMsg();
        case ZcRx::kQuitMsg:
            return OnkQuitMsg();
        case ZcRx::kSaveMsg:
            return OnkSaveMsg();
        case ZcRx::kDependencyMsg:
            return OnkDependencyMsg();
        case ZcRx::kNoDependencyMsg:
            return OnkNoDependencyMsg();
        case ZcRx::kOleUnloadAppMsg:
            return OnkOleUnloadAppMsg();
        case ZcRx::kPreQuitMsg:
            return OnkPreQuitMsg();
        case ZcRx::kInitDialogMsg:
            return OnkInitDialogMsg(static_cast<CZdUiTabExtensionManager*>(pkt));
        case ZcRx::kEndDialogMsg:
            return OnkEndDialogMsg();
        case ZcRx::kSuspendMsg:
            return OnkSuspendMsg();
        default:
            return ZcRx::kRetOK;
    }
}

// Takes ownership: the object must come from `new` and be added once, as UnregisterCommandObjects
// deletes each entry. The owner is set before RegisterCommands, so the command can reach its
// application from there.
void TqBsApp::AddCommandClass(TqBsCmd* pCmd) {
    if (!pCmd) return;
    m_arrCommandClasses.Add(pCmd);
    pCmd->m_pOwnerApp = this;
    pCmd->RegisterCommands();
}

void TqBsApp::UnregisterCommandObjects() {
    for (INT_PTR i = 0; i < m_arrCommandClasses.GetSize(); ++i) {
        auto* cmd = static_cast<TqBsCmd*>(m_arrCommandClasses[i]);
        if (!cmd) continue;
        cmd->UnregisterCommands();
        delete cmd;
    }
    m_arrCommandClasses.RemoveAll();
}

CString TqBsApp::GetPathFolder() const {
    ModulePath parts = splitModulePath(m_hInstance);
    // The folder keeps its trailing backslash, so a file name can be appended directly:
    // D:\cad\tools.zrx gives D:\cad\.
    return CString(parts.drive) + parts.dir;
}

CString TqBsApp::GetDBXModuleName() const {
    return CString(splitModulePath(m_hInstance).fname);
}

void TqBsApp::UpdateRegistryDBX() const {
    const CString name = GetDBXModuleName();
    ZcadAppInfo info;
    info.setAppName(name);
    // The .dbx file is expected beside this module and under the same base name.
    info.setModuleName(GetPathFolder() + name + L".dbx");
    info.setAppDesc(name);
    info.setLoadReason(ZcadAppInfo::kOnProxyDetection | ZcadAppInfo::kOnLoadRequest);
    info.writeToRegistry();
}

void TqBsApp::AddModuleDependency() {
    CStringArray* names = GetModuleDependencies();
    if (!names) return;
    for (INT_PTR i = 0; i < names->GetSize(); ++i) {
        const CString file = moduleFileOf(names->GetAt(i));
        // The first module that can't be loaded ends the loop, and the names after it are not
        // tried.
        if (!zcrxAppIsLoaded(file) && !zcrxLoadModule(file, false, true)) return;
        // One load request of this module's own, balanced at unload.
        zcrxLoadModule(file, false, false);
    }
}

void TqBsApp::RemoveModuleDependency() {
    CStringArray* names = GetModuleDependencies();
    if (!names) return;
    for (INT_PTR i = 0; i < names->GetSize(); ++i) {
        CString file;
        g_mapModules.Lookup(names->GetAt(i), file);
        zcrxUnloadModule(file, false);
    }
}

void TqBsApp::RegisterModuleName() {
    CString name = GetModuleName();
    CString file = name;
    if (AppendVersionToModuleName()) file += kTqBsReleaseSuffix;
    file += L".zrx";
    // The key is the bare name, which is what dependency lists contain; the value is the file name
    // passed to the loader.
    g_mapModules.SetAt(name, file);
}

void TqBsApp::ModuleAppend(TqBsApp* pApp) {
    if (!g_arrAppModules.contains(pApp)) g_arrAppModules.append(pApp);
}

int TqBsApp::ModuleCount() {
    return g_arrAppModules.logicalLength();
}

TqBsApp* TqBsApp::ModuleAt(int index) {
    return static_cast<TqBsApp*>(g_arrAppModules.at(index));
}

BOOL tqbsModuleLoadRoutine(TqBsModuleState& state, HINSTANCE instance, DWORD reason,
                           TqBsApp* (*create)()) {
    switch (reason) {
        case kTqBsProcessAttach:
            // The flag keeps a repeated attach from initialising the extension module and adding a
            // second library object to the chain.
            if (state.extensionInitialised == 0) {
                state.extensionInitialised = AfxInitExtensionModule(state.extension, instance);
                if (state.extensionInitialised != 0) {
                    state.defaultResource = AfxGetResourceHandle();
                    state.moduleResource = instance;
                    // Owned by the chain: AfxTermExtensionModule deletes it.
                    new CDynLinkLibrary(state.extension);
                }
            }
            InitZcUiDLL();
            state.app = create();
            // Set after construction, so a constructor can't rely on m_hInstance.
            // RegisterModuleName has to wait for the complete object, as it asks the object for
            // its name.
            state.app->m_hInstance = instance;
            state.app->RegisterModuleName();
            break;
        case kTqBsProcessDetach:
            if (state.extensionInitialised != 0) {
                AfxTermExtensionModule(state.extension);
                state.extensionInitialised = 0;
            }
            delete state.app;
            state.app = nullptr;
            break;
        default:
            break;
    }
    return TRUE;
}

BOOL tqbsModuleLoadRoutine(TqBsModuleState& state, HINSTANCE instance, DWORD reason,
                           TqBsApp* (*create)(), const TqBsModuleHooks& hooks) {
    const bool attach = reason == kTqBsProcessAttach;
    if (void (*before)(HINSTANCE) = attach ? hooks.beforeAttach : hooks.beforeDetach)
        before(instance);
    const BOOL result = tqbsModuleLoadRoutine(state, instance, reason, create);
    if (void (*after)(HINSTANCE) = attach ? hooks.afterAttach : hooks.afterDetach) after(instance);
    return result;
}

// ---- TqBsClassTable

TqBsClassTable::TqBsClassTable(const wchar_t* service, std::vector<Entry> entries)
    : m_service(service), m_entries(std::move(entries)) {}

void TqBsClassTable::registerClasses() const {
    for (const Entry& entry : m_entries) entry.init();
    zcrxRegisterService(m_service);
    // Called once after all the init calls, because new classes join the runtime class tree when
    // it is rebuilt.
    zcrxBuildClassHierarchy();
}

void TqBsClassTable::unregisterClasses() const {
    unregisterClasses({});
}

// Deletes the classes named in `order` first, in that order, and the rest from the last entry to
// the first. With entries A, B, C and the order {A}, the sequence is A, C, B. Unknown and null
// names are ignored, and `gone` keeps a name given twice from deleting its class twice.
void TqBsClassTable::unregisterClasses(std::initializer_list<const wchar_t*> order) const {
    std::vector<bool> gone(m_entries.size(), false);
    for (const wchar_t* name : order)
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (!gone[i] && name && std::wcscmp(m_entries[i].name, name) == 0) {
                deleteZcRxClass(m_entries[i].desc());
                gone[i] = true;
            }
    // The test comes before the decrement, so the unsigned index takes 2, 1, 0 for three entries
    // and an empty table runs no pass.
    for (std::size_t i = m_entries.size(); i-- > 0;)
        if (!gone[i]) deleteZcRxClass(m_entries[i].desc());
    // The dictionary hands back the removed service object, and deleting it is left to the caller.
    if (ZcRxDictionary* services = zcrxServiceDictionary()) delete services->remove(m_service);
}

const wchar_t* TqBsClassTable::name(int index) const {
    return index >= 0 && index < count() ? m_entries[index].name : nullptr;
}
