/*
 * Keeps its own selection on top of the native tree view, which knows a single selected item, so
 * that several rows can be selected and a click can be tied to a column. Mouse handlers ask the
 * owner control which row and column were hit, store the row in m_hSelected, and a left click then
 * lets OnSelChanged work out the selection from the Ctrl and Shift keys. In multi-select mode
 * m_arrSelected is the selection and m_hAnchor the row from which Shift extends; otherwise
 * m_hSelected alone counts. Changes by left click or navigation key are reported to the owner's
 * notify target by messages.
 */
#include "tqutilities/ctquitreechildctrl.h"

#include <vector>

#include "afx/cdc.h"
#include "afx/winuserapi.h"
#include "tqutilities/ctquitreelistctrl.h"
#include "tqutilities/ctquitreelistctrlcomboex.h"
#include "tqutilities/ctquitreelistctrleditex.h"

IMPLEMENT_DYNAMIC(CTqUiTreeChildCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTqUiTreeChildCtrl, CTreeCtrl)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
// Keypad 2 and 8 arrive under these codes while Num Lock is on; OnKeyDown treats them like the
// arrow keys.
constexpr UINT kNumpad2 = 0x62;
constexpr UINT kNumpad8 = 0x68;
// The high bit of the key state means the key is down; the low bit only tells its toggle state and
// is masked out.
bool keyDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}
}  // namespace

CTqUiTreeChildCtrl::CTqUiTreeChildCtrl() : m_arrSelected(0, 8) {}
CTqUiTreeChildCtrl::~CTqUiTreeChildCtrl() = default;

// In multi-select mode the item appended last stands for the selection. Ctrl-clicking a row
// already in the list does not move it to the end, so the result can differ from the row just
// clicked.
HTREEITEM CTqUiTreeChildCtrl::GetSelectedItem() const {
    if (m_bRowMultiSelect) return m_arrSelected.isEmpty() ? nullptr : m_arrSelected.last();
    return m_hSelected;
}

// Sets only the stored selection and does not highlight the new item; OnRButtonDown calls
// SelectItem afterwards for that.
void CTqUiTreeChildCtrl::SetSelectedItem(HTREEITEM item) {
    m_hSelected = item;
    m_hAnchor = item;
    if (m_bRowMultiSelect) {
        ClearSelection();
        if (item) m_arrSelected.append(item);
    }
}

// Multi-select mode empties the list, and the highlights must go first because the list names the
// rows to reset. Single mode only removes the highlight and keeps m_hSelected.
void CTqUiTreeChildCtrl::ClearSelection() {
    if (m_bRowMultiSelect) {
        for (int i = 0; i < m_arrSelected.length(); ++i)
            SetItemState(m_arrSelected[i], 0, TVIS_SELECTED);
        m_arrSelected.setLogicalLength(0);
    } else if (m_hSelected) {
        SetItemState(m_hSelected, 0, TVIS_SELECTED);
    }
}

BOOL CTqUiTreeChildCtrl::IsItemSelected(HTREEITEM item) const {
    if (m_bRowMultiSelect) return m_arrSelected.contains(item) ? TRUE : FALSE;
    return item && item == m_hSelected ? TRUE : FALSE;
}

// Appends to what the caller's array already holds; in single mode the array is left untouched.
void CTqUiTreeChildCtrl::GetSelectedItemsArray(ZcArray<HTREEITEM>& items) const {
    if (!m_bRowMultiSelect) return;
    for (int i = 0; i < m_arrSelected.length(); ++i) items.append(m_arrSelected[i]);
}

BOOL CTqUiTreeChildCtrl::SetBkImage(LVBKIMAGEW* image) {
    if (image) m_bkImage = *image;
    Invalidate();
    return 1;
}

BOOL CTqUiTreeChildCtrl::GetBkImage(LVBKIMAGEW* image) const {
    if (image) *image = m_bkImage;
    return 1;
}

// The native control highlights one item by itself, so the state is set again on each row of the
// list.
void CTqUiTreeChildCtrl::markSelected() {
    for (int i = 0; i < m_arrSelected.length(); ++i)
        SetItemState(m_arrSelected[i], TVIS_SELECTED, TVIS_SELECTED);
}

BOOL CTqUiTreeChildCtrl::CheckHit(CPoint point) const {
    UINT flags = 0;
    HTREEITEM item = HitTest(point, &flags);
    if (!item) return FALSE;
    if (flags & (TVHT_ONITEMICON | TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON)) return TRUE;
    CRect label, client;
    GetItemRect(item, &label, TRUE);
    GetClientRect(&client);
    // Stretching the label to the right edge makes the columns beside it count as the row. With a
    // label from 40 to 120 in a client area 300 wide, x = 200 hits and x = 20 in the indent does
    // not.
    label.right = client.right;
    return label.PtInRect(point);
}

// Adds the rows from first to second to the selection without clearing it. The direction is
// unknown, so it walks down first and, if second is not met, drops those rows and walks up. With
// rows A to D, first D and second B, the walk down finds nothing, the walk up gives C and B, and
// the list becomes D, C, B.
void CTqUiTreeChildCtrl::SelectItems(HTREEITEM first, HTREEITEM second) {
    if (first == second) {
        if (!m_arrSelected.contains(first)) m_arrSelected.append(first);
        markSelected();
        return;
    }
    std::vector<HTREEITEM> rows;
    bool met = false;
    for (HTREEITEM r = GetNextVisibleItem(first); r; r = GetNextVisibleItem(r)) {
        rows.push_back(r);
        if (r == second) {
            met = true;
            break;
        }
    }
    if (!met) {
        rows.clear();
        for (HTREEITEM r = GetPrevVisibleItem(first); r; r = GetPrevVisibleItem(r)) {
            rows.push_back(r);
            if (r == second) break;
        }
    }
    if (!m_arrSelected.contains(first)) m_arrSelected.append(first);
    for (HTREEITEM r : rows)
        if (!m_arrSelected.contains(r)) m_arrSelected.append(r);
    markSelected();
}

void CTqUiTreeChildCtrl::OnSelChanged() {
    HTREEITEM r = m_hSelected;
    if (!m_bRowMultiSelect) {
        m_hAnchor = r;
        if (r) SelectItem(r);
        return;
    }
    // Ctrl is tested first and wins over Shift: both together add the one row and move the anchor.
    // Shift alone leaves the anchor, so with the anchor on row 2, Shift-clicks on 5 and then 3
    // select 2 to 5 and then 2 to 3.
    const bool ctrl = keyDown(VK_CONTROL), shift = keyDown(VK_SHIFT);
    if (!ctrl) {
        if (m_hAnchor && shift) {
            ClearSelection();
            if (r) SelectItems(m_hAnchor, r);
            return;
        }
        ClearSelection();
        if (r) {
            m_arrSelected.append(r);
            SelectItem(r);
        }
        m_hAnchor = r;
        return;
    }
    if (r && !m_arrSelected.contains(r)) m_arrSelected.append(r);
    m_hAnchor = r;
    markSelected();
}

void CTqUiTreeChildCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!CheckHit(point) || !m_pOwner) {
        SetFocus();
        return;
    }
    TQTREELISTHITTESTINFO info;
    // The owner's hit test counts the header and the horizontal scroll: with a scroll of 20 and a
    // header of 18, (50, 10) becomes (30, 28).
    info.pt = {point.x - m_pOwner->GetScrollPosition(), point.y + m_pOwner->GetHeaderHeight()};
    m_pOwner->HitTest(&info);
    // Must be worked out before the row and column are overwritten below, or each click would seem
    // to hit the cell already selected.
    const bool rowSelected = m_bRowMultiSelect ? m_arrSelected.contains(info.hItem)
                                               : (info.hItem && info.hItem == m_hSelected);
    const bool onSelectedCell = rowSelected && info.iColumn == m_nSelectedColumn;
    m_hSelected = info.hItem;
    m_bImageButton = info.bImageButton;
    m_nSelectedColumn = info.iColumn;
    const bool ctrl = keyDown(VK_CONTROL), shift = keyDown(VK_SHIFT);
    if (!m_bRowMultiSelect) {
        ClearSelection();
        CTreeCtrl::OnLButtonDown(nFlags, point);
    } else if (info.iColumn != -1 && !m_arrSelected.isEmpty() && (ctrl || shift)) {
        // The selection is extended below, without the tree view's own click.
    } else if (ctrl || shift) {
        CTreeCtrl::OnLButtonDown(nFlags, point);
    } else {
        ClearSelection();
        CTreeCtrl::OnLButtonDown(nFlags, point);
    }
    OnSelChanged();
    // 9999 replaces the key flags when the click fell on the cell that was already selected.
    m_pOwner->OnLButtonDown(onSelectedCell ? 9999 : nFlags, point);
    if (CWnd* target = m_pOwner->NotifyTarget()) target->SendMessage(TLM_SELCHANGED, 0, 0);
    UINT flags = 0;
    if (HitTest(point, &flags) && (flags & TVHT_ONITEMSTATEICON))
        if (CWnd* target = m_pOwner->NotifyTarget()) target->SendMessage(TLM_STATEICONCLICK, 0, 0);
}

void CTqUiTreeChildCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
    if (!CheckHit(point) || !m_pOwner) {
        SetFocus();
        return;
    }
    TQTREELISTHITTESTINFO info;
    info.pt = {point.x - m_pOwner->GetScrollPosition(), point.y + m_pOwner->GetHeaderHeight()};
    m_pOwner->HitTest(&info);
    m_nSelectedColumn = info.iColumn;
    m_bImageButton = info.bImageButton;
    // A right click inside the selection keeps it whole; one on another row makes that row the
    // only selection.
    if (info.hItem && !IsItemSelected(info.hItem)) {
        SetSelectedItem(info.hItem);
        SelectItem(info.hItem);
    }
    m_hSelected = info.hItem;
    CTreeCtrl::OnRButtonDown(nFlags, point);
}

void CTqUiTreeChildCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (!CheckHit(point) || !m_pOwner) {
        SetFocus();
        return;
    }
    // Tested before the native double click, which can expand or collapse the row and so shift
    // what lies under the point.
    UINT flags = 0;
    HTREEITEM row = HitTest(point, &flags);
    if (row) SelectItem(row);
    CTreeCtrl::OnLButtonDblClk(nFlags, point);
    m_pOwner->OnLButtonDblClk(nFlags, point);
    if (row && (flags & TVHT_ONITEMSTATEICON))
        if (CWnd* target = m_pOwner->NotifyTarget()) target->SendMessage(TLM_STATEICONCLICK, 0, 0);
}

void CTqUiTreeChildCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    switch (nChar) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN:
        case kNumpad2:
        case kNumpad8: {
            ClearSelection();
            // The native handler has already moved the caret, while this class's own
            // GetSelectedItem would still give the old row; hence the qualified call.
            HTREEITEM caret = CTreeCtrl::GetSelectedItem();
            m_hSelected = caret;
            m_hAnchor = caret;
            if (m_bRowMultiSelect) {
                m_arrSelected.setLogicalLength(0);
                if (caret) m_arrSelected.append(caret);
            }
            if (m_pOwner)
                if (CWnd* target = m_pOwner->NotifyTarget())
                    target->SendMessage(TLM_SELCHANGED, 0, 0);
            break;
        }
        case VK_DELETE:
            if (m_pOwner)
                if (CWnd* target = m_pOwner->NotifyTarget())
                    target->SendMessage(TLM_DELETEKEY, reinterpret_cast<WPARAM>(GetSelectedItem()),
                                        0);
            break;
        case 'A':
            // Walks to the last row reachable without opening collapsed branches. The anchor moves
            // to the first row, so a later Shift-click extends from there.
            if (m_bRowMultiSelect && keyDown(VK_CONTROL)) {
                HTREEITEM first = GetFirstVisibleItem(), last = first;
                for (HTREEITEM r = first; r; r = GetNextVisibleItem(r)) last = r;
                m_hAnchor = first;
                if (first) SelectItems(first, last);
            }
            break;
        default:
            break;
    }
    Invalidate();
}

void CTqUiTreeChildCtrl::OnSetFocus(CWnd* pOldWnd) {
    CTreeCtrl::OnSetFocus(pOldWnd);
    // The owner's style bit 0x20 switches off both this marking and the clearing in OnKillFocus.
    const bool keep = m_pOwner && (m_pOwner->GetStyle() & 0x20);
    if (!keep) markSelected();
}

void CTqUiTreeChildCtrl::OnKillFocus(CWnd* pNewWnd) {
    CTreeCtrl::OnKillFocus(pNewWnd);
    if (!m_pOwner || (m_pOwner->GetStyle() & 0x20)) return;
    // Focus going to the owner's own edit or combo box is part of editing a cell, so the selection
    // stays.
    if (pNewWnd &&
        ((m_pOwner->GetEditCtrl() && pNewWnd == reinterpret_cast<CWnd*>(m_pOwner->GetEditCtrl())) ||
         (m_pOwner->GetComboCtrl() &&
          pNewWnd == reinterpret_cast<CWnd*>(m_pOwner->GetComboCtrl()))))
        return;
    if (GetStyle() & TVS_SHOWSELALWAYS) return;
    ClearSelection();
}

// A non-zero result tells Windows that no erasing is needed, which avoids flicker but leaves it to
// painting to cover the whole area.
BOOL CTqUiTreeChildCtrl::OnEraseBkgnd(CDC*) {
    return 1;
}
