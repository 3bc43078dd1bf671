// Circle-circle arcs of the numeric library: every answer touches both
// circles, meets its condition, and the counts agree with closed forms or
// with an independent scan.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arcs_support.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

constexpr double kTouch = 1e-9;  // tangency, relative to the configuration's size
double kTol = 1e-10;             // what the mathematics module passes

using arcstest::ccwAngle;
using arcstest::dist;
using arcstest::P;
using arcstest::Records;

struct Circle {
    P c;
    double r;
};

double size(const Circle& a, const Circle& b) {
    return dist(a.c, b.c) + a.r + b.r;
}

// The distance of the centres equals the sum or the difference of the radii.
bool touches(P o, double rho, const Circle& k, double tol) {
    const double d = dist(o, k.c);
    return std::abs(d - (rho + k.r)) <= tol || std::abs(d - std::abs(rho - k.r)) <= tol;
}

void expectTouchesBoth(const Records& rec, int n, const Circle& c1, const Circle& c2) {
    const double tol = kTouch * size(c1, c2);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const double rho = std::abs(rec.r(i));
        EXPECT_TRUE(touches(rec.o(i), rho, c1, tol));
        EXPECT_TRUE(touches(rec.o(i), rho, c2, tol));
        // The start lies on the first circle, the end on the second, both on the arc's circle.
        EXPECT_NEAR(dist(rec.t1(i), c1.c), c1.r, tol);
        EXPECT_NEAR(dist(rec.t2(i), c2.c), c2.r, tol);
        EXPECT_NEAR(dist(rec.t1(i), rec.o(i)), rho, tol);
        EXPECT_NEAR(dist(rec.t2(i), rec.o(i)), rho, tol);
    }
}

struct Config {
    const char* what;
    Circle c1, c2;
};
const Config kConfigs[] = {
    {"apart", {{0, 0}, 10}, {{50, 0}, 10}},
    {"apart, unequal", {{3, -4}, 7}, {{40, 25}, 15}},
    {"overlapping", {{0, 0}, 20}, {{25, 5}, 12}},
    {"one inside the other", {{0, 0}, 50}, {{10, 5}, 8}},
    {"far apart", {{1000, 2000}, 300}, {{2400, 1500}, 450}},
};

int byRadius(Circle c1, Circle c2, double radius, Records& rec) {
    return TQ_JCL_OK1(&c1.c.x, &c1.c.y, &c1.r, &c2.c.x, &c2.c.y, &c2.r, &radius, rec.buf.data(),
                      &kTol);
}

TEST(CircleArcs, RadiusAnswersTouchBothCirclesAsMinorArcs) {
    for (const Config& cfg : kConfigs) {
        SCOPED_TRACE(cfg.what);
        for (double radius : {3.0, 17.0, 60.0, 400.0}) {
            SCOPED_TRACE(radius);
            Records rec;
            const int n = byRadius(cfg.c1, cfg.c2, radius, rec);
            ASSERT_GE(n, 0);
            expectTouchesBoth(rec, n, cfg.c1, cfg.c2);
            for (int i = 0; i < n; ++i) {
                EXPECT_NEAR(std::abs(rec.r(i)), radius, 1e-12 * radius);
                EXPECT_LE(rec.sweep(i), M_PI + 1e-12);
            }
            EXPECT_EQ(rec.buf[7 * n + 2], 0);  // nothing past the count

            Records old;
            Circle a = cfg.c1, b = cfg.c2;
            EXPECT_EQ(
                TQ_J_OKR3R(&radius, &a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, old.buf.data()), n);
            EXPECT_EQ(old.buf, rec.buf);
        }
    }
}

TEST(CircleArcs, RadiusCountsFollowTheTriangleInequality) {
    // Circles of radius 10 with centres 50 apart and a fillet of radius 30:
    // outside-outside (40, 40), outside-inside (40, 20) and inside-outside
    // (20, 40) reach across 50 twice each; inside-inside (20, 20) does not.
    const Circle c1{{0, 0}, 10}, c2{{50, 0}, 10};
    Records rec;
    ASSERT_EQ(byRadius(c1, c2, 30, rec), 6);
    // The outside-outside centres stand on the perpendicular bisector at height √(40² - 25²).
    int onBisector = 0;
    for (int i = 0; i < 6; ++i) {
        if (std::abs(rec.o(i).x - 25) < 1e-9) {
            EXPECT_NEAR(std::abs(rec.o(i).y), std::sqrt(975.0), 1e-9);
            ++onBisector;
        }
    }
    EXPECT_EQ(onBisector, 2);
    // Radius 15: outside-outside (25, 25) meet once, at (25, 0); the other
    // kinds (25, 5), (5, 25), (5, 5) fall short of 50.
    Records one;
    ASSERT_EQ(byRadius(c1, c2, 15, one), 1);
    EXPECT_NEAR(one.o(0).x, 25, 1e-9);
    EXPECT_NEAR(one.o(0).y, 0, 1e-6);
}

TEST(CircleArcs, NoAnswerForBadInput) {
    Records rec;
    EXPECT_EQ(byRadius({{0, 0}, 10}, {{50, 0}, 10}, 0, rec), 0);
    EXPECT_EQ(byRadius({{0, 0}, 10}, {{50, 0}, 10}, -5, rec), 0);
    EXPECT_EQ(byRadius({{0, 0}, 10}, {{50, 0}, 10}, std::nan(""), rec), 0);
    EXPECT_EQ(byRadius({{0, 0}, -10}, {{50, 0}, 10}, 5, rec), 0);
    EXPECT_EQ(byRadius({{0, 0}, 10}, {{0, 0}, 20}, 5, rec), 0);  // concentric
    for (double v : rec.buf) ASSERT_EQ(v, 0);
}

// An independent count of the circles through p touching both circles:
// circles touching c1 at angle θ through p form a one-parameter family;
// count the sign changes of their distance from touching c2.
int scanThroughPoint(const Circle& c1, const Circle& c2, P p) {
    const int n = 200000;
    struct Sample {
        double g[2];  // distance from touching c2 from outside, from inside
        bool pole;    // which side of the family's pass through a straight line
    };
    auto sample = [&](double th) {
        const P u{std::cos(th), std::sin(th)};
        const P f{c1.c.x + c1.r * u.x, c1.c.y + c1.r * u.y};
        const P w{f.x - p.x, f.y - p.y};
        const double den = u.x * w.x + u.y * w.y;
        const double t = -(w.x * w.x + w.y * w.y) / (2 * den);
        const P o{f.x + t * u.x, f.y + t * u.y};
        const double d = dist(o, c2.c);
        return Sample{{d - (std::abs(t) + c2.r), d - std::abs(std::abs(t) - c2.r)}, den > 0};
    };
    int changes = 0;
    Sample prev = sample(M_PI / n);  // half a step off: no sample on a pole
    for (int i = 1; i <= n; ++i) {
        const Sample cur = sample(2 * M_PI * (i + 0.5) / n);
        // A change across the straight line (the centre through infinity) is no root.
        if (cur.pole == prev.pole) {
            for (int kind = 0; kind < 2; ++kind)
                if ((prev.g[kind] < 0) != (cur.g[kind] < 0)) ++changes;
        }
        prev = cur;
    }
    return changes;
}

TEST(CircleArcs, ArcsThroughAPointTouchBothAndHoldThePoint) {
    const P points[] = {{25, 30}, {-12, 3}, {60, -40}, {20, 2}};
    for (const Config& cfg : kConfigs) {
        SCOPED_TRACE(cfg.what);
        for (P p : points) {
            SCOPED_TRACE(p.x);
            Records rec;
            int count = -1, capacity = TQ_ARC_RECORDS_DEFAULT;
            Circle a = cfg.c1, b = cfg.c2;
            TQ_JCL_OK4(&a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, &p.x, &p.y, rec.buf.data(),
                       &count, &capacity, &kTol);
            ASSERT_GE(count, 0);
            EXPECT_LE(count, 4);
            expectTouchesBoth(rec, count, cfg.c1, cfg.c2);
            for (int i = 0; i < count; ++i) {
                EXPECT_NEAR(dist(rec.o(i), p), std::abs(rec.r(i)), kTouch * size(a, b));
                EXPECT_TRUE(rec.holds(i, p));
            }
            EXPECT_EQ(count, scanThroughPoint(cfg.c1, cfg.c2, p));

            Records old;
            EXPECT_EQ(
                TQ_J_OKR3U(&p.x, &p.y, &a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, old.buf.data()),
                count);
            EXPECT_EQ(old.buf, rec.buf);
        }
    }
}

TEST(CircleArcs, CapacityIsNeverOverrun) {
    Circle a{{0, 0}, 10}, b{{50, 0}, 10};
    P p{25, 30};
    Records rec;
    for (double& v : rec.buf) v = -7;
    int count = -1, capacity = 1;
    EXPECT_EQ(TQ_JCL_OK4(&a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, &p.x, &p.y, rec.buf.data(),
                         &count, &capacity, &kTol),
              TQ_ARC_OK);
    EXPECT_EQ(count, 1);
    for (size_t i = 7; i < rec.buf.size(); ++i) ASSERT_EQ(rec.buf[i], -7);
    capacity = 0;
    double length = 20;
    EXPECT_EQ(TQ_JCL_OK5(&a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, &length, rec.buf.data(),
                         &count, &capacity, &kTol),
              TQ_ARC_NO_SOLUTION);
    EXPECT_EQ(count, 0);
}

TEST(CircleArcs, TangentAtAPointTouchesThereAndTheOtherCircle) {
    for (const Config& cfg : kConfigs) {
        SCOPED_TRACE(cfg.what);
        for (double th : {0.3, 2.0, 4.5}) {
            for (int which = 0; which < 2; ++which) {
                const Circle& k = which == 0 ? cfg.c1 : cfg.c2;
                // A point near the circle, taken onto it by the routine.
                P p{k.c.x + 1.0000001 * k.r * std::cos(th), k.c.y + 1.0000001 * k.r * std::sin(th)};
                const P foot{k.c.x + k.r * std::cos(th), k.c.y + k.r * std::sin(th)};
                Records rec;
                Circle a = cfg.c1, b = cfg.c2;
                const int n = TQ_JCL_OK2(&a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, &p.x, &p.y,
                                         rec.buf.data(), &kTol);
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 2);
                expectTouchesBoth(rec, n, cfg.c1, cfg.c2);
                for (int i = 0; i < n; ++i) {
                    const P t = which == 0 ? rec.t1(i) : rec.t2(i);
                    EXPECT_NEAR(t.x, foot.x, 1e-9 * size(a, b));
                    EXPECT_NEAR(t.y, foot.y, 1e-9 * size(a, b));
                }
            }
        }
    }
}

TEST(CircleArcs, LengthAnswersTouchBothHaveTheLengthAndIncludeKnownArcs) {
    for (const Config& cfg : kConfigs) {
        SCOPED_TRACE(cfg.what);
        // Lengths of arcs known to exist: those the radius construction finds.
        int tried = 0;
        for (double radius : {17.0, 400.0}) {
            Records known;
            const int nKnown = byRadius(cfg.c1, cfg.c2, radius, known);
            for (int k = 0; k < nKnown; ++k, ++tried) {
                const double length = radius * known.sweep(k);
                SCOPED_TRACE(length);
                Records rec;
                int count = -1, capacity = TQ_ARC_RECORDS_DEFAULT;
                Circle a = cfg.c1, b = cfg.c2;
                double len = length;
                TQ_JCL_OK5(&a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, &len, rec.buf.data(), &count,
                           &capacity, &kTol);
                ASSERT_GT(count, 0);
                expectTouchesBoth(rec, count, cfg.c1, cfg.c2);
                bool foundKnown = false;
                for (int i = 0; i < count; ++i) {
                    EXPECT_NEAR(std::abs(rec.r(i)) * rec.sweep(i), length, 1e-9 * length);
                    EXPECT_LE(rec.sweep(i), M_PI + 1e-12);
                    foundKnown = foundKnown || (dist(rec.o(i), known.o(k)) < 1e-6 * size(a, b) &&
                                                rec.r(i) * known.r(k) > 0);
                }
                EXPECT_TRUE(foundKnown);
                Records old;
                EXPECT_EQ(
                    TQ_J_OKR3L(&len, &a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, old.buf.data()),
                    count);
                EXPECT_EQ(old.buf, rec.buf);
            }
        }
        EXPECT_GT(tried, 0);
    }
}

TEST(CircleArcs, LengthBeyondEveryArcGivesNone) {
    // No minor arc between these circles is longer than π/2 times their span.
    Circle a{{0, 0}, 10}, b{{50, 0}, 10};
    double len = 1000;
    Records rec;
    int count = -1, capacity = TQ_ARC_RECORDS_DEFAULT;
    EXPECT_EQ(TQ_JCL_OK5(&a.c.x, &a.c.y, &a.r, &b.c.x, &b.c.y, &b.r, &len, rec.buf.data(), &count,
                         &capacity, &kTol),
              TQ_ARC_NO_SOLUTION);
    EXPECT_EQ(count, 0);
}

}  // namespace
