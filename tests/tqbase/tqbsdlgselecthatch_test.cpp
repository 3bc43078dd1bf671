// The hatch selection dialog and its picker: the list from the pattern file
// of the folder (the current one without a product folder), the preview
// following the list, the chosen or typed name on OK, and Cancel changing
// nothing.
#include "tqbase/tqbsdlgselecthatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "tqbase/tqbspickers.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/ge/zcgearrays.h"

namespace {

namespace fs = std::filesystem;

// Runs the hatch dialog against a small pattern file in a temporary folder of its own. SetUp
// writes the file, points the host's support and roaming folders and the working directory there,
// and keeps the old values for TearDown to put back. Some tests own the dialog and call DoModal;
// the last goes through tqbsGetHatchPattern, where the dialog is the picker's own and has to be
// found among the open windows. The keyboard steps depend on the order of the file: SOLID, ROWS,
// ДИАГОНАЛЬ.
struct SelectHatch : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    fs::path folder, savedCwd;
    std::vector<std::wstring> savedFolders;
    std::wstring savedRoot;

    void SetUp() override {
        // Process id and test name together give each test a folder of its own, even when several
        // test processes run at once.
        folder = fs::temp_directory_path() /
                 ("selecthatch-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "root");
        // Written in code page 1251, and in binary so that the line ends stay exactly as given.
        // The stream is a temporary, so the file is complete and closed at the end of the
        // statement.
        std::ofstream(folder / "zwcadiso.pat", std::ios::binary) << wc::toCp1251(
            L"*SOLID, заливка\r\n45,0,0,0,.125\r\n*ROWS\r\n0,0,0,0,1\r\n"
            L"*ДИАГОНАЛЬ\r\n45,0,0,0,1\r\n");
        auto* services = zcdbHostApplicationServices();
        savedFolders = services->supportFolders();
        const ZCHAR* root = nullptr;
        services->getRoamableRootFolder(root);
        // Copied into a string before the root is replaced, since the service hands out only a
        // pointer.
        savedRoot = root;
        services->setSupportFolders({wc::fromUtf8(folder.string())});
        services->setRoamableRootFolder(wc::fromUtf8((folder / "root").string()));
        savedCwd = fs::current_path();
        // The dialog reads its patterns from the working directory when it has no folder, which
        // the first test checks.
        fs::current_path(folder);
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"Чертёж", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        parent->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        parent->DestroyWindow();
        // The working directory is moved back before the folder under it is removed.
        fs::current_path(savedCwd);
        zcdbHostApplicationServices()->setSupportFolders(savedFolders);
        zcdbHostApplicationServices()->setRoamableRootFolder(savedRoot);
        fs::remove_all(folder);
    }
    // The picker's own dialog, while it runs.
    static TqBsDlgSelectHatch* running() {
        // Only permanently mapped windows are considered, and the cast passes over those of
        // another class. The result is null when no such dialog is open.
        for (HWND h : afx::topLevelWindows())
            if (auto* d = dynamic_cast<TqBsDlgSelectHatch*>(CWnd::FromHandlePermanent(h))) return d;
        return nullptr;
    }
    // Reads the text shown in the combo box, which may have been selected or typed.
    static CString listText(TqBsDlgSelectHatch& d) {
        CString text;
        d.m_ctrlList.GetWindowText(text);
        return text;
    }
};

// With neither a folder nor a pattern set, all three patterns are listed and the first is shown.
// The folder stays empty afterwards: the fallback is not written back.
TEST_F(SelectHatch, WithoutAFolderTheListComesFromTheCurrentFolderAndSolidIsShown) {
    TqBsDlgSelectHatch d(parent);
    EXPECT_EQ(d.GetDialogName(), L"TqBase-TqBsDlgSelectHatch");
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectHatch), [&](afx::ModalRun& run) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, L"Штриховка");
        EXPECT_EQ(d.m_ctrlList.GetCount(), 3);
        EXPECT_EQ(listText(d), L"SOLID");
        EXPECT_EQ(d.m_ctrlPreview.GetHatchName(), L"SOLID");
        EXPECT_FALSE(d.GetDlgItem(9)->IsWindowEnabled()) << "no help theme";
        run.end(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.m_strFolder, L"");
}

TEST_F(SelectHatch, AChosenPatternIsShownAndReturnedAndReselectingDoesNotRedraw) {
    TqBsDlgSelectHatch d(parent);
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectHatch), [&](afx::ModalRun&) {
        d.m_ctrlList.SetFocus();
        // The counter is shared by all previews, so it is compared with its value before the keys
        // and not with a fixed number.
        const unsigned before = CTqUiHatchPreview::TemporaryCounter();
        const int shown = d.PreviewCount();
        tqheadless::pressKey(VK_DOWN);  // "SOLID", the name already shown
        EXPECT_EQ(listText(d), L"SOLID");
        EXPECT_EQ(CTqUiHatchPreview::TemporaryCounter(), before);
        EXPECT_EQ(d.PreviewCount(), shown);
        // The first key only selected the name already on show, so nothing was redrawn; this one
        // moves on to ROWS and must draw again.
        tqheadless::pressKey(VK_DOWN);
        EXPECT_EQ(d.m_ctrlPreview.GetHatchName(), L"ROWS");
        EXPECT_NE(CTqUiHatchPreview::TemporaryCounter(), before);
        ZcGePoint2dArray s, e;
        d.m_ctrlPreview.GetHatch()->getHatchLineData(s, e);
        EXPECT_EQ(s.length(), 5);
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_strPattern, L"ROWS");
}

// The name is typed in small letters while the file has capitals, and it comes back as typed, not
// in the file's spelling.
TEST_F(SelectHatch, ATypedNameIsTakenWhenTheListLosesTheFocus) {
    TqBsDlgSelectHatch d(parent);
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectHatch), [&](afx::ModalRun&) {
        d.m_ctrlList.SetFocus();
        // Clears the name shown at the start, so the typed text does not join on to it.
        d.m_ctrlList.SetWindowText(L"");
        tqheadless::typeText(L"диагональ");
        // Moving the focus away first lets the preview be checked while the dialog is still open.
        d.GetDlgItem(IDOK)->SetFocus();
        EXPECT_EQ(d.m_ctrlPreview.GetHatchName(), L"диагональ");
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_strPattern, L"диагональ");
}

// The same variables go through two runs, first cancelled and then confirmed, so the second also
// shows that Cancel left "ROWS" in place as the starting pattern.
TEST_F(SelectHatch, ThePickerReturnsTheChoiceOnOkAndChangesNothingOnCancel) {
    int type = 7;
    CString pattern = L"ROWS";
    CString folder;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectHatch), [&](afx::ModalRun&) {
        auto* d = running();
        // A failed assertion here leaves only the script, not the test.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_nPatternType, 7);
        EXPECT_FALSE(parent->IsWindowEnabled());
        d->m_ctrlList.SetFocus();
        // Moves the selection before cancelling, so that there is a change for Cancel to discard.
        tqheadless::pressKey(VK_DOWN);
        tqheadless::click(d->GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    EXPECT_FALSE(tqbsGetHatchPattern(&type, &pattern, &folder, parent));
    EXPECT_EQ(pattern, L"ROWS");
    EXPECT_EQ(type, 7);
    EXPECT_TRUE(parent->IsWindowEnabled());

    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectHatch), [&](afx::ModalRun&) {
        auto* d = running();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(listText(*d), L"ROWS");
        d->m_ctrlList.SetFocus();
        // Three presses are enough to reach the last of the three patterns.
        tqheadless::pressKey(VK_DOWN);
        tqheadless::pressKey(VK_DOWN);
        tqheadless::pressKey(VK_DOWN);
        tqheadless::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_TRUE(tqbsGetHatchPattern(&type, &pattern, &folder, parent));
    EXPECT_EQ(pattern, L"ДИАГОНАЛЬ");
    // OK also replaces the type: the 7 passed in comes back as 1.
    EXPECT_EQ(type, 1);
}

}  // namespace
