/*
 * Keeps a line weight as an integer for a grid row, shows it as text and lets the picker change it
 * in place. Reading goes down to the innermost first sub value, while writing reaches this row and
 * its first sub value.
 */
#include "tqbase/ctquiproplineweight.h"

#include "tqbase/ctquipropmanager.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "tqbase/tqbspickers.h"

IMPLEMENT_DYNAMIC(CTqUiPropLineWeight, CTqUiProp)

CTqUiPropLineWeight::CTqUiPropLineWeight(const CString& name, int weight, int offerByBlockByLayer,
                                         const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(L"ByBlock"), description, data),
      m_nLineWeight(weight),
      m_bOfferByBlockByLayer(offerByBlockByLayer) {
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
}

CTqUiProp* CTqUiPropLineWeight::GetCopy() {
    auto* copy = new CTqUiPropLineWeight(m_strName, m_nLineWeight, m_bOfferByBlockByLayer,
                                         m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}

int CTqUiPropLineWeight::GetLineWeight() {
    // With the chain row, value A, value A1 the weight of A1 is returned. The walk stops early
    // where a first sub value is of another class.
    CTqUiPropLineWeight* row = this;
    while (row->GetSubValuesCount() > 0)
        if (auto* first = dynamic_cast<CTqUiPropLineWeight*>(row->GetSubValue(0)))
            row = first;
        else
            break;
    return row->m_nLineWeight;
}

void CTqUiPropLineWeight::SetLineWeight(int weight) {
    // The first sub value is written as well, because GetLineWeight would otherwise go on
    // returning its old weight.
    if (GetSubValuesCount() > 0)
        if (auto* first = dynamic_cast<CTqUiPropLineWeight*>(GetSubValue(0)))
            first->m_nLineWeight = weight;
    m_nLineWeight = weight;
    Invalidate();
}

CString CTqUiPropLineWeight::FormatProperty() {
    return m_bVaries ? CTqUiPropManager::GetVariesItemText()
                     : tqbsLineWeightToString(m_nLineWeight);
}

void CTqUiPropLineWeight::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    m_bButtonPressed = 1;
    grid->Invalidate();
    ::ReleaseCapture();
    // The picker gets the address of the member, so the new weight is already stored when it
    // returns true; only the varies mark and the end of the edit remain.
    if (tqbsGetLineWeight(&m_nLineWeight, m_bOfferByBlockByLayer, nullptr)) {
        m_bVaries = 0;
        OnEndEdit();
    }
    m_bButtonPressed = 0;
    Invalidate();
}
