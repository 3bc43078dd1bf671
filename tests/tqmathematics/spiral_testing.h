#pragma once
// Helpers shared by the TqGeSpiral tests.
#include <gtest/gtest.h>

#include <cmath>

#include "tqmathematics/tqgespiral.h"
#include "zrx/ge.h"

namespace spiraltest {

inline constexpr double kInf = 1e20;
inline constexpr double kNo = -1e20;

// Opens the protected numeric text members for the tests.
struct OpenSpiral : TqGeSpiral {
    using TqGeSpiral::tqDoubleToStr;
    using TqGeSpiral::TqGeSpiral;
    using TqGeSpiral::tqRound;
    using TqGeSpiral::tqTrimDouble;
};

inline void expectNear(const ZcGePoint2d& a, const ZcGePoint2d& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

inline void expectFields(const TqGeSpiral& s, ZcGePoint2d base, ZcGeVector2d dir, double r0,
                         double r1, double len, double off) {
    EXPECT_EQ(s.basePoint().x, base.x);
    EXPECT_EQ(s.basePoint().y, base.y);
    EXPECT_EQ(s.startDirection().x, dir.x);
    EXPECT_EQ(s.startDirection().y, dir.y);
    EXPECT_EQ(s.startRadius(), r0);
    EXPECT_EQ(s.endRadius(), r1);
    EXPECT_EQ(s.baseLength(), len);
    EXPECT_EQ(s.offset(), off);
}

// A transition from a straight (turning right to radius 250 after 120)
// placed at survey coordinates.
inline TqGeSpiral transition(double offset = 0.0) {
    return TqGeSpiral(ZcGePoint2d(4512345.5, 6123456.25), ZcGeVector2d(0.6, 0.8), kInf, 250.0,
                      120.0, offset);
}

inline bool isNoValue(const ZcGePoint2d& p) {
    return p.x == kNo && p.y == kNo;
}
inline bool isNoValue(const ZcGeVector2d& v) {
    return v.x == kNo && v.y == kNo;
}

}  // namespace spiraltest
