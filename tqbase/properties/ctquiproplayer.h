#pragma once
// A property row holding a layer, chosen in the layer choice dialog; a null
// layer means "by block".
#include "tqbase/ctquiprop.h"
#include "zrx/db/zdbobjectid.h"

class CTqUiPropLayer : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropLayer)
public:
    CTqUiPropLayer(const CString& name, ZcDbObjectId layer, int offerByBlock = 1,
                   int otherDrawings = 0, int allowCreate = 1, const wchar_t* description = nullptr,
                   DWORD data = 0);
    ~CTqUiPropLayer() override = default;

    // The layer record's name; "Error id" when it cannot be opened.
    static CString LayerNameFromId(ZcDbObjectId id);
    ZcDbObjectId GetPropLayerId() const { return m_idLayer; }
    CString GetLayerName() const { return m_strLayerName; }
    bool IsByBlock() const { return m_idLayer.isNull(); }
    void SetLayer(ZcDbObjectId layer);
    void UpdateLabels(int offerByBlock, int otherDrawings, int allowCreate, BOOL redraw);
    // 1 while the layer dialog of this row is open.
    int IsDialogOpen() const { return m_bDialogOpen; }

    CString FormatProperty() override;
    void OnClickButton(CPoint point) override;
    TqUiPropType GetType() const override { return kLayer; }
    CTqUiProp* GetCopy() override;

protected:
    CString m_strLayerName;
    int m_bDialogOpen = 0;
    CString m_strByBlockLabel = L"ПоБлоку";
    ZcDbObjectId m_idLayer;
    int m_bOfferByBlock = 1;
    int m_bOtherDrawings = 0;
    int m_bAllowCreate = 1;
};
