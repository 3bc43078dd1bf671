#pragma once
// The older editable report list: rows in fixed colours of the host's colour
// index, columns with a data type (0 text, 1 list, 3 check box), an editable
// flag and a "lower" flag that fixes row 0, and the in-place editors
// CTqUiListCtrlEdit and CTqUiListCtrlCombo. Values go to ProcessData only.
#include "afx/cdwordarray.h"
#include "afx/clistctrl.h"
#include "afx/cstringarray.h"
#include "wincore/cstring.h"

class CTqUiListCtrlEdit;
class CTqUiListCtrlCombo;

class CTqUiListCtrl : public CListCtrl {
public:
    CTqUiListCtrl() = default;
    ~CTqUiListCtrl() override;

    void SetColumnParams(int column, int dataType, int editable);
    void SetColumnDataType(int column, int dataType);
    void SetColumnEditables(int column, int editable);
    void SetColumnLower(int column, int lower);
    int GetColumnDataType(int column) const;
    int IsColumnEditables(int column) const;
    int IsColumnLower(int column) const;
    void CancelData();
    void SelectAll();
    void SaveData();

    virtual void GetListArray(int item, int column, CStringArray& list, int& current);
    virtual void ShowSelected();
    virtual void SelectedItemChanged(int item, int column);
    virtual void ProcessData(CString value, int item, int column);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    CTqUiListCtrlEdit* GetEditor() const { return m_pEdit; }
    CTqUiListCtrlCombo* GetComboEditor() const { return m_pCombo; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    CDWordArray m_aColumnDataType;
    CDWordArray m_aColumnEditable;
    CDWordArray m_aColumnLower;
    CTqUiListCtrlEdit* m_pEdit = nullptr;
    CTqUiListCtrlCombo* m_pCombo = nullptr;

    DECLARE_MESSAGE_MAP()
};
