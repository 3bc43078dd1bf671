/*
 * Evaluates a curve as an ordered run of pieces, each a line, a conic or a Bezier cubic with its
 * own natural parameter t and a host parameter range p0 to p1. The path methods find the piece for
 * a host parameter, convert it to t, let the piece do the geometry and convert back. Lines and
 * circles are solved in closed form; ellipses and cubics are sampled and then refined numerically.
 * Crossings are found in two stages: candidates come from whole or extended shapes, then a
 * distance test against both allowed ranges keeps the real ones. Piece order matters throughout,
 * because lookup, arc length and the first and last extension rules rely on host parameters that
 * rise from piece to piece.
 */
#include "zrx/db/zdbcurvepath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgearcangles.h"

namespace zdbi {

namespace {

using zcge::arcangles::kTwoPi;
// Samples per piece when a nearest point or a crossing is bracketed before
// Newton refines it: enough that every local minimum of the distance to an
// ellipse or a cubic lies in its own sampling interval for ordinary shapes.
constexpr int kBracketSamples = 64;
// Newton steps after bracketing; quadratic convergence needs far fewer.
constexpr int kNewtonSteps = 60;
// The most sample points a sampling call makes for one piece.
constexpr int kMaxPieceSamples = 4096;

// 8-point Gauss-Legendre nodes and weights on [-1, 1]: exact for degree 15,
// so arc length of a cubic or an ellipse over a short interval is
// accurate far below drawing precision.
constexpr double kGaussX[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                               -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                               0.7966664774136267,  0.9602898564975363};
// The weights pair with the nodes by index and sum to 2, the length of [-1, 1]. That is why the
// caller scales its sum by half the step.
constexpr double kGaussW[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                               0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                               0.2223810344533745, 0.1012285362903763};

// Splits [a, b] into equal steps and applies the 8-point rule to each. parts must be at least 1.
// When b < a the step is negative and so is the result, so callers wanting a length take the
// absolute value.
template <class F>
double gauss(F f, double a, double b, int parts) {
    double total = 0.0;
    const double h = (b - a) / parts;
    for (int k = 0; k < parts; ++k) {
        const double lo = a + h * k, mid = lo + 0.5 * h;
        for (int i = 0; i < 8; ++i) total += kGaussW[i] * f(mid + 0.5 * h * kGaussX[i]);
    }
    return total * 0.5 * h;
}

// Read on each call rather than stored, so a change to the global tolerance takes effect at once.
double onTolerance() {
    return ZcGeContext::gTol.equalPoint();
}

}  // namespace

// t is not clamped to [t0, t1]: the extension code relies on evaluating a line beyond its ends or
// a conic anywhere on its full turn.
ZcGePoint3d CurvePiece::pointAtNatural(double t) const {
    switch (kind) {
        case kLine:
            return a + u * t;
        case kConic:
            return a + u * std::cos(t) + v * std::sin(t);
        case kCubic: {
            const double s = 1.0 - t;
            const ZcGeVector3d r =
                c[0].asVector() * (s * s * s) + c[1].asVector() * (3 * s * s * t) +
                c[2].asVector() * (3 * s * t * t) + c[3].asVector() * (t * t * t);
            // The four Bernstein weights sum to 1, so adding the control points as vectors from
            // the origin gives a point that does not depend on where the origin lies.
            return ZcGePoint3d::kOrigin + r;
        }
    }
    return a;
}

// The derivative is with respect to t, not the host parameter; derivAt applies the chain rule. Its
// length is the speed that lengthNatural integrates.
ZcGeVector3d CurvePiece::d1Natural(double t) const {
    switch (kind) {
        case kLine:
            return u;
        case kConic:
            return v * std::cos(t) - u * std::sin(t);
        case kCubic: {
            const double s = 1.0 - t;
            return (c[1] - c[0]) * (3 * s * s) + (c[2] - c[1]) * (6 * s * t) +
                   (c[3] - c[2]) * (3 * t * t);
        }
    }
    return u;
}

ZcGeVector3d CurvePiece::d2Natural(double t) const {
    switch (kind) {
        case kLine:
            return ZcGeVector3d::kIdentity;
        case kConic:
            return -(u * std::cos(t) + v * std::sin(t));
        case kCubic: {
            const double s = 1.0 - t;
            // Second differences of the control points, blended linearly. Because the result is
            // linear in t, its greatest length is at one of the ends, which samples uses to bound
            // the chord error.
            return ((c[2] - c[1]) - (c[1] - c[0])) * (6 * s) +
                   ((c[3] - c[2]) - (c[2] - c[1])) * (6 * t);
        }
    }
    return ZcGeVector3d::kIdentity;
}

double CurvePiece::naturalOf(double p) const {
    return t0 + (p - p0) * scale();
}

// Inverse of naturalOf. With t from 0 to 4 and host parameters 2 to 3, t = 1 gives 2 + 1 * 1 / 4 =
// 2.25. A piece with an empty t range would divide by zero, so it answers p0. Values of t outside
// the range extrapolate linearly.
double CurvePiece::hostOf(double t) const {
    return t1 == t0 ? p0 : p0 + (t - t0) * (p1 - p0) / (t1 - t0);
}

// True when the axes are equally long and perpendicular, both judged relative to their size. The
// test is made on the current axes, not stored, because a transform with unequal scaling turns a
// circle into an ellipse and the closed forms must then stop applying. A conic with two zero axes
// also passes.
bool CurvePiece::isCircular() const {
    if (kind != kConic) return false;
    const double lu = u.length(), lv = v.length();
    return std::fabs(lu - lv) <= 1e-12 * std::max(lu, lv) &&
           std::fabs(u.dotProduct(v)) <= 1e-12 * lu * lv;
}

// Unsigned, so the order of ta and tb does not matter. Lines and circles have constant speed and
// need no integration. An ellipse gets 32 steps per full turn and a cubic 16 per unit of t, never
// fewer than 4; a quarter of an ellipse therefore uses 8.
double CurvePiece::lengthNatural(double ta, double tb) const {
    if (kind == kLine) return u.length() * std::fabs(tb - ta);
    if (isCircular()) return u.length() * std::fabs(tb - ta);
    const int parts =
        kind == kConic
            ? std::max(4, static_cast<int>(std::ceil(std::fabs(tb - ta) / (kTwoPi / 32))))
            : std::max(4, static_cast<int>(std::ceil(std::fabs(tb - ta) * 16)));
    return std::fabs(gauss([this](double t) { return d1Natural(t).length(); }, ta, tb, parts));
}

// Needs lo <= hi, which is why callers sort t0 and t1 first. The range may be wider than the
// piece's own, and the result is then a t on the extended shape.
double CurvePiece::closestNatural(const ZcGePoint3d& point, double lo, double hi) const {
    if (kind == kLine) {
        const double len2 = u.lengthSqrd();
        // A zero-length line has no direction to project on; lo stands for its single point.
        const double t = len2 == 0.0 ? lo : (point - a).dotProduct(u) / len2;
        return std::clamp(t, lo, hi);
    }
    auto distAt = [&](double t) { return point.distanceTo(pointAtNatural(t)); };
    if (isCircular()) {
        const ZcGeVector3d w = point - a;
        // Both products carry the same factor, the radius, so atan2 needs no normalising. Any
        // offset of the point perpendicular to the circle's plane drops out of them.
        const double cs = w.dotProduct(u), sn = w.dotProduct(v);
        if (cs == 0.0 && sn == 0.0) return lo;  // the centre: every point is as near
        double t = std::atan2(sn, cs);
        // The turn of t that lies in [lo, lo + 2pi).
        t = lo + std::fmod(std::fmod(t - lo, kTwoPi) + kTwoPi, kTwoPi);
        // With lo = 3 and atan2 giving -1, t - lo = -4 becomes 2.283 after adding a turn, so t =
        // 5.283. If that lies past hi, the foot is in the gap of the arc and the nearer end wins.
        if (t <= hi) return t;
        return distAt(lo) <= distAt(hi) ? lo : hi;
    }
    // Bracket the minimum by sampling, then Newton on g(t) = (P - X) . P'
    // kept inside the bracket (bisection when a step leaves it).
    int best = 0;
    double bestD = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= kBracketSamples; ++i) {
        const double d = distAt(lo + (hi - lo) * i / kBracketSamples);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    // The bracket spans one sampling interval on each side of the best sample, cut off at the ends
    // of the range.
    double a0 = lo + (hi - lo) * std::max(best - 1, 0) / kBracketSamples;
    double b0 = lo + (hi - lo) * std::min(best + 1, kBracketSamples) / kBracketSamples;
    double t = lo + (hi - lo) * best / kBracketSamples;
    auto g = [&](double s) { return (pointAtNatural(s) - point).dotProduct(d1Natural(s)); };
    for (int it = 0; it < kNewtonSteps; ++it) {
        const double gv = g(t);
        const double dg =
            d1Natural(t).lengthSqrd() + (pointAtNatural(t) - point).dotProduct(d2Natural(t));
        // dg is the derivative of g. Where it is not positive the squared distance is not convex
        // there, and a Newton step could head for a maximum, so the bracket is halved instead.
        double next = dg > 0.0 ? t - gv / dg : 0.5 * (a0 + b0);
        // Written as a negated test so that a NaN step also falls back to the midpoint.
        if (!(next > a0 && next < b0)) next = 0.5 * (a0 + b0);
        // g has the sign of the slope of the distance: positive means it is already growing, so
        // the minimum lies to the left and next becomes the upper bound.
        if (g(next) > 0.0)
            b0 = next;
        else
            a0 = next;
        if (std::fabs(next - t) <= 1e-15 * std::max(1.0, std::fabs(t))) {
            t = next;
            break;
        }
        t = next;
    }
    // The ends compete too (a minimum may sit on the boundary).
    if (distAt(lo) < distAt(t)) t = lo;
    if (distAt(hi) < distAt(t)) t = hi;
    return t;
}

// Points move with the whole matrix, u and v only as directions. An affine map keeps lines, conics
// and cubics in the same form, so t0, t1, p0 and p1 stay valid and a host parameter still names
// the image of the same point. Arc length can change, and a circle may stop being circular.
void CurvePiece::transformBy(const ZcGeMatrix3d& m) {
    switch (kind) {
        case kLine:
            a = m * a;
            u = m * u;
            break;
        case kConic:
            a = m * a;
            u = m * u;
            v = m * v;
            break;
        case kCubic:
            for (auto& p : c) p = m * p;
            break;
    }
}

// u is the whole chord, not a unit vector, so t runs from 0 to 1 whatever the length. From (0,0,0)
// to (4,0,0) with host parameters 2 to 6, parameter 4 gives t = 0.5 and the point (2,0,0).
void CurvePath::addLine(const ZcGePoint3d& from, const ZcGePoint3d& to, double p0, double p1) {
    CurvePiece piece;
    piece.kind = CurvePiece::kLine;
    piece.a = from;
    piece.u = to - from;
    piece.p0 = p0;
    piece.p1 = p1;
    piece.t0 = 0.0;
    piece.t1 = 1.0;
    pieces.push_back(piece);
}

// Here t equals the host parameter, so p0 lands at base + unitDir * p0, which is base itself only
// when p0 is 0. With a unit direction, parameter differences are distances. Whether the line is
// endless is set by the path's unbounded flags, not here.
void CurvePath::addRay(const ZcGePoint3d& base, const ZcGeVector3d& unitDir, double p0, double p1) {
    CurvePiece piece;
    piece.kind = CurvePiece::kLine;
    piece.a = base;
    piece.u = unitDir;
    piece.p0 = p0;
    piece.p1 = p1;
    piece.t0 = p0;
    piece.t1 = p1;
    pieces.push_back(piece);
}

// t0 and t1 are angles in the frame of u and v, and the host range may be a different scale. For
// an ellipse the angle is the parameter of a + u cos t + v sin t, not the geometric angle at the
// centre.
void CurvePath::addConic(const ZcGePoint3d& center, const ZcGeVector3d& u, const ZcGeVector3d& v,
                         double t0, double t1, double p0, double p1) {
    CurvePiece piece;
    piece.kind = CurvePiece::kConic;
    piece.a = center;
    piece.u = u;
    piece.v = v;
    piece.t0 = t0;
    piece.t1 = t1;
    piece.p0 = p0;
    piece.p1 = p1;
    pieces.push_back(piece);
}

void CurvePath::addCubic(const ZcGePoint3d& b0, const ZcGePoint3d& b1, const ZcGePoint3d& b2,
                         const ZcGePoint3d& b3, double p0, double p1) {
    CurvePiece piece;
    piece.kind = CurvePiece::kCubic;
    piece.c[0] = b0;
    piece.c[1] = b1;
    piece.c[2] = b2;
    piece.c[3] = b3;
    piece.t0 = 0.0;
    piece.t1 = 1.0;
    piece.p0 = p0;
    piece.p1 = p1;
    pieces.push_back(piece);
}

// Returns -1 for an empty path or a parameter outside it by more than slack times the span, the
// span counting as at least 1. On an unbounded side nothing is refused and the end piece is used.
// The search needs pieces in rising host order.
int CurvePath::pieceAt(double p, double slack) const {
    if (pieces.empty()) return -1;
    const double span = std::max(1.0, std::fabs(endParam() - startParam()));
    const double eps = slack * span;
    if (!unboundedStart && p < startParam() - eps) return -1;
    if (!unboundedEnd && p > endParam() + eps) return -1;
    // The strict comparison gives a shared vertex to the later piece: with pieces over 0 to 1 and
    // 1 to 2, p = 1 returns index 1. The path's end matches no piece and falls through to the last
    // one.
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
        if (p < pieces[i].p1) return i;
    return static_cast<int>(pieces.size()) - 1;
}

bool CurvePath::pointAt(double p, ZcGePoint3d& point) const {
    const int i = pieceAt(p);
    if (i < 0) return false;
    point = pieces[i].pointAtNatural(pieces[i].naturalOf(p));
    return true;
}

bool CurvePath::derivAt(double p, int order, ZcGeVector3d& deriv) const {
    const int i = pieceAt(p);
    if (i < 0) return false;
    const CurvePiece& piece = pieces[i];
    const double k = piece.scale(), t = piece.naturalOf(p);
    // Chain rule: t is linear in p with slope k, so the first derivative takes k and the second k
    // squared. An order other than 1 is treated as 2. At a corner the value belongs to the piece
    // that starts there, as pieceAt decides.
    deriv = order == 1 ? piece.d1Natural(t) * k : piece.d2Natural(t) * (k * k);
    return true;
}

// Adds whole pieces until the one holding p, which counts only up to p. Two lines of length 3 and
// 4 over parameters 0 to 1 and 1 to 2 give distAt(1.5) = 3 + 2 = 5. A parameter before the start
// gives 0, one past the end the full length.
double CurvePath::distAt(double p) const {
    double total = 0.0;
    for (const auto& piece : pieces) {
        if (p <= piece.p0) break;
        const double hi = std::min(p, piece.p1);
        total += piece.lengthNatural(piece.t0, piece.naturalOf(hi));
        if (p <= piece.p1) break;
    }
    return total;
}

double CurvePath::paramAtDist(double dist) const {
    double left = dist;
    for (const auto& piece : pieces) {
        const double len = piece.lengthNatural(piece.t0, piece.t1);
        // The last piece takes whatever is left, even more than its length. With lines of length 3
        // and 4 over 0 to 1 and 1 to 2, a distance of 9 leaves 6 and gives 1 + 6 / 4 = 2.5, beyond
        // the end.
        if (left > len && &piece != &pieces.back()) {
            left -= len;
            continue;
        }
        if (len == 0.0) return piece.p0;
        if (piece.kind == CurvePiece::kLine || piece.isCircular())
            return piece.p0 + (piece.p1 - piece.p0) * (left / len);
        // Bisection refined by Newton on the monotone arc length.
        double lo = piece.t0, hi = piece.t1, t = piece.t0 + (piece.t1 - piece.t0) * (left / len);
        // Arc length has no closed inverse here, so the first guess assumes constant speed. Each
        // pass narrows lo and hi by the sign of the error, and a Newton step that leaves them, or
        // a zero speed, falls back to the midpoint.
        for (int it = 0; it < 100; ++it) {
            const double f = piece.lengthNatural(piece.t0, t) - left;
            if (std::fabs(f) <= 1e-13 * std::max(1.0, len)) break;
            if (f > 0)
                hi = t;
            else
                lo = t;
            const double speed = piece.d1Natural(t).length();
            double next = speed > 0 ? t - f / speed : 0.5 * (lo + hi);
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            t = next;
        }
        return piece.hostOf(t);
    }
    return pieces.empty() ? 0.0 : endParam();
}

// Unlike closestPoint, this has no extend option: only the path's own unbounded ends reach
// further. An empty path gives 0.
double CurvePath::closestParam(const ZcGePoint3d& point) const {
    double best = std::numeric_limits<double>::infinity(),
           bestParam = pieces.empty() ? 0.0 : startParam();
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const CurvePiece& piece = pieces[i];
        double lo = std::min(piece.t0, piece.t1), hi = std::max(piece.t0, piece.t1);
        // Unbounded lines (rays, construction lines) reach as far as needed.
        if (piece.kind == CurvePiece::kLine &&
            ((i == 0 && unboundedStart) || (i + 1 == int(pieces.size()) && unboundedEnd))) {
            const double len2 = piece.u.lengthSqrd();
            const double t = len2 == 0.0 ? lo : (point - piece.a).dotProduct(piece.u) / len2;
            // The range is stretched just far enough to include the foot of the perpendicular, so
            // the clamp in the piece's own search cannot cut it off.
            if (i == 0 && unboundedStart) lo = std::min(lo, t);
            if (i + 1 == int(pieces.size()) && unboundedEnd) hi = std::max(hi, t);
        }
        const double t = piece.closestNatural(point, lo, hi);
        const double d = point.distanceTo(piece.pointAtNatural(t));
        // The earlier of equally near pieces wins, so a shared vertex reads as the end of the
        // first.
        if (d < best) {
            best = d;
            bestParam = piece.hostOf(t);
        }
    }
    return bestParam;
}

ZcGePoint3d CurvePath::closestPoint(const ZcGePoint3d& point, bool extend) const {
    // With no pieces there is nothing to project on, and the given point comes back unchanged.
    if (pieces.empty()) return point;
    int i = 0;
    double t = 0.0;
    closestNatural(point, extend, i, t);
    return pieces[i].pointAtNatural(t);
}

// Reports the piece index and its natural parameter, so a point on an extension can be evaluated
// directly. extend is ignored on a closed path, and it acts only on the start of the first piece
// and the end of the last. Cubics are not extended.
void CurvePath::closestNatural(const ZcGePoint3d& point, bool extend, int& piece,
                               double& tOut) const {
    double bestD = std::numeric_limits<double>::infinity();
    piece = 0;
    tOut = pieces.empty() ? 0.0 : pieces[0].t0;
    const int count = static_cast<int>(pieces.size());
    for (int i = 0; i < count; ++i) {
        const CurvePiece& p = pieces[i];
        double lo = std::min(p.t0, p.t1), hi = std::max(p.t0, p.t1);
        const bool first = i == 0, last = i + 1 == count;
        const bool extStart = first && ((extend && !closed) || unboundedStart);
        const bool extEnd = last && ((extend && !closed) || unboundedEnd);
        if (p.kind == CurvePiece::kLine && (extStart || extEnd)) {
            const double len2 = p.u.lengthSqrd();
            const double t = len2 == 0.0 ? lo : (point - p.a).dotProduct(p.u) / len2;
            if (extStart) lo = std::min(lo, t);
            if (extEnd) hi = std::max(hi, t);
        } else if (p.kind == CurvePiece::kConic && (extStart || extEnd)) {
            // An extended arc becomes a full turn that keeps one original end fixed. A single arc
            // from 0 to pi/2 extended at both ends is searched from 0 to 2pi.
            if (extEnd)
                hi = lo + kTwoPi;
            else
                lo = hi - kTwoPi;
        }
        const double t = p.closestNatural(point, lo, hi);
        const double d = point.distanceTo(p.pointAtNatural(t));
        if (d < bestD) {
            bestD = d;
            piece = i;
            tOut = t;
        }
    }
}

void CurvePath::transformBy(const ZcGeMatrix3d& m) {
    for (auto& piece : pieces) piece.transformBy(m);
}

// Works on a copy whose parameter ranges are untouched, so a parameter found on the projection can
// be used on this path.
CurvePath CurvePath::projected(const ZcGePlane& plane, const ZcGeVector3d& direction) const {
    CurvePath out = *this;
    out.transformBy(projection(plane, direction));
    return out;
}

ZcGeMatrix3d CurvePath::projection(const ZcGePlane& plane, const ZcGeVector3d& direction) {
    // The affine map X -> X - d (n . (X - O)) / (n . d).
    const ZcGeVector3d n = plane.normal();
    // Zero when the direction runs along the plane. No projection exists then, and the matrix is
    // returned as it was constructed.
    const double nd = n.dotProduct(direction);
    ZcGeMatrix3d m;
    if (std::fabs(nd) > 0.0) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m.entry[i][j] = (i == j ? 1.0 : 0.0) - direction[i] * n[j] / nd;
        // Restores the plane's distance from the origin. For the plane z = 5 and direction Z the
        // linear part clears z and the translation adds 5, so (1,2,9) maps to (1,2,5).
        const double off = n.dotProduct(plane.pointOnPlane().asVector()) / nd;
        m.setTranslation(direction * off);
    }
    return m;
}

// The step count comes from the allowed chord deviation. On a circle of radius 1 with deviation
// 0.01, one step may turn 2 acos(0.99) = 0.283, so a full turn takes 23 steps. A cubic with a
// largest second derivative of 50 and deviation 0.25 takes sqrt(50 / 2) = 5. A deviation of 0 or
// less asks for the maximum; lines always take one step.
void CurvePath::samples(double deviation, ZcGePoint3dArray& points, ZcGeDoubleArray* params) const {
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const CurvePiece& piece = pieces[i];
        int n = 1;
        if (piece.kind == CurvePiece::kConic) {
            const double r = std::max(piece.u.length(), piece.v.length());
            const double sweep = std::fabs(piece.t1 - piece.t0);
            if (deviation > 0.0 && deviation < r)
                n = static_cast<int>(std::ceil(sweep / (2.0 * std::acos(1.0 - deviation / r))));
            else if (deviation <= 0.0)
                n = kMaxPieceSamples;
        } else if (piece.kind == CurvePiece::kCubic) {
            // The chord error of a cubic step h is at most h^2/8 max|P''|.
            double maxD2 = std::max(piece.d2Natural(0).length(), piece.d2Natural(1).length());
            n = deviation > 0.0 ? static_cast<int>(std::ceil(std::sqrt(maxD2 / (8.0 * deviation))))
                                : kMaxPieceSamples;
        }
        n = std::clamp(n, 1, kMaxPieceSamples);
        // Later pieces skip their first sample, which is the previous piece's last, so joints are
        // not repeated. The last step uses t1 and p1 themselves to avoid rounding drift at the
        // joints.
        for (int k = (i == 0 ? 0 : 1); k <= n; ++k) {
            const double t = k == n ? piece.t1 : piece.t0 + (piece.t1 - piece.t0) * k / n;
            points.append(piece.pointAtNatural(t));
            if (params) params->append(k == n ? piece.p1 : piece.hostOf(t));
        }
    }
}

void CurvePath::extents(ZcGePoint3d& lo, ZcGePoint3d& hi) const {
    ZcGePoint3dArray pts;
    samples(0.0, pts);  // dense is fine: extents are rare and must hold the whole curve
    // An empty path leaves lo and hi as the caller set them.
    if (pts.isEmpty()) return;
    lo = hi = pts[0];
    for (const auto& p : pts) {
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    // Circular arcs reach their extreme points exactly: add them.
    for (const auto& piece : pieces) {
        if (piece.kind != CurvePiece::kConic) continue;
        for (int axis = 0; axis < 3; ++axis) {
            // Extremes of a_axis + u_axis cos t + v_axis sin t.
            const double base = std::atan2(piece.v[axis], piece.u[axis]);
            // The derivative along the axis is zero at base and half a turn later, one the maximum
            // and the other the minimum. With u = (2,0,0) and v = (0,1,0), the x axis gives t = 0
            // and pi, that is x = 2 and -2.
            for (double t : {base, base + std::numbers::pi}) {
                const double lo0 = std::min(piece.t0, piece.t1), hi0 = std::max(piece.t0, piece.t1);
                const double tt = lo0 + std::fmod(std::fmod(t - lo0, kTwoPi) + kTwoPi, kTwoPi);
                // tt is the first turn of the angle at or after the arc's start; past the end, the
                // arc never reaches this extreme.
                if (tt > hi0) continue;
                const ZcGePoint3d p = piece.pointAtNatural(tt);
                lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
                hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
            }
        }
    }
}

// Succeeds for any path that lies in one plane, including a straight or single-point one, where a
// plane has to be chosen. Each piece is judged by 9 evenly spaced points. Returns false for an
// empty or non-planar path and leaves out untouched.
bool CurvePath::plane(ZcGePlane& out) const {
    ZcGePoint3dArray pts;
    for (const auto& piece : pieces) {
        for (int k = 0; k <= 8; ++k)
            pts.append(piece.pointAtNatural(piece.t0 + (piece.t1 - piece.t0) * k / 8.0));
        if (piece.kind == CurvePiece::kConic && !piece.u.crossProduct(piece.v).isZeroLength()) {
            // A conic fixes the plane by itself.
            const ZcGePlane candidate(piece.a, piece.u.crossProduct(piece.v));
            bool all = true;
            for (const auto& other : pieces)
                for (int k = 0; k <= 8 && all; ++k)
                    all = candidate.isOn(
                        other.pointAtNatural(other.t0 + (other.t1 - other.t0) * k / 8.0),
                        ZcGeTol(1e-9, 1e-9));
            if (all) {
                out = candidate;
                return true;
            }
            // No other plane can hold this conic, so there is no point in trying further pieces.
            return false;
        }
    }
    if (pts.isEmpty()) return false;
    const ZcGePoint3d a = pts[0];
    int far = 0;
    // The farthest point from the first gives the longest baseline, and the point highest off that
    // baseline then gives the most stable normal.
    for (int i = 1; i < pts.length(); ++i)
        if (pts[i].distanceTo(a) > pts[far].distanceTo(a)) far = i;
    const ZcGeVector3d ab = pts[far] - a;
    if (ab.isZeroLength()) {
        out = ZcGePlane(a, ZcGeVector3d::kZAxis);
        return true;
    }
    int off = -1;
    double bestH = 0.0;
    for (int i = 0; i < pts.length(); ++i) {
        const double h = ab.normal().crossProduct(pts[i] - a).length();
        if (h > bestH) {
            bestH = h;
            off = i;
        }
    }
    const double size = ab.length();
    if (off < 0 || bestH <= 1e-12 * size) {
        // Straight: the plane through it whose normal is nearest to Z.
        const ZcGeVector3d dir = ab.normal();
        ZcGeVector3d n = ZcGeVector3d::kZAxis - dir * dir.z;
        // A line along Z leaves nothing after its Z part is removed, so any perpendicular serves.
        if (n.isZeroLength()) n = dir.perpVector();
        out = ZcGePlane(a, n);
        return true;
    }
    const ZcGePlane candidate(a, ab.crossProduct(pts[off] - a));
    for (const auto& p : pts)
        if (candidate.distanceTo(p) > 1e-9 * std::max(1.0, size)) return false;
    out = candidate;
    return true;
}

// Sums the integral piece by piece about the world origin. For the open path (0,0), (1,0), (1,1),
// (0,1) the lines give 0 + 1 + 1, the closing chord 0, and half of 2 is 1. The sign is dropped at
// the end, so direction does not matter, but loops turning opposite ways within one path cancel.
bool CurvePath::area(double& value) const {
    ZcGePlane pl;
    if (pieces.empty() || !plane(pl)) return false;
    const ZcGeVector3d n = pl.normal();
    // Green's theorem: A = 1/2 closed integral of (P x P') . n.
    double twice = 0.0;
    for (const auto& piece : pieces) {
        switch (piece.kind) {
            case CurvePiece::kLine:
                // Along a line P x P' equals a x u for every t, so the integral is that constant
                // times the range.
                twice +=
                    piece.a.asVector().crossProduct(piece.u).dotProduct(n) * (piece.t1 - piece.t0);
                break;
            case CurvePiece::kConic: {
                // The exact integral of (A + U cos t + V sin t) x P'. The terms with A account for
                // a centre away from the origin and cancel over a full turn, leaving u x v times
                // the sweep.
                const ZcGeVector3d av = piece.a.asVector();
                twice += av.crossProduct(piece.u).dotProduct(n) *
                             (std::cos(piece.t1) - std::cos(piece.t0)) +
                         av.crossProduct(piece.v).dotProduct(n) *
                             (std::sin(piece.t1) - std::sin(piece.t0)) +
                         piece.u.crossProduct(piece.v).dotProduct(n) * (piece.t1 - piece.t0);
                break;
            }
            case CurvePiece::kCubic:
                twice += gauss(
                    [&](double t) {
                        return piece.pointAtNatural(t)
                            .asVector()
                            .crossProduct(piece.d1Natural(t))
                            .dotProduct(n);
                    },
                    piece.t0, piece.t1, 4);
                break;
        }
    }
    // An open curve is closed by the chord from its end back to its start.
    ZcGePoint3d s, e;
    pointAt(startParam(), s);
    pointAt(endParam(), e);
    // The same constant-product form as a line piece; on a closed path s equals e and it adds
    // nothing.
    twice += e.asVector().crossProduct(s - e).dotProduct(n);
    value = std::fabs(0.5 * twice);
    return true;
}

namespace {

// The part of a piece that a crossing may lie on, in its natural parameter, with lo <= hi. The
// flags say where that part goes beyond the piece itself.
struct Range {
    double lo, hi;
    bool openLo = false, openHi = false;  // unbounded (lines)
    bool full = false;                    // a whole conic
};

// Combines the caller's extension with the path's own unbounded ends. Only the outer ends can
// open, and a closed path has none. A conic cannot grow past a full turn, so extending either end
// admits all of it.
Range rangeOf(const CurvePath& path, int i, Extension ext) {
    const CurvePiece& piece = path.pieces[i];
    Range r{std::min(piece.t0, piece.t1), std::max(piece.t0, piece.t1)};
    const bool first = i == 0, last = i + 1 == static_cast<int>(path.pieces.size());
    const bool extStart = first && (ext.start || path.unboundedStart) && !path.closed;
    const bool extEnd = last && (ext.end || path.unboundedEnd) && !path.closed;
    if (piece.kind == CurvePiece::kLine) {
        r.openLo = extStart;
        r.openHi = extEnd;
    } else if (piece.kind == CurvePiece::kConic) {
        r.full = extStart || extEnd;
    }
    return r;
}

// The distance from a point to a piece within its allowed range.
double distanceWithin(const CurvePiece& piece, const Range& r, const ZcGePoint3d& x) {
    double lo = r.lo, hi = r.hi;
    if (piece.kind == CurvePiece::kLine) {
        const double len2 = piece.u.lengthSqrd();
        if (len2 == 0.0) return x.distanceTo(piece.a);
        const double t = (x - piece.a).dotProduct(piece.u) / len2;
        if (r.openLo) lo = std::min(lo, t);
        if (r.openHi) hi = std::max(hi, t);
    } else if (piece.kind == CurvePiece::kConic && r.full) {
        hi = lo + kTwoPi;
    }
    return x.distanceTo(piece.pointAtNatural(piece.closestNatural(x, lo, hi)));
}

// Candidate crossings of a line piece with a conic piece (full conic, unbounded line).
void lineConic(const CurvePiece& line, const CurvePiece& conic, std::vector<ZcGePoint3d>& out) {
    const ZcGeVector3d n = conic.u.crossProduct(conic.v);
    if (n.isZeroLength() || line.u.isZeroLength()) return;
    const ZcGeVector3d d = line.u;
    const double nd = n.normal().dotProduct(d.normal());
    if (std::fabs(nd) > 1e-12) {
        const double t = n.dotProduct(conic.a - line.a) / n.dotProduct(d);
        // A line that pierces the conic's plane meets it at one point, which need not be on the
        // conic; the distance filter in intersect decides that.
        out.push_back(line.a + d * t);
        return;
    }
    // The line lies in (or parallel to) the conic's plane: with D the
    // direction, cross(D, A - B + U cos t + V sin t) . n = 0 reads
    // alpha cos t + beta sin t + gamma = 0.
    const ZcGeVector3d nn = n.normal();
    const double alpha = d.crossProduct(conic.u).dotProduct(nn);
    const double beta = d.crossProduct(conic.v).dotProduct(nn);
    const double gamma = d.crossProduct(conic.a - line.a).dotProduct(nn);
    const double r = std::hypot(alpha, beta);
    if (r == 0.0) return;
    // alpha cos t + beta sin t equals r cos(t - phi), so c is the cosine of the angle from phi.
    // For the unit circle and the line y = 0.5 along X: alpha = 0, beta = 1, gamma = -0.5, so c =
    // 0.5, phi = pi/2 and t = pi/2 +- pi/3, the points (+-0.866, 0.5).
    const double c = -gamma / r;
    const double phi = std::atan2(beta, alpha);
    // Tangency within equalPoint counts once.
    const double slack = onTolerance() / std::max(conic.u.length(), conic.v.length());
    // Beyond 1 in size the line misses the conic. slack is the point tolerance divided by the
    // longer axis, since c is a ratio to the conic's size.
    if (c > 1.0 + slack || c < -1.0 - slack) return;
    // A line within equalPoint of touching touches once (two roots that far
    // apart would be a rounding artefact of the tangency).
    const double w = 1.0 - std::fabs(c) <= slack ? (c > 0 ? 0.0 : std::numbers::pi) : std::acos(c);
    out.push_back(conic.pointAtNatural(phi + w));
    if (w > 0.0 && w < std::numbers::pi) out.push_back(conic.pointAtNatural(phi - w));
}

// Numeric crossings of two bounded pieces: chords bracket, Gauss-Newton refines.
void numeric(const CurvePiece& a, Range ra, const CurvePiece& b, Range rb,
             std::vector<ZcGePoint3d>& out) {
    auto clip = [](const CurvePiece& p, Range& r, const CurvePiece& other) {
        if (p.kind != CurvePiece::kLine) {
            if (r.full) r.hi = r.lo + kTwoPi;
            return;
        }
        // An unbounded line only needs to reach the other piece's samples.
        double lo = r.lo, hi = r.hi;
        const double len2 = p.u.lengthSqrd();
        if (len2 == 0.0) return;
        for (int k = 0; k <= kBracketSamples; ++k) {
            const ZcGePoint3d q =
                other.pointAtNatural(other.t0 + (other.t1 - other.t0) * k / kBracketSamples);
            const double t = (q - p.a).dotProduct(p.u) / len2;
            // The extra unit of t keeps a crossing near the outermost sample from falling on the
            // edge of the searched range.
            if (r.openLo) lo = std::min(lo, t - 1.0);
            if (r.openHi) hi = std::max(hi, t + 1.0);
        }
        r.lo = lo;
        r.hi = hi;
    };
    clip(a, ra, b);
    clip(b, rb, a);
    const int n = kBracketSamples;
    std::vector<ZcGePoint3d> pa(n + 1), pb(n + 1);
    for (int k = 0; k <= n; ++k) {
        pa[k] = a.pointAtNatural(ra.lo + (ra.hi - ra.lo) * k / n);
        pb[k] = b.pointAtNatural(rb.lo + (rb.hi - rb.lo) * k / n);
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Chords far apart cannot hold a crossing.
            const double la = pa[i].distanceTo(pa[i + 1]), lb = pb[j].distanceTo(pb[j + 1]);
            const double gap = pa[i].distanceTo(pb[j]);
            // If two chords cross, their start points are at most la + lb apart. Twice that leaves
            // room for the curve bulging away from its chord.
            if (gap > 2.0 * (la + lb) + onTolerance()) continue;
            double s = ra.lo + (ra.hi - ra.lo) * (i + 0.5) / n,
                   t = rb.lo + (rb.hi - rb.lo) * (j + 0.5) / n;
            for (int it = 0; it < kNewtonSteps; ++it) {
                const ZcGeVector3d f = a.pointAtNatural(s) - b.pointAtNatural(t);
                const ZcGeVector3d ja = a.d1Natural(s), jb = -b.d1Natural(t);
                // Normal equations for the least squared distance between the two curves, with s
                // and t as unknowns. The second column is negated because f subtracts b.
                const double m11 = ja.dotProduct(ja), m12 = ja.dotProduct(jb),
                             m22 = jb.dotProduct(jb);
                const double r1 = -ja.dotProduct(f), r2 = -jb.dotProduct(f);
                const double det = m11 * m22 - m12 * m12;
                // Parallel tangents make the system singular; the loop stops and the current s and
                // t are judged as they are.
                if (std::fabs(det) < 1e-300) break;
                const double ds = (r1 * m22 - r2 * m12) / det, dt = (m11 * r2 - m12 * r1) / det;
                s = std::clamp(s + ds, ra.lo, ra.hi);
                t = std::clamp(t + dt, rb.lo, rb.hi);
                if (std::fabs(ds) + std::fabs(dt) < 1e-15) break;
            }
            const ZcGePoint3d p = a.pointAtNatural(s);
            // The iteration finds a nearest approach, not necessarily a crossing, so the two
            // points must agree within tolerance. Neighbouring chord pairs often reach the same
            // crossing; intersect removes the repeats.
            if (p.distanceTo(b.pointAtNatural(t)) <= onTolerance()) out.push_back(p);
        }
    }
}

}  // namespace

// Tries each pair of pieces. The branches may propose too many points, since they treat lines as
// endless and conics as whole; the filter after them applies the ranges and the extensions. New
// points are appended, and points already in the array are neither cleared nor compared.
void CurvePath::intersect(const CurvePath& other, Extension mine, Extension theirs,
                          ZcGePoint3dArray& points) const {
    std::vector<ZcGePoint3d> found;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        for (int j = 0; j < static_cast<int>(other.pieces.size()); ++j) {
            const CurvePiece& a = pieces[i];
            const CurvePiece& b = other.pieces[j];
            const Range ra = rangeOf(*this, i, mine), rb = rangeOf(other, j, theirs);
            std::vector<ZcGePoint3d> cand;
            if (a.kind == CurvePiece::kLine && b.kind == CurvePiece::kLine) {
                if (a.u.isZeroLength() || b.u.isZeroLength()) {
                    // A zero-length piece is a point: it crosses what passes through it.
                    cand.push_back(a.u.isZeroLength() ? a.a : b.a);
                } else if (a.u.isParallelTo(b.u)) {
                    // Collinear overlap: its ends are the answer; parallel apart: none.
                    for (double t : {ra.lo, ra.hi}) cand.push_back(a.pointAtNatural(t));
                    // All four ends are proposed, and the filter keeps those lying on both pieces.
                    // For 0 to 4 and 2 to 6 on one line, that leaves 2 and 4. Parallel lines that
                    // are apart lose all four.
                    for (double t : {rb.lo, rb.hi}) cand.push_back(b.pointAtNatural(t));
                } else {
                    const ZcGeVector3d w = a.a - b.a;
                    const double aa = a.u.dotProduct(a.u), ab = a.u.dotProduct(b.u),
                                 bb = b.u.dotProduct(b.u);
                    const double aw = a.u.dotProduct(w), bw = b.u.dotProduct(w);
                    const double den = aa * bb - ab * ab;
                    // The point of the first line nearest to the second. In space two lines
                    // usually pass each other, and the filter then drops it because it is too far
                    // from b.
                    cand.push_back(a.pointAtNatural((ab * bw - bb * aw) / den));
                }
            } else if (a.kind == CurvePiece::kLine && b.kind == CurvePiece::kConic) {
                lineConic(a, b, cand);
            } else if (a.kind == CurvePiece::kConic && b.kind == CurvePiece::kLine) {
                lineConic(b, a, cand);
            } else if (a.isCircular() && b.isCircular()) {
                const ZcGeVector3d na = a.u.crossProduct(a.v).normal(),
                                   nb = b.u.crossProduct(b.v).normal();
                const ZcGePlane pa(a.a, na);
                if (na.isParallelTo(nb)) {
                    if (pa.isOn(b.a)) {
                        // Circles in one plane are solved as 2D circles in that plane's
                        // coordinates. Full circles are used, so points outside the arcs are left
                        // to the filter.
                        const ZcGeCircArc2d ca(pa.paramOf(a.a), a.u.length()),
                            cb(pa.paramOf(b.a), b.u.length());
                        int n = 0;
                        ZcGePoint2d q1, q2;
                        if (ca.center().isEqualTo(cb.center()) &&
                            std::fabs(ca.radius() - cb.radius()) <= onTolerance()) {
                            // Coincident circles: the ends of the overlap.
                            for (double t : {ra.lo, ra.hi}) cand.push_back(a.pointAtNatural(t));
                            for (double t : {rb.lo, rb.hi}) cand.push_back(b.pointAtNatural(t));
                        } else {
                            ca.intersectWith(cb, n, q1, q2);
                            if (n >= 1) cand.push_back(pa.evalPoint(q1));
                            if (n >= 2) cand.push_back(pa.evalPoint(q2));
                        }
                    }
                } else {
                    // The planes' common line against the first circle.
                    const ZcGeVector3d dir = na.crossProduct(nb);
                    const double d1 = na.dotProduct(a.a.asVector()),
                                 d2 = nb.dotProduct(b.a.asVector());
                    const double n12 = na.dotProduct(nb), det = 1.0 - n12 * n12;
                    CurvePiece line;
                    // The point common to both planes, built from the two normals alone. det is
                    // the squared sine of the angle between the planes and is not zero here, since
                    // parallel normals took the other branch.
                    line.a = ZcGePoint3d::kOrigin + na * ((d1 - d2 * n12) / det) +
                             nb * ((d2 - d1 * n12) / det);
                    line.u = dir;
                    // The common line lies in the first circle's plane, so this yields up to two
                    // points on that circle. The filter then checks them against the second.
                    lineConic(line, a, cand);
                }
            } else {
                numeric(a, ra, b, rb, cand);
            }
            for (const auto& p : cand) {
                // Checked against both pieces, because a candidate is often exact on only one of
                // them.
                if (distanceWithin(a, ra, p) > onTolerance() ||
                    distanceWithin(b, rb, p) > onTolerance())
                    continue;
                found.push_back(p);
            }
        }
    }
    // Each point once, in the order of this path.
    std::vector<std::pair<double, ZcGePoint3d>> ordered;
    for (const auto& p : found) {
        bool dup = false;
        // Crossings at a joint are found once for each adjoining piece, so equal points are merged
        // here.
        for (const auto& q : ordered) dup = dup || q.second.isEqualTo(p);
        if (!dup) ordered.emplace_back(closestParam(p), p);
    }
    // Points on an extension have no parameter of their own on a bounded path and sort by the
    // nearest one, often that of an end. The stable sort keeps such ties in the order they were
    // found.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& q : ordered) points.append(q.second);
}

}  // namespace zdbi
