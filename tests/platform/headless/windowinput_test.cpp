/*
 * Drives dialogs, windows, timers and system pickers through a headless window system, with no
 * screen and no user. A test queues its script or answer first and then makes the modal call,
 * which plays it and returns the result. The fixture registers one form template under its own
 * module handle and makes that module current, so that CFormDialog finds the template by id.
 * Scripts run inside DoModal and act on live controls, while the checks after it look at the
 * members that data exchange filled.
 */
#include <gtest/gtest.h>

#include "afx/afxwin.h"
#include "headless/windowinput.h"

namespace {

// Only the address is used: it is a module handle that no other module can share.
char gModuleWindowinput;
constexpr UINT IDD_FORM = 700;
constexpr int IDC_TEXT = 10;
constexpr int IDC_CHECK = 11;
constexpr int IDC_RADIO = 12;

class CFormDialog : public CDialog {
    DECLARE_DYNAMIC(CFormDialog)
public:
    CFormDialog() : CDialog(IDD_FORM) {}
    CString text;
    int check = 0;
    int radio = 0;
    bool initialised = false;

protected:
    BOOL OnInitDialog() override {
        initialised = true;
        return CDialog::OnInitDialog();
    }
    // The same calls fill the controls when the dialog opens and read them back on OK; Cancel
    // skips the reading.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_TEXT, text);
        DDX_Check(pDX, IDC_CHECK, check);
        // Stores the zero-based index inside the group that starts at IDC_RADIO, so the second
        // button gives 1.
        DDX_Radio(pDX, IDC_RADIO, radio);
    }
};
IMPLEMENT_DYNAMIC(CFormDialog, CDialog)

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        AFX_DIALOG_TEMPLATE t;
        t.id = IDD_FORM;
        t.caption = L"Форма";
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 150;
        t.cy = 100;
        const DWORD tab = WS_VISIBLE | WS_TABSTOP;
        // The order of the items is the tab order. WS_GROUP opens a group that runs to the next
        // item with WS_GROUP, so the two radio buttons belong together. The second one has no tab
        // stop and is reached by arrow keys or a click.
        t.items = {
            {L"Edit", L"", IDC_TEXT, tab | WS_BORDER, 0, 5, 5, 100, 12},
            {L"Button", L"Флаг", IDC_CHECK, tab | BS_AUTOCHECKBOX, 0, 5, 20, 100, 10},
            {L"Button", L"А", IDC_RADIO, tab | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 35, 50, 10},
            {L"Button", L"Б", IDC_RADIO + 1, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 45, 50, 10},
            {L"Button", L"OK", IDOK, tab | WS_GROUP | BS_DEFPUSHBUTTON, 0, 40, 80, 50, 14},
            {L"Button", L"Отмена", IDCANCEL, tab, 0, 95, 80, 50, 14},
        };
        AfxRegisterDialogTemplate(&gModuleWindowinput, t);
        previous = AfxGetResourceHandle();
        AfxSetResourceHandle(&gModuleWindowinput);
    }
    void TearDown() override {
        AfxSetResourceHandle(previous);
        AfxUnregisterWindowResources(&gModuleWindowinput);
    }
    // A fixture object is built per test, so this exists before SetUp and outlives TearDown.
    tqheadless::ScopedWindowSystem windows;
    HINSTANCE previous = nullptr;
};

TEST_F(WindowInput, AScriptTypesTabsAndPressesEnter) {
    CFormDialog dlg;
    // The script must be in place before DoModal, which does not return until the dialog has
    // ended.
    tqheadless::onModal(RUNTIME_CLASS(CFormDialog), [&](afx::ModalRun&) {
        // Focus starts on the edit box, the first tab stop. Tab and Space tick the check box, Tab
        // and Down move from the first radio button to the second, and Enter presses the default
        // button, OK.
        tqheadless::typeText(L"Опора");
        tqheadless::pressKey(VK_TAB);
        tqheadless::pressKey(VK_SPACE);
        tqheadless::pressKey(VK_TAB);
        tqheadless::pressKey(VK_DOWN);
        tqheadless::pressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.initialised);
    EXPECT_TRUE(dlg.text == L"Опора");
    EXPECT_EQ(dlg.check, BST_CHECKED);
    EXPECT_EQ(dlg.radio, 1);
}

TEST_F(WindowInput, ClicksAndShiftTabDriveTheSameDialog) {
    CFormDialog dlg;
    tqheadless::onModal(IDD_FORM, [&](afx::ModalRun&) {
        tqheadless::click(dlg.GetDlgItem(IDC_RADIO + 1)->m_hWnd);
        // The radio group is a single tab stop, so going back from its second button lands on the
        // check box and not on the first button.
        tqheadless::pressKey(VK_TAB, tqheadless::kShift);
        EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_CHECK)->m_hWnd);
        tqheadless::click(dlg.GetDlgItem(IDCANCEL)->m_hWnd);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.radio, 0);  // cancelled: the member keeps its value
}

TEST_F(WindowInput, EscapeCancelsAndNoScriptCancelsAtOnce) {
    CFormDialog first;
    tqheadless::onModal(RUNTIME_CLASS(CFormDialog),
                        [](afx::ModalRun&) { tqheadless::pressKey(VK_ESCAPE); });
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    CFormDialog second;
    // The only script went to the first dialog. This one returns before OnInitDialog runs, yet it
    // is still recorded as shown.
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_FALSE(second.initialised);
    const auto shown = tqheadless::shownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].scripted);
    EXPECT_FALSE(shown[1].scripted);
    EXPECT_EQ(shown[1].caption, L"Форма");
}

class Ticker : public CWnd {
public:
    int ticks = 0;

protected:
    void OnTimer(UINT_PTR) { ++ticks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Ticker, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(WindowInput, AHundredMillisecondTimerFiresFiveTimesInHalfASecond) {
    Ticker ticker;
    ASSERT_TRUE(ticker.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ticker.SetTimer(1, 100);
    // Simulated time: the timer is due at 100, 200, 300, 400 and 500 ms, and the end point counts.
    tqheadless::advanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(ticker.ticks, 5);
    ticker.KillTimer(1);
    tqheadless::advanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(ticker.ticks, 5);
}

TEST_F(WindowInput, MessageBoxesFilesAndFoldersAreAnsweredAndRead) {
    tqheadless::answerMessageBox(IDYES);
    EXPECT_EQ(AfxMessageBox(L"Удалить?", MB_YESNO), IDYES);
    tqheadless::chooseFile(L"C:\\a.txt");
    CFileDialog file(TRUE);
    EXPECT_EQ(file.DoModal(), IDOK);
    EXPECT_TRUE(file.GetPathName() == L"C:\\a.txt");
    tqheadless::chooseFolder(L"C:\\work");
    BROWSEINFOW info{};
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    ASSERT_TRUE(list);
    // The caller owns the returned item list and has to free it.
    ILFree(list);
    EXPECT_EQ(tqheadless::shownMessageBoxes().at(0).text, L"Удалить?");
    // The message box, the file dialog and the folder picker count as one dialog apiece.
    EXPECT_EQ(tqheadless::shownDialogs().size(), 3u);
}

}  // namespace
