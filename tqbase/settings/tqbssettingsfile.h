#pragma once
// Settings in a sectioned text file: "[section]" headers and "key=value"
// lines, read whole at open, changed in memory and written back sorted at
// close. Derived classes add their own values through the three virtual
// operations. The class also keeps, per user, a one-bit choice of settings
// folder under the product's registry key.
#include <map>

#include "afx/cstdiofile.h"
#include "wincore/cstring.h"
#include "wincore/textcase.h"

class TqBsSettingsFile {
public:
    TqBsSettingsFile();
    TqBsSettingsFile(const TqBsSettingsFile& that);
    TqBsSettingsFile& operator=(const TqBsSettingsFile& that);
    virtual void SetDefaults() {}
    virtual int LoadSettings() { return 1; }
    virtual int SaveSettings() { return 1; }
    virtual ~TqBsSettingsFile();

    int SetSettingsFile(const wchar_t* name);
    int SetSettingsSection(const wchar_t* name);
    // 1 when the file could be read (or, with `create`, exists afterwards).
    int OpenSettingsFile(bool create, bool readOnly);
    // Writes the file unless it was opened read-only or could not be read
    // at open (a damaged file is kept as it is). The file is replaced whole:
    // a failed write leaves the old one.
    // 1 when the settings reached the file (or the file was opened read-only).
    int CloseSettingsFile(bool clear);

    int WriteSettingsString(const wchar_t* key, const wchar_t* value);
    int WriteSettingsDouble(const wchar_t* key, double value);
    int WriteSettingsInteger(const wchar_t* key, int value);
    int ReadSettingsString(const wchar_t* key, CString& value);
    int ReadSettingsDouble(const wchar_t* key, double& value);
    int ReadSettingsInteger(const wchar_t* key, int& value);
    int InitSettingsString(const wchar_t* key, CString& value);
    int InitSettingsDouble(const wchar_t* key, double& value, double minimum, double maximum);
    int InitSettingsInteger(const wchar_t* key, int& value, int minimum, int maximum);
    int ClearSettingsSection(const wchar_t* name);

    void SetSettingsFolder(int folder);
    int GetSettingsFolder();

protected:
    int ReadSettings();
    int WriteSettings();
    void ClearSettings();
    void SplitString(const CString& text, CString& left, CString& right, wchar_t separator);

    // Ordinal, case-sensitive order of the whole wide texts: a zero
    // character read from a UTF-16 file is part of its name, so that "k" and
    // "k\0x" stay two keys instead of one taking the other's value.
    struct Ordinal {
        bool operator()(const CString& a, const CString& b) const {
            return wc::compareOrdinal(a.str(), b.str()) < 0;
        }
    };
    using Pairs = std::map<CString, CString, Ordinal>;

    std::map<CString, Pairs, Ordinal> m_mapSections;
    CString m_strSettingsFile;
    CString m_strSection;
    CStdioFile m_file;
    int m_bReadOnly;
    int m_nSettingsFolder;
    CString m_strFolderValueName;

private:
    // Renames a file that could not be read as text to "<name>.damaged" (or
    // ".damaged.<n>" when that is taken); true when nothing is in the way.
    bool keepDamagedFileAside() const;

    // The file exists but could not be read as text.
    bool m_bUnreadable = false;
};
