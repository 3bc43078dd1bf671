/*
 * Turns dialog templates into windows and runs them modally or modelessly. DoModal and Create both
 * look the template up and hand it to CreateIndirect, which builds the frame and its controls
 * before sending WM_INITDIALOG, so OnInitDialog can already reach them. Handlers and modal scripts
 * answer through EndDialog, which records the answer in m_nModalResult and m_bEnded and hides the
 * window. DoModal reads both fields once the script returns and then destroys the window itself.
 */
#include "afx/cdialog.h"

#include "afx/afxmessagebox.h"
#include "afx/windialogapi.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

namespace {

// Climbs from the parent, or from the active window when there is none, to the first window
// without WS_CHILD. A child page inside a frame thus yields the frame, and a dead handle yields
// null.
HWND ownerFor(CWnd* parent) {
    HWND h = parent ? parent->m_hWnd : GetActiveWindow();
    // A dialog is owned by a top-level window.
    while (h && IsWindow(h) && (GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) h = GetParent(h);
    return IsWindow(h) ? h : nullptr;
}

}  // namespace

// Each return path pairs one beginModalRun with one endModalRun under the same index, so runs that
// fail or find no script are recorded too.
INT_PTR CDialog::DoModal() {
    AFX_DIALOG_TEMPLATE dialogTemplate;
    afx::ShownDialog shown;
    shown.kind = CString(GetRuntimeClass()->m_lpszClassName).str();
    shown.templateId = m_nIDTemplate;
    afx::ModalRun run;
    run.dialog = this;
    run.kind = shown.kind;
    run.templateId = m_nIDTemplate;
    if (!AfxFindDialogTemplate(m_hTemplateModule, m_nIDTemplate, dialogTemplate)) {
        const std::size_t index = afx::beginModalRun(shown);
        run.result = -1;
        afx::endModalRun(index, run);
        return -1;
    }
    shown.caption = run.caption = dialogTemplate.caption;
    afx::ModalScript script;
    shown.scripted = afx::takeModalScript(GetRuntimeClass(), m_nIDTemplate, shown.kind, script);
    const std::size_t index = afx::beginModalRun(shown);
    if (!shown.scripted) {
        // Nobody is there to answer: the dialog is closed without a choice.
        run.result = IDCANCEL;
        afx::endModalRun(index, run);
        return IDCANCEL;
    }
    const HWND owner = ownerFor(m_pParentWnd);
    // Remembers whether this run is the one that disables the owner. An owner that was already
    // disabled, for instance by an outer dialog, must stay so when this one closes.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);
    m_bModal = true;
    // Reset before the window exists, because OnInitDialog may call EndDialog inside
    // CreateIndirect and that answer has to survive.
    m_bEnded = false;
    m_nModalResult = -1;
    // Shared by the failure, exception and normal exits. It copies m_nModalResult into the run
    // record, so the final answer must be set before it is called.
    auto finish = [&] {
        m_bModal = false;
        if (m_hWnd) DestroyWindow();
        if (disableOwner && IsWindow(owner)) {
            ::EnableWindow(owner, TRUE);
            ::SetActiveWindow(owner);
        }
        run.result = m_nModalResult;
        run.ended = m_bEnded;
        afx::endModalRun(index, run);
    };
    if (!CreateIndirect(dialogTemplate, m_pParentWnd ? m_pParentWnd : CWnd::FromHandle(owner))) {
        m_nModalResult = -1;
        finish();
        return -1;
    }
    ShowWindow(SW_SHOW);
    afx::pumpMessages();
    try {
        // Skipped when initialisation has already ended the dialog: a failed UpdateData(FALSE) in
        // OnInitDialog gives -1 and the script does not run.
        if (!m_bEnded) script(run);
    } catch (...) {
        finish();
        throw;
    }
    // A script that returns without ending the dialog counts as a cancel.
    if (!m_bEnded) m_nModalResult = IDCANCEL;
    finish();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    if (!m_nIDHelp) m_nIDHelp = nIDTemplate;
    // A null parent keeps the one given to the constructor.
    if (pParentWnd) m_pParentWnd = pParentWnd;
    AFX_DIALOG_TEMPLATE dialogTemplate;
    if (!AfxFindDialogTemplate(m_hTemplateModule, nIDTemplate, dialogTemplate)) return FALSE;
    return CreateIndirect(dialogTemplate, m_pParentWnd);
}

BOOL CDialog::CreateIndirect(const AFX_DIALOG_TEMPLATE& t, CWnd* pParentWnd) {
    // One object holds one window at a time; a second creation is refused while the first is
    // alive.
    if (m_hWnd) return FALSE;
    const bool child = (t.style & WS_CHILD) != 0;
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    if (!child) parent = ownerFor(pParentWnd);
    RECT client{t.x, t.y, t.x + t.cx, t.y + t.cy};
    ::MapDialogRect(nullptr, &client);
    RECT frame = client;
    // Grows the client rectangle by the borders and caption. With a 3 pixel border a client left
    // of 10 gives a frame left of 7, so the client area still lands on 10.
    AdjustWindowRectEx(&frame, t.style, FALSE, t.exStyle);
    // A pop-up dialog is placed from its owner's client area.
    POINT origin{0, 0};
    if (!child && parent) ::ClientToScreen(parent, &origin);
    const auto handleFont = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    // m_hWnd is not assigned here on success, so the object has to be tied to its handle while
    // CreateWindowExW runs. The SendMessage calls below depend on that.
    afx::setWindowUnderCreation(this);
    const HWND h =
        CreateWindowExW(t.exStyle, L"#32770", t.caption.c_str(), t.style & ~WS_VISIBLE,
                        origin.x + frame.left, origin.y + frame.top, frame.right - frame.left,
                        frame.bottom - frame.top, parent, nullptr, nullptr, nullptr);
    afx::setWindowUnderCreation(nullptr);
    if (!h) {
        m_hWnd = nullptr;
        return FALSE;
    }
    SendMessage(WM_SETFONT, handleFont, FALSE);
    for (const AFX_DIALOG_ITEM& item : t.items) {
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        ::MapDialogRect(h, &r);
        // The menu argument carries the control id cut to 16 bits, so an id of -1 becomes 65535.
        const HWND control = CreateWindowExW(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left,
            r.top, r.right - r.left, r.bottom - r.top, h,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(item.id))), nullptr,
            nullptr);
        if (!control) {
            // A control class nobody registered fails the whole dialog, as the
            // window system does.
            DestroyWindow();
            return FALSE;
        }
        ::SendMessageW(control, WM_SETFONT, handleFont, FALSE);
    }
    // Taken before WM_INITDIALOG so that a move made by OnInitDialog can be told from the template
    // position.
    RECT before;
    ::GetWindowRect(h, &before);
    const HWND firstStop = GetNextDlgTabItem(h, nullptr, FALSE);
    const LRESULT wantsFocus = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(firstStop), 0);
    // Initialisation may destroy the window, and so may a handler that runs on the focus change; h
    // is tested again after both.
    if (!IsWindow(h)) return FALSE;
    if (wantsFocus && firstStop && IsWindow(firstStop)) afx::focusDialogControl(firstStop);
    if (!IsWindow(h)) return FALSE;
    // The class library centres a pop-up dialog that its initialisation did
    // not place itself.
    RECT after;
    ::GetWindowRect(h, &after);
    if (!child && before.left == after.left && before.top == after.top) CenterWindow();
    if (t.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return IsWindow(h) ? TRUE : FALSE;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_hWnd) ShowWindow(SW_HIDE);
}

// The result travels back to CreateIndirect as the answer to WM_INITDIALOG: nonzero puts the focus
// on the first tab stop, zero leaves it where OnInitDialog set it.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    // When the data exchange fails the dialog stays open and no answer is recorded.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Only keyboard messages are offered to the dialog navigation (Tab, Enter, Escape, arrows);
    // the others go on to normal dispatch.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return IsDialogMessageW(m_hWnd, pMsg);
    return FALSE;
}

void CDialog::NextDlgCtrl() const {
    if (const HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE))
        afx::focusDialogControl(next);
}

void CDialog::PrevDlgCtrl() const {
    if (const HWND previous = GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE))
        afx::focusDialogControl(previous);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl) afx::focusDialogControl(pWndCtrl->m_hWnd);
}

void CDialog::SetDefID(UINT nID) {
    SendMessage(DM_SETDEFID, nID);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}
