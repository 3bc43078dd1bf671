/*
 * Exercises windows through both the plain handle functions and the CWnd objects wrapped around
 * them: geometry, text, stale handles, ownership and the order of destruction. ProbeWnd is the
 * instrument for the last of these; its handlers and PostNcDestroy leave marks that a test reads
 * once the window is gone. A closing test covers copying into fixed-size text fields.
 */
#include <gtest/gtest.h>

#include "windowtesting.h"

namespace {

using afxtest::child;
using afxtest::topLevel;
using Windows = afxtest::WindowTest;

// Counts what reaches it and can destroy itself from inside a handler.
class ProbeWnd : public CWnd {
public:
    int destroyed = 0;
    int sizes = 0;
    bool destroyInHandler = false;
    // Points at a flag outside the object, so that PostNcDestroy can report the release. It stays
    // null in tests that do not need it, which is why both users check it first.
    bool* released = nullptr;
    bool touchedAfterDestroy = false;
    bool releasedDuringHandler = false;

protected:
    void OnDestroy() { ++destroyed; }
    void OnSize(UINT, int, int) { ++sizes; }
    // Destroys the window while its own message is still being handled, then notes what is visible
    // at that moment. The 7 shows that the result still reaches the sender.
    LRESULT OnSelfDestruct(WPARAM, LPARAM) {
        DestroyWindow();
        // Still alive here: the object is released after the handler returns.
        touchedAfterDestroy = m_hWnd == nullptr || !IsWindow(m_hWnd);
        releasedDuringHandler = released && *released;
        return 7;
    }
    void PostNcDestroy() override {
        if (released) *released = true;
    }
    DECLARE_MESSAGE_MAP()
};

constexpr UINT WM_SELFDESTRUCT = WM_APP + 1;

BEGIN_MESSAGE_MAP(ProbeWnd, CWnd)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(WM_SELFDESTRUCT, &ProbeWnd::OnSelfDestruct)
END_MESSAGE_MAP()

TEST_F(Windows, CreatedWindowHasItsTextStyleRectanglesAndParent) {
    const HWND top = topLevel(100, 50, 400, 300, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    ASSERT_TRUE(IsWindow(top));
    const HWND edit = child(top, L"Edit", 12, 10, 20, 100, 24, WS_VISIBLE | WS_BORDER, L"abc");
    ASSERT_TRUE(edit);
    EXPECT_EQ(GetParent(edit), top);
    EXPECT_EQ(GetDlgItem(top, 12), edit);
    EXPECT_EQ(GetDlgCtrlID(edit), 12);
    EXPECT_EQ(GetWindowTextLengthW(edit), 3);
    RECT r;
    // The caption window: 3-pixel frame, 23-pixel caption.
    ASSERT_TRUE(GetClientRect(top, &r));
    // The frame counts on both sides, the caption in height only, so the client area is 394 by
    // 271.
    EXPECT_EQ(r.right, 400 - 6);
    EXPECT_EQ(r.bottom, 300 - 6 - 23);
    ASSERT_TRUE(GetWindowRect(edit, &r));
    // A child is placed from its parent's client corner, here (103, 76) on the screen, so the edit
    // at (10, 20) lands at (113, 96).
    EXPECT_EQ(r.left, 100 + 3 + 10);
    EXPECT_EQ(r.top, 50 + 3 + 23 + 20);
    POINT p{0, 0};
    ClientToScreen(edit, &p);
    EXPECT_EQ(p.x, 100 + 3 + 10 + 1);  // the edit's 1-pixel border
    ScreenToClient(top, &p);
    // In the parent's client area the edit's own client corner is its position plus its border: 10
    // + 1 and 20 + 1.
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 21);
}

TEST_F(Windows, GetWindowTextCutsToTheBuffer) {
    const HWND top = topLevel();
    SetWindowTextW(top, L"Длинный заголовок");
    wchar_t small[5];
    // The size includes the terminator, so a buffer of 5 takes four letters, and the result counts
    // the letters alone.
    EXPECT_EQ(GetWindowTextW(top, small, 5), 4);
    EXPECT_EQ(std::wstring(small), L"Длин");
    wchar_t one[1] = {L'x'};
    // Room for one character is room for the terminator only: nothing is copied, yet the x is
    // overwritten.
    EXPECT_EQ(GetWindowTextW(top, one, 1), 0);
    EXPECT_EQ(one[0], L'\0');
    CString whole;
    CWnd::FromHandle(top)->GetWindowText(whole);
    EXPECT_TRUE(whole == L"Длинный заголовок");
}

TEST_F(Windows, AStaleHandleAnswersNothing) {
    const HWND top = topLevel();
    const HWND button = child(top, L"Button", 1, 0, 0, 10, 10);
    ASSERT_TRUE(DestroyWindow(top));
    // Only the top window was destroyed explicitly; the button died with it, so both handles must
    // be equally dead.
    for (const HWND h : {top, button}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_FALSE(PostMessageW(h, WM_APP, 0, 0));
        EXPECT_FALSE(SetWindowTextW(h, L"x"));
        EXPECT_EQ(GetParent(h), nullptr);
        EXPECT_EQ(SetFocus(h), nullptr);
        EXPECT_EQ(SetTimer(h, 1, 100, nullptr), 0u);
        EXPECT_EQ(CWnd::FromHandle(h), nullptr);
        RECT r{1, 2, 3, 4};
        EXPECT_FALSE(GetWindowRect(h, &r));
    }
    EXPECT_FALSE(DestroyWindow(top));
    // A handle is never reused.
    const HWND next = topLevel();
    EXPECT_NE(next, top);
    EXPECT_NE(next, button);
    EXPECT_EQ(afx::liveWindowCount(), 1u);
}

TEST_F(Windows, AWindowDestroyedInItsOwnHandlerIsReleasedAfterTheHandler) {
    bool released = false;
    auto* probe = new ProbeWnd;
    probe->released = &released;
    ASSERT_TRUE(probe->CreateEx(0, nullptr, L"probe", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Copied now because destruction sets m_hWnd to null.
    const HWND h = probe->m_hWnd;
    // Creation itself delivers one size message.
    EXPECT_EQ(probe->sizes, 1);
    EXPECT_EQ(SendMessageW(h, WM_SELFDESTRUCT, 0, 0), 7);
    EXPECT_TRUE(released);
    EXPECT_FALSE(probe->releasedDuringHandler);
    EXPECT_TRUE(probe->touchedAfterDestroy);
    EXPECT_EQ(probe->destroyed, 1);
    EXPECT_EQ(probe->m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(h));
    // PostNcDestroy only sets a flag and does not delete, so the test still owns the object and
    // could read its fields above.
    delete probe;
}

TEST_F(Windows, DeletingTheObjectDestroysItsWindow) {
    // Declared outside the block so that the handle can be tested after the probe is gone.
    HWND h;
    {
        ProbeWnd probe;
        ASSERT_TRUE(probe.CreateEx(0, nullptr, L"probe", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        h = probe.m_hWnd;
        EXPECT_EQ(CWnd::FromHandlePermanent(h), &probe);
    }
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(Windows, SubclassingAttachesAnObjectToATemplateControl) {
    const HWND top = topLevel();
    child(top, L"Button", 5, 0, 0, 50, 20, WS_VISIBLE | BS_AUTOCHECKBOX, L"Флаг");
    CWnd parent;
    ASSERT_TRUE(parent.Attach(top));
    CButton button;
    ASSERT_TRUE(button.SubclassDlgItem(5, &parent));
    EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button);
    // Fails because of the object, not the id: one CWnd holds one window at a time.
    EXPECT_FALSE(button.SubclassDlgItem(5, &parent));  // already attached
    CButton other;
    EXPECT_FALSE(other.SubclassDlgItem(99, &parent));
    button.SetCheck(BST_CHECKED);
    // Set through the button object and read through the parent by id, which shows that both reach
    // the same control.
    EXPECT_EQ(parent.IsDlgButtonChecked(5), static_cast<UINT>(BST_CHECKED));
    // Both objects borrowed windows made elsewhere. Detaching lets go of the handles, so that the
    // destructors do not destroy those windows.
    button.Detach();
    parent.Detach();
}

TEST_F(Windows, FontStyleShowAndEnable) {
    const HWND top = topLevel(0, 0, 100, 100, WS_POPUP);
    const auto font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(top, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(top, WM_GETFONT, 0, 0)), font);
    EXPECT_FALSE(IsWindowVisible(top));
    // The result is the earlier visibility, not success: FALSE means that the window was hidden
    // before.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(top));
    const HWND hidden = child(top, L"Static", 1, 0, 0, 10, 10, 0);
    EXPECT_FALSE(IsWindowVisible(hidden));
    // The result tells whether the window was disabled before, so the first call gives FALSE and
    // the second, below, TRUE.
    EXPECT_FALSE(EnableWindow(top, FALSE));
    EXPECT_FALSE(IsWindowEnabled(top));
    EXPECT_TRUE(EnableWindow(top, TRUE));
    CWnd* w = CWnd::FromHandle(top);
    EXPECT_TRUE(w->ModifyStyle(0, WS_BORDER));
    EXPECT_TRUE(w->GetStyle() & WS_BORDER);
    w->MoveWindow(10, 20, 30, 40);
    CRect r;
    w->GetWindowRect(&r);
    // MoveWindow takes a size and CRect takes edges: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(r, CRect(10, 20, 40, 60));
}

TEST_F(Windows, DestroyingAnOwnerDestroysTheWindowsItOwns) {
    const HWND owner = topLevel();
    // With WS_POPUP the handle in the parent's place becomes the owner.
    const HWND owned = CreateWindowExW(0, L"AfxWnd", L"owned", WS_POPUP, 0, 0, 10, 10, owner,
                                       nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(Windows, CreationFailsCleanlyForAnUnknownClassOrParent) {
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    // The class is known this time, but a WS_CHILD window cannot exist without a parent.
    EXPECT_EQ(CreateWindowExW(0, L"Button", L"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    EXPECT_EQ(afx::liveWindowCount(), 0u);
}

}  // namespace

namespace {

TEST(FixedBuffers, TooltipTextIsCutToItsEightyCharacterField) {
    NMTTDISPINFOW info{};
    // A full field of # has no terminator of its own, so the strings read back below end only
    // where the copy put one.
    std::fill(std::begin(info.szText), std::end(info.szText), L'#');
    info.hinst = reinterpret_cast<HINSTANCE>(0x1234);
    const std::wstring longText(100, L'ж');
    // Of 100 letters 79 fit, as the eightieth place goes to the terminator.
    EXPECT_EQ(wc::copyToBuffer(info.szText, longText.c_str()), 79u);
    EXPECT_EQ(std::wstring(info.szText), std::wstring(79, L'ж'));
    // The field that follows is untouched.
    EXPECT_EQ(info.hinst, reinterpret_cast<HINSTANCE>(0x1234));
    EXPECT_EQ(wc::copyToBuffer(info.szText, L"Длина"), 5u);
    EXPECT_EQ(std::wstring(info.szText), L"Длина");
    // A null source counts as empty text and still clears the field.
    EXPECT_EQ(wc::copyToBuffer(info.szText, nullptr), 0u);
    EXPECT_EQ(info.szText[0], L'\0');
}

}  // namespace
