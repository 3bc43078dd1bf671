/*
 * Fills a multi-selection list box from one borrowed string array, marks the names found in a
 * second one, and rewrites that second array when the user accepts. The caller sets the title and
 * both array pointers before the dialog runs and keeps the arrays alive until it closes. The
 * buttons change only the list box, so the caller's choice stays as it was unless OnOK runs.
 */
#include "tqutilities/tqutdlgpicklayers.h"

#include "afx/afxmessagebox.h"
#include "afx/cdataexchange.h"
#include "internal/tqutresources.h"

namespace {
enum : int { kSelectAll = 4000, kClearAll = 4001, kInvert = 4002, kList = 4003 };
}  // namespace

IMPLEMENT_DYNAMIC(TqUtDlgPickLayers, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqUtDlgPickLayers, CTqUiDialog)
ON_BN_CLICKED(kSelectAll, &TqUtDlgPickLayers::OnSelectAll)
ON_BN_CLICKED(kClearAll, &TqUtDlgPickLayers::OnClearAll)
ON_BN_CLICKED(kInvert, &TqUtDlgPickLayers::OnInvert)
ON_LBN_DBLCLK(kList, &TqUtDlgPickLayers::OnListDoubleClick)
END_MESSAGE_MAP()

TqUtDlgPickLayers::TqUtDlgPickLayers(CWnd* pParent)
    : CTqUiDialog(tqutilities::res::kLayerListDialog, pParent, tqutilities::res::moduleHandle()) {
    SetDialogName(L"TqUtilities-TqUtDlgPickLayers");
    SetHelpTheme(L"ut_lay.htm");
}

TqUtDlgPickLayers::~TqUtDlgPickLayers() = default;

void TqUtDlgPickLayers::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL TqUtDlgPickLayers::OnInitDialog() {
    // The base call comes first: its data exchange attaches m_list to the control, and the list
    // calls below need that window.
    CTqUiDialog::OnInitDialog();
    CenterWindow(GetParent());
    SetWindowText(m_strTitle);
    m_list.ResetContent();
    if (m_pAllNames)
        for (INT_PTR i = 0; i < m_pAllNames->GetSize(); ++i)
            m_list.AddString(m_pAllNames->GetAt(i));
    if (m_pSelectedNames) {
        for (INT_PTR i = 0; i < m_pSelectedNames->GetSize(); ++i) {
            const int found = m_list.FindString(-1, m_pSelectedNames->GetAt(i));
            if (found >= 0) m_list.SetSel(found, TRUE);
        }
    }
    return TRUE;
}

void TqUtDlgPickLayers::OnOK() {
    if (m_pSelectedNames) {
        m_pSelectedNames->RemoveAll();
        // Goes by list position, not by click order: with A, B and C shown and C then A picked,
        // the array gets A, C.
        for (int i = 0; i < m_list.GetCount(); ++i) {
            if (m_list.GetSel(i) <= 0) continue;
            CString text;
            m_list.GetText(i, text);
            m_pSelectedNames->Add(text);
        }
    }
    EndDialog(IDOK);
}

void TqUtDlgPickLayers::OnSelectAll() {
    for (int i = 0; i < m_list.GetCount(); ++i) m_list.SetSel(i, TRUE);
}

void TqUtDlgPickLayers::OnClearAll() {
    for (int i = 0; i < m_list.GetCount(); ++i) m_list.SetSel(i, FALSE);
}

void TqUtDlgPickLayers::OnInvert() {
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetSel(i, m_list.GetSel(i) > 0 ? FALSE : TRUE);
}

// Accepts the whole selection, not just the row clicked.
void TqUtDlgPickLayers::OnListDoubleClick() {
    OnOK();
}
