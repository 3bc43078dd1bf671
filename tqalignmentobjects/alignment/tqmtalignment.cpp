// The working plan with its polyline lists, and the fillets that round a
// vertex of two straights: by a vertex record of the polyline conversion
// and by a point of intersection of a plan.
#include "tqalignmentobjects/tqmtalignment.h"

#include <cmath>

#include "../internal/tqmtalignmentcorner.h"
#include "tqbase/tqbsfunctions.h"
#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace tqag {

// On success a is the far end of the incoming leg, p the corner and b the far end of the outgoing
// leg, which is how mtHandOut trims against them. When the answer is false the corner must not be
// read; both filletVertex methods stop there.
bool mtCornerOf(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out, MtCorner& corner) {
    return TqGeFillet::math_getConer(in, out, corner.a, corner.p, corner.b) != 0;
}

// The test is against the bounded segment from a to p, not its line, so a tangent point that falls
// before a or beyond p fails. This is how a group too long for its leg gets refused.
bool mtOnFirstLeg(const MtCorner& corner, const ZcGePoint2d& point) {
    return ZcGeLineSeg2d(corner.a, corner.p).isOn(point, ZcGeContext::gTol);
}

bool mtOnSecondLeg(const MtCorner& corner, const ZcGePoint2d& point) {
    return ZcGeLineSeg2d(corner.p, corner.b).isOn(point, ZcGeContext::gTol);
}

bool mtIsCornerPoint(const MtCorner& corner, const ZcGePoint2d& point) {
    return point.isEqualTo(corner.p, ZcGeContext::gTol) ||
           point.isEqualTo(corner.a, ZcGeContext::gTol) ||
           point.isEqualTo(corner.b, ZcGeContext::gTol);
}

// The sign is dropped: a length of 60 over a radius of -300 gives 0.2. The 1e20 limit also catches
// the refits' mark for an unset value, -1e20, on either side of the division. A zero numerator
// passes and gives 0.
bool mtRatio(double numerator, double denominator, double& ratio) {
    // A zero or unset radius or length would hand the numeric library an
    // infinite or undefined ratio: no group is fitted from it.
    if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator == 0.0 ||
        std::fabs(denominator) >= 1e20 || std::fabs(numerator) >= 1e20)
        return false;
    ratio = std::fabs(numerator / denominator);
    // Two finite inputs can still overflow, as 1e19 over 1e-300 does, so the quotient is tested as
    // well.
    return std::isfinite(ratio);
}

ZcGePoint2d mtArcMiddle(const ZcGeCircArc2d& arc) {
    ZcGeInterval interval(1e-12);
    arc.getInterval(interval);
    // Halfway through the parameter range is halfway along a circular arc, wherever the range
    // begins: from 1.0 to 2.0 it evaluates at 1.5.
    return arc.evalPoint(interval.lowerBound() + 0.5 * interval.length());
}

namespace {
double mtDistanceToFirstLine(const MtCorner& c, const ZcGePoint2d& point) {
    return ZcGeLine2d(c.a, c.p).closestPointTo(point, ZcGeContext::gTol).distanceTo(point);
}
}  // namespace

// The constructions hand arcs back counter-clockwise whichever way the
// route turns: the arc's end that touches the incoming line is where the
// route enters it.
ZcGePoint2d mtArcEntry(const MtCorner& c, const ZcGeCircArc2d& arc) {
    const ZcGePoint2d s = arc.startPoint(), e = arc.endPoint();
    return mtDistanceToFirstLine(c, s) <= mtDistanceToFirstLine(c, e) ? s : e;
}

ZcGePoint2d mtArcExit(const MtCorner& c, const ZcGeCircArc2d& arc) {
    // The comparison must stay the same as in mtArcEntry, tie included, with the results swapped;
    // otherwise one end of the arc could be returned as both entry and exit.
    const ZcGePoint2d s = arc.startPoint(), e = arc.endPoint();
    return mtDistanceToFirstLine(c, s) <= mtDistanceToFirstLine(c, e) ? e : s;
}

bool mtTurnsRight(const MtCorner& c) {
    const ZcGeVector2d in = c.p - c.a, out = c.b - c.p;
    // The sign of the cross product tells the side: in (10, 0) and out (0, -10) give -100, a right
    // turn. Legs in one line give 0 and count as not right.
    return in.x * out.y - in.y * out.x < 0;
}

// The group built for a corner: which pieces exist, and its tangent points
// checked against the two legs.
int mtBuildArc(const MtCorner& c, double radius, MtGroup& group) {
    if (radius == 0.0) return 0;
    if (!TqGeFillet::math_fillet_TT_arc_radius(c.a, c.p, c.b, std::fabs(radius), group.arc))
        return 0;
    group.hasArc = true;
    // The group is already filled when this check fails, so a caller may use it after a non-zero
    // answer and not otherwise.
    return mtOnFirstLeg(c, mtArcEntry(c, group.arc)) && mtOnSecondLeg(c, mtArcExit(c, group.arc));
}

int mtBuildSpiralCurveSpiral(const MtCorner& c, double inLength, double radius, double outLength,
                             bool skipEmptySpirals, MtGroup& group) {
    if (!TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
            c.a, c.p, c.b, inLength, std::fabs(radius), outLength, group.in, group.arc, group.out))
        return 0;
    group.hasArc = true;
    // With skipEmptySpirals set, a spiral of zero length within tolerance is left out and the
    // arc's own end becomes the tangent point on that leg. Vertex records pass false and so get
    // both spirals, even of no length.
    group.hasIn = !(skipEmptySpirals && isEqual(group.in.baseLength(), 0.0, ZcGeContext::gTol));
    group.hasOut = !(skipEmptySpirals && isEqual(group.out.baseLength(), 0.0, ZcGeContext::gTol));
    const ZcGePoint2d first = group.hasIn ? group.in.evalPoint(0.0) : mtArcEntry(c, group.arc);
    const ZcGePoint2d last = group.hasOut ? group.out.evalPoint(1.0) : mtArcExit(c, group.arc);
    return mtOnFirstLeg(c, first) && mtOnSecondLeg(c, last);
}

int mtBuildSpiralPair(const MtCorner& c, double inLength, double outLength, MtGroup& group) {
    if (!TqGeFillet::math_fillet_TT_unsymmetrical_biclothoid_length(c.a, c.p, c.b, inLength,
                                                                    outLength, group.in, group.out))
        return 0;
    group.hasIn = group.hasOut = true;
    return mtOnFirstLeg(c, group.in.evalPoint(0.0)) && mtOnSecondLeg(c, group.out.evalPoint(1.0));
}

// Hands the built pieces out as new elements and trims the legs.
void mtHandOut(const MtCorner& c, const MtGroup& group, ZcGeLineSeg2d& in, ZcGeLineSeg2d& out,
               TqRsPlanEntitySpiral*& inSpiral, TqRsPlanEntityCurve*& curve,
               TqRsPlanEntitySpiral*& outSpiral) {
    // These are the same points the build functions checked against the legs, so both trimmed
    // straights stay within a to p and p to b.
    const ZcGePoint2d first = group.hasIn ? group.in.evalPoint(0.0) : mtArcEntry(c, group.arc);
    const ZcGePoint2d last = group.hasOut ? group.out.evalPoint(1.0) : mtArcExit(c, group.arc);
    in.set(c.a, first);
    out.set(last, c.b);
    if (group.hasIn) inSpiral = new TqRsPlanEntitySpiral(group.in);
    // The curve is given its points in route order plus a side flag, 1 for a right turn, because
    // the arc itself runs counter-clockwise and does not tell the direction of travel.
    if (group.hasArc)
        curve = new TqRsPlanEntityCurve(mtArcEntry(c, group.arc), group.arc.center(),
                                        mtArcExit(c, group.arc), mtTurnsRight(c) ? 1 : 0);
    if (group.hasOut) outSpiral = new TqRsPlanEntitySpiral(group.out);
}

}  // namespace tqag

TqMtAlignment::TqMtAlignment() : m_plan(nullptr), m_vertexes(0, 8), m_spirals(0, 8) {}

TqMtAlignment::TqMtAlignment(const TqRsAlignmentPlan& plan)
    : m_plan(nullptr), m_vertexes(0, 8), m_spirals(0, 8) {
    m_plan = plan;
}

TqMtAlignment::TqMtAlignment(const TqMtAlignment& other)
    : m_plan(other.m_plan), m_vertexes(other.m_vertexes), m_spirals(other.m_spirals) {}

TqMtAlignment& TqMtAlignment::operator=(const TqMtAlignment& other) {
    if (this == &other) return *this;
    m_plan = other.m_plan;
    m_vertexes = other.m_vertexes;
    m_spirals = other.m_spirals;
    return *this;
}

TqMtAlignment::~TqMtAlignment() = default;

void TqMtAlignment::loadPlan(const TqRsAlignmentPlan& plan) {
    m_plan = plan;
}

void TqMtAlignment::savePlan(TqRsAlignmentPlan& plan) const {
    plan = m_plan;
}

int TqMtAlignment::filletVertex(ZcGeLineSeg2d& in, ZcGeLineSeg2d& out, const VertexSmooth& v,
                                TqRsPlanEntitySpiral*& inSpiral, TqRsPlanEntityCurve*& curve,
                                TqRsPlanEntitySpiral*& outSpiral) const {
    tqag::MtCorner c;
    if (!tqag::mtCornerOf(in, out, c)) return 0;
    tqag::MtGroup group;
    int built = 0;
    // Both lengths must be exactly zero for a plain arc. Lengths of 40 and 0 go to one of the
    // spiral cases, chosen by useCurve.
    if (v.inSpiralLength == 0.0 && v.outSpiralLength == 0.0)
        built = tqag::mtBuildArc(c, v.curveRadius, group);
    else if (v.useCurve != 0)
        built = tqag::mtBuildSpiralCurveSpiral(c, v.inSpiralLength, v.curveRadius,
                                               v.outSpiralLength, false, group);
    else
        built = tqag::mtBuildSpiralPair(c, v.inSpiralLength, v.outSpiralLength, group);
    // Nothing has been written to the segments or pointers up to here, so a refusal leaves the
    // caller's values as they were.
    if (!built) return 0;
    tqag::mtHandOut(c, group, in, out, inSpiral, curve, outSpiral);
    return 1;
}

int TqMtAlignment::filletVertex(ZcGeLineSeg2d& in, ZcGeLineSeg2d& out,
                                TqRsAlignmentPlan::PIInfo& pi, TqRsPlanEntitySpiral*& inSpiral,
                                TqRsPlanEntityCurve*& curve, TqRsPlanEntitySpiral*& outSpiral) {
    tqag::MtCorner c;
    if (!tqag::mtCornerOf(in, out, c)) return 0;
    tqag::MtGroup group;
    int built = 0;
    const bool loneElement = pi.startIndex == pi.endIndex;
    if (pi.type == TqSt::kPICurve || (pi.type == TqSt::kPICompound && loneElement)) {
        built = tqag::mtBuildArc(c, pi.radius, group);
    } else if (pi.type == TqSt::kPISpiralCurve) {
        built = tqag::mtBuildSpiralCurveSpiral(c, pi.spiralInLength, pi.radius, pi.spiralOutLength,
                                               true, group);
    } else if (pi.type == TqSt::kPISpirals) {
        built = tqag::mtBuildSpiralPair(c, pi.spiralInLength, pi.spiralOutLength, group);
    } else {
        // This success makes no elements and trims nothing, so a caller has to look at the
        // pointers to learn whether a group exists.
        return 1;
    }
    if (!built) return 0;
    tqag::mtHandOut(c, group, in, out, inSpiral, curve, outSpiral);
    return 1;
}
