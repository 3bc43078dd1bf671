#pragma once
// Combo boxes (class "ComboBox") at the level of their messages: a list of
// item texts and the width of the dropped-down list. Fonts are the fixed
// dialog font, so text widths follow the fixed text model below.
#include "afx/cwnd.h"

inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
inline constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
inline constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    // CB_ERR when the width could not be set.
    int SetDroppedWidth(UINT nWidth);
    int GetDroppedWidth() const;
};

namespace afx {
LRESULT comboBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The fixed text model of the dialog font: every character is one average
// character wide.
int fixedTextWidth(const CString& text);
int fixedAverageCharWidth();
}  // namespace afx
