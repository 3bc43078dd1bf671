#pragma once
// The host's dialog base: a dialog built from the template of a module's
// resources, named for the host's dialog-state storage, that can step aside
// while the user picks in the drawing (BeginEditorCommand) and come back
// (CompleteEditorCommand). The host asks an open dialog with the keep-focus
// message whether it keeps the focus; the base answers yes.
#include <vector>

#include "afx/cdialog.h"
#include "afx/crect.h"
#include "afx/csize.h"
#include "wincore/cstring.h"

// The host's keep-focus message; a non-zero answer keeps the focus in the dialog.
inline constexpr UINT WM_ZCAD_KEEPFOCUS = WM_USER + 0x6D01;

class CZdUiBaseDialog : public CDialog {
    DECLARE_DYNAMIC(CZdUiBaseDialog)
public:
    explicit CZdUiBaseDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr,
                             HINSTANCE hInstance = nullptr);

    // The template is looked up in the resource instance first.
    INT_PTR DoModal() override;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

    // The name under which the host keeps the dialog's state; the run-time
    // class name while none was given.
    void SetDialogName(const wchar_t* name);
    CString GetDialogName() const;
    // "Software\dozuv\Dialogs\<dialog name>", below HKEY_CURRENT_USER.
    CString GetDialogKey() const;

    // Hands the drawing to the user: the dialog is hidden and its owner
    // enabled, so that prompts and picks of the command line run; a second
    // call before CompleteEditorCommand does nothing.
    void BeginEditorCommand();
    // Takes the drawing back: the owner of a modal dialog is disabled again
    // and, with restoreDialog, the dialog shown.
    void CompleteEditorCommand(BOOL restoreDialog = TRUE);
    BOOL EditorCommandActive() const { return m_bEditorCommand; }

    // How a control follows the dialog's size: by `percent` of the change it
    // moves right (0x01) or down (0x02), or grows wider (0x10) or taller
    // (0x20). A control may have several rules; they add up. The control's
    // place when its first rule is set is where the changes are counted from.
    void SetControlProperty(int id, DWORD flags, int percent);

    HINSTANCE m_hResourceInstance = nullptr;
    CWnd* m_pParent = nullptr;

protected:
    LRESULT OnZcadKeepFocus(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);

private:
    struct ControlRule {
        int id;
        DWORD flags;
        int percent;
    };
    struct ControlPlace {
        int id;
        CRect rect;
    };
    CString m_dialogName;
    bool m_bEditorCommand = false;
    std::vector<ControlRule> m_controlRules;
    std::vector<ControlPlace> m_controlPlaces;
    CSize m_sizeAtRules{0, 0};

    DECLARE_MESSAGE_MAP()
};
