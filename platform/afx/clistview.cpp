/*
 * Adds report style on both paths, through this Create and through PreCreateWindow, whatever style
 * the caller gave.
 */
#include "afx/clistview.h"

IMPLEMENT_DYNCREATE(CListView, CListCtrl)

BOOL CListView::Create(CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle) {
    return CListCtrl::Create(dwStyle | LVS_REPORT, rect, pParentWnd, nID);
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= LVS_REPORT;
    return CListCtrl::PreCreateWindow(cs);
}
