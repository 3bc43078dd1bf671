#pragma once
// A property row holding a font, chosen with the font dialog from its "..."
// button; the row shows the face name.
#include "tqbase/ctquiprop.h"

class CTqUiPropFont : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropFont)
public:
    CTqUiPropFont(const CString& name, LOGFONTW& font, DWORD flags = 0,
                  const wchar_t* description = nullptr, DWORD data = 0);
    ~CTqUiPropFont() override = default;

    void OnClickButton(CPoint point) override;
    TqUiPropType GetType() const override { return kFont; }
    CTqUiProp* GetCopy() override;
    LOGFONTW* GetLogFont() { return &m_lf; }

protected:
    // Every attribute equal, the face name exactly; false for a null font.
    static bool CompareFonts(const LOGFONTW* a, const LOGFONTW* b);

    LOGFONTW m_lf{};
    DWORD m_dwFlags = 0;
};
