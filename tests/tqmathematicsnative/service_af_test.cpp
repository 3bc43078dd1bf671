// Services of the external and internal circle-circle transitions and the
// spiral-arc-spiral radius services: every answer is checked by rebuilding
// its figure with the explicit clothoid routines (A2 from a circle, R4 from a
// tangent) and checking where the figure ends, which circle it touches and
// which gaps its clothoids reach; failures leave every output untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"
#include "transitions_check.h"

using trcheck::P;

namespace {

constexpr double kAfInf = 1e20;
constexpr double kAfPi = 3.14159265358979323846;
// Positions and gaps of figures some 100 to 1000 long hold to this.
constexpr double kAfFact = 1e-8;
// Written into outputs before a call that must fail.
constexpr double kAfUntouched = -777.0;

#define AF_SP(s) &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6]

struct AfCircle {
    double x = 0, y = 0, r = 0;
    P o() const { return {x, y}; }
};

// Bounds that are a circle's own radius, to the last bits.
bool afNear(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * b;
}

double afDist(P a, P b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The circle reached by a clothoid of length len that leaves c at its point
// of polar angle `angle` (clockwise when cw) and ends with radius r; `end`
// receives the clothoid's end point. Built by the explicit routine A2.
AfCircle afEndCircle(const AfCircle& c, double len, double r, bool cw, double angle,
                     P* end = nullptr) {
    double ox = c.x, oy = c.y, r1 = c.r, px = c.x + c.r * std::cos(angle),
           py = c.y + c.r * std::sin(angle), rr = r, d = len, a = 0, nx = 0, ny = 0, s[7] = {};
    int i = cw ? 1 : 0;
    EXPECT_EQ(TQ_JCL_A2(&ox, &oy, &r1, &px, &py, &i, &rr, &d, &a, &nx, &ny, AF_SP(s)), 0);
    if (end) *end = trcheck::spiralEnd(s).point;
    return {nx, ny, r};
}

// The figure clothoid l1 - arc of radius ra and length la - clothoid l2 from
// c1 (leaving it at angle 0) to a circle of radius r2; `arc` receives the
// arc's circle.
AfCircle afChain(const AfCircle& c1, double l1, double ra, double la, double l2, double r2, bool cw,
                 AfCircle* arc = nullptr) {
    P mid;
    const AfCircle a = afEndCircle(c1, l1, ra, cw, 0.0, &mid);
    if (arc) *arc = a;
    const double angle = std::atan2(mid.y - a.y, mid.x - a.x) + (cw ? -1 : 1) * la / ra;
    return afEndCircle(a, l2, r2, cw, angle);
}

// The widest gap of a clothoid between radii a and b turning by half a
// revolution, measured on the figure A2 builds.
double afWidest(double a, double b) {
    const AfCircle c{0, 0, a};
    const AfCircle e = afEndCircle(c, 2 * kAfPi / (1 / a + 1 / b), b, true, 0.0);
    return std::fabs(a - b) - afDist(c.o(), e.o());
}

// The shift of the clothoid that leaves the x axis at the origin (turning
// left) and reaches radius r after turning by half a revolution, and the
// centre of the arc reached by a clothoid of length len.
double afStraightWidest(double r) {
    double p1x = 0, p1y = 0, p2x = 1000, p2y = 0, len = 2 * kAfPi * r, rad = -r, cx = 0, cy = 0,
           xx = 0, xy = 0, u1 = 0, u2 = 0, s[7] = {}, q1x = 0, q1y = 0, q2x = 0, q2y = 0;
    EXPECT_EQ(TQ_JCL_R4(&p1x, &p1y, &p2x, &p2y, &len, &rad, &cx, &cy, &xx, &xy, &u1, &u2, AF_SP(s),
                        &q1x, &q1y, &q2x, &q2y),
              0);
    return cy - r;
}

// The reference pair: a circle and the one reached from it by the chain
// clothoid 80 - junction - clothoid 60 (external: junction 400 around both
// and a second circle of 120; internal: junction 100 and a second circle of
// 60 inside the first).
const AfCircle kAfC1{100, 200, 150};
// A circle inside the first whose admissible intermediate radii stop short
// of both radii.
const AfCircle kAfNested{130, 210, 60};
AfCircle afSecond(bool external, bool cw = true) {
    return external ? afChain(kAfC1, 80, 400, 0, 60, 120, cw)
                    : afChain(kAfC1, 80, 100, 0, 60, 60, cw);
}

using RadiusRoutine = int (*)(double*, double*, double*, double*, double*, double*, double*,
                              double*);
int afRadius(RadiusRoutine routine, AfCircle c1, AfCircle c2, double& s1, double& s2) {
    return routine(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &s1, &s2);
}

// The part of the admissible radii conditions that is active at R: the
// least of |d - (hi1 - w1 - hi2)|, |d - (hi2 - w2 - hi1)| and
// |hi1 + hi2 - d|, with widest gaps measured on built figures.
double afActive(double r1, double r2, double d, double R) {
    const double h1 = std::fabs(R - r1), h2 = std::fabs(R - r2);
    const double w1 = afWidest(R, r1), w2 = afWidest(R, r2);
    return std::min(
        {std::fabs(d - (h1 - w1 - h2)), std::fabs(d - (h2 - w2 - h1)), std::fabs(h1 + h2 - d)});
}

}  // namespace

// ---- admissible intermediate radii ------------------------------------------------

TEST(ServiceAf, ExternalRadiiStartWhereTheCircleAroundBothTouchesThem) {
    for (bool cw : {true, false}) {
        const AfCircle c2 = afSecond(true, cw);
        const double d = afDist(kAfC1.o(), c2.o());
        double s1 = 0, s2 = 0;
        ASSERT_EQ(afRadius(TQ_JCL_AF01, kAfC1, c2, s1, s2), 0);
        // A circle of radius s1 centred on the line of centres touches both
        // from around them.
        const P u{(c2.x - kAfC1.x) / d, (c2.y - kAfC1.y) / d};
        const P centre{kAfC1.x + (s1 - kAfC1.r) * u.x, kAfC1.y + (s1 - kAfC1.r) * u.y};
        EXPECT_NEAR(afDist(centre, kAfC1.o()), s1 - kAfC1.r, kAfFact);
        EXPECT_NEAR(afDist(centre, c2.o()), s1 - c2.r, kAfFact);
        EXPECT_EQ(s2, kAfInf);
        // The junction the pair was built with lies inside.
        EXPECT_GT(400, s1);
    }
}

TEST(ServiceAf, InternalRadiiAreBoundedWhereAClothoidReachesItsWidestGap) {
    // The pair built with junction 100, and one whose bounds both lie where
    // a clothoid reaches its widest gap.
    for (const AfCircle& c2 : {afSecond(false), kAfNested}) {
        SCOPED_TRACE(c2.x);
        const double d = afDist(kAfC1.o(), c2.o());
        double s1 = 0, s2 = 0;
        ASSERT_EQ(afRadius(TQ_JCL_EF01, kAfC1, c2, s1, s2), 0);
        EXPECT_GE(s1, c2.r);
        EXPECT_LE(s2, kAfC1.r);
        int active = 0;
        for (double bound : {s1, s2}) {
            SCOPED_TRACE(bound);
            if (afNear(bound, c2.r) || afNear(bound, kAfC1.r)) continue;
            EXPECT_LT(afActive(kAfC1.r, c2.r, d, bound), kAfFact);
            ++active;
        }
        if (c2.x == kAfNested.x) {
            EXPECT_EQ(active, 2);
        } else {
            EXPECT_LT(s1, 100);  // the junction the pair was built with
            EXPECT_GT(s2, 100);
        }
    }
}

TEST(ServiceAf, RadiusServicesRefuseTheOtherFamilyWritingNothing) {
    for (bool external : {true, false}) {
        double s1 = kAfUntouched, s2 = kAfUntouched;
        EXPECT_EQ(afRadius(external ? TQ_JCL_EF01 : TQ_JCL_AF01, kAfC1, afSecond(external), s1, s2),
                  TQ_CONSTR_NO_SOLUTION);
        EXPECT_EQ(s1, kAfUntouched);
        EXPECT_EQ(s2, kAfUntouched);
        AfCircle bad{0, 0, -5};
        EXPECT_EQ(afRadius(external ? TQ_JCL_AF01 : TQ_JCL_EF01, kAfC1, bad, s1, s2),
                  TQ_CONSTR_BAD_ARGUMENT);
        EXPECT_EQ(s1, kAfUntouched);
    }
}

// ---- rings of centre distances ----------------------------------------------------

TEST(ServiceAf, CentreDistancesOfBuiltTransitionsLieInTheRing) {
    struct Case {
        bool external;
        double rj, r2;
    };
    for (const Case& k : {Case{true, 400, 120}, Case{false, 100, 60}, Case{false, 140, 40}}) {
        SCOPED_TRACE(k.rj);
        double a = kAfC1.r, b = k.r2, c = k.rj, s1 = 0, s2 = 0;
        ASSERT_EQ((k.external ? TQ_JCL_AF02 : TQ_JCL_EF02)(&a, &b, &c, &s1, &s2), 0);
        ASSERT_LT(s1, s2);
        // Any two clothoids turning less than half a revolution give a
        // distance inside the ring.
        const double max1 = 2 * kAfPi / (1 / a + 1 / c), max2 = 2 * kAfPi / (1 / c + 1 / b);
        for (double f1 : {0.02, 0.5, 0.99})
            for (double f2 : {0.02, 0.5, 0.99}) {
                const AfCircle e = afChain(kAfC1, f1 * max1, c, 0, f2 * max2, b, true);
                const double d = afDist(e.o(), kAfC1.o());
                EXPECT_GT(d, s1 - kAfFact) << f1 << " " << f2;
                EXPECT_LT(d, s2 + kAfFact) << f1 << " " << f2;
            }
        if (k.external) {
            EXPECT_NEAR(s1, a - b, 1e-12);
            EXPECT_NEAR(s2, 2 * c - a - b, 1e-12);
        } else {
            EXPECT_NEAR(s2, a - b, 1e-12);
            // The least distance: the first clothoid at its widest gap, the
            // second at none (or the reverse).
            const double h1 = a - c, h2 = c - b;
            EXPECT_NEAR(s1, std::max({0.0, h1 - afWidest(a, c) - h2, h2 - afWidest(c, b) - h1}),
                        kAfFact);
        }
    }
}

TEST(ServiceAf, DistanceServicesRefuseRadiiOutsideTheirFamily) {
    double a = 150, b = 60, c = 100, s1 = kAfUntouched, s2 = kAfUntouched;
    EXPECT_EQ(TQ_JCL_AF02(&a, &b, &c, &s1, &s2), TQ_CONSTR_NO_SOLUTION);  // not flatter than both
    c = 200;
    EXPECT_EQ(TQ_JCL_EF02(&a, &b, &c, &s1, &s2), TQ_CONSTR_NO_SOLUTION);  // not between
    c = -1;
    EXPECT_EQ(TQ_JCL_AF02(&a, &b, &c, &s1, &s2), TQ_CONSTR_BAD_ARGUMENT);
    c = std::nan("");
    EXPECT_EQ(TQ_JCL_EF02(&a, &b, &c, &s1, &s2), TQ_CONSTR_BAD_ARGUMENT);
    EXPECT_EQ(s1, kAfUntouched);
    EXPECT_EQ(s2, kAfUntouched);
}

// ---- lengths of the equal-parameter transition ----------------------------------

namespace {

using LengthsRoutine = int (*)(double*, double*, double*, double*, double*, double*, double*,
                               double*, double*, double*, double*, double*, double*);

// The six numbers for junction v describe a figure: rebuilt from the first
// circle it ends on the second (either turning), with the common parameter
// and the gaps reached.
void afExpectEqualParameter(const AfCircle& c1, const AfCircle& c2, double v, const double* o) {
    const double d = afDist(c1.o(), c2.o());
    for (bool cw : {true, false}) {
        AfCircle junction;
        const AfCircle e = afChain(c1, o[0], v, 0, o[1], c2.r, cw, &junction);
        EXPECT_NEAR(afDist(e.o(), c1.o()), d, kAfFact);
        EXPECT_NEAR(o[3], std::fabs(c1.r - v) - afDist(junction.o(), c1.o()), kAfFact);
        EXPECT_NEAR(o[4], std::fabs(v - c2.r) - afDist(junction.o(), e.o()), kAfFact);
    }
    EXPECT_NEAR(o[2] * o[2] * std::fabs(1 / c1.r - 1 / v), o[0], 1e-9 * o[0]);
    EXPECT_NEAR(o[2] * o[2] * std::fabs(1 / v - 1 / c2.r), o[1], 1e-9 * o[1]);
    EXPECT_NEAR(o[5], o[0] + o[1], 1e-12 * o[5]);
}

int afLengths(LengthsRoutine routine, AfCircle c1, AfCircle c2, double v, double* o) {
    return routine(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &v, &o[0], &o[1], &o[2], &o[3], &o[4],
                   &o[5]);
}

}  // namespace

TEST(ServiceAf, EqualParameterLengthsCloseTheFigure) {
    struct Case {
        bool external;
        double v;
    };
    for (const Case& k : {Case{true, 400}, Case{true, 700}, Case{false, 100}, Case{false, 80}}) {
        SCOPED_TRACE(k.v);
        const AfCircle c2 = afSecond(k.external);
        double o[6] = {};
        ASSERT_EQ(afLengths(k.external ? TQ_JCL_AF03 : TQ_JCL_EF03, kAfC1, c2, k.v, o), 0);
        afExpectEqualParameter(kAfC1, c2, k.v, o);
        // The transition routine with the in length and the junction finds
        // the same out length.
        AfCircle c1 = kAfC1, t = c2;
        int flag = 1;
        double s1[7] = {}, s2[7] = {}, lin = o[0], rj = k.v;
        ASSERT_EQ((k.external ? TQ_JCL_A5 : TQ_JCL_E5)(&c1.x, &c1.y, &c1.r, &t.x, &t.y, &t.r, &lin,
                                                       &rj, &flag, AF_SP(s1), AF_SP(s2)),
                  0);
        EXPECT_NEAR(s2[2], o[1], 1e-6);
    }
}

TEST(ServiceAf, LengthServicesRefuseJunctionsOutsideTheFamily) {
    struct Case {
        LengthsRoutine routine;
        bool externalPair;
        double v;
    };
    for (const Case& k : {Case{TQ_JCL_AF03, true, 130},   // not flatter than both
                          Case{TQ_JCL_EF03, false, 200},  // not between the radii
                          Case{TQ_JCL_EF03, true, 130},   // the circles are not nested
                          Case{TQ_JCL_AF03, false, 400}}) {
        SCOPED_TRACE(k.v);
        double o[6];
        std::fill(o, o + 6, kAfUntouched);
        EXPECT_EQ(afLengths(k.routine, kAfC1, afSecond(k.externalPair), k.v, o),
                  TQ_CONSTR_NO_SOLUTION);
        for (double x : o) EXPECT_EQ(x, kAfUntouched);
    }
    double o[6];
    std::fill(o, o + 6, kAfUntouched);
    EXPECT_EQ(afLengths(TQ_JCL_AF03, kAfC1, afSecond(true), 0.0, o), TQ_CONSTR_BAD_ARGUMENT);
    for (double x : o) EXPECT_EQ(x, kAfUntouched);
}

// ---- tables of lengths by junction radius ---------------------------------------

TEST(ServiceAf, TableRowsAreTransitionsAndTheChoiceIsTheShortest) {
    struct Case {
        bool external;
        double i1, i2;
    };
    for (const Case& k : {Case{true, 100, 1100}, Case{false, 65, 145}}) {
        SCOPED_TRACE(k.i1);
        AfCircle c1 = kAfC1, c2 = afSecond(k.external);
        double i1 = k.i1, i2 = k.i2, s[4] = {}, zero = 0;
        std::vector<double> table(77, 0.0);
        const int rc = k.external
                           ? TQ_JCL_AF04(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &i1, &i2,
                                         table.data(), &s[0], &s[1], &s[2], &s[3])
                           : TQ_JCL_EF04(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &i1, &i2,
                                         table.data(), &s[0], &s[1], &s[2], &s[3], &zero, &zero);
        ASSERT_EQ(rc, 0);
        int solved = 0;
        double shortest = HUGE_VAL;
        for (int row = 0; row < 11; ++row) {
            const double* r = table.data() + 7 * row;
            EXPECT_NEAR(r[0], k.i1 + (k.i2 - k.i1) * row / 10.0, 1e-12);
            const bool family = k.external ? r[0] > c1.r : (r[0] > c2.r && r[0] < c1.r);
            if (!family) {
                for (int i = 1; i < 7; ++i) EXPECT_EQ(r[i], 0.0) << row;
                continue;
            }
            ASSERT_GT(r[1], 0.0) << row;
            ++solved;
            afExpectEqualParameter(c1, c2, r[0], r + 1);
            shortest = std::min(shortest, r[6]);
        }
        EXPECT_GE(solved, 5);
        EXPECT_EQ(s[3], shortest);
        double o[6] = {};
        ASSERT_EQ(afLengths(k.external ? TQ_JCL_AF03 : TQ_JCL_EF03, c1, c2, s[0], o), 0);
        EXPECT_EQ(s[1], o[0]);
        EXPECT_EQ(s[2], o[1]);
    }
}

TEST(ServiceAf, InternalTableChoosesAmongAdmittedLengths) {
    AfCircle c1 = kAfC1, c2 = afSecond(false);
    double i1 = 65, i2 = 145, s[4] = {}, none = 0;
    std::vector<double> table(77, 0.0);
    ASSERT_EQ(TQ_JCL_EF04(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &i1, &i2, table.data(), &s[0],
                          &s[1], &s[2], &s[3], &none, &none),
              0);
    // Admit only clothoids longer than the free choice's shorter one.
    double lo = std::min(s[1], s[2]) * 1.01, hi = 0, t[4] = {};
    std::vector<double> again(77, 0.0);
    ASSERT_EQ(TQ_JCL_EF04(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &i1, &i2, again.data(), &t[0],
                          &t[1], &t[2], &t[3], &lo, &hi),
              0);
    EXPECT_EQ(again, table);
    EXPECT_GE(t[1], lo);
    EXPECT_GE(t[2], lo);
    EXPECT_GT(t[3], s[3]);
    for (int row = 0; row < 11; ++row) {
        const double* r = table.data() + 7 * row;
        if (r[1] >= lo && r[2] >= lo) {
            EXPECT_GE(r[6], t[3]);
        }
    }
    // Nothing admitted: no answer and the table untouched.
    lo = 1e6;
    std::vector<double> untouched(77, kAfUntouched);
    double u[4] = {kAfUntouched, kAfUntouched, kAfUntouched, kAfUntouched};
    EXPECT_EQ(TQ_JCL_EF04(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &i1, &i2, untouched.data(),
                          &u[0], &u[1], &u[2], &u[3], &lo, &hi),
              TQ_CONSTR_NO_SOLUTION);
    for (double v : untouched) EXPECT_EQ(v, kAfUntouched);
    for (double v : u) EXPECT_EQ(v, kAfUntouched);
}

TEST(ServiceAf, TableWithoutTransitionsAnswersNothing) {
    AfCircle c1 = kAfC1, c2 = afSecond(true);
    struct Case {
        double i1, i2;
        int code;
    };
    for (const Case& k : {Case{50, 140, TQ_CONSTR_NO_SOLUTION},  // no junction flatter than both
                          Case{0, 400, TQ_CONSTR_BAD_ARGUMENT}}) {
        double i1 = k.i1, i2 = k.i2;
        double s[4] = {kAfUntouched, kAfUntouched, kAfUntouched, kAfUntouched};
        std::vector<double> table(77, kAfUntouched);
        EXPECT_EQ(TQ_JCL_AF04(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &i1, &i2, table.data(),
                              &s[0], &s[1], &s[2], &s[3]),
                  k.code);
        for (double v : table) EXPECT_EQ(v, kAfUntouched);
        for (double v : s) EXPECT_EQ(v, kAfUntouched);
    }
}

// ---- lengths by one clothoid's length -------------------------------------------

TEST(ServiceAf, ByLengthServicesCloseTheClothoidArcClothoid) {
    using Routine = int (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*);
    // Pairs built by a figure clothoid l1 - arc ra, la - clothoid l2 into r2;
    // the service given one clothoid's length, the arc's radius and length
    // finds the other clothoid's length.
    struct Case {
        Routine routine;
        bool inGiven;
        double l1, ra, la, l2, r2;
    };
    for (const Case& k : {Case{TQ_JCL_AF05, true, 70, 450, 40, 50, 120},
                          Case{TQ_JCL_AF06, false, 70, 450, 40, 50, 120},
                          Case{TQ_JCL_AF05, true, 80, 400, 0, 60, 120},
                          Case{TQ_JCL_EF05, true, 50, 110, 20, 40, 60},
                          Case{TQ_JCL_EF06, false, 50, 110, 20, 40, 60},
                          Case{TQ_JCL_EF06, false, 80, 100, 0, 60, 60}}) {
        SCOPED_TRACE(k.l1 * 1000 + k.ra);
        AfCircle c1 = kAfC1, c2 = afChain(kAfC1, k.l1, k.ra, k.la, k.l2, k.r2, true);
        double given = k.inGiven ? k.l1 : k.l2, ra = k.ra, arc = k.la, s1 = 0, s2 = 0;
        ASSERT_EQ(k.routine(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &given, &ra, &arc, &s1, &s2),
                  0);
        EXPECT_NEAR(s1, k.inGiven ? k.l2 : k.l1, 1e-7);
        const double l1 = k.inGiven ? k.l1 : s1, l2 = k.inGiven ? s1 : k.l2;
        for (bool cw : {true, false}) {
            const AfCircle e = afChain(c1, l1, k.ra, k.la, l2, c2.r, cw);
            EXPECT_NEAR(afDist(e.o(), c1.o()), afDist(c2.o(), c1.o()), kAfFact);
        }
        EXPECT_NEAR(s2, l1 + k.la + l2, 1e-12 * s2);
    }
}

TEST(ServiceAf, ByLengthServicesRefuseWritingNothing) {
    using Routine = int (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*);
    struct Case {
        Routine routine;
        bool externalPair;
        double given, ra, arc;
        int code;
    };
    for (const Case& k : {
             Case{TQ_JCL_AF05, true, 70, 130, 10, TQ_CONSTR_NO_SOLUTION},   // not flatter
             Case{TQ_JCL_EF05, false, 40, 200, 10, TQ_CONSTR_NO_SOLUTION},  // not between
             Case{TQ_JCL_EF06, true, 70, 450, 10, TQ_CONSTR_NO_SOLUTION},   // not nested
             Case{TQ_JCL_AF06, false, 70, 450, 10, TQ_CONSTR_NO_SOLUTION},  // nested
             Case{TQ_JCL_AF06, true, 70, 450, -1, TQ_CONSTR_BAD_ARGUMENT},
             Case{TQ_JCL_EF05, false, 0, 100, 10, TQ_CONSTR_BAD_ARGUMENT},
             // A given clothoid turning more than half a revolution.
             Case{TQ_JCL_AF05, true, 5000, 450, 10, TQ_CONSTR_NO_SOLUTION},
         }) {
        SCOPED_TRACE(k.given * 1000 + k.ra);
        AfCircle c1 = kAfC1, c2 = afSecond(k.externalPair);
        double given = k.given, ra = k.ra, arc = k.arc, s1 = kAfUntouched, s2 = kAfUntouched;
        EXPECT_EQ(k.routine(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &given, &ra, &arc, &s1, &s2),
                  k.code);
        EXPECT_EQ(s1, kAfUntouched);
        EXPECT_EQ(s2, kAfUntouched);
    }
}

namespace {

// Whether some clothoid - arc - clothoid with the arc radius ra joins the
// pair: the in length swept up to half a revolution, three arc lengths.
bool afSomeFigure(bool external, AfCircle c2, double ra) {
    AfCircle c1 = kAfC1;
    const double max1 = 2 * kAfPi / (1 / c1.r + 1 / ra);
    for (int i = 1; i < 40; ++i)
        for (double la : {0.0, 30.0, 150.0}) {
            double given = max1 * i / 40.0, r = ra, arc = la, s1 = 0, s2 = 0;
            if ((external ? TQ_JCL_AF05 : TQ_JCL_EF05)(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r,
                                                       &given, &r, &arc, &s1, &s2) == 0)
                return true;
        }
    return false;
}

}  // namespace

TEST(ServiceAf, NoFigureHasAnArcRadiusOutsideTheAdmissibleInterval) {
    struct Case {
        bool external;
        AfCircle c2;
    };
    for (const Case& k : {Case{true, afSecond(true)}, Case{false, kAfNested}}) {
        SCOPED_TRACE(k.external);
        double s1 = 0, s2 = 0;
        ASSERT_EQ(afRadius(k.external ? TQ_JCL_AF01 : TQ_JCL_EF01, kAfC1, k.c2, s1, s2), 0);
        const double width = std::min(s2, 2 * s1) - s1;
        EXPECT_TRUE(afSomeFigure(k.external, k.c2, s1 + 0.5 * width));
        // Just beyond the bounds, which are no circle's own radius here.
        EXPECT_FALSE(afSomeFigure(k.external, k.c2, s1 - 0.03 * width));
        if (!k.external) {
            EXPECT_FALSE(afSomeFigure(k.external, k.c2, s2 + 0.03 * width));
        }
    }
}

// ---- spiral-arc-spiral radii between two circles -----------------------------

namespace {

int afArcRadii(AfCircle c1, AfCircle c2, double* answer) {
    return TQ_JCL_F18(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, answer);
}

}  // namespace

TEST(ServiceAf, ArcRadiiBetweenTwoCirclesComeInOneToThreeParts) {
    struct Case {
        AfCircle c2;
        int parts;
    };
    for (const Case& k : {Case{{800, 300, 120}, 1},  // apart: only arcs around both
                          Case{{250, 260, 120}, 2},  // overlapping: also arcs inside both
                          Case{afSecond(false), 3},  // nested: also arcs between them
                          Case{kAfNested, 2}}) {     // nested, no arc sharper than both
        SCOPED_TRACE(k.c2.x);
        double answer[20] = {};
        const int n = afArcRadii(kAfC1, k.c2, answer);
        ASSERT_EQ(n, k.parts);
        for (int i = 2 * n; i < 20; ++i) EXPECT_EQ(answer[i], 0.0);
        const double d = afDist(kAfC1.o(), k.c2.o());
        for (int i = 0; i < n; ++i) {
            const double lo = answer[2 * i], hi = answer[2 * i + 1];
            EXPECT_LT(lo, hi);
            if (i > 0) {
                EXPECT_LE(answer[2 * i - 1], lo);
            }
            // Bounds: 0, a circle's radius, the straight, or where a
            // condition of the figure holds with equality.
            for (double b : {lo, hi}) {
                if (b == 0 || afNear(b, kAfC1.r) || afNear(b, k.c2.r) || b == kAfInf) continue;
                EXPECT_LT(afActive(kAfC1.r, k.c2.r, d, b), kAfFact) << b;
            }
        }
        EXPECT_EQ(answer[2 * n - 1], kAfInf);
        double s1 = 0, s2 = 0;
        if (d > kAfC1.r - k.c2.r) {
            // Apart or overlapping: the last part is the external family's.
            ASSERT_EQ(afRadius(TQ_JCL_AF01, kAfC1, k.c2, s1, s2), 0);
            EXPECT_NEAR(answer[2 * n - 2], s1, 1e-9 * s1);
            EXPECT_EQ(answer[2 * n - 1], s2);
        } else {
            // Nested: the part between the radii is the internal family's.
            ASSERT_EQ(afRadius(TQ_JCL_EF01, kAfC1, k.c2, s1, s2), 0);
            EXPECT_EQ(answer[2 * n - 4], s1);
            EXPECT_EQ(answer[2 * n - 3], s2);
        }
    }
}

TEST(ServiceAf, ArcsOfBuiltSpiralArcSpiralFiguresLieInTheReportedParts) {
    // Figures clothoid - arc - clothoid from the first circle, for arcs
    // sharper than it, between and flatter; their end circles.
    struct Case {
        double l1, ra, la, l2, r2;
    };
    for (const Case& k : {Case{40, 60, 30, 50, 120}, Case{60, 100, 50, 40, 70},
                          Case{70, 500, 20, 50, 90}, Case{30, 90, 100, 30, 300}}) {
        SCOPED_TRACE(k.ra);
        const AfCircle c2 = afChain(kAfC1, k.l1, k.ra, k.la, k.l2, k.r2, true);
        double answer[20] = {};
        const int n = afArcRadii(kAfC1, c2, answer);
        bool inside = false;
        for (int i = 0; i < n; ++i)
            inside = inside || (answer[2 * i] < k.ra && k.ra < answer[2 * i + 1]);
        EXPECT_TRUE(inside);
    }
}

TEST(ServiceAf, ArcRadiiAnswerNoneForUnusableCircles) {
    double answer[20];
    std::fill(answer, answer + 20, kAfUntouched);
    EXPECT_EQ(afArcRadii(kAfC1, {1, 2, 0}, answer), 0);
    EXPECT_EQ(afArcRadii(kAfC1, {std::nan(""), 2, 10}, answer), 0);
    for (double v : answer) EXPECT_EQ(v, kAfUntouched);
}

// ---- spiral-arc-spiral radii from a tangent to a circle --------------------------

namespace {

// The tangent along the x axis; the circle's centre at height h.
struct AfTangentAnswer {
    int f27 = 0, f31 = 0;
    double x = 0, y = 0, s[4] = {};
};

AfTangentAnswer afTangentRadii(double h, double rc) {
    AfTangentAnswer a;
    double g1x = -30, g1y = 0, g2x = 120, g2y = 0, kx = 55, ky = h, kr = rc;
    a.f27 = TQ_JCL_F27(&g1x, &g1y, &g2x, &g2y, &kx, &ky, &kr, &a.x, &a.y);
    a.f31 = TQ_JCL_F31(&g1x, &g1y, &g2x, &g2y, &kx, &ky, &kr, &a.s[0], &a.s[1], &a.s[2], &a.s[3]);
    return a;
}

}  // namespace

TEST(ServiceAf, TangentArcRadiiAreBoundedByTheWidestShifts) {
    struct Case {
        double h, rc;
    };
    for (const Case& k : {Case{300, 100}, Case{180, 100}, Case{400, 60}}) {
        SCOPED_TRACE(k.h);
        const AfTangentAnswer a = afTangentRadii(k.h, k.rc);
        ASSERT_EQ(a.f27, 0);
        ASSERT_EQ(a.f31, 0);
        EXPECT_EQ(a.x, a.s[2]);
        EXPECT_EQ(a.y, a.s[3]);
        EXPECT_EQ(a.y, kAfInf);
        // Flatter arcs from where the arc's circle, lifted by the widest
        // shift, touches the circle around it: 2R + w0(R) = h + rc.
        const double r = a.x;
        EXPECT_GE(r, k.rc);
        if (!afNear(r, k.rc)) {
            EXPECT_NEAR(2 * r + afStraightWidest(r), k.h + k.rc, kAfFact);
        }
        // Sharper arcs: up to the circle's radius, down to where the widest
        // shift lifts the arc's circle to touch the circle from inside.
        if (a.s[1] > 0) {
            EXPECT_NEAR(a.s[1], k.rc, 1e-12 * k.rc);
            EXPECT_NEAR(afStraightWidest(a.s[0]), k.h - k.rc, kAfFact);
        }
    }
    // A circle far off the tangent leaves no arc sharper than itself.
    const AfTangentAnswer far = afTangentRadii(400, 60);
    EXPECT_EQ(far.s[0], 0.0);
    EXPECT_EQ(far.s[1], 0.0);
}

TEST(ServiceAf, ArcsOfBuiltTangentFiguresLieInTheReportedInterval) {
    struct Case {
        double l1, q, l2, rc;
    };
    for (const Case& k : {Case{40, 200, 50, 80}, Case{60, 150, 30, 120}, Case{50, 60, 40, 140},
                          Case{80, 90, 60, 200}}) {
        SCOPED_TRACE(k.q);
        // From the x axis at the origin, turning left: clothoid to q, then an
        // egg clothoid from q's circle into the circle of radius rc.
        double p1x = 0, p1y = 0, p2x = 1000, p2y = 0, len = k.l1, rad = -k.q, cx = 0, cy = 0,
               xx = 0, xy = 0, u1 = 0, u2 = 0, s[7] = {}, q1x = 0, q1y = 0, q2x = 0, q2y = 0;
        ASSERT_EQ(TQ_JCL_R4(&p1x, &p1y, &p2x, &p2y, &len, &rad, &cx, &cy, &xx, &xy, &u1, &u2,
                            AF_SP(s), &q1x, &q1y, &q2x, &q2y),
                  0);
        const AfCircle arc{cx, cy, k.q};
        const AfCircle circle =
            afEndCircle(arc, k.l2, k.rc, false, std::atan2(q1y - cy, q1x - cx) + 0.3);
        const AfTangentAnswer a = afTangentRadii(circle.y, k.rc);
        ASSERT_EQ(a.f31, 0);
        if (k.q > k.rc) {
            ASSERT_EQ(a.f27, 0);
            EXPECT_LT(a.x, k.q);
            EXPECT_GT(a.y, k.q);
        } else {
            EXPECT_LT(a.s[0], k.q);
            EXPECT_GT(a.s[1], k.q);
        }
    }
}

namespace {

// Whether some clothoid - arc of radius q - clothoid leads from the x axis
// (run forward) into the circle of radius rc centred at height h: both
// clothoid lengths swept up to half a revolution (routine RA4).
bool afSomeTangentFigure(double h, double rc, double q) {
    const double max1 = 2 * kAfPi * q, max2 = 2 * kAfPi / (1 / q + 1 / rc);
    for (int i = 1; i < 14; ++i)
        for (int j = 1; j < 14; ++j) {
            double p1x = -5000, p1y = 0, p2x = 5000, p2y = 0, ox = 0, oy = h, r = rc, qq = q;
            double s1[7] = {}, s2[7] = {}, arc[6] = {};
            s1[2] = max1 * i / 14.0;
            s2[2] = max2 * j / 14.0;
            int flag = 1;
            if (TQ_JCL_RA4(&p1x, &p1y, &p2x, &p2y, &ox, &oy, &r, &qq, &flag, AF_SP(s1), AF_SP(s2),
                           &arc[0], &arc[1], &arc[2], &arc[3], &arc[4], &arc[5]) == 0)
                return true;
        }
    return false;
}

}  // namespace

TEST(ServiceAf, NoTangentFigureHasAnArcRadiusOutsideTheReportedIntervals) {
    // Far off: only flatter arcs, from a widest-shift bound. Close: sharper
    // arcs too, from a widest-shift bound up to the circle's radius.
    struct Case {
        double h, rc;
        bool sharper;
    };
    for (const Case& k : {Case{300, 100, false}, Case{180, 100, true}}) {
        SCOPED_TRACE(k.h);
        const AfTangentAnswer a = afTangentRadii(k.h, k.rc);
        ASSERT_EQ(a.f31, 0);
        const double lo = k.sharper ? a.s[0] : a.s[2];
        const double hi = k.sharper ? a.s[1] : 2 * lo;
        ASSERT_GT(lo, 0);
        EXPECT_TRUE(afSomeTangentFigure(k.h, k.rc, 0.5 * (lo + hi)));
        EXPECT_FALSE(afSomeTangentFigure(k.h, k.rc, lo - 0.03 * (hi - lo)));
    }
}

TEST(ServiceAf, TangentArcRadiiRefuseWritingNothing) {
    // The circle reaches the tangent: no transition with rising curvature.
    double g1x = 0, g1y = 0, g2x = 100, g2y = 0, kx = 50, ky = 80, kr = 100;
    double x = kAfUntouched, y = kAfUntouched;
    EXPECT_EQ(TQ_JCL_F27(&g1x, &g1y, &g2x, &g2y, &kx, &ky, &kr, &x, &y), TQ_CONSTR_NO_SOLUTION);
    EXPECT_EQ(x, kAfUntouched);
    EXPECT_EQ(y, kAfUntouched);
    // Arcs sharper than the circle still serve it; the flatter part is empty.
    double s[4] = {kAfUntouched, kAfUntouched, kAfUntouched, kAfUntouched};
    ASSERT_EQ(TQ_JCL_F31(&g1x, &g1y, &g2x, &g2y, &kx, &ky, &kr, &s[0], &s[1], &s[2], &s[3]), 0);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_NEAR(s[1], 0.5 * (ky + kr), 1e-9);
    EXPECT_EQ(s[2], 0.0);
    EXPECT_EQ(s[3], 0.0);
    // A tangent of no length.
    g2x = 0;
    double t[4] = {kAfUntouched, kAfUntouched, kAfUntouched, kAfUntouched};
    EXPECT_EQ(TQ_JCL_F31(&g1x, &g1y, &g2x, &g2y, &kx, &ky, &kr, &t[0], &t[1], &t[2], &t[3]),
              TQ_CONSTR_BAD_ARGUMENT);
    EXPECT_EQ(TQ_JCL_F27(&g1x, &g1y, &g2x, &g2y, &kx, &ky, &kr, &x, &y), TQ_CONSTR_BAD_ARGUMENT);
    for (double v : t) EXPECT_EQ(v, kAfUntouched);
    EXPECT_EQ(x, kAfUntouched);
}
