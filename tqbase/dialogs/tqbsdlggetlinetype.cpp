/*
 * Lets the user pick a line type by name from two sources that share one list: the working
 * drawing's line type table and a text file of definitions. OnInitDialog turns an incoming name
 * into an id, fills the list from the drawing and preselects the matching row. The source buttons
 * and the browse button then refill the list from scratch. OnOK reads the answer back from the
 * text of the selected row, and m_strFile tells the caller which source was in use.
 */
#include "tqbase/tqbsdlggetlinetype.h"

#include <memory>
#include <string>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cdataexchange.h"
#include "afx/cfiledialog.h"
#include "../internal/tqbasemodule.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/db.h"
#include "zrx/ed/zedhostservices.h"

IMPLEMENT_DYNAMIC(TqBsDlgGetLineType, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgGetLineType, CTqUiDialog)
ON_BN_CLICKED(IDOK, &TqBsDlgGetLineType::OnOK)
ON_BN_CLICKED(TqBsDlgGetLineType::kFromDrawing, &TqBsDlgGetLineType::OnFromDrawing)
ON_BN_CLICKED(TqBsDlgGetLineType::kFromFile, &TqBsDlgGetLineType::OnFromFile)
ON_NOTIFY(NM_DBLCLK, TqBsDlgGetLineType::kListControl, &TqBsDlgGetLineType::OnDblClkList)
ON_BN_CLICKED(TqBsDlgGetLineType::kBrowse, &TqBsDlgGetLineType::OnBrowse)
END_MESSAGE_MAP()

namespace {

constexpr const wchar_t* kDefaultFile = L"zwcadiso.lin";
constexpr const wchar_t* kByLayerName = L"ПоСлою";
constexpr const wchar_t* kByBlockName = L"ПоБлоку";
// Line type files are small; anything far larger is not one.
constexpr std::uint64_t kMaxLineTypeFile = 16u << 20;

}  // namespace

TqBsDlgGetLineType::TqBsDlgGetLineType(CWnd* parent) : CTqUiDialog(kTemplate, parent, nullptr) {
    SetDialogName(L"TqBase-TqBsDlgGetLineType");
    ZCHAR found[1024] = {};
    // The size is passed in characters, not bytes. When the search fails, m_strFile stays empty
    // and FillFromFile lists nothing until a file is browsed.
    if (zcedFindFile(kDefaultFile, found, sizeof found / sizeof found[0]) == RTNORM)
        m_strFile = found;
}

INT_PTR TqBsDlgGetLineType::DoModal() {
    // The scope object must live until the modal loop ends, because the template is looked up
    // while it is in force.
    CAfxResourceScope resources(tqbase::moduleInstance());
    return CTqUiDialog::DoModal();
}

void TqBsDlgGetLineType::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListControl, m_ctrlList);
}

BOOL TqBsDlgGetLineType::OnInitDialog() {
    CTqUiDialog::OnInitDialog();
    CRect window;
    m_ctrlList.GetWindowRect(&window);
    const int w = window.Width();
    // The columns split the control's width 2 to 3: a list 500 pixels wide gets 200 and 300. Both
    // must exist before the fill below, which writes text into column 1.
    m_ctrlList.InsertColumn(0, L"Тип линии", LVCFMT_LEFT, w * 2 / 5);
    m_ctrlList.InsertColumn(1, L"Пояснение", LVCFMT_LEFT, w * 3 / 5);
    CheckRadioButton(kFromDrawing, kFromFile, kFromDrawing);
    SetDlgItemText(kFileEdit, kDefaultFile);
    // An id given by the caller wins over the name. The table holds the two logical types under
    // their English names, so the Russian names that this dialog itself returns are mapped back
    // first; a former result can thus be passed in again. A name that is not in the table leaves
    // the id null, and no row is preselected.
    if (m_idCurrent.isNull()) {
        CString name = m_strName;
        if (name == kByLayerName) name = L"ByLayer";
        if (name == kByBlockName) name = L"ByBlock";
        ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
        ZcDbLinetypeTable* table = nullptr;
        if (db && db->getLinetypeTable(table, ZcDb::kForRead) == Zcad::eOk && table) {
            ZcDbObjectId id;
            if (table->getAt(name, id) == Zcad::eOk) m_idCurrent = id;
            table->close();
        }
    }
    FillFromDrawing();
    if (CWnd* edit = GetDlgItem(kFileEdit)) edit->EnableWindow(FALSE);
    if (CWnd* browse = GetDlgItem(kBrowse)) browse->EnableWindow(FALSE);
    // The id has done its work once the row is preselected. With it cleared, switching back to the
    // drawing later selects no row, and the choice leaves the dialog through m_strName alone.
    m_idCurrent = ZcDbObjectId();
    m_ctrlList.RebuildToolTips();
    m_ctrlList.SetFocus();
    return TRUE;
}

void TqBsDlgGetLineType::FillFromDrawing() {
    m_ctrlList.DeleteAllItems();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ZcDbLinetypeTable* table = nullptr;
    // The old rows are gone by now, so a failure here shows an empty list rather than a stale one.
    if (!db || db->getLinetypeTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return;
    ZcDbLinetypeTableIterator* raw = nullptr;
    if (table->newIterator(raw) != Zcad::eOk || !raw) {
        table->close();
        return;
    }
    std::unique_ptr<ZcDbLinetypeTableIterator> it(raw);
    int selected = -1;
    for (; !it->done(); it->step()) {
        ZcDbLinetypeTableRecord* record = nullptr;
        if (it->getRecord(record, ZcDb::kForRead) != Zcad::eOk || !record) continue;
        const ZCHAR* name = nullptr;
        const ZCHAR* comments = nullptr;
        const bool readable =
            record->getName(name) == Zcad::eOk && record->comments(comments) == Zcad::eOk;
        const bool dependent = record->isDependent();
        const bool current = record->objectId() == m_idCurrent;
        // Both strings are copied while the record is open, since the pointers are not owned here
        // and must not be used after the close. The id and the dependent flag are read before it
        // for the same reason.
        const std::wstring nameText = readable && name ? name : L"";
        const std::wstring description = readable && comments ? comments : L"";
        record->close();
        // Dependent records, which come from external references, are left out before the current
        // one is noted, so they can never mark a row.
        if (dependent || !readable) continue;
        // A hidden current record marks the row listed in its place.
        if (current) selected = m_ctrlList.GetItemCount();
        const bool byLayer = nameText == L"ByLayer", byBlock = nameText == L"ByBlock";
        if (!m_nShowLogical && (byLayer || byBlock)) continue;
        const int row = m_ctrlList.GetItemCount();
        m_ctrlList.InsertItem(row, byBlock   ? kByBlockName
                                   : byLayer ? kByLayerName
                                             : nameText.c_str());
        m_ctrlList.SetItemText(row, 1, description.c_str());
        m_ctrlList.SetItemData(row, static_cast<DWORD_PTR>(row));
    }
    table->close();
    // A hidden current record that comes last has no row taking its place: with 5 rows listed,
    // selected is 5 and the bound check leaves the list without a selection.
    if (selected >= 0 && selected < m_ctrlList.GetItemCount())
        m_ctrlList.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
}

void TqBsDlgGetLineType::FillFromFile() {
    m_ctrlList.DeleteAllItems();
    if (m_strFile.IsEmpty()) return;
    std::string bytes;
    // A missing, unreadable or oversized file ends here with the list already emptied.
    if (wc::readRegularFile(static_cast<const wchar_t*>(m_strFile), bytes, kMaxLineTypeFile) != 0)
        return;
    // Lines end at CR LF, LF or CR; the last one counts without an ending.
    const std::wstring text = wc::decodeText(bytes);
    std::size_t start = 0;
    // The limit counts the lines read, blank and skipped ones included, not the rows added.
    for (int lines = 0; start < text.size() && lines < kMaxFileLines; ++lines) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(start, end - start);
        // Steps over the line ending, taking CR LF as one. At the end of the text nothing is left
        // to compare, so start becomes size + 1 and the loop stops.
        start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
        const std::size_t star = line.find(L'*');
        const std::size_t comma = line.find(L',');
        // Only header lines hold both marks: "*DASHED,Dashed __ __" has its star at 0 and its
        // comma at 7, giving the name "DASHED" and the description "Dashed __ __". Pattern lines
        // such as "A,12.7,-6.35" have no star and are passed over.
        if (star == std::wstring::npos || comma == std::wstring::npos) continue;
        // The order is checked because comma - star - 1 is unsigned and would wrap round if the
        // comma came first.
        const std::wstring name =
            comma > star ? line.substr(star + 1, comma - star - 1) : std::wstring();
        const int row = m_ctrlList.GetItemCount();
        m_ctrlList.InsertItem(row, name.c_str());
        m_ctrlList.SetItemText(row, 1, line.substr(comma + 1).c_str());
        m_ctrlList.SetItemData(row, static_cast<DWORD_PTR>(row));
    }
}

void TqBsDlgGetLineType::OnFromDrawing() {
    FillFromDrawing();
    if (CWnd* edit = GetDlgItem(kFileEdit)) edit->EnableWindow(FALSE);
    if (CWnd* browse = GetDlgItem(kBrowse)) browse->EnableWindow(FALSE);
}

void TqBsDlgGetLineType::OnFromFile() {
    FillFromFile();
    if (CWnd* edit = GetDlgItem(kFileEdit)) edit->EnableWindow(TRUE);
    if (CWnd* browse = GetDlgItem(kBrowse)) browse->EnableWindow(TRUE);
}

void TqBsDlgGetLineType::OnBrowse() {
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, L"Linetype (*.lin)|*.lin|All Files (*.*)|*.*||",
                       this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // A path that does not end in exactly ".lin" is dropped without a message, leaving the list,
    // the edit box and m_strFile as they were.
    if (path.GetLength() < 4 || path.Right(4) != L".lin") return;
    m_strFile = path;
    FillFromFile();
    SetDlgItemText(kFileEdit, m_strFile);
}

void TqBsDlgGetLineType::OnOK() {
    int chosen = -1;
    // Stops at the first selected row, so one name is returned even if several rows are marked.
    for (int i = 0; i < m_ctrlList.GetItemCount() && chosen < 0; ++i)
        if (m_ctrlList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) chosen = i;
    if (chosen < 0) {
        OnCancel();  // sets the closing flag: OK without a selection is a cancel
        return;
    }
    // This is the text as displayed, so the logical types come back as "ПоСлою" and "ПоБлоку".
    m_strName = m_ctrlList.GetItemText(chosen, 0);
    if (GetCheckedRadioButton(kFromDrawing, kFromFile) == kFromDrawing) m_strFile.Empty();
    EndDialog(IDOK);
}

void TqBsDlgGetLineType::OnDblClkList(NMHDR*, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    // A double click on empty space must not reach OnOK, which would treat the missing selection
    // as a cancel.
    if (m_ctrlList.GetSelectedCount() > 0) OnOK();
}
