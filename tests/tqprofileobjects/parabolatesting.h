#pragma once
// What the parabola tests share: the worked crest curve, random curves from
// fixed seeds, and comparisons of points and curves.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tqprofileobjects/tqgeparabola.h"

namespace parabolatest {

// The symmetric crest through (0, 0), (50, 1), (100, 0): grades ±0.04.
inline TqGeParabola crest() {
    return TqGeParabola(ZcGePoint2d(0.0, 0.0), ZcGePoint2d(50.0, 1.0), ZcGePoint2d(100.0, 0.0));
}

// A curve running toward larger x with a clear change of grade.
inline TqGeParabola randomCurve(std::mt19937& rng) {
    std::uniform_real_distribution<double> grade(-0.08, 0.08);
    std::uniform_real_distribution<double> length(20.0, 400.0);
    std::uniform_real_distribution<double> station(-500.0, 1500.0);
    std::uniform_real_distribution<double> elevation(50.0, 150.0);
    const double g1 = grade(rng);
    double g2 = grade(rng);
    if (std::fabs(g2 - g1) < 0.01) g2 = g1 + (g2 >= g1 ? 0.01 : -0.01);
    return TqGeParabola(ZcGePoint2d(station(rng), elevation(rng)), g1, g2, length(rng));
}

// How far a point lies above the curve at its station.
inline double heightOver(const TqGeParabola& curve, const ZcGePoint2d& p) {
    return p.y - curve.pointAtLengthProj(p.x - curve.basePoint().x).y;
}

inline void expectPointNear(const ZcGePoint2d& actual, const ZcGePoint2d& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

inline void expectCurve(const TqGeParabola& c, const ZcGePoint2d& base, double gradeIn,
                        double gradeOut, double lengthProj, double tol) {
    EXPECT_NEAR(c.gradeIn(), gradeIn, tol);
    EXPECT_NEAR(c.gradeOut(), gradeOut, tol);
    EXPECT_NEAR(c.lengthProj(), lengthProj, tol);
    expectPointNear(c.basePoint(), base, tol);
}

inline void expectDefaultCurve(const TqGeParabola& c) {
    EXPECT_EQ(c.gradeIn(), 0.0);
    EXPECT_EQ(c.gradeOut(), 1.0);
    EXPECT_EQ(c.lengthProj(), 1.0);
    EXPECT_EQ(c.basePoint().x, 0.0);
    EXPECT_EQ(c.basePoint().y, 0.0);
}

// The four values compared exactly: an output that must stay unchanged.
inline void expectSameCurve(const TqGeParabola& a, const TqGeParabola& b) {
    EXPECT_EQ(a.gradeIn(), b.gradeIn());
    EXPECT_EQ(a.gradeOut(), b.gradeOut());
    EXPECT_EQ(a.lengthProj(), b.lengthProj());
    EXPECT_EQ(a.basePoint().x, b.basePoint().x);
    EXPECT_EQ(a.basePoint().y, b.basePoint().y);
}

}  // namespace parabolatest
