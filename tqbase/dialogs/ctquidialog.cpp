/*
 * Ties the controls registered through AddEditControl to value checks, tooltips and the Enter key.
 * The focus, keyboard and tooltip handlers look controls up in m_arrEditControls, then call
 * virtual hooks that a derived dialog may override. StartAcadCommand and FinishAcadCommand are
 * used as a pair around work in the drawing and share m_nSavedTileMode, where 0 means that paper
 * space was left and 1 that there is nothing to go back to. OnCancel sets m_bClosing, which
 * switches the value checks off.
 */
#include "tqbase/ctquidialog.h"

#include "afx/afxmessagebox.h"
#include "../internal/tquicontainer.h"
#include "tqbase/ctquinumericedit.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/crt.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ui/zcuicommandprompt.h"

IMPLEMENT_DYNAMIC(CTqUiDialog, CZcUiDialog)

BEGIN_MESSAGE_MAP(CTqUiDialog, CZcUiDialog)
ON_MESSAGE(WM_ZCAD_KEEPFOCUS, &CTqUiDialog::OnAcadKeepFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CTqUiDialog::OnKillFocusEdit)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTqUiDialog::OnToolTipNotify)
ON_BN_CLICKED(9, &CTqUiDialog::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

// The message map spells the same id as a plain 9; the two must stay equal.
constexpr int kHelpButton = 9;

bool readTileMode(int& value) {
    resbuf rb{};
    // Only a short result fills resval.rint, so another type counts as a failure and the caller's
    // value stays as it was.
    if (zcedGetVar(L"TILEMODE", &rb) != RTNORM || rb.restype != RTSHORT) return false;
    value = rb.resval.rint;
    return true;
}

void writeTileMode(int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    zcedSetVar(L"TILEMODE", &rb);
}

}  // namespace

CTqUiDialog::CTqUiDialog(UINT templateId, CWnd* parent, HINSTANCE resourceInstance)
    : CZcUiDialog(templateId, parent, resourceInstance) {
    m_pParent = parent;
    m_hResourceInstance = resourceInstance;
}

CTqUiDialog::~CTqUiDialog() {
    // Drops the pointers only; the controls belong to whoever registered them.
    m_arrEditControls.RemoveAll();
}

void CTqUiDialog::AddEditControl(CWnd* control) {
    if (!control) return;
    // The bare pointer is used by later focus and tooltip messages, so the control must live as
    // long as they can arrive.
    m_arrEditControls.Add(control);
    control->EnableToolTips(FALSE);
}

CTqUiNumericEdit* CTqUiDialog::GetNumericEditCtrl(UINT controlId) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, this, controlId);
}

CTqUiNumericEdit* CTqUiDialog::GetNumericEditCtrl(CWnd* control) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, control);
}

BOOL CTqUiDialog::SetDialogData(const wchar_t* name, const wchar_t* value) {
    // The overloads declared in this class hide the base's ones of the same name, so the text and
    // DWORD forms have to be forwarded.
    return CZcUiDialog::SetDialogData(name, value);
}

BOOL CTqUiDialog::SetDialogData(const wchar_t* name, DWORD value) {
    return CZcUiDialog::SetDialogData(name, value);
}

BOOL CTqUiDialog::SetDialogData(const wchar_t* name, int value) {
    // The cast keeps the bits, so -5 is stored as 4294967291 and the int form of GetDialogData
    // turns it back into -5.
    return CZcUiDialog::SetDialogData(name, static_cast<DWORD>(value));
}

BOOL CTqUiDialog::SetDialogData(const wchar_t* name, double value) {
    CString text;
    // 2.5 is stored as 2.50000000; anything smaller than half of the eighth decimal reads back as
    // zero.
    text.Format(L"%.8f", value);
    return CZcUiDialog::SetDialogData(name, static_cast<const wchar_t*>(text));
}

BOOL CTqUiDialog::GetDialogData(const wchar_t* name, CString& value) const {
    return CZcUiDialog::GetDialogData(name, value);
}

BOOL CTqUiDialog::GetDialogData(const wchar_t* name, DWORD& value) const {
    return CZcUiDialog::GetDialogData(name, value);
}

BOOL CTqUiDialog::GetDialogData(const wchar_t* name, int& value) const {
    DWORD number = 0;
    if (!CZcUiDialog::GetDialogData(name, number)) return FALSE;
    value = static_cast<int>(number);
    return TRUE;
}

BOOL CTqUiDialog::GetDialogData(const wchar_t* name, double& value) const {
    CString text;
    if (!CZcUiDialog::GetDialogData(name, text)) return FALSE;
    // _wtof gives 0 for text that is no number, so TRUE tells that the entry exists, not that it
    // held a valid real.
    value = _wtof(text);
    return TRUE;
}

void CTqUiDialog::StartAcadCommand(int toModelSpace) {
    BeginEditorCommand();
    if (m_hWnd) ShowWindow(SW_HIDE);
    // A saved 0 means an earlier call already left paper space. Reading again would find 1 and
    // lose the way back, so the value is kept until FinishAcadCommand.
    if (toModelSpace && m_nSavedTileMode != 0) {
        int tileMode = 1;
        if (readTileMode(tileMode)) {
            m_nSavedTileMode = tileMode;
            writeTileMode(1);
        }
    }
}

void CTqUiDialog::FinishAcadCommand(int backToPaperSpace) {
    if (m_nSavedTileMode == 0 && backToPaperSpace) writeTileMode(0);
    // Reset even when paper space was not asked for, so that the next StartAcadCommand reads the
    // mode afresh.
    m_nSavedTileMode = 1;
    CompleteEditorCommand(TRUE);
    zcedPostCommandPrompt();
    if (m_hWnd) ShowWindow(SW_SHOWNORMAL);
}

INT_PTR CTqUiDialog::DoModal() {
    tqbsBeginModalState();
    INT_PTR result = IDCANCEL;
    try {
        result = CZdUiBaseDialog::DoModal();
    } catch (...) {
        // The modal state must be ended on this way out too, or the frame windows would stay
        // disabled after an exception.
        tqbsEndModalState();
        throw;
    }
    tqbsEndModalState();
    return result;
}

BOOL CTqUiDialog::OnInitDialog() {
    CZcUiDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(tqbsGetProductIcon()));
    // A dialog without a button of this id is accepted. The state is set once here, so a topic
    // given later does not enable the button.
    if (CWnd* help = GetDlgItem(kHelpButton)) help->EnableWindow(!m_strHelpTheme.IsEmpty());
    return TRUE;
}

void CTqUiDialog::DoDataExchange(CDataExchange* pDX) {
    CZcUiDialog::DoDataExchange(pDX);
}

void CTqUiDialog::OnCancel() {
    // Set before the base closes the dialog, so that focus changes during closing no longer
    // validate or notify.
    m_bClosing = 1;
    CZcUiDialog::OnCancel();
}

BOOL CTqUiDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // An embedded dialog leaves Enter to nobody.
        if (GetStyle() & WS_CHILD) return TRUE;
        if (GetNumericEditCtrl(CWnd::GetFocus())) {
            // Moving the focus makes the edit send EN_KILLFOCUS, which runs OnKillFocusEdit. The
            // key is swallowed, so this Enter checks the value without pressing OK.
            if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
            return TRUE;
        }
    }
    return CZcUiDialog::PreTranslateMessage(pMsg);
}

LRESULT CTqUiDialog::OnAcadKeepFocus(WPARAM, LPARAM) {
    return 0;
}

void CTqUiDialog::OnKillFocusEdit(UINT id) {
    if (m_bClosing == 1) return;
    CWnd* focus = CWnd::GetFocus();
    // By now the focus is already on the new control; going to Cancel must not validate a value
    // the user is giving up.
    if (focus && focus->GetSafeHwnd() && focus->GetSafeHwnd() == ::GetDlgItem(m_hWnd, IDCANCEL))
        return;
    CTqUiNumericEdit* edit = GetNumericEditCtrl(id);
    // The message map covers every control id, so unregistered edits arrive here as well and are
    // left alone.
    if (!edit) return;
    BeforeChangeValue(edit);
    if (edit->ValidateValue())
        AfterChangeValue(edit);
    else
        CancelChangeValue(edit);
}

BOOL CTqUiDialog::OnToolTipNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const UINT id = tqbase::toolTipControlId(pNMHDR);
    CString text = tqbase::containerToolTip(m_arrEditControls, this, id);
    // Called after the default text is found and before it is delivered, so an override can
    // replace or clear it.
    OnToolTip(static_cast<int>(id), text);
    tqbase::deliverToolTip(pNMHDR, text, m_toolTipText);
    if (pResult) *pResult = 0;
    return FALSE;
}

BOOL CTqUiDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The id argument is unused and 0 will do: the handler takes the control id from the header.
    if (tqbase::isWindowToolRequest(header)) OnToolTipNotify(0, header, pResult);
    return CZcUiDialog::OnNotify(wParam, lParam, pResult);
}

void CTqUiDialog::OnHelp() {
    if (!m_strHelpTheme.IsEmpty()) tqbsHelp(m_hWnd, m_strHelpTheme, 0, 0);
}

BOOL CTqUiDialog::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void CTqUiDialog::AfterChangeValue(CTqUiNumericEdit*) {}
void CTqUiDialog::BeforeChangeValue(CTqUiNumericEdit*) {}
void CTqUiDialog::CancelChangeValue(CTqUiNumericEdit*) {}
void CTqUiDialog::OnToolTip(int, CString&) {}
