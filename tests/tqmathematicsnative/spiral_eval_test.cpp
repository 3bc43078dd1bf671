// Evaluation routines of the spiral family against closed-form facts.
#include <gtest/gtest.h>

#include <cmath>

#include "tqmathematicsnative/clothoidcore.h"
#include "spiral_support.h"

namespace {

using namespace spiraltest;

const double kPiEval = std::acos(-1.0);

// A clothoid leaving a straight at the origin along x, turning left, with
// parameter A, reaches radius R after A^2 / R; its points are
// A sqrt(pi) (C, S)(l / (A sqrt(pi))).
TEST(SpiralEval, FromStraightFollowsTheFresnelForm) {
    for (double A : {50.0, 200.0, 1000.0}) {
        const double R = 300.0;
        Spiral s;
        s.r0 = -kInf;  // turns left
        s.r1 = R;
        s.len = A * A / R;
        for (double f : {0.0, 0.1, 0.5, 0.9, 1.0}) {
            const double l = f * s.len;
            double c, sn;
            tqclothoid::fresnel(l / (A * std::sqrt(kPiEval)), c, sn);
            const P p = pointAt(s, l);
            EXPECT_NEAR(p.x, A * std::sqrt(kPiEval) * c, 1e-10 * s.len);
            EXPECT_NEAR(p.y, A * std::sqrt(kPiEval) * sn, 1e-10 * s.len);
        }
        // The radius A^2 / l, negative for a left turn.
        EXPECT_NEAR(radiusAt(s, s.len), -R, 1e-9 * R);
        EXPECT_NEAR(radiusAt(s, 0.25 * s.len), -4 * R, 1e-9 * R);
        EXPECT_EQ(radiusAt(s, 0.0), -kInf);
        double r = R, d = -1;
        ASSERT_EQ(TQ_JCL_F13(SPIRAL_BLOCK8(s), &r, &d), 0);
        EXPECT_NEAR(d, A * A / R, 1e-9 * s.len);
    }
}

struct Shape {
    double r0, r1, len;
};

// Right and left turns, tightening and widening, from straights and arcs.
const Shape kShapes[] = {
    {kInf, 250.0, 120.0},  {-kInf, 250.0, 120.0}, {400.0, 150.0, 90.0},
    {-150.0, 400.0, 90.0}, {2000.0, 1e5, 300.0},  {-30.0, 20.0, 40.0},
};

// A spiral of the shape, at the default place and direction.
Spiral spiralOf(const Shape& sh) {
    Spiral s;
    s.r0 = sh.r0;
    s.r1 = sh.r1;
    s.len = sh.len;
    return s;
}

TEST(SpiralEval, CurvatureIsLinearInTheDistance) {
    for (const Shape& sh : kShapes) {
        Spiral s = spiralOf(sh);
        const double side = sh.r0 > 0 ? 1.0 : -1.0;
        const double k0 = std::fabs(sh.r0) >= kInf ? 0.0 : 1.0 / std::fabs(sh.r0);
        const double k1 = 1.0 / sh.r1;
        for (double f : {0.0, 0.2, 0.5, 0.77, 1.0}) {
            const double r = radiusAt(s, f * s.len);
            const double k = k0 + f * (k1 - k0);
            if (k == 0.0) continue;
            EXPECT_NEAR(r, side / k, 1e-10 * std::fabs(1.0 / k)) << sh.r0 << " " << f;
        }
    }
}

TEST(SpiralEval, TangentTurnsByTheIntegralOfCurvature) {
    for (const Shape& sh : kShapes) {
        Spiral s = spiralOf(sh);
        s.dx = 0.6;
        s.dy = 0.8;
        const double side = sh.r0 > 0 ? 1.0 : -1.0;
        const double k0 = std::fabs(sh.r0) >= kInf ? 0.0 : 1.0 / std::fabs(sh.r0);
        const double k1 = 1.0 / sh.r1;
        const double turn = -side * 0.5 * (k0 + k1) * sh.len;  // counter-clockwise
        const P t = tangentAt(s, sh.len);
        const double a0 = std::atan2(0.8, 0.6);
        EXPECT_NEAR(t.x, std::cos(a0 + turn), 1e-12);
        EXPECT_NEAR(t.y, std::sin(a0 + turn), 1e-12);
        // The tangent is the derivative of the position.
        const double d = 0.4 * sh.len, h = 1e-4;
        const P a = pointAt(s, d - h), b = pointAt(s, d + h);
        const P tm = tangentAt(s, d);
        EXPECT_NEAR((b.x - a.x) / (2 * h), tm.x, 1e-8);
        EXPECT_NEAR((b.y - a.y) / (2 * h), tm.y, 1e-8);
    }
}

TEST(SpiralEval, ArcPiecesLieOnTheirCircle) {
    Spiral s;
    s.r0 = 80.0;  // right turn, constant radius
    s.r1 = 80.0;
    s.len = 200.0;
    double px, py, r, cx, cy, d = 10.0;
    ASSERT_EQ(TQ_JCL_F5A(SPIRAL_BLOCK8(s), &d, &px, &py, &r, &cx, &cy), 0);
    EXPECT_NEAR(cx, 0.0, 1e-12);
    EXPECT_NEAR(cy, -80.0, 1e-12);
    for (double f : {0.0, 0.3, 0.6, 1.0}) {
        const P p = pointAt(s, f * s.len);
        EXPECT_NEAR(dist(p, {0.0, -80.0}), 80.0, 1e-11);
    }
}

TEST(SpiralEval, CentreOfCurvatureLiesOneRadiusAlongTheNormal) {
    Spiral s;
    s.r0 = -kInf;
    s.r1 = 120.0;
    s.len = 75.0;
    s.bx = 3e6;
    s.by = -7e6;
    s.dx = -1.0;
    s.dy = 2.0;
    double d = 50.0, px, py, r, cx, cy;
    ASSERT_EQ(TQ_JCL_F5A(SPIRAL_BLOCK8(s), &d, &px, &py, &r, &cx, &cy), 0);
    const P t = tangentAt(s, d);
    // Left turn: the centre lies to the left at |r|.
    EXPECT_NEAR(cx - px, -t.y * std::fabs(r), 1e-8);
    EXPECT_NEAR(cy - py, t.x * std::fabs(r), 1e-8);
    d = 0.0;  // on the straight: no centre
    EXPECT_EQ(TQ_JCL_F5A(SPIRAL_BLOCK8(s), &d, &px, &py, &r, &cx, &cy), TQ_SPIRAL_NO_SOLUTION);
    EXPECT_EQ(cx, -1e20);
    EXPECT_EQ(std::fabs(r), kInf);
}

TEST(SpiralEval, FarBasePointsLoseNoAccuracy) {
    Spiral near;
    near.r0 = kInf;
    near.r1 = 350.0;
    near.len = 140.0;
    near.dx = 0.3;
    near.dy = -0.7;
    near.off = 1.75;
    Spiral far = near;
    far.bx = 6543210.125;
    far.by = 7654321.5;
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
        const double d = f * lengthOf(near);
        const P a = pointAt(near, d), b = pointAt(far, d);
        // Coordinates of 7e6 carry about 1e-9 of rounding.
        EXPECT_NEAR(b.x - far.bx, a.x, 2e-9);
        EXPECT_NEAR(b.y - far.by, a.y, 2e-9);
        EXPECT_NEAR(distAtPoint(far, b), d, 1e-8);
    }
}

TEST(SpiralEval, ReversingTwiceGivesTheOriginal) {
    for (const Shape& sh : kShapes) {
        Spiral s = spiralOf(sh);
        s.bx = 1000.5;
        s.by = -20.25;
        s.dx = 0.28;
        s.dy = 0.96;
        s.off = 2.5;
        int code = -1;
        const Spiral r = reversed(s, &code);
        ASSERT_EQ(code, 0);
        // Same curve, other way: its start is our end, its end our start.
        const double L = lengthOf(s);
        EXPECT_NEAR(lengthOf(r), L, 1e-10 * L);
        EXPECT_NEAR(dist(pointAt(r, 0.0), pointAt(s, L)), 0.0, 1e-9);
        EXPECT_NEAR(dist(pointAt(r, L), pointAt(s, 0.0)), 0.0, 1e-9);
        EXPECT_NEAR(dist(pointAt(r, 0.3 * L), pointAt(s, 0.7 * L)), 0.0, 1e-9);
        const P ta = tangentAt(r, 0.3 * L), tb = tangentAt(s, 0.7 * L);
        EXPECT_NEAR(ta.x, -tb.x, 1e-12);
        EXPECT_NEAR(ta.y, -tb.y, 1e-12);
        EXPECT_NEAR(radiusAt(r, 0.3 * L), -radiusAt(s, 0.7 * L),
                    1e-9 * std::fabs(radiusAt(s, 0.7 * L)));
        const Spiral o = reversed(r);
        EXPECT_EQ(o.r0, s.r0);
        EXPECT_EQ(o.r1, s.r1);
        EXPECT_EQ(o.len, s.len);
        EXPECT_EQ(o.off, s.off);
        EXPECT_NEAR(o.bx, s.bx, 1e-10);
        EXPECT_NEAR(o.by, s.by, 1e-10);
        EXPECT_NEAR(o.dx, s.dx, 1e-14);
        EXPECT_NEAR(o.dy, s.dy, 1e-14);
    }
}

TEST(SpiralEval, ReversalReportsTheOffsetUnchanged) {
    Spiral s;
    s.r0 = 500.0;
    s.r1 = 200.0;
    s.len = 60.0;
    s.off = -3.0;
    Spiral r;
    ASSERT_EQ(TQ_JCL_F1A(SPIRAL_BLOCK8(s), SPIRAL_BLOCK8(r)), 0);
    EXPECT_EQ(r.off, -3.0);
    EXPECT_EQ(r.r0, -200.0);  // turned left when run backwards
    EXPECT_NEAR(r.r1, 500.0, 1e-9);
}

TEST(SpiralEval, OffsetCurvesStayAtTheirOffset) {
    for (double off : {-6.0, -0.5, 0.5, 4.0}) {
        Spiral s;
        s.r0 = 600.0;
        s.r1 = 90.0;
        s.len = 110.0;
        s.bx = 250.0;
        s.by = 40.0;
        s.dx = 0.0;
        s.dy = 1.0;
        s.off = off;
        Spiral base = s;
        base.off = 0.0;
        const double L = lengthOf(s);
        // The offset length: L - offset * (right turning).
        const double turn = 0.5 * (1 / 600.0 + 1 / 90.0) * 110.0;
        EXPECT_NEAR(L, 110.0 - off * turn, 1e-11);
        for (double f : {0.0, 0.2, 0.5, 0.8, 1.0}) {
            const P p = pointAt(s, f * L);
            EXPECT_NEAR(gap(base, p), std::fabs(off), 1e-9);
            // Positive offsets lie to the right of the direction of travel.
            const P q = closest(base, p);
            const double bd = distAtPoint(base, q);
            const P t = tangentAt(base, bd);
            const double side = t.x * (p.y - q.y) - t.y * (p.x - q.x);
            EXPECT_LT(side * off, 0.0);
            // Radii of the offset curve are the base radius less the offset.
            EXPECT_NEAR(radiusAt(s, f * L), radiusAt(base, bd) - off, 1e-8 * radiusAt(base, bd));
        }
        // The length of a fine polyline converges to the offset length.
        std::vector<double> rec(3 * 4001);
        int count = 0, cap = 4001;
        double step = L / 4000;
        ASSERT_EQ(TQ_JCL_F0A(SPIRAL_BLOCK8(s), &step, rec.data(), &count, &cap), 0);
        double sum = 0;
        for (int i = 1; i < count; ++i)
            sum += std::hypot(rec[3 * i] - rec[3 * i - 3], rec[3 * i + 1] - rec[3 * i - 2]);
        EXPECT_NEAR(sum, L, 1e-6);
    }
}

TEST(SpiralEval, DistanceRoundTripsThroughThePoint) {
    for (const Shape& sh : kShapes) {
        for (double off : {0.0, 1.5}) {
            Spiral s = spiralOf(sh);
            s.bx = -1234567.0;
            s.by = 2345678.0;
            s.dx = -0.8;
            s.dy = 0.6;
            s.off = off;
            const double L = lengthOf(s);
            for (double f : {0.0, 0.01, 0.33, 0.5, 0.99, 1.0}) {
                const double d = f * L;
                EXPECT_NEAR(distAtPoint(s, pointAt(s, d)), d, 1e-8)
                    << sh.r0 << " " << off << " " << f;
            }
        }
    }
}

TEST(SpiralEval, LengthIsTheBaseLengthWithoutOffset) {
    Spiral s;
    s.r0 = 100.0;
    s.r1 = 50.0;
    s.len = 33.0;
    EXPECT_EQ(lengthOf(s), 33.0);
}

struct InvalidCase {
    const char* what;
    Spiral s;
};

TEST(SpiralEval, InvalidBlocksAreRefused) {
    const double nan = std::nan("");
    Spiral ok;
    ok.r0 = 100;
    ok.r1 = 50;
    ok.len = 20;
    std::vector<InvalidCase> cases;
    auto add = [&](const char* w, auto change) {
        Spiral s = ok;
        change(s);
        cases.push_back({w, s});
    };
    add("zero length", [](Spiral& s) { s.len = 0; });
    add("negative length", [](Spiral& s) { s.len = -5; });
    add("zero start radius", [](Spiral& s) { s.r0 = 0; });
    add("zero end radius", [](Spiral& s) { s.r1 = 0; });
    add("zero direction", [](Spiral& s) { s.dx = s.dy = 0; });
    add("nan base", [&](Spiral& s) { s.bx = nan; });
    add("infinite length", [](Spiral& s) { s.len = INFINITY; });
    add("offset past the centre", [](Spiral& s) { s.off = 60; });  // right turn, radius 50
    add("huge turning", [](Spiral& s) { s.len = 1e6; });
    for (auto& c : cases) {
        EXPECT_EQ(TQ_JCL_F15(SPIRAL_BLOCK8(c.s)), TQ_SPIRAL_INVALID) << c.what;
        int code = 0;
        pointAt(c.s, 1.0, &code);
        EXPECT_EQ(code, TQ_SPIRAL_INVALID) << c.what;
    }
    EXPECT_EQ(TQ_JCL_F15(SPIRAL_BLOCK8(ok)), 0);
    Spiral left = ok;
    left.off = -60;  // the outer side of a right turn is fine
    EXPECT_EQ(TQ_JCL_F15(SPIRAL_BLOCK8(left)), 0);
    Spiral negEnd = ok;
    negEnd.r1 = -50;  // read as its magnitude
    EXPECT_EQ(TQ_JCL_F15(SPIRAL_BLOCK8(negEnd)), 0);
    EXPECT_NEAR(radiusAt(negEnd, 20.0), 50.0, 1e-9);
}

TEST(SpiralEval, TangentIntersectionLiesOnBothEndTangents) {
    Spiral s;
    s.r0 = kInf;
    s.r1 = 200;
    s.len = 100;
    s.bx = 10;
    s.by = 20;
    s.dx = 1;
    s.dy = 1;
    s.off = 1.0;
    P x;
    ASSERT_EQ(TQ_JCL_F2A(SPIRAL_BLOCK8(s), &x.x, &x.y), 0);
    const double L = lengthOf(s);
    for (double d : {0.0, L}) {
        const P p = pointAt(s, d), t = tangentAt(s, d);
        EXPECT_NEAR((x.x - p.x) * t.y - (x.y - p.y) * t.x, 0.0, 1e-9);
    }
    // For a clothoid from a straight the crossing lies at L/2 + L^3/(... ) from
    // the start along the straight: at least half the length, less than all of it.
    Spiral b = s;
    b.off = 0;
    ASSERT_EQ(TQ_JCL_F2A(SPIRAL_BLOCK8(b), &x.x, &x.y), 0);
    const double along = dist(x, {10, 20});
    EXPECT_GT(along, 50.0);
    EXPECT_LT(along, 100.0);
    Spiral arc;
    arc.r0 = 10;
    arc.r1 = 10;
    arc.len = 10 * kPiEval;  // half circle: parallel end tangents
    EXPECT_EQ(TQ_JCL_F2A(SPIRAL_BLOCK8(arc), &x.x, &x.y), TQ_SPIRAL_NO_SOLUTION);
}

}  // namespace
