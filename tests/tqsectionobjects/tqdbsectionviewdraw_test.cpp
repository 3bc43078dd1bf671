// A section view facing the host: its drawing (frame by its style, segments
// by marker), the five grips of its window and what dragging them changes,
// its snaps, its sub-entities, the crossings of its marked segments, its
// extents and transformation, and its erase and re-linking with its sample
// line and the line's cross sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "support/griptesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrack.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdblabel.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using View = ZcDbObjectPointer<TqDbSectionView>;

// A view of a sample line at 100 with its style, at (1000, 500), scales 1,
// window -30..30 by 100..120 fixed, drawn once.
struct ViewHost : sctest::AlignmentSections {
    // The base fixture is set up first, since adding the line and the style relies on it.
    void SetUp() override {
        AlignmentSections::SetUp();
        lineId = addLine(100);
        styleId = tqtest::addObject(db(), new TqDbSectionViewStyle());
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setStyleId(styleId);
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        view->setScale(1.0, 1.0);
        // A dynamic window would take its offsets from the sample line at the next drawing, and
        // the fixed numbers used by the tests would be lost.
        view->setOffsetDynamic(false);
        view->setOffsetElevation(-30, 30, 100, 120);
        viewId = tqtest::addToModelSpace(db(), view);
        // The link has two sides: the view holds the line's id, and the line lists the view. The
        // temporary pointer closes the line at the end of the statement, so tests can open it
        // again.
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(viewId);
    }
    // Draws the view (open for write so that its segments stay).
    bool draw(RecordingWorldDraw& wd) {
        View view(viewId, ZcDb::kForWrite);
        return view->worldDraw(&wd);
    }
    // A roof-shaped section from 105 up to 115 and back to 105. In the host's view it runs through
    // (980, 505), (1000, 515) and (1020, 505).
    ZcDbObjectId section() {
        auto* made = new TqDbCrossSection();
        made->setSampleLineId(lineId);
        made->setStyleId(tqtest::addObject(db(), new TqDbSectionStyleSection()));
        for (const ZcGePoint2d& p :
             {ZcGePoint2d(-20, 105), ZcGePoint2d(0, 115), ZcGePoint2d(20, 105)})
            made->pointAppend(p);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        // Linking follows once the section is in the database and has an id. It is what gives the
        // section its override entry for the view, which the erase tests look for.
        ZcDbObjectPointer<TqDbCrossSection>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    ZcDbObjectId lineId, styleId, viewId;
};

// Sets the viewing direction. Any direction off the Z axis, such as (1, 1, 1), makes the view a
// non-plan one.
void setViewDir(double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
}

// ---- Drawing

TEST_F(ViewHost, ANonPlanViewDrawsNothingAndLeavesNoSegments) {
    // The first drawing fills the segment lists, so the zero lengths at the end show that the
    // second drawing cleared them and not that they were empty from the start.
    RecordingWorldDraw first;
    ASSERT_TRUE(draw(first));
    ASSERT_GT(View(viewId, ZcDb::kForRead)->segmentStarts().length(), 0);
    setViewDir(1, 1, 1);
    RecordingWorldDraw wd;
    EXPECT_TRUE(draw(wd));
    EXPECT_TRUE(wd.primitives().empty());
    EXPECT_EQ(View(viewId, ZcDb::kForRead)->segmentStarts().length(), 0);
    EXPECT_EQ(View(viewId, ZcDb::kForRead)->segmentEnds().length(), 0);
}

TEST_F(ViewHost, TheFrameDrawsByTheStyleWithItsSegmentsByMarker) {
    RecordingWorldDraw wd;
    ASSERT_TRUE(draw(wd));
    View view(viewId, ZcDb::kForRead);
    int marked = 0;
    for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
        // Markers count from 1. Polylines with a lower marker are not among the stored segments.
        if (p.marker < 1) continue;
        ++marked;
        const int k = static_cast<int>(p.marker) - 1;
        ASSERT_LT(k, view->segmentStarts().length());
        EXPECT_TRUE(view->segmentStarts()[k].isEqualTo(ZcGePoint2d(p.points[0].x, p.points[0].y)));
        EXPECT_TRUE(view->segmentEnds()[k].isEqualTo(ZcGePoint2d(p.points[1].x, p.points[1].y)));
    }
    // The loop shows that each marked polyline has its segment. Equal counts rule out stored
    // segments for which no marked polyline was drawn.
    EXPECT_EQ(marked, view->segmentStarts().length());
    // The left axis comes first, from the lower left corner up.
    EXPECT_TRUE(view->segmentStarts()[0].isEqualTo(ZcGePoint2d(970, 500)));
    // The window starts at 1000 - 30 = 970 and is 120 - 100 = 20 high at scale 1, so the axis runs
    // from 500 to 520.
    EXPECT_TRUE(view->segmentEnds()[0].isEqualTo(ZcGePoint2d(970, 520)));
}

TEST_F(ViewHost, WhileDraggedOnlyTheFourAxisLinesAppearAndAViewWithoutStyleFails) {
    RecordingWorldDraw wd;
    wd.setDragging(true);
    ASSERT_TRUE(draw(wd));
    // The short drawing still stores its segments, one for each of the four lines, replacing those
    // of a full drawing.
    EXPECT_EQ(wd.primitives().size(), 4u);
    EXPECT_EQ(View(viewId, ZcDb::kForRead)->segmentStarts().length(), 4);
    // The temporary pointer closes the view at the end of the statement, which lets draw open it
    // again for write.
    View(viewId, ZcDb::kForWrite)->setStyleId(ZcDbObjectId::kNull);
    RecordingWorldDraw none;
    EXPECT_FALSE(draw(none));
    none.setDragging(true);
    EXPECT_FALSE(draw(none));
}

TEST_F(ViewHost, ADynamicWindowFollowsItsLineBeforeItDraws) {
    // The offsets are compared with what the line holds after the drawing and not with fixed
    // numbers, so the test does not depend on how wide the fixture makes its line.
    View(viewId, ZcDb::kForWrite)->setOffsetDynamic(true);
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
    }
    RecordingWorldDraw wd;
    ASSERT_TRUE(draw(wd));
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    View view(viewId, ZcDb::kForRead);
    EXPECT_EQ(view->leftOffset(), line->leftOffset());
    EXPECT_EQ(view->rightOffset(), line->rightOffset());
}

TEST_F(ViewHost, TheClipSectionClipsTheGridsOutsideAPreview) {
    const ZcDbObjectId clip = section();
    View(viewId, ZcDb::kForWrite)->setClipSection(clip);
    RecordingWorldDraw wd;
    ASSERT_TRUE(draw(wd));
    int clipped = 0;
    // Just the presence of clipped primitives is checked. The number of grid lines depends on the
    // style's defaults and may change without breaking this test.
    for (const RecordedPrimitive& p : wd.primitives()) clipped += p.clip.empty() ? 0 : 1;
    EXPECT_GT(clipped, 0);
}

TEST_F(ViewHost, APictureShowsTheTitleTheFourAxesAndTheGridsKeptUnderTheSection) {
    const ZcDbObjectId clip = section();
    View(viewId, ZcDb::kForWrite)->setClipSection(clip);
    View(viewId, ZcDb::kForWrite)->setName(L"Окно ПК 1+00");
    RecordingWorldDraw wd;
    ASSERT_TRUE(draw(wd));
    {
        // The section goes into the same recorder as the view, so the picture holds both. The
        // block closes the section before the rest of the test runs.
        ZcDbObjectPointer<TqDbCrossSection> section(clip, ZcDb::kForWrite);
        section->worldDraw(&wd);
    }
    // Every grid line of the picture lies under the section's outline.
    int grids = 0;
    for (const RecordedPrimitive& p : wd.primitives()) {
        if (p.clip.empty()) continue;
        ++grids;
        // An outline needs at least three corners to enclose an area.
        EXPECT_GE(p.clip.size(), 3u);
    }
    EXPECT_GT(grids, 0);
    std::vector<std::wstring> texts = wd.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Окно ПК 1+00"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Отметки"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Смещения"), texts.end());
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    // The pictures land in a folder under the working directory and overwrite those of an earlier
    // run.
    ASSERT_TRUE(tqheadless::writeSvg(dir / "section_view_frame.svg",
                                     tqheadless::renderSvg(wd.primitives())));
    std::string error;
    const std::string png = tqheadless::renderPng(wd.primitives(), 900, error);
    // An empty string means that rendering failed, and the reason is then in error.
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(dir / "section_view_frame.png", std::ios::binary) << png;
    // Decoding the picture again proves that the bytes form a readable PNG of the requested width,
    // which a check for a non-empty string would not.
    tqheadless::PngPixels pixels;
    ASSERT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    EXPECT_EQ(pixels.width, 900);
}

// ---- Grips

TEST_F(ViewHost, FiveGripsStandAtThePositionAndTheFourCorners) {
    View view(viewId, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 5);
    const std::vector<ZcGePoint3d> expected = {ZcGePoint3d(1000, 500, 0), ZcGePoint3d(970, 500, 0),
                                               ZcGePoint3d(970, 520, 0), ZcGePoint3d(1030, 500, 0),
                                               ZcGePoint3d(1030, 520, 0)};
    // The kind numbers do not follow the order of the grips: 0 is the position, 1 and 4 the lower
    // and upper left corners, 2 and 5 the lower and upper right ones. moveGrip below relies on the
    // same numbers.
    const std::vector<int> kinds = {0, 1, 4, 2, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(grips[i]->gripPoint().isEqualTo(expected[i])) << i;
        const auto* data = static_cast<const TqSectionViewGripData*>(grips[i]->appData());
        EXPECT_EQ(data->kind, kinds[i]);
        EXPECT_EQ(data->index, -1);
    }
    EXPECT_EQ(view->gripDataCount(), 5);
    view->gripStatus(ZcDb::kGripsDone);
    EXPECT_EQ(view->gripDataCount(), 5);
    // The view keeps the data behind its grips until this status arrives; kGripsDone leaves it in
    // place. The appData pointers read in the loop must not be used after this.
    view->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(view->gripDataCount(), 0);
    // The grip objects themselves belong to the caller and are deleted here, apart from the data
    // the view has just dropped.
    for (int i = 0; i < grips.length(); ++i) delete grips[i];
}

// Every window grip carries the view's callbacks and no dimensions; those
// with nothing to do leave the view as it was. The view's context-menu
// function is not among the callbacks its grips are given.
TEST_F(ViewHost, EveryWindowGripCarriesTheViewsCallbacks) {
    View view(viewId, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 5);
    for (int i = 0; i < grips.length(); ++i) {
        SCOPED_TRACE(i);
        tqtest::expectGripCallbacks<TqDbSectionView>(grips[i], viewId, nullptr, nullptr, nullptr);
    }
    // The callbacks have run by now, so these checks show that none of them moved the view,
    // changed its window or dropped its grip data.
    EXPECT_TRUE(view->position().isEqualTo(ZcGePoint3d(1000, 500, 0)));
    EXPECT_EQ(view->leftOffset(), -30.0);
    EXPECT_EQ(view->rightOffset(), 30.0);
    EXPECT_EQ(view->maximumElevation(), 120.0);
    EXPECT_FALSE(view->isOffsetDynamic());
    EXPECT_EQ(view->gripDataCount(), 5);
    view->gripStatus(ZcDb::kGripsToBeDeleted);
    for (int i = 0; i < grips.length(); ++i) delete grips[i];
}

// Moves the grip of the kind by the vector.
void moveGrip(TqDbSectionView& view, int kind, const ZcGeVector3d& by) {
    // The data lives on the stack and carries just the kind, which is enough because the move is
    // finished before this function returns.
    TqSectionViewGripData data;
    data.kind = kind;
    ZcDbVoidPtrArray list;
    list.append(&data);
    ASSERT_EQ(view.moveGripPointsAt(list, by, 0), Zcad::eOk);
}

TEST_F(ViewHost, CornerGripsChangeOnlyWhatStaysOnTheirSideAndFixTheRanges) {
    View view(viewId, ZcDb::kForWrite);
    view->setOffsetDynamic(true);
    view->setElevationDynamic(true);
    // The lower left corner dragged to offset +5: the left offset stays.
    moveGrip(*view, 1, ZcGeVector3d(35, 0, 0));
    // The drag would put the corner at -30 + 35 = +5, on the wrong side of the axis. The offset is
    // refused, yet the offset range still stops being dynamic.
    EXPECT_EQ(view->leftOffset(), -30.0);
    EXPECT_FALSE(view->isOffsetDynamic());
    EXPECT_TRUE(view->isElevationDynamic());
    moveGrip(*view, 1, ZcGeVector3d(10, 0, 0));
    // This drag ends at -30 + 10 = -20, still left of the axis, and is taken over.
    EXPECT_EQ(view->leftOffset(), -20.0);
    // The upper right corner dragged below the datum: the right offset alone.
    view->setOffsetDynamic(true);
    // A corner grip handles its two directions apart. The right offset becomes 30 - 5 = 25, while
    // the top would fall to 120 - 30 = 90, below the datum of 100, and stays at 120. Both ranges
    // become fixed.
    moveGrip(*view, 5, ZcGeVector3d(-5, -30, 0));
    EXPECT_EQ(view->rightOffset(), 25.0);
    EXPECT_EQ(view->maximumElevation(), 120.0);
    EXPECT_EQ(view->datumElevation(), 100.0);
    EXPECT_FALSE(view->isOffsetDynamic());
    EXPECT_FALSE(view->isElevationDynamic());
    moveGrip(*view, 4, ZcGeVector3d(0, 5, 0));
    EXPECT_EQ(view->maximumElevation(), 125.0);
    // The right edge would land at 25 - 40 = -15, left of the axis, so it keeps its 25.
    moveGrip(*view, 2, ZcGeVector3d(-40, 0, 0));
    EXPECT_EQ(view->rightOffset(), 25.0);
    // The position grip moves the view by the whole vector, Z included, and leaves the window's
    // own numbers alone.
    moveGrip(*view, 0, ZcGeVector3d(1, 2, 3));
    EXPECT_TRUE(view->position().isEqualTo(ZcGePoint3d(1001, 502, 3)));
    EXPECT_EQ(view->datumElevation(), 100.0);
}

TEST_F(ViewHost, AViewOfAnotherProjectHasNoGripsAndNoExtents) {
    View view(viewId, ZcDb::kForWrite);
    view->setHasProject(true);
    view->setProjectGUID(GUID{0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}});
    ZcDbGripDataPtrArray grips;
    EXPECT_EQ(static_cast<int>(view->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0)), 1);
    EXPECT_EQ(grips.length(), 0);
    ZcDbExtents extents;
    EXPECT_EQ(static_cast<int>(view->getGeomExtents(extents)), 1);
    // Clearing the flag is enough to bring the extents back, although the GUID is still set. They
    // equal the window's rectangle.
    view->setHasProject(false);
    ASSERT_EQ(view->getGeomExtents(extents), Zcad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(ZcGePoint3d(970, 500, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(ZcGePoint3d(1030, 520, 0)));
}

TEST_F(ViewHost, ATransformMovesThePositionAlone) {
    View view(viewId, ZcDb::kForWrite);
    // Scaling by 2 about the origin doubles the position but neither the view's scales nor its
    // offsets, so a scaled view moves without growing.
    ASSERT_EQ(view->transformBy(ZcGeMatrix3d::scaling(2.0, ZcGePoint3d::kOrigin)), Zcad::eOk);
    EXPECT_TRUE(view->position().isEqualTo(ZcGePoint3d(2000, 1000, 0)));
    EXPECT_EQ(view->scaleHorizontal(), 1.0);
    EXPECT_EQ(view->leftOffset(), -30.0);
}

// ---- Snaps

TEST_F(ViewHost, TheInsertionSnapOffersTheDefinedMarksThenThePosition) {
    RecordingWorldDraw wd;
    ASSERT_TRUE(draw(wd));
    View view(viewId, ZcDb::kForWrite);
    view->projectionSet().append(new TqRsSectionViewProjection(5.0, 110.0));
    // An offset of -1e20 stands for an undefined one, so this mark must not turn into a snap point
    // far off the drawing.
    view->projectionSet().append(new TqRsSectionViewProjection(-1e20, 110.0));
    // A mark outside the window still counts.
    view->alignmentSet().append(new TqRsSectionViewAlignment(50.0, 101.0));
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    ASSERT_EQ(view->getOsnapPoints(ZcDb::kOsModeIns, 1, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), snaps, ids),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 3);
    // Offset 5 and elevation 110 lie at 1000 + 5 and 500 + (110 - 100). The alignment mark at
    // offset 50 works out the same way, though the window ends at 30.
    EXPECT_TRUE(snaps[0].isEqualTo(ZcGePoint3d(1005, 510, 0)));
    EXPECT_TRUE(snaps[1].isEqualTo(ZcGePoint3d(1050, 501, 0)));
    EXPECT_TRUE(snaps[2].isEqualTo(ZcGePoint3d(1000, 500, 0)));
    // Emptying the array makes the next length count just the points of the calls that follow.
    snaps.setLogicalLength(0);
    EXPECT_EQ(static_cast<int>(view->getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(),
                                                    ZcGePoint3d(), ZcGeMatrix3d(), snaps, ids)),
              1);
    EXPECT_EQ(view->getOsnapPoints(ZcDb::kOsModeIns, INT_MIN, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), snaps, ids),
              Zcad::eOk);
    EXPECT_EQ(snaps.length(), 2);
}

TEST_F(ViewHost, ASegmentSnapsAtItsEndsMiddleFootAndNearestPoint) {
    RecordingWorldDraw wd;
    ASSERT_TRUE(draw(wd));
    View view(viewId, ZcDb::kForRead);
    // Marker 1: the left axis from (970, 500) up to (970, 520).
    auto snap = [&](ZcDb::OsnapMode mode, ZcGsMarker marker, const ZcGePoint3d& pick,
                    const ZcGePoint3d& last, ZcGePoint3dArray& out) {
        // The lambda gives back the plain status number, since the codes below are compared as
        // integers, and it drops the ids, which these tests do not check.
        ZcDbIntArray ids;
        return static_cast<int>(
            view->getOsnapPoints(mode, marker, pick, last, ZcGeMatrix3d(), out, ids));
    };
    ZcGePoint3dArray end, mid, perp, nearest, other;
    EXPECT_EQ(snap(ZcDb::kOsModeEnd, 1, {}, {}, end), 0);
    ASSERT_EQ(end.length(), 2);
    EXPECT_TRUE(end[1].isEqualTo(ZcGePoint3d(970, 520, 0)));
    EXPECT_EQ(snap(ZcDb::kOsModeMid, 1, {}, {}, mid), 0);
    EXPECT_TRUE(mid[0].isEqualTo(ZcGePoint3d(970, 510, 0)));
    EXPECT_EQ(snap(ZcDb::kOsModePerp, 1, {}, ZcGePoint3d(900, 530, 0), perp), 0);
    // The foot is taken on the endless line through the segment: 530 lies beyond the upper end at
    // 520 and is still accepted.
    EXPECT_TRUE(perp[0].isEqualTo(ZcGePoint3d(970, 530, 0)));
    EXPECT_EQ(snap(ZcDb::kOsModeNear, 1, ZcGePoint3d(960, 530, 0), {}, nearest), 0);
    // Unlike the foot, the nearest point stays on the segment, so a pick at height 530 ends at the
    // tip at 520.
    EXPECT_TRUE(nearest[0].isEqualTo(ZcGePoint3d(970, 520, 0)));
    EXPECT_EQ(snap(ZcDb::kOsModeCen, 1, {}, {}, other), 1);
    // One past the last segment is the first marker out of range. It is refused like the
    // unsupported mode above, and neither call adds a point.
    EXPECT_EQ(snap(ZcDb::kOsModeEnd, view->segmentStarts().length() + 1, {}, {}, other), 1);
    EXPECT_EQ(other.length(), 0);
}

// ---- Sub-entities

TEST_F(ViewHost, OnlyNegativeMarkersOfTheViewsOwnSpaceAreSubentities) {
    View view(viewId, ZcDb::kForRead);
    int count = 0;
    ZcDbFullSubentPath* paths = nullptr;
    auto at = [&](ZcDb::SubentType type, ZcGsMarker marker) {
        return static_cast<int>(view->getSubentPathsAtGsMarker(
            type, marker, ZcGePoint3d(), ZcGeMatrix3d(), count, paths, 0, nullptr));
    };
    // The type is judged apart from the marker: an edge is refused with 230 even though -1 is a
    // negative marker.
    EXPECT_EQ(at(ZcDb::kEdgeSubentType, -1), 230);
    EXPECT_EQ(at(ZcDb::kClassSubentType, 2), 24);
    EXPECT_EQ(at(ZcDb::kClassSubentType, 0), 24);
    // INT_MIN is negative but has no positive counterpart in an int, so it cannot be turned into
    // an index and is refused like 0 and 2.
    EXPECT_EQ(at(ZcDb::kClassSubentType, INT_MIN), 24);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(at(ZcDb::kClassSubentType, -3), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].subentId().index(), -3);
    EXPECT_EQ(paths[0].objectIds().last(), viewId);
    ZcArray<ZcGsMarker> markers;
    // Going back from the path to the markers must give the -3 it was made from.
    ASSERT_EQ(view->getGsMarkersAtSubentPath(paths[0], markers), Zcad::eOk);
    EXPECT_EQ(markers.last(), -3);
    // The call allocated the array of paths, and the caller has to free it with delete[].
    delete[] paths;
}

TEST_F(ViewHost, AViewInsideAnotherBlockIsNotPickedApart) {
    ZcDbBlockTable* table = nullptr;
    ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"Окна");
    ZcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
    // The block and the table are closed before the view is added, because addToBlock needs to
    // open the block itself.
    block->close();
    table->close();
    const ZcDbObjectId inBlock = tqtest::addToBlock(blockId, new TqDbSectionView());
    View view(inBlock, ZcDb::kForRead);
    int count = 0;
    ZcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(
        static_cast<int>(view->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, -1, ZcGePoint3d(),
                                                        ZcGeMatrix3d(), count, paths, 0, nullptr)),
        3);
    // A refused call allocates nothing, so there is no array to free here.
    EXPECT_EQ(paths, nullptr);
}

TEST_F(ViewHost, DeletedIntertracksLeaveFromTheHighestIndexDown) {
    View view(viewId, ZcDb::kForWrite);
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) {
        auto* intertrack = new TqRsSectionViewIntertrack();
        intertrack->setName(name);
        view->intertrackSet().append(intertrack);
    }
    ZcDbFullSubentPathArray paths;
    for (ZcGsMarker marker : {ZcGsMarker(-1), ZcGsMarker(-3), ZcGsMarker(5), ZcGsMarker(INT_MIN)})
        paths.append(ZcDbFullSubentPath(viewId, ZcDbSubentId(ZcDb::kClassSubentType, marker)));
    // Marker -1 means index 0 and -3 means index 2; 5 and INT_MIN name no intertrack and are
    // passed over. Removing index 0 first would shift D into index 2, and D would go instead of C.
    ASSERT_EQ(view->deleteSubentPaths(paths), Zcad::eOk);
    ASSERT_EQ(view->intertrackSet().count(), 2);
    EXPECT_EQ(view->intertrackSet().at(0)->name(), CString(L"B"));
    EXPECT_EQ(view->intertrackSet().at(1)->name(), CString(L"D"));
}

TEST_F(ViewHost, SubentityGripsNeedAMarkerOfALabelOrIntertrack) {
    View view(viewId, ZcDb::kForWrite);
    view->intertrackSet().append(new TqRsSectionViewIntertrack());
    ZcDbGripDataPtrArray grips;
    auto gripsAt = [&](ZcGsMarker marker) {
        const ZcDbFullSubentPath path(viewId, ZcDbSubentId(ZcDb::kClassSubentType, marker));
        return static_cast<int>(
            view->getGripPointsAtSubentPath(path, grips, 1.0, 1, ZcGeVector3d::kZAxis, 0));
    };
    EXPECT_EQ(gripsAt(3), 1);
    EXPECT_EQ(gripsAt(INT_MIN), 1);
    // There is one intertrack, so -1 reaches index 0 and -2 already points past the end.
    EXPECT_EQ(gripsAt(-2), 1);
    EXPECT_EQ(gripsAt(-1), 0);
    // Marker -1 worked a moment ago. With a project set on the view, even this valid marker is
    // refused.
    view->setHasProject(true);
    EXPECT_EQ(gripsAt(-1), 1);
    // Dragged sub-entities are held for the drag drawing.
    ZcDbFullSubentPathArray paths;
    paths.append(ZcDbFullSubentPath(viewId, ZcDbSubentId(ZcDb::kClassSubentType, -1)));
    ASSERT_EQ(
        view->moveGripPointsAtSubentPaths(paths, ZcDbVoidPtrArray(), ZcGeVector3d(1, 0, 0), 0),
        Zcad::eOk);
    EXPECT_EQ(view->gsMarkerFirst(), -1);
}

// ---- Crossings

TEST_F(ViewHost, TheBottomEdgeMeetsTheSidesOfItsOwnViewAtTheCorners) {
    TqDbSectionViewStyle* style = nullptr;
    ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
    // The frame alone: the four axis lines as markers 1 to 4.
    for (int i = 0; i < style->displayStyle2dCount(); ++i)
        style->displayStyle2dAt(i)->setVisible(i == 2 || i == 10 || i == 18 || i == 26);
    style->close();
    RecordingWorldDraw wd;
    // The crossings are computed from the segments stored by the last drawing, so the view is
    // drawn after the style has changed.
    ASSERT_TRUE(draw(wd));
    View view(viewId, ZcDb::kForRead);
    ASSERT_EQ(view->segmentStarts().length(), 4);
    ZcGePoint3dArray points;
    // Marker 4 is the bottom edge. Against its own view it meets both sides, so two corners come
    // back although the other marker names the left axis alone.
    ASSERT_EQ(view->intersectWith(view.object(), ZcDb::kOnBothOperands, points, 4, 1), Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(970, 500, 0)));
    EXPECT_TRUE(points[1].isEqualTo(ZcGePoint3d(1030, 500, 0)));
    EXPECT_EQ(static_cast<int>(view->intersectWith(nullptr, ZcDb::kOnBothOperands, points, 4, 1)),
              20);
    // The four segments have markers 1 to 4, so 0 and 5 are the nearest values outside on either
    // end. Both answer 1.
    EXPECT_EQ(
        static_cast<int>(view->intersectWith(view.object(), ZcDb::kOnBothOperands, points, 0, 1)),
        1);
    EXPECT_EQ(
        static_cast<int>(view->intersectWith(view.object(), ZcDb::kOnBothOperands, points, 5, 1)),
        1);
    // A host line across the left axis.
    ZcDbLine line(ZcGePoint3d(960, 510, 0), ZcGePoint3d(980, 510, 0));
    points.setLogicalLength(0);
    ASSERT_EQ(view->intersectWith(&line, ZcDb::kOnBothOperands, points, 1, 0), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(970, 510, 0)));
}

TEST_F(ViewHost, AGridLineCrossesTheCrossSectionDrawnInTheView) {
    const ZcDbObjectId sectionId = section();
    TqDbSectionViewStyle* style = nullptr;
    ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
    // The left axis and its major grids: the grid at 110 is marker 3.
    for (int i = 0; i < style->displayStyle2dCount(); ++i)
        style->displayStyle2dAt(i)->setVisible(i == 2 || i == 8);
    // Keeping the start tick shifts the numbering of the grids. The grid at 110 gets marker 3,
    // which the check of segmentStarts()[2] confirms before it is used.
    style->axeLeft().skipStartTick = false;
    style->close();
    RecordingWorldDraw wd;
    ASSERT_TRUE(draw(wd));
    {
        // The section is drawn into a recorder of its own, which is then thrown away. It is the
        // drawing itself that matters, as the section's segments are crossed below.
        ZcDbObjectPointer<TqDbCrossSection> section(sectionId, ZcDb::kForWrite);
        RecordingWorldDraw drawn;
        section->worldDraw(&drawn);
    }
    View view(viewId, ZcDb::kForRead);
    ASSERT_TRUE(view->segmentStarts()[2].isEqualTo(ZcGePoint2d(970, 510)));
    ZcDbObjectPointer<TqDbCrossSection> section(sectionId, ZcDb::kForRead);
    ZcGePoint3dArray points;
    // The grid lies at 500 + (110 - 100) = 510. The section climbs 10 over 20 units of offset, so
    // it reaches 110 halfway, at offset -10, which is x = 990. The falling side mirrors this at
    // 1010.
    ASSERT_EQ(view->intersectWith(section.object(), ZcDb::kOnBothOperands, points, 3, 1),
              Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_NEAR(points[0].x, 990.0, 1e-9);
    EXPECT_NEAR(points[0].y, 510.0, 1e-9);
    EXPECT_NEAR(points[1].x, 1010.0, 1e-9);
    // The section asked from its side: the same crossings.
    ZcGePoint3dArray back;
    // The markers trade places with the objects: 1 now belongs to the section and 3 to the view.
    ASSERT_EQ(section->intersectWith(view.object(), ZcDb::kOnBothOperands, back, 1, 3), Zcad::eOk);
    EXPECT_EQ(back.length(), 2);
    // A marker the view never drew: nothing, and no failure.
    back.setLogicalLength(0);
    EXPECT_EQ(section->intersectWith(view.object(), ZcDb::kOnBothOperands, back, 1, 99), Zcad::eOk);
    EXPECT_EQ(back.length(), 0);
    // With a projection plane a view is not intersected.
    EXPECT_EQ(static_cast<int>(section->intersectWith(view.object(), ZcDb::kOnBothOperands,
                                                      ZcGePlane::kXYPlane, back, 1, 3)),
              1);
}

// ---- Erase and re-linking

bool lineHasView(const ZcDbObjectId& lineId, const ZcDbObjectId& viewId) {
    // The line is opened for read, so a caller must have closed its own write pointer first. That
    // is why the tests below put their edits in blocks.
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    for (int i = 0; i < line->viewCount(); ++i)
        if (line->viewAt(i) == viewId) return true;
    return false;
}

bool sectionHasOverride(const ZcDbObjectId& sectionId, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbCrossSection> section(sectionId, ZcDb::kForRead);
    return section->isOverrideContains(viewId);
}

TEST_F(ViewHost, ErasingLeavesTheLineAndItsSectionsAndUnerasingComesBack) {
    const ZcDbObjectId sectionId = section();
    // Checking the link first makes its absence after the erase meaningful.
    ASSERT_TRUE(sectionHasOverride(sectionId, viewId));
    {
        View view(viewId, ZcDb::kForWrite);
        ASSERT_EQ(view->erase(true), Zcad::eOk);
    }
    EXPECT_FALSE(lineHasView(lineId, viewId));
    EXPECT_FALSE(sectionHasOverride(sectionId, viewId));
    // Erasing must leave both switches on, whatever it does with them on the way.
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchLine));
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchSection));
    {
        TqDbSectionView* view = nullptr;
        // An erased object opens just when the last argument asks for it. The plain pointer
        // obtained this way has to be closed by hand.
        ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForWrite, true), Zcad::eOk);
        ASSERT_EQ(view->erase(false), Zcad::eOk);
        view->close();
    }
    EXPECT_TRUE(lineHasView(lineId, viewId));
    EXPECT_TRUE(sectionHasOverride(sectionId, viewId));
}

TEST_F(ViewHost, ErasedByItsLineTheViewLeavesTheListsAloneAndTakesItsLabelsAlong) {
    const ZcDbObjectId sectionId = section();
    const ZcDbObjectId labelId = tqtest::addToModelSpace(db(), new TqDbLabel());
    View(viewId, ZcDb::kForWrite)->labelSet().append(labelId);
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        View view(viewId, ZcDb::kForWrite);
        // Naming the line as the parent tells the view that its owner is erasing it. The view then
        // leaves its entries in the line and the section alone, in contrast to the test above.
        view->setParentForErase(line.object());
        ASSERT_EQ(view->erase(true), Zcad::eOk);
        view->resetParentForErase();
    }
    EXPECT_TRUE(lineHasView(lineId, viewId));
    EXPECT_TRUE(sectionHasOverride(sectionId, viewId));
    TqDbLabel* label = nullptr;
    ASSERT_EQ(zcdbOpenObject(label, labelId, ZcDb::kForRead, true), Zcad::eOk);
    EXPECT_TRUE(label->isErased());
    // The mark for an erase by the owner is down again once the erase is over, though the label
    // itself is gone.
    EXPECT_FALSE(label->isEraseByOwner());
    label->close();
    {
        TqDbSectionView* view = nullptr;
        ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForWrite, true), Zcad::eOk);
        ASSERT_EQ(view->erase(false), Zcad::eOk);
        view->close();
    }
    // Opening without asking for erased objects succeeds, which already shows that the label came
    // back along with its view.
    ASSERT_EQ(zcdbOpenObject(label, labelId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_FALSE(label->isErased());
    label->close();
}

TEST_F(ViewHost, ALineOnALockedLayerKeepsItsViewUnerased) {
    const ZcDbObjectId sectionId = section();
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрыт");
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        // The line is moved to the layer before the layer is locked. Both are closed at the end of
        // the block, so the erase finds the lock in force.
        line->setLayer(layer);
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
    }
    {
        View view(viewId, ZcDb::kForWrite);
        // The erase is refused with 87 because the line could not be updated. The checks after the
        // block show that neither list was touched by the attempt.
        EXPECT_EQ(static_cast<int>(view->erase(true)), 87);
        EXPECT_FALSE(view->isErased());
    }
    EXPECT_TRUE(lineHasView(lineId, viewId));
    EXPECT_TRUE(sectionHasOverride(sectionId, viewId));
}

TEST_F(ViewHost, ReLinkingEntersTheViewInItsLineAndEverySection) {
    const ZcDbObjectId sectionId = section();
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        // Both links are cut by hand, so the entries found at the end can only come from
        // updateReferences. The block closes the line and the section before the view opens them.
        line->viewRemove(viewId);
        ZcDbObjectPointer<TqDbCrossSection> section(sectionId, ZcDb::kForWrite);
        section->overrideRemoveAt(viewId);
    }
    {
        View view(viewId, ZcDb::kForWrite);
        EXPECT_TRUE(view->updateReferences(nullptr, nullptr));
    }
    EXPECT_TRUE(lineHasView(lineId, viewId));
    EXPECT_TRUE(sectionHasOverride(sectionId, viewId));
    // A view without a sample line has nothing to enter itself in and answers false.
    TqDbSectionView orphan;
    EXPECT_FALSE(orphan.updateReferences(nullptr, nullptr));
}

}  // namespace
