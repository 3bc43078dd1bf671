#pragma once
// A property row holding a file, chosen with the file dialog, or a folder,
// chosen with the folder browser, from its "..." button.
#include "tqbase/ctquiprop.h"

class CTqUiPropFile : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropFile)
public:
    // A folder row.
    CTqUiPropFile(const CString& name, const CString& folderName, DWORD data = 0,
                  const wchar_t* description = nullptr);
    // A file row: the dialog's open flag, default extension, flags and filter.
    CTqUiPropFile(const CString& name, BOOL open, const CString& fileName,
                  const wchar_t* defaultExtension = nullptr, DWORD flags = 0,
                  const wchar_t* filter = nullptr, const wchar_t* description = nullptr,
                  DWORD data = 0);
    ~CTqUiPropFile() override = default;

    void OnClickButton(CPoint point) override;
    TqUiPropType GetType() const override { return kFile; }
    CTqUiProp* GetCopy() override;

    BOOL IsFolder() const { return m_bFolder; }

protected:
    BOOL m_bFolder = FALSE;
    BOOL m_bOpen = TRUE;
    DWORD m_dwFlags = 0;
    CString m_strDefExt;
    CString m_strFilter;
};
