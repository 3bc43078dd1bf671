/*
 * Keeps a layer id and its name for a grid row and lets the user change both in a modal layer
 * table. The name is cached beside the id, so FormatProperty needs no database access. Layers and
 * line types that the dialog collects are handed to the grid after it has closed.
 */
#include "tqbase/ctquiproplayer.h"

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "../internal/tqbasemodule.h"
#include "tqbase/ctquipropmanager.h"
#include "tqbase/tqbsdlglayerstable.h"
#include "zrx/db.h"

IMPLEMENT_DYNAMIC(CTqUiPropLayer, CTqUiProp)

CTqUiPropLayer::CTqUiPropLayer(const CString& name, ZcDbObjectId layer, int offerByBlock,
                               int otherDrawings, int allowCreate, const wchar_t* description,
                               DWORD data)
    : CTqUiProp(name, _variant_t(L"0"), description, data),
      m_strLayerName(LayerNameFromId(layer)),
      m_idLayer(layer),
      m_bOfferByBlock(offerByBlock),
      m_bOtherDrawings(otherDrawings),
      m_bAllowCreate(allowCreate) {
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
    m_bLayerRow = 1;
}

CTqUiProp* CTqUiPropLayer::GetCopy() {
    auto* copy = new CTqUiPropLayer(m_strName, m_idLayer, m_bOfferByBlock, m_bOtherDrawings,
                                    m_bAllowCreate, m_strDescription, m_dwData);
    // The label is not a constructor argument, so it has to be carried over by hand.
    copy->m_strByBlockLabel = m_strByBlockLabel;
    SetCopy(copy);
    return copy;
}

CString CTqUiPropLayer::LayerNameFromId(ZcDbObjectId id) {
    ZcDbLayerTableRecord* record = nullptr;
    // The tests run in order: a null id is never opened, and the record is used only after a
    // successful open.
    if (id.isNull() || zcdbOpenObject(record, id, ZcDb::kForRead) != Zcad::eOk || !record)
        return CString(L"Error id");
    const ZCHAR* name = nullptr;
    // The name points into the record, so it is copied before close. A record left open for
    // reading would block later attempts to open it for writing.
    CString text = record->getName(name) == Zcad::eOk && name ? CString(name) : CString();
    record->close();
    return text;
}

void CTqUiPropLayer::SetLayer(ZcDbObjectId layer) {
    // The first sub value takes the layer too and passes it to its own first sub value, down the
    // whole chain.
    if (GetSubValuesCount() > 0)
        if (auto* first = dynamic_cast<CTqUiPropLayer*>(GetSubValue(0))) first->SetLayer(layer);
    m_idLayer = layer;
    m_strLayerName = LayerNameFromId(layer);
    m_bVaries = 0;
    Invalidate();
}

void CTqUiPropLayer::UpdateLabels(int offerByBlock, int otherDrawings, int allowCreate,
                                  BOOL redraw) {
    m_bOfferByBlock = offerByBlock;
    m_bOtherDrawings = otherDrawings;
    m_bAllowCreate = allowCreate;
    if (redraw && m_pOwner) Invalidate();
}

CString CTqUiPropLayer::FormatProperty() {
    // Differing values win over the id. A null id is treated as by block, so the cached "Error id"
    // text does not appear for it.
    if (m_bVaries) return CTqUiPropManager::GetVariesItemText();
    if (!m_idLayer.isNull()) return m_strLayerName;
    // In a grid the grid's label for "by block" is shown.
    return m_pOwner ? m_pOwner->GetByBlockLabel() : m_strByBlockLabel;
}

void CTqUiPropLayer::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    CAfxResourceScope resources(tqbase::moduleInstance());
    m_bDialogOpen = 1;
    m_bButtonPressed = 1;
    grid->Invalidate();
    ::ReleaseCapture();
    // Both arrays live outside the dialog's block, because the dialog gets pointers to them and
    // they are read after it is gone.
    ZcArray<ZcDbObjectId> layers(0, 8);
    ZcArray<ZcDbObjectId> lineTypes(0, 8);
    {
        TqBsDlgLayersTable dialog(grid);
        dialog.m_idSelected = m_idLayer;
        dialog.m_bOfferByBlock = m_bOfferByBlock;
        dialog.m_bAllowSourceChange = m_bOtherDrawings;
        dialog.m_bAllowCreate = m_bAllowCreate;
        dialog.m_pCreatedLayers = &layers;
        dialog.m_pLoadedLineTypes = &lineTypes;
        dialog.m_nGridStyle = grid->IsAcadStyle() ? 1 : 0;
        dialog.m_nGridLook = grid->IsVSDotNetLook() ? 1 : 0;
        if (dialog.DoModal() == IDOK) {
            m_idLayer = dialog.m_idSelected;
            m_strLayerName = dialog.m_strLayerName;
            m_bVaries = 0;
            OnEndEdit();
        }
    }
    m_bButtonPressed = 0;
    Invalidate();
    // Reached after OK and Cancel alike, so whatever the dialog put into the arrays gets to the
    // grid even when the choice was dropped. m_bDialogOpen stays 1 until both loops are done.
    for (int i = 0; i < lineTypes.length(); ++i) grid->AppendLineType(lineTypes[i]);
    for (int i = 0; i < layers.length(); ++i) grid->AppendLayer(layers[i]);
    m_bDialogOpen = 0;
}
