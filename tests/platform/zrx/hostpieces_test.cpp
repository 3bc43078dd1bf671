// The host's running commands per document, its main frame and drawing view,
// and the registration record of a module.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "afx/winredraw.h"
#include "wincore/registry.h"
#include "zrx/ap.h"
#include "zrx/ed.h"
#include "zrx/rx.h"
#include "zrx/ui/zcuidll.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a new document and closes all documents afterwards. running() starts from a
// marker name, so a lookup that leaves its argument untouched can be told from one that writes to
// it.
struct RunningCommands : ::testing::Test {
    ZcApDocument* doc = nullptr;
    void SetUp() override { ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk); }
    void TearDown() override { zcDocManager->closeAll(); }
    std::wstring running() const {
        std::wstring name = L"<none>";
        zcedGetCommandForDocument(doc, name);
        return name;
    }
};

// Tells what the current document runs while its reactors hear a command.
struct Listener : ZcEditorReactor {
    std::vector<std::wstring> seen;
    void commandWillStart(const ZCHAR*) override { note(); }
    void commandEnded(const ZCHAR*) override { note(); }
    // Looks the command up from inside the callback, so seen holds what was running at that moment
    // and not the name passed to the reactor.
    void note() {
        std::wstring name;
        zcedGetCommandForDocument(zcDocManager->curDocument(), name);
        seen.push_back(name);
    }
};

TEST_F(RunningCommands, TheInnermostAnnouncedCommandRunsUntilItEnds) {
    std::wstring none;
    EXPECT_EQ(zcedGetCommandForDocument(doc, none), Zcad::eNotApplicable);
    EXPECT_EQ(zcedGetCommandForDocument(nullptr, none), Zcad::eNullObjectPointer);
    Listener listener;
    zcedEditor()->addReactor(&listener);
    zcedEditor()->notifyCommandWillStart(L"LINE");
    EXPECT_EQ(running(), L"LINE");
    // Commands nest: UNDO started during LINE hides it, and the end of UNDO uncovers LINE again.
    zcedEditor()->notifyCommandWillStart(L"UNDO");
    EXPECT_EQ(running(), L"UNDO");
    // The name is matched without regard to case, so "undo" ends UNDO.
    zcedEditor()->notifyCommandEnded(L"undo");
    EXPECT_EQ(running(), L"LINE");
    zcedEditor()->notifyCommandCancelled(L"LINE");
    EXPECT_EQ(running(), L"");
    // An end nobody started changes nothing.
    zcedEditor()->notifyCommandWillStart(L"ARC");
    zcedEditor()->notifyCommandFailed(L"CIRCLE");
    EXPECT_EQ(running(), L"ARC");
    // Reactors are told before the command is taken off, which is why the listener still records
    // ARC here.
    zcedEditor()->notifyCommandEnded(L"ARC");
    // The listener lives on the stack, so it has to be removed before the test returns.
    zcedEditor()->removeReactor(&listener);
    // Reactors hear a command while it runs, at its start and at its end
    // (the listener does not hear cancellations).
    EXPECT_EQ(listener.seen,
              (std::vector<std::wstring>{L"LINE", L"UNDO", L"UNDO", L"ARC", L"ARC"}));
}

TEST(HostFrame, OneMainFrameWithADrawingViewThatRedraws) {
    InitZcUiDLL();
    CMDIFrameWnd* frame = zcedGetZcadFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(zcedGetZcadFrame(), frame);
    CWnd* view = zcedGetZcadDwgView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetParent(view->GetSafeHwnd()), frame->GetSafeHwnd());
    afx::clearRedrawCalls();
    EXPECT_TRUE(RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE));
    // A null window is refused and leaves no entry in the log, so the count below stays at one.
    EXPECT_FALSE(RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE));
    EXPECT_EQ(afx::redrawCalls().size(), 1u);
    // A frame that is gone is made anew.
    HWND old = frame->GetSafeHwnd();
    // An MFC frame normally deletes itself when its window is destroyed, so the old handle is read
    // beforehand and the old pointer is not used again.
    frame->DestroyWindow();
    CMDIFrameWnd* again = zcedGetZcadFrame();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetSafeHwnd(), old);
    EXPECT_NE(zcedGetZcadDwgView(), nullptr);
}

TEST(HostFrame, ControlBarsAreShownAndFloatedThroughTheFrame) {
    afx::clearControlBarCalls();
    CMDIFrameWnd* frame = zcedGetZcadFrame();
    CControlBar bar;
    frame->ShowControlBar(nullptr, TRUE, FALSE);
    // A null bar is ignored and not logged.
    EXPECT_TRUE(afx::controlBarCalls().empty());
    frame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.IsVisible());
    frame->FloatControlBar(&bar, CPoint(5, 6), CBRS_ALIGN_TOP);
    // Floating a bar also shows it, even though it was hidden just before.
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetFloatingPoint().x, 5);
    EXPECT_EQ(afx::controlBarCalls().size(), 2u);
}

// Points the registry at a directory of its own under the temporary folder. The process id in the
// name keeps parallel runs apart, and the directory is removed before and after each test so that
// no record carries over.
struct AppInfo : ::testing::Test {
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("zrx-appinfo-" + std::to_string(::getpid()));
        fs::remove_all(root);
        wc::Registry::setRoot(root.wstring());
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(AppInfo, TheRecordIsWrittenUnderTheApplicationsName) {
    ZcadAppInfo info;
    info.setAppName(L"TqStyles23");
    info.setModuleName(L"C:\\Velmora\\TqStyles23.dbx");
    info.setAppDesc(L"TqStyles23");
    // Load reasons are flags that can be combined; these two are stored as a single number, read
    // back as 9 below.
    info.setLoadReason(ZcadAppInfo::kOnProxyDetection | ZcadAppInfo::kOnLoadRequest);
    ASSERT_EQ(info.writeToRegistry(), Zcad::eOk);
    HKEY key = nullptr;
    // The record is opened with the ordinary registry call under the current user, so the test
    // sees it as another reader would and not through ZcadAppInfo.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, info.registryKey().c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"LOADER"), L"C:\\Velmora\\TqStyles23.dbx");
    EXPECT_EQ(wc::Registry::readText(key, L"DESCRIPTION"), L"TqStyles23");
    EXPECT_EQ(wc::Registry::readDword(key, L"LOADCTRLS"), 9u);
    // Closed before TearDown deletes the directory behind the registry.
    RegCloseKey(key);
}

TEST_F(AppInfo, ANameThatIsNotOneKeyIsRefused) {
    // The application name has to form exactly one key. A separator of either kind or a parent
    // reference would place the record somewhere else, so writing fails with eInvalidInput instead
    // of adjusting the name.
    for (const wchar_t* name : {L"", L"..\\Other", L"a/b", L".."}) {
        ZcadAppInfo info;
        info.setAppName(name);
        EXPECT_EQ(info.writeToRegistry(), Zcad::eInvalidInput) << name;
    }
}

}  // namespace
