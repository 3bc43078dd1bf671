/*
 * Builds a dialog from a module's template, derives the registry path for its state from its name,
 * and re-places its controls when it is resized. BeginEditorCommand and CompleteEditorCommand form
 * a pair around m_bEditorCommand: the first hides the dialog and enables a modal dialog's owner,
 * the second reverses this. SetControlProperty records rules and starting rectangles, which OnSize
 * later applies.
 */
#include "zrx/ui/zduibasedialog.h"

IMPLEMENT_DYNAMIC(CZdUiBaseDialog, CDialog)

BEGIN_MESSAGE_MAP(CZdUiBaseDialog, CDialog)
ON_MESSAGE(WM_ZCAD_KEEPFOCUS, &CZdUiBaseDialog::OnZcadKeepFocus)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr const wchar_t* kDialogsKey = L"Software\\dozuv\\Dialogs\\";
}

CZdUiBaseDialog::CZdUiBaseDialog(UINT nIDTemplate, CWnd* pParent, HINSTANCE hInstance)
    : CDialog(nIDTemplate, pParent), m_hResourceInstance(hInstance), m_pParent(pParent) {
    SetTemplateModule(hInstance);
}

INT_PTR CZdUiBaseDialog::DoModal() {
    // Set again because m_hResourceInstance is public and may have changed since construction.
    SetTemplateModule(m_hResourceInstance);
    return CDialog::DoModal();
}

BOOL CZdUiBaseDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    SetTemplateModule(m_hResourceInstance);
    return CDialog::Create(nIDTemplate, pParentWnd);
}

void CZdUiBaseDialog::SetDialogName(const wchar_t* name) {
    m_dialogName = name ? name : L"";
}

CString CZdUiBaseDialog::GetDialogName() const {
    if (!m_dialogName.IsEmpty()) return m_dialogName;
    return CString(GetRuntimeClass()->m_lpszClassName);
}

CString CZdUiBaseDialog::GetDialogKey() const {
    CString key(kDialogsKey);
    key += GetDialogName();
    return key;
}

void CZdUiBaseDialog::BeginEditorCommand() {
    if (m_bEditorCommand) return;
    m_bEditorCommand = true;
    if (!m_hWnd) return;
    ShowWindow(SW_HIDE);
    // The owner of a modal dialog is disabled while it runs and could take no picks without this.
    if (m_bModal) {
        if (CWnd* owner = GetOwner() ? GetOwner() : GetParent()) owner->EnableWindow(TRUE);
    }
}

void CZdUiBaseDialog::CompleteEditorCommand(BOOL restoreDialog) {
    if (!m_bEditorCommand) return;
    m_bEditorCommand = false;
    if (!m_hWnd) return;
    // This does not depend on restoreDialog, which decides only whether the dialog is shown again.
    if (m_bModal) {
        if (CWnd* owner = GetOwner() ? GetOwner() : GetParent()) owner->EnableWindow(FALSE);
    }
    if (restoreDialog) {
        ShowWindow(SW_SHOW);
        SetActiveWindow();
    }
}

LRESULT CZdUiBaseDialog::OnZcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void CZdUiBaseDialog::SetControlProperty(int id, DWORD flags, int percent) {
    // The controls exist only with the window, so a rule set earlier is ignored.
    CWnd* control = m_hWnd ? GetDlgItem(id) : nullptr;
    if (!control) return;
    // The client size is taken once, with the first rule; OnSize measures its changes from it.
    if (m_controlRules.empty()) {
        CRect client;
        GetClientRect(&client);
        m_sizeAtRules = CSize(client.Width(), client.Height());
    }
    bool placed = false;
    for (const ControlPlace& place : m_controlPlaces) placed = placed || place.id == id;
    if (!placed) {
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_controlPlaces.push_back({id, rect});
    }
    m_controlRules.push_back({id, flags, percent});
}

void CZdUiBaseDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_controlRules.empty() || cx <= 0 || cy <= 0) return;
    const int dx = cx - m_sizeAtRules.cx;
    const int dy = cy - m_sizeAtRules.cy;
    for (const ControlPlace& place : m_controlPlaces) {
        CWnd* control = GetDlgItem(place.id);
        if (!control) continue;
        // Starting from the stored rectangle, not the current one, keeps rounding from adding up
        // over many resizes.
        CRect rect = place.rect;
        for (const ControlRule& rule : m_controlRules) {
            if (rule.id != place.id) continue;
            // Widening from 400 to 500 gives dx 100. At 50 percent, flag 0x01 moves the control 50
            // to the right, and 0x11 moves it 50 and also widens it by 50.
            const int mx = dx * rule.percent / 100;
            const int my = dy * rule.percent / 100;
            if (rule.flags & 0x01) rect.OffsetRect(mx, 0);
            if (rule.flags & 0x02) rect.OffsetRect(0, my);
            if (rule.flags & 0x10) rect.right += mx;
            if (rule.flags & 0x20) rect.bottom += my;
        }
        control->MoveWindow(&rect);
    }
}
