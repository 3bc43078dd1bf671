/*
 * Draws the rows of a report list itself and shows the full text of shortened cells as tooltips,
 * and converts colours to text and back. Painting a row measures each cell and records whether it
 * was cut; painting the last row rebuilds the tooltips from these flags. The tips therefore follow
 * what was last painted, not the item texts as such. Mouse and key messages are relayed to the
 * tooltip control before the list handles them.
 */
#include "tqbase/tqbslayerslistctrl.h"

#include <cwchar>

#include "afx/cdc.h"
#include "afx/cheaderctrl.h"
#include "wincore/sysmetrics.h"
#include "wincore/textcase.h"

BEGIN_MESSAGE_MAP(TqBsLayersListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void TqBsLayersListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    m_ctrlToolTip.Create(this, TTS_ALWAYSTIP);
}

BOOL TqBsLayersListCtrl::PreTranslateMessage(MSG* pMsg) {
    // The tooltip control sees the mouse only through these relayed messages. Relaying does not
    // consume them; the base class still gets each one.
    if (pMsg && m_ctrlToolTip.GetSafeHwnd()) {
        switch (pMsg->message) {
            case WM_MOUSEMOVE:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
            case WM_MBUTTONDOWN:
            case WM_MBUTTONUP:
            case WM_NCLBUTTONDOWN:
            case WM_NCLBUTTONUP:
            case WM_NCRBUTTONDOWN:
            case WM_NCRBUTTONUP:
            case WM_NCMBUTTONDOWN:
            case WM_NCMBUTTONUP:
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                m_ctrlToolTip.RelayEvent(pMsg);
                break;
            default:
                break;
        }
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

void TqBsLayersListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (SubItemHitTest(&hit) == -1) return;  // the empty part keeps the selection
    Default();
}

void TqBsLayersListCtrl::SetCut(int row, int column, bool cut) {
    // The flags lie row after row, six per row: row 2, column 1 is at 2 * 6 + 1 = 13. The vector
    // grows on demand and new cells count as not cut. Callers must keep the column below six, or
    // the flag would land in the next row.
    const std::size_t at = static_cast<std::size_t>(row) * kColumnsPerRow + column;
    if (at >= m_cut.size()) m_cut.resize(at + 1, false);
    m_cut[at] = cut;
}

bool TqBsLayersListCtrl::IsCellCut(int row, int column) const {
    if (row < 0 || column < 0 || column >= kColumnsPerRow) return false;
    const std::size_t at = static_cast<std::size_t>(row) * kColumnsPerRow + column;
    return at < m_cut.size() && m_cut[at];
}

// Unlike the cut flags, the tips are indexed by the real number of columns: with three columns,
// row 2, column 1 is at 7. The result is right only while the column count is the one of the last
// rebuild.
std::wstring TqBsLayersListCtrl::CellTip(int row, int column) const {
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    const std::size_t at = static_cast<std::size_t>(row) * columns + column;
    return row >= 0 && column >= 0 && column < columns && at < m_tips.size() ? m_tips[at] : L"";
}

void TqBsLayersListCtrl::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item) return;
    CDC& dc = *CDC::FromHandle(item->hDC);
    const int row = static_cast<int>(item->itemID);
    // The colours are put back at the end, since the device context belongs to the caller and an
    // unselected row takes its background from it.
    const COLORREF oldText = dc.GetTextColor();
    const COLORREF oldBack = dc.GetBkColor();
    CRect rect(item->rcItem);
    if (item->itemState & ODS_SELECTED) {
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_HIGHLIGHT));
    } else {
        dc.FillSolidRect(&rect, dc.GetBkColor());
    }
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    int left = rect.left;
    for (int c = 0; c < columns; ++c) {
        const int width = GetColumnWidth(c);
        const CString text = GetItemText(row, c);
        // Three pixels on the left are kept free, so a column 100 wide leaves 97 for text: an
        // extent of 97 fits and 98 is cut. Columns past the sixth are drawn too, but no flag is
        // kept for them.
        CRect area(left + 3, rect.top, left + width, rect.bottom);
        const CSize extent = dc.GetTextExtent(text);
        if (c < kColumnsPerRow) SetCut(row, c, extent.cx > area.Width());
        dc.DrawText(text, &area, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        left += width;
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    // Hanging the rebuild on the last row avoids doing it for each row painted.
    if (row == GetItemCount() - 1) RebuildToolTips();
}

void TqBsLayersListCtrl::RebuildToolTips() {
    if (m_ctrlToolTip.GetSafeHwnd())
        for (int id = m_ctrlToolTip.GetToolCount(); id >= 1; --id) m_ctrlToolTip.DelTool(this, id);
    m_nNextToolId = 1;
    m_tips.clear();
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    for (int r = 0; r < GetItemCount(); ++r) {
        CRect bounds;
        GetItemRect(r, &bounds, LVIR_BOUNDS);
        int left = bounds.left;
        for (int c = 0; c < columns; ++c) {
            const int width = GetColumnWidth(c);
            const CRect cell(left, bounds.top, left + width, bounds.bottom);
            left += width;
            const std::wstring tip = IsCellCut(r, c) ? GetItemText(r, c).str() : std::wstring();
            // Stored for each cell, cut or not, to keep the positions that CellTip computes; entry
            // k belongs to tool k + 1.
            m_tips.push_back(tip);
            if (m_ctrlToolTip.GetSafeHwnd())
                m_ctrlToolTip.AddTool(this, tip.c_str(), &cell,
                                      static_cast<UINT_PTR>(m_nNextToolId));
            ++m_nNextToolId;
        }
    }
    if (m_ctrlToolTip.GetSafeHwnd()) m_ctrlToolTip.Activate(TRUE);
}

// Tries the readings in a fixed order and takes the first that works: localized name, 257, index,
// RGB, colour book, and finally by layer. The caller thus gets a usable colour for any text, but
// cannot tell a failed reading from by layer.
ZcCmColor tqbsStringToColor(const CString& input) {
    std::wstring text = input.str();
    const ZCHAR* names[9] = {};
    if (zccmGetLocalizedColorNames(names))
        for (int i = 0; i < 9; ++i)
            if (names[i] && wc::compareNoCase(text, names[i]) == 0) {
                // A name becomes its index as text and goes through the same lookup as typed
                // numbers: position 1 gives "1", while position 8 stands for by layer and gives
                // "256".
                text = i == 8 ? L"256" : std::to_wstring(i);
                break;
            }
    ZcCmColor color;
    if (std::wcstol(text.c_str(), nullptr, 10) == 257) {
        color.setColorIndex(0);
        return color;
    }
    if (zccmGetColorFromACIName(color, text.c_str()) ||
        zccmGetColorFromRGBName(color, text.c_str()))
        return color;
    // Split at the first bar, so any further bar stays in the colour name.
    const std::size_t bar = text.find(L'|');
    if (bar != std::wstring::npos) {
        ZcCmColor book;
        if (zccmGetColorFromColorBookName(book, text.substr(0, bar).c_str(),
                                          text.substr(bar + 1).c_str()))
            return book;
    }
    ZcCmColor byLayer;
    byLayer.setColorIndex(256);
    return byLayer;
}

CString tqbsColorToString(const ZcCmColor& color) {
    // Both names are needed for the form with the bar, which tqbsStringToColor splits again; a
    // colour with only one of them gets its display name.
    if (color.hasBookName() && color.hasColorName())
        return CString(std::wstring(color.bookName()) + L"|" + color.colorName());
    return CString(color.colorNameForDisplay());
}
