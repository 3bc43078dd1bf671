/*
 * Writes a module's load record to the current user's registry: the name is checked first, then
 * the key is created or opened, the three values are stored, and the outcomes are folded into one
 * status.
 */
#include "zrx/rx/zcadappinfo.h"

#include "wincore/registry.h"

namespace {

// The size is in bytes and counts the terminating null: a text of 3 characters is stored as (3 +
// 1) * 2 = 8 bytes.
LSTATUS setText(HKEY key, const wchar_t* name, const std::wstring& value) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * 2));
}

}  // namespace

std::wstring ZcadAppInfo::registryKey() const {
    return L"Software\\dozuv\\Applications\\" + m_appName;
}

Zcad::ErrorStatus ZcadAppInfo::writeToRegistry() {
    // The name becomes one key level: a separator would write elsewhere.
    if (m_appName.empty() || m_appName.find_first_of(L"\\/") != std::wstring::npos ||
        m_appName == L"." || m_appName == L"..")
        return Zcad::eInvalidInput;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, registryKey().c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return Zcad::eIsWriteProtected;
    const DWORD reasons = static_cast<DWORD>(m_loadReasons);
    // The chain stops at the first failure, so values stored before it stay in the key.
    bool ok = setText(key, L"DESCRIPTION", m_appDesc) == ERROR_SUCCESS &&
              setText(key, L"LOADER", m_moduleName) == ERROR_SUCCESS &&
              RegSetValueExW(key, L"LOADCTRLS", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&reasons), 4) == ERROR_SUCCESS;
    // Closed before the result is looked at, so a failed write does not leak the handle.
    RegCloseKey(key);
    return ok ? Zcad::eOk : Zcad::eIsWriteProtected;
}
