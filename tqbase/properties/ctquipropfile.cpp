/*
 * Lets the user pick a folder or a file for a row whose value is the path as a string. The
 * constructor used decides between the folder browser and the file dialog, and GetCopy keeps that
 * choice. A button click runs the dialog modally, puts the chosen path into both the open edit and
 * the stored value, and then returns the focus to the grid or its edit.
 */
#include "tqbase/ctquipropfile.h"

#include "afx/afxmessagebox.h"
#include "afx/afxshellfolder.h"
#include "afx/cfiledialog.h"
#include "tqbase/ctquipropmanager.h"
#include "wincore/crt.h"

IMPLEMENT_DYNAMIC(CTqUiPropFile, CTqUiProp)

CTqUiPropFile::CTqUiPropFile(const CString& name, const CString& folderName, DWORD data,
                             const wchar_t* description)
    : CTqUiProp(name, _variant_t(folderName.GetString()), description, data), m_bFolder(TRUE) {
    // With bit 2 set and bit 1 clear, the row gets no combo box, and a double click on it runs
    // OnClickButton.
    m_nButtonKind = 2;
}

// A null extension or filter is kept as an empty string, which OnClickButton turns back into null
// for the dialog.
CTqUiPropFile::CTqUiPropFile(const CString& name, BOOL open, const CString& fileName,
                             const wchar_t* defaultExtension, DWORD flags, const wchar_t* filter,
                             const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(fileName.GetString()), description, data),
      m_bOpen(open),
      m_dwFlags(flags),
      m_strDefExt(defaultExtension ? defaultExtension : L""),
      m_strFilter(filter ? filter : L"") {
    m_nButtonKind = 2;
}

CTqUiProp* CTqUiPropFile::GetCopy() {
    CTqUiPropFile* copy;
    if (m_bFolder)
        copy =
            new CTqUiPropFile(m_strName, CString(static_cast<const wchar_t*>(_bstr_t(m_varValue))),
                              m_dwData, m_strDescription);
    else
        copy = new CTqUiPropFile(m_strName, m_bOpen,
                                 CString(static_cast<const wchar_t*>(_bstr_t(m_varValue))),
                                 m_strDefExt, m_dwFlags, m_strFilter, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}

void CTqUiPropFile::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    m_bButtonPressed = 1;
    grid->Invalidate();
    // A value that is not a string starts the file dialog with an empty name.
    const CString current = m_varValue.vt == VT_BSTR
                                ? CString(static_cast<const wchar_t*>(_bstr_t(m_varValue)))
                                : CString();
    CString taken;
    bool chosen = false;
    if (m_bFolder) {
        wchar_t display[MAX_PATH] = {};
        BROWSEINFOW info{};
        info.hwndOwner = grid->GetSafeHwnd();
        info.pszDisplayName = display;
        info.lpszTitle = L"";
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        info.iImage = -1;
        if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info)) {
            wchar_t path[MAX_PATH] = {};
            // An item without a file system path fails here, and the old value then stays, as it
            // does on cancel.
            if (SHGetPathFromIDListW(list, path)) {
                taken = path;
                chosen = true;
            }
            // The shell allocates the item list and leaves freeing it to the caller, whether or
            // not a path was found.
            ILFree(list);
        }
    } else {
        CFileDialog dialog(
            m_bOpen, m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString(), current, m_dwFlags,
            m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString(), grid, 0, TRUE);
        if (dialog.DoModal() == IDOK) {
            taken = dialog.GetPathName();
            chosen = true;
        }
    }
    if (chosen) {
        // The edit and the value get the same text, so a later OnUpdateValue sees no difference.
        if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(taken);
        m_varValue = _variant_t(taken.GetString());
        m_bVaries = 0;
    }
    m_bButtonPressed = 0;
    grid->Invalidate();
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->SetFocus();
    else
        grid->SetFocus();
}
