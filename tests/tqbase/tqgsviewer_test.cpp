/*
 * Drives a TqGsViewer child window in a headless window system: messages, scripted menus and
 * queued idle actions go in, and the tests check the camera, the drawables held by its view, the
 * paint log and the returned codes. The fixture builds a parent window and one viewer for each
 * test, and most camera tests first set the same plan view so that pixel results can be worked out
 * by hand. Calls that wait for a user, such as getPoint or the popup menu, need their answer
 * queued beforehand. The graphics manager and the window system are shared by the whole process,
 * so they are reset between tests.
 */
#include "tqbase/tqgsviewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "afx/afxwin.h"
#include "afx/cdc.h"
#include "afx/cmenu.h"
#include "headless/dcpng.h"
#include "tqbase/tqbsfunctions.h"
#include "headless/scriptedsession.h"
#include "zrx/db.h"
#include "zrx/ed.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gs.h"

namespace {

// Republishes these members of the base so that tests can compare the graphics objects directly,
// for instance to see that all of them are null after clearAll.
class ViewerProbe : public TqGsViewer {
public:
    using TqGsViewer::device;
    using TqGsViewer::ghostModel;
    using TqGsViewer::model;
    using TqGsViewer::view;
};

// A drawable that notes, each time it is drawn, whether a preview was being
// drawn, and may do more while it draws.
class PreviewProbe : public ZcDbEntity {
public:
    // One entry for each draw, so the size counts the draws. An entry is true only if the static
    // member and the free function both report a preview at that moment.
    std::vector<bool> seen;
    // Runs inside the draw, after the flag has been noted. The nesting test uses it to repaint a
    // second viewer in the middle of the first one's paint; left empty, it is skipped.
    std::function<void()> whileDrawn;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        seen.push_back(TqGsViewer::isDrawPreview() && tqbsIsDrawPreview());
        if (whileDrawn) whileDrawn();
        ZcGePoint3d pts[2] = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)};
        mode->geometry().polyline(2, pts);
        return true;
    }
};

// A host whose model cannot be destroyed, and that counts what it destroys.
class FailingManager : public ZcGsManager {
public:
    int devicesDestroyed = 0;
    int modelsAsked = 0;
    // Deletes the model before it throws, so the caller is left with a dangling pointer as well as
    // an exception. A caller that kept the pointer and asked again would delete the model twice.
    void destroyZcadModel(ZcGsModel* model) override {
        ++modelsAsked;
        delete model;
        throw std::runtime_error("the host failed");
    }
    // Counts the call and then lets the base do the real work, which shows that the device is
    // still destroyed when destroying the model throws.
    void destroyZcadDevice(ZcGsDevice* device) override {
        ++devicesDestroyed;
        ZcGsManager::destroyZcadDevice(device);
    }
};

// The 2:1 shape matches the 200 × 100 field of planView(), so the scale is the same on both axes
// and no side needs padding.
constexpr int kWidth = 400, kHeight = 200;

class ViewerTest : public ::testing::Test {
protected:
    // Leftover menu scripts and recorded cursors go before the windows are made, because a test
    // may read the last cursor shown. A failed ASSERT here keeps the test body from running,
    // though TearDown still runs.
    void SetUp() override {
        afx::resetWindowSystem();
        afx::clearPopupMenuScripts();
        afx::clearShownPopupMenus();
        afx::clearCursorsShown();
        parent.CreateEx(0, L"AfxWnd", L"dialog", WS_POPUP | WS_VISIBLE, 100, 100, kWidth + 20,
                        kHeight + 20, nullptr, nullptr);
        ASSERT_TRUE(viewer.Create(L"AfxWnd", L"", WS_CHILD | WS_VISIBLE,
                                  CRect(10, 10, 10 + kWidth, 10 + kHeight), &parent, 1));
    }
    // The child window goes before its parent. A manager installed by a test is a local of that
    // test, so the global pointer to it is dropped here before the next test can use it.
    void TearDown() override {
        viewer.DestroyWindow();
        parent.DestroyWindow();
        zcgsSetGsManager(nullptr);
        afx::resetWindowSystem();
        afx::clearPopupMenuScripts();
    }
    // A plan view of the origin, 200 × 100 world units on 400 × 200 pixels.
    void planView() {
        // The camera sits one unit above its target with y up, so client pixel (200, 100) shows
        // the world origin, and moving one pixel right adds 0.5 to x.
        viewer.init(true);
        viewer.setView(ZcGePoint3d(0, 0, 1), ZcGePoint3d(0, 0, 0), ZcGeVector3d(0, 1, 0), 200, 100);
    }
    // Injected mouse events take screen coordinates, whereas the button and move messages sent
    // straight to the window carry client ones. This converts the client pixel a test thinks in.
    POINT screen(int x, int y) {
        POINT p{x, y};
        ClientToScreen(viewer, &p);
        return p;
    }
    // Members are destroyed in reverse order, so the document outlives the viewer, which can hold
    // the id of one of its blocks.
    tqheadless::ScopedDocument doc;
    CWnd parent;
    ViewerProbe viewer;
};

TEST_F(ViewerTest, ShowsThePanCursorBeforeAnyModeIsChosen) {
    viewer.init(false);
    EXPECT_EQ(viewer.mouseMode(), TqGsViewer::kPan);
    // The parameters say that the pointer is over the client area and that a mouse move caused the
    // message, which is when a window may choose its own cursor.
    SendMessageW(viewer, WM_SETCURSOR, reinterpret_cast<WPARAM>(viewer.m_hWnd),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    const std::vector<HCURSOR> shown = afx::cursorsShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), LoadCursor(tqbsGetInstance(), MAKEINTRESOURCEW(2012)));
    // Windows sends key and wheel messages to the window with the focus, so the viewer must have
    // it by now for Escape and zooming to work.
    EXPECT_EQ(GetFocus(), viewer.m_hWnd);
}

TEST_F(ViewerTest, WheelNotchesZoomByTheirFactors) {
    planView();
    const double w0 = viewer.fieldWidth(), h0 = viewer.fieldHeight();
    // 120 is one notch forward, and each notch divides the field by 1.3. Three of them take the
    // width from 200 to 200 / 2.197, about 91.03.
    for (int i = 0; i < 3; ++i)
        SendMessageW(viewer, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(300, 200));
    EXPECT_NEAR(viewer.fieldWidth(), w0 / std::pow(1.3, 3), 1e-9);
    EXPECT_NEAR(viewer.fieldHeight(), h0 / std::pow(1.3, 3), 1e-9);
    const double w3 = viewer.fieldWidth();
    // One notch back divides by 0.7, from about 91.03 to 130.05. It is not the inverse of a notch
    // forward, so one in and one out do not restore the field. The cast keeps the negative delta
    // within the 16-bit high word.
    SendMessageW(viewer, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)),
                 MAKELPARAM(300, 200));
    EXPECT_NEAR(viewer.fieldWidth(), w3 / 0.7, 1e-9);
}

TEST_F(ViewerTest, OrbitMenuItemIsGreyWhenOrbitIsDisabledYetTheModeStillWorks) {
    planView();
    bool grey = false, refreshGone = false, panChecked = false;
    // Must be queued before the right click: the menu runs inside SendMessageW, and the value
    // returned here is the item picked from it.
    afx::scriptPopupMenu([&](const afx::PopupMenuRun& run) {
        grey = (GetMenuState(run.menu, TqGsViewer::kCmdOrbit, MF_BYCOMMAND) & MF_GRAYED) != 0;
        // GetMenuState gives -1 for an item that is not in the menu, so this checks that Refresh
        // is absent rather than merely grey.
        refreshGone =
            GetMenuState(run.menu, TqGsViewer::kCmdRefresh, MF_BYCOMMAND) == static_cast<UINT>(-1);
        panChecked = (GetMenuState(run.menu, TqGsViewer::kCmdPan, MF_BYCOMMAND) & MF_CHECKED) != 0;
        return TqGsViewer::kCmdOrbit;  // grey: chooses nothing
    });
    SendMessageW(viewer, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(grey);
    EXPECT_TRUE(refreshGone);
    EXPECT_TRUE(panChecked);
    EXPECT_EQ(viewer.mouseMode(), TqGsViewer::kPan);
    const auto* aid = static_cast<const ZcGiDrawable*>(&viewer.orbitAid());
    // Disabling orbit affects only the menu item; setMouseMode still enters the mode. Entering
    // puts the aid into the view, and changing to zoom takes it out again.
    viewer.setMouseMode(TqGsViewer::kOrbit);
    EXPECT_EQ(viewer.mouseMode(), TqGsViewer::kOrbit);
    EXPECT_TRUE(viewer.view()->contains(aid));
    EXPECT_EQ(viewer.orbitAid().view(), viewer.view());
    viewer.setMouseMode(TqGsViewer::kZoom);
    EXPECT_FALSE(viewer.view()->contains(aid));
    // With orbit enabled the menu command switches to it.
    viewer.setOrbitEnabled(1);
    afx::scriptPopupMenu([](const afx::PopupMenuRun&) { return TqGsViewer::kCmdOrbit; });
    SendMessageW(viewer, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(viewer.mouseMode(), TqGsViewer::kOrbit);
    EXPECT_TRUE(viewer.view()->contains(aid));
}

TEST_F(ViewerTest, GetPointEndedByEscapeLeavesNoRubberBand) {
    planView();
    const std::size_t before = viewer.view()->drawableCount();
    bool bandWhilePicking = false;
    // getPoint does not return until the pick ends, so the check and the Escape key have to run
    // from its idle loop. The rubber band must be exactly one drawable more than before.
    afx::addIdleAction([&] {
        bandWhilePicking = viewer.rubberBandShown() && viewer.view()->drawableCount() == before + 1;
        SendMessageW(viewer, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    // The odd starting value of result makes any write to it visible, since a cancelled pick must
    // leave it alone.
    ZcGePoint3d base(10, 10, 0), result(-7, -7, -7);
    EXPECT_EQ(viewer.getPoint(result, 1, &base), TqGsViewer::kPointCancel);
    EXPECT_TRUE(bandWhilePicking);
    EXPECT_FALSE(viewer.rubberBandShown());
    EXPECT_EQ(viewer.view()->drawableCount(), before);
    EXPECT_EQ(result, ZcGePoint3d(-7, -7, -7));
    // However a pick ends, the cursor must be released from the window and the earlier mouse mode
    // must be back.
    EXPECT_FALSE(afx::cursorClipped());
    EXPECT_EQ(viewer.mouseMode(), TqGsViewer::kPan);
}

TEST_F(ViewerTest, AScriptedClickGivesTheWorldPointUnderTheCursor) {
    planView();
    afx::addIdleAction([&] {
        afx::injectMouse(WM_LBUTTONDOWN, screen(300, 50));
        afx::injectMouse(WM_LBUTTONUP, screen(300, 50));
    });
    ZcGePoint3d result;
    EXPECT_EQ(viewer.getPoint(result, 0, nullptr), TqGsViewer::kPointNormal);
    // 0.5 world units per pixel about the centre (200, 100), y upwards.
    EXPECT_NEAR(result.x, 50.0, 1e-9);
    // From pixel (300, 50), x is (300 - 200) * 0.5 = 50 and y is (100 - 50) * 0.5 = 25. wcsToVcs
    // must lead from that point back to the same pixel.
    EXPECT_NEAR(result.y, 25.0, 1e-9);
    EXPECT_EQ(viewer.wcsToVcs(ZcGePoint3d(50, 25, 0)), CPoint(300, 50));
}

TEST_F(ViewerTest, GetPointFailsWhenTheCursorCannotBeConfinedOrNothingAnswers) {
    planView();
    ZcGePoint3d result;
    afx::setClipCursorRefused(true);
    EXPECT_EQ(viewer.getPoint(result, 0, nullptr), TqGsViewer::kPointError);
    afx::setClipCursorRefused(false);
    // The cursor can be confined again, but no idle action is queued. The pick has to end with an
    // error instead of waiting for input that never comes.
    EXPECT_EQ(viewer.getPoint(result, 0, nullptr), TqGsViewer::kPointError);
    // Calling OnGsEscape directly gives the same result as the Escape key.
    afx::addIdleAction([&] { viewer.OnGsEscape(); });
    EXPECT_EQ(viewer.getPoint(result, 0, nullptr), TqGsViewer::kPointCancel);
}

// Creates a block from the lines and copies them into model space. Returns a null id if the table
// does not take the record. The record and the lines are closed by hand and the tables by their
// smart pointers, so a viewer can open them afterwards.
ZcDbObjectId addBlock(ZcDbDatabase* db, const wchar_t* name,
                      const std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>>& lines) {
    ZcDbObjectPointer<ZcDbBlockTable> table(db->blockTableId(), ZcDb::kForWrite);
    auto* record = new ZcDbBlockTableRecord();
    record->setName(name);
    ZcDbObjectId id;
    if (table->add(id, record) != Zcad::eOk) return ZcDbObjectId();
    std::uint16_t color = 1;
    for (const auto& [a, b] : lines) {
        auto* line = new ZcDbLine(a, b);
        line->setDatabaseDefaults(db);
        // Set after the database defaults, which would otherwise overwrite the colour. The lines
        // get 1, 3, 5 and so on, so neighbours differ.
        line->setColorIndex(color);
        color = static_cast<std::uint16_t>(color + 2);
        // Once appended, the line belongs to the database, so it is closed and not deleted.
        record->appendZcDbEntity(line);
        line->close();
    }
    record->close();
    // Model space spans the same extents.
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    for (const auto& [a, b] : lines) {
        auto* line = new ZcDbLine(a, b);
        line->setDatabaseDefaults(db);
        ms->appendZcDbEntity(line);
        line->close();
    }
    return id;
}

TEST_F(ViewerTest, MissingBlockGivesTheHostsStatusAndNoGraphicsObjects) {
    EXPECT_EQ(viewer.initFromDrawing(doc.database(), L"НЕТ ТАКОГО"), Zcad::eKeyNotFound);
    EXPECT_EQ(viewer.device(), nullptr);
    EXPECT_EQ(viewer.view(), nullptr);
    // A null database is reported as a null block name, even though a name is given.
    EXPECT_EQ(viewer.initFromDrawing(nullptr, L"*Model_Space"), Zcad::eNullBlockName);
    EXPECT_EQ(viewer.fieldWidth(), 0.0);
}

TEST_F(ViewerTest, ABlockOfThreeLinesPaintsThreeProjectedSegments) {
    ZcDbDatabase* db = doc.database();
    const ZcDbObjectId block = addBlock(db, L"ТРИ ЛИНИИ",
                                        {{ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)},
                                         {ZcGePoint3d(100, 0, 0), ZcGePoint3d(100, 50, 0)},
                                         {ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 50, 0)}});
    ASSERT_FALSE(block.isNull());
    ASSERT_EQ(viewer.initFromDrawing(db, L"ТРИ ЛИНИИ"), Zcad::eOk);
    EXPECT_EQ(viewer.blockId(), block);
    // The field is fitted to the extents of the block, 100 × 50, and the target is their centre.
    EXPECT_NEAR(viewer.fieldWidth(), 100.0, 1e-9);
    EXPECT_NEAR(viewer.fieldHeight(), 50.0, 1e-9);
    EXPECT_EQ(viewer.viewTarget(), ZcGePoint3d(50, 25, 0));
    // The paint happens within this call, so the log is complete when it returns. Only its
    // polylines are collected, as other operations may be logged too.
    viewer.RedrawWindow();
    std::vector<std::vector<POINT>> segments;
    for (const afx::DcOp& op : afx::windowPaintLog(viewer))
        if (op.kind == afx::DcOpKind::kPolyline) segments.push_back(op.points);
    ASSERT_EQ(segments.size(), 3u);
    // 100 × 50 units fill 400 × 200 pixels: 4 pixels a unit, y downwards.
    EXPECT_EQ(segments[0][0].x, 0);
    // Segments come in the order in which the lines were appended. World (0, 0) lands at pixel (0,
    // 200), (100, 0) at x = 400, and (100, 50) at y = 0.
    EXPECT_EQ(segments[0][0].y, 200);
    EXPECT_EQ(segments[0][1].x, 400);
    EXPECT_EQ(segments[1][1].y, 0);
    EXPECT_EQ(viewer.wcsToVcs(ZcGePoint3d(50, 25, 0)), CPoint(200, 100));
    // The picture with a margin about the block.
    SendMessageW(viewer, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    std::string error;
    const auto file = std::filesystem::current_path() / "preview_block.png";
    ASSERT_TRUE(tqheadless::writeWindowPng(parent, file, error)) << error;
    // A rough floor that shows an image was written; the pixels are not compared.
    EXPECT_GT(std::filesystem::file_size(file), 500u);
    // Another viewer of the same block has the same drawable data.
    ViewerProbe other;
    // This window is hidden and has another size, so the equality below rests on the drawable data
    // and not on the window.
    ASSERT_TRUE(other.Create(L"AfxWnd", L"", WS_CHILD, CRect(0, 0, 50, 50), &parent, 2));
    ASSERT_EQ(other.initFromDrawing(db, L"ТРИ ЛИНИИ"), Zcad::eOk);
    EXPECT_TRUE(viewer.isEqualInitDrawableData(other));
    other.DestroyWindow();
}

TEST_F(ViewerTest, DrawPreviewIsTrueExactlyWhileViewersPaintAlsoNested) {
    planView();
    ViewerProbe inner;
    ASSERT_TRUE(
        inner.Create(L"AfxWnd", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 60), &parent, 2));
    inner.init(false);
    PreviewProbe outerProbe, innerProbe;
    std::vector<bool> afterInner;
    // The inner paint starts and ends while the outer one is still running. Its end must not clear
    // the flag, so a plain reset to false would fail here.
    outerProbe.whileDrawn = [&] {
        inner.RedrawWindow();
        afterInner.push_back(TqGsViewer::isDrawPreview());
    };
    ASSERT_TRUE(viewer.add(&outerProbe, false));
    ASSERT_TRUE(inner.add(&innerProbe, true));
    EXPECT_FALSE(TqGsViewer::isDrawPreview());
    viewer.RedrawWindow();
    EXPECT_FALSE(TqGsViewer::isDrawPreview());
    EXPECT_FALSE(tqbsIsDrawPreview());
    ASSERT_EQ(outerProbe.seen, std::vector<bool>{true});
    ASSERT_EQ(innerProbe.seen, std::vector<bool>{true});
    EXPECT_EQ(afterInner, std::vector<bool>{true});
    viewer.updateDevice(nullptr);
    viewer.updateView();
    // One draw each from RedrawWindow, updateDevice and updateView.
    EXPECT_EQ(outerProbe.seen.size(), 3u);
    EXPECT_FALSE(TqGsViewer::isDrawPreview());
    // The probes live on the stack and go out of scope before the fixture destroys its viewer, so
    // both viewers must let go of them here.
    viewer.eraseAll();
    inner.clearAll();
    inner.DestroyWindow();
}

TEST_F(ViewerTest, ClearAllTwiceDoesNothingTheSecondTime) {
    // Installed before init so that the viewer's graphics objects are created and destroyed
    // through this host.
    FailingManager host;
    zcgsSetGsManager(&host);
    viewer.init(true);
    ASSERT_NE(viewer.model(), nullptr);
    ASSERT_NE(viewer.ghostModel(), nullptr);
    viewer.clearAll();  // the host's failure is swallowed
    EXPECT_EQ(host.modelsAsked, 1);
    EXPECT_EQ(host.devicesDestroyed, 1);
    // The pointers are dropped even though the host threw, which is why the second clearAll asks
    // for nothing more.
    EXPECT_EQ(viewer.model(), nullptr);
    EXPECT_EQ(viewer.view(), nullptr);
    EXPECT_EQ(viewer.device(), nullptr);
    viewer.clearAll();
    EXPECT_EQ(host.modelsAsked, 1);
    EXPECT_EQ(host.devicesDestroyed, 1);
    EXPECT_FALSE(viewer.add(nullptr, false));
    viewer.RedrawWindow();  // paints nothing, touches nothing gone
}

TEST_F(ViewerTest, DragsPanZoomAndOrbitTheView) {
    planView();
    // Pan: 0.5 world units a pixel; a drag 20 pixels left moves the camera
    // 10 units right.
    SendMessageW(viewer, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 100));
    // Capture keeps the moves coming when the pointer leaves the window during a drag; the button
    // release must give it back.
    EXPECT_EQ(GetCapture(), viewer.m_hWnd);
    SendMessageW(viewer, WM_MOUSEMOVE, 0, MAKELPARAM(80, 100));
    SendMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(80, 100));
    EXPECT_EQ(GetCapture(), nullptr);
    // (100 - 80) * 0.5 = 10. Target and position shift by the same amount, so the viewing
    // direction stays as it was.
    EXPECT_NEAR(viewer.viewTarget().x, 10.0, 1e-9);
    EXPECT_NEAR(viewer.viewPosition().x, 10.0, 1e-9);
    // A move without a drag changes nothing.
    SendMessageW(viewer, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_NEAR(viewer.viewTarget().x, 10.0, 1e-9);
    // Zoom: up or level zooms in by 1.02 a move, down zooms out by 0.98.
    viewer.setMouseMode(TqGsViewer::kZoom);
    const double w = viewer.fieldWidth();
    SendMessageW(viewer, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 100));
    SendMessageW(viewer, WM_MOUSEMOVE, 0, MAKELPARAM(100, 90));
    SendMessageW(viewer, WM_MOUSEMOVE, 0, MAKELPARAM(100, 95));
    SendMessageW(viewer, WM_LBUTTONUP, 0, 0);
    // Each move is compared with the one before, not with the press: 100 to 90 is up, while 90 to
    // 95 is down although still above 100. The width goes from 200 to about 200.08.
    EXPECT_NEAR(viewer.fieldWidth(), w / 1.02 / 0.98, 1e-9);
    // Orbit: the camera turns about the target at the same distance.
    viewer.setOrbitEnabled(1);
    viewer.setMouseMode(TqGsViewer::kOrbit);
    const ZcGePoint3d target = viewer.viewTarget();
    const double distance = viewer.viewPosition().distanceTo(target);
    SendMessageW(viewer, WM_LBUTTONDOWN, 0, MAKELPARAM(200, 100));
    SendMessageW(viewer, WM_MOUSEMOVE, 0, MAKELPARAM(240, 80));
    SendMessageW(viewer, WM_LBUTTONUP, 0, 0);
    EXPECT_NEAR(viewer.viewPosition().distanceTo(target), distance, 1e-9);
    // The camera began straight above the target, so being away from that spot shows that the drag
    // really turned it. The distance check alone would pass with no movement.
    EXPECT_GT(viewer.viewPosition().distanceTo(target + ZcGeVector3d(0, 0, distance)), 1e-3);
    // The middle button pans in any mode and hides the orbit circle meanwhile.
    const auto* aid = static_cast<const ZcGiDrawable*>(&viewer.orbitAid());
    SendMessageW(viewer, WM_MBUTTONDOWN, 0, MAKELPARAM(100, 100));
    EXPECT_FALSE(viewer.view()->contains(aid));
    SendMessageW(viewer, WM_MBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_TRUE(viewer.view()->contains(aid));
}

TEST_F(ViewerTest, ActiveViewportInfoComesFromTheWorkingDrawing) {
    resbuf centre;
    centre.restype = RT3DPOINT;
    centre.resval.rpoint[0] = 5;
    centre.resval.rpoint[1] = 6;
    centre.resval.rpoint[2] = 0;
    ASSERT_EQ(zcedSetVar(L"VIEWCTR", &centre), RTNORM);
    double height = -1, width = -1, twist = -1;
    ZcGePoint3d c(7, 7, 7);
    ZcGeVector3d direction;
    ASSERT_TRUE(viewer.getActiveViewPortInfo(height, width, c, direction, twist, true));
    EXPECT_EQ(c, ZcGePoint3d(5, 6, 0));
    EXPECT_FALSE(direction.isZeroLength());
    EXPECT_GE(height, 0.0);
    // Without a working drawing nothing is read.
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* working = services->workingDatabase();
    services->setWorkingDatabase(nullptr);
    ZcGePoint3d untouched(1, 2, 3);
    const bool read =
        viewer.getActiveViewPortInfo(height, width, untouched, direction, twist, true);
    // Put back before the checks, so nothing after this line runs without a working drawing.
    services->setWorkingDatabase(working);
    EXPECT_FALSE(read);
    EXPECT_EQ(untouched, ZcGePoint3d(1, 2, 3));
}

TEST_F(ViewerTest, ZoomWindowAndCoordinateHelpers) {
    planView();
    viewer.zoomWindow(ZcGePoint3d(10, 20, 0), ZcGePoint3d(50, 40, 0));
    // The corners span x 10 to 50 and y 20 to 40, so the centre is (30, 30) and the field 40 × 20.
    // The camera keeps its height of one unit above the target.
    EXPECT_EQ(viewer.viewTarget(), ZcGePoint3d(30, 30, 0));
    EXPECT_EQ(viewer.viewPosition(), ZcGePoint3d(30, 30, 1));
    EXPECT_DOUBLE_EQ(viewer.fieldWidth(), 40.0);
    EXPECT_DOUBLE_EQ(viewer.fieldHeight(), 20.0);
    // The field's shorter side over the window's, about the view position.
    const ZcGePoint3d w = viewer.getWCSPoint(CPoint(200, 100));
    // The scale is 20 / 200 = 0.1 unit a pixel, but the middle of the window has no offset, so the
    // result is the view position itself.
    EXPECT_NEAR(w.x, 30.0, 1e-9);
    EXPECT_NEAR(w.y, 30.0, 1e-9);
    ZcGsView* copy = viewer.cloneView(true, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->target(), viewer.viewTarget());
    EXPECT_EQ(copy->drawableCount(), 0u);
    // The copy belongs to the caller and is deleted through its own graphics kernel; the viewer
    // does not track it here.
    copy->graphicsKernel()->deleteView(copy);
}

}  // namespace
