// Tabbed dialogs: numeric edits on pages, changing tabs through the main
// dialog's OK, cancelling without validation, help and tooltips.
#include "tqbase/ctquitabchilddialog.h"
#include "tqbase/ctquitabmaindialog.h"

#include <gtest/gtest.h>

#include "afx/afxmessagebox.h"
#include "afx/afxwinresource.h"
#include "afx/cdataexchange.h"
#include "headless/windowinput.h"
#include "tqbase/ctquinumericdbledit.h"
#include "wincore/program.h"

namespace {

// Only the address of this variable matters: it gives the file a module handle of its own, under
// which the templates are registered and later removed together.
char gModule;
HINSTANCE module() {
    return &gModule;
}

constexpr UINT kMain = 7201, kPageA = 7202, kPageB = 7203;
constexpr int kTab = 1100, kEdit = 1001, kWide = 1002;

// Registers one main dialog with a tab control and three buttons, and two pages with the same
// layout. Both pages can use the same control IDs, because a control is looked up among the
// children of its own page.
void registerTemplates() {
    AFX_DIALOG_TEMPLATE main;
    main.id = kMain;
    main.caption = L"Настройки";
    main.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    main.cx = 220;
    main.cy = 140;
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    main.items = {
        {L"SysTabControl32", L"", kTab, tab, 0, 5, 5, 210, 105},
        {L"Button", L"OK", IDOK, tab | BS_DEFPUSHBUTTON, 0, 50, 118, 50, 14},
        {L"Button", L"Отмена", IDCANCEL, tab, 0, 108, 118, 50, 14},
        {L"Button", L"Справка", 9, tab, 0, 165, 118, 50, 14},
    };
    AfxRegisterDialogTemplate(module(), main);
    for (UINT id : {kPageA, kPageB}) {
        AFX_DIALOG_TEMPLATE page;
        page.id = id;
        // The pages are not given WS_VISIBLE, so it is left to the main dialog to show the active
        // one and hide the other.
        page.style = WS_CHILD;
        page.cx = 200;
        page.cy = 80;
        page.items = {{L"Edit", L"", kEdit, tab | WS_BORDER, 0, 7, 7, 80, 12},
                      {L"Static", L"Ширина", kWide, WS_VISIBLE, 0, 7, 30, 100, 10}};
        AfxRegisterDialogTemplate(module(), page);
    }
}

// A page with one numeric edit that counts the accepted changes. The edit is attached in
// DoDataExchange, which the base OnInitDialog triggers, so it has a window by the time it is set
// up.
class Page : public CTqUiTabChildDialog {
public:
    Page() : CTqUiTabChildDialog(nullptr, module()) {}
    CTqUiNumericDblEdit m_edit;
    int accepted = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CTqUiTabChildDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kEdit, m_edit);
    }
    BOOL OnInitDialog() override {
        // Must come first: until the base call has run the data exchange, m_edit has no window
        // behind it.
        CTqUiTabChildDialog::OnInitDialog();
        // The tests build on these values: the edit starts at 2, accepts 1 to 10, and the name is
        // quoted in the range message.
        m_edit.Set(2, L"Шаг", 2, 1, 10);
        AddEditControl(&m_edit);
        return TRUE;
    }
    void AfterChangeValue(CTqUiNumericEdit*) override { ++accepted; }
};

class Tabs : public CTqUiTabMainDialog {
    DECLARE_DYNAMIC(Tabs)
public:
    Tabs() : CTqUiTabMainDialog(kMain, nullptr, module()) {
        // The pages are declared further down, but members are constructed before the constructor
        // body runs, so their addresses already point to complete objects.
        AddTab(0, L"Первая", kPageA, &a);
        AddTab(1, L"Вторая", kPageB, &b);
    }
    Page a, b;
};
// Supplies the runtime class that onModal uses to pick out this dialog.
IMPLEMENT_DYNAMIC(Tabs, CTqUiTabMainDialog)

struct TabDialogs : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    std::vector<wc::ProgramStart> starts;
    void SetUp() override {
        registerTemplates();
        // The list of shown boxes is global and outlives a test, so boxes from an earlier one
        // would spoil the counts.
        afx::clearShownMessageBoxes();
        wc::setProgramStarter([this](const wc::ProgramStart& s) {
            starts.push_back(s);
            return true;
        });
    }
    void TearDown() override {
        wc::setProgramStarter({});
        AfxUnregisterWindowResources(module());
    }
    // Imitates typing. The focus goes in first, so that a later click elsewhere takes it away from
    // the edit. The modified flag is set last because setting the text of an edit control clears
    // it.
    static void type(CEdit& edit, const wchar_t* text) {
        edit.SetFocus();
        edit.SetWindowText(text);
        edit.SetModify(TRUE);
    }
    // Clicks the middle of a tab header. GetItemRect answers in the tab control's client
    // coordinates, while the click needs screen coordinates, hence the conversion.
    static void clickTab(Tabs& d, int index) {
        CRect r;
        d.GetTabControl()->GetItemRect(index, &r);
        POINT p = r.CenterPoint();
        ::ClientToScreen(d.GetTabControl()->GetSafeHwnd(), &p);
        tqheadless::clickAt(p);
    }
};

TEST_F(TabDialogs, CancellingWithAnInvalidEditShowsNoMessage) {
    Tabs d;
    // The action has to be installed before DoModal, which does not return until the dialog has
    // ended.
    tqheadless::onModal(RUNTIME_CLASS(Tabs), [&](afx::ModalRun&) {
        ASSERT_EQ(d.GetActiveTab(), 0);
        type(d.a.m_edit, L"нет");
        tqheadless::click(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
    EXPECT_EQ(d.a.IsClosing(), 1);
    // The text that is no number was dropped without a message, and the value is still the initial
    // 2.
    EXPECT_DOUBLE_EQ(d.a.m_edit.GetValue(), 2.0);
}

TEST_F(TabDialogs, AnInvalidValueKeepsTheTabAndAGoodOneLetsItChange) {
    Tabs d;
    // Results are carried out of the lambda in local variables, since the windows no longer exist
    // when DoModal has returned.
    int tabAfterRefusal = -1, tabAfterGood = -1;
    bool pageBShown = false;
    int acceptedByGood = 0;
    tqheadless::onModal(RUNTIME_CLASS(Tabs), [&](afx::ModalRun& run) {
        // 50 lies outside 1 to 10, so the tab click must be refused, with the focus and the
        // selected header both put back to the first page.
        type(d.a.m_edit, L"50");
        clickTab(d, 1);
        tabAfterRefusal = d.GetActiveTab();
        EXPECT_EQ(CWnd::GetFocus(), &d.a.m_edit) << "back in the refusing edit";
        EXPECT_EQ(d.GetTabControl()->GetCurSel(), 0);
        type(d.a.m_edit, L"5");
        // A second click at once would be a double click.
        tqheadless::advanceClock(std::chrono::seconds(1));
        // Only the difference counts, so anything accepted before this click does not disturb the
        // result.
        const int acceptedBefore = d.a.accepted;
        clickTab(d, 1);
        acceptedByGood = d.a.accepted - acceptedBefore;
        tabAfterGood = d.GetActiveTab();
        pageBShown = d.b.IsWindowVisible() && !d.a.IsWindowVisible();
        run.end(IDOK);
    });
    d.DoModal();
    EXPECT_EQ(tabAfterRefusal, 0);
    EXPECT_EQ(tabAfterGood, 1);
    EXPECT_TRUE(pageBShown);
    // One box for 50 and none for 5. A second box would mean that the refused value was checked
    // twice, for instance on losing the focus and again on the tab change.
    ASSERT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(afx::shownMessageBoxes()[0].text,
              L"Значение для \"Шаг\" должно быть в диапазоне\nот 1 до 10.");
    EXPECT_DOUBLE_EQ(d.a.m_edit.GetValue(), 5.0);
    // The good value is reported once, although the click both leaves the edit and changes the
    // tab.
    EXPECT_EQ(acceptedByGood, 1);
}

TEST_F(TabDialogs, HelpFollowsTheThemeAndPagesAnswerTooltips) {
    for (const wchar_t* theme : {L"", L"tabs.htm"}) {
        starts.clear();
        Tabs d;
        d.SetHelpTheme(theme);
        ASSERT_TRUE(d.Create(kMain));
        HELPINFO info{};
        EXPECT_EQ(d.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
        EXPECT_EQ(starts.size(), *theme ? 1u : 0u);
        NMTTDISPINFOW tip{};
        tip.hdr.code = TTN_NEEDTEXTW;
        // A tooltip request names its control through idFrom; the page answers with the value of
        // that edit, here 2 written with eight decimals.
        tip.hdr.idFrom = kEdit;
        d.a.SendMessage(WM_NOTIFY, kEdit, reinterpret_cast<LPARAM>(&tip));
        EXPECT_STREQ(tip.lpszText, L"2.00000000");
        // Clearing the structure removes the first answer, so the next check cannot pass on old
        // text. idFrom is now 0, which belongs to no control of the page.
        tip = NMTTDISPINFOW{};
        tip.hdr.code = TTN_NEEDTEXTW;
        d.a.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
        EXPECT_STREQ(tip.lpszText, L"");
        CRect r;
        d.a.GetDlgItem(kWide)->GetWindowRect(&r);
        EXPECT_EQ(d.a.GetControlSizeX(kWide), static_cast<UINT>(r.Width()));
        EXPECT_EQ(d.a.GetControlSizeY(kWide), static_cast<UINT>(r.Height()));
        // No control has this ID, so the size is 0 rather than an error.
        EXPECT_EQ(d.a.GetControlSizeX(4711), 0u);
        // The dialog is modeless and lives for one pass of the loop, so its window is destroyed
        // before the object goes out of scope.
        d.DestroyWindow();
    }
}

}  // namespace
