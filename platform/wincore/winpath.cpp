/*
 * Turns Windows path text into native paths in two stages: nativeText rewrites separators and the
 * drive prefix purely as text, then resolvePath walks the result on disk and corrects the case of
 * its components. The drive table shared by setDriveRoot and nativeText is guarded by one mutex,
 * so roots may change while other threads map paths. The wildcard matcher stands apart and touches
 * neither the table nor the disk.
 */
#include "wincore/winpath.h"

#include <map>
#include <mutex>
#include <system_error>

#include "wincore/codepage.h"
#include "wincore/textcase.h"

namespace wc {
namespace {

std::mutex gDriveMutex;
// Built on first use, so it is ready even for a caller running during static initialisation. Hold
// gDriveMutex for as long as the reference or an iterator is in use.
std::map<wchar_t, std::string>& driveRoots() {
    static std::map<wchar_t, std::string> roots;
    return roots;
}

bool isDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::string nativeText(std::wstring_view windowsPath) {
    std::wstring p(windowsPath);
    for (wchar_t& c : p)
        if (c == L'\\') c = L'/';
    std::string prefix;
    if (p.size() >= 2 && p[1] == L':' && isDriveLetter(p[0])) {
        // setDriveRoot stores upper-case keys too, so "c:" and "C:" find the same entry.
        wchar_t letter = toUpper(p[0]);
        {
            std::lock_guard<std::mutex> lock(gDriveMutex);
            auto it = driveRoots().find(letter);
            if (it != driveRoots().end()) prefix = it->second;
        }
        p.erase(0, 2);
        // With no root set, "C:" becomes "/" and "C:x" becomes "/x", so the result is absolute.
        if (prefix.empty() && (p.empty() || p[0] != L'/')) p.insert(0, 1, L'/');
    }
    return prefix + toUtf8(p);
}

bool matchFrom(std::wstring_view n, std::wstring_view p) {
    // Iterative wildcard matching with one backtrack point.
    std::size_t i = 0, j = 0, star = std::wstring_view::npos, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == L'?' || foldCase(p[j]) == foldCase(n[i]))) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == L'*') {
            star = j++;
            mark = i;
        } else if (star != std::wstring_view::npos) {
            // Let the last "*" swallow one more character and retry. For "abc" against "*c", mark
            // goes 0, 1, 2 until "c" meets "c".
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == L'*') ++j;
    return j == p.size();
}

}  // namespace

void setDriveRoot(wchar_t letter, const std::wstring& nativeFolder) {
    std::lock_guard<std::mutex> lock(gDriveMutex);
    std::string folder = toUtf8(nativeFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty())
        driveRoots().erase(toUpper(letter));
    else
        driveRoots()[toUpper(letter)] = folder;
}

std::filesystem::path mapPath(std::wstring_view windowsPath) {
    return std::filesystem::path(nativeText(windowsPath));
}

std::filesystem::path resolvePath(std::wstring_view windowsPath) {
    namespace fs = std::filesystem;
    fs::path mapped = mapPath(windowsPath);
    fs::path out = mapped.root_path();
    bool searching = true;
    std::error_code ec;
    for (const fs::path& part : mapped.relative_path()) {
        fs::path exact = out / part;
        // symlink_status does not follow links, so a dangling link still counts as an existing
        // name.
        if (!searching || part == "." || part == ".." ||
            fs::exists(fs::symlink_status(exact, ec))) {
            out = exact;
            continue;
        }
        // Windows names ignore case: take the first existing name (in
        // ordinal order) that matches without case.
        std::wstring wanted = fromUtf8(part.string());
        fs::path found;
        std::wstring foundName;
        // An empty path cannot be listed, so a relative path starts its search in the current
        // folder.
        fs::path folder = out.empty() ? fs::path(".") : out;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::wstring name = fromUtf8(it->path().filename().string());
            // Directory order is unspecified; keeping the ordinally smallest match makes the
            // choice repeatable.
            if (compareNoCase(name, wanted) == 0 &&
                (found.empty() || compareOrdinal(name, foundName) < 0)) {
                found = it->path().filename();
                foundName = name;
            }
        }
        if (found.empty()) {
            searching = false;  // nothing below a missing folder exists
            out = exact;
        } else {
            out /= found;
        }
    }
    // A trailing separator stays (it marks a folder).
    if (!mapped.empty() && !mapped.has_filename() && out.has_filename()) out /= "";
    return out;
}

std::wstring pathText(const std::filesystem::path& p) {
    return fromUtf8(p.string());
}

bool matchesPattern(std::wstring_view name, std::wstring_view pattern) {
    // matchFrom would demand a literal dot for "*.*".
    if (pattern == L"*.*" || pattern == L"*") return true;
    return matchFrom(name, pattern);
}

}  // namespace wc
