// Circle-circle S and U transitions and the A1 to A3 clothoids: every chain
// leaves the first circle G2, joins its pieces G2 and enters the second
// circle G2, with the given lengths.
#include <gtest/gtest.h>

#include "tqmathematicsnative/tqmathematicsnative.h"
#include "transitions_check.h"

using namespace trcheck;

namespace {

struct Circles {
    double o1x, o1y, r1, o2x, o2y, r2;
};

// Circles 6 units apart (room for S and U chains of moderate lengths), and a
// pair of larger circles farther apart, which needs clothoids near their length limit.
const Circles kApart{100, 200, 150, 296.8, 347.6, 90};
const Circles kClose{0, 0, 300, 700, -50, 250};
// Farther apart: room for a straight between the clothoids of an S.
const Circles kStraightS{100, 200, 150, 308, 356, 90};
// Overlapping circles: a U (both run the same way) of moderate lengths.
const Circles kU{100, 200, 150, 196, 272, 90};

struct Answer {
    double s1[7] = {}, s2[7] = {};
    double a[2] = {}, b[2] = {};
};

void expectChain(const Circles& c, int flag, bool s, const Answer& ans, bool straight, double t) {
    const int sigma1 = flag == 1 ? -1 : 1;
    const int sigma2 = s ? -sigma1 : sigma1;
    expectOnCircleG2(spiralStart(ans.s1), {c.o1x, c.o1y}, c.r1, sigma1, "start on circle 1");
    expectOnCircleG2(spiralEnd(ans.s2), {c.o2x, c.o2y}, c.r2, sigma2, "end on circle 2");
    const End e1 = spiralEnd(ans.s1), b2 = spiralStart(ans.s2);
    EXPECT_NEAR(e1.k, 0.0, 1e-15);
    EXPECT_NEAR(b2.k, 0.0, 1e-15);
    EXPECT_NEAR(e1.dir.x, b2.dir.x, 1e-10);
    EXPECT_NEAR(e1.dir.y, b2.dir.y, 1e-10);
    // The straight from the end of the first clothoid to the start of the second.
    const P gap = b2.point - e1.point;
    EXPECT_NEAR(bicheck::cross(e1.dir, gap), 0.0, kTol);
    EXPECT_NEAR(bicheck::dot(e1.dir, gap), t, kTol);
    if (straight) {
        EXPECT_NEAR(ans.a[0], e1.point.x, kTol);
        EXPECT_NEAR(ans.a[1], e1.point.y, kTol);
        EXPECT_NEAR(ans.b[0], b2.point.x, kTol);
        EXPECT_NEAR(ans.b[1], b2.point.y, kTol);
    }
}

#define CIRC1(c) &c.o1x, &c.o1y, &c.r1
#define CIRC2(c) &c.o2x, &c.o2y, &c.r2
#define SP(s) &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6]

struct SUCase {
    const char* name;
    bool s;
    int flag;
    Circles c;         // for the chains without a straight
    Circles straight;  // for the chains with one
};

class SUTest : public ::testing::TestWithParam<SUCase> {};

TEST_P(SUTest, InOutRatioLengths) {
    const SUCase& k = GetParam();
    Circles c = k.c;
    auto r1 = k.s ? TQ_JCL_S1 : TQ_JCL_U1;
    auto r2 = k.s ? TQ_JCL_S2 : TQ_JCL_U2;
    auto r3 = k.s ? TQ_JCL_S3 : TQ_JCL_U3;
    int flag = k.flag;
    double lin = 60, lout = 45, ratio = 1.5;
    Answer a1, a2, a3;
    ASSERT_EQ(r1(CIRC1(c), &lin, CIRC2(c), &flag, SP(a1.s1), SP(a1.s2)), 0) << k.name;
    expectChain(c, k.flag, k.s, a1, false, 0.0);
    EXPECT_NEAR(a1.s1[2], lin, 1e-12);
    ASSERT_EQ(r2(CIRC1(c), CIRC2(c), &lout, &flag, SP(a2.s1), SP(a2.s2)), 0) << k.name;
    expectChain(c, k.flag, k.s, a2, false, 0.0);
    EXPECT_NEAR(a2.s2[2], lout, 1e-12);
    ASSERT_EQ(r3(CIRC1(c), CIRC2(c), &ratio, &flag, SP(a3.s1), SP(a3.s2)), 0) << k.name;
    expectChain(c, k.flag, k.s, a3, false, 0.0);
    EXPECT_NEAR(a3.s1[2] / a3.s2[2], ratio, 1e-12);
}

TEST_P(SUTest, WithStraight) {
    const SUCase& k = GetParam();
    Circles c = k.straight;
    int flag = k.flag;
    double lin = 50, lout = 40, t = 30;
    // S4: in length, tangent length.
    Answer a4;
    ASSERT_EQ((k.s ? TQ_JCL_S4 : TQ_JCL_U4)(CIRC1(c), &lin, &t, CIRC2(c), &flag, SP(a4.s1),
                                            &a4.a[0], &a4.a[1], &a4.b[0], &a4.b[1], SP(a4.s2)),
              0);
    expectChain(c, k.flag, k.s, a4, true, t);
    EXPECT_NEAR(a4.s1[2], lin, 1e-12);
    // S5 takes the tangent length before the out length.
    Answer a5;
    ASSERT_EQ((k.s ? TQ_JCL_S5 : TQ_JCL_U5)(CIRC1(c), CIRC2(c), &t, &lout, &flag, SP(a5.s1),
                                            &a5.a[0], &a5.a[1], &a5.b[0], &a5.b[1], SP(a5.s2)),
              0);
    expectChain(c, k.flag, k.s, a5, true, t);
    EXPECT_NEAR(a5.s2[2], lout, 1e-12);
    // S6: both lengths; the straight follows.
    Answer a6;
    ASSERT_EQ((k.s ? TQ_JCL_S6 : TQ_JCL_U6)(CIRC1(c), &lin, CIRC2(c), &lout, &flag, SP(a6.s1),
                                            &a6.a[0], &a6.a[1], &a6.b[0], &a6.b[1], SP(a6.s2)),
              0);
    const double t6 = bicheck::norm(P{a6.b[0], a6.b[1]} - P{a6.a[0], a6.a[1]});
    expectChain(c, k.flag, k.s, a6, true, t6);
    EXPECT_NEAR(a6.s1[2], lin, 1e-12);
    EXPECT_NEAR(a6.s2[2], lout, 1e-12);
    // S7: leaves the first circle at the point nearest Q.
    double qx = c.o1x + 2 * c.r1, qy = c.o1y - 10;
    Answer a7;
    const int code =
        (k.s ? TQ_JCL_S7 : TQ_JCL_U7)(CIRC1(c), CIRC2(c), &qx, &qy, &t, &flag, SP(a7.s1), &a7.a[0],
                                      &a7.a[1], &a7.b[0], &a7.b[1], SP(a7.s2));
    if (code == 0) {
        expectChain(c, k.flag, k.s, a7, true, t);
        const P u = bicheck::unit(P{qx - c.o1x, qy - c.o1y});
        EXPECT_NEAR(a7.s1[3], c.o1x + c.r1 * u.x, kTol);
        EXPECT_NEAR(a7.s1[4], c.o1y + c.r1 * u.y, kTol);
    } else {
        EXPECT_EQ(code, TQ_TRANSITION_NO_SOLUTION);
        for (double v : a7.s1) EXPECT_EQ(v, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, SUTest,
                         ::testing::Values(SUCase{"S right", true, 1, kApart, kStraightS},
                                           SUCase{"S left", true, 2, kApart, kStraightS},
                                           SUCase{"U right", false, 1, kU, kU},
                                           SUCase{"U left", false, 2, kU, kU},
                                           SUCase{"S near limit right", true, 1, kClose, kClose},
                                           SUCase{"S near limit left", true, 2, kClose, kClose}));

TEST(SUTransition, StraightThatWouldBeNegativeHasNoAnswer) {
    // Clothoids so long that the straight between them would have to run backwards.
    Circles c{0, 0, 100, 260, 0, 100};
    int flag = 1;
    double lin = 180, lout = 180;
    Answer a;
    EXPECT_EQ(TQ_JCL_S6(CIRC1(c), &lin, CIRC2(c), &lout, &flag, SP(a.s1), &a.a[0], &a.a[1], &a.b[0],
                        &a.b[1], SP(a.s2)),
              TQ_TRANSITION_NO_SOLUTION);
    for (double v : a.s1) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(a.a[0], 0.0);
}

TEST(SUTransition, BadInputs) {
    Circles c = kApart;
    int flag = 3;
    double lin = 50;
    Answer a;
    EXPECT_EQ(TQ_JCL_S1(CIRC1(c), &lin, CIRC2(c), &flag, SP(a.s1), SP(a.s2)),
              TQ_TRANSITION_BAD_INPUT);
    flag = 1;
    lin = -5;
    EXPECT_EQ(TQ_JCL_S1(CIRC1(c), &lin, CIRC2(c), &flag, SP(a.s1), SP(a.s2)),
              TQ_TRANSITION_BAD_INPUT);
}

TEST(SUTransition, CurveChainsSAndU) {
    for (bool s : {true, false})
        for (int flag : {1, 2}) {
            // The arc turns as the first circle: an S ends farther out than a U.
            Circles c =
                s ? Circles{100, 200, 150, 340, 380, 90} : Circles{100, 200, 150, 188, 266, 90};
            double a1 = 30, a2 = 35, a3 = 25, a4 = 40, a5 = 200;
            double sp[4][7] = {}, arc[6] = {};
            int f = flag;
            const int code = (s ? TQ_JCL_SS1 : TQ_JCL_UU1)(
                CIRC1(c), CIRC2(c), &a1, &a2, &a3, &a4, &a5, &f, SP(sp[0]), SP(sp[1]), SP(sp[2]),
                SP(sp[3]), &arc[0], &arc[1], &arc[2], &arc[3], &arc[4], &arc[5]);
            ASSERT_EQ(code, 0) << s << flag;
            const int sigma1 = flag == 1 ? -1 : 1;
            expectOnCircleG2(spiralStart(sp[0]), {c.o1x, c.o1y}, c.r1, sigma1, "circle 1");
            expectG2(spiralEnd(sp[0]), spiralStart(sp[1]), "1-2");
            expectG2(spiralEnd(sp[1]), arcStart(arc), "2-arc");
            expectG2(arcEnd(arc), spiralStart(sp[2]), "arc-3");
            expectG2(spiralEnd(sp[2]), spiralStart(sp[3]), "3-4");
            expectOnCircleG2(spiralEnd(sp[3]), {c.o2x, c.o2y}, c.r2, s ? -sigma1 : sigma1,
                             "circle 2");
            EXPECT_NEAR(std::fabs(arc[4]), a5, 1e-9);
            EXPECT_NEAR(sp[0][2], a1, 1e-12);
            EXPECT_NEAR(sp[3][2], a4, 1e-12);
        }
}

TEST(CircleClothoid, SingleClothoidSAndEgg) {
    // Apart: an S through the inflection; nested: an egg clothoid.
    for (Circles c : {kApart, Circles{0, 0, 300, 136, 102, 120}}) {
        double a = 0, b = 0;
        double s1[7] = {}, s2[7] = {};
        for (auto routine : {TQ_JCL_A1, TQ_JCS_A1}) {
            ASSERT_EQ(routine(CIRC1(c), CIRC2(c), &a, &b, SP(s1), SP(s2)), 0);
            const bool nested = c.r1 > 200;
            expectOnCircleG2(spiralStart(s1), {c.o1x, c.o1y}, c.r1, -1, "circle 1");
            expectG2(spiralEnd(s1), spiralStart(s2), "junction");
            expectOnCircleG2(spiralEnd(s2), {c.o2x, c.o2y}, c.r2, nested ? -1 : 1, "circle 2");
            EXPECT_NEAR(b, s1[2] + s2[2], 1e-9);
            EXPECT_GT(a, 0.0);
        }
    }
}

TEST(CircleClothoid, PointStartAndEndMoveTheOtherCircle) {
    double o1x = 10, o1y = 20, r1 = 400, px = 10, py = 420, r2 = 150, d = 90;
    for (int i : {0, 1}) {
        double a = 0, o2x = 0, o2y = 0, s[7] = {};
        ASSERT_EQ(TQ_JCL_A2(&o1x, &o1y, &r1, &px, &py, &i, &r2, &d, &a, &o2x, &o2y, SP(s)), 0);
        const int sigma = i ? -1 : 1;
        expectOnCircleG2(spiralStart(s), {o1x, o1y}, r1, sigma, "fixed circle");
        EXPECT_NEAR(s[3], px, kTol);
        EXPECT_NEAR(s[4], py, kTol);
        expectOnCircleG2(spiralEnd(s), {o2x, o2y}, r2, sigma, "moved circle");
        EXPECT_NEAR(s[2], d, 1e-12);
        // A3: the same clothoid seen from its end on the fixed second circle.
        const End e = spiralEnd(s);
        double ex = e.point.x, ey = e.point.y, n1x = 0, n1y = 0, a3 = 0, s3[7] = {};
        ASSERT_EQ(TQ_JCL_A3(&o2x, &o2y, &r2, &ex, &ey, &i, &r1, &d, &a3, &n1x, &n1y, SP(s3)), 0);
        EXPECT_NEAR(n1x, o1x, 1e-7);
        EXPECT_NEAR(n1y, o1y, 1e-7);
        expectOnCircleG2(spiralEnd(s3), {o2x, o2y}, r2, sigma, "A3 end");
        EXPECT_NEAR(a3, a, 1e-9);
    }
    double off = 500;
    double a = 0, o2x = 0, o2y = 0, s[7] = {};
    int i = 1;
    EXPECT_EQ(TQ_JCL_A2(&o1x, &o1y, &r1, &px, &off, &i, &r2, &d, &a, &o2x, &o2y, SP(s)),
              TQ_TRANSITION_POINT_OFF);
}

}  // namespace
