/*
 * Draws list rows cell by cell and runs the in-place editing that list windows share. click finds
 * the cell under the pointer and, by column type, opens an edit box, opens a drop-down list or
 * toggles a check box. An opened editor is handed over through Editors and remembers its row and
 * column, so that save can later report its value for the right cell. cancel closes it without
 * reporting. The caller must save or cancel before the next click, because click overwrites the
 * editor pointer.
 */
#include "../internal/tquilistcells.h"

#include <memory>

#include "afx/afxwinresource.h"
#include "afx/cdc.h"
#include "afx/cimagelist.h"
#include "../internal/tqbaseresources.h"
#include "tqbase/ctquilistctrledit.h"
#include "wincore/crt.h"
#include "zrx/cm/zcmentitycolor.h"

namespace tqbase::listcells {
namespace {
// Cells narrower than this many pixels ignore clicks, check boxes included.
constexpr int kMinEditWidth = 20;

int formatOf(CListCtrl& list, int column) {
    // Keeps the two justification bits: 0 is left, 1 right, 2 centred. A column that cannot be
    // read counts as left.
    LVCOLUMN col{};
    col.mask = LVCF_FMT;
    return list.GetColumn(column, &col) ? (col.fmt & 3) : 0;
}
}  // namespace

void store(CDWordArray& a, int column, int value) {
    // Grows the array as needed, so columns may be set in any order: storing column 3 in an empty
    // array makes it four long. Negative columns are ignored.
    if (column >= 0) a.SetAtGrow(column, static_cast<DWORD>(value));
}

void drawRow(CListCtrl& list, const DRAWITEMSTRUCT& dis, const Columns& columns, bool view) {
    CDC& dc = *CDC::FromHandle(dis.hDC);
    const int row = static_cast<int>(dis.itemID);
    const bool selected = (list.GetItemState(row, 0xFFFF) & LVIS_SELECTED) != 0;
    const COLORREF oldText = dc.SetTextColor(zcedGetRGB(selected ? 255 : 250));
    const COLORREF oldBk = dc.SetBkColor(zcedGetRGB(selected ? 250 : 255));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CImageList* images = list.GetImageList(LVSIL_SMALL);
    // There is no column count; the loop ends at the first index GetColumn refuses.
    for (int k = 0;; ++k) {
        LVCOLUMN col{};
        col.mask = LVCF_FMT | LVCF_WIDTH;
        if (!list.GetColumn(k, &col)) break;
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = k;
        // Preset to -1, which the drawing step below takes as no image.
        item.iImage = -1;
        list.GetItem(&item);
        const CString text = list.GetItemText(row, k);
        CRect label;
        if (!list.GetSubItemRect(row, k, LVIR_LABEL, label)) continue;
        // An unselected cell gets colour 255 if editable and 9 if not. A fixed cell then overrides
        // both colours, even in a selected row.
        int fill = selected ? 250 : columns.isEditable(k) ? 255 : 9;
        int ink = selected ? 255 : 250;
        if (columns.fixed(row, k)) fill = 253, ink = 250;
        dc.FillSolidRect(&label, zcedGetRGB(fill));
        dc.SetTextColor(zcedGetRGB(ink));
        // The first column draws image 0 whatever index the item holds.
        const int image = k == 0 ? 0 : item.iImage;
        if (image != -1 && images) {
            CRect icon;
            if (!list.GetSubItemRect(row, k, LVIR_ICON, icon)) continue;
            const CRect& from = view ? icon : label;
            // Other columns are placed from the centre of the rectangle: a centre of (50, 20) puts
            // the image's corner at (42, 11).
            const CPoint at = k == 0 ? icon.TopLeft()
                                     : CPoint(from.CenterPoint().x - 8, from.CenterPoint().y - 9);
            images->Draw(&dc, image, at, ILD_TRANSPARENT);
        }
        CRect textRect = label;
        textRect.DeflateRect(2, 0);
        // The margins take 4 pixels, so a 6-pixel cell leaves 2 and shows no text or check box,
        // while a 7-pixel cell still does.
        if (textRect.Width() > 2) {
            if (columns.type(k) == 3) {
                CRect box = label;
                box.DeflateRect(3, 1);
                UINT flags = DFCS_BUTTONCHECK;
                // Text that is not a non-zero number, empty text included, shows as unchecked.
                if (_wtoi(text)) flags |= DFCS_CHECKED;
                if (!columns.isEditable(k)) flags |= DFCS_INACTIVE;
                dc.DrawFrameControl(&box, DFC_BUTTON, flags);
            } else {
                const int format = k == 0 ? 0 : formatOf(list, k);
                // Format 2 is centred, and the remaining non-zero values are right-aligned.
                const UINT align = format == 2 ? DT_CENTER : format ? DT_RIGHT : DT_LEFT;
                dc.DrawText(text, &textRect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | align);
            }
        }
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
        CPen* old = dc.SelectObject(&pen);
        // Draws just the right and bottom edges; neighbouring cells supply the other two sides of
        // the grid.
        dc.MoveTo(label.right - 1, label.top);
        dc.LineTo(label.right - 1, label.bottom);
        dc.MoveTo(label.left, label.bottom - 1);
        dc.LineTo(label.right, label.bottom - 1);
        // The pen must leave the device context before its destructor deletes it at the end of
        // this pass.
        dc.SelectObject(old);
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
}

bool click(CListCtrl& list, CPoint point, const Columns& columns, bool view, Editors editors) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    list.SubItemHitTest(&hit);
    const int row = hit.iItem, column = hit.iSubItem;
    // Both indexes are negative when the click misses the cells. False means that nothing was
    // attempted.
    if (row < 0 || column < 0 || !columns.isEditable(column)) return false;
    // May scroll the list, so the cell's rectangle is read after it.
    list.EnsureVisible(row, FALSE);
    CRect label;
    if (!list.GetSubItemRect(row, column, LVIR_LABEL, label)) return false;
    if (label.Width() < kMinEditWidth || columns.fixed(row, column)) return false;
    const int type = columns.type(column);
    if (type == 0) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
        const int format = column == 0 ? 0 : formatOf(list, column);
        if (format == 2)
            style |= ES_CENTER;
        else if (format)
            style |= ES_RIGHT;
        CRect rect = label;
        // The view's box is shifted by a pixel and keeps its size; the other one grows by a pixel
        // to the left and top.
        if (view) {
            rect.OffsetRect(-1, -1);
        } else {
            rect.left -= 1;
            rect.top -= 1;
        }
        auto edit = std::make_unique<CTqUiListCtrlEdit>();
        // On failure the unique_ptr frees the object and the editor pointer stays as it was; the
        // result is still true because the cell accepted the click.
        if (!edit->Create(style, rect, &list, 0)) return true;
        edit->m_nItem = row;
        edit->m_nColumn = column;
        edit->m_bListView = view ? 1 : 0;
        edit->SetText(list.GetItemText(row, column));
        editors.edit = edit.release();
    } else if (type == 1) {
        CStringArray choices;
        int current = 0;
        editors.listArray(row, column, choices, current);
        // Without choices no drop-down is opened.
        if (choices.GetSize() == 0) return true;
        CRect rect = label;
        // For a drop-down list the window height includes the opened part, so this gives the
        // choices room.
        rect.bottom += 100;
        auto combo = std::make_unique<CTqUiListCtrlCombo>();
        if (!combo->Create(
                WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST, rect,
                &list, 0))
            return true;
        combo->m_nItem = row;
        combo->m_nColumn = column;
        combo->m_bListView = view ? 1 : 0;
        for (INT_PTR i = 0; i < choices.GetSize(); ++i) combo->AddString(choices[i]);
        combo->SetCurSel(current);
        editors.combo = combo.release();
    } else {
        // Passes on the opposite state: "1" gives "0", while "0" or empty text gives "1". The
        // cell's text is not touched here.
        editors.processData(_wtoi(list.GetItemText(row, column)) ? L"0" : L"1", row, column);
    }
    return true;
}

void save(Editors editors) {
    if (CTqUiListCtrlEdit* edit = editors.edit) {
        // Cleared before processData and DestroyWindow, so that a nested save or cancel set off by
        // either finds no editor and cannot delete it twice.
        editors.edit = nullptr;
        // If the window is already gone its text cannot be read, so the object is just deleted.
        if (edit->m_hWnd && edit->IsChanged()) {
            CString text;
            edit->GetWindowText(text);
            editors.processData(text, edit->m_nItem, edit->m_nColumn);
        }
        if (edit->m_hWnd) edit->DestroyWindow();
        delete edit;
    }
    if (CTqUiListCtrlCombo* combo = editors.combo) {
        editors.combo = nullptr;
        if (combo->m_hWnd && combo->IsChanged()) {
            CString text;
            // Reports the zero-based index, not the text: the third choice gives "2", and no
            // selection gives "-1".
            text.Format(L"%d", combo->GetCurSel());
            editors.processData(text, combo->m_nItem, combo->m_nColumn);
        }
        if (combo->m_hWnd) combo->DestroyWindow();
        delete combo;
    }
}

void cancel(Editors editors) {
    if (CTqUiListCtrlEdit* edit = editors.edit) {
        // Cleared first for the same reason as in save; the edited value is dropped.
        editors.edit = nullptr;
        if (edit->m_hWnd) edit->DestroyWindow();
        delete edit;
    }
    if (CTqUiListCtrlCombo* combo = editors.combo) {
        editors.combo = nullptr;
        if (combo->m_hWnd) combo->DestroyWindow();
        delete combo;
    }
}

bool setEditCursor(CListCtrl& list, const Columns& columns) {
    CPoint point;
    GetCursorPos(&point);
    // The cursor position comes in screen coordinates, but the hit test expects client ones.
    list.ScreenToClient(&point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    list.SubItemHitTest(&hit);
    // Uses the same editable and fixed tests as click, though not its width test, so a very narrow
    // cell can show the cursor and still not open.
    if (hit.iItem < 0 || hit.iSubItem < 0 || !columns.isEditable(hit.iSubItem) ||
        columns.fixed(hit.iItem, hit.iSubItem))
        return false;
    const HINSTANCE base =
        AfxFindResourceHandle(MAKEINTRESOURCEW(tqbase::res::kEditCellCursor), RT_CURSOR);
    HCURSOR cursor = LoadCursorW(base, MAKEINTRESOURCEW(tqbase::res::kEditCellCursor));
    // False lets the caller fall back to the default cursor handling.
    if (!cursor) return false;
    ::SetCursor(cursor);
    return true;
}

}  // namespace tqbase::listcells
