// Common tangents of two circles (exact counts), of a circle and a spiral,
// and of two spirals: each record touches both curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "service_support.h"

using namespace constrtest;

namespace {

struct Circle {
    double x, y, r;
};

// Holds one call's answer. A record is four doubles: the touch point on the first curve, then the
// one on the second, so record i begins at rec[4 * i]. The result starts at -1 so that a value not
// yet set cannot pass for the success code 0.
struct Tangents {
    int result = -1;
    int count = -1;
    std::vector<double> rec = std::vector<double>(4 * TQ_CONSTR_TANGENT_RECORDS, 0.0);
    P start(int i) const { return {rec[4 * i], rec[4 * i + 1]}; }
    P end(int i) const { return {rec[4 * i + 2], rec[4 * i + 3]}; }
};

double tol = 1e-10;

// Takes the circles by value because the routine wants addresses, while the case table is const.
// The records and the count come back together, and t.count is what bounds the valid part of rec.
Tangents circleCircle(Circle a, Circle b) {
    Tangents t;
    t.count = 0;
    t.result = TQ_JCL_RR4(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &tol, t.rec.data(), &t.count);
    return t;
}

void expectTouchesCircle(Circle c, P q, P dir) {
    EXPECT_NEAR(std::hypot(q.x - c.x, q.y - c.y), c.r, kFact);
    // Where two circles touch, the tangent at the touch point has equal start and end, so dir is
    // about zero and gives no angle to test. For radii 2 and 3 with centres 5 apart, both ends are
    // (2, 0), and the distance check above has to do.
    if (std::hypot(dir.x, dir.y) > kFact) {
        EXPECT_NEAR(dot(unit(dir), unit(sub(q, {c.x, c.y}))), 0.0, kFact);
    }
}

struct CircleCase {
    const char* name;
    Circle a, b;
    int expected;
};

// The expected count follows from the centre distance d against the sum and difference of the
// radii. Beyond the sum there are 4, at the sum 3, between the two 2, at the difference 1, and
// below it 0. The slanted case has d = hypot(4.8, 6.4) = 8 = 3 + 5, hence 3.
const CircleCase kCircleCases[] = {
    {"disjoint", {0, 0, 2}, {10, 0, 3}, 4},
    {"disjoint far from the origin", {512300.25, 6210400.5, 40}, {512500.25, 6210480.5, 25}, 4},
    {"touching outside", {0, 0, 2}, {5, 0, 3}, 3},
    {"touching outside, slanted", {1, 1, 3}, {1 + 4.8, 1 + 6.4, 5}, 3},
    {"overlapping", {0, 0, 2}, {3, 0, 3}, 2},
    {"equal and overlapping", {0, 0, 2}, {1, 0, 2}, 2},
    {"touching inside", {0, 0, 5}, {2, 0, 3}, 1},
    {"touching inside, the small one first", {2, 0, 3}, {0, 0, 5}, 1},
    {"nested", {0, 0, 5}, {1, 0, 2}, 0},
    {"concentric", {0, 0, 5}, {0, 0, 2}, 0},
};

}  // namespace

TEST(TangentsRoutines, TwoCirclesHaveExactlyTheirCommonTangents) {
    for (const auto& c : kCircleCases) {
        SCOPED_TRACE(c.name);
        const Tangents t = circleCircle(c.a, c.b);
        EXPECT_EQ(t.result, 0);
        // Stops the test on a wrong count, since the loops below index rec by t.count.
        ASSERT_EQ(t.count, c.expected);
        for (int i = 0; i < t.count; ++i) {
            const P dir = sub(t.end(i), t.start(i));
            expectTouchesCircle(c.a, t.start(i), dir);
            expectTouchesCircle(c.b, t.end(i), dir);
        }
        // The tangents are different lines.
        for (int i = 0; i < t.count; ++i)
            for (int j = i + 1; j < t.count; ++j)
                EXPECT_GT(std::hypot(t.start(i).x - t.start(j).x, t.start(i).y - t.start(j).y) +
                              std::hypot(t.end(i).x - t.end(j).x, t.end(i).y - t.end(j).y),
                          1e-6);
    }
}

// The centres are 2 = 5 - 3 apart, so the small circle touches the large one from inside at (5,
// 0).
TEST(TangentsRoutines, TheSingleTangentOfTouchingCirclesPassesThroughTheTouchPoint) {
    const Tangents t = circleCircle({0, 0, 5}, {2, 0, 3});
    ASSERT_EQ(t.count, 1);
    EXPECT_NEAR(t.start(0).x, 5.0, kFact);
    EXPECT_NEAR(t.start(0).y, 0.0, kFact);
}

namespace {

// A spiral turning left from a straight, and the point reflection of a
// spiral about m (which keeps any line through m).
Spiral leftSpiral() {
    Spiral s;
    s.r0 = -1e20;
    s.r1 = 80;
    s.len = 120;
    s.bx = 1000;
    s.by = 2000;
    s.dx = 0.6;
    s.dy = 0.8;
    return s;
}

// A point reflection is a half turn: the base point p goes to 2m - p and the direction flips,
// while radii and length stay because the turning side is kept.
Spiral reflected(Spiral s, P m) {
    s.bx = 2 * m.x - s.bx;
    s.by = 2 * m.y - s.by;
    s.dx = -s.dx;
    s.dy = -s.dy;
    return s;
}

// How many tangents of the circle the brute force finds: sign changes of the
// centre's distance from the spiral's tangent lines, less or plus r.
int bruteCircleSpiral(Circle c, Spiral s) {
    int n = 0;
    // The two signs cover tangents with the circle on one side of the line and on the other.
    for (double side : {1.0, -1.0}) {
        double prev = std::nan("");
        const int samples = 20000;
        for (int i = 0; i <= samples; ++i) {
            const Frame f = frameAt(s, s.len * i / samples);
            const double v = cross(f.t, sub({c.x, c.y}, f.p)) - side * c.r;
            // The first sample has no predecessor. Comparing NaN > 0 gives false, so without the i
            // > 0 test a positive first value would count as a crossing.
            if (i > 0 && (v > 0) != (prev > 0)) ++n;
            prev = v;
        }
    }
    return n;
}

}  // namespace

TEST(TangentsRoutines, CircleAndSpiralTangentsTouchBothAndMissNone) {
    const Spiral s = leftSpiral();
    const Frame f = frameAt(s, 70);
    // A circle touching the spiral's tangent line at 70, farther along it.
    const P n{-f.t.y, f.t.x};
    // In the first two cases the centre lies 150 along the tangent and exactly one radius off it,
    // 12 to one side and 30 to the other, so a common tangent is known to exist. The third is
    // placed without one in mind and relies on the brute force count.
    const Circle cases[] = {
        {f.p.x + 150 * f.t.x + 12 * n.x, f.p.y + 150 * f.t.y + 12 * n.y, 12},
        {f.p.x + 150 * f.t.x - 30 * n.x, f.p.y + 150 * f.t.y - 30 * n.y, 30},
        {s.bx - 60, s.by + 40, 7},
    };
    for (Circle c : cases) {
        Spiral copy = s;
        Tangents t;
        t.count = 0;
        t.result = TQ_JCL_RR2(&c.x, &c.y, &c.r, SPIRAL_BLOCK7(copy), &tol, t.rec.data(), &t.count);
        EXPECT_EQ(t.result, 0);
        EXPECT_EQ(t.count, bruteCircleSpiral(c, s));
        for (int i = 0; i < t.count; ++i) {
            const P dir = sub(t.end(i), t.start(i));
            expectTouchesCircle(c, t.start(i), dir);
            expectTouchesSpiral(s, t.end(i), dir);
        }
    }
}

TEST(TangentsRoutines, CircleAndSpiralTangentIncludesTheConstructedOne) {
    const Spiral s = leftSpiral();
    const Frame f = frameAt(s, 70);
    const P n{-f.t.y, f.t.x};
    Circle c{f.p.x + 150 * f.t.x + 12 * n.x, f.p.y + 150 * f.t.y + 12 * n.y, 12};
    Spiral copy = s;
    Tangents t;
    t.count = 0;
    TQ_JCL_RR2(&c.x, &c.y, &c.r, SPIRAL_BLOCK7(copy), &tol, t.rec.data(), &t.count);
    // The circle was built on the tangent at 70, so some record must end at f.p; the order of the
    // records is left open.
    bool found = false;
    for (int i = 0; i < t.count; ++i)
        found |= std::hypot(t.end(i).x - f.p.x, t.end(i).y - f.p.y) < 1e-7;
    EXPECT_TRUE(found);
}

TEST(TangentsRoutines, TwoSpiralsShareTheTangentOfAPointReflection) {
    const Spiral a = leftSpiral();
    for (double at : {30.0, 70.0, 110.0}) {
        SCOPED_TRACE(at);
        const Frame f = frameAt(a, at);
        // The tangent at f.p runs through m, so reflecting about m maps that line onto itself and
        // it touches both spirals. Its touch point on b is 2m - f.p, 400 away from f.p.
        const P m{f.p.x + 200 * f.t.x, f.p.y + 200 * f.t.y};
        const Spiral b = reflected(a, m);
        Spiral ca = a, cb = b;
        Tangents t;
        t.count = 0;
        t.result = TQ_JCL_RR3(SPIRAL_BLOCK7(ca), SPIRAL_BLOCK7(cb), &tol, t.rec.data(), &t.count);
        EXPECT_EQ(t.result, 0);
        // The construction guarantees one shared tangent but does not rule out others, so the
        // count has only a lower bound.
        ASSERT_GE(t.count, 1);
        bool found = false;
        for (int i = 0; i < t.count; ++i) {
            const P dir = sub(t.end(i), t.start(i));
            expectTouchesSpiral(a, t.start(i), dir);
            expectTouchesSpiral(b, t.end(i), dir);
            found |=
                std::hypot(t.start(i).x - f.p.x, t.start(i).y - f.p.y) < 1e-7 &&
                std::hypot(t.end(i).x - (2 * m.x - f.p.x), t.end(i).y - (2 * m.y - f.p.y)) < 1e-7;
        }
        EXPECT_TRUE(found);
    }
}

// A NaN radius must give a non-zero code and leave the count at 0.
TEST(TangentsRoutines, RefuseInputsThatAreNotNumbers) {
    Circle a{0, 0, std::nan("")}, b{10, 0, 2};
    Tangents t;
    t.count = 0;
    EXPECT_NE(TQ_JCL_RR4(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &tol, t.rec.data(), &t.count), 0);
    EXPECT_EQ(t.count, 0);
}
