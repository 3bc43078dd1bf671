/*
 * Prepares the file dialog's data, describes it to a run and takes the chosen path back. The
 * constructor copies its texts into members and points m_ofn at them. AcceptRun writes the
 * accepted path into the buffer at m_ofn.lpstrFile, and the path getters read it from there, so
 * before acceptance they give the initial name.
 */
#include "afx/cfiledialog.h"

#include <cwchar>

#include "wincore/crt.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
    m_fileBuffer.assign(_MAX_PATH, L'\0');
    if (lpszFileName) {
        // A longer name is cut so that the buffer's last element stays zero.
        const std::size_t n = std::min<std::size_t>(std::wcslen(lpszFileName), _MAX_PATH - 1);
        std::wmemcpy(m_fileBuffer.data(), lpszFileName, n);
    }
    if (lpszFilter) {
        m_filterText = lpszFilter;
        for (const wchar_t ch : m_filterText) m_filter.push_back(ch == L'|' ? L'\0' : ch);
    }
    // Two zeros end the list even if the caller left out the closing bars; "Text|*.txt" becomes
    // "Text", zero, "*.txt", zero, zero.
    m_filter.push_back(L'\0');
    m_filter.push_back(L'\0');
    if (lpszDefExt) m_defExt = lpszDefExt;
    m_ofn.lStructSize = sizeof(OPENFILENAMEW);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // The pointers are taken only after the last change to m_filter, because push_back may move
    // its storage. They point into this object, so these members must not be resized later.
    m_ofn.lpstrFilter = m_filter.data();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
}

void CFileDialog::DescribeRun(afx::ModalRun& run, afx::ShownDialog& shown) {
    shown.caption = run.caption = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"";
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        std::size_t n = 0;
        while (n < m_ofn.nMaxFile && m_ofn.lpstrFile[n]) ++n;
        shown.text = run.text = std::wstring(m_ofn.lpstrFile, n);
    }
    shown.filter = m_filterText;
    shown.style = run.style = m_ofn.Flags;
}

BOOL CFileDialog::AcceptRun(const afx::ModalRun& run) {
    std::wstring path = run.path;
    if (path.empty() || !m_ofn.lpstrFile) return FALSE;
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::size_t dot = path.find_last_of(L'.');
    // A dot counts only after the last separator: with the default "txt", "C:\a.b\file" becomes
    // "C:\a.b\file.txt", while "file." already counts as having an extension.
    const bool hasExtension =
        dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    if (!hasExtension && m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt)
        path += std::wstring(L".") + m_ofn.lpstrDefExt;
    // The terminating zero needs room too: a buffer of 260 takes 259 characters. A refused path
    // leaves the buffer unchanged.
    if (path.size() + 1 > m_ofn.nMaxFile) return FALSE;
    std::wmemcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
    return TRUE;
}

CString CFileDialog::GetPathName() const {
    if (!m_ofn.lpstrFile) return CString();
    std::size_t n = 0;
    while (n < m_ofn.nMaxFile && m_ofn.lpstrFile[n]) ++n;
    return CString(std::wstring(m_ofn.lpstrFile, n));
}

CString CFileDialog::GetFileName() const {
    const std::wstring path = GetPathName().str();
    const std::size_t slash = path.find_last_of(L"\\/");
    return CString(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

CString CFileDialog::GetFileExt() const {
    const std::wstring name = GetFileName().str();
    const std::size_t dot = name.find_last_of(L'.');
    return CString(dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1));
}

CString CFileDialog::GetFileTitle() const {
    const std::wstring name = GetFileName().str();
    const std::size_t dot = name.find_last_of(L'.');
    // Cuts at the last dot even when it comes first, so ".profile" gives an empty title.
    return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}

CString CFileDialog::GetFolderPath() const {
    const std::wstring path = GetPathName().str();
    const std::size_t slash = path.find_last_of(L"\\/");
    // The separator is dropped: "C:\a.txt" gives "C:", and a bare name gives an empty text.
    return CString(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}
