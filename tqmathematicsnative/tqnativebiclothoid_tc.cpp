// Arcs (and a clothoid followed by an arc) between a tangent line and a circle.
//
// The line runs from P1 through P2; in its frame x runs along it and y to its
// left. An arc tangent to the line at S = (t, 0) has its centre at (t, rho)
// (rho signed: left of the line when positive) and leaves S along +x, turning
// left when rho > 0. Tangency to the circle K (centre C, radius k) is
// |O - C| = |rho| + k or | |rho| - k |, and its point is the point of K on the
// arc's circle.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tqmathematicsnative/tqnativebiclothoid.h"
#include "tqmathematicsnative/tqnativebiclothoid_core.h"

using namespace tqbiclothoid;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Samples of the start position when the arcs of a given length are searched:
// the arc length is smooth between its few jumps, so a fine grid brackets
// every simple root; each bracket is then refined to full accuracy.
constexpr int kLengthSamples = 4000;
// Relative accuracy to which a root of the arc-length equation is accepted;
// a bracket that closes on a jump of the length does not meet it.
constexpr double kLengthAccuracy = 1e-10;
constexpr int kDefaultCapacity = 1000;
// Relative rounding allowances of the tangency constructions: a leading
// coefficient this small against the others leaves a linear equation; a
// discriminant this far below zero (against its terms) is a rounded double
// root; a distance this small against the figure is zero; a tangency missed
// by this share of the figure is no tangency; a bisection step this small
// against its abscissa has converged.
constexpr double kLinearShare = 1e-14;
constexpr double kDoubleRootShare = 1e-12;
constexpr double kZeroDistanceShare = 1e-12;
constexpr double kThroughPointShare = 1e-10;
constexpr double kTangencyMissShare = 1e-9;
constexpr double kBisectionShare = 1e-15;

struct LineFrame {
    Vec2 origin, d, n;
    Vec2 toWorld(Vec2 l) const { return origin + l.x * d + l.y * n; }
    Vec2 toLocal(Vec2 w) const {
        const Vec2 v = w - origin;
        return {dot(v, d), dot(v, n)};
    }
};

// The line P1 -> P2 and the circle K in the line's frame.
struct Setup {
    LineFrame frame;
    Vec2 c;            // circle centre, local
    double k = 0.0;    // circle radius
    double scale = 1;  // size of the figure, for relative tolerances
};

int makeSetup(double p1x, double p1y, double p2x, double p2y, double kx, double ky, double kr,
              Setup& s) {
    for (double v : {p1x, p1y, p2x, p2y, kx, ky, kr})
        if (!isFinite(v)) return TQ_BICLOTHOID_BAD_INPUT;
    const Vec2 p1{p1x, p1y}, p2{p2x, p2y};
    const double len = norm(p2 - p1);
    if (!(len > 0.0) || !(kr > 0.0)) return TQ_BICLOTHOID_BAD_INPUT;
    s.frame.origin = p1;
    s.frame.d = (1.0 / len) * (p2 - p1);
    s.frame.n = leftNormal(s.frame.d);
    s.c = s.frame.toLocal({kx, ky});
    s.k = kr;
    s.scale = std::max({len, kr, norm(s.c), std::fabs(p1x), std::fabs(p1y)});
    return TQ_BICLOTHOID_OK;
}

double pointTolerance(const Setup& s, double tol) {
    return std::max(isFinite(tol) ? std::fabs(tol) : 0.0, kOnLineRelative * s.scale);
}

// One arc in the line's frame.
struct Arc {
    Vec2 centre, start, end;
    double rho = 0.0;  // signed: > 0 centre left of the line, the arc turns left

    // Clockwise (centre right of the line) is positive.
    double signedRadius() const { return -rho; }
    double radius() const { return std::fabs(rho); }
};

// The point of K on the circle about o of radius r (the tangency point).
bool tangencyPoint(const Setup& s, Vec2 o, double r, Vec2& e) {
    const Vec2 w = o - s.c;
    const double dist = norm(w);
    if (!(dist > 0.0)) return false;
    const Vec2 u = (1.0 / dist) * w;
    const Vec2 ea = s.c + s.k * u;
    const Vec2 eb = s.c - s.k * u;
    e = std::fabs(norm(ea - o) - r) <= std::fabs(norm(eb - o) - r) ? ea : eb;
    return true;
}

// Angle swept from a to b about o in the turning of the arc, in [0, 2 pi).
double sweep(Vec2 o, Vec2 a, Vec2 b, bool left) {
    const Vec2 u = a - o, v = b - o;
    double ang = std::atan2(cross(u, v), dot(u, v));
    if (!left) ang = -ang;
    if (ang < 0) ang += kTwoPi;
    if (ang >= kTwoPi) ang -= kTwoPi;
    return ang;
}

// The arc tangent to the line at (t, 0) with centre offset rho.
bool arcFromStart(const Setup& s, double t, double rho, Arc& arc) {
    if (!isFinite(rho) || rho == 0.0) return false;
    arc.start = {t, 0.0};
    arc.centre = {t, rho};
    arc.rho = rho;
    return tangencyPoint(s, arc.centre, std::fabs(rho), arc.end);
}

// The two centre offsets of the arcs that start at (t, 0):
// |O - C|^2 = (|rho| +- k)^2 reduces to |w|^2 - k^2 = 2 rho (k + cy) or
// = -2 rho (k - cy) with w = S - C, whatever the sign of rho.
void startOffsets(const Setup& s, double t, double& rhoA, double& rhoB) {
    const Vec2 w = Vec2{t, 0.0} - s.c;
    const double num = dot(w, w) - s.k * s.k;
    rhoA = num / (2.0 * (s.k + s.c.y));
    rhoB = -num / (2.0 * (s.k - s.c.y));
}

double arcLength(const Arc& a) {
    return a.radius() * sweep(a.centre, a.start, a.end, a.rho > 0);
}

void writeArc7(const Setup& s, const Arc& a, double* rec) {
    const Vec2 o = s.frame.toWorld(a.centre), st = s.frame.toWorld(a.start),
               en = s.frame.toWorld(a.end);
    const double v[7] = {o.x, o.y, a.signedRadius(), st.x, st.y, en.x, en.y};
    std::copy(v, v + 7, rec);
}

int capacityOf(const int* capacity) {
    return capacity ? std::max(0, *capacity) : kDefaultCapacity;
}

// Writes the arcs as seven-double records within the capacity.
int writeArcList(const Setup& s, const std::vector<Arc>& arcs, double* records, int* count,
                 const int* capacity) {
    const int cap = capacityOf(capacity);
    const int n = std::min<int>(cap, static_cast<int>(arcs.size()));
    for (int i = 0; i < n; ++i) writeArc7(s, arcs[i], records + 7 * i);
    *count = n;
    if (static_cast<int>(arcs.size()) > cap) return TQ_BICLOTHOID_CAPACITY;
    return arcs.empty() ? TQ_BICLOTHOID_NO_SOLUTION : TQ_BICLOTHOID_OK;
}

// Drops arcs that repeat an earlier one, and arcs that start where they end
// (K touching the line there: every circle tangent at that point "touches"
// both, and the arc has no length).
void addDistinct(std::vector<Arc>& arcs, const Arc& a, double eps) {
    if (norm(a.start - a.end) <= eps) return;
    for (const Arc& b : arcs)
        if (norm(a.centre - b.centre) <= eps && norm(a.start - b.start) <= eps &&
            std::fabs(a.rho - b.rho) <= eps)
            return;
    arcs.push_back(a);
}

// Real roots of a x^2 + b x + c = 0 (a may be 0), by the cancellation-free form.
std::vector<double> quadraticRoots(double a, double b, double c) {
    std::vector<double> roots;
    const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (!(scale > 0.0)) return roots;
    if (std::fabs(a) <= kLinearShare * scale) {
        if (b != 0.0) roots.push_back(-c / b);
        return roots;
    }
    double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) {
        // A tangent double root may come out slightly negative.
        if (disc < -kDoubleRootShare * b * b - 1e-300) return roots;
        disc = 0.0;
    }
    const double sq = std::sqrt(disc);
    const double q = -0.5 * (b + (b >= 0 ? sq : -sq));
    if (q != 0.0) {
        roots.push_back(q / a);
        roots.push_back(c / q);
    } else {
        roots.push_back(0.0);
    }
    return roots;
}

// Both arcs that start at (t, 0), the valid ones first.
std::vector<Arc> arcsFromStart(const Setup& s, double t) {
    double rhoA = 0.0, rhoB = 0.0;
    startOffsets(s, t, rhoA, rhoB);
    std::vector<Arc> arcs;
    Arc a;
    if (arcFromStart(s, t, rhoA, a)) arcs.push_back(a);
    if (arcFromStart(s, t, rhoB, a)) arcs.push_back(a);
    return arcs;
}

int rc1(double* const* a) {
    Setup s;
    int code = makeSetup(*a[0], *a[1], *a[2], *a[3], *a[6], *a[7], *a[8], s);
    if (code != TQ_BICLOTHOID_OK) return code;
    if (!isFinite(*a[4]) || !isFinite(*a[5])) return TQ_BICLOTHOID_BAD_INPUT;
    const Vec2 sl = s.frame.toLocal({*a[4], *a[5]});
    if (std::fabs(sl.y) > pointTolerance(s, *a[19])) return TQ_BICLOTHOID_POINT_OFF;
    const std::vector<Arc> arcs = arcsFromStart(s, sl.x);
    if (arcs.empty()) return TQ_BICLOTHOID_NO_SOLUTION;
    for (size_t i = 0; i < arcs.size(); ++i) {
        const Vec2 e = s.frame.toWorld(arcs[i].end), o = s.frame.toWorld(arcs[i].centre);
        double* const* out = a + 9 + 5 * i;
        *out[0] = e.x;
        *out[1] = e.y;
        *out[2] = o.x;
        *out[3] = o.y;
        *out[4] = arcs[i].signedRadius();
    }
    return arcs.size() == 2 ? TQ_BICLOTHOID_OK : TQ_BICLOTHOID_ONE_CANDIDATE;
}

int rc2(double* const* a) {
    Setup s;
    int code = makeSetup(*a[0], *a[1], *a[2], *a[3], *a[4], *a[5], *a[6], s);
    if (code != TQ_BICLOTHOID_OK) return code;
    if (!isFinite(*a[7]) || !isFinite(*a[8])) return TQ_BICLOTHOID_BAD_INPUT;
    const Vec2 e = s.frame.toLocal({*a[7], *a[8]});
    if (std::fabs(norm(e - s.c) - s.k) > pointTolerance(s, *a[19])) return TQ_BICLOTHOID_POINT_OFF;
    // O = E + rho u with u the unit normal of K at E; its distance from the
    // line, |E.y + rho u.y|, equals the radius |rho|.
    const Vec2 u = (1.0 / s.k) * (e - s.c);
    std::vector<Arc> arcs;
    for (double rho : {e.y / (1.0 - u.y), -e.y / (1.0 + u.y)}) {
        if (!isFinite(rho) || rho == 0.0) continue;
        const Vec2 o = e + rho * u;
        if (o.y == 0.0) continue;
        Arc arc;
        arc.centre = o;
        arc.rho = o.y;
        arc.start = {o.x, 0.0};
        arc.end = e;
        arcs.push_back(arc);
    }
    if (arcs.empty()) return TQ_BICLOTHOID_NO_SOLUTION;
    for (size_t i = 0; i < arcs.size(); ++i) {
        const Vec2 o = s.frame.toWorld(arcs[i].centre), st = s.frame.toWorld(arcs[i].start);
        double* const* out = a + 9 + 5 * i;
        *out[0] = o.x;
        *out[1] = o.y;
        *out[2] = arcs[i].signedRadius();
        *out[3] = st.x;
        *out[4] = st.y;
    }
    return arcs.size() == 2 ? TQ_BICLOTHOID_OK : TQ_BICLOTHOID_ONE_CANDIDATE;
}

// Arcs of radius r on one side (side > 0: left) of the line, tangent to K.
std::vector<Arc> arcsOfRadius(const Setup& s, double r, int side) {
    std::vector<Arc> arcs;
    const double y = side * r;
    const double eps = kZeroDistanceShare * s.scale;
    for (double dist : {s.k + r, std::fabs(s.k - r)}) {
        if (!(dist > eps)) continue;  // concentric with K: no tangency point
        const double h = y - s.c.y;
        double disc = dist * dist - h * h;
        if (disc < 0.0) {
            if (disc < -kDoubleRootShare * dist * dist) continue;
            disc = 0.0;
        }
        const double sq = std::sqrt(disc);
        for (double x : {s.c.x - sq, s.c.x + sq}) {
            Arc arc;
            arc.centre = {x, y};
            arc.start = {x, 0.0};
            arc.rho = y;
            if (!tangencyPoint(s, arc.centre, r, arc.end)) continue;
            addDistinct(arcs, arc, eps);
        }
    }
    return arcs;
}

int rc3(double* const* a, double* records) {
    Setup s;
    if (makeSetup(*a[0], *a[1], *a[2], *a[3], *a[4], *a[5], *a[6], s) != TQ_BICLOTHOID_OK) return 0;
    const double radius = *a[7];
    if (!isFinite(radius) || radius == 0.0) return 0;
    // Every arc of the radius, on both sides of the line: the caller chooses
    // among them. The radius slot's sign, left as it came, is the turning in
    // which each is built; the side whose arcs leave the line along P1 -> P2
    // in that turning (the right for clockwise) comes first.
    const int first = radius > 0 ? -1 : 1;
    std::vector<Arc> arcs = arcsOfRadius(s, std::fabs(radius), first);
    for (const Arc& arc : arcsOfRadius(s, std::fabs(radius), -first)) arcs.push_back(arc);
    const int n = std::min<int>(kDefaultCapacity, static_cast<int>(arcs.size()));
    for (int i = 0; i < n; ++i) {
        const Vec2 o = s.frame.toWorld(arcs[i].centre), st = s.frame.toWorld(arcs[i].start),
                   en = s.frame.toWorld(arcs[i].end);
        const double v[6] = {o.x, o.y, st.x, st.y, en.x, en.y};
        std::copy(v, v + 6, records + 6 * i);
    }
    return n;
}

// Arcs whose circle passes through P. With P off the line, centres lie on the
// parabola y = ((x - px)^2 + py^2) / (2 py); tangency to K then gives
// (x - cx)^2 + cy^2 - k^2 = m ((x - px)^2 + py^2), m = (cy +- sign(py) k) / py,
// a quadratic in x for each sign.
std::vector<Arc> arcsThroughPoint(const Setup& s, Vec2 p, double tolLine) {
    std::vector<Arc> arcs;
    const double eps = kThroughPointShare * s.scale;
    if (std::fabs(p.y) <= tolLine) {
        for (const Arc& arc : arcsFromStart(s, p.x)) addDistinct(arcs, arc, eps);
        return arcs;
    }
    const double sg = p.y > 0 ? 1.0 : -1.0;
    for (double pm : {1.0, -1.0}) {
        const double m = (s.c.y + pm * sg * s.k) / p.y;
        const double qa = 1.0 - m;
        const double qb = -2.0 * s.c.x + 2.0 * m * p.x;
        const double qc = s.c.x * s.c.x - m * p.x * p.x + s.c.y * s.c.y - s.k * s.k - m * p.y * p.y;
        for (double x : quadraticRoots(qa, qb, qc)) {
            const double dx = x - p.x;
            const double y = (dx * dx + p.y * p.y) / (2.0 * p.y);
            Arc arc;
            if (!arcFromStart(s, x, y, arc)) continue;
            // Keep only true tangencies (the squared equation has no spurious
            // roots, but rounding near a double root is checked here).
            const double dist = norm(arc.centre - s.c);
            const double r = std::fabs(y);
            const double err =
                std::min(std::fabs(dist - (r + s.k)), std::fabs(dist - std::fabs(r - s.k)));
            if (err > kTangencyMissShare * std::max(s.scale, r)) continue;
            addDistinct(arcs, arc, eps);
        }
    }
    return arcs;
}

// Arcs of the given length: with the start t on the line, each of the two
// start arcs has a length l(t) that is explicit; its roots are bracketed on a
// grid over the only possible range (the chord from S to K is at most the
// length) and refined by the Illinois false-position method.
std::vector<Arc> arcsOfLength(const Setup& s, double length) {
    std::vector<Arc> arcs;
    const double reach = length + s.k;
    const double lo = s.c.x - reach * 1.000001, hi = s.c.x + reach * 1.000001;
    const double eps = kTangencyMissShare * s.scale;
    for (int branch = 0; branch < 2; ++branch) {
        auto eval = [&](double t, Arc& arc) -> bool {
            double rhoA = 0.0, rhoB = 0.0;
            startOffsets(s, t, rhoA, rhoB);
            return arcFromStart(s, t, branch == 0 ? rhoA : rhoB, arc);
        };
        auto residual = [&](double t, double& f) -> bool {
            Arc arc;
            if (!eval(t, arc)) return false;
            f = arcLength(arc) - length;
            return isFinite(f);
        };
        double ta = lo, fa = 0.0;
        bool okA = residual(ta, fa);
        for (int i = 1; i <= kLengthSamples; ++i) {
            const double tb = lo + (hi - lo) * i / kLengthSamples;
            double fb = 0.0;
            const bool okB = residual(tb, fb);
            if (okA && okB && ((fa < 0 && fb >= 0) || (fa > 0 && fb <= 0))) {
                double x0 = ta, f0 = fa, x1 = tb, f1 = fb;
                double root = fb == 0.0 ? tb : x1;
                int side = 0;
                for (int it = 0; it < 200 && f1 != 0.0; ++it) {
                    const double x = (x0 * f1 - x1 * f0) / (f1 - f0);
                    double fx = 0.0;
                    if (!residual(x, fx)) break;
                    root = x;
                    if (fx == 0.0) break;
                    if ((fx > 0) == (f1 > 0)) {
                        x1 = x;
                        f1 = fx;
                        if (side == -1) f0 /= 2;
                        side = -1;
                    } else {
                        x0 = x;
                        f0 = fx;
                        if (side == 1) f1 /= 2;
                        side = 1;
                    }
                    if (std::fabs(x1 - x0) <= kBisectionShare * std::max(1.0, std::fabs(x))) break;
                }
                double fr = 0.0;
                Arc arc;
                if (residual(root, fr) &&
                    std::fabs(fr) <= kLengthAccuracy * std::max(length, 1.0) && eval(root, arc))
                    addDistinct(arcs, arc, eps);
            }
            ta = tb;
            fa = fb;
            okA = okB;
        }
    }
    return arcs;
}

// A clothoid of length len from the line at (t, 0), turning to radius r on the
// given side, then an arc of radius r to K. The arc centre sits at
// (t + xm, side ym) from the clothoid's own geometry, and tangency to K fixes t
// by a quadratic.
struct ClothoidArc {
    Vec2 base, clothoidEnd, centre, arcEnd;
    int side = 1;
    double r = 0.0, len = 0.0, arcLen = 0.0;
};

std::vector<ClothoidArc> clothoidArcs(const Setup& s, double len, double r) {
    std::vector<ClothoidArc> out;
    const double tau = len / (2.0 * r);
    double f = 0.0, g = 0.0;
    clothoidUnit(tau, f, g);
    const double xm = len * f - r * std::sin(tau);
    const double ym = len * g + r * std::cos(tau);
    const double eps = kZeroDistanceShare * s.scale;
    for (int side : {1, -1}) {
        for (double dist : {r + s.k, std::fabs(r - s.k)}) {
            if (!(dist > eps)) continue;
            const double h = side * ym - s.c.y;
            double disc = dist * dist - h * h;
            if (disc < 0.0) {
                if (disc < -kDoubleRootShare * dist * dist) continue;
                disc = 0.0;
            }
            const double sq = std::sqrt(disc);
            const int roots = sq > 0.0 ? 2 : 1;
            for (int j = 0; j < roots; ++j) {
                const double t = s.c.x - xm + (j == 0 ? -sq : sq);
                ClothoidArc ca;
                ca.side = side;
                ca.r = r;
                ca.len = len;
                ca.base = {t, 0.0};
                ca.clothoidEnd = {t + len * f, side * len * g};
                ca.centre = {t + xm, side * ym};
                if (!tangencyPoint(s, ca.centre, r, ca.arcEnd)) continue;
                ca.arcLen = r * sweep(ca.centre, ca.clothoidEnd, ca.arcEnd, side > 0);
                out.push_back(ca);
            }
        }
    }
    return out;
}

}  // namespace

extern "C" {

int TQ_JCL_RC1(double* p1x, double* p1y, double* p2x, double* p2y, double* sx, double* sy,
               double* kx, double* ky, double* kr, double* e1x, double* e1y, double* o1x,
               double* o1y, double* r1, double* e2x, double* e2y, double* o2x, double* o2y,
               double* r2, double* tol) {
    double* a[] = {p1x, p1y, p2x, p2y, sx,  sy,  kx,  ky,  kr, e1x,
                   e1y, o1x, o1y, r1,  e2x, e2y, o2x, o2y, r2, tol};
    return guarded([&] { return rc1(a); });
}

int TQ_JCL_RC2(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* ex, double* ey, double* o1x, double* o1y, double* r1,
               double* s1x, double* s1y, double* o2x, double* o2y, double* r2, double* s2x,
               double* s2y, double* tol) {
    double* a[] = {p1x, p1y, p2x, p2y, kx,  ky,  kr, ex,  ey,  o1x,
                   o1y, r1,  s1x, s1y, o2x, o2y, r2, s2x, s2y, tol};
    return guarded([&] { return rc2(a); });
}

int TQ_JCL_RC3(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* radius, double* records, double* /*tol*/) {
    double* a[] = {p1x, p1y, p2x, p2y, kx, ky, kr, radius};
    // The result is a count, so it cannot carry a failure code: a failure is "no arcs".
    try {
        return rc3(a, records);
    } catch (...) {
        return 0;
    }
}

int TQ_JCL_RC4(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* px, double* py, double* records, int* count, int* capacity,
               double* tol) {
    *count = 0;
    return guarded([&] {
        Setup s;
        const int code = makeSetup(*p1x, *p1y, *p2x, *p2y, *kx, *ky, *kr, s);
        if (code != TQ_BICLOTHOID_OK) return code;
        if (!isFinite(*px) || !isFinite(*py)) return int(TQ_BICLOTHOID_BAD_INPUT);
        const Vec2 p = s.frame.toLocal({*px, *py});
        return writeArcList(s, arcsThroughPoint(s, p, pointTolerance(s, *tol)), records, count,
                            capacity);
    });
}

int TQ_JCL_RC5(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* length, double* records, int* count, int* capacity,
               double* /*tol*/) {
    *count = 0;
    return guarded([&] {
        Setup s;
        const int code = makeSetup(*p1x, *p1y, *p2x, *p2y, *kx, *ky, *kr, s);
        if (code != TQ_BICLOTHOID_OK) return code;
        if (!isFinite(*length) || !(*length > 0.0)) return int(TQ_BICLOTHOID_BAD_INPUT);
        return writeArcList(s, arcsOfLength(s, *length), records, count, capacity);
    });
}

int TQ_JC_RA41(double* p1x, double* p1y, double* p2x, double* p2y, double* kx, double* ky,
               double* kr, double* a, double* b, double* records, int* count, int* capacity,
               double* /*tol*/) {
    *count = 0;
    return guarded([&] {
        Setup s;
        const int code = makeSetup(*p1x, *p1y, *p2x, *p2y, *kx, *ky, *kr, s);
        if (code != TQ_BICLOTHOID_OK) return code;
        const double len = *a, r = std::fabs(*b);
        if (!isFinite(len) || len < 0.0 || !isFinite(r) || !(r > 0.0))
            return int(TQ_BICLOTHOID_BAD_INPUT);
        const std::vector<ClothoidArc> found = clothoidArcs(s, len, r);
        if (found.empty()) return int(TQ_BICLOTHOID_NO_SOLUTION);
        const int cap = capacityOf(capacity);
        const int n = std::min<int>(cap, static_cast<int>(found.size()));
        for (int i = 0; i < n; ++i) {
            const ClothoidArc& ca = found[i];
            const double turn = ca.side > 0 ? -1.0 : 1.0;  // clockwise positive
            const Vec2 base = s.frame.toWorld(ca.base), ce = s.frame.toWorld(ca.clothoidEnd),
                       ae = s.frame.toWorld(ca.arcEnd), o = s.frame.toWorld(ca.centre);
            const double v[15] = {turn * kInfiniteRadius,
                                  turn * ca.r,
                                  ca.len,
                                  base.x,
                                  base.y,
                                  s.frame.d.x,
                                  s.frame.d.y,
                                  ce.x,
                                  ce.y,
                                  ae.x,
                                  ae.y,
                                  o.x,
                                  o.y,
                                  turn * ca.r,
                                  ca.arcLen};
            std::copy(v, v + 15, records + 15 * i);
        }
        *count = n;
        return static_cast<int>(found.size()) > cap ? int(TQ_BICLOTHOID_CAPACITY)
                                                    : int(TQ_BICLOTHOID_OK);
    });
}

}  // extern "C"
