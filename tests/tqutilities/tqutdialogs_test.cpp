/*
 * Runs the grade calculator with and without its modal dialog, then the layer picking dialog. A
 * dialog test first registers a callback with onModal, which plays the user while the dialog is
 * open, and then makes the call that opens it. The callback copies control states into captured
 * locals, and the checks follow once the modal call has returned. The calculator works by design =
 * base - grade * projection, with the grade as a plain fraction whatever unit the dialog shows.
 * The unit used last is static state, which the fixture resets before a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "afx/cedit.h"
#include "headless/windowinput.h"
#include "tqutilities/tqutdlggradecalculate.h"
#include "tqutilities/tqutdlgpicklayers.h"
#include "wincore/registry.h"

namespace fs = std::filesystem;

namespace {

struct GradeDialog : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    fs::path registry;
    void SetUp() override {
        // The process id in the folder name keeps test processes running at the same time from
        // sharing a registry.
        registry = fs::temp_directory_path() / ("tqut-dialogs-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(registry);
        wc::Registry::setRoot(registry.wstring());
        TqUtDlgGradeCalculate::s_nLastUnit = TqUtDlgGradeCalculate::kDegrees;
    }
    void TearDown() override { fs::remove_all(registry); }
    static void type(CEdit& edit, const wchar_t* text) {
        edit.SetFocus();
        // Setting text from code does not mark an edit control as modified, so the flag is set by
        // hand. The focus comes first so that moving it elsewhere later counts as leaving the
        // field.
        edit.SetWindowText(text);
        edit.SetModify(TRUE);
    }
    static void chooseUnit(TqUtDlgGradeCalculate& d, int unit) {
        d.m_comboUnit.SetCurSel(unit);
        // SetCurSel raises no CBN_SELCHANGE by itself; the dialog learns of the new unit through
        // this message, with 304 as the control id.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(304, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_comboUnit.GetSafeHwnd()));
    }
    static void clickOk(TqUtDlgGradeCalculate& d) {
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    }
};

struct Plain {
    // Selects the value to solve for: 0 the design level, 1 the grade, 2 the projection.
    int condition;
    double base, projection, grade, design;
    bool ok;
    double expected;  // the value sought
};

TEST(GradeCalculator, WithoutTheDialog) {
    // Condition 0: 100 - 0.02 * 50 = 99. Condition 1: (100 - 99) / 50 = 0.02. Condition 2: 1 /
    // 0.02 = 50, also for a design level above the base, since the projection comes out positive.
    // The last two rows would divide by zero; they return false and set the sought value to 0,
    // replacing 0.3 and 7.
    const Plain rows[] = {
        {0, 100, 50, 0.02, 0, true, 99}, {1, 100, 50, 0, 99, true, 0.02},
        {2, 100, 0, 0.02, 99, true, 50}, {2, 100, 0, 0.02, 101, true, 50},
        {1, 100, 0, 0.3, 99, false, 0},  {2, 100, 7, 0, 99, false, 0},
    };
    for (const Plain& r : rows) {
        SCOPED_TRACE(r.condition);
        double base = r.base, projection = r.projection, grade = r.grade, design = r.design;
        EXPECT_EQ(tqutGradeCalculator(r.condition, &base, &projection, &grade, &design, 1, 0, 0),
                  r.ok);
        const double sought = r.condition == 0 ? design : r.condition == 1 ? grade : projection;
        EXPECT_NEAR(sought, r.expected, 1e-12);
        EXPECT_EQ(base, r.base);
    }
    double b = 1, p = 2, g = 3, d = 4;
    // An unknown condition returns true and leaves the values alone.
    EXPECT_TRUE(tqutGradeCalculator(7, &b, &p, &g, &d, 1, 0, 0));
    EXPECT_EQ(b + p + g + d, 10.0);
}

TEST_F(GradeDialog, AGradeGoesThroughOkUnchangedInEveryUnit) {
    for (int unit = 0; unit < 4; ++unit) {
        SCOPED_TRACE(unit);
        // The dialog opens in this unit, so the grade is converted for display and back again on
        // OK.
        TqUtDlgGradeCalculate::s_nLastUnit = unit;
        tqheadless::onModal(RUNTIME_CLASS(TqUtDlgGradeCalculate), [&](afx::ModalRun& run) {
            clickOk(*static_cast<TqUtDlgGradeCalculate*>(run.dialog));
        });
        double base = 100, projection = 50, grade = 0.02, design = 0;
        EXPECT_TRUE(tqutGradeCalculator(0, &base, &projection, &grade, &design));
        EXPECT_NEAR(grade, 0.02, 1e-12);
        EXPECT_NEAR(design, 99, 1e-9);
        EXPECT_EQ(TqUtDlgGradeCalculate::s_nLastUnit, unit);
    }
}

TEST_F(GradeDialog, UnitsConvertTheShownGrade) {
    TqUtDlgGradeCalculate::s_nLastUnit = TqUtDlgGradeCalculate::kPercent;
    double shown[4] = {};
    tqheadless::onModal(RUNTIME_CLASS(TqUtDlgGradeCalculate), [&](afx::ModalRun& run) {
        auto& d = *static_cast<TqUtDlgGradeCalculate*>(run.dialog);
        shown[0] = d.m_editGrade.GetValue();
        // Entry 2 is per mille, 3 the ratio 1:n and 0 degrees. A grade of 0.05 shows as 5 percent,
        // then 50, then 20, then atan(0.05), about 2.86 degrees. The later readings come from
        // chained conversions, because entry 1 is chosen in between.
        chooseUnit(d, 2);
        shown[1] = d.m_editGrade.GetValue();
        chooseUnit(d, 1);
        chooseUnit(d, 3);
        shown[2] = d.m_editGrade.GetValue();
        chooseUnit(d, 1);
        chooseUnit(d, 0);
        shown[3] = d.m_editGrade.GetValue();
        run.end(IDCANCEL);
    });
    double base = 10, projection = 20, grade = 0.05, design = 0;
    EXPECT_FALSE(tqutGradeCalculator(0, &base, &projection, &grade, &design));
    EXPECT_NEAR(shown[0], 5, 1e-9);
    EXPECT_NEAR(shown[1], 50, 1e-9);
    EXPECT_NEAR(shown[2], 20, 1e-9);
    EXPECT_NEAR(shown[3], std::atan(0.05) * 180 / M_PI, 1e-9);
    EXPECT_NEAR(shown[3], 2.86, 0.005);
    // Cancel writes nothing back and remembers no unit.
    EXPECT_EQ(grade, 0.05);
    EXPECT_EQ(design, 0.0);
    EXPECT_EQ(TqUtDlgGradeCalculate::s_nLastUnit, TqUtDlgGradeCalculate::kPercent);
}

TEST_F(GradeDialog, ATinyRatioIsRefused) {
    TqUtDlgGradeCalculate::s_nLastUnit = TqUtDlgGradeCalculate::kRatio;
    double shownAfter = 0;
    tqheadless::onModal(RUNTIME_CLASS(TqUtDlgGradeCalculate), [&](afx::ModalRun& run) {
        auto& d = *static_cast<TqUtDlgGradeCalculate*>(run.dialog);
        type(d.m_editGrade, L"0.00005");
        // Leaving the field makes the dialog take up or refuse the typed text. The refused ratio
        // gives way to the previous value.
        d.m_editProjection.SetFocus();
        shownAfter = d.m_editGrade.GetValue();
        type(d.m_editGrade, L"25");
        d.m_editProjection.SetFocus();
        clickOk(d);
    });
    double base = 100, projection = 50, grade = 0.02, design = 0;
    EXPECT_TRUE(tqutGradeCalculator(0, &base, &projection, &grade, &design));
    EXPECT_NEAR(shownAfter, 50, 1e-9);  // 1:50 again
    EXPECT_NEAR(grade, 1.0 / 25, 1e-12);
    // The accepted 1:25 is a grade of 0.04, and 100 - 0.04 * 50 = 98.
    EXPECT_NEAR(design, 98, 1e-9);
}

TEST_F(GradeDialog, WithoutTheConditionFlagTheRadiosAndTheBaseAreDisabled) {
    bool enabled[5] = {};
    // These start as the opposite of what is expected, so a callback that never ran would fail the
    // test.
    bool gradeEnabled = true, designEnabled = false;
    tqheadless::onModal(RUNTIME_CLASS(TqUtDlgGradeCalculate), [&](afx::ModalRun& run) {
        auto& d = *static_cast<TqUtDlgGradeCalculate*>(run.dialog);
        // Three radio buttons, then the base and the projection fields.
        const int ids[5] = {306, 307, 308, 300, 301};
        for (int i = 0; i < 5; ++i) enabled[i] = d.GetDlgItem(ids[i])->IsWindowEnabled();
        gradeEnabled = d.GetDlgItem(302)->IsWindowEnabled();
        designEnabled = d.GetDlgItem(303)->IsWindowEnabled();
        run.end(IDCANCEL);
    });
    double base = 100, projection = 50, grade = 0.02, design = 99;
    // The final 0 withdraws the choice of condition. Condition 1 solves for the grade, so that
    // field is disabled while the design level stays open for input.
    tqutGradeCalculator(1, &base, &projection, &grade, &design, 0);
    EXPECT_FALSE(enabled[0] || enabled[1] || enabled[2] || enabled[3]);
    EXPECT_TRUE(enabled[4]);  // the projection is an input of condition 1
    EXPECT_FALSE(gradeEnabled);
    EXPECT_TRUE(designEnabled);
}

TEST_F(GradeDialog, AZeroProjectionInConditionOneIsRefused) {
    double shownGrade = -1;
    tqheadless::onModal(RUNTIME_CLASS(TqUtDlgGradeCalculate), [&](afx::ModalRun& run) {
        auto& d = *static_cast<TqUtDlgGradeCalculate*>(run.dialog);
        shownGrade = d.m_editGrade.GetValue();
        clickOk(d);
    });
    double base = 100, projection = 0, grade = 0.4, design = 99;
    EXPECT_FALSE(tqutGradeCalculator(1, &base, &projection, &grade, &design));
    // The dialog already computes when it opens, and a zero projection must not put an infinite or
    // undefined grade on show.
    EXPECT_TRUE(std::isfinite(shownGrade));
    // The refused OK still overwrites the caller's 0.4 with 0.
    EXPECT_EQ(grade, 0.0);
    EXPECT_EQ(design, 99.0);
}

TEST_F(GradeDialog, LayerListPreselectsByPrefixAndReturnsTheChoice) {
    CStringArray all, selected;
    for (const wchar_t* n : {L"Мост", L"Дорога_ось", L"Дорога", L"Ось"}) all.Add(n);
    for (const wchar_t* n : {L"Дор", L"Нет такого", L"Ось"}) selected.Add(n);
    std::wstring title;
    int preselected = 0;
    TqUtDlgPickLayers dialog;
    dialog.m_strTitle = L"Список слоев";
    // The dialog works on the caller's arrays through these pointers, so both must outlive
    // DoModal. The selected names are input and output at once.
    dialog.m_pAllNames = &all;
    dialog.m_pSelectedNames = &selected;
    tqheadless::onModal(RUNTIME_CLASS(TqUtDlgPickLayers), [&](afx::ModalRun&) {
        CString t;
        dialog.GetWindowText(t);
        title = t.str();
        preselected = dialog.m_list.GetSelCount();
        tqheadless::click(dialog.GetDlgItem(4002)->GetSafeHwnd());  // invert
        tqheadless::click(dialog.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, L"Список слоев");
    // A prefix selects a single entry: "Дор" takes "Дорога" but not "Дорога_ось", "Ось" takes
    // itself, and "Нет такого" finds nothing.
    EXPECT_EQ(preselected, 2);
    // Inverting leaves the two entries not preselected. OK replaces the three prefixes by these
    // full names, in sorted order rather than in the order they were added.
    ASSERT_EQ(selected.GetSize(), 2);
    EXPECT_EQ(selected[0], CString(L"Дорога_ось"));
    EXPECT_EQ(selected[1], CString(L"Мост"));
}

TEST_F(GradeDialog, LayerListButtonsAndCancel) {
    CStringArray all, selected;
    for (const wchar_t* n : {L"B", L"A", L"C"}) all.Add(n);
    selected.Add(L"A");
    TqUtDlgPickLayers dialog;
    dialog.m_pAllNames = &all;
    dialog.m_pSelectedNames = &selected;
    // Starting at -1 tells a cleared list from a callback that never ran.
    int afterAll = 0, afterClear = -1;
    tqheadless::onModal(RUNTIME_CLASS(TqUtDlgPickLayers), [&](afx::ModalRun&) {
        // 4000 selects all entries and 4001 clears the selection.
        tqheadless::click(dialog.GetDlgItem(4000)->GetSafeHwnd());
        afterAll = dialog.m_list.GetSelCount();
        tqheadless::click(dialog.GetDlgItem(4001)->GetSafeHwnd());
        afterClear = dialog.m_list.GetSelCount();
        tqheadless::click(dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(afterAll, 3);
    EXPECT_EQ(afterClear, 0);
    ASSERT_EQ(selected.GetSize(), 1);  // Cancel leaves the caller's list
    EXPECT_EQ(selected[0], CString(L"A"));
}

}  // namespace
