// The dialog base: Enter and focus loss around registered numeric edits,
// Cancel without validation, help, tooltips, named data, the modal scope
// over registered frames and handing the drawing to the user.
#include "tqbase/ctquidialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "afx/afxmessagebox.h"
#include "afx/afxwinresource.h"
#include "afx/cdataexchange.h"
#include "afx/cframewnd.h"
#include "tqbase/ctquibitmapbutton.h"
#include "tqbase/ctquinumericdbledit.h"
#include "tqbase/tqbsfunctions.h"
#include "tqbasetesting.h"
#include "headless/windowinput.h"
#include "wincore/program.h"
#include "wincore/registry.h"

namespace {

namespace fs = std::filesystem;

// Runs a small dialog with a numeric edit, a bitmap button, a plain edit and OK, Cancel and help
// buttons, and checks how the dialog base treats Enter, focus, help, tooltips and stored values.
// Modal tests set a handler with onModal first, since DoModal does not return until the dialog has
// ended; the handler acts as the user. The dialog logs its value hooks in events, and the fixture
// intercepts program starts and redirects the registry to a temporary directory. The address of
// this variable is the module handle under which the template is registered.
char gModuleDialog;
HINSTANCE moduleDialog() {
    return &gModuleDialog;
}

constexpr UINT kTemplate = 7101;
constexpr int kEdit = 1001;
constexpr int kButton = 1002;
constexpr int kPlain = 1003;
constexpr int kHelp = 9;

// The extra style lets one test register the same dialog as a child window. A template already
// registered has to be removed first, as that test does.
void registerTemplate(DWORD extraStyle = 0) {
    AFX_DIALOG_TEMPLATE t;
    t.id = kTemplate;
    t.caption = L"Параметры";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | extraStyle;
    t.cx = 200;
    t.cy = 90;
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    t.items = {
        {L"Edit", L"", kEdit, tab | WS_BORDER, 0, 7, 7, 80, 12},
        {L"Button", L"Пикет", kButton, tab, 0, 100, 7, 60, 14},
        {L"Edit", L"", kPlain, tab | WS_BORDER, 0, 7, 27, 80, 12},
        {L"Button", L"OK", IDOK, tab | BS_DEFPUSHBUTTON, 0, 7, 70, 50, 14},
        {L"Button", L"Отмена", IDCANCEL, tab, 0, 70, 70, 50, 14},
        {L"Button", L"Справка", kHelp, tab, 0, 133, 70, 50, 14},
    };
    AfxRegisterDialogTemplate(moduleDialog(), t);
}

class TestDialog : public CTqUiDialog {
    DECLARE_DYNAMIC(TestDialog)
public:
    TestDialog() : CTqUiDialog(kTemplate, nullptr, moduleDialog()) {}
    CTqUiNumericDblEdit m_edit;
    CTqUiBitmapButton m_button;
    CEdit m_plain;
    std::vector<std::wstring> events;
    CString extraTip;
    std::vector<int> tipIds;

    using CTqUiDialog::GetNumericEditCtrl;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CTqUiDialog::DoDataExchange(pDX);
        // Attaches the member objects to the dialog's controls. This happens while the base's
        // OnInitDialog runs, so the members have windows when the derived part continues.
        DDX_Control(pDX, kEdit, m_edit);
        DDX_Control(pDX, kButton, m_button);
        DDX_Control(pDX, kPlain, m_plain);
    }
    BOOL OnInitDialog() override {
        // Has to come first: the lines below use m_edit as a control that is already attached.
        CTqUiDialog::OnInitDialog();
        // Starts the value at 5 with the range 0 to 100, and the name appears in the range
        // message. Tests that expect an unchanged value look for this 5.
        m_edit.Set(5, L"Длина", 2, 0, 100);
        AddEditControl(&m_edit);
        // Registers an edit that is not numeric, so the tests can show that it gets neither a
        // numeric lookup result nor a tooltip.
        AddEditControl(&m_plain);
        return TRUE;
    }
    // The three hooks log their order. An accepted change gives before and after, a refused one
    // before and cancel, and a change that was not examined gives nothing.
    void BeforeChangeValue(CTqUiNumericEdit*) override { events.push_back(L"before"); }
    void AfterChangeValue(CTqUiNumericEdit*) override { events.push_back(L"after"); }
    void CancelChangeValue(CTqUiNumericEdit*) override { events.push_back(L"cancel"); }
    // Notes each id it is asked for, and replaces the text just when a test has set extraTip, so
    // the base's own text can be checked too.
    void OnToolTip(int id, CString& text) override {
        tipIds.push_back(id);
        if (!extraTip.IsEmpty()) text = extraTip;
    }
};
IMPLEMENT_DYNAMIC(TestDialog, CTqUiDialog)

struct Dialogs : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    std::vector<wc::ProgramStart> starts;
    fs::path registry;
    void SetUp() override {
        registerTemplate();
        afx::clearShownMessageBoxes();
        // Catches program starts in place of running them. Returning true reports success, so the
        // caller goes on as if the help viewer had opened.
        wc::setProgramStarter([this](const wc::ProgramStart& s) {
            starts.push_back(s);
            return true;
        });
        // The process id keeps test processes that run at the same time out of each other's
        // registry files.
        registry = fs::temp_directory_path() / ("tqbase-dialogs-" + std::to_string(::getpid()));
        fs::remove_all(registry);
        wc::Registry::setRoot(registry.wstring());
    }
    void TearDown() override {
        // The starter holds a pointer to this fixture, so it must be removed before the fixture is
        // gone.
        wc::setProgramStarter({});
        AfxUnregisterWindowResources(moduleDialog());
        fs::remove_all(registry);
    }
    static void type(CEdit& edit, const wchar_t* text) {
        edit.SetWindowText(text);
        // Setting the text from code clears the edit's modified flag. Setting it again makes the
        // text count as typed by the user, which the dialog then has to validate.
        edit.SetModify(TRUE);
    }
};

TEST_F(Dialogs, EnterInANumericEditMovesToOkAndASecondEnterCloses) {
    TestDialog d;
    bool openAfterFirst = false;
    tqheadless::onModal(RUNTIME_CLASS(TestDialog), [&](afx::ModalRun&) {
        d.m_edit.SetFocus();
        type(d.m_edit, L"12.5");
        // The first Enter takes over the typed value and moves the focus to OK, leaving the dialog
        // open. The second then presses OK.
        tqheadless::pressKey(VK_RETURN);
        openAfterFirst = d.GetSafeHwnd() && d.IsWindowVisible();
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDOK));
        tqheadless::pressKey(VK_RETURN);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(openAfterFirst) << "the first Enter does not close";
    EXPECT_DOUBLE_EQ(d.m_edit.GetValue(), 12.5);
    // Closing with OK does not announce the same value a second time.
    EXPECT_EQ(d.events, (std::vector<std::wstring>{L"before", L"after"}));
}

TEST_F(Dialogs, LeavingAnInvalidEditForAnotherControlRefusesIt) {
    TestDialog d;
    tqheadless::onModal(RUNTIME_CLASS(TestDialog), [&](afx::ModalRun& run) {
        d.m_edit.SetFocus();
        type(d.m_edit, L"500");
        d.m_plain.SetFocus();
        // 500 is above the limit of 100, so the change is refused with a message and the value
        // stays 5.
        EXPECT_EQ(CWnd::GetFocus(), &d.m_edit) << "the refusing edit takes the focus back";
        run.end(IDCANCEL);
    });
    d.DoModal();
    EXPECT_EQ(d.events, (std::vector<std::wstring>{L"before", L"cancel"}));
    ASSERT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(afx::shownMessageBoxes()[0].text,
              L"Значение для \"Длина\" должно быть в диапазоне\nот 0 до 100.");
    EXPECT_DOUBLE_EQ(d.m_edit.GetValue(), 5.0);
}

TEST_F(Dialogs, CancelWithAnInvalidTextClosesWithoutAMessage) {
    TestDialog d;
    tqheadless::onModal(RUNTIME_CLASS(TestDialog), [&](afx::ModalRun&) {
        d.m_edit.SetFocus();
        type(d.m_edit, L"abc");
        // The click takes the focus away from an edit with an invalid text. That would normally
        // validate it, but the dialog must see that the focus is going to Cancel.
        tqheadless::click(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
    EXPECT_TRUE(d.events.empty()) << "neither validated nor notified";
    EXPECT_EQ(d.IsClosing(), 1);
}

TEST_F(Dialogs, EnterInAnEmbeddedDialogDoesNothing) {
    // The fixture has already registered the ordinary template under this id; it is replaced by
    // one with the child style.
    AfxUnregisterWindowResources(moduleDialog());
    registerTemplate(WS_CHILD);
    auto* frame = new CFrameWnd();
    ASSERT_TRUE(frame->Create(nullptr, L"F"));
    TestDialog d;
    ASSERT_TRUE(d.Create(kTemplate, frame));
    d.m_edit.SetFocus();
    type(d.m_edit, L"7");
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(CWnd::GetFocus(), &d.m_edit);
    EXPECT_TRUE(d.events.empty());
    // Enter neither moves the focus nor takes over the typed 7, so the value is still the initial
    // 5.
    EXPECT_DOUBLE_EQ(d.m_edit.GetValue(), 5.0);
    d.DestroyWindow();
    frame->DestroyWindow();
}

TEST_F(Dialogs, HelpButtonAndF1FollowTheHelpTheme) {
    for (const wchar_t* theme : {L"", L"dialogs.htm"}) {
        // The starter appends to one list for the whole test, so each pass has to begin with an
        // empty one.
        starts.clear();
        TestDialog d;
        d.SetHelpTheme(theme);
        bool enabled = false;
        LRESULT answer = 0;
        tqheadless::onModal(RUNTIME_CLASS(TestDialog), [&](afx::ModalRun&) {
            enabled = d.GetDlgItem(kHelp)->IsWindowEnabled();
            HELPINFO info{};
            answer = d.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            // Sends the command directly, which also reaches the handler when the button is
            // disabled. Without a theme the handler itself must therefore start nothing.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(kHelp, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(kHelp)->GetSafeHwnd()));
        });
        d.DoModal();
        EXPECT_EQ(answer, TRUE) << "F1 never reaches the host's help";
        if (*theme) {
            EXPECT_TRUE(enabled);
            ASSERT_EQ(starts.size(), 2u) << "F1 and the button";
            EXPECT_EQ(starts[0].arguments.back(), L"index.html?dialogs.htm");
        } else {
            EXPECT_FALSE(enabled);
            EXPECT_TRUE(starts.empty());
        }
    }
}

TEST_F(Dialogs, TooltipsOfEditsButtonsAndLongTexts) {
    TestDialog d;
    ASSERT_TRUE(d.Create(kTemplate));
    d.m_edit.SetValue(12.25);
    NMTTDISPINFOW tip{};
    // Plays the part of a tooltip control asking for its text. The field is filled with #
    // beforehand so that a later check can show which characters were written.
    auto ask = [&](UINT_PTR idFrom, UINT flags) {
        tip = NMTTDISPINFOW{};
        tip.hdr.code = TTN_NEEDTEXTW;
        tip.hdr.idFrom = idFrom;
        tip.uFlags = flags;
        std::fill(std::begin(tip.szText), std::end(tip.szText), L'#');
        d.SendMessage(WM_NOTIFY, idFrom, reinterpret_cast<LPARAM>(&tip));
    };
    ask(kEdit, 0);
    EXPECT_STREQ(tip.lpszText, L"12.25000000");
    // With TTF_IDISHWND the notification carries a window handle in place of an id. The hook still
    // receives the control id, as the recorded kButton shows.
    ask(reinterpret_cast<UINT_PTR>(d.m_button.GetSafeHwnd()), TTF_IDISHWND);
    EXPECT_STREQ(tip.lpszText, L"Пикет") << "a bitmap button's caption is its tooltip";
    ask(kPlain, 0);
    EXPECT_STREQ(tip.lpszText, L"") << "a registered plain edit has none";
    ask(0, 0);
    EXPECT_STREQ(tip.lpszText, L"");
    EXPECT_EQ(d.tipIds, (std::vector<int>{kEdit, kButton, kPlain, 0})) << "the hook hears every id";
    // A text too long for the notification's field is handed over whole,
    // and nothing is written past the field.
    std::wstring longText(150, L'ж');
    // The field holds 80 characters, so 150 do not fit. lpszText then points to a buffer
    // elsewhere, and the field gets just a terminator, leaving the # behind it untouched.
    d.extraTip = longText.c_str();
    ask(kEdit, 0);
    EXPECT_EQ(std::wstring(tip.lpszText), longText);
    EXPECT_NE(tip.lpszText, tip.szText);
    EXPECT_EQ(tip.szText[0], L'\0');
    EXPECT_EQ(tip.szText[1], L'#');
    // The largest text that still fits: 79 characters and the terminator fill the 80 places, so
    // the field itself is used.
    std::wstring exactly79(79, L'я');
    d.extraTip = exactly79.c_str();
    ask(kEdit, 0);
    EXPECT_EQ(tip.lpszText, tip.szText);
    EXPECT_EQ(std::wstring(tip.szText), exactly79);
    d.DestroyWindow();
}

TEST_F(Dialogs, NumericEditsAreFoundByIdAndWindow) {
    TestDialog d;
    ASSERT_TRUE(d.Create(kTemplate));
    EXPECT_EQ(d.GetNumericEditCtrl(kEdit), &d.m_edit);
    // The lookup accepts an id or a window pointer. Controls that are not numeric edits and ids
    // that do not exist give null, so callers must test the result.
    EXPECT_EQ(d.GetNumericEditCtrl(&d.m_edit), &d.m_edit);
    EXPECT_EQ(d.GetNumericEditCtrl(kPlain), nullptr) << "registered but no numeric edit";
    EXPECT_EQ(d.GetNumericEditCtrl(kButton), nullptr);
    EXPECT_EQ(d.GetNumericEditCtrl(4711u), nullptr);
    EXPECT_FALSE(d.m_edit.ToolTipsEnabled());
    EXPECT_EQ(d.SendMessage(WM_ZCAD_KEEPFOCUS), 0);
    d.DestroyWindow();
}

TEST_F(Dialogs, DialogDataKeepsRealsWithEightDecimals) {
    TestDialog d;
    d.SetDialogName(L"TqBase-TestDialog");
    EXPECT_EQ(d.GetDialogKey(), CString(L"Software\\dozuv\\Dialogs\\TqBase-TestDialog"));
    ASSERT_TRUE(d.SetDialogData(L"Шаг", 0.5));
    ASSERT_TRUE(d.SetDialogData(L"Имя", L"Ось 1"));
    ASSERT_TRUE(d.SetDialogData(L"Число", -3));
    // The explicit DWORD selects the unsigned overload; a plain literal would be stored as an int.
    ASSERT_TRUE(d.SetDialogData(L"Флаги", DWORD{0xF00D}));
    double real = 0;
    ASSERT_TRUE(d.GetDialogData(L"Шаг", real));
    EXPECT_EQ(real, 0.5);
    CString text;
    ASSERT_TRUE(d.GetDialogData(L"Шаг", text));
    // A real is stored as text with eight decimals, so it can also be read as a string. 0.5
    // survives this exactly, which is why the test may compare without a tolerance.
    EXPECT_EQ(text, CString(L"0.50000000"));
    ASSERT_TRUE(d.GetDialogData(L"Имя", text));
    EXPECT_EQ(text, CString(L"Ось 1"));
    int integer = 0;
    ASSERT_TRUE(d.GetDialogData(L"Число", integer));
    EXPECT_EQ(integer, -3);
    DWORD flags = 0;
    ASSERT_TRUE(d.GetDialogData(L"Флаги", flags));
    EXPECT_EQ(flags, 0xF00Du);
    // A value that is not there leaves the argument alone.
    double missing = 7.25;
    EXPECT_FALSE(d.GetDialogData(L"Нет", missing));
    EXPECT_EQ(missing, 7.25);
    // Another dialog name is another store; the same name after a restart is the same.
    TestDialog other;
    other.SetDialogName(L"TqBase-Other");
    EXPECT_FALSE(other.GetDialogData(L"Шаг", missing));
    // Rereads the stored data, so the next dialog finds what was saved and not what was still in
    // memory.
    wc::Registry::reload();
    TestDialog again;
    again.SetDialogName(L"TqBase-TestDialog");
    ASSERT_TRUE(again.GetDialogData(L"Шаг", real));
    EXPECT_EQ(real, 0.5);
    // A text that is not a number reads as 0.
    ASSERT_TRUE(d.SetDialogData(L"Текст", L"нет числа"));
    ASSERT_TRUE(d.GetDialogData(L"Текст", real));
    EXPECT_EQ(real, 0.0);
}

struct DialogFrames : Dialogs {
    CFrameWnd* frame = nullptr;
    void SetUp() override {
        Dialogs::SetUp();
        // The list of modal state calls outlives a single test, so entries from earlier ones are
        // dropped before counting.
        afx::clearModalStateCalls();
        frame = new CFrameWnd();
        ASSERT_TRUE(frame->Create(nullptr, L"Палитра"));
        tqbsRegisterFrameWnd(frame);
    }
    void TearDown() override {
        // The frame is unregistered while it still exists, so that the list of registered frames
        // does not keep a pointer to a deleted one.
        tqbsUnregisterFrameWnd(frame);
        frame->DestroyWindow();
        Dialogs::TearDown();
    }
    // Counts the calls for this frame alone, either those that begin the modal state or those that
    // end it; each match adds 1.
    int calls(bool begin) const {
        int n = 0;
        for (const auto& c : afx::modalStateCalls())
            n += c.frame == frame->GetSafeHwnd() && c.begin == begin;
        return n;
    }
};

TEST_F(DialogFrames, NestedDialogsDisableTheRegisteredFramesOnce) {
    TestDialog outer, inner;
    bool disabledInside = false;
    // Starting from -1 tells a handler that did not run from one that counted 0.
    int beginsInside = -1, endsAfterInner = -1;
    tqheadless::onModal(RUNTIME_CLASS(TestDialog), [&](afx::ModalRun& run) {
        // Set from inside the outer dialog's handler, so it serves the inner dialog that is
        // started next.
        tqheadless::onModal(RUNTIME_CLASS(TestDialog), [&](afx::ModalRun& r) {
            disabledInside = !frame->IsWindowEnabled();
            beginsInside = calls(true);
            r.end(IDOK);
        });
        EXPECT_EQ(inner.DoModal(), IDOK);
        endsAfterInner = calls(false);
        run.end(IDCANCEL);
    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_TRUE(disabledInside);
    // Two dialogs are open at this point but the frame was disabled once. The inner dialog ends
    // without enabling it, and the outer one does so when it closes.
    EXPECT_EQ(beginsInside, 1);
    EXPECT_EQ(endsAfterInner, 0) << "enabled only after the outer dialog";
    EXPECT_EQ(calls(false), 1);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

struct AcadCommands : tqbasetest::LoadedBase {
    tqheadless::ScopedWindowSystem windows;
    static int tileMode() {
        resbuf rb{};
        EXPECT_EQ(zcedGetVar(L"TILEMODE", &rb), RTNORM);
        return rb.resval.rint;
    }
    static void setTileMode(int v) {
        resbuf rb{};
        // The type must match the field that is filled: RTSHORT goes with rint.
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(v);
        ASSERT_EQ(zcedSetVar(L"TILEMODE", &rb), RTNORM);
    }
};

TEST_F(AcadCommands, StartSwitchesPaperSpaceToModelSpaceAndFinishSwitchesBack) {
    // This fixture does not share the one above, so the test registers its template itself and
    // removes it at the end.
    registerTemplate();
    TestDialog d;
    ASSERT_TRUE(d.Create(kTemplate));
    d.ShowWindow(SW_SHOW);
    setTileMode(0);
    // Empties the transcript, so the prompt found later was written by the calls in between.
    zcedCommandLine().clearTranscript();
    d.StartAcadCommand(1);
    EXPECT_EQ(tileMode(), 1);
    // Start remembers the 0 it found before switching to 1, and Finish uses it to return.
    // Afterwards the saved value is 1, which means there is nothing to restore.
    EXPECT_EQ(d.SavedTileMode(), 0);
    EXPECT_FALSE(d.IsWindowVisible()) << "hidden while the user works in the drawing";
    d.FinishAcadCommand(1);
    EXPECT_EQ(tileMode(), 0);
    EXPECT_EQ(d.SavedTileMode(), 1);
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_NE(zcedCommandLine().transcript().find(L"Command: "), std::wstring::npos);
    // Finishing without the switch back stays in model space and forgets.
    d.StartAcadCommand(1);
    // The drawing was back in paper space, so Start switched again. With 0, Finish leaves model
    // space active and still resets the saved value, so a later Finish cannot restore an outdated
    // one.
    d.FinishAcadCommand(0);
    EXPECT_EQ(tileMode(), 1);
    EXPECT_EQ(d.SavedTileMode(), 1);
    // Without the switch, paper space stays.
    setTileMode(0);
    d.StartAcadCommand(0);
    EXPECT_EQ(tileMode(), 0);
    // Start was told not to switch and the mode stayed 0, so even a Finish that may switch back
    // leaves it alone.
    d.FinishAcadCommand(1);
    EXPECT_EQ(tileMode(), 0);
    d.DestroyWindow();
    AfxUnregisterWindowResources(moduleDialog());
}

}  // namespace
