// The profile view as the host uses it: drawing with its marker counter,
// snaps and intersections on the marked lines, grips, label sub-entity
// paths, its profile list, erase and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "support/griptesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using tqheadless::RecordingWorldDraw;
using PvhP2 = ZcGePoint2d;

// A drawing with a view style, and a view in model space whose grid spans
// x 0 to 400 and y 0 to 100 (stations 0 to 400, elevations 0 to 20).
struct ProfileViewHost : proftest::ProfileTest {
    // Adds the style first, since the view needs its id, and then hands the view to model space.
    // From then on the tests reach the view only by opening viewId.
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        styleId = tqtest::addObject(&database, new TqDbProfileViewStyle());
        auto* view = new TqDbProfileView();
        view->setStyleId(styleId);
        EXPECT_TRUE(view->setScale(1.0, 5.0, 1.0));
        // The scales of 1 and 5 make the grid 400 wide and 20 * 5 = 100 high.
        view->setStationElevation(0, 0, 400, 20);
        viewId = tqtest::addToModelSpace(&database, view);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    ZcDbObjectId addBandStyle(double height) {
        auto* style = new TqDbProfileViewBandStyle();
        style->setHeight(height);
        return tqtest::addObject(&database, style);
    }
    // A straight profile across the whole view. release() gives up the pointer because the
    // database owns an entity once it has been added.
    ZcDbObjectId addProfile() {
        auto profile = proftest::profileOf({PvhP2(0, 5), PvhP2(400, 15)});
        return tqtest::addToModelSpace(&database, profile.release());
    }
    // Draws the view open for read; the number of marked lines.
    int draw(RecordingWorldDraw& wd) {
        // Open for read, so numbering the lines must not need write access. The count is taken
        // after worldDraw, which renews it, and the view is closed again on return.
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Zcad::eOk);
        view->worldDraw(&wd);
        return view->lineCount();
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId styleId;
    ZcDbObjectId viewId;
};

TEST_F(ProfileViewHost, BandsNumberTheirLinesOnFromTheGridAndSnapsFindThem) {
    RecordingWorldDraw plain;
    const int gridLines = draw(plain);
    ASSERT_GT(gridLines, 0);
    {
        // The inner scope closes the view before draw() opens it for read; an object still open
        // for write could not be opened again.
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        auto* band = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeVerticalGeometry);
        band->setStyle(addBandStyle(10.0));
        band->setGap(5.0);
        view->bandSet()->bandTopAppend(band);
    }
    RecordingWorldDraw wd;
    const int all = draw(wd);
    // The band's frame: four more lines after the grid's.
    EXPECT_EQ(all, gridLines + 4);
    // Markers count from one and the segment arrays from zero: marker gridLines + 1 is the band's
    // first line and sits at index gridLines.
    EXPECT_FALSE(wd.withMarker(gridLines + 1).empty());

    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    const ZcGePoint2d start = view->markedSegmentStarts()[gridLines];
    const ZcGePoint2d end = view->markedSegmentEnds()[gridLines];
    // The band stands 5 above the grid's top (y 100).
    EXPECT_GE(std::min(start.y, end.y), 105.0 - 1e-9);
    ZcGePoint3dArray points;
    ZcDbIntArray ids;
    EXPECT_EQ(view->getOsnapPoints(ZcDb::kOsModeEnd, gridLines + 1, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), points, ids),
              Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(start.x, start.y, 0)));
    EXPECT_TRUE(points[1].isEqualTo(ZcGePoint3d(end.x, end.y, 0)));
    // Emptied so that the next count covers the midpoint alone.
    points.removeAll();
    EXPECT_EQ(view->getOsnapPoints(ZcDb::kOsModeMid, gridLines + 1, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), points, ids),
              Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, (start.x + end.x) / 2, 1e-9);
}

TEST_F(ProfileViewHost, SnapsOutsideTheMarkedLines) {
    RecordingWorldDraw wd;
    const int lines = draw(wd);
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    struct Case {
        ZcGsMarker marker;
        Zcad::ErrorStatus status;
    };
    // Zero, a negative marker and the one just past the last line name no marked line and are
    // declined. The two markers at the upper end of the 32-bit range are accepted, but like the
    // others they give no point.
    const Case cases[] = {{0, Zcad::eNotImplementedYet},
                          {-3, Zcad::eNotImplementedYet},
                          {lines + 1, Zcad::eNotImplementedYet},
                          {2147478648, Zcad::eOk},
                          {std::numeric_limits<std::int32_t>::max(), Zcad::eOk}};
    for (const Case& c : cases) {
        ZcGePoint3dArray points;
        ZcDbIntArray ids;
        EXPECT_EQ(view->getOsnapPoints(ZcDb::kOsModeEnd, c.marker, ZcGePoint3d(), ZcGePoint3d(),
                                       ZcGeMatrix3d(), points, ids),
                  c.status)
            << c.marker;
        EXPECT_TRUE(points.isEmpty()) << c.marker;
    }
    ZcGePoint3dArray points;
    ZcDbIntArray ids;
    // The insertion snap gives the view's position, not a point of the line the marker names.
    EXPECT_EQ(view->getOsnapPoints(ZcDb::kOsModeIns, 1, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), points, ids),
              Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(0, 0, 0)));
}

TEST_F(ProfileViewHost, AnyOtherEntityCrossesThePickedLineWithTheOtherMarkedLines) {
    RecordingWorldDraw wd;
    const int lines = draw(wd);
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    // A vertical marked line (the left axis) crosses the horizontal ones.
    int vertical = -1;
    // Stops at the first vertical line longer than 1, so a short tick cannot be taken for the
    // axis.
    for (int i = 0; i < lines && vertical < 0; ++i)
        if (std::fabs(view->markedSegmentStarts()[i].x - view->markedSegmentEnds()[i].x) < 1e-9 &&
            std::fabs(view->markedSegmentStarts()[i].y - view->markedSegmentEnds()[i].y) > 1)
            vertical = i;
    ASSERT_GE(vertical, 0);
    const ZcGeLineSeg2d picked(view->markedSegmentStarts()[vertical],
                               view->markedSegmentEnds()[vertical]);
    // The expected number is worked out from the view's own segments, leaving out the picked one,
    // so the test holds for whatever grid the default style draws.
    int expected = 0;
    for (int i = 0; i < lines; ++i) {
        ZcGePoint2d crossing;
        if (i != vertical && picked.intersectWith(ZcGeLineSeg2d(view->markedSegmentStarts()[i],
                                                                view->markedSegmentEnds()[i]),
                                                  crossing))
            ++expected;
    }
    // Without a crossing the comparison below would hold for an empty result too.
    ASSERT_GT(expected, 0);
    // An empty text with no geometry to hit: the points found can come only from the view's own
    // lines.
    ZcDbText text;
    ZcGePoint3dArray points;
    EXPECT_EQ(view->intersectWith(&text, ZcDb::kOnBothOperands, points, vertical + 1, 1),
              Zcad::eOk);
    EXPECT_EQ(points.length(), expected);
    for (const ZcGePoint3d& p : points) EXPECT_EQ(p.z, 0.0);
    points.removeAll();
    // The null entity is reported by an error of its own, although marker 1 is valid.
    EXPECT_EQ(view->intersectWith(nullptr, ZcDb::kOnBothOperands, points, 1, 1),
              Zcad::eNullEntityPointer);
    // Zero and lines + 1 lie just outside the valid markers 1 to lines.
    EXPECT_EQ(view->intersectWith(&text, ZcDb::kOnBothOperands, points, 0, 1),
              Zcad::eNotImplementedYet);
    EXPECT_EQ(view->intersectWith(&text, ZcDb::kOnBothOperands, points, lines + 1, 1),
              Zcad::eNotImplementedYet);
}

TEST_F(ProfileViewHost, AClipProfileOutsideTheListDrawsTheGridUnclipped) {
    RecordingWorldDraw unclipped;
    const int lines = draw(unclipped);
    {
        ZcDbObjectPointer<TqDbProfileViewStyle> style(styleId, ZcDb::kForWrite);
        // Both clip flags are needed for the test to mean something: with clipping off, the clip
        // profile would not matter.
        style->setClipHorizontalGrid(true);
        style->setClipVerticalGrid(true);
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        view->profileAppend(addProfile());
        // The list holds a single profile at index 0, so 3 points past its end. The drawing must
        // neither read there nor drop lines.
        view->setClipProfile(3);
    }
    RecordingWorldDraw wd;
    EXPECT_EQ(draw(wd), lines);
    // Equal counts could hide shortened lines, so the whole recordings are compared.
    EXPECT_EQ(wd.dump(), unclipped.dump());
}

TEST_F(ProfileViewHost, WhileDraggingALabelGripTheTitleIsLeftOut) {
    {
        ZcDbObjectPointer<TqDbProfileViewStyle> style(styleId, ZcDb::kForWrite);
        style->setTitleContent(L"Окно");
    }
    // Draws afresh into its own recorder on each call and looks for the title among the texts, so
    // the calls differ only in the drag flag and the view's state.
    auto titleShown = [&](bool dragging) {
        RecordingWorldDraw wd;
        wd.setDragging(dragging);
        draw(wd);
        for (const std::wstring& t : wd.texts())
            if (t.find(L"Окно") != std::wstring::npos) return true;
        return false;
    };
    EXPECT_TRUE(titleShown(false));
    // Dragging alone is not enough to drop the title; a recorded label marker is needed as well.
    EXPECT_TRUE(titleShown(true));
    {
        // A label's grip being dragged records the label's marker.
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        // Label markers are negative, while the marked lines count upwards from 1.
        view->gsMarkerAppend(-1);
    }
    EXPECT_FALSE(titleShown(true));
}

TEST_F(ProfileViewHost, GripsMoveThePositionAndTheRangeEnds) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    // Switched on so that the drag below can be seen to switch it off: a range end set by hand no
    // longer follows the alignment.
    view->setStationDynamic(true);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 4);
    // Grip 0 is the position, 1 the bottom right corner and 3 the top right corner. The indices
    // are used below, so their order matters.
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(ZcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(ZcGePoint3d(400, 0, 0)));
    EXPECT_TRUE(grips[3]->gripPoint().isEqualTo(ZcGePoint3d(400, 100, 0)));
    // The view keeps a record of its own for each grip it hands out, until gripStatus tells it to
    // let go.
    EXPECT_EQ(view->gripRecordCount(), 4);
    // The top right grip 50 right and 10 up: station 450, elevation 22.
    ZcDbVoidPtrArray data;
    // The move call receives only the application data, by which the view tells which of its grips
    // was dragged.
    data.append(grips[3]->appData());
    EXPECT_EQ(view->moveGripPointsAt(data, ZcGeVector3d(50, 10, 0), 0), Zcad::eOk);
    EXPECT_NEAR(view->endStation(), 450, 1e-9);
    // Offsets are turned back through the scales: 10 up at 5 units a metre is 2 metres, so 20
    // becomes 22.
    EXPECT_NEAR(view->endElevation(), 22, 1e-9);
    EXPECT_FALSE(view->isStationDynamic());
    // Dragged below the start the end station stays.
    data.removeAll();
    data.append(grips[1]->appData());
    // 450 - 1000 would be station -550, before the start at 0, so the move is not carried out.
    view->moveGripPointsAt(data, ZcGeVector3d(-1000, 0, 0), 0);
    EXPECT_NEAR(view->endStation(), 450, 1e-9);
    data.removeAll();
    data.append(grips[0]->appData());
    // The position grip takes the whole offset, z included, unlike the corner grips, which change
    // the range.
    view->moveGripPointsAt(data, ZcGeVector3d(5, 6, 7), 0);
    EXPECT_TRUE(view->position().isEqualTo(ZcGePoint3d(5, 6, 7)));
    // Drops the view's own records. The grip data belong to the caller of getGripPoints and are
    // deleted separately.
    view->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(view->gripRecordCount(), 0);
    for (ZcDbGripData* grip : grips) delete grip;
}

// Every grip carries the view's callbacks, its context-menu one among them,
// and no dimensions; those with nothing to do leave the view as it was.
TEST_F(ProfileViewHost, EveryGripCarriesTheViewsCallbacks) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 4);
    for (int i = 0; i < grips.length(); ++i) {
        SCOPED_TRACE(i);
        // The two null arguments and the context-menu function are the last of the callbacks the
        // helper compares. It runs once per grip, and the trace above names the grip that failed.
        tqtest::expectGripCallbacks<TqDbProfileView>(
            grips[i], viewId, nullptr, nullptr, &TqDbProfileView::grip_contextMenuItemIndexFunc);
    }
    // Checked after the helper has been through the four grips, so a callback that moved the view
    // or its range would show here.
    EXPECT_TRUE(view->position().isEqualTo(ZcGePoint3d::kOrigin));
    EXPECT_EQ(view->endStation(), 400.0);
    EXPECT_EQ(view->endElevation(), 20.0);
    EXPECT_EQ(view->gripRecordCount(), 4);
    view->gripStatus(ZcDb::kGripsToBeDeleted);
    for (ZcDbGripData* grip : grips) delete grip;
}

TEST_F(ProfileViewHost, LabelPathsAskTheClassTypeAndALabelMarker) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    struct Case {
        ZcDb::SubentType type;
        ZcGsMarker marker;
        Zcad::ErrorStatus status;
    };
    // Valid label markers are negative and go down to -2147483647, whose magnitude is the largest
    // 32-bit integer. One lower, the magnitude no longer fits in 32 bits and the marker is
    // refused. An edge type is refused even with a good marker, and with a different status.
    const Case cases[] = {{ZcDb::kClassSubentType, -1, Zcad::eOk},
                          {ZcDb::kClassSubentType, -2147483647, Zcad::eOk},
                          {ZcDb::kEdgeSubentType, -1, Zcad::eInvalidSubentPath},
                          {ZcDb::kClassSubentType, 0, Zcad::eInvalidIndex},
                          {ZcDb::kClassSubentType, 5, Zcad::eInvalidIndex},
                          {ZcDb::kClassSubentType, -2147483648LL, Zcad::eInvalidIndex}};
    for (const Case& c : cases) {
        // Starts at -1, so the 0 expected on failure shows that the call itself set it.
        int count = -1;
        ZcDbFullSubentPath* paths = nullptr;
        EXPECT_EQ(view->getSubentPathsAtGsMarker(c.type, c.marker, ZcGePoint3d(), ZcGeMatrix3d(),
                                                 count, paths),
                  c.status)
            << c.marker;
        EXPECT_EQ(count, c.status == Zcad::eOk ? 1 : 0);
        // On success the path leads straight to the view, with the marker as its index. The array
        // is the caller's to free with delete[], which does nothing for a null pointer.
        if (paths) {
            EXPECT_EQ(paths[0].subentId().index(), c.marker);
            EXPECT_EQ(paths[0].objectIds()[0], viewId);
        }
        delete[] paths;
        ZcArray<ZcGsMarker> markers;
        // The reverse lookup, from path to markers, must accept and refuse the same pairs with the
        // same status.
        EXPECT_EQ(
            view->getGsMarkersAtSubentPath(ZcDbFullSubentPath(viewId, c.type, c.marker), markers),
            c.status);
    }
}

TEST_F(ProfileViewHost, AViewOutsideModelAndPaperSpaceGivesNoLabelPaths) {
    ZcDbBlockTable* table = nullptr;
    // The table and the new record are closed before the view is added, because addToBlock has to
    // open the block itself.
    ASSERT_EQ(database.getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"Блок окна");
    ZcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
    table->close();
    block->close();
    auto* view = new TqDbProfileView();
    view->setStyleId(styleId);
    const ZcDbObjectId inBlock = tqtest::addToBlock(blockId, view);
    ZcDbObjectPointer<TqDbProfileView> opened(inBlock, ZcDb::kForRead);
    int count = -1;
    ZcDbFullSubentPath* paths = nullptr;
    // The same type and marker succeed for the view in model space, so the owning block alone
    // causes the refusal.
    EXPECT_EQ(opened->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, -1, ZcGePoint3d(),
                                               ZcGeMatrix3d(), count, paths),
              Zcad::eInvalidInput);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
}

TEST_F(ProfileViewHost, AppendingAProfileGivesItAnOverrideOnce) {
    const ZcDbObjectId profileId = addProfile();
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    // A band without profiles, put in before the append: adding the view's first profile must fill
    // both of its places.
    auto* unset = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeProfile);
    view->bandSet()->bandBottomAppend(unset);
    EXPECT_TRUE(view->profileAppend(profileId));
    EXPECT_EQ(unset->profile1(), profileId);
    EXPECT_EQ(unset->profile2(), profileId);
    // A second append of the same id is refused, and the counts below show that neither the view's
    // list nor the profile's has grown.
    EXPECT_FALSE(view->profileAppend(profileId));
    EXPECT_EQ(view->profileCount(), 1);
    EXPECT_TRUE(view->profileContains(profileId));
    // The link goes both ways: the profile counts the view and holds an override for it, found by
    // the view's id.
    ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForRead);
    EXPECT_EQ(profile->viewCount(), 1);
    EXPECT_NE(profile->override(viewId), nullptr);
}

TEST_F(ProfileViewHost, ErasingTheViewErasesItsElementsWhichLeaveItsListsAlone) {
    ZcDbObjectId elementId;
    {
        auto* element = new TqDbProfileEntityTangent(PvhP2(0, 5), PvhP2(100, 6));
        // Sets the element's link to the view, and entityAppend below sets the view's link to the
        // element. Both are in place before the erase.
        element->setOwnerView(viewId);
        elementId = tqtest::addToModelSpace(&database, element);
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        view->entityAppend(elementId);
    }
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        EXPECT_EQ(view->erase(), Zcad::eOk);
        // An erased element must not take itself out of the view's list, or undoing the erase
        // could not find it again.
        EXPECT_EQ(view->entityCount(), 1);
    }
    {
        // The third argument allows an erased object to be opened; without it the open would fail.
        ZcDbObjectPointer<TqDbProfileEntityTangent> element(elementId, ZcDb::kForRead, true);
        ASSERT_EQ(element.openStatus(), Zcad::eOk);
        EXPECT_TRUE(element->isErased());
    }
    // Back again with the view, still listed.
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite, true);
    EXPECT_EQ(view->erase(false), Zcad::eOk);
    EXPECT_EQ(view->entityIdAt(0), elementId);
    // Opened without the erased flag this time, so eOk alone shows that the element has come back.
    ZcDbObjectPointer<TqDbProfileEntityTangent> element(elementId, ZcDb::kForRead);
    EXPECT_EQ(element.openStatus(), Zcad::eOk);
}

TEST_F(ProfileViewHost, ExtentsTransformAndModels) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    ZcDbExtents extents;
    EXPECT_EQ(view->getGeomExtents(extents), Zcad::eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(ZcGePoint3d(400, 100, 0)));
    ZcGeMatrix3d turn = ZcGeMatrix3d::rotation(0.5, ZcGeVector3d::kZAxis, ZcGePoint3d(0, 0, 0));
    // The product applies the rotation first. It turns about the origin, where the view stands, so
    // the position stays put and the translation takes it to (10, 20, 0).
    turn = ZcGeMatrix3d::translation(ZcGeVector3d(10, 20, 0)) * turn;
    EXPECT_EQ(view->transformBy(turn), Zcad::eOk);
    EXPECT_TRUE(view->position().isEqualTo(ZcGePoint3d(10, 20, 0)));
    // Only the position follows the transform; the bottom axis stays horizontal although the
    // matrix turns by 0.5 radians.
    EXPECT_NEAR(view->acadBottomAxe().direction().y, 0.0, 1e-12);
    ZcDbVoidPtrArray entities;
    EXPECT_TRUE(view->model2d(entities));
    ASSERT_EQ(entities.length(), 1);
    // The frame is a new entity that belongs to the caller, hence the delete below.
    auto* frame = static_cast<ZcDbPolyline*>(entities[0]);
    EXPECT_EQ(frame->numVerts(), 5u);
    delete frame;
    ZcDbObjectIdArray ids;
    EXPECT_FALSE(view->getChildObjects(11, ids));
    // Put in beforehand, so the empty array afterwards shows that the call clears old ids even
    // when it returns false.
    ids.append(viewId);
    EXPECT_FALSE(view->getChildObjects(3, ids));
    EXPECT_TRUE(ids.isEmpty());
}

// ---- Filing

std::vector<std::uint8_t> pvhFiled(const TqDbProfileView& view) {
    // The raw bytes let two views be compared field by field without a getter for each.
    ZcDbDwgFiler filer;
    EXPECT_EQ(view.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}

// The base's part of a record, then `rest` from the version word on.
template <class Rest>
std::vector<std::uint8_t> pvhRecord(const TqDbProfileView& base, Rest&& rest) {
    ZcDbDwgFiler filer;
    // The qualified name bypasses the virtual call, so only the base's fields are written and
    // `rest` can follow with a version word and layout of its choice.
    EXPECT_EQ(base.TqDbBaseView::dwgOutFields(&filer), Zcad::eOk);
    rest(filer);
    return filer.bytes();
}

// Items 3 to 8 of the layout with the fault points.
void pvhFlagsAndFaults(ZcDbDwgFiler& f, const ZcGePoint2dArray& faults) {
    // The record holds no field names: the reader goes by position alone. One value too many, too
    // few or of another width would shift everything after it.
    f.writeBool(true);
    f.writeBool(false);
    f.writeBool(true);
    f.writeInt32(0);
    f.writeBool(true);
    ZcGeDwgIO::outFields(&f, faults);
}

void pvhRangeAndScales(ZcDbDwgFiler& f) {
    f.writePoint3d(ZcGePoint3d(1, 2, 0));
    // Start station, start elevation, end station and end elevation, then the three scales, in the
    // order setStationElevation and setScale take them.
    for (double v : {0.0, 10.0, 300.0, 60.0, 1.0, 5.0, 1.0}) f.writeDouble(v);
}

void pvhEmptySets(ZcDbDwgFiler& f) {
    // A blank view lends its band and label sets, so that they write their own empty form and the
    // test need not know its layout.
    TqDbProfileView blank;
    ZcGeDwgIO::outFields(&f, ZcGePoint2dArray());
    ZcGeDwgIO::outFields(&f, ZcGePoint2dArray());
    blank.bandSet()->dwgOutFields(&f);
    blank.labelSet()->dwgOutFields(&f);
}

TEST_F(ProfileViewHost, ANewViewReadsBackAsWritten) {
    TqDbProfileView view;
    view.setStyleId(styleId);
    view.setStationElevation(0, 10, 300, 60);
    view.faultNew(100, 20, styleId, styleId);
    view.setClipLabels(false);
    view.setGroundOffset(2.5);
    // Ids made up for the test. Filing stores the ids and opens none of the objects, so nothing
    // has to exist behind them.
    view.profileAppendId(proftest::idOf(77));
    view.entityAppend(proftest::idOf(78));
    view.labelSet()->append(proftest::idOf(79));
    TqDbProfileView back;
    EXPECT_EQ(proftest::readBack(back, pvhFiled(view)), Zcad::eOk);
    // Writing the view read back must give the same bytes, which also covers fields with no check
    // of their own below.
    EXPECT_EQ(pvhFiled(back), pvhFiled(view));
    EXPECT_EQ(back.faultCount(), view.faultCount());
    EXPECT_EQ(back.faultStyleIdAt(1), styleId);
    // Having a fault in the list does not switch the flag on; it comes back as it was in the view
    // written.
    EXPECT_FALSE(back.useFaults());
    EXPECT_FALSE(back.clipLabels());
    EXPECT_EQ(back.labelSet()->at(0), proftest::idOf(79));
}

TEST_F(ProfileViewHost, ANewerVersionIsRefused) {
    TqDbProfileView base;
    // Version 9 is one above the newest that is read. Nothing follows the version word, so the
    // view must refuse right there. The host then keeps the object as a proxy with its data
    // intact.
    const auto bytes = pvhRecord(base, [](ZcDbDwgFiler& f) { f.writeUInt32(9); });
    TqDbProfileView back;
    EXPECT_EQ(proftest::readBack(back, bytes), Zcad::eMakeMeProxy);
}

TEST_F(ProfileViewHost, Version7FaultsGetThePlaceholderAndTheViewsStyle) {
    TqDbProfileView base;
    // Written with the base's part of the record, and so the only style that the faults read below
    // can take over.
    base.setStyleId(styleId);
    ZcGePoint2dArray faults;
    faults.append(PvhP2(100, 20));
    faults.append(PvhP2(200, 40));
    const auto bytes = pvhRecord(base, [&](ZcDbDwgFiler& f) {
        // Version 7 files the fault points without a style for each of them.
        f.writeUInt32(7);
        f.writeHardPointerId(proftest::idOf(5));
        pvhFlagsAndFaults(f, faults);
        f.writeBool(false);
        f.writeBool(false);
        ZcGeDwgIO::outFields(&f, ZcGePoint2dArray());
        pvhRangeAndScales(f);
        f.writeBool(false);
        f.writeBool(true);
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeBool(true);
        // The number of profiles, here none. In the record with damaged counts the bad number
        // stands in this same place.
        f.writeInt32(0);
        f.writeInt32(0);
        pvhEmptySets(f);
        f.writeBool(false);
        f.writeBool(false);
        f.writeHardPointerId(ZcDbObjectId());
        f.writeDouble(3.0);
    });
    TqDbProfileView back;
    ASSERT_EQ(proftest::readBack(back, bytes), Zcad::eOk);
    // Two faults were filed, but the reader puts a placeholder at (-1e20, -1e20) in front, so the
    // first real one is at index 1.
    ASSERT_EQ(back.faultCount(), 3);
    EXPECT_EQ(back.faultAt(0).x, -1e20);
    EXPECT_EQ(back.faultAt(0).y, -1e20);
    EXPECT_TRUE(back.faultAt(2).isEqualTo(PvhP2(200, 40)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.faultStyleIdAt(i), styleId);
    EXPECT_TRUE(back.useFaults());
    EXPECT_TRUE(back.isElevationDynamic());
    EXPECT_EQ(back.groundOffset(), 3.0);
    EXPECT_EQ(back.endStation(), 300.0);
}

TEST_F(ProfileViewHost, Version8WithoutFaultsClearsUseFaults) {
    TqDbProfileView view;
    // The flag is set but there is no fault for it to act on, so reading turns it off.
    view.setUseFaults(true);
    TqDbProfileView back;
    ASSERT_EQ(proftest::readBack(back, pvhFiled(view)), Zcad::eOk);
    EXPECT_FALSE(back.useFaults());
}

TEST_F(ProfileViewHost, Version1KeepsTheAlignmentIdAndReadsHardProfiles) {
    TqDbProfileView base;
    const auto bytes = pvhRecord(base, [&](ZcDbDwgFiler& f) {
        // The oldest layout goes straight from the version word to the flags: it holds no
        // alignment id, and the range follows directly after the faults.
        f.writeUInt32(1);
        pvhFlagsAndFaults(f, ZcGePoint2dArray());
        pvhRangeAndScales(f);
        f.writeSoftPointerId(ZcDbObjectId());
        f.writeInt32(1);
        // The profile's id is filed here as a hard pointer, and the reader has to ask for the same
        // kind.
        f.writeHardPointerId(proftest::idOf(44));
        pvhEmptySets(f);
    });
    TqDbProfileView back;
    // Set before the read, because the record has nothing to replace it with; resetting it would
    // lose the link.
    back.setAlignmentId(proftest::idOf(12));
    ASSERT_EQ(proftest::readBack(back, bytes), Zcad::eOk);
    EXPECT_EQ(back.alignmentId(), proftest::idOf(12));
    EXPECT_EQ(back.profileIdAt(0), proftest::idOf(44));
    EXPECT_FALSE(back.useFaults());
    EXPECT_TRUE(back.position().isEqualTo(ZcGePoint3d(1, 2, 0)));
}

TEST_F(ProfileViewHost, DamagedCountsFailTheReadAndLeaveTheView) {
    TqDbProfileView view;
    view.profileAppendId(proftest::idOf(77));
    // One count is negative, the other far beyond what the record can hold, as it ends right after
    // the count. Neither may lead to a huge allocation or a read past the end.
    for (std::int32_t count : {-1, 1000000}) {
        TqDbProfileView base;
        const auto bytes = pvhRecord(base, [&](ZcDbDwgFiler& f) {
            f.writeUInt32(8);
            f.writeHardPointerId(proftest::idOf(5));
            pvhFlagsAndFaults(f, ZcGePoint2dArray());
            f.writeBool(false);
            f.writeBool(false);
            ZcGeDwgIO::outFields(&f, ZcGePoint2dArray());
            pvhRangeAndScales(f);
            f.writeBool(false);
            f.writeBool(false);
            f.writeSoftPointerId(ZcDbObjectId());
            f.writeBool(true);
            f.writeInt32(count);
        });
        TqDbProfileView back;
        // Gives the target something to lose, so the checks below can tell an untouched view from
        // a half-read one.
        back.profileAppendId(proftest::idOf(66));
        EXPECT_NE(proftest::readBack(back, bytes), Zcad::eOk) << count;
        EXPECT_EQ(back.profileCount(), 1);
        EXPECT_EQ(back.profileIdAt(0), proftest::idOf(66));
        // The record's alignment id comes before the bad count and was readable, yet it must not
        // show up. What is read may reach the view only once the whole record has proved good.
        EXPECT_TRUE(back.alignmentId().isNull());
        // The end station of a new view, and not the 300 from the record.
        EXPECT_EQ(back.endStation(), 2000.0);
    }
}

TEST_F(ProfileViewHost, TheAlignmentOfAViewWithoutOneIsNullAndNoFault) {
    TqDbProfileView view;
    // A null alignment id is an ordinary state: the answer is a null pointer, and nothing is added
    // to the abort log.
    EXPECT_EQ(view.alignment(), nullptr);
    EXPECT_TRUE(zrx::abortLog().empty());
}

}  // namespace
