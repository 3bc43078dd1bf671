// The grid's reaction to the user: selection and its button, the start,
// commit and cancellation of editing, mouse, keys, focus, cursors, tooltips,
// the context menu, the owner messages, and the grid's services for rows.
#include <algorithm>

#include "afx/afxresource.h"
#include "afx/ccombobox.h"
#include "afx/cmenu.h"
#include "../internal/tqbaseresources.h"
#include "tqbase/ctquipropcolor.h"
#include "tqbase/ctquiproplayer.h"
#include "tqbase/ctquipropmanager.h"

#include "afx/cexception.h"
#include "wincore/clipboard.h"
#include "wincore/sound.h"
#include "wincore/sysmetrics.h"

namespace {
// OnKeyDown opens a closed selected group with this key and closes an open one with the next.
constexpr UINT kVkAdd = 0x6B;
constexpr UINT kVkSubtract = 0x6D;
// Characters a layer name may not hold.
constexpr const wchar_t* kLayerNameForbidden = L"<>/\\\":;?*|,=`";
}  // namespace

// The header must keep child id 1 and the combo box child id 3, since their notifications are
// matched by these numbers. The tooltip entry spans ids 0 to 0xFFFF, so no tool id needs an entry
// of its own.
BEGIN_MESSAGE_MAP(CTqUiPropManager, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_SETTINGCHANGE, &CTqUiPropManager::OnSettingChangeMsg)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_CANCELMODE, &CTqUiPropManager::OnCancelModeMsg)
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_SYSCOLORCHANGE, &CTqUiPropManager::OnSysColorChangeMsg)
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_CONTEXTMENU()
ON_COMMAND(tqbase::res::kGridCopyCommand, &CTqUiPropManager::OnMcopy)
ON_MESSAGE(WM_SETFONT, &CTqUiPropManager::OnSetFontMsg)
ON_MESSAGE(WM_GETFONT, &CTqUiPropManager::OnGetFontMsg)
ON_NOTIFY(HDN_ITEMCHANGEDW, 1, &CTqUiPropManager::OnHeaderItemChanged)
ON_NOTIFY(HDN_TRACKW, 1, &CTqUiPropManager::OnHeaderTrack)
ON_NOTIFY(HDN_ENDTRACKW, 1, &CTqUiPropManager::OnHeaderEndTrack)
ON_MESSAGE(WM_STYLECHANGED, &CTqUiPropManager::OnStyleChangedMsg)
ON_CBN_SELENDOK(3, &CTqUiPropManager::OnSelectCombo)
ON_CBN_CLOSEUP(3, &CTqUiPropManager::OnCloseCombo)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTqUiPropManager::OnNeedTipText)
END_MESSAGE_MAP()

void CTqUiPropManager::SendToOwner(UINT message, CTqUiProp* row) const {
    // Without a window nothing is sent, so rows may be changed before the grid is created. The
    // message carries the grid's control id and the row pointer. It is sent, not posted: the
    // owner's handler has finished when this returns and may have called back into the grid.
    if (!m_hWnd) return;
    CWnd* owner = GetOwner();
    if (!owner) owner = GetParent();
    if (!owner) return;
    owner->SendMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(row));
}

// ---- selection -----------------------------------------------------------

void CTqUiPropManager::SetCurSel(CTqUiProp* row, BOOL redraw, BOOL edit) {
    // Selecting the current row again does nothing, unless it is an m_bPoint row, which runs
    // through all the steps once more.
    if (row && row == m_pSel && !row->m_bPoint) return;
    CTqUiProp* old = m_pSel;
    // Must come before m_pSel changes, because EndEditItem works on m_pSel. FALSE skips
    // OnUpdateValue, and the answer is ignored, so the selection moves on even if the row refuses
    // to end its edit.
    if (old && old->m_bInPlaceEditing) EndEditItem(FALSE);
    m_pSel = row;
    // The owner hears of rows that have cells. Clearing the selection, or moving it to a single
    // cell, sends nothing. m_pSel is already the new row here, so an owner that asks for the
    // selection gets the new one.
    if (row && row->HasCells()) OnChangeSelection(row, old);
    const int width0 = m_arrColumnWidths.GetSize() > 0 ? static_cast<int>(m_arrColumnWidths[0]) : 0;
    if (old) {
        // Copied before it is cleared, as the old place still has to be repainted below.
        const CRect oldButton = old->m_rcButton;
        old->m_rcButton.SetRectEmpty();
        // The button may have been placed on a cell instead of the row, so the cells' rectangles
        // are cleared as well.
        for (POSITION pos = old->m_lstValues.GetHeadPosition(); pos;)
            old->m_lstValues.GetNext(pos)->m_rcButton.SetRectEmpty();
        if (redraw && m_hWnd) {
            CRect name(old->m_rcRow.left, old->m_rcRow.top, old->m_rcRow.left + width0,
                       old->m_rcRow.bottom);
            InvalidateRect(&name, TRUE);
            InvalidateRect(&oldButton, TRUE);
        }
    }
    if (row) {
        // With m_bScrollMode at 0 the button of a row with cells belongs to its first cell,
        // otherwise to the row itself.
        if (row->HasButton()) {
            CTqUiProp* cell = (m_bScrollMode == 0 && row->HasCells()) ? row->FirstCell() : row;
            cell->m_rcButton = SelButtonRect(cell);
        }
        // Point and coordinate rows get a square button at the right end of the first cell,
        // replacing any rectangle set just above. For a cell from (100, 40) to (300, 60) the top
        // becomes 41, the height 19 and the left edge 281. An empty cell rectangle is taken over
        // as it is, which leaves no button.
        if (row->HasCells() && (row->FirstCell()->m_bPoint || row->m_bCoordinate)) {
            CTqUiProp* first = row->FirstCell();
            CRect button = first->m_rcRow;
            if (!button.IsRectEmpty()) {
                button.top += 1;
                button.left = button.right - button.Height();
            }
            first->m_rcButton = button;
        }
        if (redraw && m_hWnd) {
            CRect name(row->m_rcRow.left, row->m_rcRow.top, row->m_rcRow.left + width0,
                       row->m_rcRow.bottom);
            InvalidateRect(&name, TRUE);
            InvalidateRect(&row->m_rcButton, TRUE);
        }
    }
    if (redraw && m_hWnd) {
        // The description below the list belongs to the selection, so its inner part is repainted
        // too, 4 pixels in from each side.
        if (m_bDescriptionArea) {
            CRect client;
            GetClientRect(&client);
            CRect pane(client.left, m_rectList.bottom, client.right, client.bottom);
            pane.DeflateRect(4, 4);
            InvalidateRect(&pane, TRUE);
        }
        // Paints at once, before an editor may be opened below.
        UpdateWindow();
    }
    if (edit && row) {
        // The row is asked directly instead of through EditItem, which would end the running edit
        // and call SetCurSel again.
        row->OnEdit(nullptr);
        if (m_hWnd) Invalidate();
    }
}

CTqUiProp* CTqUiPropManager::GetCurSel() const {
    // A selected row with cells is reported by its first cell, so the answer can differ from
    // m_pSel. Null means that nothing is selected.
    if (m_pSel && m_pSel->HasCells()) return m_pSel->FirstCell();
    return m_pSel;
}

void CTqUiPropManager::OnChangeSelection(CTqUiProp* newSel, CTqUiProp*) {
    SendToOwner(TQUI_WM_SELECTION_CHANGED, newSel);
}

void CTqUiPropManager::OnPropertyChanged(CTqUiProp* row) const {
    SendToOwner(TQUI_WM_PROPERTY_CHANGED, row);
}

void CTqUiPropManager::EnsureVisible(CTqUiProp* row) {
    // The row height is a divisor further down, so a grid whose height is still 0 must stop here.
    if (!row || m_nRowHeight == 0) return;
    const CRect r = row->m_rcRow;
    // A row may start one pixel above the list and still count as fully in view.
    if (r.top >= m_rectList.top - 1 && r.bottom <= m_rectList.bottom) return;
    // Scrolling moves the row, so the button is wiped at its old place first and worked out anew
    // once the list has moved.
    const bool hadButton = !row->m_rcButton.IsRectEmpty();
    if (hadButton) {
        InvalidateRect(&row->m_rcButton, TRUE);
        row->m_rcButton.SetRectEmpty();
    }
    // A row cut by the upper or lower edge needs one line of scrolling; a row wholly outside takes
    // the jump in the last branch.
    if (r.top < m_rectList.top - 1 && r.bottom > m_rectList.top) {
        OnVScroll(SB_LINEUP, 0, nullptr);
    } else if (r.top < m_rectList.bottom && r.bottom > m_rectList.bottom) {
        OnVScroll(SB_LINEDOWN, 0, nullptr);
    } else {
        // The row's own place among the shown rows, so that it is in view
        // whatever the list showed before.
        const int from = r.top - (m_rectList.top - 1);
        // Rounds towards the rows above, where plain division would round towards zero. With a row
        // height of 20, a distance of 60 gives 3 rows, and -30 gives -((30 + 19) / 20) = -2. At
        // scroll offset 5 the second case leads to offset 3.
        const int rows =
            from >= 0 ? from / m_nRowHeight : -((-from + m_nRowHeight - 1) / m_nRowHeight);
        const int index = rows + m_nVertScrollOffset;
        SetVertOffset(index);
    }
    if (hadButton) {
        row->m_rcButton = SelButtonRect(row);
        InvalidateRect(&row->m_rcButton, TRUE);
    }
}

CTqUiProp* CTqUiPropManager::HitTest(CPoint point, CTqUiProp::ClickArea* area) {
    // The first row in list order that claims the point wins. Null means that the point is on no
    // shown row.
    for (POSITION pos = ShownRows().GetHeadPosition(); pos;) {
        CTqUiProp* row = ShownRows().GetNext(pos);
        // A cell, known by having a parent and no cells of its own, is asked through IsVisible;
        // other rows answer with their own flag.
        const BOOL visible =
            (!row->HasCells() && row->m_pParent) ? row->IsVisible() : BOOL(row->m_bVisible);
        if (!visible) continue;
        if (m_bAlphabeticMode) {
            // A flat row answers for itself only.
            CTqUiProp::ClickArea a = CTqUiProp::ClickName;
            // In the flat list the strip one row height wide to the left of the row still belongs
            // to it.
            CRect test = row->m_rcRow;
            test.left -= m_nRowHeight;
            if (row->m_rcRow.IsRectEmpty() || !test.PtInRect(point)) continue;
            // The row is closed for the length of the test, so that an expanded one does not
            // answer for the rows below it, and then gets its state back. Nothing between these
            // lines may return early.
            const int saved = row->m_bExpanded;
            row->m_bExpanded = 0;
            CTqUiProp* hit = row->HitTest(point, &a);
            row->m_bExpanded = saved;
            if (hit) {
                if (area) *area = a;
                return hit;
            }
            continue;
        }
        if (CTqUiProp* hit = row->HitTest(point, area)) return hit;
    }
    return nullptr;
}

void CTqUiPropManager::UpdateColor(DWORD colour) {
    auto* row = dynamic_cast<CTqUiPropColor*>(m_pSel);
    // Any selection that is not a colour row, including none, leaves everything as it was.
    if (!row) return;
    // A master row shows its colour in its first value cell, so that cell is
    // what the owner saw and reads back.
    auto* shown = row->HasCells() ? dynamic_cast<CTqUiPropColor*>(row->FirstCell()) : nullptr;
    // Read before either colour is set, as it decides whether the owner is told. The owner is told
    // after both are set, so it reads the new colour from the row and from its first cell.
    const COLORREF before = shown ? shown->GetColor() : row->GetColor();
    row->SetColor(colour);
    if (shown) shown->SetColor(colour);
    if (before != colour) OnPropertyChanged(row);
    // Runs even when the colour stayed the same.
    row->OnUpdateValue();
}

// ---- editing -------------------------------------------------------------

BOOL CTqUiPropManager::EditItem(CTqUiProp* cell, POINT* point) {
    // The running edit is committed first; if its row refuses to end, no new edit starts. TRUE
    // from this method means that the request was accepted, not that an editor is open: a failed
    // OnEdit also ends in TRUE. Callers therefore look at m_pEdit themselves.
    if (!EndEditItem(TRUE) || !cell || cell->m_bGroup) return FALSE;
    // A cell directly under a group gets no editor. It is remembered as the group cell and the
    // grid repainted.
    if (cell->m_pParent && cell->m_pParent->m_bGroup) {
        m_pGroupCell = cell;
        if (m_hWnd) Invalidate();
        return TRUE;
    }
    if (cell->OnEdit(point)) {
        cell->Invalidate();
        // The edited cell becomes the selection, because EndEditItem, the key handling and the
        // combo box handlers all look for the editor through m_pSel.
        SetCurSel(cell, FALSE, FALSE);
    }
    return TRUE;
}

BOOL CTqUiPropManager::EndEditItem(BOOL update) {
    // Nothing being edited counts as success, so callers may call this without checking first.
    if (!m_pSel || !m_pSel->m_bInPlaceEditing) return TRUE;
    CTqUiProp* row = m_pSel;
    // The value is taken over before OnEndEdit closes the edit. With update FALSE this step is
    // left out, which is how an edit is cancelled.
    if (update) row->OnUpdateValue();
    // FALSE tells the caller that the row refused and its edit goes on; capture and painting are
    // then left alone.
    if (!row->OnEndEdit()) return FALSE;
    if (m_hWnd && GetCapture() == this) ReleaseCapture();
    row->Invalidate();
    return TRUE;
}

void CTqUiPropManager::OnClickButton(CPoint point) {
    if (!m_pSel) return;
    // Text typed so far is taken over before the button acts, so that the button starts from the
    // current value.
    m_pSel->OnUpdateValue();
    m_pSel->FormatProperty();
    m_pSel->OnClickButton(point);
}

// Presses the selection's button at a point: answers whether its text changed.
static BOOL pressButton(CTqUiPropManager* grid, CTqUiProp* cell, CPoint point) {
    // The press goes to the grid's selection while the compared text is that of the cell, so the
    // cell should be the selected one. Values are compared as formatted text: a change too small
    // to show in the text is not reported. Telling the owner is left to the caller.
    const CString before = cell->FormatProperty();
    grid->OnClickButton(point);
    return cell->FormatProperty() != before;
}

// ---- mouse ---------------------------------------------------------------

// A point's box: a point that cannot show its coordinates refuses with an
// exception, which ends here so that none leaves a window message.
static void clickPoint(CTqUiProp* row) {
    try {
        row->OnClickPointEx();
    } catch (CException* e) {
        // Framework exceptions are caught by pointer and have to be released through Delete.
        e->Delete();
    }
}

// The places are tested in a fixed order: pane border, column border, description pane, then rows.
// The borders come first because they would otherwise be taken for the row or pane beside them.
// Before all that, the selection and its parents are searched for a layer row, since the selection
// may be one of its cells.
void CTqUiPropManager::OnLButtonDown(UINT nFlags, CPoint point) {
    // A layer row's dialog is still running from this row's button.
    for (CTqUiProp* row = m_pSel; row; row = row->m_pParent)
        if (const auto* layer = dynamic_cast<const CTqUiPropLayer*>(row))
            if (layer->IsDialogOpen()) return;
    CWnd::OnLButtonDown(nFlags, point);
    SetFocus();
    if (IsOnPaneBorder(point)) {
        // Capture keeps the mouse messages coming to the grid while a border is dragged outside
        // the window.
        SetCapture();
        m_bTracking = TRUE;
        TrackDescr(point.y);
        return;
    }
    const int column = ColumnBorderAt(point);
    if (column >= 0) {
        SetCapture();
        m_nTrackColumn = column;
        m_bTrackingColumn = TRUE;
        // The position is handed over relative to the left edge of the list, not of the window.
        TrackHeader(point.x - m_rectList.left);
        return;
    }
    // A click in the description pane keeps the selection as it is.
    if (m_bDescriptionArea && point.y > m_rectList.bottom) return;

    CTqUiProp::ClickArea area = CTqUiProp::ClickName;
    CTqUiProp* row = HitTest(point, &area);
    // Kept from before SetCurSel, as the value branch below must know whether this row was
    // selected already.
    CTqUiProp* old = m_pSel;
    // Drawing is put off, because the handler ends with a repaint of the whole grid.
    SetCurSel(row, FALSE, FALSE);
    if (!row) {
        m_pGroupCell = nullptr;
        Invalidate();
        return;
    }
    EnsureVisible(row);
    switch (area) {
        case CTqUiProp::ClickExpandBox:
            row->Expand(!row->m_bExpanded);
            return;
        case CTqUiProp::ClickName:
            row->OnClickName(point);
            break;
        case CTqUiProp::ClickValue:
            if (row->m_bEnabled && row->HasCells()) {
                // The last cell stands in when no cell's rectangle holds the point.
                CTqUiProp* cell = row->m_lstValues.GetTail();
                for (POSITION pos = row->m_lstValues.GetHeadPosition(); pos;) {
                    CTqUiProp* c = row->m_lstValues.GetNext(pos);
                    if (c->m_rcRow.PtInRect(point)) {
                        cell = c;
                        break;
                    }
                }
                m_pGroupCell = nullptr;
                // EditItem also answers TRUE without opening an editor, hence the second test: go
                // on with an open editor, or with a cell that takes no typing and may still have a
                // button.
                if (EditItem(cell, &point) && (cell->m_pEdit || !cell->m_bAllowEdit)) {
                    if (cell->m_rcButton.PtInRect(point)) {
                        // Tells a button with two halves which one was hit. For a button from 281
                        // to 300 the middle is 281 + 9 = 290, so x = 291 is the right half and x =
                        // 290 the left.
                        cell->m_bRightHalf =
                            point.x > cell->m_rcButton.left + cell->m_rcButton.Width() / 2 ? 1 : 0;
                        if (pressButton(this, cell, point))
                            SendToOwner(TQUI_WM_PROPERTY_CHANGED, cell);
                    } else if ((old == row || old == cell || cell->IsProcessFirstClick()) &&
                               cell->m_pEdit && cell->m_pEdit->GetSafeHwnd()) {
                        // The press is passed on to the new editor, in its own coordinates, as if
                        // the user had clicked it directly. This needs a row or cell that was
                        // selected before, or one that accepts the first click; otherwise the
                        // first click just opens the editor.
                        CPoint inEdit = point;
                        MapWindowPoints(cell->m_pEdit, &inEdit, 1);
                        cell->m_pEdit->SendMessage(WM_LBUTTONDOWN, nFlags,
                                                   MAKELPARAM(inEdit.x, inEdit.y));
                    }
                }
            } else if (!row->m_bEnabled && row->m_bPoint &&
                       row->m_rcRow.right - point.x < m_nRowHeight) {
                // A disabled point row still offers its button: the strip one row height wide at
                // its right end. With the right edge at 300 and a height of 20 this covers x from
                // 281 on.
                SendToOwner(TQUI_WM_BUTTON_ACTION, row->FirstCell());
            }
            break;
        case CTqUiProp::ClickIcon:
            SendToOwner(TQUI_WM_ICON_CLICKED, row->FirstCell());
            break;
        case CTqUiProp::ClickPoint:
            clickPoint(row);
            break;
    }
    // Makes up for the drawing that SetCurSel was told to leave out.
    if (m_hWnd) Invalidate();
}

void CTqUiPropManager::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CWnd::OnLButtonDblClk(nFlags, point);
    CTqUiProp* sel = m_pSel;
    if (!sel) return;
    // A double click opens or closes a group, whether or not it is enabled; a point row likewise
    // reacts before the enabled test.
    if (sel->m_bGroup) {
        sel->Expand(!sel->m_bExpanded);
        return;
    }
    if (sel->m_bPoint) {
        clickPoint(sel);
        return;
    }
    if (!sel->m_bEnabled) return;
    if (sel->HasCells()) {
        // m_pSel is read anew after EditItem, which may have moved the selection to another cell.
        if (EditItem(sel, nullptr) && m_pSel && m_pSel->m_pEdit && m_pSel->m_pEdit->GetSafeHwnd()) {
            // The press is followed by its release, so the editor is not left believing that the
            // button is down.
            m_pSel->m_pEdit->SendMessage(WM_LBUTTONDOWN, 0, 0);
            m_pSel->m_pEdit->SendMessage(WM_LBUTTONUP, 0, 0);
        }
        if (m_pSel) m_pSel->OnDblClick(point);
        return;
    }
    // A selected cell leaves the double click to the row it belongs to.
    if (sel->m_pParent) sel->m_pParent->OnDblClick(point);
}

void CTqUiPropManager::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd::OnChar(nChar, nRepCnt, nFlags);
    // Typing on a selected row opens its editor, and the character that opened it is pushed in
    // afterwards, as it would otherwise be lost.
    if (m_pSel && m_pSel->m_bEnabled && EditItem(m_pSel, nullptr) && m_pSel)
        m_pSel->PushChar(nChar);
}

void CTqUiPropManager::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const RowList& rows = ShownRows();
    if (m_lstProps.IsEmpty() || rows.IsEmpty()) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    auto selectFirst = [&]() {
        SetCurSel(rows.GetHead(), TRUE, FALSE);
        SetVertOffset(0);
        Invalidate();
    };
    // In the tree the last row is found by going down through expanded last children; the flat
    // list simply ends with its tail. The offset then shows the final page: with a total of 50 and
    // a page of 10 it is 41.
    auto selectLast = [&]() {
        CTqUiProp* last = rows.GetTail();
        if (!m_bAlphabeticMode)
            while (last->m_bExpanded && !last->m_lstSubProps.IsEmpty())
                last = last->m_lstSubProps.GetTail();
        SetCurSel(last, TRUE, FALSE);
        SetVertOffset(m_nVertScrollTotal > 0 ? m_nVertScrollTotal - m_nVertScrollPage + 1 : 0);
        Invalidate();
    };
    // The neighbour is found by its place on screen: a point 2 pixels above or below the row is
    // hit tested, so hidden and closed rows are skipped without walking the tree. A selected cell
    // uses its parent's rectangle. With no row at that point the selection stays.
    auto step = [&](int dy) {
        if (!m_pSel) {
            selectFirst();
            return;
        }
        const CRect r =
            m_pSel->HasCells() || !m_pSel->m_pParent ? m_pSel->m_rcRow : m_pSel->m_pParent->m_rcRow;
        CTqUiProp* hit = HitTest(CPoint(r.right - 1, dy < 0 ? r.top - 2 : r.bottom + 2));
        if (hit) {
            SetCurSel(hit, TRUE, FALSE);
            EnsureVisible(hit);
        }
        Invalidate();
    };
    switch (nChar) {
        case VK_UP:
        case VK_LEFT:
            step(-1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            step(1);
            break;
        case VK_PRIOR:
            if (m_pSel && m_nVertScrollPage > 0) {
                // The selected row is brought into view first, since the target is measured from
                // its rectangle. For a top of 100, a page of 5 and a height of 20 the point tested
                // is y = 0. If no row lies there, the first row is taken.
                EnsureVisible(m_pSel);
                CTqUiProp* hit =
                    HitTest(CPoint(m_pSel->m_rcRow.right - 1,
                                   m_pSel->m_rcRow.top - m_nVertScrollPage * m_nRowHeight));
                if (!hit) {
                    selectFirst();
                    break;
                }
                SetCurSel(hit, TRUE, FALSE);
                OnVScroll(SB_PAGEUP, 0, nullptr);
            } else if (!m_pSel) {
                selectFirst();
            }
            break;
        case VK_NEXT:
            if (!m_pSel) {
                selectFirst();
            } else if (m_nVertScrollPage > 0) {
                EnsureVisible(m_pSel);
                CTqUiProp* hit =
                    HitTest(CPoint(m_pSel->m_rcRow.right - 1,
                                   m_pSel->m_rcRow.top + m_nVertScrollPage * m_nRowHeight));
                // Less than a page is left below, so the move ends on the last row.
                if (!hit) {
                    selectLast();
                    break;
                }
                SetCurSel(hit, TRUE, FALSE);
                // The list moves by the same page as the selection, which keeps the row at about
                // the same height in the window.
                SetVertOffset(m_nVertScrollOffset + m_nVertScrollPage);
            }
            break;
        case VK_HOME:
            selectFirst();
            break;
        case VK_END:
            selectLast();
            break;
        case kVkAdd:
            // Rows that are not groups ignore both keys, and so do groups already in the wanted
            // state.
            if (m_pSel && m_pSel->m_bGroup && !m_pSel->m_bExpanded) m_pSel->Expand(TRUE);
            break;
        case kVkSubtract:
            if (m_pSel && m_pSel->m_bGroup && m_pSel->m_bExpanded) m_pSel->Expand(FALSE);
            break;
        default:
            CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
            break;
    }
}

BOOL CTqUiPropManager::PreTranslateMessage(MSG* pMsg) {
    // Sees messages for the grid and its child windows before they are dispatched. TRUE swallows a
    // message, FALSE lets it go on to its window.
    const UINT message = pMsg->message;
    const bool relayed =
        message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP || message == WM_NCRBUTTONDOWN ||
        message == WM_NCRBUTTONUP || message == WM_NCMBUTTONDOWN || message == WM_NCMBUTTONUP ||
        message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_MOUSEMOVE ||
        message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ||
        message == WM_MBUTTONDOWN || message == WM_MBUTTONUP;
    // The tooltip has no input of its own to watch, so it learns of mouse and key activity from
    // here.
    if (relayed && m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(pMsg);
    // Releasing the mouse lets a pressed range button spring back. The message is not swallowed
    // and goes on below.
    if (message == WM_LBUTTONUP && m_pSel && m_pSel->m_nRangeMode && m_pSel->m_bButtonPressed) {
        m_pSel->m_bButtonPressed = 0;
        m_pSel->Invalidate();
    }
    CTqUiProp* sel = m_pSel;
    // Everything after this line applies while an enabled selection is being edited.
    if (!sel || !sel->m_bInPlaceEditing || !sel->m_bEnabled) return CWnd::PreTranslateMessage(pMsg);

    // Both key messages are needed, because keys pressed together with Alt arrive as
    // WM_SYSKEYDOWN.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        const UINT key = static_cast<UINT>(pMsg->wParam);
        if (key == VK_TAB || key == VK_RETURN) {
            // The entry marked in an open list is accepted first, so that the commit below stores
            // it. The keys are swallowed in either case; a beep tells that the row refused to end
            // its edit.
            if (sel->m_pCombo && sel->m_pCombo->GetSafeHwnd() &&
                sel->m_pCombo->SendMessage(CB_GETDROPPEDSTATE, 0, 0)) {
                sel->OnSelectCombo();
                if (sel->m_pEdit && sel->m_pEdit->GetSafeHwnd()) sel->m_pEdit->SetFocus();
            }
            if (!EndEditItem(TRUE)) MessageBeep(static_cast<UINT>(-1));
            if (key == VK_RETURN) SetFocus();
            return TRUE;
        }
        if (key == VK_ESCAPE) {
            // Cancels: the editor's text is not taken over.
            EndEditItem(FALSE);
            SetFocus();
            return TRUE;
        }
        // Alt with the down arrow presses the button from the keyboard. There is no mouse
        // position, so (-1, -1) is passed instead.
        if (key == VK_DOWN && GetKeyState(VK_MENU) < 0) {
            if (pressButton(this, sel, CPoint(-1, -1))) SendToOwner(TQUI_WM_PROPERTY_CHANGED, sel);
            return TRUE;
        }
        // An editor that takes typing gets its keys as usual. For the others the key is handed to
        // the row as a key code, not as a translated character, and Alt, Shift and Ctrl alone are
        // dropped.
        if (sel->m_bAllowEdit) return FALSE;
        if (key == VK_MENU || key == VK_SHIFT || key == VK_CONTROL) return TRUE;
        sel->PushChar(key);
        return TRUE;
    }
    const bool mouse = message >= WM_MOUSEMOVE && message <= WM_MOUSEHWHEEL;
    CWnd* edit = sel->m_pEdit && sel->m_pEdit->GetSafeHwnd() ? sel->m_pEdit : nullptr;
    if (!mouse || !edit) return FALSE;
    if (pMsg->hwnd == edit->m_hWnd) {
        if (message == WM_LBUTTONDBLCLK && sel->m_pParent && sel->m_pParent->HasCells()) {
            // The position is relative to the editor and must be turned into the grid's
            // coordinates before the parent row sees it.
            CPoint at(pMsg->lParam);
            edit->MapWindowPoints(this, &at, 1);
            return sel->m_pParent->OnDblClick(at);
        }
        if (message == WM_RBUTTONDOWN && !sel->m_bAllowEdit) return TRUE;
        return FALSE;
    }
    if (pMsg->hwnd == m_hWnd && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
        const CPoint at(pMsg->lParam);
        // A press on the button is dealt with here and swallowed; if it reached OnLButtonDown,
        // that would begin a new selection and edit.
        if (sel->m_rcButton.PtInRect(at)) {
            sel->m_bRightHalf = at.x > sel->m_rcButton.left + sel->m_rcButton.Width() / 2 ? 1 : 0;
            if (pressButton(this, sel, at)) SendToOwner(TQUI_WM_PROPERTY_CHANGED, sel);
            return TRUE;
        }
        // A click elsewhere in the grid commits first. If that works, the click goes on to
        // OnLButtonDown; if the row refuses, it is swallowed and the edit stays open.
        return EndEditItem(TRUE) ? FALSE : TRUE;
    }
    return FALSE;
}

void CTqUiPropManager::OnSelectCombo() {
    if (m_pSel) m_pSel->OnSelectCombo();
}

void CTqUiPropManager::OnCloseCombo() {
    if (m_pSel) m_pSel->OnCloseCombo();
}

HBRUSH CTqUiPropManager::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The selection's editor takes the row's colours: a read-only editor of a
    // row chosen from a list looks like an editable one.
    if (m_pSel && m_pSel->m_pEdit && pWnd && pWnd->GetSafeHwnd() &&
        pWnd->GetSafeHwnd() == m_pSel->m_pEdit->GetSafeHwnd())
        if (const HBRUSH brush = m_pSel->OnCtlColor(pDC, nCtlColor)) return brush;
    // Reached for other child windows, and for the editor when its row supplies no brush.
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- focus, cursor, tooltips ---------------------------------------------

void CTqUiPropManager::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    m_bFocused = TRUE;
    if (m_pSel) m_pSel->Invalidate();
}

void CTqUiPropManager::OnKillFocus(CWnd* pNewWnd) {
    // Focus moving to a child, such as the editor or the combo box, does not count as leaving the
    // grid.
    if (!pNewWnd || !IsChild(pNewWnd)) {
        // The row may object, and then both its edit and the focused look stay. If it agrees, the
        // edit ends without OnUpdateValue being called here.
        if (!m_pSel || m_pSel->OnKillFocus(pNewWnd)) {
            EndEditItem(FALSE);
            m_bFocused = FALSE;
            if (m_pSel) m_pSel->Invalidate();
        }
    }
    CWnd::OnKillFocus(pNewWnd);
}

UINT CTqUiPropManager::OnGetDlgCode() {
    // Asks a dialog to leave arrow keys and characters to the grid. Tab is not asked for; during
    // an edit PreTranslateMessage catches it.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

BOOL CTqUiPropManager::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest == HTCLIENT) {
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        // Tested in the same order as in OnLButtonDown, so the cursor shows what a press would do.
        if (IsOnPaneBorder(point)) {
            ::SetCursor(sm_hcurSplitVert);
            return TRUE;
        }
        if (ColumnBorderAt(point) >= 0) {
            ::SetCursor(sm_hcurSplitHorz);
            return TRUE;
        }
        if (m_pSel) {
            CTqUiProp::ClickArea area = CTqUiProp::ClickName;
            CTqUiProp* hit = HitTest(point, &area);
            // The selection may be a cell while the hit test answers with its row, so the row's
            // cells are searched too.
            const bool onSel = hit && (hit == m_pSel || hit->m_lstValues.Find(m_pSel));
            // Over the button the row's own cursor is not used.
            if (onSel && area == CTqUiProp::ClickValue && !m_pSel->m_rcButton.PtInRect(point) &&
                m_pSel->OnSetCursor())
                return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CTqUiPropManager::OnNeedTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    // The text lives on after the call: the notification points into it.
    static CString tipText;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    if (pResult) *pResult = 0;
    // The notification brings no mouse position, so the current one is used.
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CTqUiProp* row = HitTest(point);
    tipText.Empty();
    if (row) {
        // The right edge of the name column as it is on screen. With the list at 0, a width of 120
        // and a horizontal scroll of 30 it is 90.
        const int nameRight =
            m_rectList.left +
            (m_arrColumnWidths.GetSize() > 0 ? static_cast<int>(m_arrColumnWidths[0]) : 0) -
            m_nHorzScrollOffset;
        if (point.x < nameRight) {
            tipText = row->GetNameTooltip();
        } else {
            for (POSITION pos = row->m_lstValues.GetHeadPosition(); pos;) {
                CTqUiProp* cell = row->m_lstValues.GetNext(pos);
                if (cell->m_rcRow.PtInRect(point)) {
                    tipText = cell->GetValueTooltip();
                    break;
                }
            }
        }
    }
    if (tipText.IsEmpty()) {
        // An empty text keeps the tooltip from appearing.
        info->lpszText = nullptr;
        info->szText[0] = 0;
        return TRUE;
    }
    info->lpszText = const_cast<LPWSTR>(tipText.GetString());
    if (m_ToolTip.GetSafeHwnd()) {
        // The tip takes the grid's font, and a maximum width of half the list makes long texts
        // wrap.
        m_ToolTip.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT, 0, 0), 0);
        m_ToolTip.SetMaxTipWidth(m_rectList.Width() / 2);
    }
    return TRUE;
}

BOOL CTqUiPropManager::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The base class goes first, since it dispatches to the handlers of the message map.
    const BOOL handled = CWnd::OnNotify(wParam, lParam, pResult);
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // A tip that is about to show is lifted above other windows without being moved, resized or
    // activated.
    if (hdr && hdr->code == TTN_SHOW && m_ToolTip.GetSafeHwnd())
        ::SetWindowPos(m_ToolTip.m_hWnd, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return handled;
}

// ---- context menu --------------------------------------------------------

void CTqUiPropManager::OnContextMenu(CWnd*, CPoint point) {
    // Cleared at the start, so that a text from an earlier click cannot be copied after this one
    // finds nothing.
    m_strContextText.Empty();
    CPoint client = point;
    ScreenToClient(&client);
    CTqUiProp* row = HitTest(client);
    if (!row) return;
    // For a row that is not a group the boundary lies one row height further left. With a width of
    // 120, a height of 20 and no scrolling it is 100, against 120 for a group.
    const int nameRight =
        m_rectList.left +
        (m_arrColumnWidths.GetSize() > 0 ? static_cast<int>(m_arrColumnWidths[0]) : 0) -
        m_nHorzScrollOffset - (row->m_bGroup ? 0 : m_nRowHeight);
    if (client.x < nameRight) {
        m_strContextText = row->GetName();
    } else {
        for (POSITION pos = row->m_lstValues.GetHeadPosition(); pos;) {
            CTqUiProp* cell = row->m_lstValues.GetNext(pos);
            if (cell->m_rcRow.PtInRect(client)) {
                // A cell that shows a bitmap has no text to offer, and then no menu opens.
                if (!cell->m_bBitmap) m_strContextText = cell->FormatProperty();
                break;
            }
        }
    }
    if (m_strContextText.IsEmpty()) return;
    CMenu menu;
    {
        // The menu is the base module's own.
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(
            AfxFindResourceHandle(MAKEINTRESOURCEW(tqbase::res::kGridContextMenu), RT_MENU));
        const BOOL loaded = menu.LoadMenu(tqbase::res::kGridContextMenu);
        AfxSetResourceHandle(previous);
        if (!loaded) return;
    }
    // The choice comes back as a command to this window and ends in OnMcopy, so the text must stay
    // in m_strContextText after this handler.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CTqUiPropManager::OnMcopy() {
    if (m_strContextText.IsEmpty() || !OpenClipboard(m_hWnd)) return;
    EmptyClipboard();
    // Counts the closing null, which the clipboard's text format requires: "Layer" takes 6
    // characters.
    const std::size_t chars = static_cast<std::size_t>(m_strContextText.GetLength()) + 1;
    // The clipboard demands movable memory, which is why it is locked to be filled and unlocked
    // before being handed over.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, chars * sizeof(wchar_t));
    if (memory) {
        if (auto* text = static_cast<wchar_t*>(GlobalLock(memory))) {
            std::copy(m_strContextText.GetString(), m_strContextText.GetString() + chars, text);
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
        }
    }
    CloseClipboard();
}

// ---- services for the rows -----------------------------------------------

void CTqUiPropManager::SetBoolLabels(const wchar_t* trueText, const wchar_t* falseText) {
    // A null label becomes an empty text.
    m_strTrue = trueText ? trueText : L"";
    m_strFalse = falseText ? falseText : L"";
    if (m_hWnd) Invalidate();
}

void CTqUiPropManager::SetByBlockLabel(const CString& text, bool apply) {
    m_strByBlock = text;
    if (apply) {
        // Goes two levels deep: the children of the top rows and the cells of those children. Top
        // rows themselves keep their text, as do rows and cells without the layer flag. Without
        // apply, just the stored label changes.
        for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
            CTqUiProp* top = m_lstProps.GetNext(pos);
            for (POSITION sub = top->m_lstSubProps.GetHeadPosition(); sub;) {
                CTqUiProp* row = top->m_lstSubProps.GetNext(sub);
                if (!row->m_bLayerRow) continue;
                row->m_strText = text;
                for (POSITION c = row->m_lstValues.GetHeadPosition(); c;) {
                    CTqUiProp* cell = row->m_lstValues.GetNext(c);
                    if (cell->m_bLayerRow) cell->m_strText = text;
                }
            }
        }
    }
    if (m_hWnd) Invalidate();
}

CString CTqUiPropManager::GetVariesItemText() {
    // Loaded on first use and then shared by all grids. If the load fails the text stays empty, so
    // the next call tries again.
    if (sm_strVariesItemText.IsEmpty()) {
        const HINSTANCE base = AfxFindStringResourceHandle(tqbase::res::kVaries);
        CString text;
        if (base && AfxLoadStringFrom(base, tqbase::res::kVaries, text))
            sm_strVariesItemText = text;
    }
    return sm_strVariesItemText;
}

void CTqUiPropManager::SetVariesItemText(const CString& text) {
    // Setting an empty text brings back the one from the resources at the next GetVariesItemText.
    sm_strVariesItemText = text;
}

void CTqUiPropManager::AppendLayer(const ZcDbObjectId& id) {
    // The id is kept until ResetCreated, which may erase the object behind it.
    m_arrCreatedLayers.append(id);
}

void CTqUiPropManager::AppendLineType(ZcDbObjectId id) {
    m_arrLoadedLineTypes.append(id);
}

BOOL CTqUiPropManager::EraseObject(ZcDbObjectId id) {
    ZcDbObject* object = nullptr;
    // An object that cannot be opened for writing gives FALSE and stays as it is. Once opened, it
    // must be closed again, or later attempts to open it would fail.
    if (zcdbOpenObject(object, id, ZcDb::kForWrite) != Zcad::eOk || !object) return FALSE;
    object->erase();
    object->close();
    return TRUE;
}

void CTqUiPropManager::ResetCreated(bool layers, bool lineTypes, bool erase) {
    // Erasing comes before the lists are emptied, as it needs their ids. With erase FALSE the ids
    // are forgotten and the objects stay in the drawing. The two lists are handled independently.
    if (erase) {
        if (layers)
            for (int i = 0; i < m_arrCreatedLayers.length(); ++i)
                EraseObject(m_arrCreatedLayers[i]);
        if (lineTypes)
            for (int i = 0; i < m_arrLoadedLineTypes.length(); ++i)
                EraseObject(m_arrLoadedLineTypes[i]);
    }
    if (layers) m_arrCreatedLayers.setLogicalLength(0);
    if (lineTypes) m_arrLoadedLineTypes.setLogicalLength(0);
}

BOOL CTqUiPropManager::IsLayerNameValid(const CString& name) {
    // Looks at characters alone: "A|B" is refused because the bar is found at index 1, while an
    // empty name finds nothing, gives -1 and passes.
    return name.FindOneOf(kLayerNameForbidden) < 0;
}
