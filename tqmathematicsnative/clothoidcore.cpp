#include "tqmathematicsnative/clothoidcore.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace tqclothoid {

namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;
constexpr double kEps = std::numeric_limits<double>::epsilon();

// Below this |x| the Fresnel power series loses at most a factor
// exp(pi x^2 / 2) ~ 56 to cancellation (about 1e-14 absolute); above it the
// continued fraction converges in fewer than 100 steps.
constexpr double kFresnelSeriesLimit = 1.6;
// Beyond this |x| both integrals equal 1/2 to within 1 / (pi x) < 4e-17.
constexpr double kFresnelFlat = 1e16;

// The power series coefficients of C(x) / x and S(x) / (x z) in w = z^2,
// z = pi x^2 / 2: (-1)^k / ((2k)! (4k + 1)) and (-1)^k / ((2k + 1)! (4k + 3)).
constexpr int kFresnelSeriesSize = 16;
struct FresnelSeries {
    double cosine[kFresnelSeriesSize];
    double sine[kFresnelSeriesSize];
};
constexpr FresnelSeries fresnelSeries() {
    FresnelSeries t{};
    double factorial = 1.0;  // (2k)!
    for (int k = 0; k < kFresnelSeriesSize; ++k) {
        if (k > 0) factorial *= (2.0 * k - 1.0) * (2.0 * k);
        const double sign = (k % 2) ? -1.0 : 1.0;
        t.cosine[k] = sign / (factorial * (4.0 * k + 1.0));
        t.sine[k] = sign / (factorial * (2.0 * k + 1.0) * (4.0 * k + 3.0));
    }
    return t;
}
constexpr FresnelSeries kFresnelTables = fresnelSeries();
constexpr const double* kFresnelCosSeries = kFresnelTables.cosine;
constexpr const double* kFresnelSinSeries = kFresnelTables.sine;

// Terms of the series that z (< 4.03 below the series limit) needs.
inline int fresnelSeriesTerms(double z) {
    if (z <= 0.5) return 8;
    if (z <= 1.0) return 10;
    if (z <= 2.0) return 12;
    if (z <= 3.0) return 14;
    return 16;
}

// Gauss-Legendre nodes and weights on [-1, 1] (positive half).
constexpr double kGl5x[3] = {0.9061798459386639927976269, 0.5384693101056830910363144, 0.0};
constexpr double kGl5w[3] = {0.236926885056189087514264, 0.4786286704993664680412915,
                             0.5688888888888888888888889};
constexpr double kGl10x[5] = {0.973906528517171720077964, 0.8650633666889845107320967,
                              0.6794095682990244062343274, 0.4333953941292471907992659,
                              0.148874338981631210884826};
constexpr double kGl10w[5] = {0.06667134430868813759356881, 0.1494513491505805931457763,
                              0.2190863625159820439955349, 0.2692667193099963550912269,
                              0.295524224714752870173893};

// Panel limits that keep the quadrature error at rounding level: the phase
// may change by `slope` (max |theta'| times the panel width) and bend by
// `bend` (|theta''| times the width squared). The 5-node rule's error is
// about 4e-13 * slope^10 and 4e-10 * bend^5 of the width; the 10-node
// rule's about 6e-31 * slope^20 and 4e-22 * bend^10.
constexpr double kGl5MaxSlope = 0.12;
constexpr double kGl5MaxBend = 0.02;
constexpr double kGl10MaxSlope = 1.5;
constexpr double kGl10MaxBend = 1.0;
constexpr double kMaxPanels = 1e5;
// Fits reject trial pieces that turn more than this (as the spiral routines
// reject such spirals).
constexpr double kMaxFitTurning = 1000.0;

// Turning per sampling piece for root finding: small enough that the
// geometric functions have at most one extremum per piece.
constexpr double kPieceTurn = 0.05;
constexpr int kMinPieces = 16;
constexpr int kMaxPieces = 20000;

// The offset curve must keep a positive speed (1 + offset k) above this
// everywhere to be regular.
constexpr double kMinOffsetFactor = 1e-9;

void sincosPhase(double phase, double& c, double& s) {
    c = std::cos(phase);
    s = std::sin(phase);
}

// cos and sin of pi x^2 / 2 with x^2 reduced exactly modulo 4 (the period),
// so that large x keeps the phase to rounding.
void fresnelPhase(double x, double& c, double& s) {
    const double hi = x * x;
    const double lo = std::fma(x, x, -hi);
    double r = std::fmod(hi, 4.0) + lo;
    r = std::fmod(r, 4.0);
    if (r < 0) r += 4.0;
    sincosPhase(0.5 * kPi * r, c, s);
}

}  // namespace

double norm(Vec a) {
    return std::hypot(a.x, a.y);
}

void fresnel(double x, double& c, double& s) {
    const double ax = std::fabs(x);
    const double sign = x < 0 ? -1.0 : 1.0;
    if (!std::isfinite(x)) {
        c = s = std::isnan(x) ? x : 0.5 * sign;
        return;
    }
    if (ax > kFresnelFlat) {
        c = s = 0.5 * sign;
        return;
    }
    if (ax < kFresnelSeriesLimit) {
        // int_0^x exp(i pi t^2 / 2) = sum_k (i z)^k x / (k! (2k + 1)), z = pi x^2 / 2:
        // C = x P(z^2), S = x z Q(z^2), both polynomials summed by Horner
        // with as many terms as z needs for the next term to fall below
        // 2e-18.
        const double z = 0.5 * kPi * ax * ax;
        const double w = z * z;
        const int n = fresnelSeriesTerms(z);
        double pc = kFresnelCosSeries[n - 1], ps = kFresnelSinSeries[n - 1];
        for (int k = n - 2; k >= 0; --k) {
            pc = pc * w + kFresnelCosSeries[k];
            ps = ps * w + kFresnelSinSeries[k];
        }
        c = sign * ax * pc;
        s = sign * ax * z * ps;
        return;
    }
    // C + iS = (1 + i)/2 [1 - exp(i pi x^2/2) (1 - i) x H], where H is the
    // even contraction of the continued fraction of erfc:
    // H = 1 / (b0 - 1*2 / (b1 - 3*4 / (b2 - ...))), b_n = 1 - i pi x^2 + 4n.
    using cd = std::complex<double>;
    const double tiny = 1e-300;
    cd b(1.0, -kPi * ax * ax);
    cd f = b;
    cd cc = f;
    cd d = 0.0;
    for (int n = 1; n < 1000; ++n) {
        const double a = -(2.0 * n - 1.0) * (2.0 * n);
        b += 4.0;
        d = b + a * d;
        if (std::abs(d) < tiny) d = tiny;
        cc = b + a / cc;
        if (std::abs(cc) < tiny) cc = tiny;
        d = 1.0 / d;
        const cd delta = cc * d;
        f *= delta;
        if (std::abs(delta.real() - 1.0) + std::abs(delta.imag()) < 1e-16) break;
    }
    const cd h = 1.0 / f;
    double pc, ps;
    fresnelPhase(ax, pc, ps);
    const cd r = cd(0.5, 0.5) * (1.0 - cd(pc, ps) * cd(ax, -ax) * h);
    c = sign * r.real();
    s = sign * r.imag();
}

namespace {

// Integrates u^k (cos, sin)(a u + b u^2) for k = 0..kmax over one panel with
// the given rule.
template <int Half>
void panel(const double (&xs)[Half], const double (&ws)[Half], double a, double b, double p0,
           double p1, int kmax, Vec* out) {
    const double mid = 0.5 * (p0 + p1);
    const double half = 0.5 * (p1 - p0);
    Vec acc[3] = {};
    auto add = [&](double u, double w) {
        const double th = (a + b * u) * u;
        const double cw = std::cos(th) * w, sw = std::sin(th) * w;
        double pw = 1.0;
        for (int k = 0; k <= kmax; ++k) {
            acc[k].x += cw * pw;
            acc[k].y += sw * pw;
            pw *= u;
        }
    };
    for (int i = 0; i < Half; ++i) {
        const double w = ws[i] * half;
        if (xs[i] == 0.0) {
            add(mid, w);
        } else {
            add(mid - xs[i] * half, w);
            add(mid + xs[i] * half, w);
        }
    }
    for (int k = 0; k <= kmax; ++k) {
        out[k].x += acc[k].x;
        out[k].y += acc[k].y;
    }
}

void integrate(double a, double b, double s0, double s1, int kmax, Vec* out) {
    for (int k = 0; k <= kmax; ++k) out[k] = {};
    const double width = s1 - s0;
    if (width == 0.0 || !std::isfinite(width)) return;
    const double slope =
        std::max(std::fabs(a + 2 * b * s0), std::fabs(a + 2 * b * s1)) * std::fabs(width);
    const double bend = 2 * std::fabs(b) * width * width;
    if (slope <= kGl5MaxSlope && bend <= kGl5MaxBend) {
        panel(kGl5x, kGl5w, a, b, s0, s1, kmax, out);
        return;
    }
    const double bySlope = std::ceil(slope / kGl10MaxSlope);
    const double byBend = std::ceil(std::sqrt(bend / kGl10MaxBend));
    const double m = std::max({1.0, bySlope, byBend});
    // Pathological inputs (huge turning) are capped so that no call runs
    // away; real pieces (at most 1000 rad of turning) need about 700 panels.
    const long count = static_cast<long>(std::min(m, kMaxPanels));
    for (long i = 0; i < count; ++i) {
        const double p0 = s0 + width * (static_cast<double>(i) / count);
        const double p1 = (i + 1 == count) ? s1 : s0 + width * (static_cast<double>(i + 1) / count);
        panel(kGl10x, kGl10w, a, b, p0, p1, kmax, out);
    }
}

}  // namespace

namespace {

// A piece whose point of zero curvature lies within this many of its
// lengths goes through the Fresnel integrals: the form then loses at most
// this factor of rounding to the distance of that point. Nearer circles are
// integrated by quadrature.
constexpr double kFresnelReach = 4.0;

// int_0^t exp(i a u) du: the arc (a straight for a = 0), exactly.
Vec arcIntegral(double a, double t) {
    const double th = a * t;
    if (th == 0.0) return {t, 0.0};
    const double half = std::sin(0.5 * th);
    return {std::sin(th) / a, 2.0 * half * half / a};
}

}  // namespace

Vec clothoidIntegral(double a, double b, double t) {
    if (t == 0.0) return {};
    if (b == 0.0) return arcIntegral(a, t);
    // a u + b u^2 = b (u + u0)^2 - a u0 / 2 with u0 = a / (2 b); with
    // x = sqrt(2 |b| / pi) (u + u0) the integrand is exp(i phi) times
    // exp(+-i pi x^2 / 2).
    const double u0 = a / (2.0 * b);
    if (!(std::fabs(u0) <= kFresnelReach * std::fabs(t))) return phaseIntegral(a, b, 0.0, t);
    const double scale = std::sqrt(2.0 * std::fabs(b) / kPi);
    const double x0 = scale * u0, x1 = scale * (u0 + t);
    double c0 = 0.0, s0 = 0.0, c1, s1;
    if (x0 != 0.0) fresnel(x0, c0, s0);
    fresnel(x1, c1, s1);
    const double dc = c1 - c0;
    const double ds = b > 0 ? s1 - s0 : s0 - s1;
    const double phi = -0.5 * a * u0;
    if (phi == 0.0) return {dc / scale, ds / scale};
    const double cp = std::cos(phi), sp = std::sin(phi);
    return {(cp * dc - sp * ds) / scale, (sp * dc + cp * ds) / scale};
}

Vec phaseIntegral(double a, double b, double s0, double s1) {
    Vec r[1];
    integrate(a, b, s0, s1, 0, r);
    return r[0];
}

void phaseMoments(double a, double b, double s0, double s1, Vec out[3]) {
    integrate(a, b, s0, s1, 2, out);
}

double curvatureOfRadius(double r) {
    if (!(std::fabs(r) < kInfiniteRadius)) return 0.0;
    return -1.0 / r;
}

double radiusOfCurvature(double k, int side) {
    if (k == 0.0) return side >= 0 ? kInfiniteRadius : -kInfiniteRadius;
    const double r = -1.0 / k;
    if (std::fabs(r) >= kInfiniteRadius) return r > 0 ? kInfiniteRadius : -kInfiniteRadius;
    return r;
}

int Clothoid::side() const {
    if (k0 != 0.0) return k0 < 0 ? 1 : -1;
    if (k1 != 0.0) return k1 < 0 ? 1 : -1;
    return 1;
}

Vec Clothoid::localPoint(double t) const {
    return rotate(clothoidIntegral(k0, 0.5 * dk, t), c, s);
}

Vec Clothoid::tangent(double t) const {
    const double th = turn(t);
    return rotate({std::cos(th), std::sin(th)}, c, s);
}

Vec Clothoid::localOffsetPoint(double t) const {
    Vec p = localPoint(t);
    if (offset == 0.0) return p;
    return p - offset * leftNormal(t);
}

double Clothoid::offsetRadius(double t) const {
    const double k = curvature(t);
    if (k == 0.0) return side() > 0 ? kInfiniteRadius : -kInfiniteRadius;
    const double r = -1.0 / k - offset;
    if (std::fabs(r) >= kInfiniteRadius) return r > 0 ? kInfiniteRadius : -kInfiniteRadius;
    return r;
}

bool Clothoid::baseAtOffsetDistance(double d, double& t) const {
    if (!std::isfinite(d)) return false;
    if (offset == 0.0) {
        t = d;
        return true;
    }
    // offset * dk / 2 * t^2 + (1 + offset * k0) * t - d = 0, the root that
    // starts at t = 0 for d = 0 (written without cancellation).
    const double qa = 0.5 * offset * dk;
    const double qb = 1.0 + offset * k0;
    if (qb <= kMinOffsetFactor) return false;
    if (qa == 0.0) {
        t = d / qb;
        return true;
    }
    const double disc = qb * qb + 4.0 * qa * d;
    if (disc < 0) return false;
    t = 2.0 * d / (qb + std::sqrt(disc));
    return std::isfinite(t);
}

bool Clothoid::offsetRegular() const {
    if (offset == 0.0) return true;
    return offsetFactor(0.0) > kMinOffsetFactor && offsetFactor(length) > kMinOffsetFactor;
}

Clothoid Clothoid::reversed() const {
    Clothoid r = *this;
    r.base = point(length);
    const Vec te = tangent(length);
    r.c = -te.x;
    r.s = -te.y;
    r.k0 = -k1;
    r.k1 = -k0;
    r.dk = dk;
    return r;
}

bool fromSpiral(const double v[7], double offset, Clothoid& out) {
    for (int i = 0; i < 7; ++i)
        if (!std::isfinite(v[i])) return false;
    if (!std::isfinite(offset)) return false;
    const double r0 = v[0], r1 = std::fabs(v[1]), len = v[2];
    if (!(len > 0.0) || r0 == 0.0 || r1 == 0.0) return false;
    // The plain root is exact to rounding wherever its square neither
    // overflows nor underflows (every direction a drawing holds); hypot,
    // several times dearer per call, takes the rest.
    const double dn2 = v[5] * v[5] + v[6] * v[6];
    const double dn = dn2 > 1e-280 && dn2 < 1e280 ? std::sqrt(dn2) : std::hypot(v[5], v[6]);
    if (!(dn > 0.0) || !std::isfinite(dn)) return false;
    const double side = r0 > 0 ? 1.0 : -1.0;
    Clothoid cl;
    cl.base = {v[3], v[4]};
    cl.c = v[5] / dn;
    cl.s = v[6] / dn;
    cl.k0 = std::fabs(r0) >= kInfiniteRadius ? 0.0 : -side / std::fabs(r0);
    const double k1 = r1 >= kInfiniteRadius ? 0.0 : -side / r1;
    cl.length = len;
    cl.k1 = k1;
    cl.dk = (k1 - cl.k0) / len;
    cl.offset = offset;
    if (!std::isfinite(cl.dk)) return false;
    out = cl;
    return true;
}

bool toSpiral(const Clothoid& cl, double v[7]) {
    const double k1 = cl.curvatureAtEnd();
    if (cl.k0 * k1 < 0.0) return false;
    const int side = cl.side();
    v[0] = radiusOfCurvature(cl.k0, side);
    v[1] = std::fabs(radiusOfCurvature(k1, side));
    v[2] = cl.length;
    v[3] = cl.base.x;
    v[4] = cl.base.y;
    v[5] = cl.c;
    v[6] = cl.s;
    return true;
}

// ---------------------------------------------------------------- roots

namespace {

// Safeguarded Newton inside [lo, hi] where f changes sign.
double refineRoot(RootFunction f, const void* ctx, double lo, double hi, double flo, double tolX) {
    double xl = lo, xh = hi;
    if (flo > 0) std::swap(xl, xh);  // f(xl) < 0 < f(xh)
    double t = 0.5 * (lo + hi);
    double dxold = std::fabs(hi - lo), dx = dxold;
    FunctionValue v = f(ctx, t);
    for (int it = 0; it < 200; ++it) {
        if (v.f == 0.0) return t;
        const bool outside = ((t - xh) * v.df - v.f) * ((t - xl) * v.df - v.f) > 0.0;
        if (outside || std::fabs(2.0 * v.f) > std::fabs(dxold * v.df)) {
            dxold = dx;
            dx = 0.5 * (xh - xl);
            t = xl + dx;
        } else {
            dxold = dx;
            dx = v.f / v.df;
            t -= dx;
        }
        if (std::fabs(dx) <= tolX) break;
        v = f(ctx, t);
        if (v.f < 0)
            xl = t;
        else
            xh = t;
    }
    return t;
}

// The point inside [lo, hi] where f' changes sign (false position with the
// Illinois modification, which keeps the bracket).
double refineExtremum(RootFunction f, const void* ctx, double lo, double hi, double dlo, double dhi,
                      double tolX) {
    double a = lo, b = hi, fa = dlo, fb = dhi;
    int side = 0;
    double t = 0.5 * (a + b);
    for (int it = 0; it < 200 && std::fabs(b - a) > tolX; ++it) {
        t = (fa * b - fb * a) / (fa - fb);
        if (!(t > std::min(a, b) && t < std::max(a, b))) t = 0.5 * (a + b);
        const double ft = f(ctx, t).df;
        if (ft == 0.0) return t;
        if ((ft < 0) == (fb < 0)) {
            b = t;
            fb = ft;
            if (side == -1) fa *= 0.5;
            side = -1;
        } else {
            a = t;
            fa = ft;
            if (side == 1) fb *= 0.5;
            side = 1;
        }
    }
    return t;
}

bool opposite(double a, double b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

}  // namespace

namespace {

// Roots from values at the nodes ts (ascending): sign changes refined by
// safeguarded Newton, turning points checked for touching or double
// crossings.
void rootsAtNodes(RootFunction f, const void* ctx, const std::vector<double>& ts,
                  const std::vector<FunctionValue>& vals, double touchTol,
                  std::vector<double>& roots) {
    roots.clear();
    const size_t n = ts.size() - 1;
    const double t0 = ts.front(), t1 = ts.back();
    const double span = t1 - t0;
    const double tolX = 4 * kEps * (std::fabs(t0) + std::fabs(t1)) + 1e-300;
    for (size_t i = 0; i <= n; ++i)
        if (vals[i].f == 0.0) roots.push_back(ts[i]);
    if (vals[0].f != 0.0 && std::fabs(vals[0].f) <= touchTol) roots.push_back(t0);
    if (vals[n].f != 0.0 && std::fabs(vals[n].f) <= touchTol) roots.push_back(t1);
    for (size_t i = 0; i < n; ++i) {
        const FunctionValue& a = vals[i];
        const FunctionValue& b = vals[i + 1];
        if (opposite(a.f, b.f)) {
            roots.push_back(refineRoot(f, ctx, ts[i], ts[i + 1], a.f, tolX));
        } else if (a.f != 0.0 && b.f != 0.0 && opposite(a.df, b.df)) {
            // f turns back inside the piece: it may touch zero or cross it twice.
            const double te = refineExtremum(f, ctx, ts[i], ts[i + 1], a.df, b.df, tolX);
            const double fe = f(ctx, te).f;
            if (opposite(fe, a.f)) {
                roots.push_back(refineRoot(f, ctx, ts[i], te, a.f, tolX));
                roots.push_back(refineRoot(f, ctx, te, ts[i + 1], fe, tolX));
            } else if (std::fabs(fe) <= touchTol) {
                roots.push_back(te);
            }
        }
    }
    std::sort(roots.begin(), roots.end());
    const double merge = 1e-9 * std::fabs(span) + tolX;
    std::vector<double> unique;
    for (double r : roots)
        if (unique.empty() || r - unique.back() > merge) unique.push_back(r);
    roots.swap(unique);
}

}  // namespace

void findRoots(RootFunction f, const void* ctx, double t0, double t1, int pieces, double touchTol,
               std::vector<double>& roots) {
    const int n = std::max(1, pieces);
    std::vector<FunctionValue> vals(n + 1);
    std::vector<double> ts(n + 1);
    for (int i = 0; i <= n; ++i) {
        ts[i] = (i == n) ? t1 : t0 + (t1 - t0) * (static_cast<double>(i) / n);
        vals[i] = f(ctx, ts[i]);
    }
    rootsAtNodes(f, ctx, ts, vals, touchTol, roots);
}

void offsetNodes(const Clothoid& cl, int pieces, std::vector<double>& ts,
                 std::vector<Vec>& points) {
    const int n = std::max(1, pieces);
    ts.resize(n + 1);
    points.resize(n + 1);
    Vec local{};
    double prev = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double t = (i == n) ? cl.length : cl.length * (static_cast<double>(i) / n);
        // Each step integrates only its own short piece.
        local = local + rotate(phaseIntegral(cl.k0, 0.5 * cl.dk, prev, t), cl.c, cl.s);
        prev = t;
        ts[i] = t;
        points[i] = cl.offset == 0.0 ? local : local - cl.offset * cl.leftNormal(t);
    }
}

int samplingPieces(const Clothoid& cl) {
    const double maxK = std::max(std::fabs(cl.k0), std::fabs(cl.curvatureAtEnd()));
    const double turning = maxK * cl.length;
    const double n = std::ceil(turning / kPieceTurn);
    if (!(n < kMaxPieces)) return kMaxPieces;
    return std::max(kMinPieces, static_cast<int>(n));
}

namespace {

double scaleOf(const Clothoid& cl, Vec qLocal) {
    return cl.length + std::fabs(cl.offset) + norm(qLocal);
}

// The geometric functions whose roots answer the questions. Each *At form
// takes the point of the offset curve at t (relative to the base point).

struct PointContext {
    const Clothoid* cl;
    Vec q;  // relative to the base point
};

// (P - q).T: zero at the feet of perpendiculars.
FunctionValue footAt(const void* p, double t, Vec pt) {
    const auto* c = static_cast<const PointContext*>(p);
    const Clothoid& cl = *c->cl;
    const Vec d = pt - c->q;
    const Vec tg = cl.tangent(t);
    const Vec nl{-tg.y, tg.x};
    const double k = cl.curvature(t);
    return {dot(d, tg), cl.offsetFactor(t) + k * dot(d, nl)};
}

// T x (q - P): zero where the tangent line passes through q.
FunctionValue tangentAt(const void* p, double t, Vec pt) {
    const auto* c = static_cast<const PointContext*>(p);
    const Clothoid& cl = *c->cl;
    const Vec d = c->q - pt;
    const Vec tg = cl.tangent(t);
    return {cross(tg, d), -cl.curvature(t) * dot(tg, d)};
}

struct LineContext {
    const Clothoid* cl;
    Vec a;  // relative to the base point
    Vec u;  // unit direction
};

FunctionValue lineAt(const void* p, double t, Vec pt) {
    const auto* c = static_cast<const LineContext*>(p);
    const Clothoid& cl = *c->cl;
    const Vec d = pt - c->a;
    return {cross(c->u, d), cl.offsetFactor(t) * cross(c->u, cl.tangent(t))};
}

struct CircleContext {
    const Clothoid* cl;
    Vec centre;  // relative to the base point
    double r;
};

FunctionValue circleAt(const void* p, double t, Vec pt) {
    const auto* c = static_cast<const CircleContext*>(p);
    const Clothoid& cl = *c->cl;
    const Vec d = pt - c->centre;
    // (|d| - r)(|d| + r), exact near the circle.
    const double len = norm(d);
    return {(len - c->r) * (len + c->r), 2.0 * cl.offsetFactor(t) * dot(d, cl.tangent(t))};
}

using AtFunction = FunctionValue (*)(const void*, double, Vec);

template <class Ctx, AtFunction At>
FunctionValue evaluated(const void* p, double t) {
    return At(p, t, static_cast<const Ctx*>(p)->cl->localOffsetPoint(t));
}

// Roots of a geometric function over the whole piece, with the node points
// found by walking along the curve.
template <class Ctx, AtFunction At>
void geometricRoots(const Ctx& ctx, double touchTol, std::vector<double>& roots) {
    std::vector<double> ts;
    std::vector<Vec> pts;
    offsetNodes(*ctx.cl, samplingPieces(*ctx.cl), ts, pts);
    std::vector<FunctionValue> vals(ts.size());
    for (size_t i = 0; i < ts.size(); ++i) vals[i] = At(&ctx, ts[i], pts[i]);
    rootsAtNodes(evaluated<Ctx, At>, &ctx, ts, vals, touchTol, roots);
}

}  // namespace

namespace {

// Turning per piece of the closest-point subdivision, and its fewest pieces.
constexpr double kClosestPieceTurn = 0.1;
constexpr int kClosestMinPieces = 8;

// The closest-point subdivision of one curve: nodes of bounded turning
// between them, the offset curve's point, unit tangent, left normal and
// curvature at each node, and for each piece a circle that holds it (about
// its chord's middle, of half its arc length: no point of an arc lies
// farther from both ends' middle). Kept for the last curve asked about, so
// that repeated questions on one curve build it once.
struct Subdivision {
    double key[9] = {};
    bool valid = false;
    std::vector<double> ts;
    std::vector<Vec> points, tangents;
    std::vector<double> curvatures, factors;
    std::vector<Vec> centres;
    std::vector<double> radii;
};

void keyOf(const Clothoid& cl, double key[9]) {
    const double k[9] = {cl.base.x, cl.base.y, cl.c,      cl.s,     cl.k0,
                         cl.dk,     cl.k1,     cl.length, cl.offset};
    std::copy(k, k + 9, key);
}

const Subdivision& subdivisionOf(const Clothoid& cl) {
    thread_local Subdivision sub;
    double key[9];
    keyOf(cl, key);
    if (sub.valid && std::equal(key, key + 9, sub.key)) return sub;
    sub.valid = false;
    // Nodes at equal steps of turning (the curvature keeps its sign, so the
    // turning from the base grows with the distance): long pieces where the
    // curve is nearly straight, short ones where it is tight.
    const double a = cl.k0, b = 0.5 * cl.dk;
    // A curvature that changes sign (no spiral block has one) is split at
    // equal steps of the largest turning instead.
    const bool oneSide = cl.k0 * cl.curvatureAtEnd() >= 0.0;
    const double total = oneSide ? std::fabs(cl.turn(cl.length))
                                 : std::max(std::fabs(cl.k0), std::fabs(cl.k1)) * cl.length;
    const double pieces = std::ceil(total / kClosestPieceTurn);
    const int n =
        pieces < kMaxPieces ? std::max(kClosestMinPieces, static_cast<int>(pieces)) : kMaxPieces;
    sub.ts.resize(n + 1);
    sub.points.resize(n + 1);
    Vec local{};
    double previous = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double fraction = static_cast<double>(i) / n;
        double t = cl.length * fraction;
        if (i == n) {
            t = cl.length;
        } else if (oneSide && total > 0.0) {
            // |a t + b t^2| = fraction * total, the root from t = 0, written
            // without cancellation (a and b t turn the same way).
            const double c = (cl.turn(cl.length) < 0 ? -1.0 : 1.0) * fraction * total;
            const double root = std::sqrt(std::max(0.0, a * a + 4.0 * b * c));
            const double den = std::fabs(a) + root;
            if (den > 0.0) t = std::clamp(2.0 * std::fabs(c) / den, previous, cl.length);
        }
        // Each step integrates only its own piece.
        local = local + rotate(phaseIntegral(cl.k0, 0.5 * cl.dk, previous, t), cl.c, cl.s);
        previous = t;
        sub.ts[i] = t;
        sub.points[i] = cl.offset == 0.0 ? local : local - cl.offset * cl.leftNormal(t);
    }
    sub.tangents.resize(n + 1);
    sub.curvatures.resize(n + 1);
    sub.factors.resize(n + 1);
    for (int i = 0; i <= n; ++i) {
        sub.tangents[i] = cl.tangent(sub.ts[i]);
        sub.curvatures[i] = cl.curvature(sub.ts[i]);
        sub.factors[i] = cl.offsetFactor(sub.ts[i]);
    }
    sub.centres.resize(n);
    sub.radii.resize(n);
    for (int i = 0; i < n; ++i) {
        sub.centres[i] = 0.5 * (sub.points[i] + sub.points[i + 1]);
        const double arc = cl.offsetDistance(sub.ts[i + 1]) - cl.offsetDistance(sub.ts[i]);
        // Half the arc, grown by rounding of the nodes.
        sub.radii[i] =
            0.5 * std::fabs(arc) * (1.0 + 1e-12) + 1e-14 * (cl.length + std::fabs(cl.offset));
    }
    std::copy(key, key + 9, sub.key);
    sub.valid = true;
    return sub;
}

// The foot inside [t0, t1] where (P - q).T rises through zero (fa < 0 < fb):
// Newton from the false-position point, kept inside the bracket, until the
// step reaches the rounding of the function (the steps stop shrinking) or
// tolX.
// |v| by the plain root where its square is representable (several times
// cheaper than hypot, as exact to rounding).
double length(Vec v) {
    const double sq = v.x * v.x + v.y * v.y;
    return sq < 1e300 ? std::sqrt(sq) : norm(v);
}

double footInside(const PointContext& ctx, double t0, double t1, double fa, double fb, double tolX,
                  double& distance) {
    const Clothoid& cl = *ctx.cl;
    double lo = t0, hi = t1;
    double t = t0 + (t1 - t0) * (-fa / (fb - fa));
    double previous = std::numeric_limits<double>::infinity();
    for (int it = 0; it < 60; ++it) {
        const Vec pt = cl.localOffsetPoint(t);
        // At a foot the distance is stationary: its value at t is that of
        // the foot to far below rounding once the step is this small.
        distance = length(pt - ctx.q);
        const FunctionValue v = footAt(&ctx, t, pt);
        if (v.f == 0.0) return t;
        if (v.f < 0)
            lo = t;
        else
            hi = t;
        const double newton = v.f / v.df;
        if (v.df > 0.0 && std::fabs(newton) <= tolX) return t - newton;
        double next = t - newton;
        if (!(v.df > 0.0) || !(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const double step = std::fabs(next - t);
        if (step <= tolX || hi - lo <= tolX) return t;
        // Below a millionth of the piece a step that does not halve is
        // rounding noise: t is as good as it gets.
        if (step < 1e-6 * (t1 - t0) && step > 0.5 * previous) return t;
        previous = step;
        t = next;
    }
    return t;
}

}  // namespace

double closestParam(const Clothoid& cl, Vec q) {
    PointContext ctx{&cl, q - cl.base};
    const Subdivision& sub = subdivisionOf(cl);
    const size_t n = sub.ts.size() - 1;
    const Vec* points = sub.points.data();
    const Vec* centres = sub.centres.data();
    const double* radii = sub.radii.data();
    const Vec ql = ctx.q;
    auto squared = [](Vec v) { return v.x * v.x + v.y * v.y; };
    // Start from the nearer end; every local minimum inside is a foot.
    double best = 0.0, bestD = length(points[0] - ql);
    const double endD = length(points[n] - ql);
    if (endD < bestD) {
        best = cl.length;
        bestD = endD;
    }
    // The nearest node bounds the answer and prunes the pieces; it is no
    // answer itself.
    double boundSquared = bestD * bestD;
    for (size_t i = 1; i < n; ++i) boundSquared = std::min(boundSquared, squared(points[i] - ql));
    double bound = std::min(std::sqrt(boundSquared), bestD);
    auto node = [&](size_t i) {
        const Vec d = points[i] - ql;
        const Vec tg = sub.tangents[i];
        return FunctionValue{dot(d, tg), sub.factors[i] + sub.curvatures[i] * cross(tg, d)};
    };
    auto consider = [&](double t) {
        const double d = length(cl.localOffsetPoint(t) - ql);
        if (d < bestD) {
            bestD = d;
            best = t;
            bound = std::min(bound, d);
        }
    };
    const double tolX = 4 * kEps * cl.length + 1e-300;
    for (size_t i = 0; i < n; ++i) {
        // Only a piece whose circle comes within the bound can hold the answer.
        const double reach = radii[i] + bound;
        if (squared(centres[i] - ql) > reach * reach) continue;
        const FunctionValue a = node(i), b = node(i + 1);
        const double t0 = sub.ts[i], t1 = sub.ts[i + 1];
        if (a.f == 0.0) consider(t0);
        if (b.f == 0.0) consider(t1);
        if (a.f < 0 && b.f > 0) {
            // The distance falls, then grows: a minimum inside.
            double d = 0.0;
            const double t = footInside(ctx, t0, t1, a.f, b.f, tolX, d);
            if (d < bestD) {
                bestD = d;
                best = t;
                bound = std::min(bound, d);
            }
        } else if (a.f != 0.0 && b.f != 0.0 && !opposite(a.f, b.f) && opposite(a.df, b.df)) {
            // f turns back inside the piece: it may cross zero twice.
            const double te =
                refineExtremum(evaluated<PointContext, footAt>, &ctx, t0, t1, a.df, b.df, tolX);
            const double fe = evaluated<PointContext, footAt>(&ctx, te).f;
            if (opposite(fe, a.f)) {
                consider(refineRoot(evaluated<PointContext, footAt>, &ctx, t0, te, a.f, tolX));
                consider(refineRoot(evaluated<PointContext, footAt>, &ctx, te, t1, fe, tolX));
            }
        }
    }
    return best;
}

void normalParams(const Clothoid& cl, Vec q, std::vector<double>& out) {
    PointContext ctx{&cl, q - cl.base};
    // A foot is a root of (P - q).T; a touch at rounding level (q on the
    // evolute) still counts.
    geometricRoots<PointContext, footAt>(ctx, 1e-12 * scaleOf(cl, ctx.q), out);
}

void tangentParams(const Clothoid& cl, Vec q, std::vector<double>& out) {
    PointContext ctx{&cl, q - cl.base};
    geometricRoots<PointContext, tangentAt>(ctx, 1e-12 * scaleOf(cl, ctx.q), out);
}

void lineParams(const Clothoid& cl, Vec a, Vec d, std::vector<double>& out,
                std::vector<int>* touching) {
    out.clear();
    if (touching) touching->clear();
    const double dn = norm(d);
    if (!(dn > 0.0) || !std::isfinite(dn)) return;
    LineContext ctx{&cl, a - cl.base, (1.0 / dn) * d};
    // A line that misses the curve by less than this (relative to the
    // drawing's extent) touches it.
    const double touchTol = 1e-10 * scaleOf(cl, ctx.a);
    geometricRoots<LineContext, lineAt>(ctx, touchTol, out);
    if (touching) {
        for (double t : out) {
            const FunctionValue v = evaluated<LineContext, lineAt>(&ctx, t);
            // A root where the curve runs along the line within 1e-7 rad.
            touching->push_back(std::fabs(v.df) <= 1e-7 * cl.offsetFactor(t) ? 1 : 0);
        }
    }
}

void circleParams(const Clothoid& cl, Vec centre, double radius, std::vector<double>& out) {
    out.clear();
    if (!(radius > 0.0) || !std::isfinite(radius)) return;
    CircleContext ctx{&cl, centre - cl.base, radius};
    const double touchTol = 2.0 * radius * 1e-10 * (scaleOf(cl, ctx.centre) + radius);
    geometricRoots<CircleContext, circleAt>(ctx, touchTol, out);
}

void clothoidParams(const Clothoid& a, const Clothoid& b,
                    std::vector<std::pair<double, double>>& out) {
    out.clear();
    // Work relative to a's base point.
    const Vec shift = b.base - a.base;
    const int na = samplingPieces(a), nb = samplingPieces(b);
    std::vector<Vec> pa, pb;
    std::vector<double> ta, tb;
    offsetNodes(a, na, ta, pa);
    offsetNodes(b, nb, tb, pb);
    for (Vec& p : pb) p = shift + p;
    const double scale =
        a.length + b.length + std::fabs(a.offset) + std::fabs(b.offset) + norm(shift);
    struct Box {
        double x0, y0, x1, y1;
    };
    auto boxes = [&](const Clothoid& cl, const std::vector<Vec>& p, const std::vector<double>& t) {
        std::vector<Box> out;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            const double chord = norm(p[i + 1] - p[i]);
            const double turning = std::fabs(cl.turn(t[i + 1]) - cl.turn(t[i]));
            // The piece lies within its chord's box grown by its sagitta
            // (chord * turning / 8 for small turning), doubled for safety.
            const double grow = chord * (turning * 0.25 + 1e-6) + 1e-9 * scale;
            out.push_back({std::min(p[i].x, p[i + 1].x) - grow, std::min(p[i].y, p[i + 1].y) - grow,
                           std::max(p[i].x, p[i + 1].x) + grow,
                           std::max(p[i].y, p[i + 1].y) + grow});
        }
        return out;
    };
    const std::vector<Box> ba = boxes(a, pa, ta), bb = boxes(b, pb, tb);
    const double tolF = 1e-13 * scale;
    std::vector<std::pair<double, double>> found;
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            const Box& x = ba[i];
            const Box& y = bb[j];
            if (x.x1 < y.x0 || y.x1 < x.x0 || x.y1 < y.y0 || y.y1 < x.y0) continue;
            // Start from the crossing of the two chords (clamped), then Newton
            // on Pa(s) - Pb(t) = 0.
            const Vec da = pa[i + 1] - pa[i], db = pb[j + 1] - pb[j];
            double u = 0.5, w = 0.5;
            const double den = cross(da, db);
            if (den != 0.0) {
                const Vec r = pb[j] - pa[i];
                u = std::clamp(cross(r, db) / den, 0.0, 1.0);
                w = std::clamp(cross(r, da) / den, 0.0, 1.0);
            }
            double sa = ta[i] + u * (ta[i + 1] - ta[i]);
            double sb = tb[j] + w * (tb[j + 1] - tb[j]);
            bool ok = false;
            for (int it = 0; it < 60; ++it) {
                const Vec f = a.localOffsetPoint(sa) - (shift + b.localOffsetPoint(sb));
                if (norm(f) <= tolF) {
                    ok = true;
                    break;
                }
                const Vec ja = a.offsetFactor(sa) * a.tangent(sa);
                const Vec jb = -1.0 * (b.offsetFactor(sb) * b.tangent(sb));
                const double det = cross(ja, jb);
                if (det == 0.0) break;
                // Solve ja * x + jb * y = -f.
                const double dx = cross(-1.0 * f, jb) / det;
                const double dy = cross(ja, -1.0 * f) / det;
                sa += dx;
                sb += dy;
                // A crossing near this pair of pieces stays near them; an
                // iterate that runs off (nearly parallel curves) is dropped.
                if (!(sa >= ta[i] - 2 * (ta[i + 1] - ta[i]) &&
                      sa <= ta[i + 1] + 2 * (ta[i + 1] - ta[i])) ||
                    !(sb >= tb[j] - 2 * (tb[j + 1] - tb[j]) &&
                      sb <= tb[j + 1] + 2 * (tb[j + 1] - tb[j])))
                    break;
                if (std::fabs(dx) + std::fabs(dy) <= 4 * kEps * (a.length + b.length)) {
                    ok = norm(a.localOffsetPoint(sa) - (shift + b.localOffsetPoint(sb))) <=
                         1e-9 * scale;
                    break;
                }
            }
            if (!ok) continue;
            const double ea = 1e-9 * a.length, eb = 1e-9 * b.length;
            if (sa < -ea || sa > a.length + ea || sb < -eb || sb > b.length + eb) continue;
            sa = std::clamp(sa, 0.0, a.length);
            sb = std::clamp(sb, 0.0, b.length);
            // Where the curves run together (same tangent line, same
            // curvature) they overlap: no discrete crossing.
            const Vec ua = a.tangent(sa), ub = b.tangent(sb);
            if (std::fabs(cross(ua, ub)) <= 1e-9) {
                const double ka = a.curvature(sa) / a.offsetFactor(sa);
                const double kb =
                    b.curvature(sb) / b.offsetFactor(sb) * (dot(ua, ub) > 0 ? 1.0 : -1.0);
                if (std::fabs(ka - kb) <= 1e-9 * (std::fabs(ka) + std::fabs(kb)) + 1e-15) continue;
            }
            found.emplace_back(sa, sb);
        }
    }
    std::sort(found.begin(), found.end());
    for (const auto& f : found) {
        bool dup = false;
        for (const auto& g : out) {
            if (norm(a.localOffsetPoint(f.first) - a.localOffsetPoint(g.first)) <= 1e-8 * scale) {
                dup = true;
                break;
            }
        }
        if (!dup) out.push_back(f);
    }
}

// ---------------------------------------------------------------- fits

namespace {

double polarAngle(double x) {
    double c, s;
    fresnel(x, c, s);
    return std::atan2(s, c);
}

// d/dx of the polar angle atan2(S(x), C(x)).
double polarAngleSlope(double x) {
    double c, s, pc, ps;
    fresnel(x, c, s);
    fresnelPhase(x, pc, ps);
    return (c * ps - s * pc) / (c * c + s * s);
}

// The first x > 0 where the polar angle of the Cornu spiral stops growing.
double firstPolarMaximum() {
    static const double x = [] {
        double lo = 1.0, hi = 2.0;  // slope > 0 at 1, < 0 at 2
        for (int i = 0; i < 200 && hi - lo > 4 * kEps * hi; ++i) {
            const double mid = 0.5 * (lo + hi);
            if (polarAngleSlope(mid) > 0)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5 * (lo + hi);
    }();
    return x;
}

struct PolarContext {
    double target;
};

FunctionValue polarFunction(const void* p, double x) {
    const auto* c = static_cast<const PolarContext*>(p);
    return {polarAngle(x) - c->target, polarAngleSlope(x)};
}

}  // namespace

double maxStraightFitAngle() {
    return polarAngle(firstPolarMaximum());
}

bool fitFromStraight(Vec p1, Vec d, Vec p2, Clothoid& out) {
    const double dn = norm(d);
    if (!(dn > 0.0) || !std::isfinite(dn)) return false;
    const Vec u = (1.0 / dn) * d;
    const Vec z = p2 - p1;
    const double X = dot(z, u), Y = cross(u, z);
    const double rho = norm(z);
    if (!(rho > 0.0) || !std::isfinite(rho)) return false;
    const double phi = std::atan2(std::fabs(Y), X);
    // A target on the start line within rounding is a straight, not a spiral.
    if (phi <= 1e-12 || phi >= maxStraightFitAngle()) return false;
    const double xs = firstPolarMaximum();
    PolarContext ctx{phi};
    // f(0) = -phi < 0 < f(xs): a bracketed Newton on the monotone branch.
    const double x = refineRoot(polarFunction, &ctx, 0.0, xs, -phi, 4 * kEps * xs);
    double c, s;
    fresnel(x, c, s);
    const double A = rho / (std::sqrt(kPi) * std::hypot(c, s));
    const double len = A * std::sqrt(kPi) * x;
    const double k1 = len / (A * A);
    Clothoid cl;
    cl.base = p1;
    cl.c = u.x;
    cl.s = u.y;
    cl.k0 = 0.0;
    cl.length = len;
    cl.k1 = Y > 0 ? k1 : -k1;
    cl.dk = cl.k1 / len;
    if (!std::isfinite(cl.dk) || !(len > 0)) return false;
    out = cl;
    return true;
}

bool fitFromPointDirectionCurvature(Vec p1, Vec d, double k0, Vec p2, Clothoid& out) {
    if (k0 == 0.0) return fitFromStraight(p1, d, p2, out);
    const double dn = norm(d);
    if (!(dn > 0.0) || !std::isfinite(dn) || !std::isfinite(k0)) return false;
    const Vec u = (1.0 / dn) * d;
    const Vec z = p2 - p1;
    const Vec target{dot(z, u), cross(u, z)};
    const double rho = norm(z);
    if (!(rho > 0.0) || !std::isfinite(rho)) return false;
    // Start from the circular arc through both points tangent at p1: its
    // curvature kc; a clothoid with the same chord angle has about
    // k1 = 3 kc - 2 k0.
    const double phi = std::atan2(target.y, target.x);
    if (std::fabs(phi) > 0.95 * kPi) return false;
    const double kc = 2.0 * std::sin(phi) / rho;
    double len = std::fabs(phi) < 1e-8 ? rho : rho * phi / std::sin(phi);
    double rate = (3.0 * kc - 3.0 * k0) / len;
    auto residual = [&](double L, double r) { return phaseIntegral(k0, 0.5 * r, 0.0, L) - target; };
    Vec res = residual(len, rate);
    const double tol = 1e-14 * rho;
    bool converged = false;
    for (int it = 0; it < 100; ++it) {
        const double err = norm(res);
        if (err <= tol) {
            converged = true;
            break;
        }
        Vec m[3];
        phaseMoments(k0, 0.5 * rate, 0.0, len, m);
        const double th = (k0 + 0.5 * rate * len) * len;
        const Vec jl{std::cos(th), std::sin(th)};
        const Vec jr{-0.5 * m[2].y, 0.5 * m[2].x};
        const double det = cross(jl, jr);
        if (det == 0.0 || !std::isfinite(det)) break;
        const double dl = cross(-1.0 * res, jr) / det;
        const double dr = cross(jl, -1.0 * res) / det;
        // Damped step: halve until the residual falls and the length stays
        // positive.
        double lambda = 1.0;
        bool stepped = false;
        for (int h = 0; h < 40; ++h, lambda *= 0.5) {
            const double nl = len + lambda * dl;
            const double nr = rate + lambda * dr;
            if (!(nl > 0.0)) continue;
            if (std::fabs(k0) * nl + 0.5 * std::fabs(nr) * nl * nl > kMaxFitTurning) continue;
            const Vec nres = residual(nl, nr);
            if (norm(nres) < err) {
                len = nl;
                rate = nr;
                res = nres;
                stepped = true;
                break;
            }
        }
        if (!stepped) {
            converged = err <= 1e-11 * rho;
            break;
        }
    }
    if (!converged) return false;
    double k1 = k0 + rate * len;
    // A spiral that ends in a straight solves to an end curvature of either
    // sign at rounding level. It is taken as straight when that moves the
    // end by less than the inputs can tell (the solution's accuracy and a
    // few units of the coordinates' last place), and also when the
    // curvature would cross zero just before p2 and the straight end still
    // meets p2 as closely as a solution must.
    const double coordinates =
        std::max({std::fabs(p1.x), std::fabs(p1.y), std::fabs(p2.x), std::fabs(p2.y)});
    const double unresolved = 1e-13 * rho + 4.0 * kEps * coordinates;
    const double endShift = std::fabs(k1) * len * len / 6.0;
    if (k1 != 0.0 && (k0 * k1 < 0.0 || endShift <= unresolved)) {
        const double straightRate = -k0 / len;
        if (norm(residual(len, straightRate)) <= std::max(1e-11 * rho, unresolved)) {
            rate = straightRate;
            k1 = 0.0;
        }
    }
    if (k0 * k1 < 0.0) return false;  // would turn the other way before p2
    Clothoid cl;
    cl.base = p1;
    cl.c = u.x;
    cl.s = u.y;
    cl.k0 = k0;
    cl.dk = rate;
    cl.k1 = k1;
    cl.length = len;
    out = cl;
    return true;
}

bool fitEndpointsRadii(Vec p1, Vec p2, double r0, double r1, int side, double lengthGuess,
                       Clothoid& out) {
    const Vec z = p2 - p1;
    const double chordTarget = norm(z);
    if (!(chordTarget > 0.0) || !std::isfinite(chordTarget)) return false;
    if (!std::isfinite(r0) || !std::isfinite(r1) || r0 == 0.0 || r1 == 0.0) return false;
    const double sgn = side > 0 ? -1.0 : 1.0;  // right turning: negative left curvature
    const double k0 = std::fabs(r0) >= kInfiniteRadius ? 0.0 : sgn / std::fabs(r0);
    const double k1 = std::fabs(r1) >= kInfiniteRadius ? 0.0 : sgn / std::fabs(r1);
    auto endOf = [&](double L) { return phaseIntegral(k0, 0.5 * (k1 - k0) / L, 0.0, L); };
    auto f = [&](double L) { return norm(endOf(L)) - chordTarget; };
    double len = chordTarget;
    if (k0 != 0.0 || k1 != 0.0) {
        // The chord grows with the length until the piece has turned half a
        // turn; the root lies between the chord itself and that length.
        double lo = chordTarget;
        double hi = 2.0 * kPi / (std::fabs(k0) + std::fabs(k1));
        if (hi <= lo) return false;
        double flo = f(lo), fhi = f(hi);
        if (flo > 0 || fhi < 0) return false;
        if (lengthGuess > lo && lengthGuess < hi && std::isfinite(lengthGuess)) {
            const double fg = f(lengthGuess);
            if (fg == 0.0) {
                lo = hi = lengthGuess;
            } else if (fg < 0) {
                lo = lengthGuess;
                flo = fg;
            } else {
                hi = lengthGuess;
                fhi = fg;
            }
        }
        // Illinois false position inside the bracket.
        int last = 0;
        len = 0.5 * (lo + hi);
        for (int it = 0; it < 200 && hi - lo > 4 * kEps * hi; ++it) {
            len = (flo * hi - fhi * lo) / (flo - fhi);
            if (!(len > lo && len < hi)) len = 0.5 * (lo + hi);
            const double fl = f(len);
            if (fl == 0.0) break;
            if (fl < 0) {
                lo = len;
                flo = fl;
                if (last == -1) fhi *= 0.5;
                last = -1;
            } else {
                hi = len;
                fhi = fl;
                if (last == 1) flo *= 0.5;
                last = 1;
            }
            if (std::fabs(fl) <= 1e-15 * chordTarget) break;
        }
        if (lo == hi) len = lo;
    }
    const Vec e = endOf(len);
    const double ne = norm(e);
    if (!(ne > 0.0)) return false;
    // Start direction: the chord direction turned back by the chord's angle
    // in the piece's own frame.
    const Vec cu = (1.0 / chordTarget) * z;
    const Vec eu = (1.0 / ne) * e;
    const Vec dir = rotate(cu, eu.x, -eu.y);
    Clothoid cl;
    cl.base = p1;
    const double dn = norm(dir);
    cl.c = dir.x / dn;
    cl.s = dir.y / dn;
    cl.k0 = k0;
    cl.dk = (k1 - k0) / len;
    cl.k1 = k1;
    cl.length = len;
    out = cl;
    return true;
}

}  // namespace tqclothoid
