#include "host/hostdemolibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "wincore/codepage.h"

namespace dozuv {

namespace {
// Its address tells which file holds the host: the libraries lie beside it.
void hostAnchor() {}
}  // namespace

std::filesystem::path DemoLibrary::pathOf(const char* file) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&hostAnchor), &info) || !info.dli_fname) return {};
    return std::filesystem::path(info.dli_fname).parent_path() / file;
}

DemoLibrary::DemoLibrary(const char* file, bool stayLoaded) {
    const std::filesystem::path path = pathOf(file);
    if (path.empty()) {
        m_error = L"cannot find the host's own folder";
        return;
    }
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | (stayLoaded ? RTLD_NODELETE : 0));
    if (!m_handle) {
        const char* why = dlerror();
        m_error = L"cannot open the demonstration library: " + wc::fromUtf8(why ? why : "");
    }
}

DemoLibrary::~DemoLibrary() {
    if (m_handle) dlclose(m_handle);
}

DemoEntry DemoLibrary::entry(const char* name) {
    if (!m_handle) return nullptr;
    void* f = dlsym(m_handle, name);
    if (!f) m_error = L"the demonstration library has no entry " + wc::fromUtf8(name);
    // Every entry is declared with DOZUV_DEMO_ENTRY, so it has this type.
    return reinterpret_cast<DemoEntry>(f);
}

}  // namespace dozuv
