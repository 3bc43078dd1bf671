#pragma once
// The application object of a module. Every module but the mathematics module
// derives one class from TqBsApp, makes its one instance when the module is
// attached, and forwards the host's calls of its exported zcrxEntryPoint to
// it. The object turns the host's messages into virtual handlers, loads and
// releases the modules its module depends on, and registers the module's
// command groups and database classes in a fixed order.
#include "afx/cdynlinklibrary.h"
#include "afx/cmapstringtostring.h"
#include "afx/cptrarray.h"
#include "afx/cstringarray.h"
#include "wincore/cstring.h"
#include "zrx/rx.h"
#include "zrx/rx/zcarray.h"

class CZdUiTabExtensionManager;
class TqBsCmd;
class ZcDbDatabase;

class TqBsApp {
public:
    TqBsApp();
    TqBsApp(const TqBsApp&) = delete;
    TqBsApp& operator=(const TqBsApp&) = delete;

    // The host's messages, by message code 0 to 16.
    virtual ZcRx::AppRetCode OnkInitAppMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkUnloadAppMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkNullMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkLoadDwgMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkUnloadDwgMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkInvkSubrMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkCfgMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkEndMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkQuitMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkSaveMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkDependencyMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkNoDependencyMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkOleUnloadAppMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkPreQuitMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkInitDialogMsg(CZdUiTabExtensionManager*) { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkEndDialogMsg() { return ZcRx::kRetOK; }
    virtual ZcRx::AppRetCode OnkSuspendMsg() { return ZcRx::kRetOK; }
    virtual const ZCHAR* GetModuleName() = 0;
    // A function-local static list, emptied and refilled on every call.
    virtual CStringArray* GetModuleDependencies() = 0;
    virtual bool IsModuleARX() { return true; }
    virtual bool AppendVersionToModuleName() { return true; }
    virtual ~TqBsApp();
    virtual void RegisterDatabaseObjects() {}
    virtual void UnregisterDatabaseObjects() {}
    virtual void RegisterCommandObjects() {}
    virtual void CreateStylesInDatabase(ZcDbDatabase*) {}

    // The dispatcher of the module's exported entry.
    ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* pkt);

    // Takes the group over (null is ignored) and lets it register its commands.
    void AddCommandClass(TqBsCmd* pCmd);
    // Unregisters and deletes every group.
    void UnregisterCommandObjects();

    // A flag, not a count: two starts and one finish leave it off.
    void StartOperation() { m_nOperationRunning = 1; }
    void FinishOperation() { m_nOperationRunning = 0; }
    int IsOperationRunning() const { return m_nOperationRunning; }

    void* GetAppID() const { return m_pAppId; }
    // Drive and folder of the module's file, with the closing separator.
    CString GetPathFolder() const;
    // The module file's name without folder and extension.
    CString GetDBXModuleName() const;
    // Registers the module as the host's object enabler "<folder><name>.dbx".
    void UpdateRegistryDBX() const;

    void AddModuleDependency();
    void RemoveModuleDependency();
    // Enters "<module name>[23].zrx" into g_mapModules.
    void RegisterModuleName();

    static void ModuleAppend(TqBsApp* pApp);
    static int ModuleCount();
    static TqBsApp* ModuleAt(int index);

    // Module name → module file name, shared by every module of the process.
    static CMapStringToString g_mapModules;
    static ZcArray<void*> g_arrAppModules;

    int m_nOperationRunning = 0;
    CPtrArray m_arrCommandClasses;
    void* m_pAppId = nullptr;
    HINSTANCE m_hInstance = nullptr;
};

// The release suffix every deliverable carries in its file name.
inline constexpr const wchar_t* kTqBsReleaseSuffix = L"23";

// What a module's load routine keeps: its class-library extension record and
// its application object.
struct TqBsModuleState {
    AFX_EXTENSION_MODULE extension;
    int extensionInitialised = 0;
    HINSTANCE defaultResource = nullptr;
    HINSTANCE moduleResource = nullptr;
    TqBsApp* app = nullptr;
};

// The load routine of every module: at attach the extension module is set up
// once, the host's UI library is started, the application object is made
// (by `create`), given the module's instance and entered by name; at detach
// the extension module is released and the object deleted. Always TRUE.
BOOL tqbsModuleLoadRoutine(TqBsModuleState& state, HINSTANCE instance, DWORD reason,
                           TqBsApp* (*create)());

// Why the operating system calls a library's load routine.
inline constexpr DWORD kTqBsProcessDetach = 0;
inline constexpr DWORD kTqBsProcessAttach = 1;

// What a module does around the load routine beyond the framework's steps:
// its resources entered before the application object is made and taken
// back after it is gone, services started once it exists or stopped before
// it goes. Each step is given the module's instance; unset steps do nothing.
struct TqBsModuleHooks {
    void (*beforeAttach)(HINSTANCE) = nullptr;
    void (*afterAttach)(HINSTANCE) = nullptr;
    void (*beforeDetach)(HINSTANCE) = nullptr;
    void (*afterDetach)(HINSTANCE) = nullptr;
};

// The load routine with the module's steps around it.
BOOL tqbsModuleLoadRoutine(TqBsModuleState& state, HINSTANCE instance, DWORD reason,
                           TqBsApp* (*create)(), const TqBsModuleHooks& hooks);

// A module's entry file in one line: the module whose application class is
// AppClass. The load routine runs when the library is mapped and unmapped,
// `accessor()` answers the application object (null outside attach and
// detach), the exported entry forwards the host's messages to it and the API
// version is exported. Optional designated initialisers of TqBsModuleHooks
// follow:
//
//     TQBS_DEFINE_MODULE(TqStStylesApp, tqstApplication)
//     TQBS_DEFINE_MODULE(TqUtUtilitiesApp, tqutApplication,
//                        .beforeAttach = &registerResources, .afterAttach = ...)
//
// Inside the entry file, tqbsThisModuleHandle() is the module's instance
// handle (the address of a byte that exists once per loaded copy) and
// tqbsThisModuleState() its load routine's state.
#define TQBS_DEFINE_MODULE(AppClass, accessor, ...)                                           \
    namespace {                                                                               \
    char gTqBsInstanceToken;                                                                  \
    TqBsModuleState gTqBsModule;                                                              \
    constexpr TqBsModuleHooks kTqBsModuleHooks{__VA_ARGS__};                                  \
    TqBsApp* tqbsCreateApp() {                                                                \
        return new AppClass();                                                                \
    }                                                                                         \
    __attribute__((constructor)) void tqbsLibraryLoaded() {                                   \
        tqbsModuleLoadRoutine(gTqBsModule, &gTqBsInstanceToken, kTqBsProcessAttach,           \
                              &tqbsCreateApp, kTqBsModuleHooks);                              \
    }                                                                                         \
    __attribute__((destructor)) void tqbsLibraryUnloaded() {                                  \
        tqbsModuleLoadRoutine(gTqBsModule, &gTqBsInstanceToken, kTqBsProcessDetach,           \
                              &tqbsCreateApp, kTqBsModuleHooks);                              \
    }                                                                                         \
    [[maybe_unused]] HINSTANCE tqbsThisModuleHandle() {                                       \
        return &gTqBsInstanceToken;                                                           \
    }                                                                                         \
    [[maybe_unused]] TqBsModuleState& tqbsThisModuleState() {                                 \
        return gTqBsModule;                                                                   \
    }                                                                                         \
    }                                                                                         \
    [[maybe_unused]] AppClass* accessor() {                                                   \
        return static_cast<AppClass*>(gTqBsModule.app);                                       \
    }                                                                                         \
    ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* pkt) {            \
        return gTqBsModule.app ? gTqBsModule.app->zcrxEntryPoint(msg, pkt) : ZcRx::kRetError; \
    }                                                                                         \
    ZCRX_DEFINE_API_VERSION()
