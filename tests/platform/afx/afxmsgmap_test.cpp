/*
 * Sends messages and injected input to windows whose handlers are wired by message maps, and
 * checks which handlers ran, in what order and with what arguments. Each handler appends a short
 * text to a log, and a test compares the whole log, so an extra, missing or misplaced call fails
 * it. The button writes into its parent's log, so one list shows which of the two took a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windowtesting.h"

namespace {

using MessageMaps = afxtest::WindowTest;

constexpr UINT NM_PICK = static_cast<UINT>(-2);

// Every window-message form of the maps, each writing down that it ran.
class EveryHandler : public CWnd {
public:
    std::vector<std::string> log;
    // Has to be set before CreateEx, since OnCreate runs and reads it inside that call.
    bool refuseCreation = false;
    bool commandExTakes = false;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        log.push_back("create " + std::to_string(cs->cx));
        return refuseCreation ? -1 : 0;
    }
    void OnClose() { log.push_back("close"); }
    void OnKillFocus(CWnd* next) { log.push_back(next ? "kill to window" : "kill to none"); }
    void OnShowWindow(BOOL show, UINT) { log.push_back(show ? "show" : "hide"); }
    void OnEnable(BOOL enable) { log.push_back(enable ? "enable" : "disable"); }
    void OnLButtonUp(UINT, CPoint) { log.push_back("up"); }
    void OnRButtonDown(UINT, CPoint) { log.push_back("rdown"); }
    void OnRButtonUp(UINT, CPoint) { log.push_back("rup"); }
    void OnMouseMove(UINT, CPoint p) { log.push_back("move " + std::to_string(p.x)); }
    void OnKeyUp(UINT vk, UINT, UINT) { log.push_back("keyup " + std::to_string(vk)); }
    void OnCaptureChanged(CWnd*) { log.push_back("capture lost"); }
    BOOL OnSetCursor(CWnd*, UINT hit, UINT) {
        log.push_back("cursor " + std::to_string(hit));
        return TRUE;
    }
    // Writes no log entry; the test checks the answer that SendMessage returns instead.
    UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    BOOL OnHelpInfo(HELPINFO* info) {
        log.push_back("help " + std::to_string(info->iCtrlId));
        return TRUE;
    }
    // Answering FALSE sends the command on to the next matching entry, here OnSave for the same id
    // 40.
    BOOL OnSaveEx(UINT id) {
        log.push_back("command ex " + std::to_string(id));
        return commandExTakes;
    }
    void OnSave() { log.push_back("command"); }
    void OnNameKilled() { log.push_back("name killed"); }
    void OnPressed() { log.push_back("pressed"); }
    void OnControl() { log.push_back("control"); }
    DECLARE_MESSAGE_MAP()
};

// The ON_COMMAND_EX entry stands before the ON_COMMAND one for id 40, because entries are tried in
// order and a plain command handler ends the search.
BEGIN_MESSAGE_MAP(EveryHandler, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_KILLFOCUS()
ON_WM_SHOWWINDOW()
ON_WM_ENABLE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYUP()
ON_WM_CAPTURECHANGED()
ON_WM_SETCURSOR()
ON_WM_GETDLGCODE()
ON_WM_HELPINFO()
ON_COMMAND_EX(40, &EveryHandler::OnSaveEx)
ON_COMMAND(40, &EveryHandler::OnSave)
ON_EN_KILLFOCUS(41, &EveryHandler::OnNameKilled)
ON_BN_CLICKED(42, &EveryHandler::OnPressed)
ON_CONTROL(STN_CLICKED, 43, &EveryHandler::OnControl)
END_MESSAGE_MAP()

// Reflected notifications of both kinds.
class PickingButton : public CButton {
public:
    // Borrowed from the parent window; set it before the first click or notification, since the
    // handlers write through it.
    std::vector<std::string>* log = nullptr;

protected:
    void OnClickedHere() { log->push_back("reflected click"); }
    // The value put in result becomes what the parent's WM_NOTIFY send returns.
    void OnPick(NMHDR*, LRESULT* result) {
        log->push_back("reflected pick");
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PickingButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &PickingButton::OnClickedHere)
ON_NOTIFY_REFLECT(NM_PICK, &PickingButton::OnPick)
END_MESSAGE_MAP()

TEST_F(MessageMaps, WindowMessageHandlersGetTheirArguments) {
    EveryHandler w;
    // Created without WS_VISIBLE, so that the later ShowWindow is a real change and reports show.
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_POPUP, 10, 10, 120, 100, nullptr, nullptr));
    EXPECT_EQ(w.log, (std::vector<std::string>{"create 120"}));
    w.log.clear();
    w.ShowWindow(SW_SHOW);
    w.EnableWindow(FALSE);
    w.EnableWindow(TRUE);
    w.SetFocus();
    SetFocus(nullptr);
    w.SetCapture();
    ReleaseCapture();
    EXPECT_EQ(w.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTALLKEYS));
    // The injected point is in screen coordinates: 20 less the window's left edge of 10 gives the
    // client x of 10 in the log.
    afx::injectMouse(WM_MOUSEMOVE, POINT{20, 20});
    afx::injectMouse(WM_RBUTTONDOWN, POINT{20, 20});
    afx::injectMouse(WM_RBUTTONUP, POINT{20, 20});
    afx::injectMouse(WM_LBUTTONUP, POINT{20, 20});
    // SetFocus(nullptr) above took the focus away, and keys go to the focused window.
    w.SetFocus();
    afx::injectKey('Q', false);
    afx::injectKey(VK_F1, true);
    afx::pumpMessages();
    w.SendMessage(WM_CLOSE);
    EXPECT_EQ(w.log, (std::vector<std::string>{"show", "disable", "enable", "kill to none",
                                               "capture lost", "cursor 1", "move 10", "rdown",
                                               "rup", "up", "keyup 81", "help 0", "close"}));
    // The handler did not pass the close on: the window is still there.
    EXPECT_TRUE(IsWindow(w.m_hWnd));
}

TEST_F(MessageMaps, ACreateHandlerThatAnswersMinusOneFailsTheCreation) {
    EveryHandler w;
    w.refuseCreation = true;
    EXPECT_FALSE(w.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_EQ(afx::liveWindowCount(), 0u);
}

TEST_F(MessageMaps, ACommandExHandlerThatDeclinesPassesTheCommandOn) {
    EveryHandler w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    w.log.clear();
    // First pass: the Ex handler logs and declines, so OnSave logs too. Second pass: it takes the
    // command and OnSave stays silent.
    w.SendMessage(WM_COMMAND, 40);
    w.commandExTakes = true;
    w.SendMessage(WM_COMMAND, 40);
    // The low word is the control id and the high word the notification code; both must match the
    // map entry.
    w.SendMessage(WM_COMMAND, MAKEWPARAM(41, EN_KILLFOCUS));
    w.SendMessage(WM_COMMAND, MAKEWPARAM(43, STN_CLICKED));
    EXPECT_EQ(w.log, (std::vector<std::string>{"command ex 40", "command", "command ex 40",
                                               "name killed", "control"}));
}

TEST_F(MessageMaps, ReflectedCommandsAndNotificationsStayWithTheControl) {
    // Declared before the button, so it outlives the button and the log pointer stays good.
    EveryHandler parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    PickingButton button;
    button.log = &parent.log;
    // Id 42 also has an ON_BN_CLICKED entry in the parent; "pressed" missing from the log proves
    // that the reflected handler ended the routing.
    ASSERT_TRUE(button.Create(L"b", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent, 42));
    parent.log.clear();
    button.SendMessage(BM_CLICK);
    NMHDR pick{button.m_hWnd, 42, NM_PICK};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&pick)), 5);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"reflected click", "reflected pick"}));
}

}  // namespace
