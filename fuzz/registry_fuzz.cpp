// Fuzzes the registry's hive file: the first bytes make a value text (any
// 32-bit code units), the rest is the file of HKEY_CURRENT_USER. Reading
// never fails hard; a write either is refused or is stored exactly, and it
// changes nothing else that was read: a damaged file is never rewritten.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "fuzz_common.h"
#include "wincore/codepage.h"
#include "wincore/registry.h"

namespace {

// Every key and value below `key`, as "path|name|type|bytes".
void dump(HKEY key, const std::wstring& path, std::map<std::wstring, std::string>& out, int depth) {
    if (depth > 16) return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameSize = 512, type = 0, dataSize = 4096;
        static BYTE data[4096];
        LSTATUS r = RegEnumValueW(key, i, name, &nameSize, nullptr, &type, data, &dataSize);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r != ERROR_SUCCESS) continue;
        out[path + L"|" + name + L"|" + std::to_wstring(type)] =
            std::string(reinterpret_cast<const char*>(data), dataSize);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameSize = 512;
        LSTATUS r = RegEnumKeyExW(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r != ERROR_SUCCESS) continue;
        out[path + L"\\" + name] = "";
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            dump(sub, path + L"\\" + name, out, depth + 1);
            RegCloseKey(sub);
        }
    }
}

std::map<std::wstring, std::string> dumpAll() {
    std::map<std::wstring, std::string> out;
    dump(HKEY_CURRENT_USER, L"", out, 0);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in{data, size};
    std::wstring text;
    const std::size_t units = in.byte() % 8;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t u = 0;
        std::string_view b = in.take(4);
        std::memcpy(&u, b.data(), b.size());
        if (u) text.push_back(static_cast<wchar_t>(u));
    }
    const auto& folder = fuzz::folder("registry");
    wc::Registry::setRoot(wc::fromUtf8(folder.string()));
    const std::string file = wc::toUtf8(wc::Registry::hiveFile(HKEY_CURRENT_USER));
    fuzz::writeFile(file, in.rest());
    wc::Registry::reload();
    const auto before = dumpAll();

    HKEY key = nullptr;
    const std::wstring value = L"FuzzValue";
    LSTATUS r = RegCreateKeyExW(HKEY_CURRENT_USER, L"FuzzKey", 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr);
    if (r != ERROR_SUCCESS) {
        // A damaged file is never rewritten.
        fuzz::require(fuzz::readFile(file) == in.rest());
        return 0;
    }
    const std::string withKey = fuzz::readFile(file);
    r = RegSetValueExW(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * 2));
    RegCloseKey(key);
    if (r != ERROR_SUCCESS) {
        // Refused: the file is as it was.
        fuzz::require(fuzz::readFile(file) == withKey);
        return 0;
    }
    // Stored exactly, and all that was there before is still there, unchanged.
    wc::Registry::reload();
    auto after = dumpAll();
    HKEY check = nullptr;
    fuzz::require(RegOpenKeyExW(HKEY_CURRENT_USER, L"FuzzKey", 0, KEY_READ, &check) ==
                  ERROR_SUCCESS);
    auto stored = wc::Registry::readText(check, value);
    RegCloseKey(check);
    fuzz::require(stored && *stored == text.substr(0, text.find(L'\0')));
    for (const auto& [k, v] : before) {
        if (k.rfind(L"\\FuzzKey", 0) == 0) continue;
        auto it = after.find(k);
        fuzz::require(it != after.end() && it->second == v);
    }
    return 0;
}
