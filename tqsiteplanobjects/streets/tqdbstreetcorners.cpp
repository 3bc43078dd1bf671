// The small constructions of a street's outline: an arc inscribed in a
// corner, the start direction of an arc, the fillet from a straight offset
// piece to an arc of another street, and the drawing of lines, arcs and
// polylines in an offset's style.
#include <cmath>
#include <numbers>

#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

using tqcvstreet::angleBetween;
using tqcvstreet::kPi;
using tqcvstreet::lifted;
using tqcvstreet::plan;

namespace {

// The arc through the same ends the other way round the circle.
ZcGeCircArc2d complementOf(const ZcGeCircArc2d& arc) {
    // Three samples are the start, the middle and the end. Mirroring the middle through the centre
    // puts it on the opposite side of the circle: a quarter from (1,0) to (0,1) about the origin
    // gets (-0.707,-0.707) and becomes the three-quarter arc.
    ZcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    const ZcGePoint2d mirrored = arc.center() + (arc.center() - points[1]);
    ZcGeCircArc2d other;
    other.set(arc.startPoint(), mirrored, arc.endPoint());
    return other;
}

ZcGeCircArc2d reversedOf(const ZcGeCircArc2d& arc) {
    ZcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    ZcGeCircArc2d other;
    // The same three points in opposite order keep the shape and swap the direction of travel.
    other.set(points[2], points[1], points[0]);
    return other;
}

// The linetype the host knows as "Continuous" in the working drawing.
ZcDbObjectId continuousLinetype() {
    ZcDbLine line;
    line.setLinetype(L"Continuous");
    return line.linetypeId();
}

// Sets an offset's style on the context and gives the previous one back
// when it goes.
class StyleScope {
public:
    // The old style is read in the initialisers, before the body overwrites it. A null linetype is
    // drawn as continuous.
    StyleScope(ZcGiWorldDraw* draw, ZcDb::LineWeight weight, ZcDbObjectId lineType, double scale)
        : m_traits(draw->subEntityTraits()),
          m_lineType(m_traits.lineTypeId()),
          m_weight(m_traits.lineWeight()),
          m_scale(m_traits.lineTypeScale()) {
        m_traits.setLineType(lineType.isNull() ? continuousLinetype() : lineType);
        m_traits.setLineTypeScale(scale);
        m_traits.setLineWeight(weight);
    }
    // A copy would put the old style back a second time, possibly over a newer one.
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;
    ~StyleScope() {
        m_traits.setLineType(m_lineType);
        m_traits.setLineWeight(m_weight);
        m_traits.setLineTypeScale(m_scale);
    }

private:
    // Must stay the first member: the saved values below are initialised by reading through it.
    ZcGiSubEntityTraits& m_traits;
    ZcDbObjectId m_lineType;
    ZcDb::LineWeight m_weight;
    double m_scale;
};

}  // namespace

// Works in plan and writes the arc on success alone. For the corner (10,0), (0,0), (0,10) with
// radius 2 the tangent points are (2,0) and (0,2), the centre is (2,2) and the middle of the arc
// about (0.586,0.586).
bool TqDbStreet::localInscribeArcByRadius(ZcGePoint3d p1, ZcGePoint3d p2, ZcGePoint3d p3,
                                          double radius, ZcGeCircArc2d& arc) const {
    const double tol = ZcGeContext::gTol.equalPoint();
    const ZcGePoint2d a = plan(p1), corner = plan(p2), c = plan(p3);
    const double toFirst = a.distanceTo(corner), toThird = corner.distanceTo(c),
                 across = a.distanceTo(c);
    // Written as a negated comparison so that a NaN radius is refused too. A tiny distance across
    // means the legs fold back onto each other.
    if (!(radius > 0.0) || toFirst <= tol || toThird <= tol || across <= tol) return false;
    // The bisector of the corner meets the far side where it divides it in
    // the ratio of the legs.
    const double ratio = toFirst / toThird;
    // With legs of 3 and 1 the ratio is 3 and the foot lies three quarters of the way from a to c.
    const ZcGePoint2d foot = a + (c - a) * (ratio / (ratio + 1.0));
    const double theta = angleBetween(a - corner, c - corner);
    // A folded or a straight corner has no arc to inscribe.
    if (!(theta > 0.0) || !(theta < kPi)) return false;
    // The tangent points lie as far from the corner on both legs; beyond a
    // leg's end the radius does not fit.
    const double along = radius / std::tan(theta / 2.0);
    // At a right angle a radius of 12 needs 12 units of each leg, so legs of 10 are refused.
    if (along > toFirst + tol || along > toThird + tol) return false;
    const ZcGeVector2d toC = (c - corner).normal();
    const ZcGePoint2d firstTangent = corner + (a - corner).normal() * along;
    const ZcGePoint2d secondTangent = corner + toC * along;
    // The centre: the bisector met by the normal at the second tangent point.
    const ZcGeVector2d bisector = foot - corner;
    const ZcGeVector2d normal(-toC.y, toC.x);
    const double denominator = bisector.x * normal.y - bisector.y * normal.x;
    // The normal has unit length, so the cross product grows with the bisector; scaling the limit
    // by that length makes this a test of the angle between them.
    if (std::fabs(denominator) <= 1e-15 * bisector.length()) return false;
    const ZcGeVector2d gap = secondTangent - corner;
    const double t = (gap.x * normal.y - gap.y * normal.x) / denominator;
    const ZcGePoint2d centre = corner + bisector * t;
    const double fromCorner = centre.distanceTo(corner);
    // The centre is radius / sin(theta / 2) from the corner, so it can fall short of the radius by
    // rounding alone, near a straight corner. The middle point would then land on the wrong side
    // of the corner.
    if (fromCorner < radius) return false;
    const ZcGePoint2d middle = corner + (centre - corner).normal() * (fromCorner - radius);
    bool ok = false;
    ZcGeCircArc2d made;
    made.set(firstTangent, middle, secondTangent, ok);
    if (!ok) return false;
    arc = made;
    return true;
}

ZcGeVector2d TqDbStreet::getStartDirectionOfArc(const ZcGeCircArc2d& arc) {
    ZcGePoint2dArray samples;
    arc.getSamplePoints(4, samples);
    // The tangent line may point either way, so the chord to the next sample decides. Four samples
    // cut the arc in thirds; even a full circle gives a chord at most 60 degrees off the true
    // direction, well inside the 90 degree test.
    const ZcGeVector2d chord = samples[1] - samples[0];
    ZcGeLine2d tangent;
    arc.tangent(arc.startPoint(), tangent, ZcGeContext::gTol);
    ZcGeVector2d direction = tangent.direction();
    if (angleBetween(direction, chord) > kPi / 2) direction = -direction;
    return direction;
}

int TqDbStreet::filletTC(const ZcGeLineSeg2d& segment, const ZcGeCircArc2d& arc,
                         const ZcGeVector2d& preferred, double radius, ZcGeCircArc2d& result, int) {
    ZcArray<void*> found;
    const int count = TqGeFillet::math_fillet_TC_arc_radius(segment.startPoint(),
                                                            segment.endPoint(), arc, radius, found);
    std::vector<ZcGeCircArc2d> candidates;
    // The found arcs belong to this method. They are copied and deleted before the count is looked
    // at, so they are freed even when no fillet is reported.
    for (int i = 0; i < found.length(); ++i) {
        auto* candidate = static_cast<ZcGeCircArc2d*>(found[i]);
        if (candidate) candidates.push_back(*candidate);
        delete candidate;
    }
    if (count < 1) return 0;
    return pickFilletTC(segment, arc, preferred, candidates, result);
}

int TqDbStreet::pickFilletTC(const ZcGeLineSeg2d& segment, const ZcGeCircArc2d& arc,
                             const ZcGeVector2d& preferred,
                             const std::vector<ZcGeCircArc2d>& candidates, ZcGeCircArc2d& result) {
    // Larger than a sweep can be, and doubles as the mark that no candidate has been accepted yet.
    constexpr double kNone = 1e20;
    double best = kNone;
    for (const ZcGeCircArc2d& each : candidates) {
        ZcGeCircArc2d candidate = each;
        bool startOnArc = false;
        // One end must touch the arc and the other the segment, in either order. Tangent points on
        // the extension of the segment or on the rest of the circle are skipped here.
        if (arc.isOn(candidate.startPoint()) && segment.isOn(candidate.endPoint()))
            startOnArc = true;
        else if (!(arc.isOn(candidate.endPoint()) && segment.isOn(candidate.startPoint())))
            continue;
        double sweep = std::fabs(candidate.endAng() - candidate.startAng());
        if (!candidate.isClockWise()) sweep = 2 * kPi - sweep;
        if (sweep >= kPi) {
            candidate = complementOf(candidate);
            sweep = 2 * kPi - sweep;
        }
        if (best != kNone &&
            !(sweep < best &&
              angleBetween(candidate.startPoint() - candidate.center(), preferred) < kPi / 2))
            continue;
        // From the segment to the arc.
        if (startOnArc) candidate = reversedOf(candidate);
        // The vector runs from the segment's end back to the tangent point. With the segment (0,0)
        // to (10,0) and a tangent point at (8,0) it is (-2,0), and an arc setting off that way
        // heads back along the segment.
        if (angleBetween(getStartDirectionOfArc(candidate),
                         candidate.startPoint() - segment.endPoint()) < kPi / 2) {
            candidate = complementOf(candidate);
            sweep = 2 * kPi - sweep;
        }
        // An arc just swapped for its complement now has a sweep of half a circle or more and
        // drops out, so what passes is the short way round that sets off towards the segment's
        // end.
        if (!(sweep < kPi)) continue;
        if (angleBetween(candidate.startPoint() - candidate.center(), preferred) >= kPi / 2) {
            result = candidate;
            best = sweep;
        } else if (best == kNone) {
            // Stored without setting best, so a return of 0 does not mean that result is
            // unchanged.
            result = candidate;
        }
    }
    return best != kNone ? 1 : 0;
}

void TqDbStreet::localDrawLine(ZcGePoint3d start, ZcGePoint3d end, ZcGiWorldDraw* draw,
                               ZcDb::LineWeight weight, ZcDbObjectId lineType, double scale) const {
    if (!draw) return;
    // Has to be a named object: a temporary would restore the old style before the line is drawn.
    const StyleScope style(draw, weight, lineType, scale);
    const ZcGePoint3d points[2] = {start, end};
    draw->geometry().polyline(2, points);
}

void TqDbStreet::localDrawArc(ZcGePoint3d start, ZcGePoint3d middle, ZcGePoint3d end,
                              ZcGiWorldDraw* draw, ZcDb::LineWeight weight, ZcDbObjectId lineType,
                              double scale) const {
    if (!draw) return;
    const StyleScope style(draw, weight, lineType, scale);
    // The middle point picks which of the two arcs between the ends is drawn, so it has to lie on
    // the arc itself.
    draw->geometry().circularArc(start, middle, end);
}

void TqDbStreet::localDrawPline(const ZcDbPolyline* polyline, ZcGiWorldDraw* draw,
                                ZcDb::LineWeight weight, ZcDbObjectId lineType,
                                double scale) const {
    if (!polyline || !draw || polyline->numVerts() == 0) return;
    for (unsigned int i = 1; i < polyline->numVerts(); ++i) {
        ZcGePoint2d from, to;
        double bulge = 0.0;
        polyline->getPointAt(i - 1, from);
        polyline->getPointAt(i, to);
        // The bulge is kept at the vertex where the piece begins.
        polyline->getBulgeAt(i - 1, bulge);
        if (bulge == 0.0) {
            localDrawLine(lifted(from), lifted(to), draw, weight, lineType, scale);
            continue;
        }
        // A bulge this large is a segment that turns back on itself.
        if (std::fabs(bulge) >= 10000.0) continue;
        const ZcGeVector2d chord = to - from;
        const double half = chord.length() / 2.0;
        // A bulge is the tangent of a quarter of the arc's angle, so this is half of that angle.
        const double angle = 2.0 * std::atan(std::fabs(bulge));
        const ZcGeVector2d normal =
            ZcGeVector2d(-chord.y, chord.x).normal() * (bulge > 0.0 ? 1.0 : -1.0);
        // The centre's distance from the chord less the radius, which is negative. From (0,0) to
        // (2,0) with bulge 1 the angle is 90 degrees, the rise is -1 and the middle is (1,-1), as
        // a counterclockwise half circle requires.
        const double rise = half / std::tan(angle) - half / std::sin(angle);
        const ZcGePoint2d middle = from + chord * 0.5 + normal * rise;
        localDrawArc(lifted(from), lifted(middle), lifted(to), draw, weight, lineType, scale);
    }
}
