#include "host/hostuicommands.h"

#include <dlfcn.h>

#include <functional>

#include "host/hostdrawingcommands.h"
#include "host/hostsession.h"
#include "host/uidemo/dozuvuidemo.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/rx.h"

namespace dozuv {

namespace {

constexpr const wchar_t* kModule = L"TqBase23.zrx";

// The demonstration library, open while a command runs. It links the base
// module, which LOAD has already brought into the process.
class UiDemoLibrary {
public:
    UiDemoLibrary() {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void*>(&registerUiCommands), &info) || !info.dli_fname) {
            m_error = L"cannot find the host's own folder";
            return;
        }
        std::filesystem::path path =
            std::filesystem::path(info.dli_fname).parent_path() / "libdozuvuidemo.so";
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* why = dlerror();
            m_error = L"cannot open the dialog demonstrations: " + fromUtf8(why ? why : "");
            return;
        }
        using Entry = const uidemo::Api* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(m_handle, "dozuvUiDemoApi"));
        m_api = entry ? entry() : nullptr;
        if (!m_api) m_error = L"the dialog demonstrations have no entry";
    }
    ~UiDemoLibrary() {
        if (m_handle) dlclose(m_handle);
    }
    UiDemoLibrary(const UiDemoLibrary&) = delete;
    UiDemoLibrary& operator=(const UiDemoLibrary&) = delete;
    const uidemo::Api* api() const { return m_api; }
    const std::wstring& error() const { return m_error; }

private:
    void* m_handle = nullptr;
    const uidemo::Api* m_api = nullptr;
    std::wstring m_error;
};

// Runs one demonstration and writes its picture to the output folder.
bool runPictureDemo(HostSession& s, const std::vector<std::wstring>& a,
                    const std::function<uidemo::Result(const uidemo::Api&)>& run) {
    const std::wstring& name = a[0];
    if (a.size() != 2) {
        s.print(L"Error: " + name + L" takes the name of the PNG file to write\n");
        return false;
    }
    if (!zcrxAppIsLoaded(kModule)) {
        s.print(L"Error: " + name + L" needs the base module: LOAD " + kModule + L" first\n");
        return false;
    }
    std::filesystem::path path;
    if (!s.outputPath(a[1], path)) return false;
    UiDemoLibrary library;
    if (!library.api()) {
        s.print(L"Error: " + library.error() + L"\n");
        return false;
    }
    const uidemo::Result result = run(*library.api());
    for (const std::wstring& line : result.report) s.print(line + L"\n");
    if (!result.ok) {
        s.print(L"Error: " + name + L": " + result.error + L"\n");
        return false;
    }
    if (wc::replaceFile(wc::fromUtf8(path.string()), result.png) != 0) {
        s.print(L"Error: cannot write " + a[1] + L"\n");
        return false;
    }
    s.print(L"Wrote " + a[1] + L"\n");
    return true;
}

}  // namespace

void registerUiCommands(HostSession& session) {
    session.addHostCommand(
        L"CONTROLS",
        L"CONTROLS <file.png> - numeric edits and bitmap buttons of the base module in a "
        L"dialog: a value typed out of range, one taken with Enter; a picture of the dialog",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            return runPictureDemo(s, a, [](const uidemo::Api& api) { return api.controls(); });
        });
    session.addHostCommand(
        L"PROPGRID",
        L"PROPGRID <file.png> [<value columns>] - fill a property grid, drive it by input and "
        L"draw it",
        [](HostSession& s, const std::vector<std::wstring>& a) {
            double columns = 3;
            if (a.size() < 2 || a.size() > 3 || (a.size() == 3 && !parseNumber(a[2], columns)) ||
                columns != static_cast<int>(columns)) {
                s.print(
                    L"Error: PROPGRID takes a picture file and an optional number of value "
                    L"columns\n");
                return false;
            }
            if (!zcrxAppIsLoaded(kModule)) {
                s.print(std::wstring(L"Error: PROPGRID needs the base module: LOAD ") + kModule +
                        L" first\n");
                return false;
            }
            std::filesystem::path file;
            if (!s.outputPath(a[1], file)) return false;
            UiDemoLibrary library;
            if (!library.api()) {
                s.print(L"Error: " + library.error() + L"\n");
                return false;
            }
            const uidemo::Result result =
                library.api()->propertyGrid(file, static_cast<int>(columns));
            if (!result.ok) {
                s.print(L"Error: PROPGRID: " + result.error + L"\n");
                return false;
            }
            s.print(L"Property grid with " + std::to_wstring(static_cast<int>(columns)) +
                    L" value column(s) drawn to " + a[1] + L"\n");
            for (const std::wstring& line : result.report) s.print(line + L"\n");
            return true;
        });
}

}  // namespace dozuv
