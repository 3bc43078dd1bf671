#pragma once
// The popup tree of the tree combo box: shown below the control, it reports
// the item chosen by a click or Enter to the owning dialog (message 1133)
// and to the combo box, and hides on Escape or when it loses the focus.
#include "afx/ctreectrl.h"

class CTqUiTreeComboBox;

class CTqUiTreeComboBoxDrop : public CTreeCtrl {
    DECLARE_DYNCREATE(CTqUiTreeComboBoxDrop)
public:
    // WM_USER + 109: wParam the item chosen.
    static constexpr UINT kChoiceMessage = WM_USER + 109;

    CTqUiTreeComboBoxDrop() = default;

    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                  LPVOID lpParam = nullptr) override;
    using CTreeCtrl::CreateEx;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void Init(CTqUiTreeComboBox* owner) { m_pOwner = owner; }
    void Display(CRect rect);
    int SelectItem(HTREEITEM item);
    void ExpandAll(UINT code);
    void Inform();
    void HideAndInform();

    int m_bSelectFolder = 0;
    HTREEITEM m_hPending = nullptr;
    CTqUiTreeComboBox* m_pOwner = nullptr;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newWnd);

    DECLARE_MESSAGE_MAP()
};
