#pragma once
// A property row for an integer chosen in a range with a two-arrow stepper,
// where chosen values are shown by names (aliases); with an empty range the
// stepper walks through the row's options instead.
#include "tqbase/ctquiprop.h"
#include "zrx/rx/zcarray.h"

class CTqUiPropAliasRange : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropAliasRange)
public:
    CTqUiPropAliasRange(const CString& name, long value, long minimum, long maximum,
                        const wchar_t* description = nullptr, DWORD data = 0);
    ~CTqUiPropAliasRange() override = default;

    // The first alias of a value stays.
    void AppendRangeString(long value, const CString& alias);

    CString FormatProperty() override;
    BOOL OnUpdateValue() override;
    void OnClickButton(CPoint point) override;
    BOOL OnDblClick(CPoint point) override;

protected:
    // An alias text becomes its value ("%ld"); any other text stays.
    CString ValueText(const CString& text) const;
    CString CurrentText();

    ZcArray<long> m_arrValues = ZcArray<long>(0, 8);
    ZcArray<CString> m_arrAliases = ZcArray<CString>(0, 8);
};
