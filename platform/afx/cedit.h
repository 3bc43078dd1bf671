#pragma once
// Single- and multi-line edits (class "Edit"): text, selection, a length
// limit, read-only, typing, and the clipboard commands. Changes by typing or
// by SetWindowText notify EN_CHANGE; focus changes notify EN_SETFOCUS and
// EN_KILLFOCUS, to the owner, else the parent.
#include "afx/cwnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // nStartChar -1 removes the selection; nEndChar -1 means the end of the text.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void Cut();
    void Copy();
    void Paste();
    void Clear();
};

namespace afx {
LRESULT editProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace afx
