// Control resizing: the anchoring flags against a parent that grows.
#include "tqbase/cctrlresize.h"

#include <gtest/gtest.h>

#include "afx/cbutton.h"
#include "afx/cframewnd.h"
#include "headless/windowinput.h"

namespace {

// Moves a real button inside a frame whose client is 200 by 100 and compares its place, in the
// frame's client coordinates, before and after the frame grows. A resizer gets a control id with
// its flags, then the parent, then a FixControls call that returns 0 on success; OnSize then
// places the controls by the change in size. The tests call OnSize themselves, since nothing here
// forwards the frame's size messages.
struct Resizing : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    CButton child;
    CCtrlResize resize;
    void SetUp() override {
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"P", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100)));
        ASSERT_TRUE(child.Create(L"B", WS_CHILD | WS_VISIBLE, CRect(20, 10, 80, 30), parent, 5));
    }
    // The frame comes from new and has no delete, because a CFrameWnd deletes itself when its
    // window is destroyed.
    void TearDown() override { parent->DestroyWindow(); }
    CRect childRect() {
        CRect r;
        child.GetWindowRect(&r);
        parent->ScreenToClient(&r);
        return r;
    }
    void grow(int dx, int dy) {
        CRect c;
        parent->GetClientRect(&c);
        // The client size can serve as the window size because the frame is a bare popup without
        // caption or border.
        parent->SetWindowPos(nullptr, 0, 0, c.Width() + dx, c.Height() + dy, SWP_NOZORDER);
        resize.OnSize();
    }
};

TEST_F(Resizing, FlagsAgainstAGrowingParent) {
    struct Case {
        int flags;
        CRect expected;
    };
    // The parent's client grows from 200 × 100 by 50 × 20; its centre moves
    // from 100 to 125.
    const Case cases[] = {
        {0, CRect(20, 10, 80, 30)},
        {CCtrlResize::kLeft | CCtrlResize::kRight, CRect(20, 10, 130, 30)},
        {CCtrlResize::kRight, CRect(70, 10, 130, 30)},
        {CCtrlResize::kBottom, CRect(20, 30, 80, 50)},
        {CCtrlResize::kTop | CCtrlResize::kBottom, CRect(20, 10, 80, 50)},
        {CCtrlResize::kRightCentre | CCtrlResize::kLeftCentre, CRect(45, 10, 105, 30)},
    };
    for (const Case& c : cases) {
        child.MoveWindow(20, 10, 60, 20);
        parent->SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOZORDER);
        // Each case gets its own resizer, so index 0 is that case's control and no earlier flags
        // act on the button.
        CCtrlResize r;
        CRect initial(0, 0, 0, 0);
        r.AddControl(5, c.flags, initial);
        r.SetParentWnd(parent);
        ASSERT_EQ(r.FixControls(), 0);
        EXPECT_EQ(r.GetControl(0)->m_rect, CRect(20, 10, 80, 30));
        parent->SetWindowPos(nullptr, 0, 0, 250, 120, SWP_NOZORDER);
        r.OnSize();
        // With kRight alone both edges move by 50: 20 and 80 become 70 and 130. The centre flags
        // move them by half, 25, to 45 and 105.
        EXPECT_EQ(childRect(), c.expected) << "flags " << c.flags;
    }
}

TEST_F(Resizing, WithoutAParentNothingHappens) {
    CRect initial(1, 2, 3, 4);
    EXPECT_EQ(resize.AddControl(5, CCtrlResize::kRight, initial), 0);
    EXPECT_EQ(resize.FixControls(), 1);
    grow(50, 0);
    EXPECT_EQ(childRect(), CRect(20, 10, 80, 30));
}

TEST_F(Resizing, AnIdWithoutAChildIsSkipped) {
    CRect initial;
    resize.AddControl(99, CCtrlResize::kRight, initial);
    resize.AddControl(5, CCtrlResize::kLeft | CCtrlResize::kRight, initial);
    resize.SetParentWnd(parent);
    ASSERT_EQ(resize.FixControls(), 0);
    // The unknown id keeps its entry, with a null window, so the indexes of later controls do not
    // shift.
    EXPECT_EQ(resize.GetControl(0)->m_hWnd, nullptr);
    grow(50, 0);
    EXPECT_EQ(childRect(), CRect(20, 10, 130, 30));
}

}  // namespace
