// Arcs tangent to a spiral and to a line or a circle, and spiral-arc-spiral
// transitions: every record is checked for its touch points, tangency and
// curvature.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "service_support.h"

using namespace constrtest;

namespace {

// Passed by address to the routines that return plain arcs, like their other arguments.
double tol = 1e-10;

// Output of the arc routines. A record is seven doubles: centre at 0 and 1, radius at 2, start at
// 3 and 4, end at 5 and 6. The start lies on the line or circle and the end on the spiral. The
// radius may carry a sign, so the checks take its magnitude.
struct Arcs {
    int result = -1;
    int count = 0;
    std::vector<double> rec = std::vector<double>(7 * TQ_CONSTR_ARC_RECORDS, 0.0);
    P centre(int i) const { return {rec[7 * i], rec[7 * i + 1]}; }
    double r(int i) const { return rec[7 * i + 2]; }
    P start(int i) const { return {rec[7 * i + 3], rec[7 * i + 4]}; }
    P end(int i) const { return {rec[7 * i + 5], rec[7 * i + 6]}; }
};

// The sign of r0 gives the turning side even though 1e20 stands for a straight; r1 counts by its
// magnitude. Curvature grows from 0 to 1/90 over 110, a total turn of 110 / 180, about 0.61 rad.
// The direction (1, 0.25) is deliberately not of unit length.
Spiral given() {
    Spiral s;
    s.r0 = -1e20;  // leaves a straight turning left
    s.r1 = 90;
    s.len = 110;
    s.bx = 20;
    s.by = -15;
    s.dx = 1;
    s.dy = 0.25;
    return s;
}

// The record's arc: both ends on its circle, the end touching the spiral.
void expectArcTouchesSpiral(const Arcs& a, int i, Spiral s) {
    const P c = a.centre(i);
    const double r = std::fabs(a.r(i));
    EXPECT_NEAR(std::hypot(a.start(i).x - c.x, a.start(i).y - c.y), r, kFact);
    EXPECT_NEAR(std::hypot(a.end(i).x - c.x, a.end(i).y - c.y), r, kFact);
    const P radial = sub(a.end(i), c);
    // The radius turned by a quarter turn is the circle's direction at the end point, which is
    // what the spiral's tangent is compared with.
    expectTouchesSpiral(s, a.end(i), {-radial.y, radial.x});
}

// The cross product with the unit direction u is a signed distance from the line. A start on the
// line, combined with a centre exactly one radius away from it, makes the start the foot of the
// perpendicular and hence the touch point. The centre may lie on either side.
void expectArcTouchesLine(const Arcs& a, int i, P pa, P pb) {
    const P u = unit(sub(pb, pa));
    EXPECT_NEAR(cross(u, sub(a.start(i), pa)), 0.0, kFact);
    EXPECT_NEAR(std::fabs(cross(u, sub(a.centre(i), pa))), std::fabs(a.r(i)), kFact);
}

void expectArcTouchesCircle(const Arcs& a, int i, P k, double kr) {
    EXPECT_NEAR(std::hypot(a.start(i).x - k.x, a.start(i).y - k.y), kr, kFact);
    const double d = std::hypot(a.centre(i).x - k.x, a.centre(i).y - k.y);
    const double r = std::fabs(a.r(i));
    // Two circles touch from outside when their centres are kr + r apart and from inside when they
    // are |kr - r| apart. For kr = 20 and r = 35 that is 55 or 15.
    EXPECT_TRUE(std::fabs(d - (kr + r)) < kFact || std::fabs(d - std::fabs(kr - r)) < kFact) << d;
}

// How many arcs of radius r the brute force finds: sign changes along the
// spiral of the condition on the centre at distance r from it.
template <class Condition>
int bruteCount(Spiral s, double r, Condition cond) {
    int n = 0;
    // The sign of rho puts the centre to the left (+) or right (-) of the spiral's direction, and
    // branch picks one of the caller's two tangency conditions, so four sweeps cover the
    // combinations.
    for (double rho : {r, -r})
        for (int branch : {0, 1}) {
            double prev = std::nan("");
            const int samples = 20000;
            for (int i = 0; i <= samples; ++i) {
                const Frame f = frameAt(s, s.len * i / samples);
                const P c{f.p.x - rho * f.t.y, f.p.y + rho * f.t.x};
                const double v = cond(c, branch);
                // The first sample has no predecessor and merely sets prev. A root counts when the
                // sign differs between neighbouring samples, 0.0055 apart on a spiral of length
                // 110; a touch without a change of sign, or two roots within one step, adds
                // nothing.
                if (i > 0 && (v > 0) != (prev > 0)) ++n;
                prev = v;
            }
        }
    return n;
}

}  // namespace

TEST(SpiralArcsRoutines, ArcsOfAGivenRadiusTouchTheLineAndTheSpiral) {
    const double radii[] = {25, 60, 140};
    for (double radius : radii) {
        SCOPED_TRACE(radius);
        Spiral s = given();
        P pa{0, 30}, pb{100, 10};
        Arcs a;
        a.result = TQ_JCL_CA3(&pa.x, &pa.y, &pb.x, &pb.y, SPIRAL_BLOCK7(s), &radius, &tol,
                              a.rec.data(), &a.count);
        EXPECT_EQ(a.result, 0);
        const P m = unit(sub(pb, pa));
        // The signed distance of the centre from the line must equal +radius or -radius, one
        // branch for either side of the line.
        const int expected = bruteCount(given(), radius, [&](P c, int branch) {
            return cross(m, sub(c, pa)) - (branch ? radius : -radius);
        });
        EXPECT_EQ(a.count, expected);
        // Without this, zero arcs on both sides would pass and the loop below would check nothing.
        EXPECT_GT(a.count, 0);
        for (int i = 0; i < a.count; ++i) {
            EXPECT_NEAR(std::fabs(a.r(i)), radius, kFact);
            expectArcTouchesSpiral(a, i, given());
            expectArcTouchesLine(a, i, pa, pb);
        }
    }
}

TEST(SpiralArcsRoutines, ArcsOfAGivenRadiusTouchTheCircleAndTheSpiral) {
    Spiral s = given();
    P k{90, 70};
    double kr = 20, radius = 35;
    Arcs a;
    a.result = TQ_JCS_CA4(&k.x, &k.y, &kr, SPIRAL_BLOCK7(s), &radius, &tol, a.rec.data(), &a.count);
    EXPECT_EQ(a.result, 0);
    // Branch 1 looks for outside contact at centre distance 55, branch 0 for inside contact at 15.
    const int expected = bruteCount(given(), radius, [&](P c, int branch) {
        return std::hypot(c.x - k.x, c.y - k.y) - (branch ? kr + radius : std::fabs(kr - radius));
    });
    EXPECT_EQ(a.count, expected);
    EXPECT_GT(a.count, 0);
    for (int i = 0; i < a.count; ++i) {
        expectArcTouchesSpiral(a, i, given());
        expectArcTouchesCircle(a, i, k, kr);
    }
}

TEST(SpiralArcsRoutines, AnArcThroughTheSpiralPointNearestQTouchesTheLine) {
    Spiral s = given();
    P pa{0, 60}, pb{100, 50}, q{70, 0};
    Arcs a;
    a.result = TQ_JCL_CA1(SPIRAL_BLOCK7(s), &pa.x, &pa.y, &pb.x, &pb.y, &q.x, &q.y, &tol,
                          a.rec.data(), &a.count);
    EXPECT_EQ(a.result, 0);
    // The centre lies on the spiral's normal at the touch point. Setting its distance from the
    // line equal to its distance from that point gives two solutions, one on either side of the
    // spiral.
    ASSERT_EQ(a.count, 2);
    const P touch = spiraltest::closest(given(), q);
    for (int i = 0; i < a.count; ++i) {
        EXPECT_NEAR(a.end(i).x, touch.x, kFact);
        EXPECT_NEAR(a.end(i).y, touch.y, kFact);
        expectArcTouchesSpiral(a, i, given());
        expectArcTouchesLine(a, i, pa, pb);
    }
}

TEST(SpiralArcsRoutines, NoArcWhenTheSpiralRunsAlongTheLineAtQ) {
    Spiral s = given();
    // The line is the spiral's own tangent at its base point, and q is that point. Every circle
    // touching the spiral there touches the line as well, so no particular arc is determined; the
    // expected answer is result 1 with no records.
    P pa{s.bx, s.by}, pb{s.bx + s.dx, s.by + s.dy}, q{s.bx, s.by};
    Arcs a;
    a.result = TQ_JCL_CA1(SPIRAL_BLOCK7(s), &pa.x, &pa.y, &pb.x, &pb.y, &q.x, &q.y, &tol,
                          a.rec.data(), &a.count);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.count, 0);
}

TEST(SpiralArcsRoutines, ArcsThroughTheSpiralPointNearestQTouchTheCircle) {
    const P circles[] = {{100, 90}, {60, 10}};
    // q merely selects a point of the spiral. It lies outside the first circle but inside the
    // second, whose centre is 10 away with radius 15.
    for (P k : circles) {
        Spiral s = given();
        P q{50, 10};
        double kr = 15;
        Arcs a;
        a.result =
            TQ_JCL_CA2(SPIRAL_BLOCK7(s), &q.x, &q.y, &k.x, &k.y, &kr, &tol, a.rec.data(), &a.count);
        EXPECT_EQ(a.result, 0);
        EXPECT_GE(a.count, 2);
        for (int i = 0; i < a.count; ++i) {
            expectArcTouchesSpiral(a, i, given());
            expectArcTouchesCircle(a, i, k, kr);
        }
    }
}

// ---- spiral-arc-spiral ----------------------------------------------------------

namespace {

// Output of the spiral-arc-spiral routines: two alternative answers with their flags, 0 meaning
// solved. A block holds the first spiral from 0, the second from 7, then arc centre, start and end
// from 14 to 19 and arc length at 20. The circle routine also fills 21 and 22. r is both input and
// output: a magnitude goes in and comes back signed by turning direction.
struct Sas {
    int result = -1;
    int f1 = -1, f2 = -1;
    double r = 0;
    std::vector<double> b1 = std::vector<double>(TQ_CONSTR_SAS_SOLUTION_C, 0.0);
    std::vector<double> b2 = std::vector<double>(TQ_CONSTR_SAS_SOLUTION_C, 0.0);
};

// The chain: the first spiral leaves the given one at the point nearest A
// with its direction and curvature; spiral, arc and spiral join with the
// same direction and radius.
void expectChain(const std::vector<double>& b, double r, Spiral g, P a) {
    const Spiral s1 = spiral7(b.data()), s2 = spiral7(b.data() + 7);
    const P dep = spiraltest::closest(g, a);
    const Frame fg = frameAt(g, spiraltest::distAtPoint(g, dep));
    const Frame f1a = frameAt(s1, 0), f1b = frameAt(s1, s1.len);
    EXPECT_NEAR(f1a.p.x, dep.x, kFact);
    EXPECT_NEAR(f1a.p.y, dep.y, kFact);
    EXPECT_NEAR(cross(f1a.t, fg.t), 0.0, kFact);
    // A zero cross product also accepts opposite directions, so the dot product rules out a chain
    // that leaves backwards.
    EXPECT_GT(dot(f1a.t, fg.t), 0.0);
    // On a straight the radius is a huge placeholder and a ratio would mean nothing. Elsewhere a
    // ratio of 1 compares the turning side as well as the size.
    if (std::fabs(fg.radius) < 1e19) {
        EXPECT_NEAR(f1a.radius / fg.radius, 1.0, kFact);
    }
    // The arc: centre, start at the first spiral's end, end at the second's
    // start, radius r (signed: positive clockwise), tangent at both.
    const P c{b[14], b[15]}, st{b[16], b[17]}, en{b[18], b[19]};
    EXPECT_NEAR(f1b.p.x, st.x, kFact);
    EXPECT_NEAR(f1b.p.y, st.y, kFact);
    EXPECT_NEAR(f1b.radius, r, 1e-7);
    // Equal end point, signed radius and centre of curvature together make the first spiral run
    // into the arc without a kink or a jump in curvature.
    EXPECT_NEAR(f1b.centre.x, c.x, 1e-7);
    EXPECT_NEAR(f1b.centre.y, c.y, 1e-7);
    const Frame f2a = frameAt(s2, 0);
    EXPECT_NEAR(f2a.p.x, en.x, kFact);
    EXPECT_NEAR(f2a.p.y, en.y, kFact);
    EXPECT_NEAR(std::hypot(en.x - c.x, en.y - c.y), std::fabs(r), kFact);
    EXPECT_NEAR(dot(f2a.t, unit(sub(en, c))), 0.0, kFact);
    EXPECT_NEAR(f2a.radius, r, 1e-7);
    // The arc's length as reported: the turning from start to end, r times.
    const double turn = std::atan2(cross(sub(st, c), sub(en, c)), dot(sub(st, c), sub(en, c)));
    // atan2 gives the counter-clockwise turning between -pi and pi, so it is negated for a
    // clockwise arc. A negative phi means that the arc covers more than half a turn: with r = -120
    // and turn = -1, phi becomes 5.283 and the length about 634.
    double phi = r > 0 ? -turn : turn;
    if (phi < 0) phi += 2 * M_PI;
    EXPECT_NEAR(b[20], std::fabs(r) * phi, 1e-7);
}

// Both answers of a routine: each is a chain from the given spiral at the
// point nearest A, and answer `which` has the fixed length c on spiral
// `which`; `check` adds the routine's own facts.
template <class Check>
void expectBothAnswers(const Sas& t, P a, double c, Check&& check) {
    int which = 0;
    for (const auto* b : {&t.b1, &t.b2}) {
        SCOPED_TRACE(which);
        expectChain(*b, t.r, given(), a);
        const Spiral s1 = spiral7(b->data()), s2 = spiral7(b->data() + 7);
        EXPECT_NEAR(which == 0 ? s1.len : s2.len, c, kFact);
        check(which, *b, s1, s2);
        ++which;
    }
}

}  // namespace

TEST(SpiralArcsRoutines, SpiralArcSpiralToALineEndsAlongTheLine) {
    Spiral s = given();
    P a{s.bx + 100, s.by + 40};
    P pb{200, 230}, pd{0, 230};
    double c = 40;
    Sas t;
    t.r = 120;
    t.result = TQ_JCL_CA5(SPIRAL_BLOCK7(s), &pb.x, &pb.y, &pd.x, &pd.y, &t.r, &a.x, &a.y, &c,
                          t.b1.data(), &t.f1, t.b2.data(), &t.f2);
    ASSERT_EQ(t.result, 0);
    EXPECT_EQ(t.r, -120);  // turning left, counter-clockwise
    // These are fatal checks because a block is worth reading only when its flag reports a
    // solution.
    ASSERT_EQ(t.f1, 0);
    ASSERT_EQ(t.f2, 0);
    expectBothAnswers(t, a, c,
                      [&](int, const std::vector<double>&, const Spiral&, const Spiral& s2) {
                          const Frame end = frameAt(s2, s2.len);
                          const P u = unit(sub(pd, pb));
                          // The end must lie on the infinite line through pb and pd, run parallel
                          // to it in either sense, and have lost its curvature, which shows as a
                          // radius of about 1e20.
                          EXPECT_NEAR(cross(u, sub(end.p, pb)), 0.0, kFact);
                          EXPECT_NEAR(cross(u, end.t), 0.0, kFact);
                          EXPECT_GE(std::fabs(end.radius), 1e19);
                      });
}

TEST(SpiralArcsRoutines, SpiralArcSpiralToACircleEndsOnItWithItsCurvature) {
    Spiral s = given();
    P a{s.bx + 100, s.by + 40};
    P k{16, 220};
    double kr = 40, c = 30;
    Sas t;
    t.r = 150;
    t.result = TQ_JCS_CA6(SPIRAL_BLOCK7(s), &k.x, &k.y, &kr, &t.r, &a.x, &a.y, &c, t.b1.data(),
                          &t.f1, t.b2.data(), &t.f2);
    ASSERT_EQ(t.result, 0);
    ASSERT_EQ(t.f1, 0);
    ASSERT_EQ(t.f2, 0);
    expectBothAnswers(
        t, a, c, [&](int which, const std::vector<double>& b, const Spiral& s1, const Spiral& s2) {
            // Entry 21 is the length the routine had to find: the second spiral's when c fixes the
            // first, and the first's when c fixes the second. Entry 22 is the length of the whole
            // chain.
            EXPECT_NEAR(b[21], which == 0 ? s2.len : s1.len, kFact);
            EXPECT_NEAR(b[22], s1.len + b[20] + s2.len, 1e-7);
            const Frame end = frameAt(s2, s2.len);
            EXPECT_NEAR(std::hypot(end.p.x - k.x, end.p.y - k.y), kr, kFact);
            // The last spiral's centre of curvature must coincide with the circle's centre, so the
            // two share curvature as well as tangent. The radius takes its sign from the arc,
            // since the chain keeps turning the same way.
            EXPECT_NEAR(end.centre.x, k.x, 1e-7);
            EXPECT_NEAR(end.centre.y, k.y, 1e-7);
            EXPECT_NEAR(end.radius, t.r > 0 ? kr : -kr, 1e-7);
        });
}

TEST(SpiralArcsRoutines, SpiralArcSpiralReportsAMissingSolutionByItsFlag) {
    // The circle lies outside the arc's circle and does not contain it: no
    // egg transition reaches it.
    Spiral s = given();
    P a{s.bx + 100, s.by + 40};
    P k{100, 2000};
    double kr = 40, c = 30;
    Sas t;
    t.r = 150;
    t.result = TQ_JCL_CA6(SPIRAL_BLOCK7(s), &k.x, &k.y, &kr, &t.r, &a.x, &a.y, &c, t.b1.data(),
                          &t.f1, t.b2.data(), &t.f2);
    // The call itself still returns 0; the absence of an answer is reported by the two flags, and
    // the arc length in the first block remains zero.
    EXPECT_EQ(t.result, 0);
    EXPECT_NE(t.f1, 0);
    EXPECT_NE(t.f2, 0);
    EXPECT_EQ(t.b1[20], 0.0);
}
