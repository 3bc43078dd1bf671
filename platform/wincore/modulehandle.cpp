/*
 * Answers the Windows module calls from what the dynamic linker already has in the process. A name
 * is searched among the loaded objects by file name, and the path found is turned into a dlopen
 * handle, which symbol lookup then passes to dlsym. Loading is the same search, and freeing only
 * tests the handle.
 */
#include "wincore/modulehandle.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "wincore/winerror.h"

namespace {

// The cut is at the first dot, so "libx.so.1" matches "libx" but not "libx.so".
bool nameMatches(const std::wstring& fileName, const std::wstring& wanted) {
    if (wc::compareNoCase(fileName, wanted) == 0) return true;
    std::size_t dot = fileName.find(L'.');
    return dot != std::wstring::npos && wc::compareNoCase(fileName.substr(0, dot), wanted) == 0;
}

}  // namespace

HMODULE GetModuleHandleW(const wchar_t* name) {
    if (!name) {
        void* self = dlopen(nullptr, RTLD_LAZY);
        if (self) dlclose(self);  // the program stays loaded; no reference is kept
        return self;
    }
    struct Search {
        std::wstring wanted;
        std::string path;
    } search{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            // The main program is listed with an empty name; returning 0 continues the walk, 1
            // ends it at the first match.
            if (!info->dlpi_name || !*info->dlpi_name) return 0;
            std::string path = info->dlpi_name;
            std::size_t slash = path.rfind('/');
            std::wstring file =
                wc::fromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
            if (!nameMatches(file, s->wanted)) return 0;
            s->path = path;
            return 1;
        },
        &search);
    if (search.path.empty()) {
        wc::setLastError(126);  // ERROR_MOD_NOT_FOUND
        return nullptr;
    }
    // RTLD_NOLOAD yields a handle only if the object is still resident, so this never loads
    // anything.
    void* h = dlopen(search.path.c_str(), RTLD_NOLOAD | RTLD_LAZY);
    // GetModuleHandle takes no reference: the module stays loaded by its owner.
    if (h) dlclose(h);
    return h;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name) return nullptr;
    void* p = dlsym(module, name);
    if (!p) wc::setLastError(127);  // ERROR_PROC_NOT_FOUND
    return reinterpret_cast<FARPROC>(p);
}

HMODULE LoadLibraryW(const wchar_t* name) {
    // A null name must stop here, since GetModuleHandleW would answer it with the program itself.
    if (!name || !*name) {
        wc::setLastError(126);  // ERROR_MOD_NOT_FOUND
        return nullptr;
    }
    return GetModuleHandleW(name);
}

BOOL FreeLibrary(HMODULE module) {
    return module ? TRUE : FALSE;
}
