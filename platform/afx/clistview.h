#pragma once
// A view that is a list control: the frame's pane (or any child place) shows
// a report list, reached through GetListCtrl. Made by its run-time class
// like any view (CreateObject), then Create as a child window.
#include "afx/clistctrl.h"

class CListView : public CListCtrl {
    DECLARE_DYNCREATE(CListView)
public:
    CListView() = default;
    // The view as a child of the parent at the rectangle; report style is added.
    BOOL Create(CWnd* pParentWnd, const RECT& rect, UINT nID = kFirstPane,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    CListCtrl& GetListCtrl() const { return *const_cast<CListView*>(this); }
    static constexpr UINT kFirstPane = 0xE900;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    using CListCtrl::Create;
};
