/*
 * Checks grades, which are held as a ratio of rise to run and shown as a plain ratio, percent, per
 * mille, 1:n or n:1. One table drives the ratio to text and a second drives typed text back to the
 * ratio, so a change to a form has to keep both in step. The last test covers format strings,
 * prompts and cloning.
 */
#include "tqstyles/tqstvaluegrade.h"

#include "tqstvaluetesting.h"

#include <cmath>

namespace {

using GradeValue = tqstylestest::StyleTolerance;

struct CaseValuegrade {
    const wchar_t* format;
    double ratio;
    const wchar_t* text;
};

TEST_F(GradeValue, SevenFormsShowTheRatio) {
    // A ratio of 0.02 is 20 per mille (the default form), 2 percent, or 1:50 because 1 / 0.02 =
    // 50. Zero has no 1:n form, so the rise and run forms show a word for it, while percent shows
    // 0.00. An infinite ratio, or one so steep that its n vanishes, shows the word for vertical.
    // The words appear under other rounding codes too.
    const CaseValuegrade cases[] = {
        {L"<[(P2)]>", 0.02, L"20.00"},
        {L"<[(P2)]>", -0.02, L"-20.00"},
        {L"<[(Fgr_d)]>", 0.02, L"0.02"},
        {L"<[(Fgr_pc)]>", 0.02, L"2.00"},
        {L"<[(Fgr_pc)]>", 0, L"0.00"},
        {L"<[(Fgr_pc_s|Sb)]>", -0.02, L"(2.00%)"},
        {L"<[(Fgr_pc_s)]>", -0.02, L"-2.00%"},
        {L"<[(Fgr_pm_s)]>", 0.0125, L"12.50\u2030"},
        {L"<[(Fgr_rise)]>", 0.02, L"1:50.00"},
        {L"<[(Fgr_rise|Sn)]>", -0.02, L"-1:50.00"},
        {L"<[(Fgr_rise|Sb)]>", -0.02, L"(1:50.00)"},
        {L"<[(Fgr_rise|Sa)]>", -0.02, L"-1:50.00"},
        {L"<[(Fgr_rise|Sd)]>", -0.02, L"1:50.00"},
        {L"<[(Fgr_rise|Sa)]>", 0.02, L"+1:50.00"},
        {L"<[(Fgr_rise|Ss_b)]>", -0.02, L"50.00"},
        {L"<[(Fgr_rise)]>", 0, L"Горизонтальный"},
        {L"<[(Fgr_rise)]>", 1e300, L"Вертикальный"},
        {L"<[(Fgr_run)]>", 0.5, L"0.50:1"},
        {L"<[(Fgr_run|Sb)]>", -0.5, L"(0.50:1)"},
        {L"<[(Fgr_run)]>", -0.5, L"-0.50:1"},
        {L"<[(Fgr_run)]>", 0, L"Горизонтальный"},
        {L"<[(Fgr_pc)]>", 1.0 / 0.0, L"Вертикальный"},
        {L"<[(Fgr_pc|Ru)]>", 1.0 / 0.0, L"Вертикальный"},
        {L"<[(Fgr_pc|Rt)]>", 1.0 / 0.0, L"Вертикальный"},
        {L"<[(Fgr_rise|Ru)]>", 0, L"Горизонтальный"},
        {L"<[(Fgr_rise|O\u0441_d)]>", 0.02, L"."},
        {L"<[(Fgr_pc_s|O\u0441_d)]>", -0.02, L"."},
        {L"<[(P2)]>", -1e20, L"."},
    };
    for (const CaseValuegrade& c : cases) {
        TqStValueGrade value(c.format);
        EXPECT_EQ(value.valueString(c.ratio), CString(c.text)) << c.format << " " << c.ratio;
    }
    // A form code outside the enumeration falls back to showing the bare ratio, but text typed
    // under it is refused.
    TqStValueGrade odd;
    odd.setFormat(static_cast<TqSt::GradeFormatType>(9));
    EXPECT_EQ(odd.valueString(0.02), CString(L"0.02"));
    double read = 1;
    EXPECT_EQ(odd.promptToValue(L"0.02", read), 0);
}

struct ReadCaseValuegrade {
    const wchar_t* format;
    const wchar_t* text;
    int result;
    double ratio;
};

TEST_F(GradeValue, TypedGradesReadBack) {
    // Brackets or a leading minus make the ratio negative, and the sign stands before the whole
    // 1:n text. The word for a horizontal grade is output only and does not read back. Refused
    // rows expect 7, the value put in read beforehand, which proves the output was not touched.
    const ReadCaseValuegrade cases[] = {
        {L"<[(Fgr_pc_s|Sb)]>", L"(2.00%)", 1, -0.02},
        {L"<[(Fgr_pm_s)]>", L"12.50\u2030", 1, 0.0125},
        {L"<[(Fgr_pm)]>", L"20", 1, 0.02},
        {L"<[(Fgr_rise)]>", L"-1:50.00", 1, -0.02},
        {L"<[(Fgr_rise)]>", L"+1:50.00", 1, 0.02},
        {L"<[(Fgr_rise|Sb)]>", L"(1:50.00)", 1, -0.02},
        {L"<[(Fgr_run)]>", L"0.50:1", 1, 0.5},
        {L"<[(Fgr_d)]>", L"0.02", 1, 0.02},
        {L"<[(Fgr_rise)]>", L"Горизонтальный", 0, 7},
        {L"<[(Fgr_pc)]>", L"x%", 0, 7},
        {L"<[(Fgr_pc)]>", L".", 1, -1e20},
    };
    for (const ReadCaseValuegrade& c : cases) {
        TqStValueGrade value(c.format);
        double read = 7;
        EXPECT_EQ(value.promptToValue(c.text, read), c.result) << c.text;
        EXPECT_NEAR(read, c.ratio, 1e-15) << c.text;
    }
    TqStValueGrade value(L"<[(Fgr_rise)]>");
    double read = 0;
    // A run of zero is accepted and reads as an infinite ratio, not as an error.
    EXPECT_EQ(value.promptToValue(L"1:0", read), 1);
    EXPECT_TRUE(std::isinf(read));
}

TEST_F(GradeValue, FormatStringsTakeTheForm) {
    EXPECT_EQ(TqStValueGrade::formatStringDefault(), CString(L"<[(Fgr_pm|P2|Rn|Sn|Ap|En|Of)]>"));
    TqStValueGrade value;
    ASSERT_EQ(value.setFormatString(L"<[G(Fgr_rise|P1)]>"), 1);
    EXPECT_EQ(value.format(), TqSt::kGradeRise);
    EXPECT_EQ(value.precision(), TqSt::kPrecision1);
    EXPECT_EQ(value.name(), CString(L"G"));
    // Items of a distance unit or an angle form do not belong to a grade, and refusing them leaves
    // the rise form and one decimal as they were.
    EXPECT_EQ(value.setFormatString(L"<[G(Uds_m)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[G(Fan_d)]>"), 0);
    EXPECT_EQ(value.formatString(), CString(L"<[G(Fgr_rise|P1|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(value.valueToPrompt(0.02), CString(L"1:50.0"));
    std::unique_ptr<TqStValue> copy(value.clone());
    EXPECT_EQ(copy->asGrade() != nullptr, true);
    EXPECT_EQ(copy->valueString(COleVariant(0.02)), CString(L"1:50.0"));
}

}  // namespace
