// The corner function and the tangent-tangent arc members of TqGeFillet.
#include <cmath>

#include "fillet_testing.h"

namespace {

using namespace fillettest;

// A symmetric right-angle corner: from (-100, 0) to the vertex (0, 0), then
// up to (0, 100) (a left turn) or down to (0, -100) (a right turn). Radius 10
// gives tangent length 10·tan 45° = 10: tangent points (-10, 0) and (0, ±10),
// centre (-10, ±10), arc midpoint centre + 10·(1, ∓1)/√2.
const ZcGePoint2d kP1Corner(-100, 0), kVertexCorner(0, 0), kUp(0, 100), kDown(0, -100);

TEST(FilletCorner, CornerOfTwoSegmentsTakesTheFartherEnds) {
    ZcGePoint2d p1, vertex, p3;
    // Segments that stop short of their crossing at (10, 10).
    const ZcGeLineSeg2d first(ZcGePoint2d(0, 10), ZcGePoint2d(5, 10));
    const ZcGeLineSeg2d second(ZcGePoint2d(10, 7), ZcGePoint2d(10, -20));
    // The first segment lies on y = 10 and the second on x = 10, so their lines cross at (10, 10).
    // From there the first segment's ends are 10 and 5 away, giving (0, 10), and the second's are
    // 3 and 30 away, giving (10, -20).
    ASSERT_EQ(TqGeFillet::math_getConer(first, second, p1, vertex, p3), 1);
    expectNear(vertex, ZcGePoint2d(10, 10));
    expectNear(p1, ZcGePoint2d(0, 10));
    expectNear(p3, ZcGePoint2d(10, -20));
}

TEST(FilletCorner, EquidistantEndsGiveTheStartPoint) {
    ZcGePoint2d p1, vertex, p3;
    // The first segment straddles the crossing symmetrically.
    const ZcGeLineSeg2d first(ZcGePoint2d(-3, 0), ZcGePoint2d(3, 0));
    const ZcGeLineSeg2d second(ZcGePoint2d(0, 1), ZcGePoint2d(0, 9));
    // Both ends of the first segment are 3 from the crossing at the origin, and the tie goes to
    // its start point. The second segment has no tie: its end is 9 away against 1 for its start.
    ASSERT_EQ(TqGeFillet::math_getConer(first, second, p1, vertex, p3), 1);
    expectNear(p1, ZcGePoint2d(-3, 0));
    expectNear(p3, ZcGePoint2d(0, 9));
}

TEST(FilletCorner, ParallelOrEmptySegmentsGiveNoCorner) {
    // A value that is no end point of the cases below, so an output that was written to would be
    // noticed.
    const ZcGePoint2d sentinel(7, 7);
    struct Case {
        const char* what;
        ZcGeLineSeg2d a, b;
    };
    // Parallel lines have no crossing, collinear ones have no single one, and a segment whose two
    // ends coincide has no direction to extend.
    const Case cases[] = {
        {"parallel",
         {ZcGePoint2d(0, 0), ZcGePoint2d(5, 0)},
         {ZcGePoint2d(0, 1), ZcGePoint2d(5, 1)}},
        {"collinear",
         {ZcGePoint2d(0, 0), ZcGePoint2d(5, 0)},
         {ZcGePoint2d(6, 0), ZcGePoint2d(9, 0)}},
        {"empty first",
         {ZcGePoint2d(1, 1), ZcGePoint2d(1, 1)},
         {ZcGePoint2d(0, 1), ZcGePoint2d(5, 3)}},
        {"empty second",
         {ZcGePoint2d(0, 0), ZcGePoint2d(5, 0)},
         {ZcGePoint2d(2, 2), ZcGePoint2d(2, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcGePoint2d p1 = sentinel, vertex = sentinel, p3 = sentinel;
        EXPECT_EQ(TqGeFillet::math_getConer(c.a, c.b, p1, vertex, p3), 0);
        EXPECT_EQ(p1, sentinel);
        EXPECT_EQ(p3, sentinel);
    }
}

TEST(FilletCorner, RadiusArcOfASymmetricCornerMatchesHandComputation) {
    struct Case {
        ZcGePoint2d p3;
        // Mirrors the expected values in the x axis, so one set of formulas serves both turns.
        double sign;  // +1 turning left, -1 right
    };
    for (const Case c : {Case{kUp, 1}, Case{kDown, -1}}) {
        SCOPED_TRACE(c.sign);
        ZcGeCircArc2d arc;
        // Starts at a value other than 0, so the 0 expected below must have been stored by the
        // member.
        int code = -1;
        ASSERT_EQ(
            TqGeFillet::math_fillet_TT_arc_radius(kP1Corner, kVertexCorner, c.p3, 10, arc, &code),
            1);
        EXPECT_EQ(code, 0);
        expectNear(arc.center(), ZcGePoint2d(-10, 10 * c.sign));
        EXPECT_NEAR(arc.radius(), 10, kTol);
        const ZcGePoint2d t1(-10, 0), t2(0, 10 * c.sign);
        // A left turn (R < 0) is the counter-clockwise arc from T1 to T2; a
        // right turn (R > 0) its complement, which runs from T2 to T1.
        EXPECT_FALSE(arc.isClockWise());
        expectNear(arc.startPoint(), c.sign > 0 ? t1 : t2);
        expectNear(arc.endPoint(), c.sign > 0 ? t2 : t1);
        // The path turns by 90 degrees either way, and the arc between the tangent points sweeps
        // the same angle.
        EXPECT_NEAR(arc.sweep(), M_PI / 2, kTol);
        // 10/√2 is about 7.07, so the middle lies near (-2.93, 2.93) for the left turn and (-2.93,
        // -2.93) for the right one. This tells the short arc from the long way round, which has
        // the same centre, radius and ends.
        expectNear(midOf(arc),
                   ZcGePoint2d(-10 + 10 / std::sqrt(2.0), c.sign * (10 - 10 / std::sqrt(2.0))));
    }
}

TEST(FilletCorner, EveryOneArcMemberFindsTheSameArcAndItsFixedTwinAgrees) {
    // The corner arc of radius 10 has length 5π, starts at (-10, 0), ends at
    // (0, 10) and passes through its midpoint.
    const ZcGePoint2d mid(-10 + 10 / std::sqrt(2.0), 10 - 10 / std::sqrt(2.0));
    using Member =
        int (*)(const ZcGePoint2d&, const ZcGePoint2d&, const ZcGePoint2d&, ZcGeCircArc2d&, int*);
    struct Case {
        const char* what;
        // The fixed twin also demands that the tangent points lie on the given segments. Here the
        // tangent length is 10 and both segments are 100 long, so both forms must answer alike.
        Member plain, fixed;
    };
    // Each adapter binds the one condition its member needs, and all of them describe the same
    // arc: radius 10, length 10·π/2 = 5π, start (-10, 0) or end (0, 10). That lets the loop use
    // one set of expected values.
    const Case cases[] = {
        {"radius",
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_TT_arc_radius(a, b, c, 10, arc, code);
         },
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_fix_TT_arc_radius(a, b, c, 10, arc, code);
         }},
        {"length",
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_TT_arc_length(a, b, c, 5 * M_PI, arc, code);
         },
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_fix_TT_arc_length(a, b, c, 5 * M_PI, arc, code);
         }},
        {"start",
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_TT_arc_point_start(a, b, c, {-10, 0}, arc, code);
         },
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_fix_TT_arc_point_start(a, b, c, {-10, 0}, arc, code);
         }},
        {"end",
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_TT_arc_point_end(a, b, c, {0, 10}, arc, code);
         },
         [](auto& a, auto& b, auto& c, auto& arc, int* code) {
             return TqGeFillet::math_fillet_fix_TT_arc_point_end(a, b, c, {0, 10}, arc, code);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Member m : {c.plain, c.fixed}) {
            ZcGeCircArc2d arc;
            int code = -1;
            ASSERT_EQ(m(kP1Corner, kVertexCorner, kUp, arc, &code), 1);
            EXPECT_EQ(code, 0);
            expectNear(arc.center(), ZcGePoint2d(-10, 10));
            EXPECT_NEAR(arc.radius(), 10, kTol);
            expectNear(midOf(arc), mid);
            // A null code pointer is accepted.
            ZcGeCircArc2d again;
            ASSERT_EQ(m(kP1Corner, kVertexCorner, kUp, again, nullptr), 1);
            expectNear(again.center(), arc.center());
        }
    }
    // These two take an extra point, which does not fit the Member signature, so they are called
    // directly.
    for (auto member :
         {&TqGeFillet::math_fillet_TT_arc_point_on, &TqGeFillet::math_fillet_fix_TT_arc_point_on}) {
        ZcGeCircArc2d arc;
        ASSERT_EQ(member(kP1Corner, kVertexCorner, kUp, mid, arc, nullptr), 1);
        expectNear(arc.center(), ZcGePoint2d(-10, 10));
        expectNear(midOf(arc), mid);
    }
}

TEST(FilletCorner, RefusedCornerKeepsTheArcAndHandsOutTheCode) {
    // Centre, radius and angles that no case here would produce, so an arc touched by a refused
    // call can be told from one left alone.
    const ZcGeCircArc2d before(ZcGePoint2d(1, 2), 3, 0.25, 1.0);
    ZcGeCircArc2d arc = before;
    // Starts at 0, the success code, so a value other than 0 afterwards shows that the refusal was
    // handed out.
    int code = 0;
    // Collinear tangents: no arc.
    EXPECT_EQ(TqGeFillet::math_fillet_TT_arc_radius(kP1Corner, kVertexCorner, ZcGePoint2d(50, 0),
                                                    10, arc, &code),
              0);
    EXPECT_NE(code, 0);
    EXPECT_EQ(arc.center(), before.center());
    EXPECT_EQ(arc.radius(), before.radius());
    EXPECT_EQ(arc.startAng(), before.startAng());
    EXPECT_EQ(arc.endAng(), before.endAng());
    // Radius 150 needs tangents 150 long: the plain member answers, the fixed one refuses.
    code = 0;
    EXPECT_EQ(
        TqGeFillet::math_fillet_fix_TT_arc_radius(kP1Corner, kVertexCorner, kUp, 150, arc, &code),
        0);
    EXPECT_NE(code, 0);
    EXPECT_EQ(arc.radius(), before.radius());
    // The plain member works on the tangent lines beyond their given ends: the tangent points
    // would be (-150, 0) and (0, 150), each 50 past the end of its segment.
    EXPECT_EQ(
        TqGeFillet::math_fillet_TT_arc_radius(kP1Corner, kVertexCorner, kUp, 150, arc, nullptr), 1);
    EXPECT_NEAR(arc.radius(), 150, kTol);
}

TEST(FilletCorner, ArcListsThroughAPointEmptyTheArrayAndTouchBothTangents) {
    const ZcGePoint2d q(-3, 2);  // inside the left-turn corner
    ZcGeCircArc2d stale;
    // The first pass calls the overload without a code pointer and the second the one with it.
    // Both must empty the array and find the same arcs, but their return values mean different
    // things.
    for (int withCode = 0; withCode < 2; ++withCode) {
        SCOPED_TRACE(withCode);
        ZcArray<void*> arcs;
        arcs.append(&stale);  // not owned by the member: emptied, never deleted
        int code = -1;
        const int result = withCode ? TqGeFillet::math_fillet_TT_arc_point_on(
                                          kP1Corner, kVertexCorner, kUp, q, arcs, 0.0, &code)
                                    : TqGeFillet::math_fillet_TT_arc_point_on(
                                          kP1Corner, kVertexCorner, kUp, q, arcs);
        EXPECT_EQ(result, withCode ? 1 : 0);  // 1 with the code pointer, the routine's 0 without
        if (withCode) {
            EXPECT_EQ(code, 0);
        }
        const auto owned = takeArcs(arcs);
        // A circle tangent to both axes in this corner has its centre at (-r, r). Passing through
        // (-3, 2) gives r² - 10r + 13 = 0, so r = 5 ± √12, about 8.46 and 1.54: two circles, hence
        // two arcs.
        ASSERT_EQ(owned.size(), 2u);
        for (const auto& arc : owned) {
            // Tangent to the x axis and to the y axis, and through q.
            EXPECT_NEAR(std::abs(arc->center().y), arc->radius(), kTol);
            EXPECT_NEAR(std::abs(arc->center().x), arc->radius(), kTol);
            EXPECT_NEAR(arc->center().distanceTo(q), arc->radius(), kTol);
            // The distance above puts q on the full circle; this check also needs q to lie within
            // the arc's own range of angles.
            EXPECT_TRUE(arc->isOn(q, ZcGeTol(1e-9, 1e-9)));
        }
    }
}

TEST(FilletCorner, ArcListWithoutAnswerIsEmpty) {
    // Circles with centre (-r, r) and radius r stay within x ≤ 0 and y ≥ 0, so none of them can
    // reach a point in the opposite quadrant.
    const ZcGePoint2d outside(5, -5);
    ZcArray<void*> arcs;
    int code = 0;
    // In this form the return value is 1 for success and 0 for failure, and the reason comes
    // through the pointer.
    EXPECT_EQ(TqGeFillet::math_fillet_TT_arc_point_on(kP1Corner, kVertexCorner, kUp, outside, arcs,
                                                      0.0, &code),
              0);
    EXPECT_NE(code, 0);
    EXPECT_EQ(arcs.length(), 0);
    // Without the pointer the return value is the routine's code itself, so here 0 means success
    // and any other value a refusal. Callers must not test the two forms alike.
    const int rc =
        TqGeFillet::math_fillet_TT_arc_point_on(kP1Corner, kVertexCorner, kUp, outside, arcs);
    EXPECT_EQ(rc, code);  // the routine's own code
    EXPECT_EQ(arcs.length(), 0);
}

}  // namespace
