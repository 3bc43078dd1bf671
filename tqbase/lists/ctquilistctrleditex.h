#pragma once
// The in-place editors of the extended list: an edit box and a combo box,
// children of the list with id 0, that hand Enter, Tab, Esc and the loss of
// the focus to the list and delete themselves when their window is gone.
#include "afx/ccombobox.h"
#include "afx/cedit.h"
#include "wincore/cstring.h"

class CTqUiListCtrlEditEx : public CEdit {
public:
    CTqUiListCtrlEditEx() = default;
    ~CTqUiListCtrlEditEx() override;
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nItem = -1;
    int m_nColumn = -1;
    int m_bDetached = 0;
    int m_bChanged = 0;

protected:
    void PostNcDestroy() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnChange();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

class CTqUiListCtrlComboEx : public CComboBox {
public:
    CTqUiListCtrlComboEx() = default;
    ~CTqUiListCtrlComboEx() override;
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nItem = -1;
    int m_nColumn = -1;
    int m_bDetached = 0;
    int m_bChanged = 0;
    int m_bSaveOnKillFocus = 1;

protected:
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSelEndOk();
    void OnEditChange();
    void OnCloseUpKillFocus();
    void OnKillFocus(CWnd* pNewWnd);
    // Hides the editor and hands the key to the list.
    bool HandleKey(UINT vk);
    DECLARE_MESSAGE_MAP()
};
