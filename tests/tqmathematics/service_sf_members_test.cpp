// The S/U "all" service, the ratio service between two tangents and the
// clothoid start point by shift through TqGeFillet: the members hand back
// the numeric library's real answers (the ratio service in its crossed
// order), which rebuild into the figures they describe.
#include <gtest/gtest.h>

#include <cmath>

#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge.h"
#include "zrx/ge/zcgecircarc2d.h"

namespace {

constexpr double kSfmFact = 1e-8;

ZcGeCircArc2d sfmCircle(double x, double y, double r) {
    return ZcGeCircArc2d(ZcGePoint2d(x, y), r, 0.0, 2 * M_PI);
}

double sfmCross(ZcGeVector2d a, ZcGeVector2d b) {
    return a.x * b.y - a.y * b.x;
}

void sfmExpectPoint(ZcGePoint2d a, ZcGePoint2d b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kSfmFact) << what;
    EXPECT_NEAR(a.y, b.y, kSfmFact) << what;
}

ZcGePoint2d sfmPointAt(const TqGeSpiral& s, double d) {
    ZcGePoint2d p;
    EXPECT_GE(s.math_getPointAtDist(d, p), 0);
    return p;
}

ZcGeVector2d sfmTangentAt(const TqGeSpiral& s, double d) {
    ZcGeVector2d t;
    EXPECT_GE(s.math_getTangentAtDist(d, t), 0);
    return t;
}

}  // namespace

TEST(ServiceSfMembers, RatioServiceHandsBackTheRealFigureInItsCrossedOrder) {
    const ZcGePoint2d p1(700, 500), p2(800, 500), p3(1000, 500),
        p4(1000 + 80 * std::cos(0.7), 500 + 80 * std::sin(0.7));
    const double ratio = 2.0;
    double o[6] = {};
    ZcArray<ZcGePoint2d> a, b;
    a.append(ZcGePoint2d(-1, -1));
    ASSERT_EQ(TqGeFillet::math_service_TT_sp_sp_ratio(p1, p2, p3, p4, ratio, o[0], o[1], o[2], o[3],
                                                      o[4], o[5], &a, &b),
              0);
    ASSERT_EQ(a.length(), 2);
    ASSERT_EQ(b.length(), 2);
    // o1 the first length, o2 its parameter, o3 the second length, o4 its
    // parameter, o5 the total length, o6 the radius where the clothoids meet.
    EXPECT_NEAR(o[0] / o[2], ratio, 1e-12);
    EXPECT_NEAR(o[1] * o[1], o[0] * o[5], 1e-9 * o[0] * o[5]);
    EXPECT_NEAR(o[3] * o[3], o[2] * o[5], 1e-9 * o[2] * o[5]);
    EXPECT_NEAR(o[4], o[0] + o[2], 1e-9 * o[4]);
    sfmExpectPoint(a[0], p1, "starts at P1");
    sfmExpectPoint(a[1], b[0], "the clothoids meet");
    // The first clothoid leaves the first tangent and turns left to radius o6.
    const TqGeSpiral first(p1, p2 - p1, -TqGeSpiral::kInfinite, o[5], o[0]);
    sfmExpectPoint(sfmPointAt(first, o[0]), a[1], "first clothoid ends at the junction");
    // The second runs from that radius back to a straight along P3 -> P4.
    const TqGeSpiral second(a[1], sfmTangentAt(first, o[0]), -o[5], TqGeSpiral::kInfinite, o[2]);
    const ZcGePoint2d end = sfmPointAt(second, o[2]);
    sfmExpectPoint(end, b[1], "second clothoid ends at b2");
    EXPECT_NEAR(sfmCross((p4 - p3).normal(), end - p3), 0.0, kSfmFact) << "on the second line";
    EXPECT_NEAR(sfmCross(sfmTangentAt(second, o[2]), (p4 - p3).normal()), 0.0, 1e-10);
}

TEST(ServiceSfMembers, AllServiceAnswersBothTurningsOfTheSTransition) {
    const ZcGeCircArc2d c1 = sfmCircle(100, 200, 150), c2 = sfmCircle(296.8, 347.6, 90);
    ZcGePoint2d firstStart[2];
    for (int k : {5, 0}) {
        SCOPED_TRACE(k);
        double v = 1.5, o[6] = {};
        ZcArray<ZcGePoint2d> p, q;
        ASSERT_EQ(TqGeFillet::math_service_CC_S_all(c1, c2, v, k, o[0], o[1], o[2], o[3], o[4],
                                                    o[5], &p, &q),
                  0);
        ASSERT_EQ(p.length(), 2);
        ASSERT_EQ(q.length(), 2);
        EXPECT_NEAR(o[0] / o[2], 1.5, 1e-12);
        EXPECT_NEAR((p[0] - c1.center()).length(), 150, kSfmFact);
        EXPECT_NEAR((q[1] - c2.center()).length(), 90, kSfmFact);
        sfmExpectPoint(p[1], q[0], "the clothoids meet");
        // The first clothoid, leaving the first circle along it, reaches p2.
        const int right = k != 0;
        const ZcGeVector2d radial = p[0] - c1.center();
        const ZcGeVector2d along =
            right ? ZcGeVector2d(radial.y, -radial.x) : ZcGeVector2d(-radial.y, radial.x);
        const TqGeSpiral first(p[0], along, right ? 150 : -150, TqGeSpiral::kInfinite, o[0]);
        sfmExpectPoint(sfmPointAt(first, o[0]), p[1], "first clothoid ends at p2");
        firstStart[k == 0] = p[0];
    }
    // The two turnings are mirror figures: they leave the circle elsewhere.
    EXPECT_GT((firstStart[0] - firstStart[1]).length(), 1.0);
}

TEST(ServiceSfMembers, StartPointByShiftWritesTheEggClothoidAndKeepsEndRadiusAndOffset) {
    const ZcGePoint2d a(500, 400), b(500 + 180 * 0.6, 400 + 180 * 0.8);
    for (bool fix : {false, true}) {
        SCOPED_TRACE(fix);
        ZcGePoint2d start(3, 4);
        TqGeSpiral sp;
        sp.setEndRadius(120);
        sp.setOffset(0);
        const int rc = fix ? TqGeFillet::math_fillet_fix_CC_clotoid_start_point_shift(
                                 a, 300, b, 1, 120, 1.5, start, sp)
                           : TqGeFillet::math_fillet_CC_clotoid_start_point_shift(a, 300, b, 1, 120,
                                                                                  1.5, start, sp);
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(sp.endRadius(), 120);
        EXPECT_EQ(sp.offset(), 0);
        EXPECT_EQ(sp.startRadius(), 300);  // clockwise, the first circle's radius
        sfmExpectPoint(sp.basePoint(), start, "S is the start");
        EXPECT_NEAR((start - a).length(), 300, kSfmFact);
        // The end's centre of curvature: the moved second circle, its gap to
        // the first being the shift, on the ray from A through B.
        double radius = 0;
        ZcGePoint2d centre;
        ASSERT_GE(sp.math_getRadiusCenterAtDist(sp.baseLength(), radius, centre), 0);
        EXPECT_NEAR(std::fabs(radius), 120, 1e-9);
        EXPECT_NEAR(300 - 120 - (centre - a).length(), 1.5, kSfmFact);
        EXPECT_NEAR(sfmCross((b - a).normal(), centre - a), 0.0, kSfmFact);
    }
}

TEST(ServiceSfMembers, StartPointByShiftOutOfReachLeavesTheStartAndTheSpiral) {
    ZcGePoint2d start(3, 4);
    TqGeSpiral sp;
    const TqGeSpiral before = sp;
    // A shift as wide as the radii differ leaves no room for the second circle.
    EXPECT_EQ(TqGeFillet::math_fillet_CC_clotoid_start_point_shift(
                  ZcGePoint2d(0, 0), 300, ZcGePoint2d(100, 0), 0, 120, 180, start, sp),
              TQ_CONSTR_NO_SOLUTION);
    EXPECT_EQ(start, ZcGePoint2d(3, 4));
    // The member writes its zeroed slots back whatever the result.
    EXPECT_EQ(sp.startRadius(), 0);
    EXPECT_EQ(sp.baseLength(), 0);
    EXPECT_EQ(sp.endRadius(), before.endRadius());
}
