/*
 * Checks the yes/no prompt, message boxes, resource strings, COM error text, product name lookup
 * and paint message pump. Prompt answers are scripted and the prompt text is read from the
 * transcript, while message boxes are recorded instead of being answered by a user. Where a result
 * could pass by accident, the variable is first set to the opposite value.
 */
#include "tqutilities/tqutmessages.h"

#include <string>

#include "afx/afxmessagebox.h"
#include "com/comerror.h"
#include "headless/scriptedsession.h"
#include "wincore/registry.h"
#include "zrx/db/zdbhostapplicationservices.h"

using tqheadless::ScriptedInput;

namespace {

struct YesNo {
    const wchar_t* typed;
    bool answer;
};

TEST(PromptYesNo, RussianAndEnglishKeywords) {
    const YesNo rows[] = {{L"Д", true},   {L"да", true}, {L"Y", true},
                          {L"Yes", true}, {L"N", false}, {L"Нет", false}};
    tqheadless::ScopedDocument doc;
    for (const YesNo& row : rows) {
        // Only a label for failures: each wide character is cut to a char, so Cyrillic letters are
        // not readable in it.
        SCOPED_TRACE(std::string(row.typed, row.typed + wcslen(row.typed)));
        ScriptedInput in;
        in.keyword(row.typed);
        // Starts as the wrong answer, so a prompt that never writes it fails.
        bool answer = !row.answer;
        EXPECT_TRUE(tqutPromptYesNo(L"\nУдалить", &answer, false));
        EXPECT_EQ(answer, row.answer);
        tqheadless::expectInputUsedUp(in);
    }
}

TEST(PromptYesNo, EnterTakesTheDefaultAndCancelLeavesTheAnswer) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.enter().enter().cancel();
    bool answer = false;
    EXPECT_TRUE(tqutPromptYesNo(L"\nУдалить", &answer, true));
    EXPECT_TRUE(answer);
    EXPECT_TRUE(tqutPromptYesNo(L"\nСохранить", &answer, false));
    EXPECT_FALSE(answer);
    // Differs from the default of false passed below, so the check tells an untouched answer from
    // one that took the default.
    answer = true;
    EXPECT_FALSE(tqutPromptYesNo(L"\nЗаменить", &answer, false));
    EXPECT_TRUE(answer);
    const std::wstring& t = in.transcript();
    EXPECT_NE(t.find(L"\nУдалить [Да/Нет] <Да>: "), std::wstring::npos);
    EXPECT_NE(t.find(L"\nСохранить [Да/Нет] <Нет>: "), std::wstring::npos);
    tqheadless::expectInputUsedUp(in);
}

TEST(Message, TheCaptionDefaultsToTheProductName) {
    // The record is shared between tests, so boxes shown earlier must be dropped before counting.
    afx::clearShownMessageBoxes();
    tqutMessage(L"Готово", MB_OK);
    tqutMessage(L"Ошибка", MB_OK | MB_ICONWARNING, nullptr, L"Трасса");
    const auto boxes = afx::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, L"BRASKEL DOZUV");
    EXPECT_EQ(boxes[0].text, L"Готово");
    EXPECT_EQ(boxes[1].caption, L"Трасса");
    EXPECT_EQ(boxes[1].style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
}

TEST(ResourceTexts, LoadedFormattedAndPrinted) {
    EXPECT_EQ(tqutLoadString(135), CString(L"\nОбъекты не выбраны."));
    // An id with no string gives an empty text, not an error.
    EXPECT_EQ(tqutLoadString(9999), CString(L""));
    EXPECT_EQ(tqutFormatString(140, 2, 5), CString(L"\nВыбрано со слоя - 2, всего выбрано - 5."));
    EXPECT_EQ(tqutFormatString(136, L"Дорога"), CString(L"\nВыбраный слой: \"Дорога\""));
    // Loading and formatting need no document; printing does, as its output goes to the command
    // line.
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    tqutPrintf(137);
    EXPECT_EQ(in.transcript(), L"\nВыбраный слой уже добавлен.");
}

TEST(ComError, TheDispatchRangeIsNamedByItsNumber) {
    // Codes from 0x80040200 upwards are numbered from that base, so 0x80040205 gives 5. The error
    // carries no further information, hence the empty source and description.
    const CString text = tqutPrintComError(_com_error(static_cast<HRESULT>(0x80040205)));
    EXPECT_EQ(text, CString(L"Ошибка\n\tКод = 80040205\n\tЗначение кода = IDispatch error #5\n"
                            L"\tИсточник = \n\tОписание = \n"));
}

TEST(ProductName, ReadFromTheMachineKey) {
    const ZCHAR* key = zcdbHostApplicationServices()->getMachineRegistryProductRootKey();
    // The value is seeded under the key the host reports, so the lookup has to go through that
    // same key.
    ASSERT_EQ(wc::Registry::seed(HKEY_LOCAL_MACHINE, key, L"ProductName", REG_SZ, L"Dozuv 23"),
              ERROR_SUCCESS);
    EXPECT_EQ(tqutGetProductName(), CString(L"Dozuv 23"));
}

TEST(PaintMessages, NothingWaitingReturnsAtOnce) {
    // The test posts nothing, so a pump that waited for a message would hang here.
    EXPECT_EQ(tqutProcessPaintMessages(), 0);
}

}  // namespace
