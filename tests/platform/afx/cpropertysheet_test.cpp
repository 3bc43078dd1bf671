// Property sheets and form views: pages under tabs that may refuse to be
// left or shown, OK asking the active page, Cancel telling every page; form
// views as child windows that OK and Cancel do not close; the frame and
// caption painted into the window's frame log.
#include <gtest/gtest.h>

#include "afx/afxwin.h"
#include "windowtesting.h"

namespace {

// Tests property sheets and form views built from dialog templates registered in memory. Sheets
// registers two templates under a made-up module handle before each test and removes them
// afterwards; Page loads from that module and logs each call the sheet makes on it. The tests
// change pages, press OK and Cancel, and compare the logs with the sheet's active index. The last
// test reads the window's frame log to see the caption painted.
char gModule;
// The address of gModule serves as a distinct, non-null handle. Registration, lookup and removal
// must all use this same value.
HINSTANCE module() {
    return &gModule;
}

constexpr UINT kFirst = 8101, kSecond = 8102;

class Page : public CPropertyPage {
public:
    // The module must be set before the sheet creates the page, because the template is looked up
    // there by id.
    explicit Page(UINT id) : CPropertyPage(id) { SetTemplateModule(module()); }
    bool refuseLeave = false, refuseShow = false;
    std::vector<std::string> log;
    BOOL OnSetActive() override {
        // Logged before the answer, so a refused call shows in the log as well.
        log.push_back("set");
        return !refuseShow;
    }
    BOOL OnKillActive() override {
        log.push_back("kill");
        return !refuseLeave;
    }
    // Logs without calling the base class, so the log shows just what the sheet asked of the page.
    void OnOK() override { log.push_back("ok"); }
    void OnCancel() override { log.push_back("cancel"); }
};

class Sheets : public afxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (UINT id : {kFirst, kSecond}) {
            AFX_DIALOG_TEMPLATE t;
            t.id = id;
            t.caption = id == kFirst ? L"Основные" : L"Вид";
            // Pages and form views live inside another window, so their templates are children and
            // not popups.
            t.style = WS_CHILD;
            t.cx = id == kFirst ? 150 : 180;
            t.cy = 80;
            t.items = {{L"Edit", L"", 1001, WS_VISIBLE | WS_TABSTOP, 0, 7, 7, 60, 12}};
            AfxRegisterDialogTemplate(module(), t);
        }
    }
    void TearDown() override {
        // Removes both templates, so that the next SetUp can register the same ids afresh.
        AfxUnregisterWindowResources(module());
        WindowTest::TearDown();
    }
};

TEST_F(Sheets, PagesUnderTabsMayRefuseToBeLeftOrShown) {
    // The sheet is given pointers to the pages, so they are declared before it and destroyed after
    // it.
    Page a(kFirst), b(kSecond);
    CPropertySheet sheet(L"Свойства");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // Creating the sheet activates the first page once, before any call to SetActivePage.
    EXPECT_EQ(a.log, std::vector<std::string>{"set"});
    ASSERT_NE(sheet.GetTabControl(), nullptr);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
    // The tab shows the caption of the page's template.
    EXPECT_EQ(a.GetTabText(), CString(L"Основные"));
    EXPECT_EQ(a.GetSheet(), &sheet);
    EXPECT_TRUE(a.GetStyle() & WS_CHILD);
    a.refuseLeave = true;
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    a.refuseLeave = false;
    b.refuseShow = true;
    // Here a agrees to leave but b refuses to be shown, so the sheet must remain on a.
    EXPECT_FALSE(sheet.SetActivePage(&b));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    b.refuseShow = false;
    EXPECT_TRUE(sheet.SetActivePage(&b));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 1);
    EXPECT_TRUE(b.IsWindowVisible());
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_FALSE(sheet.SetActivePage(5));
    // A click on a tab asks the same way.
    b.refuseLeave = true;
    CRect tab;
    // The rectangle is in the tab control's client coordinates and has to be converted to screen
    // coordinates for the injected click.
    sheet.GetTabControl()->GetItemRect(0, &tab);
    POINT p = tab.CenterPoint();
    ::ClientToScreen(sheet.GetTabControl()->GetSafeHwnd(), &p);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    afx::pumpMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.DestroyWindow();
}

TEST_F(Sheets, OkAsksTheActivePageAndCancelTellsEveryPage) {
    Page a(kFirst), b(kSecond);
    CPropertySheet sheet(L"Свойства");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    // DoModal does not return until the sheet closes, so the script is registered first and runs
    // while the sheet is open.
    afx::scriptModal(RUNTIME_CLASS(CPropertySheet), [&](afx::ModalRun&) {
        a.refuseLeave = true;
        // The active page refuses, so this OK leaves the sheet open; the log shows it as a kill
        // with no ok after it. The second OK closes the sheet.
        sheet.SendMessage(WM_COMMAND, IDOK);
        a.refuseLeave = false;
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(a.log, (std::vector<std::string>{"set", "kill", "kill", "ok"}));
    // Page b was never activated, so it has no set entry, yet it is still told about OK.
    EXPECT_EQ(b.log, std::vector<std::string>{"ok"});
    Page c(kFirst);
    CPropertySheet other(L"Свойства");
    other.AddPage(&c);
    afx::scriptModal(RUNTIME_CLASS(CPropertySheet),
                     [&](afx::ModalRun&) { other.SendMessage(WM_COMMAND, IDCANCEL); });
    EXPECT_EQ(other.DoModal(), IDCANCEL);
    // Cancel does not ask whether the page may be left, so there is no kill entry.
    EXPECT_EQ(c.log, (std::vector<std::string>{"set", "cancel"}));
}

TEST_F(Sheets, AFormViewIsAChildThatOkAndCancelDoNotClose) {
    // A CFrameWnd deletes itself when its window is destroyed, so it is made with new and ended by
    // DestroyWindow, without delete.
    auto* frame = new CFrameWnd();
    ASSERT_TRUE(frame->Create(nullptr, L"Вид", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    frame->ShowWindow(SW_SHOW);
    CFormView view(kFirst);
    view.SetTemplateModule(module());
    ASSERT_TRUE(view.Create(frame, CRect(10, 10, 210, 110), 77));
    EXPECT_TRUE(view.GetStyle() & WS_CHILD);
    EXPECT_EQ(view.GetDlgCtrlID(), 77);
    EXPECT_NE(view.GetDlgItem(1001), nullptr);
    view.SendMessage(WM_COMMAND, IDOK);
    view.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(view.IsWindowVisible());
    CFormView missing(4711);
    // No template is registered under 4711, so creation fails.
    EXPECT_FALSE(missing.Create(frame, CRect(0, 0, 10, 10)));
    view.DestroyWindow();
    frame->DestroyWindow();
}

TEST_F(Sheets, TheFrameAndCaptionPaintIntoTheFrameLog) {
    auto* frame = new CFrameWnd();
    ASSERT_TRUE(frame->Create(nullptr, L"Заголовок", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    EXPECT_TRUE(afx::windowFrameLog(frame->GetSafeHwnd()).empty());
    frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    const afx::DcLog log = afx::windowFrameLog(frame->GetSafeHwnd());
    bool caption = false;
    for (const auto& op : log) caption = caption || op.text == L"Заголовок";
    EXPECT_TRUE(caption);
    // A window context adds to the frame log; the next frame painting starts it afresh.
    {
        // The inner scope releases the context before the log is read again.
        CWindowDC dc(frame);
        dc.FillSolidRect(0, 0, 5, 5, RGB(1, 2, 3));
    }
    EXPECT_EQ(afx::windowFrameLog(frame->GetSafeHwnd()).size(), log.size() + 1);
    EXPECT_EQ(frame->SendMessage(WM_NCACTIVATE, TRUE), TRUE);
    // A wParam of 1 asks for the whole frame. The size returns to that of the first painting, so
    // the extra fill is gone and the log was replaced, not extended.
    frame->SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(afx::windowFrameLog(frame->GetSafeHwnd()).size(), log.size());
    frame->DestroyWindow();
}

}  // namespace
