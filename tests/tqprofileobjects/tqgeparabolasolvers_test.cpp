/*
 * Checks the polynomial solvers and evaluators that TqGeParabola keeps private. Each test passes
 * coefficients, highest power first, to the probe, which calls the solver and hands the roots back
 * as a std::vector for comparison with roots known beforehand. Where the order of the roots is
 * part of the result they are compared by position; elsewhere both lists are sorted first. The
 * quartics with random or large roots are expanded from chosen roots, and each root found is held
 * against the nearest chosen one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tqprofileobjects/tqgeparabola.h"

// The solvers are private to the curve; the tests reach them through the
// friend the class names for them.
struct TqGeParabolaSolverProbe {
    // The 99 put in first plays the part of what an earlier call left behind. The expected lists
    // do not hold it, so the solver has to empty the array before it adds roots. The cubic and
    // quartic wrappers do the same.
    static std::vector<double> square(double a, double b, double c) {
        ZcGeDoubleArray roots;
        roots.append(99.0);
        TqGeParabola::tqmtSolveSqareEq(a, b, c, roots);
        return list(roots);
    }
    static std::vector<double> cubic(double a, double b, double c, double d) {
        ZcGeDoubleArray roots;
        roots.append(99.0);
        TqGeParabola::tqmtSolveCubicEq(a, b, c, d, roots);
        return list(roots);
    }
    static std::vector<double> quartic(double a, double b, double c, double d, double e) {
        ZcGeDoubleArray roots;
        roots.append(99.0);
        TqGeParabola::tqmtSolveFourExpEq(a, b, c, d, e, roots);
        return list(roots);
    }
    static double f2(double a, double b, double c, double x) { return TqGeParabola::f(a, b, c, x); }
    static double f3(double a, double b, double c, double d, double x) {
        return TqGeParabola::f(a, b, c, d, x);
    }
    static double f4(double a, double b, double c, double d, double e, double x) {
        return TqGeParabola::f(a, b, c, d, e, x);
    }

private:
    static std::vector<double> list(const ZcGeDoubleArray& roots) {
        std::vector<double> out;
        for (int i = 0; i < roots.length(); ++i) out.push_back(roots[i]);
        return out;
    }
};

namespace {

using Solve = TqGeParabolaSolverProbe;

constexpr double kSolverTestTol = 1e-9;

void expectRootsInOrder(const std::vector<double>& actual, const std::vector<double>& expected,
                        double tol = kSolverTestTol) {
    // The sizes are asserted first because the loop indexes actual by the length of expected. A
    // failed ASSERT leaves only this helper, so the calling test goes on with its next check.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << i;
}

// Both lists come by value, so sorting them here leaves the caller's own alone.
void expectRootSet(std::vector<double> actual, std::vector<double> expected,
                   double tol = kSolverTestTol) {
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    expectRootsInOrder(actual, expected, tol);
}

}  // namespace

TEST(TqGeParabolaSolvers, QuadraticTable) {
    struct Case {
        const char* what;
        double a, b, c;
        std::vector<double> roots;
    };
    // The roots come as (-b + sqrt(D)) / 2a and then (-b - sqrt(D)) / 2a. For 1, -3, 2 D is 1,
    // which gives (3 + 1) / 2 = 2 and then 1; for -1, 3, -2 it gives (-3 + 1) / -2 = 1 and then 2,
    // so the sign of a turns the order round.
    const Case cases[] = {
        {"double root once", 1.0, -2.0, 1.0, {1.0}},
        {"no real root", 1.0, 0.0, 1.0, {}},
        {"linear", 0.0, 2.0, -4.0, {2.0}},
        {"constant", 0.0, 0.0, 5.0, {}},
        {"two roots, the larger first for a > 0", 1.0, -3.0, 2.0, {2.0, 1.0}},
        {"two roots, a < 0", -1.0, 3.0, -2.0, {1.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRootsInOrder(Solve::square(c.a, c.b, c.c), c.roots);
    }
}

TEST(TqGeParabolaSolvers, CubicWithoutLeadingTermHasNoRoot) {
    // The cubic solver does not fall back to a lower degree as the quartic one does: 1, -3, 2 has
    // the roots 2 and 1 as a quadratic, yet the list stays empty here.
    const double others[][3] = {{1.0, -3.0, 2.0}, {0.0, 2.0, -4.0}, {0.0, 0.0, 0.0}};
    for (const auto& o : others) EXPECT_TRUE(Solve::cubic(0.0, o[0], o[1], o[2]).empty());
}

// With theta = π/2 for this cubic, 2 - 2·sqrt(1/3)·cos(φ) at φ = theta/3, (theta + 2π)/3 and
// (theta - 2π)/3 gives 1, 3 and 2, hence an order that is not sorted.
TEST(TqGeParabolaSolvers, CubicRootsComeInTheTrigonometricOrder) {
    expectRootsInOrder(Solve::cubic(1.0, -6.0, 11.0, -6.0), {1.0, 3.0, 2.0});
    // Scaled: the same roots.
    expectRootsInOrder(Solve::cubic(-2.0, 12.0, -22.0, 12.0), {1.0, 3.0, 2.0});
}

TEST(TqGeParabolaSolvers, CubicWithOneRealRoot) {
    expectRootsInOrder(Solve::cubic(1.0, 0.0, 0.0, -1.0), {1.0});
    // This is (x - 2)(x² + 1): the complex pair must not turn up among the roots.
    expectRootsInOrder(Solve::cubic(1.0, -2.0, 1.0, -2.0), {2.0});
    expectRootsInOrder(Solve::cubic(1.0, 0.0, 0.0, 8.0), {-2.0});
}

// The quartic splits into x² - 6x + 5 and x² - 5x + 6. Each factor gives its larger root first, so
// the list reads 5, 1 and then 3, 2.
TEST(TqGeParabolaSolvers, QuarticRootsComeFromTheFirstQuadraticThenTheSecond) {
    // (x − 1)(x − 2)(x − 3)(x − 5)
    expectRootsInOrder(Solve::quartic(1.0, -11.0, 41.0, -61.0, 30.0), {5.0, 1.0, 3.0, 2.0});
}

TEST(TqGeParabolaSolvers, QuarticWithoutOddTermAfterTheShift) {
    // (x − 1)(x − 2)(x − 3)(x − 4): symmetric about 2.5.
    expectRootSet(Solve::quartic(1.0, -10.0, 35.0, -50.0, 24.0), {1.0, 2.0, 3.0, 4.0});
    // x⁴ − 5x² + 4 and x⁴ − 1 need no shift at all.
    expectRootSet(Solve::quartic(1.0, 0.0, -5.0, 0.0, 4.0), {-2.0, -1.0, 1.0, 2.0});
    // x⁴ - 1 is (x² - 1)(x² + 1), and only the first factor has real roots.
    expectRootSet(Solve::quartic(1.0, 0.0, 0.0, 0.0, -1.0), {-1.0, 1.0});
    EXPECT_TRUE(Solve::quartic(1.0, 0.0, 0.0, 0.0, 1.0).empty());
}

TEST(TqGeParabolaSolvers, QuarticLeadingCoefficientBelowAndAboveOne) {
    // Multiplying every coefficient by the same a leaves the roots where they were, so one
    // expected set serves all three values.
    for (const double a : {0.5, 2.0, -3.0}) {
        SCOPED_TRACE(a);
        expectRootSet(Solve::quartic(a, -11.0 * a, 41.0 * a, -61.0 * a, 30.0 * a),
                      {1.0, 2.0, 3.0, 5.0}, 1e-8);
    }
}

// Each line drops one more leading zero, down to the linear 2x - 4, and expects the order the
// solver of that lower degree gives.
TEST(TqGeParabolaSolvers, QuarticWithoutLeadingTermIsSolvedAsWhatItIs) {
    expectRootsInOrder(Solve::quartic(0.0, 1.0, -6.0, 11.0, -6.0), {1.0, 3.0, 2.0});
    expectRootsInOrder(Solve::quartic(0.0, 0.0, 1.0, -3.0, 2.0), {2.0, 1.0});
    expectRootsInOrder(Solve::quartic(0.0, 0.0, 0.0, 2.0, -4.0), {2.0});
}

TEST(TqGeParabolaSolvers, QuarticRootsOnRandomPolynomials) {
    // The fixed seed makes the engine give the same sequence on each run.
    std::mt19937 rng(1221);
    std::uniform_real_distribution<double> root(-50.0, 50.0);
    for (int i = 0; i < 50; ++i) {
        double r[4];
        for (double& x : r) x = root(rng);
        // Expanded (x − r0)(x − r1)(x − r2)(x − r3).
        const double b = -(r[0] + r[1] + r[2] + r[3]);
        const double c =
            r[0] * r[1] + r[0] * r[2] + r[0] * r[3] + r[1] * r[2] + r[1] * r[3] + r[2] * r[3];
        const double d =
            -(r[0] * r[1] * r[2] + r[0] * r[1] * r[3] + r[0] * r[2] * r[3] + r[1] * r[2] * r[3]);
        const double e = r[0] * r[1] * r[2] * r[3];
        const std::vector<double> found = Solve::quartic(1.0, b, c, d, e);
        EXPECT_EQ(found.size(), 4u);
        for (const double x : found) {
            double nearest = 1e300;
            for (const double t : r) nearest = std::min(nearest, std::fabs(x - t));
            EXPECT_LT(nearest, 1e-5) << x;
        }
    }
}

// Near 8000 neighbouring doubles are about 9e-13 apart, so a bracket around a root cannot get
// narrower than that however often it is halved.
TEST(TqGeParabolaSolvers, RootsFarFromZeroStillEnd) {
    // Roots in the thousands: the refinement's bracket cannot shrink to its
    // tolerance there, and must still end.
    const double r[4] = {5000.0, 6000.5, 7000.25, 8000.125};
    const double b = -(r[0] + r[1] + r[2] + r[3]);
    const double c =
        r[0] * r[1] + r[0] * r[2] + r[0] * r[3] + r[1] * r[2] + r[1] * r[3] + r[2] * r[3];
    const double d =
        -(r[0] * r[1] * r[2] + r[0] * r[1] * r[3] + r[0] * r[2] * r[3] + r[1] * r[2] * r[3]);
    const double e = r[0] * r[1] * r[2] * r[3];
    const std::vector<double> found = Solve::quartic(1.0, b, c, d, e);
    EXPECT_EQ(found.size(), 4u);
    for (const double x : found) {
        double nearest = 1e300;
        for (const double t : r) nearest = std::min(nearest, std::fabs(x - t));
        EXPECT_LT(nearest, 1e-3) << x;
    }
    const std::vector<double> cubic = Solve::cubic(
        1.0, -(r[0] + r[1] + r[2]), r[0] * r[1] + r[0] * r[2] + r[1] * r[2], -r[0] * r[1] * r[2]);
    expectRootSet(cubic, {r[0], r[1], r[2]}, 1e-6);
}

TEST(TqGeParabolaSolvers, PolynomialsEvaluateHighestPowerFirst) {
    // At x = 2 the sums are 4 + 4 + 3 = 11, 8 + 8 + 6 + 4 = 26 and 16 + 16 + 12 + 8 + 5 = 57. Such
    // small whole numbers are exact in a double, so plain equality holds.
    EXPECT_EQ(Solve::f2(1.0, 2.0, 3.0, 2.0), 11.0);
    EXPECT_EQ(Solve::f3(1.0, 2.0, 3.0, 4.0, 2.0), 26.0);
    EXPECT_EQ(Solve::f4(1.0, 2.0, 3.0, 4.0, 5.0, 2.0), 57.0);
}
