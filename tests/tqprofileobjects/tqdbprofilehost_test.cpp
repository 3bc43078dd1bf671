/*
 * Checks how a profile behaves as a drawing entity and as an editable line of PVIs: type and
 * coordinate system, bulk changes of elevation and grade, graphics markers, style overrides per
 * view, extents, generated model entities, and the link to an alignment in plan. Cases that need
 * only the PVIs build a profile in memory, while those that need styles, views or an alignment add
 * objects to a test database and open the profile by id. Many cases also pin down what a refused
 * or empty request leaves untouched.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <type_traits>

#include "profiledrawtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using proftest::profileOf;
using Pvi = TqRsProfilePVI;
namespace pc = proftest;

using ProfileHost = proftest::ProfileTest;

// Because the alignment starts at the origin and runs along X, a plan point's x is its station and
// its y the distance off the line. Adding it to model space gives the id that a profile refers to.
struct ProfileHostDb : proftest::ProfileDrawTest {
    // A straight alignment of the length along X from the origin.
    ZcDbObjectId addAlignment(double length) {
        auto* alignment = new TqDbAlignment();
        alignment->plan().append(new TqRsPlanEntityTangent(0, 0, length, 0));
        return tqtest::addToModelSpace(&database, alignment);
    }
};

// The elevations are copied out, so a list taken before a change stays valid for comparison after
// it.
std::vector<double> elevationsOf(const TqDbProfile& p) {
    std::vector<double> out;
    for (int i = 0; i < p.pviCount(); ++i) out.push_back(p.pviAt(i)->elevation());
    return out;
}

TEST_F(ProfileHost, TheTypeNameAndClassAnswer) {
    TqDbProfile p;
    EXPECT_EQ(p.objectTypeName(), CString(L"Профиль"));
    EXPECT_FALSE(p.isDrawingOnlyObject());
    EXPECT_TRUE(p.isPlanar());
    CLSID a{}, b{};
    // Two separate profiles must answer the same class id, and not one left at zero. Both
    // structures start zeroed, so a call that wrote nothing would fail the check on the first
    // field.
    EXPECT_EQ(p.subGetClassID(&a), Zcad::eOk);
    TqDbProfile other;
    EXPECT_EQ(other.subGetClassID(&b), Zcad::eOk);
    EXPECT_EQ(a.Data1, b.Data1);
    EXPECT_NE(a.Data1, 0u);
    EXPECT_EQ(p.subGetClassID(nullptr), Zcad::eInvalidInput);
    EXPECT_EQ(p.subSubentPtr(ZcDbFullSubentPath()), nullptr);
}

// A profile and a profile view keep world coordinates: asked as host
// entities or as themselves they answer the world's system, and neither
// declares a getEcs of its own that would stand in front of the host's.
TEST_F(ProfileHost, AProfileAndItsViewAnswerTheWorldsSystemAsHostEntities) {
    // A pointer to an inherited member has the type of the class that declares it. The two types
    // are therefore the same only while the profile declares no getEcs of its own. The extra
    // parentheses keep the macro from splitting the template arguments at the comma.
    EXPECT_TRUE((std::is_same_v<decltype(&TqDbProfile::getEcs), decltype(&ZcDbEntity::getEcs)>));
    EXPECT_TRUE(
        (std::is_same_v<decltype(&TqDbProfileView::getEcs), decltype(&ZcDbEntity::getEcs)>));
    auto profile = profileOf({{0, 10}, {100, 12}});
    TqDbProfileView view;
    for (const ZcDbEntity* entity :
         {static_cast<const ZcDbEntity*>(profile.get()), static_cast<const ZcDbEntity*>(&view)}) {
        // The matrix starts as a translation, so the identity can only come from the call having
        // written it.
        ZcGeMatrix3d ecs = ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 3));
        ASSERT_EQ(entity->getEcs(ecs), Zcad::eOk);
        EXPECT_TRUE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));
    }
}

TEST_F(ProfileHost, ARelativeChangeOfZeroWritesNothing) {
    auto p = profileOf({{0, 10}, {100, 12}, {200, 11}});
    // A curve longer than the grade lines cannot be fitted: any calculation
    // would fail, so a true answer shows that none ran.
    EXPECT_TRUE(p->pviAt(1)->setData(1, 1, 100, 12, Pvi::kCurveParabolic,
                                     Pvi::kConditionLengthProjection, 5000, 0, 0, 0, ZcGePoint2d(),
                                     0, ZcGePoint2d(-1e20, -1e20), ZcGeCircArc2d(), TqGeParabola(),
                                     TqGeParabola(), TqGeParabola()));
    // This establishes that the calculation does fail with this curve. Without it, the true answer
    // below would prove nothing.
    ASSERT_FALSE(p->calculate());
    const auto before = elevationsOf(*p);
    // Zero is without effect only as a relative change. As an absolute value it is a real
    // elevation, which the first case of the next test writes.
    EXPECT_TRUE(p->changeElevation(0.0, true, 0, 200));
    EXPECT_EQ(elevationsOf(*p), before);
    // A real change must calculate, fails, and is taken back.
    EXPECT_FALSE(p->changeElevation(1.0, true, 0, 200));
    EXPECT_EQ(elevationsOf(*p), before);
}

// The range from 100 to 200 falls exactly on PVIs 1 and 2, so both ends have to count as inside.
// PVIs 0 and 3 lie outside and keep 10 and 13 in every case.
TEST_F(ProfileHost, ElevationsChangeOverTheRangeEndsIncluded) {
    struct Case {
        double value;
        bool relative;
        std::vector<double> expected;
    };
    // The relative case adds to each PVI's own elevation, 12 + 2.5 = 14.5 and 11 + 2.5 = 13.5,
    // while the absolute ones give both the same value. A negative elevation is accepted.
    const Case cases[] = {
        {0.0, false, {10, 0, 0, 13}},
        {2.5, true, {10, 14.5, 13.5, 13}},
        {-1.0, false, {10, -1, -1, 13}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh profile, so no result depends on the case before it.
        auto p = profileOf({{0, 10}, {100, 12}, {200, 11}, {300, 13}});
        EXPECT_TRUE(p->changeElevation(c.value, c.relative, 100, 200));
        EXPECT_EQ(elevationsOf(*p), c.expected) << c.value;
        EXPECT_TRUE(p->isRecalculated());
    }
}

TEST_F(ProfileHost, GradesInRunForwardAndGradesOutBackward) {
    {
        auto p = profileOf({{0, 10}, {100, 12}, {200, 11}, {300, 13}});
        // Forwards: each PVI rises from the one before as it is by then.
        EXPECT_TRUE(p->changeGradeIn(0.01, 100, 200));
        // PVI 1 becomes 10 + 0.01 * 100 = 11, and PVI 2 then 11 + 1 = 12. Working from the old
        // elevation 12 of PVI 1 would give 13 instead. PVI 3 is beyond the range and keeps its 13.
        const auto e = elevationsOf(*p);
        EXPECT_DOUBLE_EQ(e[1], 11.0);
        EXPECT_DOUBLE_EQ(e[2], 12.0);
        EXPECT_DOUBLE_EQ(e[3], 13.0);
    }
    {
        auto p = profileOf({{0, 10}, {100, 12}, {200, 11}, {300, 13}});
        // Backwards: PVI 2 from PVI 3, then PVI 1 from the new PVI 2.
        EXPECT_TRUE(p->changeGradeOut(0.01, 100, 200));
        // PVI 2 becomes 13 - 0.01 * 100 = 12, and PVI 1 then 12 - 1 = 11. In the opposite order
        // PVI 1 would be taken from the old 11 and end at 10, and its grade out would no longer be
        // 0.01 once PVI 2 had moved.
        const auto e = elevationsOf(*p);
        EXPECT_DOUBLE_EQ(e[2], 12.0);
        EXPECT_DOUBLE_EQ(e[1], 11.0);
        EXPECT_DOUBLE_EQ(e[0], 10.0);
        EXPECT_NEAR(p->pviAt(1)->gradeOut(0), 0.01, 1e-12);
        EXPECT_NEAR(p->pviAt(2)->gradeOut(0), 0.01, 1e-12);
    }
}

TEST_F(ProfileHost, MarkersOfTheViewsAreRefusedAndNegativeOnesArePaths) {
    auto p = profileOf({{0, 10}, {100, 12}});
    struct Case {
        ZcGsMarker marker;
        Zcad::ErrorStatus status;
        int count;
    };
    // Zero and positive markers give no path. The smallest 32-bit value is refused although it is
    // negative; it has no positive counterpart in 32 bits. An ordinary negative marker such as -3
    // gives one path.
    const Case cases[] = {{5, Zcad::eInvalidInput, 0},
                          {0, Zcad::eInvalidInput, 0},
                          {std::numeric_limits<std::int32_t>::min(), Zcad::eInvalidInput, 0},
                          {-3, Zcad::eOk, 1}};
    for (const Case& c : cases) {
        // The count starts at -1, so the zero expected on refusal has to be written by the call
        // itself.
        int count = -1;
        ZcDbFullSubentPath* paths = nullptr;
        EXPECT_EQ(p->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, c.marker, ZcGePoint3d(),
                                              ZcGeMatrix3d(), count, paths),
                  c.status);
        EXPECT_EQ(count, c.count);
        if (c.count == 1) {
            ASSERT_NE(paths, nullptr);
            EXPECT_EQ(paths[0].subentId().index(), c.marker);
            EXPECT_EQ(paths[0].subentId().type(), ZcDb::kClassSubentType);
            // Going back from the path must give the marker it was made from, so the two calls are
            // inverses of each other for a valid marker.
            ZcArray<ZcGsMarker> markers;
            EXPECT_EQ(p->getGsMarkersAtSubentPath(paths[0], markers), Zcad::eOk);
            ASSERT_EQ(markers.length(), 1);
            EXPECT_EQ(markers[0], c.marker);
        } else {
            EXPECT_EQ(paths, nullptr);
        }
        // The caller owns the returned array. Deleting it is also right after a refusal, when the
        // pointer is null.
        delete[] paths;
    }
}

TEST_F(ProfileHost, SubentityGripMovesRememberTheirMarkers) {
    auto p = profileOf({{0, 10}, {100, 12}});
    ZcDbFullSubentPathArray paths;
    // Two different markers show that they are kept in the order of the paths.
    paths.append(ZcDbFullSubentPath(ZcDb::kClassSubentType, -4));
    paths.append(ZcDbFullSubentPath(ZcDb::kClassSubentType, -9));
    EXPECT_EQ(p->moveGripPointsAtSubentPaths(paths, ZcDbVoidPtrArray(), ZcGeVector3d(1, 1, 0), 0),
              Zcad::eOk);
    ASSERT_EQ(p->gsMarkerCount(), 2);
    EXPECT_EQ(p->gsMarkerAt(0), -4);
    EXPECT_EQ(p->gsMarkerAt(1), -9);
    // The offset of (1, 1, 0) is not applied to the PVIs: a move through subentity paths only
    // records which markers it was given.
    EXPECT_DOUBLE_EQ(p->pviAt(1)->elevation(), 12.0);
    EXPECT_EQ(p->deleteSubentPaths(paths), Zcad::eOk);
}

TEST_F(ProfileHostDb, OverrideStyleFallsBackToTheProfilesOwn) {
    const ZcDbObjectId own = addStyle({pc::kSolidLine});
    const ZcDbObjectId other = addStyle({pc::kPVI});
    const ZcDbObjectId view = addView();
    const ZcDbObjectId id = addProfile({{0, 10}, {100, 12}}, own, {view, addView()});
    // Both overrides are given the other style, but only the first is switched on. A style id
    // alone, without the flag, must not take effect.
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
    p->overrideAt(0)->setStyleId(other);
    p->overrideAt(0)->setOverrideStyle(true);
    p->overrideAt(1)->setStyleId(other);
    struct Case {
        int index;
        ZcDbObjectId expected;
    };
    // Index 1 falls back because its flag is off, and 2 and -1 because the profile has only two
    // views. An index out of range is thus answered with the profile's own style and not refused.
    const Case cases[] = {{0, other}, {1, own}, {2, own}, {-1, own}};
    for (const Case& c : cases) {
        EXPECT_EQ(p->overrideStyleId(c.index), c.expected) << c.index;
        TqDbProfileStyle* style = p->overrideStyle(c.index);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->objectId(), c.expected);
        // The style comes back open, so it has to be closed before the next round opens a style
        // again, which may be the same one.
        style->close();
    }
    p->overrideAt(1)->setOverrideLabelSet(true);
    // Addresses are compared, because the call has to hand out the very label set of the override
    // or of the profile and not an equal copy.
    EXPECT_EQ(&p->overrideLabelSet(1), &p->overrideAt(1)->labelSet());
    EXPECT_EQ(&p->overrideLabelSet(0), &p->labelSet());
    EXPECT_EQ(&p->overrideLabelSet(5), &p->labelSet());
    ZcDbObjectIdArray ids;
    // The array goes in with an unrelated id. Finding two entries with the view first shows that
    // the old content is replaced and not added to.
    ids.append(own);
    p->viewGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], view);
}

TEST_F(ProfileHostDb, ExtentsAreTheViewsDiagonals) {
    const ZcDbObjectId style = addStyle({pc::kSolidLine});
    const ZcDbObjectId view = addView();
    {
        ZcDbObjectPointer<TqDbProfileView> v(view, ZcDb::kForWrite);
        // Moving the view off the origin shows that its position enters the extents.
        v->setPosition(ZcGePoint3d(100, 50, 0));
    }
    const ZcDbObjectId id = addProfile({{0, 10}, {100, 12}}, style, {view});
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
    ZcDbExtents extents;
    EXPECT_EQ(p->getGeomExtents(extents), Zcad::eOk);
    // The view covers 2000 of station and 50 of elevation, drawn 2000 / 2 = 1000 wide and 50 * 5 =
    // 250 high, which leads from (100, 50) to (1100, 300). The line itself would reach only from x
    // = 100 to 150.
    EXPECT_NEAR(extents.minPoint().x, 100, 1e-9);
    EXPECT_NEAR(extents.minPoint().y, 50, 1e-9);
    EXPECT_NEAR(extents.maxPoint().x, 1100, 1e-9);
    EXPECT_NEAR(extents.maxPoint().y, 300, 1e-9);
    // A superimposed profile answers none.
    p->setProfileType(TqPf::kProfileSuperimposed);
    ZcDbExtents none;
    EXPECT_EQ(p->getGeomExtents(none), Zcad::eNotImplementedYet);
    // One PVI leaves the extents as they were.
    p->setProfileType(TqPf::kProfilePVI);
    // A single PVI makes no line. The call still answers eOk, so callers cannot tell from the
    // status whether anything was added.
    p->pviRemoveAll();
    p->pviAppend(5, 5);
    ZcDbExtents given;
    given.addPoint(ZcGePoint3d(1, 2, 0));
    EXPECT_EQ(p->getGeomExtents(given), Zcad::eOk);
    EXPECT_EQ(given.maxPoint(), ZcGePoint3d(1, 2, 0));
}

TEST_F(ProfileHostDb, Model2dKeepsOnlyPointsInsideTheViewsRanges) {
    const ZcDbObjectId style = addStyle({pc::kSolidLine});
    const ZcDbObjectId wide = addView();
    const ZcDbObjectId low = addView();
    const ZcDbObjectId below = addView();
    {
        ZcDbObjectPointer<TqDbProfileView> v(low, ZcDb::kForWrite);
        // The profile runs between elevations 10 and 20. A view ending at 15 cuts off only the PVI
        // at 20, and one ending at 5 lies wholly under the line.
        v->setStationElevation(0, 0, 2000, 15);
        ZcDbObjectPointer<TqDbProfileView> u(below, ZcDb::kForWrite);
        u->setStationElevation(0, 0, 2000, 5);
    }
    const ZcDbObjectId id =
        addProfile({{0, 10}, {100, 20}, {200, 10}, {300, 12}}, style, {wide, low, below});
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
    ZcDbVoidPtrArray entities;
    EXPECT_TRUE(p->model2d(entities));
    // The view the line does not enter adds no polyline.
    ASSERT_EQ(entities.length(), 2);
    // The polylines follow the order of the views, the wide one first. The three stretches between
    // PVIs give two points each and the last PVI one more of its own, which makes 3 * 2 + 1 = 7.
    auto* all = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(entities[0]));
    auto* cut = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(entities[1]));
    ASSERT_NE(all, nullptr);
    ASSERT_NE(cut, nullptr);
    // Each PVI's stretch from it to the next, the shared points kept twice.
    EXPECT_EQ(all->numVerts(), 7u);
    // Under 15 the PVI at 20 drops out of both stretches that hold it.
    ASSERT_EQ(cut->numVerts(), 5u);
    // The second point is PVI 2, station 200 at elevation 10, drawn at (100, 50). It follows
    // directly on PVI 0: points outside the range are left out, and none is put in where the line
    // crosses the view's edge.
    ZcGePoint2d v;
    cut->getPointAt(1, v);
    EXPECT_NEAR(v.x, 100, 1e-9);
    EXPECT_NEAR(v.y, 50, 1e-9);
    EXPECT_FALSE(cut->isClosed());
    ZcDbVoidPtrArray threeD;
    EXPECT_TRUE(p->model3d(threeD));
    EXPECT_EQ(threeD.length(), 2);
    // The entities were never added to a database, so the test owns them. They are deleted through
    // their entity type, since deleting an untyped pointer would not run their destructors.
    for (void* e : entities) delete static_cast<ZcDbEntity*>(e);
    for (void* e : threeD) delete static_cast<ZcDbEntity*>(e);
}

// The profile has a view and two PVIs, so the missing style is the only thing that stops the
// model. Nothing may be left in the array, as a caller has no reason to clean up after a false
// answer.
TEST_F(ProfileHostDb, Model2dWithoutAStyleIsFalse) {
    const ZcDbObjectId id = addProfile({{0, 10}, {100, 12}}, ZcDbObjectId(), {addView()});
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
    ZcDbVoidPtrArray entities;
    EXPECT_FALSE(p->model2d(entities));
    EXPECT_EQ(entities.length(), 0);
}

TEST_F(ProfileHostDb, ModelLabelsWithHideLeavesEveryGeneratorInvisible) {
    const ZcDbObjectId id =
        addProfile({{0, 10}, {100, 12}}, addStyle({pc::kSolidLine}), {addView(), addView()});
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
    // Two generators are added, so that the loops below show the flag reaching all of them and not
    // just one.
    p->labelSet().append(TqRsProfileGenerator::kPVI, ZcDbObjectId());
    p->labelSet().append(TqRsProfileGenerator::kTangent, ZcDbObjectId());
    ZcDbVoidPtrArray entities;
    EXPECT_TRUE(p->modelLabels(entities, 0));
    // With 0 the labels are modelled and the generators stay visible. With 1 the call also
    // succeeds but switches each generator off, a change that remains in the label set afterwards.
    for (int g = 0; g < p->labelSet().count(); ++g) EXPECT_TRUE(p->labelSet().at(g)->visibility());
    EXPECT_TRUE(p->modelLabels(entities, 1));
    for (int g = 0; g < p->labelSet().count(); ++g) EXPECT_FALSE(p->labelSet().at(g)->visibility());
    for (void* e : entities) delete static_cast<ZcDbEntity*>(e);
}

TEST_F(ProfileHostDb, PlanCoordinatesAndStationsRoundTrip) {
    // The alignment is longer than the last PVI's station of 250, so every PVI has a point on it,
    // with room for the shift of 20 made later.
    const ZcDbObjectId alignment = addAlignment(500);
    const ZcDbObjectId id = addProfile({{0, 10}, {100, 12}, {250, 11}}, ZcDbObjectId(), {},
                                       [&](TqDbProfile& p) { p.setAlignmentId(alignment); });
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForWrite);
    // Without plan coordinates nothing changes.
    EXPECT_FALSE(p->updateStationByCoordinate());
    EXPECT_DOUBLE_EQ(p->pviAt(1)->station(), 100);
    EXPECT_TRUE(p->updateCoordinatePlan());
    EXPECT_EQ(p->pviAt(2)->coordinatePlan(), ZcGePoint2d(250, 0));
    // Moved along the line in plan, the PVIs take their new stations.
    for (int i = 0; i < p->pviCount(); ++i) {
        const ZcGePoint2d at = p->pviAt(i)->coordinatePlan();
        // The new y of 3 puts the points beside the line. The station is taken at the foot on the
        // alignment, so only the shift of 20 in x counts: 0 becomes 20 and 250 becomes 270.
        p->pviAt(i)->setCoordinatePlan(ZcGePoint2d(at.x + 20, 3));
    }
    EXPECT_TRUE(p->updateStationByCoordinate());
    EXPECT_NEAR(p->pviAt(0)->station(), 20, 1e-9);
    EXPECT_NEAR(p->pviAt(2)->station(), 270, 1e-9);
    EXPECT_TRUE(p->isRecalculated());
    // A station off the alignment leaves the coordinates as they were.
    p->pviAt(2)->setPosition(ZcGePoint2d(900, 11), true);
    EXPECT_FALSE(p->updateCoordinatePlan());
    // Station 20 itself is on the alignment and would give (20, 0). That the first PVI still has
    // its y of 3 shows that one failing PVI keeps the others from being rewritten too.
    EXPECT_EQ(p->pviAt(0)->coordinatePlan(), ZcGePoint2d(20, 3));
}

TEST_F(ProfileHostDb, HighlightNamesTheFirstView) {
    const ZcDbObjectId id =
        addProfile({{0, 10}, {100, 12}}, addStyle({pc::kSolidLine}), {addView()});
    // Opening for read is enough here: highlighting changes how the profile is displayed, not its
    // data.
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
    EXPECT_EQ(p->highlight(ZcDbFullSubentPath(ZcDb::kClassSubentType, -7)), Zcad::eOk);
    EXPECT_TRUE(p->isHighlighted());
    p->viewUpdateAll();
}

}  // namespace
