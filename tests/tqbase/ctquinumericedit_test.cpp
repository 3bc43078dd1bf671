// The numeric edits: number texts, the variable mode, the range and format
// messages of the module's string table, and what a refused entry leaves.
#include "tqbase/ctquinumericangedit.h"
#include "tqbase/ctquinumericdbledit.h"
#include "tqbase/ctquinumericintedit.h"

#include <gtest/gtest.h>

#include <climits>

#include "afx/afxmessagebox.h"
#include "afx/cframewnd.h"
#include "headless/windowinput.h"

namespace {

// Three numeric edits (real, integer and angle) sit in one frame of a headless window system, and
// the tests push values and texts through them. Set or SetValue brings in a program value, type
// brings in a text as a user would, and ValidateValue or IsValueValid judges it. The outcome is
// then read from GetValue, the window text, the tooltip and the recorded message boxes. The box
// list is shared by all steps of a test, so a test that compares it whole depends on it being
// empty at the start.
struct NumericEdits : ::testing::Test {
    // Declared before the edits, so it is constructed first and destroyed last, after the edit
    // objects are gone.
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* frame = nullptr;
    CTqUiNumericDblEdit real;
    CTqUiNumericIntEdit integer;
    CTqUiNumericAngEdit angle;
    void SetUp() override {
        frame = new CFrameWnd();
        ASSERT_TRUE(frame->Create(nullptr, L"F"));
        ASSERT_TRUE(real.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), frame, 11));
        ASSERT_TRUE(integer.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 80, 50), frame, 12));
        ASSERT_TRUE(angle.Create(WS_CHILD | WS_VISIBLE, CRect(0, 60, 80, 80), frame, 13));
        afx::clearShownMessageBoxes();
    }
    // No delete follows, since an MFC frame window deletes itself once its window is destroyed.
    void TearDown() override { frame->DestroyWindow(); }
    static void type(CEdit& edit, const wchar_t* text) {
        edit.SetWindowText(text);
        // Text set from code does not count as a user's change, so the flag is raised by hand.
        // Without it a real edit would keep its stored value and never read the text.
        edit.SetModify(TRUE);
    }
    static CString textOf(const CWnd& w) {
        CString s;
        w.GetWindowText(s);
        return s;
    }
    static std::vector<std::wstring> messages() {
        std::vector<std::wstring> out;
        for (const auto& box : afx::shownMessageBoxes()) out.push_back(box.text);
        return out;
    }
};

// The precision rules the edit's own text but not always the bounds. The real edit has four
// decimals yet reports 0 and 1000.5 without trailing zeros, while the angle edit writes both
// bounds with its two decimals.
TEST_F(NumericEdits, RangeMessagesWriteTheBoundsAsEachKindDoes) {
    struct Case {
        const wchar_t* caption;
        int kind;  // 0 real, 1 integer, 2 angle
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"", 0, L"Значение должно быть в диапазоне\nот 0 до 1000.5."},
        {L"Длина", 0, L"Значение для \"Длина\" должно быть в диапазоне\nот 0 до 1000.5."},
        {L"", 2, L"Значение должно быть в диапазоне\nот 0.00 до 1000.50."},
        {L"Угол", 2, L"Значение для \"Угол\" должно быть в диапазоне\nот 0.00 до 1000.50."},
        {L"", 1, L"Значение должно быть в диапазоне\nот 0 до 1000."},
        {L"Число", 1, L"Значение для \"Число\" должно быть в диапазоне\nот 0 до 1000."},
    };
    for (const Case& c : cases) {
        // Each case must produce exactly one box, so the one from the previous round has to go.
        afx::clearShownMessageBoxes();
        CTqUiNumericEdit* edit = nullptr;
        if (c.kind == 0) {
            real.Set(5, c.caption, 4, 0, 1000.5);
            edit = &real;
        } else if (c.kind == 1) {
            integer.Set(5, c.caption, 0, 1000);
            edit = &integer;
        } else {
            angle.Set(5, c.caption, 2, 0, 1000.5);
            edit = &angle;
        }
        type(*edit, L"2000");
        EXPECT_EQ(edit->ValidateValue(), 0) << c.message;
        ASSERT_EQ(messages(), std::vector<std::wstring>{c.message});
        EXPECT_EQ(afx::shownMessageBoxes()[0].style & MB_ICONMASK, MB_ICONWARNING);
        EXPECT_EQ(CWnd::GetFocus(), edit) << "the focus comes back to the refusing edit";
        int start = -1, end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 0);
        // The restored text is selected from 0 to its length, so the next key typed replaces it.
        EXPECT_EQ(end, textOf(*edit).GetLength());
    }
    // Only the first two cases touch the real edit, so it still holds what the second refusal left
    // there.
    EXPECT_DOUBLE_EQ(real.GetValue(), 5.0) << "a refused entry keeps the value";
    EXPECT_EQ(textOf(real), CString(L"5.0000")) << "and shows it again";
}

TEST_F(NumericEdits, FormatMessagesWithAndWithoutCaption) {
    real.Set(1, L"", 2);
    type(real, L"abc");
    EXPECT_EQ(real.ValidateValue(), 0);
    // Leading digits are not enough: the 12 is not taken from "12x", the whole text is refused.
    type(real, L"12x");
    EXPECT_EQ(real.ValidateValue(), 0);
    angle.Set(1, L"Угол", 2);
    type(angle, L"десять");
    EXPECT_EQ(angle.ValidateValue(), 0);
    integer.Set(1, L"\"Число\"");
    // An empty text is a format error and does not count as zero.
    type(integer, L"");
    EXPECT_EQ(integer.ValidateValue(), 0);
    EXPECT_EQ(messages(), (std::vector<std::wstring>{
                              L"Значение имеет неправильный формат.",
                              L"Значение имеет неправильный формат.",
                              L"Значение для \"Угол\" имеет неправильный формат.",
                              L"Значение для \"Число\" имеет неправильный формат.",
                          }));
}

TEST_F(NumericEdits, CaptionsKeepExactlyTwoQuotes) {
    for (const wchar_t* given : {L"Шаг", L"\"Шаг\"", L"\"Шаг", L"Шаг\""}) {
        real.Set(0, given);
        EXPECT_EQ(real.GetCaption(), CString(L"\"Шаг\"")) << given;
    }
    // An empty caption stays empty and does not become a bare pair of quotes.
    real.Set(0, L"");
    EXPECT_TRUE(real.GetCaption().IsEmpty());
}

TEST_F(NumericEdits, ShowPlusAndNumberTexts) {
    real.Set(2.5, L"", 2);
    // The text is rewritten at once; no new SetValue is needed to see the sign.
    real.SetShowPlus(1);
    EXPECT_EQ(textOf(real), CString(L"+2.50"));
    real.SetValue(0);
    EXPECT_EQ(textOf(real), CString(L"0.00")) << "zero has no sign";
    real.SetValue(-1.25);
    EXPECT_EQ(textOf(real), CString(L"-1.25"));
    struct Case {
        double value;
        const wchar_t* text;
    };
    // This conversion ignores the edit's settings. With a precision of 2 and the plus sign on,
    // -0.125 keeps its third decimal and 2.5 gets neither a padding zero nor a sign.
    for (Case c : {Case{2.5, L"2.5"}, Case{100, L"100"}, Case{0, L"0"}, Case{1000.5, L"1000.5"},
                   Case{-0.125, L"-0.125"}})
        EXPECT_EQ(real.SignificantDoubleToStr(c.value), CString(c.text)) << c.value;
    EXPECT_EQ(real.DoubleToStr(3.14159, 3), CString(L"3.142"));
    EXPECT_EQ(real.DoubleToStr(2.0, 0), CString(L"2"));
}

TEST_F(NumericEdits, VariableTextInAnyCaseStoresTheUnsetValue) {
    real.Set(3, L"", 2);
    real.SetVarEnabled(1);
    type(real, L"*var*");
    EXPECT_EQ(real.ValidateValue(), 1);
    // The unset value is a marker, so it is compared for exact equality and not within a
    // tolerance.
    EXPECT_EQ(real.GetValue(), CTqUiNumericEdit::kUnsetValue);
    EXPECT_EQ(textOf(real), CString(L"*VAR*"));
    EXPECT_EQ(real.GetToolTip(), CString(L"*VAR*"));
    integer.Set(3, L"");
    integer.SetVarEnabled(1);
    type(integer, L"*Var*");
    EXPECT_EQ(integer.ValidateValue(), 1);
    EXPECT_EQ(integer.GetValue(), INT_MIN);
    EXPECT_EQ(textOf(integer), CString(L"*VAR*"));
    EXPECT_TRUE(messages().empty());
    // Without the variable mode the same text is no number.
    real.SetVarEnabled(0);
    // Replaces the unset value left from above, so that the 1.0 at the end proves the refusal kept
    // the value.
    real.SetValue(1);
    type(real, L"*var*");
    EXPECT_EQ(real.ValidateValue(), 0);
    EXPECT_DOUBLE_EQ(real.GetValue(), 1.0);
}

TEST_F(NumericEdits, AProgramValueOutsideTheRangePassesInARealEditOnly) {
    real.Set(2000, L"", 4, 0, 1000);
    EXPECT_EQ(textOf(real), CString(L"2000.0000"));
    // Nothing was typed, so the real edit accepts its stored 2000 despite the limit of 1000. The
    // integer edit below checks its value in the same situation and refuses it.
    EXPECT_EQ(real.ValidateValue(), 1);
    EXPECT_EQ(real.IsValueValid(), 1);
    EXPECT_DOUBLE_EQ(real.GetValue(), 2000.0);
    EXPECT_TRUE(messages().empty());
    integer.Set(2000, L"", 0, 1000);
    EXPECT_EQ(integer.ValidateValue(), 0);
    EXPECT_EQ(messages(),
              std::vector<std::wstring>{L"Значение должно быть в диапазоне\nот 0 до 1000."});
    // Typed, the same text is out of range in the real edit too.
    type(real, L"2000.0000");
    EXPECT_EQ(real.IsValueValid(), 0);
}

TEST_F(NumericEdits, LeavingAnUnchangedEditKeepsTheFullPrecision) {
    real.Set(1.23456789, L"", 2);
    EXPECT_EQ(textOf(real), CString(L"1.23"));
    // Reading the shown "1.23" back would lose 0.00456789, so an unmodified text must not be
    // parsed.
    EXPECT_EQ(real.ValidateValue(), 1);
    EXPECT_DOUBLE_EQ(real.GetValue(), 1.23456789);
    EXPECT_EQ(real.GetToolTip(), CString(L"1.23456789"));
    type(real, L"1.23");
    EXPECT_EQ(real.ValidateValue(), 1);
    EXPECT_DOUBLE_EQ(real.GetValue(), 1.23) << "a typed text is taken in";
}

TEST_F(NumericEdits, SetValueTestsTheRangeOnlyWhenTheBoundsDiffer) {
    real.Set(1, L"", 2, 0, 10);
    real.SetValue(11);
    EXPECT_DOUBLE_EQ(real.GetValue(), 1.0) << "ignored outside the range";
    // Equal bounds carry no range, so 0 to 10 from the first Set stays in force and 11 is still
    // ignored.
    real.Set(1, L"", 2, 5, 5);
    real.SetValue(11);
    EXPECT_DOUBLE_EQ(real.GetValue(), 1.0) << "equal bounds leave the old range";
    // This edit has no window and no earlier range, so the equal bounds leave it unlimited and -7
    // is stored.
    CTqUiNumericDblEdit fresh;
    fresh.Set(1, L"", 2, 3, 3);
    fresh.SetValue(-7);
    EXPECT_DOUBLE_EQ(fresh.GetValue(), -7.0) << "no range at all";
}

TEST_F(NumericEdits, AbsoluteAndRoundingApplyToValuesTakenIn) {
    // Rounding and display are separate: the value is rounded to two decimals, the text shows
    // three, as in "2.350" below.
    real.Set(-1.236, L"", 3, 0, 0, 1, 2);
    EXPECT_DOUBLE_EQ(real.GetValue(), -1.24) << "Set rounds";
    real.SetShowAbs(1);
    real.SetValue(-2.345);
    EXPECT_DOUBLE_EQ(real.GetValue(), 2.35);
    EXPECT_EQ(textOf(real), CString(L"2.350"));
    type(real, L"-7.891");
    EXPECT_EQ(real.ValidateValue(), 1);
    EXPECT_DOUBLE_EQ(real.GetValue(), 7.89);
    integer.SetShowAbs(1);
    integer.SetValue(-4);
    EXPECT_EQ(integer.GetValue(), 4);
    // The smallest integer has no positive counterpart.
    integer.SetValue(INT_MIN);
    // Negating INT_MIN would overflow an int, so the largest int is stored instead.
    EXPECT_EQ(integer.GetValue(), INT_MAX);
    type(integer, L"-12");
    EXPECT_EQ(integer.ValidateValue(), 1);
    EXPECT_EQ(integer.GetValue(), 12);
}

TEST_F(NumericEdits, AnglesAreConvertedBeforeTheCheck) {
    angle.Set(10, L"", 2, 0, 90);
    // Spaces around the number are skipped and a comma serves as the decimal point; the text is
    // then rewritten as "45.50".
    type(angle, L" 45,5 ");
    EXPECT_EQ(angle.ValidateValue(), 1);
    EXPECT_DOUBLE_EQ(angle.GetValue(), 45.5);
    EXPECT_EQ(textOf(angle), CString(L"45.50"));
    // With the radian bounds of the host, the edit compares the typed number itself.
    angle.SetStyleMask(angle.GetStyleMask() | kZcUiEditAngleRangeRadians);
    type(angle, L"80");
    EXPECT_EQ(angle.ValidateValue(), 1);
    EXPECT_DOUBLE_EQ(angle.GetValue(), 80.0);
    EXPECT_TRUE(angle.IsStyleMaskSet(kZcUiEditAngleRangeRadians)) << "the bit comes back";
    type(angle, L"95");
    EXPECT_EQ(angle.ValidateValue(), 0);
    EXPECT_EQ(messages(),
              std::vector<std::wstring>{L"Значение должно быть в диапазоне\nот 0.00 до 90.00."});
    // Without a range there is nothing to compare with.
    CTqUiNumericAngEdit free;
    ASSERT_TRUE(free.Create(WS_CHILD, CRect(0, 0, 10, 10), frame, 14));
    free.SetStyleMask(free.GetStyleMask() | kZcUiEditAngleRangeRadians);
    // 270 would be refused by the 0 to 90 range of the fixture's angle edit, so passing here shows
    // the bit alone sets no limit.
    type(free, L"270");
    EXPECT_EQ(free.ValidateValue(), 1);
    EXPECT_DOUBLE_EQ(free.GetValue(), 270.0);
}

TEST_F(NumericEdits, StyleMasksAndTooltips) {
    EXPECT_EQ(real.GetStyleMask(), 4u);
    EXPECT_EQ(integer.GetStyleMask(), 4u);
    EXPECT_EQ(angle.GetStyleMask(), 8u);
    integer.Set(-42, L"");
    EXPECT_EQ(integer.GetToolTip(), CString(L"-42"));
    angle.Set(0.5, L"");
    EXPECT_EQ(angle.GetToolTip(), CString(L"0.50000000"));
    // The fraction is cut off, not rounded: 17.9 gives 17 and not 18. ValidateValue is not called
    // here; after IsValueValid, GetValue already gives the typed number.
    type(integer, L"17.9");
    EXPECT_EQ(integer.IsValueValid(), 1);
    EXPECT_EQ(integer.GetValue(), 17) << "read as an integer";
}

}  // namespace
