/*
 * Draws each row from the weight stored as its item data and replaces page scrolling with
 * single-row steps. DrawItem takes the text from tqbsLineWeightToString and the line's height from
 * SampleThickness, so a row needs its weight set as item data to be drawn correctly.
 */
#include "tqbase/tqbsctlweightlist.h"

#include "afx/cdc.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "wincore/sysmetrics.h"

BEGIN_MESSAGE_MAP(TqBsCtlWeightList, CListBox)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

int TqBsCtlWeightList::SampleThickness(int weight) {
    switch (weight) {
        case 30:
        case 35:
            return 3;
        case 40:
            return 4;
        case 50:
        case 53:
            return 5;
        case 60:
            return 6;
        case 70:
            return 7;
        case 80:
            return 8;
        case 90:
            return 9;
        case 100:
        case 106:
            return 10;
        case 120:
            return 12;
        case 140:
        case 158:
        case 200:
        case 211:
            return 14;
        // Weights without a case of their own, negative ones included, get the thinnest line.
        default:
            return 1;
    }
}

void TqBsCtlWeightList::MeasureItem(LPMEASUREITEMSTRUCT) {}

void TqBsCtlWeightList::DrawItem(LPDRAWITEMSTRUCT item) {
    // Windows sends item -1 when an empty list has the focus; there is no row to draw then.
    if (!item || static_cast<int>(item->itemID) < 0) return;
    CDC& dc = *CDC::FromHandle(item->hDC);
    const COLORREF oldText = dc.GetTextColor();
    const COLORREF oldBack = dc.GetBkColor();
    CRect rect(item->rcItem);
    COLORREF line;
    if (item->itemState & ODS_SELECTED) {
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_HIGHLIGHT));
        line = RGB(255, 255, 255);
    } else {
        dc.FillSolidRect(&rect, dc.GetBkColor());
        line = RGB(0, 0, 0);
    }
    const int weight = static_cast<int>(static_cast<INT_PTR>(item->itemData));
    // The text starts 7 pixels right of the middle: in a row from 0 to 100 the sample line ends at
    // 50 and the text begins at 57.
    CRect text(rect.left + rect.Width() / 2 + 7, rect.top, rect.right, rect.bottom);
    const CString label = tqbsLineWeightToString(weight);
    dc.DrawText(label, &text, DT_SINGLELINE | DT_VCENTER);
    const int thickness = SampleThickness(weight);
    // Shrinks the row evenly from top and bottom to find its middle. With a height of 16 and a
    // thickness of 3 the band ends at 7 to 9, and the line is drawn from 6 to 9.
    CRect band = rect;
    while (band.Height() >= thickness + 1 && band.Height() >= 2) band.DeflateRect(0, 1);
    const int right = (rect.right - 1) / 2 + 1;
    dc.FillSolidRect(CRect(1, band.bottom - thickness, right, band.bottom), line);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

void TqBsCtlWeightList::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    if (nSBCode == SB_PAGEDOWN || nSBCode == SB_PAGEUP) {
        // Four steps of one row each, so a page is always four rows.
        const int step = nSBCode == SB_PAGEDOWN ? 1 : -1;
        for (int i = 0; i < kPage; ++i) {
            const int top = GetTopIndex() + step;
            // Stops at either end of the list: paging up from row 2 goes to 1 and 0, then breaks
            // off at -1. An empty list breaks off at once.
            if (top < 0 || top >= GetCount()) break;
            SetTopIndex(top);
        }
        return;
    }
    CListBox::OnVScroll(nSBCode, nPos, pScrollBar);
}
