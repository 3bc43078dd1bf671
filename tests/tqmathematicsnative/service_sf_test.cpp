// Services of the S and U transitions, the clothoid pair between two tangents
// and the egg clothoid inserted by a shift: every answer is rebuilt into its
// figure (spirals evaluated by quadrature of their heading) and checked for
// the facts that define it: the ends on their circles or lines with the
// curve's direction and curvature, the joins G2, the given lengths, ratios
// and distances.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "tqmathematicsnative/tqnativeservice.h"
#include "tqmathematicsnative/tqnativetransitions.h"
#include "transitions_check.h"

namespace {

using bicheck::P;
using trcheck::End;

constexpr double kStraightRadius = 1e20;
// The answers' numbers that are read off the figure agree with it to this
// relative accuracy (lengths and parameters of figures of 100 to 1000 units).
constexpr double kRelative = 1e-10;
// Marks an output slot that must stay unwritten.
constexpr double kUntouched = 777.0;

using Seven = std::array<double, 7>;

P leftOf(P u) {
    return {-u.y, u.x};
}

// A clothoid as seven spiral numbers: from curvature sigma0 / r0 to
// sigma1 / r1 (sigma +1 counter-clockwise; r = kStraightRadius a straight).
// The start radius is signed positive for a right turn; at a straight end
// its sign tells the side of the other end.
Seven clothoid(P base, P dir, double r0, double r1, int sigma, double len) {
    const double side = sigma < 0 ? 1.0 : -1.0;
    return {side * r0, r1, len, base.x, base.y, dir.x, dir.y};
}

End startOf(const Seven& s) {
    return trcheck::spiralStart(s.data());
}
End endOf(const Seven& s) {
    return trcheck::spiralEnd(s.data());
}

void expectPoint(P a, P b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, trcheck::kTol) << what;
    EXPECT_NEAR(a.y, b.y, trcheck::kTol) << what;
}

void expectRelative(double value, double expected, const std::string& what) {
    EXPECT_NEAR(value, expected, kRelative * std::max(1.0, std::fabs(expected))) << what;
}

struct Circles {
    double o1x, o1y, r1, o2x, o2y, r2;
    P o1() const { return {o1x, o1y}; }
    P o2() const { return {o2x, o2y}; }
    double distance() const { return bicheck::norm(o2() - o1()); }
};

// Apart: an S of two clothoids meeting directly, or a U whose clothoids meet
// at a point of zero curvature.
const Circles kSApart{100, 200, 150, 296.8, 347.6, 90};
const Circles kUOverlap{100, 200, 150, 196, 272, 90};
// Farther apart: room for a straight between the clothoids.
const Circles kSStraight{100, 200, 150, 308, 356, 90};

#define SF_C1(c) &c.o1x, &c.o1y, &c.r1
#define SF_C2(c) &c.o2x, &c.o2y, &c.r2

// ---- SF0 / UF0 -------------------------------------------------------------

struct AllAnswer {
    double p1x = kUntouched, p1y = kUntouched, p2x = kUntouched, p2y = kUntouched;
    double s1 = kUntouched, s2 = kUntouched;
    double q1x = kUntouched, q1y = kUntouched, q2x = kUntouched, q2y = kUntouched;
    double s3 = kUntouched, s4 = kUntouched, s5 = kUntouched, s6 = kUntouched;
    bool untouched() const {
        for (double v : {p1x, p1y, p2x, p2y, s1, s2, q1x, q1y, q2x, q2y, s3, s4, s5, s6})
            if (v != kUntouched) return false;
        return true;
    }
};

int callAll(bool s, Circles c, double ratio, int kind, AllAnswer& a) {
    auto routine = s ? TQ_JCL_SF0 : TQ_JCL_UF0;
    return routine(SF_C1(c), SF_C2(c), &ratio, &kind, &a.p1x, &a.p1y, &a.p2x, &a.p2y, &a.s1, &a.s2,
                   &a.q1x, &a.q1y, &a.q2x, &a.q2y, &a.s3, &a.s4, &a.s5, &a.s6);
}

struct AllCase {
    const char* name;
    bool s;
    int kind;
    Circles c;
    double ratio;
};

void PrintTo(const AllCase& c, std::ostream* os) {
    *os << c.name;
}

class ServiceSfAll : public ::testing::TestWithParam<AllCase> {};

TEST_P(ServiceSfAll, ElementsRebuildTheTransition) {
    const AllCase& k = GetParam();
    AllAnswer a;
    ASSERT_EQ(callAll(k.s, k.c, k.ratio, k.kind, a), 0) << k.name;
    const int sigma1 = k.kind == 1 ? -1 : 1, sigma2 = k.s ? -sigma1 : sigma1;
    const P p1{a.p1x, a.p1y}, p2{a.p2x, a.p2y}, q1{a.q1x, a.q1y}, q2{a.q2x, a.q2y};
    // The first clothoid leaves the first circle at p1 along it.
    EXPECT_NEAR(bicheck::norm(p1 - k.c.o1()), k.c.r1, trcheck::kTol);
    const P d1 = static_cast<double>(sigma1) * leftOf(bicheck::unit(p1 - k.c.o1()));
    const Seven c1 = clothoid(p1, d1, k.c.r1, kStraightRadius, sigma1, a.s1);
    const End e1 = endOf(c1);
    trcheck::expectOnCircleG2(startOf(c1), k.c.o1(), k.c.r1, sigma1, "first clothoid on C1");
    expectPoint(e1.point, p2, "first clothoid ends at p2");
    expectPoint(q1, p2, "the second starts where the first ends");
    // The second continues G2 (zero curvature) and enters the second circle.
    const Seven c2 = clothoid(q1, e1.dir, kStraightRadius, k.c.r2, sigma2, a.s3);
    trcheck::expectG2(e1, startOf(c2), "meeting point");
    const End e2 = endOf(c2);
    expectPoint(e2.point, q2, "second clothoid ends at q2");
    trcheck::expectOnCircleG2(e2, k.c.o2(), k.c.r2, sigma2, "second clothoid on C2");
    // The given ratio, the parameters and the turnings of the built figure.
    expectRelative(a.s1 / a.s3, k.ratio, "length ratio");
    expectRelative(a.s2 * a.s2, a.s1 * k.c.r1, "first parameter");
    expectRelative(a.s4 * a.s4, a.s3 * k.c.r2, "second parameter");
    EXPECT_NEAR(a.s5, bicheck::angleBetween(d1, e1.dir), 1e-10);
    EXPECT_NEAR(a.s6, bicheck::angleBetween(e1.dir, e2.dir), 1e-10);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceSfAll,
                         ::testing::Values(AllCase{"S clockwise", true, 1, kSApart, 1.5},
                                           AllCase{"S counter-clockwise", true, 2, kSApart, 1.5},
                                           AllCase{"S equal lengths", true, 1, kSApart, 1.0},
                                           AllCase{"U clockwise", false, 1, kUOverlap, 1.5},
                                           AllCase{"U counter-clockwise", false, 2, kUOverlap,
                                                   0.8}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return n;
                         });

TEST(ServiceSfAllFailures, NoTransitionOrBadInputWritesNothing) {
    struct Bad {
        const char* name;
        bool s;
        Circles c;
        double ratio;
        int kind;
        int code;
    } cases[] = {
        // An S needs circles that lie apart; these overlap.
        {"S overlapping", true, kUOverlap, 1.5, 1, TQ_CONSTR_NO_SOLUTION},
        // Concentric circles: no U of zero-curvature junction joins them.
        {"U concentric", false, {0, 0, 150, 0, 0, 90}, 1.0, 2, TQ_CONSTR_NO_SOLUTION},
        {"ratio 0", true, kSApart, 0.0, 1, TQ_CONSTR_BAD_ARGUMENT},
        {"kind 3", true, kSApart, 1.5, 3, TQ_CONSTR_BAD_ARGUMENT},
        {"radius 0", false, {0, 0, 0, 10, 0, 5}, 1.0, 1, TQ_CONSTR_BAD_ARGUMENT},
        {"NaN centre", true, {NAN, 0, 150, 300, 0, 90}, 1.0, 1, TQ_CONSTR_BAD_ARGUMENT},
    };
    for (const Bad& b : cases) {
        AllAnswer a;
        EXPECT_EQ(callAll(b.s, b.c, b.ratio, b.kind, a), b.code) << b.name;
        EXPECT_TRUE(a.untouched()) << b.name;
    }
}

// ---- S/U chains placed from the first circle ---------------------------------

// The S/U chain clothoid l1 from C1 (clockwise), straight t, clothoid l2 into
// a circle of radius r2, placed from the point of C1 in +x. Its end.
End chainEnd(const Circles& c, bool s, double l1, double t, double l2) {
    const int sigma1 = -1, sigma2 = s ? 1 : -1;
    const P start = c.o1() + P{c.r1, 0};
    const P d = static_cast<double>(sigma1) * leftOf({1, 0});
    const End e1 = endOf(clothoid(start, d, c.r1, kStraightRadius, sigma1, l1));
    const P b = e1.point + t * e1.dir;
    const Seven c2 = clothoid(b, e1.dir, kStraightRadius, c.r2, sigma2, l2);
    trcheck::expectG2({b, e1.dir, 0.0}, startOf(c2), "straight into the second clothoid");
    return endOf(c2);
}

// The chain, turned about the first centre, enters the second circle G2
// exactly when its end's centre of curvature lies at the circles' distance.
void expectChainJoins(const Circles& c, bool s, double l1, double t, double l2,
                      const std::string& what) {
    const End e = chainEnd(c, s, l1, t, l2);
    EXPECT_NEAR(bicheck::norm(trcheck::centreOf(e) - c.o1()), c.distance(), trcheck::kTol) << what;
    EXPECT_NEAR(std::fabs(e.k), 1.0 / c.r2, 1e-12) << what;
}

// ---- SF2 / UF2 ---------------------------------------------------------------

struct TangentCase {
    const char* name;
    bool s;
    Circles c;
    double lin, tangent;
};

TEST(ServiceSfTangent, OutLengthForATangentAndTangentForAnOutLength) {
    const TangentCase cases[] = {
        {"S", true, kSStraight, 40, 12},
        {"S short straight", true, kSStraight, 50, 1},
        {"U", false, kUOverlap, 30, 10},
    };
    for (const TangentCase& k : cases) {
        SCOPED_TRACE(k.name);
        Circles c = k.c;
        auto routine = k.s ? TQ_JCL_SF2 : TQ_JCL_UF2;
        double lin = k.lin, t1 = k.tangent, t2 = 0, s1 = 0, s2 = 0;
        ASSERT_EQ(routine(SF_C1(c), &lin, SF_C2(c), &t1, &t2, &s1, &s2), 0);
        EXPECT_EQ(t1, k.tangent);
        ASSERT_GT(t2, 0);
        expectChainJoins(c, k.s, k.lin, k.tangent, t2, "out length solved");
        expectRelative(s1 * s1, k.lin * c.r1, "first parameter");
        expectRelative(s2 * s2, t2 * c.r2, "second parameter");
        // Given that out length, the tangent comes back.
        const double lout = t2;
        double u1 = NAN, u2 = lout, w1 = 0, w2 = 0;  // the tangent is not read
        ASSERT_EQ(routine(SF_C1(c), &lin, SF_C2(c), &u1, &u2, &w1, &w2), 0);
        EXPECT_NEAR(u1, k.tangent, 1e-8);
        EXPECT_EQ(u2, lout);
        expectChainJoins(c, k.s, k.lin, u1, lout, "tangent solved");
        expectRelative(w2, s2, "second parameter again");
    }
}

TEST(ServiceSfTangent, NoTransitionOrBadInputLeavesTheNumbers) {
    struct Bad {
        const char* name;
        bool s;
        Circles c;
        double lin, t1, t2;
        int code;
    } cases[] = {
        // The clothoids alone reach past the second circle: the straight
        // would need a negative length.
        {"S clothoids too long", true, kSApart, 60, 0, 200, TQ_CONSTR_NO_SOLUTION},
        {"S overlapping", true, kUOverlap, 30, 10, 0, TQ_CONSTR_NO_SOLUTION},
        {"negative tangent", true, kSStraight, 40, -1, 0, TQ_CONSTR_BAD_ARGUMENT},
        {"in length 0", false, kUOverlap, 0, 10, 0, TQ_CONSTR_BAD_ARGUMENT},
        {"NaN out length", false, kUOverlap, 30, 10, NAN, TQ_CONSTR_BAD_ARGUMENT},
    };
    for (const Bad& b : cases) {
        Circles c = b.c;
        auto routine = b.s ? TQ_JCL_SF2 : TQ_JCL_UF2;
        double lin = b.lin, t1 = b.t1, t2 = b.t2, s1 = kUntouched, s2 = kUntouched;
        EXPECT_EQ(routine(SF_C1(c), &lin, SF_C2(c), &t1, &t2, &s1, &s2), b.code) << b.name;
        EXPECT_EQ(t1, b.t1) << b.name;
        if (!std::isnan(b.t2)) {
            EXPECT_EQ(t2, b.t2) << b.name;
        }
        EXPECT_EQ(s1, kUntouched) << b.name;
        EXPECT_EQ(s2, kUntouched) << b.name;
    }
}

// ---- SF3 / UF3 and SSF2 / UUF2 --------------------------------------------------

struct ParameterCase {
    const char* name;
    bool s;
    double r1, r2, a;
};

const ParameterCase kParameterCases[] = {
    {"S", true, 150, 90, 80},
    {"S equal radii", true, 200, 200, 150},
    {"S long", true, 300, 120, 200},
    {"U", false, 150, 90, 80},
    {"U second larger", false, 90, 400, 70},
    {"U equal radii", false, 120, 120, 100},
};

struct Nine {
    double v[9] = {};
};

int callNine(bool s, double r1, double r2, double a, Nine& n) {
    auto routine = s ? TQ_JCL_SSF2 : TQ_JCL_UUF2;
    return routine(&r1, &r2, &a, &n.v[0], &n.v[1], &n.v[2], &n.v[3], &n.v[4], &n.v[5], &n.v[6],
                   &n.v[7], &n.v[8]);
}

TEST(ServiceSfParameter, ElementsOfTheTransitionOfOneParameter) {
    for (const ParameterCase& k : kParameterCases) {
        SCOPED_TRACE(k.name);
        Nine n;
        ASSERT_EQ(callNine(k.s, k.r1, k.r2, k.a, n), 0);
        const double l1 = k.a * k.a / k.r1, l2 = k.a * k.a / k.r2;
        expectRelative(n.v[0], l1, "first length");
        expectRelative(n.v[1], l2, "second length");
        // The figure, both clothoids from the meeting point M (origin, along
        // +x): the second forward into its circle turning left, the first
        // backward (reversed, it runs from M to its circle).
        const int back = k.s ? 1 : -1;  // turning of the first, run backwards
        const Seven second = clothoid({0, 0}, {1, 0}, kStraightRadius, k.r2, 1, l2);
        const Seven first = clothoid({0, 0}, {-1, 0}, kStraightRadius, k.r1, back, l1);
        const End e2 = endOf(second), e1 = endOf(first);
        const P o2 = trcheck::centreOf(e2), o1 = trcheck::centreOf(e1);
        EXPECT_NEAR(o2.x, n.v[7], trcheck::kTol) << "second centre abscissa";
        EXPECT_NEAR(o2.y, k.r2 + n.v[5], trcheck::kTol) << "second shift";
        EXPECT_NEAR(-o1.x, n.v[6], trcheck::kTol) << "first centre abscissa";
        EXPECT_NEAR(std::fabs(o1.y), k.r1 + n.v[4], trcheck::kTol) << "first shift";
        EXPECT_GT(n.v[4], 0);
        EXPECT_GT(n.v[5], 0);
        // S: the circles on the two sides of the common tangent; U: one side.
        EXPECT_EQ(o1.y < 0, k.s);
        EXPECT_NEAR(n.v[8], bicheck::norm(o2 - o1), trcheck::kTol) << "centre distance";
        EXPECT_NEAR(n.v[2], bicheck::angleBetween({-1, 0}, e1.dir), 1e-10) << "first turning";
        EXPECT_NEAR(n.v[3], bicheck::angleBetween({1, 0}, e2.dir), 1e-10) << "second turning";
    }
}

TEST(ServiceSfParameter, LengthsForADistanceGiveThatDistanceWithOneParameter) {
    for (const ParameterCase& k : kParameterCases) {
        SCOPED_TRACE(k.name);
        Nine n;
        ASSERT_EQ(callNine(k.s, k.r1, k.r2, k.a, n), 0);
        // Circles at the distance the parameter gives, placed anywhere.
        Circles c{-40, 25, k.r1, -40 + n.v[8] * 0.6, 25 + n.v[8] * 0.8, k.r2};
        auto routine = k.s ? TQ_JCL_SF3 : TQ_JCL_UF3;
        double a = k.r1, b = k.r2, d = c.distance(), s1 = 0, s2 = 0;
        ASSERT_EQ(routine(&a, &b, &d, &s1, &s2), 0);
        // One parameter for both clothoids, and the chain enters the second
        // circle G2 when turned about the first centre.
        expectRelative(s1 * k.r1, s2 * k.r2, "common parameter");
        expectChainJoins(c, k.s, s1, 0.0, s2, "distance reached");
        expectRelative(s1, n.v[0], "the parameter's first length");
        expectRelative(s2, n.v[1], "the parameter's second length");
    }
}

TEST(ServiceSfParameter, OutOfReachOrBadInputWritesNothing) {
    struct Bad {
        const char* name;
        bool s;
        double a, b, c;
        int code;
    } distances[] = {
        {"S circles overlap", true, 150, 90, 200, TQ_CONSTR_NO_SOLUTION},
        {"S circles touch", true, 150, 90, 240, TQ_CONSTR_NO_SOLUTION},
        {"U circle inside", false, 150, 90, 50, TQ_CONSTR_NO_SOLUTION},
        {"S beyond half a turn", true, 150, 90, 1e5, TQ_CONSTR_NO_SOLUTION},
        {"U beyond half a turn", false, 150, 90, 1e5, TQ_CONSTR_NO_SOLUTION},
        {"radius 0", true, 0, 90, 300, TQ_CONSTR_BAD_ARGUMENT},
        {"distance NaN", false, 150, 90, NAN, TQ_CONSTR_BAD_ARGUMENT},
    };
    for (const Bad& b : distances) {
        auto routine = b.s ? TQ_JCL_SF3 : TQ_JCL_UF3;
        double a = b.a, r = b.b, c = b.c, s1 = kUntouched, s2 = kUntouched;
        EXPECT_EQ(routine(&a, &r, &c, &s1, &s2), b.code) << b.name;
        EXPECT_EQ(s1, kUntouched) << b.name;
        EXPECT_EQ(s2, kUntouched) << b.name;
    }
    const Bad parameters[] = {
        // A = 90 * sqrt(2 pi) turns the clothoid at 90 by half a revolution.
        {"S just past half a turn", true, 150, 90,
         90 * std::sqrt(2 * std::numbers::pi) * (1 + 1e-9), TQ_CONSTR_NO_SOLUTION},
        {"U beyond half a turn", false, 150, 90, 300, TQ_CONSTR_NO_SOLUTION},
        {"parameter 0", true, 150, 90, 0, TQ_CONSTR_BAD_ARGUMENT},
        {"radius infinite", false, 1e20, 90, 50, TQ_CONSTR_BAD_ARGUMENT},
    };
    for (const Bad& b : parameters) {
        Nine n;
        for (double& v : n.v) v = kUntouched;
        EXPECT_EQ(callNine(b.s, b.a, b.b, b.c, n), b.code) << b.name;
        for (double v : n.v) EXPECT_EQ(v, kUntouched) << b.name;
    }
}

// ---- FB2 --------------------------------------------------------------------

struct RatioAnswer {
    double s[6] = {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
    double pts[8] = {kUntouched, kUntouched, kUntouched, kUntouched,
                     kUntouched, kUntouched, kUntouched, kUntouched};
};

int callRatio(P p1, P p2, P p3, P p4, double v, RatioAnswer& a) {
    return TQ_JCL_FB2(&p1.x, &p1.y, &p2.x, &p2.y, &p3.x, &p3.y, &p4.x, &p4.y, &v, &a.s[0], &a.s[1],
                      &a.s[2], &a.s[3], &a.s[4], &a.s[5], &a.pts[0], &a.pts[1], &a.pts[2],
                      &a.pts[3], &a.pts[4], &a.pts[5], &a.pts[6], &a.pts[7]);
}

struct RatioCase {
    const char* name;
    P p1, p2, p3, p4;
    double ratio;
};

// A corner at (1000, 500): the first tangent along +x, the second leaving
// the vertex at 40 degrees to the left or 65 degrees to the right.
const P kVertex{1000, 500};
const RatioCase kRatioCases[] = {
    {"left symmetric", {700, 500}, {800, 500}, kVertex, kVertex + 100.0 * bicheck::polar(0.698), 1},
    {"left ratio 2", {700, 500}, {800, 500}, kVertex, kVertex + 100.0 * bicheck::polar(0.698), 2},
    {"right ratio 0.6",
     {650, 500},
     {660, 500},
     kVertex + 50.0 * bicheck::polar(-1.134),
     kVertex + 250.0 * bicheck::polar(-1.134),
     0.6},
    {"tilted frame", {-300, -300}, {-250, -260}, {410, 110}, {460, 100}, 1.3},
};

TEST(ServiceSfRatio, TwoClothoidsFromTheFirstTangentToTheSecond) {
    for (const RatioCase& k : kRatioCases) {
        SCOPED_TRACE(k.name);
        RatioAnswer a;
        ASSERT_EQ(callRatio(k.p1, k.p2, k.p3, k.p4, k.ratio, a), 0);
        const double* s = a.s;
        const P a1{a.pts[0], a.pts[1]}, a2{a.pts[2], a.pts[3]}, b1{a.pts[4], a.pts[5]},
            b2{a.pts[6], a.pts[7]};
        const P u1 = bicheck::unit(k.p2 - k.p1), u2 = bicheck::unit(k.p4 - k.p3);
        const int sigma = bicheck::cross(u1, u2) > 0 ? 1 : -1;
        expectPoint(a1, k.p1, "starts at P1");
        const Seven first = clothoid(a1, u1, kStraightRadius, s[4], sigma, s[2]);
        const End e1 = endOf(first);
        expectPoint(e1.point, a2, "first clothoid ends at a2");
        expectPoint(b1, a2, "second starts at the junction");
        // The second clothoid runs from the junction radius back to a straight.
        const Seven second = clothoid(b1, e1.dir, s[4], kStraightRadius, sigma, s[3]);
        trcheck::expectG2(e1, startOf(second), "junction");
        const End e2 = endOf(second);
        expectPoint(e2.point, b2, "second clothoid ends at b2");
        trcheck::expectOnLine(e2, k.p3, k.p4, u2, "ends along the second tangent");
        expectRelative(s[2] / s[3], k.ratio, "length ratio");
        expectRelative(s[0] * s[0], s[2] * s[4], "first parameter");
        expectRelative(s[1] * s[1], s[3] * s[4], "second parameter");
        expectRelative(s[5], s[2] + s[3], "total length");
    }
}

TEST(ServiceSfRatio, NoTransitionOrBadInputWritesNothing) {
    struct Bad {
        const char* name;
        P p1, p2, p3, p4;
        double ratio;
        int code;
    } cases[] = {
        {"parallel", {0, 0}, {10, 0}, {0, 50}, {10, 50}, 1, TQ_CONSTR_NO_SOLUTION},
        {"reversal", {0, 0}, {10, 0}, {20, 50}, {10, 50}, 1, TQ_CONSTR_NO_SOLUTION},
        // P1 past the vertex: going forward the second line lies behind.
        {"start past the vertex",
         {1200, 500},
         {1300, 500},
         kVertex,
         kVertex + P{80, 60},
         1,
         TQ_CONSTR_NO_SOLUTION},
        {"ratio 0", {0, 0}, {10, 0}, {100, 0}, {110, 10}, 0, TQ_CONSTR_BAD_ARGUMENT},
        {"tangent of no length", {0, 0}, {0, 0}, {100, 0}, {110, 10}, 1, TQ_CONSTR_BAD_ARGUMENT},
        {"NaN", {NAN, 0}, {10, 0}, {100, 0}, {110, 10}, 1, TQ_CONSTR_BAD_ARGUMENT},
    };
    for (const Bad& b : cases) {
        RatioAnswer a;
        EXPECT_EQ(callRatio(b.p1, b.p2, b.p3, b.p4, b.ratio, a), b.code) << b.name;
        for (double v : a.s) EXPECT_EQ(v, kUntouched) << b.name;
        for (double v : a.pts) EXPECT_EQ(v, kUntouched) << b.name;
    }
}

// ---- A2F / JCS A2F ------------------------------------------------------------

struct ShiftCase {
    const char* name;
    P a;
    double ra;
    P b;
    int k;
    double rb, shift;
};

// Compound curves: the second circle touches the first from inside (or the
// first the second), and the clothoid is inserted by a shift.
const ShiftCase kShiftCases[] = {
    {"inside, clockwise", {500, 400}, 300, {500 + 180 * 0.6, 400 + 180 * 0.8}, 1, 120, 1.5},
    {"inside, counter-clockwise", {500, 400}, 300, {500 - 180, 400}, 0, 120, 0.8},
    {"first inside the second", {0, 0}, 150, {-250, 0}, 7, 400, 2.0},
    {"not touching before", {0, 0}, 600, {100, 100}, 0, 250, 5.0},
};

struct ShiftAnswer {
    double sx = 0, sy = 0;
    Seven sp{kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
};

int callShift(bool fix, const ShiftCase& k, ShiftAnswer& a) {
    double ax = k.a.x, ay = k.a.y, ra = k.ra, bx = k.b.x, by = k.b.y, rb = k.rb, s = k.shift;
    int kind = k.k;
    auto routine = fix ? TQ_JCS_A2F : TQ_JCL_A2F;
    return routine(&ax, &ay, &ra, &bx, &by, &kind, &rb, &s, &a.sx, &a.sy, &a.sp[0], &a.sp[1],
                   &a.sp[2], &a.sp[3], &a.sp[4], &a.sp[5], &a.sp[6]);
}

TEST(ServiceSfShift, EggClothoidStartsOnTheFirstCircleAndEntersTheMovedSecond) {
    for (const ShiftCase& k : kShiftCases)
        for (bool fix : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (fix ? " (JCS)" : ""));
            ShiftAnswer a;
            ASSERT_EQ(callShift(fix, k, a), 0);
            const int sigma = k.k != 0 ? -1 : 1;
            const End start = startOf(a.sp), end = endOf(a.sp);
            expectPoint(start.point, {a.sx, a.sy}, "S is the clothoid's start");
            EXPECT_NEAR(bicheck::norm(start.point - k.a), k.ra, trcheck::kTol);
            trcheck::expectOnCircleG2(start, k.a, k.ra, sigma, "leaves the first circle");
            EXPECT_NEAR(end.k, sigma / k.rb, 1e-12) << "enters the second radius";
            // The moved second centre: on the ray from A through B, the gap
            // between the circles being the shift.
            const P moved = trcheck::centreOf(end);
            EXPECT_NEAR(std::fabs(k.ra - k.rb) - bicheck::norm(moved - k.a), k.shift,
                        trcheck::kTol);
            EXPECT_NEAR(bicheck::cross(bicheck::unit(k.b - k.a), moved - k.a), 0.0, trcheck::kTol);
            EXPECT_GT(bicheck::dot(k.b - k.a, moved - k.a), 0.0);
        }
}

TEST(ServiceSfShift, ConcentricCirclesMoveTowardsTheGivenStartPoint) {
    ShiftCase k{"concentric", {10, 20}, 300, {10, 20}, 1, 200, 3.0};
    ShiftAnswer a;
    a.sx = 10;
    a.sy = 320;  // above A
    ASSERT_EQ(callShift(false, k, a), 0);
    const P moved = trcheck::centreOf(endOf(a.sp));
    EXPECT_NEAR(moved.x, 10, trcheck::kTol);
    EXPECT_NEAR(moved.y, 20 + 100 - 3.0, trcheck::kTol);
}

TEST(ServiceSfShift, ShiftOutOfReachOrBadInputWritesNothing) {
    const struct {
        ShiftCase k;
        int code;
    } cases[] = {
        {{"shift as wide as the radii differ", {0, 0}, 300, {100, 0}, 1, 120, 180},
         TQ_CONSTR_NO_SOLUTION},
        {{"shift beyond reach", {0, 0}, 300, {100, 0}, 1, 120, 170}, TQ_CONSTR_NO_SOLUTION},
        {{"equal radii", {0, 0}, 300, {100, 0}, 1, 300, 1}, TQ_CONSTR_BAD_ARGUMENT},
        {{"shift 0", {0, 0}, 300, {100, 0}, 1, 120, 0}, TQ_CONSTR_BAD_ARGUMENT},
        {{"concentric at S", {0, 0}, 300, {0, 0}, 1, 120, 1}, TQ_CONSTR_NO_SOLUTION},
    };
    for (const auto& c : cases) {
        ShiftAnswer a;  // S at (0, 0)
        EXPECT_EQ(callShift(false, c.k, a), c.code) << c.k.name;
        EXPECT_EQ(a.sx, 0) << c.k.name;
        EXPECT_EQ(a.sy, 0) << c.k.name;
        for (double v : a.sp) EXPECT_EQ(v, kUntouched) << c.k.name;
    }
}

}  // namespace
