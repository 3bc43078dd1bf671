#pragma once
// A property row holding a line type of the drawing or of a line type file,
// chosen with the line type picker.
#include "tqbase/ctquiprop.h"
#include "zrx/db/zdbobjectid.h"

class CTqUiPropLineType : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropLineType)
public:
    CTqUiPropLineType(const CString& name, ZcDbObjectId lineType, int offerByBlockByLayer = 1,
                      const wchar_t* description = nullptr, DWORD data = 0);
    ~CTqUiPropLineType() override = default;

    // The record's name; empty when it cannot be opened.
    static CString GetLinetypeName(const ZcDbObjectId& id);
    CString GetTypeName();
    CString GetFileName();
    ZcDbObjectId GetLineTypeId();

    CString FormatProperty() override;
    BOOL OnUpdateValue() override;
    void OnClickButton(CPoint point) override;
    TqUiPropType GetType() const override { return kLineType; }
    CTqUiProp* GetCopy() override;

protected:
    CString m_strTypeName;
    CString m_strFileName;
    ZcDbObjectId m_idLineType;
    int m_bOfferByBlockByLayer = 1;
};
