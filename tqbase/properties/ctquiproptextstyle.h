#pragma once
// A property row holding a text style of the drawing, chosen with the text
// style dialog from its "..." button; it shows the style's name.
#include "tqbase/ctquiprop.h"
#include "zrx/db/zdbobjectid.h"

class CTqUiPropTextStyle : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropTextStyle)
public:
    CTqUiPropTextStyle(const CString& name, const ZcDbObjectId& style,
                       const wchar_t* description = nullptr, DWORD data = 0);
    // The id is looked up by name in the current drawing; null without one.
    CTqUiPropTextStyle(const CString& name, const CString& styleName,
                       const wchar_t* description = nullptr, DWORD data = 0);
    ~CTqUiPropTextStyle() override = default;

    ZcDbObjectId GetTextStyle() const { return m_idStyle; }
    CString GetTextStyleName() const { return m_strStyle; }
    void SetTextStyle(ZcDbObjectId style);
    void SetTextStyle(const CString& styleName);

    CString FormatProperty() override;
    void OnClickButton(CPoint point) override;
    TqUiPropType GetType() const override { return kTextStyle; }
    CTqUiProp* GetCopy() override;

protected:
    // The record's name, "error style" when it cannot be opened.
    CString GetStyleName(ZcDbObjectId style);
    // The id of the style named as the row's style name; null when none.
    ZcDbObjectId GetTextStyleId(const CString& ignored);

    CString m_strStyle;
    ZcDbObjectId m_idStyle;
};
