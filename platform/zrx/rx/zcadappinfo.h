#pragma once
// The host's registration record of a module that it should load by itself
// (on request, or when a drawing holds objects of the module's classes).
// writeToRegistry stores it under HKEY_CURRENT_USER in
// "Software\dozuv\Applications\<application name>": "DESCRIPTION" and
// "LOADER" as texts, "LOADCTRLS" as a number.
#include <string>

#include "wincore/wintypes.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcadAppInfo {
public:
    enum LoadReasons : int {
        kOnProxyDetection = 0x01,
        kOnZcadStartup = 0x02,
        kOnCommandInvocation = 0x04,
        kOnLoadRequest = 0x08,
        kLoadDisabled = 0x10,
        kTransparentlyLoadable = 0x20,
    };

    void setAppName(const ZCHAR* name) { m_appName = name ? name : L""; }
    void setModuleName(const ZCHAR* name) { m_moduleName = name ? name : L""; }
    void setAppDesc(const ZCHAR* desc) { m_appDesc = desc ? desc : L""; }
    void setLoadReason(int reasons) { m_loadReasons = reasons; }
    const ZCHAR* appName() const { return m_appName.c_str(); }
    const ZCHAR* moduleName() const { return m_moduleName.c_str(); }
    const ZCHAR* appDesc() const { return m_appDesc.c_str(); }
    int loadReason() const { return m_loadReasons; }

    // eInvalidInput for an empty application name or one that is not a
    // single key name; eIsWriteProtected when the registry refuses the write.
    Zcad::ErrorStatus writeToRegistry();
    // The key the record is written to, below HKEY_CURRENT_USER.
    std::wstring registryKey() const;

private:
    std::wstring m_appName, m_moduleName, m_appDesc;
    int m_loadReasons = 0;
};
