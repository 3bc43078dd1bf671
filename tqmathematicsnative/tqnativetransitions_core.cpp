// The chain engine of the transition routines: running a chain of clothoid,
// arc and straight pieces, scalar roots, and the two placements (about the
// first circle's centre, along a tangent line).
#include "tqmathematicsnative/tqnativetransitions_core.h"

#include <algorithm>
#include <cmath>

namespace tqtransition {

// Finds where a chain of pieces with linearly varying curvature must be placed so that its end
// circle is centred on a given one. Each solver runs the chain in a local frame, gives the error
// of the end centre to scalarRoots as a function of p, turns each root into a rotation or a shift,
// and runs the chain again from the real start. Solutions are appended to the caller's list, where
// shortestOf can choose. The chain callback is called repeatedly, so it must give the same chain
// for the same p.
bool isFiniteValue(double v) {
    return std::isfinite(v);
}
bool positive(double v) {
    return std::isfinite(v) && v > 0.0;
}

// Each piece starts where the one before it ended, in point and direction, but takes its curvature
// from its own k0, so the caller must make neighbouring curvatures agree. An empty chain returns
// the start unchanged.
State runChain(const State& start, const std::vector<Piece>& chain, std::vector<Clothoid>* out) {
    State s = start;
    for (const Piece& pc : chain) {
        Clothoid cl;
        cl.base = s.p;
        cl.c = s.d.x;
        cl.s = s.d.y;
        cl.k0 = pc.k0;
        cl.k1 = pc.k1;
        // A piece of length 0 stays in the list (an arc of angle 0 keeps its
        // place in the answer) and changes nothing.
        cl.length = pc.length > 0.0 ? pc.length : 0.0;
        cl.dk = cl.length > 0.0 ? (pc.k1 - pc.k0) / cl.length : 0.0;
        s.p = cl.point(pc.length);
        s.d = cl.tangent(pc.length);
        s.k = pc.k1;
        if (out) out->push_back(cl);
    }
    return s;
}

// Travelled backwards, a left turn becomes a right turn, so the curvatures swap ends and change
// sign: {50, 0, 0.01} becomes {50, -0.01, 0}.
std::vector<Piece> reversedChain(const std::vector<Piece>& chain) {
    std::vector<Piece> r;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        r.push_back({it->length, -it->k1, -it->k0});
    return r;
}

std::vector<Clothoid> reversedPieces(const std::vector<Clothoid>& pieces) {
    std::vector<Clothoid> r;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) r.push_back(it->reversed());
    return r;
}

namespace {

// Safeguarded secant (regula falsi with the Illinois weighting) inside a
// bracket [a, b] with fa, fb of opposite signs.
double refine(const std::function<double(double)>& f, double a, double b, double fa, double fb) {
    // Tells which end the last step replaced: -1 for b, 1 for a. When the same end moves twice
    // running, the value at the idle end is halved, which pulls the next secant point towards that
    // end so that it moves too.
    int side = 0;
    for (int it = 0; it < 200; ++it) {
        const double width = std::fabs(b - a);
        if (width <= 4e-16 * std::max(std::fabs(a), std::fabs(b)) || width == 0.0) break;
        double x = (a * fb - b * fa) / (fb - fa);
        // Bisect when the secant lands outside or too close to an end.
        if (!(x > std::min(a, b) && x < std::max(a, b))) x = 0.5 * (a + b);
        const double fx = f(x);
        // f may have no value at the secant point. The midpoint then gets one try, and if that
        // fails too it is returned for the caller's residual test to judge.
        if (!std::isfinite(fx)) {
            x = 0.5 * (a + b);
        }
        const double fv = std::isfinite(fx) ? fx : f(x);
        if (fv == 0.0 || !std::isfinite(fv)) return x;
        if ((fv < 0) == (fb < 0)) {
            b = x;
            fb = fv;
            if (side == -1) fa *= 0.5;
            side = -1;
        } else {
            a = x;
            fa = fv;
            if (side == 1) fb *= 0.5;
            side = 1;
        }
    }
    return std::fabs(fa) < std::fabs(fb) ? a : b;
}

}  // namespace

void scalarRoots(const std::function<double(double)>& f, double a, double b, int samples,
                 std::vector<double>& roots) {
    if (!(b > a) || samples < 1) return;
    std::vector<double> xs(samples + 1), fs(samples + 1);
    for (int i = 0; i <= samples; ++i) {
        xs[i] = i == samples ? b : a + (b - a) * i / samples;
        fs[i] = f(xs[i]);
    }
    for (int i = 0; i <= samples; ++i) {
        if (!std::isfinite(fs[i])) continue;
        // An exact zero is taken once, as both neighbouring intervals are passed over: values -1,
        // 0, 2 give one root.
        if (fs[i] == 0.0) {
            roots.push_back(xs[i]);
            continue;
        }
        // Two roots within one step leave no sign change between its ends, so `samples` must make
        // steps smaller than the gap between roots.
        if (i < samples && std::isfinite(fs[i + 1]) && fs[i + 1] != 0.0 &&
            (fs[i] < 0) != (fs[i + 1] < 0))
            roots.push_back(refine(f, xs[i], xs[i + 1], fs[i], fs[i + 1]));
    }
}

double totalLength(const std::vector<Clothoid>& pieces) {
    double s = 0;
    for (const auto& p : pieces) s += p.length;
    return s;
}

const std::vector<Clothoid>* shortestOf(const std::vector<std::vector<Clothoid>>& solutions) {
    const std::vector<Clothoid>* best = nullptr;
    for (const auto& s : solutions)
        if (!best || totalLength(s) < totalLength(*best)) best = &s;
    return best;
}

namespace {

// Centre of the circle the chain for parameter `p` ends on when run from
// `start`; false when there is no chain or it ends straight.
bool chainEndCentre(const State& start, const ChainOf& chainOf, double p, Vec& centre) {
    std::vector<Piece> chain;
    if (!chainOf(p, chain)) return false;
    const State e = runChain(start, chain);
    if (e.k == 0.0) return false;
    centre = centreOf(e);
    return true;
}

}  // namespace

void solveCircleCircle(const Circle& c1, const Circle& c2, int sigma1, const ChainOf& chainOf,
                       double pLo, double pHi, int samples,
                       std::vector<std::vector<Clothoid>>& solutions) {
    const Vec dO = c2.o - c1.o;
    const double dist = tqclothoid::norm(dO);
    if (!(dist > 0.0)) return;  // concentric: no placement turns one centre into the other
    const double scale = std::max({dist, c1.r, c2.r});
    // The chain starting at angle 0 on the first circle, relative to its centre.
    State local;
    // This start has its centre of curvature at (0, 0). With r = 100 and sigma1 = -1 it is (100,
    // 0) heading (0, -1) with k = -0.01.
    local.p = {c1.r, 0.0};
    local.d = {0.0, static_cast<double>(sigma1)};
    local.k = sigma1 / c1.r;
    auto endCentre = [&](double p, Vec& centre) {
        return chainEndCentre(local, chainOf, p, centre);
    };
    auto residual = [&](double p) {
        Vec centre;
        if (!endCentre(p, centre)) return std::nan("");
        return tqclothoid::norm(centre) - dist;
    };
    std::vector<double> roots;
    scalarRoots(residual, pLo, pHi, samples, roots);
    for (double p : roots) {
        Vec centre;
        if (!endCentre(p, centre)) continue;
        if (std::fabs(tqclothoid::norm(centre) - dist) > kResidualRelative * scale) continue;
        // Turns the local end centre into the direction of the second centre: found at 30 degrees
        // and wanted at 90, phi is 60. Whole turns do not matter, as only sine and cosine are
        // used.
        const double phi = std::atan2(dO.y, dO.x) - std::atan2(centre.y, centre.x);
        const double c = std::cos(phi), s = std::sin(phi);
        State start;
        start.p = c1.o + c1.r * Vec{c, s};
        start.d = static_cast<double>(sigma1) * Vec{-s, c};
        start.k = local.k;
        std::vector<Piece> chain;
        chainOf(p, chain);
        std::vector<Clothoid> placed;
        const State e = runChain(start, chain, &placed);
        // Tests the placed chain itself, so an error of the rotation counts as well as one of the
        // root.
        if (tqclothoid::norm(centreOf(e) - c2.o) > kResidualRelative * scale) continue;
        solutions.push_back(std::move(placed));
    }
}

void solveTangentCircle(Vec origin, Vec dir, double segmentLength, const Circle& c,
                        const ChainOf& chainOf, double pLo, double pHi, int samples,
                        std::vector<std::vector<Clothoid>>& solutions, bool* offSegment) {
    const Vec rel = c.o - origin;
    const double target = tqclothoid::cross(dir, rel);
    const double along = tqclothoid::dot(dir, rel);
    const double scale = std::max({std::fabs(target), std::fabs(along), c.r, segmentLength});
    State local;  // on the line at the origin of a frame with x along it
    auto endCentre = [&](double p, Vec& centre) {
        return chainEndCentre(local, chainOf, p, centre);
    };
    auto residual = [&](double p) {
        Vec centre;
        if (!endCentre(p, centre)) return std::nan("");
        return centre.y - target;
    };
    std::vector<double> roots;
    scalarRoots(residual, pLo, pHi, samples, roots);
    for (double p : roots) {
        Vec centre;
        if (!endCentre(p, centre)) continue;
        if (std::fabs(centre.y - target) > kResidualRelative * scale) continue;
        // Sliding along the line changes only the end centre's x: found at 40 and wanted at 100,
        // the chain starts 60 along.
        const double shift = along - centre.x;
        const double slack = kSegmentSlack * std::max(segmentLength, 1.0);
        if (shift < -slack || shift > segmentLength + slack) {
            // Set but not cleared here, so the caller must start it at false. It can be true
            // although other roots gave solutions.
            if (offSegment) *offSegment = true;
            continue;
        }
        State start;
        start.p = origin + shift * dir;
        start.d = dir;
        start.k = 0.0;
        std::vector<Piece> chain;
        chainOf(p, chain);
        std::vector<Clothoid> placed;
        const State e = runChain(start, chain, &placed);
        if (tqclothoid::norm(centreOf(e) - c.o) > kResidualRelative * scale) continue;
        solutions.push_back(std::move(placed));
    }
}

bool writeSpiral(const Clothoid& cl, double* const* slots) {
    // The values pass through a local array, so a refused piece leaves the caller's slots
    // untouched.
    double v[7];
    if (!tqclothoid::toSpiral(cl, v)) return false;
    for (int i = 0; i < 7; ++i) *slots[i] = v[i];
    return true;
}

// The sign flips because curvature is left-positive and the written radius is clockwise-positive:
// k0 = -0.01 gives 100. A straight is written with radius 0.
void writeArc(const Clothoid& arc, double* const* slots) {
    const Vec a = arc.point(0.0), b = arc.point(arc.length);
    *slots[0] = a.x;
    *slots[1] = a.y;
    *slots[2] = b.x;
    *slots[3] = b.y;
    *slots[4] = arc.k0 == 0.0 ? 0.0 : -1.0 / arc.k0;
    *slots[5] = arc.length;
}

}  // namespace tqtransition
