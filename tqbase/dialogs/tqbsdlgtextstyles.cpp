/*
 * Lists the text styles of the working drawing with their fonts and returns the name of the one
 * chosen. OnInitDialog creates the columns and then fills the rows, preselecting the style named
 * in m_strStyle. A double click ends in OnOK, which takes the name from the selected row.
 */
#include "tqbase/tqbsdlgtextstyles.h"

#include <memory>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cdataexchange.h"
#include "../internal/tqbasemodule.h"
#include "zrx/db.h"

IMPLEMENT_DYNAMIC(TqBsDlgTextStyles, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgTextStyles, CTqUiDialog)
ON_BN_CLICKED(IDOK, &TqBsDlgTextStyles::OnOK)
ON_NOTIFY(NM_DBLCLK, TqBsDlgTextStyles::kListControl, &TqBsDlgTextStyles::OnDblClkList)
END_MESSAGE_MAP()

TqBsDlgTextStyles::TqBsDlgTextStyles() : CTqUiDialog(kTemplate, nullptr, nullptr) {
    SetDialogName(L"TqBase-TqBsDlgTextStyles");
}

INT_PTR TqBsDlgTextStyles::DoModal() {
    CAfxResourceScope resources(tqbase::moduleInstance());
    return CTqUiDialog::DoModal();
}

void TqBsDlgTextStyles::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListControl, m_ctrlList);
}

BOOL TqBsDlgTextStyles::OnInitDialog() {
    CTqUiDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    // The name gets a third of the client width and the font two thirds less 40 pixels: 100 and
    // 160 for a width of 300.
    m_ctrlList.InsertColumn(0, L"Имя", LVCFMT_LEFT, w / 3);
    m_ctrlList.InsertColumn(1, L"Шрифт", LVCFMT_LEFT, 2 * w / 3 - 40);
    FillList();
    return TRUE;
}

// Without a database or a readable table the list stays empty. Once the table is open, each way
// out must close it.
void TqBsDlgTextStyles::FillList() {
    m_ctrlList.DeleteAllItems();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ZcDbTextStyleTable* table = nullptr;
    if (!db || db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return;
    ZcDbTextStyleTableIterator* raw = nullptr;
    if (table->newIterator(raw) != Zcad::eOk || !raw) {
        table->close();
        return;
    }
    std::unique_ptr<ZcDbTextStyleTableIterator> it(raw);
    int selected = -1;
    for (; !it->done(); it->step()) {
        ZcDbTextStyleTableRecord* record = nullptr;
        if (it->getRecord(record, ZcDb::kForRead) != Zcad::eOk || !record) continue;
        const ZCHAR* name = nullptr;
        const ZCHAR* font = nullptr;
        const bool readable =
            record->getName(name) == Zcad::eOk && record->fileName(font) == Zcad::eOk;
        const bool dependent = record->isDependent();
        // The texts are copied while the record is open, because the pointers come from the record
        // and should not be used after its close.
        const std::wstring nameText = readable && name ? name : L"";
        const std::wstring fontText = readable && font ? font : L"";
        record->close();
        if (!readable || dependent || nameText.empty()) continue;
        // The row is the current item count, not the position in the table, so skipped records
        // leave no gaps.
        const int row = m_ctrlList.GetItemCount();
        m_ctrlList.InsertItem(row, nameText.c_str());
        m_ctrlList.SetItemText(row, 1, fontText.c_str());
        m_ctrlList.SetItemData(row, static_cast<DWORD_PTR>(row));
        if (nameText == static_cast<const wchar_t*>(m_strStyle)) selected = row;
    }
    table->close();
    // When no name matches exactly, nothing is selected, and OnOK then acts as a cancel unless the
    // user picks a row.
    if (selected >= 0) m_ctrlList.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
}

void TqBsDlgTextStyles::OnOK() {
    // If several rows are selected, the last one wins. With none selected the dialog is cancelled
    // and m_strStyle keeps its value.
    int chosen = -1;
    for (int i = 0; i < m_ctrlList.GetItemCount(); ++i)
        if (m_ctrlList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) chosen = i;
    if (chosen < 0) {
        OnCancel();
        return;
    }
    m_strStyle = m_ctrlList.GetItemText(chosen, 0);
    EndDialog(IDOK);
}

void TqBsDlgTextStyles::OnDblClkList(NMHDR*, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    if (m_ctrlList.GetSelectedCount() > 0) OnOK();
}
