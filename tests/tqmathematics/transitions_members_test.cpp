// TqGeFillet members of the circle-circle and tangent-circle clothoid
// transitions: argument orders, flag mapping, codes, list building, and the
// geometric facts of what they build.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fillet_testing.h"
#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "zrx/ge.h"

namespace {

// Absolute bound for positions and distances. Radii recomputed from a spiral get a looser 1e-6,
// while lengths passed straight in are held to 1e-12.
constexpr double kTol = 1e-8;

ZcGeCircArc2d circle(double x, double y, double r) {
    return ZcGeCircArc2d(ZcGePoint2d(x, y), r);
}

// The spiral's end at parameter t lies on the circle, with the circle's radius.
void expectOnCircle(const TqGeSpiral& s, double t, const ZcGeCircArc2d& c) {
    // Three conditions together make a smooth join: the point lies on the circle, the curvature
    // matches, and the tangent is perpendicular to the radius. Position and radius alone would
    // also pass for a curve that cuts across the circle.
    EXPECT_NEAR(s.evalPoint(t).distanceTo(c.center()), c.radius(), kTol);
    int code = 0;
    // A spiral's radius carries its turning direction in the sign, so only the magnitude can be
    // compared with the circle's radius.
    EXPECT_NEAR(std::fabs(s.radiusAtParam(t, &code)), c.radius(), 1e-6);
    const ZcGeVector2d tan = s.tangent(t, ZcGeContext::gTol);
    const ZcGeVector2d radial = (s.evalPoint(t) - c.center()).normal();
    EXPECT_NEAR(tan.dotProduct(radial), 0.0, 1e-9);
}

// Compares start radius with its sign, length and base point. The sign matters: a mirrored spiral
// of equal length from the same point fails on the start radius.
void expectSameSpiral(const TqGeSpiral& a, const TqGeSpiral& b) {
    EXPECT_NEAR(a.startRadius(), b.startRadius(), 1e-6);
    EXPECT_NEAR(a.baseLength(), b.baseLength(), 1e-8);
    EXPECT_NEAR(a.basePoint().x, b.basePoint().x, kTol);
    EXPECT_NEAR(a.basePoint().y, b.basePoint().y, kTol);
}

// The rightmost point of this circle is (100 + 150, 200) = (250, 200), which is the start point
// the tests below pass for clothoids leaving it.
const ZcGeCircArc2d kC1 = circle(100, 200, 150);

// The circle at the end of a clothoid of length len that leaves `from` at
// the given point (clockwise when cw) and reaches radius r: built with the
// explicit point-start member, whose facts are checked below.
ZcGeCircArc2d endCircle(const ZcGeCircArc2d& from, ZcGePoint2d at, double len, double r, bool cw,
                        ZcGePoint2d* endPoint = nullptr) {
    // The centre (0, 0) is only a placeholder. The call moves this circle to the clothoid's end
    // and keeps its radius r, so the moved circle is the result.
    ZcGeCircArc2d to(ZcGePoint2d(0, 0), r);
    TqGeSpiral s;
    double a = 0;
    EXPECT_EQ(TqGeFillet::math_fillet_CC_clothoid_point_start(from, to, at, len, cw ? 1 : 0, s, a),
              0);
    // Parameter 1 is the far end of the spiral, the point where a following clothoid has to start.
    if (endPoint) *endPoint = s.evalPoint(1.0);
    return to;
}

// A second circle that a junction chain (clothoid len1 to radius rj, clothoid
// len2 to radius r2) from kC1 reaches, so that such a chain exists.
ZcGeCircArc2d chainTarget(double len1, double rj, double len2, double r2, bool cw) {
    ZcGePoint2d mid;
    // The junction circle touches the first clothoid at mid with radius rj. Starting the second
    // clothoid from that circle at the same point makes position, direction and curvature agree
    // across the join.
    const ZcGeCircArc2d junction = endCircle(kC1, ZcGePoint2d(250, 200), len1, rj, cw, &mid);
    return endCircle(junction, mid, len2, r2, cw);
}
// The centre is (208, 156) from that of kC1, a distance of 260. The radii add up to 240, which
// leaves a gap of 20 between the circles.
const ZcGeCircArc2d kFar = circle(308, 356, 90);       // an S with a straight
// Same direction from kC1 as kFar, but the offset (196.8, 147.6) gives a distance of 246, so the
// gap shrinks to 6 and the two clothoids can meet directly.
const ZcGeCircArc2d kNear = circle(296.8, 347.6, 90);  // an S without one

TEST(TransitionMembers, STangentOutLengthGoesAfterTheTangentLength) {
    for (bool s : {true, false}) {
        // The U case needs a different position: (196, 272) is 120 from the centre of kC1, between
        // the radii's difference of 60 and their sum of 240, so these circles overlap.
        const ZcGeCircArc2d c2 = s ? kFar : circle(196, 272, 90);
        TqGeSpiral first, second;
        ZcGePoint2d a, b;
        auto member =
            s ? TqGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_out_length_tangent_length
              : TqGeFillet::math_fillet_CC_clothoid_U_tangent_clothoid_out_length_tangent_length;
        // The two lengths differ on purpose, so swapped arguments would show: 40 must come back as
        // the second clothoid's length and 30 as the straight from a to b.
        ASSERT_EQ(member(kC1, c2, 40.0, 30.0, 1, first, a, b, second), 0);
        EXPECT_NEAR(second.baseLength(), 40.0, 1e-12);
        EXPECT_NEAR(a.distanceTo(b), 30.0, kTol);
        expectOnCircle(first, 0.0, kC1);
        expectOnCircle(second, 1.0, c2);
        fillettest::expectNear(first.evalPoint(1.0), a, kTol);
        fillettest::expectNear(second.evalPoint(0.0), b, kTol);
    }
}

TEST(TransitionMembers, SInLengthAndFlagMapping) {
    TqGeSpiral f1, s1, f5, s5, f0, s0;
    ASSERT_EQ(TqGeFillet::math_fillet_CC_clothoid_S_clothoid_in_length(kC1, kNear, 60.0, 1, f1, s1),
              0);
    // The flag is tested for being non-zero, not for its sign or value, so -5 must build the same
    // first spiral as 1.
    ASSERT_EQ(
        TqGeFillet::math_fillet_CC_clothoid_S_clothoid_in_length(kC1, kNear, 60.0, -5, f5, s5), 0);
    ASSERT_EQ(TqGeFillet::math_fillet_CC_clothoid_S_clothoid_in_length(kC1, kNear, 60.0, 0, f0, s0),
              0);
    EXPECT_NEAR(f1.baseLength(), 60.0, 1e-12);
    expectSameSpiral(f1, f5);
    // Non-zero flag: clockwise on the first circle; 0: counter-clockwise.
    EXPECT_GT(f1.startRadius(), 0.0);
    EXPECT_LT(f0.startRadius(), 0.0);
    expectOnCircle(s1, 1.0, kNear);
    expectOnCircle(s0, 1.0, kNear);
}

TEST(TransitionMembers, FailureLeavesEveryOutputAndOffsetsAreKept) {
    // The last constructor argument is the offset and the 9 before it the length. Both spirals
    // start with these values so that the checks below can tell kept state from written state.
    TqGeSpiral first(ZcGePoint2d(1, 2), ZcGeVector2d::kYAxis, 7, 8, 9, 3.5), second = first;
    ZcGePoint2d a(5, 5), b(6, 6);
    // Clothoids too long for the straight between them.
    const int code = TqGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_in_length_out_length(
        circle(0, 0, 100), circle(260, 0, 100), 180, 180, 1, first, a, b, second);
    EXPECT_GT(code, 0);
    EXPECT_EQ(first.baseLength(), 9.0);
    EXPECT_EQ(a, ZcGePoint2d(5, 5));
    // The same objects are used again after the failed call. Success replaces their geometry, but
    // the offset of 3.5 belongs to the caller and has to survive.
    ASSERT_EQ(TqGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_in_length_out_length(
                  kC1, kFar, 50, 40, 1, first, a, b, second),
              0);
    EXPECT_EQ(first.offset(), 3.5);
    EXPECT_EQ(second.offset(), 3.5);
}

TEST(TransitionMembers, ExternalNeedsCirclesOutsideEachOtherInternalInside) {
    for (int flag : {0, 1}) {
        // Flatter junction: circles outside each other; sharper: nested.
        const ZcGeCircArc2d apart = chainTarget(80, 400, 60, 120, flag != 0);
        // The targets are built from the same lengths and junction radii that the members receive
        // later, 80 and 400 or 40 and 100, so a solution is known to exist for either flag.
        const ZcGeCircArc2d inside = chainTarget(40, 100, 50, 60, flag != 0);
        ZcGeCircArc2d c1 = kC1;
        TqGeSpiral a1, a2, f1, f2;
        ASSERT_EQ(TqGeFillet::math_fillet_CC_ext_clothoid_in_length_radius_clothoid(
                      c1, apart, 80, 400, flag, a1, a2),
                  0);
        expectOnCircle(a1, 0.0, kC1);
        expectOnCircle(a2, 1.0, apart);
        EXPECT_NEAR(a1.baseLength(), 80.0, 1e-12);
        EXPECT_NEAR(a1.endRadius(), 400.0, 1e-6);
        ASSERT_EQ(TqGeFillet::math_fillet_fix_CC_ext_clothoid_in_length_radius_clothoid(
                      c1, apart, 80, 400, flag, f1, f2),
                  0);
        expectSameSpiral(a2, f2);
        // A circle inside the other: no external transition, nothing written.
        TqGeSpiral keep;
        // One spiral can serve as both outputs here because a refused call writes neither. Its
        // length stays at the 1.0 of a default-built spiral.
        EXPECT_EQ(TqGeFillet::math_fillet_CC_ext_clothoid_in_length_radius_clothoid(
                      c1, inside, 80, 400, flag, keep, keep),
                  14);
        EXPECT_EQ(keep.baseLength(), 1.0);
        // The internal twin joins them.
        TqGeSpiral i1, i2;
        ASSERT_EQ(TqGeFillet::math_fillet_CC_int_clothoid_in_length_radius_clothoid(
                      c1, inside, 40, 100, flag, i1, i2),
                  0);
        expectOnCircle(i1, 0.0, kC1);
        expectOnCircle(i2, 1.0, inside);
    }
}

TEST(TransitionMembers, ClothoidArcTouchesTheSecondCircleAndWritesTheVector) {
    ZcGeCircArc2d c1 = kC1;
    const ZcGeCircArc2d c2 = circle(420, 230, 120);
    TqGeSpiral s;
    ZcGeCircArc2d arc;
    ZcGeVector2d v(0, 0);
    ASSERT_EQ(
        TqGeFillet::math_fillet_CC_ext_clothoid_curve_length_radius(c1, c2, 60, 300, 1, s, arc, v),
        0);
    expectOnCircle(s, 0.0, kC1);
    fillettest::expectNear(arc.startPoint(), s.evalPoint(1.0), kTol);
    EXPECT_NEAR(arc.radius(), 300.0, 1e-8);
    EXPECT_TRUE(fillettest::touches(arc, c2, 1e-8));
    // The vector started as (0, 0), so unit length proves that the call wrote it.
    EXPECT_NEAR(v.length(), 1.0, 1e-12);
}

TEST(TransitionMembers, ChainListAppendsPositiveEndRadiiInStep) {
    ZcGeCircArc2d c1 = kC1;
    // A circle inside the arc circle that a clothoid of 60 to radius 250 reaches.
    const ZcGeCircArc2d arcCircle = endCircle(kC1, ZcGePoint2d(250, 200), 60, 250, true);
    // The direction (0.6, 0.8) has length 1, so the centres are 130 apart. That equals 250 - 120,
    // the difference of the radii, so c2 touches the arc circle from inside.
    const ZcGeCircArc2d c2(arcCircle.center() + ZcGeVector2d(0.6, 0.8) * 130.0, 120);
    ZcArray<void*> spirals, arcs;
    // This extra element makes spirals one longer than arcs for the whole test. Spiral i therefore
    // belongs to arc i - 1 in the loop below.
    spirals.append(nullptr);
    for (auto member : {TqGeFillet::math_fillet_CC_clothoid_length_curve,
                        TqGeFillet::math_fillet_fix_CC_clothoid_length_curve}) {
        const int before = arcs.length();
        // Both members append to the same lists without clearing them, so the second pass must add
        // to what the first one left.
        ASSERT_EQ(member(c1, c2, 60, 250, spirals, arcs), 0);
        EXPECT_GT(arcs.length(), before);
        EXPECT_EQ(spirals.length(), arcs.length() + 1);
    }
    EXPECT_EQ(spirals[0], nullptr);
    for (int i = 1; i < spirals.length(); ++i) {
        // The lists hold plain pointers to objects the caller must delete. The null at index 0 is
        // skipped, and each pair is freed at the end of its pass.
        std::unique_ptr<TqGeSpiral> s(static_cast<TqGeSpiral*>(spirals[i]));
        std::unique_ptr<ZcGeCircArc2d> a(static_cast<ZcGeCircArc2d*>(arcs[i - 1]));
        EXPECT_GT(s->endRadius(), 0.0);
        EXPECT_EQ(s->offset(), 0.0);
        expectOnCircle(*s, 0.0, kC1);
        fillettest::expectNear(a->startPoint(), s->evalPoint(1.0), kTol);
        EXPECT_NEAR(a->radius(), 250.0, 1e-8);
        EXPECT_TRUE(fillettest::touches(*a, c2, 1e-8));
    }
}

TEST(TransitionMembers, PointStartMovesTheSecondCircleOnly) {
    // The arc angles 0.3 and 1.2 are set so the test can see that the call changes the centre but
    // neither the radius nor the start angle.
    ZcGeCircArc2d c2(ZcGePoint2d(0, 0), 80, 0.3, 1.2);
    TqGeSpiral s;
    double a = 0;
    ASSERT_EQ(TqGeFillet::math_fillet_CC_clothoid_point_start(kC1, c2, ZcGePoint2d(250, 200), 90, 1,
                                                              s, a),
              0);
    EXPECT_EQ(c2.radius(), 80.0);
    EXPECT_EQ(c2.startAng(), 0.3);
    expectOnCircle(s, 0.0, kC1);
    expectOnCircle(s, 1.0, c2);
    EXPECT_GT(a, 0.0);
}

const ZcGePoint2d kP1(0, 0), kP2(600, 0);

TEST(TransitionMembers, TangentCircleClothoidRadiusBeforeCentre) {
    for (double side : {1.0, -1.0}) {
        // The centre is 210 from the line and the radius 200, leaving a gap of 10. That gap fixes
        // the clothoid's length: L²/(24·200) ≈ 10 gives about 219.
        const ZcGeCircArc2d c = circle(300, side * 210, 200);
        TqGeSpiral s;
        ASSERT_EQ(TqGeFillet::math_fillet_TC_clothoid(kP1, kP2, c, s), 0);
        EXPECT_NEAR(s.evalPoint(0.0).y, 0.0, kTol);
        expectOnCircle(s, 1.0, c);
    }
    // A circle across the line has no clothoid from it.
    TqGeSpiral s;
    EXPECT_GT(TqGeFillet::math_fillet_TC_clothoid(kP1, kP2, circle(300, 100, 200), s), 0);
    // A tangent too short for the clothoid.
    EXPECT_EQ(
        TqGeFillet::math_fillet_TC_clothoid(kP1, ZcGePoint2d(50, 0), circle(300, 210, 200), s), 13);
}

TEST(TransitionMembers, TangentCircleLengthRadiusMembersReturnOneOrZero) {
    ZcGePoint2d centre, q1, q2, q;
    TqGeSpiral s;
    // These members report 1 for a result and 0 for none, the reverse of the members above, where
    // 0 means success.
    ASSERT_EQ(TqGeFillet::math_fillet_TC_clothoid_length_radius_center(kP1, kP2, 80, 250, centre, s,
                                                                       q1, q2),
              1);
    fillettest::expectNear(s.evalPoint(0.0), kP1, kTol);
    fillettest::expectNear(s.evalPoint(1.0), q1, kTol);
    EXPECT_NEAR(q1.distanceTo(centre), 250.0, kTol);
    EXPECT_NEAR(q2.y, 0.0, kTol);
    EXPECT_LT(centre.y, 0.0);  // R > 0 turns right
    ASSERT_EQ(TqGeFillet::math_fillet_TC_clothoid_length_radius_point_start(
                  kP1, kP2, ZcGePoint2d(100, 0), 80, -250, s, q),
              1);
    fillettest::expectNear(s.evalPoint(0.0), ZcGePoint2d(100, 0), kTol);
    fillettest::expectNear(s.evalPoint(1.0), q, kTol);
    // The start point is 5 off the line through kP1 and kP2, so no clothoid can leave the tangent
    // there and the count is 0.
    EXPECT_EQ(TqGeFillet::math_fillet_TC_clothoid_length_radius_point_start(
                  kP1, kP2, ZcGePoint2d(100, 5), 80, -250, s, q),
              0);
}

TEST(TransitionMembers, ClothoidArcClothoidDirections) {
    const ZcGeCircArc2d c = circle(300, 260, 120);
    // 0 selects forward travel and a non-zero value backward. Each must match the member dedicated
    // to that direction.
    for (int i : {0, 7}) {
        TqGeSpiral f1, s1, f2, s2;
        ZcGeCircArc2d a1, a2;
        ASSERT_EQ(TqGeFillet::math_fillet_TC_clothoid_curve_clothoid(kP1, kP2, c, 200, i, 60, 50,
                                                                     f1, a1, s1),
                  0);
        auto twin = i == 0 ? TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_forward
                           : TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_backward;
        ASSERT_EQ(twin(kP1, kP2, c, 200, 60, 50, f2, a2, s2), 0);
        expectSameSpiral(f1, f2);
        EXPECT_NEAR(f1.evalPoint(0.0).y, 0.0, kTol);
        EXPECT_NEAR(f1.baseLength(), 60.0, 1e-12);
        EXPECT_NEAR(s1.baseLength(), 50.0, 1e-12);
        // The arc joins the two clothoids: it starts where the first ends and ends where the
        // second starts.
        fillettest::expectNear(a1.startPoint(), f1.evalPoint(1.0), kTol);
        fillettest::expectNear(a1.endPoint(), s1.evalPoint(0.0), kTol);
        EXPECT_NEAR(a1.radius(), 200.0, 1e-8);
        expectOnCircle(s1, 1.0, c);
        // Forward travel leaves the tangent towards P2, backward towards P1.
        EXPECT_NEAR(f1.startDirection().x, i == 0 ? 1.0 : -1.0, 1e-12);
    }
}

TEST(TransitionMembers, LineSClothoidListTakesM1Last) {
    const ZcGeCircArc2d c = circle(300, 420, 120);
    ZcArray<void*> objects;
    // Four different lengths reveal the argument order: 55, 45 and 35 go to the clothoids in order
    // of travel, and the last, 25, to the straight between the second and third.
    const int code = TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_line_S_clothoid(
        kP1, kP2, c, 200, 55, 45, 35, 25, objects);
    // Zero and negative codes both count as success here; only a positive one means that nothing
    // was built.
    ASSERT_LE(code, 0);
    ASSERT_GT(objects.length(), 0);
    // Each solution takes five consecutive entries: clothoid, arc, clothoid, line, clothoid. The
    // casts below depend on that order, since the array stores untyped pointers.
    ASSERT_EQ(objects.length() % 5, 0);
    for (int k = 0; k < objects.length(); k += 5) {
        std::unique_ptr<TqGeSpiral> first(static_cast<TqGeSpiral*>(objects[k]));
        std::unique_ptr<ZcGeCircArc2d> arc(static_cast<ZcGeCircArc2d*>(objects[k + 1]));
        std::unique_ptr<TqGeSpiral> second(static_cast<TqGeSpiral*>(objects[k + 2]));
        std::unique_ptr<ZcGeLineSeg2d> line(static_cast<ZcGeLineSeg2d*>(objects[k + 3]));
        std::unique_ptr<TqGeSpiral> third(static_cast<TqGeSpiral*>(objects[k + 4]));
        EXPECT_NEAR(first->baseLength(), 55.0, 1e-12);
        EXPECT_NEAR(second->baseLength(), 45.0, 1e-12);
        EXPECT_NEAR(third->baseLength(), 35.0, 1e-12);
        EXPECT_NEAR(line->length(), 25.0, kTol);
        fillettest::expectNear(line->startPoint(), second->evalPoint(1.0), kTol);
        fillettest::expectNear(line->endPoint(), third->evalPoint(0.0), kTol);
        expectOnCircle(*third, 1.0, c);
    }
}

}  // namespace

namespace {

TEST(TransitionMembers, ClothoidArcTouchAndRefusals) {
    const ZcGeCircArc2d c = circle(300, 260, 120);
    TqGeSpiral s(ZcGePoint2d(1, 1), ZcGeVector2d::kXAxis, 5, 6, 7, 2.5);
    ZcGeCircArc2d arc;
    // The starting vector has length 5, so the unit length checked below can only come from the
    // call.
    ZcGeVector2d v(3, 4);
    ASSERT_EQ(TqGeFillet::math_fillet_TC_clothoid_curve(kP1, kP2, c, 200, 60, s, arc, v), 0);
    EXPECT_EQ(s.offset(), 2.5);  // kept; the base clothoid is checked below
    // The offset has to be cleared before the points are checked, because the joins to the line
    // and the arc hold for the base clothoid, not for a curve 2.5 beside it.
    s.setOffset(0.0);
    EXPECT_NEAR(s.evalPoint(0.0).y, 0.0, kTol);
    fillettest::expectNear(arc.startPoint(), s.evalPoint(1.0), kTol);
    EXPECT_TRUE(fillettest::touches(arc, c, 1e-8));
    EXPECT_NEAR(v.length(), 1.0, 1e-12);
    // Equal arc and circle radii: refused with a positive code, nothing built.
    TqGeSpiral keep;
    ZcGeCircArc2d keepArc(ZcGePoint2d(9, 9), 1);
    EXPECT_GT(TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(
                  kP1, kP2, c, 200, 0, -1, 50, 40, keep, keepArc, keep, keep),
              0);
    EXPECT_EQ(keep.baseLength(), 1.0);
    EXPECT_EQ(keepArc.center(), ZcGePoint2d(9, 9));
    ZcArray<void*> objects;
    // The address of a local object serves as a marker entry. The array does not own it, so it
    // must not be deleted like the built solutions.
    objects.append(&keep);
    EXPECT_GT(TqGeFillet::math_fillet_TC_clothoid_curve_clothoid_S_clothoid(kP1, kP2, c, -5, 50, 40,
                                                                            30, objects),
              0);
    EXPECT_EQ(objects.length(), 1);  // a positive code leaves the array as it was
}

}  // namespace
