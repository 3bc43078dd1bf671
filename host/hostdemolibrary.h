#pragma once
// A demonstration library of the host, open while commands run. Each
// links the module it shows, which LOAD has already brought into the
// process, so opening and closing it neither loads nor unloads the module.
#include <filesystem>
#include <string>

#include "host/demokit/dozuvdemotable.h"

namespace dozuv {

class DemoLibrary {
public:
    // Opens `file`, which lies in the host's own folder. A library whose
    // classes objects of a drawing may keep stays in the process once opened.
    explicit DemoLibrary(const char* file, bool stayLoaded = false);
    ~DemoLibrary();
    DemoLibrary(const DemoLibrary&) = delete;
    DemoLibrary& operator=(const DemoLibrary&) = delete;

    // The demonstration entry the library exports as `name`, or null;
    // error() then says why.
    DemoEntry entry(const char* name);
    const std::wstring& error() const { return m_error; }
    bool isOpen() const { return m_handle != nullptr; }

    // Where the library of the file lies: in the host's own folder; empty
    // when that folder cannot be found.
    static std::filesystem::path pathOf(const char* file);

private:
    void* m_handle = nullptr;
    std::wstring m_error;
};

}  // namespace dozuv
