#pragma once
// The file open and save dialog. A script chooses a file by setting the run's
// path and ending it with IDOK; a path without an extension gets the default
// one; a path that does not fit the file buffer fails the dialog (IDCANCEL),
// as the window system does.
#include <vector>

#include "afx/ccommondialog.h"

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCWSTR lpstrFilter;  // pairs of texts, each ended by a zero, the list by two
    DWORD nFilterIndex;
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    LPCWSTR lpstrDefExt;
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is "text|pattern|text|pattern||" as the class library takes it.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr, DWORD dwSize = 0,
                         BOOL bVistaStyle = TRUE);

    OPENFILENAMEW m_ofn{};
    BOOL m_bOpenFileDialog;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

protected:
    void DescribeRun(afx::ModalRun& run, afx::ShownDialog& shown) override;
    BOOL AcceptRun(const afx::ModalRun& run) override;

private:
    std::wstring m_filterText;
    std::vector<wchar_t> m_filter;
    std::vector<wchar_t> m_fileBuffer;
    std::wstring m_defExt;
};
