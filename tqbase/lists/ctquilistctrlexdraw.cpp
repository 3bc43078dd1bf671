// The extended list's cells: fill by state, check boxes and images, colour
// swatches, custom buttons, texts, grid lines and the cursor frame.
#include "afx/cdc.h"
#include "wincore/crt.h"
#include "tqbase/ctquilistctrlex.h"
#include "zrx/cm/zcmentitycolor.h"

namespace {

// Linear search in which the first entry for the column wins. A result of -1 means no image is
// registered, and DrawItem then falls back to another way of drawing. With one entry {2, 5},
// column 2 yields 5 and column 3 yields -1.
int imageOf(const ZcArray<CTqUiListCtrlEx::ColumnImage>& images, int column) {
    for (int i = 0; i < images.length(); ++i)
        if (images[i].column == column) return images[i].image;
    return -1;
}

// A true colour carries its own components, while an indexed one has to be looked up in the host's
// palette.
COLORREF swatchColor(const ZcCmColor& color) {
    if (color.isByColor()) return RGB(color.red(), color.green(), color.blue());
    return zcedGetRGB(color.colorIndex());
}

}  // namespace

void CTqUiListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    const int row = static_cast<int>(lpDrawItemStruct->itemID);
    // The mask asks for all state bits in one call, so focus and selection are then tested on the
    // same snapshot.
    const UINT state = GetItemState(row, 0xFFFF);
    const bool focused = (state & LVIS_FOCUSED) != 0;
    const bool selected = m_bShowSelection && (state & LVIS_SELECTED);
    const bool enabled = IsWindowEnabled() != FALSE;
    // The DC is lent by the control, so text colour, background colour and mode are remembered
    // here and put back after the last column. FillSolidRect also changes the background colour,
    // which is why that one is saved as well.
    const COLORREF oldText = dc.SetTextColor(enabled ? m_crItemText : GetSysColor(COLOR_GRAYTEXT));
    const COLORREF oldBk = dc.GetBkColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // No column count is needed: the loop ends at the first index for which GetColumn fails.
    for (int k = 0;; ++k) {
        LVCOLUMN col{};
        col.mask = LVCF_FMT | LVCF_WIDTH;
        if (!GetColumn(k, &col)) break;
        if (col.cx == 0) continue;
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = k;
        // Preset to -1 so that a cell for which GetItem supplies no image draws none.
        item.iImage = -1;
        GetItem(&item);
        const CString text = GetItemText(row, k);
        const bool cursor = focused && k == m_nCurrentColumn;
        // The order of the tests sets the priority: a disabled window, then selection, then a
        // read-only column in edit mode, then a disabled cell. The cursor cell is exempt from the
        // selection colour, so in a selected row with the cursor on an editable, enabled column 2,
        // that cell keeps m_crEnabledBk and stands out.
        COLORREF fill = m_crEnabledBk;
        if (!enabled)
            fill = m_crDisabledBk;
        else if (selected && !cursor)
            fill = m_crSelectedBk;
        else if (m_bEditMode && !IsColumnEditables(k))
            fill = m_crDisabledBk;
        else if (IsItemDisabled(k, row))
            fill = m_crDisabledBk;
        CRect bounds;
        if (!GetSubItemRect(row, k, LVIR_BOUNDS, bounds)) continue;
        // For subitem 0 the control returns the bounds of the whole row, so column 0 fills the
        // full row and later columns paint over it. This depends on column 0 being drawn first.
        if (k > 0) bounds.right = bounds.left + col.cx;
        dc.FillSolidRect(&bounds, fill);
        CImageList* images = GetImageList(LVSIL_SMALL);
        if (item.iImage != -1) {
            CRect icon;
            if (!GetSubItemRect(row, k, LVIR_ICON, icon)) continue;
            // Column 0 has an icon slot of its own. Other columns centre the image, taking 8 as
            // half of a 16 pixel side: bounds from 100 to 160 put it at x = 122.
            const CPoint at = k == 0
                                  ? icon.TopLeft()
                                  : CPoint(bounds.CenterPoint().x - 8, bounds.CenterPoint().y - 8);
            if (images) images->Draw(&dc, item.iImage, at, ILD_TRANSPARENT);
        }
        CRect label;
        if (!GetSubItemRect(row, k, LVIR_LABEL, label)) continue;
        CRect textRect = label;
        textRect.left += 2;
        textRect.right -= 2;
        const int align = ColumnAlignment(k);
        const int type = GetColumnDataType(k);
        // A cell showing the varies text is not parsed as a value: types 4 and 5 then draw it as
        // plain text without swatch or button.
        const bool varies = text.CompareNoCase(m_strVaries) == 0;
        CRect frame = label;
        // A narrower cell still gets its fill, grid lines and cursor frame, but no content.
        if (textRect.Width() >= 3) {
            if (type == 3) {
                CRect box = textRect;
                box.DeflateRect(2, 2);
                // Empty text draws no box at all, which keeps a cell without a value distinct from
                // an unchecked one holding "0".
                if (!text.IsEmpty()) {
                    const bool checked = _wtoi(text) == 1;
                    // Varies is tested before checked. An image set for the whole list wins over
                    // the column's own image, and the system check box is the last resort.
                    const int image = varies    ? m_nCheckVariesImage
                                      : checked ? m_nCheckOnImage
                                                : m_nCheckOffImage;
                    const CPoint at(box.left + box.Width() / 2 - 8, box.top + box.Height() / 2 - 8);
                    if (image == -1) {
                        // The registered index is the checked image and the next one the unchecked
                        // image: with 4 registered, "1" draws 4 and "0" draws 5. Both must exist
                        // in the small image list.
                        const int columnImage = imageOf(m_aCheckImages, k);
                        if (columnImage != -1) {
                            if (box.Width() > 8 && images)
                                images->Draw(&dc, checked ? columnImage : columnImage + 1, at,
                                             ILD_TRANSPARENT);
                        } else {
                            UINT flags = DFCS_BUTTONCHECK;
                            if (checked) flags |= DFCS_CHECKED;
                            if (!IsColumnEditables(k) || IsItemDisabled(k, row))
                                flags |= DFCS_INACTIVE;
                            dc.DrawFrameControl(&box, DFC_BUTTON, flags);
                        }
                    } else if (box.Width() > 8 && images) {
                        images->Draw(&dc, image, at, ILD_TRANSPARENT);
                    }
                }
            } else {
                CString shown = text;
                if (type == 4 && !varies) {
                    CRect swatch = textRect;
                    swatch.DeflateRect(2, 2);
                    // The width is taken from the height to make a square. In a cell 20 high, the
                    // inset leaves a 16 pixel swatch, and the text starts 3 pixels to its right.
                    swatch.right = swatch.left + swatch.Height();
                    textRect.left = swatch.right + 3;
                    CBrush black;
                    black.CreateSolidBrush(RGB(0, 0, 0));
                    dc.FrameRect(&swatch, &black);
                    swatch.DeflateRect(1, 1);
                    const ZcCmColor color = ConvertStringToColor(text);
                    dc.FillSolidRect(&swatch, swatchColor(color));
                    // The cell's stored text is replaced on screen by the colour's display name;
                    // the item text itself is not touched.
                    shown = color.colorNameForDisplay().c_str();
                } else if (type == 5 && !varies) {
                    // The button is a square at the right end, as wide as the cell is high. With a
                    // right edge at 200 and height 20 it spans 180 to 200, the text ends at 178,
                    // and the widened cursor frame ends at 180, just clear of the button.
                    // StartEditItem works out a matching square for the hit test, so change both
                    // together.
                    CRect button(textRect.right - textRect.Height(), textRect.top, textRect.right,
                                 textRect.bottom);
                    textRect.right = button.left - 2;
                    frame = textRect;
                    frame.InflateRect(2, 0);
                    // Without a button its space stays reserved and is painted in the cell's fill.
                    if (!m_bCustomButton) {
                        dc.FillSolidRect(&button, fill);
                    } else {
                        UINT flags = DFCS_BUTTONPUSH;
                        if (!IsColumnEditables(k) || IsItemDisabled(k, row)) flags |= DFCS_INACTIVE;
                        dc.DrawFrameControl(&button, DFC_BUTTON, flags);
                        const int columnImage = imageOf(m_aCustomImages, k);
                        // Here the column's image comes before the list-wide one, the reverse of
                        // the check boxes. Three dots are drawn when neither is set.
                        if (columnImage != -1 && images) {
                            images->Draw(&dc, columnImage, button.TopLeft(), ILD_TRANSPARENT);
                        } else if (m_nCustomImage == -1) {
                            CPen pen;
                            pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
                            CPen* old = dc.SelectObject(&pen);
                            const int cx = button.left + button.Width() / 2;
                            const int cy = button.top + button.Height() / 2;
                            dc.Rectangle(cx - 1, cy + 2, cx + 1, cy + 4);
                            dc.Rectangle(cx - 5, cy + 2, cx - 3, cy + 4);
                            dc.Rectangle(cx + 3, cy + 2, cx + 5, cy + 4);
                            // The pen must be out of the DC before its destructor runs, because
                            // GDI does not delete a selected pen.
                            dc.SelectObject(old);
                        } else if (images) {
                            images->Draw(&dc, m_nCustomImage, button.TopLeft(), ILD_TRANSPARENT);
                        }
                    }
                } else if (type == 6) {
                    const int columnImage = imageOf(m_aUserImages, k);
                    if (columnImage != -1) {
                        // Same square as for type 5, but the frame is not narrowed, so the cursor
                        // frame goes round the image too.
                        CRect square(textRect.right - textRect.Height(), textRect.top,
                                     textRect.right, textRect.bottom);
                        dc.FillSolidRect(&square, fill);
                        if (images)
                            images->Draw(&dc, columnImage, square.TopLeft(), ILD_TRANSPARENT);
                        textRect.right = square.left - 2;
                    }
                }
                UINT format = DT_VCENTER | DT_SINGLELINE |
                              (align == 2   ? DT_CENTER
                               : align == 1 ? DT_RIGHT
                                            : DT_LEFT);
                if (m_bTrimText) format |= DT_END_ELLIPSIS;
                dc.DrawText(shown, &textRect, format);
            }
        }
        if (m_bDrawGrid) {
            // The grid keeps its fixed colour; m_crGrid is kept for the accessors.
            CPen pen;
            pen.CreatePen(PS_SOLID, 1, RGB(157, 157, 157));
            CPen* old = dc.SelectObject(&pen);
            // Each cell draws its right and bottom edge; the left and top lines come from its
            // neighbours.
            dc.MoveTo(label.right - 1, label.top);
            dc.LineTo(label.right - 1, label.bottom);
            dc.MoveTo(label.left, label.bottom - 1);
            dc.LineTo(label.right, label.bottom - 1);
            dc.SelectObject(old);
        }
        if (cursor) {
            // The pen is 2 pixels thick and centred on its path, so the frame is pulled in by 1 to
            // stay inside the cell. It is drawn after the grid lines so that they do not cut
            // through it.
            frame.DeflateRect(1, 1);
            CPen pen;
            pen.CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(frame.left, frame.top);
            dc.LineTo(frame.right, frame.top);
            dc.LineTo(frame.right, frame.bottom);
            dc.LineTo(frame.left, frame.bottom);
            dc.LineTo(frame.left, frame.top);
            dc.SelectObject(old);
        }
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
}
