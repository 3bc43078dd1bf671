#pragma once
// A list view for document and form windows with the plain list's cells and
// in-place editors: text cells get an edit box, choice cells a drop-down
// list, check-box cells toggle on a click; a derived class gives the choices
// and takes the values.
#include "afx/cdwordarray.h"
#include "afx/clistview.h"
#include "afx/cstringarray.h"
#include "wincore/cstring.h"

class CTqUiListCtrlEdit;
class CTqUiListCtrlCombo;

class CTqUiListView : public CListView {
    DECLARE_DYNCREATE(CTqUiListView)
public:
    CTqUiListView() = default;
    ~CTqUiListView() override;

    void SetColumnParams(int column, int dataType, int editable);
    int GetColumnDataType(int column) const;
    void SetColumnDataType(int column, int dataType);
    int IsColumnEditables(int column) const;
    void SetColumnEditables(int column, int editable);
    int IsColumnLower(int column) const;
    void SetColumnLower(int column, int lower);
    void SelectAll();
    void SaveData();
    void CancelData();

    virtual void GetListArray(int row, int column, CStringArray& items, int& selected);
    virtual void SelectedItemChanged(int item, int subItem);
    virtual void ProcessData(CString value, int row, int column);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    CTqUiListCtrlEdit* GetEditor() const { return m_pEdit; }
    CTqUiListCtrlCombo* GetComboEditor() const { return m_pCombo; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult);

    CDWordArray m_aColumnDataType;
    CDWordArray m_aColumnEditable;
    CDWordArray m_aColumnLower;
    CTqUiListCtrlEdit* m_pEdit = nullptr;
    CTqUiListCtrlCombo* m_pCombo = nullptr;

    DECLARE_MESSAGE_MAP()
};
