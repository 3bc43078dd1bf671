#pragma once
// The common base of the numeric edits: a caption that names the value in
// messages (kept between double quotes), the variable mode in which the
// unset value of several differing objects shows as "*VAR*", and the hooks
// the dialog containers call when the edit loses the focus. The edit does
// not validate itself: its container calls ValidateValue.
#include "wincore/cstring.h"
#include "zrx/ui/zcuiedit.h"

class CTqUiNumericEdit : public CZcUiEdit {
    DECLARE_DYNAMIC(CTqUiNumericEdit)
public:
    // The unset value of the real and angle edits.
    static constexpr double kUnsetValue = -1e20;

    CTqUiNumericEdit();

    // Stores the variable mode and shows the value again.
    void SetVarEnabled(int enabled);
    int IsVarEnabled() const { return m_bVarEnabled; }
    CString GetCaption() const { return m_strCaption; }
    CString GetVarText() const { return m_strVarText; }

    // The message box of the module, with the warning icon.
    virtual void DisplayError(CString& message);
    virtual CString GetToolTip();
    // 1 when the typed text is accepted, 0 when it is refused.
    virtual int ValidateValue();
    // Shows the value; the base only clears the modified flag.
    virtual void DisplayText();

protected:
    // Stores the caption between double quotes (a quote already there is kept).
    void SetCaption(const CString& caption);
    // The window text without the modified flag.
    void ShowText(const CString& text);
    CString ReadText() const;
    // A refused entry: the message, the last accepted value shown again, the
    // focus back with the whole text selected.
    void Refuse(CString message);

    CString m_strCaption;
    CString m_strVarText;
    int m_bVarEnabled = 0;
};
