/*
 * Turns support file names into full paths and hands out the one services object that the working
 * database is read through. A lookup tries the support folders in their order, then the "Support"
 * folder under the roamable root, and the first regular file found wins. The root is worked out on
 * the first request and kept, unless a caller has set one.
 */
#include "zrx/db/zdbhostapplicationservices.h"

#include <cstdlib>
#include <filesystem>

#include "wincore/files.h"
#include "wincore/winpath.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbHostApplicationServices, L"AcDbHostApplicationServices", L"AcRxObject",
                         0, 0, 0, nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbHostApplicationServices);

namespace {
// Encodes as UTF-8, taking each wchar_t as a whole code point: 0xE9 gives 0xC0 | 3 and 0x80 |
// 0x29, the bytes C3 A9.
std::string narrow(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w) {
        char32_t u = static_cast<char32_t>(c);
        if (u < 0x80) {
            out.push_back(char(u));
        } else if (u < 0x800) {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            out.push_back(char(0xE0 | (u >> 12)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (u >> 18)));
            out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}
}  // namespace

Zcad::ErrorStatus ZcDbHostApplicationServices::findFile(std::wstring& found, const ZCHAR* fileName,
                                                        ZcDbDatabase*) const {
    found.clear();
    if (!fileName || !*fileName) return Zcad::eInvalidInput;
    std::wstring name = fileName;
    for (auto& c : name)
        if (c == L'\\') c = L'/';
    namespace fs = std::filesystem;
    // With an error code passed in, a path that cannot be examined counts as not found instead of
    // throwing.
    std::error_code ec;
    if (name.find(L'/') != std::wstring::npos) {
        if (fs::is_regular_file(fs::path(narrow(name)), ec)) {
            found = name;
            return Zcad::eOk;
        }
        return Zcad::eKeyNotFound;
    }
    for (const std::wstring& folder : m_folders) {
        fs::path p = fs::path(narrow(folder)) / narrow(name);
        if (fs::is_regular_file(p, ec)) {
            // An empty folder gets no separator, so the result stays the bare relative name and
            // does not become "/name".
            found = folder + (folder.empty() || folder.back() == L'/' ? L"" : L"/") + name;
            return Zcad::eOk;
        }
    }
    const ZCHAR* root = nullptr;
    // The getter may fill m_root on its first call, hence the cast in a const method.
    if (const_cast<ZcDbHostApplicationServices*>(this)->getRoamableRootFolder(root) == Zcad::eOk) {
        const std::wstring support = std::wstring(root) + L"Support/";
        if (fs::is_regular_file(wc::resolvePath(support + name), ec)) {
            found = support + name;
            return Zcad::eOk;
        }
    }
    return Zcad::eKeyNotFound;
}

Zcad::ErrorStatus ZcDbHostApplicationServices::getRoamableRootFolder(const ZCHAR*& folder) {
    if (m_root.empty()) {
        const char* home = std::getenv("HOME");
        m_root = home && *home ? wc::pathText(std::filesystem::path(home)) + L"/.dozuv/"
                               : wc::tempFolder() + L"dozuv/";
    }
    // The pointer refers to m_root's own buffer, so it is good only until the root is set again.
    folder = m_root.c_str();
    return Zcad::eOk;
}

void ZcDbHostApplicationServices::setRoamableRootFolder(std::wstring folder) {
    for (wchar_t& c : folder)
        if (c == L'\\') c = L'/';
    // An empty folder stays empty, which makes the next request work out the default root again.
    if (!folder.empty() && folder.back() != L'/') folder += L'/';
    m_root = std::move(folder);
}

ZcDbHostApplicationServices* zcdbHostApplicationServices() {
    // Created on the first call and never deleted, so it outlives the other statics.
    static ZcDbHostApplicationServices* services = new ZcDbHostApplicationServices();
    return services;
}

ZcDbDatabase* zcdbCurDwg() {
    return zcdbHostApplicationServices()->workingDatabase();
}
