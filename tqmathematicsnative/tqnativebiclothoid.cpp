// Biclothoids and clothoid-arc-clothoid transitions between two tangents.
//
// Every figure is a clothoid from the first tangent, an arc (angle alpha >= 0)
// and a clothoid into the second tangent. With the ratios lambda = L / R of
// the two clothoids fixed, the figure is fixed up to its scale R, and the
// tangent offsets are R times those of the unit figure. So a given radius, a
// given length or a given start or end point each fix the figure in closed
// form; only a given arc centre needs an iteration (the shift of the arc from
// each tangent, solved by Newton within a bracket).
#include <cmath>

#include "tqmathematicsnative/tqnativebiclothoid.h"
#include "tqmathematicsnative/tqnativebiclothoid_core.h"

using namespace tqbiclothoid;

namespace {

// Rounding of distances, relative to the figure's size.
constexpr double kDistanceRounding = 1e-12;

// The finiteness test comes first because infinity would pass v > 0; NaN is refused too.
bool positive(double v) {
    return isFinite(v) && v > 0.0;
}

// The tolerance grows with the corner, so whether a point counts as on its tangent does not depend
// on the drawing's units.
double offLineTolerance(const Corner& c) {
    return kOnLineRelative * cornerScale(c);
}

// Here r is a magnitude: the side of the turn comes from the corner, and a sign is put back only
// when the answer is written.
int byRadius(const Corner& c, double lambda1, double lambda2, double r, Transition& t) {
    if (!positive(r)) return TQ_BICLOTHOID_BAD_INPUT;
    return transitionByRatios(c, lambda1, lambda2, r, t);
}

// The figure whose first clothoid starts at S.
int byStart(const Corner& c, double lambda1, double lambda2, Vec2 s, Transition& t) {
    // Non-finite coordinates are stopped here so that they are reported as bad input and not as a
    // point off the tangent.
    if (!isFinite(s.x) || !isFinite(s.y)) return TQ_BICLOTHOID_BAD_INPUT;
    const OnTangent on = onFirstTangent(c, s);
    // The start must lie on the P1 side of the vertex. Writing the test as a negated comparison
    // also refuses a NaN distance.
    if (on.off > offLineTolerance(c) || !(on.along > 0.0)) return TQ_BICLOTHOID_POINT_OFF;
    // A clothoid that reaches radius R over length L turns L / (2R), which is lambda / 2, so
    // together the two turn (lambda1 + lambda2) / 2. With phi = 1 and both ratios 1.2 they would
    // turn 1.2, leaving a negative arc angle, so there is no figure. The slack matters for
    // biclothoids, whose turnings add up to exactly phi and may overshoot it by rounding.
    if (c.phi - (lambda1 + lambda2) / 2.0 < -kAngleSlack) return TQ_BICLOTHOID_NO_SOLUTION;
    double u1 = 0.0, u2 = 0.0;
    unitOffsets(c.phi, lambda1, lambda2, u1, u2);
    // The radius below is a quotient by u1, so a zero or negative unit offset cannot give a
    // positive radius for a start before the vertex.
    if (!(u1 > 0.0)) return TQ_BICLOTHOID_NO_SOLUTION;
    // The unit figure starts u1 from the vertex and the real one R times as far, so R = along /
    // u1. A start 50 before the vertex with u1 = 0.5 gives R = 100.
    return transitionByRatios(c, lambda1, lambda2, on.along / u1, t);
}

// The figure whose second clothoid ends at E.
int byEnd(const Corner& c, double lambda1, double lambda2, Vec2 e, Transition& t) {
    if (!isFinite(e.x) || !isFinite(e.y)) return TQ_BICLOTHOID_BAD_INPUT;
    // Mirror of byStart: the distance is measured on the second tangent and divided by the second
    // unit offset, while the ratios keep their order.
    const OnTangent on = onSecondTangent(c, e);
    if (on.off > offLineTolerance(c) || !(on.along > 0.0)) return TQ_BICLOTHOID_POINT_OFF;
    if (c.phi - (lambda1 + lambda2) / 2.0 < -kAngleSlack) return TQ_BICLOTHOID_NO_SOLUTION;
    double u1 = 0.0, u2 = 0.0;
    unitOffsets(c.phi, lambda1, lambda2, u1, u2);
    if (!(u2 > 0.0)) return TQ_BICLOTHOID_NO_SOLUTION;
    return transitionByRatios(c, lambda1, lambda2, on.along / u2, t);
}

// The figure whose arc has radius R and centre O. The distance of O from each
// tangent is R plus the clothoid's shift, R P(tau), and P is increasing on
// [0, pi], so each clothoid's turning follows by Newton within [0, phi].
int byCentre(const Corner& c, double r, Vec2 o, Transition& t) {
    if (!positive(r) || !isFinite(o.x) || !isFinite(o.y)) return TQ_BICLOTHOID_BAD_INPUT;
    const Vec2 local = c.toLocal(o);
    const double h1 = local.y;
    // In the local frame the vertex is the origin and the first tangent is the x axis, so h1 is
    // simply y. The second tangent has direction (cos phi, sin phi), and h2 is the centre's
    // component along its normal (-sin phi, cos phi). For phi = 90 degrees and a local centre of
    // (-100, 100), both distances are 100.
    const double h2 = -std::sin(c.phi) * local.x + std::cos(c.phi) * local.y;
    // Rounding of the centre's distances, relative to the figure's size.
    const double slack = kDistanceRounding * std::max(r, cornerScale(c));
    // What remains after taking off the radius is the shift that each clothoid has to produce.
    double p1 = h1 - r, p2 = h2 - r;
    if (p1 < -slack || p2 < -slack) return TQ_BICLOTHOID_NO_SOLUTION;  // the arc crosses a tangent
    // A shift that is negative only by rounding becomes zero, which means no clothoid on that
    // side, so the solver is never asked for a negative shift.
    p1 = std::max(p1, 0.0);
    p2 = std::max(p2, 0.0);
    double tau1 = 0.0, tau2 = 0.0;
    // Dividing by r turns the shifts into those of the unit figure, which depend on the turning
    // alone.
    if (!solveShift(p1 / r, c.phi, tau1) || !solveShift(p2 / r, c.phi, tau2))
        return TQ_BICLOTHOID_NO_SOLUTION;
    // Each turning was bounded by phi on its own, so their sum can still exceed the corner and
    // leave less than nothing for the arc.
    if (c.phi - tau1 - tau2 < -kAngleSlack) return TQ_BICLOTHOID_NO_SOLUTION;
    // The solver yields turnings tau = L / (2R), while transitionByRatios takes L / R, hence the
    // factor 2.
    return transitionByRatios(c, 2.0 * tau1, 2.0 * tau2, r, t);
}

// Solves in the corner as given or, for the far-end twins, in the corner
// traversed from P3 to P1 (the solver is told so, to swap what it was given),
// and checks that the figure lies on the segments.
template <class Solve>
int solveCorner(Vec2 p1, Vec2 p2, Vec2 p3, bool fromFarEnd, Solve&& solve, Corner& c,
                Transition& t) {
    // The corner as given is built even for the far-end route, because the fit check and the
    // writers work in it and not in the reversed one.
    int code = makeCorner(p1, p2, p3, c);
    if (code != TQ_BICLOTHOID_OK) return code;
    if (!fromFarEnd) {
        code = solve(c, false, t);
    } else {
        // In the reversed corner the first tangent is the caller's second, so the solver must
        // exchange lengths, ratios and start or end according to its flag. The result is turned
        // back before anything else sees it, and t is left alone on failure.
        Corner rc;
        code = makeCorner(p3, p2, p1, rc);
        if (code != TQ_BICLOTHOID_OK) return code;
        Transition rt;
        code = solve(rc, true, rt);
        if (code == TQ_BICLOTHOID_OK) t = unreverse(rt);
    }
    if (code != TQ_BICLOTHOID_OK) return code;
    return checkFits(c, t);
}

// Pointers to the caller's seven slots of one spiral answer, in the order the header gives;
// nothing is owned here.
struct Spiral7 {
    double* p[7];
};

// --- biclothoids -------------------------------------------------------------

struct BiclothoidOut {
    double* xx;
    double* xy;
    // Turning of the first and second clothoid, then their lengths.
    double* u[4];
    // Number of entries of u that are in use: 2 for the symmetric routines, 4 for the others.
    // Entries beyond it are null and must not be written.
    int nu;
    Spiral7 s1, s2;
};

void writeBiclothoid(const Corner& c, const Transition& t, const BiclothoidOut& out) {
    // A biclothoid's arc has zero angle, so its start T1 coincides with its end and serves as the
    // junction point.
    const TransitionPoints pts = transitionPoints(c, t);
    *out.xx = pts.t1.x;
    *out.xy = pts.t1.y;
    // The turning of a clothoid is L / (2R): length 50 and radius 100 give 0.25 radians.
    const double u[4] = {t.l1 / (2.0 * t.r), t.l2 / (2.0 * t.r), t.l1, t.l2};
    for (int i = 0; i < out.nu; ++i) *out.u[i] = u[i];
    writeSpirals(c, t, pts, out.s1.p, out.s2.p);
}

template <class Solve>
int runBiclothoid(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
                  bool fromFarEnd, Solve&& solve, const BiclothoidOut& out) {
    // Answer slots are written only after the figure has been solved and checked, so a returned
    // error code leaves them as they were.
    return guarded([&]() -> int {
        Corner c;
        Transition t;
        const int code =
            solveCorner({*p1x, *p1y}, {*p2x, *p2y}, {*p3x, *p3y}, fromFarEnd, solve, c, t);
        if (code != TQ_BICLOTHOID_OK) return code;
        // The biclothoid solvers choose ratios whose turnings add up to phi, so an arc angle
        // beyond rounding means that this rule was broken in the code, not that the input was bad.
        if (std::fabs(t.alpha) > kAngleSlack) return TQ_BICLOTHOID_INTERNAL;
        writeBiclothoid(c, t, out);
        return TQ_BICLOTHOID_OK;
    });
}

// Ratios lambda = L / R of a biclothoid whose lengths are in the ratio k.
bool ratiosForK(double phi, double k, double& lambda1, double& lambda2) {
    if (!positive(k)) return false;
    // The two ratios add up to 2 phi, so the turnings add up to phi and no arc is left, while
    // their quotient is k. For phi = 1 and k = 3 they are 1.5 and 0.5, turning 0.75 and 0.25.
    lambda1 = 2.0 * phi * k / (1.0 + k);
    lambda2 = 2.0 * phi / (1.0 + k);
    // A huge k can overflow the product above; the infinite ratio is refused here.
    return isFinite(lambda1) && isFinite(lambda2);
}

// Indices into a follow the parameter order of the declaration: the corner in 0 to 5, the radius
// in 6, then the answer slots.
int b1(double* const* a, bool far) {
    const double r = *a[6];
    BiclothoidOut out{a[7], a[8], {a[9], a[10]}, 2, {{}}, {{}}};
    for (int i = 0; i < 7; ++i) {
        out.s1.p[i] = a[11 + i];
        out.s2.p[i] = a[18 + i];
    }
    return runBiclothoid(
        a[0], a[1], a[2], a[3], a[4], a[5], far,
        [&](const Corner& c, bool, Transition& t) -> int {
            // Equal ratios of phi make each clothoid turn phi / 2. The figure is the same from
            // either end, so the reversal flag is not needed.
            return byRadius(c, c.phi, c.phi, r, t);
        },
        out);
}

// B2 (start) and B3 (end).
int b23(double* const* a, bool far, bool start) {
    const Vec2 p{*a[6], *a[7]};
    BiclothoidOut out{a[8], a[9], {a[10], a[11]}, 2, {{}}, {{}}};
    for (int i = 0; i < 7; ++i) {
        out.s1.p[i] = a[12 + i];
        out.s2.p[i] = a[19 + i];
    }
    return runBiclothoid(
        a[0], a[1], a[2], a[3], a[4], a[5], far,
        [&](const Corner& c, bool rev, Transition& t) -> int {
            // S lies on the second tangent once the corner is reversed, so the near-end and
            // far-end solvers change places exactly when rev is set.
            return (start != rev) ? byStart(c, c.phi, c.phi, p, t) : byEnd(c, c.phi, c.phi, p, t);
        },
        out);
}

int b4(double* const* a, bool far) {
    const double length = *a[6];
    BiclothoidOut out{a[8], a[9], {a[10], a[11]}, 2, {{}}, {{}}};
    for (int i = 0; i < 7; ++i) {
        out.s1.p[i] = a[12 + i];
        out.s2.p[i] = a[19 + i];
    }
    const int code = runBiclothoid(
        a[0], a[1], a[2], a[3], a[4], a[5], far,
        [&](const Corner& c, bool, Transition& t) -> int {
            if (!positive(length)) return TQ_BICLOTHOID_BAD_INPUT;
            // Each length is phi times R, so R = L / phi: length 100 in a corner of 0.5 radians
            // gives 200. A corner that was built has a turn, so phi is not zero.
            return byRadius(c, c.phi, c.phi, length / c.phi, t);
        },
        out);
    // Slot 13 is the second value of the first spiral, its end radius, and therefore carries the
    // sign of the turning.
    if (code == TQ_BICLOTHOID_OK) *a[7] = *a[13];  // the junction radius
    return code;
}

// B5 (start) and B9 (end), lengths in the ratio k.
int b59(double* const* a, bool far, bool start) {
    const Vec2 p{*a[6], *a[7]};
    const double k = *a[8];
    BiclothoidOut out{a[9], a[10], {a[11], a[12], a[13], a[14]}, 4, {{}}, {{}}};
    for (int i = 0; i < 7; ++i) {
        out.s1.p[i] = a[15 + i];
        out.s2.p[i] = a[22 + i];
    }
    return runBiclothoid(
        a[0], a[1], a[2], a[3], a[4], a[5], far,
        [&](const Corner& c, bool rev, Transition& t) -> int {
            double l1 = 0.0, l2 = 0.0;
            // The ratio is first length to second, so it is inverted when the ends are exchanged.
            // An inverse that overflows to infinity is refused by ratiosForK.
            if (!ratiosForK(c.phi, rev ? 1.0 / k : k, l1, l2)) return TQ_BICLOTHOID_BAD_INPUT;
            return (start != rev) ? byStart(c, l1, l2, p, t) : byEnd(c, l1, l2, p, t);
        },
        out);
}

int b7(double* const* a, bool far) {
    const double r = *a[6];
    const double d = *a[7];
    BiclothoidOut out{a[8], a[9], {a[10], a[11], a[12], a[13]}, 4, {{}}, {{}}};
    for (int i = 0; i < 7; ++i) {
        out.s1.p[i] = a[14 + i];
        out.s2.p[i] = a[21 + i];
    }
    return runBiclothoid(
        a[0], a[1], a[2], a[3], a[4], a[5], far,
        [&](const Corner& c, bool rev, Transition& t) -> int {
            double l1 = 0.0, l2 = 0.0;
            if (!ratiosForK(c.phi, rev ? 1.0 / d : d, l1, l2)) return TQ_BICLOTHOID_BAD_INPUT;
            // Radius and ratio fix both lengths. With R = 100, phi = 0.5 and d = 3 the lengths are
            // 75 and 25.
            return byRadius(c, l1, l2, r, t);
        },
        out);
}

int b8(double* const* a, bool far) {
    // The lengths come in the base length slots of the two spiral answers.
    const double len1 = *a[15];
    // Both lengths must be copied before solving, since slots 15 and 22 are also out.s1.p[2] and
    // out.s2.p[2] and the answer is written over them.
    const double len2 = *a[22];
    BiclothoidOut out{a[7], a[8], {a[9], a[10], a[11], a[12]}, 4, {{}}, {{}}};
    for (int i = 0; i < 7; ++i) {
        out.s1.p[i] = a[13 + i];
        out.s2.p[i] = a[20 + i];
    }
    const int code = runBiclothoid(
        a[0], a[1], a[2], a[3], a[4], a[5], far,
        [&](const Corner& c, bool rev, Transition& t) -> int {
            if (!positive(len1) || !positive(len2)) return TQ_BICLOTHOID_BAD_INPUT;
            // The turnings L1 / (2R) and L2 / (2R) must add up to phi, which fixes R. Lengths 60
            // and 40 with phi = 0.5 give R = 100.
            const double r = (len1 + len2) / (2.0 * c.phi);
            return rev ? byRadius(c, len2 / r, len1 / r, r, t)
                       : byRadius(c, len1 / r, len2 / r, r, t);
        },
        out);
    if (code == TQ_BICLOTHOID_OK) *a[6] = *a[14];  // the junction radius
    return code;
}

// --- clothoid-arc-clothoid ---------------------------------------------------

struct CacOut {
    // In D1 and D2 this is also the slot the radius was read from, so those routines copy the
    // value before solving.
    double* radius;
    double* ox;
    double* oy;
    double* t1x;
    double* t1y;
    double* t2x;
    double* t2y;
    // Length of the arc, unlike ub and uc, which receive turnings in radians.
    double* ua;
    Spiral7 s1;
    double* ub;
    Spiral7 s2;
    double* uc;
};

template <class Solve>
int runCac(double* const* a, bool fromFarEnd, Solve&& solve, const CacOut& out) {
    return guarded([&]() -> int {
        Corner c;
        Transition t;
        const int code =
            solveCorner({*a[0], *a[1]}, {*a[2], *a[3]}, {*a[4], *a[5]}, fromFarEnd, solve, c, t);
        if (code != TQ_BICLOTHOID_OK) return code;
        const TransitionPoints pts = transitionPoints(c, t);
        *out.radius = c.signedRadius(t.r);
        *out.ox = pts.centre.x;
        *out.oy = pts.centre.y;
        *out.t1x = pts.t1.x;
        *out.t1y = pts.t1.y;
        *out.t2x = pts.t2.x;
        *out.t2y = pts.t2.y;
        *out.ua = t.r * t.alpha;
        *out.ub = t.l1 / (2.0 * t.r);
        *out.uc = t.l2 / (2.0 * t.r);
        writeSpirals(c, t, pts, out.s1.p, out.s2.p);
        return TQ_BICLOTHOID_OK;
    });
}

// Slots of the answer from index `first` (T1 x) on: T1, T2, u, [R], s1, u, s2, u.
CacOut cacOut(double* const* a, int first, double* radius, bool radiusAfterU) {
    // The centre pointers stay null here. Each caller must set ox and oy before runCac, which
    // writes through them unconditionally.
    CacOut o{};
    o.radius = radius;
    o.t1x = a[first];
    o.t1y = a[first + 1];
    o.t2x = a[first + 2];
    o.t2y = a[first + 3];
    o.ua = a[first + 4];
    // D3 and D4 have the radius slot between the arc length and the first spiral, which moves
    // everything after it by one. There first is 13, the arc length 17, the radius 18 and the
    // spiral starts at 19.
    const int s1 = first + 5 + (radiusAfterU ? 1 : 0);
    for (int i = 0; i < 7; ++i) {
        o.s1.p[i] = a[s1 + i];
        // The second spiral starts eight slots on: seven for the first spiral and one for its
        // turning.
        o.s2.p[i] = a[s1 + 8 + i];
    }
    o.ub = a[s1 + 7];
    o.uc = a[s1 + 15];
    return o;
}

int d1(double* const* a, bool far) {
    const double len1 = *a[6], len2 = *a[7], r = *a[8];
    CacOut out = cacOut(a, 11, a[8], false);
    out.ox = a[9];
    out.oy = a[10];
    return runCac(
        a, far,
        [&](const Corner& c, bool rev, Transition& t) -> int {
            // A zero length is valid and gives ratio 0, meaning no clothoid on that side. The
            // radius must be positive because it divides both lengths.
            if (!positive(r) || !isFinite(len1) || !isFinite(len2) || len1 < 0 || len2 < 0)
                return TQ_BICLOTHOID_BAD_INPUT;
            return rev ? byRadius(c, len2 / r, len1 / r, r, t)
                       : byRadius(c, len1 / r, len2 / r, r, t);
        },
        out);
}

int d2(double* const* a, bool far) {
    // The sign is dropped, so the signed radius of an earlier answer can be passed in again.
    const double r = std::fabs(*a[6]);
    const Vec2 o{*a[7], *a[8]};
    CacOut out = cacOut(a, 9, a[6], false);
    out.ox = a[7];
    out.oy = a[8];
    // Radius and centre belong to the arc and not to an end, so nothing is swapped for the
    // reversed corner; its local frame exchanges the two distances by itself.
    return runCac(
        a, far, [&](const Corner& c, bool, Transition& t) -> int { return byCentre(c, r, o, t); },
        out);
}

// D3 (start) and D4 (end): L1 : R : L2 = k1 : k3 : k2.
int d34(double* const* a, bool far, bool start) {
    const Vec2 p{*a[6], *a[7]};
    const double k1 = *a[8], k2 = *a[9], k3 = *a[10];
    CacOut out = cacOut(a, 13, a[18], true);
    out.ox = a[11];
    out.oy = a[12];
    return runCac(
        a, far,
        [&](const Corner& c, bool rev, Transition& t) -> int {
            // Only k3 is a divisor and has to be positive; k1 or k2 may be zero to leave out that
            // clothoid.
            if (!positive(k3) || !isFinite(k1) || !isFinite(k2) || k1 < 0 || k2 < 0)
                return TQ_BICLOTHOID_BAD_INPUT;
            // The ratio L / R is k1 / k3 or k2 / k3, so only proportions count: k1 = 1, k3 = 2, k2
            // = 1 gives 0.5 on both sides.
            const double l1 = (rev ? k2 : k1) / k3, l2 = (rev ? k1 : k2) / k3;
            return (start != rev) ? byStart(c, l1, l2, p, t) : byEnd(c, l1, l2, p, t);
        },
        out);
}

}  // namespace

// The first 25 parameters of each entry point; longer ones append their own. All slots have the
// same type, so the compiler cannot notice a wrong order.
#define TQ_ARGS25                                                                                  \
    double *a0, double *a1, double *a2, double *a3, double *a4, double *a5, double *a6,            \
        double *a7, double *a8, double *a9, double *a10, double *a11, double *a12, double *a13,    \
        double *a14, double *a15, double *a16, double *a17, double *a18, double *a19, double *a20, \
        double *a21, double *a22, double *a23, double *a24
// Must name the parameters in the same order as TQ_ARGS25, because the solvers find their slots by
// position.
#define TQ_LIST25                                                                                  \
    a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, \
        a21, a22, a23, a24

extern "C" {

// The entry points only pack their arguments into an array and pick a solver with its flags. The
// JCL form solves from P1, the JCS form from P3.
int TQ_JCL_B1(TQ_ARGS25) {
    double* a[] = {TQ_LIST25};
    return b1(a, false);
}
int TQ_JCS_B1(TQ_ARGS25) {
    double* a[] = {TQ_LIST25};
    return b1(a, true);
}
int TQ_JCL_B2(TQ_ARGS25, double* a25) {
    double* a[] = {TQ_LIST25, a25};
    // The flags are far end, then start: true takes the point as the start S, false as the end E.
    return b23(a, false, true);
}
int TQ_JCS_B2(TQ_ARGS25, double* a25) {
    double* a[] = {TQ_LIST25, a25};
    return b23(a, true, true);
}
int TQ_JCL_B3(TQ_ARGS25, double* a25) {
    double* a[] = {TQ_LIST25, a25};
    return b23(a, false, false);
}
int TQ_JCS_B3(TQ_ARGS25, double* a25) {
    double* a[] = {TQ_LIST25, a25};
    return b23(a, true, false);
}
int TQ_JCL_B4(TQ_ARGS25, double* a25) {
    double* a[] = {TQ_LIST25, a25};
    return b4(a, false);
}
int TQ_JCS_B4(TQ_ARGS25, double* a25) {
    double* a[] = {TQ_LIST25, a25};
    return b4(a, true);
}
int TQ_JCL_B5(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28};
    return b59(a, false, true);
}
int TQ_JCS_B5(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28};
    return b59(a, true, true);
}
int TQ_JCL_B7(TQ_ARGS25, double* a25, double* a26, double* a27) {
    double* a[] = {TQ_LIST25, a25, a26, a27};
    return b7(a, false);
}
int TQ_JCS_B7(TQ_ARGS25, double* a25, double* a26, double* a27) {
    double* a[] = {TQ_LIST25, a25, a26, a27};
    return b7(a, true);
}
int TQ_JCL_B8(TQ_ARGS25, double* a25, double* a26) {
    double* a[] = {TQ_LIST25, a25, a26};
    return b8(a, false);
}
int TQ_JCS_B8(TQ_ARGS25, double* a25, double* a26) {
    double* a[] = {TQ_LIST25, a25, a26};
    return b8(a, true);
}
int TQ_JCL_B9(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28};
    // B9 shares its slot layout with B5; only the start flag differs, so the given point is taken
    // as the end E.
    return b59(a, false, false);
}
int TQ_JCS_B9(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28};
    return b59(a, true, false);
}

int TQ_JCL_D1(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29,
              double* a30, double* a31) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29, a30, a31};
    return d1(a, false);
}
int TQ_JCL_D1S(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29,
               double* a30, double* a31) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29, a30, a31};
    // In the D family the suffix S, not the JCS prefix, selects the far-end construction.
    return d1(a, true);
}
int TQ_JCL_D2(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29};
    return d2(a, false);
}
int TQ_JCL_D2S(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29};
    return d2(a, true);
}
int TQ_JCL_D3(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29,
              double* a30, double* a31, double* a32, double* a33, double* a34) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34};
    return d34(a, false, true);
}
int TQ_JCL_D3S(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29,
               double* a30, double* a31, double* a32, double* a33, double* a34) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34};
    return d34(a, true, true);
}
int TQ_JCL_D4(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29,
              double* a30, double* a31, double* a32, double* a33, double* a34) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34};
    // D4 has the slots of D3, with the given point taken as the end of the second clothoid.
    return d34(a, false, false);
}
int TQ_JCL_D4S(TQ_ARGS25, double* a25, double* a26, double* a27, double* a28, double* a29,
               double* a30, double* a31, double* a32, double* a33, double* a34) {
    double* a[] = {TQ_LIST25, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34};
    return d34(a, true, false);
}

}  // extern "C"
