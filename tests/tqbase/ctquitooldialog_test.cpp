// The tool dialog: its caption icons and where they sit, the pin that
// switches auto-hide, collapsing to the caption strip when the host finds
// the mouse gone, and opening without the window manager's library.
#include "tqbase/ctquitooldialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "afx/afxwinresource.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "wincore/program.h"
#include "wincore/sysmetrics.h"
#include "zrx/ed/zedmainframe.h"

namespace {

// A module handle separate from that of other tests, so that removing this file's templates leaves
// theirs alone.
char gModuleTooldialog;
HINSTANCE moduleTooldialog() {
    return &gModuleTooldialog;
}
constexpr UINT kTemplate = 7301;

// Registers a small tool window template and catches program starts, which is how the help icon is
// observed. Tests open dialogs through open(), send non-client messages directly and then read
// either the window rectangle or the log of the drawn frame.
struct ToolDialogs : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    std::vector<wc::ProgramStart> starts;
    void SetUp() override {
        AFX_DIALOG_TEMPLATE t;
        t.id = kTemplate;
        t.caption = L"Инструменты";
        t.style = WS_POPUP | WS_CAPTION;
        t.exStyle = WS_EX_TOOLWINDOW;
        t.x = 100;
        t.y = 60;
        t.cx = 180;
        t.cy = 90;
        t.items = {{L"Static", L"Пикет 12+40", 100, WS_VISIBLE, 0, 7, 7, 120, 10}};
        AfxRegisterDialogTemplate(moduleTooldialog(), t);
        wc::setProgramStarter([this](const wc::ProgramStart& s) {
            starts.push_back(s);
            return true;
        });
    }
    void TearDown() override {
        wc::setProgramStarter({});
        AfxUnregisterWindowResources(moduleTooldialog());
    }
    static void open(CTqUiToolDialog& d) {
        // Set before Create, because the template is registered under this module and has to be
        // found there.
        d.m_hResourceInstance = moduleTooldialog();
        ASSERT_TRUE(d.Create(kTemplate));
        d.ShowWindow(SW_SHOW);
    }
    // Non-client mouse messages carry screen coordinates, packed as two 16-bit halves. PinRect()
    // and HelpRect() can be passed in as they are.
    static LPARAM screen(POINT p) { return MAKELPARAM(p.x, p.y); }
    // Collects the left edges of the icons from the frame's drawing log, in drawing order and
    // relative to the window, so they compare directly with its width.
    static std::vector<LONG> iconLefts(HWND h) {
        std::vector<LONG> out;
        for (const auto& op : afx::windowFrameLog(h))
            if (op.kind == afx::DcOpKind::kDrawState) out.push_back(op.rect.left);
        return out;
    }
};

TEST_F(ToolDialogs, OpensWithoutTheWindowManagerAndLooksItUpOnce) {
    CTqUiToolDialog first, second;
    open(first);
    open(second);
    EXPECT_EQ(first.CaptionImages().GetImageCount(), 3);
    // Two dialogs were opened but the lookup count stays at one: the second uses the result of the
    // first.
    EXPECT_EQ(tqbase::windowManagerLookups(), 1);
    CRect window;
    first.GetWindowRect(&window);
    // Taken as the dialog starts, before it is placed.
    EXPECT_EQ(first.GetFullRect().Width(), window.Width());
    EXPECT_EQ(first.GetFullRect().Height(), window.Height());
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(ToolDialogs, WithoutAHelpThemeThePinSitsNineteenPixelsFurtherRight) {
    CTqUiToolDialog helped, plain;
    helped.SetHelpTheme(L"tools.htm");
    open(helped);
    open(plain);
    // A region value of 1 asks for the whole frame to be repainted, which fills the log that
    // iconLefts reads.
    helped.SendMessage(WM_NCPAINT, 1);
    plain.SendMessage(WM_NCPAINT, 1);
    CRect window;
    plain.GetWindowRect(&window);
    // The space taken by the small close button and the border. Icons are placed leftwards from
    // there: the slot at 22 holds help if there is a theme, otherwise the pin, and with help the
    // pin moves to 41, hence 41 - 22 = 19.
    const int b = GetSystemMetrics(SM_CXSMSIZE) + GetSystemMetrics(SM_CXBORDER);
    EXPECT_EQ(iconLefts(helped.GetSafeHwnd()),
              (std::vector<LONG>{window.Width() - b - 41, window.Width() - b - 22}))
        << "pin, then help";
    EXPECT_EQ(iconLefts(plain.GetSafeHwnd()), std::vector<LONG>{window.Width() - b - 22});
    // Both windows come from one template at the same position, so the difference in screen
    // coordinates is due to the help icon alone.
    EXPECT_EQ(plain.PinRect().left - helped.PinRect().left, 19);
    // A click on the help icon opens the topic.
    const POINT help = helped.HelpRect().CenterPoint();
    // The hit code is just the caption; the dialog tells the icons apart by the point. The pin
    // must stay as it was, which is checked below.
    helped.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, screen(help));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments.back(), L"index.html?tools.htm");
    EXPECT_FALSE(helped.IsAutoHide());
    helped.DestroyWindow();
    plain.DestroyWindow();
}

TEST_F(ToolDialogs, WithThePinDownLeavingCollapsesToTheStripAndTheMouseBringsItBack) {
    CTqUiToolDialog d;
    open(d);
    CRect full;
    d.GetWindowRect(&full);
    // Taken while the window has its full size.
    const POINT pin = d.PinRect().CenterPoint();
    d.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, screen(pin));
    ASSERT_TRUE(d.IsAutoHide());
    // Makes the dialog active first. An inactive one answers 0 to the focus question whatever the
    // mouse does, as the later check shows.
    d.SendMessage(WM_NCACTIVATE, TRUE);
    ASSERT_TRUE(d.IsActive());
    // The mouse over the window: the dialog keeps the focus.
    SetCursorPos(full.CenterPoint().x, full.CenterPoint().y);
    EXPECT_EQ(d.SendMessage(WM_ZCAD_KEEPFOCUS), 1);
    // Gone to the drawing: the focus goes to the host, the window to the strip.
    SetCursorPos(full.right + 200, full.bottom + 200);
    EXPECT_EQ(d.SendMessage(WM_ZCAD_KEEPFOCUS), 0);
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(CWnd::GetFocus(), zcedGetZcadFrame());
    CRect strip;
    d.GetWindowRect(&strip);
    // The strip keeps the top and right edges and is 300 pixels wide: with a right edge at 500 it
    // would start at 200. Its height is the small caption plus 15.
    EXPECT_EQ(strip, CRect(full.right - 300, full.top, full.right,
                           full.top + GetSystemMetrics(SM_CYSMCAPTION) + 15));
    // The full rectangle must survive the collapse, since it is what the window returns to.
    EXPECT_EQ(d.GetFullRect(), full);
    EXPECT_EQ(d.SendMessage(WM_ZCAD_KEEPFOCUS), 0) << "inactive: nothing more";
    // A mouse move over the strip's own frame is enough to restore both size and activity; no
    // click is needed.
    d.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, screen(strip.CenterPoint()));
    CRect back;
    d.GetWindowRect(&back);
    EXPECT_EQ(back, full);
    EXPECT_TRUE(d.IsActive());
    d.DestroyWindow();
}

TEST_F(ToolDialogs, TwoPinClicksRestoreTheNormalBehaviour) {
    CTqUiToolDialog d;
    open(d);
    CRect full;
    d.GetWindowRect(&full);
    const POINT pin = d.PinRect().CenterPoint();
    d.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, screen(pin));
    // The same point still hits the pin, as switching auto-hide on does not move the window by
    // itself. Sent directly, the two presses cannot turn into a double click.
    d.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, screen(pin));
    EXPECT_FALSE(d.IsAutoHide());
    // Without this the dialog would count as inactive and the unchanged size below would prove
    // nothing about the pin.
    d.SendMessage(WM_NCACTIVATE, TRUE);
    SetCursorPos(full.right + 200, full.bottom + 200);
    EXPECT_EQ(d.SendMessage(WM_ZCAD_KEEPFOCUS), 0);
    CRect after;
    d.GetWindowRect(&after);
    EXPECT_EQ(after, full) << "only the focus goes back to the host";
    d.DestroyWindow();
}

TEST_F(ToolDialogs, CaptionPicturesInBothPinStates) {
    CTqUiToolDialog d;
    d.SetHelpTheme(L"tools.htm");
    open(d);
    CRect window;
    d.GetWindowRect(&window);
    for (const char* name : {"tool_dialog_pin_up.png", "tool_dialog_pin_down.png"}) {
        // The first pass draws the pin up. SetAutoHide at the end of the loop prepares the second,
        // so the order of the names matches the states.
        d.SendMessage(WM_NCPAINT, 1);
        const afx::DcLog log = afx::windowFrameLog(d.GetSafeHwnd());
        ASSERT_FALSE(log.empty());
        std::string error;
        // Only the top 40 rows are rendered, enough to show the caption.
        const std::string png = tqheadless::renderDcPng(log, window.Width(), 40, error);
        ASSERT_FALSE(png.empty()) << error;
        // Binary mode keeps the PNG bytes unchanged. The temporary stream closes the file at the
        // end of the statement.
        std::ofstream(std::filesystem::current_path() / name, std::ios::binary) << png;
        d.SetAutoHide(1);
    }
    // The pin's picture differs between the states.
    d.SetAutoHide(0);
    // No repaint is requested here, so SetAutoHide itself has to redraw the frame for the log to
    // show the new state.
    const auto up = afx::windowFrameLog(d.GetSafeHwnd());
    d.SetAutoHide(1);
    const auto down = afx::windowFrameLog(d.GetSafeHwnd());
    // Returns the first picture drawn, which is the pin, because help is drawn after it. No
    // picture gives an empty list.
    auto pinPicture = [](const afx::DcLog& log) {
        for (const auto& op : log)
            if (op.kind == afx::DcOpKind::kDrawState && op.picture) return op.picture->pixels;
        return std::vector<DWORD>{};
    };
    // Guards the comparison below: an empty list would also differ from a real picture.
    EXPECT_FALSE(pinPicture(up).empty());
    EXPECT_NE(pinPicture(up), pinPicture(down));
    d.DestroyWindow();
}

}  // namespace
