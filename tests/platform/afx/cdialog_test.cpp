/*
 * Drives CDialog and the common dialogs with no user present: a test registers a script through
 * afx::scriptModal, then calls DoModal, which runs the script while the dialog is live. The script
 * types keys or calls run.end, and the test afterwards checks the result, the dialog's members and
 * the log from afx::shownDialogs. The script has to be registered before DoModal, because a run
 * that finds none is cancelled or refused at once. The fixture registers three templates under a
 * module handle of its own and makes that handle current, so dialogs find them by ID alone.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "wincore/crt.h"
#include "windowtesting.h"

namespace {

using Dialogs = afxtest::WindowTest;

// Only the address matters: it gives a handle value that no other object in the process shares.
char gDialogModule;
HINSTANCE dialogModule() {
    return &gDialogModule;
}

constexpr UINT IDD_TEST = 500;
constexpr UINT IDD_INNER = 501;
constexpr UINT IDD_BROKEN = 502;
constexpr int IDC_NAME = 1001;
constexpr int IDC_FLAG = 1002;
constexpr int IDC_FIRST_RADIO = 1003;
// The radio buttons take 1003 to 1005, so the next free ID is 1006.
constexpr int IDC_COUNT = 1006;

AFX_DIALOG_TEMPLATE testTemplate() {
    AFX_DIALOG_TEMPLATE t;
    t.id = IDD_TEST;
    t.caption = L"Параметры";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 120;
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    // The order of the items is the tab order. WS_GROUP on the first radio button opens the group
    // and WS_GROUP on the IDC_COUNT edit closes it, so arrow keys and DDX_Radio stay within the
    // three buttons. Moving an item or dropping one of these flags changes what the key sequences
    // in the tests reach.
    t.items = {
        {L"Static", L"Имя:", IDC_STATIC, WS_VISIBLE, 0, 5, 5, 40, 10},
        {L"Edit", L"", IDC_NAME, tab | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 5, 100, 12},
        {L"Button", L"Флаг", IDC_FLAG, tab | BS_AUTOCHECKBOX, 0, 5, 20, 80, 10},
        {L"Button", L"Один", IDC_FIRST_RADIO, tab | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 35, 60,
         10},
        {L"Button", L"Два", IDC_FIRST_RADIO + 1, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 45, 60, 10},
        {L"Button", L"Три", IDC_FIRST_RADIO + 2, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 5, 55, 60, 10},
        {L"Edit", L"", IDC_COUNT, tab | WS_GROUP | WS_BORDER, 0, 5, 70, 60, 12},
        {L"Button", L"OK", IDOK, tab | WS_GROUP | BS_DEFPUSHBUTTON, 0, 90, 100, 50, 14},
        {L"Button", L"Отмена", IDCANCEL, tab | BS_PUSHBUTTON, 0, 145, 100, 50, 14},
    };
    return t;
}

class CTestDialog : public CDialog {
    // Gives the class the runtime information that RUNTIME_CLASS needs when a script is matched by
    // class, and the name that is logged as the kind.
    DECLARE_DYNAMIC(CTestDialog)
public:
    explicit CTestDialog(CWnd* parent = nullptr) : CDialog(IDD_TEST, parent) {}
    CString m_name = L"начало";
    int m_flag = BST_UNCHECKED;
    // A zero-based index into the radio group, not a control ID: 1 stands for IDC_FIRST_RADIO + 1.
    int m_radio = 1;
    int m_count = 3;
    // Stays 0 when DoModal answers without creating the dialog, which is how a test tells the two
    // cases apart.
    int initRuns = 0;
    CEdit m_nameEdit;

protected:
    // One routine serves both directions: pDX decides whether members go into the controls, on
    // initialisation, or controls come back into members, on OK. The calls run in order, so when
    // the number in IDC_COUNT is refused, the exchanges above it have already taken place.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_NAME, m_nameEdit);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Check(pDX, IDC_FLAG, m_flag);
        DDX_Radio(pDX, IDC_FIRST_RADIO, m_radio);
        DDX_Text(pDX, IDC_COUNT, m_count);
    }
    // The base call runs the data exchange that fills the controls. Its result is passed on
    // because TRUE lets the dialog set the focus to the first tab stop.
    BOOL OnInitDialog() override {
        ++initRuns;
        return CDialog::OnInitDialog();
    }
};
IMPLEMENT_DYNAMIC(CTestDialog, CDialog)

class CInnerDialog : public CDialog {
    DECLARE_DYNAMIC(CInnerDialog)
public:
    CInnerDialog() : CDialog(IDD_INNER) {}
};
IMPLEMENT_DYNAMIC(CInnerDialog, CDialog)

class DialogTest : public Dialogs {
protected:
    // The base fixture is set up first, then the templates are registered, and the resource handle
    // is switched last, once there is something to find under it.
    void SetUp() override {
        Dialogs::SetUp();
        AfxRegisterDialogTemplate(dialogModule(), testTemplate());
        AFX_DIALOG_TEMPLATE inner;
        inner.id = IDD_INNER;
        inner.caption = L"Внутренний";
        inner.style = WS_POPUP | WS_CAPTION;
        inner.cx = 100;
        inner.cy = 50;
        inner.items = {{L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10,
                        10, 50, 14}};
        AfxRegisterDialogTemplate(dialogModule(), inner);
        // Differs from the inner template only by a last control of an unregistered class, so
        // creation gets as far as real controls before it fails.
        AFX_DIALOG_TEMPLATE broken = inner;
        broken.id = IDD_BROKEN;
        broken.items.push_back({L"NoSuchControlClass", L"", 5, WS_VISIBLE, 0, 0, 0, 10, 10});
        AfxRegisterDialogTemplate(dialogModule(), broken);
        // Kept so that TearDown can put back the process-wide handle.
        previous = AfxGetResourceHandle();
        AfxSetResourceHandle(dialogModule());
    }
    // Undoes SetUp in reverse: the handle stops pointing at this module before its templates are
    // unregistered.
    void TearDown() override {
        AfxSetResourceHandle(previous);
        AfxUnregisterWindowResources(dialogModule());
        Dialogs::TearDown();
    }
    HINSTANCE previous = nullptr;
};

// The script captures locals by reference and runs inside DoModal, so what it sees is the same dlg
// that is checked after the call returns.
TEST_F(DialogTest, AScriptTypesTabsAndPressesEnterAndTheValuesComeBack) {
    CTestDialog dlg;
    bool sawLiveDialog = false;
    afx::scriptModal(RUNTIME_CLASS(CTestDialog), [&](afx::ModalRun& run) {
        ASSERT_EQ(run.dialog, &dlg);
        // Proves that the script ran at all; without it, expectations inside a script that was
        // never called would pass unnoticed.
        sawLiveDialog = IsWindowVisible(dlg.m_hWnd) && dlg.initRuns == 1;
        // The values went into the controls, and the first tab stop (the
        // edit, its text selected) has the focus.
        CString text;
        dlg.GetDlgItemText(IDC_NAME, text);
        EXPECT_TRUE(text == L"начало");
        EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_NAME)->m_hWnd);
        EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_FIRST_RADIO, IDC_FIRST_RADIO + 2),
                  IDC_FIRST_RADIO + 1);
        // Replaces the old text instead of adding to it, because the edit's content is selected.
        type(L"Мост 1");
        key(VK_TAB);
        EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_FLAG)->m_hWnd);
        key(VK_SPACE);
        key(VK_TAB);  // into the radio group: its checked button
        EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_FIRST_RADIO + 1)->m_hWnd);
        // The arrow moves from button 1004 to 1005 and checks it. The Tab after it leaves the
        // group for the IDC_COUNT edit.
        key(VK_DOWN);
        key(VK_TAB);
        type(L"12");
        // An edit has the focus, so Enter goes to the default button, IDOK, which copies the
        // controls back into the members.
        key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(sawLiveDialog);
    EXPECT_EQ(dlg.initRuns, 1);
    EXPECT_TRUE(dlg.m_name == L"Мост 1");
    EXPECT_EQ(dlg.m_flag, BST_CHECKED);
    // Button 1005 less the first ID, 1003, gives index 2.
    EXPECT_EQ(dlg.m_radio, 2);
    EXPECT_EQ(dlg.m_count, 12);  // tabbing into an edit selects its text, typing replaces it
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // Neither the dialog nor its nine controls outlive DoModal.
    EXPECT_EQ(afx::liveWindowCount(), 0u);
    const auto shown = afx::shownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, L"CTestDialog");
    EXPECT_EQ(shown[0].caption, L"Параметры");
    EXPECT_EQ(shown[0].result, IDOK);
    EXPECT_TRUE(shown[0].scripted);
    EXPECT_FALSE(shown[0].leftOpen);
}

// This script is matched by template ID instead of class. Escape acts as IDCANCEL, which skips the
// copy back, so the typed text never reaches m_name.
TEST_F(DialogTest, EscapeCancelsAndKeepsTheMembers) {
    CTestDialog dlg;
    afx::scriptModal(IDD_TEST, [&](afx::ModalRun&) {
        type(L"другое");
        key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_name == L"начало");
    EXPECT_EQ(afx::shownDialogs().at(0).result, IDCANCEL);
}

// With no script the window's initialisation is never reached, yet the log still has the template
// ID and caption.
TEST_F(DialogTest, WithoutAScriptDoModalAnswersCancelAtOnceAndIsRecorded) {
    CTestDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.initRuns, 0);
    const auto shown = afx::shownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].templateId, IDD_TEST);
    EXPECT_EQ(shown[0].caption, L"Параметры");
    EXPECT_FALSE(shown[0].scripted);
    EXPECT_EQ(shown[0].result, IDCANCEL);
}

// The empty script returns without ending the dialog. The run then closes it with IDCANCEL, and
// leftOpen separates this from a deliberate cancel.
TEST_F(DialogTest, AScriptThatLeavesTheDialogOpenEndsItWithCancel) {
    CTestDialog dlg;
    afx::scriptModal(RUNTIME_CLASS(CTestDialog), [](afx::ModalRun&) {});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(afx::shownDialogs().at(0).leftOpen);
}

// Each script is matched by its dialog class, so the inner one can be registered first. The log
// follows the order of opening: the outer dialog comes first at depth 1, although the inner one,
// at depth 2, finishes before it.
TEST_F(DialogTest, ModalRunsNestAndTheOwnerIsDisabledMeanwhile) {
    const HWND owner = afxtest::topLevel();
    CWnd ownerWnd;
    ownerWnd.Attach(owner);
    CTestDialog outer(&ownerWnd);
    INT_PTR innerResult = 0;
    bool ownerDisabled = false;
    afx::scriptModal(RUNTIME_CLASS(CInnerDialog), [](afx::ModalRun& run) { run.end(IDOK); });
    afx::scriptModal(RUNTIME_CLASS(CTestDialog), [&](afx::ModalRun& run) {
        // Has to be sampled inside the script, since the owner is enabled again by the time
        // DoModal returns.
        ownerDisabled = !IsWindowEnabled(owner);
        CInnerDialog inner;
        innerResult = inner.DoModal();
        run.end(IDCANCEL);
    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    const auto shown = afx::shownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, L"CTestDialog");
    EXPECT_EQ(shown[0].depth, 1);
    EXPECT_EQ(shown[1].kind, L"CInnerDialog");
    EXPECT_EQ(shown[1].depth, 2);
    EXPECT_EQ(afx::modalDepth(), 0);
    // Lets go of the handle before ownerWnd is destroyed; a CWnd that is still attached destroys
    // its window in its destructor.
    ownerWnd.Detach();
}

// Enter starts the copy back, the text fails to parse as an integer, and OK is abandoned after a
// message box. That box has no script, so it answers at once and does not block the test. The
// second Enter, with -7 in the edit, closes the dialog, and exactly one box is logged.
TEST_F(DialogTest, AValueThatDoesNotParseKeepsTheDialogOpenWithAMessage) {
    CTestDialog dlg;
    afx::scriptModal(RUNTIME_CLASS(CTestDialog), [&](afx::ModalRun&) {
        dlg.GetDlgItem(IDC_COUNT)->SetWindowText(L"много");
        key(VK_RETURN);
        // Still open, the focus on the refusing edit.
        EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
        EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_COUNT)->m_hWnd);
        dlg.GetDlgItem(IDC_COUNT)->SetWindowText(L"-7");
        key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, -7);
    const auto boxes = afx::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Введите целое число.");
}

TEST_F(DialogTest, AMissingTemplateOrControlClassFailsWithMinusOne) {
    // No template has this ID. The result is -1 even without a script, so the template lookup
    // comes before the answer for unscripted dialogs.
    CDialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);
    CDialog broken(IDD_BROKEN);
    // Needed to get past the immediate cancel, so that DoModal really tries to create the window.
    // The failure must also remove the controls already made, which the window count checks.
    afx::scriptModal(IDD_BROKEN, [](afx::ModalRun& run) { run.end(IDOK); });
    EXPECT_EQ(broken.DoModal(), -1);
    EXPECT_EQ(afx::liveWindowCount(), 0u);
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnits) {
    CTestDialog dlg;
    // Create makes a modeless dialog and runs OnInitDialog without a message loop or a script.
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    CRect client;
    dlg.GetClientRect(&client);
    // 200 × 120 dialog units at 6 × 13 base units.
    EXPECT_EQ(client.Width(), 300);
    EXPECT_EQ(client.Height(), 195);
    CRect edit;
    dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
    // GetWindowRect gives screen coordinates, while the expected rectangle is relative to the
    // client area.
    dlg.ScreenToClient(&edit);
    // Horizontal units are multiplied by 6/4 and vertical ones by 13/8. The edit at (50, 5) sized
    // 100 × 12 starts at 75 and 8.125, rounded to 8, and measures 150 by 19.5, rounded to 20, so
    // it ends at 225 and 28.
    EXPECT_EQ(edit, CRect(75, 8, 225, 28));
    // A modeless dialog ends by hiding; its window stays until destroyed.
    EXPECT_EQ(dlg.initRuns, 1);
    // The template lacks WS_VISIBLE. The dialog must be shown first, or the later check that it is
    // hidden would prove nothing.
    dlg.ShowWindow(SW_SHOW);
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd));
    dlg.DestroyWindow();
}

// A focused push button takes Enter over from the default button, so the result is IDCANCEL
// although OK carries BS_DEFPUSHBUTTON.
TEST_F(DialogTest, EnterOnAFocusedPushButtonPressesThatButton) {
    CTestDialog dlg;
    afx::scriptModal(RUNTIME_CLASS(CTestDialog), [&](afx::ModalRun&) {
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
        key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetDefID(), 0u);  // no window any more
}

// A script answers one run only: the first box gets IDYES from it, and the second finds none left
// and gets IDNO, as a yes/no box has no cancel answer.
TEST_F(DialogTest, MessageBoxesUseTheSameScriptsAndAreRecorded) {
    afx::scriptModal(std::wstring(L"MessageBox"), [](afx::ModalRun& run) {
        EXPECT_EQ(run.text, L"Сохранить?");
        run.end(IDYES);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Сохранить?", L"Вопрос", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, L"Ещё раз?", L"Вопрос", MB_YESNO), IDNO);
    const auto shown = afx::shownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, L"MessageBox");
    EXPECT_EQ(shown[0].result, IDYES);
    EXPECT_EQ(shown[1].result, IDNO);
    EXPECT_EQ(afx::shownMessageBoxes().size(), 2u);
}

TEST_F(DialogTest, FileDialogsTakeTheScriptedPathWithTheDefaultExtension) {
    CFileDialog dlg(FALSE, L"dwg", L"старый.dwg", OFN_OVERWRITEPROMPT, L"Чертежи (*.dwg)|*.dwg||");
    // The script sees the initial file name in run.text and answers through run.path. The default
    // extension is added to the dialog's own path, while the log keeps the path as the script gave
    // it.
    afx::scriptModal(RUNTIME_CLASS(CFileDialog), [](afx::ModalRun& run) {
        EXPECT_EQ(run.text, L"старый.dwg");
        run.path = L"C:\\Проекты\\мост";
        run.end(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.GetPathName() == L"C:\\Проекты\\мост.dwg");
    EXPECT_TRUE(dlg.GetFileName() == L"мост.dwg");
    EXPECT_TRUE(dlg.GetFileExt() == L"dwg");
    EXPECT_TRUE(dlg.GetFileTitle() == L"мост");
    EXPECT_TRUE(dlg.GetFolderPath() == L"C:\\Проекты");
    const auto shown = afx::shownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].filter, L"Чертежи (*.dwg)|*.dwg||");
    EXPECT_EQ(shown[0].path, L"C:\\Проекты\\мост");
    // A path longer than the file buffer fails the dialog.
    CFileDialog tooLong(TRUE);
    afx::scriptModal(RUNTIME_CLASS(CFileDialog), [](afx::ModalRun& run) {
        run.path = std::wstring(400, L'a');
        // The script accepts, but the oversized path overrides that: the result is IDCANCEL and no
        // path is kept.
        run.end(IDOK);
    });
    EXPECT_EQ(tooLong.DoModal(), IDCANCEL);
    EXPECT_TRUE(tooLong.GetPathName().IsEmpty());
    // No script: cancelled at once.
    CFileDialog unanswered(TRUE);
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, FontDialogsGiveTheScriptedFont) {
    LOGFONTW initial{};
    initial.lfHeight = -12;
    wcscpy(initial.lfFaceName, L"Arial");
    CFontDialog dlg(&initial);
    afx::scriptModal(RUNTIME_CLASS(CFontDialog), [&](afx::ModalRun& run) {
        EXPECT_EQ(run.text, L"Arial");
        // The choice is written straight into dlg.m_lf, which the getters read after DoModal.
        wcscpy(dlg.m_lf.lfFaceName, L"GOST type A");
        dlg.m_lf.lfHeight = -16;
        dlg.m_lf.lfWeight = FW_BOLD;
        run.end(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.GetFaceName() == L"GOST type A");
    // GetSize counts in tenths of a point: 16 × 72 / 96 = 12 points, hence 120.
    EXPECT_EQ(dlg.GetSize(), 120);  // 16 pixels at 96 dots per inch: 12 points
    EXPECT_TRUE(dlg.IsBold());
    LOGFONTW out{};
    dlg.GetCurrentFont(&out);
    EXPECT_EQ(out.lfHeight, -16);
}

TEST_F(DialogTest, FolderBrowsersAnswerTheScriptedFolder) {
    // SHBrowseForFolderW is not told the buffer's size and expects room for MAX_PATH characters.
    wchar_t display[MAX_PATH] = L"";
    BROWSEINFOW info{};
    info.pszDisplayName = display;
    info.lpszTitle = L"Папка проекта";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // Without a script the browser returns no list, but the call is still logged, as the first of
    // the two entries.
    EXPECT_EQ(SHBrowseForFolderW(&info), nullptr);
    afx::scriptModal(std::wstring(L"FolderDialog"), [](afx::ModalRun& run) {
        run.path = L"D:\\Работа\\Мосты";
        run.end(IDOK);
    });
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    ASSERT_NE(list, nullptr);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDListW(list, path));
    EXPECT_EQ(std::wstring(path), L"D:\\Работа\\Мосты");
    EXPECT_EQ(std::wstring(display), L"Мосты");
    // The caller owns the returned list and frees it once the path has been read. The display
    // buffer received only the last folder's name.
    ILFree(list);
    const auto shown = afx::shownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, L"Папка проекта");
    EXPECT_EQ(shown[0].result, IDCANCEL);
    EXPECT_EQ(shown[1].result, IDOK);
}

}  // namespace
