#pragma once
// The in-place editors of the plain list and of the list view: an edit box
// and a drop-down list that commit through the parent's SaveData (Enter,
// Tab) or drop through its CancelData (Esc). The parent deletes them.
#include "afx/ccombobox.h"
#include "afx/cedit.h"
#include "wincore/cstring.h"

class CTqUiListCtrlEdit : public CEdit {
public:
    CTqUiListCtrlEdit() = default;
    ~CTqUiListCtrlEdit() override;
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nItem = -1;
    int m_nColumn = -1;
    int m_bListView = 0;  // the parent is a CTqUiListView, else a CTqUiListCtrl
    int m_bChanged = 0;

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnChange();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

class CTqUiListCtrlCombo : public CComboBox {
public:
    CTqUiListCtrlCombo() = default;
    ~CTqUiListCtrlCombo() override;
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Would commit like the edit box; no message reaches it (see the map).
    void OnKillFocus(CWnd* pNewWnd);

    int m_nItem = -1;
    int m_nColumn = -1;
    int m_bListView = 0;
    int m_bChanged = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSelEndOk();
    DECLARE_MESSAGE_MAP()
};
