// Progress reporting: one dialog per active period, the steps by range, the
// bar moving only at multiples of the step, the user's "Прервать", and the
// parent disabled while the dialog is up.
#include "tqbase/tqbsprogress.h"

#include <gtest/gtest.h>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"

namespace {

struct Progress : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    void SetUp() override {
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"Чертёж", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        parent->ShowWindow(SW_SHOW);
    }
    void TearDown() override { parent->DestroyWindow(); }
    static int pos(TqBsProgress& p) {
        // GetWnd gives the general window type, while the bar is a member of the progress dialog,
        // hence the cast. The tests call this only after Init has made the dialog.
        auto* d = static_cast<TqBsDlgProgress*>(p.GetWnd());
        return d->m_ctrlProgress.GetPos();
    }
    static std::size_t dialogs() {
        std::size_t n = 0;
        for (HWND h : afx::topLevelWindows()) {
            wchar_t text[64] = {};
            GetWindowTextW(h, text, 64);
            // The comparison adds 1 for a window with either title and 0 otherwise. A dialog
            // retitled to something else is not counted.
            n += std::wstring(text) == L"Прогресс" || std::wstring(text) == L"Импорт";
        }
        return n;
    }
};

TEST_F(Progress, InitShowsTheModulesDialogOnceAndDisablesTheParent) {
    TqBsProgress p;
    p.Init(0, parent, L"Импорт", L"Точки");
    ASSERT_NE(p.GetWnd()->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(p.GetWnd()->IsWindowVisible());
    EXPECT_FALSE(parent->IsWindowEnabled());
    CString text;
    p.GetWnd()->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Импорт"));
    p.GetWnd()->GetDlgItemText(TqBsDlgProgress::kTextControl, text);
    EXPECT_EQ(text, CString(L"Точки"));
    p.GetWnd()->GetDlgItemText(IDCANCEL, text);
    EXPECT_EQ(text, CString(L"Прервать"));
    const HWND first = p.GetWnd()->GetSafeHwnd();
    p.Init(0, parent, L"Импорт", L"Ещё раз");
    // A second Init during an active period must reuse the window. The handle shows that it is the
    // same one, and the count that no other was opened beside it.
    EXPECT_EQ(p.GetWnd()->GetSafeHwnd(), first);
    EXPECT_EQ(dialogs(), 1u);
    // Answering 1 tells the CAD host to leave the keyboard focus with this modeless dialog.
    EXPECT_EQ(p.GetWnd()->SendMessage(WM_ZCAD_KEEPFOCUS), 1);
    p.CompleteOperation();
    EXPECT_TRUE(parent->IsWindowEnabled());
    // The window is gone but GetWnd still returns the dialog object, so it can be asked for its
    // null handle.
    EXPECT_EQ(p.GetWnd()->GetSafeHwnd(), nullptr);
}

TEST_F(Progress, StepsFollowTheRange) {
    TqBsProgress p;
    EXPECT_EQ(p.GetStep(), 1);
    p.Init(0, parent, L"Импорт", L"");
    struct Case {
        int lower, upper, step;
    };
    // The step depends on the width of the range, not on its upper bound. A width of 500000 gives
    // 10000 and 499999 still gives 1000; -250000..250000 is also 500000 wide and gives 10000.
    for (Case c : {Case{0, 100, 1000}, Case{0, 500000, 10000}, Case{0, 499999, 1000},
                   Case{-250000, 250000, 10000}, Case{7, 8, 1000}}) {
        p.StartOperation(c.lower, c.upper);
        EXPECT_EQ(p.GetStep(), c.step) << c.lower << ".." << c.upper;
    }
    // Steps below 1 are raised to 1, because progress is tested for being a multiple of the step.
    p.SetStep(0);
    EXPECT_EQ(p.GetStep(), 1) << "a step of 0 would divide by zero";
    p.SetStep(-5);
    EXPECT_EQ(p.GetStep(), 1);
    p.SetOperationProgress(3);  // no division by zero either way
}

TEST_F(Progress, OnlyMultiplesOfTheStepMoveTheBar) {
    TqBsProgress p;
    p.Init(0, parent, L"Импорт", L"");
    p.StartOperation(0, 100);
    // With the step of 1000 chosen for this range, 50 is no multiple and the bar stays at 0; with
    // step 1 the same call moves it.
    p.SetOperationProgress(50);
    EXPECT_EQ(pos(p), 0) << "step 1000";
    p.SetStep(1);
    p.SetOperationProgress(50);
    EXPECT_EQ(pos(p), 50);
    // A run over 0..499999 moves the bar 500 times.
    p.StartOperation(0, 499999);
    // The expected 500 moves include the one to 0, so the bar must not stand at 0 when the loop
    // begins. The 50 set above sees to that; from 0 only 1000 to 499000 would count, which is 499.
    int moves = 0, last = pos(p);
    for (int i = 0; i < 500000; ++i) {
        p.SetOperationProgress(i);
        if (pos(p) != last) ++moves, last = pos(p);
    }
    EXPECT_EQ(moves, 500) << "0, 1000, ... 499000";
    EXPECT_EQ(last, 499000);
}

TEST_F(Progress, AnEmptyRangeKeepsTheRangeAndClearsTheCancel) {
    TqBsProgress p;
    p.Init(0, parent, L"Импорт", L"");
    p.StartOperation(0, 600000);
    auto* d = static_cast<TqBsDlgProgress*>(p.GetWnd());
    // A range whose ends are equal is ignored: the bar keeps 0..600000 and the step keeps the
    // 10000 that belongs to that width.
    p.StartOperation(5, 5);
    int lower = -1, upper = -1;
    d->m_ctrlProgress.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 600000);
    EXPECT_EQ(p.GetStep(), 10000);
    p.CompleteOperation();
    // The dialog was visible, so completing destroys its windows. The pointer d stays usable
    // because the dialog object lives on.
    EXPECT_EQ(d->m_ctrlProgress.GetSafeHwnd(), nullptr);
}

TEST_F(Progress, CompleteLeavesTheBarAtItsUpperBound) {
    TqBsProgress p;
    p.Init(0, parent, L"Импорт", L"");
    p.StartOperation(0, 300);
    auto* d = static_cast<TqBsDlgProgress*>(p.GetWnd());
    p.SetOperationText(L"Запись");
    CString text;
    d->GetDlgItemText(TqBsDlgProgress::kTextControl, text);
    EXPECT_EQ(text, CString(L"Запись"));
    p.SetOperationTitle(L"Экспорт");
    d->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Экспорт"));
    // With the default step of 1000 the value 10 would not reach the bar.
    p.SetStep(1);
    p.SetOperationProgress(10);
    EXPECT_EQ(d->m_ctrlProgress.GetPos(), 10);
    // A hidden dialog stays, so the bar can be read after the operation.
    p.Show(SW_HIDE);
    p.CompleteOperation();
    ASSERT_NE(d->m_ctrlProgress.GetSafeHwnd(), nullptr);
    // Completing fills the bar to its upper bound although the last progress reported was 10.
    EXPECT_EQ(d->m_ctrlProgress.GetPos(), 300);
    EXPECT_EQ(p.IsActive(), 0);
    EXPECT_TRUE(parent->IsWindowEnabled());
}

TEST_F(Progress, PrervatCancelsAndReleasesTheParent) {
    TqBsProgress p;
    p.Init(0, parent, L"Импорт", L"");
    p.StartOperation(0, 1000);
    EXPECT_EQ(p.IsCanceled(), 0);
    // The click alone ends the active period and enables the parent, before CompleteOperation is
    // called.
    tqheadless::click(p.GetWnd()->GetDlgItem(IDCANCEL)->GetSafeHwnd());
    EXPECT_EQ(p.IsCanceled(), 1);
    EXPECT_TRUE(parent->IsWindowEnabled());
    EXPECT_EQ(p.IsActive(), 0);
    auto* d = static_cast<TqBsDlgProgress*>(p.GetWnd());
    // The bar's window may or may not exist after a cancel. Its position is read only if it does,
    // with -1 standing for no window.
    const int before = d->m_ctrlProgress.GetSafeHwnd() ? d->m_ctrlProgress.GetPos() : -1;
    p.CompleteOperation();
    if (d->m_ctrlProgress.GetSafeHwnd()) {
        EXPECT_EQ(d->m_ctrlProgress.GetPos(), before) << "nothing moves after a cancel";
    }
    // Zero is a multiple of every step, so this call is not filtered out by the step, and still it
    // must not clear the cancel.
    p.SetOperationProgress(0);
    EXPECT_EQ(p.IsCanceled(), 1) << "until a new active period";
}

TEST_F(Progress, ANullParentIsLeftAlone) {
    TqBsProgress p;
    // The fixture's frame exists but is not passed, so the object must not look for a window to
    // disable by itself.
    p.Init(0, nullptr, L"Импорт", L"");
    EXPECT_TRUE(parent->IsWindowEnabled());
    EXPECT_EQ(p.GetParent(), nullptr);
    p.StartOperation(0, 10);
    p.CompleteOperation();
    EXPECT_TRUE(parent->IsWindowEnabled());
}

TEST_F(Progress, DestroyingAnActiveObjectEndsIt) {
    {
        TqBsProgress p;
        p.Init(0, parent, L"Импорт", L"");
        // The scope ends without CompleteOperation, so the destructor has to enable the parent and
        // close the dialog.
        EXPECT_FALSE(parent->IsWindowEnabled());
    }
    EXPECT_TRUE(parent->IsWindowEnabled());
    EXPECT_EQ(dialogs(), 0u);
}

}  // namespace
