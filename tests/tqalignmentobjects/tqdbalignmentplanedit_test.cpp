// The plan rebuilt from its PI records (tangents, fillets anew, kept
// groups, breaks, locks and numbers carried over, the count permission)
// and the PI descriptions that follow the PIs.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ge/zcgecontext.h"

namespace {

using PlanEditRecords = ZcArray<TqRsAlignmentPlan::PIInfo>;

// The alignment with its plan rebuilding open to the test.
struct PlanEditAlignment : TqDbAlignment {
    using TqDbAlignment::calculatePlan;
};

// For points that come out of square roots and fillet geometry and so cannot be compared exactly.
const ZcGeTol kPlanEditTol(1e-8, 1e-8);

// Adds an alignment style to the drawing, because rebuilding a plan needs one: the style says
// whether the number of plan entities may change.
struct AlignmentPlanEdit : aligntest::AlignmentDrawing {
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        auto* style = new TqDbAlignmentStyle();
        styleRecord = style;
        styleId = tqtest::addObject(db(), style);
    }
    void allowCountChange(bool on) {
        TqDbAlignmentStyle* style = nullptr;
        ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
        style->setEnableEntCountChanging(on);
        // The style has to be closed again, or it would stay open for write when the rebuild or
        // the next call needs it.
        style->close();
    }
    // A route through the points, straights only.
    void polygon(PlanEditAlignment& a, std::initializer_list<ZcGePoint2d> points) {
        // Set here for every route, since calculatePlan does nothing without a style.
        a.setStyleId(styleId);
        // Points at an element of the list, which lives as long as the call. The first point has
        // no predecessor, so four points give three tangents.
        const ZcGePoint2d* previous = nullptr;
        for (const ZcGePoint2d& p : points) {
            if (previous) ASSERT_EQ(a.plan().append(new TqRsPlanEntityTangent(*previous, p)), 1);
            previous = &p;
        }
    }
    static PlanEditRecords recordsOf(const TqDbAlignment& a) {
        PlanEditRecords records;
        // Gives one record each for the start, the inner PIs and the end, in order along the
        // route. A polygon of four points gives records 0 to 3.
        a.plan().getTangentIntersectionPoints(records, 0, 1, 1);
        return records;
    }
    // The records of the route with both inner PIs asked to be curves of
    // the radius.
    static PlanEditRecords innerCurvesOf(const TqDbAlignment& a, double radius) {
        PlanEditRecords records = recordsOf(a);
        // The fixed indexes need a route of four points; with three, index 2 would be the end
        // record.
        for (int j : {1, 2}) {
            records[j].type = TqSt::kPICurve;
            records[j].isCurvePI = 1;
            records[j].radius = radius;
        }
        return records;
    }
    ZcDbObjectId styleId;
    TqDbAlignmentStyle* styleRecord = nullptr;
};

TEST_F(AlignmentPlanEdit, StartAndEndRecordsGiveOneTangent) {
    PlanEditAlignment a;
    polygon(a, {{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    PlanEditRecords all = recordsOf(a);
    // Only the first and last records are passed on. The inner PIs are gone, so the three tangents
    // become one from (0, 0) to (200, 100).
    PlanEditRecords ends;
    ends.append(all[0]);
    ends.append(all[all.length() - 1]);
    ASSERT_EQ(a.calculatePlan(ends), 1);
    ASSERT_EQ(a.plan().count(), 1);
    EXPECT_TRUE(a.plan().startPoint().isEqualTo(ZcGePoint2d(0, 0)));
    EXPECT_TRUE(a.plan().endPoint().isEqualTo(ZcGePoint2d(200, 100)));
}

TEST_F(AlignmentPlanEdit, AMovedVertexKeepsTheLocksAndNumberOfTheTangentEndingAtIt) {
    PlanEditAlignment a;
    polygon(a, {{0, 0}, {100, 0}, {200, 50}});
    TqRsPlanEntityTangent* first = a.plan().at(0)->asTangent();
    // Settings that the record of a PI does not bring along, so the rebuild has to fetch them from
    // the old tangent.
    first->setBlockLength(0);
    first->setBlockDirection(0);
    first->setNumber(7);
    PlanEditRecords records = recordsOf(a);
    ASSERT_EQ(records[1].type, TqSt::kPITangents);
    // Only the shared vertex moves, from (100, 0) to (100, 10). The new first tangent ends at a
    // point the old plan did not have and must still be matched to the old one.
    records[1].piPoint += ZcGeVector2d(0, 10);
    ASSERT_EQ(a.calculatePlan(records), 1);
    ASSERT_EQ(a.plan().count(), 2);
    TqRsPlanEntityTangent* moved = a.plan().at(0)->asTangent();
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->endPoint(0).isEqualTo(ZcGePoint2d(100, 10)));
    EXPECT_FALSE(moved->blockLength());
    EXPECT_FALSE(moved->blockDirection());
    EXPECT_EQ(moved->number(), 7);
}

TEST_F(AlignmentPlanEdit, CurveRecordsAreFilletedAnewBetweenTangents) {
    PlanEditAlignment a;
    polygon(a, {{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    ASSERT_EQ(a.calculatePlan(innerCurvesOf(a, 20)), 1);
    // Three tangents with a curve at each of the two inner PIs.
    ASSERT_EQ(a.plan().count(), 5);
    const int kinds[] = {TqSt::kPlanEntityTangent, TqSt::kPlanEntityCurve, TqSt::kPlanEntityTangent,
                         TqSt::kPlanEntityCurve, TqSt::kPlanEntityTangent};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.plan().at(i)->type(), kinds[i]) << i;
    // Each entity must start where the one before it ends.
    for (int i = 0; i + 1 < 5; ++i)
        EXPECT_TRUE(
            a.plan().at(i)->endPoint(0).isEqualTo(a.plan().at(i + 1)->startPoint(0), kPlanEditTol));
    // The two PIs turn opposite ways, so the size of the radius is compared without regard to its
    // sign.
    EXPECT_NEAR(std::fabs(a.plan().at(1)->asCurve()->radius()), 20, 1e-9);
    // The middle tangent is shortened by both curves' tangent lengths.
    EXPECT_NEAR(a.plan().at(2)->length(0), 60, 1e-8);
}

TEST_F(AlignmentPlanEdit, ACurveGrownIntoItsNeighbourNeedsTheCountPermission) {
    PlanEditAlignment a;
    polygon(a, {{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    ASSERT_EQ(a.calculatePlan(innerCurvesOf(a, 20)), 1);
    // Read again from the plan that now has curves; PI 2 must come back as a curve before its
    // radius is changed.
    PlanEditRecords curves = recordsOf(a);
    ASSERT_EQ(curves[2].type, TqSt::kPICurve);
    // Tangent lengths 20 and 80 fill the 100 between the two PIs.
    curves[2].radius = 80;
    allowCountChange(false);
    const std::size_t before = a.plan().count();
    // Nothing is left of the middle tangent, so five entities would become four. Without the
    // permission the call returns 0 and leaves the plan as it was, with radius 20 still at index
    // 3.
    EXPECT_EQ(a.calculatePlan(curves), 0);
    EXPECT_EQ(static_cast<std::size_t>(a.plan().count()), before);
    EXPECT_NEAR(std::fabs(a.plan().at(3)->asCurve()->radius()), 20, 1e-9);
    allowCountChange(true);
    ASSERT_EQ(a.calculatePlan(curves), 1);
    // Tangent, curve, curve, tangent: the second curve moves from index 3 to index 2.
    ASSERT_EQ(a.plan().count(), 4);
    EXPECT_EQ(a.plan().at(1)->type(), TqSt::kPlanEntityCurve);
    EXPECT_EQ(a.plan().at(2)->type(), TqSt::kPlanEntityCurve);
    EXPECT_NEAR(std::fabs(a.plan().at(2)->asCurve()->radius()), 80, 1e-9);
}

TEST_F(AlignmentPlanEdit, APlanEndingWithABreakGainsAZeroLengthTangent) {
    PlanEditAlignment a;
    a.setStyleId(styleId);
    ASSERT_EQ(a.plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    auto* mark = new TqRsPlanEntityBreak(ZcGePoint2d(100, 0), 0.0, 0.5);
    mark->setNumber(9);
    ASSERT_EQ(a.plan().append(mark), 1);
    PlanEditRecords records = recordsOf(a);
    // Start, break and end. The end lies on the break itself, as nothing follows it in the plan.
    ASSERT_EQ(records.length(), 3);
    ASSERT_EQ(records[1].type, TqSt::kPIBreak);
    ASSERT_EQ(a.calculatePlan(records), 1);
    ASSERT_EQ(a.plan().count(), 3);
    EXPECT_EQ(a.plan().at(1)->type(), TqSt::kPlanEntityBreak);
    EXPECT_EQ(a.plan().at(1)->number(), 9);
    ASSERT_EQ(a.plan().at(2)->type(), TqSt::kPlanEntityTangent);
    // Compared exactly, since both ends are the same point and no rounding comes in.
    EXPECT_EQ(a.plan().at(2)->length(0), 0.0);
    EXPECT_TRUE(a.plan().endPoint().isEqualTo(ZcGePoint2d(100, 0)));
}

TEST_F(AlignmentPlanEdit, AKeptGroupIsClonedWithItsNumbers) {
    PlanEditAlignment a;
    a.setStyleId(styleId);
    // Two curves turning left one after the other (radius 50, then 80,
    // 30° each): a compound group the plan keeps as it is.
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
    // The first curve turns about (100, 50) by 30° and ends near (125, 6.70). The second centre
    // lies on the line from that end through the first centre, 80 away, so the curves share a
    // tangent where they meet.
    const ZcGePoint2d p1(100 + 50 * s30, 50 - 50 * c30);
    const ZcGePoint2d centre2 = p1 + ZcGeVector2d(-80 * s30, 80 * c30);
    const ZcGePoint2d p2 = centre2 + ZcGeVector2d(80 * c30, -80 * s30);
    ASSERT_EQ(a.plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    auto* first = new TqRsPlanEntityCurve(ZcGePoint2d(100, 0), ZcGePoint2d(100, 50), p1, 0);
    first->setNumber(11);
    ASSERT_EQ(a.plan().append(first), 1);
    auto* second = new TqRsPlanEntityCurve(p1, centre2, p2, 0);
    second->setNumber(12);
    ASSERT_EQ(a.plan().append(second), 1);
    // After two turns of 30° the heading is 60°, whose direction is (cos 60°, sin 60°), the same
    // as (s30, c30).
    const ZcGePoint2d end = p2 + ZcGeVector2d(100 * s30, 100 * c30);
    ASSERT_EQ(a.plan().append(new TqRsPlanEntityTangent(p2, end)), 1);
    PlanEditRecords records = recordsOf(a);
    // Both curves go into one record, so four entities give only start, compound and end.
    ASSERT_EQ(records.length(), 3);
    ASSERT_EQ(records[1].type, TqSt::kPICompound);
    // The end moves on along the last tangent.
    records[2].piPoint = p2 + ZcGeVector2d(150 * s30, 150 * c30);
    ASSERT_EQ(a.calculatePlan(records), 1);
    ASSERT_EQ(a.plan().count(), 4);
    EXPECT_EQ(a.plan().at(1)->number(), 11);
    EXPECT_EQ(a.plan().at(2)->number(), 12);
    EXPECT_TRUE(a.plan().at(2)->endPoint(0).isEqualTo(p2, kPlanEditTol));
    EXPECT_NEAR(a.plan().at(3)->length(0), 150, 1e-8);
}

TEST_F(AlignmentPlanEdit, WithoutAStyleNothingIsRebuilt) {
    PlanEditAlignment a;
    polygon(a, {{0, 0}, {100, 0}, {200, 50}});
    // polygon() has set the style, so it is taken away again here.
    a.setStyleId(ZcDbObjectId());
    PlanEditRecords records = recordsOf(a);
    records[1].piPoint += ZcGeVector2d(0, 10);
    EXPECT_EQ(a.calculatePlan(records), 0);
    EXPECT_TRUE(a.plan().at(0)->endPoint(0).isEqualTo(ZcGePoint2d(100, 0)));
}

// ---- Descriptions

// A route of four straights: PIs 0 (start) to 4 (end), descriptions tied
// to them by their coordinates.
void describedRoute(PlanEditAlignment& a, AlignmentPlanEdit& fixture) {
    // Takes the fixture so that the route gets its style through polygon().
    fixture.polygon(a, {{0, 0}, {100, 0}, {200, 50}, {300, 0}, {400, 50}});
    ZcArray<CString> descriptions;
    ZcGePoint2dArray coordinates;
    for (const TqRsAlignmentPlan::PIInfo& r : AlignmentPlanEdit::recordsOf(a)) {
        descriptions.append(L"%def%");
        coordinates.append(r.piPoint);
    }
    // The whole lists go in before the single texts, because setting a list afterwards would
    // replace them. The text %def% stands for a description generated on request.
    a.setDescriptionPI(descriptions);
    a.setCoordiantesPI(coordinates);
    a.setDescriptionPI(1, L"Мой угол");
    a.setDescriptionPIStart(L"НТ");
    a.setDescriptionPIEnd(L"КТ");
}

TEST_F(AlignmentPlanEdit, GeneratedDescriptionsCountPastUserTextsWhenSkipping) {
    PlanEditAlignment a;
    describedRoute(a, *this);
    EXPECT_EQ(a.descriptionPI(0), CString(L"НТ"));
    EXPECT_EQ(a.descriptionPI(1), CString(L"Мой угол"));
    EXPECT_EQ(a.descriptionPI(4), CString(L"КТ"));
    EXPECT_TRUE(a.isDescriptionPIChanged(1));
    EXPECT_FALSE(a.isDescriptionPIChanged(2));
    // With skipping on, PI 1 has a text of its own and is not counted, so PI 2 is number 1 and PI
    // 3 number 2. With it off, PI 3 is number 3.
    a.setSkipPIRedefinedDescIndexing(true);
    EXPECT_EQ(a.descriptionPI(2), CString(L"ВУ 1"));
    EXPECT_EQ(a.descriptionPI(3), CString(L"ВУ 2"));
    // layout_data is static and describes the last description generated, so it has to be read
    // straight after the call it belongs to.
    EXPECT_EQ(TqDbAlignment::layout_data.counter, 2);
    a.setSkipPIRedefinedDescIndexing(false);
    EXPECT_EQ(a.descriptionPI(3), CString(L"ВУ 3"));
    EXPECT_EQ(TqDbAlignment::layout_data.counter, 3);
    // The station field reads the PI's distance along the plan.
    EXPECT_NEAR(TqDbAlignment::layout_data.station, 100 + std::hypot(100, 50) * 2, 1e-9);
    // Removing a description brings the generated text back; the PI keeps its place in the list.
    a.removeDescriptionPI(1);
    EXPECT_EQ(a.descriptionPI(1), CString(L"ВУ 1"));
}

TEST_F(AlignmentPlanEdit, DescriptionIndexesOutsideTheListChangeNothing) {
    PlanEditAlignment a;
    describedRoute(a, *this);
    const ZcArray<CString> before = a.descriptionPI();
    EXPECT_EQ(a.descriptionPI(-1), CString());
    // Five PIs have the indexes 0 to 4, so 5 is the first one outside. Reading there gives an
    // empty string.
    EXPECT_EQ(a.descriptionPI(5), CString());
    a.setDescriptionPI(5, L"x");
    a.setDescriptionPI(-1, L"x");
    a.removeDescriptionPI(9);
    EXPECT_FALSE(a.isDescriptionPIChanged(9));
    EXPECT_EQ(a.descriptionPI(), before);
    EXPECT_EQ(a.descriptionPIStart(), CString(L"НТ"));
}

TEST_F(AlignmentPlanEdit, AfterAnInsertionOldPIsKeepTheirDescriptionsByCoordinates) {
    PlanEditAlignment a;
    describedRoute(a, *this);
    a.setDescriptionPI(3, L"Третий");
    // A vertex inserted between PIs 1 and 2.
    a.plan().removeAll();
    // The descriptions belong to the alignment and not to its plan, so they outlive removeAll and
    // still hold the five old coordinates.
    polygon(a, {{0, 0}, {100, 0}, {150, 80}, {200, 50}, {300, 0}, {400, 50}});
    a.updateInfoPI(false);
    // Six PIs against five descriptions make the update match by coordinates: (300, 0) moves from
    // index 3 to 4 and takes its text along, while (150, 80) matches nothing and gets %def%.
    ASSERT_EQ(a.descriptionPI().length(), 6);
    EXPECT_EQ(a.descriptionPI()[1], CString(L"Мой угол"));
    EXPECT_EQ(a.descriptionPI()[2], CString(L"%def%"));
    EXPECT_EQ(a.descriptionPI()[4], CString(L"Третий"));
    EXPECT_TRUE(a.coordinatesPI()[2].isEqualTo(ZcGePoint2d(150, 80)));
    // With as many PIs as descriptions only the coordinates follow.
    a.plan().at(2)->asTangent()->setEndPoint(ZcGePoint2d(210, 50));
    // Tangents 2 and 3 meet at this vertex, so both ends are moved to keep the route joined.
    a.plan().at(3)->asTangent()->setStartPoint(ZcGePoint2d(210, 50));
    a.updatePICoordinates();
    EXPECT_TRUE(a.coordinatesPI()[3].isEqualTo(ZcGePoint2d(210, 50)));
    EXPECT_EQ(a.descriptionPI()[4], CString(L"Третий"));
}

}  // namespace
