/*
 * Follows messages from their source to the handler that answers them: sent and posted messages,
 * commands, notifications, timers, focus, mouse and keyboard. LogWnd writes down what reaches it,
 * DerivedLogWnd overrides one entry, and ReflectingEdit gets its own notification before its
 * parent does. Injected input and posted messages wait in a queue until a test pumps it, and
 * timers run on a clock that the test moves by hand. The results therefore depend on the order of
 * injecting, advancing and pumping.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "windowtesting.h"

namespace {

using afxtest::child;
using afxtest::topLevel;
using Messages = afxtest::WindowTest;

constexpr UINT WM_PING = WM_APP + 5;
// The cast wraps to 4294966766, since NMHDR keeps its code as an unsigned number.
constexpr UINT NM_TEST = static_cast<UINT>(-530);  // a negative code, like the common controls'

// A window that writes down every handler that ran, in order.
class LogWnd : public CWnd {
public:
    // The two lists do not line up entry for entry: OnTimer writes only to ids, while OnPing,
    // OnOne and the input handlers write only to log.
    std::vector<std::string> log;
    std::vector<UINT> ids;
    bool passOnEx = false;

protected:
    // Returning the sum proves that both arguments arrived and that the result went back to the
    // sender.
    LRESULT OnPing(WPARAM w, LPARAM l) {
        log.push_back("ping");
        return static_cast<LRESULT>(w + l);
    }
    void OnOne() { log.push_back("command 1"); }
    void OnRange(UINT id) {
        log.push_back("range");
        ids.push_back(id);
    }
    void OnChange(UINT id) {
        log.push_back("change");
        ids.push_back(id);
    }
    void OnNotifyOne(NMHDR* h, LRESULT* r) {
        log.push_back("notify");
        *r = static_cast<LRESULT>(h->idFrom);
    }
    // Gives two separate answers: *r is what the sender receives, and the return value tells the
    // message map whether to stop. FALSE sends the search on to the next matching entry.
    BOOL OnNotifyEx(UINT id, NMHDR*, LRESULT* r) {
        log.push_back("notify ex");
        ids.push_back(id);
        *r = 99;
        return passOnEx ? FALSE : TRUE;
    }
    void OnNotifyRange(UINT id, NMHDR*, LRESULT*) {
        log.push_back("notify range");
        ids.push_back(id);
    }
    void OnSetFocus(CWnd*) { log.push_back("setfocus"); }
    void OnTimer(UINT_PTR id) { ids.push_back(static_cast<UINT>(id)); }
    void OnLButtonDown(UINT flags, CPoint p) {
        log.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y) +
                      ((flags & MK_SHIFT) ? " shift" : ""));
    }
    void OnLButtonDblClk(UINT, CPoint) { log.push_back("double"); }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint) {
        log.push_back("wheel " + std::to_string(delta) + ((flags & MK_CONTROL) ? " control" : ""));
        return TRUE;
    }
    void OnChar(UINT ch, UINT, UINT) { log.push_back("char " + std::to_string(ch)); }
    void OnKeyDown(UINT vk, UINT, UINT) { log.push_back("key " + std::to_string(vk)); }
    DECLARE_MESSAGE_MAP()
};

// Entries are tried in order. OnNotifyEx and OnNotifyRange cover the same code and ids, so the EX
// entry must stay first; otherwise the plain one would take the notification and OnNotifyEx would
// never be asked.
BEGIN_MESSAGE_MAP(LogWnd, CWnd)
ON_MESSAGE(WM_PING, &LogWnd::OnPing)
ON_COMMAND(1, &LogWnd::OnOne)
ON_COMMAND_RANGE(100, 199, &LogWnd::OnRange)
ON_CONTROL_RANGE(EN_CHANGE, 300, 310, &LogWnd::OnChange)
ON_NOTIFY(NM_TEST, 7, &LogWnd::OnNotifyOne)
ON_NOTIFY_EX_RANGE(NM_TEST, 20, 29, &LogWnd::OnNotifyEx)
ON_NOTIFY_RANGE(NM_TEST, 20, 29, &LogWnd::OnNotifyRange)
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_CHAR()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// A derived class: its own entry wins; the base map still answers the rest.
class DerivedLogWnd : public LogWnd {
protected:
    void OnOneAgain() { log.push_back("derived command 1"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedLogWnd, LogWnd)
ON_COMMAND(1, &DerivedLogWnd::OnOneAgain)
END_MESSAGE_MAP()

// An edit that handles its own change notification first.
class ReflectingEdit : public CEdit {
public:
    // Borrowed from the parent window, so that control and parent write into one list and their
    // order shows. Set it before the text first changes, because the handler writes through it
    // directly.
    std::vector<std::string>* log = nullptr;
    bool letParentSee = false;

protected:
    // TRUE keeps the notification in the control; FALSE lets it travel on to the parent.
    BOOL OnReflectedChange() {
        log->push_back("control");
        return letParentSee ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, &ReflectingEdit::OnReflectedChange)
END_MESSAGE_MAP()

class LoggedWindows : public Messages {
protected:
    void SetUp() override {
        Messages::SetUp();
        // The window covers x from 100 to 400 and y from 100 to 300 on the screen and has no
        // frame, so client coordinates are screen coordinates less 100. The mouse tests below
        // count on this. If creation fails here, the test body does not run.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"log", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                 nullptr, nullptr));
    }
    void TearDown() override {
        // The member wnd outlives TearDown, so its window is destroyed by hand before the base
        // fixture finishes.
        wnd.DestroyWindow();
        Messages::TearDown();
    }
    NMHDR header(HWND from, UINT id) { return NMHDR{from, id, NM_TEST}; }
    // The header may live on the caller's stack because the message is sent, not posted: the
    // handlers are done with it when this returns.
    LRESULT notify(NMHDR& h) {
        return wnd.SendMessage(WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
    }
    DerivedLogWnd wnd;
};

TEST_F(LoggedWindows, MessageMapsCallTheirHandlersWithTheirArguments) {
    EXPECT_EQ(wnd.SendMessage(WM_PING, 2, 3), 5);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(1, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(150, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(200, 0), 0);  // outside every range
    // A command carries its id in the low word and its notification code in the high word. Id 305
    // is in the range 300 to 310, so with EN_CHANGE it matches, while the same id with another
    // code below does not.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(305, EN_CHANGE), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(305, EN_KILLFOCUS), 0);  // another code
    // The derived entry replaced "command 1"; the other three were found in the base class's map.
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"ping", "derived command 1", "range", "change"}));
    EXPECT_EQ(wnd.ids, (std::vector<UINT>{150, 305}));
}

TEST_F(LoggedWindows, NotificationsMatchCodeAndIdAndTheExFormMayPassThemOn) {
    const HWND top = wnd.m_hWnd;
    NMHDR seven = header(top, 7);
    // OnNotifyOne answers with the id taken from the header, so the 7 went there and back.
    EXPECT_EQ(notify(seven), 7);
    // The id is 21, inside the range 20 to 29 that both range handlers share.
    NMHDR twenty = header(top, 21);
    EXPECT_EQ(notify(twenty), 99);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"notify", "notify ex"}));
    wnd.log.clear();
    wnd.passOnEx = true;
    // With FALSE from OnNotifyEx the search continues, and OnNotifyRange is reached with the same
    // header.
    notify(twenty);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"notify ex", "notify range"}));
    NMHDR other = header(top, 40);
    wnd.log.clear();
    EXPECT_EQ(notify(other), 0);
    EXPECT_TRUE(wnd.log.empty());
}

TEST_F(Messages, NotificationsGoToTheOwnerWhenSetElseTheParent) {
    LogWnd parent, owner;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), &parent, 301));
    // Setting the text makes the edit send EN_CHANGE, and 301 is within the range that OnChange
    // handles.
    edit.SetWindowText(L"a");
    EXPECT_EQ(parent.ids, (std::vector<UINT>{301}));
    EXPECT_TRUE(owner.ids.empty());
    edit.SetOwner(&owner);
    EXPECT_EQ(edit.GetOwner(), &owner);
    // From here the owner takes the parent's place and does not merely join it: the parent's list
    // stays at one entry.
    edit.SetWindowText(L"b");
    EXPECT_EQ(parent.ids, (std::vector<UINT>{301}));
    EXPECT_EQ(owner.ids, (std::vector<UINT>{301}));
}

TEST_F(Messages, AReflectedNotificationReachesTheControlFirst) {
    LogWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ReflectingEdit edit;
    edit.log = &parent.log;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 302));
    edit.SetWindowText(L"x");
    // Taken by the control: the parent never hears of it.
    EXPECT_EQ(parent.log, (std::vector<std::string>{"control"}));
    parent.log.clear();
    edit.letParentSee = true;
    edit.SetWindowText(L"y");
    EXPECT_EQ(parent.log, (std::vector<std::string>{"control", "change"}));
}

// Records focus messages with the window each one names.
struct FocusLog {
    // A window procedure has no object to keep state in, so the records are function-level
    // statics. They last beyond one test, which is why the test clears the entries and sets the
    // names anew.
    static std::vector<std::string>& entries() {
        static std::vector<std::string> e;
        return e;
    }
    static std::map<HWND, std::string>& names() {
        static std::map<HWND, std::string> n;
        return n;
    }
    // The wParam of a focus message names the other window: the one that lost the focus for
    // WM_SETFOCUS, the one that gains it for WM_KILLFOCUS. GetFocus is read during the message, to
    // catch what the system reports at that moment.
    static LRESULT proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) {
            const auto other = reinterpret_cast<HWND>(wp);
            entries().push_back(names()[h] + (msg == WM_SETFOCUS ? " set from " : " kill to ") +
                                (other ? names()[other] : "none") +
                                " focus=" + names()[GetFocus()]);
        }
        return DefWindowProcW(h, msg, wp, lp);
    }
};

TEST_F(Messages, FocusChangesKillTheOldWindowThenSetTheNewOneEachNamingTheOther) {
    AfxRegisterWindowClass(L"FocusProbe", &FocusLog::proc);
    FocusLog::entries().clear();
    const HWND top = topLevel();
    const HWND a = child(top, L"FocusProbe", 1, 0, 0, 10, 10);
    const HWND b = child(top, L"FocusProbe", 2, 20, 0, 10, 10);
    // Must be filled before the first SetFocus, as the procedure turns handles into these letters
    // while the messages arrive.
    FocusLog::names() = {{a, "a"}, {b, "b"}, {nullptr, "none"}};
    // SetFocus returns the window that had the focus before, so null here means none did.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    // Focusing a child makes its top-level window the active one.
    EXPECT_EQ(GetActiveWindow(), top);
    // In the second entry the focus already reads as b while a is still being told of its loss.
    EXPECT_EQ(FocusLog::entries(), (std::vector<std::string>{
                                       "a set from none focus=a",
                                       "a kill to b focus=b",
                                       "b set from a focus=b",
                                   }));
    // Disabling the window with the focus takes the focus away.
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(LoggedWindows, APostedMessageArrivesOnlyWhenTheQueueIsPumped) {
    ASSERT_TRUE(wnd.PostMessage(WM_PING, 1, 1));
    EXPECT_TRUE(wnd.log.empty());
    MSG msg;
    // PM_NOREMOVE only looks: the message is copied out but stays queued, as the count of 1 shows.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_PING);
    EXPECT_EQ(afx::queuedMessageCount(), 1u);
    EXPECT_TRUE(wnd.log.empty());
    // Taking the message off the queue does not run its handler; that needs DispatchMessageW.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_PING, WM_PING, PM_REMOVE));
    EXPECT_EQ(afx::queuedMessageCount(), 0u);
    EXPECT_TRUE(wnd.log.empty());
    DispatchMessageW(&msg);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"ping"}));
    // A message for a window that died meanwhile is dropped.
    const HWND gone = topLevel();
    PostMessageW(gone, WM_PING, 0, 0);
    DestroyWindow(gone);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(LoggedWindows, ATimerFiresEveryPeriodOfTheVirtualClockAndNeverAfterKillTimer) {
    ASSERT_EQ(wnd.SetTimer(42, 100), 42u);
    // Fifty steps of 10 ms make 500 ms, which is five periods of 100 ms. Pumping at each step
    // gives each period its own message.
    for (int step = 0; step < 50; ++step) {
        wc::Clock::advance(std::chrono::milliseconds(10));
        afx::pumpMessages();
    }
    // Parentheses matter here: this is five copies of 42, where braces would make a list of 5 and
    // 42.
    EXPECT_EQ(wnd.ids, (std::vector<UINT>(5, 42)));
    EXPECT_TRUE(wnd.KillTimer(42));
    EXPECT_FALSE(wnd.KillTimer(42));
    // Another five periods pass with the timer gone, and the count must not move.
    for (int step = 0; step < 50; ++step) {
        wc::Clock::advance(std::chrono::milliseconds(10));
        afx::pumpMessages();
    }
    EXPECT_EQ(wnd.ids.size(), 5u);
}

TEST_F(LoggedWindows, ElapsesMissedWhileNothingPumpedFoldIntoOneTimerMessage) {
    wnd.SetTimer(1, 100);
    // Ten periods go by in one jump, yet a single message comes out: a timer that is due is not
    // queued once for each missed period.
    wc::Clock::advance(std::chrono::milliseconds(1000));
    afx::pumpMessages();
    EXPECT_EQ(wnd.ids.size(), 1u);
}

TEST_F(LoggedWindows, MouseInputGoesToTheWindowUnderThePointInClientCoordinates) {
    // Less the window's corner at (100, 100) this is (50, 30) in client coordinates.
    const POINT p{150, 130};
    afx::injectKey(VK_SHIFT, true);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    // Shift is up again before anything is pumped, yet the press still carries it: modifiers
    // follow the order of the input, not the state at the time of pumping.
    afx::injectKey(VK_SHIFT, false);
    afx::pumpMessages();
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log.front(), "down 50,30 shift");
    // A second press soon and near is a double click; a third starts again.
    wc::Clock::advance(std::chrono::milliseconds(200));
    // This press comes 200 ms after the first one, at the same point, and so counts as its second
    // half. The next press begins a new pair even though no time has passed.
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::pumpMessages();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"down 50,30 shift", "double", "down 50,30"}));
    // Too late for a double click.
    wnd.log.clear();
    wc::Clock::advance(std::chrono::milliseconds(600));
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::pumpMessages();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"down 50,30"}));
    // Outside every window nothing arrives.
    wnd.log.clear();
    // Left of and above the window, which begins at (100, 100).
    afx::injectMouse(WM_LBUTTONDOWN, POINT{5, 5});
    afx::pumpMessages();
    EXPECT_TRUE(wnd.log.empty());
}

TEST_F(LoggedWindows, TheCaptureTakesTheMouseWhereverItIs) {
    const HWND other = topLevel(600, 600, 50, 50);
    wnd.SetCapture();
    EXPECT_EQ(GetCapture(), wnd.m_hWnd);
    // The point lies over the other window. The capture sends the press to wnd all the same, in
    // wnd's client coordinates: 610 - 100 = 510, well outside its own area.
    afx::injectMouse(WM_LBUTTONDOWN, POINT{610, 610});
    afx::pumpMessages();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"down 510,510"}));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // Confirms that the point belongs to the other window, so it was the capture that drew the
    // press away.
    EXPECT_EQ(WindowFromPoint(POINT{610, 610}), other);
}

TEST_F(LoggedWindows, WheelAndKeysGoToTheFocusWithModifiersAndCharacters) {
    wnd.SetFocus();
    afx::injectKey(VK_CONTROL, true);
    afx::injectMouse(WM_MOUSEWHEEL, POINT{150, 150}, -WHEEL_DELTA);
    afx::injectKey(VK_CONTROL, false);
    // A letter key gives two messages: the key code, 65, and then the character, 97 for a small a.
    // With Shift down, B gives 66 for both. Releases leave no entry because LogWnd has no key-up
    // handler.
    afx::injectKey('A', true);
    afx::injectKey(VK_SHIFT, true);
    afx::injectKey('B', true);
    afx::injectKey(VK_SHIFT, false);
    // An injected character arrives without a key message before it.
    afx::injectChar(L'ж');
    afx::pumpMessages();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"setfocus", "key 17", "wheel -120 control",
                                                 "key 65", "char 97", "key 16", "key 66", "char 66",
                                                 "char " + std::to_string(L'ж')}));
}

TEST_F(Messages, HitTestingFindsTheDeepestVisibleEnabledChild) {
    const HWND top = topLevel(0, 0, 300, 300);
    // Positions add up down the tree: the panel starts at (10, 10) on the screen, inner covers 20
    // to 70 and hidden 110 to 160 on both axes.
    const HWND panel = child(top, L"AfxWnd", 1, 10, 10, 200, 200);
    const HWND inner = child(panel, L"Button", 2, 10, 10, 50, 50);
    const HWND hidden = child(panel, L"Button", 3, 100, 100, 50, 50, 0);
    EXPECT_EQ(WindowFromPoint(POINT{25, 25}), inner);
    EXPECT_EQ(WindowFromPoint(POINT{120, 120}), panel);  // the hidden child is skipped
    // This function takes client coordinates of the panel, so (110, 110) falls into the hidden
    // child at 100 to 150. Whether that child counts depends on the flag.
    EXPECT_EQ(ChildWindowFromPointEx(panel, POINT{110, 110}, CWP_ALL), hidden);
    EXPECT_EQ(ChildWindowFromPointEx(panel, POINT{110, 110}, CWP_SKIPINVISIBLE), panel);
    // Outside the parent the answer is null; inside it, where no child matches, the answer is the
    // parent itself.
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{500, 5}), nullptr);
    EnableWindow(inner, FALSE);
    // A disabled child is passed over, and the hit falls through to the panel beneath.
    EXPECT_EQ(WindowFromPoint(POINT{25, 25}), panel);
    EXPECT_EQ(WindowFromPoint(POINT{900, 900}), nullptr);
}

TEST_F(Messages, MouseMovesSetTheClassCursorAndEachChangeIsRecorded) {
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR beam = LoadCursorW(nullptr, IDC_IBEAM);
    ASSERT_TRUE(hand && beam);
    AfxRegisterWindowClass(L"HandArea", &DefWindowProcW, CS_DBLCLKS, hand);
    AfxRegisterWindowClass(L"BeamArea", &DefWindowProcW, CS_DBLCLKS, beam);
    const HWND top = topLevel(0, 0, 300, 300);
    child(top, L"HandArea", 1, 0, 0, 100, 100);
    child(top, L"BeamArea", 2, 100, 0, 100, 100);
    afx::injectMouse(WM_MOUSEMOVE, POINT{10, 10});
    afx::injectMouse(WM_MOUSEMOVE, POINT{20, 10});
    afx::injectMouse(WM_MOUSEMOVE, POINT{150, 10});
    // Three moves give two records, because the second stays within the hand area and changes
    // nothing.
    EXPECT_EQ(afx::cursorsShown(), (std::vector<HCURSOR>{hand, beam}));
    // The last move ended over BeamArea, and 32513 is the value behind IDC_IBEAM.
    EXPECT_EQ(afx::iconResourceId(GetCursor()), 32513u);
}

TEST_F(Messages, ButtonsClickByMouseAndSpaceAndNotifyTheirParent) {
    LogWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    CButton check;
    ASSERT_TRUE(
        check.Create(L"check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &parent, 150));
    clickOn(check.m_hWnd);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(GetFocus(), check.m_hWnd);
    // The button must have given the mouse back by the end of the click.
    EXPECT_EQ(GetCapture(), nullptr);
    key(VK_SPACE);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.ids, (std::vector<UINT>{150, 150}));
    // A press that leaves the button before the release is no click.
    const POINT inside = centre(check.m_hWnd);
    afx::injectMouse(WM_LBUTTONDOWN, inside);
    // Pumped here so that the button has handled the press before the release happens elsewhere.
    afx::pumpMessages();
    // Inside the parent but outside the button, which ends at (80, 20).
    afx::injectMouse(WM_LBUTTONUP, POINT{250, 250});
    afx::pumpMessages();
    EXPECT_EQ(parent.ids.size(), 2u);
}

TEST_F(Messages, EditsTypeSelectLimitAndRefuse) {
    const HWND top = topLevel();
    CEdit edit;
    CWnd parent;
    // The object only borrows the window and gives it back with Detach at the end.
    parent.Attach(top);
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_NUMBER, CRect(0, 0, 100, 20), &parent, 5));
    edit.SetFocus();
    edit.SetLimitText(4);
    // The letter is refused and the four digits fill the limit exactly, so the 5 typed next has no
    // room.
    type(L"12a34");
    CString text;
    edit.GetWindowText(text);
    EXPECT_TRUE(text == L"1234");
    EXPECT_EQ(wc::beepsHeard().size(), 1u);  // the letter
    type(L"5");
    edit.GetWindowText(text);
    EXPECT_TRUE(text == L"1234");
    EXPECT_EQ(wc::beepsHeard().size(), 2u);  // the limit
    // Positions lie between characters: 1 to 3 selects the 2 and the 3, and the backspace below
    // removes both, leaving 14.
    edit.SetSel(1, 3);
    int start, end;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    type(L"\b");
    edit.GetWindowText(text);
    EXPECT_TRUE(text == L"14");
    key(VK_HOME);
    // Home puts the caret at 0; Right with Shift held then stretches the selection to 1 instead of
    // just moving.
    afx::injectKey(VK_SHIFT, true);
    key(VK_RIGHT);
    afx::injectKey(VK_SHIFT, false);
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
    edit.SetReadOnly(TRUE);
    type(L"9");
    edit.GetWindowText(text);
    EXPECT_TRUE(text == L"14");
    // The refused 9 changes nothing; the flag is still set from the earlier typing.
    EXPECT_TRUE(edit.GetModify());
    parent.Detach();
}

TEST_F(Messages, EditCopyAndPasteGoThroughTheClipboard) {
    const HWND top = topLevel();
    const HWND a = child(top, L"Edit", 1, 0, 0, 100, 20, WS_VISIBLE, L"Привет, мир");
    const HWND b = child(top, L"Edit", 2, 0, 30, 100, 20, WS_VISIBLE);
    // Positions 0 to 6 cover the six letters before the comma.
    SendMessageW(a, EM_SETSEL, 0, 6);
    SendMessageW(a, WM_COPY, 0, 0);
    EXPECT_EQ(wc::clipboardText(), L"Привет");
    SetFocus(b);
    // Control must go down before V and stay down past it, or the edit would not see the paste
    // shortcut.
    afx::injectKey(VK_CONTROL, true);
    afx::injectKey('V', true);
    afx::injectKey('V', false);
    afx::injectKey(VK_CONTROL, false);
    afx::pumpMessages();
    CString text;
    CWnd::FromHandle(b)->GetWindowText(text);
    EXPECT_TRUE(text == L"Привет");
}

TEST_F(Messages, BeepsAreRecorded) {
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_EQ(wc::beepsHeard(), (std::vector<UINT>{0x30}));
}

}  // namespace

namespace {

TEST_F(Messages, ANestedLoopRunsIdleActionsAndEndsWhenNothingIsLeft) {
    const HWND top = afxtest::topLevel();
    bool picking = true;
    int loops = 0;
    PostMessageW(top, WM_NULL, 0, 0);
    afx::addIdleAction([] { MessageBeep(1); });
    // Each call of AfxPumpMessage does one piece of work and turns to the idle actions once the
    // queue is empty. The third call clears picking, so the loop stops at its own condition
    // without a fourth call. The action refers to a local variable and must therefore run before
    // the test ends.
    afx::addIdleAction([&] { picking = false; });
    while (picking && AfxPumpMessage()) ++loops;
    EXPECT_FALSE(picking);
    EXPECT_EQ(loops, 3);  // the posted message, then the two actions
    // One beep although the loop went on after it: an idle action runs once and is then dropped.
    EXPECT_EQ(wc::beepsHeard().size(), 1u);
    // With nothing to do the loop ends rather than waits.
    picking = true;
    EXPECT_FALSE(AfxPumpMessage());
}

}  // namespace
