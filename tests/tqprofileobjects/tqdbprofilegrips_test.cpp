/*
 * Checks what a profile offers for grip editing: the grips handed out for its views, the
 * dimensions shown beside them, object snaps, and moves of single points or of the whole profile.
 * A typical case adds a profile to a drawing, collects its grips, hands the record behind one of
 * them back to the move call, and reads the PVIs to see the effect. Grips and profile share those
 * records, so each case that obtained grips ends by telling the profile they are going and then
 * deleting them. Expected coordinates follow the default view's scale, where station 100 at
 * elevation 12 is drawn at (50, 60).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "profiledrawtesting.h"
#include "support/griptesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace {

using Pvi = TqRsProfilePVI;
using Record = TqDbProfile::GripRecord;
namespace pc = proftest;

// A default view: station s at drawing x s / 2, elevation e at y 5 e.
struct ProfileGrips : proftest::ProfileDrawTest {
    // Curves and other settings go in through the optional callback, so they are in place before a
    // test asks for grips.
    ZcDbObjectId addGripProfile(std::initializer_list<ZcGePoint2d> points,
                                std::initializer_list<ZcDbObjectId> views,
                                const std::function<void(TqDbProfile&)>& more = {}) {
        return addProfile(points, addStyle({pc::kSolidLine}), views, more);
    }
    // The grips handed out (the caller deletes them) and their records.
    Zcad::ErrorStatus gripsOf(const ZcDbObjectId& id, ZcDbGripDataPtrArray& grips) {
        // The profile closes again when this returns, while the grips still point at its records.
        // Those records therefore have to last beyond the open, until drop() announces that the
        // grips are being deleted.
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        return p->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    }
    // The application data of a grip is an untyped pointer to the profile's record. The cast holds
    // only for grips that came from a profile, and the reference only while the profile keeps its
    // records.
    static const Record& recordOf(const ZcDbGripData* grip) {
        return *static_cast<const Record*>(grip->appData());
    }
    // The pairs keep the order in which the grips were handed out, so comparing them with a
    // literal list checks order as well as presence. The view index is left out, so with several
    // views equal pairs can occur more than once.
    static std::vector<std::pair<int, int>> kindsOf(const ZcDbGripDataPtrArray& grips) {
        std::vector<std::pair<int, int>> out;
        for (const ZcDbGripData* g : grips)
            out.emplace_back(recordOf(g).pviIndex, recordOf(g).kind);
        return out;
    }
    // The first match wins, which with several views is the earliest grip handed out for that PVI
    // and kind. The answer is null when the profile offers no such grip, and some PVIs lack some
    // kinds.
    static ZcDbGripData* find(const ZcDbGripDataPtrArray& grips, int pvi, int kind) {
        for (ZcDbGripData* g : grips)
            if (recordOf(g).pviIndex == pvi && recordOf(g).kind == kind) return g;
        return nullptr;
    }
    // The profile is told first and must then hold no records; only after that are the grip
    // objects deleted. From the status call on, recordOf() must not be used on these grips, since
    // their records are gone. Emptying the array keeps a later loop from reaching deleted objects.
    void drop(const ZcDbObjectId& id, ZcDbGripDataPtrArray& grips) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        p->gripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(p->gripRecordCount(), 0);
        for (ZcDbGripData* g : grips) delete g;
        grips.removeAll();
    }
};

TEST_F(ProfileGrips, TheFirstPVIHasNoTangentGripAndOutsidePointsNone) {
    // The PVI at 60 lies above the view's 50.
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}, {200, 60}, {300, 11}}, {addView()});
    ZcDbGripDataPtrArray grips;
    EXPECT_EQ(gripsOf(id, grips), Zcad::eOk);
    // PVI 0 has no grade line before it and so no tangent grip. PVI 2 loses its own grip because
    // elevation 60 is out of view, but the tangent grips beside it stay: their midpoints lie at
    // elevations (12 + 60) / 2 = 36 and (60 + 11) / 2 = 35.5, both under 50.
    const std::vector<std::pair<int, int>> expected = {
        {0, TqDbProfile::kGripPVI},        {1, TqDbProfile::kGripPVI},
        {1, TqDbProfile::kGripTangentMid}, {2, TqDbProfile::kGripTangentMid},
        {3, TqDbProfile::kGripPVI},        {3, TqDbProfile::kGripTangentMid}};
    EXPECT_EQ(kindsOf(grips), expected);
    // The tangent grip stands in the middle of the grade line before its PVI.
    EXPECT_EQ(find(grips, 1, TqDbProfile::kGripTangentMid)->gripPoint(), ZcGePoint3d(25, 55, 0));
    {
        // One record stands behind each of the six grips, and they are still there when the
        // profile is opened anew.
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        EXPECT_EQ(p->gripRecordCount(), 6);
    }
    // Each kind draws its glyph.
    tqheadless::RecordingWorldDraw wd;
    for (ZcDbGripData* g : grips)
        EXPECT_TRUE(
            TqDbProfile::grip_worldDraw(g, &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 2.0));
    EXPECT_FALSE(wd.primitives().empty());
    drop(id, grips);
}

TEST_F(ProfileGrips, CurvesOfferTheirPointsByHowTheyAreGiven) {
    const ZcDbObjectId view = addView();
    const ZcDbObjectId id = addGripProfile(
        {{0, 10}, {200, 20}, {400, 10}, {600, 20}, {800, 10}, {1000, 20}}, {view},
        [](TqDbProfile& p) {
            // The grade lines are 200 long and the curves short enough to leave room for one
            // another. The grades at PVI 3 are 0.05 up and 0.05 down, so an arc passing 2 below it
            // has a radius of about 1600 and takes up some 80 of station on either side.
            p.pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0);
            p.pviAt(2)->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 80, 0);
            p.pviAt(3)->setCurve(Pvi::kCurveCircular, Pvi::kConditionThroughPoint, 600, 18, 0);
        });
    ZcDbGripDataPtrArray grips;
    EXPECT_EQ(gripsOf(id, grips), Zcad::eOk);
    // Kinds are gathered per PVI in the order handed out, because the vectors compared below are
    // sensitive to order.
    std::vector<int> second, third, fourth;
    for (const auto& [pvi, kind] : kindsOf(grips)) {
        if (pvi == 1) second.push_back(kind);
        if (pvi == 2) third.push_back(kind);
        if (pvi == 3) fourth.push_back(kind);
    }
    // All three PVIs start with kinds 0 and 1, and the curve adds the rest. The symmetric parabola
    // adds 2, 4 and 3 in that order, not sorted; the asymmetric curve adds only 6, and the
    // circular one given by a through point only 5.
    EXPECT_EQ(second, (std::vector<int>{0, 1, 2, 4, 3}));
    EXPECT_EQ(third, (std::vector<int>{0, 1, 6}));
    EXPECT_EQ(fourth, (std::vector<int>{0, 1, 5}));
    drop(id, grips);
}

// Every grip, whatever its kind, carries the profile's callbacks, its
// context-menu one among them and its dimensions made as the grip turns hot;
// those with nothing to do leave the profile as it was.
TEST_F(ProfileGrips, EveryGripCarriesTheProfilesCallbacks) {
    const ZcDbObjectId id = addGripProfile(
        {{0, 10}, {200, 20}, {400, 10}, {600, 20}, {800, 10}}, {addView()}, [](TqDbProfile& p) {
            // These three curves are chosen so that together they bring out every kind from 0 to
            // 6. The set below proves it, so the callback check in the loop cannot quietly skip a
            // kind.
            p.pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0);
            p.pviAt(2)->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 80, 0);
            p.pviAt(3)->setCurve(Pvi::kCurveCircular, Pvi::kConditionThroughPoint, 600, 18, 0);
        });
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(gripsOf(id, grips), Zcad::eOk);
    std::set<int> kinds;
    for (ZcDbGripData* g : grips) {
        SCOPED_TRACE(testing::Message() << recordOf(g).pviIndex << " " << recordOf(g).kind);
        kinds.insert(recordOf(g).kind);
        // The helper runs on every grip while the profile is closed, since the profile's id is
        // what it is given to work with. The trace above names the PVI and kind if one of them
        // fails.
        tqtest::expectGripCallbacks<TqDbProfile>(g, id, nullptr,
                                                 &TqDbProfile::dim_gripDimensionFunc,
                                                 &TqDbProfile::grip_contextMenuItemIndexFunc);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    {
        // The stations and elevations given at the start must still be there: multiples of 200,
        // with 20 at the odd PVIs and 10 at the even ones.
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        ASSERT_EQ(p->pviCount(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(p->pviAt(i)->station(), 200.0 * i);
            EXPECT_DOUBLE_EQ(p->pviAt(i)->elevation(), i % 2 ? 20.0 : 10.0);
        }
    }
    drop(id, grips);
}

TEST_F(ProfileGrips, SuperimposedProfilesHaveNoGripsAndRefuseTransformation) {
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}}, {addView()});
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // The type is switched after the profile has been given its view, so the refusals below
        // come from the type and not from a lack of views.
        p->setProfileType(TqPf::kProfileSuperimposed);
        EXPECT_EQ(p->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(1, 1, 0))),
                  Zcad::eNotImplementedYet);
        EXPECT_DOUBLE_EQ(p->pviAt(1)->elevation(), 12.0);
    }
    ZcDbGripDataPtrArray grips;
    // The refusal comes before any grip is added, so there is nothing to delete and no drop() at
    // the end.
    EXPECT_EQ(gripsOf(id, grips), Zcad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
    // Without views nothing transforms either.
    const ZcDbObjectId alone = addGripProfile({{0, 10}, {100, 12}}, {});
    ZcDbObjectPointer<TqDbProfile> p(alone, ZcDb::kForWrite);
    EXPECT_EQ(p->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(1, 1, 0))),
              Zcad::eNotImplementedYet);
}

TEST_F(ProfileGrips, AViewWithFaultsStopsTheGripsFromItOn) {
    // The middle view is the one with faults. The sound view after it shows that the walk over the
    // views ends at the fault instead of stepping over it.
    const ZcDbObjectId id =
        addGripProfile({{0, 10}, {100, 12}}, {addView(), addView(true), addView()});
    ZcDbGripDataPtrArray grips;
    EXPECT_EQ(gripsOf(id, grips), Zcad::eNotImplementedYet);
    // An error status does not mean an empty array. The first view's three grips, two on the PVIs
    // and one on the grade line between them, are kept and still have to be dropped.
    ASSERT_EQ(grips.length(), 3);
    for (const ZcDbGripData* g : grips) EXPECT_EQ(recordOf(g).viewIndex, 0);
    drop(id, grips);
}

TEST_F(ProfileGrips, AZeroDragChangesNothing) {
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}, {200, 11}}, {addView()});
    ZcDbGripDataPtrArray grips;
    gripsOf(id, grips);
    // The move call identifies what is dragged by the records behind the grips, not by grip
    // indices, so the array carries application data pointers.
    ZcDbVoidPtrArray data;
    data.append(find(grips, 1, TqDbProfile::kGripPVI)->appData());
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // A zero offset answers eOk, yet the profile does not count any PVI as dragged.
        EXPECT_EQ(p->moveGripPointsAt(data, ZcGeVector3d::kIdentity, 0), Zcad::eOk);
        EXPECT_DOUBLE_EQ(p->pviAt(1)->elevation(), 12.0);
        EXPECT_DOUBLE_EQ(p->pviAt(1)->station(), 100.0);
        EXPECT_TRUE(p->draggedPVIs().isEmpty());
    }
    drop(id, grips);
}

TEST_F(ProfileGrips, DraggingOnePVIUpdatesBothGradeTexts) {
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}, {200, 11}, {300, 13}}, {addView()});
    ZcDbGripDataPtrArray grips;
    gripsOf(id, grips);
    ZcDbGripData* grip = find(grips, 1, TqDbProfile::kGripPVI);
    ZcDbDimDataPtrArray dimensions;
    // The dimensions are asked for before the move and kept through it, because the test needs to
    // see the same objects change. The caller owns them and deletes them at the end.
    TqDbProfile::dim_gripDimensionFunc(grip, id, 1.0, dimensions);
    ASSERT_EQ(dimensions.length(), 2);
    for (ZcDbDimData* d : dimensions) {
        EXPECT_TRUE(d->isDimFocal());
        EXPECT_TRUE(d->isDimEditable());
        EXPECT_FALSE(d->isDimHideIfValueIsZero());
        EXPECT_EQ(d->dimSetFunc(), &TqDbProfile::dim_setDimValueFunc);
    }
    // The text is read afresh on each call, so the same lambda serves before and after the drag.
    // At first the grades are (12 - 10) / 100 = 0.020 and (11 - 12) / 100 = -0.010.
    auto textOf = [](ZcDbDimData* d) { return std::wstring(d->dimension()->dimensionText()); };
    EXPECT_EQ(textOf(dimensions[0]), L"0.020");
    EXPECT_EQ(textOf(dimensions[1]), L"-0.010");
    ZcDbVoidPtrArray data;
    data.append(grip->appData());
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // 5 drawing units up is 1 of elevation.
        EXPECT_EQ(p->moveGripPointsAt(data, ZcGeVector3d(0, 5, 0), 0), Zcad::eOk);
        EXPECT_NEAR(p->pviAt(1)->elevation(), 13.0, 1e-9);
        // The dragged list holds the neighbours along with the moved PVI, in ascending order:
        // moving PVI 1 changes the grade lines to 0 and to 2. PVI 3 touches neither line and stays
        // out.
        const ZcArray<int>& dragged = p->draggedPVIs();
        ASSERT_EQ(dragged.length(), 3);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(dragged[k], k);
    }
    EXPECT_EQ(textOf(dimensions[0]), L"0.030");
    EXPECT_EQ(textOf(dimensions[1]), L"-0.020");
    // The grade dimension's extension lines sit on the PVIs.
    auto* before = ZcDbAlignedDimension::cast(dimensions[0]->dimension());
    EXPECT_EQ(before->xLine1Point(), ZcGePoint3d(0, 50, 0));
    EXPECT_EQ(before->xLine2Point(), ZcGePoint3d(50, 65, 0));
    // A typed grade sets the grade before the PVI.
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // The elevation follows from the PVI before: 10 + 0.05 * 100 = 15. The 13 left by the drag
        // plays no part in it.
        TqDbProfile::dim_setDimValueFunc(dimensions[0], p.object(), 0.05, ZcGeVector3d::kIdentity);
        EXPECT_NEAR(p->pviAt(1)->elevation(), 15.0, 1e-9);
    }
    for (ZcDbDimData* d : dimensions) delete d;
    drop(id, grips);
}

// A grade dimension's horizontal direction turns with its tangent, its text
// by twice the tangent's angle: the text runs along the tangent, before and
// after the PVI moves.
TEST_F(ProfileGrips, GradeTextsRunAlongTheirTangentsAsThePVIMoves) {
    // The first tangent rises and the second falls, so the angles compared below have both signs.
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}, {200, 11}}, {addView()});
    ZcDbGripDataPtrArray grips;
    gripsOf(id, grips);
    ZcDbGripData* grip = find(grips, 1, TqDbProfile::kGripPVI);
    ASSERT_NE(grip, nullptr);
    ZcDbDimDataPtrArray dimensions;
    TqDbProfile::dim_gripDimensionFunc(grip, id, 1.0, dimensions);
    ASSERT_EQ(dimensions.length(), 2);
    // The tangents in the drawing, from the first PVI to the second.
    auto expectAlong = [&](int i, const ZcGePoint3d& from, const ZcGePoint3d& to) {
        SCOPED_TRACE(i);
        // The dimension is fetched anew on each call, so the check after the move looks at what
        // the grip dimension holds by then.
        auto* dimension = ZcDbAlignedDimension::cast(dimensions[i]->dimension());
        ASSERT_NE(dimension, nullptr);
        // The angle is that of the drawn line, not of the grade itself: the view stretches
        // elevations by 5 and halves stations, so a grade of 0.02 is drawn with a slope of 10 / 50
        // = 0.2.
        const double angle = std::atan2(to.y - from.y, to.x - from.x);
        EXPECT_NEAR(dimension->horizontalRotation(), angle, 1e-12);
        EXPECT_NEAR(dimension->textRotation(), 2 * angle, 1e-12);
        // Drawing the dimension checks the outcome of both rotations together. The angle
        // properties alone would not show which way the text finally runs.
        tqheadless::RecordingWorldDraw draw;
        draw.drawEntity(dimension);
        const auto texts = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kText);
        ASSERT_EQ(texts.size(), 1u);
        const ZcGeVector3d along = (to - from).normal();
        EXPECT_NEAR(texts[0].direction.x, along.x, 1e-12);
        EXPECT_NEAR(texts[0].direction.y, along.y, 1e-12);
    };
    expectAlong(0, ZcGePoint3d(0, 50, 0), ZcGePoint3d(50, 60, 0));
    expectAlong(1, ZcGePoint3d(50, 60, 0), ZcGePoint3d(100, 55, 0));
    ZcDbVoidPtrArray data;
    // A drag of (-10, 10) in the drawing is -10 * 2 = -20 of station and 10 / 5 = 2 of elevation.
    // PVI 1 goes from (100, 12) to (80, 14), which is drawn at (40, 70).
    data.append(grip->appData());
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // Up by 2 of elevation and back by 20 of station.
        ASSERT_EQ(p->moveGripPointsAt(data, ZcGeVector3d(-10, 10, 0), 0), Zcad::eOk);
    }
    expectAlong(0, ZcGePoint3d(0, 50, 0), ZcGePoint3d(40, 70, 0));
    expectAlong(1, ZcGePoint3d(40, 70, 0), ZcGePoint3d(100, 55, 0));
    for (ZcDbDimData* d : dimensions) delete d;
    drop(id, grips);
}

TEST_F(ProfileGrips, ARadiusTypedNegativeIsTakenBySize) {
    // With grades of 0.05 up and down, a radius of 2000 takes up about 100 of station on either
    // side of the PVI, which fits the 200 long grade lines.
    const ZcDbObjectId id =
        addGripProfile({{0, 10}, {200, 20}, {400, 10}}, {addView()}, [](TqDbProfile& p) {
            p.pviAt(1)->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 2000, 0, 0);
        });
    ZcDbGripDataPtrArray grips;
    gripsOf(id, grips);
    ZcDbGripData* grip = find(grips, 1, TqDbProfile::kGripCurveMid);
    ASSERT_NE(grip, nullptr);
    ZcDbDimDataPtrArray dimensions;
    TqDbProfile::dim_gripDimensionFunc(grip, id, 1.0, dimensions);
    ASSERT_EQ(dimensions.length(), 1);
    EXPECT_TRUE(dimensions[0]->isDimHideIfValueIsZero());
    EXPECT_TRUE(dimensions[0]->isDimEditable());
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix and leaves the rest of the text open.
    EXPECT_EQ(std::wstring(dimensions[0]->dimension()->dimensionText()).rfind(L"R2000", 0), 0u);
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // The sign is dropped before the radius is stored, so -250 gives the curve a radius of
        // 250.
        TqDbProfile::dim_setDimValueFunc(dimensions[0], p.object(), -250, ZcGeVector3d::kIdentity);
        EXPECT_NEAR(p->pviAt(1)->curveRadius(), 250.0, 1e-6);
    }
    for (ZcDbDimData* d : dimensions) delete d;
    drop(id, grips);
}

TEST_F(ProfileGrips, AThroughPointRadiusIsShownButNotEditable) {
    // For this curve the through point is the given value and the radius follows from it. That is
    // why the dimension has no set function, in contrast to a curve given by its radius.
    const ZcDbObjectId id =
        addGripProfile({{0, 10}, {200, 20}, {400, 10}}, {addView()}, [](TqDbProfile& p) {
            p.pviAt(1)->setCurve(Pvi::kCurveCircular, Pvi::kConditionThroughPoint, 200, 19, 0);
        });
    ZcDbGripDataPtrArray grips;
    gripsOf(id, grips);
    ZcDbGripData* grip = find(grips, 1, TqDbProfile::kGripCurveThrough);
    ASSERT_NE(grip, nullptr);
    // The through point at station 200 and elevation 19 is drawn at (200 / 2, 19 * 5) = (100, 95).
    EXPECT_EQ(grip->gripPoint(), ZcGePoint3d(100, 95, 0));
    ZcDbDimDataPtrArray dimensions;
    TqDbProfile::dim_gripDimensionFunc(grip, id, 1.0, dimensions);
    ASSERT_EQ(dimensions.length(), 1);
    EXPECT_FALSE(dimensions[0]->isDimEditable());
    EXPECT_EQ(dimensions[0]->dimSetFunc(), nullptr);
    EXPECT_TRUE(dimensions[0]->isDimFocal());
    // Dragging the through point 5 down (1 of elevation) moves the curve
    // through it (farther from the crest: a larger radius) and the
    // dimension's chord point with it.
    ZcDbVoidPtrArray data;
    data.append(grip->appData());
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // The PVI stands at 20 between grades of 0.05 up and down, so an arc passing 1 below it
        // has a radius of about 800 and one passing 2 below about 1600. The test asks only that
        // the radius grows.
        const double before = p->pviAt(1)->curveRadius();
        EXPECT_EQ(p->moveGripPointsAt(data, ZcGeVector3d(0, -5, 0), 0), Zcad::eOk);
        EXPECT_EQ(p->pviAt(1)->curveConditionalThroughPoint(), ZcGePoint2d(200, 18));
        EXPECT_GT(p->pviAt(1)->curveRadius(), before);
    }
    // The dimension was made before the drag, so its chord point at (100, 90) shows that the move
    // also updates dimensions already handed out.
    auto* radial = ZcDbRadialDimension::cast(dimensions[0]->dimension());
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(radial->chordPoint(), ZcGePoint3d(100, 90, 0));
    for (ZcDbDimData* d : dimensions) delete d;
    drop(id, grips);
}

TEST_F(ProfileGrips, ANodeSnapGivesEveryPVI) {
    // The profile has a single view, so 1 is the only positive marker that names one; 0 and 4
    // below lie on either side of the valid range.
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}, {200, 11}}, {addView()});
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
    ZcGePoint3dArray snaps;
    ZcDbIntArray geometry;
    // The pick point is near the first grade line, yet the node snap also returns the far PVI at
    // (100, 55): this mode does not depend on what was picked.
    EXPECT_EQ(p->getOsnapPoints(ZcDb::kOsModeNode, 1, ZcGePoint3d(20, 52, 0), ZcGePoint3d(),
                                ZcGeMatrix3d(), snaps, geometry),
              Zcad::eOk);
    for (const ZcGePoint3d& at :
         {ZcGePoint3d(0, 50, 0), ZcGePoint3d(50, 60, 0), ZcGePoint3d(100, 55, 0)})
        EXPECT_TRUE(snaps.contains(at)) << at.x;
    // The end snap answers from the nearest element only.
    ZcGePoint3dArray ends;
    EXPECT_EQ(p->getOsnapPoints(ZcDb::kOsModeEnd, 1, ZcGePoint3d(20, 52, 0), ZcGePoint3d(),
                                ZcGeMatrix3d(), ends, geometry),
              Zcad::eOk);
    EXPECT_TRUE(ends.contains(ZcGePoint3d(0, 50, 0)));
    EXPECT_FALSE(ends.contains(ZcGePoint3d(100, 55, 0)));
    // Markers that name no view of the profile give nothing.
    ZcGePoint3dArray none;
    EXPECT_NE(p->getOsnapPoints(ZcDb::kOsModeNode, 0, ZcGePoint3d(), ZcGePoint3d(), ZcGeMatrix3d(),
                                none, geometry),
              Zcad::eOk);
    EXPECT_NE(p->getOsnapPoints(ZcDb::kOsModeNode, 4, ZcGePoint3d(), ZcGePoint3d(), ZcGeMatrix3d(),
                                none, geometry),
              Zcad::eOk);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(ProfileGrips, TheWholeProfileMovesThroughItsFirstView) {
    // Here no grips are involved: the matrix acts in drawing coordinates and is turned back into
    // stations and elevations through the view's scale.
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}, {200, 11}}, {addView()});
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
    // The shift by (5, 10) becomes 5 * 2 = 10 of station and 10 / 5 = 2 of elevation for the PVIs,
    // so the first goes from (0, 10) to (10, 12).
    EXPECT_EQ(p->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, 10, 0))), Zcad::eOk);
    EXPECT_NEAR(p->pviAt(0)->station(), 10, 1e-9);
    EXPECT_NEAR(p->pviAt(0)->elevation(), 12, 1e-9);
    EXPECT_NEAR(p->pviAt(2)->station(), 210, 1e-9);
    // A mirror about the line x = 50 reverses the stations: no profile.
    ZcGeMatrix3d mirror;
    // A new matrix starts as the identity, so these two entries give x' = 100 - x and leave y
    // alone. The PVIs drawn at x = 5 and x = 105 would land at 95 and -5, in reverse order.
    mirror(0, 0) = -1;
    mirror(0, 3) = 100;
    EXPECT_EQ(p->transformBy(mirror), Zcad::eNotImplementedYet);
    // The stations of the earlier move are still there, so the refused mirror has left no partial
    // change behind.
    EXPECT_NEAR(p->pviAt(0)->station(), 10, 1e-9);
    EXPECT_NEAR(p->pviAt(2)->station(), 210, 1e-9);
}

TEST_F(ProfileGrips, ATangentDragMovesBothEnds) {
    const ZcDbObjectId id = addGripProfile({{0, 10}, {100, 12}, {200, 11}, {300, 13}}, {addView()});
    ZcDbGripDataPtrArray grips;
    gripsOf(id, grips);
    ZcDbVoidPtrArray data;
    // The tangent grip numbered 2 belongs to the grade line before PVI 2, so dragging it moves
    // PVIs 1 and 2.
    data.append(find(grips, 2, TqDbProfile::kGripTangentMid)->appData());
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
        // Ten drawing units up are 2 of elevation, taking the ends from 12 and 11 to 14 and 13.
        // PVI 0 is not an end of this line and keeps its 10.
        EXPECT_EQ(p->moveGripPointsAt(data, ZcGeVector3d(0, 10, 0), 0), Zcad::eOk);
        EXPECT_NEAR(p->pviAt(1)->elevation(), 14, 1e-9);
        EXPECT_NEAR(p->pviAt(2)->elevation(), 13, 1e-9);
        EXPECT_NEAR(p->pviAt(0)->elevation(), 10, 1e-9);
        // Leaving the view is refused.
        EXPECT_EQ(p->moveGripPointsAt(data, ZcGeVector3d(0, 500, 0), 0), Zcad::eNotImplementedYet);
        // An offset of 500 would add 100 of elevation, far above the view's 50. The refusal keeps
        // the 14 reached by the drag before it and does not go back to the original 12.
        EXPECT_NEAR(p->pviAt(1)->elevation(), 14, 1e-9);
    }
    drop(id, grips);
}

}  // namespace
