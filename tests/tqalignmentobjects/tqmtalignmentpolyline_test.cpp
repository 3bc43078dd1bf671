// The alignment plan as a lightweight polyline with its smoothing and spiral
// records, and back; the points of intersection of a plan.
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedcommandline.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The smoothing and spiral records stay inside the TqMtAlignment, not in the polyline. Each test
// therefore calls setPolyline on the same object whose getPolyline filled them; a fresh object
// would have no record of curves, clothoids or breaks.
struct MtPolyline : aligntest::AlignmentDrawing {
    TqRsAlignmentPlan plan;
    std::unique_ptr<ZcDbPolyline> polyline;

    // The plan's polyline with the records of `mt`.
    void toPolyline(TqMtAlignment& mt) {
        // getPolyline hands the new polyline out through this pointer and the fixture takes
        // ownership, freeing the one from an earlier call. That matters where a test converts more
        // than once, as the break test does.
        ZcDbPolyline* made = nullptr;
        mt.getPolyline(made);
        ASSERT_NE(made, nullptr);
        polyline.reset(made);
    }
    ZcGePoint2d vertex(unsigned int i) const {
        ZcGePoint2d p;
        polyline->getPointAt(i, p);
        return p;
    }
    double bulge(unsigned int i) const {
        double b = 0;
        polyline->getBulgeAt(i, b);
        return b;
    }
};

// Every element of `back` has the kind and ends of the one in `plan`.
void expectSameElements(const TqRsAlignmentPlan& plan, const TqRsAlignmentPlan& back) {
    // The counts are a fatal check because the loop indexes both plans by the same i; a shorter
    // `back` would otherwise be read past its end.
    ASSERT_EQ(back.count(), plan.count());
    // The ends are recomputed from vertices, radii and angles on the way back, so they are
    // compared with a tolerance rather than exactly.
    const ZcGeTol tol(1e-6, 1e-6);
    for (int i = 0; i < plan.count(); ++i) {
        EXPECT_EQ(back.at(i)->type(), plan.at(i)->type()) << i;
        EXPECT_TRUE(back.at(i)->startPoint().isEqualTo(plan.at(i)->startPoint(), tol)) << i;
        EXPECT_TRUE(back.at(i)->endPoint().isEqualTo(plan.at(i)->endPoint(), tol)) << i;
    }
}

// The plan has three elements: a straight to (100, 0), a curve of radius 100 to (200, 100) and a
// straight to (200, 150). The polyline keeps only the two outer ends and the PI, and the curve is
// recovered from its record.
TEST_F(MtPolyline, ACurveBetweenStraightsIsOneVertexAtItsPIAndComesBack) {
    aligntest::buildPlan(plan);
    TqMtAlignment mt(plan);
    toPolyline(mt);
    ASSERT_EQ(polyline->numVerts(), 3u);
    EXPECT_TRUE(vertex(0).isEqualTo(ZcGePoint2d(0, 0)));
    // A quarter turn of radius 100 has a tangent length of 100 * tan(45°) = 100, so the PI lies
    // 100 past the curve's start at (100, 0). The curve's own ends are not vertices.
    EXPECT_TRUE(vertex(1).isEqualTo(ZcGePoint2d(200, 0)));
    EXPECT_TRUE(vertex(2).isEqualTo(ZcGePoint2d(200, 150)));
    // The bulge stays 0 because the radius is carried by the smoothing record; a bulge here would
    // describe the same curve twice.
    EXPECT_EQ(bulge(1), 0);
    ASSERT_EQ(mt.getVertexes().length(), 1);
    const TqMtAlignment::VertexSmooth& record = mt.getVertexes()[0];
    EXPECT_EQ(record.vertex, 1);
    EXPECT_EQ(record.useCurve, 1);
    // This is the curve's index in the plan, which here happens to equal the vertex number. The -1
    // below stands for a spiral the smoothing does not have.
    EXPECT_EQ(record.indexCurve, 1);
    EXPECT_EQ(record.indexInSpiral, -1);
    EXPECT_EQ(record.inSpiralLength, 0);
    EXPECT_EQ(record.outSpiralLength, 0);
    EXPECT_EQ(record.bBreak, 0);
    // The radius carries a sign for the side of the turn, so only its size is compared.
    EXPECT_NEAR(std::fabs(record.curveRadius), 100, 1e-9);
    EXPECT_TRUE(mt.getSpirals().isEmpty());

    ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
    expectSameElements(plan, mt.plan());
    EXPECT_NEAR(std::fabs(mt.plan().at(1)->asCurve()->radius()), 100, 1e-6);
}

TEST_F(MtPolyline, AJointOfTwoStraightsKeepsItsVertexAndIsAPIOfItsOwn) {
    aligntest::buildPlan(plan);
    // The added straight leaves (200, 150) at 45 degrees to the one before, with no curve or break
    // element between them. The joint needs no record, only a vertex that must not be merged away.
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(200, 150, 300, 250)), 1);
    TqMtAlignment mt(plan);
    toPolyline(mt);
    // Start, PI of the curve, plain joint and end make four vertices for four elements.
    ASSERT_EQ(polyline->numVerts(), 4u);
    EXPECT_TRUE(vertex(2).isEqualTo(ZcGePoint2d(200, 150)));
    ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
    expectSameElements(plan, mt.plan());

    ZcGePoint2dArray starts, pis, ends;
    ZcArray<int> in, out;
    // For each PI the call gives the points where the turn starts and ends and the plan indexes of
    // the elements before and after it. The curve at index 1 is enclosed by 0 and 2, while the
    // joint's neighbours are adjacent, 2 and 3.
    mt.getPIs(starts, pis, ends, &in, &out);
    ASSERT_EQ(pis.length(), 2);
    EXPECT_TRUE(starts[0].isEqualTo(ZcGePoint2d(100, 0)));
    EXPECT_TRUE(pis[0].isEqualTo(ZcGePoint2d(200, 0)));
    EXPECT_TRUE(ends[0].isEqualTo(ZcGePoint2d(200, 100)));
    EXPECT_EQ(in[0], 0);
    EXPECT_EQ(out[0], 2);
    // A joint without a curve has no tangent length, so its start, PI and end fall on one point.
    for (const ZcGePoint2dArray* list : {&starts, &pis, &ends})
        EXPECT_TRUE((*list)[1].isEqualTo(ZcGePoint2d(200, 150)));
    EXPECT_EQ(in[1], 2);
    EXPECT_EQ(out[1], 3);
}

// At 180 degrees the two tangents are parallel, and beyond that they no longer meet ahead of the
// curve, so no PI vertex can stand for it. The curve is kept as an arc segment between its own two
// ends.
TEST_F(MtPolyline, ACurveTurningByHalfARevolutionOrMoreIsWrittenAsAnArc) {
    const double turn = 200.0 * kPi / 180.0;
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    const ZcGePoint2d centre(100, 100);
    // The vector (0, -100) leads from the centre to the curve's start at (100, 0); turning it by
    // 200 degrees counterclockwise gives the end.
    const ZcGePoint2d end = centre + ZcGeVector2d(0, -100).rotateBy(turn);
    auto* curve = new TqRsPlanEntityCurve(ZcGePoint2d(100, 0), centre, end, 0);
    ASSERT_EQ(plan.append(curve), 1);
    // The closing straight takes its heading from the curve itself, which keeps the joint
    // tangential.
    const ZcGeVector2d heading(std::cos(curve->endDirection()), std::sin(curve->endDirection()));
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(end, end + 50 * heading)), 1);
    TqMtAlignment mt(plan);
    toPolyline(mt);
    ASSERT_EQ(polyline->numVerts(), 4u);
    // A polyline bulge is the tangent of a quarter of the arc's angle: 200 / 4 = 50 degrees, about
    // 1.19. With the arc in the bulge, no smoothing record is needed.
    EXPECT_NEAR(bulge(1), std::tan(turn / 4), 1e-9);
    EXPECT_TRUE(mt.getVertexes().isEmpty());
    ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
    expectSameElements(plan, mt.plan());

    // Each element from the opening straight on is a PI of its own.
    ZcGePoint2dArray starts, pis, ends;
    mt.getPIs(starts, pis, ends);
    ASSERT_EQ(pis.length(), 2);
    EXPECT_TRUE(pis[0].isEqualTo(ZcGePoint2d(100, 0)));
    EXPECT_TRUE(starts[1].isEqualTo(end, ZcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(ends[1].isEqualTo(end, ZcGeTol(1e-6, 1e-6)));
}

TEST_F(MtPolyline, AClothoidComesBackWithItsStartAngleFromItsChord) {
    // The clothoid leaves the origin along the x axis, so its absolute start angle is 0 and the
    // record below holds just the negated chord angle.
    auto* spiral = new TqRsPlanEntitySpiral(ZcGePoint2d(0, 0), 1e20, 0.0, 100, 50, 0);
    ASSERT_EQ(plan.append(spiral), 1);
    const ZcGePoint2d end = spiral->endPoint();
    const ZcGeVector2d heading(std::cos(spiral->endDirection()), std::sin(spiral->endDirection()));
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(end, end + 40 * heading)), 1);
    TqMtAlignment mt(plan);
    toPolyline(mt);
    ASSERT_EQ(polyline->numVerts(), 3u);
    ASSERT_EQ(mt.getSpirals().length(), 1);
    const TqMtAlignment::SegmentSpiral& record = mt.getSpirals()[0];
    EXPECT_EQ(record.vertex, 0);
    EXPECT_EQ(record.baseLength, 50);
    // The start angle is stored relative to the chord, here 0 minus the chord's direction. That
    // makes the record independent of how the polyline is placed.
    EXPECT_NEAR(record.startAngle, -(end - ZcGePoint2d(0, 0)).angle(), 1e-12);
    // The polyline turned by 30 degrees about its start: the clothoid turns with its chord.
    const double turn = kPi / 6;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
        polyline->setPointAt(
            i, ZcGePoint2d::kOrigin + (vertex(i) - ZcGePoint2d::kOrigin).rotateBy(turn));
    ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
    ASSERT_EQ(mt.plan().count(), 2);
    TqRsPlanEntitySpiral* back = mt.plan().at(0)->asSpiral();
    ASSERT_NE(back, nullptr);
    // The chord now points 30 degrees further round; adding the stored negative chord angle leaves
    // exactly the 30 degrees. Both sides of the comparison are free of whole turns because the
    // angle is normalised first.
    EXPECT_NEAR(TqRsPlanEntity::normalizeDirection(back->startAngle()), turn, 1e-9);
    EXPECT_NEAR(back->baseLength(), 50, 1e-12);
    EXPECT_TRUE(back->endPoint().isEqualTo(vertex(1), ZcGeTol(1e-6, 1e-6)));
}

TEST_F(MtPolyline, ABreakSurvivesBothWaysAlsoRightAfterAFillet) {
    for (bool afterFillet : {false, true}) {
        plan.removeAll();
        ZcGePoint2d corner(100, 0);
        if (afterFillet) {
            aligntest::buildPlan(plan);
            corner = ZcGePoint2d(200, 150);
        } else {
            ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
        }
        // Taken from the plan so that both rounds share the code below: 0 on the single straight,
        // 90 degrees after the fillet. The break then turns right by 45 degrees.
        const double startAngle = plan.endDirection();
        ASSERT_EQ(plan.append(new TqRsPlanEntityBreak(corner, startAngle, startAngle - kPi / 4)),
                  1);
        const ZcGePoint2d far = corner + 100 * ZcGeVector2d(std::cos(startAngle - kPi / 4),
                                                            std::sin(startAngle - kPi / 4));
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(corner, far)), 1);
        TqMtAlignment mt(plan);
        toPolyline(mt);
        const ZcArray<TqMtAlignment::VertexSmooth>& records = mt.getVertexes();
        // After the fillet the PI's record comes first and the break's last, which is why last()
        // is examined in both rounds.
        ASSERT_EQ(records.length(), afterFillet ? 2 : 1);
        EXPECT_EQ(records.last().bBreak, 1);
        EXPECT_TRUE(vertex(static_cast<unsigned int>(records.last().vertex)).isEqualTo(corner));
        ASSERT_EQ(mt.setPolyline(polyline.get()), 1);
        expectSameElements(plan, mt.plan());
        const TqRsPlanEntityBreak* brk = mt.plan().at(mt.plan().count() - 2)->asBreak();
        ASSERT_NE(brk, nullptr);
        // In the first round the expected angle is 0 - 45 degrees, a negative value, so it is
        // normalised before comparing with the element's.
        EXPECT_NEAR(brk->endAngle(), TqRsPlanEntity::normalizeDirection(startAngle - kPi / 4),
                    1e-9);
    }
}

TEST_F(MtPolyline, PolylinesThatCannotBeSmoothedLeaveAnEmptyPlan) {
    struct Case {
        const char* what;
        int recordVertex;
        double radius;
        int expected;
        int elements;
    };
    // With three vertices the polyline has a right angle at (10, 0) between legs of 10. The
    // tangent length equals the radius there, so 1000 cannot fit. A recordVertex of -1 builds the
    // single-vertex polyline without a record.
    const Case cases[] = {
        {"one vertex", -1, 0, 1, 0},
        {"a radius too large for the straights", 1, 1000, 0, 0},
        {"a record on the last vertex", 2, 5, 0, 0},
        {"a record on the first vertex is not consulted", 0, 5, 1, 2},
    };
    for (const Case& c : cases) {
        TqMtAlignment mt;
        ZcDbPolyline pl;
        pl.addVertexAt(0, ZcGePoint2d(0, 0));
        if (c.recordVertex >= 0) {
            pl.addVertexAt(1, ZcGePoint2d(10, 0));
            pl.addVertexAt(2, ZcGePoint2d(10, 10));
            TqMtAlignment::VertexSmooth record;
            record.vertex = c.recordVertex;
            record.curveRadius = c.radius;
            record.useCurve = 1;
            mt.getVertexes().append(record);
        }
        // An element is put in beforehand so that a count of 0 shows the old plan was emptied,
        // even where the call reports success for a single vertex.
        mt.plan().append(new TqRsPlanEntityTangent(0, 0, 1, 1));
        EXPECT_EQ(mt.setPolyline(&pl), c.expected) << c.what;
        EXPECT_EQ(mt.plan().count(), c.elements) << c.what;
    }
}

TEST_F(MtPolyline, TheDiagnosticDumpPrintsTheRecords) {
    TqDbAlignment alignment;
    aligntest::buildPlan(alignment.plan());
    // The command line is shared, so earlier output must go before the dump is captured.
    zcedCommandLine().clearTranscript();
    alignment.testPolyline(0);
    const std::wstring shown = zcedCommandLine().transcript();
    for (const wchar_t* part :
         {L"\n******* VertexSmoothArray *********", L"\n****0:", L"\nvertex = 1",
          L"\ncurveRadius = ", L"\nuseCurve = 1", L"\nindexCurve = 1", L"\nbBreak = 0\n",
          L"\n******* SegmentSpiralArray *********"})
        EXPECT_NE(shown.find(part), std::wstring::npos) << std::wstring(part).size();
}

// A polyline with a vertex that is not a finite point makes no plan: it is
// refused and the plan held stays whole.
TEST_F(MtPolyline, AVertexThatIsNotFiniteIsRefusedAndThePlanKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    aligntest::buildPlan(plan);
    TqMtAlignment mt(plan);
    toPolyline(mt);
    const ZcGePoint2d bad[] = {{nan, 0}, {200, nan}, {inf, 0}, {200, -inf}};
    // The three positions are the start, the PI with its smoothing record and the end, so the
    // refusal is checked both with and without a curve at the bad vertex.
    for (unsigned int at : {0u, 1u, 2u}) {
        for (const ZcGePoint2d& point : bad) {
            SCOPED_TRACE(testing::Message() << at << ": " << point.x << ", " << point.y);
            ZcDbPolyline damaged;
            // Everything but one point is copied unchanged, bulges included, so a refusal can come
            // only from that point.
            for (unsigned int i = 0; i < polyline->numVerts(); ++i)
                damaged.addVertexAt(i, i == at ? point : vertex(i), bulge(i));
            EXPECT_EQ(mt.setPolyline(&damaged), 0);
            expectSameElements(plan, mt.plan());
        }
    }
    // The polyline as it was still makes the plan.
    EXPECT_EQ(mt.setPolyline(polyline.get()), 1);
    expectSameElements(plan, mt.plan());
}

}  // namespace
