/*
 * Holds a text style as a pair, database id and name, and keeps both in step: whichever is set,
 * the other is looked up in the drawing. The button runs the style dialog, which works by name, so
 * a choice comes back through the name and its lookup. The name is what the row shows.
 */
#include "tqbase/ctquiproptextstyle.h"

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "../internal/tqbasemodule.h"
#include "tqbase/ctquipropmanager.h"
#include "tqbase/tqbsdlgtextstyles.h"
#include "zrx/ap.h"
#include "zrx/db.h"

IMPLEMENT_DYNAMIC(CTqUiPropTextStyle, CTqUiProp)

namespace {
constexpr const wchar_t* kErrorStyle = L"error style";
}  // namespace

CTqUiPropTextStyle::CTqUiPropTextStyle(const CString& name, const ZcDbObjectId& style,
                                       const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(L"Standart"), description, data), m_idStyle(style) {
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
    m_strStyle = GetStyleName(style);
}

// The name has to be in m_strStyle before GetTextStyleId runs, because the lookup reads that field
// and ignores its argument. SetTextStyle follows the same order.
CTqUiPropTextStyle::CTqUiPropTextStyle(const CString& name, const CString& styleName,
                                       const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(L"Standart"), description, data), m_strStyle(styleName) {
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
    m_idStyle = GetTextStyleId(styleName);
}

CTqUiProp* CTqUiPropTextStyle::GetCopy() {
    auto* copy = new CTqUiPropTextStyle(m_strName, m_strStyle, m_strDescription, m_dwData);
    // Takes the original's id over the one just looked up by name, so both rows hold the same id
    // even when the name is not found.
    copy->m_idStyle = m_idStyle;
    SetCopy(copy);
    return copy;
}

CString CTqUiPropTextStyle::GetStyleName(ZcDbObjectId style) {
    ZcDbTextStyleTableRecord* record = nullptr;
    if (style.isNull() || zcdbOpenObject(record, style, ZcDb::kForRead) != Zcad::eOk || !record)
        return kErrorStyle;
    // The name is copied into text before close, since the pointer belongs to the open record.
    const ZCHAR* name = nullptr;
    CString text =
        record->getName(name) == Zcad::eOk && name ? CString(name) : CString(kErrorStyle);
    record->close();
    return text;
}

ZcDbObjectId CTqUiPropTextStyle::GetTextStyleId(const CString&) {
    if (!zcDocManager || !zcDocManager->curDocument()) return ZcDbObjectId();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ZcDbTextStyleTable* table = nullptr;
    if (!db || db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
        return ZcDbObjectId();
    ZcDbObjectId id;
    if (table->getAt(m_strStyle, id) != Zcad::eOk) id = ZcDbObjectId();
    table->close();
    return id;
}

// An id that cannot be opened is still stored, beside the name "error style".
void CTqUiPropTextStyle::SetTextStyle(ZcDbObjectId style) {
    m_idStyle = style;
    m_strStyle = GetStyleName(style);
    m_bVaries = 0;
}

void CTqUiPropTextStyle::SetTextStyle(const CString& styleName) {
    m_strStyle = styleName;
    m_idStyle = GetTextStyleId(styleName);
    m_bVaries = 0;
}

CString CTqUiPropTextStyle::FormatProperty() {
    return m_bVaries ? CTqUiPropManager::GetVariesItemText() : m_strStyle;
}

void CTqUiPropTextStyle::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    CAfxResourceScope resources(tqbase::moduleInstance());
    m_bButtonPressed = 1;
    grid->Invalidate();
    TqBsDlgTextStyles dialog;
    dialog.m_strStyle = m_strStyle;
    ::ReleaseCapture();
    // Cancel leaves the style alone; the pressed flag is cleared either way.
    if (dialog.DoModal() == IDOK) {
        SetTextStyle(dialog.m_strStyle);
        OnEndEdit();
    }
    m_bButtonPressed = 0;
    Invalidate();
}
