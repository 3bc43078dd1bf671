/*
 * Fills string arrays and combo boxes with names read from the working database, and adds small
 * helpers for combo, list and tree controls, layer names and the cursor. The symbol-table
 * functions share one walker, tableNames, which hands each accepted name to a callback; toArray
 * and toCombo supply the usual callbacks, and the coordinate-system function passes its own. Table
 * styles sit in a dictionary instead of a symbol table, so they have a separate walk. Nothing is
 * cached between calls, and a database that can't be reached yields no names rather than an error.
 */
#include "tqutilities/tqutnamelists.h"

#include "afx/afxmessagebox.h"
#include "afx/afxwinresource.h"
#include "afx/ccombobox.h"
#include "afx/cdc.h"
#include "afx/cimagelist.h"
#include "afx/clistbox.h"
#include "afx/ctreectrl.h"
#include "afx/winuserapi.h"
#include "internal/tqutresources.h"
#include "tqutilities/tqutmessages.h"
#include "wincore/crt.h"
#include "wincore/sysmetrics.h"
#include "zrx/db.h"

namespace {

// Null when there is no host service object or no working database; both callers test for that
// before using it.
ZcDbDatabase* namesWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The switch in tableNames has one case for each value and no default. A value added here without
// a case would leave the table id null, so the open would fail and no names would come out.
enum class Table { kLayer, kLinetype, kTextStyle, kDimStyle, kUcs };

// The names of a table's records in table order, without erased records
// and without records that depend on an external reference (the UCS list
// keeps every name); unnamed records are left out when asked.
template <class Add>
void tableNames(Table table, bool skipUnnamed, Add add) {
    ZcDbDatabase* db = namesWorkingDatabase();
    if (!db) return;
    ZcDbObjectId tableId;
    switch (table) {
        case Table::kLayer:
            tableId = db->layerTableId();
            break;
        case Table::kLinetype:
            tableId = db->linetypeTableId();
            break;
        case Table::kTextStyle:
            tableId = db->textStyleTableId();
            break;
        case Table::kDimStyle:
            tableId = db->dimStyleTableId();
            break;
        case Table::kUcs:
            tableId = db->UCSTableId();
            break;
    }
    ZcDbSymbolTable* symbols = nullptr;
    if (zcdbOpenObject(symbols, tableId, ZcDb::kForRead) != Zcad::eOk) return;
    ZcDbSymbolTableIterator* it = nullptr;
    // Once this succeeds the iterator belongs to this function and is deleted after the loop. The
    // table must be closed on the early way out too, or it would stay open for reading.
    if (symbols->newIterator(it) != Zcad::eOk) {
        symbols->close();
        return;
    }
    for (; !it->done(); it->step()) {
        ZcDbSymbolTableRecord* record = nullptr;
        // A record that can't be opened is passed over; the loop still steps on, so one failure
        // doesn't end the list.
        if (it->getRecord(record, ZcDb::kForRead) != Zcad::eOk) continue;
        const ZCHAR* name = nullptr;
        record->getName(name);
        const bool take =
            (table == Table::kUcs || !record->isDependent()) && !(skipUnnamed && (!name || !*name));
        // The CString is built while the record is still open, because getName hands out only a
        // pointer. The close below runs whether or not the name was taken.
        if (take) add(CString(name ? name : L""));
        record->close();
    }
    delete it;
    symbols->close();
}

void toArray(Table table, bool skipUnnamed, CStringArray& names) {
    tableNames(table, skipUnnamed, [&](const CString& name) { names.Add(name); });
}

void toCombo(Table table, bool skipUnnamed, CComboBox* combo) {
    if (!combo) return;
    tableNames(table, skipUnnamed, [&](const CString& name) { combo->AddString(name); });
}

}  // namespace

void tqedLayCopyAll(CStringArray& names) {
    names.RemoveAll();
    toArray(Table::kLayer, false, names);
}

void tqutGetLineTypeNames(CStringArray& names) {
    toArray(Table::kLinetype, false, names);
}

void tqutGetTextStyleNames(CStringArray& names) {
    toArray(Table::kTextStyle, true, names);
}

void tqutGetDimStyleNames(CStringArray& names) {
    toArray(Table::kDimStyle, true, names);
}

void tqedCopyUCSNames(CComboBox* pCombo, CStringArray* pNames) {
    if (!pCombo && !pNames) return;
    // One walk serves both targets, so the table is opened once even when a box and an array are
    // both given.
    tableNames(Table::kUcs, false, [&](const CString& name) {
        if (pCombo) pCombo->AddString(name);
        if (pNames) pNames->Add(name);
    });
}

void tqedCopyLayerNames(CComboBox* pCombo) {
    toCombo(Table::kLayer, false, pCombo);
}

void tqedCopyLineTypeNames(CComboBox* pCombo) {
    toCombo(Table::kLinetype, false, pCombo);
}

void tqedCopyTextStyleNames(CComboBox* pCombo) {
    toCombo(Table::kTextStyle, true, pCombo);
}

void tqedCopyDimStyleNames(CComboBox* pCombo) {
    toCombo(Table::kDimStyle, true, pCombo);
}

void tqedCopyTableStyleNames(CComboBox* pCombo, const ZcDbObjectId& idCurrent) {
    if (!pCombo) return;
    pCombo->ResetContent();
    int current = -1;
    ZcDbDatabase* db = namesWorkingDatabase();
    ZcDbDictionary* root = nullptr;
    if (db && zcdbOpenObject(root, db->namedObjectsDictionaryId(), ZcDb::kForRead) == Zcad::eOk) {
        ZcDbDictionary* styles = nullptr;
        if (root->getAt(L"ACAD_TABLESTYLE", styles, ZcDb::kForRead) == Zcad::eOk) {
            for (const auto& [name, id] : styles->entries()) {
                const int index = pCombo->AddString(name.c_str());
                // AddString returns the position of the new item, which is kept for the selection
                // after the loop. With three styles and the second one current, the box gets
                // SetCurSel(1); a null or unmatched id leaves -1 and the first item is chosen.
                if (!idCurrent.isNull() && id == idCurrent) current = index;
            }
            styles->close();
        }
        root->close();
    }
    if (current >= 0)
        pCombo->SetCurSel(current);
    else if (pCombo->GetCount() > 0)
        pCombo->SetCurSel(0);
}

int tqedFindStringInCombo(CComboBox* pCombo, const ZCHAR* pszText) {
    if (!pCombo || !pszText) return -1;
    for (int i = 0; i < pCombo->GetCount(); ++i) {
        CString item;
        pCombo->GetLBText(i, item);
        // Whole texts are compared, so "Wall" finds "WALL" but not "Walls".
        if (_wcsicmp(item, pszText) == 0) return i;
    }
    return -1;
}

int tqedFindStringInList(CListBox* pList, const ZCHAR* pszText) {
    if (!pList || !pszText) return -1;
    for (int i = 0; i < pList->GetCount(); ++i) {
        CString item;
        pList->GetText(i, item);
        if (_wcsicmp(item, pszText) == 0) return i;
    }
    return -1;
}

void tqutSetMaxDroppedWidth(CComboBox* pCombo) {
    if (!pCombo || !pCombo->GetSafeHwnd()) return;
    int widest = 0;
    {
        // The inner block ends the device context's life before the width is applied. A fresh
        // context doesn't carry the control's font, so that font is selected before measuring; a
        // null answer to WM_GETFONT means the control uses the system font.
        CClientDC dc(pCombo);
        const auto font = reinterpret_cast<HGDIOBJ>(pCombo->SendMessage(WM_GETFONT));
        HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        for (int i = 0; i < pCombo->GetCount(); ++i) {
            CString item;
            pCombo->GetLBText(i, item);
            const int width = dc.GetTextExtent(item).cx + metrics.tmAveCharWidth;
            if (width > widest) widest = width;
        }
        if (old) dc.SelectObject(old);
    }
    // Room for both edges and the scroll bar. A text of 120 with an average character of 6, edges
    // of 2 and a bar of 17 gives 126 + 4 + 17 = 147.
    widest += 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    if (auto* extended = dynamic_cast<CComboBoxEx*>(pCombo)) {
        CImageList* images = extended->GetImageList();
        int cx = 0, cy = 0;
        if (images && images->GetImageCount() > 0 && images->GetIconSize(cx, cy)) widest += cx;
    }
    pCombo->SetDroppedWidth(static_cast<UINT>(widest));
}

int tqedExpandTreeNode(CTreeCtrl* pTree, HTREEITEM hItem, UINT nCode) {
    if (!pTree || !hItem || !pTree->ItemHasChildren(hItem)) return 0;
    // The parent is expanded before its children are fetched, so the walk sees the children as
    // they stand after the expand code has taken effect.
    pTree->Expand(hItem, nCode);
    for (HTREEITEM child = pTree->GetChildItem(hItem); child;
         child = pTree->GetNextSiblingItem(child))
        tqedExpandTreeNode(pTree, child, nCode);
    return 0;
}

bool tqedIsLayerNameValid(const ZCHAR* pszName, bool bShowMessage, CWnd* pFocus) {
    if (pszName && zcdbSNValid(pszName, false) == RTNORM) return true;
    if (bShowMessage)
        tqutMessage(tqutLoadString(tqutilities::res::kBadLayerName), MB_OK | MB_ICONWARNING);
    // The focus moves after the message box has closed, since an open box would hold the focus
    // itself. It also moves when no message was asked for.
    if (pFocus) pFocus->SetFocus();
    return false;
}

HCURSOR tqedSetWaitCursor() {
    return ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

// Shows the arrow, not the cursor that tqedSetWaitCursor returned; a caller wanting the earlier
// cursor back must keep that handle and set it.
HCURSOR tqedEndWaitCursor() {
    return ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

const ZCHAR* tqutGetCommonEntityPropertiesDisplayName() {
    return nullptr;
}
