#pragma once
// A button holding a colour index or a logical colour (256 by layer, 0 by
// block, 257 by entity), drawn as a swatch and its name in a raised frame; a
// click opens the module's colour dialog and tells the owner with
// WM_USER + 100 (the colour in wParam) after a choice.
#include "afx/cbutton.h"

class CTqUiColorButton : public CButton {
public:
    static constexpr UINT kColorChanged = WM_USER + 100;

    CTqUiColorButton();
    ~CTqUiColorButton() override;

    // 0 to 257, anything else becomes 256; repaints at once.
    void SetColor(int color);
    int GetColor() const { return m_nColor; }
    // Without logical colours a logical value becomes 1; no repaint.
    void EnableLogical(int enable);
    // Without by entity, 257 becomes 256; no repaint.
    void EnableByEntity(int enable);
    int IsLogicalEnabled() const { return m_nAllowLogical; }
    int IsByEntityEnabled() const { return m_nAllowByEntity; }
    // The name shown for the current value.
    CString ColorText() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual void DrawRisenBorder(CRect& rect);
    virtual void DrawSunkenBorder(CRect& rect);

protected:
    void OnSysColorChange();
    void OnClicked();
    void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()

private:
    void ReadSystemColors();
    void DrawBorder(CRect& rect, bool risen);

    COLORREF m_crHighlight = 0;
    COLORREF m_crLight = 0;
    COLORREF m_crDarkShadow = 0;
    COLORREF m_crShadow = 0;
    COLORREF m_crFace = 0;
    int m_nColor = 256;
    int m_nAllowLogical = 1;
    int m_nAllowByEntity = 0;
};
