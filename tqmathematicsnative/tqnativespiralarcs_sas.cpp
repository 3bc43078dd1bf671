// Spiral-arc-spiral transitions from a given spiral to a tangent line or to
// a circle (see tqnativeservice.h for the meaning of A, r and c).
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tqmathematicsnative/tqnativeservice_core.h"

using namespace tqconstr;
using tqclothoid::cross;
using tqclothoid::dot;
using tqclothoid::norm;

namespace {

constexpr double kPi = std::numbers::pi;
// Samples that bracket the first root of the scalar condition along the
// first clothoid's length; the condition is smooth and its first crossing
// is what a designer expects (the shortest transition).
constexpr int kRootSamples = 256;
constexpr int kBisectionSteps = 200;

struct Departure {
    Vec p, u;
    double k = 0;  // curvature, left-positive
    int side = 1;  // +1 the transition turns left
};

struct Transition {
    Clothoid first, second;
    Vec centre, start, end;
    double arcLength = 0, solvedLength = 0;
};

// The first clothoid, from the departure's curvature to the arc's, and the
// arc's centre after it.
Clothoid firstClothoid(const Departure& d, double r, double len, Vec& centre) {
    Clothoid cl;
    cl.base = d.p;
    cl.c = d.u.x;
    cl.s = d.u.y;
    cl.k0 = d.k;
    cl.k1 = d.side / r;
    cl.dk = (cl.k1 - cl.k0) / len;
    cl.length = len;
    centre = cl.point(len) + (d.side * r) * cl.leftNormal(len);
    return cl;
}

// The longest first clothoid searched: it turns by at most half a revolution.
double firstLimit(const Departure& d, double r) {
    return 2.0 * kPi / (std::fabs(d.k) + 1.0 / r);
}

// The first root of f on (0, top], by sampling and bisection.
bool firstRoot(const std::function<double(double)>& f, double top, double& root) {
    double lo = 0.0, flo = std::nan("");
    for (int i = 1; i <= kRootSamples; ++i) {
        const double t = top * i / kRootSamples;
        const double ft = f(t);
        if (!std::isfinite(ft)) {
            flo = std::nan("");
            lo = t;
            continue;
        }
        if (std::isfinite(flo) && (ft == 0.0 || (ft > 0) != (flo > 0))) {
            double a = lo, b = t, fa = flo;
            for (int k = 0; k < kBisectionSteps; ++k) {
                const double m = 0.5 * (a + b);
                if (m <= a || m >= b) break;
                const double fm = f(m);
                if (!std::isfinite(fm)) return false;
                if ((fm > 0) == (fa > 0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
            }
            root = 0.5 * (a + b);
            return true;
        }
        lo = t;
        flo = ft;
    }
    return false;
}

// The arc from `from` to `to` about the centre in the turning of `side`.
double arcLength(Vec centre, double r, Vec from, Vec to, int side) {
    const Vec a = from - centre, b = to - centre;
    double phi = std::atan2(cross(a, b), dot(a, b)) * side;
    if (phi < 0) phi += 2.0 * kPi;
    return r * phi;
}

// ---- to a line ------------------------------------------------------------

// The second clothoid from the arc (centre o, radius r) to the line through
// b along d, given its length; its end runs along the line.
bool secondToLine(Vec o, double r, int side, Vec b, Vec d, double len, Clothoid& out) {
    Vec w = unit(d);
    if (cross(w, o - b) * side < 0) w = -1.0 * w;
    const Elements e = elements(r, len);
    const Vec foot = b + dot(o - b, w) * w;
    const Vec end = foot + e.xm * w;
    // Built from the line backwards (turning the other way), then reversed.
    out = fromStraight(end, -1.0 * w, r, len, -side).reversed();
    return true;
}

double lineGap(Vec o, double r, Vec b, Vec d) {
    return std::fabs(cross(unit(d), o - b)) - r;
}

bool toLine(const Departure& dep, double r, Vec b, Vec d, double c, bool firstGiven,
            Transition& t) {
    double l1 = c, l2 = c;
    Vec o;
    if (firstGiven) {
        t.first = firstClothoid(dep, r, l1, o);
        if (!lengthOfShift(tqclothoid::kInfiniteRadius, r, lineGap(o, r, b, d), l2)) return false;
        t.solvedLength = l2;
    } else {
        if (!(l2 < 2.0 * kPi * r)) return false;
        const double p = elements(r, l2).p;
        auto f = [&](double len) {
            Vec oc;
            firstClothoid(dep, r, len, oc);
            return lineGap(oc, r, b, d) - p;
        };
        if (!firstRoot(f, firstLimit(dep, r), l1)) return false;
        t.first = firstClothoid(dep, r, l1, o);
        t.solvedLength = l1;
    }
    secondToLine(o, r, dep.side, b, d, l2, t.second);
    t.centre = o;
    t.start = t.first.point(t.first.length);
    t.end = t.second.base;
    t.arcLength = arcLength(o, r, t.start, t.end, dep.side);
    return true;
}

// ---- to a circle ----------------------------------------------------------

// The clothoid of length len from radius r to radius rk (same turning) in a
// local frame, and its two centres of curvature.
Clothoid eggLocal(double r, double rk, int side, double len, Vec& o1, Vec& o2) {
    Clothoid cl;
    cl.k0 = side / r;
    cl.k1 = side / rk;
    cl.dk = (cl.k1 - cl.k0) / len;
    cl.length = len;
    o1 = Vec{0, 0} + (side * r) * cl.leftNormal(0);
    o2 = cl.point(len) + (side * rk) * cl.leftNormal(len);
    return cl;
}

double centreDistance(double r, double rk, int side, double len) {
    Vec o1, o2;
    eggLocal(r, rk, side, len, o1, o2);
    return norm(o2 - o1);
}

// The egg clothoid placed so that its centres fall on o and k.
bool secondToCircle(Vec o, double r, Vec k, double rk, int side, double len, Clothoid& out) {
    Vec o1, o2;
    Clothoid cl = eggLocal(r, rk, side, len, o1, o2);
    const Vec want = k - o, have = o2 - o1;
    const double ang = std::atan2(cross(have, want), dot(have, want));
    const double cs = std::cos(ang), sn = std::sin(ang);
    const Vec base = o - tqclothoid::rotate(o1, cs, sn);
    const Vec dir = tqclothoid::rotate({cl.c, cl.s}, cs, sn);
    cl.base = base;
    cl.c = dir.x;
    cl.s = dir.y;
    out = cl;
    return true;
}

bool toCircle(const Departure& dep, double r, Vec k, double rk, double c, bool firstGiven,
              Transition& t) {
    if (r == rk) return false;
    double l1 = c, l2 = c;
    Vec o;
    if (firstGiven) {
        t.first = firstClothoid(dep, r, l1, o);
        const double gap = std::fabs(r - rk) - norm(k - o);
        if (!lengthOfShift(r, rk, gap, l2)) return false;
        t.solvedLength = l2;
    } else {
        const double want = centreDistance(r, rk, dep.side, l2);
        auto f = [&](double len) {
            Vec oc;
            firstClothoid(dep, r, len, oc);
            return norm(k - oc) - want;
        };
        if (!firstRoot(f, firstLimit(dep, r), l1)) return false;
        t.first = firstClothoid(dep, r, l1, o);
        t.solvedLength = l1;
    }
    secondToCircle(o, r, k, rk, dep.side, l2, t.second);
    t.centre = o;
    t.start = t.first.point(t.first.length);
    t.end = t.second.base;
    t.arcLength = arcLength(o, r, t.start, t.end, dep.side);
    return true;
}

// ---- the routines' frame ----------------------------------------------------

bool readDeparture(double* sp[7], double ax, double ay, Vec target, Departure& dep) {
    const double v[7] = {*sp[0], *sp[1], *sp[2], *sp[3], *sp[4], *sp[5], *sp[6]};
    Clothoid cl;
    if (!tqclothoid::fromSpiral(v, 0.0, cl)) return false;
    const double t = tqclothoid::closestParam(cl, {ax, ay});
    dep.p = cl.point(t);
    dep.u = cl.tangent(t);
    dep.k = cl.curvature(t);
    dep.side = cross(dep.u, target - dep.p) >= 0 ? 1 : -1;
    return true;
}

// Writes one solution; its flag is 0 only when the figure was found and the
// first clothoid keeps the departure's turning.
void writeSolution(bool found, const Departure& dep, const Transition& t, double* buf, int* flag,
                   bool circle) {
    double a[7], b[7];
    if (!found || dep.k * dep.side < 0.0 || !tqclothoid::toSpiral(t.first, a) ||
        !tqclothoid::toSpiral(t.second, b)) {
        *flag = TQ_CONSTR_NO_SOLUTION;
        return;
    }
    std::copy(a, a + 7, buf);
    std::copy(b, b + 7, buf + 7);
    buf[14] = t.centre.x;
    buf[15] = t.centre.y;
    buf[16] = t.start.x;
    buf[17] = t.start.y;
    buf[18] = t.end.x;
    buf[19] = t.end.y;
    buf[20] = t.arcLength;
    if (circle) {
        buf[21] = t.solvedLength;
        buf[22] = t.first.length + t.arcLength + t.second.length;
    }
    *flag = 0;
}

int tangentSas(double* sp[7], double* bx, double* by, double* dx, double* dy, double* r, double* ax,
               double* ay, double* c, double* sol1, int* f1, double* sol2, int* f2) {
    return guarded([&]() -> int {
        if (!finite({*bx, *by, *dx, *dy, *r, *ax, *ay, *c})) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec b{*bx, *by}, d = Vec{*dx, *dy} - b;
        const double rr = std::fabs(*r);
        if (norm(d) == 0.0 || rr == 0.0 || !(*c > 0.0)) return TQ_CONSTR_BAD_ARGUMENT;
        Departure dep;
        // The line's side decides the turning: seen from the departure, the
        // foot of the perpendicular on the line.
        const double v0[7] = {*sp[0], *sp[1], *sp[2], *sp[3], *sp[4], *sp[5], *sp[6]};
        Clothoid given;
        if (!tqclothoid::fromSpiral(v0, 0.0, given)) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec q = given.point(tqclothoid::closestParam(given, {*ax, *ay}));
        const Vec foot = b + dot(q - b, unit(d)) * unit(d);
        if (!readDeparture(sp, *ax, *ay, foot, dep)) return TQ_CONSTR_BAD_ARGUMENT;
        Transition t1, t2;
        writeSolution(toLine(dep, rr, b, d, *c, true, t1), dep, t1, sol1, f1, false);
        writeSolution(toLine(dep, rr, b, d, *c, false, t2), dep, t2, sol2, f2, false);
        // The signed radius of the arcs: positive turns clockwise.
        *r = -dep.side * rr;
        return TQ_CONSTR_OK;
    });
}

int circleSas(double* sp[7], double* kx, double* ky, double* kr, double* r, double* ax, double* ay,
              double* c, double* sol1, int* f1, double* sol2, int* f2) {
    return guarded([&]() -> int {
        if (!finite({*kx, *ky, *kr, *r, *ax, *ay, *c})) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec k{*kx, *ky};
        const double rr = std::fabs(*r), rk = std::fabs(*kr);
        if (rr == 0.0 || rk == 0.0 || !(*c > 0.0)) return TQ_CONSTR_BAD_ARGUMENT;
        Departure dep;
        if (!readDeparture(sp, *ax, *ay, k, dep)) return TQ_CONSTR_BAD_ARGUMENT;
        Transition t1, t2;
        writeSolution(toCircle(dep, rr, k, rk, *c, true, t1), dep, t1, sol1, f1, true);
        writeSolution(toCircle(dep, rr, k, rk, *c, false, t2), dep, t2, sol2, f2, true);
        *r = -dep.side * rr;
        return TQ_CONSTR_OK;
    });
}

}  // namespace

extern "C" {

int TQ_JCL_CA5(TQ_C_SP7, double* bx, double* by, double* dx, double* dy, double* r, double* ax,
               double* ay, double* c, double* sol1, int* f1, double* sol2, int* f2) {
    double* sp[7] = {sr0, sr1, slen, sbx, sby, sdx, sdy};
    return tangentSas(sp, bx, by, dx, dy, r, ax, ay, c, sol1, f1, sol2, f2);
}
int TQ_JCS_CA5(TQ_C_SP7, double* bx, double* by, double* dx, double* dy, double* r, double* ax,
               double* ay, double* c, double* sol1, int* f1, double* sol2, int* f2) {
    double* sp[7] = {sr0, sr1, slen, sbx, sby, sdx, sdy};
    return tangentSas(sp, bx, by, dx, dy, r, ax, ay, c, sol1, f1, sol2, f2);
}
int TQ_JCL_CA6(TQ_C_SP7, double* kx, double* ky, double* kr, double* r, double* ax, double* ay,
               double* c, double* sol1, int* f1, double* sol2, int* f2) {
    double* sp[7] = {sr0, sr1, slen, sbx, sby, sdx, sdy};
    return circleSas(sp, kx, ky, kr, r, ax, ay, c, sol1, f1, sol2, f2);
}
int TQ_JCS_CA6(TQ_C_SP7, double* kx, double* ky, double* kr, double* r, double* ax, double* ay,
               double* c, double* sol1, int* f1, double* sol2, int* f2) {
    double* sp[7] = {sr0, sr1, slen, sbx, sby, sdx, sdy};
    return circleSas(sp, kx, ky, kr, r, ax, ay, c, sol1, f1, sol2, f2);
}

}  // extern "C"
