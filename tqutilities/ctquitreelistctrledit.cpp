// The tree-list control's clicks on cells, its in-place editors and the
// values it sends its owner.
#include <algorithm>
#include <cwchar>

#include "afx/cdc.h"
#include "tqutilities/ctquitreelistctrl.h"
#include "tqutilities/ctquitreelistctrlcomboex.h"
#include "tqutilities/ctquitreelistctrleditex.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/sysmetrics.h"
#include "zrx/rx/zcarray.h"

// Discards the open editor without saving. The pointers are cleared at once, so a late focus loss
// of the closing window reaches SaveData but finds nothing to store.
void CTqUiTreeListCtrl::closeEditors() {
    // The windows go once the current message is handled; the editors delete
    // themselves with them.
    if (m_pEdit) {
        m_pEdit->PostMessage(WM_CLOSE);
        m_pEdit = nullptr;
    }
    if (m_pCombo) {
        m_pCombo->PostMessage(WM_CLOSE);
        m_pCombo = nullptr;
    }
}

void CTqUiTreeListCtrl::OnLButtonDown(UINT flags, CPoint) {
    const int col = m_tree.GetSelectedColumn();
    // A column other than the first starts an edit on a single click, and an editor still open
    // here is dropped unsaved. In the first column a click only reports its image button, unless
    // flags is 9999.
    if (col != 0) {
        closeEditors();
        StartEditItem();
    } else if (m_tree.IsImageButtonHit()) {
        ListItem cell{m_tree.GetSelectedItem(), 0};
        CString text;
        if (CWnd* target = NotifyTarget())
            target->SendMessage(TLM_IMAGEBUTTONCLICK, reinterpret_cast<WPARAM>(&cell),
                                reinterpret_cast<LPARAM>(&text));
    } else if (flags == 9999) {
        StartEditItem();
    }
    // The focus goes to the editor last, after the click has been handled, so that typing reaches
    // it.
    if (m_pEdit)
        m_pEdit->SetFocus();
    else if (m_pCombo)
        m_pCombo->SetFocus();
}

void CTqUiTreeListCtrl::OnLButtonDblClk(UINT, CPoint) {
    // An editor that is already open is kept and only gets the focus back. This is also the way to
    // edit the first column with the mouse.
    if (!m_pEdit && !m_pCombo) StartEditItem();
    if (m_pEdit)
        m_pEdit->SetFocus();
    else if (m_pCombo)
        m_pCombo->SetFocus();
}

// Returns 0 only when no valid column is selected; 1 does not mean that an editor was opened, as a
// read-only cell or a failed Create gives 1 too.
int CTqUiTreeListCtrl::StartEditItem() {
    const int col = m_tree.GetSelectedColumn();
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (col == -1 || !validColumn(col)) return 0;
    // This cell and the values passed with it live on the stack. They reach the owner by
    // SendMessage, which returns only after the owner has handled them, so their addresses must
    // not be kept.
    ListItem cell{item, col};
    CWnd* owner = NotifyTarget();
    if (m_tree.IsImageButtonHit()) {
        CString text;
        if (owner)
            owner->SendMessage(TLM_IMAGEBUTTONCLICK, reinterpret_cast<WPARAM>(&cell),
                               reinterpret_cast<LPARAM>(&text));
        return 1;
    }
    if (!item || !isItemEditable(item, col)) return 1;
    const CRect r = GetItemRect(item, col);
    switch (m_columns[col].type) {
        case TLCT_TEXT: {
            auto* edit = new CTqUiTreeListCtrlEditEx();
            if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r, this, 0)) {
                delete edit;
                return 1;
            }
            edit->m_hItem = item;
            edit->m_iColumn = col;
            // The text needs the window, so it comes after Create; SetText also leaves the editor
            // marked as unchanged.
            edit->SetText(GetItemText(item, col));
            m_pEdit = edit;
            break;
        }
        case TLCT_LIST: {
            ZcArray<ComboItem> items(0, 8);
            int index = 0;
            // The owner fills items during the call and answers 1. For the texts "A", "B", "C",
            // "1" the last one is taken off as the index, and "B" is preselected.
            if (owner &&
                owner->SendMessage(TLM_GETCOMBOITEMS, reinterpret_cast<WPARAM>(&cell),
                                   reinterpret_cast<LPARAM>(&items)) == 1 &&
                m_columns[col].type == TLCT_LIST) {
                if (items.isEmpty()) return 1;
                // The last element names the choice to preselect; a text that
                // is no number preselects the first.
                index = static_cast<int>(std::wcstol(items.last().text, nullptr, 10));
                items.removeLast();
            }
            // Without choices no editor is made.
            if (items.isEmpty()) return 1;
            CRect dropped = r;
            // A combo box's creation height includes its drop-down list, so this is room for the
            // list and does not enlarge the cell.
            dropped.bottom += 300;
            auto* combo = new CTqUiTreeListCtrlComboEx();
            if (!combo->Create(
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                    dropped, this, 0)) {
                delete combo;
                return 1;
            }
            combo->m_hItem = item;
            combo->m_iColumn = col;
            bool anyImage = false;
            for (int i = 0; i < items.length(); ++i) {
                COMBOBOXEXITEM cbi{};
                cbi.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
                // Items go in at their own array index, so the selection that SaveData reads later
                // is the owner's index too.
                cbi.iItem = i;
                cbi.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(items[i].text));
                cbi.iImage = cbi.iSelectedImage = items[i].image;
                combo->InsertItem(&cbi);
                if (items[i].image >= 0) anyImage = true;
            }
            if (anyImage) combo->SetImageList(&m_images);
            // The drop-down list as wide as its longest choice.
            int widest = 0;
            {
                CClientDC dc(combo);
                const auto font = reinterpret_cast<HGDIOBJ>(combo->SendMessage(WM_GETFONT));
                // A fresh device context has the default font, so the combo's own is selected for
                // measuring and the old one put back before the context goes.
                HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
                TEXTMETRIC tm{};
                dc.GetTextMetrics(&tm);
                for (int i = 0; i < items.length(); ++i)
                    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(items[i].text).cx) +
                                                  static_cast<int>(tm.tmAveCharWidth));
                if (old) dc.SelectObject(old);
            }
            // Room for the borders and the scroll bar. A longest text of 80 with an average
            // character of 7, edges of 2 and a bar of 17 gives 87 + 4 + 17 = 108; icons 16 wide
            // make it 124.
            widest += 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
            if (anyImage && m_images.GetImageCount() > 0) {
                int cx = 0, cy = 0;
                m_images.GetIconSize(cx, cy);
                widest += cx;
            }
            combo->SetDroppedWidth(static_cast<UINT>(widest));
            if (m_columns[col].type == TLCT_LIST) {
                // Only an index inside the choices is selected.
                if (index < 0 || index >= items.length()) index = 0;
                // Selecting from code sends no selection notice, so the editor stays unchanged
                // until the user picks.
                combo->SetCurSel(index);
            } else {
                combo->SetText(GetItemText(item, col));
            }
            // Set before the list opens, so that a save or cancel raised while it is open finds
            // the editor.
            m_pCombo = combo;
            combo->ShowDropDown(TRUE);
            break;
        }
        case TLCT_YESNO:
            if (m_columns[col].trueImage >= 0 && m_columns[col].falseImage >= 0) {
                // Only "1" turns into "0"; an empty or other text turns into "1". The cell's text
                // is not changed here, so the owner has to store the new value. Without both
                // images a click does nothing.
                CString value = GetItemText(item, col) == L"1" ? L"0" : L"1";
                if (owner)
                    owner->SendMessage(TLM_VALUECHANGED, reinterpret_cast<WPARAM>(&cell),
                                       reinterpret_cast<LPARAM>(&value));
            }
            break;
        case TLCT_ACTION: {
            // An action cell has no value of its own: the owner gets an empty text and acts on the
            // cell alone.
            CString value;
            if (owner)
                owner->SendMessage(TLM_VALUECHANGED, reinterpret_cast<WPARAM>(&cell),
                                   reinterpret_cast<LPARAM>(&value));
            break;
        }
        default:
            break;
    }
    return 1;
}

// Stores the open editor's value and tells the owner, but only if the user changed it; the
// argument has no effect. Enter and the focus loss that follows hiding may both call this, and the
// second call finds the pointers already cleared.
void CTqUiTreeListCtrl::SaveData(int) {
    // SetItemText or the owner's handler may move the focus and lead back here; the flag ends such
    // a nested call.
    if (m_bSaving) return;
    m_bSaving = 1;
    CWnd* owner = NotifyTarget();
    if (CTqUiTreeListCtrlEditEx* edit = m_pEdit) {
        m_pEdit = nullptr;
        if (edit->IsChanged()) {
            CString text;
            edit->GetWindowText(text);
            ListItem cell{edit->m_hItem, edit->m_iColumn};
            // The cell is updated before the owner is told, so a handler that reads it sees the
            // new text.
            SetItemText(cell.hItem, cell.iColumn, text);
            if (owner)
                owner->SendMessage(TLM_VALUECHANGED, reinterpret_cast<WPARAM>(&cell),
                                   reinterpret_cast<LPARAM>(&text));
        }
        // Posted, not sent: this may run inside the editor's own handler, which still uses the
        // object afterwards, and closing the window deletes it.
        edit->PostMessage(WM_CLOSE);
    }
    if (CTqUiTreeListCtrlComboEx* combo = m_pCombo) {
        m_pCombo = nullptr;
        if (combo->IsChanged()) {
            const int chosen = combo->GetCurSel();
            CString text;
            if (chosen >= 0)
                combo->GetLBText(chosen, text);
            else
                combo->GetWindowText(text);
            ListItem cell{combo->m_hItem, combo->m_iColumn};
            SetItemText(cell.hItem, cell.iColumn, text);
            // A list cell keeps the chosen text, but the owner receives the choice's index:
            // picking the third choice reports index 2.
            CString value = tqutIntToStr(chosen, 0);
            if (owner)
                owner->SendMessage(TLM_VALUECHANGED, reinterpret_cast<WPARAM>(&cell),
                                   reinterpret_cast<LPARAM>(&value));
        }
        combo->PostMessage(WM_CLOSE);
    }
    if (m_tree.GetStyle() & TVS_SHOWSELALWAYS) {
        if (HTREEITEM selected = m_tree.GetSelectedItem()) {
            // Selects the row again, so that it shows as selected once the editor is gone.
            m_tree.SelectItem(selected);
            m_tree.SetItemState(selected, TVIS_SELECTED, TVIS_SELECTED);
        }
    }
    m_bSaving = 0;
    Invalidate();
    m_tree.Invalidate();
}

// Drops the editor without a word to the owner; the cell keeps its text because only SaveData
// writes it.
void CTqUiTreeListCtrl::CancelData() {
    closeEditors();
    HTREEITEM caret = m_tree.GetSelectedItem();
    if (caret) m_tree.SelectItem(caret);
    if ((m_tree.GetStyle() & TVS_SHOWSELALWAYS) && caret)
        m_tree.SetItemState(caret, TVIS_SELECTED, TVIS_SELECTED);
    Invalidate();
    m_tree.Invalidate();
}
