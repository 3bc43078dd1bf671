// The grid's painting: double-buffered, with a direct fallback; rows, value
// cells, buttons and the description pane.
#include <algorithm>

#include "tqbase/ctquipropmanager.h"

namespace {
// LineTo leaves out the end point, so a line from 0 to 10 covers pixels 0 to 9.
void solidLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

// SelectClipRgn replaces the clip region instead of narrowing it, and GDI keeps its own copy, so
// the local region may be destroyed on return.
void clipTo(CDC* dc, const CRect& rect) {
    CRgn region;
    region.CreateRectRgnIndirect(&rect);
    dc->SelectClipRgn(&region);
}
}  // namespace

// TRUE tells Windows the background is done; OnPaint fills the whole client area itself, and
// erasing first would make the grid flicker.
BOOL CTqUiPropManager::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CTqUiPropManager::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    CDC* dc = &paint;
    CBitmap* oldBitmap = nullptr;
    const bool buffered = client.Width() > 0 && client.Height() > 0 &&
                          memory.CreateCompatibleDC(&paint) &&
                          bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    if (buffered) {
        oldBitmap = memory.SelectObject(&bitmap);
        dc = &memory;
    }
    dc->FillSolidRect(&client, sm_colors.background);
    CreateNormalFont();
    CFont* oldFont = dc->SelectObject(&m_fontNormal);
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    OnDrawBorder(dc);
    OnDrawList(dc);
    if (m_bDescriptionArea) {
        CRect pane = client;
        // The pane begins under the list and its horizontal scroll bar: a list ending at 200 with
        // a bar 17 high gives 217, then 218 after the deflation.
        pane.top =
            m_rectList.bottom + (m_nHorzScrollTotal > 0 ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        pane.DeflateRect(1, 1);
        OnDrawDescription(dc, pane);
    }
    dc->SelectObject(oldFont);
    if (buffered) {
        CRect clip;
        paint.GetClipBox(&clip);
        if (clip.IsRectEmpty()) clip = client;
        paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top,
                     SRCCOPY);
        // The bitmap is declared after the memory DC and so destroyed first; it must be deselected
        // by then, since GDI does not delete a selected bitmap.
        memory.SelectObject(oldBitmap);
    }
}

void CTqUiPropManager::OnDrawBorder(CDC*) {}

void CTqUiPropManager::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    // The border's sunken edge takes a pixel more than the plain border.
    if (!lpncsp || !(GetStyle() & WS_BORDER)) return;
    CRect client(lpncsp->rgrc[0]);
    client.DeflateRect(1, 1);
    lpncsp->rgrc[0] = client;
}

void CTqUiPropManager::OnNcPaint() {
    if (!(GetStyle() & WS_BORDER)) return;
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    CRect rect(0, 0, window.Width(), window.Height());
    // BF_ADJUST shrinks rect to the inside of the edge, so the face-coloured frame below falls
    // within the edge and not over it.
    dc.DrawEdge(&rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc.Draw3dRect(&rect, face, face);
}

void CTqUiPropManager::OnDrawList(CDC* dc) {
    CPen pen(PS_SOLID, 1, m_clrLine);
    CPen* old = dc->SelectObject(&pen);
    for (POSITION pos = ShownRows().GetHeadPosition(); pos;) {
        CTqUiProp* row = ShownRows().GetNext(pos);
        const BOOL visible =
            (!row->HasCells() && row->m_pParent) ? row->IsVisible() : BOOL(row->m_bVisible);
        if (!visible) continue;
        if (!OnDrawProperty(dc, row)) break;
    }
    dc->SelectObject(old);
}

// Draws one row and then, through drawSubItems, the rows under it. The result steers the walk: 0
// stops it all the way up to OnDrawList, while 1 goes on with the next row, also after a hidden
// one.
int CTqUiPropManager::OnDrawProperty(CDC* dc, CTqUiProp* row) const {
    const BOOL visible =
        (!row->HasCells() && row->m_pParent) ? row->IsVisible() : BOOL(row->m_bVisible);
    if (!visible) return 1;
    const CRect& r = row->m_rcRow;
    const auto& c = sm_colors;
    auto drawSubItems = [&]() -> int {
        if (!(row->m_bExpanded || m_bAlphabeticMode)) return 1;
        if (m_bAlphabeticMode) return 1;  // the flat list draws every row itself
        for (POSITION pos = row->m_lstSubProps.GetHeadPosition(); pos;)
            if (!OnDrawProperty(dc, row->m_lstSubProps.GetNext(pos))) return 0;
        return 1;
    };
    // With a list from 20 to 200, a row at 200 to 218 ends the walk, while one at 0 to 18 is
    // skipped but its sub-rows may still be in view. A row with an empty rectangle is passed over
    // the same way.
    if (r.IsRectEmpty()) return drawSubItems();
    if (r.top >= m_rectList.bottom) return 0;
    if (r.bottom < m_rectList.top) return drawSubItems();

    const int width0 = static_cast<int>(m_arrColumnWidths[0]);
    const int nameRight = m_rectList.left + width0 - m_nHorzScrollOffset + 1;
    const bool group = row->m_bGroup != 0;
    const bool host = m_bAcadStyle != 0;
    const COLORREF oldText = dc->GetTextColor();

    // 1. Group rows are filled in the VS.NET look.
    if (m_bVSDotNetLook && group) {
        CRect fill(r.left, r.top, m_rectList.right, std::min(r.bottom, m_rectList.bottom));
        if (host) {
            // The background goes down first, one pixel lower, so the gap above the band shows it,
            // while the pixel line at r.top keeps a bottom line drawn there by the row above.
            CRect below = fill;
            below.OffsetRect(0, 1);
            dc->FillSolidRect(&below, c.background);
            CRect band(fill.left, r.top + m_nGroupGap, fill.right, fill.bottom);
            if (row->IsSelected())
                dc->FillRect(&band, CBrush::FromHandle(c.highlightBrush));
            else
                dc->FillSolidRect(&band, m_clrLine);
        } else {
            dc->FillSolidRect(&fill, m_clrLine);
        }
    }
    // 2. Disabled rows in grey.
    if (!row->m_bEnabled && !host) dc->SetTextColor(c.grayText);

    // 3. Expand box and the name's start.
    CRect name(r.left, r.top, nameRight, r.bottom);
    if (group) {
        CRect box;
        if (!host) {
            box = CRect(r.left, r.top, r.left + m_nRowHeight, r.bottom);
            name.left = box.right;
        } else {
            // In the host style the box sits at the right end. With the list and row ending at
            // 300, an inset of 4 and a row height of 18, the name ends at 278 and the box runs
            // from 279 to 297.
            name = CRect(r.left + m_nGroupInset, r.top + m_nGroupGap,
                         r.right - m_nRowHeight - m_nGroupInset, r.bottom);
            box = CRect(m_rectList.right - m_nGroupInset + 1 - m_nRowHeight, r.top + m_nGroupGap,
                        m_rectList.right - m_nGroupInset + 1, r.bottom);
        }
        box.bottom = std::min(box.bottom, m_rectList.bottom);
        clipTo(dc, box);
        CRect drawn = box;
        drawn.right -= 1;
        row->OnDrawExpandBox(dc, drawn);
    }
    // 4. The name, clipped to the name column and the list.
    {
        // Just the clip is trimmed; OnDrawName still gets the full rectangle, so the text of a
        // half-hidden row keeps its place.
        CRect clip(name.left, std::max(name.top, m_rectList.top),
                   group && host ? name.right : nameRight,
                   std::min(name.bottom, m_rectList.bottom));
        clip.left = std::max(clip.left, m_rectList.left);
        clipTo(dc, clip);
        CFont* oldFont = nullptr;
        if (group) oldFont = dc->SelectObject(const_cast<CFont*>(&m_fontBold));
        row->OnDrawName(dc, name);
        if (group) dc->SelectObject(oldFont);
    }
    // 5. The value cells and the selection's button.
    {
        CRect values(nameRight, std::max(r.top, m_rectList.top), r.right,
                     std::min(r.bottom, m_rectList.bottom));
        clipTo(dc, values);
        if (!(group && m_bVSDotNetLook)) {
            for (POSITION pos = row->m_lstValues.GetHeadPosition(); pos;) {
                CTqUiProp* cell = row->m_lstValues.GetNext(pos);
                if (cell->m_rcRow.right < m_rectList.left || cell->m_rcRow.left > m_rectList.right)
                    continue;
                cell->OnDrawValue(dc, cell->m_rcRow);
            }
        }
        // Buttons get a pass of their own so that no later cell's value is painted over them.
        for (POSITION pos = row->m_lstValues.GetHeadPosition(); pos;) {
            CTqUiProp* cell = row->m_lstValues.GetNext(pos);
            if (cell->m_rcButton.IsRectEmpty() || (m_pSel != cell && m_pSel != row)) continue;
            // A point's row is built disabled but with m_bPoint set, so its button still shows.
            if (cell->m_bEnabled || cell->m_bPoint) cell->OnDrawButton(dc, cell->m_rcButton);
        }
    }
    // 6. Icon.
    dc->SelectClipRgn(nullptr);
    if (!group) row->OnDrawIcon(dc, CRect(r.left - m_nRowHeight, r.top + 2, r.left, r.bottom + 2));
    // 7. Closing line or host style's pieces.
    CTqUiProp* last = row->m_lstValues.IsEmpty() ? nullptr : row->m_lstValues.GetTail();
    if (!host) {
        if (last)
            solidLine(dc, last->m_rcRow.right + 1, last->m_rcRow.top, last->m_rcRow.right + 1,
                      last->m_rcRow.bottom + 1, m_clrLine);
    } else if (!group) {
        auto* self = const_cast<CTqUiPropManager*>(this);
        // The flag is up just while OnDrawIcon runs, for a selected row with m_bScrollMode 0; the
        // cast is needed because the method is const.
        self->m_bSelectionLine = row->IsSelected() && m_bScrollMode == 0;
        row->OnDrawIcon(dc, CRect(r.left - m_nRowHeight, r.top + 2, r.left, r.bottom + 2));
        self->m_bSelectionLine = false;
    } else {
        row->OnDrawTrapecia(dc,
                            CRect(m_rectList.right - m_nGroupInset, r.top + m_nGroupGap,
                                  m_rectList.right, r.bottom),
                            false);
        row->OnDrawTrapecia(
            dc,
            CRect(m_rectList.left, r.top + m_nGroupGap, m_rectList.left + m_nGroupInset, r.bottom),
            true);
    }
    // 8. The row's bottom line.
    int from = m_nRowHeight - m_nHorzScrollOffset;
    if (m_bVSDotNetLook && !(host && !group)) from -= m_nRowHeight;
    const bool highlightLine = !group && host && m_bScrollMode == 0 && row->IsSelected();
    solidLine(dc, from, r.bottom, m_rectList.right, r.bottom,
              highlightLine ? c.highlight : m_clrLine);
    // 9. Text colour back.
    dc->SetTextColor(oldText);
    // Sub-rows come after the text colour is restored, so the grey of a disabled row does not pass
    // down to them.
    return drawSubItems();
}

void CTqUiPropManager::OnDrawDescription(CDC* dc, CRect rect) {
    dc->FillSolidRect(&rect, sm_colors.background);
    rect.top += 4;
    dc->Draw3dRect(&rect, m_clrLine, m_clrLine);
    if (!m_pSel) return;
    rect.DeflateRect(4, 4);
    CFont* old = dc->SelectObject(&m_fontBold);
    const CString name = m_pSel->GetName();
    dc->DrawText(name, &rect, DT_SINGLELINE | DT_NOPREFIX);
    rect.top += dc->GetTextExtent(name).cy + 2;
    // old still holds the font from before the bold one, so a single restore at the end undoes
    // both selections.
    dc->SelectObject(&m_fontNormal);
    dc->DrawText(m_pSel->GetDescription(), &rect, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SelectObject(old);
}
