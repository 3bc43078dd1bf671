#pragma once
// A bitmap button holding a full host colour (index, true colour or colour
// book) shown as a swatch and its name ("*VAR*" for a value that differs
// between objects); a click opens the host's colour dialog and tells the
// owner with WM_USER + 100 (the button in wParam) after a new choice.
#include "tqbase/ctquibitmapbutton.h"
#include "zrx/cm/zcmcolor.h"

class CTqUiTrueColorButton : public CTqUiBitmapButton {
    DECLARE_DYNAMIC(CTqUiTrueColorButton)
public:
    static constexpr UINT kColorChanged = WM_USER + 100;
    static constexpr const wchar_t* kVaries = L"*VAR*";

    CTqUiTrueColorButton();
    ~CTqUiTrueColorButton() override;

    // Negative or above 257 becomes by layer, 257 by block.
    void SetColorIndex(int index);
    int GetColorIndex() const { return m_color.colorIndex(); }
    void SetTrueColor(const ZcCmColor& color);
    ZcCmColor GetTrueColor() const { return m_color; }
    // Without meta colours, by layer and by block become index 1.
    void SetAllowMetaColor(int allow);
    int IsAllowMetaColor() const { return m_nAllowMetaColor; }
    void SetVarValue(int varies);
    int IsVarValue() const { return m_nVarValue; }
    // Localized names, "*VAR*", "257", index and "R,G,B" names, "book|colour";
    // anything else by layer.
    void SetColorString(const CString& text);
    CString GetColorString() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnBnClicked();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void UpdateText();
    void Repaint();

    ZcCmColor m_color;
    int m_nAllowMetaColor = 1;
    int m_nVarValue = 0;
};
