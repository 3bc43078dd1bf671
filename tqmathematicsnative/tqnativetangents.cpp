// Common tangents of two circles, a circle and a spiral, and two spirals.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqnativeservice_core.h"

using namespace tqconstr;
using tqclothoid::cross;
using tqclothoid::dot;
using tqclothoid::norm;

namespace {

// Parameters and points of the tangency search: a branch is followed from one
// sample to the next within a quarter of the curve plus this rounding, and
// two tangents whose touching points lie this share of the figure apart (plus
// the solver's accuracy) are one.
constexpr double kBranchRounding = 1e-12;
constexpr double kSameTangentShare = 1e-9;

struct Segment {
    Vec a, b;
};

// Writes the segments found (at most the fixed record count).
int writeSegments(const std::vector<Segment>& found, double* records, int* count) {
    const int n = std::min<int>(static_cast<int>(found.size()), TQ_CONSTR_TANGENT_RECORDS);
    for (int i = 0; i < n; ++i) {
        records[4 * i + 0] = found[i].a.x;
        records[4 * i + 1] = found[i].a.y;
        records[4 * i + 2] = found[i].b.x;
        records[4 * i + 3] = found[i].b.y;
    }
    *count = n;
    return static_cast<int>(found.size()) > n ? TQ_CONSTR_CAPACITY : TQ_CONSTR_OK;
}

// The scale of a tolerance: the library's tol is relative to the figure.
double scaled(double tol, double size) {
    return std::max(tol, 0.0) * std::max(1.0, size);
}

bool readSpiral(double* r0, double* r1, double* len, double* bx, double* by, double* dx, double* dy,
                Clothoid& cl) {
    const double v[7] = {*r0, *r1, *len, *bx, *by, *dx, *dy};
    return tqclothoid::fromSpiral(v, 0.0, cl);
}

// ---- circle and spiral ------------------------------------------------------

// The signed distance of the circle's centre from the spiral's tangent line
// at t, less the circle's radius on one side.
struct CircleTangency {
    const Clothoid* cl;
    Vec k;
    double target;  // +r: the circle to the left of the tangent, -r: right
};

tqclothoid::FunctionValue circleTangency(const void* ctx, double t) {
    const auto& c = *static_cast<const CircleTangency*>(ctx);
    const Vec p = c.cl->point(t), u = c.cl->tangent(t);
    // d/dt cross(T, K - P) = kappa cross(N, K - P) = -kappa T.(K - P)
    return {cross(u, c.k - p) - c.target, -c.cl->curvature(t) * dot(u, c.k - p)};
}

// ---- two spirals -------------------------------------------------------------

// Parameters of the second spiral where its heading is `heading` (mod pi):
// the heading is quadratic in the arc length.
void headingParams(const Clothoid& cl, double heading, std::vector<double>& out) {
    out.clear();
    const double h0 = std::atan2(cl.s, cl.c);
    const double turnMin = std::min(0.0, cl.turn(cl.length));
    const double turnMax =
        std::max({0.0, cl.turn(cl.length),
                  cl.turn(std::clamp(-cl.k0 / (cl.dk == 0 ? 1 : cl.dk), 0.0, cl.length))});
    const double pi = std::numbers::pi;
    const double base = heading - h0;
    const int mLo = static_cast<int>(std::floor((turnMin - base) / pi)) - 1;
    const int mHi = static_cast<int>(std::ceil((turnMax - base) / pi)) + 1;
    for (int m = mLo; m <= mHi; ++m) {
        const double want = base + m * pi;  // k0 t + dk t^2 / 2 = want
        if (cl.dk == 0.0) {
            if (cl.k0 != 0.0) {
                const double t = want / cl.k0;
                if (t >= 0.0 && t <= cl.length) out.push_back(t);
            }
            continue;
        }
        const double a = 0.5 * cl.dk, b = cl.k0, c = -want;
        const double disc = b * b - 4 * a * c;
        if (disc < 0.0) continue;
        const double sq = std::sqrt(disc);
        // The stable pair of roots.
        const double q = -0.5 * (b + (b >= 0 ? sq : -sq));
        const double roots[2] = {q != 0.0 ? q / a : 0.0, q != 0.0 ? c / q : 0.0};
        for (double t : roots)
            if (t >= 0.0 && t <= cl.length) out.push_back(t);
    }
}

}  // namespace

extern "C" {

int TQ_JCL_RR4(double* c1x, double* c1y, double* c1r, double* c2x, double* c2y, double* c2r,
               double* tol, double* records, int* count) {
    return guarded([&]() -> int {
        if (!finite({*c1x, *c1y, *c1r, *c2x, *c2y, *c2r, *tol})) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec o1{*c1x, *c1y}, o2{*c2x, *c2y};
        const double r1 = std::fabs(*c1r), r2 = std::fabs(*c2r);
        const double d = norm(o2 - o1);
        const double eps = scaled(*tol, d + r1 + r2);
        std::vector<Segment> found;
        if (d > eps) {
            const Vec w = unit(o2 - o1), n = leftOf(w);
            // A tangent line has unit normal m with m.O1 + c = r1 and
            // m.O2 + c = s r2 (s = +1 outer, -1 inner): m.w = (s r2 - r1) / d.
            for (int s : {1, -1}) {
                const double k = (s * r2 - r1) / d;
                // |k| = 1 within the tolerance: the circles touch there, one
                // tangent (through the touch point).
                const double gap = d - std::fabs(s * r2 - r1);
                if (gap < -eps) continue;
                const double h = gap <= eps ? 0.0 : std::sqrt(std::max(0.0, 1.0 - k * k));
                const double kk = gap <= eps ? (k > 0 ? 1.0 : -1.0) : k;
                for (int sign : {1, -1}) {
                    const Vec m = kk * w + (sign * h) * n;
                    found.push_back({o1 - r1 * m, o2 - (s * r2) * m});
                    if (h == 0.0) break;
                }
            }
        }
        return writeSegments(found, records, count);
    });
}

int TQ_JCL_RR2(double* kx, double* ky, double* kr, TQ_C_SP7, double* tol, double* records,
               int* count) {
    return guarded([&]() -> int {
        if (!finite({*kx, *ky, *kr, *tol})) return TQ_CONSTR_BAD_ARGUMENT;
        Clothoid cl;
        if (!readSpiral(sr0, sr1, slen, sbx, sby, sdx, sdy, cl)) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec k{*kx, *ky};
        const double r = std::fabs(*kr);
        const double eps = scaled(*tol, cl.length + r + norm(k - cl.base));
        std::vector<Segment> found;
        for (double target : {r, -r}) {
            CircleTangency ctx{&cl, k, target};
            std::vector<double> ts;
            tqclothoid::findRoots(circleTangency, &ctx, 0.0, cl.length,
                                  4 * tqclothoid::samplingPieces(cl), eps, ts);
            for (double t : ts) {
                const Vec p = cl.point(t), u = cl.tangent(t);
                const Vec foot = k - cross(u, k - p) * leftOf(u);
                found.push_back({foot, p});
            }
            if (r == 0.0) break;
        }
        return writeSegments(found, records, count);
    });
}

int TQ_JCL_RR3(TQ_C_SP7, double* s2r0, double* s2r1, double* s2len, double* s2bx, double* s2by,
               double* s2dx, double* s2dy, double* tol, double* records, int* count) {
    return guarded([&]() -> int {
        if (!std::isfinite(*tol)) return TQ_CONSTR_BAD_ARGUMENT;
        Clothoid a, b;
        if (!readSpiral(sr0, sr1, slen, sbx, sby, sdx, sdy, a) ||
            !readSpiral(s2r0, s2r1, s2len, s2bx, s2by, s2dx, s2dy, b))
            return TQ_CONSTR_BAD_ARGUMENT;
        const double size = a.length + b.length + norm(b.base - a.base);
        const double eps = scaled(*tol, size);
        // Along the first spiral, each branch of points of the second with a
        // parallel tangent is followed; the tangent line at t on the first
        // touches the second where the branch point lies on it. Branches are
        // matched by proximity between samples; sign changes are refined by
        // bisection (the branch point is recomputed at every step).
        const int samples =
            8 * std::max(tqclothoid::samplingPieces(a), tqclothoid::samplingPieces(b));
        auto branchValues = [&](double t, std::vector<std::pair<double, double>>& out) {
            out.clear();
            const Vec p = a.point(t), u = a.tangent(t);
            std::vector<double> us;
            headingParams(b, std::atan2(u.y, u.x), us);
            for (double s : us) out.push_back({s, cross(u, b.point(s) - p)});
        };
        std::vector<std::pair<double, double>> found;  // (t, s)
        std::vector<std::pair<double, double>> prev, cur;
        double tPrev = 0.0;
        branchValues(0.0, prev);
        for (const auto& [s, f] : prev)
            if (std::fabs(f) <= eps) found.push_back({0.0, s});
        for (int i = 1; i <= samples; ++i) {
            const double t = a.length * i / samples;
            branchValues(t, cur);
            for (const auto& [s, f] : cur) {
                if (std::fabs(f) <= eps) {
                    found.push_back({t, s});
                    continue;
                }
                // The same branch one sample back: the nearest parameter.
                const std::pair<double, double>* match = nullptr;
                for (const auto& q : prev)
                    if (!match || std::fabs(q.first - s) < std::fabs(match->first - s)) match = &q;
                if (!match || std::fabs(match->first - s) > b.length / 4 + kBranchRounding)
                    continue;
                if (std::fabs(match->second) <= eps || (match->second > 0) == (f > 0)) continue;
                double lo = tPrev, hi = t, flo = match->second, slo = match->first;
                double sBest = s;
                for (int it = 0; it < 200 && hi - lo > 0.0; ++it) {
                    const double mid = 0.5 * (lo + hi);
                    if (mid <= lo || mid >= hi) break;
                    std::vector<std::pair<double, double>> vals;
                    branchValues(mid, vals);
                    const std::pair<double, double>* m = nullptr;
                    for (const auto& q : vals)
                        if (!m || std::fabs(q.first - slo) < std::fabs(m->first - slo)) m = &q;
                    if (!m) break;
                    sBest = m->first;
                    if ((m->second > 0) == (flo > 0)) {
                        lo = mid;
                        flo = m->second;
                        slo = m->first;
                    } else {
                        hi = mid;
                    }
                }
                found.push_back({0.5 * (lo + hi), sBest});
            }
            prev.swap(cur);
            tPrev = t;
        }
        // Merge the same tangent found twice.
        std::sort(found.begin(), found.end());
        std::vector<Segment> segs;
        std::vector<std::pair<double, double>> kept;
        for (const auto& f : found) {
            bool dup = false;
            for (const auto& k : kept)
                if (norm(a.point(k.first) - a.point(f.first)) <=
                        1e3 * eps + kSameTangentShare * size &&
                    norm(b.point(k.second) - b.point(f.second)) <=
                        1e3 * eps + kSameTangentShare * size)
                    dup = true;
            if (dup) continue;
            kept.push_back(f);
            segs.push_back({a.point(f.first), b.point(f.second)});
        }
        return writeSegments(segs, records, count);
    });
}

}  // extern "C"
