// Points at a distance and closest points of the spiral routines on 1e5
// random questions each: points against an integration of the test's own
// (long double quadrature), closest points against every foot of a
// perpendicular (the feet routine samples the whole curve) and the ends.
// Road transitions, long turning spirals, general, nearly circular and
// reversed pieces, with and without an offset, at survey coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tqmathematicsnative/clothoidcore.h"
#include "tqmathematicsnative/spiral_support.h"

namespace {

using namespace spiraltest;

const double kPi = std::acos(-1.0);

struct Curve {
    const char* name;
    Spiral s;
};

Spiral spiral(double r0, double r1, double len, double off, double dirAngle) {
    Spiral s;
    s.r0 = r0;
    s.r1 = r1;
    s.len = len;
    s.bx = 4512345.5;
    s.by = 6123456.25;
    s.dx = std::cos(dirAngle);
    s.dy = std::sin(dirAngle);
    s.off = off;
    return s;
}

std::vector<Curve> curves() {
    return {
        {"road transition", spiral(1e20, 300.0, 120.0, 0.0, 0.93)},
        {"4 rad spiral", spiral(-1e20, 25.0, 200.0, 0.0, 0.93)},
        {"road transition, offset", spiral(1e20, 300.0, 120.0, 1.5, 2.0)},
        {"4 rad spiral, offset", spiral(-1e20, 25.0, 200.0, -3.0, -1.0)},
        {"into a straight", spiral(-40.0, 1e20, 150.0, 0.0, 4.0)},
        {"general", spiral(400.0, 150.0, 90.0, 0.75, 0.3)},
        {"opening", spiral(-60.0, 500.0, 160.0, 0.0, 5.5)},
        {"nearly circular", spiral(400.0, 390.0, 300.0, -2.0, 1.2)},
    };
}

// Left-positive curvature at the base and its rate, as the test reads the
// spiral's numbers.
void curvatures(const Spiral& s, double& k0, double& dk) {
    const double side = s.r0 > 0 ? 1.0 : -1.0;
    k0 = std::fabs(s.r0) >= kInf ? 0.0 : -side / std::fabs(s.r0);
    const double k1 = std::fabs(s.r1) >= kInf ? 0.0 : -side / std::fabs(s.r1);
    dk = (k1 - k0) / s.len;
}

// Distance along the offset curve at base arc length t.
double offsetDistance(const Spiral& s, double t) {
    double k0, dk;
    curvatures(s, k0, dk);
    return t + s.off * (k0 + 0.5 * dk * t) * t;
}

constexpr int kQueriesPerCurve = 12500;  // 8 curves: 1e5 questions

// At survey coordinates the answer rounds to 9.3e-10; at the origin the
// points agree with the integration to rounding of the curve's own size.
TEST(SpiralAgreement, PointsAtDistanceAgreeWithAnIndependentIntegration) {
    std::mt19937_64 rng(20261213);
    for (bool atOrigin : {false, true}) {
        for (Curve c : curves()) {
            SCOPED_TRACE(::testing::Message() << c.name << (atOrigin ? " at the origin" : ""));
            if (atOrigin) c.s.bx = c.s.by = 0.0;
            std::uniform_real_distribution<double> along(0.0, c.s.len);
            const double scale = c.s.len + std::fabs(c.s.off);
            std::vector<double> ts(kQueriesPerCurve / 2);
            for (size_t i = 0; i < ts.size(); ++i)
                ts[i] = i == 0 ? 0.0 : i == 1 ? c.s.len : along(rng);
            // The reference walks along the curve in order of distance.
            std::sort(ts.begin(), ts.end());
            long double x = 0, y = 0;
            double previous = 0.0, worst = 0.0;
            for (double t : ts) {
                referenceStep(c.s, previous, t, x, y);
                previous = t;
                int code = -1;
                const P got = pointAt(c.s, offsetDistance(c.s, t), &code);
                ASSERT_EQ(code, 0);
                worst = std::max(worst, dist(got, referenceOffsetPoint(c.s, t, x, y)));
            }
            EXPECT_LE(worst, atOrigin ? 2e-15 * scale : 1e-12 * scale + 2e-9) << worst;
        }
    }
}

TEST(SpiralAgreement, ClosestPointsAreTheNearestFootOrEnd) {
    std::mt19937_64 rng(7);
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        const double L = c.s.len, scale = L + std::fabs(c.s.off);
        std::uniform_real_distribution<double> along(0.0, L), angle(0.0, 2 * kPi),
            logAway(std::log(1e-3), std::log(2 * L));
        const P start = pointAt(c.s, 0.0), end = pointAt(c.s, lengthOf(c.s));
        std::vector<double> feet(2 * TQ_SPIRAL_NORMAL_POINTS);
        int compared = 0;
        for (int i = 0; i < kQueriesPerCurve; ++i) {
            const P on = pointAt(c.s, offsetDistance(c.s, along(rng)));
            const double away = std::exp(logAway(rng)), phi = angle(rng);
            P q{on.x + away * std::cos(phi), on.y + away * std::sin(phi)};
            const P got = closest(c.s, q);
            // Every candidate: the ends and every foot.
            std::vector<double> ds = {dist(q, start), dist(q, end)};
            std::vector<P> ps = {start, end};
            Spiral block = c.s;
            const int nf = TQ_JCL_F16(SPIRAL_BLOCK8(block), &q.x, &q.y, feet.data());
            ASSERT_GE(nf, 0);
            for (int k = 0; k < nf; ++k) {
                ps.push_back({feet[2 * k], feet[2 * k + 1]});
                ds.push_back(dist(q, ps.back()));
            }
            std::vector<size_t> order(ds.size());
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            std::sort(order.begin(), order.end(),
                      [&](size_t a, size_t b) { return ds[a] < ds[b]; });
            const double nearest = ds[order[0]];
            ASSERT_NEAR(dist(q, got), nearest, 1e-12 * (scale + nearest)) << i;
            // Where the nearest candidate is clearly the nearest, the same point.
            if (order.size() < 2 || ds[order[1]] - nearest > 1e-9 * scale) {
                ASSERT_LT(dist(got, ps[order[0]]), 1e-12 * scale + 2e-9) << i;
                ++compared;
            }
        }
        EXPECT_GT(compared, kQueriesPerCurve * 9 / 10);
    }
}

// The distance of the closest point names the same point.
TEST(SpiralAgreement, DistanceAtPointAndClosestPointAgree) {
    std::mt19937_64 rng(11);
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        std::uniform_real_distribution<double> dx(-60.0, 60.0);
        for (int i = 0; i < 200; ++i) {
            const P mid = pointAt(c.s, 0.5 * lengthOf(c.s));
            P q{mid.x + dx(rng), mid.y + dx(rng)};
            const P got = closest(c.s, q);
            const double d = distAtPoint(c.s, q);
            EXPECT_LT(dist(pointAt(c.s, d), got), 1e-9);
        }
    }
}

// The closed form against the quadrature it replaces, in every regime: from
// the point of zero curvature, near and far from it, curving either way, on
// both sides of the base, arcs and straights, nearly circular pieces.
TEST(SpiralAgreement, ClosedFormIntegralMatchesQuadrature) {
    struct Case {
        double a, b, t;
    };
    const Case cases[] = {
        {0.0, 1e-4, 200.0},   {0.0, -1e-4, 200.0},   {0.0, 1.4e-5, 120.0},     {0.01, 2e-4, 80.0},
        {-0.01, 2e-4, 80.0},  {0.02, -3e-5, 150.0},  {0.0025, -1.25e-4, 40.0}, {0.05, 1e-3, -30.0},
        {0.004, 1e-9, 100.0}, {0.0025, 1e-6, 300.0}, {0.3, 0.0, 20.0},         {0.0, 0.0, 12.5},
        {1e-12, 0.0, 5.0},    {0.04, 0.002, 5.0},    {0.0, 0.5, 40.0},         {0.2, -0.05, 9.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.a << " " << k.b << " " << k.t);
        const tqclothoid::Vec closed = tqclothoid::clothoidIntegral(k.a, k.b, k.t);
        const tqclothoid::Vec quad = tqclothoid::phaseIntegral(k.a, k.b, 0.0, k.t);
        const double tol = 2e-14 * std::fabs(k.t);
        EXPECT_NEAR(closed.x, quad.x, tol);
        EXPECT_NEAR(closed.y, quad.y, tol);
    }
    const tqclothoid::Vec zero = tqclothoid::clothoidIntegral(0.01, 1e-3, 0.0);
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
}

}  // namespace
