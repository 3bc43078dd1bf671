#include "tqbase/tqbssettingsfile.h"

#include <string>

#include "tqbase/tqbsfunctions.h"
#include "wincore/codepage.h"
#include "wincore/crt.h"
#include "wincore/files.h"
#include "wincore/registry.h"

namespace {

constexpr wchar_t kBlanks[] = L" \t\r\n\v\f";

CString trimmed(CString text) {
    text.Trim(kBlanks);
    return text;
}

// The name a header line gives: brackets and blanks around it go together,
// so that "[S]\r]" names the section its rewritten header "[S]" names.
CString headerName(CString line) {
    line.Trim(L"[] \t\r\n\v\f");
    return line;
}

}  // namespace

TqBsSettingsFile::TqBsSettingsFile()
    : m_strSection(L"General"), m_bReadOnly(0), m_nSettingsFolder(0) {}

TqBsSettingsFile::TqBsSettingsFile(const TqBsSettingsFile& that) : TqBsSettingsFile() {
    *this = that;
}

TqBsSettingsFile& TqBsSettingsFile::operator=(const TqBsSettingsFile& that) {
    if (this == &that) return *this;
    m_strSettingsFile = that.m_strSettingsFile;
    m_strSection = that.m_strSection;
    for (const auto& [name, pairs] : that.m_mapSections) m_mapSections[name] = pairs;
    return *this;
}

TqBsSettingsFile::~TqBsSettingsFile() {
    ClearSettings();
}

int TqBsSettingsFile::SetSettingsFile(const wchar_t* name) {
    m_strSettingsFile = name ? name : L"";
    return 1;
}

int TqBsSettingsFile::SetSettingsSection(const wchar_t* name) {
    m_strSection = name ? name : L"";
    return 1;
}

int TqBsSettingsFile::OpenSettingsFile(bool create, bool readOnly) {
    ClearSettings();
    m_bReadOnly = readOnly ? 1 : 0;
    m_bUnreadable = false;
    int result = 0;
    std::string bytes;
    const bool exists = wc::fileExists(m_strSettingsFile.GetString());
    if (exists) {
        // A file of binary data (a zero byte outside UTF-16) is not a
        // settings file: it gives the defaults and is left alone.
        const bool read = wc::readFile(m_strSettingsFile.GetString(), bytes) == 0;
        const bool utf16 = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
        if (!read || (!utf16 && bytes.find('\0') != std::string::npos)) {
            m_bUnreadable = true;
        } else if (m_file.Open(m_strSettingsFile.GetString(), CFile::modeRead | CFile::typeText)) {
            result = ReadSettings();
            m_file.Close();
        } else {
            m_bUnreadable = true;
        }
    }
    if (!create) return result;
    if (exists) return m_bUnreadable ? 0 : 1;
    return wc::replaceFile(m_strSettingsFile.GetString(), std::string_view()) == 0 ? 1 : 0;
}

int TqBsSettingsFile::CloseSettingsFile(bool clear) {
    int result = 1;
    if (!m_bReadOnly) {
        // A damaged file is kept aside for whoever wants to look at it, so
        // that saving the settings loses nothing and the next open reads them.
        if (m_bUnreadable && !keepDamagedFileAside()) result = 0;
        if (result) result = WriteSettings();
        if (result) m_bUnreadable = false;
    }
    if (clear) ClearSettings();
    return result;
}

bool TqBsSettingsFile::keepDamagedFileAside() const {
    const std::wstring name = m_strSettingsFile.GetString();
    if (!wc::fileExists(name)) return true;
    for (int n = 0; n < 1000; ++n) {
        std::wstring aside = name + L".damaged";
        if (n > 0) aside += L"." + std::to_wstring(n);
        if (wc::fileExists(aside)) continue;
        return wc::moveFile(name, aside) == 0;
    }
    return false;
}

int TqBsSettingsFile::ReadSettings() {
    Pairs* section = nullptr;
    CString line;
    while (m_file.ReadString(line)) {
        line = trimmed(line);
        if (line.IsEmpty() || line[0] == L';') continue;
        if (line[0] == L'[') {
            const CString name = headerName(line);
            if (name.IsEmpty()) continue;
            // A repeated header starts its section afresh.
            section = &m_mapSections[name];
            section->clear();
            continue;
        }
        CString key, value;
        SplitString(line, key, value, L'=');
        if (key.IsEmpty() || !section) continue;
        (*section)[key] = value;
    }
    return 1;
}

// Written whole to a temporary file that then replaces the old one, so that
// a failed write keeps the settings there were.
int TqBsSettingsFile::WriteSettings() {
    std::wstring text;
    bool first = true;
    for (const auto& [name, pairs] : m_mapSections) {
        if (!first) text += L"\r\n";
        first = false;
        text += L"[";
        // Whole texts: a zero character read from a UTF-16 file is kept.
        text += name.str();
        text += L"]\r\n";
        for (const auto& [key, value] : pairs) {
            text += key.str();
            text += L"=";
            text += value.str();
            text += L"\r\n";
        }
    }
    // Code page 1251 as the file has always been written; text it cannot hold
    // (read from a UTF-8 or UTF-16 file, or written so) makes the file UTF-8
    // with its mark instead of turning into question marks.
    // A zero character (read from a UTF-16 file) would make a 1251 or UTF-8
    // file read as binary data: such text stays UTF-16.
    std::string bytes = wc::toCp1251(text);
    if (text.find(L'\0') != std::wstring::npos)
        bytes = wc::encodeText(text, wc::TextEncoding::Utf16le, true);
    else if (wc::fromCp1251(bytes) != text)
        bytes = wc::encodeText(text, wc::TextEncoding::Utf8, true);
    return wc::replaceFile(m_strSettingsFile.GetString(), bytes) == 0 ? 1 : 0;
}

void TqBsSettingsFile::ClearSettings() {
    m_mapSections.clear();
}

void TqBsSettingsFile::SplitString(const CString& text, CString& left, CString& right,
                                   wchar_t separator) {
    const int at = text.Find(separator);
    if (at < 0) return;
    left = trimmed(text.Left(at));
    if (at + 1 < text.GetLength()) right = trimmed(text.Mid(at + 1));
}

namespace {

bool hasLineBreak(const CString& text) {
    return text.FindOneOf(L"\r\n") >= 0;
}

}  // namespace

// The file is read line by line: a line break in a section, key or value would
// read back as lines of their own (new sections and keys), so such a pair is
// refused, as are a key that would read as a header, a comment or another
// key, and a section whose header would not read back.
int TqBsSettingsFile::WriteSettingsString(const wchar_t* key, const wchar_t* value) {
    const CString name = trimmed(CString(key ? key : L""));
    const CString text = value ? value : L"";
    const CString section = headerName(m_strSection);
    if (name.IsEmpty() || name[0] == L'[' || name[0] == L';' || name.Find(L'=') >= 0 ||
        hasLineBreak(name) || hasLineBreak(text) || section.IsEmpty() || section != m_strSection ||
        hasLineBreak(m_strSection))
        return 0;
    m_mapSections[m_strSection][name] = text;
    return 1;
}

int TqBsSettingsFile::WriteSettingsDouble(const wchar_t* key, double value) {
    CString text;
    text.Format(L"%.20f", value);
    return WriteSettingsString(key, text.GetString());
}

int TqBsSettingsFile::WriteSettingsInteger(const wchar_t* key, int value) {
    CString text;
    text.Format(L"%d", value);
    return WriteSettingsString(key, text.GetString());
}

int TqBsSettingsFile::ReadSettingsString(const wchar_t* key, CString& value) {
    const auto section = m_mapSections.find(m_strSection);
    if (section == m_mapSections.end()) return 0;
    const auto pair = section->second.find(CString(key ? key : L""));
    if (pair == section->second.end()) return 0;
    value = pair->second;
    return 1;
}

int TqBsSettingsFile::ReadSettingsDouble(const wchar_t* key, double& value) {
    CString text;
    if (!ReadSettingsString(key, text)) return 0;
    value = _wtof(text.GetString());
    return 1;
}

int TqBsSettingsFile::ReadSettingsInteger(const wchar_t* key, int& value) {
    CString text;
    if (!ReadSettingsString(key, text)) return 0;
    value = _wtoi(text.GetString());
    return 1;
}

int TqBsSettingsFile::InitSettingsString(const wchar_t* key, CString& value) {
    ReadSettingsString(key, value);
    return 1;
}

int TqBsSettingsFile::InitSettingsDouble(const wchar_t* key, double& value, double minimum,
                                         double maximum) {
    double read = 0;
    if (ReadSettingsDouble(key, read) &&
        (minimum == maximum || (read >= minimum && read <= maximum)))
        value = read;
    return 1;
}

int TqBsSettingsFile::InitSettingsInteger(const wchar_t* key, int& value, int minimum,
                                          int maximum) {
    int read = 0;
    if (ReadSettingsInteger(key, read) &&
        (minimum == maximum || (read >= minimum && read <= maximum)))
        value = read;
    return 1;
}

int TqBsSettingsFile::ClearSettingsSection(const wchar_t* name) {
    m_mapSections.erase(CString(name ? name : L""));
    return 1;
}

void TqBsSettingsFile::SetSettingsFolder(int folder) {
    const CString productKey = tqbsRegistryProductKey();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, productKey.GetString(), 0, KEY_ALL_ACCESS, &key) !=
            ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_CURRENT_USER, productKey.GetString(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    const wchar_t* text = folder ? L"1" : L"0";
    if (RegSetValueExW(key, m_strFolderValueName.GetString(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(text), 2) == ERROR_SUCCESS)
        m_nSettingsFolder = folder;
    RegCloseKey(key);
}

int TqBsSettingsFile::GetSettingsFolder() {
    const CString productKey = tqbsRegistryProductKey();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, productKey.GetString(), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
        return 0;
    const std::optional<std::wstring> text =
        wc::Registry::readText(key, m_strFolderValueName.GetString());
    m_nSettingsFolder = text && *text == L"1" ? 1 : 0;
    RegCloseKey(key);
    return m_nSettingsFolder;
}
