// Services of the external and internal circle-circle transitions and of the
// spiral-arc-spiral transitions: admissible radii of the intermediate circle,
// rings of centre distances, clothoid lengths and their tables.
//
// Every clothoid of these figures is an egg transition (or leaves a straight)
// turning less than half a revolution; between radii a and b it reaches a gap
// (shift) up to the widest one of that turning. An intermediate circle of
// radius R can be joined to a given circle of radius Ri when its centre lies
// within |R - Ri| of the circle's centre and farther than |R - Ri| less that
// widest gap; the admissible radii are where such centres exist, found as
// the positive part of a continuous margin function (sampled, each change of
// sign bisected to the last bit). Lengths are solved by the chain engine of
// the transitions (placement about the first circle's centre).
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "tqmathematicsnative/tqnativeservice_core.h"
#include "tqmathematicsnative/tqnativetransitions_core.h"

namespace {

using tqclothoid::kInfiniteRadius;
using tqclothoid::Vec;

constexpr double kPi = std::numbers::pi;
// Samples of a margin function over one range of radii: the margins are
// smooth and change sign at most a few times, so this separates every part
// of the admissible set that is not vanishingly thin.
constexpr int kMarginSamples = 600;
// Bisection steps on a bracket of the margin: 200 exhaust double precision.
constexpr int kBisectionSteps = 200;
// Samples of the length parameter of the chain solver (as the transition
// routines use).
constexpr int kChainSamples = 400;
// The table of the lengths-by-radius services.
constexpr int kTableRows = 11;
constexpr int kTableColumns = 7;

bool straight(double r) {
    return !(r < kInfiniteRadius);
}

// The widest gap of a clothoid between radii a and b (magnitudes, 1e20 a
// straight) turning by half a revolution; 0 where no clothoid joins them.
double widestGap(double a, double b) {
    if (!(a > 0.0) || !(b > 0.0) || a == b || (straight(a) && straight(b))) return 0.0;
    const double ka = straight(a) ? 0.0 : 1.0 / a, kb = straight(b) ? 0.0 : 1.0 / b;
    double w = 0.0;
    if (!tqconstr::shiftOf(a, b, 2.0 * kPi / (ka + kb), w)) return 0.0;
    return std::max(w, 0.0);
}

struct Interval {
    double lo = 0, hi = 0;
};

// The open parts of [lo, hi] where margin > 0 (a NaN counts as not).
void positiveParts(const std::function<double(double)>& margin, double lo, double hi,
                   std::vector<Interval>& out) {
    const int n = kMarginSamples;
    std::vector<double> ts(n + 1), ms(n + 1);
    for (int i = 0; i <= n; ++i) {
        ts[i] = i == n ? hi : lo + (hi - lo) * i / n;
        ms[i] = margin(ts[i]);
    }
    auto inside = [](double m) { return m > 0.0; };
    auto boundary = [&](double a, double b, bool aInside) {
        for (int k = 0; k < kBisectionSteps; ++k) {
            const double mid = 0.5 * (a + b);
            if (mid <= a || mid >= b) break;
            (inside(margin(mid)) == aInside ? a : b) = mid;
        }
        return 0.5 * (a + b);
    };
    bool in = inside(ms[0]);
    double start = lo;
    for (int i = 1; i <= n; ++i) {
        const bool now = inside(ms[i]);
        if (now == in) continue;
        const double t = boundary(ts[i - 1], ts[i], in);
        if (now)
            start = t;
        else
            out.push_back({start, t});
        in = now;
    }
    if (in) out.push_back({start, hi});
}

// Parts over the radii above r0 (up to the straight), sampled in curvature.
void positivePartsAbove(const std::function<double(double)>& marginOfRadius, double r0,
                        std::vector<Interval>& out) {
    std::vector<Interval> ks;
    positiveParts([&](double k) { return marginOfRadius(k > 0.0 ? 1.0 / k : kInfiniteRadius); },
                  0.0, 1.0 / r0, ks);
    for (auto it = ks.rbegin(); it != ks.rend(); ++it)
        out.push_back({1.0 / it->hi, it->lo > 0.0 ? 1.0 / it->lo : kInfiniteRadius});
}

// ---- two circles, an intermediate circle of radius R ---------------------------

struct CirclePair {
    Vec o1, o2;
    double r1 = 0, r2 = 0, d = 0;
};

int readPair(double* x1, double* y1, double* r1, double* x2, double* y2, double* r2,
             CirclePair& c) {
    if (!tqconstr::finite({*x1, *y1, *r1, *x2, *y2, *r2})) return TQ_CONSTR_BAD_ARGUMENT;
    if (!(*r1 > 0.0) || !(*r2 > 0.0)) return TQ_CONSTR_BAD_ARGUMENT;
    c.o1 = {*x1, *y1};
    c.o2 = {*x2, *y2};
    c.r1 = *r1;
    c.r2 = *r2;
    c.d = tqclothoid::norm(c.o2 - c.o1);
    return TQ_CONSTR_OK;
}

// Positive where an intermediate circle of radius R (0 and 1e20 as limits)
// can be joined to circles of radii r1, r2 whose centres lie d apart: its
// centre within |R - ri| of each centre and beyond that less the widest gap.
double pairMargin(double r1, double r2, double d, double R) {
    const bool atInfinity = straight(R);
    const double w1 = R > 0.0 ? widestGap(R, r1) : 0.0;
    const double w2 = R > 0.0 ? widestGap(R, r2) : 0.0;
    double sum, diff;  // |R - r1| + |R - r2| and |R - r1| - |R - r2|
    if (R >= std::max(r1, r2)) {
        sum = atInfinity ? HUGE_VAL : 2.0 * R - r1 - r2;
        diff = r2 - r1;
    } else if (R <= std::min(r1, r2)) {
        sum = r1 + r2 - 2.0 * R;
        diff = r1 - r2;
    } else {
        sum = std::fabs(r1 - r2);
        diff = std::fabs(R - r1) - std::fabs(R - r2);
    }
    return std::min({sum - d, d - diff + w1, d + diff + w2});
}

bool externalPair(const CirclePair& c) {
    return c.d > std::fabs(c.r1 - c.r2);
}
bool internalPair(const CirclePair& c) {
    return c.d < std::fabs(c.r1 - c.r2);
}
// The intermediate radius of the family: flatter than both circles
// (external) or between them (internal).
bool familyRadius(const CirclePair& c, bool external, double r) {
    const double lo = std::min(c.r1, c.r2), hi = std::max(c.r1, c.r2);
    return external ? r > hi : (r > lo && r < hi);
}

// The parts of the admissible radii sharper than both circles, between
// them and flatter than both, in increasing order.
void admissibleRadii(const CirclePair& c, std::vector<Interval>& out) {
    const double lo = std::min(c.r1, c.r2), hi = std::max(c.r1, c.r2);
    auto margin = [&](double R) { return pairMargin(c.r1, c.r2, c.d, R); };
    positiveParts(margin, 0.0, lo, out);
    if (hi > lo) positiveParts(margin, lo, hi, out);
    positivePartsAbove(margin, hi, out);
}

// The transition of the family joining the pair through an intermediate
// curvature: the chain for the parameter p, solved on [0, pHi]; the shortest
// placed solution with a positive parameter.
bool shortestChain(const CirclePair& c, const tqtransition::ChainOf& chainOf, double pHi,
                   std::vector<tqclothoid::Clothoid>& best) {
    tqtransition::Circle c1{c.o1, c.r1}, c2{c.o2, c.r2};
    std::vector<std::vector<tqclothoid::Clothoid>> sols;
    tqtransition::solveCircleCircle(c1, c2, -1, chainOf, 0.0, pHi, kChainSamples, sols);
    bool found = false;
    for (auto& s : sols) {
        if (s.empty() || !(s.front().length > 0.0) || !(s.back().length > 0.0)) continue;
        if (!found || tqtransition::totalLength(s) < tqtransition::totalLength(best)) {
            best = s;
            found = true;
        }
    }
    return found;
}

// The length of a clothoid between curvatures of magnitudes ka, kb that turns
// by half a revolution.
double halfTurnLength(double ka, double kb) {
    return 2.0 * kPi / (ka + kb);
}

// The gap of the clothoid of length len between radii a and b.
double gapOf(double a, double b, double len) {
    double g = 0.0;
    return tqconstr::shiftOf(a, b, len, g) ? g : 0.0;
}

// AF03's six numbers for the junction radius v: in length, out length, the
// common parameter A, the two gaps, the total length.
int equalParameter(const CirclePair& c, bool external, double v, double out[6]) {
    if (!(external ? externalPair(c) : internalPair(c)) || !familyRadius(c, external, v))
        return TQ_CONSTR_NO_SOLUTION;
    // Clockwise on the first circle: left-positive curvatures are negative.
    const double k1 = 1.0 / c.r1, k2 = 1.0 / c.r2, kj = 1.0 / v;
    const double dk1 = std::fabs(k1 - kj), dk2 = std::fabs(kj - k2);
    const double aMax =
        std::sqrt(std::min(halfTurnLength(k1, kj) / dk1, halfTurnLength(kj, k2) / dk2));
    std::vector<tqclothoid::Clothoid> best;
    const bool found = shortestChain(
        c,
        [&](double a, std::vector<tqtransition::Piece>& chain) {
            chain = {{a * a * dk1, -k1, -kj}, {a * a * dk2, -kj, -k2}};
            return true;
        },
        aMax, best);
    if (!found || best.size() != 2) return TQ_CONSTR_NO_SOLUTION;
    const double l1 = best[0].length, l2 = best[1].length;
    out[0] = l1;
    out[1] = l2;
    out[2] = std::sqrt(l1 / dk1);
    out[3] = gapOf(c.r1, v, l1);
    out[4] = gapOf(v, c.r2, l2);
    out[5] = l1 + l2;
    return TQ_CONSTR_OK;
}

int radiusService(double** a, bool external) {
    CirclePair c;
    if (const int rc = readPair(a[0], a[1], a[2], a[3], a[4], a[5], c)) return rc;
    double lo = 0, hi = 0;
    if (external) {
        if (!externalPair(c)) return TQ_CONSTR_NO_SOLUTION;
        // Any intermediate circle around both reaches them with short
        // clothoids, down to the one touching both.
        lo = 0.5 * (c.d + c.r1 + c.r2);
        hi = kInfiniteRadius;
    } else {
        if (!internalPair(c)) return TQ_CONSTR_NO_SOLUTION;
        std::vector<Interval> parts;
        positiveParts([&](double R) { return pairMargin(c.r1, c.r2, c.d, R); },
                      std::min(c.r1, c.r2), std::max(c.r1, c.r2), parts);
        if (parts.empty()) return TQ_CONSTR_NO_SOLUTION;
        const Interval* widest = &parts.front();
        for (const auto& p : parts)
            if (p.hi - p.lo > widest->hi - widest->lo) widest = &p;
        lo = widest->lo;
        hi = widest->hi;
    }
    *a[6] = lo;
    *a[7] = hi;
    return TQ_CONSTR_OK;
}

int distanceService(double* pa, double* pb, double* pc, double* s1, double* s2, bool external) {
    const double a = *pa, b = *pb, c = *pc;
    if (!tqconstr::finite({a, b, c}) || !(a > 0.0) || !(b > 0.0) || !(c > 0.0))
        return TQ_CONSTR_BAD_ARGUMENT;
    const double lo = std::min(a, b), hi = std::max(a, b);
    if (external ? !(c > hi) : !(c > lo && c < hi)) return TQ_CONSTR_NO_SOLUTION;
    const double h1 = std::fabs(c - a), h2 = std::fabs(c - b);
    const double w1 = widestGap(c, a), w2 = widestGap(c, b);
    double least = std::max({0.0, h1 - w1 - h2, h2 - w2 - h1});
    // The external family also needs circles of which neither lies inside the other.
    if (external) least = std::max(least, hi - lo);
    const double greatest = h1 + h2;
    if (!(least < greatest)) return TQ_CONSTR_NO_SOLUTION;
    *s1 = least;
    *s2 = greatest;
    return TQ_CONSTR_OK;
}

int lengthsService(double** a, bool external) {
    CirclePair c;
    if (const int rc = readPair(a[0], a[1], a[2], a[3], a[4], a[5], c)) return rc;
    const double v = *a[6];
    if (!std::isfinite(v) || !(v > 0.0)) return TQ_CONSTR_BAD_ARGUMENT;
    double out[6];
    if (const int rc = equalParameter(c, external, v, out)) return rc;
    for (int i = 0; i < 6; ++i) *a[7 + i] = out[i];
    return TQ_CONSTR_OK;
}

// AF04 / EF04. lengthLo, lengthHi: the clothoid lengths admitted to the
// choice (lengthHi <= 0: no upper limit).
int tableService(double** a, double* table, double** s, bool external, double lengthLo,
                 double lengthHi) {
    CirclePair c;
    if (const int rc = readPair(a[0], a[1], a[2], a[3], a[4], a[5], c)) return rc;
    const double i1 = *a[6], i2 = *a[7];
    if (!tqconstr::finite({i1, i2, lengthLo, lengthHi}) || !(i1 > 0.0) || !(i2 > 0.0))
        return TQ_CONSTR_BAD_ARGUMENT;
    double rows[kTableRows][kTableColumns] = {};
    int best = -1;
    for (int k = 0; k < kTableRows; ++k) {
        double* row = rows[k];
        row[0] = i1 + (i2 - i1) * k / (kTableRows - 1);
        if (equalParameter(c, external, row[0], row + 1) != TQ_CONSTR_OK) {
            std::fill(row + 1, row + kTableColumns, 0.0);
            continue;
        }
        const double l1 = row[1], l2 = row[2];
        const bool admitted = l1 >= lengthLo && l2 >= lengthLo &&
                              (!(lengthHi > 0.0) || (l1 <= lengthHi && l2 <= lengthHi));
        if (admitted && (best < 0 || row[6] < rows[best][6])) best = k;
    }
    if (best < 0) return TQ_CONSTR_NO_SOLUTION;
    std::copy(&rows[0][0], &rows[0][0] + kTableRows * kTableColumns, table);
    *s[0] = rows[best][0];
    *s[1] = rows[best][1];
    *s[2] = rows[best][2];
    *s[3] = rows[best][6];
    return TQ_CONSTR_OK;
}

// AF05 / AF06 (and E): one clothoid's length, the arc radius and the arc
// length given; the other clothoid's length solved.
int byLengthService(double** a, bool external, bool inGiven) {
    CirclePair c;
    if (const int rc = readPair(a[0], a[1], a[2], a[3], a[4], a[5], c)) return rc;
    const double given = *a[6], ra = *a[7], arc = *a[8];
    if (!tqconstr::finite({given, ra, arc}) || !(given > 0.0) || !(ra > 0.0) || arc < 0.0)
        return TQ_CONSTR_BAD_ARGUMENT;
    if (!(external ? externalPair(c) : internalPair(c)) || !familyRadius(c, external, ra))
        return TQ_CONSTR_NO_SOLUTION;
    const double k1 = 1.0 / c.r1, k2 = 1.0 / c.r2, ka = 1.0 / ra;
    const double givenMax = inGiven ? halfTurnLength(k1, ka) : halfTurnLength(ka, k2);
    if (!(given < givenMax)) return TQ_CONSTR_NO_SOLUTION;
    const double pHi = inGiven ? halfTurnLength(ka, k2) : halfTurnLength(k1, ka);
    std::vector<tqclothoid::Clothoid> best;
    const bool found = shortestChain(
        c,
        [&](double p, std::vector<tqtransition::Piece>& chain) {
            const double l1 = inGiven ? given : p, l2 = inGiven ? p : given;
            chain = {{l1, -k1, -ka}, {arc, -ka, -ka}, {l2, -ka, -k2}};
            return true;
        },
        pHi, best);
    if (!found || best.size() != 3) return TQ_CONSTR_NO_SOLUTION;
    const double solved = inGiven ? best[2].length : best[0].length;
    *a[9] = solved;
    *a[10] = given + arc + solved;
    return TQ_CONSTR_OK;
}

// ---- a tangent and a circle ---------------------------------------------------------

// Positive where an arc of radius R (0 and 1e20 as limits) can be joined to
// the tangent and to a circle of radius rc whose centre lies h from it: the
// arc's centre lies R plus the first clothoid's shift (below its widest)
// from the tangent, anywhere along it, and within |R - rc| of the circle's
// centre, beyond that less the second clothoid's widest gap.
double tangentMargin(double h, double rc, double R) {
    if (straight(R)) return h - rc;
    const double w0 = R > 0.0 ? widestGap(kInfiniteRadius, R) : 0.0;
    // The least distance of the circle's centre from a possible arc centre.
    const double least = h <= R ? R - h : (h < R + w0 ? 0.0 : h - R - w0);
    return std::fabs(R - rc) - least;
}

struct TangentCircle {
    double h = 0, rc = 0;
};

int readTangentCircle(double** a, TangentCircle& t) {
    for (int i = 0; i < 7; ++i)
        if (!std::isfinite(*a[i])) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec p1{*a[0], *a[1]}, p2{*a[2], *a[3]}, o{*a[4], *a[5]};
    const Vec dir = p2 - p1;
    const double len = tqclothoid::norm(dir);
    if (!(len > 0.0) || !(*a[6] > 0.0)) return TQ_CONSTR_BAD_ARGUMENT;
    t.h = std::fabs(tqclothoid::cross(dir, o - p1)) / len;
    t.rc = *a[6];
    return TQ_CONSTR_OK;
}

bool flatterArcs(const TangentCircle& t, Interval& out) {
    std::vector<Interval> parts;
    positivePartsAbove([&](double R) { return tangentMargin(t.h, t.rc, R); }, t.rc, parts);
    if (parts.empty()) return false;
    out = parts.back();  // the part reaching the straight: the margin rises with R
    return true;
}

bool sharperArcs(const TangentCircle& t, Interval& out) {
    std::vector<Interval> parts;
    positiveParts([&](double R) { return tangentMargin(t.h, t.rc, R); }, 0.0, t.rc, parts);
    if (parts.empty()) return false;
    out = parts.front();
    for (const auto& p : parts)
        if (p.hi - p.lo > out.hi - out.lo) out = p;
    return true;
}

// F18: the admissible arc radii between two circles as pairs.
int arcRadii(double** a, double* answer) {
    CirclePair c;
    if (readPair(a[0], a[1], a[2], a[3], a[4], a[5], c) != TQ_CONSTR_OK) return 0;
    std::vector<Interval> parts;
    admissibleRadii(c, parts);
    // Parts that meet at an excluded radius stay apart: at a circle's own
    // radius no clothoid joins the arc to it.
    const int n = static_cast<int>(std::min<size_t>(parts.size(), 3));
    for (int i = 0; i < n; ++i) {
        answer[2 * i] = parts[i].lo;
        answer[2 * i + 1] = parts[i].hi;
    }
    return n;
}

}  // namespace

#define TQ_AF_D double*

extern "C" {

int TQ_JCL_AF01(TQ_AF_D x1, TQ_AF_D y1, TQ_AF_D r1, TQ_AF_D x2, TQ_AF_D y2, TQ_AF_D r2, TQ_AF_D s1,
                TQ_AF_D s2) {
    double* a[] = {x1, y1, r1, x2, y2, r2, s1, s2};
    return tqconstr::guarded([&] { return radiusService(a, true); });
}
int TQ_JCL_EF01(TQ_AF_D x1, TQ_AF_D y1, TQ_AF_D r1, TQ_AF_D x2, TQ_AF_D y2, TQ_AF_D r2, TQ_AF_D s1,
                TQ_AF_D s2) {
    double* a[] = {x1, y1, r1, x2, y2, r2, s1, s2};
    return tqconstr::guarded([&] { return radiusService(a, false); });
}

int TQ_JCL_AF02(TQ_AF_D a, TQ_AF_D b, TQ_AF_D c, TQ_AF_D s1, TQ_AF_D s2) {
    return tqconstr::guarded([&] { return distanceService(a, b, c, s1, s2, true); });
}
int TQ_JCL_EF02(TQ_AF_D a, TQ_AF_D b, TQ_AF_D c, TQ_AF_D s1, TQ_AF_D s2) {
    return tqconstr::guarded([&] { return distanceService(a, b, c, s1, s2, false); });
}

#define TQ_AF_LENGTHS(name, EXTERNAL)                                                           \
    int name(TQ_AF_D x1, TQ_AF_D y1, TQ_AF_D r1, TQ_AF_D x2, TQ_AF_D y2, TQ_AF_D r2, TQ_AF_D v, \
             TQ_AF_D s1, TQ_AF_D s2, TQ_AF_D s3, TQ_AF_D s4, TQ_AF_D s5, TQ_AF_D s6) {          \
        double* a[] = {x1, y1, r1, x2, y2, r2, v, s1, s2, s3, s4, s5, s6};                      \
        return tqconstr::guarded([&] { return lengthsService(a, EXTERNAL); });                  \
    }
TQ_AF_LENGTHS(TQ_JCL_AF03, true)
TQ_AF_LENGTHS(TQ_JCL_EF03, false)

int TQ_JCL_AF04(TQ_AF_D x1, TQ_AF_D y1, TQ_AF_D r1, TQ_AF_D x2, TQ_AF_D y2, TQ_AF_D r2, TQ_AF_D i1,
                TQ_AF_D i2, TQ_AF_D table, TQ_AF_D s1, TQ_AF_D s2, TQ_AF_D s3, TQ_AF_D s4) {
    double* a[] = {x1, y1, r1, x2, y2, r2, i1, i2};
    double* s[] = {s1, s2, s3, s4};
    return tqconstr::guarded([&] { return tableService(a, table, s, true, 0.0, 0.0); });
}
int TQ_JCL_EF04(TQ_AF_D x1, TQ_AF_D y1, TQ_AF_D r1, TQ_AF_D x2, TQ_AF_D y2, TQ_AF_D r2, TQ_AF_D i1,
                TQ_AF_D i2, TQ_AF_D table, TQ_AF_D s1, TQ_AF_D s2, TQ_AF_D s3, TQ_AF_D s4,
                TQ_AF_D i3, TQ_AF_D i4) {
    double* a[] = {x1, y1, r1, x2, y2, r2, i1, i2};
    double* s[] = {s1, s2, s3, s4};
    return tqconstr::guarded([&] { return tableService(a, table, s, false, *i3, *i4); });
}

#define TQ_AF_BY_LENGTH(name, EXTERNAL, IN_GIVEN)                                                \
    int name(TQ_AF_D x1, TQ_AF_D y1, TQ_AF_D r1, TQ_AF_D x2, TQ_AF_D y2, TQ_AF_D r2, TQ_AF_D i1, \
             TQ_AF_D i2, TQ_AF_D i3, TQ_AF_D s1, TQ_AF_D s2) {                                   \
        double* a[] = {x1, y1, r1, x2, y2, r2, i1, i2, i3, s1, s2};                              \
        return tqconstr::guarded([&] { return byLengthService(a, EXTERNAL, IN_GIVEN); });        \
    }
TQ_AF_BY_LENGTH(TQ_JCL_AF05, true, true)
TQ_AF_BY_LENGTH(TQ_JCL_AF06, true, false)
TQ_AF_BY_LENGTH(TQ_JCL_EF05, false, true)
TQ_AF_BY_LENGTH(TQ_JCL_EF06, false, false)

int TQ_JCL_F18(TQ_AF_D x1, TQ_AF_D y1, TQ_AF_D r1, TQ_AF_D x2, TQ_AF_D y2, TQ_AF_D r2,
               TQ_AF_D answer) {
    double* a[] = {x1, y1, r1, x2, y2, r2};
    // The result counts solutions, so a failure inside answers none.
    const int n = tqconstr::guarded([&] { return arcRadii(a, answer); });
    return n == TQ_CONSTR_INTERNAL ? 0 : n;
}

int TQ_JCL_F27(TQ_AF_D g1x, TQ_AF_D g1y, TQ_AF_D g2x, TQ_AF_D g2y, TQ_AF_D kx, TQ_AF_D ky,
               TQ_AF_D kr, TQ_AF_D x, TQ_AF_D y) {
    double* a[] = {g1x, g1y, g2x, g2y, kx, ky, kr};
    return tqconstr::guarded([&]() -> int {
        TangentCircle t;
        if (const int rc = readTangentCircle(a, t)) return rc;
        Interval flat;
        if (!flatterArcs(t, flat)) return TQ_CONSTR_NO_SOLUTION;
        *x = flat.lo;
        *y = flat.hi;
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_F31(TQ_AF_D g1x, TQ_AF_D g1y, TQ_AF_D g2x, TQ_AF_D g2y, TQ_AF_D kx, TQ_AF_D ky,
               TQ_AF_D kr, TQ_AF_D x, TQ_AF_D y, TQ_AF_D z, TQ_AF_D w) {
    double* a[] = {g1x, g1y, g2x, g2y, kx, ky, kr};
    return tqconstr::guarded([&]() -> int {
        TangentCircle t;
        if (const int rc = readTangentCircle(a, t)) return rc;
        Interval sharp, flat;
        const bool hasSharp = sharperArcs(t, sharp), hasFlat = flatterArcs(t, flat);
        if (!hasSharp && !hasFlat) return TQ_CONSTR_NO_SOLUTION;
        *x = hasSharp ? sharp.lo : 0.0;
        *y = hasSharp ? sharp.hi : 0.0;
        *z = hasFlat ? flat.lo : 0.0;
        *w = hasFlat ? flat.hi : 0.0;
        return TQ_CONSTR_OK;
    });
}

}  // extern "C"
