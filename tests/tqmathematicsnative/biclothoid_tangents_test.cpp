// Biclothoids and clothoid-arc-clothoid transitions between two tangents.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "biclothoid_check.h"
#include "tqmathematicsnative/tqnativebiclothoid.h"

using namespace bicheck;

namespace {

// Bound on distances between points and on direction errors in radians. Radii are held to it
// relative to their size, since an error in a large radius hardly moves the curve.
constexpr double kTolTangents = 1e-8;
constexpr double kDeg = std::numbers::pi / 180.0;

// P1 and P3 are the far ends of the two tangents and P2 is the vertex. Travel runs P1 to P2 to P3,
// so both legs are also limits: a transition may not start before P1 or end beyond P3.
struct CornerTangents {
    P p1, p2, p3;
};

// A corner at a vertex away from the origin, first tangent at an odd bearing,
// turning by `deflectionDeg` to the left (turn = +1) or right (-1).
CornerTangents makeCorner(double deflectionDeg, int turn, double len1 = 3000, double len2 = 3000,
                          P v = {1234.5, -678.25}) {
    // An angle in radians that is parallel to neither axis, so swapped x and y or a dropped
    // component shows up in the checks. With a deflection of 0 both legs get the same bearing and
    // the three points become collinear, which the refusal test relies on.
    const double b1 = 0.37;
    const double b2 = b1 + turn * deflectionDeg * kDeg;
    return {v - len1 * polar(b1), v, v + len2 * polar(b2)};
}

// Holds whatever one call returned. Everything starts at zero so that a refused call can be
// recognised by what it left alone, and the code starts at -999 so that a value never assigned is
// not taken for success. In s1 and s2, index 2 is the clothoid's length and indices 3 and 4 are
// its start point.
struct AnswerTangents {
    int code = -999;
    double s1[7] = {}, s2[7] = {};
    double x[2] = {}, u[4] = {};
    double slot = 0.0;  // the extra in/out slot of B4 and B8, or the signed radius of D
    double o[2] = {}, t1[2] = {}, t2[2] = {};
    double ua = 0, ub = 0, uc = 0;
    // True while the output fields still hold their exact initial zeros; a NaN counts as touched
    // because it compares unequal to zero. The fields slot and o are left out on purpose: some
    // members take the radius or the centre through them, so they are non-zero even when the call
    // writes nothing.
    bool untouched() const {
        for (int i = 0; i < 7; ++i)
            if (s1[i] != 0.0 || s2[i] != 0.0) return false;
        return x[0] == 0 && x[1] == 0 && u[0] == 0 && u[1] == 0 && u[2] == 0 && u[3] == 0 &&
               t1[0] == 0 && t1[1] == 0 && t2[0] == 0 && t2[1] == 0 && ua == 0 && ub == 0 &&
               uc == 0;
    }
};

using Corner6 = double[6];
// The array parameter is really a pointer, so this writes into the caller's array. Each wrapper
// fills its own copy because the routines take the coordinates by address while the corner itself
// is const.
void fill(const CornerTangents& c, Corner6 a) {
    a[0] = c.p1.x;
    a[1] = c.p1.y;
    a[2] = c.p2.x;
    a[3] = c.p2.y;
    a[4] = c.p3.x;
    a[5] = c.p3.y;
}

// The macros expand to the addresses of locals, so a function using them must name its corner
// array k and its answer r. The order of the arguments is the order of the routine's parameters;
// changing it still compiles, as they are all pointers to double.
#define CORNER_ARGS &k[0], &k[1], &k[2], &k[3], &k[4], &k[5]
#define S1 &r.s1[0], &r.s1[1], &r.s1[2], &r.s1[3], &r.s1[4], &r.s1[5], &r.s1[6]
#define S2 &r.s2[0], &r.s2[1], &r.s2[2], &r.s2[3], &r.s2[4], &r.s2[5], &r.s2[6]

// The wrappers share one pattern: copy the corner, pick one of two twin routines by a flag, pass
// scalars by address and gather the outputs in one struct. Choosing the routine with a conditional
// works because the twins have the same signature.
AnswerTangents symRadius(const CornerTangents& c, double radius, bool fix) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    r.code = (fix ? TQ_JCS_B1 : TQ_JCL_B1)(CORNER_ARGS, &radius, &r.x[0], &r.x[1], &r.u[0], &r.u[1],
                                           S1, S2);
    return r;
}
AnswerTangents symPoint(const CornerTangents& c, P p, bool start, bool fix) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    // The flag start decides what p means: the point on the first tangent where the curve begins,
    // or the point on the second tangent where it ends.
    auto fn = start ? (fix ? TQ_JCS_B2 : TQ_JCL_B2) : (fix ? TQ_JCS_B3 : TQ_JCL_B3);
    r.code = fn(CORNER_ARGS, &p.x, &p.y, &r.x[0], &r.x[1], &r.u[0], &r.u[1], S1, S2);
    return r;
}
AnswerTangents symLength(const CornerTangents& c, double length, bool fix) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    // The length goes in by the address of the local parameter, while slot comes back holding the
    // junction radius.
    r.code = (fix ? TQ_JCS_B4 : TQ_JCL_B4)(CORNER_ARGS, &length, &r.slot, &r.x[0], &r.x[1], &r.u[0],
                                           &r.u[1], S1, S2);
    return r;
}
// The ratio is the first clothoid's length divided by the second's, so 2.5 makes the first one the
// longer. Unlike the symmetric members, this one fills all four entries of u, as the two halves
// differ.
AnswerTangents unsymPoint(const CornerTangents& c, P p, double ratio, bool start, bool fix) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    auto fn = start ? (fix ? TQ_JCS_B5 : TQ_JCL_B5) : (fix ? TQ_JCS_B9 : TQ_JCL_B9);
    r.code = fn(CORNER_ARGS, &p.x, &p.y, &ratio, &r.x[0], &r.x[1], &r.u[0], &r.u[1], &r.u[2],
                &r.u[3], S1, S2);
    return r;
}
AnswerTangents unsymRadius(const CornerTangents& c, double radius, double ratio, bool fix) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    r.code = (fix ? TQ_JCS_B7 : TQ_JCL_B7)(CORNER_ARGS, &radius, &ratio, &r.x[0], &r.x[1], &r.u[0],
                                           &r.u[1], &r.u[2], &r.u[3], S1, S2);
    return r;
}
AnswerTangents unsymLengths(const CornerTangents& c, double l1, double l2, bool fix) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    // This member reads both lengths from the same slots in which the clothoids are returned, so
    // they must be stored before the call.
    r.s1[2] = l1;
    r.s2[2] = l2;
    r.code = (fix ? TQ_JCS_B8 : TQ_JCL_B8)(CORNER_ARGS, &r.slot, &r.x[0], &r.x[1], &r.u[0], &r.u[1],
                                           &r.u[2], &r.u[3], S1, S2);
    // Clearing them lets untouched() work after a refusal. It happens only if both still equal
    // what was passed in; had the routine altered one, the values stay and the test sees the
    // write.
    if (r.code != 0 && r.s1[2] == l1 && r.s2[2] == l2) r.s1[2] = r.s2[2] = 0;  // inputs, not output
    return r;
}

#define ARC_OUT &r.t1[0], &r.t1[1], &r.t2[0], &r.t2[1], &r.ua
AnswerTangents cacLengths(const CornerTangents& c, double l1, double radius, double l2, bool rev) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    // The radius goes in positive and comes back signed by the turn, positive for a right-hand
    // corner. It must be set before the call, since the same slot is input and output.
    r.slot = radius;
    r.code = (rev ? TQ_JCL_D1S : TQ_JCL_D1)(CORNER_ARGS, &l1, &l2, &r.slot, &r.o[0], &r.o[1],
                                            ARC_OUT, S1, &r.ub, S2, &r.uc);
    return r;
}
AnswerTangents cacCentre(const CornerTangents& c, double radius, P centre, bool rev) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    r.slot = radius;
    // The centre is also an in/out pair: it is loaded here and read back from o afterwards, where
    // the test compares it with the given one.
    r.o[0] = centre.x;
    r.o[1] = centre.y;
    r.code = (rev ? TQ_JCL_D2S : TQ_JCL_D2)(CORNER_ARGS, &r.slot, &r.o[0], &r.o[1], ARC_OUT, S1,
                                            &r.ub, S2, &r.uc);
    return r;
}
// k1, k2 and k3 are proportions, first length to second length to radius, so the scale of the
// figure follows from the point p. The radius is therefore purely an output here, returned in
// slot.
AnswerTangents cacPoint(const CornerTangents& c, P p, double k1, double k2, double k3, bool start,
                        bool rev) {
    AnswerTangents r;
    Corner6 k;
    fill(c, k);
    auto fn = start ? (rev ? TQ_JCL_D3S : TQ_JCL_D3) : (rev ? TQ_JCL_D4S : TQ_JCL_D4);
    r.code = fn(CORNER_ARGS, &p.x, &p.y, &k1, &k2, &k3, &r.o[0], &r.o[1], ARC_OUT, &r.slot, S1,
                &r.ub, S2, &r.uc);
    return r;
}

// The facts every transition of the corner must show. Returns the junction
// radius (the arc radius) for further checks.
double checkTransition(const CornerTangents& c, const AnswerTangents& r, bool withArc,
                       const std::string& what) {
    // Adds the case name to each failure reported below. The checks are EXPECT and not ASSERT
    // because gtest's fatal assertions need a function returning void, and this one returns the
    // radius.
    SCOPED_TRACE(what);
    const Spiral a = spiralOf(r.s1), b = spiralOf(r.s2);
    const P d1 = unit(c.p2 - c.p1), d2 = unit(c.p3 - c.p2);
    // A positive cross product of the two travel directions means the second leg bends to the left
    // of the first.
    const bool left = cross(d1, d2) > 0;
    // Both clothoids leave or reach a straight and turn the way of the corner.
    EXPECT_GE(std::fabs(a.startRadius), 1e20);
    // A straight is represented by a radius of at least 1e20 in size instead of an infinite one.
    // Its sign still matters: the next checks require a negative radius for a left turn, even at
    // the straight end.
    EXPECT_GE(std::fabs(b.endRadius), 1e20);
    EXPECT_EQ(a.startRadius < 0, left);
    EXPECT_EQ(b.startRadius < 0, left);
    // Zero is allowed because a transition may consist of the arc alone.
    EXPECT_GE(a.length, 0.0);
    EXPECT_GE(b.length, 0.0);
    // The first clothoid starts on the first tangent segment, along it.
    EXPECT_LT(lineDistance(c.p1, c.p2, a.base), kTolTangents);
    // The parameter runs from 0 at P1 to 1 at the vertex, so it rejects a start that is on the
    // right line but outside the segment. The slack is relative to the leg: 1e-12 on a leg of 3000
    // is 3e-9.
    const double pa = lineParam(c.p1, c.p2, a.base);
    EXPECT_GE(pa, -1e-12);
    EXPECT_LE(pa, 1.0 + 1e-12);
    EXPECT_LT(norm(unit(a.dir) - d1), kTolTangents);
    // The second clothoid ends on the second tangent segment, along it.
    const Eval endB = evalEnd(b);
    EXPECT_LT(lineDistance(c.p2, c.p3, endB.point), kTolTangents);
    const double pb = lineParam(c.p2, c.p3, endB.point);
    EXPECT_GE(pb, -1e-12);
    EXPECT_LE(pb, 1.0 + 1e-12);
    EXPECT_LT(angleBetween(polar(endB.heading), d2), kTolTangents);
    // Curvature is continuous: the radius where the first ends is the one
    // where the second begins.
    const double radius = std::fabs(a.endRadius);
    // The bound grows with the radius: for a radius of 687, reached by the 10 degree corner with
    // lengths of 120, it is about 7e-6. For radii below 1 it stays absolute.
    EXPECT_NEAR(std::fabs(b.startRadius), radius, kTolTangents * std::max(1.0, radius));
    const Eval endA = evalEnd(a);
    if (!withArc) {
        // Junction: the same point and the same direction.
        EXPECT_LT(norm(endA.point - b.base), kTolTangents);
        EXPECT_LT(angleBetween(polar(endA.heading), b.dir), kTolTangents);
        // The junction is also returned separately in x, so it has to agree with the start of the
        // second clothoid. Transitions with an arc have no such point and continue below with T1
        // and T2.
        EXPECT_LT(norm(P{r.x[0], r.x[1]} - b.base), kTolTangents);
        return radius;
    }
    // The arc: T1 where the first clothoid ends, T2 where the second begins,
    // both at the radius from the centre, tangent to both clothoids.
    const P o{r.o[0], r.o[1]}, t1{r.t1[0], r.t1[1]}, t2{r.t2[0], r.t2[1]};
    EXPECT_NEAR(std::fabs(r.slot), radius, kTolTangents * std::max(1.0, radius));
    EXPECT_EQ(r.slot > 0, !left);  // positive: clockwise
    EXPECT_LT(norm(endA.point - t1), kTolTangents);
    EXPECT_LT(norm(b.base - t2), kTolTangents);
    EXPECT_NEAR(norm(t1 - o), radius, kTolTangents);
    EXPECT_NEAR(norm(t2 - o), radius, kTolTangents);
    // Turns the outward unit radius by a quarter circle, counterclockwise for a left corner. For
    // example, at a point due right of the centre v is (1, 0), and a left turn travels along (0,
    // 1).
    auto arcDir = [&](P t) {  // direction of travel on the arc at t
        const P v = (1.0 / radius) * (t - o);
        return left ? P{-v.y, v.x} : P{v.y, -v.x};
    };
    EXPECT_LT(norm(polar(endA.heading) - arcDir(t1)), kTolTangents);
    EXPECT_LT(norm(unit(b.dir) - arcDir(t2)), kTolTangents);
    // The arc turns what the clothoids leave of the deflection.
    const double deflection = angleBetween(d1, d2);
    // A clothoid running from a straight to radius R over length L turns L / (2R). With a 90
    // degree corner, R = 80 and lengths 67.0 and 100.5, the clothoids turn 24 and 36 degrees,
    // leaving 30 degrees for the arc, whose length ua must then be 41.9.
    const double alpha = deflection - a.length / (2 * radius) - b.length / (2 * radius);
    // An angle of zero is the limit where the clothoids use up the whole corner; the slack absorbs
    // rounding there.
    EXPECT_GE(alpha, -1e-12);
    EXPECT_NEAR(r.ua, radius * alpha, kTolTangents * std::max(1.0, radius));
    return radius;
}

struct CornerCase {
    double deflection;
    int turn;
    // The cast drops any fraction, so deflections should be whole degrees if the names in failure
    // messages are to stay distinct.
    std::string name() const {
        return std::to_string(static_cast<int>(deflection)) + (turn > 0 ? " left" : " right");
    }
};

// Deflections run from 10 to 170 degrees in steps of 20, each turning both ways. Neither 0 nor 180
// is included, because there the tangents are parallel and no vertex fixes the curve.
std::vector<CornerCase> corners() {
    std::vector<CornerCase> out;
    for (double d = 10; d <= 170; d += 20)
        for (int t : {1, -1}) out.push_back({d, t});
    out.push_back({170, 1});
    out.push_back({170, -1});
    return out;
}

// The distance is measured back from the vertex, against the direction of travel. A value greater
// than the leg's length gives a point before P1, which the refusal test uses.
P onFirst(const CornerTangents& c, double distFromVertex) {
    return c.p2 - distFromVertex * unit(c.p2 - c.p1);
}
P onSecond(const CornerTangents& c, double distFromVertex) {
    return c.p2 + distFromVertex * unit(c.p3 - c.p2);
}

TEST(BiclothoidRoutines, SymmetricByRadiusIsMirrorAlikeAndG2) {
    for (const CornerCase& cc : corners())
        for (bool fix : {false, true}) {
            const CornerTangents c = makeCorner(cc.deflection, cc.turn);
            const AnswerTangents r = symRadius(c, 50.0, fix);
            // A fatal check, because after a refusal the arrays hold zeros and the geometry checks
            // would only add noise. It ends the whole test, not just this corner.
            ASSERT_EQ(r.code, 0) << cc.name();
            EXPECT_NEAR(checkTransition(c, r, false, cc.name()), 50.0, 1e-9);
            EXPECT_NEAR(r.s1[2], r.s2[2], 1e-9);
            // Symmetric: start and end equally far from the vertex.
            const Eval e = evalEnd(spiralOf(r.s2));
            EXPECT_NEAR(norm(P{r.s1[3], r.s1[4]} - c.p2), norm(e.point - c.p2), kTolTangents);
        }
}

TEST(BiclothoidRoutines, SymmetricByPointStartsOrEndsThere) {
    for (const CornerCase& cc : corners())
        for (bool fix : {false, true}) {
            const CornerTangents c = makeCorner(cc.deflection, cc.turn);
            // For a symmetric figure the end lies as far from the vertex as the start, so 400 must
            // fit on both legs; with legs of 3000 it does.
            const P s = onFirst(c, 400.0);
            const AnswerTangents a = symPoint(c, s, true, fix);
            ASSERT_EQ(a.code, 0) << cc.name();
            checkTransition(c, a, false, cc.name() + " start");
            EXPECT_LT(norm(P{a.s1[3], a.s1[4]} - s), kTolTangents);
            const P e = onSecond(c, 400.0);
            const AnswerTangents b = symPoint(c, e, false, fix);
            ASSERT_EQ(b.code, 0) << cc.name();
            checkTransition(c, b, false, cc.name() + " end");
            EXPECT_LT(norm(evalEnd(spiralOf(b.s2)).point - e), kTolTangents);
            // The same distance from the vertex gives the same symmetric figure.
            EXPECT_NEAR(a.s1[1], b.s1[1], 1e-9 * a.s1[1]);
        }
}

TEST(BiclothoidRoutines, SymmetricByLengthHasThatLength) {
    for (const CornerCase& cc : corners()) {
        const CornerTangents c = makeCorner(cc.deflection, cc.turn);
        // Left corners go through one twin and right corners through the other, so every angle
        // exercises both routines without a second loop.
        const AnswerTangents r = symLength(c, 120.0, cc.turn > 0);
        ASSERT_EQ(r.code, 0) << cc.name();
        const double radius = checkTransition(c, r, false, cc.name());
        EXPECT_NEAR(r.s1[2], 120.0, 1e-9);
        EXPECT_NEAR(r.s2[2], 120.0, 1e-9);
        EXPECT_NEAR(r.slot, radius, 1e-9);
        // Each clothoid turns half the corner: L / (2R) = deflection / 2.
        EXPECT_NEAR(120.0 / radius, cc.deflection * kDeg, 1e-12);
    }
}

TEST(BiclothoidRoutines, UnsymmetricMembersKeepTheirConditions) {
    for (const CornerCase& cc : corners())
        for (bool fix : {false, true}) {
            const CornerTangents c = makeCorner(cc.deflection, cc.turn);
            const std::string n = cc.name() + (fix ? " fix" : "");
            const P s = onFirst(c, 500.0), e = onSecond(c, 300.0);
            // The start is given 500 from the vertex and the end, further down, 300. Each call
            // fixes only one of the two points, and the ratio determines where the other falls on
            // its tangent.
            const AnswerTangents a = unsymPoint(c, s, 2.5, true, fix);
            ASSERT_EQ(a.code, 0) << n;
            checkTransition(c, a, false, n + " start");
            EXPECT_LT(norm(P{a.s1[3], a.s1[4]} - s), kTolTangents);
            EXPECT_NEAR(a.s1[2] / a.s2[2], 2.5, 1e-9);
            const AnswerTangents b = unsymPoint(c, e, 0.4, false, fix);
            ASSERT_EQ(b.code, 0) << n;
            checkTransition(c, b, false, n + " end");
            EXPECT_LT(norm(evalEnd(spiralOf(b.s2)).point - e), kTolTangents);
            EXPECT_NEAR(b.s1[2] / b.s2[2], 0.4, 1e-9);
            const AnswerTangents d = unsymRadius(c, 60.0, 0.5, fix);
            ASSERT_EQ(d.code, 0) << n;
            EXPECT_NEAR(checkTransition(c, d, false, n + " radius"), 60.0, 1e-9);
            EXPECT_NEAR(d.s1[2] / d.s2[2], 0.5, 1e-9);
            // Both clothoids share the junction radius, so together they turn (L1 + L2) / (2R). At
            // 90 degrees, 80 and 150 give R = 230 / 3.1416 = 73.2, which is what slot must report.
            const AnswerTangents g = unsymLengths(c, 80.0, 150.0, fix);
            ASSERT_EQ(g.code, 0) << n;
            const double radius = checkTransition(c, g, false, n + " lengths");
            EXPECT_NEAR(g.s1[2], 80.0, 1e-9);
            EXPECT_NEAR(g.s2[2], 150.0, 1e-9);
            EXPECT_NEAR(g.slot, radius, 1e-9);
        }
}

TEST(BiclothoidRoutines, SurveyCoordinatesKeepTheAccuracy) {
    // Plan coordinates of a national grid: the figure is computed relative
    // to the vertex, so millions in the coordinates cost no accuracy.
    for (const CornerCase& cc : corners()) {
        // Neighbouring doubles near 6.5 million are about 9e-10 apart, so the usual 1e-8 bound
        // leaves roughly ten steps of rounding. Working with absolute coordinates in products or
        // squares would exceed it.
        const CornerTangents c =
            makeCorner(cc.deflection, cc.turn, 3000, 3000, {6543210.75, 5432109.25});
        const AnswerTangents b = unsymLengths(c, 90.0, 140.0, false);
        ASSERT_EQ(b.code, 0) << cc.name();
        checkTransition(c, b, false, cc.name() + " biclothoid");
        // The clothoids get half of the deflection and the arc keeps the rest. At 90 degrees with
        // R = 60 the total is 94.2, so each clothoid is 47.1 long and turns 22.5 degrees.
        const double total = 0.5 * cc.deflection * kDeg * 2 * 60.0;
        const AnswerTangents t = cacLengths(c, 0.5 * total, 60.0, 0.5 * total, true);
        ASSERT_EQ(t.code, 0) << cc.name();
        checkTransition(c, t, true, cc.name() + " transition");
    }
}

TEST(BiclothoidRoutines, FixTwinsBuildTheSameFigure) {
    // Unequal legs, a right turn and a ratio other than 1 keep the figure free of symmetry, so
    // swapped legs or clothoids cannot go unnoticed.
    const CornerTangents c = makeCorner(73, -1, 2000, 1500);
    const AnswerTangents a = unsymPoint(c, onFirst(c, 350), 1.7, true, false);
    const AnswerTangents b = unsymPoint(c, onFirst(c, 350), 1.7, true, true);
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(b.code, 0);
    for (int i = 0; i < 7; ++i) {
        // The bound is relative above 1 and absolute below, since coordinates in the thousands and
        // much smaller elements are compared in the same loop.
        EXPECT_NEAR(a.s1[i], b.s1[i], 1e-9 * std::max(1.0, std::fabs(a.s1[i])));
        EXPECT_NEAR(a.s2[i], b.s2[i], 1e-9 * std::max(1.0, std::fabs(a.s2[i])));
    }
}

TEST(BiclothoidRoutines, ClothoidArcClothoidByLengthsAndRadius) {
    for (const CornerCase& cc : corners())
        for (bool rev : {false, true}) {
            const CornerTangents c = makeCorner(cc.deflection, cc.turn);
            // The clothoids take at most 2/3 of the deflection.
            const double radius = 80.0;
            // Inverts turn = L / (2R) for the combined length. At 90 degrees the total is 167.6,
            // split unevenly into 67.0 and 100.5 so that exchanged lengths would be caught by the
            // checks at the end.
            const double total = 2.0 / 3.0 * cc.deflection * kDeg * 2 * radius;
            const AnswerTangents r = cacLengths(c, 0.4 * total, radius, 0.6 * total, rev);
            ASSERT_EQ(r.code, 0) << cc.name();
            EXPECT_NEAR(checkTransition(c, r, true, cc.name()), radius, 1e-9);
            EXPECT_NEAR(r.s1[2], 0.4 * total, 1e-9);
            EXPECT_NEAR(r.s2[2], 0.6 * total, 1e-9);
        }
}

TEST(BiclothoidRoutines, ClothoidArcClothoidWithoutClothoidsIsTheTangentArc) {
    const CornerTangents c = makeCorner(60, 1);
    // Zero lengths are valid for this member, and the empty clothoids must still report a straight
    // at one end and the radius of 100 at the other. For 60 degrees the tangent length comes to
    // 57.7.
    const AnswerTangents r = cacLengths(c, 0.0, 100.0, 0.0, false);
    ASSERT_EQ(r.code, 0);
    checkTransition(c, r, true, "plain arc");
    // The tangent length of a circular curve: R tan(deflection / 2).
    EXPECT_NEAR(norm(P{r.t1[0], r.t1[1]} - c.p2), 100.0 * std::tan(30 * kDeg), 1e-9);
}

TEST(BiclothoidRoutines, ClothoidArcClothoidByRadiusAndCentre) {
    for (const CornerCase& cc : corners())
        for (bool rev : {false, true}) {
            const CornerTangents c = makeCorner(cc.deflection, cc.turn);
            // A centre found by the lengths member, then given back.
            const double total = 0.5 * cc.deflection * kDeg * 2 * 70.0;
            // The centre is taken from a solved figure because radius and centre cannot be chosen
            // freely: the centre's distance from each tangent decides how long that side's
            // clothoid is.
            const AnswerTangents first = cacLengths(c, 0.3 * total, 70.0, 0.7 * total, false);
            ASSERT_EQ(first.code, 0);
            const P centre{first.o[0], first.o[1]};
            const AnswerTangents r = cacCentre(c, 70.0, centre, rev);
            ASSERT_EQ(r.code, 0) << cc.name();
            EXPECT_NEAR(checkTransition(c, r, true, cc.name()), 70.0, 1e-9);
            EXPECT_LT(norm(P{r.o[0], r.o[1]} - centre), kTolTangents);
            // Looser than elsewhere because the length is recovered from the small gap between the
            // centre's distance and the radius, about L * L / (24R). At 10 degrees the first
            // clothoid is 3.67 long and the gap is 0.008, so an error in the centre grows some 230
            // times in the length.
            EXPECT_NEAR(r.s1[2], 0.3 * total, 1e-7);
            EXPECT_NEAR(r.s2[2], 0.7 * total, 1e-7);
        }
}

TEST(BiclothoidRoutines, ClothoidArcClothoidByPointKeepsTheProportions) {
    for (const CornerCase& cc : corners())
        for (bool rev : {false, true}) {
            const CornerTangents c = makeCorner(cc.deflection, cc.turn);
            // With k3 = 1 each clothoid turns k / 2, so both together take 40 percent of the
            // corner. At 90 degrees that is 13.5 and 22.5 degrees, with 54 left for the arc. The
            // sum of k1 and k2 must not exceed twice the deflection times k3.
            const double k1 = 0.3 * cc.deflection * kDeg, k2 = 0.5 * cc.deflection * kDeg;
            const P s = onFirst(c, 450.0);
            const AnswerTangents a = cacPoint(c, s, k1, k2, 1.0, true, rev);
            ASSERT_EQ(a.code, 0) << cc.name();
            const double ra = checkTransition(c, a, true, cc.name() + " start");
            EXPECT_LT(norm(P{a.s1[3], a.s1[4]} - s), kTolTangents);
            EXPECT_NEAR(a.s1[2] / ra, k1, 1e-12);
            EXPECT_NEAR(a.s2[2] / ra, k2, 1e-12);
            const P e = onSecond(c, 450.0);
            // Doubling k3 halves both length-to-radius ratios, so the clothoids now take 20
            // percent of the corner. This shows that only the proportions count, not k1 and k2 on
            // their own.
            const AnswerTangents b = cacPoint(c, e, k1, k2, 2.0, false, rev);  // L : R = k : k3
            ASSERT_EQ(b.code, 0) << cc.name();
            const double rb = checkTransition(c, b, true, cc.name() + " end");
            EXPECT_LT(norm(evalEnd(spiralOf(b.s2)).point - e), kTolTangents);
            EXPECT_NEAR(b.s1[2] / rb, k1 / 2.0, 1e-12);
            EXPECT_NEAR(b.s2[2] / rb, k2 / 2.0, 1e-12);
        }
}

TEST(BiclothoidRoutines, ReverseTwinsBuildTheSameFigure) {
    const CornerTangents c = makeCorner(95, 1, 2500, 1800);
    const AnswerTangents a = cacPoint(c, onFirst(c, 600), 0.4, 0.9, 1.0, true, false);
    const AnswerTangents b = cacPoint(c, onFirst(c, 600), 0.4, 0.9, 1.0, true, true);
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(b.code, 0);
    // The radius is compared with its sign, so twins that disagreed about the direction of turn
    // would differ by twice its size and fail.
    EXPECT_NEAR(a.slot, b.slot, 1e-9 * std::fabs(a.slot));
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(a.s1[i], b.s1[i], 1e-9 * std::max(1.0, std::fabs(a.s1[i])));
        EXPECT_NEAR(a.s2[i], b.s2[i], 1e-9 * std::max(1.0, std::fabs(a.s2[i])));
    }
}

// --- refusals: a code above 3 and no output ---------------------------------

struct Refusal {
    std::string name;
    // The call is stored and made later, in the loop. The lambdas capture the corners by
    // reference, so the table must not outlive the test that declares them.
    std::function<AnswerTangents()> call;
    int code;
};

TEST(BiclothoidRoutines, ImpossibleInputsAreRefusedWithoutOutput) {
    // Short legs of 300 let moderate radii and lengths run out of tangent. At 90 degrees a plain
    // arc already needs a tangent as long as its radius, so a radius of 400 or 500 cannot fit.
    const CornerTangents c = makeCorner(90, 1, 300, 300);
    const CornerTangents straight = makeCorner(0, 1);
    // The first leg has ample room but the second is only 40 long, so a symmetric curve starting
    // 500 before the vertex has nowhere to end.
    const CornerTangents shortSecond = makeCorner(90, -1, 3000, 40);
    // The turning cases lie just beyond 90 degrees, or 1.571 radians: lengths 100 and 60 at radius
    // 50 turn 160 / 100 = 1.6, while proportions 2, 2 and 1 turn 2.0. They return NO_SOLUTION,
    // since longer tangents would not help, unlike the TANGENT_TOO_SHORT cases.
    const std::vector<Refusal> cases = {
        {"radius too large for the tangents", [&] { return symRadius(c, 500, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"fix: radius too large", [&] { return symRadius(c, 500, true); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"length too long", [&] { return symLength(c, 900, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"start beyond P1", [&] { return symPoint(c, onFirst(c, 310), true, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"start whose end misses the second segment",
         [&] { return symPoint(shortSecond, onFirst(shortSecond, 500), true, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"start off the tangent",
         [&] {
             // The shift of 3 in both axes puts the point about 1.7 to the side of the tangent,
             // far more than rounding could explain.
             return symPoint(c, onFirst(c, 100) + P{3, 3}, true, false);
         },
         TQ_BICLOTHOID_POINT_OFF},
        {"start beyond the vertex",
         [&] {
             return symPoint(c, c.p2 + P{1, 0}, true, false);
         },
         TQ_BICLOTHOID_POINT_OFF},
        {"collinear tangents", [&] { return symRadius(straight, 50, false); },
         TQ_BICLOTHOID_BAD_INPUT},
        {"zero radius", [&] { return symRadius(c, 0, false); }, TQ_BICLOTHOID_BAD_INPUT},
        {"NaN radius", [&] { return symRadius(c, std::nan(""), false); }, TQ_BICLOTHOID_BAD_INPUT},
        {"unsym radius too large", [&] { return unsymRadius(c, 400, 2, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"unsym negative ratio", [&] { return unsymRadius(c, 40, -2, false); },
         TQ_BICLOTHOID_BAD_INPUT},
        {"unsym lengths too long", [&] { return unsymLengths(c, 500, 700, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"unsym zero length", [&] { return unsymLengths(c, 0, 70, true); },
         TQ_BICLOTHOID_BAD_INPUT},
        {"unsym end beyond P3", [&] { return unsymPoint(c, onSecond(c, 301), 1, false, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"cac clothoids turn more than the corner",
         [&] { return cacLengths(c, 100, 50, 60, false); }, TQ_BICLOTHOID_NO_SOLUTION},
        {"cac radius too large for the tangents", [&] { return cacLengths(c, 10, 400, 10, false); },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"cac proportions turn more than the corner",
         [&] { return cacPoint(c, onFirst(c, 100), 2, 2, 1, true, false); },
         TQ_BICLOTHOID_NO_SOLUTION},
        {"cac zero k3", [&] { return cacPoint(c, onFirst(c, 100), 0.5, 0.5, 0, false, true); },
         TQ_BICLOTHOID_BAD_INPUT},
    };
    for (const Refusal& rc : cases) {
        const AnswerTangents r = rc.call();
        // Non-fatal checks, so one wrong refusal does not hide the others in the table.
        EXPECT_EQ(r.code, rc.code) << rc.name;
        EXPECT_GT(r.code, 3) << rc.name;
        EXPECT_TRUE(r.untouched()) << rc.name;
    }
}

TEST(BiclothoidRoutines, RadiusTooLargeForTheCentreIsRefused) {
    // A centre whose distance from the first tangent is less than the radius.
    const CornerTangents c = makeCorner(60, -1);
    // Clothoids of 40 at radius 90 push the arc inwards by about 40 * 40 / (24 * 90) = 0.74, so
    // the centre lies some 90.74 from each tangent. The radius of 91.5 used below is just past
    // that and would make the circle cross the tangents.
    const AnswerTangents first = cacLengths(c, 40, 90, 40, false);
    ASSERT_EQ(first.code, 0);
    const P centre{first.o[0], first.o[1]};
    for (bool rev : {false, true}) {
        const AnswerTangents r = cacCentre(c, 91.5, centre, rev);
        EXPECT_EQ(r.code, TQ_BICLOTHOID_NO_SOLUTION);
        EXPECT_TRUE(r.untouched());
        // The same centre mirrored through the vertex lies outside the corner.
        const AnswerTangents m = cacCentre(c, 20, c.p2 - (centre - c.p2), rev);
        EXPECT_EQ(m.code, TQ_BICLOTHOID_NO_SOLUTION);
        EXPECT_TRUE(m.untouched());
    }
}

}  // namespace
