// Clothoid transitions between two circles: A1 to A3, the S and U families,
// the external and internal families and the multi-solution A83.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tqmathematicsnative/tqnativetransitions.h"
#include "tqmathematicsnative/tqnativetransitions_core.h"

using namespace tqtransition;

namespace {

// Finds chains of clothoids, straights and arcs that lead from one circle to another, and writes
// the chosen chain back through the caller's pointers. The exported C routines pack their pointers
// into one array, so a solver knows its inputs and outputs by index alone, and the packing order
// must match those indexes. Many solvers reduce the geometry to one unknown, such as a length, an
// arc angle or a junction curvature, and let `solve` search a range for it. A2 and A3 run one
// clothoid directly; the clothoid-arc routines intersect two circles instead. Curvature is
// positive to the left, so running a chain backwards flips its sign.
constexpr double kPi = std::numbers::pi;
// Samples over a parameter range: fine enough to separate the roots of the
// smooth residuals of these chains (each sample is one short chain run).
constexpr int kSamples = 400;
// A picked point counts as on its circle within this fraction of the radius.
constexpr double kOnCircleRelative = 1e-6;
// The junction curvature stays this share of its range inside the range.
constexpr double kRangePadShare = 1e-12;

// Refuses non-finite centres and non-positive radii before touching `c`, so later code may divide
// by the radius.
bool readCircle(double* x, double* y, double* r, Circle& c) {
    if (!isFiniteValue(*x) || !isFiniteValue(*y) || !positive(*r)) return false;
    c.o = {*x, *y};
    c.r = *r;
    return true;
}

// +1 counter-clockwise, -1 clockwise; 0 for a code that is neither 1 nor 2.
int sigmaOfFlag(const int* flag) {
    // Callers treat the 0 as bad input, because a zero sigma would turn the circle curvatures into
    // 0.
    return *flag == 1 ? -1 : (*flag == 2 ? 1 : 0);
}

// `sigma1` and the sign of `k1` must agree: the solver places the start from `sigma1`, while the
// chains are built from `k1`. Both curvatures have magnitude 1/r.
struct Problem {
    Circle c1, c2;
    int sigma1 = 0;
    double k1 = 0, k2 = 0;  // left-positive curvatures of the two circles in the path
};

// Solves from the first circle, or for the JCS twins from the second with
// the chain reversed, and gives the pieces in path order.
void solve(const Problem& pb, const ChainOf& chainOf, double lo, double hi, bool fromSecond,
           std::vector<std::vector<Clothoid>>& out) {
    // The chain function must start at curvature `k1` and end at `k2`; its single parameter is
    // searched from `lo` to `hi`. Solutions are appended to `out`, which is not cleared.
    if (!fromSecond) {
        solveCircleCircle(pb.c1, pb.c2, pb.sigma1, chainOf, lo, hi, kSamples, out);
        return;
    }
    // The turning on the second circle is not stored in `Problem`, so it is recovered from the
    // sign of `k2`.
    const int sigma2 = pb.k2 > 0 ? 1 : -1;
    // The wrapper leaves the meaning of `p` alone and reverses just the pieces, so the same `lo`
    // and `hi` hold for both directions. A refusal by the inner chain function is passed on.
    ChainOf back = [&](double p, std::vector<Piece>& chain) {
        std::vector<Piece> fwd;
        if (!chainOf(p, fwd)) return false;
        chain = reversedChain(fwd);
        return true;
    };
    std::vector<std::vector<Clothoid>> rev;
    // Walking the path backwards swaps left and right, hence the negated sigma for the second
    // circle. Turning the results round again lets callers index the pieces the same way whichever
    // circle was the start.
    solveCircleCircle(pb.c2, pb.c1, -sigma2, back, lo, hi, kSamples, rev);
    for (auto& s : rev) out.push_back(reversedPieces(s));
}

// The piece count acts as a filter: a chain that lost a zero-length piece has fewer entries and
// would shift the indexes callers use. On equal lengths the earlier solution stays. The result
// points into `sols`, so that vector must stay alive and unchanged while it is used; null means no
// match.
const std::vector<Clothoid>* shortest(const std::vector<std::vector<Clothoid>>& sols,
                                      size_t pieces) {
    const std::vector<Clothoid>* best = nullptr;
    for (const auto& s : sols)
        if (s.size() == pieces && (!best || totalLength(s) < totalLength(*best))) best = &s;
    return best;
}

// A clothoid turns by its length times its mean curvature, so for curvatures of one sign this is
// the length at which the turn reaches kMaxClothoidTurn. With ka = 0.01 and kb = 0 it gives 200 *
// kMaxClothoidTurn. The tiny floor avoids a division by zero when both curvatures are 0.
double clothoidMaxLength(double ka, double kb) {
    return 2.0 * kMaxClothoidTurn / std::max(std::fabs(ka) + std::fabs(kb), 1e-300);
}

// ---- A1 to A3 ------------------------------------------------------------

int a1(double** a, bool fromSecond) {
    // Slots 0 to 5 hold the two circles, 6 and 7 receive the clothoid parameter and the total
    // length, and 8 to 14 and 15 to 21 receive the two spirals.
    Problem pb;
    if (!readCircle(a[0], a[1], a[2], pb.c1) || !readCircle(a[3], a[4], a[5], pb.c2))
        return kBadInput;
    const double dist = tqclothoid::norm(pb.c2.o - pb.c1.o);
    // One circle inside the other needs the same turning on both, otherwise the path changes side.
    // Radii 100 and 40 with centres 30 apart are nested, since 30 < 60, giving curvatures -0.01
    // and -0.025; with centres 200 apart the second becomes +0.025.
    const bool nested = dist < std::fabs(pb.c1.r - pb.c2.r);
    // There is no direction flag here, so the path leaves the first circle clockwise by
    // convention.
    pb.sigma1 = -1;
    pb.k1 = -1.0 / pb.c1.r;
    pb.k2 = nested ? -1.0 / pb.c2.r : 1.0 / pb.c2.r;
    std::vector<std::vector<Clothoid>> sols;
    if (nested) {
        if (pb.c1.r == pb.c2.r) return kBadInput;
        ChainOf chain = [&](double len, std::vector<Piece>& c) {
            // One clothoid cut at half its length, where the curvature is the mean of the ends, so
            // this case also fills two spiral slots. For -0.01 and -0.025 the cut is at -0.0175,
            // and both halves change curvature at the same rate.
            c = {{0.5 * len, pb.k1, 0.5 * (pb.k1 + pb.k2)},
                 {0.5 * len, 0.5 * (pb.k1 + pb.k2), pb.k2}};
            return true;
        };
        solve(pb, chain, 0.0, clothoidMaxLength(pb.k1, pb.k2), fromSecond, sols);
    } else {
        // Equal parameter A on both sides of the inflection: one clothoid.
        ChainOf chain = [&](double A, std::vector<Piece>& c) {
            // A length of A * A * |k| gives both sides the rate 1 / (A * A). With A = 50 and radii
            // 100 and 40 the lengths are 25 and 62.5, and 0.01 / 25 equals 0.025 / 62.5. Curvature
            // passes through 0 at the joint.
            c = {{A * A * std::fabs(pb.k1), pb.k1, 0.0}, {A * A * std::fabs(pb.k2), 0.0, pb.k2}};
            return true;
        };
        // Each side turns by A * A / (2 * r * r), so the smaller radius reaches the turn limit
        // first and sets the upper bound for A.
        const double amax = std::min(pb.c1.r, pb.c2.r) * std::sqrt(2.0 * kMaxClothoidTurn);
        solve(pb, chain, 0.0, amax, fromSecond, sols);
    }
    // Both output spirals need a piece of their own, so chains with any other piece count are
    // passed over.
    const auto* best = shortest(sols, 2);
    if (!best) return kNoSolution;
    double* s1[7] = {a[8], a[9], a[10], a[11], a[12], a[13], a[14]};
    double* s2[7] = {a[15], a[16], a[17], a[18], a[19], a[20], a[21]};
    if (!writeSpiral((*best)[0], s1) || !writeSpiral((*best)[1], s2)) return kNoSolution;
    // Length divided by curvature change is A squared in both branches. For the example lengths 25
    // and 62.5 this is 87.5 / 0.035 = 2500, so A = 50.
    const double total = totalLength(*best);
    *a[6] = std::sqrt(total / std::fabs(pb.k2 - pb.k1));
    *a[7] = total;
    return kOk;
}

// A2 (fromEnd false) and A3 (true): an explicit clothoid from a point of the
// fixed circle.
int a23(double** a, bool fromEnd) {
    // Slots 0 to 2 hold the fixed circle, 3 and 4 the point, 5 the turn flag, 6 the other radius
    // and 7 the length. Slots 8 to 10 receive the parameter and the other centre, 11 to 17 the
    // spiral.
    Circle fixed;
    if (!readCircle(a[0], a[1], a[2], fixed)) return kBadInput;
    const double px = *a[3], py = *a[4];
    // The slot really points to an int, carried as a double pointer so that it fits the common
    // array; it must be cast back before reading. Any nonzero value means clockwise.
    const int turnRight = *reinterpret_cast<int*>(a[5]) != 0;
    const double rOther = *a[6], len = *a[7];
    if (!isFiniteValue(px) || !isFiniteValue(py) || !positive(rOther) || !positive(len))
        return kBadInput;
    // Equal radii would leave no curvature change, and the parameter formula at the end divides by
    // that change.
    if (rOther == fixed.r) return kBadInput;
    const Vec rel = Vec{px, py} - fixed.o;
    const double dr = tqclothoid::norm(rel);
    // The tolerance scales with the circle: at radius 100 the point may be off by 0.0001. Passing
    // this test also means `dr` is close to a positive radius, so the division by it below is well
    // defined.
    if (std::fabs(dr - fixed.r) > kOnCircleRelative * fixed.r) return kPointOff;
    const Vec u = (1.0 / dr) * rel;
    const int sigma = turnRight ? -1 : 1;
    // Both curvatures share one sign, so the clothoid keeps turning to the same side from one
    // circle to the other.
    const double kFixed = sigma / fixed.r, kOther = sigma / rOther;
    State s;
    // The start is moved radially onto the exact circle, so the small offset allowed above does
    // not carry into the result. The left normal of the outward direction is the counter-clockwise
    // tangent, and sigma flips it for clockwise travel.
    s.p = fixed.o + fixed.r * u;
    s.d = static_cast<double>(sigma) * leftOf(u);
    std::vector<Clothoid> placed;
    Vec centre;
    if (!fromEnd) {
        s.k = kFixed;
        const State e = runChain(s, {{len, kFixed, kOther}}, &placed);
        // At the clothoid's end its circle of curvature is the other circle, so that centre is the
        // answer for the unknown circle.
        centre = centreOf(e);
    } else {
        // Run back from P, then turn the piece round.
        s.d = -1.0 * s.d;
        // Direction and curvatures must be negated together: travelling backwards, a left turn is
        // seen as a right turn.
        s.k = -kFixed;
        std::vector<Clothoid> back;
        const State e = runChain(s, {{len, -kFixed, -kOther}}, &back);
        // After the reversal the piece ends at P with curvature `kFixed`. The centre can still be
        // taken from the backward run, because the circle of curvature does not depend on the
        // travel direction.
        placed = reversedPieces(back);
        centre = centreOf(e);
    }
    double* sp[7] = {a[11], a[12], a[13], a[14], a[15], a[16], a[17]};
    if (placed.size() != 1 || !writeSpiral(placed[0], sp)) return kNoSolution;
    *a[8] = std::sqrt(len / std::fabs(kOther - kFixed));
    *a[9] = centre.x;
    *a[10] = centre.y;
    return kOk;
}

// ---- S and U ---------------------------------------------------------------

enum class Given { In, Out, Ratio, InTangent, TangentOut, InOut, PointTangent };

// Pointers into the caller's array, gathered so that `su` need not know each routine's slot
// layout. The outputs are written through these pointers, so the array's targets must outlive the
// call.
struct SUArgs {
    double* c1[3];
    double* c2[3];
    // Their meaning depends on the `Given` value: for InTangent `v1` is a clothoid length, for
    // TangentOut it is the straight. Cases with one given number leave `v2` at 0.
    double v1 = 0, v2 = 0;  // the given numbers in the order of `Given`
    // Used by PointTangent alone, where it fixes the start direction from the first centre.
    double qx = 0, qy = 0;
    int* flag = nullptr;
    double* s1[7];
    // The two ends of the straight. Null pointers mark the routines that have no slots for them,
    // and `su` tests `pa[0]` for this.
    double* pa[2] = {nullptr, nullptr};
    double* pb[2] = {nullptr, nullptr};
    double* s2[7];
};

// Shared solver for clothoid, straight, clothoid. `reverse` gives the second circle the opposite
// turning, which makes the S family; without it both circles turn alike, as in the U family.
int su(const SUArgs& g, Given given, bool reverse) {
    Problem pb;
    if (!readCircle(g.c1[0], g.c1[1], g.c1[2], pb.c1) ||
        !readCircle(g.c2[0], g.c2[1], g.c2[2], pb.c2))
        return kBadInput;
    pb.sigma1 = sigmaOfFlag(g.flag);
    if (pb.sigma1 == 0) return kBadInput;
    pb.k1 = pb.sigma1 / pb.c1.r;
    pb.k2 = (reverse ? -pb.sigma1 : pb.sigma1) / pb.c2.r;
    // Each clothoid has zero curvature at the straight, so its limit depends on its own circle
    // alone.
    const double max1 = clothoidMaxLength(pb.k1, 0), max2 = clothoidMaxLength(0, pb.k2);
    // The straight is passed even when `t` is 0, and the selection at the end therefore accepts
    // two pieces as well as three.
    auto chainOf3 = [&](double l1, double t, double l2, std::vector<Piece>& c) {
        c = {{l1, pb.k1, 0.0}, {t, 0.0, 0.0}, {l2, 0.0, pb.k2}};
        return true;
    };
    std::vector<std::vector<Clothoid>> sols;
    const double v1 = g.v1, v2 = g.v2;
    const bool hasTangent = g.pa[0] != nullptr;
    switch (given) {
        // The first length is given and the second is searched; `Out` below is the mirror case.
        case Given::In:
            if (!positive(v1)) return kBadInput;
            solve(
                pb, [&](double p, std::vector<Piece>& c) { return chainOf3(v1, 0, p, c); }, 0, max2,
                false, sols);
            break;
        case Given::Out:
            if (!positive(v1)) return kBadInput;
            solve(
                pb, [&](double p, std::vector<Piece>& c) { return chainOf3(p, 0, v1, c); }, 0, max1,
                false, sols);
            break;
        // The ratio is first length over second. The upper bound keeps both clothoids within their
        // turn limits: with a ratio of 2 and max2 = 300, the first length may reach 600 at most,
        // or max1 if that is smaller.
        case Given::Ratio:
            if (!positive(v1)) return kBadInput;
            solve(
                pb, [&](double p, std::vector<Piece>& c) { return chainOf3(p, 0, p / v1, c); }, 0,
                std::min(max1, max2 * v1), false, sols);
            break;
        // As `In`, but with a fixed straight between the clothoids. A straight of 0 is allowed,
        // while the clothoid length must be positive.
        case Given::InTangent:  // v1 in length, v2 tangent length
            if (!positive(v1) || !isFiniteValue(v2) || v2 < 0) return kBadInput;
            solve(
                pb, [&](double p, std::vector<Piece>& c) { return chainOf3(v1, v2, p, c); }, 0,
                max2, false, sols);
            break;
        // Here the order of the numbers is straight, then clothoid, so the positive test falls on
        // `v2` and the zero-allowing test on `v1`.
        case Given::TangentOut:  // v1 tangent length, v2 out length
            if (!positive(v2) || !isFiniteValue(v1) || v1 < 0) return kBadInput;
            solve(
                pb, [&](double p, std::vector<Piece>& c) { return chainOf3(p, v1, v2, c); }, 0,
                max1, false, sols);
            break;
        case Given::InOut: {
            if (!positive(v1) || !positive(v2)) return kBadInput;
            // No longer straight can occur: its start lies within r1 + v1 of the first centre and
            // its end within r2 + v2 of the second, so the triangle inequality gives this sum as a
            // bound.
            const double tmax = tqclothoid::norm(pb.c2.o - pb.c1.o) + pb.c1.r + pb.c2.r + v1 + v2;
            solve(
                pb, [&](double p, std::vector<Piece>& c) { return chainOf3(v1, p, v2, c); }, 0,
                tmax, false, sols);
            break;
        }
        case Given::PointTangent: {
            // Fixed start on the first circle: for each first length the
            // second length comes from the lateral place of the second
            // centre, and the residual is its place along the straight.
            const double t = v1;
            if (!isFiniteValue(g.qx) || !isFiniteValue(g.qy) || !isFiniteValue(t) || t < 0)
                return kBadInput;
            // Q supplies just a direction from the first centre. The start is where that ray meets
            // the circle, so Q need not lie on it, but at the centre itself there would be no
            // direction.
            const Vec rel = Vec{g.qx, g.qy} - pb.c1.o;
            const double dr = tqclothoid::norm(rel);
            if (!(dr > 0)) return kBadInput;
            const Vec u = (1.0 / dr) * rel;
            State s0;
            s0.p = pb.c1.o + pb.c1.r * u;
            s0.d = static_cast<double>(pb.sigma1) * leftOf(u);
            s0.k = pb.k1;
            // With the start fixed, the chain can no longer be rotated round the first circle, so
            // both lengths are unknown and both coordinates of the second centre must match. This
            // lambda settles the sideways coordinate by choosing `l2`, and returns the remaining
            // error along the straight.
            auto secondLength = [&](double l1, double& l2) {
                const State b = runChain(s0, {{l1, pb.k1, 0.0}, {t, 0.0, 0.0}});
                const Vec w = pb.c2.o - b.p;
                // The cross product with the heading is the offset of the second centre to the
                // left of the straight; the dot product further down is its distance ahead of the
                // straight's end.
                const double lat = tqclothoid::cross(b.d, w);
                std::vector<double> r;
                State o;
                // The clothoid is run from a default State, and the centre's y and x are compared
                // with the sideways and forward offsets. This avoids placing it in the plane for
                // each trial.
                auto latOf = [&](double l) {
                    return centreOf(runChain(o, {{l, 0.0, pb.k2}})).y - lat;
                };
                scalarRoots(latOf, 0, max2, 64, r);
                // NaN marks a first length for which no second length reaches the sideways offset.
                // The loop over the roots tests for it.
                if (r.empty()) return std::nan("");
                // Just the first root found is followed, so one first length yields at most one
                // second length.
                l2 = r.front();
                return tqclothoid::dot(b.d, w) - centreOf(runChain(o, {{l2, 0.0, pb.k2}})).x;
            };
            std::vector<double> roots;
            scalarRoots(
                [&](double l1) {
                    double l2 = 0;
                    return secondLength(l1, l2);
                },
                0, max1, 200, roots);
            // Turns the relative tolerance into a distance that suits the size of the figure.
            const double scale = std::max({tqclothoid::norm(pb.c2.o - pb.c1.o), pb.c1.r, pb.c2.r});
            for (double l1 : roots) {
                double l2 = 0;
                // The root search returns first lengths alone, so the matching second length is
                // computed again here before the chain is placed.
                if (!std::isfinite(secondLength(l1, l2))) continue;
                std::vector<Clothoid> placed;
                const State e =
                    runChain(s0, {{l1, pb.k1, 0.0}, {t, 0.0, 0.0}, {l2, 0.0, pb.k2}}, &placed);
                // The residual can jump where the chosen second length switches to another root,
                // and a jump may look like a sign change. Checking the real end centre removes
                // such false roots.
                if (tqclothoid::norm(centreOf(e) - pb.c2.o) > kResidualRelative * scale) continue;
                sols.push_back(std::move(placed));
            }
            break;
        }
    }
    // Pieces: clothoid, (straight), clothoid.
    const std::vector<Clothoid>* best = nullptr;
    // Like `shortest`, but two or three pieces are accepted because a straight of length 0 drops
    // out of the chain.
    for (const auto& s : sols) {
        if (s.size() < 2 || s.size() > 3) continue;
        if (!best || totalLength(s) < totalLength(*best)) best = &s;
    }
    if (!best) return kNoSolution;
    const Clothoid& first = best->front();
    const Clothoid& last = best->back();
    if (!writeSpiral(first, g.s1) || !writeSpiral(last, g.s2)) return kNoSolution;
    if (hasTangent) {
        // End of the first clothoid and start of the last one. Without a straight between them the
        // two points coincide.
        const Vec a = first.point(first.length), b = last.point(0.0);
        *g.pa[0] = a.x;
        *g.pa[1] = a.y;
        *g.pb[0] = b.x;
        *g.pb[1] = b.y;
    }
    return kOk;
}

// Copies seven consecutive pointers, not values, so writing through `s` reaches the caller's
// variables.
void spiralSlots(double** a, int at, double* s[7]) {
    for (int i = 0; i < 7; ++i) s[i] = a[at + i];
}

// Layout without tangent points: the flag is followed directly by the two spirals. With the flag
// at 7 they take slots 8 to 14 and 15 to 21.
SUArgs suTwo(double** a, int c1, int c2, int flagAt) {
    SUArgs g;
    for (int i = 0; i < 3; ++i) {
        g.c1[i] = a[c1 + i];
        g.c2[i] = a[c2 + i];
    }
    g.flag = reinterpret_cast<int*>(a[flagAt]);
    spiralSlots(a, flagAt + 1, g.s1);
    spiralSlots(a, flagAt + 8, g.s2);
    return g;
}

// Layout with tangent points between the spirals. With the flag at 8, the first spiral takes 9 to
// 15, the points 16 to 19 and the second spiral 20 to 26.
SUArgs suTangent(double** a, int c1, int c2, int flagAt) {
    SUArgs g;
    for (int i = 0; i < 3; ++i) {
        g.c1[i] = a[c1 + i];
        g.c2[i] = a[c2 + i];
    }
    g.flag = reinterpret_cast<int*>(a[flagAt]);
    spiralSlots(a, flagAt + 1, g.s1);
    g.pa[0] = a[flagAt + 8];
    g.pa[1] = a[flagAt + 9];
    g.pb[0] = a[flagAt + 10];
    g.pb[1] = a[flagAt + 11];
    spiralSlots(a, flagAt + 12, g.s2);
    return g;
}

// The given length sits between the circles, so the second circle starts at slot 4 here and not at
// 3.
int s1(double** a, bool rev) {  // C1, in, C2, flag
    SUArgs g = suTwo(a, 0, 4, 7);
    g.v1 = *a[3];
    return su(g, Given::In, rev);
}
int s2(double** a, bool rev) {  // C1, C2, out, flag
    SUArgs g = suTwo(a, 0, 3, 7);
    g.v1 = *a[6];
    return su(g, Given::Out, rev);
}
// Same slots as `s2`, but slot 6 holds the length ratio, first over second.
int s3(double** a, bool rev) {
    SUArgs g = suTwo(a, 0, 3, 7);
    g.v1 = *a[6];
    return su(g, Given::Ratio, rev);
}
int s4(double** a, bool rev) {  // C1, in, tangent, C2, flag
    SUArgs g = suTangent(a, 0, 5, 8);
    g.v1 = *a[3];
    g.v2 = *a[4];
    return su(g, Given::InTangent, rev);
}
int s5(double** a, bool rev) {  // C1, C2, tangent, out, flag
    SUArgs g = suTangent(a, 0, 3, 8);
    g.v1 = *a[6];
    g.v2 = *a[7];
    return su(g, Given::TangentOut, rev);
}
// Both clothoid lengths are given and the straight between them is the unknown, which is why its
// ends are reported.
int s6(double** a, bool rev) {  // C1, in, C2, out, flag
    SUArgs g = suTangent(a, 0, 4, 8);
    g.v1 = *a[3];
    g.v2 = *a[7];
    return su(g, Given::InOut, rev);
}
// `v1` carries the straight's length; `v2` is not needed because both clothoid lengths are solved
// for.
int s7(double** a, bool rev) {  // C1, C2, Q, tangent, flag
    SUArgs g = suTangent(a, 0, 3, 9);
    g.qx = *a[6];
    g.qy = *a[7];
    g.v1 = *a[8];
    return su(g, Given::PointTangent, rev);
}

// Five pieces: two clothoids meeting at zero curvature, an arc, then two more clothoids meeting at
// zero curvature. The four lengths and the arc radius are given, and the arc angle is the unknown.
int ss1(double** a, bool rev) {
    Problem pb;
    if (!readCircle(a[0], a[1], a[2], pb.c1) || !readCircle(a[3], a[4], a[5], pb.c2))
        return kBadInput;
    pb.sigma1 = sigmaOfFlag(reinterpret_cast<int*>(a[11]));
    if (pb.sigma1 == 0) return kBadInput;
    // Slots 6 to 9 are the clothoid lengths in path order, 10 is the arc radius and 11 the flag.
    const double l1 = *a[6], l2 = *a[7], l3 = *a[8], l4 = *a[9], ra = *a[10];
    if (!positive(l1) || !positive(l2) || !positive(l3) || !positive(l4) || !positive(ra))
        return kBadInput;
    pb.k1 = pb.sigma1 / pb.c1.r;
    pb.k2 = (rev ? -pb.sigma1 : pb.sigma1) / pb.c2.r;
    // The arc turns the same way as the first circle, whatever `rev` does to the second one.
    const double ka = pb.sigma1 / ra;
    std::vector<std::vector<Clothoid>> sols;
    solve(
        pb,
        [&](double alpha, std::vector<Piece>& c) {
            // The arc has constant curvature and length angle times radius. An angle of 0.5 on
            // radius 100 gives length 50.
            c = {{l1, pb.k1, 0.0},
                 {l2, 0.0, ka},
                 {alpha * ra, ka, ka},
                 {l3, ka, 0.0},
                 {l4, 0.0, pb.k2}};
            return true;
        },
        0.0, 2.0 * kPi, false, sols);
    const std::vector<Clothoid>* best = nullptr;
    // Four pieces are accepted beside five, since an arc angle of 0 is a valid solution whose arc
    // drops out of the chain.
    for (const auto& s : sols)
        if ((s.size() == 5 || s.size() == 4) && (!best || totalLength(s) < totalLength(*best)))
            best = &s;
    if (!best) return kNoSolution;
    const std::vector<Clothoid>& b = *best;
    // A zero arc angle leaves four pieces; the arc then has length 0 at the
    // junction of the second and third clothoids.
    Clothoid arc;
    if (b.size() == 5) {
        arc = b[2];
    } else {
        // The copy serves as a starting value; position, direction, curvature and length are then
        // replaced to describe an empty arc at the end of the second clothoid. `c` and `s` hold
        // the x and y of the unit tangent.
        arc = b[1];
        arc.base = b[1].point(b[1].length);
        const Vec t = b[1].tangent(b[1].length);
        arc.c = t.x;
        arc.s = t.y;
        arc.k0 = arc.k1 = ka;
        arc.dk = 0;
        arc.length = 0;
    }
    // Without the arc the later clothoids move up by one, from indexes 3 and 4 to 2 and 3.
    const size_t i3 = b.size() == 5 ? 3 : 2, i4 = i3 + 1;
    double* sp[4][7];
    // The spirals start at slots 12, 19, 26 and 33, which leaves 40 to 45 for the arc.
    for (int k = 0; k < 4; ++k) spiralSlots(a, 12 + 7 * k, sp[k]);
    if (!writeSpiral(b[0], sp[0]) || !writeSpiral(b[1], sp[1]) || !writeSpiral(b[i3], sp[2]) ||
        !writeSpiral(b[i4], sp[3]))
        return kNoSolution;
    double* arcSlots[6] = {a[40], a[41], a[42], a[43], a[44], a[45]};
    writeArc(arc, arcSlots);
    return kOk;
}

// ---- external and internal -------------------------------------------------

struct ExtSetup {
    Problem pb;
    bool external = true;
    int code = kOk;
};

// Reads the circles and the flag for the external and internal solvers. Callers must test `code`
// first, because on an early return the curvatures are still 0. Both circles get the same turning.
ExtSetup extSetup(double** a, int flagAt, bool external) {
    ExtSetup e;
    e.external = external;
    if (!readCircle(a[0], a[1], a[2], e.pb.c1) || !readCircle(a[3], a[4], a[5], e.pb.c2)) {
        e.code = kBadInput;
        return e;
    }
    e.pb.sigma1 = sigmaOfFlag(reinterpret_cast<int*>(a[flagAt]));
    if (e.pb.sigma1 == 0) {
        e.code = kBadInput;
        return e;
    }
    e.pb.k1 = e.pb.sigma1 / e.pb.c1.r;
    e.pb.k2 = e.pb.sigma1 / e.pb.c2.r;
    const double dist = tqclothoid::norm(e.pb.c2.o - e.pb.c1.o);
    const double gap = std::fabs(e.pb.c1.r - e.pb.c2.r);
    // External needs neither circle to contain the other, though they may cross; internal needs
    // one inside the other. With radii 100 and 40 the limit is 60, and a centre distance of
    // exactly 60 is refused in both cases.
    if (external ? !(dist > gap) : !(dist < gap)) e.code = kNoSolution;
    return e;
}

// The junction or arc radius must be flatter than both circles (external)
// or lie between them (internal).
bool radiusFits(const ExtSetup& e, double r) {
    // With radii 100 and 40, external accepts radii above 100 and internal those between 40 and
    // 100. The limits are excluded because an equal radius would leave a clothoid without
    // curvature change.
    if (!positive(r)) return false;
    const double lo = std::min(e.pb.c1.r, e.pb.c2.r), hi = std::max(e.pb.c1.r, e.pb.c2.r);
    return e.external ? r > hi : (r > lo && r < hi);
}

// Common ending for the solvers with two clothoids; `s1At` and `s2At` are the first slots of the
// two spirals.
int writeTwo(const std::vector<std::vector<Clothoid>>& sols, double** a, int s1At, int s2At) {
    const auto* best = shortest(sols, 2);
    if (!best) return kNoSolution;
    double* s1[7];
    double* s2[7];
    spiralSlots(a, s1At, s1);
    spiralSlots(a, s2At, s2);
    if (!writeSpiral((*best)[0], s1) || !writeSpiral((*best)[1], s2)) return kNoSolution;
    return kOk;
}

// Both lengths are given and the curvature at the joint is searched, so the joint radius follows
// from the solution.
int ext4(double** a, bool external, bool fromSecond) {
    ExtSetup e = extSetup(a, 8, external);
    if (e.code != kOk) return e.code;
    const double l1 = *a[6], l2 = *a[7];
    if (!positive(l1) || !positive(l2)) return kBadInput;
    const double c1 = 1.0 / e.pb.c1.r, c2 = 1.0 / e.pb.c2.r;
    // The same limits as in `radiusFits`, written as curvatures. Radii 100 and 40 give 0 to 0.01
    // for external and 0.01 to 0.025 for internal. The search runs on magnitudes, and `sg` adds
    // the turning sign afterwards.
    const double lo = external ? 0.0 : std::min(c1, c2),
                 hi = external ? std::min(c1, c2) : std::max(c1, c2);
    const int sg = e.pb.sigma1;
    std::vector<std::vector<Clothoid>> sols;
    // The junction curvature magnitude, strictly inside its range.
    const double pad = kRangePadShare * (hi - lo);
    solve(
        e.pb,
        [&](double m, std::vector<Piece>& c) {
            c = {{l1, e.pb.k1, sg * m}, {l2, sg * m, e.pb.k2}};
            return true;
        },
        lo + pad, hi - pad, fromSecond, sols);
    return writeTwo(sols, a, 9, 16);
}

// A5 (in length given), A6 (out length), A7 (ratio).
int ext567(double** a, int which, bool external, bool fromSecond) {
    // Slot 6 holds a length or a ratio, depending on `which`, and slot 7 the radius at the joint.
    ExtSetup e = extSetup(a, 8, external);
    if (e.code != kOk) return e.code;
    const double v = *a[6], rj = *a[7];
    if (!positive(v)) return kBadInput;
    if (!positive(rj)) return kBadInput;
    // A radius of the wrong size counts as unsolvable rather than as bad input, unlike a
    // non-positive one.
    if (!radiusFits(e, rj)) return kNoSolution;
    const double kj = e.pb.sigma1 / rj;
    // The clothoids run between two nonzero curvatures, so both ends count towards the turn limit.
    const double max1 = clothoidMaxLength(e.pb.k1, kj), max2 = clothoidMaxLength(kj, e.pb.k2);
    std::vector<std::vector<Clothoid>> sols;
    // Fixes the joint curvature for the three variants, which differ just in how the two lengths
    // depend on the searched value. For a ratio the second length is the first divided by `v`.
    auto chain = [&](double l1, double l2, std::vector<Piece>& c) {
        c = {{l1, e.pb.k1, kj}, {l2, kj, e.pb.k2}};
        return true;
    };
    if (which == 5)
        solve(
            e.pb, [&](double p, std::vector<Piece>& c) { return chain(v, p, c); }, 0, max2,
            fromSecond, sols);
    else if (which == 6)
        solve(
            e.pb, [&](double p, std::vector<Piece>& c) { return chain(p, v, c); }, 0, max1,
            fromSecond, sols);
    else
        solve(
            e.pb, [&](double p, std::vector<Piece>& c) { return chain(p, p / v, c); }, 0,
            std::min(max1, max2 * v), fromSecond, sols);
    return writeTwo(sols, a, 9, 16);
}

// Lengths and arc radius are given and the arc angle is searched over a full turn. The extra input
// puts the flag at slot 9, the spirals at 10 and 23, and the arc between them at 17.
int ext8(double** a, bool external, bool fromSecond) {
    ExtSetup e = extSetup(a, 9, external);
    if (e.code != kOk) return e.code;
    const double l1 = *a[6], l2 = *a[7], ra = *a[8];
    if (!positive(l1) || !positive(l2) || !positive(ra)) return kBadInput;
    if (!radiusFits(e, ra)) return kNoSolution;
    const double ka = e.pb.sigma1 / ra;
    std::vector<std::vector<Clothoid>> sols;
    solve(
        e.pb,
        [&](double alpha, std::vector<Piece>& c) {
            c = {{l1, e.pb.k1, ka}, {alpha * ra, ka, ka}, {l2, ka, e.pb.k2}};
            return true;
        },
        0.0, 2.0 * kPi, fromSecond, sols);
    // The full count of three matters: the arc is read from index 1 and the last clothoid from
    // index 2.
    const auto* best = shortest(sols, 3);
    if (!best) return kNoSolution;
    double* s1[7];
    double* s2[7];
    spiralSlots(a, 10, s1);
    spiralSlots(a, 23, s2);
    if (!writeSpiral((*best)[0], s1) || !writeSpiral((*best)[2], s2)) return kNoSolution;
    double* arc[6] = {a[17], a[18], a[19], a[20], a[21], a[22]};
    writeArc((*best)[1], arc);
    return kOk;
}

// A clothoid of length len from the circle `from` (run with turning sigma)
// to curvature ka, then an arc of curvature ka that touches the circle `to`
// (G1). Every placement, as pieces (clothoid, arc).
void clothoidArc(const Circle& from, const Circle& to, int sigma, double len, double ra,
                 std::vector<std::vector<Clothoid>>& out) {
    // Both curvatures take the sign of sigma, so clothoid and arc turn to the same side.
    const double k0 = sigma / from.r, ka = sigma / ra;
    // A trial run with `from` centred at the origin and the start at angle 0. Rotating about that
    // centre does not change how far the arc's centre lies from it, so one run gives `rho` for any
    // placement.
    State local;
    local.p = {from.r, 0.0};
    local.d = {0.0, static_cast<double>(sigma)};
    local.k = k0;
    const State e = runChain(local, {{len, k0, ka}});
    const Vec ca = centreOf(e);
    const double rho = tqclothoid::norm(ca);
    const Vec dO = to.o - from.o;
    const double dist = tqclothoid::norm(dO);
    const double touch = std::fabs(ra - to.r);  // same turning: the circles touch inside
    // Concentric circles give no line of centres to build on, and an arc as large as `to` would
    // have no single touch point.
    if (!(dist > 0) || !(touch > 0)) return;
    // Circle (from.o, rho) meets circle (to.o, touch).
    const double x = (dist * dist + rho * rho - touch * touch) / (2 * dist);
    // Half the chord between the two intersections, squared. With dist = 50, rho = 40 and touch =
    // 30, x is 32 and h2 is 1600 - 1024 = 576, so the arc centres lie 24 to either side of the
    // line of centres.
    const double h2 = rho * rho - x * x;
    const double scale = std::max({dist, rho, touch});
    // A slightly negative value can come from rounding when the circles just touch; it is clamped
    // to 0 below. The limit is scaled by the square of the size because `h2` is a squared length.
    if (h2 < -kResidualRelative * scale * scale) return;
    const double h = std::sqrt(std::max(h2, 0.0));
    const Vec ux = (1.0 / dist) * dO, uy = leftOf(ux);
    // When the circles just touch, both signs of `h` give the same centre, so one pass avoids a
    // duplicate.
    const int count = h > 0 ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        const Vec target = x * ux + (i == 0 ? h : -h) * uy;  // the arc centre, relative to from.o
        // The rotation that carries the trial arc centre onto the target. Applied to the start
        // point and its tangent, it moves the whole clothoid.
        const double phi = std::atan2(target.y, target.x) - std::atan2(ca.y, ca.x);
        const double c = std::cos(phi), s = std::sin(phi);
        State start;
        start.p = from.o + from.r * Vec{c, s};
        start.d = static_cast<double>(sigma) * Vec{-s, c};
        start.k = k0;
        std::vector<Clothoid> placed;
        // The clothoid is run again from the rotated start, so the arc continues from the computed
        // end and not from the target centre.
        const State end = runChain(start, {{len, k0, ka}}, &placed);
        const Vec centre = centreOf(end);
        Vec w = to.o - centre;
        const double wn = tqclothoid::norm(w);
        if (!(wn > 0)) continue;
        w = (1.0 / wn) * w;
        // A larger arc circle contains `to`, so they touch beyond the centre of `to`: with ra =
        // 100 and to.r = 40 the centres are 60 apart and the point lies 100 along `w`. With ra =
        // 30 the arc circle is inside, and the point lies on the opposite side.
        const Vec touchPoint = centre + (ra > to.r ? ra : -ra) * w;
        // Arc angle from the clothoid's end to the touch point, in the turning.
        const Vec a0 = end.p - centre, a1 = touchPoint - centre;
        // Multiplying by sigma measures the angle in the travel direction, and a negative result
        // means going the long way round. For a clockwise path, a quarter turn counter-clockwise
        // becomes -90 and then 270 degrees.
        double ang = std::atan2(tqclothoid::cross(a0, a1), tqclothoid::dot(a0, a1)) * sigma;
        if (ang < 0) ang += 2 * kPi;
        runChain(end, {{ang * ra, ka, ka}}, &placed);
        if (placed.size() == 1) {  // zero arc: keep an empty arc at the clothoid's end
            // Callers expect exactly two pieces, so the empty arc keeps its position, tangent and
            // curvature.
            Clothoid z = placed[0];
            z.base = end.p;
            z.c = end.d.x;
            z.s = end.d.y;
            z.k0 = z.k1 = ka;
            z.dk = 0;
            z.length = 0;
            placed.push_back(z);
        }
        out.push_back(std::move(placed));
    }
}

// A clothoid-arc chain reversed: an arc touching `c1`, then the clothoid
// into c2 (pieces in path order: arc, clothoid).
void arcClothoid(const Circle& c1, const Circle& c2, int sigma1, double len, double ra,
                 std::vector<std::vector<Clothoid>>& out) {
    // Builds the path from the far end, where the clothoid comes first, and turns it round. The
    // sign of sigma flips because the backward path turns the other way.
    std::vector<std::vector<Clothoid>> back;
    clothoidArc(c2, c1, -sigma1, len, ra, back);
    for (auto& s : back) out.push_back(reversedPieces(s));
}

// Placements of a clothoid-arc chain (`clothoidFirst`) or an arc-clothoid
// chain from c1 (turning sigma1) to c2, in path order. From the second circle
// the other chain is placed backwards from c2 and reversed.
void placedChains(const Circle& c1, const Circle& c2, int sigma1, bool clothoidFirst,
                  bool fromSecond, double len, double ra, std::vector<std::vector<Clothoid>>& out) {
    if (!fromSecond) {
        (clothoidFirst ? clothoidArc : arcClothoid)(c1, c2, sigma1, len, ra, out);
        return;
    }
    // Swapping the helper along with the circles keeps the clothoid on the same circle: seen from
    // `c2`, a path that begins with a clothoid begins with its arc. The final reversal restores
    // path order, so both routes describe the same kind of chain.
    std::vector<std::vector<Clothoid>> back;
    (clothoidFirst ? arcClothoid : clothoidArc)(c2, c1, -sigma1, len, ra, back);
    for (auto& s : back) out.push_back(reversedPieces(s));
}

// The setup and chains of the clothoid-arc (80) and arc-clothoid (81)
// routines: the clothoid's length and the arc's radius are given.
int extChains(double** a, bool external, bool fromSecond, bool clothoidFirst,
              std::vector<std::vector<Clothoid>>& sols) {
    // Reads flag slot 8, length slot 6 and radius slot 7, then adds the placements to `sols`. kOk
    // says that the input was usable; the list may still be empty, which the callers test.
    ExtSetup e = extSetup(a, 8, external);
    if (e.code != kOk) return e.code;
    const double len = *a[6], ra = *a[7];
    if (!positive(len) || !positive(ra)) return kBadInput;
    if (!radiusFits(e, ra)) return kNoSolution;
    placedChains(e.pb.c1, e.pb.c2, e.pb.sigma1, clothoidFirst, fromSecond, len, ra, sols);
    return kOk;
}

int ext80(double** a, bool external, bool fromSecond) {
    std::vector<std::vector<Clothoid>> sols;
    const int code = extChains(a, external, fromSecond, true, sols);
    if (code != kOk) return code;
    // These two slots are read as a wish for the end direction and later overwritten with the real
    // one. They must be read before the results are written, and a caller reusing the variables
    // passes on the previous direction.
    const double vx = *a[22], vy = *a[23];
    const bool prefer = isFiniteValue(vx) && isFiniteValue(vy) && (vx != 0 || vy != 0);
    const std::vector<Clothoid>* best = nullptr;
    double bestKey = 0;
    for (const auto& s : sols) {
        if (s.size() != 2) continue;
        const Vec t = s[1].tangent(s[1].length);
        // The negated cosine between the end tangent and the wish, so the smallest key is the best
        // match: -1 for the same direction, 0 at a right angle, 1 for the opposite. A zero or
        // non-finite wish falls back to the length.
        const double key = prefer ? -(t.x * vx + t.y * vy) / std::hypot(vx, vy) : totalLength(s);
        if (!best || key < bestKey) {
            best = &s;
            bestKey = key;
        }
    }
    if (!best) return kNoSolution;
    double* sp[7];
    spiralSlots(a, 9, sp);
    if (!writeSpiral((*best)[0], sp)) return kNoSolution;
    double* arc[6] = {a[16], a[17], a[18], a[19], a[20], a[21]};
    writeArc((*best)[1], arc);
    // The unit tangent at the end of the arc, where it meets the second circle.
    const Vec t = (*best)[1].tangent((*best)[1].length);
    *a[22] = t.x;
    *a[23] = t.y;
    return kOk;
}

int ext81(double** a, bool external, bool fromSecond) {
    std::vector<std::vector<Clothoid>> sols;
    const int code = extChains(a, external, fromSecond, false, sols);
    if (code != kOk) return code;
    // The arc leads in path order, so the clothoid is piece 1 here, although its slots still come
    // before those of the arc.
    const auto* best = shortest(sols, 2);
    if (!best) return kNoSolution;
    double* sp[7];
    spiralSlots(a, 9, sp);
    if (!writeSpiral((*best)[1], sp)) return kNoSolution;
    double* arc[6] = {a[16], a[17], a[18], a[19], a[20], a[21]};
    writeArc((*best)[0], arc);
    return kOk;
}

// Reports several solutions as records and asks for no turning flag. Slot 8 points to the record
// array, 9 to the count and 10 to the capacity; the last two are int pointers carried as double
// pointers.
int a83(double** a, bool fromSecond) {
    Circle c1, c2;
    if (!readCircle(a[0], a[1], a[2], c1) || !readCircle(a[3], a[4], a[5], c2)) return kBadInput;
    const double len = *a[6], ra = *a[7];
    double* records = a[8];
    int* count = reinterpret_cast<int*>(a[9]);
    const int capacity = *reinterpret_cast<int*>(a[10]);
    // An arc radius equal to that of the second circle has no single touch point. A capacity of 0
    // is accepted and yields a count of 0.
    if (!positive(len) || !positive(ra) || ra == c2.r || capacity < 0) return kBadInput;
    std::vector<std::vector<Clothoid>> sols;
    // Both turnings are tried with the clothoid first, and each gives at most two placements, so
    // up to four records can result.
    for (int sigma : {-1, 1}) placedChains(c1, c2, sigma, true, fromSecond, len, ra, sols);
    int n = 0;
    for (const auto& s : sols) {
        // Chains beyond the capacity are dropped, so the count tells how many records were
        // written, not how many chains exist.
        if (s.size() != 2 || n >= capacity) continue;
        // A record is 15 doubles: 0 to 6 the spiral, 11 and 12 the arc centre, and the other eight
        // less two are filled by `writeArc` at 7 to 10, 13 and 14. The caller's array must hold 15
        // times the capacity.
        double* rec = records + 15 * n;
        double* sp[7];
        for (int i = 0; i < 7; ++i) sp[i] = rec + i;
        // `n` grows just at the end of the loop body, so a failed spiral leaves no gap: the next
        // chain reuses the same record.
        if (!writeSpiral(s[0], sp)) continue;
        double* arc[6] = {rec + 7, rec + 8, rec + 9, rec + 10, rec + 13, rec + 14};
        writeArc(s[1], arc);
        // The signed radius 1 / k0 picks the side by itself: with k0 = -0.01 the centre lies 100
        // to the right of the arc's start. `k0` is never 0 here, because it is plus or minus 1 /
        // ra.
        const Vec centre = s[1].point(0.0) + (1.0 / s[1].k0) * s[1].leftNormal(0.0);
        rec[11] = centre.x;
        rec[12] = centre.y;
        ++n;
    }
    *count = n;
    return kOk;
}

}  // namespace

// Declares the six circle parameters; the companion macro passes them on. Both must keep the same
// order, since the solvers read the circles by slot.
#define TQ_C6 double *o1x, double *o1y, double *r1, double *o2x, double *o2y, double *r2
#define TQ_LC6 o1x, o1y, r1, o2x, o2y, r2

extern "C" {

// Defines a pair of routines that hand the same pointers to one solver: the
// first passes it `true`, the second `false`.
#define TQ_PARAMS(...) __VA_ARGS__
// The order in ARGS is the slot order of the solver, so a change in one needs the same change in
// the other. TQ_PARAMS wraps the lists so that their commas do not split them into separate macro
// arguments.
#define TQ_DEFINE_PAIR(WITH_TRUE, WITH_FALSE, solver, PARAMS, ARGS) \
    int WITH_TRUE(PARAMS) {                                         \
        double* v[] = {ARGS};                                       \
        return guarded([&] { return solver(v, true); });            \
    }                                                               \
    int WITH_FALSE(PARAMS) {                                        \
        double* v[] = {ARGS};                                       \
        return guarded([&] { return solver(v, false); });           \
    }

// For A1 the bool selects the starting circle: `true` solves from the second one.
TQ_DEFINE_PAIR(TQ_JCS_A1, TQ_JCL_A1, a1, TQ_PARAMS(TQ_C6, double* a, double* b, TQ_P(s1), TQ_P(s2)),
               TQ_PARAMS(TQ_LC6, a, b, TQ_L(s1), TQ_L(s2)))
int TQ_JCL_A2(double* o1x, double* o1y, double* r1, double* px, double* py, int* i, double* r2,
              double* d, double* a, double* o2x, double* o2y, TQ_P(s)) {
    // The int flag has to stay at slot 5, where `a23` casts it back to an int pointer.
    double* v[] = {o1x, o1y, r1, px, py, TQ_I(i), r2, d, a, o2x, o2y, TQ_L(s)};
    return guarded([&] { return a23(v, false); });
}
int TQ_JCS_A2(double* o1x, double* o1y, double* r1, double* px, double* py, int* i, double* r2,
              double* d, double* a, double* o2x, double* o2y, TQ_P(s)) {
    // The clothoid is computed directly from the given point, without a search that could start at
    // either circle, so both names share one result.
    return TQ_JCL_A2(o1x, o1y, r1, px, py, i, r2, d, a, o2x, o2y, TQ_L(s));
}
int TQ_JCL_A3(double* o2x, double* o2y, double* r2, double* px, double* py, int* i, double* r1,
              double* d, double* a, double* o1x, double* o1y, TQ_P(s)) {
    // The second circle takes the fixed slots 0 to 2 here, and the first one is found. Passing
    // `true` makes the clothoid end at the given point instead of starting there.
    double* v[] = {o2x, o2y, r2, px, py, TQ_I(i), r1, d, a, o1x, o1y, TQ_L(s)};
    return guarded([&] { return a23(v, true); });
}
int TQ_JCS_A3(double* o2x, double* o2y, double* r2, double* px, double* py, int* i, double* r1,
              double* d, double* a, double* o1x, double* o1y, TQ_P(s)) {
    // Forwards for the same reason as A2: the given point already fixes where the run begins.
    return TQ_JCL_A3(o2x, o2y, r2, px, py, i, r1, d, a, o1x, o1y, TQ_L(s));
}

// In the S and U pairs the bool is `reverse`, so the S routines, which receive `true`, have
// opposite turnings on the two circles.
TQ_DEFINE_PAIR(TQ_JCL_S1, TQ_JCL_U1, s1,
               TQ_PARAMS(double* o1x, double* o1y, double* r1, double* lin, double* o2x,
                         double* o2y, double* r2, int* flag, TQ_P(s1), TQ_P(s2)),
               TQ_PARAMS(o1x, o1y, r1, lin, o2x, o2y, r2, TQ_I(flag), TQ_L(s1), TQ_L(s2)))
TQ_DEFINE_PAIR(TQ_JCL_S2, TQ_JCL_U2, s2,
               TQ_PARAMS(TQ_C6, double* lout, int* flag, TQ_P(s1), TQ_P(s2)),
               TQ_PARAMS(TQ_LC6, lout, TQ_I(flag), TQ_L(s1), TQ_L(s2)))
TQ_DEFINE_PAIR(TQ_JCL_S3, TQ_JCL_U3, s3,
               TQ_PARAMS(TQ_C6, double* ratio, int* flag, TQ_P(s1), TQ_P(s2)),
               TQ_PARAMS(TQ_LC6, ratio, TQ_I(flag), TQ_L(s1), TQ_L(s2)))
TQ_DEFINE_PAIR(TQ_JCL_S4, TQ_JCL_U4, s4,
               TQ_PARAMS(double* o1x, double* o1y, double* r1, double* lin, double* tangent,
                         double* o2x, double* o2y, double* r2, int* flag, TQ_P(s1), double* ax,
                         double* ay, double* bx, double* by, TQ_P(s2)),
               TQ_PARAMS(o1x, o1y, r1, lin, tangent, o2x, o2y, r2, TQ_I(flag), TQ_L(s1), ax, ay, bx,
                         by, TQ_L(s2)))
TQ_DEFINE_PAIR(TQ_JCL_S5, TQ_JCL_U5, s5,
               TQ_PARAMS(TQ_C6, double* tangent, double* lout, int* flag, TQ_P(s1), double* ax,
                         double* ay, double* bx, double* by, TQ_P(s2)),
               TQ_PARAMS(TQ_LC6, tangent, lout, TQ_I(flag), TQ_L(s1), ax, ay, bx, by, TQ_L(s2)))
TQ_DEFINE_PAIR(TQ_JCL_S6, TQ_JCL_U6, s6,
               TQ_PARAMS(double* o1x, double* o1y, double* r1, double* lin, double* o2x,
                         double* o2y, double* r2, double* lout, int* flag, TQ_P(s1), double* ax,
                         double* ay, double* bx, double* by, TQ_P(s2)),
               TQ_PARAMS(o1x, o1y, r1, lin, o2x, o2y, r2, lout, TQ_I(flag), TQ_L(s1), ax, ay, bx,
                         by, TQ_L(s2)))
TQ_DEFINE_PAIR(TQ_JCL_S7, TQ_JCL_U7, s7,
               TQ_PARAMS(TQ_C6, double* qx, double* qy, double* tangent, int* flag, TQ_P(s1),
                         double* ax, double* ay, double* bx, double* by, TQ_P(s2)),
               TQ_PARAMS(TQ_LC6, qx, qy, tangent, TQ_I(flag), TQ_L(s1), ax, ay, bx, by, TQ_L(s2)))
TQ_DEFINE_PAIR(TQ_JCL_SS1, TQ_JCL_UU1, ss1,
               TQ_PARAMS(TQ_C6, double* a1, double* a2, double* a3, double* a4, double* a5,
                         int* flag, TQ_P(s1), TQ_P(s2), TQ_P(s3), TQ_P(s4), TQ_A6(arc)),
               TQ_PARAMS(TQ_LC6, a1, a2, a3, a4, a5, TQ_I(flag), TQ_L(s1), TQ_L(s2), TQ_L(s3),
                         TQ_L(s4), TQ_LA6(arc)))

#define TQ_DEFINE_EXT(PFX, code, EXTERNAL, FROM2)                                                \
    int PFX##code##4(TQ_C6, double* d1, double* d2, int* flag, TQ_P(s1), TQ_P(s2)) {             \
        double* v[] = {TQ_LC6, d1, d2, TQ_I(flag), TQ_L(s1), TQ_L(s2)};                          \
        return guarded([&] { return ext4(v, EXTERNAL, FROM2); });                                \
    }                                                                                            \
    int PFX##code##5(TQ_C6, double* lin, double* radius, int* flag, TQ_P(s1), TQ_P(s2)) {        \
        double* v[] = {TQ_LC6, lin, radius, TQ_I(flag), TQ_L(s1), TQ_L(s2)};                     \
        return guarded([&] { return ext567(v, 5, EXTERNAL, FROM2); });                           \
    }                                                                                            \
    int PFX##code##6(TQ_C6, double* lout, double* radius, int* flag, TQ_P(s1), TQ_P(s2)) {       \
        double* v[] = {TQ_LC6, lout, radius, TQ_I(flag), TQ_L(s1), TQ_L(s2)};                    \
        return guarded([&] { return ext567(v, 6, EXTERNAL, FROM2); });                           \
    }                                                                                            \
    int PFX##code##7(TQ_C6, double* ratio, double* radius, int* flag, TQ_P(s1), TQ_P(s2)) {      \
        double* v[] = {TQ_LC6, ratio, radius, TQ_I(flag), TQ_L(s1), TQ_L(s2)};                   \
        return guarded([&] { return ext567(v, 7, EXTERNAL, FROM2); });                           \
    }                                                                                            \
    int PFX##code##8(TQ_C6, double* d1, double* d2, double* d3, int* flag, TQ_P(s1), TQ_A6(arc), \
                     TQ_P(s2)) {                                                                 \
        double* v[] = {TQ_LC6, d1, d2, d3, TQ_I(flag), TQ_L(s1), TQ_LA6(arc), TQ_L(s2)};         \
        return guarded([&] { return ext8(v, EXTERNAL, FROM2); });                                \
    }                                                                                            \
    int PFX##code##80(TQ_C6, double* length, double* radius, int* flag, TQ_P(s), TQ_A6(arc),     \
                      double* vx, double* vy) {                                                  \
        double* v[] = {TQ_LC6, length, radius, TQ_I(flag), TQ_L(s), TQ_LA6(arc), vx, vy};        \
        return guarded([&] { return ext80(v, EXTERNAL, FROM2); });                               \
    }                                                                                            \
    int PFX##code##81(TQ_C6, double* length, double* radius, int* flag, TQ_P(s), TQ_A6(arc)) {   \
        double* v[] = {TQ_LC6, length, radius, TQ_I(flag), TQ_L(s), TQ_LA6(arc)};                \
        return guarded([&] { return ext81(v, EXTERNAL, FROM2); });                               \
    }

TQ_DEFINE_EXT(TQ_JCL_, A, true, false)
TQ_DEFINE_EXT(TQ_JCS_, A, true, true)
TQ_DEFINE_EXT(TQ_JCL_, E, false, false)

TQ_DEFINE_PAIR(TQ_JCS_A83, TQ_JCL_A83, a83,
               TQ_PARAMS(TQ_C6, double* d1, double* d2, double* records, int* count, int* capacity),
               TQ_PARAMS(TQ_LC6, d1, d2, records, TQ_I(count), TQ_I(capacity)))

}  // extern "C"
