// The closed-form polynomial solvers behind the normal points, the
// intersections and the fillets, each followed by a local bisection that
// polishes the roots the closed form left with a residual.
#include <algorithm>
#include <cmath>

#include "tqprofileobjects/tqgeparabola.h"

namespace {

// A root whose residual is at most this is left as it is; the bisection
// stops there too.
constexpr double kSolverResidualTol = 1e-8;
// The cubic's bracket may shrink to this; the quartic's to the smaller one.
constexpr double kCubicBracketTol = 1e-8;
constexpr double kQuarticBracketTol = 1e-12;
// Past this many halvings the bracket no longer shrinks in floating point
// (roots far from 0): the root is left as the closed form gave it.
constexpr int kSolverMaxHalvings = 10000;
// The odd term of the shifted quartic counts as absent below this share of
// the terms it is the sum of (some tens of units of rounding): a curve and a
// circle symmetric about one axis cancel it to a residue, and dividing that
// residue by the vanishing m would scatter the roots.
constexpr double kQuarticOddTermRounding = 1e-14;
// 2π/3, the spacing of the trigonometric roots.
constexpr double kCubicThirdTurn = 2.0943951023931953;
// The cube root taken as a power, as the roots were always computed.
constexpr double kCubicOneThird = 0.3333333333333333;

void releaseSolverRoots(ZcGeDoubleArray& roots) {
    roots.removeAll();
    roots.setPhysicalLength(0);
}

// Polishes each root by bisection in a bracket of a quarter of the smallest
// distance between two roots. With needSignChange the bracket must hold a
// sign change, else the root stays.
template <class Poly>
void refineSolverRoots(ZcGeDoubleArray& roots, const Poly& p, double bracketTol,
                       bool needSignChange) {
    double spacing = TqGeParabola::kInfinite;
    for (int i = 0; i < roots.length(); ++i)
        for (int j = i + 1; j < roots.length(); ++j)
            spacing = std::min(spacing, std::fabs(roots[i] - roots[j]));
    for (int i = 0; i < roots.length(); ++i) {
        const double x = roots[i];
        const double res = std::fabs(p(x));
        if (!(res > kSolverResidualTol)) continue;
        const double h = std::fabs(spacing * 0.25);
        double lo = x - h;
        double hi = x + h;
        double plo = p(lo);
        if (needSignChange && !(plo * p(hi) < 0.0)) continue;
        bool settled = false;
        for (int halving = 0; halving < kSolverMaxHalvings; ++halving) {
            const double mid = (hi + lo) * 0.5;
            const double pm = p(mid);
            if (pm * plo < 0.0) {
                hi = mid;
            } else {
                lo = mid;
                plo = pm;
            }
            if (std::fabs(pm) < kSolverResidualTol || !(hi - lo > bracketTol)) {
                settled = true;
                break;
            }
        }
        if (!settled) continue;
        const double xm = (hi + lo) * 0.5;
        if (std::fabs(p(xm)) < res) roots[i] = xm;
    }
}

}  // namespace

double TqGeParabola::f(double a, double b, double c, double x) {
    return a * x * x + b * x + c;
}

double TqGeParabola::f(double a, double b, double c, double d, double x) {
    return a * x * x * x + b * x * x + c * x + d;
}

double TqGeParabola::f(double a, double b, double c, double d, double e, double x) {
    return a * x * x * x * x + b * x * x * x + c * x * x + d * x + e;
}

void TqGeParabola::tqmtSolveSqareEq(double a, double b, double c, ZcGeDoubleArray& roots) {
    releaseSolverRoots(roots);
    if (a != 0.0) {  // a NaN counts as a quadratic too
        const double disc = b * b - 4.0 * a * c;
        if (disc < 0.0) return;
        roots.append((std::sqrt(disc) - b) / (2.0 * a));
        if (disc > 0.0) roots.append((-b - std::sqrt(disc)) / (2.0 * a));
    } else if (b != 0.0) {
        roots.append(-c / b);
    }
}

void TqGeParabola::tqmtSolveCubicEq(double a, double b, double c, double d,
                                    ZcGeDoubleArray& roots) {
    releaseSolverRoots(roots);
    // The cubic does not fall back to a lower degree: its callers always
    // pass a leading 1.
    if (a == 0.0) return;
    const double bn = b / a;
    const double k = c / a;
    const double q = (bn * bn - 3.0 * k) / 9.0;
    const double r = (2.0 * std::pow(bn, 3.0) - 9.0 * bn * k + 27.0 * d / a) / 54.0;
    const double q3 = std::pow(q, 3.0);
    if (q3 > r * r) {
        // Three real roots, in the order of the trigonometric formula.
        const double theta = std::acos(std::clamp(r / std::sqrt(q3), -1.0, 1.0));
        const double m = -2.0 * std::sqrt(q);
        roots.append(m * std::cos(theta / 3.0) - bn / 3.0);
        roots.append(m * std::cos(theta / 3.0 + kCubicThirdTurn) - bn / 3.0);
        roots.append(m * std::cos(theta / 3.0 - kCubicThirdTurn) - bn / 3.0);
    } else {
        double big = std::pow(std::sqrt(r * r - q3) + std::fabs(r), kCubicOneThird);
        if (r >= 0.0) big = -big;
        const double small = big == 0.0 ? 0.0 : q / big;
        roots.append(big + small - bn / 3.0);
    }
    refineSolverRoots(
        roots, [&](double x) { return f(a, b, c, d, x); }, kCubicBracketTol, false);
}

void TqGeParabola::tqmtSolveFourExpEq(double a, double b, double c, double d, double e,
                                      ZcGeDoubleArray& roots) {
    releaseSolverRoots(roots);
    if (a == 0.0) {
        // Not a quartic: solved as the polynomial of lower degree it is.
        if (b != 0.0)
            tqmtSolveCubicEq(b, c, d, e, roots);
        else
            tqmtSolveSqareEq(c, d, e, roots);
        return;
    }
    if (std::fabs(a) > 1.0) {
        b /= a;
        c /= a;
        d /= a;
        e /= a;
        a = 1.0;
    }
    const double shift = b / (4.0 * a);
    const double alpha = c / a - 3.0 * b * b / (8.0 * a * a);
    const double betaTerms[] = {std::pow(b, 3.0) / (8.0 * std::pow(a, 3.0)), -b * c / (2.0 * a * a),
                                d / a};
    const double beta = betaTerms[0] + betaTerms[1] + betaTerms[2];
    // What is left of the odd term after the shift when its terms cancel:
    // zero but for rounding.
    const double betaScale =
        std::max({std::fabs(betaTerms[0]), std::fabs(betaTerms[1]), std::fabs(betaTerms[2])});
    const double gamma = b * b * c / (16.0 * std::pow(a, 3.0)) -
                         3.0 * std::pow(b, 4.0) / (256.0 * std::pow(a, 4.0)) -
                         b * d / (4.0 * a * a) + e / a;

    ZcGeDoubleArray ys;
    const double resolventC = alpha * alpha / 4.0 - gamma;
    ZcGeDoubleArray zs;
    tqmtSolveCubicEq(1.0, alpha, resolventC, -beta * beta / 8.0, zs);
    // The root of smallest residual, the first on a tie. Only a root z >= 0
    // splits the quartic into two real quadratics (m = √(2z)); a negative
    // one, which a badly scaled quartic (a nearly flat curve against a
    // circle) can leave with the smallest residual, would split it wrongly
    // and lose real roots. The cubic always has a root >= 0 in exact
    // arithmetic; only when rounding left none are the others considered.
    bool anyNonNegative = false;
    for (int i = 0; i < zs.length(); ++i) anyNonNegative = anyNonNegative || zs[i] >= 0.0;
    bool haveChosen = false;
    double chosen = 0.0;
    for (int i = 0; i < zs.length(); ++i) {
        if (anyNonNegative && zs[i] < 0.0) continue;
        if (!haveChosen || std::fabs(f(1.0, alpha, resolventC, -beta * beta / 8.0, zs[i])) <
                               std::fabs(f(1.0, alpha, resolventC, -beta * beta / 8.0, chosen))) {
            chosen = zs[i];
            haveChosen = true;
        }
    }
    const double z = std::fabs(chosen);
    const double m = std::sqrt(2.0 * z);
    if (std::fabs(beta) <= kQuarticOddTermRounding * betaScale || m == 0.0) {
        // No odd term after the shift: a quadratic in y², whose split into
        // two quadratics in y would divide by m = 0.
        ZcGeDoubleArray squares;
        tqmtSolveSqareEq(1.0, alpha, gamma, squares);
        for (int i = 0; i < squares.length(); ++i) {
            if (squares[i] < 0.0) continue;
            const double y = std::sqrt(squares[i]);
            ys.append(y);
            if (y > 0.0) ys.append(-y);
        }
    } else {
        const double beta2 = beta / (2.0 * m);
        ZcGeDoubleArray part;
        tqmtSolveSqareEq(1.0, -m, alpha / 2.0 + z + beta2, part);
        ys.append(part);
        tqmtSolveSqareEq(1.0, m, alpha / 2.0 + z - beta2, part);
        ys.append(part);
    }
    for (int i = 0; i < ys.length(); ++i) roots.append(ys[i] - shift);
    refineSolverRoots(
        roots, [&](double x) { return f(a, b, c, d, e, x); }, kQuarticBracketTol, true);
}
