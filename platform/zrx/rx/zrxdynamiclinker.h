#pragma once
// The dynamic linker: loads modules from the configured module folders by bare
// file name, sends them the host's messages, counts references and unloads in
// reverse order of load.
#include <string>
#include <vector>

#include "zrx/rx/zrxentrypoint.h"
#include "zrx/rx/zrxobject.h"

namespace zrx {
// Answers the name of a class whose code lies in the image at `imageBase`
// and of which an open drawing still holds a live object; empty when none.
// The database installs it: a module whose objects are alive is not unmapped.
using LiveObjectCheck = std::wstring (*)(const void* imageBase);
void setLiveObjectCheck(LiveObjectCheck check);
}  // namespace zrx

class ZcRxDynamicLinker : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcRxDynamicLinker);

    bool loadModule(const ZCHAR* fileName, bool printit, bool asCmd = false);
    bool unloadModule(const ZCHAR* fileName, bool asCmd = false);
    bool loadApp(const ZCHAR* appName, bool printit = false, bool asCmd = false);
    bool isAppLoaded(const ZCHAR* fileName) const;

    // An application is locked from its load until it unlocks itself; a locked
    // application refuses to be unloaded.
    bool unlockApplication(void* appId) const;
    bool lockApplication(void* appId) const;
    bool isApplicationLocked(const ZCHAR* fileName) const;
    bool registerAppMDIAware(void* appId) const;
    bool registerAppNotMDIAware(void* appId) const;
    bool isAppMDIAware(const ZCHAR* fileName) const;

    // Sends a message to every loaded module in load order; the results in that order.
    std::vector<ZcRx::AppRetCode> sendMessageToAll(ZcRx::AppMsgCode msg, void* pkt);
    // File names of the loaded modules, in load order.
    std::vector<std::wstring> loadedModules() const;
    int referenceCount(const ZCHAR* fileName) const;
    // The loaded modules (in load order) that took a reference of the module
    // when they initialised and need it while they are loaded: an unload
    // asked by anyone else does not take their references, and one that
    // would leave only theirs is refused. (The last load of a module whose
    // library a loaded module's library links is refused as well.)
    std::vector<std::wstring> neededBy(const ZCHAR* fileName) const;
    // The application id the module was given at init; null when not loaded.
    void* appIdOf(const ZCHAR* fileName) const;
    // Unloads every module, last loaded first, locks notwithstanding.
    void unloadAll();

    // Folders searched for module files, in order. Defaults to the folder of
    // the platform libraries plus those in DOZUV_MODULE_PATH.
    void setModuleFolders(std::vector<std::string> folders);
    const std::vector<std::string>& moduleFolders() const;
    // Why the last load failed, for messages.
    const std::wstring& lastError() const;
};

ZcRxDynamicLinker* zcrxDynamicLinker();

bool zcrxLoadModule(const ZCHAR* fileName, bool printit, bool asCmd = false);
bool zcrxUnloadModule(const ZCHAR* fileName, bool asCmd = false);
bool zcrxAppIsLoaded(const ZCHAR* fileName);
bool zcrxLoadApp(const ZCHAR* appName, bool asCmd = false);
