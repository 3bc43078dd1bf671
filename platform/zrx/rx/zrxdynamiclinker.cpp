#include "zrx/rx/zrxdynamiclinker.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "wincore/codepage.h"
#include "wincore/format.h"
#include "wincore/textcase.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

struct Module {
    std::wstring fileName;
    std::string path;
    void* handle = nullptr;
    ZcRxEntryPointFn entry = nullptr;
    int refCount = 1;
    bool locked = true;
    bool mdiAware = false;
    bool initialised = false;
    // The modules whose initialisation took a reference of this one, one
    // entry a reference: they need it while they are loaded.
    std::vector<Module*> holders;
};

struct LinkerState {
    std::vector<std::unique_ptr<Module>> modules;  // in order of completed load
    std::vector<Module*> loading;                  // initialising now, innermost last
    std::vector<Module*> unloading;                // told to unload now, innermost last
    std::vector<std::string> folders;
    bool foldersSet = false;
    std::wstring lastError;
};

LinkerState& state() {
    static LinkerState* s = new LinkerState();
    return *s;
}

std::wstring lower(const std::wstring& s) {
    return wc::toLower(s);
}

// A module is named by a bare file name: no folder, no drive, no "..".
bool isBareFileName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    if (name.find_first_of(L"/\\:") != std::wstring::npos) return false;
    if (name.find(L"..") != std::wstring::npos) return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x20; });
}

std::wstring withExtension(const std::wstring& name) {
    return name.find(L'.') == std::wstring::npos ? name + L".zrx" : name;
}

Module* find(const std::wstring& fileName) {
    std::wstring key = lower(withExtension(fileName));
    for (auto& m : state().modules)
        if (lower(m->fileName) == key) return m.get();
    for (Module* m : state().loading)
        if (lower(m->fileName) == key) return m;
    return nullptr;
}

Module* findById(void* appId) {
    for (auto& m : state().modules)
        if (m.get() == appId) return m.get();
    for (Module* m : state().loading)
        if (m == appId) return m;
    return nullptr;
}

std::string platformFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&zcrxLoadModule), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path().string();
    return ".";
}

const std::vector<std::string>& folders() {
    LinkerState& s = state();
    if (!s.foldersSet) {
        s.folders.clear();
        if (const char* env = std::getenv("DOZUV_MODULE_PATH")) {
            std::string all = env;
            std::size_t start = 0;
            while (start <= all.size()) {
                std::size_t end = all.find(':', start);
                if (end == std::string::npos) end = all.size();
                if (end > start) s.folders.push_back(all.substr(start, end - start));
                start = end + 1;
            }
        }
        s.folders.push_back(platformFolder());
        s.foldersSet = true;
    }
    return s.folders;
}

// Finds the file in the module folders; Windows names are case-insensitive.
std::string locate(const std::wstring& fileName) {
    std::string wanted = wc::toUtf8(fileName);
    for (const std::string& folder : folders()) {
        std::filesystem::path exact = std::filesystem::path(folder) / wanted;
        std::error_code ec;
        if (std::filesystem::is_regular_file(exact, ec)) return exact.string();
        std::wstring key = lower(fileName);
        for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (lower(wc::fromUtf8(entry.path().filename().string())) == key &&
                entry.is_regular_file(ec))
                return entry.path().string();
        }
    }
    return {};
}

bool fail(const std::wstring& text) {
    state().lastError = text;
    return false;
}

zrx::LiveObjectCheck gLiveObjectCheck = nullptr;

bool finalUnload(Module* m) {
    // Objects of the module's classes in an open drawing would call into
    // unmapped code at their next draw, list or save.
    Dl_info image{};
    if (gLiveObjectCheck && dladdr(reinterpret_cast<void*>(m->entry), &image) && image.dli_fbase) {
        const std::wstring live = gLiveObjectCheck(image.dli_fbase);
        if (!live.empty())
            return fail(L"an open drawing holds objects of " + live + L" from " + m->fileName +
                        L": the module stays loaded");
    }
    ZcRx::AppRetCode rc = ZcRx::kRetOK;
    state().unloading.push_back(m);
    try {
        rc = m->entry(ZcRx::kUnloadAppMsg, m);
    } catch (...) {
        rc = ZcRx::kRetError;
    }
    state().unloading.pop_back();
    if (rc != ZcRx::kRetOK) return fail(L"module refused to unload: " + m->fileName);
    auto& mods = state().modules;
    auto it = std::find_if(mods.begin(), mods.end(), [&](auto& p) { return p.get() == m; });
    if (it == mods.end()) return false;
    // References it did not give back stay with the modules, held by no one.
    for (auto& other : mods) std::erase(other->holders, m);
    std::unique_ptr<Module> owned = std::move(*it);
    mods.erase(it);
    dlclose(owned->handle);
    return true;
}

// The libraries `m`'s library was linked against (its DT_NEEDED entries), as
// its dynamic section names them.
std::vector<std::string> linkedNames(const Module* m) {
    std::vector<std::string> names;
    link_map* map = nullptr;
    if (dlinfo(m->handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld) return names;
    // The loader relocates the section's addresses in place where the section
    // is writable; where it is not they are still the file's, relative to
    // the library's base.
    const auto address = [map](ElfW(Addr) value) {
        return value < map->l_addr ? map->l_addr + value : value;
    };
    const char* strings = nullptr;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(address(d->d_un.d_ptr));
    if (!strings) return names;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_NEEDED) names.emplace_back(strings + d->d_un.d_val);
    return names;
}

// Whether the library of `user` links that of `m`: the loader is asked which
// loaded library each name `user` needs stands for (as it resolved them when
// it mapped `user`), without loading anything.
bool linksAgainst(const Module* user, const Module* m) {
    for (const std::string& name : linkedNames(user)) {
        void* loaded = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (!loaded) continue;
        const bool same = loaded == m->handle;
        dlclose(loaded);
        if (same) return true;
    }
    return false;
}

// The first loaded module, in load order, whose library links that of `m`:
// unloading `m` would leave its library mapped for that one and its classes
// gone from under it. A module being unloaded needs nothing any more.
Module* linkedBy(const Module* m) {
    const auto& unloading = state().unloading;
    auto candidate = [&](Module* other) {
        return other != m &&
               std::find(unloading.begin(), unloading.end(), other) == unloading.end() &&
               linksAgainst(other, m);
    };
    for (auto& other : state().modules)
        if (candidate(other.get())) return other.get();
    for (Module* other : state().loading)
        if (candidate(other)) return other;
    return nullptr;
}

bool failNeeded(const Module* m, const Module* needing) {
    return fail(m->fileName + L" is needed by " + needing->fileName +
                L": the module stays loaded while that one is (unload it first)");
}

}  // namespace

void zrx::setLiveObjectCheck(LiveObjectCheck check) {
    gLiveObjectCheck = check;
}

ZCRX_DEFINE_MEMBERS_WITH(ZcRxDynamicLinker, L"AcRxDynamicLinker", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)

namespace zrx {
ZcRxObject* makeDynamicLinker() {
    return new ZcRxDynamicLinker();
}
}  // namespace zrx

ZcRxDynamicLinker* zcrxDynamicLinker() {
    return ZcRxDynamicLinker::cast(zcrxSysRegistry()->at(L"DynamicLinker"));
}

namespace {
// dlsym searches the libraries a module links as well: a module without an
// entry point of its own would answer with that of a module below it.
void* ownSymbol(void* handle, const char* name, const std::string& path) {
    void* symbol = dlsym(handle, name);
    if (!symbol) return nullptr;
    Dl_info info{};
    if (!dladdr(symbol, &info) || !info.dli_fname) return nullptr;
    std::error_code ec;
    return std::filesystem::equivalent(info.dli_fname, path, ec) ? symbol : nullptr;
}
}  // namespace

bool ZcRxDynamicLinker::loadModule(const ZCHAR* fileNameIn, bool, bool) {
    std::wstring requested = fileNameIn ? fileNameIn : L"";
    if (!isBareFileName(requested)) return fail(L"not a module file name: \"" + requested + L"\"");
    std::wstring fileName = withExtension(requested);
    // A load while a module initialises is that module's need.
    Module* holder = state().loading.empty() ? nullptr : state().loading.back();
    if (Module* m = find(fileName)) {
        ++m->refCount;
        // A module loaded back while it initialises is no need of the loader:
        // it was there first, and the loader may yet fail.
        if (holder && m->initialised) m->holders.push_back(holder);
        return true;
    }
    std::string path = locate(fileName);
    if (path.empty()) return fail(L"module not found: " + fileName);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* why = dlerror();
        return fail(L"cannot load " + fileName + L": " + wc::fromUtf8(why ? why : "?"));
    }
    auto version = reinterpret_cast<ZcRxApiVersionFn>(ownSymbol(handle, "zcrxGetApiVersion", path));
    auto entry = reinterpret_cast<ZcRxEntryPointFn>(ownSymbol(handle, "zcrxEntryPoint", path));
    if (!version || !entry) {
        dlclose(handle);
        return fail(L"not a host module (no entry point): " + fileName);
    }
    if (int v = version(); v != ZCRX_API_VERSION) {
        dlclose(handle);
        return fail(wc::format(L"%s was built for interface version %d, the host has %d",
                               fileName.c_str(), v, ZCRX_API_VERSION));
    }
    auto module = std::make_unique<Module>();
    module->fileName = fileName;
    module->path = path;
    module->handle = handle;
    module->entry = entry;
    if (holder) module->holders.push_back(holder);
    Module* m = module.get();
    std::vector<std::wstring> before = zcrxClassNames();
    state().loading.push_back(m);
    ZcRx::AppRetCode rc;
    try {
        rc = entry(ZcRx::kInitAppMsg, m);
    } catch (...) {
        rc = ZcRx::kRetError;
    }
    state().loading.pop_back();
    if (rc != ZcRx::kRetOK) {
        // A failed initialisation leaves no class of the module behind.
        std::set<std::wstring> old(before.begin(), before.end());
        for (const std::wstring& name : zcrxClassNames())
            if (!old.count(name)) deleteZcRxClass(zcrxFindZcRxClass(name.c_str()));
        for (auto& other : state().modules) std::erase(other->holders, m);
        dlclose(handle);
        return fail(wc::format(L"%s failed to initialise (code %d)", fileName.c_str(),
                               static_cast<int>(rc)));
    }
    m->initialised = true;
    state().modules.push_back(std::move(module));
    state().lastError.clear();
    return true;
}

bool ZcRxDynamicLinker::unloadModule(const ZCHAR* fileNameIn, bool) {
    std::wstring fileName = fileNameIn ? fileNameIn : L"";
    if (!isBareFileName(fileName)) return fail(L"not a module file name: \"" + fileName + L"\"");
    Module* m = find(fileName);
    if (!m || !m->initialised) return fail(L"module not loaded: " + fileName);
    // A module unloading gives back what it took; anyone else may take back
    // only references beyond those the loaded modules hold.
    Module* releaser = state().unloading.empty() ? nullptr : state().unloading.back();
    auto held = std::find(m->holders.begin(), m->holders.end(), releaser);
    if (releaser && held != m->holders.end()) {
        m->holders.erase(held);
    } else if (!m->holders.empty() && m->refCount - static_cast<int>(m->holders.size()) <= 1) {
        return failNeeded(m, m->holders.front());
    }
    if (m->refCount > 1) {
        --m->refCount;
        return true;
    }
    // A module whose library another loaded module's library links is needed
    // by that one as much as one it took at its initialisation.
    if (Module* needing = linkedBy(m)) return failNeeded(m, needing);
    if (m->locked) return fail(L"module is locked: " + m->fileName);
    return finalUnload(m);
}

bool ZcRxDynamicLinker::loadApp(const ZCHAR* appName, bool printit, bool asCmd) {
    std::wstring name = appName ? appName : L"";
    // The host's own applications are loaded by name from their files.
    static const struct {
        const wchar_t* app;
        const wchar_t* file;
    } kHostApps[] = {{L"AcadBlock", L"acblock.arx"}};
    for (const auto& a : kHostApps)
        if (lower(name) == lower(a.app)) return loadModule(a.file, printit, asCmd);
    return loadModule(appName, printit, asCmd);
}

bool ZcRxDynamicLinker::isAppLoaded(const ZCHAR* fileName) const {
    if (!fileName || !isBareFileName(fileName)) return false;
    return find(fileName) != nullptr;
}

bool ZcRxDynamicLinker::unlockApplication(void* appId) const {
    Module* m = findById(appId);
    if (!m) return false;
    m->locked = false;
    return true;
}

bool ZcRxDynamicLinker::lockApplication(void* appId) const {
    Module* m = findById(appId);
    if (!m) return false;
    m->locked = true;
    return true;
}

bool ZcRxDynamicLinker::isApplicationLocked(const ZCHAR* fileName) const {
    Module* m = fileName ? find(fileName) : nullptr;
    return m && m->locked;
}

bool ZcRxDynamicLinker::registerAppMDIAware(void* appId) const {
    Module* m = findById(appId);
    if (!m) return false;
    m->mdiAware = true;
    return true;
}

bool ZcRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
    Module* m = findById(appId);
    if (!m) return false;
    m->mdiAware = false;
    return true;
}

bool ZcRxDynamicLinker::isAppMDIAware(const ZCHAR* fileName) const {
    Module* m = fileName ? find(fileName) : nullptr;
    return m && m->mdiAware;
}

std::vector<ZcRx::AppRetCode> ZcRxDynamicLinker::sendMessageToAll(ZcRx::AppMsgCode msg, void* pkt) {
    std::vector<Module*> order;
    for (auto& m : state().modules) order.push_back(m.get());
    std::vector<ZcRx::AppRetCode> results;
    for (Module* m : order) {
        ZcRx::AppRetCode rc;
        try {
            rc = m->entry(msg, pkt);
        } catch (...) {
            rc = ZcRx::kRetError;
        }
        results.push_back(rc);
    }
    return results;
}

std::vector<std::wstring> ZcRxDynamicLinker::loadedModules() const {
    std::vector<std::wstring> names;
    for (auto& m : state().modules) names.push_back(m->fileName);
    return names;
}

std::vector<std::wstring> ZcRxDynamicLinker::neededBy(const ZCHAR* fileName) const {
    std::vector<std::wstring> names;
    Module* m = fileName && isBareFileName(fileName) ? find(fileName) : nullptr;
    if (!m) return names;
    for (auto& other : state().modules)
        if (std::find(m->holders.begin(), m->holders.end(), other.get()) != m->holders.end())
            names.push_back(other->fileName);
    return names;
}

int ZcRxDynamicLinker::referenceCount(const ZCHAR* fileName) const {
    Module* m = fileName ? find(fileName) : nullptr;
    return m ? m->refCount : 0;
}

void* ZcRxDynamicLinker::appIdOf(const ZCHAR* fileName) const {
    return fileName && isBareFileName(fileName) ? find(fileName) : nullptr;
}

void ZcRxDynamicLinker::unloadAll() {
    while (!state().modules.empty()) {
        Module* last = state().modules.back().get();
        last->refCount = 1;
        last->locked = false;
        if (!finalUnload(last)) {
            // A module that refuses its unload message is dropped all the same.
            std::unique_ptr<Module> owned = std::move(state().modules.back());
            state().modules.pop_back();
            dlclose(owned->handle);
        }
    }
}

void ZcRxDynamicLinker::setModuleFolders(std::vector<std::string> f) {
    state().folders = std::move(f);
    state().foldersSet = true;
}

const std::vector<std::string>& ZcRxDynamicLinker::moduleFolders() const {
    return folders();
}

const std::wstring& ZcRxDynamicLinker::lastError() const {
    return state().lastError;
}

bool zcrxLoadModule(const ZCHAR* fileName, bool printit, bool asCmd) {
    return zcrxDynamicLinker()->loadModule(fileName, printit, asCmd);
}
bool zcrxUnloadModule(const ZCHAR* fileName, bool asCmd) {
    return zcrxDynamicLinker()->unloadModule(fileName, asCmd);
}
bool zcrxAppIsLoaded(const ZCHAR* fileName) {
    return zcrxDynamicLinker()->isAppLoaded(fileName);
}
bool zcrxLoadApp(const ZCHAR* appName, bool asCmd) {
    return zcrxDynamicLinker()->loadApp(appName, false, asCmd);
}
ZCRX_REGISTER_HOST_CLASS(ZcRxDynamicLinker);
