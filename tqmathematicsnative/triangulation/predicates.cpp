/*
 * Decides on which side of a line or circle a point falls, with a sign that rounding cannot turn.
 * Each of the two public tests first evaluates its determinant in plain doubles and returns that
 * when an error bound settles the sign. Otherwise the determinant is rebuilt from the original
 * coordinates as an expansion, a sum of non-overlapping doubles kept smallest first, and reduced
 * to one signed number. An empty expansion means zero. Exactness holds barring overflow and
 * underflow.
 */
#include "tqmathematicsnative/predicates.h"

#include <cmath>
#include <vector>

namespace tqn {
namespace {

// Machine epsilon in Shewchuk's sense: half an ulp of 1.
constexpr double kEpsilon = 0x1p-53;
// Stage-A error bounds of the two determinants (Shewchuk 1997, section 4).
constexpr double kOrientBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kIncircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

using Expansion = std::vector<double>;

// Exact sum a + b = s + e.
inline void twoSum(double a, double b, double& s, double& e) {
    // Works whichever operand is larger, but relies on this exact evaluation order: algebraically
    // e is zero, so reassociating the arithmetic would lose it. With a = 1 and b = 2^-60, s is 1
    // and e is 2^-60.
    s = a + b;
    double bv = s - a;
    double av = s - bv;
    e = (a - av) + (b - bv);
}

// Exact product a * b = p + e; the fused multiply-add gives the rounding error.
inline void twoProduct(double a, double b, double& p, double& e) {
    p = a * b;
    e = std::fma(a, b, -p);
}

// Exact difference a - b as a two-component expansion.
Expansion diff(double a, double b) {
    double s, e;
    twoSum(a, -b, s, e);
    Expansion r;
    // The rounding error goes in first to keep smallest-first order; equal inputs leave the
    // expansion empty.
    if (e != 0) r.push_back(e);
    if (s != 0) r.push_back(s);
    return r;
}

// e + b, zero components dropped (Shewchuk's grow-expansion).
Expansion grow(const Expansion& e, double b) {
    Expansion h;
    h.reserve(e.size() + 1);
    double q = b;
    for (double ei : e) {
        double s, err;
        twoSum(q, ei, s, err);
        if (err != 0) h.push_back(err);
        q = s;
    }
    // A total of zero is kept as one component, so growing {-3} by 3 gives {0}, not an empty list.
    if (q != 0 || h.empty()) h.push_back(q);
    return h;
}

Expansion sum(const Expansion& e, const Expansion& f) {
    Expansion h = e;
    for (double fi : f) h = grow(h, fi);
    return h;
}

// e * b, zero components dropped (Shewchuk's scale-expansion).
Expansion scale(const Expansion& e, double b) {
    Expansion h;
    if (e.empty() || b == 0) return h;
    h.reserve(2 * e.size());
    double q, hh;
    twoProduct(e[0], b, q, hh);
    if (hh != 0) h.push_back(hh);
    for (size_t i = 1; i < e.size(); ++i) {
        double p1, p0;
        twoProduct(e[i], b, p1, p0);
        double s, err;
        // The carry takes in the low half of the product before the high half, so the errors come
        // out in increasing order.
        twoSum(q, p0, s, err);
        if (err != 0) h.push_back(err);
        twoSum(p1, s, q, err);
        if (err != 0) h.push_back(err);
    }
    if (q != 0) h.push_back(q);
    return h;
}

Expansion mul(const Expansion& e, const Expansion& f) {
    Expansion r;
    for (double fi : f) r = sum(r, scale(e, fi));
    return r;
}

Expansion neg(Expansion e) {
    for (double& x : e) x = -x;
    return e;
}

// The sign of an expansion is the sign of its largest (last non-zero) component.
double estimate(const Expansion& e) {
    double s = 0;
    for (double x : e) s += x;
    // The sign is read from the components because the rounded sum s is only approximate; the
    // floor of 1e-300 keeps a non-zero result from becoming 0.
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (*it != 0) return (*it > 0 ? 1.0 : -1.0) * std::max(std::fabs(s), 1e-300);
    return 0;
}

double orientExact(const double* a, const double* b, const double* c) {
    Expansion acx = diff(a[0], c[0]), acy = diff(a[1], c[1]);
    Expansion bcx = diff(b[0], c[0]), bcy = diff(b[1], c[1]);
    return estimate(sum(mul(acx, bcy), neg(mul(acy, bcx))));
}

double incircleExact(const double* a, const double* b, const double* c, const double* d) {
    Expansion adx = diff(a[0], d[0]), ady = diff(a[1], d[1]);
    Expansion bdx = diff(b[0], d[0]), bdy = diff(b[1], d[1]);
    Expansion cdx = diff(c[0], d[0]), cdy = diff(c[1], d[1]);
    Expansion alift = sum(mul(adx, adx), mul(ady, ady));
    Expansion blift = sum(mul(bdx, bdx), mul(bdy, bdy));
    Expansion clift = sum(mul(cdx, cdx), mul(cdy, cdy));
    Expansion bc = sum(mul(bdx, cdy), neg(mul(cdx, bdy)));
    Expansion ca = sum(mul(cdx, ady), neg(mul(adx, cdy)));
    Expansion ab = sum(mul(adx, bdy), neg(mul(bdx, ady)));
    return estimate(sum(sum(mul(alift, bc), mul(blift, ca)), mul(clift, ab)));
}

}  // namespace

// Positive when a, b, c turn counter-clockwise: (0,0), (1,0), (0,1) gives 0 - (-1) = 1. Products
// of opposite sign, or a zero one, cannot cancel, so those cases return without the bound.
double orient2d(const double* a, const double* b, const double* c) {
    double detleft = (a[0] - c[0]) * (b[1] - c[1]);
    double detright = (a[1] - c[1]) * (b[0] - c[0]);
    double det = detleft - detright;
    double detsum;
    if (detleft > 0) {
        if (detright <= 0) return det;
        detsum = detleft + detright;
    } else if (detleft < 0) {
        if (detright >= 0) return det;
        detsum = -detleft - detright;
    } else {
        return det;
    }
    if (std::fabs(det) >= kOrientBound * detsum) return det;
    return orientExact(a, b, c);
}

// Positive when d is inside the circle, provided a, b, c run counter-clockwise; the opposite order
// flips the sign. For (1,0), (0,1), (-1,0) and d at the origin, det is 2.
double incircle(const double* a, const double* b, const double* c, const double* d) {
    double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
    double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
    double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    double alift = adx * adx + ady * ady;
    double cdxady = cdx * ady, adxcdy = adx * cdy;
    double blift = bdx * bdx + bdy * bdy;
    double adxbdy = adx * bdy, bdxady = bdx * ady;
    double clift = cdx * cdx + cdy * cdy;
    double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                       (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                       (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    // Strict, so a zero permanent goes on to the exact test.
    if (std::fabs(det) > kIncircleBound * permanent) return det;
    return incircleExact(a, b, c, d);
}

}  // namespace tqn
