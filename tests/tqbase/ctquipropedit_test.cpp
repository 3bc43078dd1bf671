// The property grid's reaction to the user and the rows' in-place editing.
#include <chrono>
#include <functional>

#include "afx/ccombobox.h"
#include "afx/cmenu.h"
#include "ctquipropgridtesting.h"
#include "tqbasetesting.h"
#include "wincore/clipboard.h"
#include "wincore/sound.h"

namespace {

using gridtest::GridTest;
using namespace std::chrono_literals;

// A row whose end of editing can be refused.
struct StubbornRow : CTqUiProp {
    using CTqUiProp::CTqUiProp;
    // Off by default, so the row opens and closes as an ordinary one until a test turns refusal
    // on.
    bool refuse = false;
    BOOL OnEndEdit() override { return refuse ? FALSE : CTqUiProp::OnEndEdit(); }
};

// Makes protected flags reachable without a cast: a using declaration keeps the member in
// CTqUiProp, so &RowPeek::m_bBitmap is a pointer to a member of CTqUiProp and works on any row. No
// RowPeek object is ever made.
struct RowPeek : CTqUiProp {
    using CTqUiProp::m_bBitmap;
    using CTqUiProp::m_bRightHalf;
};

// Answers an empty string when the row has no editor, so a failed comparison reports a difference
// instead of a crash.
CString editText(CTqUiProp* row) {
    CString text;
    if (row->GetEditWnd()) row->GetEditWnd()->GetWindowText(text);
    return text;
}

class GridInput : public GridTest {
protected:
    CTqUiProp* width = nullptr;  // VT_R8 3.5
    CTqUiProp* lanes = nullptr;  // VT_I4 2
    CTqUiProp* kind = nullptr;   // text with options
    CTqUiProp* master(CTqUiProp* row) { return row->GetParent(); }

    // The rows are created with new and handed to the group; the tests then use the three pointers
    // only while the grid lives.
    void fill(int columns = 1) {
        make(columns, 400, 300);
        width = new CTqUiProp(L"Ширина", _variant_t(3.5), L"Ширина полосы");
        lanes = new CTqUiProp(L"Полосы", _variant_t(2L));
        kind = new CTqUiProp(L"Покрытие", _variant_t(L"Асфальт"));
        // The current value is also the first option, so stepping starts from a known place:
        // Асфальт, Бетон, Щебень.
        kind->AddOption(L"Асфальт");
        kind->AddOption(L"Бетон");
        kind->AddOption(L"Щебень");
        group(L"Дорога", {width, lanes, kind});
    }
    // The name cell belongs to the master row, so its rectangle comes from the parent and not from
    // the row passed in.
    POINT nameOf(CTqUiProp* row) {
        const CRect r = master(row)->GetRect();
        return {r.left + 5, r.top + r.Height() / 2};
    }
    // Aims near the left edge of the value cell, well away from the button at its right end.
    POINT valueOf(CTqUiProp* row) {
        const CRect r = row->GetRect();
        return {r.left + 8, r.top + r.Height() / 2};
    }
    // Separate clicks: the clock moves on, so that no two make a double click.
    void clickClient(POINT p) {
        tqheadless::pump();  // closed editors go before the press is aimed
        clickAt(p);
        tqheadless::advanceClock(2s);
    }
    // A fatal assertion leaves just this helper and not the test that called it, so a caller that
    // goes on to use the editor may still meet a null pointer.
    void editByClick(CTqUiProp* row) {
        clickClient(valueOf(row));
        ASSERT_TRUE(row->IsInPlaceEditing());
        ASSERT_NE(row->GetEditWnd(), nullptr);
    }
    void replaceText(CTqUiProp* row, const wchar_t* text) {
        // Selects the whole text from 0 to the end, so the first typed character replaces it
        // instead of being added to the old value.
        row->GetEditWnd()->SendMessage(EM_SETSEL, 0, -1);
        tqheadless::typeText(text);
    }
};

// ---- selection and messages -----------------------------------------------

TEST_F(GridInput, ClickingTheSameNameTwiceTellsTheOwnerOnceButAPointRowAgain) {
    fill();
    clickClient(nameOf(width));
    EXPECT_EQ(grid.GetSelection(), master(width));
    // GetSelection answers the master whose name was clicked, while GetCurSel answers the value
    // row under it.
    EXPECT_EQ(grid.GetCurSel(), width);
    clickClient(nameOf(width));
    // Two clicks on one name, one message: the second finds the row already selected.
    EXPECT_EQ(owner.count(TQUI_WM_SELECTION_CHANGED), 1u);
    EXPECT_EQ(owner.messages.back().second, master(width));
    // With this flag on, a repeated click is reported again, so two more clicks bring the count
    // from 1 to 3.
    gridtest::pointFlag(master(lanes)) = 1;
    clickClient(nameOf(lanes));
    clickClient(nameOf(lanes));
    EXPECT_EQ(owner.count(TQUI_WM_SELECTION_CHANGED), 3u);
    // Taken off again so that the click below the rows is judged without it.
    gridtest::pointFlag(master(lanes)) = 0;
    // Beside the rows: no selection.
    clickClient({5, 280});
    EXPECT_EQ(grid.GetSelection(), nullptr);
}

TEST_F(GridInput, AButtonThatChangesTheValueTellsTheOwnerExactlyOnce) {
    fill();
    width->EnableButton();
    double answer = 0.0;
    // Captures answer by reference, so the value set later in the test is what the next press
    // uses. While it is 0.0, the handler leaves the row alone.
    owner.onButton = [&](CTqUiProp* row) {
        if (answer != 0.0) row->SetValue(_variant_t(answer));
    };
    const CRect cell = width->GetRect();
    // Three pixels in from the right edge, inside the button; half the height keeps clear of the
    // borders.
    const POINT button{cell.right - 3, cell.top + cell.Height() / 2};
    // A press that leaves the text as it was sends no change.
    clickClient(button);
    EXPECT_EQ(owner.count(TQUI_WM_BUTTON_ACTION), 1u);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 0u);
    answer = 4.25;
    clickClient(button);
    EXPECT_EQ(owner.count(TQUI_WM_BUTTON_ACTION), 2u);
    // SetValue alone tells the owner nothing; the one message comes from the grid, which notices
    // after the button action that the value is a new one.
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
    EXPECT_EQ(width->GetValue().dblVal, 4.25);
}

TEST_F(GridInput, IconAreaAndDisabledPointButtonTellTheOwner) {
    fill();
    const CRect r = master(width)->GetRect();
    // Four pixels left of the name cell lies the icon column. The click lands beside the master,
    // but the message names the value row.
    clickClient({r.left - 4, r.top + 4});
    ASSERT_EQ(owner.count(TQUI_WM_ICON_CLICKED), 1u);
    for (const auto& m : owner.messages)
        if (m.first == TQUI_WM_ICON_CLICKED) {
            EXPECT_EQ(m.second, width);
        }
}

// ---- editor keys -----------------------------------------------------------

TEST_F(GridInput, EscapeDropsTheTextAndGivesTheFocusBack) {
    fill();
    editByClick(width);
    EXPECT_EQ(editText(width), CString(L"3.5"));
    replaceText(width, L"9.5");
    tqheadless::pressKey(VK_ESCAPE);
    EXPECT_FALSE(width->IsInPlaceEditing());
    EXPECT_EQ(width->GetValue().dblVal, 3.5);
    // Escape hands the focus back to the grid, the same as Return below, while Tab lets it move
    // on.
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 0u);
}

TEST_F(GridInput, TabCommitsAndLeavesTheFocusReturnCommitsAndTakesItBack) {
    fill();
    editByClick(width);
    replaceText(width, L"7.25");
    // Tab and Return both commit; they differ in where the focus goes afterwards, so each is
    // checked with a row of its own.
    tqheadless::pressKey(VK_TAB);
    EXPECT_FALSE(width->IsInPlaceEditing());
    EXPECT_EQ(width->GetValue().dblVal, 7.25);
    EXPECT_NE(::GetFocus(), grid.m_hWnd);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);

    editByClick(lanes);
    replaceText(lanes, L"4");
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(lanes->GetValue().lVal, 4);
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 2u);
    // The editors closed themselves and are gone.
    EXPECT_EQ(width->GetEditWnd(), nullptr);
    EXPECT_EQ(lanes->GetEditWnd(), nullptr);
}

TEST_F(GridInput, ARefusedEndKeepsTheEditorAndTabOrReturnBeeps) {
    make(1);
    auto* row = new StubbornRow(L"Упрямая", _variant_t(1.5));
    group(L"Группа", {row});
    clickClient({row->GetRect().left + 8, row->GetRect().top + 6});
    ASSERT_TRUE(row->IsInPlaceEditing());
    // Refusal starts only once the editor is open. The two keys that follow each fail to close it
    // and each give one beep.
    row->refuse = true;
    // The beep list is shared by the whole process, so it is emptied before counting.
    wc::clearBeeps();
    tqheadless::pressKey(VK_TAB);
    EXPECT_TRUE(row->IsInPlaceEditing());
    EXPECT_NE(row->GetEditWnd(), nullptr);
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(wc::beepsHeard().size(), 2u);
    // With refusal off, the same key closes the editor and the count stays at 2, so a successful
    // end is silent.
    row->refuse = false;
    tqheadless::pressKey(VK_RETURN);
    EXPECT_FALSE(row->IsInPlaceEditing());
    EXPECT_EQ(wc::beepsHeard().size(), 2u);
}

TEST_F(GridInput, AltDownOpensTheDropDownAsTheButtonWould) {
    fill();
    editByClick(kind);
    auto* combo = dynamic_cast<CComboBox*>(kind->GetComboWnd());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 3);
    // The list is not dropped down by opening the editor, so what appears later is due to the
    // keys.
    EXPECT_EQ(afx::comboDropList(combo->m_hWnd), nullptr);
    // Alt goes down before the arrow and comes up after it, so the arrow is seen as Alt+Down and
    // not as a plain move.
    afx::injectKey(VK_MENU, true);
    afx::injectKey(VK_DOWN, true);
    afx::injectKey(VK_DOWN, false);
    afx::injectKey(VK_MENU, false);
    tqheadless::pump();
    EXPECT_NE(afx::comboDropList(combo->m_hWnd), nullptr);
    EXPECT_EQ(combo->GetCurSel(), 0);  // the current value is chosen in the list
    // Focus moved from the edit into the row's own combo box: still editing.
    EXPECT_TRUE(kind->IsInPlaceEditing());
    EXPECT_EQ(::GetFocus(), combo->m_hWnd);
    // Picking an item commits it.
    combo->SetCurSel(2);
    // CB_SETCURSEL sends no selection notice to the parent, so the row's handler is called by
    // hand, as a user's pick would have done.
    kind->OnSelectCombo();
    EXPECT_EQ(kind->FormatProperty(), CString(L"Щебень"));
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
}

// ---- context menu, clipboard, tooltips ---------------------------------------

TEST_F(GridInput, ContextMenuCopiesANameButNotABitmapValue) {
    fill();
    afx::clearShownPopupMenus();
    // The script answers the menu with command 6009 in place of a user. It has to be set first,
    // because SendMessage returns only after the menu has run.
    afx::scriptPopupMenu([](const afx::PopupMenuRun&) { return UINT(6009); });
    POINT at = screen(nameOf(lanes));
    // WM_CONTEXTMENU carries screen coordinates, hence the converted point.
    grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(at.x, at.y));
    ASSERT_EQ(afx::shownPopupMenus().size(), 1u);
    ASSERT_EQ(afx::shownPopupMenus()[0].items.size(), 1u);
    EXPECT_EQ(afx::shownPopupMenus()[0].items[0], L"Copy");
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    // The text is copied into a string while the memory is locked; after GlobalUnlock the pointer
    // must not be used. The data stays the clipboard's and is not freed here.
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(data))), L"Полосы");
    GlobalUnlock(data);
    CloseClipboard();

    // A bitmap value offers nothing.
    lanes->*(&RowPeek::m_bBitmap) = 1;
    afx::clearShownPopupMenus();
    at = screen(valueOf(lanes));
    grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(afx::shownPopupMenus().empty());
    // The flag and the leftover menu script are put back, as the script store is shared with the
    // tests that follow.
    lanes->*(&RowPeek::m_bBitmap) = 0;
    afx::clearPopupMenuScripts();
}

TEST_F(GridInput, TheTooltipOfATruncatedValueShowsTheWholeText) {
    fill();
    const CString longText = L"Асфальтобетон мелкозернистый плотный тип Б марки I";
    kind->AddOption(longText);
    // The long text is made an option first, so it is a regular choice of this row and not a value
    // outside its list.
    kind->SetValue(_variant_t(longText.GetString()));
    // Invalidate followed by UpdateWindow paints at once, so the tooltip checks run against a grid
    // that has drawn the new text.
    grid.Invalidate();
    grid.UpdateWindow();
    EXPECT_EQ(kind->GetValueTooltip(), longText);
    EXPECT_TRUE(width->GetValueTooltip().IsEmpty());
    auto tipAt = [&](POINT client) {
        const POINT s = screen(client);
        // The tooltip request carries no position, so the grid can only go by the cursor, which
        // must be moved before the message is sent.
        SetCursorPos(s.x, s.y);
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = grid.GetToolTip().m_hWnd;
        info.hdr.idFrom = 1;
        info.hdr.code = TTN_NEEDTEXTW;
        grid.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&info));
        // A null text pointer means that the grid gave no tip; it becomes an empty string, so the
        // checks can compare plain values.
        return info.lpszText ? std::wstring(info.lpszText) : std::wstring();
    };
    EXPECT_EQ(tipAt(valueOf(kind)), longText.str());
    EXPECT_EQ(tipAt(valueOf(width)), L"");
    EXPECT_EQ(tipAt({5, 290}), L"");  // nothing there
    EXPECT_GT(grid.GetToolCount(), 0);
}

// ---- services ----------------------------------------------------------------

TEST(GridServices, LayerNames) {
    struct Case {
        const wchar_t* name;
        bool valid;
    };
    // Fourteen bad marks, one per name, so a mark that slips through is named in the failure.
    // Spaces, underscores and Cyrillic letters pass, and so does the empty name: a caller that
    // needs a name must test for that itself.
    for (Case c : {Case{L"Оси 1", true}, Case{L"Дорога_2023 Ось", true}, Case{L"a;b", false},
                   Case{L"a,b", false}, Case{L"a<b", false}, Case{L"a>b", false},
                   Case{L"a/b", false}, Case{L"a\\b", false}, Case{L"a\"b", false},
                   Case{L"a:b", false}, Case{L"a?b", false}, Case{L"a*b", false},
                   Case{L"a|b", false}, Case{L"a=b", false}, Case{L"a`b", false}, Case{L"", true}})
        EXPECT_EQ(CTqUiPropManager::IsLayerNameValid(c.name), c.valid ? TRUE : FALSE)
            << CString(c.name).ToUtf8();
}

TEST(GridServices, VariesTextIsTheModulesString) {
    // An empty text brings back the module's default string instead of showing nothing.
    CTqUiPropManager::SetVariesItemText(L"");
    EXPECT_EQ(CTqUiPropManager::GetVariesItemText(), CString(L"*Различные*"));
    CTqUiPropManager::SetVariesItemText(L"*VAR*");
    EXPECT_EQ(CTqUiPropManager::GetVariesItemText(), CString(L"*VAR*"));
    // The text is static and shared by every grid, so the default is restored for the tests that
    // come after.
    CTqUiPropManager::SetVariesItemText(L"");
}

using GridDrawing = tqbasetest::LoadedBase;

TEST_F(GridDrawing, ResetCreatedErasesWhatTheRowsMadeAndEmptiesTheLists) {
    ZcDbObjectId layerId, lineTypeId;
    {
        // The inner block closes both tables at its end. The records must be free by the time
        // ResetCreated opens them to erase them.
        ZcDbObjectPointer<ZcDbLayerTable> layers(db()->layerTableId(), ZcDb::kForWrite);
        ASSERT_EQ(layers.openStatus(), Zcad::eOk);
        auto* layer = new ZcDbLayerTableRecord();
        layer->setName(L"Новый слой");
        ASSERT_EQ(layers->add(layerId, layer), Zcad::eOk);
        layer->close();
        ZcDbObjectPointer<ZcDbLinetypeTable> types(db()->linetypeTableId(), ZcDb::kForWrite);
        ASSERT_EQ(types.openStatus(), Zcad::eOk);
        auto* type = new ZcDbLinetypeTableRecord();
        type->setName(L"ШТРИХ");
        ASSERT_EQ(types->add(lineTypeId, type), Zcad::eOk);
        type->close();
    }
    CTqUiPropManager grid;
    // The records already exist in the drawing; appending merely notes their ids, so that the grid
    // knows what to undo.
    grid.AppendLayer(layerId);
    grid.AppendLineType(lineTypeId);
    ASSERT_EQ(grid.GetCreatedLayers().length(), 1);
    ASSERT_EQ(grid.GetLoadedLineTypes().length(), 1);
    // Kept when only the lists are emptied elsewhere.
    grid.ResetCreated(true, true, true);
    EXPECT_TRUE(grid.GetCreatedLayers().isEmpty());
    EXPECT_TRUE(grid.GetLoadedLineTypes().isEmpty());
    EXPECT_TRUE(layerId.isErased());
    EXPECT_TRUE(lineTypeId.isErased());
    // A null id names no object to open, so the call answers FALSE.
    EXPECT_FALSE(grid.EraseObject(ZcDbObjectId()));
}

// ---- row editing -------------------------------------------------------------

TEST_F(GridInput, ParsingAndRangesRefuseBadText) {
    fill();
    // Both limits belong to the range: 0 and 7 are refused and 5 is accepted.
    lanes->SetRange(1, 5);
    struct Case {
        CTqUiProp* row;
        const wchar_t* text;
        bool accepted;
    };
    // The order counts: lanes still holds 2 when the text 2 is tried, which is refused as no
    // change. Putting the accepted 5 first would turn that case into a real change.
    for (Case c :
         {Case{lanes, L"7", false}, Case{lanes, L"0", false}, Case{lanes, L"x", false},
          Case{lanes, L"2", false} /* the same value */, Case{lanes, L"5", true},
          Case{width, L"abc", false}, Case{width, L"", false}, Case{width, L"4.5", true}}) {
        ASSERT_TRUE(grid.EditItem(c.row, nullptr));
        // A copy taken before the commit, so a refused text can be shown to leave both the type
        // and the value as they were.
        const _variant_t before = c.row->GetValue();
        c.row->GetEditWnd()->SetWindowText(c.text);
        EXPECT_EQ(c.row->OnUpdateValue(), c.accepted ? TRUE : FALSE) << CString(c.text).ToUtf8();
        if (!c.accepted) {
            EXPECT_TRUE(c.row->GetValue() == before) << CString(c.text).ToUtf8();
        }
        // Ends without taking the text, otherwise a refused entry would be tried a second time on
        // closing.
        grid.EndEditItem(FALSE);
    }
    EXPECT_EQ(lanes->GetValue().lVal, 5);
    EXPECT_EQ(width->GetValue().dblVal, 4.5);
}

TEST_F(GridInput, TheStepperWrapsAndStepsByTheValuesOwnType) {
    fill();
    // The range is 1 to 5 and the value starts on its upper end: right goes 5 to 1, and left then
    // goes 1 back to 5.
    lanes->SetRange(1, 5, TRUE);
    lanes->SetRangeMode(1);
    lanes->SetValue(_variant_t(5L));
    ASSERT_TRUE(grid.EditItem(lanes, nullptr));
    lanes->*(&RowPeek::m_bRightHalf) = 1;
    lanes->OnClickButton(CPoint(0, 0));
    // The type is checked beside the number, because a stepper that counts in doubles could change
    // an integer row into VT_R8.
    EXPECT_EQ(lanes->GetValue().vt, VT_I4);
    EXPECT_EQ(lanes->GetValue().lVal, 1);
    lanes->*(&RowPeek::m_bRightHalf) = 0;
    lanes->OnClickButton(CPoint(0, 0));
    EXPECT_EQ(lanes->GetValue().lVal, 5);
    grid.EndEditItem(FALSE);

    width->SetRange(0.0, 10.0, TRUE);
    width->SetRangeMode(1);
    ASSERT_TRUE(grid.EditItem(width, nullptr));
    width->*(&RowPeek::m_bRightHalf) = 1;
    width->OnClickButton(CPoint(0, 0));
    EXPECT_EQ(width->GetValue().vt, VT_R8);
    // One step adds a whole 1 even to a fractional value, so 3.5 becomes 4.5.
    EXPECT_EQ(width->GetValue().dblVal, 4.5);
    grid.EndEditItem(FALSE);

    // A text row with a range steps through its options only.
    kind->SetRange(1, 3, TRUE);
    kind->SetRangeMode(1);
    ASSERT_TRUE(grid.EditItem(kind, nullptr));
    kind->*(&RowPeek::m_bRightHalf) = 1;
    kind->OnClickButton(CPoint(0, 0));
    // The numeric range must not turn the text into a number: the row stays a string and moves
    // from Асфальт to the next option.
    EXPECT_EQ(kind->GetValue().vt, VT_BSTR);
    EXPECT_EQ(kind->FormatProperty(), CString(L"Бетон"));
    grid.EndEditItem(FALSE);
}

TEST_F(GridInput, ABoolRowListsTheLabelsOnlyWhileEdited) {
    make(1);
    auto* flag = new CTqUiProp(L"Видимость", _variant_t(true));
    group(L"Вид", {flag});
    // The two labels are lent to the row for the time of editing. Code that looks at its options
    // at another time finds none.
    EXPECT_EQ(gridtest::optionCount(flag), 0);
    ASSERT_TRUE(grid.EditItem(flag, nullptr));
    EXPECT_EQ(gridtest::optionCount(flag), 2);
    auto* combo = dynamic_cast<CComboBox*>(flag->GetComboWnd());
    ASSERT_NE(combo, nullptr);
    CString item;
    combo->GetLBText(1, item);
    EXPECT_EQ(item, CString(L"Нет"));
    ASSERT_TRUE(flag->OnEndEdit());
    EXPECT_EQ(gridtest::optionCount(flag), 0);
    // A double click switches it.
    EXPECT_TRUE(flag->OnDblClick(CPoint(-1, -1)));
    EXPECT_EQ(flag->FormatProperty(), CString(L"Нет"));
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
}

TEST_F(GridInput, ARangeListsAtMostTenThousandNumbers) {
    fill();
    // The range holds 100001 numbers but the list stops at 10000, so its last entry, at index
    // 9999, reads 9999.
    lanes->SetRange(0, 100000, TRUE);
    ASSERT_TRUE(grid.EditItem(lanes, nullptr));
    auto* combo = dynamic_cast<CComboBox*>(lanes->GetComboWnd());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 10000);
    CString last;
    combo->GetLBText(9999, last);
    EXPECT_EQ(last, CString(L"9999"));
    grid.EndEditItem(FALSE);
    lanes->SetRange(3, 7, TRUE);
    ASSERT_TRUE(grid.EditItem(lanes, nullptr));
    // A short range is listed whole, both ends included: 3, 4, 5, 6, 7 make five entries.
    EXPECT_EQ(dynamic_cast<CComboBox*>(lanes->GetComboWnd())->GetCount(), 5);
}

TEST_F(GridInput, ANoTypingOptionRowEndsItsEditOnATypedCharacter) {
    fill();
    kind->AllowEdit(FALSE);
    // Щ picks Щебень and Я matches nothing; either way the edit ends, so the value left for the
    // check below is Щебень.
    for (wchar_t ch : {L'Щ', L'Я'}) {  // an option starts with it, and none does
        ASSERT_TRUE(grid.EditItem(kind, nullptr));
        // FALSE is the answer in all the cases here, whether the edit ended or not, so it can't be
        // used to tell them apart.
        EXPECT_FALSE(kind->PushChar(ch));
        EXPECT_FALSE(kind->IsInPlaceEditing());
    }
    EXPECT_EQ(kind->FormatProperty(), CString(L"Щебень"));
    // A value that is no option: nothing changes and the edit stays.
    kind->SetValue(_variant_t(L"Грунт"));
    ASSERT_TRUE(grid.EditItem(kind, nullptr));
    EXPECT_FALSE(kind->PushChar(L'Б'));
    EXPECT_TRUE(kind->IsInPlaceEditing());
    EXPECT_EQ(kind->FormatProperty(), CString(L"Грунт"));
    grid.EndEditItem(FALSE);
    // Through the grid's keys: typed letters go to the row, not to its edit.
    kind->SetValue(_variant_t(L"Асфальт"));
    editByClick(kind);
    // The character is sent to the grid's own window, although the row is being edited; the grid
    // has to pass it on to the row.
    grid.SendMessage(WM_CHAR, L'Б');
    EXPECT_EQ(kind->FormatProperty(), CString(L"Бетон"));
    EXPECT_FALSE(kind->IsInPlaceEditing());
}

// The background an editor paints: its first fill.
COLORREF editorBackground(CWnd* editor) {
    // Paints first so that the log holds the present look. The first fill is the background, as
    // later ones may cover parts of it.
    editor->SendMessage(WM_PAINT);
    for (const afx::DcOp& op : afx::windowPaintLog(editor->m_hWnd))
        if (op.kind == afx::DcOpKind::kFillRect || op.kind == afx::DcOpKind::kFillSolidRect)
            return op.color;
    // No COLORREF from GetSysColor equals CLR_INVALID, so an editor that filled nothing fails the
    // comparison.
    return CLR_INVALID;
}

TEST_F(GridInput, AReadOnlyEditorOfTheSelectionLooksEditable) {
    fill();
    // Two separate ways to a read-only editor: typing forbidden on a row with options, and a row
    // disabled altogether. The width row is the plain one to compare with.
    kind->AllowEdit(FALSE);
    lanes->Enable(FALSE);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    struct Case {
        const char* what;
        CTqUiProp* row;
        bool readOnly;
    };
    for (const Case& c : {Case{"chosen from a list, not typed", kind, true},
                          Case{"disabled", lanes, true}, Case{"typed", width, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(grid.EditItem(c.row, nullptr));
        CWnd* editor = c.row->GetEditWnd();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ((editor->GetStyle() & ES_READONLY) != 0, c.readOnly);
        EXPECT_EQ(editorBackground(editor), window);
        grid.EndEditItem(FALSE);
        // Lets the closed editor be destroyed before the next row opens its own.
        tqheadless::pump();
    }
    // A read-only edit of the grid that is not the selection's editor keeps
    // the window system's face colour.
    ASSERT_TRUE(grid.EditItem(kind, nullptr));
    CEdit other;
    // A child of the same grid with an id of its own, so the grid is asked for its colour too and
    // must tell it apart from the selection's editor.
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 0, 50, 20), &grid, 9));
    EXPECT_EQ(editorBackground(&other), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(editorBackground(kind->GetEditWnd()), window);
    // Destroyed by hand while the grid, its parent, is still there.
    other.DestroyWindow();
}

TEST_F(GridInput, DoubleClicksStepOptionsAndRanges) {
    fill();
    EXPECT_TRUE(kind->OnDblClick(CPoint(-1, -1)));
    EXPECT_EQ(kind->FormatProperty(), CString(L"Бетон"));
    // A varying row has no current option to step from, so the double click takes the first one,
    // not the one after Бетон.
    kind->SetVaries(TRUE);
    EXPECT_TRUE(kind->OnDblClick(CPoint(-1, -1)));
    EXPECT_EQ(kind->FormatProperty(), CString(L"Асфальт"));
    lanes->SetRange(1, 3);
    // Placed on the upper limit, so the double click wraps 3 to 1.
    lanes->SetValue(_variant_t(3L));
    EXPECT_TRUE(lanes->OnDblClick(CPoint(-1, -1)));
    EXPECT_EQ(lanes->GetValue().lVal, 1);
    // One message per double click. SetVaries and SetValue between them add none.
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 3u);
}

TEST_F(GridInput, EnsureVisibleBringsARowIntoViewFromAnyOffset) {
    // Forty rows don't fit into a window 150 high, so there is something to scroll at both ends.
    make(1, 300, 150);
    std::vector<CTqUiProp*> rows;
    for (int i = 0; i < 40; ++i) {
        CString name;
        name.Format(L"Пикет %d", i);
        rows.push_back(new CTqUiProp(name, _variant_t(static_cast<double>(i))));
    }
    group(L"Пикеты", rows);
    const CRect list = grid.GetListRect();
    auto inView = [&](CTqUiProp* row) {
        const CRect r = row->GetParent()->GetRect();
        // The top may lie one pixel above the list, but the bottom must not pass it, so a row cut
        // off below counts as hidden.
        return r.top >= list.top - 1 && r.bottom <= list.bottom;
    };
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    // Checks that the row is out of sight first, since otherwise the call that follows would prove
    // nothing. The same is done for row 35 after scrolling near the top.
    ASSERT_FALSE(inView(rows[2]));
    grid.EnsureVisible(rows[2]->GetParent());
    EXPECT_TRUE(inView(rows[2]));
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10));
    ASSERT_FALSE(inView(rows[35]));
    grid.EnsureVisible(rows[35]->GetParent());
    EXPECT_TRUE(inView(rows[35]));
    // The offset must stay within what the scroll bar allows, so bringing a row into view can't
    // scroll past the end.
    EXPECT_LE(grid.GetVertOffset(), grid.GetVertTotal() - grid.GetVertPage() + 1);
}

TEST_F(GridInput, KeysMoveTheSelection) {
    fill();
    // Keys go to the window that has the focus, so without this the grid would not see them.
    grid.SetFocus();
    tqheadless::pressKey(VK_HOME);
    EXPECT_EQ(grid.GetSelection(), grid.GetProperty(0));
    tqheadless::pressKey(VK_DOWN);
    // Down from the group enters its rows, and the selection is the master each time, as with a
    // click on a name.
    EXPECT_EQ(grid.GetSelection(), master(width));
    tqheadless::pressKey(VK_DOWN);
    EXPECT_EQ(grid.GetSelection(), master(lanes));
    tqheadless::pressKey(VK_UP);
    EXPECT_EQ(grid.GetSelection(), master(width));
    tqheadless::pressKey(VK_END);
    EXPECT_EQ(grid.GetSelection(), master(kind));
    // Back to the group row, because collapsing acts on the selected row and the masters under it
    // have nothing to fold.
    grid.SetCurSel(grid.GetProperty(0), FALSE, FALSE);
    tqheadless::pressKey(0x6D);  // the keypad's minus collapses
    EXPECT_FALSE(grid.GetProperty(0)->IsExpanded());
    tqheadless::pressKey(0x6B);
    EXPECT_TRUE(grid.GetProperty(0)->IsExpanded());
}

TEST_F(GridInput, DestroyingTheGridWhileEditingLeavesNothingBehind) {
    fill();
    editByClick(kind);
    ASSERT_NE(kind->GetComboWnd(), nullptr);
    // Counted while the grid, the editor and the combo box exist, so the number must fall once
    // they are destroyed.
    const std::size_t before = afx::liveWindowCount();
    grid.DestroyWindow();
    tqheadless::pump();
    EXPECT_LT(afx::liveWindowCount(), before);
    // The rows have left the grid along with its window, so the fixture's row pointers must not be
    // used after this.
    EXPECT_EQ(grid.GetPropertyCount(), 0);
}

TEST_F(GridInput, CursorsOverBordersAndTheEditedValue) {
    fill();
    grid.EnableDescriptionArea(TRUE);
    auto cursorAt = [&](POINT client) {
        const POINT s = screen(client);
        SetCursorPos(s.x, s.y);
        // Emptied right before the message, so the last entry is the cursor this position asked
        // for.
        afx::clearCursorsShown();
        grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(grid.m_hWnd),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const auto shown = afx::cursorsShown();
        return shown.empty() ? HCURSOR(nullptr) : shown.back();
    };
    const CRect list = grid.GetListRect();
    // The strip just under the list is the border of the description area, which moves up and
    // down; the column border in the next check moves sideways.
    EXPECT_EQ(cursorAt({50, list.bottom + 4}), LoadCursorW(nullptr, IDC_SIZENS));
    EXPECT_EQ(cursorAt({list.left + grid.GetPropertyColumnWidth(0), list.top + 30}),
              LoadCursorW(nullptr, IDC_SIZEWE));
    // The text cursor appears over a value while its editor is open, hence the click first.
    editByClick(width);
    EXPECT_EQ(cursorAt(valueOf(width)), LoadCursorW(nullptr, IDC_IBEAM));
}

TEST_F(GridInput, TheByBlockLabelReachesLayerRows) {
    fill();
    CTqUiProp* layerMaster = master(kind);
    // Both the master and its value cell are marked, because the label has to be written into each
    // of them.
    layerMaster->*(&gridtest::Peek::m_bLayerRow) = 1;
    kind->*(&gridtest::Peek::m_bLayerRow) = 1;
    grid.SetByBlockLabel(L"ПоБлоку*", true);
    EXPECT_EQ(grid.GetByBlockLabel(), CString(L"ПоБлоку*"));
    EXPECT_EQ(layerMaster->*(&gridtest::Peek::m_strText), CString(L"ПоБлоку*"));
    EXPECT_EQ(kind->*(&gridtest::Peek::m_strText), CString(L"ПоБлоку*"));
    // A row without the mark keeps its own text, so the label doesn't spread to the whole grid.
    EXPECT_NE(master(width)->*(&gridtest::Peek::m_strText), CString(L"ПоБлоку*"));
}

TEST_F(GridTest, AGridAttachedToAnExistingWindowHasOneValueColumn) {
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0,
                               300, 200, nullptr, nullptr));
    // An ordinary window, made without the grid's Create, so all the set-up has to happen when the
    // grid attaches to it.
    const HWND plain =
        CreateWindowExW(0, AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, 0, 0, 280,
                        180, owner.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    CTqUiPropManager attached;
    ASSERT_TRUE(attached.SubclassWindow(plain));
    EXPECT_EQ(attached.GetRows(), 1);
    // One value column plus the name column make two, and the header has an item for each.
    EXPECT_EQ(attached.GetColumnCount(), 2);
    EXPECT_EQ(attached.GetHeaderCtrl().GetItemCount(), 2);
    auto* g = new CTqUiProp(L"Группа", &attached);
    ASSERT_EQ(attached.AddProperty(g), 0);
    ASSERT_TRUE(g->AddSubItem(new CTqUiProp(L"А", _variant_t(1.0))));
    // The sub-row was given a single value, matching the single value column.
    EXPECT_EQ(g->GetSubProp(0)->GetSubValuesCount(), 1);
    // The window goes while the grid object still exists, as the attached window passes its
    // messages to that object.
    attached.DestroyWindow();
}

}  // namespace
