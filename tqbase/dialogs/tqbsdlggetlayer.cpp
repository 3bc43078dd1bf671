/*
 * Lets the user describe a new layer in a property grid and creates it in m_pDatabase.
 * OnInitDialog builds one group of rows from the member values; OnOK reads the rows back into the
 * members, checks the name, locks the document and adds the record. A forbidden or duplicate name
 * shows a message and leaves the dialog open, while a database failure cancels it. The new layer's
 * ID reaches m_idCreated on success alone.
 */
#include "tqbase/tqbsdlggetlayer.h"

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "../internal/tqbasemodule.h"
#include "../internal/tqbaseresources.h"
#include "../internal/tqbsmessagebox.h"
#include "tqbase/ctquipropcolor.h"
#include "tqbase/ctquiproplinetype.h"
#include "tqbase/ctquiproplineweight.h"
#include "tqbase/tqbsfunctions.h"
#include "zrx/ap.h"
#include "zrx/db.h"

IMPLEMENT_DYNAMIC(TqBsDlgGetLayer, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgGetLayer, CTqUiDialog)
ON_BN_CLICKED(IDOK, &TqBsDlgGetLayer::OnOK)
END_MESSAGE_MAP()

namespace {

// The indexes of the rows within the group. They must follow the order of the rows array in
// OnInitDialog, or OnOK reads the wrong row.
enum Row { kName, kColor, kLineType, kLineWeight, kLock, kOn, kFreeze, kPlotStyle, kPlot };

// Returns the row at the index, or its first sub-value if it has any. A missing group or row gives
// null.
CTqUiProp* rowAt(CTqUiProp* group, int index) {
    CTqUiProp* master = group ? group->GetSubProp(index) : nullptr;
    return master && master->GetSubValuesCount() > 0 ? master->GetSubValue(0) : master;
}

// A missing row or a value that is not a boolean counts as no.
bool yes(CTqUiProp* row) {
    const _variant_t v = row ? row->GetValue() : _variant_t();
    return v.vt == VT_BOOL && v.boolVal != VARIANT_FALSE;
}

// Releases a document lock taken for the layer on every path.
class DocumentLock {
public:
    explicit DocumentLock(ZcDbDatabase* db) {
        ZcApDocument* doc = db && zcDocManager ? zcDocManager->document(db) : nullptr;
        // Locks just when the document reports no lock of its own. m_doc is set after a successful
        // lock, so the destructor never releases a lock taken elsewhere.
        if (doc && (doc->myLockMode() == ZcAp::kNone || doc->myLockMode() == ZcAp::kNotLocked) &&
            zcDocManager->lockDocument(doc, ZcAp::kWrite, L"Создание слоя", L"Создание слоя",
                                       true) == Zcad::eOk)
            m_doc = doc;
    }
    ~DocumentLock() {
        if (m_doc) zcDocManager->unlockDocument(m_doc);
    }
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

private:
    ZcApDocument* m_doc = nullptr;
};

}  // namespace

TqBsDlgGetLayer::TqBsDlgGetLayer() : CTqUiDialog(kTemplate, nullptr, nullptr) {
    SetDialogName(L"TqBase-TqBsDlgGetLayer");
    m_color.setColorIndex(7);
}

INT_PTR TqBsDlgGetLayer::DoModal() {
    // Stays in scope until the dialog has closed, so resources are looked up in this module for
    // the whole run.
    CAfxResourceScope resources(tqbase::moduleInstance());
    return CTqUiDialog::DoModal();
}

BOOL TqBsDlgGetLayer::OnInitDialog() {
    CTqUiDialog::OnInitDialog();
    m_ctrlGrid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(15, 15, 422, 220), this, kGrid);
    m_ctrlGrid.EnableHeaderCtrl(TRUE, L"Property", L"Name");
    m_ctrlGrid.SetRowName(0, L"Свойства");
    m_ctrlGrid.SetRowName(1, L"Значения");
    m_ctrlGrid.SetVSDotNetLook(m_nGridLook);
    m_ctrlGrid.SetAcadStyle(m_nGridStyle);
    m_ctrlGrid.SetAlphabeticMode(TRUE);
    m_ctrlGrid.SetListStyle(TRUE);
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    auto* group = new CTqUiProp(L"General", &m_ctrlGrid);
    m_ctrlGrid.AddProperty(group);
    auto* plotStyle = new CTqUiProp(L"Стиль печати", _variant_t(L"Стиль печати"));
    // The on/off row shows the opposite of m_bOff, and OnOK turns it back: a layer that is off
    // appears as False here and is read as off again.
    CTqUiProp* rows[] = {
        new CTqUiProp(L"Имя слоя", _variant_t(m_strName.GetString())),
        new CTqUiPropColor(L"Цвет", m_color),
        new CTqUiPropLineType(L"Тип линии",
                              working ? working->continuousLinetype() : ZcDbObjectId()),
        new CTqUiPropLineWeight(L"Вес линии", m_nLineWeight),
        new CTqUiProp(L"Блокировка", _variant_t(m_bLocked)),
        new CTqUiProp(L"Вкл", _variant_t(!m_bOff)),
        new CTqUiProp(L"Заморозить на всех ВЭ", _variant_t(m_bFrozen)),
        plotStyle,
        new CTqUiProp(L"Печать", _variant_t(m_bPlottable)),
    };
    for (CTqUiProp* row : rows) group->AddSubItem(row, FALSE);
    plotStyle->Enable(FALSE);
    group->Expand(TRUE);
    m_ctrlGrid.AdjustLayout();
    return FALSE;
}

void TqBsDlgGetLayer::OnOK() {
    CTqUiProp* group = m_ctrlGrid.GetPropertyCount() > 0 ? m_ctrlGrid.GetProperty(0) : nullptr;
    if (!group || group->GetSubPropsCount() == 0) return;
    m_strName = rowAt(group, kName)->FormatProperty();
    // Checked before the database is touched. Returning without EndDialog keeps the dialog open,
    // so the user can correct the name.
    if (m_strName.FindOneOf(kForbidden) >= 0) {
        CString text;
        text.Format(
            L"%s\n\n%s\n%s",
            static_cast<const wchar_t*>(tqbsLoadString(tqbase::res::kBadLayerNameChars)),
            static_cast<const wchar_t*>(tqbsLoadString(tqbase::res::kLayerNameForbidden)),
            static_cast<const wchar_t*>(tqbsLoadString(tqbase::res::kLayerNameForbiddenChars)));
        tqbsMessageBox(text, MB_ICONWARNING);
        return;
    }
    if (auto* color = dynamic_cast<CTqUiPropColor*>(rowAt(group, kColor)))
        m_color = color->GetAcadColor();
    // Cleared first, so a type that is not found leaves a null ID and the record keeps its default
    // line type.
    m_idLineType = ZcDbObjectId();
    if (m_pDatabase)
        if (auto* type = dynamic_cast<CTqUiPropLineType*>(rowAt(group, kLineType))) {
            ZcDbLinetypeTable* types = nullptr;
            if (m_pDatabase->getLinetypeTable(types, ZcDb::kForRead) == Zcad::eOk && types) {
                ZcDbObjectId id;
                // The row was filled from the working database, which need not be m_pDatabase.
                // Object IDs belong to one database, so the type is looked up by name in the
                // target.
                if (types->getAt(type->GetTypeName(), id) == Zcad::eOk) m_idLineType = id;
                types->close();
            }
        }
    if (auto* weight = dynamic_cast<CTqUiPropLineWeight*>(rowAt(group, kLineWeight)))
        m_nLineWeight = weight->GetLineWeight();
    m_bLocked = yes(rowAt(group, kLock));
    m_bOff = !yes(rowAt(group, kOn));
    m_bFrozen = yes(rowAt(group, kFreeze));
    m_bPlottable = yes(rowAt(group, kPlot));
    m_strPlotStyle = rowAt(group, kPlotStyle)->FormatProperty();

    // Declared before the table is opened, so the lock is released after the table and the record
    // are closed, whichever way the method returns.
    DocumentLock lock(m_pDatabase);
    ZcDbLayerTable* table = nullptr;
    if (!m_pDatabase || m_pDatabase->getLayerTable(table, ZcDb::kForWrite) != Zcad::eOk || !table) {
        // Nothing was created: the caller must not take this for a layer.
        OnCancel();
        return;
    }
    if (table->has(m_strName)) {
        // Closed before the message box, so the table is not held open for writing while the user
        // reads it.
        table->close();
        CString text;
        text.Format(L"%s\n\n%s",
                    static_cast<const wchar_t*>(tqbsLoadString(tqbase::res::kBadLayerName)),
                    static_cast<const wchar_t*>(tqbsLoadString(tqbase::res::kLayerNameNotUnique)));
        tqbsMessageBox(text, MB_ICONWARNING);
        return;
    }
    auto* record = new ZcDbLayerTableRecord();
    record->setName(m_strName);
    record->setColor(m_color);
    record->setLineWeight(static_cast<ZcDb::LineWeight>(m_nLineWeight));
    record->setIsPlottable(m_bPlottable);
    record->setIsOff(m_bOff);
    record->setIsLocked(m_bLocked);
    record->setPlotStyleName(m_strPlotStyle);
    record->setIsFrozen(m_bFrozen);
    if (!m_idLineType.isNull()) record->setLinetypeObjectId(m_idLineType);
    ZcDbObjectId id;
    const Zcad::ErrorStatus es = table->add(id, record);
    table->close();
    if (es != Zcad::eOk) {
        // A record that was not added still belongs to this method and must be deleted. After a
        // successful add the database owns it, and it is closed instead.
        delete record;
        OnCancel();
        return;
    }
    // Stored after the add succeeded, so callers can take the ID as that of an existing layer.
    m_idCreated = id;
    record->close();
    EndDialog(IDOK);
}
