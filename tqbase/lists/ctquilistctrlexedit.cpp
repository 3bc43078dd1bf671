// The extended list's input: mouse and keys, starting an edit by the
// column's data type, committing and cancelling, colour texts and tooltips.
#include <memory>

#include "afx/cdc.h"
#include "wincore/crt.h"
#include "tqbase/ctquilistctrleditex.h"
#include "tqbase/ctquilistctrlex.h"
#include "tqbase/tqbsfunctions.h"
#include "zrx/ui/zcuicolordialog.h"

namespace {
// StartEditItem refuses cells narrower than this for every data type, so a check box in such a
// column cannot be toggled either.
constexpr int kMinEditWidth = 20;
}

BOOL CTqUiListCtrlEx::PreCreateWindow(CREATESTRUCT& cs) {
    // Without LVS_OWNERDRAWFIXED the control would not send the draw requests that reach DrawItem.
    cs.style |= LVS_REPORT | LVS_SORTDESCENDING | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

BOOL CTqUiListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // An open editor was placed by the cell's rectangle when it was created, so it is committed
    // and closed before a header drag changes the widths. The header may send the notification in
    // its wide or its ANSI form.
    if (header && (header->code == HDN_BEGINTRACKW || header->code == HDN_BEGINTRACKA)) SaveData(0);
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}

int CTqUiListCtrlEx::ColumnAlignment(int column) const {
    int format = 0;
    if (column == 0) {
        // The list view keeps its first column left-aligned whatever format is asked for, so the
        // wanted alignment of column 0 is held in a member instead.
        format = m_nFirstColumnFormat;
    } else {
        LVCOLUMN col{};
        col.mask = LVCF_FMT;
        // The low two bits hold the justification; the mask drops header flags such as images and
        // sort arrows, which would defeat the comparisons below.
        if (GetColumn(column, &col)) format = col.fmt & 3;
    }
    return format == 2 ? 2 : (format == 1 || format == 3) ? 1 : 0;
}

void CTqUiListCtrlEx::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bShowToolTip && m_toolTip.m_hWnd) {
        LVHITTESTINFO hit{};
        hit.pt = point;
        SubItemHitTest(&hit);
        if (hit.iItem != -1 && hit.iSubItem >= 0) {
            const CString text = GetItemText(hit.iItem, hit.iSubItem);
            CClientDC dc(this);
            // A fresh client DC has the system font selected, so the list's own font is needed for
            // the width to match what is drawn.
            CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
            CFont* old = font ? dc.SelectObject(font) : nullptr;
            const int width = dc.GetTextExtent(text).cx;
            if (old) dc.SelectObject(old);
            CRect label;
            if (GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_LABEL, label)) {
                const int type = GetColumnDataType(hit.iSubItem);
                // Space taken by the swatch or check box is subtracted first. A colour text 80
                // wide in a label 100 wide exceeds 100 - 27 = 73 and gets a tooltip, while plain
                // text of that width does not.
                const int allowance = type == 4 ? 27 : type == 3 ? 15 : 0;
                if (width > label.Width() - allowance) {
                    CString tip = text;
                    if (type == 4)
                        tip = ConvertStringToColor(text).colorNameForDisplay().c_str();
                    else if (type == 3)
                        tip = _wtoi(text) == 1 ? L"Вкл" : L"Выкл";
                    m_toolTip.Show(label, tip, nullptr);
                }
            }
        }
    }
    CListCtrl::OnMouseMove(nFlags, point);
}

void CTqUiListCtrlEx::OnLButtonDown(UINT nFlags, CPoint point) {
    // The pending edit is committed first, while the cursor is still on its old cell. The base
    // handler then moves the focus to the clicked row, and StartEditItem relies on that because it
    // reads the current row instead of taking one.
    SaveData(0);
    SetFocus();
    CListCtrl::OnLButtonDown(nFlags, point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    if (hit.iItem != -1 && hit.iSubItem >= 0) {
        m_nCurrentColumn = hit.iSubItem;
        // Moving between columns of one row changes no item state, so the control would not
        // repaint the cursor frame by itself.
        if (GetCurrentItem() == hit.iItem) InvalidateItemRect(hit.iItem);
        StartEditItem();
    }
    // StartEditItem does not give the focus to an editor it opens; its callers do.
    if (m_pEdit && m_pEdit->m_hWnd)
        m_pEdit->SetFocus();
    else if (m_pCombo && m_pCombo->m_hWnd)
        m_pCombo->SetFocus();
}

void CTqUiListCtrlEx::OnRButtonDown(UINT nFlags, CPoint point) {
    // A right click commits and moves the cursor column like a left click, but does not start an
    // edit.
    SaveData(0);
    SetFocus();
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    if (hit.iItem != -1 && hit.iSubItem >= 0) {
        m_nCurrentColumn = hit.iSubItem;
        if (GetCurrentItem() == hit.iItem) InvalidateItemRect(hit.iItem);
    }
    CListCtrl::OnRButtonDown(nFlags, point);
}

void CTqUiListCtrlEx::OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Changes that do not set the focus bit are ignored, so clearing the selection row by row does
    // not flood the owner with messages.
    if (nm->uNewState & LVIS_FOCUSED) {
        SelectedItemChanged(nm->iItem, nm->iSubItem, nm->uNewState & LVIS_SELECTED);
        Notify();
    }
    *pResult = 0;
}

BOOL CTqUiListCtrlEx::OnEraseBkgnd(CDC* pDC) {
    if (!pDC) return 0;
    CRect clip;
    pDC->GetClipBox(&clip);
    // Filling the clip box and returning 1 replaces the default erase, so a disabled list looks
    // disabled below its last row too.
    pDC->FillSolidRect(&clip, IsWindowEnabled() ? RGB(255, 255, 255) : m_crDisabledBk);
    return 1;
}

BOOL CTqUiListCtrlEx::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // Committed before the rows move, since the editor stands at the position its cell had when it
    // was opened.
    SaveData(0);
    return CListCtrl::OnMouseWheel(nFlags, zDelta, pt);
}

void CTqUiListCtrlEx::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    SaveData(0);
    Invalidate(TRUE);
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTqUiListCtrlEx::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    SaveData(0);
    Invalidate(TRUE);
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTqUiListCtrlEx::OnKillFocus(CWnd* pNewWnd) {
    // Focus passing to the list's own editor does not end the edit; saving here would close the
    // editor that has just been opened.
    if (pNewWnd && ((m_pEdit && pNewWnd->m_hWnd == m_pEdit->m_hWnd) ||
                    (m_pCombo && pNewWnd->m_hWnd == m_pCombo->m_hWnd)))
        return;
    SaveData(0);
    CListCtrl::OnKillFocus(pNewWnd);
}

BOOL CTqUiListCtrlEx::PreTranslateMessage(MSG* pMsg) {
    // Keys meant for a child editor carry its window handle and must not be taken as list
    // commands.
    if (pMsg->hwnd != m_hWnd) return CListCtrl::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        const UINT vk = static_cast<UINT>(pMsg->wParam);
        if (vk == VK_RETURN) {
            // A nonzero result does not promise an editor: a check box cell is simply toggled.
            // Enter is swallowed either way, so it does not reach the dialog's default button.
            if (StartEditItem()) {
                if (m_pEdit && m_pEdit->m_hWnd)
                    m_pEdit->SetFocus();
                else if (m_pCombo && m_pCombo->m_hWnd)
                    m_pCombo->SetFocus();
            }
            return TRUE;
        }
        if (m_toolTip.m_hWnd) m_toolTip.Hide();
        if (vk == VK_LEFT || vk == VK_RIGHT) {
            MoveFocusCell(vk == VK_LEFT ? kLeft : kRight);
            return TRUE;
        }
        if (vk == VK_DELETE) {
            SendToOwner(TQUI_LVM_DELETE_KEY, 0, 0);
            return TRUE;
        }
        // The high bit of GetKeyState means the key is down. Returning TRUE also keeps the key
        // from being translated to WM_CHAR, which would start an edit below.
        if (vk == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
            SelectAll();
            return TRUE;
        }
        return CListCtrl::PreTranslateMessage(pMsg);
    }
    if (pMsg->message == WM_CHAR) {
        // Typing on a cell starts its edit, and the character is posted on to the new editor so
        // that the first keystroke is not lost. In a check box column any character toggles the
        // box, as StartEditItem does the work without an editor.
        if (StartEditItem()) {
            CWnd* editor = m_pEdit && m_pEdit->m_hWnd     ? static_cast<CWnd*>(m_pEdit)
                           : m_pCombo && m_pCombo->m_hWnd ? static_cast<CWnd*>(m_pCombo)
                                                          : nullptr;
            if (editor) {
                editor->SetFocus();
                editor->PostMessage(WM_CHAR, pMsg->wParam, 0);
            }
        }
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

// --- editing -----------------------------------------------------------------

void CTqUiListCtrlEx::OpenEditEditor(int item, int column, const CRect& rect) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    // The editor takes the alignment DrawItem uses, so the text does not jump sideways when
    // editing starts.
    const int align = ColumnAlignment(column);
    if (align == 2)
        style |= ES_CENTER;
    else if (align == 1)
        style |= ES_RIGHT;
    auto editor = std::make_unique<CTqUiListCtrlEditEx>();
    // An editor whose window cannot be made is dropped and no edit starts.
    if (!editor->Create(style, rect, this, 0)) return;
    // Ownership leaves the smart pointer once the window exists. From here the list ends an edit
    // by posting WM_CLOSE and dropping the pointer, not by deleting the object.
    m_pEdit = editor.release();
    // The editor remembers its own cell, so SaveData commits to the right place even if the cursor
    // has moved on since.
    m_pEdit->m_nItem = item;
    m_pEdit->m_nColumn = column;
    m_pEdit->m_bDetached = 0;
    m_pEdit->SetText(GetItemText(item, column));
}

int CTqUiListCtrlEx::StartEditItem() {
    // Returns 0 when the cell may not or cannot be edited now, and 1 when the request was handled,
    // with or without an editor left open. Callers therefore check m_pEdit and m_pCombo before
    // setting the focus.
    const int row = GetCurrentItem();
    const int column = m_nCurrentColumn;
    if (row < 0 || !m_bEditMode || !IsColumnEditables(column) || IsItemDisabled(column, row))
        return 0;
    CRect headerRect, client, label;
    if (CHeaderCtrl* header = GetHeaderCtrl()) header->GetClientRect(&headerRect);
    GetClientRect(&client);
    if (!GetSubItemRect(row, column, LVIR_LABEL, label)) return 0;
    // The cell must lie fully between the header and the lower edge of the client area. With the
    // header ending at 20, a label starting at 18 is refused.
    if (label.top < headerRect.bottom || label.bottom > client.bottom ||
        label.Width() < kMinEditWidth)
        return 0;
    SelectItem(row);
    // Column first, then row, as the owner expects. The array lives on the stack, so the owner
    // must not keep the pointer after the message returns.
    int cell[2] = {column, row};
    switch (GetColumnDataType(column)) {
        case 5: {
            const CRect button(label.right - label.Height(), label.top, label.right, label.bottom);
            CPoint mouse;
            // The actual mouse position decides, not the message that led here, so Enter pressed
            // while the pointer rests on the button triggers it as well. A label from 100 to 200
            // and 20 high has its button at 180 to 200 and its text editor at 100 to 178.
            GetCursorPos(&mouse);
            ScreenToClient(&mouse);
            if (button.PtInRect(mouse)) {
                OnCustomEdit(row, column);
                SendToOwner(TQUI_LVM_CUSTOM_BUTTON, reinterpret_cast<WPARAM>(cell), 0);
                return 1;
            }
            CRect text = label;
            text.right = button.left - 2;
            OpenEditEditor(row, column, text);
            break;
        }
        case 1:
        case 2: {
            const int type = GetColumnDataType(column);
            CStringArray choices;
            int current = 0;
            // Starts as neither 1 nor 2, so unless the owner's answer overwrites it, the choices
            // come from GetListArray.
            LRESULT reply = -1;
            SendToOwner(TQUI_LVM_GET_LIST, reinterpret_cast<WPARAM>(cell),
                        reinterpret_cast<LPARAM>(&choices), &reply);
            if (reply == 1 || reply == 2) {
                // For type 1 or reply 2, the last string is not a choice but the index to
                // preselect: "A", "B", "C", "1" offers three choices with "B" selected. For type 2
                // with reply 1 all strings are choices.
                if ((type == 1 || reply == 2) && choices.GetSize() > 0) {
                    current = _wtoi(choices[choices.GetSize() - 1]);
                    choices.RemoveAt(choices.GetSize() - 1);
                }
            } else {
                GetListArray(row, column, choices, current);
            }
            if (choices.GetSize() > 0) {
                // A fixed list is used for type 1 or reply 2; otherwise the user may also type a
                // value of their own.
                const bool dropList = type == 1 || reply == 2;
                const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL |
                                    CBS_NOINTEGRALHEIGHT |
                                    (dropList ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
                CRect rect = label;
                rect.top -= 2;
                // A combo box's height includes its dropped list, so this is the room for the
                // list, not for the closed control.
                rect.bottom += 300;
                auto combo = std::make_unique<CTqUiListCtrlComboEx>();
                if (!combo->Create(style, rect, this, 0)) return 1;
                m_pCombo = combo.release();
                m_pCombo->m_nItem = row;
                m_pCombo->m_nColumn = column;
                m_pCombo->m_bDetached = 0;
                for (INT_PTR i = 0; i < choices.GetSize(); ++i) m_pCombo->AddString(choices[i]);
                tqbsSetMaxDroppedWidth(m_pCombo);
                if (dropList) {
                    // A fixed list is preselected by index, an editable one starts from the cell's
                    // present text.
                    m_pCombo->SetCurSel(current);
                } else {
                    m_pCombo->SetText(GetItemText(row, column));
                }
            } else if (type == 2) {
                // Type 2 without choices can still be typed in, so it falls back to a plain
                // editor. Type 1 without choices opens nothing.
                OpenEditEditor(row, column, label);
            }
            break;
        }
        case 3: {
            // Nonzero becomes "0" and anything else "1", so an empty cell or one with non-numeric
            // text is checked by the first toggle.
            const CString text = _wtoi(GetItemText(row, column)) ? L"0" : L"1";
            // The derived class's hook runs before the owner is told, an order the other commits
            // share.
            ProcessData(text, row, column);
            NotifyCommitted(row, column, text);
            break;
        }
        case 4: {
            ZcCmColor color = ConvertStringToColor(GetItemText(row, column));
            // A zero result means the colour was not chosen, and the cell is left alone without
            // any message.
            if (OnColorEdit(color)) {
                const CString text = ConvertColorToString(color);
                ProcessData(text, row, column);
                NotifyCommitted(row, column, text);
            }
            break;
        }
        case 6:
            // No value is edited here; the fixed text merely marks that the user cell was
            // activated.
            ProcessData(L"LVDATA_USER", row, column);
            NotifyCommitted(row, column, L"LVDATA_USER");
            break;
        default:
            OpenEditEditor(row, column, label);
            break;
    }
    return 1;
}

void CTqUiListCtrlEx::MoveToNextRow(bool editEditor) {
    const int focused = GetCurrentItem();
    const int last = GetItemCount() - 1;
    if (focused != -1 && focused < last) {
        // Selection is cleared on all rows first, so that the next row ends up as the only one
        // selected. Giving it the focus then reaches OnItemchanged, which notifies the owner.
        for (int i = 0; i <= last; ++i) SetItemState(i, 0, LVIS_SELECTED);
        SetItemState(focused, 0, LVIS_FOCUSED);
        SetItemState(focused + 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        CRect label, client;
        GetClientRect(&client);
        // The new row may be cut off at the lower edge, where StartEditItem would refuse to edit
        // it.
        if (GetSubItemRect(focused + 1, m_nCurrentColumn, LVIR_LABEL, label) &&
            label.bottom > client.bottom)
            Scroll(CSize(0, 10));
    } else if (editEditor && focused != -1) {
        // On the last row there is nowhere to go, so the row just edited is selected again.
        for (int i = 0; i <= last; ++i) SetItemState(i, 0, LVIS_SELECTED);
        SetItemState(focused, LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CTqUiListCtrlEx::SaveData(int how) {
    // ProcessData and the owner's handlers can shift the focus, which leads back here through
    // OnKillFocus. The flag turns such nested calls into no-ops, so it must be reset on the way
    // out.
    if (m_bSaving) return;
    m_bSaving = 1;
    // Runs only after a changed value was committed: 1 goes down a row, 2 goes right a column and
    // stops at the last one, and 0 leaves the cursor where it is.
    auto moveOn = [this, how](bool editEditor) {
        if (how == 1) {
            MoveToNextRow(editEditor);
        } else if (how == 2) {
            for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, 0, LVIS_SELECTED);
            if (m_nCurrentColumn < GetColumnCount() - 1) {
                ++m_nCurrentColumn;
                if ((GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_CONTROL) & 0x8000))
                    InvalidateItemRect(GetCurrentItem());
            }
        }
    };
    if (m_pEdit) {
        CTqUiListCtrlEditEx* edit = m_pEdit;
        // The member is cleared before the commit, so code called from there sees no open editor.
        // The local pointer stays in use until the close is posted.
        m_pEdit = nullptr;
        if (edit->m_hWnd && edit->IsChanged()) {
            CString text;
            edit->GetWindowText(text);
            ProcessData(text, edit->m_nItem, edit->m_nColumn);
            NotifyCommitted(edit->m_nItem, edit->m_nColumn, text);
            moveOn(true);
            Notify();
        }
        // Posted, not sent, because the call may come from the editor's own handler, which must
        // return before its window goes away. An unchanged editor is closed without any commit.
        if (edit->m_hWnd) edit->PostMessage(WM_CLOSE);
    }
    if (m_pCombo) {
        CTqUiListCtrlComboEx* combo = m_pCombo;
        m_pCombo = nullptr;
        if (combo->m_hWnd && combo->IsChanged()) {
            CString text;
            // Type 1 stores the index and type 2 the text: picking the third entry commits "2" for
            // type 1 and its wording for type 2.
            if (GetColumnDataType(combo->m_nColumn) == 1)
                text.Format(L"%d", combo->GetCurSel());
            else
                combo->GetWindowText(text);
            ProcessData(text, combo->m_nItem, combo->m_nColumn);
            NotifyCommitted(combo->m_nItem, combo->m_nColumn, text);
            if (how == 1) {
                const int focused = GetCurrentItem();
                // On the last row the selection is left as it is, unlike after a text edit.
                if (focused != -1 && focused < GetItemCount() - 1) MoveToNextRow(false);
            } else if (how == 2) {
                moveOn(false);
            }
        }
        if (combo->m_hWnd) combo->PostMessage(WM_CLOSE);
    }
    m_bSaving = 0;
}

void CTqUiListCtrlEx::CancelData() {
    // The edit is dropped without ProcessData or a message to the owner. With both pointers
    // cleared, a later SaveData, such as one caused by the focus change, finds nothing to commit.
    if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->PostMessage(WM_CLOSE);
    if (m_pCombo && m_pCombo->m_hWnd) m_pCombo->PostMessage(WM_CLOSE);
    m_pEdit = nullptr;
    m_pCombo = nullptr;
}

// --- colour texts -----------------------------------------------------------------

ZcCmColor CTqUiListCtrlEx::ConvertStringToColor(const CString& text) {
    CString value = text;
    const ZCHAR* names[9] = {};
    if (zccmGetLocalizedColorNames(names)) {
        // A localized colour name is turned into its number first, so the parsers below need not
        // know the user's language. The name at position 1 becomes "1", while the one at position
        // 8 becomes "256".
        for (int i = 0; i < 9; ++i)
            if (names[i] && value.CompareNoCase(names[i]) == 0) {
                if (i == 8)
                    value = L"256";
                else
                    value.Format(L"%d", i);
                break;
            }
    }
    ZcCmColor color;
    // 257 is handled before the parsers and yields colour index 0.
    if (_wtoi(value) == 257) {
        color.setColorIndex(0);
        return color;
    }
    if (zccmGetColorFromACIName(color, value)) return color;
    if (zccmGetColorFromRGBName(color, value)) return color;
    // A book colour is stored as book and colour name joined by a bar and is split at the first
    // one. Text that no parser accepts gives a default-constructed colour, not an error.
    const int bar = value.Find(L'|');
    if (bar >= 0 && zccmGetColorFromColorBookName(color, value.Left(bar), value.Mid(bar + 1)))
        return color;
    return ZcCmColor();
}

CString CTqUiListCtrlEx::ConvertColorToString(ZcCmColor color) {
    CString text;
    // Both names are needed for the joined form, which ConvertStringToColor can split again. Other
    // colours are stored under their display name.
    if (color.hasBookName() && color.hasColorName()) {
        text.Format(L"%s|%s", color.bookName(), color.colorName());
        return text;
    }
    return CString(color.colorNameForDisplay().c_str());
}

int CTqUiListCtrlEx::OnColorEdit(ZcCmColor& color) {
    // The result decides whether StartEditItem commits the colour, so an override must return 0
    // when the user cancels.
    return zcedSetColorDialogTrueColor(color, true, ZcCmColor(), 7) ? 1 : 0;
}
