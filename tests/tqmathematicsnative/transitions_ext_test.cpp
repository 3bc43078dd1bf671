// External and internal circle-circle transitions, the clothoid-arc chain
// list, and the tangent-circle clothoid-arc-clothoid routines: G2 facts of
// every chain, failure codes with no output.
#include <gtest/gtest.h>

#include "tqmathematicsnative/tqmathematicsnative.h"
#include "transitions_check.h"

using namespace trcheck;

namespace {

// Spreads an array over the seven separate pointers by which the routines take a clothoid. The
// checks below read slot 1 as the radius at the end and slot 2 as the length.
#define SP(s) &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6]
// The same for the six values of an arc, in the order that arcStart and arcEnd read: start point,
// end point, signed radius, length.
#define A6(a) &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]

struct CircleExt {
    double x, y, r;
};

// The circle at the end of a clothoid of length len leaving c at its point of
// angle 0 (clockwise when cw) and reaching radius r (routine A2); `at` gets
// the clothoid's end point.
CircleExt endCircle(const CircleExt& c, double len, double r, bool cw, P* at = nullptr,
                    double startAngle = 0.0) {
    // The routine takes addresses, so the inputs are copied into locals. The start point is set on
    // c at startAngle, which lets a second clothoid begin where an earlier one ended.
    double ox = c.x, oy = c.y, r1 = c.r, px = c.x + c.r * std::cos(startAngle),
           py = c.y + c.r * std::sin(startAngle), rr = r, d = len, a = 0, nx = 0, ny = 0, s[7];
    // This call marks clockwise with 1 and counter-clockwise with 0, unlike the flag of the tests
    // below, where 1 is clockwise and 2 is counter-clockwise.
    int i = cw ? 1 : 0;
    EXPECT_EQ(TQ_JCL_A2(&ox, &oy, &r1, &px, &py, &i, &rr, &d, &a, &nx, &ny, SP(s)), 0);
    if (at) *at = spiralEnd(s).point;
    return {nx, ny, r};
}

// Builds a second circle for which a chain of two clothoids is known to exist: from c1 over length
// l1 to radius rj, then over l2 to r2. The tests hand some of these numbers to a routine and
// expect it to recover the rest.
CircleExt chainTarget(const CircleExt& c1, double l1, double rj, double l2, double r2, bool cw) {
    P mid;
    const CircleExt j = endCircle(c1, l1, rj, cw, &mid);
    // The angle of the junction as seen from the centre of the junction circle. Starting the
    // second clothoid there makes it continue the first at the same point, with the same direction
    // and curvature.
    const double ang = std::atan2(mid.y - j.y, mid.x - j.x);
    return endCircle(j, l2, r2, cw, nullptr, ang);
}

const CircleExt kC1{100, 200, 150};

// One known chain is solved from four different pairs of givens: both lengths, the first length
// and the junction radius, the second length and that radius, or the ratio of lengths and that
// radius. Each answer must pass the same three checks in check2.
TEST(ExternalInternal, JunctionChainsOfEveryMember) {
    for (bool external : {true, false})
        for (int flag : {1, 2}) {
            const bool cw = flag == 1;
            // Curvatures are left-positive, so a clockwise chain has negative ones: -1/150 at the
            // first circle.
            const int sigma = cw ? -1 : 1;
            // Flatter junction (external) or sharper (internal, nested circles).
            const double rj = external ? 400 : 100, r2 = external ? 120 : 60;
            // The radii run 150, 400, 120 in the external case, so the curvature falls and rises
            // again. In the internal case they run 150, 100, 60 and the curvature grows all the
            // way.
            CircleExt c1 = kC1, c2 = chainTarget(kC1, 80, rj, 60, r2, cw);
            // The chain leaves the first circle, joins without a jump in the middle and arrives on
            // the second circle, with one turning sense throughout.
            auto check2 = [&](const double* s1, const double* s2, const char* what) {
                expectOnCircleG2(spiralStart(s1), {c1.x, c1.y}, c1.r, sigma, what);
                expectG2(spiralEnd(s1), spiralStart(s2), what);
                expectOnCircleG2(spiralEnd(s2), {c2.x, c2.y}, c2.r, sigma, what);
            };
            int f = flag;
            double s1[7] = {}, s2[7] = {};
            double l1 = 80, l2 = 60, radius = rj, ratio = 80.0 / 60.0;
            ASSERT_EQ((external ? TQ_JCL_A4 : TQ_JCL_E4)(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r,
                                                         &l1, &l2, &f, SP(s1), SP(s2)),
                      0);
            check2(s1, s2, "4");
            EXPECT_NEAR(s1[1], rj, 1e-6);  // the junction radius the chain was built with
            ASSERT_EQ((external ? TQ_JCL_A5 : TQ_JCL_E5)(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r,
                                                         &l1, &radius, &f, SP(s1), SP(s2)),
                      0);
            check2(s1, s2, "5");
            EXPECT_NEAR(s1[2], 80.0, 1e-12);
            ASSERT_EQ((external ? TQ_JCL_A6 : TQ_JCL_E6)(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r,
                                                         &l2, &radius, &f, SP(s1), SP(s2)),
                      0);
            check2(s1, s2, "6");
            EXPECT_NEAR(s2[2], 60.0, 1e-12);
            ASSERT_EQ((external ? TQ_JCL_A7 : TQ_JCL_E7)(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r,
                                                         &ratio, &radius, &f, SP(s1), SP(s2)),
                      0);
            check2(s1, s2, "7");
            EXPECT_NEAR(s1[2] / s2[2], ratio, 1e-9);
            if (external) {
                // The fix twin solves from the second circle: the same chain.
                double t1[7] = {}, t2[7] = {};
                ASSERT_EQ(TQ_JCS_A5(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &l1, &radius, &f,
                                    SP(t1), SP(t2)),
                          0);
                for (int i = 0; i < 7; ++i) EXPECT_NEAR(t2[i], s2[i], 1e-7);
            }
            // The other family refuses this pair of circles, writing nothing.
            double k1[7] = {}, k2[7] = {};
            EXPECT_EQ((external ? TQ_JCL_E5 : TQ_JCL_A5)(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r,
                                                         &l1, &radius, &f, SP(k1), SP(k2)),
                      TQ_TRANSITION_NO_SOLUTION);
            for (double v : k1) EXPECT_EQ(v, 0.0);
        }
}

TEST(ExternalInternal, ClothoidArcClothoidAndClothoidArcChains) {
    for (int flag : {1, 2}) {
        const bool cw = flag == 1;
        const int sigma = cw ? -1 : 1;
        CircleExt c1 = kC1, c2 = chainTarget(kC1, 80, 400, 60, 120, cw);
        int f = flag;
        // These differ from the 80, 60 and 400 that c2 was built with, so the answer cannot be the
        // original pair of clothoids and an arc has to join them.
        double l1 = 70, l2 = 50, ra = 450;
        double s1[7] = {}, s2[7] = {}, arc[6] = {};
        ASSERT_EQ(TQ_JCL_A8(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &l1, &l2, &ra, &f, SP(s1),
                            A6(arc), SP(s2)),
                  0);
        expectOnCircleG2(spiralStart(s1), {c1.x, c1.y}, c1.r, sigma, "A8 start");
        expectG2(spiralEnd(s1), arcStart(arc), "A8 arc in");
        expectG2(arcEnd(arc), spiralStart(s2), "A8 arc out");
        expectOnCircleG2(spiralEnd(s2), {c2.x, c2.y}, c2.r, sigma, "A8 end");
        // A80: clothoid then an arc touching the second circle; A81 the reverse.
        double len = 60, r = 300, v[2] = {0, 0}, s[7] = {}, a[6] = {};
        ASSERT_EQ(TQ_JCL_A80(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &len, &r, &f, SP(s), A6(a),
                             &v[0], &v[1]),
                  0);
        expectOnCircleG2(spiralStart(s), {c1.x, c1.y}, c1.r, sigma, "A80 start");
        expectG2(spiralEnd(s), arcStart(a), "A80 junction");
        // The arc of radius 300 meets a circle of radius 120, so curvature jumps here. Point and
        // direction are all that can agree, which is why this is not a G2 check.
        expectTouches(arcEnd(a), {c2.x, c2.y}, c2.r, "A80 touch");
        // The routine also returns the direction at the touch point, and v[0] is its x component.
        EXPECT_NEAR(v[0], arcEnd(a).dir.x, 1e-10);
        ASSERT_EQ(TQ_JCL_A81(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &len, &r, &f, SP(s), A6(a)),
                  0);
        // The order is reversed: the arc begins on the first circle and the clothoid ends on the
        // second, so the curvature jump now lies at the first circle.
        expectTouches(arcStart(a), {c1.x, c1.y}, c1.r, "A81 touch");
        expectG2(arcEnd(a), spiralStart(s), "A81 junction");
        expectOnCircleG2(spiralEnd(s), {c2.x, c2.y}, c2.r, sigma, "A81 end");
    }
}

TEST(ExternalInternal, ChainListAnswersEverySolution) {
    CircleExt c1 = kC1;
    P at;
    const CircleExt arcCircle = endCircle(kC1, 60, 250, true, &at);
    // The offset has length 130 = 250 - 120, since (0.6, 0.8) is a unit vector. The circle of
    // radius 120 therefore touches the arc's circle from inside, and at least one solution exists.
    CircleExt c2{arcCircle.x + 0.6 * 130, arcCircle.y + 0.8 * 130, 120};
    double len = 60, r = 250;
    std::vector<double> records(15 * 1000, 0.0);
    int count = 0, capacity = 1000;
    ASSERT_EQ(TQ_JCL_A83(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &len, &r, records.data(), &count,
                         &capacity),
              0);
    ASSERT_GE(count, 2);  // the placement it was built from and its mirror across the centres
    for (int i = 0; i < count; ++i) {
        const double* rec = records.data() + 15 * i;
        const End st = spiralStart(rec);
        // The list mixes both turning senses, so the expected sign is taken from the record
        // itself.
        const int sigma = st.k > 0 ? 1 : -1;
        expectOnCircleG2(st, {c1.x, c1.y}, c1.r, sigma, "list start");
        // A record holds the clothoid in slots 0 to 6 and the arc's end points in 7 to 10, with
        // its radius and length in 13 and 14. They are repacked into the six-value order that
        // arcStart expects.
        const double arc[6] = {rec[7], rec[8], rec[9], rec[10], rec[13], rec[14]};
        expectG2(spiralEnd(rec), arcStart(arc), "list junction");
        expectTouches(arcEnd(arc), {c2.x, c2.y}, c2.r, "list touch");
    }
    // A capacity of 1 answers one record.
    capacity = 1;
    ASSERT_EQ(TQ_JCL_A83(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &len, &r, records.data(), &count,
                         &capacity),
              0);
    EXPECT_EQ(count, 1);
}

// The line that the checks use. The tests pass the same coordinates to the routines through local
// variables.
const P kP1{0, 0}, kP2{600, 0};

TEST(TangentCircle, ClothoidIntoTheCircleBothSides) {
    for (double side : {1.0, -1.0}) {
        // The centre is 210 from the line and the radius is 200, so the circle misses the line by
        // 10 and the clothoid bridges that gap.
        double p1x = 0, p1y = 0, p2x = 600, p2y = 0, rc = 200, ox = 300, oy = side * 210;
        double xx = 0, xy = 0, u1 = 0, u2 = 0, s[7] = {};
        ASSERT_EQ(TQ_JCL_R13(&p1x, &p1y, &p2x, &p2y, &rc, &ox, &oy, &xx, &xy, &u1, &u2, SP(s)), 0);
        expectOnLine(spiralStart(s), kP1, kP2, {1, 0}, "R13 start");
        // The line runs along +x, so a centre above it is on the left and the curve turns
        // counter-clockwise; below it, clockwise.
        expectOnCircleG2(spiralEnd(s), {ox, oy}, rc, side > 0 ? 1 : -1, "R13 end");
        EXPECT_NEAR(xx, s[3], 1e-12);
    }
}

TEST(TangentCircle, ClothoidArcClothoidForwardAndBackward) {
    for (int flag : {1, 2})
        for (double side : {1.0, -1.0}) {
            double p1x = 0, p1y = 0, p2x = 600, p2y = 0, ox = 300, oy = side * 260, rc = 120,
                   q = 200;
            int f = flag;
            double s1[7] = {}, s2[7] = {}, arc[6] = {};
            // Slot 2 is an input here: the clothoid lengths go in through the same arrays that
            // receive the answer.
            s1[2] = 60;
            s2[2] = 50;
            ASSERT_EQ(
                TQ_JCL_RA4(&p1x, &p1y, &p2x, &p2y, &ox, &oy, &rc, &q, &f, SP(s1), SP(s2), A6(arc)),
                0);
            const P dir = flag == 1 ? P{1, 0} : P{-1, 0};
            expectOnLine(spiralStart(s1), kP1, kP2, dir, "RA4 start");
            expectG2(spiralEnd(s1), arcStart(arc), "RA4 arc in");
            expectG2(arcEnd(arc), spiralStart(s2), "RA4 arc out");
            // Going forward with the centre above means a left turn. Going backward with the same
            // centre puts it on the right, so the sign flips when one of the two conditions
            // changes and stays when both do.
            const int sigma = (side > 0) == (flag == 1) ? 1 : -1;
            expectOnCircleG2(spiralEnd(s2), {ox, oy}, rc, sigma, "RA4 end");
            // The arc's radius is signed by its turning sense, while q is given as a plain size.
            EXPECT_NEAR(std::fabs(arc[4]), q, 1e-9);
        }
}

TEST(TangentCircle, ThreeClothoidChainsAndLists) {
    double p1x = 0, p1y = 0, p2x = 600, p2y = 0, ox = 300, oy = 420, rc = 120, q = 200;
    double m1 = 55, m2 = 45, m3 = 35, m4 = 25;
    // A record takes 27 values: three clothoids at offsets 0, 7 and 14, then the arc at 21. The
    // matching segment has 4 values for the straight piece between the second and third clothoids.
    std::vector<double> records(27 * 10, 0.0), segments(4 * 10, 0.0);
    int count = 0;
    // The lengths are passed in the order m2, m3, m4, m1. The checks below find m1 in the first
    // clothoid, m3 in the third and m4 as the length of the straight piece.
    ASSERT_EQ(TQ_JCL_RA3R(&p1x, &p1y, &p2x, &p2y, &ox, &oy, &rc, &q, records.data(),
                          segments.data(), &count, &m2, &m3, &m4, &m1),
              0);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        const double* r = records.data() + 27 * i;
        const double* seg = segments.data() + 4 * i;
        const End st = spiralStart(r);
        expectOnLine(st, kP1, kP2, st.dir, "RA3R start");
        expectG2(spiralEnd(r), arcStart(r + 21), "RA3R arc in");
        expectG2(arcEnd(r + 21), spiralStart(r + 7), "RA3R arc out");
        const End e2 = spiralEnd(r + 7), b3 = spiralStart(r + 14);
        EXPECT_NEAR(seg[0], e2.point.x, kTol);
        EXPECT_NEAR(seg[3], b3.point.y, kTol);
        EXPECT_NEAR(bicheck::norm(b3.point - e2.point), m4, kTol);
        EXPECT_NEAR(r[2], m1, 1e-12);
        EXPECT_NEAR(r[16], m3, 1e-12);
        const End e3 = spiralEnd(r + 14);
        expectOnCircleG2(e3, {ox, oy}, rc, e3.k > 0 ? 1 : -1, "RA3R end");
        // An S: the last clothoid turns against the arc.
        EXPECT_LT(e3.k * arcStart(r + 21).k, 0.0);
    }
    // A tangent too short for any placement.
    double shortX = 5;
    double s1[7] = {}, s2[7] = {}, s3[7] = {}, arc[6] = {};
    // The lengths are inputs in slot 2, so the check for untouched output looks at slot 0 instead.
    s1[2] = m1;
    s2[2] = m2;
    s3[2] = m3;
    const int code =
        TQ_JCL_RA3B(&p1x, &p1y, &shortX, &p2y, &ox, &oy, &rc, &q, SP(s1), SP(s2), SP(s3), A6(arc));
    EXPECT_TRUE(code == TQ_TRANSITION_TANGENT_TOO_SHORT || code == TQ_TRANSITION_NO_SOLUTION);
    EXPECT_EQ(arc[0], 0.0);
    EXPECT_EQ(s1[0], 0.0);
}

}  // namespace
