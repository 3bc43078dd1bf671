#pragma once
// The dialog manager: the dialog window class "#32770", keyboard navigation
// (IsDialogMessage: Tab and Shift+Tab between tab stops, arrows within a
// group, Enter for the default button, Escape for Cancel) and dialog units.
#include "afx/winuserapi.h"

// Dialog messages for the keys a control does not want; TRUE when the message
// was for the dialog (it has then been handled or dispatched).
BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg);
#define IsDialogMessage IsDialogMessageW
// The next (or previous) visible, enabled tab stop among the dialog's
// controls, cycling; the first (or last) for a null control.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The next (or previous) visible, enabled control of hCtl's group, cycling.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// Dialog units to pixels with the fixed base units of the dialog font.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// Ends a dialog of the class library; FALSE for a window that is not one.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

namespace afx {
// Gives the focus to a dialog control the way the dialog manager does: an
// edit gets its whole text selected.
void focusDialogControl(HWND hCtl);
}  // namespace afx
