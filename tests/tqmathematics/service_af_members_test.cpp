// The external and internal transition services and the spiral-arc-spiral
// radius services through TqGeFillet: the members hand back the numeric
// library's real answers, which rebuild into the figures they describe
// (clothoids placed by the explicit routine A2 from a circle).
#include <gtest/gtest.h>

#include <cmath>

#include "tqmathematics/tqgefillet.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

constexpr double kAfmFact = 1e-8;

ZcGeCircArc2d afmCircle(double x, double y, double r) {
    return ZcGeCircArc2d(ZcGePoint2d(x, y), r, 0.0, 2 * M_PI);
}

// The centre reached by a clothoid of length len leaving the circle (ox, oy,
// r1) clockwise at its point of polar angle `angle` and ending with radius r;
// `end` receives the clothoid's end point.
ZcGePoint2d afmEndCentre(ZcGePoint2d o, double r1, double len, double r, double angle,
                         ZcGePoint2d* end = nullptr) {
    double ox = o.x, oy = o.y, rr1 = r1, px = o.x + r1 * std::cos(angle),
           py = o.y + r1 * std::sin(angle), rr = r, d = len, a = 0, nx = 0, ny = 0, s[7] = {};
    int cw = 1;
    EXPECT_EQ(TQ_JCL_A2(&ox, &oy, &rr1, &px, &py, &cw, &rr, &d, &a, &nx, &ny, &s[0], &s[1], &s[2],
                        &s[3], &s[4], &s[5], &s[6]),
              0);
    if (end) {
        // The clothoid's end point, by the spiral routine.
        double len2 = s[2], x = 0, y = 0, rad = 0, cx = 0, cy = 0;
        double r0 = s[0], r1v = s[1], bx = s[3], by = s[4], dx = s[5], dy = s[6], off = 0;
        EXPECT_EQ(
            TQ_JCL_F5A(&r0, &r1v, &len2, &bx, &by, &dx, &dy, &off, &len2, &x, &y, &rad, &cx, &cy),
            0);
        *end = ZcGePoint2d(x, y);
    }
    return ZcGePoint2d(nx, ny);
}

// The end centre of clothoid l1 to the junction v, then clothoid l2 to r2,
// from the circle c1 at its point of angle 0.
ZcGePoint2d afmChain(const ZcGeCircArc2d& c1, double l1, double v, double l2, double r2) {
    ZcGePoint2d mid;
    const ZcGePoint2d j = afmEndCentre(c1.center(), c1.radius(), l1, v, 0.0, &mid);
    return afmEndCentre(j, v, l2, r2, std::atan2(mid.y - j.y, mid.x - j.x));
}

const ZcGeCircArc2d kAfmC1 = afmCircle(100, 200, 150);

}  // namespace

TEST(ServiceAfMembers, LengthsMemberAnswersAnEqualParameterTransition) {
    const ZcGePoint2d o2 = afmChain(kAfmC1, 80, 400, 60, 120);
    const ZcGeCircArc2d c2 = afmCircle(o2.x, o2.y, 120);
    double o[6] = {};
    ASSERT_EQ(
        TqGeFillet::math_service_CC_A_lengths(kAfmC1, c2, 500, o[0], o[1], o[2], o[3], o[4], o[5]),
        0);
    const ZcGePoint2d end = afmChain(kAfmC1, o[0], 500, o[1], 120);
    EXPECT_NEAR(end.distanceTo(kAfmC1.center()), c2.center().distanceTo(kAfmC1.center()), kAfmFact);
    EXPECT_NEAR(o[2] * o[2] * (1 / 150.0 - 1 / 500.0), o[0], 1e-9 * o[0]);
    EXPECT_NEAR(o[5], o[0] + o[1], 1e-12 * o[5]);
    // The other family refuses the pair: the member hands the code back.
    double e[6] = {};
    EXPECT_EQ(
        TqGeFillet::math_service_CC_E_lengths(kAfmC1, c2, 130, e[0], e[1], e[2], e[3], e[4], e[5]),
        TQ_CONSTR_NO_SOLUTION);
}

TEST(ServiceAfMembers, TableMemberAppendsRowsOfRealTransitions) {
    const ZcGePoint2d o2 = afmChain(kAfmC1, 80, 400, 60, 120);
    const ZcGeCircArc2d c2 = afmCircle(o2.x, o2.y, 120);
    double i1 = 300, i2 = 800, o[4] = {};
    ZcArray<double> table;
    ASSERT_EQ(TqGeFillet::math_service_CC_A_lengths_by_rad(kAfmC1, c2, i1, i2, o[0], o[1], o[2],
                                                           o[3], &table),
              0);
    ASSERT_EQ(table.length(), 77);
    for (int row = 0; row < 11; ++row) {
        const double v = table[7 * row];
        EXPECT_NEAR(v, 300 + 50 * row, 1e-12);
        const ZcGePoint2d end = afmChain(kAfmC1, table[7 * row + 1], v, table[7 * row + 2], 120);
        EXPECT_NEAR(end.distanceTo(kAfmC1.center()), o2.distanceTo(kAfmC1.center()), kAfmFact)
            << row;
        EXPECT_GE(table[7 * row + 6], o[3]);
    }
}

TEST(ServiceAfMembers, SpiralArcSpiralRadiusMemberFillsOnePairPerPart) {
    // A circle inside the first: arcs sharper than both, between and
    // flatter than both.
    const ZcGePoint2d o2 = afmChain(kAfmC1, 80, 100, 60, 60);
    ZcGeCircArc2d c1 = kAfmC1, c2 = afmCircle(o2.x, o2.y, 60);
    ZcArray<double> lo, hi;
    lo.append(-1);
    const int n = TqGeFillet::math_service_CC_sp_cr_sp_radius(c1, c2, lo, hi);
    ASSERT_EQ(n, 3);
    ASSERT_EQ(lo.length(), 3);
    ASSERT_EQ(hi.length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_LT(lo[i], hi[i]);
    EXPECT_LE(hi[0], 60);
    EXPECT_GE(lo[1], 60);
    EXPECT_LT(lo[1], 100);  // the junction the pair was built with
    EXPECT_GT(hi[1], 100);
    EXPECT_GE(lo[2], 150);
    EXPECT_EQ(hi[2], 1e20);
    double e1 = 0, e2 = 0;
    ASSERT_EQ(TqGeFillet::math_service_CC_E_radius(c1, c2, e1, e2), 0);
    EXPECT_EQ(e1, lo[1]);
    EXPECT_EQ(e2, hi[1]);
}

TEST(ServiceAfMembers, TangentCircleRadiusMembersAgree) {
    const ZcGeLineSeg2d tangent(ZcGePoint2d(0, 0), ZcGePoint2d(100, 0));
    const ZcGeCircArc2d circle = afmCircle(50, 150, 100);
    double x = 0, y = 0, s[4] = {};
    ASSERT_EQ(TqGeFillet::math_service_TC_sp_cr_sp_radius(tangent, circle, x, y), 0);
    ASSERT_EQ(TqGeFillet::math_service_TC_sp_cr_sp_radius(tangent, circle, s[0], s[1], s[2], s[3]),
              0);
    EXPECT_EQ(x, s[2]);
    EXPECT_EQ(y, s[3]);
    EXPECT_GE(x, 100);
    EXPECT_EQ(y, 1e20);
    EXPECT_GT(s[0], 0);
    EXPECT_NEAR(s[1], 100, 1e-9);
    // A circle across the tangent has no transition of rising curvature.
    EXPECT_EQ(TqGeFillet::math_service_TC_sp_cr_sp_radius(tangent, afmCircle(50, 20, 100), x, y),
              TQ_CONSTR_NO_SOLUTION);
    EXPECT_EQ(x, 0);  // the member clears its direct outputs before the call
}
