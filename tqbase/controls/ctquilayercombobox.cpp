/*
 * Fills a combo box with layer names from the working database and passes the shown name in and
 * out. Both reads refresh m_strLayer from the window text, so what was typed since the last call
 * replaces what SetLayerName stored. Init ends in SetLayerName, so a name is shown even when there
 * is no database to list.
 */
#include "tqbase/ctquilayercombobox.h"

#include <memory>

#include "afx/afxmessagebox.h"
#include "../internal/tqbaseresources.h"
#include "../internal/tqbsmessagebox.h"
#include "tqbase/tqbsfunctions.h"
#include "zrx/db.h"

void CTqUiLayerComboBox::Init(const CString& name) {
    ResetContent();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ZcDbLayerTable* table = nullptr;
    if (db && db->getLayerTable(table, ZcDb::kForRead) == Zcad::eOk && table) {
        ZcDbLayerTableIterator* raw = nullptr;
        if (table->newIterator(raw, true, true) == Zcad::eOk && raw) {
            // The iterator belongs to the caller; this pointer's scope ends before the table is
            // closed below.
            std::unique_ptr<ZcDbLayerTableIterator> it(raw);
            for (; !it->done(); it->step()) {
                ZcDbLayerTableRecord* record = nullptr;
                if (it->getRecord(record, ZcDb::kForRead) != Zcad::eOk || !record) continue;
                const ZCHAR* layer = nullptr;
                if (!record->isDependent() && record->getName(layer) == Zcad::eOk && layer)
                    AddString(layer);
                record->close();
            }
        }
        table->close();
    }
    SetLayerName(name);
}

void CTqUiLayerComboBox::SetLayerName(const CString& name) {
    m_strLayer = name.IsEmpty() ? CString(L"0") : name;
    SetWindowText(m_strLayer);
}

CString CTqUiLayerComboBox::GetLayerName() {
    GetWindowText(m_strLayer);
    if (m_strLayer.IsEmpty()) m_strLayer = L"0";
    return m_strLayer;
}

int CTqUiLayerComboBox::GetLayerNameWithCheck(CString& name, int warn) {
    GetWindowText(m_strLayer);
    // The text is checked as it stands: an empty one is not turned into "0" first, as GetLayerName
    // does.
    if (zcdbSNValid(m_strLayer, false) == RTNORM) {
        name = m_strLayer;
        return 1;
    }
    if (warn) tqbsMessageBox(tqbsLoadString(tqbase::res::kBadLayerNameCharsList), MB_ICONWARNING);
    SetFocus();
    return 0;
}
