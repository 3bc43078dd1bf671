// Closest points, feet, tangent points, intersections and polylines of the
// spiral routines: each answer is checked by the geometry it claims.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "spiral_support.h"

namespace {

using namespace spiraltest;

const double kPi = std::acos(-1.0);

Spiral transition(double off = 0.0) {
    Spiral s;
    s.r0 = kInf;  // from a straight, turning right to radius 150
    s.r1 = 150.0;
    s.len = 100.0;
    s.bx = 512000.0;
    s.by = 6100000.0;
    s.dx = 0.6;
    s.dy = 0.8;
    s.off = off;
    return s;
}

P add(P a, double x, double y) {
    return {a.x + x, a.y + y};
}

TEST(SpiralQuery, ClosestPointIsTheFootOrAnEnd) {
    Spiral s = transition(0.8);
    const double L = lengthOf(s);
    const P start = pointAt(s, 0.0), end = pointAt(s, L);
    const P queries[] = {add(start, 30, -10), add(start, -50, 7), add(end, 40, 5),
                         add(pointAt(s, 0.4 * L), 3, -4), add(start, 200, 200)};
    for (const P& q : queries) {
        const P c = closest(s, q);
        const double d = distAtPoint(s, c);
        // No sample of the curve is closer.
        for (int i = 0; i <= 400; ++i)
            EXPECT_LE(dist(q, c), dist(q, pointAt(s, L * i / 400.0)) + 1e-9);
        if (d > 1e-9 && d < L - 1e-9) {
            const P t = tangentAt(s, d);
            EXPECT_NEAR((c.x - q.x) * t.x + (c.y - q.y) * t.y, 0.0, 1e-8);
        }
    }
    // A point before the start projects onto the start.
    const P before = add(start, -0.6 * 10, -0.8 * 10);
    EXPECT_NEAR(dist(closest(s, before), start), 0.0, 1e-9);
    EXPECT_EQ(distAtPoint(s, before), 0.0);
}

TEST(SpiralQuery, FeetOfPerpendicularsAreOrthogonal) {
    // A long spiral that turns more than half a turn: a point inside has
    // several feet.
    Spiral s;
    s.r0 = -kInf;
    s.r1 = 20.0;
    s.len = 80.0;  // turns 2 rad
    const P q{10.0, 25.0};
    std::vector<double> pts(2 * TQ_SPIRAL_NORMAL_POINTS);
    P qq = q;
    const int n = TQ_JCL_F16(SPIRAL_BLOCK8(s), &qq.x, &qq.y, pts.data());
    ASSERT_GE(n, 1);
    // Count sign changes of (P - q).T on a fine sampling: the same number.
    int changes = 0;
    double prev = 0;
    for (int i = 0; i <= 4000; ++i) {
        const double d = s.len * i / 4000.0;
        const P p = pointAt(s, d), t = tangentAt(s, d);
        const double g = (p.x - q.x) * t.x + (p.y - q.y) * t.y;
        if (i > 0 && (g < 0) != (prev < 0)) ++changes;
        prev = g;
    }
    EXPECT_EQ(n, changes);
    for (int i = 0; i < n; ++i) {
        const P p{pts[2 * i], pts[2 * i + 1]};
        const P t = tangentAt(s, distAtPoint(s, p));
        EXPECT_NEAR((p.x - q.x) * t.x + (p.y - q.y) * t.y, 0.0, 1e-8);
        EXPECT_NEAR(gap(s, p), 0.0, 1e-9);
    }
}

TEST(SpiralQuery, TangentLinesPassThroughThePoint) {
    Spiral s = transition();
    const double L = lengthOf(s);
    // A point ahead of the end on the outer (left) side of the right turn.
    const P e = pointAt(s, L), te = tangentAt(s, L);
    const P q = add(e, 60 * te.x - 20 * te.y, 60 * te.y + 20 * te.x);
    std::vector<double> pts(2 * TQ_SPIRAL_TANGENT_POINTS);
    P qq = q;
    const int n = TQ_JCL_F14(SPIRAL_BLOCK8(s), &qq.x, &qq.y, pts.data());
    // As many as the sign changes of T x (q - P) along a fine sampling.
    int changes = 0;
    double prev = 0;
    for (int i = 0; i <= 4000; ++i) {
        const double d = L * i / 4000.0;
        const P p = pointAt(s, d), t = tangentAt(s, d);
        const double h = t.x * (q.y - p.y) - t.y * (q.x - p.x);
        if (i > 0 && (h < 0) != (prev < 0)) ++changes;
        prev = h;
    }
    ASSERT_GE(n, 1);
    EXPECT_EQ(n, changes);
    for (int i = 0; i < n; ++i) {
        const P p{pts[2 * i], pts[2 * i + 1]};
        const P t = tangentAt(s, distAtPoint(s, p));
        EXPECT_NEAR(t.x * (q.y - p.y) - t.y * (q.x - p.x), 0.0, 1e-7);
    }
    // From the inner side ahead of the end no tangent passes.
    P inner = add(e, 60 * te.x + 20 * te.y, 60 * te.y - 20 * te.x);
    EXPECT_EQ(TQ_JCL_F14(SPIRAL_BLOCK8(s), &inner.x, &inner.y, pts.data()), 0);
}

TEST(SpiralQuery, SegmentIntersectionsLieOnBothAndRespectTheSegment) {
    Spiral s = transition(-1.0);
    const double L = lengthOf(s);
    const P a = pointAt(s, 0.3 * L), b = pointAt(s, 0.8 * L);
    // A short segment in the middle of the chord through two points of the
    // curve: the line crosses twice, the segment itself not at all.
    const P mid{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
    P s0 = add(mid, -(b.x - a.x) * 0.25, -(b.y - a.y) * 0.25);
    P s1 = add(mid, (b.x - a.x) * 0.25, (b.y - a.y) * 0.25);
    P p1, p2;
    int f1 = -1, f2 = -1;
    const int rc = TQ_JCL_F9(SPIRAL_BLOCK8(s), &s0.x, &s0.y, &s1.x, &s1.y, &p1.x, &p1.y, &f1, &p2.x,
                             &p2.y, &f2);
    ASSERT_EQ(rc, 3);
    EXPECT_EQ(f1, 0);
    EXPECT_EQ(f2, 0);
    for (const P& p : {p1, p2}) {
        EXPECT_NEAR(gap(s, p), 0.0, 1e-9);
        const double ux = s1.x - s0.x, uy = s1.y - s0.y;
        EXPECT_NEAR((ux * (p.y - s0.y) - uy * (p.x - s0.x)) / std::hypot(ux, uy), 0.0, 1e-8);
    }
    // The points a and b themselves (to the conditioning of a line given
    // by two points at 6e6 coordinates).
    EXPECT_NEAR(dist(p1, a), 0.0, 1e-6);
    EXPECT_NEAR(dist(p2, b), 0.0, 1e-6);
    // The whole chord as the segment: both on it.
    P sa = add(a, -(b.x - a.x) * 0.1, -(b.y - a.y) * 0.1),
      sb = add(b, (b.x - a.x) * 0.1, (b.y - a.y) * 0.1);
    ASSERT_EQ(TQ_JCL_F9(SPIRAL_BLOCK8(s), &sa.x, &sa.y, &sb.x, &sb.y, &p1.x, &p1.y, &f1, &p2.x,
                        &p2.y, &f2),
              3);
    EXPECT_EQ(f1, 1);
    EXPECT_EQ(f2, 1);
    // The tangent line at a point touches: one point, code 2.
    const P c = pointAt(s, 0.5 * L), tc = tangentAt(s, 0.5 * L);
    P ta = add(c, -tc.x, -tc.y), tb = add(c, tc.x, tc.y);
    ASSERT_EQ(TQ_JCL_F9(SPIRAL_BLOCK8(s), &ta.x, &ta.y, &tb.x, &tb.y, &p1.x, &p1.y, &f1, &p2.x,
                        &p2.y, &f2),
              2);
    EXPECT_NEAR(dist(p1, c), 0.0, 1e-4);  // a touch is located to the square root of rounding
    // A line across the curve once.
    const P n{-tc.y, tc.x};
    P xa = add(c, -n.x * 5, -n.y * 5), xb = add(c, n.x * 5, n.y * 5);
    ASSERT_EQ(TQ_JCL_F9(SPIRAL_BLOCK8(s), &xa.x, &xa.y, &xb.x, &xb.y, &p1.x, &p1.y, &f1, &p2.x,
                        &p2.y, &f2),
              1);
    EXPECT_NEAR(dist(p1, c), 0.0, 1e-8);
    EXPECT_EQ(f1, 1);
    // A line far away.
    P fa = add(c, n.x * 500, n.y * 500), fb = add(fa, tc.x, tc.y);
    EXPECT_EQ(TQ_JCL_F9(SPIRAL_BLOCK8(s), &fa.x, &fa.y, &fb.x, &fb.y, &p1.x, &p1.y, &f1, &p2.x,
                        &p2.y, &f2),
              0);
}

TEST(SpiralQuery, CircleIntersectionsLieOnBothAndOnTheArc) {
    Spiral s = transition(0.5);
    const double L = lengthOf(s);
    const P c = pointAt(s, 0.5 * L);
    double cx = c.x + 3.0, cy = c.y - 1.0, r = 30.0;
    std::vector<double> rec(3 * TQ_SPIRAL_ARC_RECORDS);
    std::vector<int> on(TQ_SPIRAL_ARC_RECORDS);
    // The arc: a quarter from angle 0 counter-clockwise.
    double sx = cx + r, sy = cy, ex = cx, ey = cy + r;
    const int n =
        TQ_JCL_F10(SPIRAL_BLOCK8(s), &cx, &cy, &r, &sx, &sy, &ex, &ey, rec.data(), on.data());
    ASSERT_EQ(n, 2);
    for (int i = 0; i < n; ++i) {
        const P p{rec[3 * i], rec[3 * i + 1]};
        EXPECT_NEAR(dist(p, {cx, cy}), r, 1e-9);
        EXPECT_NEAR(gap(s, p), 0.0, 1e-9);
        EXPECT_NEAR(rec[3 * i + 2], distAtPoint(s, p), 1e-8);
        const double ang = std::atan2(p.y - cy, p.x - cx);
        EXPECT_EQ(on[i], (ang >= 0 && ang <= kPi / 2) ? 1 : 0);
    }
    // A closed circle: every crossing counts.
    ex = sx;
    ey = sy;
    ASSERT_EQ(TQ_JCL_F10(SPIRAL_BLOCK8(s), &cx, &cy, &r, &sx, &sy, &ex, &ey, rec.data(), on.data()),
              2);
    EXPECT_EQ(on[0] + on[1], 2);
}

TEST(SpiralQuery, SpiralIntersectionsLieOnBoth) {
    Spiral a = transition();
    Spiral b;
    b.r0 = -kInf;
    b.r1 = 60.0;
    b.len = 90.0;
    const P m = pointAt(a, 40.0);
    b.bx = m.x - 60.0;
    b.by = m.y + 10.0;
    b.dx = 1.0;
    b.dy = -0.2;
    b.off = 0.3;
    std::vector<double> rec(3 * 1000);
    int cap = 1000;
    const int n = TQ_JCL_F11(SPIRAL_BLOCK8(a), SPIRAL_BLOCK8(b), rec.data(), &cap);
    ASSERT_GE(n, 1);
    for (int i = 0; i < n; ++i) {
        const P p{rec[3 * i], rec[3 * i + 1]};
        EXPECT_NEAR(gap(a, p), 0.0, 1e-8);
        EXPECT_NEAR(gap(b, p), 0.0, 1e-8);
    }
    // Capacity is respected.
    int small = 0;
    EXPECT_EQ(TQ_JCL_F11(SPIRAL_BLOCK8(a), SPIRAL_BLOCK8(b), rec.data(), &small),
              TQ_SPIRAL_CAPACITY);
    // A spiral far away does not cross.
    Spiral far = b;
    far.bx += 1e4;
    EXPECT_EQ(TQ_JCL_F11(SPIRAL_BLOCK8(a), SPIRAL_BLOCK8(far), rec.data(), &cap), 0);
}

TEST(SpiralQuery, ASpiralDoesNotCrossItselfOrItsReverse) {
    Spiral a = transition(0.5);
    std::vector<double> rec(3 * 1000);
    int cap = 1000;
    EXPECT_EQ(TQ_JCL_F11(SPIRAL_BLOCK8(a), SPIRAL_BLOCK8(a), rec.data(), &cap), 0);
    Spiral r = reversed(a);
    EXPECT_EQ(TQ_JCL_F11(SPIRAL_BLOCK8(a), SPIRAL_BLOCK8(r), rec.data(), &cap), 0);
}

TEST(SpiralQuery, SpiralCrossingItsMirrorAtKnownPoints) {
    // A spiral and its mirror image in the x axis, shifted so that they
    // cross on the axis at a known point.
    Spiral a;
    a.r0 = -kInf;
    a.r1 = 100.0;
    a.len = 60.0;
    a.dx = std::cos(-0.2);
    a.dy = std::sin(-0.2);
    a.by = 5.0;
    Spiral b = a;
    b.r0 = kInf;
    b.by = -5.0;
    b.dy = -a.dy;
    std::vector<double> rec(3 * 10);
    int cap = 10;
    const int n = TQ_JCL_F11(SPIRAL_BLOCK8(a), SPIRAL_BLOCK8(b), rec.data(), &cap);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(rec[1], 0.0, 1e-9);  // on the axis of symmetry
    EXPECT_NEAR(pointAt(a, rec[2]).y, 0.0, 1e-9);
}

TEST(SpiralQuery, PolylineStepsAndRadii) {
    Spiral s = transition(2.0);
    const double L = lengthOf(s);
    double step = L / 10;
    int cap = static_cast<int>(L / step * 10 + 1000), count = 0;
    std::vector<double> rec(3 * cap);
    ASSERT_EQ(TQ_JCL_F0A(SPIRAL_BLOCK8(s), &step, rec.data(), &count, &cap), 0);
    ASSERT_EQ(count, 11);
    for (int i = 0; i < count; ++i) {
        const P p{rec[3 * i], rec[3 * i + 1]};
        EXPECT_NEAR(dist(p, pointAt(s, i * L / 10)), 0.0, 1e-9);
        // The radius of each piece is the radius at its middle.
        const double expect = (i + 1 < count) ? radiusAt(s, (i + 0.5) * L / 10) : radiusAt(s, L);
        EXPECT_NEAR(rec[3 * i + 2], expect, 1e-9 * std::fabs(expect));
        EXPECT_GT(rec[3 * i + 2], 0.0);  // turns right
    }
    // A step longer than the spiral gives its two ends.
    step = 10 * L;
    ASSERT_EQ(TQ_JCL_F0A(SPIRAL_BLOCK8(s), &step, rec.data(), &count, &cap), 0);
    EXPECT_EQ(count, 2);
    // Bad steps and small buffers are refused without writing past them.
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        step = bad;
        EXPECT_EQ(TQ_JCL_F0A(SPIRAL_BLOCK8(s), &step, rec.data(), &count, &cap),
                  TQ_SPIRAL_BAD_ARGUMENT);
        EXPECT_EQ(count, 0);
    }
    step = L / 100;
    int tiny = 5;
    EXPECT_EQ(TQ_JCL_F0A(SPIRAL_BLOCK8(s), &step, rec.data(), &count, &tiny), TQ_SPIRAL_CAPACITY);
}

TEST(SpiralQuery, DistanceAtRadiusOnOffsetCurves) {
    Spiral s = transition(3.0);  // right turn, offset to the right (inside)
    // The offset curve's radius is the base radius less 3.
    double r = 297.0, d = -1;  // base radius 300: base distance 50
    ASSERT_EQ(TQ_JCL_F13(SPIRAL_BLOCK8(s), &r, &d), 0);
    EXPECT_NEAR(radiusAt(s, d), 297.0, 1e-8);
    r = 100.0;  // tighter than the end
    EXPECT_EQ(TQ_JCL_F13(SPIRAL_BLOCK8(s), &r, &d), TQ_SPIRAL_NO_SOLUTION);
    r = kInf;
    ASSERT_EQ(TQ_JCL_F13(SPIRAL_BLOCK8(s), &r, &d), 0);
    EXPECT_EQ(d, 0.0);
}

}  // namespace
