// The alias-range row: aliases shown for chosen values, the wrapping
// stepper, commits of numbers and aliases, and option stepping without a
// range.
#include "tqbase/ctquipropaliasrange.h"

#include <gtest/gtest.h>

#include "ctquipropgridtesting.h"

namespace {

using gridtest::GridTest;

// Reaches the click side and the committed text as the grid sets them.
struct Alias : CTqUiPropAliasRange {
    using CTqUiPropAliasRange::CTqUiPropAliasRange;
    // Both directions use the same point, so the flag alone decides which way the row steps. It
    // has to be set before the click, because OnClickButton acts on it at once.
    void step(bool right) {
        m_bRightHalf = right ? 1 : 0;
        OnClickButton(CPoint(0, 0));
    }
    // Puts the text straight into the row and commits it without opening an editor, so the result
    // depends on parsing, range and aliases alone.
    BOOL commit(const wchar_t* text) {
        m_strText = text;
        return OnUpdateValue();
    }
    void setText(const wchar_t* text) { m_varValue = _variant_t(text); }
};

class AliasRange : public GridTest {
protected:
    Alias* row = nullptr;
    void fill(long value, long minimum, long maximum) {
        make(1);
        row = new Alias(L"Число полос", value, minimum, maximum, L"Полосы");
        row->AppendRangeString(0, L"нет");
        group(L"Дорога", {row});
    }
};

TEST_F(AliasRange, AliasesShowChosenValuesAndTheFirstAliasStays) {
    fill(0, 0, 10);
    EXPECT_EQ(row->FormatProperty(), L"нет");
    // A second alias for the value 0 is added, yet the text stays with the first one. A caller
    // can't rename an alias by appending it again.
    row->AppendRangeString(0, L"ноль");
    EXPECT_EQ(row->FormatProperty(), L"нет");
    row->SetValue(_variant_t(1L), 0);
    EXPECT_EQ(row->FormatProperty(), L"1");
}

TEST_F(AliasRange, TheStepperWrapsAtBothEnds) {
    // Starts on the maximum, so one step right goes 10 to 0, one step left goes 0 back to 10, and
    // the next left step is a plain 10 to 9.
    fill(10, 0, 10);
    row->step(true);
    EXPECT_EQ(row->GetValue().lVal, 0);
    EXPECT_EQ(row->FormatProperty(), L"нет");
    row->step(false);
    EXPECT_EQ(row->GetValue().lVal, 10);
    row->step(false);
    EXPECT_EQ(row->GetValue().lVal, 9);
    row->SetVaries(TRUE);
    row->step(true);
    EXPECT_EQ(row->GetValue().lVal, 0) << "a varying row steps to the minimum";
    EXPECT_FALSE(row->IsVaries());
}

TEST_F(AliasRange, CommitsRefuseNumbersOutOfRangeAndTakeAliases) {
    fill(5, 0, 10);
    EXPECT_FALSE(row->commit(L"12"));
    EXPECT_EQ(row->GetValue().lVal, 5);
    EXPECT_FALSE(row->commit(L"много"));
    EXPECT_EQ(row->GetValue().lVal, 5);
    // Both refusals must be silent as well as leave the 5 in place; the count rises to 1 with the
    // alias that follows.
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 0u);
    EXPECT_TRUE(row->commit(L"нет"));
    EXPECT_EQ(row->GetValue().lVal, 0);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
    EXPECT_TRUE(row->commit(L"7"));
    EXPECT_EQ(row->GetValue().lVal, 7);
}

TEST_F(AliasRange, WithoutARangeTheStepperWalksTheOptions) {
    // Equal limits, here 1 and 1, count as no range, which hands the stepper over to the option
    // list.
    fill(1, 1, 1);
    for (const wchar_t* o : {L"один", L"два", L"три"}) row->AddOption(o);
    // The numeric value matches no option, so the walk is given a text to start from: three steps
    // right then read два, три and, wrapped round, один.
    row->setText(L"один");
    std::vector<std::wstring> right;
    for (int i = 0; i < 3; ++i) {
        row->step(true);
        right.push_back(row->FormatProperty().str());
    }
    EXPECT_EQ(right, (std::vector<std::wstring>{L"два", L"три", L"один"}));
    row->step(false);
    EXPECT_EQ(row->FormatProperty(), L"три");
}

}  // namespace
