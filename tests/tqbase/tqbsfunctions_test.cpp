/*
 * Exercises the base module's free functions: product identity, texts and icon, help starts, modal
 * scopes for frame windows, small window and number services, and the record of the last command
 * in a drawing. The effects are not watched on screen; test hooks log program starts, modal calls,
 * bar calls, redraws and message boxes, and the tests read those logs. Much of the state belongs
 * to the whole process: registered frames, the program starter, the registry root and the product
 * folders. Tests therefore clear the logs they read and put such settings back, or later tests
 * would see them.
 */
#include "tqbase/tqbsfunctions.h"

#include <filesystem>
#include <limits>
#include <unistd.h>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cmdiframewnd.h"
#include "afx/wingdi.h"
#include "afx/winredraw.h"
#include "internal/tqbshelp.h"
#include "internal/tqbsmessagebox.h"
#include "tqbase/tqbscmd.h"
#include "tqbasetesting.h"
#include "wincore/program.h"
#include "wincore/registry.h"
#include "wincore/security.h"
#include "wincore/sysmetrics.h"
#include "wincore/winpath.h"
#include "zrx/ed/zedmainframe.h"

// The stand-in of the outside product module, loaded with the test program.
extern "C" void tqprTestSetFolders(const wchar_t* product, const wchar_t* help);

namespace {

namespace fs = std::filesystem;
using tqbasetest::LoadedBase;
using tqbasetest::touchDrawing;

TEST(TqbsIdentity, TextsAndKeyAreTheProducts) {
    EXPECT_EQ(tqbsGetManufacturerName(), CString(L"ТАРВИНА"));
    EXPECT_EQ(tqbsGetProductName(), CString(L"BRASKEL DOZUV 2023"));
    EXPECT_EQ(tqbsGetProductNameShort(), CString(L"BRASKEL DOZUV"));
    // The key uses the short product name without the year and ends in a backslash.
    EXPECT_EQ(tqbsRegistryProductKey(), CString(L"Software\\ТАРВИНА\\BRASKEL DOZUV\\23.0\\"));
    EXPECT_EQ(tqbsPlatformVersion(), 11);
    EXPECT_EQ(tqbsGetLinetypesFileName(), CString(L"zwcadiso.lin"));
    EXPECT_EQ(tqbsGetHatchesFileName(), CString(L"zwcadiso.pat"));
}

TEST(TqbsModule, InstanceFolderStringsAndIcon) {
    ASSERT_NE(tqbsGetInstance(), nullptr);
    CString folder = tqbsGetAppPath();
    ASSERT_FALSE(folder.IsEmpty());
    // The path operator adds a separator only where one is missing, so the check does not depend
    // on how the folder text ends.
    EXPECT_TRUE(fs::exists(fs::path(folder.ToUtf8()) / "TqBase23.zrx")) << folder.ToUtf8();
    struct Case {
        int id;
        const wchar_t* text;
    };
    for (Case c : {Case{1001, L"ПоСлою"}, Case{1002, L"ПоБлоку"}, Case{1003, L"ПоПрим"},
                   Case{1009, L"Недопустимое имя слоя."}, Case{1038, L"*Различные*"},
                   Case{1036, L"Значение имеет неправильный формат."}})
        EXPECT_EQ(tqbsLoadString(c.id), CString(c.text)) << c.id;
    // An id without a text gives an empty string, not an error.
    EXPECT_TRUE(tqbsLoadString(999).IsEmpty());
    // The arguments after the id fill the places in the text: 7 for the colour here, a layer name
    // or two range limits below.
    EXPECT_EQ(tqbsFormatString(1004, 7), CString(L"Цвет 7"));
    EXPECT_EQ(tqbsFormatString(1031, L"Оси"),
              CString(L"Слой \"Оси\" уже существует. Вы верены, что его нужно заменить?"));
    EXPECT_EQ(tqbsFormatString(1037, 1, 10),
              CString(L"Значение должно быть в диапазоне\nот 1 до 10."));
    // The module's own table holds exactly its twenty texts, and each is what
    // tqbsLoadString answers. (Other loaded modules may answer ids the table
    // lacks through the resource chain, so those are read from the module.)
    int found = 0;
    // The range has 38 ids and the module defines 20 of them, so 18 are skipped. A text added to
    // or removed from this range changes the count checked below.
    for (int id = 1001; id <= 1038; ++id) {
        CString own;
        if (!AfxLoadStringFrom(tqbsGetInstance(), id, own)) continue;
        ++found;
        EXPECT_EQ(tqbsLoadString(id), own) << id;
    }
    EXPECT_EQ(found, 20);
    // The resource handle is put back.
    HINSTANCE before = AfxGetResourceHandle();
    tqbsLoadString(1001);
    // A handle left on the module would send later resource loads elsewhere in the process to the
    // wrong place first.
    EXPECT_EQ(AfxGetResourceHandle(), before);

    HICON icon = tqbsGetProductIcon();
    ASSERT_NE(icon, nullptr);
    afx::Picture picture;
    ASSERT_TRUE(afx::iconPicture(icon, picture));
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 32);
    EXPECT_EQ(afx::iconResourceId(icon), 3022u);
}

// Fixture for the help tests. A recording starter takes the place of the real one, so no viewer is
// launched and each start can be inspected. The registry is moved to a temporary folder, so the
// tests neither read nor change the user's own keys.
struct HelpStarts : ::testing::Test {
    std::vector<wc::ProgramStart> starts;
    fs::path registry;
    void SetUp() override {
        wc::setProgramStarter([this](const wc::ProgramStart& s) {
            starts.push_back(s);
            return true;
        });
        // The process id keeps test programs that run at the same time apart; the folder is then
        // removed in case an earlier process with the same id left one.
        registry = fs::temp_directory_path() / ("tqbase-registry-" + std::to_string(::getpid()));
        fs::remove_all(registry);
        wc::Registry::setRoot(registry.wstring());
    }
    void TearDown() override {
        // The starter holds a pointer to this fixture, so it must be taken off before the fixture
        // is destroyed.
        wc::setProgramStarter({});
        fs::remove_all(registry);
    }
    // Joins the arguments of start `i` with single blanks, none before the first. at() throws if
    // there was no such start.
    std::wstring joined(std::size_t i) const {
        std::wstring line;
        for (const std::wstring& a : starts.at(i).arguments)
            line += (line.empty() ? L"" : L" ") + a;
        return line;
    }
};

TEST_F(HelpStarts, ATopicInAHelpFilePassesTheBookAndThePage) {
    // The text before "::/" names the book, with .chm turned into .ebk, and the text after it is
    // the page.
    tqbsHelp(nullptr, L"x.chm::/p.htm", 0, 0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, (std::vector<std::wstring>{L"x.ebk", L"p.htm"}));
    EXPECT_EQ(joined(0), L"x.ebk p.htm");
}

TEST_F(HelpStarts, ABarePagePassesTheProductBookAndTheIndex) {
    tqbsHelp(nullptr, L"p.htm", 0, 0);
    ASSERT_EQ(starts.size(), 1u);
    // Without a book in the topic the product's own is used, and the page travels behind
    // "index.html?" in the second argument.
    EXPECT_EQ(starts[0].arguments,
              (std::vector<std::wstring>{L"BRASKEL.ebk", L"index.html?p.htm"}));
    EXPECT_EQ(joined(0), L"BRASKEL.ebk index.html?p.htm");
}

TEST_F(HelpStarts, TheViewerStartsInTheProductsHelpFolder) {
    tqprTestSetFolders(L"C:\\Braskel\\", L"C:\\Braskel\\Help\\");
    tqbsHelp(nullptr, L"p.htm", 0, 0);
    EXPECT_EQ(tqbsGetDefaultPathHatchPattern(), CString(L"C:\\Braskel\\"));
    // Clearing them here does not disturb the checks on the first start, which is already
    // recorded, and it sets up the second call, made without a help folder.
    tqprTestSetFolders(L"", L"");
    ASSERT_EQ(starts.size(), 1u);
    // Windows folders of the product module, mapped to this file system.
    EXPECT_EQ(starts[0].program, wc::pathText(wc::mapPath(L"C:\\Braskel\\Help\\ebkview")));
    EXPECT_EQ(fs::path(starts[0].folder), wc::mapPath(L"C:\\Braskel\\Help\\"));
    tqbsHelp(nullptr, L"p.htm", 0, 0);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].program, L"ebkview") << "no help folder";
    EXPECT_TRUE(tqbsGetDefaultPathHatchPattern().IsEmpty());
}

TEST(HelpCommandLine, TheRecordedLineIsTheArgumentsJoinedByBlanks) {
    struct Case {
        const wchar_t* topic;
        const wchar_t* line;
    };
    // The rows cover a book with a page, a bare page, a page with a blank, and an empty topic,
    // which leaves nothing behind the question mark.
    for (Case c :
         {Case{L"x.chm::/p.htm", L"x.ebk p.htm"}, Case{L"p.htm", L"BRASKEL.ebk index.html?p.htm"},
          Case{L"Справка.chm::/Глава 1.htm", L"Справка.ebk Глава 1.htm"},
          Case{L"", L"BRASKEL.ebk index.html?"}}) {
        // The same topic goes through both forms, the single line and the argument list, and they
        // must agree.
        EXPECT_EQ(tqbase::helpParameters(c.topic), c.line) << CString(c.topic).ToUtf8();
        std::wstring joined;
        for (const std::wstring& a : tqbase::helpArguments(c.topic))
            joined += (joined.empty() ? L"" : L" ") + a;
        EXPECT_EQ(joined, c.line);
    }
    // A page with a blank stays one argument.
    EXPECT_EQ(tqbase::helpArguments(L"Справка.chm::/Глава 1.htm").size(), 2u);
}

TEST_F(HelpStarts, ATopicIsNeverReadAsACommandLine) {
    tqbsHelp(nullptr, L"a b.htm\" & rm -rf x", 0, 0);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].arguments.size(), 2u);
    // Quote, ampersand and blanks arrive unchanged inside one argument: the topic is handed over
    // as a list entry and is neither split nor quoted.
    EXPECT_EQ(starts[0].arguments[1], L"index.html?a b.htm\" & rm -rf x");
}

TEST_F(HelpStarts, ShowHelpOpensTheHelpOnlyForTheTextOfOne) {
    const std::wstring key = tqbsRegistryProductKey().str();
    // Nothing has been seeded yet, so the product key itself is missing, which counts as help
    // switched off.
    TqBsCmd::ShowHelpTheme(L"p.htm");
    EXPECT_TRUE(starts.empty()) << "no product key";
    struct Case {
        const wchar_t* value;
        bool opens;
    };
    // The setting is a text, and only the exact "1" opens the help; "2" does not count as on.
    for (Case c : {Case{L"1", true}, Case{L"0", false}, Case{L"", false}, Case{L"2", false}}) {
        // Each case starts from an empty record, so the count belongs to this value alone.
        starts.clear();
        ASSERT_EQ(wc::Registry::seed(HKEY_CURRENT_USER, key, L"ShowHelp", REG_SZ, c.value),
                  ERROR_SUCCESS);
        TqBsCmd::ShowHelpTheme(L"p.htm");
        EXPECT_EQ(starts.size(), c.opens ? 1u : 0u) << CString(c.value).ToUtf8();
    }
    ASSERT_EQ(starts.size(), 0u);
    HKEY hkey = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &hkey),
              ERROR_SUCCESS);
    // Only the value is deleted and the key stays, so this differs from the check at the start,
    // where there was no key at all.
    RegDeleteValueW(hkey, L"ShowHelp");
    RegCloseKey(hkey);
    TqBsCmd::ShowHelpTheme(L"p.htm");
    EXPECT_TRUE(starts.empty()) << "a missing value";
}

// Fixture with two real frame windows and an empty log of modal calls. Neither frame is registered
// here, so each test decides which ones the modal scopes reach.
struct Frames : ::testing::Test {
    CFrameWnd* a = nullptr;
    CFrameWnd* b = nullptr;
    void SetUp() override {
        afx::clearModalStateCalls();
        a = new CFrameWnd();
        b = new CFrameWnd();
        ASSERT_TRUE(a->Create(nullptr, L"A"));
        ASSERT_TRUE(b->Create(nullptr, L"B"));
    }
    void TearDown() override {
        // Unregistering comes before destroying, so the module keeps no pointer to a dead frame.
        // It is also done for frames a test never registered. DestroyWindow then frees the frame
        // object, which is why there is no delete.
        tqbsUnregisterFrameWnd(a);
        tqbsUnregisterFrameWnd(b);
        a->DestroyWindow();
        b->DestroyWindow();
    }
    // Counts the logged calls for one frame, either begins or ends; each matching entry adds 1,
    // each other entry 0.
    int calls(HWND frame, bool begin) {
        int n = 0;
        for (const auto& c : afx::modalStateCalls()) n += c.frame == frame && c.begin == begin;
        return n;
    }
};

TEST_F(Frames, NestedScopesBeginAndEndEachFrameOnce) {
    tqbsRegisterFrameWnd(a);
    tqbsRegisterFrameWnd(b);
    // The repeated frame and the null pointer must both leave the list of frames as it was.
    tqbsRegisterFrameWnd(a);
    tqbsRegisterFrameWnd(nullptr);
    tqbsBeginModalState();
    tqbsBeginModalState();
    EXPECT_EQ(calls(a->GetSafeHwnd(), true), 1) << "a frame registered twice is kept once";
    EXPECT_EQ(calls(b->GetSafeHwnd(), true), 1);
    EXPECT_FALSE(IsWindowEnabled(a->GetSafeHwnd()));
    tqbsEndModalState();
    // Two scopes were opened and one closed, so the frames stay disabled; only the outermost end
    // enables them again.
    EXPECT_EQ(calls(a->GetSafeHwnd(), false), 0);
    tqbsEndModalState();
    EXPECT_EQ(calls(a->GetSafeHwnd(), false), 1);
    EXPECT_EQ(calls(b->GetSafeHwnd(), false), 1);
    EXPECT_TRUE(IsWindowEnabled(a->GetSafeHwnd()));
}

TEST_F(Frames, AnUnmatchedEndIsIgnored) {
    tqbsRegisterFrameWnd(a);
    // Ends without a begin must not push the nesting depth below zero. At -2 the next begin would
    // only reach -1, would not count as the outermost one, and the frames would stay enabled.
    tqbsEndModalState();
    tqbsEndModalState();
    EXPECT_TRUE(afx::modalStateCalls().empty());
    tqbsBeginModalState();
    EXPECT_EQ(calls(a->GetSafeHwnd(), true), 1) << "the next begin still disables the frames";
    tqbsEndModalState();
    EXPECT_EQ(calls(a->GetSafeHwnd(), false), 1);
}

TEST_F(Frames, AnUnregisteredFrameIsLeftAlone) {
    tqbsRegisterFrameWnd(a);
    tqbsRegisterFrameWnd(b);
    tqbsUnregisterFrameWnd(b);
    // The second removal of the same frame must change nothing, and `a` must stay registered.
    tqbsUnregisterFrameWnd(b);
    tqbsBeginModalState();
    tqbsEndModalState();
    EXPECT_EQ(calls(a->GetSafeHwnd(), true), 1);
    EXPECT_EQ(calls(b->GetSafeHwnd(), true), 0);
}

TEST(TqbsServices, DroppedWidthFitsTheWidestItem) {
    auto* parent = new CFrameWnd();
    ASSERT_TRUE(parent->Create(nullptr, L"P"));
    CComboBox combo;
    // The box is only 50 wide, so the expected width has to come from the item texts and not from
    // the control.
    ASSERT_TRUE(combo.Create(WS_CHILD, CRect(0, 0, 50, 100), parent, 1));
    // The longest text stands in the middle, so measuring just the first or the last item would
    // give too small a width.
    for (const wchar_t* item : {L"a", L"Горизонтали утолщённые", L"abc"}) combo.AddString(item);
    tqbsSetMaxDroppedWidth(&combo);
    // The widest item in the dialog font, an average character more, the
    // edges and the scroll bar.
    const int longest = afx::fixedTextWidth(L"Горизонтали утолщённые");
    EXPECT_GT(longest, afx::fixedTextWidth(L"abc"));
    // Two edges are added, one for each side, and one scroll bar.
    EXPECT_EQ(combo.GetDroppedWidth(), longest + afx::fixedAverageCharWidth() +
                                           2 * GetSystemMetrics(SM_CXEDGE) +
                                           GetSystemMetrics(SM_CXVSCROLL));
    // A null combo box is accepted and ignored.
    tqbsSetMaxDroppedWidth(nullptr);
    parent->DestroyWindow();
}

TEST(TqbsServices, PalettesGoToTheHostFrameAndANullBarDoesNothing) {
    afx::clearControlBarCalls();
    // The null calls come first, while the log is empty, so any entry would have to be theirs.
    tqbsShowPaletteSet(nullptr, TRUE, FALSE);
    tqbsFloatPaletteSet(nullptr, CPoint(1, 2), CBRS_ALIGN_TOP);
    EXPECT_TRUE(afx::controlBarCalls().empty());
    CControlBar bar;
    tqbsShowPaletteSet(&bar, FALSE, TRUE);
    tqbsFloatPaletteSet(&bar, CPoint(10, 20), CBRS_ALIGN_LEFT);
    auto calls = afx::controlBarCalls();
    // The log keeps the order of the calls: entry 0 is the show, entry 1 the float.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].frame, zcedGetZcadFrame()->GetSafeHwnd());
    EXPECT_EQ(calls[0].kind, afx::ControlBarCall::kShow);
    // The two flags are given opposite values, here and in the call, so swapping them would be
    // noticed.
    EXPECT_FALSE(calls[0].show);
    EXPECT_TRUE(calls[0].delay);
    EXPECT_EQ(calls[1].kind, afx::ControlBarCall::kFloat);
    EXPECT_EQ(calls[1].point.x, 10);
    EXPECT_EQ(calls[1].point.y, 20);
    EXPECT_EQ(calls[1].style, CBRS_ALIGN_LEFT);
    EXPECT_TRUE(bar.IsFloating());
}

TEST(TqbsServices, RedrawAsksTheDrawingViewAtOnce) {
    afx::clearRedrawCalls();
    EXPECT_TRUE(tqbsRedrawDwgWindow());
    auto calls = afx::redrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, zcedGetZcadDwgView()->GetSafeHwnd());
    // RDW_UPDATENOW has the window repainted before the call returns; the other two flags mark it
    // invalid and have its background erased.
    EXPECT_EQ(calls[0].flags, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

TEST(TqbsServices, AdministratorFollowsTheSettingAndIsOffByDefault) {
    EXPECT_FALSE(tqbsIsUserAdmin());
    wc::setUserIsAdministrator(true);
    EXPECT_TRUE(tqbsIsUserAdmin());
    // The setting holds for the whole process, so it is switched off again for the tests that
    // follow.
    wc::setUserIsAdministrator(false);
    EXPECT_FALSE(tqbsIsUserAdmin());
}

TEST(TqbsServices, MessageBoxHasTheProductCaptionInsideAModalScope) {
    afx::clearShownMessageBoxes();
    afx::clearModalStateCalls();
    auto* frame = new CFrameWnd();
    ASSERT_TRUE(frame->Create(nullptr, L"F"));
    tqbsRegisterFrameWnd(frame);
    // The answer is queued beforehand, so the box returns IDYES without waiting for a user.
    afx::scriptMessageBoxAnswers({IDYES});
    EXPECT_EQ(tqbsMessageBox(L"Текст", MB_YESNO), IDYES);
    auto boxes = afx::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"BRASKEL DOZUV");
    EXPECT_EQ(boxes[0].text, L"Текст");
    // One begin and one end for the single registered frame make 2. A frame left registered by
    // another test would add two more.
    EXPECT_EQ(afx::modalStateCalls().size(), 2u);
    tqbsUnregisterFrameWnd(frame);
    frame->DestroyWindow();
}

TEST(TqbsServices, EqualityWithinTheTolerance) {
    ZcGeTol tol(0.01, 1e-6);
    // With a tolerance of 0.01, differences of 0.009 on either side are equal and 0.02 is not.
    EXPECT_TRUE(isEqual(1.0, 1.009, tol));
    EXPECT_TRUE(isEqual(1.0, 0.991, tol));
    EXPECT_FALSE(isEqual(1.0, 1.02, tol));
    // At zero tolerance a number still equals itself, so a difference that just reaches the
    // tolerance counts as equal.
    EXPECT_TRUE(isEqual(-5.0, -5.0, ZcGeTol(0.0, 0.0)));
}

// Each kind of non-number in each place of a list, a point and a point array
// is found; the extremes of finite numbers are not taken for one.
TEST(TqbsServices, AllFiniteFindsANonNumberWhereverItIs) {
    // The largest and the smallest positive double are both finite, so neither may be refused for
    // its size alone.
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    // With no numbers there is nothing to object to, so an empty list passes, as does an empty
    // point array below.
    EXPECT_TRUE(tqbsAllFinite({}));
    EXPECT_TRUE(tqbsAllFinite({big, -big, tiny, 0.0, -1e20}));
    EXPECT_TRUE(tqbsAllFinite(ZcGePoint2d(big, -big)));
    EXPECT_TRUE(tqbsAllFinite(ZcGePoint3d(-big, tiny, big)));
    EXPECT_TRUE(tqbsAllFinite(ZcGePoint2dArray()));
    EXPECT_TRUE(tqbsAllFinite(ZcGePoint2dArray{ZcGePoint2d(1, 2), ZcGePoint2d(-big, big)}));
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double b : bad) {
        SCOPED_TRACE(b);
        // The bad number is moved through every position, so a check that skips a coordinate or
        // stops early fails for at least one of them.
        EXPECT_FALSE(tqbsAllFinite({b}));
        EXPECT_FALSE(tqbsAllFinite({b, 1.0, 2.0}));
        EXPECT_FALSE(tqbsAllFinite({1.0, b, 2.0}));
        EXPECT_FALSE(tqbsAllFinite({1.0, 2.0, b}));
        EXPECT_FALSE(tqbsAllFinite(ZcGePoint2d(b, 1.0)));
        EXPECT_FALSE(tqbsAllFinite(ZcGePoint2d(1.0, b)));
        EXPECT_FALSE(tqbsAllFinite(ZcGePoint3d(b, 1.0, 2.0)));
        EXPECT_FALSE(tqbsAllFinite(ZcGePoint3d(1.0, b, 2.0)));
        EXPECT_FALSE(tqbsAllFinite(ZcGePoint3d(1.0, 2.0, b)));
        // One coordinate of one point is spoiled at a time, which gives six arrays for each bad
        // number. The array is built anew each time, so no earlier bad value remains.
        for (int at = 0; at < 3; ++at) {
            for (bool inX : {true, false}) {
                ZcGePoint2dArray points{ZcGePoint2d(0, 0), ZcGePoint2d(1, 1), ZcGePoint2d(2, 2)};
                (inX ? points[at].x : points[at].y) = b;
                EXPECT_FALSE(tqbsAllFinite(points)) << at << (inX ? " x" : " y");
            }
        }
    }
}

// Adds nothing to the shared fixture; it only gives the tests that need its drawing a suite name
// of their own.
struct TqbsDrawing : LoadedBase {};

TEST_F(TqbsDrawing, ClassOfAnObjectAndNothingForANullId) {
    // A default id is null and gives a null class, with no attempt to treat it as an error.
    ZcDbObjectId none;
    EXPECT_EQ(tqbsGetClass(none), nullptr);
    ZcDbObjectId layer = db()->layerZero();
    ZcRxClass* cls = tqbsGetClass(layer);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, ZcDbLayerTableRecord::desc());
    // Closed again: it opens for write.
    ZcDbObjectPointer<ZcDbLayerTableRecord> open(layer, ZcDb::kForWrite);
    EXPECT_EQ(open.openStatus(), Zcad::eOk);
}

TEST_F(TqbsDrawing, SetAndGetTheLastCommand) {
    CString name = L"TQMAKE";
    tqbsSetCurrentCommand(name);
    // The text set beforehand shows that the function really overwrites its argument.
    CString read = L"x";
    EXPECT_EQ(tqbsGetCurrentCommand(read), 0);
    EXPECT_EQ(read, CString(L"TQMAKE"));
}

TEST_F(TqbsDrawing, UndoRunningAnswersMinusOneAndRedoOne) {
    CString name = L"TQMAKE";
    tqbsSetCurrentCommand(name);
    struct Case {
        const wchar_t* command;
        int answer;
    };
    // The answer depends on the command now running, matched without regard to case, while the
    // name handed back stays the last one recorded. For example, "u" gives -1 and "LINE" gives 0,
    // both with TQMAKE.
    for (Case c : {Case{L"UNDO", -1}, Case{L"u", -1}, Case{L"EditUndo", -1}, Case{L"MREDO", 1},
                   Case{L"EDITREDO", 1}, Case{L"LINE", 0}}) {
        zcedEditor()->notifyCommandWillStart(c.command);
        CString read;
        EXPECT_EQ(tqbsGetCurrentCommand(read), c.answer) << CString(c.command).ToUtf8();
        EXPECT_EQ(read, CString(L"TQMAKE"));
        // The end must be reported for every start; otherwise the command would still count as
        // running in the next case and in the check after the loop.
        zcedEditor()->notifyCommandEnded(c.command);
    }
    CString read;
    EXPECT_EQ(tqbsGetCurrentCommand(read), 0) << "no command runs";
}

TEST_F(TqbsDrawing, ADrawingWithoutTheRecordAnswersZeroAndGetsNothing) {
    {
        // The inner block closes the dictionary when the pointer goes out of scope. It is open for
        // write here, and the calls below have to find it free.
        ZcDbObjectPointer<ZcDbDictionary> named(db()->namedObjectsDictionaryId(), ZcDb::kForWrite);
        ASSERT_EQ(named.object()->remove(L"VELMORA"), Zcad::eOk);
    }
    CString name = L"TQMAKE";
    tqbsSetCurrentCommand(name);
    // A running UNDO would otherwise give -1, so the 0 below is due to the missing record alone.
    zcedEditor()->notifyCommandWillStart(L"UNDO");
    CString read = L"kept";
    EXPECT_EQ(tqbsGetCurrentCommand(read), 0);
    // With no record the argument is left untouched, so a caller must not take its text for a
    // command name. Setting the command beforehand did not bring the record back.
    EXPECT_EQ(read, CString(L"kept"));
    zcedEditor()->notifyCommandEnded(L"UNDO");
}

}  // namespace
