/*
 * Builds an editable list of seven columns in a popup window, works it with injected mouse and
 * keyboard input, and returns its picture and cell texts. The list control keeps no values on its
 * owner's behalf: it sends messages, and ListOwner supplies the choices, writes committed texts
 * back into the cells and counts the events. The handlers find the list through GetCurrentCtrl.
 * Messages are pumped after each simulated input, so that one edit is finished before the next
 * begins. The owner window is made before the list and destroyed after it.
 */
#include "internal/dozuvuidemos.h"

#include <memory>

#include "afx/afxmodalscript.h"
#include "afx/afxwin.h"
#include "afx/cimagelist.h"
#include "headless/dcpng.h"
#include "wincore/crt.h"
#include "tqbase/ctquilistctrleditex.h"
#include "tqbase/ctquilistctrlex.h"

namespace dozuv::uidemo {
namespace {

// The list's owner as a dialog would be: it stores every committed value in
// the cell, offers the choices of list cells and counts what it was told.
class ListOwner : public CWnd {
public:
    int committed = 0, selections = 0, buttons = 0;
    // Takes a committed value: w points to two ints, column first and row second, the reverse of
    // SetItemText's order; l points to the new text.
    LRESULT OnData(WPARAM w, LPARAM l) {
        const int* cell = reinterpret_cast<const int*>(w);
        CTqUiListCtrlEx* list = CTqUiListCtrlEx::GetCurrentCtrl();
        CString text = *reinterpret_cast<const CString*>(l);
        // In a column of type 1 the text is an index into kinds: "2" becomes "Бровка". Text that
        // is no number reads as 0, which gives "Ось".
        if (list->GetColumnDataType(cell[0]) == 1) text = kinds[_wtoi(text) % 3];
        // The text LVDATA_USER is not written into the cell, but it still counts as a commit.
        if (text != L"LVDATA_USER") list->SetItemText(cell[1], cell[0], text);
        return ++committed, 0;
    }
    LRESULT OnSelection(WPARAM, LPARAM) { return ++selections, 0; }
    // Fills the string array behind l with the choices for the cell in w, column first again. The
    // result tells the two cases apart: 1 for the fixed list of column 1, 0 for the suggestions of
    // the other columns.
    LRESULT OnList(WPARAM w, LPARAM l) {
        const int* cell = reinterpret_cast<const int*>(w);
        auto* choices = reinterpret_cast<CStringArray*>(l);
        if (cell[0] == 1) {
            for (const wchar_t* k : kinds) choices->Add(k);
            const CString current = CTqUiListCtrlEx::GetCurrentCtrl()->GetItemText(cell[1], 1);
            // After the three kinds comes one more string, the index of the current one. A cell
            // holding "Кромка" yields "Ось", "Кромка", "Бровка", "1"; a text that matches none
            // counts as 0.
            int index = 0;
            for (int i = 0; i < 3; ++i)
                if (current == kinds[i]) index = i;
            CString text;
            text.Format(L"%d", index);
            choices->Add(text);
            return 1;
        }
        for (const wchar_t* m : {L"ПК 0+00", L"ПК 1+00", L"ПК 2+00"}) choices->Add(m);
        return 0;
    }
    LRESULT OnCustom(WPARAM, LPARAM) { return ++buttons, 0; }
    static constexpr const wchar_t* kinds[3] = {L"Ось", L"Кромка", L"Бровка"};
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListOwner, CWnd)
ON_MESSAGE(TQUI_LVM_DATA_CHANGED, &ListOwner::OnData)
ON_MESSAGE(TQUI_LVM_SELECTION_CHANGED, &ListOwner::OnSelection)
ON_MESSAGE(TQUI_LVM_GET_LIST, &ListOwner::OnList)
ON_MESSAGE(TQUI_LVM_CUSTOM_BUTTON, &ListOwner::OnCustom)
END_MESSAGE_MAP()

void clickCell(CTqUiListCtrlEx& list, int row, int column, bool onButton = false) {
    CRect r;
    list.GetSubItemRect(row, column, LVIR_LABEL, r);
    // Both points lie at half the row's height. The button is taken as a square at the right end:
    // in a cell from 120 to 220 and 20 high, a plain click lands at x = 126 and a button click at
    // x = 210.
    POINT p{onButton ? r.right - r.Height() / 2 : r.left + 6, r.top + r.Height() / 2};
    ::ClientToScreen(list.m_hWnd, &p);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    afx::pumpMessages();
    // Far from the last click: the next one is no double click.
    afx::injectMouse(WM_MOUSEMOVE, {p.x + 40, p.y + 40});
    afx::pumpMessages();
}

void key(UINT vk) {
    afx::injectKey(vk, true);
    afx::injectKey(vk, false);
    afx::pumpMessages();
}

// The list passes row numbers as a and b, not item data, so the texts can be read straight from
// the cells. Compare is case-sensitive.
int compareNames(LPARAM a, LPARAM b, LPARAM column) {
    CTqUiListCtrlEx* list = CTqUiListCtrlEx::GetCurrentCtrl();
    return list->GetItemText(static_cast<int>(a), static_cast<int>(column))
        .Compare(list->GetItemText(static_cast<int>(b), static_cast<int>(column)));
}

}  // namespace

Result listControl() {
    Result result;
    ListOwner owner;
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"Таблица", WS_POPUP | WS_VISIBLE, 40, 40, 720,
                        200, nullptr, nullptr)) {
        result.error = L"the list's window cannot be made";
        return result;
    }
    auto list = std::make_unique<CTqUiListCtrlEx>();
    // Init is reached only if Create succeeded, because || stops at the first failure.
    if (!list->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 180), &owner, 1001) ||
        !list->Init(1, 1, 1, 1)) {
        owner.DestroyWindow();
        result.error = L"the list's window cannot be made";
        return result;
    }
    struct Column {
        const wchar_t* title;
        int width;
    } columns[] = {{L"Имя (текст)", 120}, {L"Вид (список)", 100}, {L"Пикет (подсказки)", 110},
                   {L"Вкл", 40},          {L"Цвет", 110},         {L"Стиль (кнопка)", 120},
                   {L"Данные", 90}};
    for (int c = 0; c < 7; ++c) {
        list->InsertColumn(c, columns[c].title, c == 3 ? LVCFMT_CENTER : LVCFMT_LEFT,
                           columns[c].width);
        list->SetColumnParams(c, c, 1);
    }
    struct Row {
        const wchar_t* cells[7];
    } rows[] = {
        {{L"Ось дороги", L"Ось", L"ПК 0+00", L"1", L"1", L"Сплошная", L"…"}},
        {{L"Левая кромка", L"Кромка", L"ПК 1+00", L"0", L"3", L"Штриховая", L"…"}},
        {{L"Правая кромка", L"Кромка", L"ПК 1+00", L"1", L"200,120,40", L"*Различные*", L"…"}},
        {{L"Бровка", L"Бровка", L"ПК 2+00", L"", L"*Различные*", L"Пунктир", L"…"}},
    };
    for (int r = 0; r < 4; ++r) {
        // The list keeps its rows sorted as they come: the row is where it went.
        const int at = list->InsertItem(r, rows[r].cells[0]);
        for (int c = 1; c < 7; ++c) list->SetItemText(at, c, rows[r].cells[c]);
        // This is the last row inserted, so no later insertion can shift the row number given
        // here.
        if (r == 3) list->AppendDisabledItem(at, 2);
    }
    list->SetSortFuncCompare(&compareNames);
    list->SetSortParam(0, 0);  // the first sort of the column turns it ascending
    // By name the order becomes "Бровка", "Левая кромка", "Ось дороги", "Правая кромка". The row
    // numbers of the clicks below count in the sorted list, not in rows.
    list->Sort(0, true);

    // A person's input: a new name typed and taken with Enter, the kind chosen
    // from the owner's list, a box ticked, the colour picked in the host's
    // dialog, the style's button pressed.
    clickCell(*list, 0, 0);
    // If the click opened no editor, the typing is skipped, so the characters cannot land
    // elsewhere.
    if (list->GetEditor()) {
        for (wchar_t ch : std::wstring(L"Ось трассы")) afx::injectChar(ch);
        afx::pumpMessages();
        key(VK_RETURN);
    }
    clickCell(*list, 1, 1);
    if (CTqUiListCtrlComboEx* combo = list->GetComboEditor()) {
        combo->SetCurSel(2);
        // SetCurSel does not report a change as a user's choice would, so the editor is marked as
        // changed by hand before Enter.
        combo->m_bChanged = 1;
        key(VK_RETURN);
    }
    clickCell(*list, 1, 3);
    // Must be in place before the click on the colour cell: the dialog opens while clickCell pumps
    // messages, and this answers it with colour 5 and OK.
    afx::scriptModal(std::wstring(L"TrueColorDialog"), [](afx::ModalRun& run) {
        run.path = L"5";
        run.end(IDOK);
    });
    clickCell(*list, 1, 4);
    clickCell(*list, 0, 5, true);
    list->SetCursorPosition(2, 2);
    afx::pumpMessages();

    std::string error;
    result.png = tqheadless::renderWindowPng(list->m_hWnd, error);
    if (result.png.empty()) {
        result.error = L"the picture cannot be made: " + std::wstring(error.begin(), error.end());
    } else {
        result.ok = true;
        // The seventh column, "Данные", is left out of the report.
        for (int r = 0; r < list->GetItemCount(); ++r) {
            std::wstring line = L" ";
            for (int c = 0; c < 6; ++c)
                line += L" | " + std::wstring(list->GetItemText(r, c).GetString());
            result.report.push_back(line);
        }
        result.report.push_back(L"  " + std::to_wstring(owner.committed) +
                                L" value(s) committed, " + std::to_wstring(owner.buttons) +
                                L" button press(es), " + std::to_wstring(owner.selections) +
                                L" selection change(s) told to the owner");
    }
    // Done on both outcomes, after the last reading of cells and counters.
    list->DestroyWindow();
    list.reset();
    owner.DestroyWindow();
    afx::pumpMessages();
    return result;
}

}  // namespace dozuv::uidemo
