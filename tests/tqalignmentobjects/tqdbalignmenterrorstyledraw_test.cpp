// The drawing of an alignment's design-check results: plan and profile
// signs with their markers and messages, profile zones as banded outlines,
// nothing outside a plan view.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "alignmenttesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbopen.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;

// The style with its outline band within reach.
class ErrorDrawStyle : public TqDbAlignmentErrorStyle {
public:
    using TqDbAlignmentErrorStyle::getRegion;
};

// What the profiles module hands over in a test.
struct ErrorDrawHook {
    int calls = 0;
    // Kinds and stations are read in pairs up to the number of kinds, so a test must fill both to
    // the same length.
    std::vector<int> kinds;
    std::vector<double> stations;
    // Each point is a pair of stations, x where the zone starts and y where it ends, not a
    // position in the drawing.
    std::vector<ZcGePoint2d> curveZones;
};
// The hook is a plain function pointer with no argument for a test's own data, so what it hands
// over has to be global.
ErrorDrawHook g_errorDrawHook;

// Stands in for the profiles module: it counts the call and copies the prepared entries into the
// caller's lists. The two unnamed lists stay as they are.
int errorDrawProfileData(ZcDbObject*, TqDbAlignmentErrorStyle*, ZcArray<std::int32_t>& kinds,
                         ZcArray<double>& stations, ZcArray<CString>& messages,
                         ZcArray<ZcGePoint2d>& curveZones, ZcArray<CString>& curveMessages,
                         ZcArray<ZcGePoint2d>&, ZcArray<CString>&) {
    ++g_errorDrawHook.calls;
    for (std::size_t i = 0; i < g_errorDrawHook.kinds.size(); ++i) {
        kinds.append(g_errorDrawHook.kinds[i]);
        stations.append(g_errorDrawHook.stations[i]);
        messages.append(L"профиль " + CString(std::to_wstring(i).c_str()));
    }
    for (std::size_t i = 0; i < g_errorDrawHook.curveZones.size(); ++i) {
        curveZones.append(g_errorDrawHook.curveZones[i]);
        // The last zone without a message: only as far as both lists go is read.
        if (i + 1 < g_errorDrawHook.curveZones.size())
            curveMessages.append(L"зона " + CString(std::to_wstring(i).c_str()));
    }
    return 1;
}

struct ErrorStyleDrawing : aligntest::AlignmentDrawing {
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        // The global outlives each test, so entries and the call count of an earlier one are
        // cleared here.
        g_errorDrawHook = ErrorDrawHook();
        tqagSetAlignmentGetProfileErrorDataFunc(&errorDrawProfileData);
        styleId = tqtest::addObject(db(), new TqDbAlignmentStyle());
        profileId = aligntest::addNamedEntity(db(), L"Профиль");
    }
    void TearDown() override {
        // The registration is global too; left in place, it would be called by later tests that
        // know nothing of this hook.
        tqagSetAlignmentGetProfileErrorDataFunc(nullptr);
        aligntest::AlignmentDrawing::TearDown();
    }
    // A straight east of 100 and one turning north-east of 100: one PI at
    // station 100, which the default angle check reports.
    TqDbAlignment& bent() {
        alignment.setStyleId(styleId);
        EXPECT_EQ(alignment.plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
        // About 70.71 each way, which makes the second leg 100 long as well. The legs are appended
        // on every call, so a test calls this once.
        const double d = 100 / std::sqrt(2.0);
        EXPECT_EQ(alignment.plan().append(new TqRsPlanEntityTangent(100, 0, 100 + d, d)), 1);
        return alignment;
    }
    TqDbAlignment alignment;
    ZcDbObjectId styleId;
    ZcDbObjectId profileId;
};

double errorDrawOffsetOf(TqDbAlignment& alignment, const ZcGePoint3d& point) {
    // stationOffset returns the station in x and the signed offset from the alignment in y.
    return alignment.stationOffset(ZcGePoint2d(point.x, point.y)).y;
}

TEST_F(ErrorStyleDrawing, OutsideAPlanViewNothingIsDrawnAndTheListsStay) {
    TqDbAlignment& a = bent();
    // Entries from an earlier drawing. The style must leave before it clears the lists, or a hide
    // or shade pass would lose the messages that belong to the signs on screen.
    a.errorGsMarkerArray().append(7);
    a.errorStringArray().append(L"прежнее");
    TqDbAlignmentErrorStyle style;
    RecordingWorldDraw draw;
    draw.setRegenType(kZcGiHideOrShadeCommand);
    style.draw(&draw, &a, profileId);
    EXPECT_TRUE(draw.primitives().empty());
    ASSERT_EQ(a.errorGsMarkerArray().length(), 1);
    EXPECT_EQ(a.errorGsMarkerArray()[0], 7);
    EXPECT_EQ(a.errorStringArray()[0], CString(L"прежнее"));
}

TEST_F(ErrorStyleDrawing, WithTheDefaultsEachPlanSignIsAFilledCircleBesideTheAlignment) {
    TqDbAlignment& a = bent();
    TqDbAlignmentErrorStyle style;
    RecordingWorldDraw draw;
    style.draw(&draw, &a, profileId);
    // The hook is not worth calling when no profile component would show its results.
    EXPECT_EQ(g_errorDrawHook.calls, 0) << "the profile components are hidden";
    const auto circles = draw.ofKind(RecordedPrimitive::Kind::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].radius, 1.5, 1e-12);
    EXPECT_EQ(circles[0].traits.fillType, kZcGiFillAlways);
    // Markers are handed out downwards from INT_MAX, one for each sign or zone drawn.
    EXPECT_EQ(circles[0].marker, INT_MAX);
    // Its near edge 1 from the alignment, on the side of positive offsets.
    EXPECT_NEAR(errorDrawOffsetOf(a, circles[0].center), 2.5, 1e-9);
    const auto texts = draw.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, L"Г");
    EXPECT_NEAR(texts[0].height, 1.5, 1e-12);
    // The marker and message lists are parallel: the message for a marker stands at the marker's
    // index. Both are filled while drawing.
    ASSERT_EQ(a.errorGsMarkerArray().length(), 1);
    EXPECT_EQ(a.errorGsMarkerArray()[0], INT_MAX);
    EXPECT_EQ(a.errorStringArray()[0].Find(L"Угол поворота больше допустимого (угол: "), 0);
}

TEST_F(ErrorStyleDrawing, ProfileSignsComeFirstAndStandOnTheirSide) {
    TqDbAlignment& a = bent();
    ErrorDrawStyle style;
    style.displayProfileSign()->setVisible(true);
    style.displayProfileSymbol()->setVisible(true);
    style.setProfileSignSize(3.0);
    // Two of these entries can be drawn. The third is dropped without using up a marker, so the
    // plan's angle sign gets INT_MAX - 2.
    g_errorDrawHook.kinds = {4, 5, 9};
    g_errorDrawHook.stations = {20.0, 60.0, -5.0};  // the last lies off the alignment
    RecordingWorldDraw draw;
    style.draw(&draw, &a, profileId);
    EXPECT_EQ(g_errorDrawHook.calls, 1);
    const ZcArray<int>& markers = a.errorGsMarkerArray();
    ASSERT_EQ(markers.length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(markers[i], INT_MAX - i) << i;
    EXPECT_EQ(a.errorStringArray()[0], CString(L"профиль 0"));
    EXPECT_EQ(a.errorStringArray()[1], CString(L"профиль 1"));
    EXPECT_EQ(a.errorStringArray()[2].Find(L"Угол поворота"), 0);
    // The circle and its letter share a marker, so the circle has to be picked out of what was
    // recorded under it.
    const auto first = draw.withMarker(INT_MAX);
    bool circle = false;
    for (const RecordedPrimitive& p : first)
        if (p.kind == RecordedPrimitive::Kind::kCircle) {
            circle = true;
            // Sign offset -1, size 3: the centre 2.5 on the negative side.
            EXPECT_NEAR(errorDrawOffsetOf(a, p.center), -2.5, 1e-9);
        }
    EXPECT_TRUE(circle);
    std::vector<std::wstring> letters;
    for (const RecordedPrimitive& p : draw.ofKind(RecordedPrimitive::Kind::kText))
        letters.push_back(p.text);
    // The letter follows the kind: 4 gives the first, 5 the second, and the plan's angle violation
    // of kind 1 the third.
    EXPECT_EQ(letters, (std::vector<std::wstring>{L"Р", L"Д", L"Г"}));
}

TEST_F(ErrorStyleDrawing, ZonesAreBandsAlongTheAlignmentInEitherDirection) {
    TqDbAlignment& a = bent();
    ErrorDrawStyle style;
    // Without plan signs, the markers counted at the end belong to zones alone.
    style.setTangentCheckAngle(false);
    style.displayProfileRegionCurve()->setVisible(true);
    style.setProfileVerticalCurveLeftOffset(0.0);
    style.setProfileVerticalCurveRightOffset(1.0);
    // The region of a band is the same whichever way its stations are given
    // and is bounded by the alignment itself on the side of offset 0.
    ZcGePoint2dArray forward, backward;
    ZcArray<double> forwardBulges, backwardBulges;
    ASSERT_TRUE(style.getRegion(&a, 50, 150, 0.0, 1.0, forward, forwardBulges));
    ASSERT_TRUE(style.getRegion(&a, 150, 50, 0.0, 1.0, backward, backwardBulges));
    ASSERT_EQ(forward.length(), backward.length());
    // The points agree one by one, so the stations are put in order before the outline is built.
    // The outline is also closed, its first point repeated as the last.
    for (int i = 0; i < forward.length(); ++i) EXPECT_TRUE(forward[i].isEqualTo(backward[i])) << i;
    EXPECT_TRUE(forward.first().isEqualTo(forward.last()));
    EXPECT_NEAR(std::fabs(a.stationOffset(forward[0]).y), 0.0, 1e-9);
    EXPECT_NEAR(a.stationOffset(forward[0]).x, 50.0, 1e-9);
    bool oneOut = false;
    for (int i = 0; i < forward.length(); ++i)
        oneOut = oneOut || std::fabs(std::fabs(a.stationOffset(forward[i]).y) - 1.0) < 1e-9;
    EXPECT_TRUE(oneOut);
    ZcGePoint2dArray none;
    ZcArray<double> noBulges;
    // A station this far out cannot be turned into a band, and the function says so instead of
    // returning points.
    EXPECT_FALSE(style.getRegion(&a, -1e20, 50, 0.0, 1.0, none, noBulges));

    // Drawn: a zone beyond the plan on both ends is skipped, one reaching
    // before its start begins at the start; the last has no message and is
    // not read.
    g_errorDrawHook.curveZones = {ZcGePoint2d(100, 50), ZcGePoint2d(-10, 30), ZcGePoint2d(-30, -20),
                                  ZcGePoint2d(10, 20)};
    RecordingWorldDraw draw;
    style.draw(&draw, &a, profileId);
    const ZcArray<int>& markers = a.errorGsMarkerArray();
    ASSERT_EQ(markers.length(), 2);
    EXPECT_EQ(a.errorStringArray()[0], CString(L"зона 0"));
    EXPECT_EQ(a.errorStringArray()[1], CString(L"зона 1"));
    const auto outlines = draw.withMarker(INT_MAX - 1);
    bool fromStart = false;
    for (const RecordedPrimitive& p : outlines)
        for (const ZcGePoint3d& q : p.points)
            fromStart = fromStart || q.distanceTo(ZcGePoint3d(0, 0, 0)) < 1e-9;
    EXPECT_TRUE(fromStart) << "the zone reaching before the plan starts at its start";
}

TEST_F(ErrorStyleDrawing, AnAlignmentDrawsItsDesignCheckWhenItIsOn) {
    auto* a = new TqDbAlignment();
    a->setStyleId(styleId);
    ASSERT_EQ(a->plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    ASSERT_EQ(a->plan().append(new TqRsPlanEntityTangent(100, 0, 150, 50)), 1);
    a->setErrorStyleId(tqtest::addObject(db(), new TqDbAlignmentErrorStyle()));
    // From here the alignment belongs to the drawing, and the test reaches it only by opening this
    // id.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), a);
    for (const bool on : {false, true}) {
        TqDbAlignment* opened = nullptr;
        ASSERT_EQ(zcdbOpenObject(opened, id, ZcDb::kForWrite), Zcad::eOk);
        opened->setCheckError(on);
        RecordingWorldDraw draw;
        draw.drawEntity(opened);
        EXPECT_EQ(draw.withMarker(INT_MAX).size(), on ? 2u : 0u) << on;  // circle and letter
        EXPECT_EQ(opened->errorStringArray().length(), on ? 1 : 0);
        // The object is open for writing and has to be closed before the next pass can open it
        // again.
        opened->close();
    }
}

}  // namespace
