/*
 * Evaluates a clothoid-arc-clothoid transition between two straight legs. A corner is first turned
 * into a left-turning frame with a positive deflection, so the later geometry needs one case only
 * and the side comes back through the frame's inside normal. Tangent offsets are worked out for
 * radius 1 and scaled by the real radius, then checked against the legs and expanded into world
 * points and spiral records. The clothoid integrals underlie both this chain and the separate
 * inversion of the arc's shift. Nothing is kept between calls, and failures come back as codes or
 * false.
 */
#include "tqmathematicsnative/tqnativebiclothoid_core.h"

#include <algorithm>
#include <numbers>

#include "tqmathematicsnative/clothoidcore.h"
#include "tqmathematicsnative/tqnativebiclothoid.h"

namespace tqbiclothoid {

namespace {

constexpr double kPi = std::numbers::pi;
// Below this turning the power series of the clothoid integrals loses at most
// a few ulps (largest term about 4^4/4! against a sum near 1); above it the
// Fresnel integrals of the clothoid core are used (their continued fraction
// is accurate there, and the division by t loses nothing).
constexpr double kSeriesTauLimit = 4.0;
constexpr double kEps = 1e-16;
constexpr int kMaxTerms = 200;

}  // namespace

// Works on |tau| and restores the sign at the end: the cosine integral is even in tau, the sine
// integral odd. The switch follows the powers of i, which cycle through +f, +g, -f, -g.
void clothoidUnit(double tau, double& f, double& g) {
    const double at = std::fabs(tau);
    if (at <= kSeriesTauLimit) {
        // integral_0^1 e^{i tau u^2} du = sum (i tau)^m / (m! (2m+1))
        double term = 1.0;
        double sf = 0.0, sg = 0.0;
        for (int m = 0; m < kMaxTerms; ++m) {
            if (m > 0) term *= at / m;
            const double v = term / (2 * m + 1);
            switch (m % 4) {
                case 0:
                    sf += v;
                    break;
                case 1:
                    sg += v;
                    break;
                case 2:
                    sf -= v;
                    break;
                default:
                    sg -= v;
                    break;
            }
            // With at <= 4 the terms may grow at first but stay far above this cutoff until the
            // factorial wins. For tau = 0 the second term is zero, so the loop ends with f = 1, g
            // = 0.
            if (v < kEps * 1e-2) break;
        }
        f = sf;
        g = sg;
    } else {
        // Substituting w = t u turns tau u^2 into (pi/2) w^2, the Fresnel form, and leaves a
        // factor 1/t. For tau = 2 pi, t is 2.
        const double t = std::sqrt(2.0 * at / kPi);
        double c = 0.0, s = 0.0;
        tqclothoid::fresnel(t, c, s);
        f = c / t;
        g = s / t;
    }
    if (tau < 0) g = -g;
}

int makeCorner(Vec2 p1, Vec2 p2, Vec2 p3, Corner& c) {
    for (double v : {p1.x, p1.y, p2.x, p2.y, p3.x, p3.y})
        if (!isFinite(v)) return TQ_BICLOTHOID_BAD_INPUT;
    const Vec2 a = p2 - p1;
    const Vec2 b = p3 - p2;
    c.len1 = norm(a);
    c.len2 = norm(b);
    // The negated comparisons also reject NaN, and finite points far apart can still overflow to
    // an infinite length.
    if (!(c.len1 > 0.0) || !(c.len2 > 0.0) || !isFinite(c.len1) || !isFinite(c.len2))
        return TQ_BICLOTHOID_BAD_INPUT;
    c.vertex = p2;
    c.d1 = (1.0 / c.len1) * a;
    c.d2 = (1.0 / c.len2) * b;
    const double theta = std::atan2(cross(c.d1, c.d2), dot(c.d1, c.d2));
    c.phi = std::fabs(theta);
    // Near 0 or pi the tangents are almost parallel, and unitOffsets divides by sin(phi).
    if (c.phi < kMinDeflection || c.phi > kPi - kMinDeflection) return TQ_BICLOTHOID_BAD_INPUT;
    c.sigma = theta > 0 ? 1 : -1;
    c.inside = static_cast<double>(c.sigma) * leftNormal(c.d1);
    return TQ_BICLOTHOID_OK;
}

void unitOffsets(double phi, double lambda1, double lambda2, double& t1, double& t2) {
    const double tau1 = lambda1 / 2.0;
    const double tau2 = lambda2 / 2.0;
    const double alpha = std::max(0.0, phi - tau1 - tau2);
    double f1, g1, f2, g2;
    clothoidUnit(tau1, f1, g1);
    clothoidUnit(tau2, f2, g2);
    // Start at the origin heading along x; first clothoid, arc (as its chord),
    // then the second clothoid laid back from the far end.
    const Vec2 e1{lambda1 * f1, lambda1 * g1};
    const Vec2 a2 = e1 + 2.0 * std::sin(alpha / 2.0) * polar(tau1 + alpha / 2.0);
    const double cp = std::cos(phi), sp = std::sin(phi);
    // Seen from its far end the second clothoid is a mirrored first one, so its displacement in
    // the end's frame is (lambda2 f2, -lambda2 g2); the next line rotates that by phi.
    const double bx = lambda2 * f2, by = -lambda2 * g2;
    const Vec2 f0 = a2 + Vec2{bx * cp - by * sp, bx * sp + by * cp};
    // The end equals t1 (1, 0) + t2 (cos phi, sin phi), so y gives t2 and then x gives t1. For phi
    // = pi/2 without clothoids the arc ends at (1, 1) and both offsets are 1.
    t2 = f0.y / sp;
    t1 = f0.x - t2 * cp;
}

int transitionByRatios(const Corner& c, double lambda1, double lambda2, double r, Transition& t) {
    if (!isFinite(lambda1) || !isFinite(lambda2) || !isFinite(r) || lambda1 < 0.0 ||
        lambda2 < 0.0 || !(r > 0.0))
        return TQ_BICLOTHOID_BAD_INPUT;
    const double alpha = c.phi - (lambda1 + lambda2) / 2.0;
    // Each clothoid turns by half its ratio, so a tiny negative remainder is rounding and is
    // clamped to zero below.
    if (alpha < -kAngleSlack) return TQ_BICLOTHOID_NO_SOLUTION;
    double u1 = 0.0, u2 = 0.0;
    unitOffsets(c.phi, lambda1, lambda2, u1, u2);
    t.r = r;
    t.l1 = lambda1 * r;
    t.l2 = lambda2 * r;
    t.alpha = std::max(0.0, alpha);
    t.t1 = u1 * r;
    t.t2 = u2 * r;
    if (!isFinite(t.t1) || !isFinite(t.t2) || !isFinite(t.l1) || !isFinite(t.l2))
        return TQ_BICLOTHOID_TANGENT_TOO_SHORT;
    return TQ_BICLOTHOID_OK;
}

int checkFits(const Corner& c, const Transition& t) {
    const double s1 = kSegmentSlack * c.len1;
    const double s2 = kSegmentSlack * c.len2;
    // Written as a negated range test so that a NaN offset fails too.
    if (!(t.t1 >= -s1 && t.t1 <= c.len1 + s1)) return TQ_BICLOTHOID_TANGENT_TOO_SHORT;
    if (!(t.t2 >= -s2 && t.t2 <= c.len2 + s2)) return TQ_BICLOTHOID_TANGENT_TOO_SHORT;
    return TQ_BICLOTHOID_OK;
}

TransitionPoints transitionPoints(const Corner& c, const Transition& t) {
    const double tau1 = t.r > 0 ? t.l1 / (2.0 * t.r) : 0.0;
    double f1, g1;
    clothoidUnit(tau1, f1, g1);
    const Vec2 start{-t.t1, 0.0};
    const Vec2 e1 = start + Vec2{t.l1 * f1, t.l1 * g1};
    const Vec2 a2 = e1 + 2.0 * t.r * std::sin(t.alpha / 2.0) * polar(tau1 + t.alpha / 2.0);
    const Vec2 centre = e1 + t.r * leftNormal(polar(tau1));
    TransitionPoints p;
    p.start = c.toWorld(start);
    p.t1 = c.toWorld(e1);
    p.t2 = c.toWorld(a2);
    // Measured from the vertex along the second tangent, not chained through the second clothoid,
    // so the end stays on that line.
    p.end = c.vertex + t.t2 * c.d2;
    p.centre = c.toWorld(centre);
    p.heading1 = tau1;
    p.heading2 = tau1 + t.alpha;
    return p;
}

void writeSpirals(const Corner& c, const Transition& t, const TransitionPoints& pts,
                  double* const* s1, double* const* s2) {
    const Vec2 dir2 = c.dirToWorld(pts.heading2);
    // Slot order in both records: start radius, end radius, length, start point, unit heading
    // there.
    const double first[7] = {
        c.signedRadius(kInfiniteRadius), t.r, t.l1, pts.start.x, pts.start.y, c.d1.x, c.d1.y};
    const double second[7] = {
        c.signedRadius(t.r), kInfiniteRadius, t.l2, pts.t2.x, pts.t2.y, dir2.x, dir2.y};
    for (int i = 0; i < 7; ++i) {
        *s1[i] = first[i];
        *s2[i] = second[i];
    }
}

OnTangent onFirstTangent(const Corner& c, Vec2 p) {
    const Vec2 w = p - c.vertex;
    return {-dot(w, c.d1), std::fabs(cross(c.d1, w))};
}

OnTangent onSecondTangent(const Corner& c, Vec2 p) {
    const Vec2 w = p - c.vertex;
    return {dot(w, c.d2), std::fabs(cross(c.d2, w))};
}

double cornerScale(const Corner& c) {
    return std::max({c.len1, c.len2, std::fabs(c.vertex.x), std::fabs(c.vertex.y)});
}

double shiftUnit(double tau) {
    double f, g;
    clothoidUnit(tau, f, g);
    const double h = std::sin(tau / 2.0);
    // 1 - cos(tau) is taken as 2 sin^2(tau/2), which avoids cancellation at small tau.
    return 2.0 * tau * g - 2.0 * h * h;
}

bool solveShift(double q, double tauMax, double& tau) {
    if (!isFinite(q) || q < 0.0 || !(tauMax > 0.0)) return false;
    if (q == 0.0) {
        tau = 0.0;
        return true;
    }
    // shiftUnit rises on (0, pi], so its value at tauMax bounds the reachable q as long as tauMax
    // stays in that range.
    const double qMax = shiftUnit(tauMax);
    if (q > qMax) {
        // Within rounding of the end of the range the end itself is the answer.
        if (q - qMax > 1e-14 * qMax) return false;
        tau = tauMax;
        return true;
    }
    double lo = 0.0, hi = tauMax;
    // For q = 0.06 the first guess is sqrt(0.36) = 0.6.
    double x = std::min(std::sqrt(6.0 * q), tauMax);  // P ~ tau^2 / 6 near 0
    for (int it = 0; it < 200; ++it) {
        const double v = shiftUnit(x) - q;
        if (v == 0.0) break;
        if (v > 0)
            hi = x;
        else
            lo = x;
        double f, g;
        clothoidUnit(x, f, g);
        // g is the derivative of the shift, so this is a Newton step; one that leaves the bracket
        // is replaced by bisection.
        double next = g > 0 ? x - v / g : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const double step = std::fabs(next - x);
        x = next;
        if (step <= 4e-16 * x || hi - lo <= 4e-16 * hi) break;
    }
    tau = x;
    // The loop can also end by running out of steps, so the residual decides success; the absolute
    // term keeps tiny q from failing on rounding.
    return std::fabs(shiftUnit(x) - q) <= 1e-13 * std::max(q, 1e-300) + 1e-15;
}

Transition unreverse(const Transition& t) {
    Transition r = t;
    r.t1 = t.t2;
    r.t2 = t.t1;
    r.l1 = t.l2;
    r.l2 = t.l1;
    return r;
}

}  // namespace tqbiclothoid
