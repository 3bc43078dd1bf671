#pragma once
// Data exchange between a dialog's members and its controls: DoDataExchange
// runs the DDX calls in one direction (m_bSaveAndValidate: controls to
// members). A value that does not parse is reported to the user, the focus
// goes to its control and the exchange stops (UpdateData answers FALSE).
#include "wincore/cstring.h"
#include "wincore/winuser.h"

class CWnd;

class CDataExchange {
public:
    // Thrown by Fail and caught by UpdateData.
    struct Failure {};

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The dialog's control with the id; a missing control fails the exchange.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();
};

// Attaches the member object to the control the first time (subclassing it).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a group (WS_GROUP); the value is the
// index of the checked button in the group, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
