// In-place editing of a row: its editors, committing and parsing the text,
// the button, double clicks and typed keys.
#include <algorithm>
#include <cmath>

#include "afx/winuserapi.h"
#include "tqbase/ctquiprop.h"
#include "tqbase/ctquipropinplacecombobox.h"
#include "tqbase/ctquipropinplaceedit.h"
#include "tqbase/ctquipropmanager.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/scan.h"
#include "wincore/sysmetrics.h"

namespace {

// The edit and the combo box are both made with this child id, so the id alone does not tell which
// of the two sent a message.
constexpr UINT kEditorId = 3;
// The most numbers a range row lists.
constexpr int kMaxRangeItems = 10000;
// The point the base row hands to its own OnEdit for clicks it makes itself.
const POINT kSelfEditPoint{370, 550};

// These are the kinds whose characters PushChar forwards to the edit window and over which
// OnSetCursor shows the text cursor.
bool isTextType(VARTYPE vt) {
    return vt == VT_I2 || vt == VT_I4 || vt == VT_R4 || vt == VT_R8 || vt == VT_BSTR;
}
// A VT_BOOL row also gets an edit window, to show its word, but PushChar does not forward typed
// characters to it.
bool isEditType(VARTYPE vt) {
    return isTextType(vt) || vt == VT_BOOL;
}

// A null pointer or a window that does not exist gives an empty string, which the numeric parsers
// then refuse.
CString propEditWindowText(CWnd* wnd) {
    CString text;
    if (wnd && wnd->GetSafeHwnd()) wnd->GetWindowText(text);
    return text;
}

}  // namespace

// Only a pointer that still names this editor is cleared. An old editor that reports late, after
// OnEdit has made a new one, matches neither pointer and leaves the new one in place.
void CTqUiProp::EditorGone(CWnd* editor) {
    if (m_pEdit == editor) m_pEdit = nullptr;
    if (m_pCombo == editor) m_pCombo = nullptr;
}

// The combo box is made without WS_VISIBLE, so it stays hidden until OnClickButton shows it. The
// result is null when the window could not be made.
CWnd* CTqUiProp::CreateCombo(CWnd* grid, CRect rect) {
    // For a drop-down combo box the height given at creation includes the open list, so 400 is
    // room for the list and not the height of the closed box.
    rect.bottom = rect.top + 400;
    auto* combo = new CTqUiPropInplaceComboBox;
    if (!combo->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, rect, grid,
                       kEditorId)) {
        // No window exists yet that could delete the object later, so it has to be freed here.
        delete combo;
        return nullptr;
    }
    combo->SetRow(this);
    return combo;
}

// Lays out the button and the text area, then makes the edit, then the combo box if the row lists
// choices, and fills in the text last. FALSE means there is no grid window; a failed editor still
// gives TRUE, so callers must test m_pEdit and m_pCombo themselves.
BOOL CTqUiProp::OnEdit(POINT*) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid || !grid->GetSafeHwnd()) return FALSE;
    m_pEdit = nullptr;
    const CRect& list = grid->m_rectList;
    const int rowHeight = grid->m_nRowHeight;
    CRect edit = m_rcRow;
    edit.right -= 1;
    edit.left = std::max<int>(edit.left + 3, list.left);
    if (HasButton()) {
        m_rcButton = m_rcRow;
        m_rcButton.left = m_rcButton.right - rowHeight;
        m_rcButton.top += 1;
        // Range mode needs room for two buttons side by side. With a row height of 16 and a right
        // edge at 200, the button area starts at 167; a single button would start at 184. The edit
        // then ends where the button area starts, or 2 pixels earlier for a coordinate row.
        if (m_nRangeMode) m_rcButton.left = m_rcButton.right - 2 * rowHeight - 1;
        edit.right = m_rcButton.left - (m_bCoordinate ? 2 : 0);
    }
    // A row wider than the visible list must not let its editor run past the list's right edge.
    edit.right = std::min<int>(edit.right, list.right);

    // A row that is chosen, not typed, shows its value in a read-only edit:
    // its keys go to PushChar, and its list or letters change the text.
    CTqUiPropInplaceEdit* editor = nullptr;
    if (isEditType(m_varValue.vt)) {
        editor = new CTqUiPropInplaceEdit;
        CRect at = edit;
        at.OffsetRect(1, 2);
        DWORD style = WS_CHILD | WS_VISIBLE | ES_NOHIDESEL | ES_AUTOHSCROLL;
        // A read-only edit still shows and selects its text, and SetWindowText still changes it,
        // which is how the list and the letter keys work on such rows.
        if (!m_bEnabled || !m_bAllowEdit) style |= ES_READONLY;
        // m_pEdit is set only once the window exists; on failure the object is deleted and the row
        // goes on without an edit.
        if (editor->Create(style, at, grid, kEditorId)) {
            editor->SetRow(this);
            m_pEdit = editor;
        } else {
            delete editor;
            editor = nullptr;
        }
    }
    // Bit 1 of m_nButtonKind asks for a list. Range mode has step buttons in that place, so it
    // gets no combo box.
    if ((m_nButtonKind & 1) && !m_nRangeMode) {
        CRect comboRect = m_rcRow;
        comboRect.left = edit.left - 4;
        if (CWnd* combo = CreateCombo(grid, comboRect)) {
            auto* box = static_cast<CTqUiPropInplaceComboBox*>(combo);
            m_pCombo = combo;
            if (editor) {
                // Each window is told of the other, which is possible only when both were made.
                editor->SetAssociatedEditorWnd(combo);
                box->SetAssociatedEditorWnd(editor);
            }
            // The height the window got at creation is read back, because SetWindowPos sets
            // position and size together and would otherwise lose it.
            CRect placed;
            combo->GetWindowRect(&placed);
            combo->SetWindowPos(nullptr, comboRect.left + 2, m_rcRow.bottom - rowHeight - 4,
                                comboRect.Width() - 1, placed.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
            // The two words are added to m_lstOptions at each edit; OnDestroyWindow empties that
            // list again, so they do not pile up.
            if (m_varValue.vt == VT_BOOL) {
                AddOption(grid->m_strTrue);
                AddOption(grid->m_strFalse);
            }
            if (HasRange()) {
                // The upper bound is taken whole: cut to 16 bits, a bound above
                // 32767 would list nothing at all.
                const int low = static_cast<int>(m_dRangeMin);
                const int high = static_cast<int>(m_dRangeMax);
                int listed = 0;
                // The cap keeps a wide range from flooding the list: bounds of 0 and 20000 list 0
                // to 9999.
                for (int n = low; n <= high && listed < kMaxRangeItems; ++n, ++listed) {
                    CString number;
                    number.Format(L"%i", n);
                    box->AddString(number);
                }
            } else {
                for (POSITION pos = m_lstOptions.GetHeadPosition(); pos;)
                    box->AddString(m_lstOptions.GetNext(pos));
            }
            grid->SetWndFont(combo, m_fontCombo);
        }
    }
    // The text is set after the combo box is linked and filled, so the edit is complete before its
    // content first changes.
    if (editor) {
        grid->SetWndFont(editor, m_fontEdit);
        editor->SetFocus();
        editor->SetWindowText(FormatProperty());
    }
    m_bInPlaceEditing = 1;
    return TRUE;
}

// Parses the text of the open edit, or m_strText when there is none, which OnSelectCombo fills for
// that case. TRUE means the text gave an acceptable value; the value is stored and the grid told
// only if the text also differs from what the row shows.
BOOL CTqUiProp::OnUpdateValue() {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return FALSE;
    const CString text =
        m_pEdit && m_pEdit->GetSafeHwnd() ? propEditWindowText(m_pEdit) : m_strText;
    const CString current = FormatProperty();
    _variant_t value;
    BOOL accepted = FALSE;
    // Both bounds belong to the range, and a row without a range accepts every number.
    auto inRange = [this](double v) {
        return !HasRange() || (v >= m_dRangeMin && v <= m_dRangeMax);
    };
    switch (m_varValue.vt) {
        // The number is read into an int so that the 16-bit limits can be tested before the cast;
        // 40000 is refused instead of turning into -25536. The %i format also reads 0x10 as 16 and
        // 010 as 8.
        case VT_I2: {
            int n = 0;
            if (_stscanf(text, L"%i", &n) == 1 && inRange(n) && n != m_varValue.iVal &&
                n >= -32768 && n <= 32767) {
                value = _variant_t(static_cast<short>(n));
                accepted = TRUE;
            }
            break;
        }
        case VT_I4: {
            int n = 0;
            if (_stscanf(text, L"%li", &n) == 1 && inRange(n) && n != m_varValue.lVal) {
                value = _variant_t(static_cast<long>(n));
                accepted = TRUE;
            }
            break;
        }
        // Infinity and NaN are refused. NaN differs from every number, so without this test it
        // would count as a change on a row that has no range.
        case VT_R4: {
            float f = 0;
            if (_stscanf(text, L"%f", &f) == 1 && std::isfinite(f) && inRange(f) &&
                f != m_varValue.fltVal) {
                value = _variant_t(f);
                accepted = TRUE;
            }
            break;
        }
        case VT_R8: {
            double d = 0;
            if (_stscanf(text, L"%lf", &d) == 1 && std::isfinite(d) && inRange(d) &&
                d != m_varValue.dblVal) {
                value = _variant_t(d);
                accepted = TRUE;
            }
            break;
        }
        // Any string is accepted, even an empty or unchanged one; the comparison after the switch
        // decides whether it is stored.
        case VT_BSTR:
            value = _variant_t(text.GetString());
            accepted = TRUE;
            break;
        // Any text other than the grid's word for true counts as false, and only a flip of the
        // stored value is accepted.
        case VT_BOOL: {
            const bool on = text == grid->m_strTrue;
            if ((m_varValue.boolVal != 0) != on) {
                value = _variant_t(on);
                accepted = TRUE;
            }
            break;
        }
        default:
            break;
    }
    // The point row is repainted whether or not the text was accepted.
    if (m_varValue.vt == VT_R8 && m_bCoordinate && m_pPointRow && m_pPointRow->m_bAutomation)
        m_pPointRow->Invalidate();
    // Comparing the shown texts protects digits that are not displayed. If 1.5004 is shown as 1.50
    // and left alone, the text parses as 1.5 and is accepted as different, but the equal texts
    // keep 1.5004 stored.
    if (accepted && text != current) {
        m_varValue = value;
        m_bVaries = 0;
        grid->OnPropertyChanged(this);
    }
    return accepted;
}

// Nothing is parsed here. To keep typed text, OnUpdateValue must run first, while m_pEdit still
// names the edit.
BOOL CTqUiProp::OnEndEdit() {
    m_bInPlaceEditing = 0;
    OnDestroyWindow();
    return TRUE;
}

// Closes the editors of the cells first, then its own. The row lets go of its editors at once,
// although their windows live until the posted messages are handled.
void CTqUiProp::OnDestroyWindow() {
    for (POSITION pos = m_lstValues.GetHeadPosition(); pos;)
        m_lstValues.GetNext(pos)->OnDestroyWindow();
    // The editors close themselves from the queue and delete themselves then;
    // they no longer name this row.
    if (auto* combo = dynamic_cast<CTqUiPropInplaceComboBox*>(m_pCombo)) combo->SetRow(nullptr);
    if (auto* edit = dynamic_cast<CTqUiPropInplaceEdit*>(m_pEdit)) edit->SetRow(nullptr);
    // WM_CLOSE is posted, not sent, so an editor is not destroyed while one of its own messages
    // may still be running.
    if (m_pCombo && m_pCombo->GetSafeHwnd()) m_pCombo->PostMessage(WM_CLOSE);
    if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->PostMessage(WM_CLOSE);
    m_pCombo = nullptr;
    m_pEdit = nullptr;
    // Undoes the two AddOption calls made by OnEdit.
    if (m_varValue.vt == VT_BOOL) m_lstOptions.RemoveAll();
}

namespace {

// One step of a ranged value: up or down by one, wrapping past a bound to the
// other; a result still outside becomes the lower bound.
double stepInRange(double value, bool up, double low, double high) {
    // In the range 0 to 10, 9.5 steps up to 10.5 and wraps to 0, and 0.5 steps down to -0.5 and
    // wraps to 10. A value of 50 stepped down gives 49, which is still outside, so it becomes 0.
    double next = up ? value + 1.0 : value - 1.0;
    if (up && next > high) next = low;
    if (!up && next < low) next = high;
    if (next < low || next > high) next = low;
    return next;
}

}  // namespace

// Range mode steps a number or moves through the options; otherwise a combo box is dropped open if
// there is one, and a row with neither sends its owner a message. Steps start from the text in the
// open edit, so typing that is not yet committed counts.
void CTqUiProp::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    if (m_nRangeMode) {
        m_bButtonPressed = 1;
        const CString text =
            m_pEdit && m_pEdit->GetSafeHwnd() ? propEditWindowText(m_pEdit) : FormatProperty();
        // A click on the right half steps up, one on the left half steps down.
        const bool up = m_bRightHalf != 0;
        if (HasRange() && m_varValue.vt != VT_BSTR) {
            // Each kind steps by its own unit: integers by 1, reals by 1.0.
            _variant_t next = m_varValue;
            // The bounds are rounded inward so that whole numbers stay inside them: a range of 0.5
            // to 3.7 steps over 1, 2 and 3, and 3 stepped up wraps to 1.
            if (m_varValue.vt == VT_I2 || m_varValue.vt == VT_I4) {
                int n = 0;
                // Text that is no number counts as the lower bound, and the step is then taken
                // from there.
                if (_stscanf(text, L"%i", &n) != 1) n = static_cast<int>(m_dRangeMin);
                const int stepped = static_cast<int>(
                    stepInRange(n, up, std::ceil(m_dRangeMin), std::floor(m_dRangeMax)));
                if (m_varValue.vt == VT_I2)
                    next.iVal = static_cast<SHORT>(stepped);
                else
                    next.lVal = stepped;
            } else if (m_varValue.vt == VT_R4 || m_varValue.vt == VT_R8) {
                double d = 0;
                if (_stscanf(text, L"%lf", &d) != 1) d = m_dRangeMin;
                const double stepped = stepInRange(d, up, m_dRangeMin, m_dRangeMax);
                if (m_varValue.vt == VT_R4)
                    next.fltVal = static_cast<float>(stepped);
                else
                    next.dblVal = stepped;
            } else {
                return;
            }
            SetValue(next, -1);
            return;
        }
        const int count = static_cast<int>(m_lstOptions.GetCount());
        // The loop runs through the whole list but keeps the first match, so of equal options the
        // first one counts.
        int index = -1, i = 0;
        for (POSITION pos = m_lstOptions.GetHeadPosition(); pos; ++i)
            if (m_lstOptions.GetNext(pos) == text && index < 0) index = i;
        // Text that is not among the options has no neighbour to step to, so the value stays.
        if (index < 0 || count == 0) return;
        // Adding count - 1 steps back without going negative: with 3 options, index 0 goes down to
        // (0 + 2) % 3 = 2.
        index = up ? (index + 1) % count : (index + count - 1) % count;
        const CString option = m_lstOptions.GetAt(m_lstOptions.FindIndex(index));
        if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(option);
        m_varValue = _variant_t(option.GetString());
        m_bVaries = 0;
        Invalidate();
        return;
    }
    if (auto* combo = dynamic_cast<CTqUiPropInplaceComboBox*>(m_pCombo)) {
        m_bButtonPressed = 1;
        Invalidate();
        // When no entry matches, FindStringExact gives -1, and SetCurSel(-1) leaves the list with
        // nothing selected.
        combo->SetCurSel(combo->FindStringExact(-1, FormatProperty()));
        tqbsSetMaxDroppedWidth(combo);
        combo->ShowWindow(SW_SHOW);
        combo->SetFocus();
        combo->ShowDropDown(TRUE);
        return;
    }
    SendToOwner(TQUI_WM_BUTTON_ACTION, this);
}

// Tests the row's kinds in a fixed order and the first that fits handles the click: cells, bitmap,
// range, options, action button, VT_BOOL, then plain text. The order matters because a row can fit
// several, such as a range and options.
BOOL CTqUiProp::OnDblClick(CPoint point) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return FALSE;
    const int rowHeight = grid->m_nRowHeight;
    // The strip of the step buttons is left out: with a right edge at 200 and a row height of 16,
    // x from 168 on gives FALSE.
    if (m_nRangeMode && point.x >= m_rcRow.right - 2 * rowHeight) return FALSE;
    if (HasCells()) {
        ClickArea area = ClickName;
        CTqUiProp* hit = HitTest(point, &area);
        // A click on the name, or one that hits nothing, goes to the first cell; a click on the
        // value goes to the cell under the point.
        if (!hit || area == ClickName) return FirstCell()->OnDblClick(point), TRUE;
        if (area != ClickValue) return FALSE;
        for (POSITION pos = m_lstValues.GetHeadPosition(); pos;) {
            CTqUiProp* cell = m_lstValues.GetNext(pos);
            if (cell->m_rcRow.PtInRect(point)) {
                cell->OnDblClick(point);
                break;
            }
        }
        return TRUE;
    }
    POINT self = kSelfEditPoint;
    if (m_bBitmap) {
        OnEdit(&self);
        return TRUE;
    }
    if (HasRange() && m_varValue.vt != VT_BSTR) {
        // m_rcButton is laid out by OnEdit, so it reflects the last time this row was opened for
        // editing.
        if (m_rcButton.PtInRect(point)) {
            OnClickButton(point);
            return TRUE;
        }
        const CString text =
            m_pEdit && m_pEdit->GetSafeHwnd() ? propEditWindowText(m_pEdit) : FormatProperty();
        // A double click beside the button steps up, with the same parsing, rounding and wrapping
        // as OnClickButton.
        _variant_t next = m_varValue;
        if (m_varValue.vt == VT_I2 || m_varValue.vt == VT_I4) {
            int n = 0;
            if (_stscanf(text, L"%i", &n) != 1) n = static_cast<int>(m_dRangeMin);
            const int stepped = static_cast<int>(
                stepInRange(n, true, std::ceil(m_dRangeMin), std::floor(m_dRangeMax)));
            if (m_varValue.vt == VT_I2)
                next.iVal = static_cast<SHORT>(stepped);
            else
                next.lVal = stepped;
        } else if (m_varValue.vt == VT_R4 || m_varValue.vt == VT_R8) {
            double d = 0;
            if (_stscanf(text, L"%lf", &d) != 1) d = m_dRangeMin;
            const double stepped = stepInRange(d, true, m_dRangeMin, m_dRangeMax);
            if (m_varValue.vt == VT_R4)
                next.fltVal = static_cast<float>(stepped);
            else
                next.dblVal = stepped;
        } else {
            return FALSE;
        }
        SetValue(next, -1);
        grid->OnPropertyChanged(this);
        return TRUE;
    }
    const int count = static_cast<int>(m_lstOptions.GetCount());
    // VT_BOOL is left out because its options exist only during an edit; it is toggled further
    // down instead.
    if (count >= 2 && m_varValue.vt != VT_BOOL) {
        int index = 0;
        // Without one common value there is no current option to start from, so the first option
        // is taken. Otherwise the next one follows, and the last wraps to the first.
        if (!m_bVaries) {
            const CString text = FormatProperty();
            int found = -1, i = 0;
            for (POSITION pos = m_lstOptions.GetHeadPosition(); pos; ++i)
                if (m_lstOptions.GetNext(pos) == text && found < 0) found = i;
            if (found < 0) return FALSE;
            index = (found + 1) % count;
        }
        const CString option = m_lstOptions.GetAt(m_lstOptions.FindIndex(index));
        SetValue(_variant_t(option.GetString()), -1);
        grid->OnPropertyChanged(this);
        return TRUE;
    }
    if (m_nButtonKind & 2) {
        // A click handler may store the value itself, as the one in CTqUiPropFile does.
        // OnUpdateValue then finds equal texts and reports nothing, so the text from before is
        // compared here to tell the grid.
        const CString before = FormatProperty();
        OnEdit(&self);
        OnClickButton(point);
        OnUpdateValue();
        if (FormatProperty() != before) grid->OnPropertyChanged(this);
        return TRUE;
    }
    if (m_varValue.vt == VT_BOOL) {
        // A row whose values vary becomes true; otherwise the value flips.
        const bool on = m_bVaries ? true : !(m_varValue.boolVal != 0);
        SetValue(_variant_t(on), -1);
        grid->OnPropertyChanged(this);
        return TRUE;
    }
    grid->SetCurSel(this, FALSE, FALSE);
    OnEdit(&self);
    // SetSel(0, -1) selects the whole text, so the next typed character replaces it.
    if (auto* edit = dynamic_cast<CEdit*>(m_pEdit)) edit->SetSel(0, -1);
    return FALSE;
}

// TRUE means the character was passed to the edit. A row that is chosen rather than typed uses the
// character to pick a value, and its editing then ends with FALSE.
BOOL CTqUiProp::PushChar(UINT nChar) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid || grid->m_pSel != this) return FALSE;
    if (isTextType(m_varValue.vt) && m_bEnabled && m_bAllowEdit && m_pEdit &&
        m_pEdit->GetSafeHwnd()) {
        m_pEdit->SendMessage(WM_CHAR, nChar, 0);
        return TRUE;
    }
    if (!m_bAllowEdit) {
        if (nChar == L' ') {
            // The space key acts as a double click at a point meant to lie outside the button, so
            // a ranged row steps up by one.
            OnDblClick(CPoint(-1, -1));
        } else if (m_lstOptions.GetCount() >= 2) {
            const CString text =
                m_pEdit && m_pEdit->GetSafeHwnd() ? propEditWindowText(m_pEdit) : FormatProperty();
            const int count = static_cast<int>(m_lstOptions.GetCount());
            int current = -1, i = 0;
            for (POSITION pos = m_lstOptions.GetHeadPosition(); pos; ++i)
                if (m_lstOptions.GetNext(pos) == text && current < 0) current = i;
            if (current < 0) return FALSE;
            const CString typed = CString(static_cast<wchar_t>(nChar)).MakeUpper();
            // The search starts after the current option and goes round, stopping short of it.
            // With Red, Rose and Blue, typing r on Red picks Rose, and typing it again comes back
            // to Red.
            for (int k = 1; k < count; ++k) {
                const CString option =
                    m_lstOptions.GetAt(m_lstOptions.FindIndex((current + k) % count));
                if (!option.IsEmpty() && CString(option.Left(1)).MakeUpper() == typed) {
                    if (m_pEdit && m_pEdit->GetSafeHwnd()) {
                        // The option goes through the edit so that OnUpdateValue parses and
                        // reports it like typed text. This must come before OnEndEdit, which drops
                        // m_pEdit.
                        m_pEdit->SetWindowText(option);
                        OnUpdateValue();
                    }
                    break;
                }
            }
        }
    }
    OnEndEdit();
    ReleaseCapture();
    return FALSE;
}

// Hands the chosen entry to OnUpdateValue through the edit, or through m_strText when the row has
// no edit. An index below 0 means nothing is selected, and the value is left alone.
void CTqUiProp::OnSelectCombo() {
    auto* combo = dynamic_cast<CComboBox*>(m_pCombo);
    if (!combo || !combo->GetSafeHwnd()) return;
    const int index = combo->GetCurSel();
    if (index < 0) return;
    CString text;
    combo->GetLBText(index, text);
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->SetWindowText(text);
    else
        m_strText = text;
    OnUpdateValue();
    Invalidate();
}

// Releases the button's pressed look and gives the focus back to the edit, so that keys reach the
// row again.
void CTqUiProp::OnCloseCombo() {
    m_bButtonPressed = 0;
    Invalidate();
    if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetFocus();
}

// TRUE tells the caller that the cursor has been set; rows that cannot be typed into give FALSE.
BOOL CTqUiProp::OnSetCursor() const {
    if (isTextType(m_varValue.vt) && m_pEdit && m_pEdit->GetSafeHwnd() && m_bAllowEdit) {
        ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
    }
    return FALSE;
}

// Windows paints a read-only edit grey by default; this keeps it in the window colour. The brush
// belongs to the system and must not be deleted. Null means the row asks for no colour of its own.
HBRUSH CTqUiProp::OnCtlColor(CDC* pDC, UINT) {
    if (isEditType(m_varValue.vt) && (!m_bEnabled || !m_bAllowEdit)) {
        if (pDC) pDC->SetBkColor(GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    return nullptr;
}

BOOL CTqUiProp::OnKillFocus(CWnd*) {
    return TRUE;
}

BOOL CTqUiProp::IsProcessFirstClick() const {
    return TRUE;
}

void CTqUiProp::OnClickName(CPoint) {}

void CTqUiProp::OnClickPointEx() {}
