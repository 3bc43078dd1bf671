/*
 * Holds a line type for a grid row in two forms, an object id set by the picker and a name that
 * can also come from the row's edit. FormatProperty shows the name, and GetLineTypeId turns the
 * name back into an id of the working database, loading the line type from the row's file if it
 * can. Line types that were loaded on the way are reported to the grid.
 */
#include "tqbase/ctquiproplinetype.h"

#include "tqbase/ctquipropmanager.h"
#include "tqbase/tqbspickers.h"
#include "wincore/textcase.h"
#include "zrx/db.h"

IMPLEMENT_DYNAMIC(CTqUiPropLineType, CTqUiProp)

namespace {
CString windowText(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text;
}
}  // namespace

CTqUiPropLineType::CTqUiPropLineType(const CString& name, ZcDbObjectId lineType,
                                     int offerByBlockByLayer, const wchar_t* description,
                                     DWORD data)
    : CTqUiProp(name, _variant_t(L"0"), description, data),
      m_strTypeName(GetLinetypeName(lineType)),
      m_idLineType(lineType),
      m_bOfferByBlockByLayer(offerByBlockByLayer) {
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
}

CTqUiProp* CTqUiPropLineType::GetCopy() {
    auto* copy = new CTqUiPropLineType(m_strName, m_idLineType, m_bOfferByBlockByLayer,
                                       m_strDescription, m_dwData);
    // The constructor derives the name from the id, so a typed or translated name would be lost
    // without this copy.
    copy->m_strTypeName = m_strTypeName;
    copy->m_strFileName = m_strFileName;
    SetCopy(copy);
    return copy;
}

CString CTqUiPropLineType::GetLinetypeName(const ZcDbObjectId& id) {
    ZcDbLinetypeTableRecord* record = nullptr;
    if (id.isNull() || zcdbOpenObject(record, id, ZcDb::kForRead) != Zcad::eOk || !record)
        return CString();
    const ZCHAR* name = nullptr;
    // Copied before close, since the name belongs to the record.
    CString text = record->getName(name) == Zcad::eOk && name ? CString(name) : CString();
    record->close();
    return text;
}

CString CTqUiPropLineType::GetTypeName() {
    CTqUiPropLineType* row = this;
    // Walks from first sub value to first sub value until a row has none or the first one is of
    // another class, so a row with nested values answers with the name of the innermost one.
    while (row->GetSubValuesCount() > 0)
        if (auto* first = dynamic_cast<CTqUiPropLineType*>(row->GetSubValue(0)))
            row = first;
        else
            break;
    return row->m_strTypeName;
}

CString CTqUiPropLineType::GetFileName() {
    CTqUiPropLineType* row = this;
    while (row->GetSubValuesCount() > 0)
        if (auto* first = dynamic_cast<CTqUiPropLineType*>(row->GetSubValue(0)))
            row = first;
        else
            break;
    return row->m_strFileName;
}

CString CTqUiPropLineType::FormatProperty() {
    return m_bVaries ? CTqUiPropManager::GetVariesItemText() : m_strTypeName;
}

BOOL CTqUiPropLineType::OnUpdateValue() {
    // Without an open edit there is no text to take over, and the call still counts as a success.
    if (!m_pEdit || !m_pEdit->GetSafeHwnd()) return TRUE;
    const CString text = windowText(m_pEdit);
    if (text != m_strTypeName) m_strTypeName = text;
    m_bVaries = 0;
    if (m_pOwner) m_pOwner->OnPropertyChanged(this);
    return TRUE;
}

void CTqUiPropLineType::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    m_bButtonPressed = 1;
    grid->Invalidate();
    // Paints the pressed button at once, before the picker blocks this handler.
    grid->UpdateWindow();
    ::ReleaseCapture();
    ZcDbObjectId id = m_idLineType;
    int loaded = 0;
    if (tqbsGetLineType(&id, m_bOfferByBlockByLayer, grid, &loaded)) {
        // Choosing the line type the row already has leaves id and name alone, but the edit is
        // still ended below.
        if (id != m_idLineType) {
            if (loaded) grid->AppendLineType(id);
            m_idLineType = id;
            const CString name = GetLinetypeName(id);
            // The two special records have English names in the drawing and are shown in Russian.
            // GetLineTypeId compares with the same two Russian words, so both places must change
            // together.
            m_strTypeName = name == L"ByBlock"   ? CString(L"ПоБлоку")
                            : name == L"ByLayer" ? CString(L"ПоСлою")
                                                 : name;
            m_bVaries = 0;
        }
        OnEndEdit();
    }
    m_bButtonPressed = 0;
    Invalidate();
}

ZcDbObjectId CTqUiPropLineType::GetLineTypeId() {
    CTqUiPropManager* grid = m_pOwner;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!grid || !db) return ZcDbObjectId();
    const std::wstring name = m_strTypeName.str();
    ZcDbLinetypeTable* table = nullptr;
    // By layer is answered by the database directly, before any table is opened, so there is
    // nothing to close on this path.
    if (wc::compareNoCase(name, L"ПоСлою") == 0) return db->byLayerLinetype();
    bool loadedNow = false;
    std::wstring wanted = name;
    if (wc::compareNoCase(name, L"ПоБлоку") == 0) {
        wanted = L"ByBlock";
    } else {
        try {
            // A failed load does not end the search: the line type may already be in the drawing,
            // and the table lookup below decides. An exception is treated like a failed load.
            loadedNow = db->loadLineTypeFile(name.c_str(), m_strFileName) == Zcad::eOk;
        } catch (...) {
            loadedNow = false;
        }
    }
    if (db->getLinetypeTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return ZcDbObjectId();
    ZcDbObjectId id;
    if (table->getAt(wanted.c_str(), id) != Zcad::eOk) id = ZcDbObjectId();
    table->close();
    // Only a line type that this call has loaded is reported; one found in the table without
    // loading is just returned.
    if (loadedNow && !id.isNull()) grid->AppendLineType(id);
    return id;
}
