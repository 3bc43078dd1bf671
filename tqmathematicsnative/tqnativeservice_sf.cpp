// Services of the S and U transitions between two circles, the
// clothoid-clothoid transition between two tangents and the start point of
// an egg clothoid inserted by a shift. The figures are built by the
// transition solvers (S3/U3, S4/U4, S6/U6) and the clothoid elements of the
// service core; the numbers answered are read off the built figure.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tqmathematicsnative/tqnativeservice_core.h"
#include "tqmathematicsnative/tqnativetransitions.h"
#include "tqmathematicsnative/tqnativetransitions_core.h"

namespace {

using tqclothoid::Clothoid;
using tqclothoid::cross;
using tqclothoid::dot;
using tqclothoid::norm;
using tqclothoid::Vec;

constexpr double kPi = std::numbers::pi;
// Samples of the centre distance over the range of the clothoid parameter
// before the first sign change is refined: the distance grows smoothly with
// the parameter, so a modest grid separates its crossings.
constexpr int kParameterSamples = 256;
// A refined root counts when the distance misses the given one by less than
// this fraction of the figure's size (rounding of the clothoid elements).
constexpr double kDistanceRelative = 1e-9;
// A clothoid whose length is solved for or given turns by less than half a
// revolution, as everywhere in the library; the solved parameter stays this
// fraction below that limit so its elements stay defined.
constexpr double kBelowHalfTurn = 1.0 - 1e-12;

// The transition family's codes read as this family's.
int codeOfTransition(int code) {
    switch (code) {
        case TQ_TRANSITION_OK:
            return TQ_CONSTR_OK;
        case TQ_TRANSITION_BAD_INPUT:
            return TQ_CONSTR_BAD_ARGUMENT;
        case TQ_TRANSITION_INTERNAL:
            return TQ_CONSTR_INTERNAL;
        default:
            return TQ_CONSTR_NO_SOLUTION;
    }
}

bool positiveFinite(double v) {
    return std::isfinite(v) && v > 0.0;
}

// A circle of the S/U services: finite centre and a positive finite radius.
bool circleOk(double x, double y, double r) {
    return std::isfinite(x) && std::isfinite(y) && positiveFinite(r) &&
           r < tqclothoid::kInfiniteRadius;
}

bool spiralPiece(const double v[7], Clothoid& cl) {
    return tqclothoid::fromSpiral(v, 0.0, cl);
}

// ---- SF0 / UF0: every element of the transition fixed by a length ratio ----

struct AllOut {
    double *p1x, *p1y, *p2x, *p2y, *s1, *s2, *q1x, *q1y, *q2x, *q2y, *s3, *s4, *s5, *s6;
};

int suAll(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double ratio,
          int kind, const AllOut& out, bool s) {
    if (!circleOk(c1x, c1y, r1) || !circleOk(c2x, c2y, r2) || !positiveFinite(ratio))
        return TQ_CONSTR_BAD_ARGUMENT;
    if (kind != 1 && kind != 2) return TQ_CONSTR_BAD_ARGUMENT;
    double sp1[7] = {}, sp2[7] = {};
    const int code = codeOfTransition((s ? TQ_JCL_S3 : TQ_JCL_U3)(
        &c1x, &c1y, &r1, &c2x, &c2y, &r2, &ratio, &kind, &sp1[0], &sp1[1], &sp1[2], &sp1[3],
        &sp1[4], &sp1[5], &sp1[6], &sp2[0], &sp2[1], &sp2[2], &sp2[3], &sp2[4], &sp2[5], &sp2[6]));
    if (code != TQ_CONSTR_OK) return code;
    Clothoid k1, k2;
    if (!spiralPiece(sp1, k1) || !spiralPiece(sp2, k2)) return TQ_CONSTR_NO_SOLUTION;
    const double l1 = sp1[2], l2 = sp2[2];
    const Vec a = k1.point(0.0), b = k1.point(l1), c = k2.point(0.0), d = k2.point(l2);
    *out.p1x = a.x;
    *out.p1y = a.y;
    *out.p2x = b.x;
    *out.p2y = b.y;
    *out.s1 = l1;
    *out.s2 = std::sqrt(l1 * r1);
    *out.q1x = c.x;
    *out.q1y = c.y;
    *out.q2x = d.x;
    *out.q2y = d.y;
    *out.s3 = l2;
    *out.s4 = std::sqrt(l2 * r2);
    *out.s5 = l1 / (2.0 * r1);
    *out.s6 = l2 / (2.0 * r2);
    return TQ_CONSTR_OK;
}

// ---- SF2 / UF2: the transition with a straight, completed ---------------------

int suTangent(double c1x, double c1y, double r1, double lin, double c2x, double c2y, double r2,
              double* t1, double* t2, double* s1, double* s2, bool s) {
    const double tangent = *t1, lout = *t2;
    // The tangent length is read only when the out length is not given.
    if (!circleOk(c1x, c1y, r1) || !circleOk(c2x, c2y, r2) || !positiveFinite(lin) ||
        std::isnan(lout))
        return TQ_CONSTR_BAD_ARGUMENT;
    int flag = 1;  // the path runs clockwise on the first circle
    double sp1[7] = {}, sp2[7] = {}, ax = 0, ay = 0, bx = 0, by = 0;
    double lGiven = lin, tGiven = tangent, oGiven = lout;
    int code = 0;
#define TQ_SF_SP(v) &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]
    if (lout > 0.0) {
        if (!std::isfinite(lout)) return TQ_CONSTR_BAD_ARGUMENT;
        code = (s ? TQ_JCL_S6 : TQ_JCL_U6)(&c1x, &c1y, &r1, &lGiven, &c2x, &c2y, &r2, &oGiven,
                                           &flag, TQ_SF_SP(sp1), &ax, &ay, &bx, &by, TQ_SF_SP(sp2));
    } else {
        if (!std::isfinite(tangent) || tangent < 0.0) return TQ_CONSTR_BAD_ARGUMENT;
        code = (s ? TQ_JCL_S4 : TQ_JCL_U4)(&c1x, &c1y, &r1, &lGiven, &tGiven, &c2x, &c2y, &r2,
                                           &flag, TQ_SF_SP(sp1), &ax, &ay, &bx, &by, TQ_SF_SP(sp2));
    }
#undef TQ_SF_SP
    code = codeOfTransition(code);
    if (code != TQ_CONSTR_OK) return code;
    const double l2 = lout > 0.0 ? lout : sp2[2];
    *t1 = lout > 0.0 ? std::hypot(bx - ax, by - ay) : tangent;
    *t2 = l2;
    *s1 = std::sqrt(lin * r1);
    *s2 = std::sqrt(l2 * r2);
    return TQ_CONSTR_OK;
}

// ---- SF3 / UF3, SSF2 / UUF2: the transition of one clothoid parameter ----------

// The elements of both clothoids of parameter A between radii r1 and r2 and
// the distance of the circles' centres (S: on opposite sides of the common
// tangent at the meeting point, U: on the same side). False beyond half a
// revolution of either clothoid.
struct Pair {
    double l1 = 0, l2 = 0;
    tqconstr::Elements e1, e2;
    double distance = 0;
};

bool pairOf(double r1, double r2, double a, bool s, Pair& p) {
    p.l1 = a * a / r1;
    p.l2 = a * a / r2;
    if (!(p.l1 > 0.0) || !(p.l2 > 0.0) || !(p.l1 < 2.0 * kPi * r1) || !(p.l2 < 2.0 * kPi * r2))
        return false;
    p.e1 = tqconstr::elements(r1, p.l1);
    p.e2 = tqconstr::elements(r2, p.l2);
    const double h1 = r1 + p.e1.p, h2 = r2 + p.e2.p;
    p.distance = std::hypot(p.e1.xm + p.e2.xm, s ? h1 + h2 : h1 - h2);
    return std::isfinite(p.distance);
}

// The largest parameter keeping both clothoids within half a revolution.
double parameterLimit(double r1, double r2) {
    return std::min(r1, r2) * std::sqrt(2.0 * kPi) * kBelowHalfTurn;
}

int lengthsByDistance(double r1, double r2, double d, double* s1, double* s2, bool s) {
    if (!positiveFinite(r1) || !positiveFinite(r2) || !positiveFinite(d) ||
        !(r1 < tqclothoid::kInfiniteRadius) || !(r2 < tqclothoid::kInfiniteRadius))
        return TQ_CONSTR_BAD_ARGUMENT;
    // At a vanishing parameter the circles touch: outside for S, inside for U.
    const double touching = s ? r1 + r2 : std::fabs(r1 - r2);
    auto residual = [&](double a) {
        if (!(a > 0.0)) return touching - d;
        Pair p;
        return pairOf(r1, r2, a, s, p) ? p.distance - d : std::nan("");
    };
    std::vector<double> roots;
    tqtransition::scalarRoots(residual, 0.0, parameterLimit(r1, r2), kParameterSamples, roots);
    const double scale = std::max({d, r1, r2});
    for (double a : roots) {
        const double f = residual(a);
        if (!(a > 0.0) || !std::isfinite(f) || std::fabs(f) > kDistanceRelative * scale) continue;
        // The smallest parameter: the shortest transition.
        *s1 = a * a / r1;
        *s2 = a * a / r2;
        return TQ_CONSTR_OK;
    }
    return TQ_CONSTR_NO_SOLUTION;
}

int pairByParameter(double r1, double r2, double a, double* const out[9], bool s) {
    if (!positiveFinite(r1) || !positiveFinite(r2) || !positiveFinite(a) ||
        !(r1 < tqclothoid::kInfiniteRadius) || !(r2 < tqclothoid::kInfiniteRadius))
        return TQ_CONSTR_BAD_ARGUMENT;
    Pair p;
    if (!pairOf(r1, r2, a, s, p)) return TQ_CONSTR_NO_SOLUTION;
    const double values[9] = {p.l1,   p.l2,    p.l1 / (2.0 * r1), p.l2 / (2.0 * r2), p.e1.p,
                              p.e2.p, p.e1.xm, p.e2.xm,           p.distance};
    for (int i = 0; i < 9; ++i) *out[i] = values[i];
    return TQ_CONSTR_OK;
}

// ---- FB2: two clothoids between two tangents, lengths in a given ratio ----------

struct Fb2Out {
    double* s[6];
    double *a1x, *a1y, *a2x, *a2y, *b1x, *b1y, *b2x, *b2y;
};

// The two pieces from `start` along u1 with total length len, the first of
// len * ratio / (1 + ratio), turning by `deflection` in all.
void clothoidPair(Vec start, Vec u1, double len, double ratio, double deflection, Clothoid& c1,
                  Clothoid& c2) {
    const double l1 = len * ratio / (1.0 + ratio), l2 = len - l1;
    const double k = 2.0 * deflection / len;
    c1 = Clothoid{};
    c1.base = start;
    c1.c = u1.x;
    c1.s = u1.y;
    c1.k0 = 0.0;
    c1.k1 = k;
    c1.length = l1;
    c1.dk = k / l1;
    const Vec t = c1.tangent(l1);
    c2 = Clothoid{};
    c2.base = c1.point(l1);
    c2.c = t.x;
    c2.s = t.y;
    c2.k0 = k;
    c2.k1 = 0.0;
    c2.length = l2;
    c2.dk = -k / l2;
}

int tangentsRatio(Vec p1, Vec p2, Vec p3, Vec p4, double ratio, const Fb2Out& out) {
    if (!tqconstr::finite({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y}) ||
        !positiveFinite(ratio))
        return TQ_CONSTR_BAD_ARGUMENT;
    if (norm(p2 - p1) == 0.0 || norm(p4 - p3) == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec u1 = tqconstr::unit(p2 - p1), u2 = tqconstr::unit(p4 - p3);
    const double deflection = std::atan2(cross(u1, u2), dot(u1, u2));
    if (!(std::fabs(deflection) > 0.0) || !(std::fabs(deflection) < kPi))
        return TQ_CONSTR_NO_SOLUTION;
    // The figure for a total length of 1 scales with the length; its start is
    // P1, so the length is the one that brings its end onto the second line.
    Clothoid c1, c2;
    clothoidPair({0.0, 0.0}, u1, 1.0, ratio, deflection, c1, c2);
    const Vec e = c2.point(c2.length);
    const double across = cross(u2, e);
    if (across == 0.0 || !std::isfinite(across)) return TQ_CONSTR_NO_SOLUTION;
    const double len = cross(u2, p3 - p1) / across;
    if (!(len > 0.0) || !std::isfinite(len)) return TQ_CONSTR_NO_SOLUTION;
    clothoidPair(p1, u1, len, ratio, deflection, c1, c2);
    const double radius = len / (2.0 * std::fabs(deflection));
    const Vec j = c1.point(c1.length), end = c2.point(c2.length);
    const double values[6] = {std::sqrt(c1.length * radius),
                              std::sqrt(c2.length * radius),
                              c1.length,
                              c2.length,
                              radius,
                              len};
    for (int i = 0; i < 6; ++i) *out.s[i] = values[i];
    *out.a1x = p1.x;
    *out.a1y = p1.y;
    *out.a2x = j.x;
    *out.a2y = j.y;
    *out.b1x = j.x;
    *out.b1y = j.y;
    *out.b2x = end.x;
    *out.b2y = end.y;
    return TQ_CONSTR_OK;
}

// ---- A2F: the start of an egg clothoid inserted by a shift ----------------------

int startPointByShift(double ax, double ay, double ra, double bx, double by, int kind, double rb,
                      double shift, double* sx, double* sy, double* const sp[7]) {
    if (!circleOk(ax, ay, ra) || !circleOk(bx, by, rb) || !positiveFinite(shift) || ra == rb)
        return TQ_CONSTR_BAD_ARGUMENT;
    const Vec a{ax, ay};
    Vec toward = Vec{bx, by} - a;
    // Concentric circles: the start point given picks the direction of the move.
    if (norm(toward) == 0.0) {
        if (!tqconstr::finite({*sx, *sy})) return TQ_CONSTR_BAD_ARGUMENT;
        toward = Vec{*sx, *sy} - a;
    }
    if (norm(toward) == 0.0) return TQ_CONSTR_NO_SOLUTION;
    const Vec u = tqconstr::unit(toward);
    // The moved second circle: its gap to the first is the shift.
    const double centres = std::fabs(ra - rb) - shift;
    if (!(centres > 0.0)) return TQ_CONSTR_NO_SOLUTION;
    double len = 0.0;
    if (!tqconstr::lengthOfShift(ra, rb, shift, len)) return TQ_CONSTR_NO_SOLUTION;
    const int sigma = kind != 0 ? -1 : 1;  // -1: clockwise
    // Placed from the point of the first circle in +x, then turned about A so
    // that the end's centre of curvature lies on the ray towards B.
    Clothoid cl;
    cl.base = a + ra * Vec{1.0, 0.0};
    cl.c = 0.0;
    cl.s = static_cast<double>(sigma);
    cl.k0 = sigma / ra;
    cl.k1 = sigma / rb;
    cl.length = len;
    cl.dk = (cl.k1 - cl.k0) / len;
    const Vec endCentre = cl.point(len) + (1.0 / cl.k1) * cl.leftNormal(len) - a;
    if (!(norm(endCentre) > 0.0)) return TQ_CONSTR_NO_SOLUTION;
    const Vec w = tqconstr::unit(endCentre);
    const double cphi = dot(w, u), sphi = cross(w, u);
    const Vec base = a + tqclothoid::rotate(cl.base - a, cphi, sphi);
    const Vec dir = tqclothoid::rotate({cl.c, cl.s}, cphi, sphi);
    cl.base = base;
    cl.c = dir.x;
    cl.s = dir.y;
    double v[7];
    if (!tqclothoid::toSpiral(cl, v)) return TQ_CONSTR_NO_SOLUTION;
    for (int i = 0; i < 7; ++i) *sp[i] = v[i];
    *sx = base.x;
    *sy = base.y;
    return TQ_CONSTR_OK;
}

}  // namespace

using tqconstr::guarded;

#define TQ_SF_D double*

extern "C" {

int TQ_JCL_SF0(TQ_SF_D c1x, TQ_SF_D c1y, TQ_SF_D r1, TQ_SF_D c2x, TQ_SF_D c2y, TQ_SF_D r2,
               TQ_SF_D v, int* m, TQ_SF_D p1x, TQ_SF_D p1y, TQ_SF_D p2x, TQ_SF_D p2y, TQ_SF_D s1,
               TQ_SF_D s2, TQ_SF_D q1x, TQ_SF_D q1y, TQ_SF_D q2x, TQ_SF_D q2y, TQ_SF_D s3,
               TQ_SF_D s4, TQ_SF_D s5, TQ_SF_D s6) {
    return guarded([&] {
        return suAll(*c1x, *c1y, *r1, *c2x, *c2y, *r2, *v, *m,
                     {p1x, p1y, p2x, p2y, s1, s2, q1x, q1y, q2x, q2y, s3, s4, s5, s6}, true);
    });
}
int TQ_JCL_UF0(TQ_SF_D c1x, TQ_SF_D c1y, TQ_SF_D r1, TQ_SF_D c2x, TQ_SF_D c2y, TQ_SF_D r2,
               TQ_SF_D v, int* m, TQ_SF_D p1x, TQ_SF_D p1y, TQ_SF_D p2x, TQ_SF_D p2y, TQ_SF_D s1,
               TQ_SF_D s2, TQ_SF_D q1x, TQ_SF_D q1y, TQ_SF_D q2x, TQ_SF_D q2y, TQ_SF_D s3,
               TQ_SF_D s4, TQ_SF_D s5, TQ_SF_D s6) {
    return guarded([&] {
        return suAll(*c1x, *c1y, *r1, *c2x, *c2y, *r2, *v, *m,
                     {p1x, p1y, p2x, p2y, s1, s2, q1x, q1y, q2x, q2y, s3, s4, s5, s6}, false);
    });
}

int TQ_JCL_SF2(TQ_SF_D c1x, TQ_SF_D c1y, TQ_SF_D r1, TQ_SF_D v, TQ_SF_D c2x, TQ_SF_D c2y,
               TQ_SF_D r2, TQ_SF_D t1, TQ_SF_D t2, TQ_SF_D s1, TQ_SF_D s2) {
    return guarded(
        [&] { return suTangent(*c1x, *c1y, *r1, *v, *c2x, *c2y, *r2, t1, t2, s1, s2, true); });
}
int TQ_JCL_UF2(TQ_SF_D c1x, TQ_SF_D c1y, TQ_SF_D r1, TQ_SF_D v, TQ_SF_D c2x, TQ_SF_D c2y,
               TQ_SF_D r2, TQ_SF_D t1, TQ_SF_D t2, TQ_SF_D s1, TQ_SF_D s2) {
    return guarded(
        [&] { return suTangent(*c1x, *c1y, *r1, *v, *c2x, *c2y, *r2, t1, t2, s1, s2, false); });
}

int TQ_JCL_SF3(TQ_SF_D a, TQ_SF_D b, TQ_SF_D c, TQ_SF_D s1, TQ_SF_D s2) {
    return guarded([&] { return lengthsByDistance(*a, *b, *c, s1, s2, true); });
}
int TQ_JCL_UF3(TQ_SF_D a, TQ_SF_D b, TQ_SF_D c, TQ_SF_D s1, TQ_SF_D s2) {
    return guarded([&] { return lengthsByDistance(*a, *b, *c, s1, s2, false); });
}

int TQ_JCL_SSF2(TQ_SF_D a, TQ_SF_D b, TQ_SF_D c, TQ_SF_D s1, TQ_SF_D s2, TQ_SF_D s3, TQ_SF_D s4,
                TQ_SF_D s5, TQ_SF_D s6, TQ_SF_D s7, TQ_SF_D s8, TQ_SF_D s9) {
    double* const out[9] = {s1, s2, s3, s4, s5, s6, s7, s8, s9};
    return guarded([&] { return pairByParameter(*a, *b, *c, out, true); });
}
int TQ_JCL_UUF2(TQ_SF_D a, TQ_SF_D b, TQ_SF_D c, TQ_SF_D s1, TQ_SF_D s2, TQ_SF_D s3, TQ_SF_D s4,
                TQ_SF_D s5, TQ_SF_D s6, TQ_SF_D s7, TQ_SF_D s8, TQ_SF_D s9) {
    double* const out[9] = {s1, s2, s3, s4, s5, s6, s7, s8, s9};
    return guarded([&] { return pairByParameter(*a, *b, *c, out, false); });
}

int TQ_JCL_FB2(TQ_SF_D p1x, TQ_SF_D p1y, TQ_SF_D p2x, TQ_SF_D p2y, TQ_SF_D p3x, TQ_SF_D p3y,
               TQ_SF_D p4x, TQ_SF_D p4y, TQ_SF_D v, TQ_SF_D s1, TQ_SF_D s2, TQ_SF_D s3, TQ_SF_D s4,
               TQ_SF_D s5, TQ_SF_D s6, TQ_SF_D a1x, TQ_SF_D a1y, TQ_SF_D a2x, TQ_SF_D a2y,
               TQ_SF_D b1x, TQ_SF_D b1y, TQ_SF_D b2x, TQ_SF_D b2y) {
    return guarded([&] {
        const Fb2Out out{{s1, s2, s3, s4, s5, s6}, a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y};
        return tangentsRatio({*p1x, *p1y}, {*p2x, *p2y}, {*p3x, *p3y}, {*p4x, *p4y}, *v, out);
    });
}

int TQ_JCL_A2F(TQ_SF_D ax, TQ_SF_D ay, TQ_SF_D a, TQ_SF_D bx, TQ_SF_D by, int* k, TQ_SF_D b,
               TQ_SF_D s, TQ_SF_D sx, TQ_SF_D sy, TQ_SF_D o0, TQ_SF_D o1, TQ_SF_D o2, TQ_SF_D o3,
               TQ_SF_D o4, TQ_SF_D o5, TQ_SF_D o6) {
    double* const sp[7] = {o0, o1, o2, o3, o4, o5, o6};
    return guarded(
        [&] { return startPointByShift(*ax, *ay, *a, *bx, *by, *k, *b, *s, sx, sy, sp); });
}
// The construction is explicit (one rotation about the first centre), so the
// twin answers the same.
int TQ_JCS_A2F(TQ_SF_D ax, TQ_SF_D ay, TQ_SF_D a, TQ_SF_D bx, TQ_SF_D by, int* k, TQ_SF_D b,
               TQ_SF_D s, TQ_SF_D sx, TQ_SF_D sy, TQ_SF_D o0, TQ_SF_D o1, TQ_SF_D o2, TQ_SF_D o3,
               TQ_SF_D o4, TQ_SF_D o5, TQ_SF_D o6) {
    return TQ_JCL_A2F(ax, ay, a, bx, by, k, b, s, sx, sy, o0, o1, o2, o3, o4, o5, o6);
}

}  // extern "C"
