/*
 * Declares a row that stores its weight as one integer, fills it from the constructor,
 * SetLineWeight or the button, and formats it as text on demand.
 */
#pragma once
// A property row holding a line weight, chosen with the line weight picker.
#include "tqbase/ctquiprop.h"

class CTqUiPropLineWeight : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropLineWeight)
public:
    CTqUiPropLineWeight(const CString& name, int weight, int offerByBlockByLayer = 1,
                        const wchar_t* description = nullptr, DWORD data = 0);
    ~CTqUiPropLineWeight() override = default;

    int GetLineWeight();
    void SetLineWeight(int weight);

    CString FormatProperty() override;
    void OnClickButton(CPoint point) override;
    TqUiPropType GetType() const override { return kLineWeight; }
    CTqUiProp* GetCopy() override;

protected:
    int m_nLineWeight = -3;
    // Passed on to the picker and to copies; nothing else in this class reads it.
    int m_bOfferByBlockByLayer = 1;
};
