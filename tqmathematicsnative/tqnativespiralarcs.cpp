// Arcs tangent to a spiral and to a line or a circle, and the
// spiral-arc-spiral transitions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativeservice_core.h"

using namespace tqconstr;
using tqclothoid::cross;
using tqclothoid::dot;
using tqclothoid::norm;

namespace {

// Radii below this fraction of the figure are degenerate (the arc would be
// a point of the spiral).
constexpr double kSmallRadius = 1e-12;
// A denominator this small (against the figure's scale) has no circle.
constexpr double kNoCircleDenominator = 1e-15;

struct ArcRecord {
    Vec centre;
    double r;  // signed: > 0 clockwise from start to end
    Vec start, end;
};

// The arc from start to end about the centre that turns by less than half
// a revolution: clockwise (R > 0) when the end lies to the right.
ArcRecord minorArc(Vec centre, double radius, Vec start, Vec end) {
    const double turn = cross(start - centre, end - centre);
    return {centre, turn > 0 ? -radius : radius, start, end};
}

bool readSpiral(double* r0, double* r1, double* len, double* bx, double* by, double* dx, double* dy,
                Clothoid& cl) {
    const double v[7] = {*r0, *r1, *len, *bx, *by, *dx, *dy};
    return tqclothoid::fromSpiral(v, 0.0, cl);
}

int writeArcs(const std::vector<ArcRecord>& arcs, double* records, int* count) {
    const int n = std::min<int>(static_cast<int>(arcs.size()), TQ_CONSTR_ARC_RECORDS);
    for (int i = 0; i < n; ++i) {
        double* r = records + 7 * i;
        r[0] = arcs[i].centre.x;
        r[1] = arcs[i].centre.y;
        r[2] = arcs[i].r;
        r[3] = arcs[i].start.x;
        r[4] = arcs[i].start.y;
        r[5] = arcs[i].end.x;
        r[6] = arcs[i].end.y;
    }
    *count = n;
    return static_cast<int>(arcs.size()) > n ? TQ_CONSTR_CAPACITY : TQ_CONSTR_OK;
}

// Keeps one record of arcs that coincide (the same circle touching at the
// same points), as two branches of the equations may find.
void addUnique(std::vector<ArcRecord>& arcs, const ArcRecord& a, double eps) {
    for (const auto& b : arcs)
        if (norm(a.centre - b.centre) <= eps && std::fabs(a.r - b.r) <= eps &&
            norm(a.start - b.start) <= eps && norm(a.end - b.end) <= eps)
            return;
    arcs.push_back(a);
}

// The touch point of a circle (centre k, radius kr) with the circle about c
// of radius r that touches it; the one of K's two points on the line of
// centres that lies on both.
Vec touchOnCircle(Vec k, double kr, Vec c, double r) {
    const double d = norm(c - k);
    const Vec w = d > 0 ? (1.0 / d) * (c - k) : Vec{1, 0};
    const Vec near = k + kr * w, far = k - kr * w;
    return std::fabs(norm(near - c) - r) <= std::fabs(norm(far - c) - r) ? near : far;
}

// ---- the point fixed on the spiral -------------------------------------------

// Arcs touching the spiral at p (tangent u, left normal n) and the line
// through a with unit direction v. The centre is p + rho n; its signed
// distance from the line is linear in rho and must equal +-rho.
void arcsAtPointLine(Vec p, Vec n, Vec a, Vec v, double eps, double scale,
                     std::vector<ArcRecord>& out) {
    const Vec m = leftOf(v);
    const double dp = dot(p - a, m), mn = dot(n, m);
    for (int e : {1, -1}) {
        const double den = e - mn;
        if (std::fabs(den) <= kNoCircleDenominator) continue;
        const double rho = dp / den;
        if (!(std::fabs(rho) > kSmallRadius * scale) || !std::isfinite(rho)) continue;
        const Vec c = p + rho * n;
        const Vec foot = c - dot(c - a, m) * m;
        addUnique(out, minorArc(c, std::fabs(rho), foot, p), eps);
    }
}

// The same with the circle (k, kr): |c - k| = kr + e |rho|, squared, is
// linear in rho for each sign of rho.
void arcsAtPointCircle(Vec p, Vec n, Vec k, double kr, double eps, double scale,
                       std::vector<ArcRecord>& out) {
    const Vec w = p - k;
    for (int s : {1, -1})
        for (int e : {1, -1}) {
            const double den = 2.0 * (dot(n, w) - e * kr * s);
            if (std::fabs(den) <= kNoCircleDenominator * std::max(1.0, scale)) continue;
            const double rho = (kr * kr - dot(w, w)) / den;
            if (!(rho * s > kSmallRadius * scale) || !std::isfinite(rho)) continue;
            const Vec c = p + rho * n;
            const double r = std::fabs(rho);
            const double d = norm(c - k);
            if (std::fabs(d - (kr + e * r)) > eps && std::fabs(d - std::fabs(kr - r)) > eps)
                continue;
            addUnique(out, minorArc(c, r, touchOnCircle(k, kr, c, r), p), eps);
        }
}

// ---- the radius given -----------------------------------------------------------

struct RadiusLine {
    const Clothoid* cl;
    double rho;  // signed: the centre at p + rho n
    Vec a, m;    // the line's point and unit left normal
    double e;    // the centre's signed distance from the line must be e |rho|
};

tqclothoid::FunctionValue radiusLine(const void* ctx, double t) {
    const auto& c = *static_cast<const RadiusLine*>(ctx);
    const Vec p = c.cl->point(t), u = c.cl->tangent(t), n = leftOf(u);
    const Vec centre = p + c.rho * n;
    // d(centre)/dt = (1 - rho kappa) T
    return {dot(centre - c.a, c.m) - c.e * std::fabs(c.rho),
            (1.0 - c.rho * c.cl->curvature(t)) * dot(u, c.m)};
}

struct RadiusCircle {
    const Clothoid* cl;
    double rho;
    Vec k;
    double target;  // the distance of the centres
};

tqclothoid::FunctionValue radiusCircle(const void* ctx, double t) {
    const auto& c = *static_cast<const RadiusCircle*>(ctx);
    const Vec p = c.cl->point(t), u = c.cl->tangent(t), n = leftOf(u);
    const Vec centre = p + c.rho * n;
    const double d = norm(centre - c.k);
    const double dd = d > 0 ? (1.0 - c.rho * c.cl->curvature(t)) * dot(u, centre - c.k) / d : 0.0;
    return {d - c.target, dd};
}

int arcsWithRadiusLine(double* ax, double* ay, double* bx, double* by, const Clothoid& cl,
                       double radius, double tol, double* records, int* count) {
    if (!finite({*ax, *ay, *bx, *by, radius, tol})) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec a{*ax, *ay}, d = Vec{*bx, *by} - a;
    const double r = std::fabs(radius);
    if (norm(d) == 0.0 || r == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec m = leftOf(unit(d));
    const double scale = std::max(1.0, cl.length + r + norm(a - cl.base));
    const double eps = std::max(tol, 0.0) * scale;
    std::vector<ArcRecord> arcs;
    for (double rho : {r, -r})
        for (double e : {1.0, -1.0}) {
            RadiusLine ctx{&cl, rho, a, m, e};
            std::vector<double> ts;
            tqclothoid::findRoots(radiusLine, &ctx, 0.0, cl.length,
                                  4 * tqclothoid::samplingPieces(cl), eps, ts);
            for (double t : ts) {
                const Vec p = cl.point(t), c = p + rho * cl.leftNormal(t);
                addUnique(arcs, minorArc(c, r, c - dot(c - a, m) * m, p), 1e3 * eps);
            }
        }
    return writeArcs(arcs, records, count);
}

int arcsWithRadiusCircle(double* kx, double* ky, double* kr, const Clothoid& cl, double radius,
                         double tol, double* records, int* count) {
    if (!finite({*kx, *ky, *kr, radius, tol})) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec k{*kx, *ky};
    const double r = std::fabs(radius), rk = std::fabs(*kr);
    if (r == 0.0 || rk == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
    const double scale = std::max(1.0, cl.length + r + rk + norm(k - cl.base));
    const double eps = std::max(tol, 0.0) * scale;
    std::vector<ArcRecord> arcs;
    for (double rho : {r, -r})
        for (double target : {rk + r, std::fabs(rk - r)}) {
            if (!(target > 0.0)) continue;
            RadiusCircle ctx{&cl, rho, k, target};
            std::vector<double> ts;
            tqclothoid::findRoots(radiusCircle, &ctx, 0.0, cl.length,
                                  4 * tqclothoid::samplingPieces(cl), eps, ts);
            for (double t : ts) {
                const Vec p = cl.point(t), c = p + rho * cl.leftNormal(t);
                addUnique(arcs, minorArc(c, r, touchOnCircle(k, rk, c, r), p), 1e3 * eps);
            }
        }
    return writeArcs(arcs, records, count);
}

int arcsWithRadiusCircleCall(double* kx, double* ky, double* kr, TQ_C_SP7, double* radius,
                             double* tol, double* records, int* count) {
    return guarded([&]() -> int {
        Clothoid cl;
        if (!readSpiral(sr0, sr1, slen, sbx, sby, sdx, sdy, cl)) return TQ_CONSTR_BAD_ARGUMENT;
        return arcsWithRadiusCircle(kx, ky, kr, cl, *radius, *tol, records, count);
    });
}

int arcsWithRadiusLineCall(double* ax, double* ay, double* bx, double* by, TQ_C_SP7, double* radius,
                           double* tol, double* records, int* count) {
    return guarded([&]() -> int {
        Clothoid cl;
        if (!readSpiral(sr0, sr1, slen, sbx, sby, sdx, sdy, cl)) return TQ_CONSTR_BAD_ARGUMENT;
        return arcsWithRadiusLine(ax, ay, bx, by, cl, *radius, *tol, records, count);
    });
}

int arcsAtPointCircleCall(TQ_C_SP7, double* qx, double* qy, double* kx, double* ky, double* kr,
                          double* tol, double* records, int* count) {
    return guarded([&]() -> int {
        Clothoid cl;
        if (!readSpiral(sr0, sr1, slen, sbx, sby, sdx, sdy, cl)) return TQ_CONSTR_BAD_ARGUMENT;
        if (!finite({*qx, *qy, *kx, *ky, *kr, *tol})) return TQ_CONSTR_BAD_ARGUMENT;
        const double rk = std::fabs(*kr);
        if (rk == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec k{*kx, *ky};
        const double t = tqclothoid::closestParam(cl, {*qx, *qy});
        const double scale = std::max(1.0, cl.length + rk + norm(k - cl.base));
        std::vector<ArcRecord> arcs;
        arcsAtPointCircle(cl.point(t), cl.leftNormal(t), k, rk, 1e3 * std::max(*tol, 0.0) * scale,
                          scale, arcs);
        if (arcs.empty()) {
            *count = 0;
            return TQ_CONSTR_NO_SOLUTION;
        }
        return writeArcs(arcs, records, count);
    });
}

}  // namespace

extern "C" {

int TQ_JCL_CA1(TQ_C_SP7, double* ax, double* ay, double* bx, double* by, double* qx, double* qy,
               double* tol, double* records, int* count) {
    return guarded([&]() -> int {
        Clothoid cl;
        if (!readSpiral(sr0, sr1, slen, sbx, sby, sdx, sdy, cl)) return TQ_CONSTR_BAD_ARGUMENT;
        if (!finite({*ax, *ay, *bx, *by, *qx, *qy, *tol})) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec a{*ax, *ay}, d = Vec{*bx, *by} - a;
        if (norm(d) == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
        const double t = tqclothoid::closestParam(cl, {*qx, *qy});
        const double scale = std::max(1.0, cl.length + norm(a - cl.base));
        std::vector<ArcRecord> arcs;
        arcsAtPointLine(cl.point(t), cl.leftNormal(t), a, unit(d),
                        1e3 * std::max(*tol, 0.0) * scale, scale, arcs);
        if (arcs.empty()) {
            *count = 0;
            return TQ_CONSTR_NO_SOLUTION;
        }
        return writeArcs(arcs, records, count);
    });
}

int TQ_JCL_CA2(TQ_C_SP7, double* qx, double* qy, double* kx, double* ky, double* kr, double* tol,
               double* records, int* count) {
    return arcsAtPointCircleCall(sr0, sr1, slen, sbx, sby, sdx, sdy, qx, qy, kx, ky, kr, tol,
                                 records, count);
}
int TQ_JCS_CA2(TQ_C_SP7, double* qx, double* qy, double* kx, double* ky, double* kr, double* tol,
               double* records, int* count) {
    return arcsAtPointCircleCall(sr0, sr1, slen, sbx, sby, sdx, sdy, qx, qy, kx, ky, kr, tol,
                                 records, count);
}

int TQ_JCL_CA3(double* ax, double* ay, double* bx, double* by, TQ_C_SP7, double* radius,
               double* tol, double* records, int* count) {
    return arcsWithRadiusLineCall(ax, ay, bx, by, sr0, sr1, slen, sbx, sby, sdx, sdy, radius, tol,
                                  records, count);
}
int TQ_JCS_CA3(double* ax, double* ay, double* bx, double* by, TQ_C_SP7, double* radius,
               double* tol, double* records, int* count) {
    return arcsWithRadiusLineCall(ax, ay, bx, by, sr0, sr1, slen, sbx, sby, sdx, sdy, radius, tol,
                                  records, count);
}

int TQ_JCL_CA4(double* kx, double* ky, double* kr, TQ_C_SP7, double* radius, double* tol,
               double* records, int* count) {
    return arcsWithRadiusCircleCall(kx, ky, kr, sr0, sr1, slen, sbx, sby, sdx, sdy, radius, tol,
                                    records, count);
}
int TQ_JCS_CA4(double* kx, double* ky, double* kr, TQ_C_SP7, double* radius, double* tol,
               double* records, int* count) {
    return arcsWithRadiusCircleCall(kx, ky, kr, sr0, sr1, slen, sbx, sby, sdx, sdy, radius, tol,
                                    records, count);
}

}  // extern "C"
