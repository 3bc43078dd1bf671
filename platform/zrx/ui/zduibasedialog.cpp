#include "zrx/ui/zduibasedialog.h"

IMPLEMENT_DYNAMIC(CZdUiBaseDialog, CDialog)

BEGIN_MESSAGE_MAP(CZdUiBaseDialog, CDialog)
ON_MESSAGE(WM_ZCAD_KEEPFOCUS, &CZdUiBaseDialog::OnZcadKeepFocus)
END_MESSAGE_MAP()

namespace {
constexpr const wchar_t* kDialogsKey = L"Software\\dozuv\\Dialogs\\";
}

CZdUiBaseDialog::CZdUiBaseDialog(UINT nIDTemplate, CWnd* pParent, HINSTANCE hInstance)
    : CDialog(nIDTemplate, pParent), m_hResourceInstance(hInstance), m_pParent(pParent) {
    SetTemplateModule(hInstance);
}

INT_PTR CZdUiBaseDialog::DoModal() {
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
    if (m_bModal) {
        if (CWnd* owner = GetOwner() ? GetOwner() : GetParent()) owner->EnableWindow(TRUE);
    }
}

void CZdUiBaseDialog::CompleteEditorCommand(BOOL restoreDialog) {
    if (!m_bEditorCommand) return;
    m_bEditorCommand = false;
    if (!m_hWnd) return;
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
