#pragma once
// Per-user settings as text values of one registry key under
// HKEY_CURRENT_USER, normally below the product key. Derived classes add
// their own values through the three virtual operations.
#include "wincore/cstring.h"
#include "wincore/registry.h"

class TqBsSettingsRegistry {
public:
    TqBsSettingsRegistry();
    // A copy opens the key again, so that each handle is closed once.
    TqBsSettingsRegistry(const TqBsSettingsRegistry& that);
    TqBsSettingsRegistry& operator=(const TqBsSettingsRegistry& that);
    virtual void SetDefaults() {}
    virtual int LoadSettings() { return 1; }
    virtual int SaveSettings() { return 1; }
    virtual ~TqBsSettingsRegistry();

    // With `belowProductKey` the path is placed below the product key
    // (unless it already begins with it). The key is opened, or created.
    int SetSettingsKey(const wchar_t* keyPath, int belowProductKey);
    void CloseSettingsKey();

    int WriteSettingsDouble(const wchar_t* name, double value);
    int WriteSettingsInteger(const wchar_t* name, int value);
    // "%d" of the value's 32 bits: UINT_MAX is written as "-1".
    int WriteSettingsInteger(const wchar_t* name, unsigned int value);
    int WriteSettingsString(const wchar_t* name, CString text, int expandable);
    int ReadSettingsString(const wchar_t* name, CString& text);
    int ReadSettingsDouble(const wchar_t* name, double& value);
    int ReadSettingsInteger(const wchar_t* name, int& value);
    int ReadSettingsInteger(const wchar_t* name, unsigned int& value);
    int InitSettingsString(const wchar_t* name, CString& text);
    int InitSettingsDouble(const wchar_t* name, double& value, double minimum, double maximum);
    int InitSettingsInteger(const wchar_t* name, int& value, int minimum, int maximum);
    int InitSettingsInteger(const wchar_t* name, unsigned int& value, int minimum, int maximum);

    const CString& keyPath() const { return m_strKeyPath; }
    int isKeyOpen() const { return m_bKeyOpen; }

private:
    int openKey();

    CString m_strKeyPath;
    HKEY m_hKey;
    int m_bKeyOpen;
};
