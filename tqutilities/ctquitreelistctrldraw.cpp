// The tree-list control's drawing: the tree view draws each row, then the
// control erases the row's label and draws the grid, the selection, the
// images and buttons and one text per column.
#include <algorithm>
#include <vector>

#include "afx/cdc.h"
#include "tqutilities/ctquitreelistctrl.h"
#include "wincore/sysmetrics.h"

// Works through the custom-draw stages: the prepaint answer requests a notice per item, the item's
// prepaint answer requests one after the item is painted, and that last one calls DrawRow. Without
// either answer DrawRow would not run.
void CTqUiTreeListCtrl::OnTreeCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            *pResult = CDRF_NOTIFYITEMDRAW;
            return;
        case CDDS_ITEMPREPAINT:
            *pResult = CDRF_NOTIFYPOSTPAINT;
            return;
        case CDDS_ITEMPOSTPAINT:
            DrawRow(draw);
            *pResult = CDRF_DODEFAULT;
            return;
        default:
            *pResult = CDRF_DODEFAULT;
            return;
    }
}

namespace {

// Gives the icon width; without an image list it is 0, so offsets built on it vanish.
int imageSize(CImageList& images) {
    int cx = 0, cy = 0;
    if (!images.GetSafeHandle() || !images.GetIconSize(cx, cy)) return 0;
    return cx;
}

}  // namespace

void CTqUiTreeListCtrl::DrawRow(NMTVCUSTOMDRAW* draw) {
    CRect rc(draw->nmcd.rc);
    if (rc.IsRectEmpty()) return;
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    if (!dc) return;
    const auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
    // Capped at kMaxColumns because the count indexes m_columns below.
    const int n = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
    if (n <= 0) return;
    const int m = m_nMargin;
    const DWORD treeStyle = m_tree.GetStyle();
    const bool fullRow = (treeStyle & TVS_FULLROWSELECT) != 0;
    const bool enabled = IsWindowEnabled() != FALSE;
    const int w0 = m_columns[0].width;

    // L starts as the tree view's label rectangle. Its left edge places the first column's
    // content, and its top and bottom set the height of the cells in the later columns.
    CRect L;
    m_tree.GetItemRect(item, &L, TRUE);
    COLORREF S = draw->clrTextBk;
    if (m_tree.IsItemSelected(item)) S = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF B = ::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    dc->FillSolidRect(&L, B);

    // Grid.
    CRect g = rc;
    // sum is the right border of column i: widths 100 and 50 put the vertical edges at 99 and 149.
    // After the loop g spans all columns, so one call draws the bottom edge.
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += m_columns[i].width;
        g.right = sum - 1;
        dc->DrawEdge(&g, m_nVertEdge, BF_RIGHT);
    }
    dc->DrawEdge(&g, m_nHorzEdge, BF_BOTTOM);

    const CString t0 = GetItemText(item, 0);
    CRect measure(0, 0, 0, 0);
    dc->DrawText(t0, &measure, DT_CALCRECT | DT_NOPREFIX);
    // The label area is the text width plus 4, but ends 4 before the column border. In a column
    // 100 wide with the label at 40, a text of 30 ends at 74 and one of 80 at 96. A label starting
    // beyond that limit gets S = B, which means no selection is painted.
    L.right = std::min(L.left + measure.Width() + 4, w0 - 4);
    if (L.right < L.left) S = B;

    // Read-only cells.
    int x = w0;
    int lastRight = w0 - 1;
    for (int k = 1; k < n; ++k) {
        const int width = m_columns[k].width;
        // Either the column's flag or isItemEditable can make a cell grey. At x 100 and width 50
        // the fill stops at 148, before the vertical edge at 149.
        if (m_columns[k].editable == 0 || !isItemEditable(item, k))
            dc->FillSolidRect(CRect(x, rc.top + 1, x + width - 2, rc.bottom), RGB(240, 240, 240));
        lastRight = x + width - 2;
        x += width;
    }
    if (S != B) {
        CRect sel = L;
        // Painted after the grey cells, so a full-row selection covers them as well.
        if (fullRow) sel.right = n > 1 ? lastRight : w0 - 1;
        dc->FillSolidRect(&sel, S);
        if (draw->nmcd.uItemState & CDIS_FOCUS) dc->DrawFocusRect(&sel);
    }

    CFont underlined;
    CFont* treeFont = nullptr;
    CFont* oldFont = nullptr;
    // Any nonzero item state underlines the text of a track-select tree, not only the hot one.
    if ((treeStyle & TVS_TRACKSELECT) && draw->nmcd.uItemState != 0) {
        LOGFONT lf{};
        if (auto* f = CFont::FromHandle(reinterpret_cast<HFONT>(m_tree.SendMessage(WM_GETFONT)))) {
            f->GetLogFont(&lf);
            treeFont = f;
        }
        lf.lfUnderline = TRUE;
        underlined.CreateFontIndirect(&lf);
        oldFont = dc->SelectObject(&underlined);
    }

    CRect R = L;
    R.DeflateRect(2, 1);
    dc->SetBkMode(TRANSPARENT);
    const int iw = imageSize(m_images);
    const int img0 = image(item, 0);
    if (img0 >= 0) {
        m_images.Draw(dc, img0, CPoint(R.left, R.top), ILD_NORMAL);
        R.left += iw;
    }
    const int btn0 = imageButtonIndex(item, 0);
    if (btn0 >= 0) {
        // The button sits at the right border and the text ends before it: with w0 100 and icons
        // 16 wide, the button starts at 83 and the text stops at 82.
        m_images.Draw(dc, btn0, CPoint(w0 - iw - 1, R.top), ILD_NORMAL);
        R.right = std::min(static_cast<int>(R.right), w0 - iw - 2);
    }
    dc->SetTextColor(draw->clrText);
    dc->DrawText(t0, &R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (enabled && !fullRow) dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    // Without full-row selection the underline stays with the first column; otherwise the font
    // remains selected for the other texts.
    if (oldFont && !fullRow) dc->SelectObject(oldFont);

    // Texts and images of the other columns.
    std::vector<CString> texts;
    const CString row = m_tree.GetItemText(item);
    // Counts the tab-separated texts the row really holds; a closing tab adds none. "a\tb" and
    // "a\tb\t" both give 2, an empty row gives 0.
    int pieces = 0;
    for (int i = 0; i < row.GetLength(); ++i)
        if (row[i] == L'\t') ++pieces;
    if (!row.IsEmpty() && row[row.GetLength() - 1] != L'\t') ++pieces;
    x = w0;
    for (int k = 1; k < n; ++k) {
        const int width = m_columns[k].width;
        const int img = image(item, k), btn = imageButtonIndex(item, k);
        CString t = GetItemText(item, k);
        const bool present = k < pieces;
        CRect r(x + m + 1, L.top + 1, x + width - 3, L.bottom - 1);
        x += width;
        // A column beyond the row's texts is left blank. Otherwise a yes/no column there would
        // show "Да", since any text but "0" does.
        if (!present && img < 0 && btn < 0) continue;
        if (r.left < 0 || r.right < 0 || r.left >= r.right) continue;
        if (img >= 0) {
            if (t.IsEmpty() && btn < 0) {
                // An image alone is centred in the cell. With x 100, width 50, margin 2 and icons
                // 16 wide, r runs from 103 to 147 and the image starts at 116.
                const int cx = static_cast<int>((r.left - m + r.right) * 0.5 - iw * 0.5);
                m_images.Draw(dc, img, CPoint(cx, r.top), ILD_NORMAL);
            } else {
                m_images.Draw(dc, img, CPoint(r.left, r.top), ILD_NORMAL);
            }
            r.left += iw + 4;
        }
        const int format = m_columns[k].format;
        const UINT align = (format & HDF_RIGHT)    ? DT_RIGHT
                           : (format & HDF_CENTER) ? DT_CENTER
                                                   : DT_LEFT;
        bool drawText = true;
        if (m_columns[k].type == TLCT_YESNO) {
            t = t == L"0" ? L"Нет" : L"Да";
            if (m_columns[k].trueImage >= 0 && m_columns[k].falseImage >= 0) drawText = false;
        }
        if (btn >= 0) r.right -= iw;
        if (drawText)
            dc->DrawText(t, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Image buttons and yes/no pictures.
    x = w0;
    // A second pass, so that the buttons and pictures lie over the texts. It builds r anew because
    // the first pass moved its edges.
    for (int k = 1; k < n; ++k) {
        const int width = m_columns[k].width;
        CRect r(x + m + 1, L.top + 1, x + width - 3, L.bottom - 1);
        x += width;
        const int btn = imageButtonIndex(item, k);
        if (btn >= 0) m_images.Draw(dc, btn, CPoint(r.right - iw, r.top), ILD_NORMAL);
        const ColumnInfo& c = m_columns[k];
        if (c.type == TLCT_YESNO && c.trueImage >= 0 && c.falseImage >= 0) {
            const CString t = GetItemText(item, k);
            // Stricter than the text form: a value other than "1" or "0" gets no picture.
            const int pic = t == L"1" ? c.trueImage : t == L"0" ? c.falseImage : -1;
            if (pic >= 0) {
                const int cx = static_cast<int>((r.left + r.right - m) * 0.5 - iw * 0.5);
                m_images.Draw(dc, pic, CPoint(cx, r.top), ILD_NORMAL);
            }
        }
    }
    if (oldFont) {
        // The old font must be back in the device context before underlined is destroyed on
        // return.
        dc->SelectObject(oldFont);
        (void)treeFont;
    }
}
