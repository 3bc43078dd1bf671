// The row's layout, drawing and hit-testing. The grid decides when they run
// and supplies the measures and colours.
#include <algorithm>

#include "afx/cexception.h"
#include "tqbase/ctquiprop.h"
#include "tqbase/ctquipropmanager.h"

namespace {

const CTqUiPropManager::SysColors& colors() {
    return CTqUiPropManager::sysColors();
}

// A dotted focus frame drawn with a pen made for the call.
void dottedFrame(CDC* dc, int left, int top, int right, int bottom) {
    CPen pen(PS_ALTERNATE, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(left, top);
    dc->LineTo(right, top);
    dc->LineTo(right, bottom);
    dc->LineTo(left, bottom);
    dc->LineTo(left, top);
    // The pen dies at the end of the function and must not still be selected into the DC then.
    dc->SelectObject(old);
}

// LineTo leaves out the end point: from x = 3 to x = 7 the pixels 3 to 6 are drawn. Callers that
// need the last pixel pass an end one further.
void line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

void stretchBitmap(CDC* dc, HBITMAP bitmap, int x, int y, int cx, int cy) {
    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    // FromHandle gives a wrapper that does not own the bitmap, so the handle stays with the
    // caller.
    CBitmap* picture = CBitmap::FromHandle(bitmap);
    if (!picture) return;
    BITMAP info{};
    picture->GetBitmap(&info);
    CBitmap* old = mem.SelectObject(picture);
    dc->StretchBlt(x, y, cx, cy, &mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    mem.SelectObject(old);
}

}  // namespace

// ---- layout --------------------------------------------------------------

void CTqUiProp::Repos(int& y) {
    // On entry y is the top of the next free row; on return it lies below this row and the
    // sub-items laid out under it. The grid's row height, column widths, list rectangle and scroll
    // offset must be set before.
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    const int rowHeight = grid->m_nRowHeight;
    const BOOL alphabetic = grid->m_bAlphabeticMode;
    int indent = 0;
    // A row under a collapsed parent gets empty rectangles, which HitTest ignores, and leaves y
    // alone. Alphabetic mode disregards the tree, so collapsed parents hide nothing there.
    if (!IsParentExpanded() && !alphabetic) {
        m_rcRow.SetRectEmpty();
        m_rcButton.SetRectEmpty();
        for (POSITION pos = m_lstValues.GetHeadPosition(); pos;) {
            CTqUiProp* cell = m_lstValues.GetNext(pos);
            cell->m_rcRow.SetRectEmpty();
            cell->m_rcButton.SetRectEmpty();
        }
    } else {
        indent = alphabetic ? rowHeight : GetHierarchyLevel() * rowHeight;
        const int height = rowHeight + (m_bGroup && grid->m_bAcadStyle ? grid->m_nGroupGap : 0);
        // Index 0 is the name column, so the widths need one entry more than m_nRows.
        if (grid->m_arrColumnWidths.GetSize() < grid->m_nRows + 1) AfxThrowInvalidArgException();
        const CRect& list = grid->m_rectList;
        m_rcRow = CRect(list.left - grid->m_nHorzScrollOffset + indent, y, list.right, y + height);
        int x = m_rcRow.left + static_cast<int>(grid->m_arrColumnWidths[0]);
        // Takes back one level of indent. With the list at x = 0, no scrolling, a row height of
        // 20, level 1 and a name column of 120, the row starts at 20 and its first cell at 20 +
        // 120 - 20 = 120.
        if (!m_bGroup) x -= m_rcRow.Height();
        int column = 1;
        for (POSITION pos = m_lstValues.GetHeadPosition(); pos; ++column) {
            CTqUiProp* cell = m_lstValues.GetNext(pos);
            const int width = column < grid->m_arrColumnWidths.GetSize()
                                  ? static_cast<int>(grid->m_arrColumnWidths[column])
                                  : 0;
            cell->m_rcRow = CRect(x, m_rcRow.top, x + width, m_rcRow.bottom);
            // A button that is already placed follows its row vertically; its left and right edges
            // are kept.
            if (!cell->m_rcButton.IsRectEmpty()) {
                const int h = cell->m_rcButton.Height();
                (void)h;
                cell->m_rcButton.top = m_rcRow.top + 1;
                cell->m_rcButton.bottom = m_rcRow.bottom;
            }
            x += width;
        }
        y += height;
        if (grid->m_ToolTip.GetSafeHwnd()) {
            const CRect name(m_rcRow.left, m_rcRow.top,
                             list.left - grid->m_nHorzScrollOffset +
                                 static_cast<int>(grid->m_arrColumnWidths[0]),
                             m_rcRow.bottom);
            // Tool ids come from the running count: the name takes the next one, then each cell in
            // column order. A lookup by id depends on this order.
            grid->m_ToolTip.AddTool(grid, LPSTR_TEXTCALLBACKW, &name, ++grid->m_nTooltipsCount);
            for (POSITION pos = m_lstValues.GetHeadPosition(); pos;) {
                CTqUiProp* cell = m_lstValues.GetNext(pos);
                grid->m_ToolTip.AddTool(grid, LPSTR_TEXTCALLBACKW, &cell->m_rcRow,
                                        ++grid->m_nTooltipsCount);
            }
        }
    }
    // Runs for a hidden row too, since its sub-items have to empty their own rectangles. A
    // sub-item that is not visible is skipped and keeps its old rectangle, so HitTest has to apply
    // the same visibility test.
    for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;) {
        CTqUiProp* sub = m_lstSubProps.GetNext(pos);
        const BOOL visible =
            (!sub->HasCells() && sub->m_pParent) ? sub->IsVisible() : BOOL(sub->m_bVisible);
        if (visible) sub->Repos(y);
    }
}

// Depth first: this row, then its visible sub-items, and the first hit wins. Cells are not
// searched; a point over one returns the row that holds them, with ClickValue.
CTqUiProp* CTqUiProp::HitTest(CPoint point, ClickArea* area) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return nullptr;
    const int rowHeight = grid->m_nRowHeight;
    CRect test = m_rcRow;
    // Widens the test to the left by one row height, so that the icon beside the row belongs to
    // it.
    test.left -= rowHeight;
    if (!m_rcRow.IsRectEmpty() && test.PtInRect(point)) {
        if (area) {
            if (grid->m_arrColumnWidths.GetSize() < 1) AfxThrowInvalidArgException();
            const int width0 = static_cast<int>(grid->m_arrColumnWidths[0]);
            const bool inExpand = grid->m_bAcadStyle ? point.x > grid->m_rectList.right -
                                                                     grid->m_nGroupInset - rowHeight
                                                     : point.x < m_rcRow.left + m_rcRow.Height();
            // The expand box comes first because it overlaps the other areas. In the m_bAcadStyle
            // look it lies at the right: with the list ending at 300, an inset of 5 and a row
            // height of 20, it begins past x = 275. Otherwise it is the first row height of the
            // row.
            if (m_bGroup && inExpand)
                *area = ClickExpandBox;
            else if (point.x > m_rcRow.left + width0 - rowHeight)
                *area = ClickValue;
            else if (point.x >= m_rcRow.left)
                *area = (m_bPoint && point.x > width0 - 12) ? ClickPoint : ClickName;
            else
                *area = ClickIcon;
        }
        return this;
    }
    for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;) {
        CTqUiProp* sub = m_lstSubProps.GetNext(pos);
        const BOOL visible =
            (!sub->HasCells() && sub->m_pParent) ? sub->IsVisible() : BOOL(sub->m_bVisible);
        if (!visible) continue;
        if (CTqUiProp* hit = sub->HitTest(point, area)) return hit;
    }
    return nullptr;
}

void CTqUiProp::Expand(BOOL expand) {
    const int state = expand ? 1 : 0;
    // A row without sub-items keeps its flag, so expanding it before adding any has no effect.
    if (state == m_bExpanded || m_lstSubProps.IsEmpty()) return;
    m_bExpanded = state;
    CTqUiPropManager* grid = m_pOwner;
    if (grid && grid->GetSafeHwnd()) {
        // The layout must be renewed before painting. Rows above this one do not move, so the
        // repaint starts at its top and runs to the bottom of the list.
        grid->AdjustLayout();
        CRect area(grid->m_rectList.left, m_rcRow.top, grid->m_rectList.right,
                   grid->m_rectList.bottom);
        grid->InvalidateRect(&area, TRUE);
    }
}

// Counts through expanded levels, hidden rows included: an expanded group of three rows, one of
// them expanded with two sub-items, gives 3 + 2 = 5.
int CTqUiProp::GetExpandedSubItems() const {
    if (!m_bExpanded) return 0;
    int count = 0;
    for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;)
        count += 1 + m_lstSubProps.GetNext(pos)->GetExpandedSubItems();
    return count;
}

// Collects coordinate rows into a list sorted by name. A group does not enter the list itself; it
// empties its rectangle and passes the call on to its direct sub-items that carry m_bCoordinate.
void CTqUiProp::AddTerminalProp(CList<CTqUiProp*, CTqUiProp*>& list) {
    if (m_bGroup) {
        m_rcRow.SetRectEmpty();
        for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;) {
            CTqUiProp* sub = m_lstSubProps.GetNext(pos);
            if (sub->m_bCoordinate) sub->AddTerminalProp(list);
        }
        return;
    }
    if (!m_bCoordinate) return;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the compared entry is saved for InsertBefore.
        POSITION at = pos;
        CTqUiProp* other = list.GetNext(pos);
        // Adding "B" to "A", "C" puts it before "C". The strict comparison places an equal name
        // after those already there.
        if (other->m_bCoordinate && other->m_strName.Compare(m_strName) > 0) {
            list.InsertBefore(at, this);
            return;
        }
    }
    list.AddTail(this);
}

// ---- drawing -------------------------------------------------------------

void CTqUiProp::OnDrawName(CDC* dc, CRect rect) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    const auto& c = colors();
    const bool hostLine = grid->m_bAcadStyle && grid->m_bScrollMode == 0;
    if (!(m_bGroup && grid->m_bAcadStyle)) {
        CRect frame(rect.left, rect.top, rect.right + 2, rect.bottom + 1);
        const COLORREF edge = (IsSelected() && hostLine) ? c.highlight : grid->m_clrLine;
        dc->Draw3dRect(&frame, edge, edge);
        if (grid->m_bSelectionLine)
            line(dc, frame.left, frame.top, frame.right, frame.top, c.highlight);
    }
    COLORREF oldText = 0;
    bool textChanged = false;
    // A selected group in the m_bVSDotNetLook style is not filled; outside m_bAcadStyle it gets a
    // frame around its text further down.
    if (IsSelected() && !(grid->m_bVSDotNetLook && m_bGroup)) {
        oldText = dc->SetTextColor(c.highlightText);
        textChanged = true;
        CRect fill = rect;
        fill.top += 1;
        dc->FillRect(&fill, CBrush::FromHandle(c.highlightBrush));
    }
    CRect text = rect;
    text.DeflateRect(4, 0);
    const CString name = m_strName;
    const CSize extent = dc->GetTextExtent(name);
    // Measured with the font now selected in the DC, against the width left after the inset.
    // GetNameTooltip relies on this flag.
    m_bNameTruncated = extent.cx > text.Width() ? 1 : 0;
    dc->DrawText(name, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (IsSelected() && grid->m_bVSDotNetLook && m_bGroup && !grid->m_bAcadStyle) {
        // The frame hugs the text but stops at the cell: a text 60 wide in a space of 40 gets the
        // 40.
        const int right = std::min<int>(text.right, text.left + extent.cx);
        const int top = text.top + (text.Height() - extent.cy) / 2;
        CRect focus(text.left - 2, top - 2, right + 2, top + extent.cy + 2);
        dc->Draw3dRect(&focus, c.highlightText, c.highlightText);
    }
    // Undone only if it was changed, so the DC goes back with the caller's text colour.
    if (textChanged) dc->SetTextColor(oldText);
}

// Runs on a cell; the row that holds it, m_pParent, supplies the enabled and selected state. Fill
// and frame cover the cell's own m_rcRow, and rect places just the text. Overrides use this to
// shift the text or leave it out while keeping the background.
void CTqUiProp::OnDrawValue(CDC* dc, CRect rect) {
    CTqUiPropManager* grid = m_pOwner;
    CTqUiProp* master = m_pParent;
    if (!grid || !master) return;
    const auto& c = colors();
    CRect fill = m_rcRow;
    fill.top += 1;
    dc->FillSolidRect(&fill, master->m_bEnabled ? c.btnHighlight : c.background);
    CRect frame = m_rcRow;
    frame.OffsetRect(1, 0);
    // One pixel more puts the bottom edge on the top line of the row below, so neighbours share a
    // single line.
    frame.bottom += 1;
    const bool hostLine = grid->m_bAcadStyle && grid->m_bScrollMode == 0;
    const COLORREF edge = (master->IsSelected() && hostLine) ? c.highlight : grid->m_clrLine;
    dc->Draw3dRect(&frame, edge, edge);
    if (grid->m_bSelectionLine)
        line(dc, frame.left, frame.top, frame.right, frame.top, c.highlight);
    // The current cell of a selected group gets a dotted frame in place of its text and leaves the
    // truncation flag as it was.
    if (grid->m_pGroupCell == this && grid->m_pSel == master && !grid->m_bVSDotNetLook) {
        dottedFrame(dc, m_rcRow.left + 5, m_rcRow.top + 3, m_rcRow.right - 3, m_rcRow.bottom - 3);
        return;
    }
    CRect text = rect;
    text.DeflateRect(4, 0);
    const CString value = FormatProperty();
    m_bValueTruncated = dc->GetTextExtent(value).cx > text.Width() ? 1 : 0;
    dc->DrawText(value, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The first matching kind wins: pick image, two-arrow stepper, bitmap, icon, drop arrow, then
// "...". The first two return early and so get no raised or sunken border.
void CTqUiProp::OnDrawButton(CDC* dc, CRect rect) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    const auto& c = colors();
    dc->FillRect(&rect, CBrush::FromHandle(c.btnFaceBrush));
    if (m_bPoint || m_bCoordinate) {
        if (grid->m_bmpPick.GetSafeHandle())
            stretchBitmap(dc, grid->m_bmpPick, rect.left - 2, rect.top + 1, rect.Width(),
                          rect.Height());
        return;
    }
    // The arrow size follows the height: 18 gives 18 / 3 - 2 = 4. Below a height of 9 it is zero
    // or less, and no arrow is drawn.
    const int k = rect.Height() / 3 - 2;
    const int midY = rect.top + rect.Height() / 2;
    if (m_nRangeMode) {
        const int midX = rect.left + rect.Width() / 2;
        line(dc, midX, rect.top, midX, rect.bottom, c.darkShadow);
        // Left-pointing triangle in the left half, right-pointing in the right half.
        const int leftCentre = rect.left + (midX - rect.left) / 2;
        const int rightCentre = midX + (rect.right - midX) / 2;
        // Each triangle is built from vertical strokes, starting at its outer tip. With k = 4 they
        // are 1, 3, 5 and 7 pixels high.
        for (int i = 0; i < k; ++i) {
            const int xl = leftCentre - k / 2 + i;
            line(dc, xl, midY - i, xl, midY + i + 1, c.btnText);
            const int xr = rightCentre + k / 2 - i;
            line(dc, xr, midY - i, xr, midY + i + 1, c.btnText);
        }
        if (m_bButtonPressed) {
            if (m_bRightHalf)
                line(dc, midX + 1, rect.top, midX + 1, rect.bottom - 1, c.grayText);
            else
                line(dc, midX, rect.top, midX, rect.bottom, RGB(255, 255, 255));
        }
        return;
    }
    if (m_hButtonBitmap) {
        stretchBitmap(dc, m_hButtonBitmap, rect.left, rect.top - 1, rect.Width(), rect.Height());
    } else if (m_hButtonIcon) {
        dc->DrawIconEx(rect.left, rect.top - 1, m_hButtonIcon, rect.Width(), rect.Height(), 0,
                       nullptr, DI_NORMAL);
    } else if (m_nButtonKind & 1) {
        const int midX = rect.left + rect.Width() / 2;
        // Horizontal strokes that shorten downwards: with k = 4 they are 8, 6, 4 and 2 pixels
        // wide.
        for (int i = 0; i < k; ++i) {
            const int half = k - i;
            line(dc, midX - half, midY - k / 2 + i, midX + half, midY - k / 2 + i, c.btnText);
        }
    } else {
        if (grid->m_bFocused)
            dottedFrame(dc, rect.left + 2, rect.top + 2, rect.right - 3, rect.bottom - 3);
        CRect text = rect;
        dc->DrawText(L"...", &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Swapping the light and dark edges makes the pressed button look sunken.
    if (m_bButtonPressed)
        dc->Draw3dRect(&rect, c.darkShadow, c.btnHighlight);
    else
        dc->Draw3dRect(&rect, c.btnHighlight, c.darkShadow);
}

void CTqUiProp::OnDrawExpandBox(CDC* dc, CRect rect) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    if (!grid->m_bAcadStyle) {
        OnDrawExpandBoxCTqUi(dc, rect);
        return;
    }
    const auto& c = colors();
    while (rect.Width() > 10) rect.DeflateRect(1, 0);
    const int left = rect.left;
    int top = rect.top + rect.Height() / 4 + (m_bExpanded ? 0 : 8);
    // Two chevrons, four pixels apart. Each arm is drawn twice with a shift of one pixel, which
    // makes it thicker.
    for (int chevron = 0; chevron < 2; ++chevron, top += 4) {
        // Expanded: pointing down (ends high, middle low); collapsed: up.
        const int ends = m_bExpanded ? top : top + 3;
        const int middle = m_bExpanded ? top + 3 : top;
        line(dc, left + 0, ends, left + 3, middle, c.btnText);
        line(dc, left + 1, ends, left + 4, middle + (m_bExpanded ? 1 : -1), c.btnText);
        line(dc, left + 7, ends, left + 4, middle, c.btnText);
        line(dc, left + 6, ends, left + 3, middle + (m_bExpanded ? 1 : -1), c.btnText);
    }
}

void CTqUiProp::OnDrawExpandBoxCTqUi(CDC* dc, CRect rect) {
    const CPoint centre(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
    int side = std::min(9, static_cast<int>(rect.Width()));
    // Rounds down to an even side, so that half of it fits on both sides of the centre: 9 becomes
    // 8, with 4 each way.
    side = side / 2 * 2;
    const int half = side / 2;
    CRect box(centre.x - half, centre.y - half, centre.x - half + side, centre.y - half + side);
    dc->Draw3dRect(&box, RGB(0, 0, 0), RGB(0, 0, 0));
    line(dc, box.left + 2, centre.y, box.right - 2, centre.y, RGB(0, 0, 0));
    // The vertical stroke turns the minus into a plus. A row without sub-items shows a plus even
    // when its expanded flag is set.
    if (!m_bExpanded || m_lstSubProps.IsEmpty())
        line(dc, centre.x, box.top + 2, centre.x, box.bottom - 2, RGB(0, 0, 0));
}

void CTqUiProp::OnDrawTrapecia(CDC* dc, CRect rect, bool left) {
    CTqUiPropManager* grid = m_pOwner;
    const int inset = grid ? grid->m_nGroupInset : 5;
    const COLORREF background = colors().background;
    // Cuts a slanted corner by painting over it in the background colour, one pixel less per line.
    // With an inset of 5 and a width of 20, the strokes are 20, 19, 18, 17 and 16 pixels long.
    for (int i = 0; i < inset; ++i) {
        const int y = rect.top + i;
        if (left)
            line(dc, rect.left, y, rect.right - i, y, background);
        else
            line(dc, rect.left + i, y, rect.right, y, background);
    }
}

void CTqUiProp::OnDrawIcon(CDC* dc, CRect rect) {
    CTqUiPropManager* grid = m_pOwner;
    if (grid && grid->m_bVSDotNetLook && !grid->m_bAcadStyle) {
        CRect fill(rect.left, rect.top - 2, rect.right, rect.bottom - 1);
        dc->FillSolidRect(&fill, grid->m_clrLine);
    }
    // A bitmap takes precedence over an icon when both are set.
    if (m_hIconBitmap)
        stretchBitmap(dc, m_hIconBitmap, rect.left, rect.top - 1, rect.Width(), rect.Height());
    else if (m_hIcon)
        dc->DrawIconEx(rect.left, rect.top - 1, m_hIcon, rect.Width(), rect.Height(), 0, nullptr,
                       DI_NORMAL);
}

// The flag dates from the last drawing, so a row that has not been drawn yet answers with an empty
// text.
CString CTqUiProp::GetNameTooltip() {
    return m_bNameTruncated ? m_strName : CString();
}

CString CTqUiProp::GetValueTooltip() {
    // The text is formatted anew here, so it can be newer than the drawing that set the flag.
    return m_bValueTruncated ? FormatProperty() : CString();
}
