#pragma once
// A demonstration library of the host, open while one command runs. Each
// links the module it shows, which LOAD has already brought into the
// process, so opening and closing it neither loads nor unloads the module.
#include <string>
#include <utility>

namespace dozuv {

class DemoLibrary {
public:
    // Opens `file`, which lies in the host's own folder. A library whose
    // classes objects of a drawing may keep stays in the process once opened.
    explicit DemoLibrary(const char* file, bool stayLoaded = false);
    ~DemoLibrary();
    DemoLibrary(const DemoLibrary&) = delete;
    DemoLibrary& operator=(const DemoLibrary&) = delete;

    // The function the library exports as `name`, or null; error() then
    // says why.
    void* function(const char* name);
    const std::wstring& error() const { return m_error; }

protected:
    void setError(std::wstring error) { m_error = std::move(error); }

private:
    void* m_handle = nullptr;
    std::wstring m_error;
};

// A demonstration library whose entry `entry` answers its table of
// demonstrations.
template <class Api>
class DemoApiLibrary : public DemoLibrary {
public:
    DemoApiLibrary(const char* file, const char* entry) : DemoLibrary(file) {
        using Entry = const Api* (*)();
        if (auto answer = reinterpret_cast<Entry>(function(entry))) {
            m_api = answer();
            if (!m_api) setError(L"the demonstration library gave no demonstrations");
        }
    }
    const Api* api() const { return m_api; }

private:
    const Api* m_api = nullptr;
};

}  // namespace dozuv
