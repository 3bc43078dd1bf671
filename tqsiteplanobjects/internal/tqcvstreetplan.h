#pragma once
// Plan helpers the street's sources share: points between the plan and the
// drawing, the left normal of a segment, where two lines meet, and the
// tolerances of the street's geometry.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "zrx/ge/zcgecircarc2d.h"
#include "tqmathematics/tqgefillet.h"
#include "tqsiteplanobjects/tqcvunmadecorner.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

namespace tqcvstreet {

inline constexpr double kPi = std::numbers::pi;
// Two directions closer than this are one.
inline constexpr double kSameDirection = 1e-7;

inline ZcGePoint2d plan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

inline ZcGePoint3d lifted(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// The angle between two directions, 0 to pi.
inline double angleBetween(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return std::fabs(a.angleTo(b));
}

// The segment's direction turned a quarter to the left.
inline ZcGeVector2d leftNormal(const ZcGePoint2d& from, const ZcGePoint2d& to) {
    const ZcGeVector2d d = to - from;
    return ZcGeVector2d(-d.y, d.x);
}

// The lines through both pairs of points, extended: false when they do not
// meet in one point (parallel, or a pair that is one point).
inline bool meet(const ZcGePoint2d& a1, const ZcGePoint2d& a2, const ZcGePoint2d& b1,
                 const ZcGePoint2d& b2, ZcGePoint2d& at) {
    const ZcGeVector2d u = a2 - a1, v = b2 - b1;
    if (u.isZeroLength() || v.isZeroLength()) return false;
    const double cross = u.x * v.y - u.y * v.x;
    if (std::fabs(cross) <= 1e-12 * u.length() * v.length()) return false;
    const ZcGeVector2d w = b1 - a1;
    at = a1 + u * ((w.x * v.y - w.y * v.x) / cross);
    return true;
}

// Where the previous offset line (a1 -> a2) and the next one (b1 -> b2)
// meet at a corner. Lines whose directions differ by less than
// kSameDirection (in either sense with `eitherSense`) make a straight
// corner that meets where the next line begins: rounding lets such lines
// cross anywhere, however far off. False when they neither meet nor run
// on straight.
inline bool cornerPoint(const ZcGePoint2d& a1, const ZcGePoint2d& a2, const ZcGePoint2d& b1,
                        const ZcGePoint2d& b2, bool eitherSense, ZcGePoint2d& at, bool& straight) {
    straight = false;
    const ZcGeVector2d u = a2 - a1, v = b2 - b1;
    if (!u.isZeroLength() && !v.isZeroLength()) {
        const double angle = angleBetween(u, v);
        if (angle < kSameDirection || (eitherSense && kPi - angle < kSameDirection)) {
            at = b1;
            straight = true;
            return true;
        }
    }
    return meet(a1, a2, b1, b2, at);
}

// Whether the legs of a corner, back to the point before and ahead to the
// next, run along one line, straight on or back on one another: no arc
// fits such a corner, which stays the point.
inline bool legsInLine(const ZcGeVector2d& back, const ZcGeVector2d& ahead) {
    if (back.isZeroLength() || ahead.isZeroLength()) return false;
    const double angle = angleBetween(back, ahead);
    return angle < kSameDirection || kPi - angle < kSameDirection;
}

// The arc of no radius at a point: what a piece without a corner arc hands
// back.
inline ZcGeCircArc2d pointArc(const ZcGePoint2d& at) {
    return ZcGeCircArc2d(at, 0.0);
}

inline bool isPointArc(const ZcGeCircArc2d& arc) {
    return arc.radius() <= ZcGeContext::gTol.equalPoint();
}

// The equal-point tolerance every on-curve and same-point test uses.
inline double tolerance() {
    return ZcGeContext::gTol.equalPoint();
}

inline bool coincide(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return a.distanceTo(b) < tolerance();
}

// Below this turn a corner arc is laid out from the corner itself.
inline constexpr double kSlightTurn = 1e-3;

// Where a corner arc of the radius touches the legs from the corner: as far
// from it along each, `along` (0 when the legs do not make a corner).
inline double tangentLength(const ZcGeVector2d& back, const ZcGeVector2d& ahead, double radius) {
    const double inside = angleBetween(back, ahead);
    if (!(inside > 0.0) || !(inside < kPi)) return 0.0;
    return radius / std::tan(inside / 2.0);
}

// What a corner arc of an offset line needs of its legs and what they
// have: the line before runs along `before` from `from` (where its
// previous piece ended) to `corner` (where the lines meet), the line after
// along `after` from there to `to`. Worked from differences about the
// corner, so that the verdict does not depend on where the street lies.
struct CornerRoom {
    // The length of each leg the arc takes from the corner.
    double needed = 0.0;
    // The straight run before and after the corner (negative when the
    // corner lies behind the run's start, or beyond its end).
    double back = 0.0, ahead = 0.0;

    // An arc that misses its leg by less than this fits: rounding.
    static constexpr double kSlack = 1e-6;
    bool fits() const { return needed <= back + kSlack && needed <= ahead + kSlack; }
    // What the leg the arc does not fit has (the one before first).
    double lacking() const { return needed > back + kSlack ? back : ahead; }
};

inline CornerRoom cornerRoom(const ZcGePoint2d& from, const ZcGePoint2d& corner,
                             const ZcGePoint2d& to, const ZcGeVector2d& before,
                             const ZcGeVector2d& after, double radius) {
    CornerRoom room;
    const ZcGeVector2d u = before.normal(), v = after.normal();
    room.needed = tangentLength(-u, v, radius);
    room.back = (corner - from).dotProduct(u);
    room.ahead = (to - corner).dotProduct(v);
    return room;
}

// One offset line's corner at a vertex, every point given from the vertex:
// the line before runs along `before` from `from` (where its previous
// piece ended) to `end`, the line after along `after` from `next` to
// `nextEnd` (the next vertex, whose own corner takes its share from
// there). `radius` is the arc's, 0 where the lines meet sharply;
// `foldLimit`, where not negative, how far from the vertex a sharp
// corner's lines may meet. The 3D street's lines (`eitherSense`) may also
// run on straight back along one another.
struct CornerLines {
    ZcGePoint2d from, end, next, nextEnd;
    ZcGeVector2d before, after;
    double radius = 0.0;
    double foldLimit = -1.0;
    bool eitherSense = false;
};

// Whether the corner at `vertex` can be made, else why. The plan street and
// the 3D street judge every corner here, so that the same corner gets the
// same verdict in either and wherever it lies: its lines meet, about the
// vertex, as they would near the origin. A sharp corner is judged as a
// rounded one is, as an arc of no radius: each line's straight run to
// where it meets the next must run forward along its leg, from where its
// previous piece ended, and on to the next vertex (CornerRoom); its lines
// must also meet within the fold limit. Lines that neither meet nor run
// on straight are left to the piece, which fails by itself.
inline bool judgeCorner(const CornerLines& c, int vertex, TqCvUnmadeCorner& why) {
    ZcGePoint2d x;
    bool straight = false;
    if (!cornerPoint(c.from, c.end, c.next, c.nextEnd, c.eitherSense, x, straight)) return true;
    why.vertex = vertex;
    if (straight) {
        // Lines back along one another meet nowhere: the street turns
        // straight back.
        if (angleBetween(c.end - c.from, c.nextEnd - c.next) < kPi / 2) return true;
        why.kind = TqCvUnmadeCorner::kUnmade;
        return false;
    }
    const double distance = x.asVector().length();
    if (c.foldLimit >= 0.0 && distance > c.foldLimit) {
        why.kind = TqCvUnmadeCorner::kFolded;
        why.distance = distance;
        return false;
    }
    if (c.before.isZeroLength() || c.after.isZeroLength()) return true;
    const bool arc = c.radius > tolerance();
    const CornerRoom room = cornerRoom(c.from, x, c.nextEnd, c.before, c.after, arc ? c.radius : 0);
    if (room.fits()) return true;
    why.kind = TqCvUnmadeCorner::kTight;
    if (arc) {
        why.radius = c.radius;
        why.needed = room.needed;
        why.has = std::max(0.0, room.lacking());
        return false;
    }
    // Where the lines meet along the leg that lacks, from the vertex's
    // point on that line, and the leg's length from where the line's
    // previous piece ended (or to the next vertex).
    why.radius = 0.0;
    const ZcGeVector2d u = c.before.normal(), v = c.after.normal();
    if (room.back < -CornerRoom::kSlack) {
        why.needed = (c.end - x).dotProduct(u);
        why.has = std::max(0.0, (c.end - c.from).dotProduct(u));
    } else {
        why.needed = (x - c.next).dotProduct(v);
        why.has = std::max(0.0, (c.nextEnd - c.next).dotProduct(v));
    }
    return false;
}

// The corner arc of the radius where the legs turn by less than
// kSlightTurn (and more than none): centred on the bisector, from its
// tangent point on the first leg to the one on the second. False for any
// other corner.
inline bool nearlyStraightCorner(const ZcGePoint2d& first, const ZcGePoint2d& corner,
                                 const ZcGePoint2d& third, double radius, ZcGeCircArc2d& arc) {
    const ZcGeVector2d back = first - corner, ahead = third - corner;
    if (back.isZeroLength() || ahead.isZeroLength() || !(radius > 0.0)) return false;
    const ZcGeVector2d u = back.normal(), v = ahead.normal();
    const double inside = angleBetween(u, v);
    const double turn = kPi - inside;
    if (!(turn > 0.0) || !(turn < kSlightTurn)) return false;
    const ZcGeVector2d bisector = u + v;
    if (bisector.isZeroLength()) return false;
    const ZcGePoint2d centre = corner + bisector.normal() * (radius / std::sin(inside / 2.0));
    const ZcGePoint2d start = corner + u * tangentLength(back, ahead, radius);
    // Turning left, the arc runs counter-clockwise.
    const bool left = (-back).crossProduct(ahead) > 0.0;
    arc.set(centre, radius, 0.0, turn, (start - centre).normal(), !left);
    return true;
}

// The corner arc of the radius between the legs first -> corner -> third,
// running from its tangent point on the first leg to the one on the
// second whichever way the corner turns (the library's arc runs
// counterclockwise); 1 on success, else the arc is unchanged.
inline int filletTT(const ZcGePoint2d& first, const ZcGePoint2d& corner, const ZcGePoint2d& third,
                    double radius, ZcGeCircArc2d& arc) {
    ZcGeCircArc2d fitted;
    const bool made =
        TqGeFillet::math_fillet_TT_arc_radius(first, corner, third, radius, fitted) == 1;
    // Where the legs all but run on straight the library may find no arc,
    // and an arc through its samples is lost in the rounding: the arc is
    // then laid out from the corner.
    if (!made && nearlyStraightCorner(first, corner, third, radius, arc)) return 1;
    if (!made) return 0;
    const ZcGeLine2d leg(first, corner);
    if (leg.distanceTo(fitted.startPoint()) <= leg.distanceTo(fitted.endPoint())) {
        arc = fitted;
        return 1;
    }
    ZcGePoint2dArray points;
    fitted.getSamplePoints(3, points);
    bool turned = false;
    ZcGeCircArc2d reversed;
    reversed.set(points[2], points[1], points[0], turned);
    if (!turned) return nearlyStraightCorner(first, corner, third, radius, arc) ? 1 : 0;
    arc = reversed;
    return 1;
}

// The corner arc of an offset line at `corner`, where the line from `from`
// meets the next one running on to `third`, of the radius: from its tangent
// point on the line before to the one on the line after; false when no arc
// of the radius fits (the arc then unchanged). The plan and the 3D street's
// corners and junction arcs take it from here, and so does the axis.
//
// The arc is fitted about the corner and then moved to it: at site
// coordinates (1e6 and more) the points are rounded by some 1e-10, and
// where the lines turn by a hair which end of the arc lies on the line
// before is lost in that rounding (the arc came back reversed, and the
// outline ran back over it by its chord). About the corner it is fitted as
// near the origin.
inline bool offsetCorner(const ZcGePoint2d& from, const ZcGePoint2d& corner,
                         const ZcGePoint2d& third, double radius, ZcGeCircArc2d& arc) {
    const ZcGePoint2d origin = ZcGePoint2d::kOrigin;
    ZcGeCircArc2d fitted;
    if (filletTT(origin + (from - corner), origin, origin + (third - corner), radius, fitted) != 1)
        return false;
    fitted.setCenter(fitted.center() + corner.asVector());
    arc = fitted;
    return true;
}

// The corner arc of a street's axis at `corner`, of the radius, between the
// leg back to `previous` (the vertex before, or where its own corner arc
// ends) and the leg ahead to `next`: from its tangent point on the first
// leg to the one on the second. A leg of no length, or legs along one line
// (straight on or back), make no corner: the point arc at the corner, which
// the axis passes straight through. False when no arc of the radius fits
// the corner (the arc then unchanged). Every walk, drawing, grip and snap
// of the axis takes its corners from here, so that they all answer alike;
// the arc is fitted about the corner.
inline bool axisCorner(const ZcGePoint2d& previous, const ZcGePoint2d& corner,
                       const ZcGePoint2d& next, double radius, ZcGeCircArc2d& arc) {
    const ZcGeVector2d back = previous - corner, ahead = next - corner;
    if (back.isZeroLength() || ahead.isZeroLength() || legsInLine(back, ahead)) {
        arc = pointArc(corner);
        return true;
    }
    return offsetCorner(previous, corner, next, radius, arc);
}

// A corner arc's start, middle and end; the corner itself for a point arc.
inline void cornerSamples(const ZcGeCircArc2d& arc, ZcGePoint2d& start, ZcGePoint2d& middle,
                          ZcGePoint2d& end) {
    if (isPointArc(arc)) {
        start = middle = end = arc.center();
        return;
    }
    ZcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    start = points[0];
    middle = points[1];
    end = points[2];
}

// The bulge of the arc through three points; 0 for points that make no
// arc (the library answers a half circle when two of them coincide).
inline double bulgeThrough(const ZcGePoint2d& start, const ZcGePoint2d& middle,
                           const ZcGePoint2d& end) {
    constexpr double kDegenerate = 1e-4;
    if (start.distanceTo(middle) <= kDegenerate || start.distanceTo(end) <= kDegenerate ||
        middle.distanceTo(end) <= kDegenerate)
        return 0.0;
    double bulge = 0.0;
    tqutGetBulgeFrom3Point(start, middle, end, &bulge);
    return bulge;
}

}  // namespace tqcvstreet
