#pragma once
// The host's dialog with its named data: values kept per dialog name under
// the dialog's key of the registry (GetDialogKey), texts and numbers, read
// back exactly as they were set.
#include "zrx/ui/zduibasedialog.h"

class CZdUiDialog : public CZdUiBaseDialog {
    DECLARE_DYNAMIC(CZdUiDialog)
public:
    explicit CZdUiDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr,
                         HINSTANCE hInstance = nullptr);

    // Non-zero when the value was stored.
    BOOL SetDialogData(const wchar_t* valueName, const wchar_t* value);
    BOOL SetDialogData(const wchar_t* valueName, DWORD value);
    // Non-zero when a value of that name and kind exists; the argument is
    // left as it was otherwise.
    BOOL GetDialogData(const wchar_t* valueName, CString& value) const;
    BOOL GetDialogData(const wchar_t* valueName, DWORD& value) const;
};
