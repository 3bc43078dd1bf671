/*
 * Runs an owner-drawn report list whose cells can be edited in place. Column settings sit in three
 * arrays indexed by column; drawing, clicking and the cursor test hand them to the listcells
 * functions as one Columns value. A left click may open an editor, held in m_pEdit or m_pCombo. A
 * later click, scroll, wheel turn or header drag first calls SaveData, which passes a changed
 * value to ProcessData. A derived class overrides ProcessData and GetListArray to store values and
 * supply choices.
 */
#include "tqbase/ctquilistview.h"

#include "afx/cdc.h"
#include "../internal/tquilistcells.h"
#include "tqbase/ctquilistctrledit.h"
#include "zrx/cm/zcmentitycolor.h"

using tqbase::listcells::Columns;

IMPLEMENT_DYNCREATE(CTqUiListView, CListView)

BEGIN_MESSAGE_MAP(CTqUiListView, CListView)
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CTqUiListView::OnItemchanged)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

#define TQUI_LIST_EDITORS                                                                    \
    tqbase::listcells::Editors {                                                             \
        m_pEdit, m_pCombo,                                                                   \
            [this](int r, int c, CStringArray& a, int& cur) { GetListArray(r, c, a, cur); }, \
            [this](const CString& v, int r, int c) { ProcessData(v, r, c); }                 \
    }

CTqUiListView::~CTqUiListView() {
    // Cancels rather than saves: during destruction a virtual call reaches this class's empty
    // ProcessData, not a derived override.
    tqbase::listcells::cancel(TQUI_LIST_EDITORS);
}

void CTqUiListView::SetColumnParams(int column, int dataType, int editable) {
    SetColumnDataType(column, dataType);
    SetColumnEditables(column, editable);
}
void CTqUiListView::SetColumnDataType(int column, int dataType) {
    tqbase::listcells::store(m_aColumnDataType, column, dataType);
}
void CTqUiListView::SetColumnEditables(int column, int editable) {
    tqbase::listcells::store(m_aColumnEditable, column, editable);
}
void CTqUiListView::SetColumnLower(int column, int lower) {
    tqbase::listcells::store(m_aColumnLower, column, lower);
}
int CTqUiListView::GetColumnDataType(int column) const {
    return Columns::at(m_aColumnDataType, column);
}
int CTqUiListView::IsColumnEditables(int column) const {
    return Columns::at(m_aColumnEditable, column);
}
int CTqUiListView::IsColumnLower(int column) const {
    return Columns::at(m_aColumnLower, column);
}

void CTqUiListView::SaveData() {
    tqbase::listcells::save(TQUI_LIST_EDITORS);
}

void CTqUiListView::CancelData() {
    tqbase::listcells::cancel(TQUI_LIST_EDITORS);
}

void CTqUiListView::SelectAll() {
    // Newly selected rows raise LVN_ITEMCHANGED one by one, so SelectedItemChanged may run once
    // per row.
    for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

// With this default the choice list stays empty, and a click on a choice cell then opens no
// drop-down.
void CTqUiListView::GetListArray(int, int, CStringArray&, int&) {}
void CTqUiListView::SelectedItemChanged(int, int) {}
// An override has to update the cell's text itself, since neither saving an editor nor toggling a
// check box writes it to the list.
void CTqUiListView::ProcessData(CString, int, int) {}

void CTqUiListView::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    tqbase::listcells::drawRow(*this, *lpDrawItemStruct,
                               Columns{m_aColumnDataType, m_aColumnEditable, m_aColumnLower}, true);
}

BOOL CTqUiListView::PreCreateWindow(CREATESTRUCT& cs) {
    // Owner drawing works in report view and is what routes painting to DrawItem.
    cs.style |= LVS_REPORT | LVS_OWNERDRAWFIXED;
    return CListView::PreCreateWindow(cs);
}

BOOL CTqUiListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // An open editor keeps its fixed rectangle, so it is closed before the column edges move under
    // it. The header may send the wide or the ANSI code.
    if (header && (header->code == HDN_BEGINTRACKW || header->code == HDN_BEGINTRACKA)) SaveData();
    return CListView::OnNotify(wParam, lParam, pResult);
}

BOOL CTqUiListView::OnEraseBkgnd(CDC* pDC) {
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, zcedGetRGB(253));
    return 1;
}

BOOL CTqUiListView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest == HTCLIENT &&
        tqbase::listcells::setEditCursor(
            *this, Columns{m_aColumnDataType, m_aColumnEditable, m_aColumnLower}))
        return TRUE;
    return CListView::OnSetCursor(pWnd, nHitTest, message);
}

void CTqUiListView::OnLButtonDown(UINT nFlags, CPoint point) {
    // Must come before click, which stores a new editor pointer without looking at the old one.
    SaveData();
    tqbase::listcells::click(*this, point,
                             Columns{m_aColumnDataType, m_aColumnEditable, m_aColumnLower}, true,
                             TQUI_LIST_EDITORS);
    CListView::OnLButtonDown(nFlags, point);
    // The base handler gives the focus to the list, so a fresh editor takes it back afterwards.
    if (m_pEdit)
        m_pEdit->SetFocus();
    else if (m_pCombo)
        m_pCombo->SetFocus();
}

void CTqUiListView::OnRButtonDown(UINT nFlags, CPoint point) {
    SaveData();
    CListView::OnRButtonDown(nFlags, point);
}

BOOL CTqUiListView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    SaveData();
    return CListView::OnMouseWheel(nFlags, zDelta, pt);
}

void CTqUiListView::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    SaveData();
    CListView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTqUiListView::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    SaveData();
    CListView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTqUiListView::OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Deselecting a row makes no call, as the new state then lacks the selected bit.
    if (nm->uNewState & LVIS_SELECTED) SelectedItemChanged(nm->iItem, nm->iSubItem);
    *pResult = 0;
}

void CTqUiListView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The high bit of GetKeyState means Ctrl is down now; the key still goes on to the base class.
    if (nChar == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) SelectAll();
    CListView::OnKeyDown(nChar, nRepCnt, nFlags);
}
