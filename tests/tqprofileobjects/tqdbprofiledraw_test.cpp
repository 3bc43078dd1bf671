/*
 * Checks what a profile draws, by running its worldDraw against a recorder and inspecting the
 * primitives kept: their points, texts, clip and marker. The fixture's helpers put styles, views
 * and profiles in a drawing and hand back ids, and a style is narrowed to the few components under
 * test, so that anything else drawn shows up as a failure. A view places a station at x = s / 2
 * and an elevation at five times its height above the view's base, which gives the expected
 * positions. Two tests skip worldDraw and call worldDrawProfileLine with a list of PVI indexes, or
 * none.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profiledrawtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
namespace pc = proftest;

// Areas and work texts share the lowest 32-bit value and the chain takes the highest, so neither
// can be mistaken for a view's marker, which counts up from 1.
constexpr std::int64_t kAreaMarker = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kChainMarker = std::numeric_limits<std::int32_t>::max();

struct ProfileDraw : proftest::ProfileDrawTest {
    // The profile is opened for read only while it draws and closes with the pointer, so no caller
    // may still hold it open for write. The primitives are returned by value, as the recorder ends
    // here.
    std::vector<RecordedPrimitive> drawn(const ZcDbObjectId& id, bool dragging = false) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        RecordingWorldDraw wd;
        wd.setDragging(dragging);
        EXPECT_TRUE(p->worldDraw(&wd));
        return wd.primitives();
    }
    // The view's range set; its drawing keeps x = s / 2, y = 5 (e - e0).
    ZcDbObjectId viewOf(double s0, double e0, double s1, double e1) {
        const ZcDbObjectId id = addView();
        ZcDbObjectPointer<TqDbProfileView> v(id, ZcDb::kForWrite);
        v->setStationElevation(s0, e0, s1, e1);
        return id;
    }
};

TEST_F(ProfileDraw, WithoutViewsOrWithItsOverrideOffNothingIsDrawn) {
    const ZcDbObjectId style = addStyle({pc::kSolidLine, pc::kPVI, pc::kTangent});
    EXPECT_TRUE(drawn(addProfile({{0, 10}, {100, 12}}, style, {})).empty());
    const ZcDbObjectId view = addView();
    const ZcDbObjectId id = addProfile({{0, 10}, {100, 12}}, style, {view});
    // The same style with a view does draw, which shows that the first result came from the
    // missing view and not from the style.
    EXPECT_FALSE(drawn(id).empty());
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        p->overrideAt(0)->setDrawProfile(false);
    }
    EXPECT_TRUE(drawn(id).empty());
}

// The second view starts at elevation 5, so elevation 10 lies at y 5 * (10 - 5) = 25 there and at
// 50 in the first.
TEST_F(ProfileDraw, EachViewMarksWhatItDrawsWithItsPositionPlusOne) {
    const ZcDbObjectId style = addStyle({pc::kSolidLine, pc::kTangent});
    const ZcDbObjectId id =
        addProfile({{0, 10}, {100, 12}, {200, 11}}, style, {addView(), viewOf(0, 5, 2000, 55)});
    const auto all = drawn(id);
    // The line and the two grade lines in each view.
    const std::size_t inFirst = 1 + 2;
    ASSERT_EQ(all.size(), 2 * inFirst);
    RecordingWorldDraw wd;
    for (const auto& p : all) wd.record(RecordedPrimitive(p));
    EXPECT_EQ(wd.withMarker(1).size(), inFirst);
    EXPECT_EQ(wd.withMarker(2).size(), inFirst);
    // The second view draws the line 25 lower.
    EXPECT_NEAR(wd.withMarker(1)[0].points[0].y - wd.withMarker(2)[0].points[0].y, 25, 1e-9);
}

// The text gives design minus ground: 101.25 - 100 is 1.25, a fill written above the line, and
// 99.5 - 100 is -0.5, a cut written below it.
TEST_F(ProfileDraw, WorkTextsWriteFillAboveAndCutBelow) {
    struct Case {
        double design;
        bool fill;
    };
    const Case cases[] = {{101.25, true}, {99.5, false}};
    for (const Case& c : cases) {
        const ZcDbObjectId view = viewOf(0, 90, 2000, 110);
        const ZcDbObjectId ground = addProfile({{0, 100}, {300, 100}}, addStyle({}), {view});
        const ZcDbObjectId style =
            addStyle({pc::kElevationFill, pc::kElevationCut}, [](TqDbProfileStyle& s) {
                s.setWorkPointStart(true);
                s.setWorkPointEnd(true);
                // Only the start and end of the profile remain as work points; the other kinds are
                // switched off one by one through their setters, since they could add texts
                // elsewhere along the line.
                for (auto set : {&TqDbProfileStyle::setWorkPointKilometre,
                                 &TqDbProfileStyle::setWorkPointStationMajor,
                                 &TqDbProfileStyle::setWorkPointStationMinor,
                                 &TqDbProfileStyle::setWorkPointPVIProfile1,
                                 &TqDbProfileStyle::setWorkPointPVIProfile2,
                                 &TqDbProfileStyle::setWorkPointVGProfile1,
                                 &TqDbProfileStyle::setWorkPointVGProfile2,
                                 &TqDbProfileStyle::setWorkPointIntersect,
                                 &TqDbProfileStyle::setWorkPointExtremumProfile1,
                                 &TqDbProfileStyle::setWorkPointExtremumProfile2,
                                 &TqDbProfileStyle::setWorkPointStationData})
                    (s.*set)(false);
                s.setWorkTextOffset(-2.0);
            });
        // The design runs on to 400, where the ground has no elevation: no
        // text there.
        const ZcDbObjectId id = addProfile({{0, c.design}, {400, c.design}}, style, {view},
                                           [&](TqDbProfile& p) { p.setProfileOtherId(ground); });
        const auto all = drawn(id);
        std::vector<RecordedPrimitive> texts;
        for (const auto& p : all)
            if (p.kind == RecordedPrimitive::Kind::kText) texts.push_back(p);
        ASSERT_FALSE(texts.empty()) << c.design;
        // Station 0 lies at x 0; the line there at y 5 (e - 90).
        const double lineY = 5 * (c.design - 90);
        std::wstring shown;
        for (const auto& t : texts) {
            EXPECT_EQ(t.marker, kAreaMarker);
            // Keeps the texts to station 0. One at the design's end, station 400, would be centred
            // near x 200.
            EXPECT_NEAR(t.center.x, 0, 3.0);
            if (c.fill)
                EXPECT_GT(t.center.y, lineY + 1.9);
            else
                EXPECT_LT(t.center.y, lineY - 1.9);
            EXPECT_NEAR(t.direction.x, 0, 1e-9);
            shown += t.shown;
        }
        EXPECT_NE(shown.find(c.fill ? L"1.25" : L"-0.5"), std::wstring::npos) << c.design;
    }
}

// The other profile is missing in two ways: never set, and set to one since erased, whose id still
// exists but no longer opens. The style shows only parts that compare two profiles, so nothing at
// all may be drawn.
TEST_F(ProfileDraw, WithoutTheOtherProfileNoTextsAndNoAreas) {
    const ZcDbObjectId view = addView();
    const ZcDbObjectId style =
        addStyle({pc::kElevationFill, pc::kElevationCut, pc::kAreaFill, pc::kAreaCut});
    EXPECT_TRUE(drawn(addProfile({{0, 21}, {400, 19}}, style, {view})).empty());
    const ZcDbObjectId gone = addProfile({{0, 20}, {400, 20}}, ZcDbObjectId(), {view});
    {
        ZcDbObjectPointer<TqDbProfile> g(gone, ZcDb::kForWrite);
        g->erase();
    }
    EXPECT_TRUE(drawn(addProfile({{0, 21}, {400, 19}}, style, {view}, [&](TqDbProfile& p) {
                    p.setProfileOtherId(gone);
                })).empty());
}

// The design falls from 21 at station 200 to 19 at 400 and meets the ground's 20 at 300. One
// component is shown at a time, so a hatch on the wrong side cannot be put down to the other
// component.
TEST_F(ProfileDraw, FillAndCutAreasAreHatchedOnTheirSides) {
    const ZcDbObjectId view = addView();
    const ZcDbObjectId ground = addProfile({{0, 20}, {400, 20}}, addStyle({}), {view});
    // Above the ground up to station 300 (x 150), below it after.
    for (int side : {pc::kAreaFill, pc::kAreaCut}) {
        const ZcDbObjectId id =
            addProfile({{0, 21}, {200, 21}, {400, 19}}, addStyle({side}), {view},
                       [&](TqDbProfile& p) { p.setProfileOtherId(ground); });
        const auto all = drawn(id);
        ASSERT_FALSE(all.empty()) << side;
        for (const auto& p : all) {
            EXPECT_EQ(p.marker, kAreaMarker);
            for (const ZcGePoint3d& q : p.points) {
                if (side == pc::kAreaFill)
                    EXPECT_LE(q.x, 150 + 1e-6);
                else
                    EXPECT_GE(q.x, 150 - 1e-6);
                EXPECT_GE(q.y, 5 * 19 - 1e-6);
                EXPECT_LE(q.y, 5 * 21 + 1e-6);
            }
        }
    }
}

// Index i stands for the stretch from PVI i to PVI i + 1, so a run of n indexes gives n + 1
// points. 0, 1, 2 and 5, 6 make two polylines, and the gap at 3 and 4 is not bridged.
TEST_F(ProfileDraw, RunsOfConsecutiveIndexesAreOnePolylineEach) {
    auto profile = proftest::profileOf(
        {{0, 10}, {100, 12}, {200, 11}, {300, 13}, {400, 12}, {500, 14}, {600, 13}, {700, 15}});
    TqDbProfileStyle style;
    pc::showOnly(style, {pc::kSolidLine});
    ZcDbObjectPointer<TqDbProfileView> view(addView(), ZcDb::kForRead);
    RecordingWorldDraw wd;
    const int indexes[] = {0, 1, 2, 5, 6};
    EXPECT_TRUE(profile->worldDrawProfileLine(&wd, view.object(), &style, indexes, 5, 3));
    ASSERT_EQ(wd.primitives().size(), 2u);
    const auto& first = wd.primitives()[0];
    const auto& second = wd.primitives()[1];
    // PVIs 0 to 3 (2's stretch runs to 3), then 5 to 7.
    ASSERT_EQ(first.points.size(), 4u);
    ASSERT_EQ(second.points.size(), 3u);
    EXPECT_NEAR(first.points[3].x, 150, 1e-9);
    EXPECT_NEAR(second.points[0].x, 250, 1e-9);
    EXPECT_NEAR(second.points[2].x, 350, 1e-9);
    EXPECT_EQ(first.marker, 3);
    EXPECT_EQ(second.marker, 3);
    // The clip rectangle is the view's graph.
    ASSERT_EQ(first.clip.size() >= 4, true);
    // An empty list draws nothing.
    wd.clear();
    // Length 0 with a list given means no stretch at all; a null list, as in the next test, means
    // the whole line.
    EXPECT_TRUE(profile->worldDrawProfileLine(&wd, view.object(), &style, indexes, 0, 3));
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(ProfileDraw, AnOffsetProfileShowsOnlyOverItsPart) {
    TqDbProfile profile;
    profile.pviAppend(0, 10);
    profile.pviAppend(400, 20);
    // The PVIs are set and calculated before the profile becomes an offset one, so they need no
    // source; after that only its two stations are changed, and the clip has to follow them.
    ASSERT_TRUE(profile.calculate());
    profile.setProfileType(TqPf::kProfileOffset);
    profile.setOffsetStartStation(150);
    profile.setOffsetEndStation(250);
    TqDbProfileStyle style;
    pc::showOnly(style, {pc::kSolidLine});
    ZcDbObjectPointer<TqDbProfileView> view(viewOf(0, 0, 400, 50), ZcDb::kForRead);
    RecordingWorldDraw wd;
    profile.worldDrawProfileLine(&wd, view.object(), &style, nullptr, 0, 1);
    ASSERT_EQ(wd.primitives().size(), 1u);
    const auto& clip = wd.primitives()[0].clip;
    ASSERT_FALSE(clip.empty());
    double left = 1e9, right = -1e9;
    for (const ZcGePoint3d& q : clip) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
    }
    EXPECT_NEAR(left, 75, 1e-9);
    EXPECT_NEAR(right, 125, 1e-9);
    // A part reaching past the view keeps the view's sides.
    profile.setOffsetStartStation(-50);
    profile.setOffsetEndStation(900);
    wd.clear();
    profile.worldDrawProfileLine(&wd, view.object(), &style, nullptr, 0, 1);
    ASSERT_EQ(wd.primitives().size(), 1u);
    left = 1e9, right = -1e9;
    for (const ZcGePoint3d& q : wd.primitives()[0].clip) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
    }
    // The offset's -50 and 900 lie outside the view's 0 to 400, so the clip stops at x 0 and 200.
    EXPECT_NEAR(left, 0, 1e-9);
    EXPECT_NEAR(right, 200, 1e-9);
}

// The chain needs the alignment and the project flag but no view, so none is given. The alignment
// runs along x from the origin, so a point's x is its station and its z the elevation.
TEST_F(ProfileDraw, AProjectProfileDrawsItsChainInPlan) {
    auto* alignment = new TqDbAlignment();
    alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 500, 0));
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(&database, alignment);
    const ZcDbObjectId style = addStyle(
        {pc::kChain3d}, [](TqDbProfileStyle& s) { EXPECT_EQ(s.setChain3dStep(100), Zcad::eOk); });
    const ZcDbObjectId id =
        addProfile({{50, 10}, {250, 14}, {420, 12}}, style, {}, [&](TqDbProfile& p) {
            p.setAlignmentId(alignmentId);
            p.setHasProject(true);
        });
    const auto all = drawn(id);
    // Stations 50, 100, 200, 300, 400, 420: five links.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].marker, kChainMarker);
    EXPECT_NEAR(all[0].points[0].x, 50, 1e-9);
    EXPECT_NEAR(all[0].points[0].z, 10, 1e-9);
    EXPECT_NEAR(all[1].points[1].x, 200, 1e-9);
    // At 200 the line has gone 150 of the 200 from elevation 10 to 14, which gives 13; the PVI at
    // 250 itself is no point of the chain.
    EXPECT_NEAR(all[1].points[1].z, 13, 1e-9);
    EXPECT_NEAR(all[4].points[1].x, 420, 1e-9);
    // Without its chain component a project profile without views draws
    // nothing.
    EXPECT_TRUE(drawn(addProfile({{50, 10}, {420, 12}}, addStyle({pc::kSolidLine}), {},
                                 [&](TqDbProfile& p) {
                                     p.setAlignmentId(alignmentId);
                                     p.setHasProject(true);
                                 }))
                    .empty());
}

// Outside a project too a profile's labels write its PVIs' stations in the
// alignment's stationing: from an alignment starting at station 1000 its
// first PVI (0 along it) is 10+00.00. A profile without an alignment
// writes the lengths, and does not make the host abort over the alignment
// it has not got.
TEST_F(ProfileDraw, LabelsWriteTheAlignmentsStationsOutsideAProjectToo) {
    auto* alignment = new TqDbAlignment();
    alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 500, 0));
    alignment->setStartInternalStation(1000);
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(&database, alignment);
    auto* label = new TqDbLabelStyle();
    label->setName(L"Пикет");
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(L"Пикет (Текст)");
    std::unique_ptr<TqStValue> station(
        tqstDefaultValue(TqSt::kValueStation, L"Пикет точки перелома"));
    text->contents() = station->formatString();
    text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
    text->anchorPoint() = 10u;
    text->height() = 2.5;
    ASSERT_TRUE(label->layout().append(text));
    ZcDbObjectId labelId;
    ASSERT_EQ(database.addZcDbObject(labelId, label), Zcad::eOk);
    // The style is still open after being added, so it is closed here, before drawing has to open
    // it to write the labels.
    label->close();
    const ZcDbObjectId view = addView();
    struct Case {
        bool aligned;
        const wchar_t* first;
        const wchar_t* last;
    };
    for (const Case& c :
         {Case{true, L"10+00.00", L"12+00.00"}, Case{false, L"0+00.00", L"2+00.00"}}) {
        // The log may already hold entries from before, so only its growth within this case
        // counts.
        const std::size_t aborts = zrx::abortLog().size();
        const ZcDbObjectId id = addProfile(
            {{0, 10}, {200, 12}}, addStyle({pc::kSolidLine}), {view}, [&](TqDbProfile& p) {
                if (c.aligned) p.setAlignmentId(alignmentId);
                // The label set is emptied first, so that the texts found come from this one label
                // style.
                p.labelSet().removeAll();
                p.labelSet().append(TqRsProfileGenerator::kPVI, labelId);
            });
        std::vector<std::wstring> shown;
        for (const auto& p : drawn(id))
            if (p.kind == RecordedPrimitive::Kind::kText) shown.push_back(p.shown);
        // With the alignment station 200 becomes 1200, written 12+00.00; without it stays 200,
        // written 2+00.00. The order follows the PVIs.
        EXPECT_EQ(shown, (std::vector<std::wstring>{c.first, c.last})) << c.aligned;
        EXPECT_EQ(zrx::abortLog().size(), aborts) << c.aligned;
    }
}

TEST_F(ProfileDraw, WhileDraggingOnlyTheDraggedPVIsAreDrawn) {
    const ZcDbObjectId view = addView();
    const ZcDbObjectId ground = addProfile({{0, 10}, {400, 10}}, addStyle({}), {view});
    const ZcDbObjectId id =
        addProfile({{0, 10}, {100, 12}, {200, 11}, {300, 13}, {400, 12}},
                   addStyle({pc::kSolidLine, pc::kElevationFill, pc::kElevationCut}), {view},
                   [&](TqDbProfile& p) { p.setProfileOtherId(ground); });
    ZcDbGripDataPtrArray grips;
    {
        // Opened in a block of its own, since drawn has to open the same profile for read, which
        // would fail while it is open for write.
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        p->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
        ZcDbVoidPtrArray data;
        for (ZcDbGripData* g : grips) {
            const auto* r = static_cast<const TqDbProfile::GripRecord*>(g->appData());
            if (r->kind == TqDbProfile::kGripPVI && r->pviIndex == 1) data.append(g->appData());
        }
        ASSERT_EQ(p->moveGripPointsAt(data, ZcGeVector3d(0, 5, 0), 0), Zcad::eOk);
    }
    // Still, the whole line and the work texts at the stations asked.
    const auto still = drawn(id);
    // Dragging: PVIs 0 to 2, their line running to PVI 3, nothing else.
    const auto dragging = drawn(id, true);
    // The PVI moved and the one on each side give indexes 0 to 2, one polyline of four points; the
    // work texts are left out.
    ASSERT_EQ(dragging.size(), 1u);
    EXPECT_EQ(dragging[0].points.size(), 4u);
    EXPECT_EQ(dragging[0].marker, 1);
    EXPECT_GT(still.size(), dragging.size());
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // The profile is told that the grips are going while their data still exist; only then
        // does the test, which holds bare pointers, delete them.
        p->gripStatus(ZcDb::kGripsToBeDeleted);
    }
    for (ZcDbGripData* g : grips) delete g;
}

TEST_F(ProfileDraw, ViewsWithFaultsDrawTheLineInEachPieceButNoAreas) {
    const ZcDbObjectId view = addView(true);
    {
        ZcDbObjectPointer<TqDbProfileView> v(view, ZcDb::kForWrite);
        v->setStationElevation(0, 0, 400, 50);
        v->faultNew(200, 5, ZcDbObjectId(), ZcDbObjectId());
    }
    const ZcDbObjectId ground = addProfile({{0, 20}, {400, 20}}, ZcDbObjectId(), {view});
    // The design crosses the ground at station 200, 20 being halfway from 21 to 19, so fill and
    // cut would both have an area to hatch.
    const ZcDbObjectId id =
        addProfile({{0, 21}, {400, 19}}, addStyle({pc::kSolidLine, pc::kAreaFill, pc::kAreaCut}),
                   {view}, [&](TqDbProfile& p) { p.setProfileOtherId(ground); });
    const auto all = drawn(id);
    ASSERT_FALSE(all.empty());
    // Marker 1 is the line's in the first view, so a single primitive with the area marker would
    // fail here.
    for (const auto& p : all) EXPECT_EQ(p.marker, 1);
}

}  // namespace
