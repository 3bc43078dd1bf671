/*
 * A report list that paints its own rows and edits its cells in place. Three arrays, indexed by
 * column, hold the data type, the editable flag and the lower flag, and the shared cell helpers
 * read them for drawing, clicks and the cursor. A click may open an editor, held in m_pEdit or
 * m_pCombo, whose value comes back through the virtual ProcessData. Handlers for clicks, scrolling
 * and column resizing call SaveData first, so that an open editor is committed before its cell
 * moves.
 */
#include "tqbase/ctquilistctrl.h"

#include "afx/cdc.h"
#include "../internal/tquilistcells.h"
#include "tqbase/ctquilistctrledit.h"
#include "zrx/cm/zcmentitycolor.h"

using tqbase::listcells::Columns;

BEGIN_MESSAGE_MAP(CTqUiListCtrl, CListCtrl)
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CTqUiListCtrl::OnItemchanged)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

#define TQUI_LIST_EDITORS                                                                    \
    tqbase::listcells::Editors {                                                             \
        m_pEdit, m_pCombo,                                                                   \
            [this](int r, int c, CStringArray& a, int& cur) { GetListArray(r, c, a, cur); }, \
            [this](const CString& v, int r, int c) { ProcessData(v, r, c); }                 \
    }

CTqUiListCtrl::~CTqUiListCtrl() {
    // Cancels instead of saving: during destruction a virtual call reaches this class's empty
    // ProcessData, not a derived override, so a commit would be lost anyway.
    tqbase::listcells::cancel(TQUI_LIST_EDITORS);
}

void CTqUiListCtrl::SetColumnParams(int column, int dataType, int editable) {
    SetColumnDataType(column, dataType);
    SetColumnEditables(column, editable);
}
void CTqUiListCtrl::SetColumnDataType(int column, int dataType) {
    tqbase::listcells::store(m_aColumnDataType, column, dataType);
}
void CTqUiListCtrl::SetColumnEditables(int column, int editable) {
    tqbase::listcells::store(m_aColumnEditable, column, editable);
}
void CTqUiListCtrl::SetColumnLower(int column, int lower) {
    tqbase::listcells::store(m_aColumnLower, column, lower);
}
int CTqUiListCtrl::GetColumnDataType(int column) const {
    // A column without a stored value reads as 0: with types stored for columns 0 to 2, both
    // column 5 and column -1 give 0.
    return Columns::at(m_aColumnDataType, column);
}
int CTqUiListCtrl::IsColumnEditables(int column) const {
    return Columns::at(m_aColumnEditable, column);
}
int CTqUiListCtrl::IsColumnLower(int column) const {
    return Columns::at(m_aColumnLower, column);
}

void CTqUiListCtrl::SaveData() {
    // The helper gets references to both editor pointers and callbacks into the virtual hooks, so
    // it can change the members and deliver values to a derived class.
    tqbase::listcells::save(TQUI_LIST_EDITORS);
}

void CTqUiListCtrl::CancelData() {
    tqbase::listcells::cancel(TQUI_LIST_EDITORS);
}

void CTqUiListCtrl::SelectAll() {
    // The mask limits the change to the selection bit, so the focused item stays the same. Each
    // newly selected row also sends its own change notification, while ShowSelected follows once
    // at the end, even for an empty list.
    for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    ShowSelected();
}

// The hooks do nothing here, so a list that does not override them offers no combo entries and
// drops edited values.
void CTqUiListCtrl::GetListArray(int, int, CStringArray&, int&) {}
void CTqUiListCtrl::ShowSelected() {}
void CTqUiListCtrl::SelectedItemChanged(int, int) {}
void CTqUiListCtrl::ProcessData(CString, int, int) {}

void CTqUiListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    tqbase::listcells::drawRow(*this, *lpDrawItemStruct,
                               Columns{m_aColumnDataType, m_aColumnEditable, m_aColumnLower},
                               false);
}

BOOL CTqUiListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    // Windows supports owner drawing of a list view only in report view, so the two styles belong
    // together; without them DrawItem would not be called.
    cs.style |= LVS_REPORT | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

BOOL CTqUiListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The header control may send either the wide or the narrow form of the notification, so both
    // are tested. Saving comes before the base class handles the drag, while the column still has
    // its old width.
    if (header && (header->code == HDN_BEGINTRACKW || header->code == HDN_BEGINTRACKA)) SaveData();
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}

BOOL CTqUiListCtrl::OnEraseBkgnd(CDC* pDC) {
    CRect clip;
    pDC->GetClipBox(&clip);
    // Only the clip box is filled, in the host's colour 253; returning 1 tells Windows that the
    // background needs no further erasing.
    pDC->FillSolidRect(&clip, zcedGetRGB(253));
    return 1;
}

BOOL CTqUiListCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Outside the client area, or where the helper sets no cursor, the base class decides. TRUE
    // stops further processing, which would replace the cursor just set.
    if (nHitTest == HTCLIENT &&
        tqbase::listcells::setEditCursor(
            *this, Columns{m_aColumnDataType, m_aColumnEditable, m_aColumnLower}))
        return TRUE;
    return CListCtrl::OnSetCursor(pWnd, nHitTest, message);
}

void CTqUiListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // The previous editor is committed first, because the click below may open a new one through
    // the same two pointers.
    SaveData();
    tqbase::listcells::click(*this, point,
                             Columns{m_aColumnDataType, m_aColumnEditable, m_aColumnLower}, false,
                             TQUI_LIST_EDITORS);
    CListCtrl::OnLButtonDown(nFlags, point);
    // The base handler gives the focus to the list, so the editor can take it only afterwards. The
    // pointers are read again here because the click may have set either of them.
    if (m_pEdit)
        m_pEdit->SetFocus();
    else if (m_pCombo)
        m_pCombo->SetFocus();
}

void CTqUiListCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
    SaveData();
    CListCtrl::OnRButtonDown(nFlags, point);
}

BOOL CTqUiListCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    SaveData();
    return CListCtrl::OnMouseWheel(nFlags, zDelta, pt);
}

void CTqUiListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    SaveData();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTqUiListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    SaveData();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTqUiListCtrl::OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // An item that loses its selection has this bit clear and is not reported, so moving from row
    // 2 to row 5 calls the hook for row 5 alone.
    if (nm->uNewState & LVIS_SELECTED) SelectedItemChanged(nm->iItem, nm->iSubItem);
    *pResult = 0;
}

void CTqUiListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The high bit of the key state means that Ctrl is down. The key still goes to the base class
    // afterwards.
    if (nChar == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) SelectAll();
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}
