#pragma once
// The rows of the tree-list control: a tree view whose item texts hold the
// cells. It keeps the selected cell and, with row multi-select on, the
// selected rows in selection order with the anchor of Shift ranges.
#include "afx/ctreectrl.h"
#include "wincore/winuser.h"
#include "zrx/rx/zcarray.h"

class CTqUiTreeListCtrl;

// The background-image description the tree keeps for its owner.
struct LVBKIMAGEW {
    ULONG ulFlags = 0;
    HBITMAP hbm = nullptr;
    LPWSTR pszImage = nullptr;
    UINT cchImageMax = 0;
    int xOffsetPercent = 0;
    int yOffsetPercent = 0;
};

class CTqUiTreeChildCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CTqUiTreeChildCtrl)
public:
    CTqUiTreeChildCtrl();
    ~CTqUiTreeChildCtrl() override;

    HTREEITEM GetSelectedItem() const;
    void SetSelectedItem(HTREEITEM item);
    void ClearSelection();
    BOOL IsItemSelected(HTREEITEM item) const;
    void GetSelectedItemsArray(ZcArray<HTREEITEM>& items) const;
    void SetRowMultiSelect(int on) { m_bRowMultiSelect = on; }
    int IsRowMultiSelect() const { return m_bRowMultiSelect; }
    int GetSelectedColumn() const { return m_nSelectedColumn; }
    int IsImageButtonHit() const { return m_bImageButton; }
    HTREEITEM GetAnchorItem() const { return m_hAnchor; }
    BOOL SetBkImage(LVBKIMAGEW* image);
    BOOL GetBkImage(LVBKIMAGEW* image) const;
    int OnToolTipNeedText(UINT, NMHDR*, LRESULT*) { return 0; }

protected:
    friend class CTqUiTreeListCtrl;
    BOOL CheckHit(CPoint point) const;
    void OnSelChanged();
    void SelectItems(HTREEITEM first, HTREEITEM second);
    void markSelected();

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnTimer(UINT_PTR) {}
    DECLARE_MESSAGE_MAP()

private:
    LVBKIMAGEW m_bkImage;
    HTREEITEM m_hSelected = nullptr;
    int m_nSelectedColumn = -1;
    int m_bImageButton = 0;
    ZcArray<HTREEITEM> m_arrSelected;
    HTREEITEM m_hAnchor = nullptr;
    CTqUiTreeListCtrl* m_pOwner = nullptr;
    int m_bRowMultiSelect = 0;
};
