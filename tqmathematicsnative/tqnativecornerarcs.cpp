// Arcs tangent to the two tangents of a corner, in closed form: the centre
// lies on the bisector of the corner, the tangent length is r·tan(Δ/2) for a
// deflection Δ, and the arc through a point solves one quadratic along the
// bisector.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativearcgeometry.h"
#include "tqmathematicsnative/tqnativearcs.h"

namespace tqnative::arcs {
namespace {

// Below this sine of the deflection the tangents are taken as one straight
// line (or a reversal): the arc's radius would exceed 1e12 corner lengths.
constexpr double kStraightSine = 1e-12;
// A tangent point may lie this far (relative to the segment) beyond the end of
// a fixed tangent and still count as on it: rounding of the closed forms.
constexpr double kFitSlack = 1e-12;
// Default tolerance, relative to the corner's size, under which a point of
// the multi-arc routines counts as lying on a tangent.
constexpr double kOnTangentRelTol = 1e-10;

struct Corner {
    Vec2 p2;
    Vec2 d1;          // unit direction of the first tangent, P1 to P2
    Vec2 d2;          // unit direction of the second tangent, P2 to P3
    double len1 = 0;  // |P2 - P1|
    double len2 = 0;  // |P3 - P2|
    double half = 0;  // half the deflection angle, in (0, pi/2)
    double side = 0;  // +1 turning left, -1 turning right
    Vec2 bisector;    // unit, from P2 into the corner
};

int makeCorner(const double* p1x, const double* p1y, const double* p2x, const double* p2y,
               const double* p3x, const double* p3y, Corner& k) {
    const Vec2 p1{*p1x, *p1y}, p2{*p2x, *p2y}, p3{*p3x, *p3y};
    if (!finite(p1) || !finite(p2) || !finite(p3)) return TQ_ARC_BAD_VALUE;
    k.p2 = p2;
    k.len1 = norm(p2 - p1);
    k.len2 = norm(p3 - p2);
    if (!(k.len1 > 0) || !(k.len2 > 0)) return TQ_ARC_DEGENERATE_CORNER;
    k.d1 = (1.0 / k.len1) * (p2 - p1);
    k.d2 = (1.0 / k.len2) * (p3 - p2);
    const double s = cross(k.d1, k.d2);
    const double c = dot(k.d1, k.d2);
    if (std::abs(s) <= kStraightSine) return TQ_ARC_STRAIGHT_CORNER;
    k.half = 0.5 * std::atan2(std::abs(s), c);
    k.side = s > 0 ? 1.0 : -1.0;
    const Vec2 b = k.d2 - k.d1;
    k.bisector = (1.0 / norm(b)) * b;
    return TQ_ARC_OK;
}

// The corner arc whose tangent points lie `t` from the vertex.
Arc arcByTangentLength(const Corner& k, double t) {
    const double r = t / std::tan(k.half);
    Arc a;
    a.t1 = k.p2 - t * k.d1;
    a.t2 = k.p2 + t * k.d2;
    a.o = a.t1 + (k.side * r) * leftNormal(k.d1);
    a.r = k.side > 0 ? -r : r;  // turning right is clockwise, a positive radius
    a.len = r * 2.0 * k.half;
    return a;
}

// The corner arc whose centre lies `s` from the vertex along the bisector.
Arc arcByCentreDistance(const Corner& k, double s) {
    return arcByTangentLength(k, s * std::sin(k.half));
}

bool validPositive(double v) {
    return std::isfinite(v) && v > 0;
}

// Where Q lies in the corner: Q - P2 = -alpha·d1 + beta·d2.
struct WedgeCoordinates {
    double alpha = 0;
    double beta = 0;
};
WedgeCoordinates wedgeCoordinates(const Corner& k, Vec2 q) {
    const Vec2 w = q - k.p2;
    const double s = cross(k.d1, k.d2);
    return {-cross(w, k.d2) / s, cross(k.d1, w) / s};
}

// The circles through Q tangent to both half-lines: centres at distances s
// along the bisector with |s·b - w| = s·cos(half), that is
// s²·sin²(half) - 2s(b·w) + |w|² = 0. Returns the larger root (its arc
// passes through Q) and, when distinct, the smaller one.
int circlesThroughPoint(const Corner& k, Vec2 q, double onTangentTol, double& sLarge,
                        double& sSmall, bool& onTangent) {
    if (!finite(q)) return TQ_ARC_BAD_VALUE;
    const WedgeCoordinates wc = wedgeCoordinates(k, q);
    if (wc.alpha < -onTangentTol || wc.beta < -onTangentTol) return TQ_ARC_NO_SOLUTION;
    if (wc.alpha <= onTangentTol && wc.beta <= onTangentTol) return TQ_ARC_NO_SOLUTION;  // Q at P2
    onTangent = wc.alpha <= onTangentTol || wc.beta <= onTangentTol;
    const Vec2 w = q - k.p2;
    const double bw = dot(k.bisector, w);
    const double sin2 = std::sin(k.half) * std::sin(k.half);
    const double ww = dot(w, w);
    const double disc = onTangent ? 0.0 : std::max(0.0, bw * bw - sin2 * ww);
    const double top = bw + std::sqrt(disc);
    if (!(top > 0)) return TQ_ARC_NO_SOLUTION;
    sLarge = top / sin2;
    sSmall = ww / top;  // the product of the roots is |w|²/sin²
    return TQ_ARC_OK;
}

// The JCS twins hold the tangents fixed as segments.
bool fitsSegments(const Corner& k, const Arc& a) {
    const double t1 = norm(a.t1 - k.p2);
    const double t2 = norm(a.t2 - k.p2);
    return t1 <= k.len1 * (1 + kFitSlack) && t2 <= k.len2 * (1 + kFitSlack);
}

struct OneArcSlots {
    double* r;
    double* ox;
    double* oy;
    double* t1x;
    double* t1y;
    double* t2x;
    double* t2y;
    double* len;
    void write(const Arc& a) const {
        *r = a.r;
        *ox = a.o.x;
        *oy = a.o.y;
        *t1x = a.t1.x;
        *t1y = a.t1.y;
        *t2x = a.t2.x;
        *t2y = a.t2.y;
        *len = a.len;
    }
};

enum class Condition { Radius, Length, Start, End };

// C1 to C4: the corner arc meeting one condition; the slots are written only
// with a complete answer.
int cornerArc(Condition cond, bool fixed, double* p1x, double* p1y, double* p2x, double* p2y,
              double* p3x, double* p3y, const OneArcSlots& out) {
    Corner k;
    if (int rc = makeCorner(p1x, p1y, p2x, p2y, p3x, p3y, k)) return rc;
    double t = 0;  // tangent length from the vertex
    switch (cond) {
        case Condition::Radius:
            if (!validPositive(*out.r)) return TQ_ARC_BAD_VALUE;
            t = *out.r * std::tan(k.half);
            break;
        case Condition::Length:
            if (!validPositive(*out.len)) return TQ_ARC_BAD_VALUE;
            t = *out.len / (2.0 * k.half) * std::tan(k.half);
            break;
        case Condition::Start: {
            const Vec2 s{*out.t1x, *out.t1y};
            if (!finite(s)) return TQ_ARC_BAD_VALUE;
            t = dot(k.p2 - s, k.d1);  // the foot of S on the first tangent
            break;
        }
        case Condition::End: {
            const Vec2 e{*out.t2x, *out.t2y};
            if (!finite(e)) return TQ_ARC_BAD_VALUE;
            t = dot(e - k.p2, k.d2);
            break;
        }
    }
    if (!validPositive(t)) return TQ_ARC_NO_SOLUTION;
    const Arc a = arcByTangentLength(k, t);
    if (!std::isfinite(a.r) || !finite(a.o)) return TQ_ARC_NO_SOLUTION;
    if (fixed && !fitsSegments(k, a)) return TQ_ARC_DOES_NOT_FIT;
    out.write(a);
    return TQ_ARC_OK;
}

int cornerArcThroughPoint(bool fixed, double* p1x, double* p1y, double* p2x, double* p2y,
                          double* p3x, double* p3y, double* qx, double* qy,
                          const OneArcSlots& out) {
    Corner k;
    if (int rc = makeCorner(p1x, p1y, p2x, p2y, p3x, p3y, k)) return rc;
    double sLarge = 0, sSmall = 0;
    bool onTangent = false;
    const double tol = kOnTangentRelTol * std::max(k.len1, k.len2);
    if (int rc = circlesThroughPoint(k, Vec2{*qx, *qy}, tol, sLarge, sSmall, onTangent)) return rc;
    const Arc a = arcByCentreDistance(k, sLarge);
    if (fixed && !fitsSegments(k, a)) return TQ_ARC_DOES_NOT_FIT;
    out.write(a);
    return TQ_ARC_OK;
}

// Every arc through Q tangent to both half-lines.
int cornerArcsThroughPoint(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x,
                           double* p3y, double* qx, double* qy, double* records, int* count,
                           double relTol) {
    *count = 0;
    Corner k;
    if (int rc = makeCorner(p1x, p1y, p2x, p2y, p3x, p3y, k)) return rc;
    double sLarge = 0, sSmall = 0;
    bool onTangent = false;
    const double tol = relTol * std::max(k.len1, k.len2);
    if (int rc = circlesThroughPoint(k, Vec2{*qx, *qy}, tol, sLarge, sSmall, onTangent)) return rc;
    std::vector<Arc> arcs{arcByCentreDistance(k, sLarge)};
    if (!onTangent) {
        // The smaller circle meets Q on its far side: the arc from T1 to T2
        // that contains Q runs against the corner's turn.
        Arc back = arcByCentreDistance(k, sSmall);
        back.r = -back.r;
        back.len = std::abs(back.r) * (2.0 * M_PI) - back.len;
        arcs.push_back(back);
    }
    *count = writeRecords(arcs, records, TQ_ARC_RECORDS_DEFAULT);
    return TQ_ARC_OK;
}

}  // namespace
}  // namespace tqnative::arcs

using namespace tqnative::arcs;

#define TQ_CORNER_ARGS double *p1x, double *p1y, double *p2x, double *p2y, double *p3x, double *p3y
#define TQ_ONE_ARC_SLOTS                                                                   \
    double *r, double *ox, double *oy, double *t1x, double *t1y, double *t2x, double *t2y, \
        double *len

extern "C" {

int TQ_JCL_C1(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::Radius, false, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCL_C2(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::Length, false, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCL_C3(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::Start, false, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCL_C4(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::End, false, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCL_C5(TQ_CORNER_ARGS, double* qx, double* qy, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArcThroughPoint(false, p1x, p1y, p2x, p2y, p3x, p3y, qx, qy,
                                     {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}

int TQ_JCS_C1(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::Radius, true, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCS_C2(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::Length, true, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCS_C3(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::Start, true, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCS_C4(TQ_CORNER_ARGS, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArc(Condition::End, true, p1x, p1y, p2x, p2y, p3x, p3y,
                         {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}
int TQ_JCS_C5(TQ_CORNER_ARGS, double* qx, double* qy, TQ_ONE_ARC_SLOTS) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArcThroughPoint(true, p1x, p1y, p2x, p2y, p3x, p3y, qx, qy,
                                     {r, ox, oy, t1x, t1y, t2x, t2y, len});
    });
}

int TQ_JCL_C5S(TQ_CORNER_ARGS, double* qx, double* qy, double* records, int* count, double* tol) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        const double relTol = std::isfinite(*tol) && *tol > 0 ? *tol : kOnTangentRelTol;
        return cornerArcsThroughPoint(p1x, p1y, p2x, p2y, p3x, p3y, qx, qy, records, count, relTol);
    });
}
int TQ_JCL_C6(TQ_CORNER_ARGS, double* qx, double* qy, double* records, int* count) {
    return noThrow(TQ_ARC_INTERNAL, [&] {
        return cornerArcsThroughPoint(p1x, p1y, p2x, p2y, p3x, p3y, qx, qy, records, count,
                                      kOnTangentRelTol);
    });
}

}  // extern "C"
