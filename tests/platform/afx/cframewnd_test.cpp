/*
 * Checks two rules of frame windows through their handles: modal state is a counted lock that
 * disables the frame together with the windows it owns, and a frame whose menu cannot be loaded is
 * not created. Both tests allocate the frame on the heap, but ownership differs: a created frame
 * is deleted by destroying its window, while one that failed to create is still the test's to
 * delete.
 */
#include <gtest/gtest.h>

#include "windowtesting.h"

namespace {

using Frames = afxtest::WindowTest;

TEST_F(Frames, ModalStateDisablesTheFrameAndItsOwnedWindowsOnceAndNests) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(
        frame->Create(nullptr, L"Рамка", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
    const HWND h = frame->m_hWnd;
    // Passing h as the parent of a popup makes the frame its owner, and that link is what modal
    // state follows.
    const HWND tool = CreateWindowExW(0, L"AfxWnd", L"tool", WS_POPUP, 0, 0, 10, 10, h, nullptr,
                                      nullptr, nullptr);
    const HWND stranger = afxtest::topLevel();
    frame->BeginModalState();
    frame->BeginModalState();
    EXPECT_TRUE(frame->InModalState());
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_FALSE(IsWindowEnabled(tool));
    EXPECT_TRUE(IsWindowEnabled(stranger));
    frame->EndModalState();
    EXPECT_FALSE(IsWindowEnabled(h));  // the inner end keeps it disabled
    frame->EndModalState();
    EXPECT_TRUE(IsWindowEnabled(h));
    EXPECT_TRUE(IsWindowEnabled(tool));
    frame->EndModalState();  // unmatched: nothing changes
    EXPECT_FALSE(frame->InModalState());
    const auto calls = afx::modalStateCalls();
    ASSERT_EQ(calls.size(), 5u);
    // Depth after each call: two begins give 1 and 2, two ends give 1 and 0, and the unmatched end
    // is logged too but stays at 0.
    const int depths[] = {1, 2, 1, 0, 0};
    const bool begins[] = {true, true, false, false, false};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].frame, h);
        EXPECT_EQ(calls[i].depth, depths[i]) << i;
        EXPECT_EQ(calls[i].begin, begins[i]) << i;
    }
    // The frame deletes itself with its window.
    frame->DestroyWindow();
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(Frames, AFrameWithAMissingMenuIsNotCreated) {
    auto* frame = new CFrameWnd;
    EXPECT_FALSE(frame->Create(nullptr, L"x", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                               MAKEINTRESOURCEW(777)));
    EXPECT_EQ(frame->m_hWnd, nullptr);
    // No window was made whose destruction could delete the object.
    delete frame;
}

}  // namespace
