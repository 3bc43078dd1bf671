// An alignment transformed through its points of intersection.
#include <cmath>
#include <numbers>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Checks that a transform moves an alignment's points of intersection and builds the curves again
// around them, and that it refuses alignments it cannot treat this way. The fixture gives the
// alignment a style and a plan and adds it to the drawing's model space. Each test then opens it
// for writing by its id, transforms it and reads the plan back. A refusal has to leave the plan
// where it was.
struct AlignmentTransform : aligntest::AlignmentDrawing {
    ZcDbObjectId alignmentId;

    // A straight, a clothoid-curve-clothoid group of radius 80 (clothoids of
    // 40 and 50) at the PI (100, 0), and a straight.
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        auto* alignment = new TqDbAlignment();
        alignment->setStyleId(tqtest::addObject(db(), new TqDbAlignmentStyle()));
        aligntest::buildSpiralPlan(alignment->plan());
        alignmentId = tqtest::addToModelSpace(db(), alignment);
    }
};

TEST_F(AlignmentTransform, ScalingMovesThePIsAndKeepsRadiiAndClothoidLengths) {
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
    ASSERT_EQ(alignment->transformBy(ZcGeMatrix3d::scaling(2.0, ZcGePoint3d(0, 0, 0))), Zcad::eOk);
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    alignment->plan().getTangentIntersectionPoints(records, 0, 0, 0);
    ASSERT_EQ(records.length(), 1);
    // The point of intersection goes from (100, 0) to (200, 0), while the radius and the clothoid
    // lengths checked below are design values and do not double.
    EXPECT_NEAR(records[0].piPoint.x, 200, 1e-6);
    EXPECT_NEAR(records[0].piPoint.y, 0, 1e-6);
    const TqRsAlignmentPlan& plan = alignment->plan();
    ASSERT_EQ(plan.count(), 5);
    EXPECT_NEAR(std::fabs(plan.at(2)->asCurve()->radius()), 80, 1e-6);
    EXPECT_NEAR(plan.at(1)->length(0), 40, 1e-6);
    EXPECT_NEAR(plan.at(3)->length(0), 50, 1e-6);
    // Scaling about the origin leaves a start at the origin in place.
    EXPECT_NEAR(plan.startPoint().x, 0, 1e-9);
}

TEST_F(AlignmentTransform, AKeptCurveGroupOrACompoundAlignmentRefuses) {
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    alignment->setIsCompound(true);
    EXPECT_NE(alignment->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, 0, 0))), Zcad::eOk);
    // A translation that had gone through would have put the start at 5.
    EXPECT_NEAR(alignment->plan().startPoint().x, 0, 1e-12);
    // The flag is cleared so that the second refusal can come only from the curves.
    alignment->setIsCompound(false);
    // Two curves of different radii joined: a group kept as it is.
    TqRsAlignmentPlan& plan = alignment->plan();
    // The reference is to the alignment's own plan, so the checks at the end see whatever the
    // transform did to it.
    plan.removeAll();
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(ZcGePoint2d(0, 0), ZcGePoint2d(100, 0))), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(100, 0), ZcGePoint2d(100, 100),
                                                  ZcGePoint2d(200, 100), 0)),
              1);
    // The second curve turns 60 degrees about (0, 100) at radius 200 and ends near (100, 273.2).
    // Both centres lie on the line y = 100, so the curves share a tangent at (200, 100).
    const double a = std::numbers::pi / 3;
    const ZcGePoint2d end(200 * std::cos(a), 100 + 200 * std::sin(a));
    ASSERT_EQ(
        plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(200, 100), ZcGePoint2d(0, 100), end, 0)),
        1);
    // The closing straight leaves at a right angle to the radius at that end, which keeps the
    // joint smooth.
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(
                  end, end + 100 * ZcGeVector2d(-std::sin(a), std::cos(a)))),
              1);
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    plan.getTangentIntersectionPoints(records, 0, 1, 1);
    bool kept = false;
    for (const auto& r : records) kept = kept || r.type == TqSt::kPICompound;
    // Without a compound point in the plan, the refusal below would not test the kept group.
    ASSERT_TRUE(kept);
    const double length = plan.length();
    EXPECT_NE(alignment->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, 0, 0))), Zcad::eOk);
    EXPECT_NEAR(plan.length(), length, 1e-12);
    // The length alone would not reveal a shift, since a translation preserves it; the start point
    // does.
    EXPECT_NEAR(plan.startPoint().x, 0, 1e-12);
}

}  // namespace
