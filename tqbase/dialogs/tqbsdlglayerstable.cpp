/*
 * Shows the layers of one open drawing at a time and returns the ids of those chosen, valid in the
 * caller's drawing. OnInitDialog lists the open documents and settles which is the source and
 * which is the caller's; FillList then reads the source's layer table, and OnSourceChanged repeats
 * that for another document. OnOK looks ids up directly when source and caller share a database,
 * and otherwise has CopyLayer bring each layer over first. Sorting goes through a static callback
 * that finds the dialog by sm_pCurrent, so one dialog at a time can sort.
 */
#include "tqbase/tqbsdlglayerstable.h"

#include <memory>
#include <vector>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cdataexchange.h"
#include "../internal/tqbasemodule.h"
#include "../internal/tqbaseresources.h"
#include "../internal/tqbsmessagebox.h"
#include "tqbase/ctquibitmapbutton.h"
#include "tqbase/tqbsdlggetlayer.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "tqbase/tqbsfunctions.h"
#include "tqbase/tqbslayerslistctrl.h"
#include "wincore/textcase.h"
#include "zrx/ap.h"
#include "zrx/db.h"

IMPLEMENT_DYNAMIC(TqBsDlgLayersTable, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgLayersTable, CTqUiDialog)
ON_NOTIFY(NM_DBLCLK, TqBsDlgLayersTable::kList, &TqBsDlgLayersTable::OnDblClkList)
ON_NOTIFY(LVN_COLUMNCLICK, TqBsDlgLayersTable::kList, &TqBsDlgLayersTable::OnColumnClick)
ON_BN_CLICKED(IDOK, &TqBsDlgLayersTable::OnOK)
ON_BN_CLICKED(TqBsDlgLayersTable::kCreate, &TqBsDlgLayersTable::OnCreate)
ON_CBN_SELCHANGE(TqBsDlgLayersTable::kSource, &TqBsDlgLayersTable::OnSourceChanged)
ON_BN_CLICKED(TqBsDlgLayersTable::kByBlock, &TqBsDlgLayersTable::OnByBlock)
END_MESSAGE_MAP()

TqBsDlgLayersTable* TqBsDlgLayersTable::sm_pCurrent = nullptr;

namespace {

// The text of a layer's line type: its record's name, empty when unreadable.
CString layerTableLineTypeName(ZcDbObjectId id) {
    ZcDbLinetypeTableRecord* record = nullptr;
    if (id.isNull() || zcdbOpenObject(record, id, ZcDb::kForRead) != Zcad::eOk || !record)
        return CString();
    const ZCHAR* name = nullptr;
    // The name is copied before the close, as the pointer is not owned here.
    CString text = record->getName(name) == Zcad::eOk && name ? CString(name) : CString();
    record->close();
    return text;
}

// Closes an open record on every path.
template <class T>
struct ClosingRecord {
    T* p = nullptr;
    ClosingRecord() = default;
    // Copying is forbidden because two holders of one pointer would close the record twice.
    ClosingRecord(const ClosingRecord&) = delete;
    ClosingRecord& operator=(const ClosingRecord&) = delete;
    ~ClosingRecord() {
        if (p) p->close();
    }
};

}  // namespace

TqBsDlgLayersTable::TqBsDlgLayersTable(CWnd* parent) : CTqUiDialog(kTemplate, parent, nullptr) {
    SetDialogName(L"TqBase-TqBsDlgLayersTable");
    m_arrChosen.setGrowLength(8);
    // CompareRows is static and reaches the rows through this pointer, so it must be set before
    // the first sort.
    sm_pCurrent = this;
}

TqBsDlgLayersTable::~TqBsDlgLayersTable() {
    // Cleared only if it still points here, so that destroying an older dialog does not cut off a
    // newer one.
    if (sm_pCurrent == this) sm_pCurrent = nullptr;
}

INT_PTR TqBsDlgLayersTable::DoModal() {
    CAfxResourceScope resources(tqbase::moduleInstance());
    return CTqUiDialog::DoModal();
}

void TqBsDlgLayersTable::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_ctrlList);
    DDX_Control(pDX, kSource, m_ctrlSource);
}

ZcApDocument* TqBsDlgLayersTable::DocumentAt(int index) {
    if (!zcDocManager || index < 0) return nullptr;
    std::unique_ptr<ZcApDocumentIterator> it(zcDocManager->newZcApDocumentIterator());
    // Counts documents in the iterator's order, the same numbering that OnInitDialog uses for its
    // index. An index past the end falls out of the loop and gives null.
    for (int i = 0; it && !it->done(); it->step(), ++i)
        if (i == index) return it->document();
    return nullptr;
}

BOOL TqBsDlgLayersTable::OnInitDialog() {
    CTqUiDialog::OnInitDialog();
    CTqUiBitmapButton::EnableWinXPTheme(1);
    SetControlProperty(kSource, 0x10, 100);
    SetControlProperty(kByBlock, 0x01, 100);
    SetControlProperty(kCreate, 0x01, 100);
    SetControlProperty(kList, 0x30, 100);
    SetControlProperty(IDOK, 0x02, 100);
    SetControlProperty(IDCANCEL, 0x02, 100);
    SetControlProperty(IDOK, 0x01, 50);
    SetControlProperty(IDCANCEL, 0x01, 50);

    m_ctrlList.Init(1, 1, 1, 1);
    // Several layers can be picked only after this style bit is taken away; OnOK handles any
    // number of selected rows.
    if (!m_bSingleSelection) m_ctrlList.ModifyStyle(LVS_SINGLESEL, 0);
    CBitmap layerImage;
    CImageList* images = m_ctrlList.GetImageList(LVSIL_SMALL);
    // White is passed as the mask colour of the layer picture.
    if (images && layerImage.LoadBitmap(tqbase::res::kLayerBitmap))
        images->Add(&layerImage, RGB(255, 255, 255));
    m_ctrlList.SetShowSelection(1);
    m_ctrlList.SetTrimText(1);
    m_ctrlList.SetDrawGrid(0);
    m_ctrlList.SetDisabledBkColor(m_ctrlList.GetEnabledBkColor());
    struct Column {
        const wchar_t* heading;
        int width;
    };
    const Column columns[] = {{L"Имя", 150},       {L"Цвет", 80},          {L"Тип линий", 120},
                              {L"Вес линий", 100}, {L"Стиль печати", 100}, {L"Печать", 60}};
    for (int c = 0; c < 6; ++c)
        m_ctrlList.InsertColumn(c, columns[c].heading, LVCFMT_LEFT, columns[c].width);
    m_ctrlList.SetColumnDataType(1, 4);
    // The comparison function has to be in place before FillList, which sorts at once.
    m_ctrlList.SetSortFuncCompare(&TqBsDlgLayersTable::CompareRows);
    // Needs the columns to exist already. The matching save is in OnOK, so a cancelled dialog does
    // not store a changed order.
    m_ctrlList.LoadColumnOrder(this);

    m_ctrlSource.EnableWindow(m_bAllowSourceChange ? TRUE : FALSE);
    if (CWnd* byBlock = GetDlgItem(kByBlock)) {
        byBlock->EnableWindow(m_bOfferByBlock ? TRUE : FALSE);
        byBlock->ShowWindow(m_bOfferByBlock ? SW_SHOW : SW_HIDE);
    }
    if (!m_bAllowCreate)
        if (CWnd* create = GetDlgItem(kCreate)) create->EnableWindow(FALSE);

    // The source is chosen in this order: the document whose layer table holds m_idSelected, then
    // the caller's document if it is still open, then the current document.
    bool listedFound = false;
    int callerIndex = -1;
    int currentIndex = 0;
    ZcApDocument* current = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (zcDocManager) {
        std::unique_ptr<ZcApDocumentIterator> it(zcDocManager->newZcApDocumentIterator());
        for (int index = 0; it && !it->done(); it->step(), ++index) {
            ZcApDocument* doc = it->document();
            ZcDbDatabase* db = doc ? doc->database() : nullptr;
            if (!db) continue;
            // Drawings of the same title are told apart by their full file names.
            CString text = doc->docTitle();
            for (int i = 0; i < m_ctrlSource.GetCount(); ++i) {
                CString entry;
                m_ctrlSource.GetLBText(i, entry);
                // This is a prefix test, so it catches more than equal titles: with "House2"
                // already listed, a document titled "House" is also shown by its file name.
                if (entry.Find(text) == 0) {
                    text = doc->fileName();
                    break;
                }
            }
            m_ctrlSource.AddString(text);
            if (!m_idSelected.isNull() && !listedFound) {
                ZcDbLayerTable* table = nullptr;
                if (db->getLayerTable(table, ZcDb::kForRead) == Zcad::eOk && table) {
                    // The table is closed before the answer is used, so it is not left open on
                    // either path.
                    const bool holds = table->has(m_idSelected);
                    table->close();
                    if (holds) {
                        m_pDatabase = db;
                        // The document that owns the preselected layer replaces whatever caller
                        // document was set. OnOK and OnSourceChanged treat it as the caller's from
                        // here on.
                        m_pCallerDocument = doc;
                        m_nSource = index;
                        listedFound = true;
                    }
                }
            }
            // Stays -1 when the caller's document is no longer among the open ones, and the
            // pointer is then replaced below by the current document instead of being used.
            if (!listedFound && doc == m_pCallerDocument) callerIndex = index;
            if (doc == current) currentIndex = index;
        }
    }
    if (!listedFound) {
        if (m_pCallerDocument && callerIndex >= 0) {
            m_pDatabase = m_pCallerDocument->database();
            m_nSource = callerIndex;
        } else {
            m_pCallerDocument = current;
            m_pDatabase = current ? current->database() : nullptr;
            m_nSource = currentIndex;
        }
    }
    if (!m_pDatabase && current) m_pDatabase = current->database();

    m_ctrlSource.SetCurSel(m_nSource);
    FillList();
    // FillList needed the id to pick its row. It is cleared afterwards so that a cancel returns a
    // null id and a later refill starts at the first row.
    m_idSelected = ZcDbObjectId();
    m_ctrlList.SetFocus();
    UpdateData(FALSE);
    return TRUE;
}

void TqBsDlgLayersTable::FillList() {
    m_ctrlList.DeleteAllItems();
    if (!m_pDatabase) return;
    ZcDbLayerTable* table = nullptr;
    if (m_pDatabase->getLayerTable(table, ZcDb::kForRead) == Zcad::eOk && table) {
        ZcDbLayerTableIterator* raw = nullptr;
        if (table->newIterator(raw) == Zcad::eOk && raw) {
            std::unique_ptr<ZcDbLayerTableIterator> it(raw);
            for (; !it->done(); it->step()) {
                ZcDbLayerTableRecord* layer = nullptr;
                if (it->getRecord(layer, ZcDb::kForRead) != Zcad::eOk || !layer) continue;
                // Layers that come from external references are not offered.
                if (layer->isDependent()) {
                    layer->close();
                    continue;
                }
                const ZCHAR* name = nullptr;
                layer->getName(name);
                // Everything shown in the row is copied out first, so the record can be closed
                // before the list is touched.
                const CString nameText = name ? name : L"";
                const CString colorText = tqbsColorToString(layer->color());
                const CString typeText = layerTableLineTypeName(layer->linetypeObjectId());
                const CString weightText = tqbsLineWeightToString(layer->lineWeight());
                const CString plotStyle = layer->plotStyleName();
                const bool plottable = layer->isPlottable();
                const ZcDbObjectId id = layer->objectId();
                layer->close();
                const int row = m_ctrlList.InsertItem(m_ctrlList.GetItemCount(), nameText, 0);
                m_ctrlList.SetItemText(row, 1, colorText);
                m_ctrlList.SetItemText(row, 2, typeText);
                m_ctrlList.SetItemText(row, 3, weightText);
                m_ctrlList.SetItemText(row, 4, plotStyle);
                m_ctrlList.SetItemText(row, 5, plottable ? L"Да" : L"Нет");
                // The id goes with the row as item data, which lets the row be found again after
                // sorting.
                m_ctrlList.SetItemData(row, static_cast<DWORD_PTR>(id.asOldId()));
            }
        }
        table->close();
    }
    m_nSortColumn = 0;
    m_ctrlList.SetSortParam(0, 1);
    m_ctrlList.Sort(-1, true);
    // The search has to follow the sort, since sorting moves the rows. With a null id, or one that
    // is not listed, the first row is selected.
    int chosen = 0;
    for (int i = 0; i < m_ctrlList.GetItemCount(); ++i)
        if (!m_idSelected.isNull() &&
            m_ctrlList.GetItemData(i) == static_cast<DWORD_PTR>(m_idSelected.asOldId()))
            chosen = i;
    if (m_ctrlList.GetItemCount() > 0) {
        m_ctrlList.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_ctrlList.EnsureVisible(chosen, FALSE);
    }
}

int TqBsDlgLayersTable::CompareRows(LPARAM first, LPARAM second, LPARAM) {
    TqBsDlgLayersTable* dialog = sm_pCurrent;
    if (!dialog) return 0;
    const int column = dialog->m_nSortColumn;
    // The two arguments are row indexes, not item data. Texts are compared, so "10" would come
    // before "9"; weights still sort by size because they have a fixed form, "0.09 мм" before
    // "0.13 мм".
    const CString a = dialog->m_ctrlList.GetItemText(static_cast<int>(first), column);
    const CString b = dialog->m_ctrlList.GetItemText(static_cast<int>(second), column);
    return wc::compareOrdinal(a.GetString(), b.GetString());
}

void TqBsDlgLayersTable::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // Must be set before the sort, as CompareRows reads the column from the dialog.
    m_nSortColumn = info->iSubItem;
    m_ctrlList.Sort(m_nSortColumn, true);
    if (pResult) *pResult = 0;
}

void TqBsDlgLayersTable::OnDblClkList(NMHDR*, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    // Without this check a double click beside the rows would reach OnOK with nothing selected and
    // close the dialog as cancelled.
    if (m_ctrlList.GetSelectedCount() > 0) OnOK();
}

void TqBsDlgLayersTable::OnByBlock() {
    // By block ends with IDOK but a null id and an untouched m_arrChosen, so the caller has to
    // look at m_bByBlock before using either.
    m_idSelected = ZcDbObjectId();
    m_bByBlock = 1;
    EndDialog(IDOK);
}

void TqBsDlgLayersTable::OnSourceChanged() {
    const int selection = m_ctrlSource.GetCurSel();
    // Picking the same entry again returns early, which keeps the rows selected so far.
    if (selection < 0 || selection == m_nSource) return;
    const int documents = zcDocManager ? zcDocManager->documentCount() : 0;
    m_nSource = selection < documents ? selection : 0;
    ZcApDocument* doc = DocumentAt(m_nSource);
    m_pDatabase = doc ? doc->database() : nullptr;
    // New layers go into m_pDatabase, so creating is allowed only while the caller's own drawing
    // is shown; otherwise the layer would be added to a different one.
    if (CWnd* create = GetDlgItem(kCreate))
        create->EnableWindow(doc && doc == m_pCallerDocument && m_bAllowCreate ? TRUE : FALSE);
    FillList();
}

CString TqBsDlgLayersTable::ProposedLayerName() const {
    // Finds the first number whose name no listed layer starts with, ignoring case. With "Слой1"
    // and "Слой2" listed the result is "Слой3"; with "Слой10" alone it is "Слой2", because "Слой1"
    // is a prefix of it. The list is finite, so some number is always free. The rows are
    // consulted, not the database, so the list must be filled first.
    for (int n = 1;; ++n) {
        CString candidate;
        candidate.Format(L"Слой%d", n);
        const std::wstring prefix = wc::toUpper(candidate.GetString());
        bool taken = false;
        for (int i = 0; i < m_ctrlList.GetItemCount() && !taken; ++i) {
            const std::wstring name = wc::toUpper(m_ctrlList.GetItemText(i, 0).GetString());
            taken = name.compare(0, prefix.size(), prefix) == 0;
        }
        if (!taken) return candidate;
    }
}

void TqBsDlgLayersTable::OnCreate() {
    TqBsDlgGetLayer create;
    create.m_pDatabase = m_pDatabase;
    create.m_nGridStyle = m_nGridStyle;
    create.m_nGridLook = m_nGridLook;
    create.m_strName = ProposedLayerName();
    if (create.DoModal() == IDOK && !create.m_idCreated.isNull()) {
        m_strLayerName = create.m_strName;
        if (m_pCreatedLayers) m_pCreatedLayers->append(create.m_idCreated);
        // Set only for the refill, which then highlights the new layer, and cleared again as in
        // OnInitDialog.
        m_idSelected = create.m_idCreated;
        FillList();
        m_idSelected = ZcDbObjectId();
    }
    // Runs after a cancel too: line types loaded while the create dialog was open are reported
    // whether or not a layer came of it. The grid is a member of the local dialog object, so it
    // can still be asked here.
    if (m_pLoadedLineTypes) {
        const ZcArray<ZcDbObjectId> loaded = create.m_ctrlGrid.GetLoadedLineTypes();
        for (int i = 0; i < loaded.length(); ++i) m_pLoadedLineTypes->append(loaded[i]);
    }
}

void TqBsDlgLayersTable::EndCancelled() {
    m_bClosing = 1;
    EndDialog(IDCANCEL);
}

// Copies the named layer from the shown drawing into the caller's and sets id to the copy. Returns
// 1 on success, 0 when the user declines to replace an existing layer, and -1 on failure.
// m_pDatabase must not be null; OnOK checks that first. The holders close their records in reverse
// order on each return, so records close before their tables.
int TqBsDlgLayersTable::CopyLayer(const CString& name, ZcDbObjectId& id) {
    ZcDbDatabase* target = m_pCallerDocument ? m_pCallerDocument->database() : nullptr;
    if (!target) return -1;
    ClosingRecord<ZcDbLayerTable> sourceTable;
    ClosingRecord<ZcDbLayerTableRecord> source;
    if (m_pDatabase->getLayerTable(sourceTable.p, ZcDb::kForRead) != Zcad::eOk || !sourceTable.p ||
        sourceTable.p->getAt(name, source.p, ZcDb::kForRead) != Zcad::eOk || !source.p)
        return -1;
    ClosingRecord<ZcDbLayerTable> targetTable;
    if (target->getLayerTable(targetTable.p, ZcDb::kForWrite) != Zcad::eOk || !targetTable.p)
        return -1;
    ClosingRecord<ZcDbLayerTableRecord> existing;
    ZcDbLayerTableRecord* layer = nullptr;
    if (targetTable.p->has(name)) {
        CString question;
        question.Format(tqbsLoadString(tqbase::res::kLayerExistsReplace), name.GetString());
        if (tqbsMessageBox(question, MB_ICONQUESTION | MB_YESNO) != IDYES) return 0;
        // The existing record is overwritten in place, so it keeps its id and objects on that
        // layer take the new settings.
        if (targetTable.p->getAt(name, existing.p, ZcDb::kForWrite) != Zcad::eOk || !existing.p)
            return -1;
        layer = existing.p;
    } else {
        layer = new ZcDbLayerTableRecord();
    }
    // The caller's drawing keeps its own line type for the layer.
    const ZCHAR* sourceName = nullptr;
    source.p->getName(sourceName);
    // A replaced layer takes over the source's spelling of the name as well.
    layer->setName(sourceName ? sourceName : name.GetString());
    layer->setColor(source.p->color());
    layer->setLineWeight(source.p->lineWeight());
    layer->setIsPlottable(source.p->isPlottable());
    layer->setIsOff(source.p->isOff());
    layer->setIsLocked(source.p->isLocked());
    layer->setPlotStyleName(source.p->plotStyleName());
    layer->setIsFrozen(source.p->isFrozen());
    // A replaced layer is closed by its holder and is not added to m_pCreatedLayers, which
    // receives only new ones.
    if (layer == existing.p) {
        id = existing.p->objectId();
        return 1;
    }
    if (targetTable.p->add(id, layer) != Zcad::eOk) {
        // Until add succeeds the new record belongs to this function and must be deleted here.
        // Afterwards the database owns it, and it is only closed.
        delete layer;
        return -1;
    }
    layer->close();
    if (m_pCreatedLayers) m_pCreatedLayers->append(id);
    return 1;
}

void TqBsDlgLayersTable::OnOK() {
    if (!m_pDatabase) {
        EndCancelled();
        return;
    }
    std::vector<CString> names;
    for (int i = 0; i < m_ctrlList.GetItemCount(); ++i)
        if (m_ctrlList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            names.push_back(m_ctrlList.GetItemText(i, 0));
    if (names.empty()) {
        EndCancelled();
        return;
    }
    // A former OK may have stopped halfway when a replacement was declined, so the result starts
    // empty each time.
    m_arrChosen.setLogicalLength(0);
    // With the caller's own drawing the ids can be used as they are. Ids of another drawing would
    // mean nothing to the caller, hence the copy.
    const bool ownDrawing = m_pCallerDocument && m_pCallerDocument->database() == m_pDatabase;
    for (const CString& name : names) {
        ZcDbObjectId id;
        if (ownDrawing) {
            ZcDbLayerTable* table = nullptr;
            if (m_pDatabase->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk || !table) {
                EndCancelled();
                return;
            }
            const Zcad::ErrorStatus found = table->getAt(name, id);
            table->close();
            if (found != Zcad::eOk || id.isNull()) {
                EndCancelled();
                return;
            }
        } else {
            const int copied = CopyLayer(name, id);
            // Declining a replacement keeps the dialog open for another choice. Layers copied
            // earlier in this loop stay in the caller's drawing.
            if (copied == 0) return;
            // One layer that fails ends the whole dialog as cancelled, even if others before it
            // succeeded.
            if (copied < 0 || id.isNull()) {
                EndCancelled();
                return;
            }
        }
        m_arrChosen.append(id);
        m_idSelected = id;
        m_strLayerName = name;
    }
    // The loop left the last id here; a caller that wants a single layer gets the first selected
    // row instead. The array cannot be empty, because an empty selection returned earlier.
    m_idSelected = m_arrChosen[0];
    m_ctrlList.SaveColumnOrder(this);
    EndDialog(IDOK);
}
