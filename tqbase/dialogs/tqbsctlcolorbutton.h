#pragma once
// A colour swatch of the colour dialog: an owner-drawn button in a sunken
// frame showing a colour index, "BL", "BB" or "BE" for the logical colours,
// or a cross for a value that is no colour.
#include "afx/cbutton.h"

class TqBsCtlColorButton : public CButton {
public:
    TqBsCtlColorButton();
    ~TqBsCtlColorButton() override = default;

    int GetColor() const { return m_nColor; }
    // Stores the colour and repaints at once.
    void SetColor(int color);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual void DrawSunkenFrame();

protected:
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    void ReadSystemColors();

    COLORREF m_crHighlight = 0;
    COLORREF m_crLight = 0;
    COLORREF m_crDarkShadow = 0;
    COLORREF m_crShadow = 0;
    COLORREF m_crFace = 0;
    int m_nColor = 0;
};
