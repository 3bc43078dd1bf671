#pragma once
// A combo box listing the pattern names of the pattern file "zwcadiso.pat"
// of a folder: every line starting with "*" names one pattern, up to the
// first "," or blank.
#include "afx/ccombobox.h"
#include "wincore/cstring.h"

class CTqUiHatchComboBox : public CComboBox {
public:
    static constexpr const wchar_t* kPatternFile = L"zwcadiso.pat";

    CTqUiHatchComboBox() = default;
    ~CTqUiHatchComboBox() override = default;

    // Lists the names of folder + "zwcadiso.pat" (no separator is put in
    // between) and shows `name`; a missing file leaves the list empty.
    void Init(const CString& name, const wchar_t* folder);
};
