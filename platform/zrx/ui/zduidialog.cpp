/*
 * Keeps a dialog's named values in the current user's registry, in a "DialogData" key below the
 * dialog's own. The setters create that key when needed, while the getters only open it, so
 * reading leaves the registry unchanged. The path is built on each call, so a new name given to
 * SetDialogName sends later calls to another key.
 */
#include "zrx/ui/zduidialog.h"

#include <cwchar>
#include <optional>

#include "wincore/registry.h"

IMPLEMENT_DYNAMIC(CZdUiDialog, CZdUiBaseDialog)

namespace {

constexpr const wchar_t* kDataKey = L"\\DialogData";

CString dataKey(const CZdUiDialog& dialog) {
    CString key = dialog.GetDialogKey();
    key += kDataKey;
    return key;
}

}  // namespace

CZdUiDialog::CZdUiDialog(UINT nIDTemplate, CWnd* pParent, HINSTANCE hInstance)
    : CZdUiBaseDialog(nIDTemplate, pParent, hInstance) {}

BOOL CZdUiDialog::SetDialogData(const wchar_t* valueName, const wchar_t* value) {
    if (!valueName || !value) return FALSE;
    HKEY key = nullptr;
    // An existing key is opened as it is, so its other values stay.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, dataKey(*this), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The size is in bytes and includes the closing null: "abc" takes (3 + 1) * 2 = 8, and an
    // empty text, which is allowed, takes 2.
    const auto bytes = static_cast<DWORD>((std::wcslen(value) + 1) * 2);
    const LSTATUS st =
        RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
    RegCloseKey(key);
    return st == ERROR_SUCCESS;
}

BOOL CZdUiDialog::SetDialogData(const wchar_t* valueName, DWORD value) {
    if (!valueName) return FALSE;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, dataKey(*this), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // A name holds one value at a time, so a number replaces a text stored under the same name.
    const LSTATUS st = RegSetValueExW(key, valueName, 0, REG_DWORD,
                                      reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return st == ERROR_SUCCESS;
}

BOOL CZdUiDialog::GetDialogData(const wchar_t* valueName, CString& value) const {
    if (!valueName) return FALSE;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, dataKey(*this), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    const std::optional<std::wstring> text = wc::Registry::readText(key, valueName);
    RegCloseKey(key);
    if (!text) return FALSE;
    value = text->c_str();
    return TRUE;
}

BOOL CZdUiDialog::GetDialogData(const wchar_t* valueName, DWORD& value) const {
    if (!valueName) return FALSE;
    HKEY key = nullptr;
    // Fails as long as nothing was stored under this dialog name; a caller can preload value with
    // its default.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, dataKey(*this), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    const std::optional<DWORD> number = wc::Registry::readDword(key, valueName);
    RegCloseKey(key);
    if (!number) return FALSE;
    value = *number;
    return TRUE;
}
