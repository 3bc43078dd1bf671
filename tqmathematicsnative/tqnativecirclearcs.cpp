// Arcs tangent to two circles.
// - By radius: a circle of radius ρ touches a circle (c, r) when its centre is
//   ρ + r (outside) or |ρ - r| (inside) from c; the centres are the
//   intersections of two such circles, up to eight.
// - Through a point P (Apollonius' circle-circle-point problem): inversion in
//   P turns the wanted circles into the common tangent lines of the two
//   inverted circles, solved in closed form (up to four).
// - Tangent to one circle at a given point: the centre lies on the normal at
//   that point and tangency to the other circle is linear in the signed
//   distance along it (two).
// - By length: on each of the eight continuous branches of the radius
//   construction the minor arc's length is continuous in ρ; roots are
//   bracketed on a geometric grid of ρ and refined by bisection.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "tqmathematicsnative/tqnativearcgeometry.h"
#include "tqmathematicsnative/tqnativearcs.h"

namespace tqnative::arcs {
namespace {

// Default tolerance of tangency and coincidence decisions, relative to the
// size of the two circles and their distance (the members pass 1e-10 too).
constexpr double kDefaultRelTol = 1e-10;
// Grid of the length search: samples of ρ per branch, and how far beyond the
// configuration's size ρ is searched (minor arcs longer than π/2 times the
// configuration's size do not exist at larger radii).
constexpr int kLengthSamples = 4000;
constexpr double kLengthRadiusRange = 1e6;
// Bisection steps of a bracketed length root: enough to reach adjacent
// doubles from a grid cell.
constexpr int kBisectionSteps = 200;

constexpr double kTwoPi = 2.0 * M_PI;

bool validCircle(const Circle& k) {
    return finite(k.c) && std::isfinite(k.r) && k.r > 0;
}

double sizeOf(const Circle& c1, const Circle& c2) {
    return norm(c2.c - c1.c) + c1.r + c2.r;
}

double effectiveTol(double relTol) {
    return std::isfinite(relTol) && relTol > 0 ? relTol : kDefaultRelTol;
}

// The point where the circle (o, rho) touches k with the given kind of
// contact: e = +1 outside, -1 inside.
Vec2 tangentPointOfKind(Vec2 o, double rho, const Circle& k, int e) {
    const Vec2 d = k.c - o;
    const Vec2 u = (1.0 / norm(d)) * d;
    // Outside contact, or k inside the fillet circle: towards k's centre.
    if (e > 0 || rho > k.r) return o + rho * u;
    return o - rho * u;  // the fillet circle inside k
}

// The touching point when the kind of contact is not known: the candidate
// that lies on k.
Vec2 tangentPoint(Vec2 o, double rho, const Circle& k) {
    const Vec2 d = k.c - o;
    const Vec2 u = (1.0 / norm(d)) * d;
    const Vec2 a = o + rho * u;
    const Vec2 b = o - rho * u;
    return std::abs(norm(a - k.c) - k.r) <= std::abs(norm(b - k.c) - k.r) ? a : b;
}

// Distance of the circle (o, rho) from touching k.
double tangencyResidual(Vec2 o, double rho, const Circle& k) {
    const double dist = norm(k.c - o);
    return std::min(std::abs(dist - (rho + k.r)), std::abs(dist - std::abs(rho - k.r)));
}

// The shorter arc from t1 to t2 about o.
Arc minorArc(Vec2 o, double rho, Vec2 t1, Vec2 t2) {
    const Vec2 v1 = t1 - o, v2 = t2 - o;
    const double c = cross(v1, v2);
    Arc a{o, c < 0 ? rho : -rho, t1, t2, rho * std::atan2(std::abs(c), dot(v1, v2))};
    return a;
}

double ccwAngle(Vec2 from, Vec2 to) {
    double a = std::atan2(cross(from, to), dot(from, to));
    if (a < 0) a += kTwoPi;
    return a;
}

// The arc from t1 to t2 about o that contains p.
Arc arcContaining(Vec2 o, double rho, Vec2 t1, Vec2 t2, Vec2 p) {
    const Vec2 v1 = t1 - o;
    const double sweep = ccwAngle(v1, t2 - o);
    if (ccwAngle(v1, p - o) <= sweep) return Arc{o, -rho, t1, t2, rho * sweep};
    return Arc{o, rho, t1, t2, rho * (kTwoPi - sweep)};
}

// Keeps distinct arcs only (a double intersection counted once).
void addDistinct(std::vector<Arc>& arcs, const Arc& a, double tolAbs) {
    if (!finite(a.o) || !finite(a.t1) || !finite(a.t2) || !std::isfinite(a.r)) return;
    if (norm(a.t1 - a.t2) <= tolAbs) return;  // the circles touch each other there: no arc
    for (const Arc& b : arcs) {
        if (norm(a.o - b.o) <= tolAbs && std::abs(a.r - b.r) <= tolAbs &&
            norm(a.t1 - b.t1) <= tolAbs && norm(a.t2 - b.t2) <= tolAbs)
            return;
    }
    arcs.push_back(a);
}

// One continuous branch of the radius construction.
struct Branch {
    int e1;    // contact with the first circle: +1 outside, -1 inside
    int e2;    // with the second
    int side;  // which intersection: +1 left of c1→c2, -1 right
};
constexpr std::array<Branch, 8> kBranches{{{1, 1, 1},
                                           {1, 1, -1},
                                           {1, -1, 1},
                                           {1, -1, -1},
                                           {-1, 1, 1},
                                           {-1, 1, -1},
                                           {-1, -1, 1},
                                           {-1, -1, -1}}};

struct BranchPoint {
    Vec2 o;
    bool doubleRoot = false;
};

std::optional<BranchPoint> centreOnBranch(const Circle& c1, const Circle& c2, double rho,
                                          const Branch& b, double tolAbs) {
    const double a1 = std::abs(rho + b.e1 * c1.r);
    const double a2 = std::abs(rho + b.e2 * c2.r);
    // A fillet circle equal to an input circle touches it everywhere.
    if (a1 <= tolAbs || a2 <= tolAbs) return std::nullopt;
    const Vec2 dv = c2.c - c1.c;
    const double dc = norm(dv);
    if (!(dc > tolAbs)) return std::nullopt;  // concentric circles
    const double x = (dc * dc + a1 * a1 - a2 * a2) / (2.0 * dc);
    double h2 = a1 * a1 - x * x;
    bool doubleRoot = false;
    // Rounding of the squares: a gap this small is a touching pair.
    const double h2Tol = 4.0 * tolAbs * (a1 + a2 + dc);
    if (h2 <= h2Tol) {
        if (h2 < -h2Tol) return std::nullopt;
        h2 = 0;
        doubleRoot = true;
    }
    const Vec2 e = (1.0 / dc) * dv;
    return BranchPoint{c1.c + x * e + (b.side * std::sqrt(h2)) * leftNormal(e), doubleRoot};
}

std::optional<Arc> minorArcOnBranch(const Circle& c1, const Circle& c2, double rho, const Branch& b,
                                    double tolAbs) {
    const auto bp = centreOnBranch(c1, c2, rho, b, tolAbs);
    if (!bp) return std::nullopt;
    const Vec2 t1 = tangentPointOfKind(bp->o, rho, c1, b.e1);
    const Vec2 t2 = tangentPointOfKind(bp->o, rho, c2, b.e2);
    return minorArc(bp->o, rho, t1, t2);
}

struct Line {
    Vec2 n;        // unit normal
    double h = 0;  // n·x + h = 0
};

// The common tangent lines of two circles (up to four).
std::vector<Line> commonTangents(const Circle& a, const Circle& b, double relTol) {
    std::vector<Line> lines;
    const Vec2 dv = b.c - a.c;
    const double dd2 = dot(dv, dv);
    const double dd = std::sqrt(dd2);
    if (!(dd > relTol * (dd + a.r + b.r))) return lines;
    for (int e2 : {1, -1}) {
        // Signed distances: n·a.c + h = a.r, n·b.c + h = e2·b.r.
        const double q = e2 * b.r - a.r;
        double disc = dd2 - q * q;
        const double discTol = relTol * dd2;
        if (disc < -discTol) continue;
        disc = std::max(0.0, disc);
        const double root = std::sqrt(disc);
        for (int s : {1, -1}) {
            const Vec2 n = (1.0 / dd2) * (q * dv + (s * root) * leftNormal(dv));
            lines.push_back({n, a.r - dot(n, a.c)});
            if (root == 0) break;
        }
    }
    return lines;
}

Circle invertCircle(const Circle& k, Vec2 p, double k2) {
    const Vec2 d = k.c - p;
    const double pow = dot(d, d) - k.r * k.r;  // the power of p, non-zero off the circle
    const double s = k2 / pow;
    return {p + s * d, std::abs(s) * k.r};
}

}  // namespace

std::vector<Arc> circleArcsByRadius(const Circle& c1, const Circle& c2, double radius,
                                    double relTol) {
    std::vector<Arc> arcs;
    if (!validCircle(c1) || !validCircle(c2) || !std::isfinite(radius) || !(radius > 0))
        return arcs;
    const double tolAbs = effectiveTol(relTol) * sizeOf(c1, c2);
    for (const Branch& b : kBranches) {
        const auto bp = centreOnBranch(c1, c2, radius, b, tolAbs);
        if (!bp || (bp->doubleRoot && b.side < 0)) continue;
        const Vec2 t1 = tangentPointOfKind(bp->o, radius, c1, b.e1);
        const Vec2 t2 = tangentPointOfKind(bp->o, radius, c2, b.e2);
        addDistinct(arcs, minorArc(bp->o, radius, t1, t2), tolAbs);
    }
    return arcs;
}

std::vector<Arc> circleArcsByLength(const Circle& c1, const Circle& c2, double length,
                                    double relTol) {
    std::vector<Arc> arcs;
    if (!validCircle(c1) || !validCircle(c2) || !std::isfinite(length) || !(length > 0))
        return arcs;
    const double size = sizeOf(c1, c2);
    const double tolAbs = effectiveTol(relTol) * size;
    // A minor arc of radius ρ is at most πρ long.
    const double rhoLo = length / M_PI;
    const double rhoHi = kLengthRadiusRange * (size + length);
    const double step = std::log(rhoHi / rhoLo) / (kLengthSamples - 1);
    for (const Branch& b : kBranches) {
        auto f = [&](double rho) -> std::optional<double> {
            const auto a = minorArcOnBranch(c1, c2, rho, b, tolAbs);
            if (!a) return std::nullopt;
            return a->len - length;
        };
        double prevRho = rhoLo;
        std::optional<double> prev = f(prevRho);
        for (int i = 1; i < kLengthSamples; ++i) {
            const double rho = rhoLo * std::exp(step * i);
            const std::optional<double> cur = f(rho);
            if (prev && cur && ((*prev <= 0 && *cur > 0) || (*prev >= 0 && *cur < 0))) {
                double lo = prevRho, hi = rho, flo = *prev;
                bool bracketHolds = true;
                for (int it = 0; it < kBisectionSteps && hi - lo > 2e-16 * hi; ++it) {
                    const double mid = 0.5 * (lo + hi);
                    const std::optional<double> fm = f(mid);
                    if (!fm) {
                        bracketHolds = false;  // the branch has a gap inside the cell
                        break;
                    }
                    if ((*fm <= 0) == (flo <= 0)) {
                        lo = mid;
                        flo = *fm;
                    } else {
                        hi = mid;
                    }
                }
                const double root = std::abs(flo) <= 0 ? lo : 0.5 * (lo + hi);
                if (bracketHolds) {
                    if (const auto a = minorArcOnBranch(c1, c2, root, b, tolAbs))
                        addDistinct(arcs, *a, tolAbs);
                }
            }
            prev = cur;
            prevRho = rho;
        }
    }
    return arcs;
}

std::vector<Arc> circleArcsTangentAt(const Circle& c1, const Circle& c2, Vec2 p, double relTol) {
    std::vector<Arc> arcs;
    if (!validCircle(c1) || !validCircle(c2) || !finite(p)) return arcs;
    const double tolAbs = effectiveTol(relTol) * sizeOf(c1, c2);
    const bool onFirst = std::abs(norm(p - c1.c) - c1.r) <= std::abs(norm(p - c2.c) - c2.r);
    const Circle& k = onFirst ? c1 : c2;
    const Circle& m = onFirst ? c2 : c1;
    const Vec2 radial = p - k.c;
    const double dist = norm(radial);
    if (!(dist > tolAbs)) return arcs;  // at the centre the normal is undefined
    const Vec2 u = (1.0 / dist) * radial;
    const Vec2 foot = k.c + k.r * u;
    const Vec2 w = foot - m.c;
    for (int e : {1, -1}) {
        // Centre foot + t·u touches m when |w + t·u| = |t + e·m.r|, linear in t.
        const double den = 2.0 * (dot(u, w) - e * m.r);
        if (std::abs(den) <= tolAbs) continue;  // the answer is a straight line
        const double t = (m.r * m.r - dot(w, w)) / den;
        if (!std::isfinite(t) || std::abs(t) <= tolAbs) continue;
        const Vec2 o = foot + t * u;
        const double rho = std::abs(t);
        const Vec2 other = tangentPoint(o, rho, m);
        addDistinct(arcs, onFirst ? minorArc(o, rho, foot, other) : minorArc(o, rho, other, foot),
                    tolAbs);
    }
    return arcs;
}

std::vector<Arc> circleArcsThroughPoint(const Circle& c1, const Circle& c2, Vec2 p, double relTol) {
    std::vector<Arc> arcs;
    if (!validCircle(c1) || !validCircle(c2) || !finite(p)) return arcs;
    const double tol = effectiveTol(relTol);
    const double tolAbs = tol * sizeOf(c1, c2);
    const double off1 = std::abs(norm(p - c1.c) - c1.r);
    const double off2 = std::abs(norm(p - c2.c) - c2.r);
    // On a circle the wanted arcs touch it at P itself.
    if (off1 <= tolAbs || off2 <= tolAbs) return circleArcsTangentAt(c1, c2, p, relTol);
    // Inversion radius of the configuration's size keeps the images' numbers moderate.
    const double kr = std::max({norm(c1.c - p), norm(c2.c - p), c1.r, c2.r});
    const double k2 = kr * kr;
    const Circle i1 = invertCircle(c1, p, k2);
    const Circle i2 = invertCircle(c2, p, k2);
    for (const Line& line : commonTangents(i1, i2, tol)) {
        const double delta = dot(line.n, p) + line.h;
        if (std::abs(delta) <= tol * kr) continue;  // a line through P: the answer is straight
        const Vec2 o = p - (k2 / (2.0 * delta)) * line.n;
        const double rho = k2 / (2.0 * std::abs(delta));
        // Inversion loses digits when the images are far apart; keep only
        // answers that really touch.
        const double check = 1e3 * tolAbs;
        if (tangencyResidual(o, rho, c1) > check || tangencyResidual(o, rho, c2) > check) continue;
        addDistinct(arcs,
                    arcContaining(o, rho, tangentPoint(o, rho, c1), tangentPoint(o, rho, c2), p),
                    tolAbs);
    }
    return arcs;
}

}  // namespace tqnative::arcs

using namespace tqnative::arcs;

namespace {

Circle circleOf(const double* x, const double* y, const double* r) {
    return {{*x, *y}, *r};
}

// The count-returning routines: records written, 0 when none or on failure.
template <class Solve>
int countRoutine(double* records, Solve&& solve) {
    return noThrow(0, [&] { return writeRecords(solve(), records, TQ_ARC_RECORDS_DEFAULT); });
}

// The routines with a count and a capacity.
template <class Solve>
int countedRoutine(double* records, int* count, const int* capacity, Solve&& solve) {
    *count = 0;
    return noThrow(TQ_ARC_INTERNAL, [&] {
        if (*capacity < 0) return static_cast<int>(TQ_ARC_BAD_VALUE);
        const std::vector<Arc> arcs = solve();
        *count = writeRecords(arcs, records, *capacity);
        return *count > 0 ? static_cast<int>(TQ_ARC_OK) : static_cast<int>(TQ_ARC_NO_SOLUTION);
    });
}

}  // namespace

extern "C" {

int TQ_J_OKR3L(double* length, double* c1x, double* c1y, double* r1, double* c2x, double* c2y,
               double* r2, double* records) {
    return countRoutine(records, [&] {
        return circleArcsByLength(circleOf(c1x, c1y, r1), circleOf(c2x, c2y, r2), *length,
                                  kDefaultRelTol);
    });
}

int TQ_J_OKR3R(double* radius, double* c1x, double* c1y, double* r1, double* c2x, double* c2y,
               double* r2, double* records) {
    return countRoutine(records, [&] {
        return circleArcsByRadius(circleOf(c1x, c1y, r1), circleOf(c2x, c2y, r2), *radius,
                                  kDefaultRelTol);
    });
}

int TQ_J_OKR3U(double* px, double* py, double* c1x, double* c1y, double* r1, double* c2x,
               double* c2y, double* r2, double* records) {
    return countRoutine(records, [&] {
        return circleArcsThroughPoint(circleOf(c1x, c1y, r1), circleOf(c2x, c2y, r2),
                                      Vec2{*px, *py}, kDefaultRelTol);
    });
}

int TQ_JCL_OK1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* radius, double* records, double* tol) {
    return countRoutine(records, [&] {
        return circleArcsByRadius(circleOf(c1x, c1y, r1), circleOf(c2x, c2y, r2), *radius, *tol);
    });
}

int TQ_JCL_OK2(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* px, double* py, double* records, double* tol) {
    return countRoutine(records, [&] {
        return circleArcsTangentAt(circleOf(c1x, c1y, r1), circleOf(c2x, c2y, r2), Vec2{*px, *py},
                                   *tol);
    });
}

int TQ_JCL_OK4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* px, double* py, double* records, int* count, int* capacity, double* tol) {
    return countedRoutine(records, count, capacity, [&] {
        return circleArcsThroughPoint(circleOf(c1x, c1y, r1), circleOf(c2x, c2y, r2),
                                      Vec2{*px, *py}, *tol);
    });
}

int TQ_JCL_OK5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
               double* length, double* records, int* count, int* capacity, double* tol) {
    return countedRoutine(records, count, capacity, [&] {
        return circleArcsByLength(circleOf(c1x, c1y, r1), circleOf(c2x, c2y, r2), *length, *tol);
    });
}

}  // extern "C"
