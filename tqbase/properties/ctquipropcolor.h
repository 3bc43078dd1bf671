#pragma once
// A property row holding a host colour, drawn with a swatch; its button opens
// the host's colour dialog.
#include "tqbase/ctquiprop.h"
#include "zrx/cm/zcmcolor.h"

class CTqUiPropColor : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropColor)
public:
    CTqUiPropColor(const CString& name, const ZcCmColor& color, int allowMetaColor = 1,
                   const wchar_t* description = nullptr, DWORD data = 0);
    CTqUiPropColor(const CString& name, const DWORD& rgb, int allowMetaColor = 1,
                   const wchar_t* description = nullptr, DWORD data = 0);
    ~CTqUiPropColor() override = default;

    COLORREF GetColor(int unused = 0);
    ZcCmColor GetAcadColor();
    // The colour of an RGB value, named "%i,%i,%i".
    void SetColor(DWORD rgb);
    void SetColor(ZcCmColor color);
    // White for by layer and by block, the palette's colour for an index.
    static DWORD AcadToRGB(ZcCmColor color);

    void OnDrawValue(CDC* pDC, CRect rect) override;
    void OnClickButton(CPoint point) override;
    // A typed colour: an edit right of the swatch, never a list.
    BOOL OnEdit(POINT* point) override;
    CString FormatProperty() override;
    BOOL OnUpdateValue() override;
    TqUiPropType GetType() const override { return kColor; }
    CTqUiProp* GetCopy() override;

protected:
    CTqUiPropColor* Innermost();
    void Changed();

    int m_bAllowMetaColor = 1;
    COLORREF m_crColor = 0;
    ZcCmColor m_color;
};
