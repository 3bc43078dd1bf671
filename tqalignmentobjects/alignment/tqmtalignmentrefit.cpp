// The re-fits: a vertex's group made to pass through a dragged point (its
// middle, its start on the incoming leg, its end on the outgoing leg). They
// change only the radius and spiral lengths of the record or PI; the plan
// is rebuilt from those afterwards.
#include <cmath>

#include "../internal/tqmtalignmentcorner.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqmathematics/tqgefillet.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

// Marks a radius or length a PI does not have. The comparison is exact, so zero counts as a value
// that is set.
constexpr double kRefitUnset = -1e20;

bool refitIsSet(double value) {
    return value != kRefitUnset;
}

enum class RefitBy { kMiddle, kStart, kEnd };

// Spiral, curve, spiral through the point: the middle moves the arc's
// centre by the drag, the ends slide along their legs keeping the ratios
// of the spiral lengths to the radius.
int refitSpiralCurveSpiral(const tqag::MtCorner& c, RefitBy by, const ZcGePoint2d& q,
                           double inLength, double radius, double outLength, double& newIn,
                           double& newRadius, double& newOut) {
    TqGeSpiral in, out;
    ZcGeCircArc2d arc;
    int ok = 0;
    if (by == RefitBy::kMiddle) {
        TqGeSpiral curIn, curOut;
        ZcGeCircArc2d current;
        if (!TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
                c.a, c.p, c.b, inLength, std::fabs(radius), outLength, curIn, current, curOut))
            return 0;
        // With the present arc's middle at (50, 10) and the point at (52, 13) the centre moves by
        // (2, 3). The radius goes in unchanged and the spiral lengths are what the fit finds.
        const ZcGePoint2d centre = current.center() + (q - tqag::mtArcMiddle(current));
        ok = TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center(
            c.a, c.p, c.b, std::fabs(radius), centre, in, arc, out);
    } else {
        double k1 = 0, k2 = 0;
        // Lengths of 60 and 40 with a radius of 200 give 0.3 and 0.2; a fitted radius of 250 would
        // then go with 75 and 50. A zero radius has no ratios and fails here.
        if (!tqag::mtRatio(inLength, radius, k1) || !tqag::mtRatio(outLength, radius, k2)) return 0;
        if (by == RefitBy::kStart) {
            // The dragged point need not lie on the leg: its nearest point on the leg's unbounded
            // line is used.
            const ZcGePoint2d start = ZcGeLine2d(c.a, c.p).closestPointTo(q, ZcGeContext::gTol);
            ok = TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
                c.a, c.p, c.b, start, k1, k2, 1.0, in, arc, out);
        } else {
            const ZcGePoint2d end = ZcGeLine2d(c.p, c.b).closestPointTo(q, ZcGeContext::gTol);
            ok = TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end(
                c.a, c.p, c.b, end, k1, k2, 1.0, in, arc, out);
        }
    }
    if (!ok) return 0;
    newIn = in.baseLength();
    newOut = out.baseLength();
    // This is the arc's own positive radius, so the sign a record may have carried for the side is
    // gone. The fillets use the magnitude.
    newRadius = arc.radius();
    return 1;
}

// A pair of spirals from or to the point, keeping the ratio of their
// lengths; the end form must keep both ends on the legs.
int refitSpiralPair(const tqag::MtCorner& c, RefitBy by, const ZcGePoint2d& q, double inLength,
                    double outLength, double& newIn, double& newOut, double& endRadius) {
    double k = 0;
    // Lengths of 80 and 40 give 2. An outgoing length of zero has no ratio and the fit fails.
    if (!tqag::mtRatio(inLength, outLength, k)) return 0;
    TqGeSpiral first, second;
    // RefitBy::kMiddle must not get here, as it would be taken for the end form; both callers
    // return before that.
    if (by == RefitBy::kStart) {
        if (!TqGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(c.a, c.p, c.b, q, k,
                                                                             first, second))
            return 0;
    } else {
        if (!TqGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(c.a, c.p, c.b, q, k,
                                                                           first, second))
            return 0;
        if (!tqag::mtOnFirstLeg(c, first.evalPoint(0.0)) ||
            !tqag::mtOnSecondLeg(c, second.evalPoint(1.0)))
            return 0;
    }
    newIn = first.baseLength();
    newOut = second.baseLength();
    endRadius = std::fabs(first.endRadius());
    return 1;
}

int refitArc(const tqag::MtCorner& c, RefitBy by, const ZcGePoint2d& q, double& radius) {
    ZcGeCircArc2d arc;
    int ok = 0;
    switch (by) {
        case RefitBy::kMiddle:
            ok = TqGeFillet::math_fillet_TT_arc_point_on(c.a, c.p, c.b, q, arc);
            break;
        case RefitBy::kStart:
            ok = TqGeFillet::math_fillet_TT_arc_point_start(c.a, c.p, c.b, q, arc);
            break;
        case RefitBy::kEnd:
            ok = TqGeFillet::math_fillet_TT_arc_point_end(c.a, c.p, c.b, q, arc);
            break;
    }
    // The radius is written after success and not before, since the callers pass a reference to
    // the field of the record or PI itself.
    if (!ok) return 0;
    radius = arc.radius();
    return 1;
}

int refitMember(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out, TqMtAlignment::VertexSmooth& v,
                const ZcGePoint2d& q, RefitBy by) {
    tqag::MtCorner c;
    // A point on the corner or on a leg's far end is refused before any fit. The corner is read by
    // the second test, so the order matters.
    if (!tqag::mtCornerOf(in, out, c) || tqag::mtIsCornerPoint(c, q)) return 0;
    if (v.inSpiralLength == 0.0 && v.outSpiralLength == 0.0)
        return refitArc(c, by, q, v.curveRadius);
    double newIn = 0, newRadius = 0, newOut = 0;
    if (v.useCurve != 0) {
        if (!refitSpiralCurveSpiral(c, by, q, v.inSpiralLength, v.curveRadius, v.outSpiralLength,
                                    newIn, newRadius, newOut))
            return 0;
    } else {
        // Through its middle a pair of spirals has nothing to fit.
        if (by == RefitBy::kMiddle) return 1;
        if (!refitSpiralPair(c, by, q, v.inSpiralLength, v.outSpiralLength, newIn, newOut,
                             newRadius))
            return 0;
    }
    v.inSpiralLength = newIn;
    v.outSpiralLength = newOut;
    v.curveRadius = newRadius;
    return 1;
}

// The corner of a PI from the tangents just around its group: only a group
// with a tangent on either side can be fitted anew.
bool refitPlanCorner(const TqRsAlignmentPlan& plan, const TqRsAlignmentPlan::PIInfo& pi,
                     tqag::MtCorner& c) {
    const int f = pi.startIndex, l = pi.endIndex;
    // A group from 1 to 3 in a plan of five has its straights at 0 and 4. Both neighbours must
    // exist, and an end index below zero is refused.
    if (f < 1 || f == plan.count() || l + 1 >= plan.count() || l + 1 < 1) return false;
    TqRsPlanEntity* before = plan.at(f - 1);
    TqRsPlanEntity* after = plan.at(l + 1);
    if (!before || !after || !before->asTangent() || !after->asTangent()) return false;
    // The legs run from the start of the straight before to the end of the one after, and the
    // corner is the PI's stored point instead of a fresh crossing.
    c.a = before->startPoint(0);
    c.b = after->endPoint(0);
    c.p = pi.piPoint;
    return true;
}

int refitStatic(const TqRsAlignmentPlan& plan, TqRsAlignmentPlan::PIInfo& pi, const ZcGePoint2d& q,
                RefitBy by) {
    tqag::MtCorner c;
    if (!refitPlanCorner(plan, pi, c) || tqag::mtIsCornerPoint(c, q)) return 0;
    // The case follows from which values are set, not from the PI's type: no spirals means an arc,
    // no radius a pair, and otherwise a spiral, curve, spiral group.
    const bool inSet = refitIsSet(pi.spiralInLength), outSet = refitIsSet(pi.spiralOutLength);
    if (!inSet && !outSet) return refitArc(c, by, q, pi.radius);
    double newIn = 0, newRadius = 0, newOut = 0;
    if (!refitIsSet(pi.radius)) {
        if (by == RefitBy::kMiddle || !inSet || !outSet) return 1;
        if (!refitSpiralPair(c, by, q, pi.spiralInLength, pi.spiralOutLength, newIn, newOut,
                             newRadius))
            return 0;
        // The fitted end radius is dropped: the PI's radius has to stay unset, as that is what
        // marks it as a pair at the next drag.
        pi.spiralInLength = newIn;
        pi.spiralOutLength = newOut;
        return 1;
    }
    // A curve with a spiral on one side, or with one of zero length, is left unchanged with the
    // answer 1.
    if (!inSet || !outSet || pi.spiralInLength == 0.0 || pi.spiralOutLength == 0.0) return 1;
    // Through its middle the spirals keep their lengths and only the
    // radius follows the point.
    if (by == RefitBy::kMiddle) return refitArc(c, by, q, pi.radius);
    if (!refitSpiralCurveSpiral(c, by, q, pi.spiralInLength, pi.radius, pi.spiralOutLength, newIn,
                                newRadius, newOut))
        return 0;
    pi.spiralInLength = newIn;
    pi.spiralOutLength = newOut;
    pi.radius = newRadius;
    return 1;
}

}  // namespace

// The segments are read and not trimmed; the new shape shows when filletVertex is run with the
// changed record.
int TqMtAlignment::filletVertexByPoint(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out,
                                       VertexSmooth& vertex, const ZcGePoint2d& point) const {
    return refitMember(in, out, vertex, point, RefitBy::kMiddle);
}

int TqMtAlignment::filletVertexByStartPoint(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out,
                                            VertexSmooth& vertex, const ZcGePoint2d& point) const {
    return refitMember(in, out, vertex, point, RefitBy::kStart);
}

int TqMtAlignment::filletVertexByEndPoint(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out,
                                          VertexSmooth& vertex, const ZcGePoint2d& point) const {
    return refitMember(in, out, vertex, point, RefitBy::kEnd);
}

// The PI must carry indexes into this same plan, because its legs are looked up around startIndex
// and endIndex.
int TqMtAlignment::filletVertexByPoint(const TqRsAlignmentPlan& plan, TqRsAlignmentPlan::PIInfo& pi,
                                       const ZcGePoint2d& point) {
    return refitStatic(plan, pi, point, RefitBy::kMiddle);
}

int TqMtAlignment::filletVertexByStartPoint(const TqRsAlignmentPlan& plan,
                                            TqRsAlignmentPlan::PIInfo& pi,
                                            const ZcGePoint2d& point) {
    return refitStatic(plan, pi, point, RefitBy::kStart);
}

// For an arc or a pair the point goes to the fit as given; a spiral, curve, spiral group first
// projects it onto the outgoing leg's line.
int TqMtAlignment::filletVertexByEndPoint(const TqRsAlignmentPlan& plan,
                                          TqRsAlignmentPlan::PIInfo& pi, const ZcGePoint2d& point) {
    return refitStatic(plan, pi, point, RefitBy::kEnd);
}
