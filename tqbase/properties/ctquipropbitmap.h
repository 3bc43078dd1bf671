#pragma once
// A property row switching between two images: each edit start flips the
// state and tells the grid's owner.
#include "tqbase/ctquiprop.h"

class CTqUiPropBitmap : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropBitmap)
public:
    explicit CTqUiPropBitmap(const CString& name, const wchar_t* description = nullptr,
                             DWORD data = 0);
    ~CTqUiPropBitmap() override = default;

    // The image of state 1 (`on`) or 0 from a bitmap resource (of the module
    // that holds it when `module` is null) or a ".bmp" file (a bare name lies
    // in the host program's folder). FALSE, and the old image kept, when it
    // cannot be loaded.
    BOOL SetImage(UINT id, HINSTANCE module, BOOL on);
    BOOL SetImage(const CString& file, BOOL on);
    // The image of the state, centred in the cell.
    void OnDrawValue(CDC* pDC, CRect rect) override;
    int GetState() const { return m_nState; }
    void SetState(int state);

    void OnDrawButton(CDC*, CRect) override {}
    // Each edit start flips the state and tells the owner (WM_USER + 105).
    BOOL OnEdit(POINT* point) override;
    void OnClickButton(CPoint) override {}
    TqUiPropType GetType() const override { return kBitmap; }
    CTqUiProp* GetCopy() override;

protected:
    CBitmap m_bmpOn;
    CBitmap m_bmpOff;
    int m_nState = 1;
};
