#pragma once
// A combo box of the working drawing's layer names (without those of
// attached references) in which a new name may be typed; an empty text is
// layer "0", and a typed name can be checked against the host's rules.
#include "afx/ccombobox.h"
#include "wincore/cstring.h"

class CTqUiLayerComboBox : public CComboBox {
public:
    CTqUiLayerComboBox() = default;
    ~CTqUiLayerComboBox() override = default;

    // Lists the layers in table order and shows `name` ("0" when empty).
    void Init(const CString& name);
    void SetLayerName(const CString& name);
    // The text, "0" when empty.
    CString GetLayerName();
    // 1 with the text in `name` when it is a valid layer name; otherwise 0,
    // `name` unchanged, a warning (string 1028) when `warn`, and the focus
    // back in the box.
    int GetLayerNameWithCheck(CString& name, int warn);

private:
    CString m_strLayer;
};
