// The form view and the property page: numeric edits validated on focus
// loss but never on the way to Cancel, Enter, tooltips, help, a refused
// value keeping the user on a page, and the sheet stepping aside for the
// drawing.
#include "tqbase/ctquiformview.h"
#include "tqbase/ctquipropertypage.h"

#include <gtest/gtest.h>

#include "afx/afxmessagebox.h"
#include "afx/afxwinresource.h"
#include "afx/cdataexchange.h"
#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "tqbase/ctquinumericintedit.h"
#include "wincore/program.h"
#include "zrx/ed/zedmainframe.h"

namespace {

char gModuleFormview;
HINSTANCE moduleFormview() {
    return &gModuleFormview;
}

constexpr UINT kView = 7401, kViewNoOk = 7402, kPageA = 7403, kPageB = 7404;
constexpr int kEditFormview = 1001, kOtherFormview = 1002;

// Four templates share the two edits, but only kView also has OK and Cancel. That difference lets
// the tests compare Enter with and without an OK button. They are registered anew for each test
// because TearDown removes them.
void registerTemplates() {
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    for (UINT id : {kView, kViewNoOk, kPageA, kPageB}) {
        AFX_DIALOG_TEMPLATE t;
        t.id = id;
        t.caption = id == kPageA ? L"Основные" : L"Прочие";
        t.style = WS_CHILD;
        t.cx = 160;
        t.cy = 80;
        t.items = {{L"Edit", L"", kEditFormview, tab | WS_BORDER, 0, 7, 7, 60, 12},
                   {L"Edit", L"", kOtherFormview, tab | WS_BORDER, 0, 7, 25, 60, 12}};
        if (id == kView) {
            t.items.push_back({L"Button", L"OK", IDOK, tab, 0, 7, 60, 40, 14});
            t.items.push_back({L"Button", L"Отмена", IDCANCEL, tab, 0, 55, 60, 40, 14});
        }
        AfxRegisterDialogTemplate(moduleFormview(), t);
    }
}

// A form view with one validated edit that records the order of the change callbacks. The
// constructor names the module first, since Create needs it to find the template.
class View : public CTqUiFormView {
public:
    explicit View(UINT id) : CTqUiFormView(id) { SetTemplateModule(moduleFormview()); }
    CTqUiNumericIntEdit m_edit;
    std::vector<std::wstring> events;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CTqUiFormView::DoDataExchange(pDX);
        DDX_Control(pDX, kEditFormview, m_edit);
    }
    // The edit starts at 3 and accepts 1 to 9. AddEditControl hands it to the view, which then
    // validates it when focus leaves. The tests call only Create before they rely on both.
    void OnInitialUpdate() override {
        m_edit.Set(3, L"Число", 1, 9);
        AddEditControl(&m_edit);
    }
    // A value that passes leaves "before", "after" in the list and a refused one "before",
    // "cancel"; an empty list means that no validation was started.
    void BeforeChangeValue(CTqUiNumericEdit*) override { events.push_back(L"before"); }
    void AfterChangeValue(CTqUiNumericEdit*) override { events.push_back(L"after"); }
    void CancelChangeValue(CTqUiNumericEdit*) override { events.push_back(L"cancel"); }
};

class Page : public CTqUiPropertyPage {
public:
    explicit Page(UINT id) : CTqUiPropertyPage(id) { SetTemplateModule(moduleFormview()); }
    CTqUiNumericIntEdit m_edit;
    int accepted = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CTqUiPropertyPage::DoDataExchange(pDX);
        DDX_Control(pDX, kEditFormview, m_edit);
    }
    BOOL OnInitDialog() override {
        // The base call comes first because it runs the data exchange that binds m_edit to its
        // control; the value and the registration follow on a bound edit.
        CTqUiPropertyPage::OnInitDialog();
        m_edit.Set(3, L"Число", 1, 9);
        AddEditControl(&m_edit);
        return TRUE;
    }
    void AfterChangeValue(CTqUiNumericEdit*) override { ++accepted; }
};

// Each test gets a visible frame as parent and a program starter that only records what would have
// been launched.
struct Containers : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* frame = nullptr;
    std::vector<wc::ProgramStart> starts;
    void SetUp() override {
        registerTemplates();
        // Message boxes are recorded in a list that outlives a test, so it is emptied here for the
        // counts to start at zero.
        afx::clearShownMessageBoxes();
        frame = new CFrameWnd();
        ASSERT_TRUE(frame->Create(nullptr, L"Вид", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        frame->ShowWindow(SW_SHOW);
        wc::setProgramStarter([this](const wc::ProgramStart& s) {
            starts.push_back(s);
            return true;
        });
    }
    void TearDown() override {
        // The installed starter captures this fixture, so it must be taken out before the fixture
        // is destroyed.
        wc::setProgramStarter({});
        frame->DestroyWindow();
        AfxUnregisterWindowResources(moduleFormview());
    }
    // Imitates a user's edit. Focus is set first so that moving it away later counts as leaving
    // the edit, and the modified flag is set by hand because SetWindowText does not mark the text
    // as typed.
    static void type(CEdit& edit, const wchar_t* text) {
        edit.SetFocus();
        edit.SetWindowText(text);
        edit.SetModify(TRUE);
    }
};

TEST_F(Containers, AFormViewNeverValidatesOnTheWayToCancel) {
    View v(kView);
    ASSERT_TRUE(v.Create(frame, CRect(0, 0, 300, 200)));
    type(v.m_edit, L"нет");
    // The text is not a number, but focus goes to Cancel, so there must be no callback and no
    // message. Someone who gives up must not be stopped by a bad value.
    v.GetDlgItem(IDCANCEL)->SetFocus();
    EXPECT_TRUE(v.events.empty());
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
    type(v.m_edit, L"нет");
    // The same text with focus going to an ordinary control is validated and refused: one message
    // appears and focus returns to the edit.
    v.GetDlgItem(kOtherFormview)->SetFocus();
    EXPECT_EQ(v.events, (std::vector<std::wstring>{L"before", L"cancel"}));
    EXPECT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(CWnd::GetFocus(), &v.m_edit);
    v.DestroyWindow();
}

TEST_F(Containers, EnterInAFormViewMovesToOkOrOnlyLosesTheKey) {
    View v(kView);
    ASSERT_TRUE(v.Create(frame, CRect(0, 0, 300, 200)));
    type(v.m_edit, L"7");
    // Enter moves focus to OK instead of pressing it, and it is this loss of focus that validates
    // the edit and stores 7.
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(CWnd::GetFocus(), v.GetDlgItem(IDOK));
    EXPECT_EQ(v.events, (std::vector<std::wstring>{L"before", L"after"}));
    EXPECT_EQ(v.m_edit.GetValue(), 7);
    v.DestroyWindow();

    // This template has no OK button, so focus has nowhere to go. The edit keeps it, no validation
    // runs, and the value stays 3 although the text reads 8.
    View bare(kViewNoOk);
    ASSERT_TRUE(bare.Create(frame, CRect(0, 0, 300, 200)));
    type(bare.m_edit, L"8");
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(CWnd::GetFocus(), &bare.m_edit) << "the key is lost";
    EXPECT_TRUE(bare.events.empty());
    EXPECT_EQ(bare.m_edit.GetValue(), 3) << "nothing validated";
    bare.DestroyWindow();
}

TEST_F(Containers, FormViewHelpAndTooltips) {
    View v(kView);
    ASSERT_TRUE(v.Create(frame, CRect(0, 0, 300, 200)));
    v.SendMessage(WM_COMMAND, 9);
    HELPINFO info{};
    // The view reports the help request as handled even though it has no help theme and starts
    // nothing.
    EXPECT_EQ(v.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
    EXPECT_TRUE(starts.empty()) << "no help theme, no help";
    v.SetHelpTheme(L"view.htm");
    v.SendMessage(WM_COMMAND, 9);
    // Once a theme is set, the same command starts exactly one program.
    EXPECT_EQ(starts.size(), 1u);
    NMTTDISPINFOW tip{};
    tip.hdr.code = TTN_NEEDTEXTW;
    v.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(tip.lpszText, L"") << "id 0";
    // The structure is reset so that the text from the first request cannot pass for the answer to
    // the second.
    tip = NMTTDISPINFOW{};
    tip.hdr.code = TTN_NEEDTEXTW;
    tip.hdr.idFrom = kEditFormview;
    v.SendMessage(WM_NOTIFY, kEditFormview, reinterpret_cast<LPARAM>(&tip));
    // For a registered edit the tooltip is its current value, here the 3 set in OnInitialUpdate.
    EXPECT_STREQ(tip.lpszText, L"3");
    v.DestroyWindow();
}

TEST_F(Containers, ARefusedValueKeepsTheUserOnThePropertyPage) {
    Page a(kPageA), b(kPageB);
    CPropertySheet sheet(L"Свойства", frame);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create(frame));
    sheet.ShowWindow(SW_SHOW);
    ASSERT_EQ(sheet.GetActiveIndex(), 0);
    type(a.m_edit, L"12");
    // 12 lies outside 1 to 9, so the page refuses to be left: the call fails, page 0 stays active,
    // focus returns to the edit and one message names the field and its range.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(CWnd::GetFocus(), &a.m_edit);
    ASSERT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(afx::shownMessageBoxes()[0].text,
              L"Значение для \"Число\" должно быть в диапазоне\nот 1 до 9.");
    type(a.m_edit, L"4");
    // Only the difference counts, so callbacks from setting up the page or from the refused
    // attempt cannot upset the check below.
    const int before = a.accepted;
    // With 4 in the edit the page change itself triggers the validation: the value is stored, one
    // change is reported, and then the second page replaces the first.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(a.m_edit.GetValue(), 4);
    EXPECT_EQ(a.accepted, before + 1);
    EXPECT_TRUE(b.IsWindowVisible());
    EXPECT_FALSE(a.IsWindowVisible());
    sheet.DestroyWindow();
}

TEST_F(Containers, APropertyPageNeverValidatesOnTheWayToCancel) {
    Page a(kPageA);
    CPropertySheet sheet(L"Свойства", frame);
    sheet.AddPage(&a);
    ASSERT_TRUE(sheet.Create(frame));
    sheet.ShowWindow(SW_SHOW);
    type(a.m_edit, L"нет");
    const int before = a.accepted;
    // The click takes focus from an edit with bad text. The page must notice that the target is
    // the sheet's Cancel button, which belongs to the sheet and not to the page, and skip
    // validation.
    tqheadless::click(sheet.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
    EXPECT_EQ(a.accepted, before);
    EXPECT_EQ(a.IsCancelling(), 1);
    // Enter in an edit of a page validates it there.
    Page c(kPageA);
    CPropertySheet other(L"Свойства", frame);
    other.AddPage(&c);
    ASSERT_TRUE(other.Create(frame));
    other.ShowWindow(SW_SHOW);
    type(c.m_edit, L"5");
    const int acceptedBefore = c.accepted;
    // Unlike the form view without OK, a page stores the value on Enter: 5 is accepted and
    // reported once.
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(c.m_edit.GetValue(), 5);
    EXPECT_EQ(c.accepted, acceptedBefore + 1);
    other.DestroyWindow();
}

TEST_F(Containers, ThePropertySheetStepsAsideForTheDrawing) {
    Page a(kPageA);
    CPropertySheet sheet(L"Свойства", frame);
    sheet.AddPage(&a);
    ASSERT_TRUE(sheet.Create(frame));
    sheet.ShowWindow(SW_SHOW);
    CWnd* host = zcedGetZcadFrame();
    // The host window is disabled beforehand, as a modal sheet would leave it, so that the next
    // call can be seen to enable it.
    host->EnableWindow(FALSE);
    a.StartAcadCommand();
    EXPECT_FALSE(sheet.IsWindowVisible());
    EXPECT_TRUE(host->IsWindowEnabled());
    // Undoes the start call: the sheet is back and usable, and the host is disabled again. The two
    // calls belong together as a pair.
    a.FinishAcadCommand();
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_TRUE(sheet.IsWindowEnabled());
    EXPECT_FALSE(host->IsWindowEnabled());
    // The host frame is not created by this fixture, so it is enabled again to keep later tests
    // from finding it locked.
    host->EnableWindow(TRUE);
    sheet.DestroyWindow();
}

}  // namespace
