#include "tqbase/tqbssettingsregistry.h"

#include <vector>

#include "tqbase/tqbsfunctions.h"
#include "wincore/crt.h"

TqBsSettingsRegistry::TqBsSettingsRegistry() : m_hKey(nullptr), m_bKeyOpen(0) {}

TqBsSettingsRegistry::TqBsSettingsRegistry(const TqBsSettingsRegistry& that)
    : m_strKeyPath(that.m_strKeyPath), m_hKey(nullptr), m_bKeyOpen(0) {
    if (that.m_bKeyOpen) openKey();
}

TqBsSettingsRegistry& TqBsSettingsRegistry::operator=(const TqBsSettingsRegistry& that) {
    if (this == &that) return *this;
    CloseSettingsKey();
    m_strKeyPath = that.m_strKeyPath;
    if (that.m_bKeyOpen) openKey();
    return *this;
}

TqBsSettingsRegistry::~TqBsSettingsRegistry() {
    CloseSettingsKey();
}

int TqBsSettingsRegistry::openKey() {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, m_strKeyPath.GetString(), 0, KEY_ALL_ACCESS, &m_hKey) !=
            ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_CURRENT_USER, m_strKeyPath.GetString(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_hKey,
                        nullptr) != ERROR_SUCCESS) {
        m_hKey = nullptr;
        return 0;
    }
    m_bKeyOpen = 1;
    return 1;
}

int TqBsSettingsRegistry::SetSettingsKey(const wchar_t* keyPath, int belowProductKey) {
    CloseSettingsKey();
    CString path(keyPath ? keyPath : L"");
    if (belowProductKey) {
        const CString productKey = tqbsRegistryProductKey();
        // Registry names compare without case.
        if (path.Left(productKey.GetLength()).CompareNoCase(productKey) != 0)
            path = productKey + path;
    }
    m_strKeyPath = path;
    return openKey();
}

void TqBsSettingsRegistry::CloseSettingsKey() {
    if (!m_bKeyOpen) return;
    RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_bKeyOpen = 0;
}

int TqBsSettingsRegistry::WriteSettingsString(const wchar_t* name, CString text, int expandable) {
    if (!m_bKeyOpen) return 0;
    // The characters without a terminating null: two bytes each.
    const DWORD bytes = static_cast<DWORD>(text.GetLength()) * 2;
    return RegSetValueExW(m_hKey, name, 0, expandable ? REG_EXPAND_SZ : REG_SZ,
                          reinterpret_cast<const BYTE*>(text.GetString()), bytes) == ERROR_SUCCESS
               ? 1
               : 0;
}

int TqBsSettingsRegistry::WriteSettingsDouble(const wchar_t* name, double value) {
    CString text;
    text.Format(L"%.20f", value);
    return WriteSettingsString(name, text, 1);
}

int TqBsSettingsRegistry::WriteSettingsInteger(const wchar_t* name, int value) {
    CString text;
    text.Format(L"%d", value);
    return WriteSettingsString(name, text, 1);
}

int TqBsSettingsRegistry::WriteSettingsInteger(const wchar_t* name, unsigned int value) {
    return WriteSettingsInteger(name, static_cast<int>(value));
}

int TqBsSettingsRegistry::ReadSettingsString(const wchar_t* name, CString& text) {
    if (!m_bKeyOpen) return 0;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return 0;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return 0;
    std::vector<wchar_t> buffer(size / 2 + 1, L'\0');
    DWORD got = static_cast<DWORD>(buffer.size() * 2);
    if (RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &got) != ERROR_SUCCESS)
        return 0;
    // Up to the first null or the end of the data.
    const std::size_t count = std::min<std::size_t>(got / 2, buffer.size());
    std::size_t length = 0;
    while (length < count && buffer[length] != L'\0') ++length;
    text = CString(std::wstring(buffer.data(), length).c_str());
    return 1;
}

int TqBsSettingsRegistry::ReadSettingsDouble(const wchar_t* name, double& value) {
    CString text;
    if (!ReadSettingsString(name, text)) return 0;
    value = _wtof(text.GetString());
    return 1;
}

int TqBsSettingsRegistry::ReadSettingsInteger(const wchar_t* name, int& value) {
    CString text;
    if (!ReadSettingsString(name, text)) return 0;
    value = _wtoi(text.GetString());
    return 1;
}

int TqBsSettingsRegistry::ReadSettingsInteger(const wchar_t* name, unsigned int& value) {
    CString text;
    if (!ReadSettingsString(name, text)) return 0;
    value = static_cast<unsigned int>(_wtoi(text.GetString()));
    return 1;
}

int TqBsSettingsRegistry::InitSettingsString(const wchar_t* name, CString& text) {
    ReadSettingsString(name, text);
    return 1;
}

int TqBsSettingsRegistry::InitSettingsDouble(const wchar_t* name, double& value, double minimum,
                                             double maximum) {
    double read = 0;
    if (ReadSettingsDouble(name, read) &&
        (minimum == maximum || (read >= minimum && read <= maximum)))
        value = read;
    return 1;
}

int TqBsSettingsRegistry::InitSettingsInteger(const wchar_t* name, int& value, int minimum,
                                              int maximum) {
    int read = 0;
    if (ReadSettingsInteger(name, read) &&
        (minimum == maximum || (read >= minimum && read <= maximum)))
        value = read;
    return 1;
}

int TqBsSettingsRegistry::InitSettingsInteger(const wchar_t* name, unsigned int& value, int minimum,
                                              int maximum) {
    unsigned int read = 0;
    // The limits are ints: the value is compared as the number it is.
    if (ReadSettingsInteger(name, read) &&
        (minimum == maximum ||
         (static_cast<long long>(read) >= minimum && static_cast<long long>(read) <= maximum)))
        value = read;
    return 1;
}
