/*
 * Fits the vertical curve at one profile PVI, then measures, samples and clips it. A curve is held
 * twice: as defining inputs (type, condition, radius, through point, lengths, mid shift) and as
 * fitted geometry (one arc, one parabola or two joined parabolas). The setCurve family changes the
 * inputs, and calculate() turns them into geometry between the two tangents; when a fit fails, the
 * earlier inputs are put back. The measures and point queries mostly read the fitted geometry, so
 * they follow the last successful fit. A fit starts from the curve ends of the neighbouring PVIs,
 * which therefore have to be up to date first.
 */
#include <algorithm>
#include <cmath>

#include "tqmathematics/tqgefillet.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqstgeometry.h"

namespace {

// At or below this distance the start and end of a curve count as one point, and the PVI is
// treated as having no curve geometry.
constexpr double kPviCurvePointGap = 1e-10;
// Stands for "no value": it fills inputs that a condition does not use, and it is the answer for a
// missing centre or an area over an empty interval.
constexpr double kPviNoValue = -1e20;

// The radius whose arc between the tangent points of grades g1 and g2
// projects onto the station axis with the length.
double pviRadiusOfProjection(double length, double g1, double g2) {
    // g / sqrt(1 + g²) is the sine of the slope angle, and an arc of radius R spans R times the
    // difference of the two sines. With grades 0.75 and -0.75 the sines are 0.6 and -0.6, so a
    // length of 120 gives 120 / 1.2 = 100. Equal grades would divide by 0; fitSegments() turns
    // them away beforehand.
    return length / std::fabs(g1 / std::sqrt(1.0 + g1 * g1) - g2 / std::sqrt(1.0 + g2 * g2));
}

// The elevation of a parabola at t (also off the curve).
ZcGePoint2d pviParabolaPoint(const TqGeParabola& curve, double t) {
    return curve.pointAtLengthProj(t);
}

// A parabola's vertex: where its grade is 0, on or off the curve.
ZcGePoint2d pviVertex(const TqGeParabola& curve) {
    const double g1 = curve.gradeIn();
    const double g2 = curve.gradeOut();
    // Equal grades leave no single point of grade 0 and would divide by 0 below, so the base point
    // is answered instead.
    if (g1 == g2) return curve.basePoint();
    // The grade changes evenly from g1 to g2 over the projected length, which puts grade 0 at g1 *
    // L / (g1 - g2). Grades 0.04 and -0.02 over 120 give 80, on the curve. Grades 0.02 and 0.04
    // over 100 give -100, which lies before its start.
    return pviParabolaPoint(curve, g1 * curve.lengthProj() / (g1 - g2));
}

}  // namespace

// ---- Definitions

bool TqRsProfilePVI::setCurve(CurveType type, CurveCondition condition, double value1,
                              double value2, double value3) {
    // Replaces the whole curve definition. The unused values are ignored by the chosen type, and
    // an unknown type fails with the old geometry put back.
    assertWriteEnabled();
    // These copies must be taken before resetCurve(). The type setters save the PVI only after the
    // reset, so their saved state holds cleared geometry and could not bring the old curve back if
    // refitting it failed too.
    const ZcGeCircArc2d arc = m_curveCircular;
    const TqGeParabola parabolic = m_curveParabolic;
    const TqGeParabola first = m_curveAsymmetric1;
    const TqGeParabola second = m_curveAsymmetric2;
    resetCurve();
    bool ok = false;
    switch (type) {
        case kCurveNone:
            m_curveType = kCurveNone;
            // calculate() is not run on this path, so the owner has to be told here that the PVI
            // changed.
            markRecalculated();
            return true;
        case kCurveCircular:
            ok = setCurveCircular(condition, value1, value2);
            break;
        case kCurveParabolic:
            ok = setCurveParabolic(condition, value1, value2);
            break;
        case kCurveAsymmetric:
            ok = setCurveAsymmetric(condition, value1, value2, value3);
            break;
        default:
            break;
    }
    // A failed setter has already restored the inputs, and the fitted geometry that was cleared
    // above goes back to match them.
    if (!ok) {
        m_curveCircular = arc;
        m_curveParabolic = parabolic;
        m_curveAsymmetric1 = first;
        m_curveAsymmetric2 = second;
    }
    return ok;
}

// Copies the definition of another PVI, not its geometry, so the curve is fitted anew to the
// tangents here. A through point is taken over with its absolute station and elevation and may not
// suit this PVI, in which case the call fails.
bool TqRsProfilePVI::setCurve(const TqRsProfilePVI* other) {
    if (!other) return false;
    const CurveType type = other->curveType();
    const CurveCondition condition = other->curveCondition();
    // Only the values that the condition reads are replaced; the rest keep the marker and are not
    // looked at by the type setters.
    double v1 = kPviNoValue, v2 = kPviNoValue, v3 = kPviNoValue;
    if (type == kCurveCircular || type == kCurveParabolic) {
        if (condition == kConditionLengthProjection) {
            v1 = other->curveConditionalLengthProjection();
        } else if (condition == kConditionRadius) {
            v1 = other->curveConditionalRadius();
        } else if (condition == kConditionThroughPoint) {
            v1 = other->curveConditionalThroughPoint().x;
            v2 = other->curveConditionalThroughPoint().y;
        }
    } else if (type == kCurveAsymmetric && condition == kConditionLengthProjection) {
        v1 = other->curveConditionalAsymmetricLengthProjection1();
        v2 = other->curveConditionalAsymmetricLengthProjection2();
        v3 = other->curveConditionalAsymmetricMidShift();
    }
    return setCurve(type, condition, v1, v2, v3);
}

// Shared ending of the setters. The copy must be taken before the first input is changed, or the
// failed value would be restored along with the rest.
bool TqRsProfilePVI::refitOrRestore(const TqRsProfilePVI& saved) {
    if (calculate()) return true;
    *this = saved;
    // Fits the restored inputs again, so that geometry and inputs agree. The result does not
    // matter to the caller, who gets false for the rejected change either way.
    calculate();
    return false;
}

namespace {

// Writes the one input that belongs to the condition and leaves the other two as they were. A
// through point takes value1 as station and value2 as elevation. An unknown condition writes
// nothing and answers false, so the callers can return without restoring.
bool pviStoreCondition(TqRsProfilePVI::CurveCondition condition, double value1, double value2,
                       double& radius, ZcGePoint2d& through, double& length) {
    switch (condition) {
        case TqRsProfilePVI::kConditionRadius:
            radius = value1;
            return true;
        case TqRsProfilePVI::kConditionThroughPoint:
            through = ZcGePoint2d(value1, value2);
            return true;
        case TqRsProfilePVI::kConditionLengthProjection:
            length = value1;
            return true;
    }
    return false;
}

}  // namespace

bool TqRsProfilePVI::setCurveCircular(CurveCondition condition, double value1, double value2) {
    assertWriteEnabled();
    // Taken ahead of pviStoreCondition(), which writes straight into the members passed to it.
    const TqRsProfilePVI saved(*this);
    if (!pviStoreCondition(condition, value1, value2, m_radius, m_throughPoint, m_lengthProjection))
        return false;
    m_curveType = kCurveCircular;
    m_curveCondition = condition;
    return refitOrRestore(saved);
}

bool TqRsProfilePVI::setCurveParabolic(CurveCondition condition, double value1, double value2) {
    assertWriteEnabled();
    const TqRsProfilePVI saved(*this);
    if (!pviStoreCondition(condition, value1, value2, m_radius, m_throughPoint, m_lengthProjection))
        return false;
    m_curveType = kCurveParabolic;
    m_curveCondition = condition;
    return refitOrRestore(saved);
}

// The asymmetric curve is defined by two projected lengths and a mid shift, so no other condition
// is accepted. That check comes before any write and needs no restore.
bool TqRsProfilePVI::setCurveAsymmetric(CurveCondition condition, double length1, double length2,
                                        double midShift) {
    assertWriteEnabled();
    if (condition != kConditionLengthProjection) return false;
    const TqRsProfilePVI saved(*this);
    m_asymmetricLength1 = length1;
    m_asymmetricLength2 = length2;
    m_asymmetricMidShift = midShift;
    m_curveType = kCurveAsymmetric;
    m_curveCondition = kConditionLengthProjection;
    return refitOrRestore(saved);
}

// Changes the stored radius but not the condition. While the curve is defined by length or through
// point, the refit does not read this value, and a circular through-point fit even overwrites it.
bool TqRsProfilePVI::setCurveConditionalRadius(double radius) {
    assertWriteEnabled();
    if (m_curveType != kCurveCircular && m_curveType != kCurveParabolic) return false;
    const TqRsProfilePVI saved(*this);
    m_radius = radius;
    return refitOrRestore(saved);
}

// As with the radius, the point shapes the curve only while the through-point condition is in
// force; otherwise it is just stored.
bool TqRsProfilePVI::setCurveConditionalThroughPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    if (m_curveType != kCurveCircular && m_curveType != kCurveParabolic) return false;
    const TqRsProfilePVI saved(*this);
    m_throughPoint = point;
    return refitOrRestore(saved);
}

bool TqRsProfilePVI::setCurveConditionalLengthProjection(double length) {
    assertWriteEnabled();
    if (m_curveType == kCurveAsymmetric) return false;
    const TqRsProfilePVI saved(*this);
    m_lengthProjection = length;
    return refitOrRestore(saved);
}

// Changes one half's length and refits both halves, since they come out of a single construction.
bool TqRsProfilePVI::setCurveConditionalAsymmetricLengthProjection1(double length) {
    assertWriteEnabled();
    if (m_curveType != kCurveAsymmetric) return false;
    const TqRsProfilePVI saved(*this);
    m_asymmetricLength1 = length;
    return refitOrRestore(saved);
}

bool TqRsProfilePVI::setCurveConditionalAsymmetricLengthProjection2(double length) {
    assertWriteEnabled();
    if (m_curveType != kCurveAsymmetric) return false;
    const TqRsProfilePVI saved(*this);
    m_asymmetricLength2 = length;
    return refitOrRestore(saved);
}

bool TqRsProfilePVI::setCurveConditionalAsymmetricMidShift(double shift) {
    assertWriteEnabled();
    if (m_curveType != kCurveAsymmetric) return false;
    const TqRsProfilePVI saved(*this);
    m_asymmetricMidShift = shift;
    return refitOrRestore(saved);
}

// Answers the stored input, which can differ from the radius of the fitted curve; curveRadius()
// measures that one.
double TqRsProfilePVI::curveConditionalRadius() const {
    assertReadEnabled();
    return m_radius;
}

ZcGePoint2d TqRsProfilePVI::curveConditionalThroughPoint() const {
    assertReadEnabled();
    return m_throughPoint;
}

double TqRsProfilePVI::curveConditionalLengthProjection() const {
    assertReadEnabled();
    return m_lengthProjection;
}

double TqRsProfilePVI::curveConditionalAsymmetricLengthProjection1() const {
    assertReadEnabled();
    return m_asymmetricLength1;
}

double TqRsProfilePVI::curveConditionalAsymmetricLengthProjection2() const {
    assertReadEnabled();
    return m_asymmetricLength2;
}

double TqRsProfilePVI::curveConditionalAsymmetricMidShift() const {
    assertReadEnabled();
    return m_asymmetricMidShift;
}

// ---- Fitting

void TqRsProfilePVI::markRecalculated() const {
    if (TqDbProfile* profile = ownerProfile()) profile->setRecalcualted(true);
}

// Turns the current inputs into geometry. The owner's index is dropped first, even if the fit then
// fails. The type-specific fits write their geometry members only on success, so a failure leaves
// the previous curve standing. Having no curve counts as success.
bool TqRsProfilePVI::calculate() {
    dropOwnerIndex();
    bool ok = false;
    switch (m_curveType) {
        case kCurveNone:
            ok = true;
            break;
        case kCurveCircular:
            ok = calculateCurveCircular();
            break;
        case kCurveParabolic:
            ok = calculateCurveParabolic();
            break;
        case kCurveAsymmetric:
            ok = calculateCurveAsymmetric();
            break;
        default:
            return false;
    }
    // The owner is told only after a successful fit; a failed one has produced no new geometry to
    // show.
    if (ok) markRecalculated();
    return ok;
}

// Builds the two tangents that the curve must touch. Both neighbours are needed, so the first and
// last PVI of a profile cannot carry a curve.
bool TqRsProfilePVI::fitSegments(ZcGeLineSeg2d& before, ZcGeLineSeg2d& after) const {
    if (!m_prevPVI || !m_nextPVI) return false;
    // The grade is rise over run between PVI positions: from (100, 10) to (200, 14) it is 4 / 100
    // = 0.04.
    const double gradeOutHere =
        (m_nextPVI->m_elevation - m_elevation) / (m_nextPVI->m_station - m_station);
    // Equal grades make a straight line with no corner to round. The comparison is exact, so
    // grades that differ only slightly still go on to the fit.
    if (gradeOutHere == gradeIn(0)) return false;
    const ZcGePoint2d here(m_station, m_elevation);
    // The tangents stop where the neighbours' curves stop, not at the neighbouring PVIs. A
    // neighbour without a curve answers its own position, which gives the full tangent.
    before.set(m_prevPVI->curveEndPoint(), here);
    after.set(here, m_nextPVI->curveStartPoint());
    return true;
}

// Every condition is first reduced to a radius, and one fillet construction then makes the arc.
// The arc is built in a local variable so that a failure leaves the member untouched.
bool TqRsProfilePVI::calculateCurveCircular() {
    ZcGeLineSeg2d before, after;
    if (m_curveType != kCurveCircular || !fitSegments(before, after)) return false;
    const ZcGePoint2d p1 = before.startPoint();
    const ZcGePoint2d p2 = before.endPoint();
    const ZcGePoint2d p3 = after.endPoint();
    double radius = 0.0;
    switch (m_curveCondition) {
        case kConditionRadius:
            radius = m_radius;
            break;
        case kConditionThroughPoint: {
            ZcGeCircArc2d through;
            if (!TqGeFillet::math_fillet_TT_arc_point_on(p1, p2, p3, m_throughPoint, through))
                return false;
            radius = through.radius();
            // Keeps the radius found from the through point, so curveConditionalRadius() answers
            // it, and a later switch to the radius condition through the stored input starts from
            // this curve.
            m_radius = radius;
            break;
        }
        case kConditionLengthProjection:
            radius = pviRadiusOfProjection(m_lengthProjection, gradeIn(0), gradeOut(0));
            break;
        default:
            return false;
    }
    ZcGeCircArc2d arc;
    // For nearly equal grades the difference of sines can round to 0 and make the radius infinite;
    // the finite check stops that before the construction.
    if (!std::isfinite(radius) || !TqGeFillet::math_fillet_TT_arc_radius(p1, p2, p3, radius, arc))
        return false;
    m_curveCircular = arc;
    return true;
}

// Unlike the circular fit, each condition has its own parabola construction, and no derived radius
// is written back to the inputs.
bool TqRsProfilePVI::calculateCurveParabolic() {
    ZcGeLineSeg2d before, after;
    if (m_curveType != kCurveParabolic || !fitSegments(before, after)) return false;
    TqGeParabola curve;
    int ok = 0;
    switch (m_curveCondition) {
        case kConditionLengthProjection:
            ok = TqGeParabola::fillet_TT_LenProj(before, after, m_lengthProjection, curve);
            break;
        case kConditionRadius:
            ok = TqGeParabola::fillet_TT_Radius(before, after, m_radius, curve);
            break;
        case kConditionThroughPoint:
            ok = TqGeParabola::fillet_TT_PointOn(before, after, m_throughPoint, curve);
            break;
        default:
            return false;
    }
    if (!ok) return false;
    m_curveParabolic = curve;
    return true;
}

// Both halves come from one construction and are stored together, so the members do not end up
// holding halves of two different fits.
bool TqRsProfilePVI::calculateCurveAsymmetric() {
    ZcGeLineSeg2d before, after;
    if (m_curveType != kCurveAsymmetric || m_curveCondition != kConditionLengthProjection ||
        !fitSegments(before, after))
        return false;
    TqGeParabola first, second;
    if (!TqGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(
            before, after, m_asymmetricLength1, m_asymmetricLength2, m_asymmetricMidShift, first,
            second, 0, 0))
        return false;
    m_curveAsymmetric1 = first;
    m_curveAsymmetric2 = second;
    return true;
}

void TqRsProfilePVI::resetCurve() {
    // A write as any other: the owner records it for undo (a reset alone in
    // a group is undone too) and forgets where its PVIs answer stations.
    assertWriteEnabled();
    // Start and end angle are equal and the parabolas have zero length, so curveEnds() finds
    // coinciding ends and the PVI reads as having no geometry. Type, condition and the defining
    // inputs are not touched.
    m_curveCircular.set(ZcGePoint2d::kOrigin, 1.0, 0.0, 0.0, ZcGeVector2d::kXAxis, false);
    m_curveParabolic.set(ZcGePoint2d::kOrigin, 0.0, 0.0, 0.0);
    m_curveAsymmetric1.set(ZcGePoint2d::kOrigin, 0.0, 0.0, 0.0);
    m_curveAsymmetric2.set(ZcGePoint2d::kOrigin, 0.0, 0.0, 0.0);
}

// ---- Points

bool TqRsProfilePVI::curveEnds(ZcGePoint2d& start, ZcGePoint2d& end) const {
    switch (m_curveType) {
        case kCurveCircular:
            // The arc may run either way round; the curve runs up the stations.
            start = m_curveCircular.startPoint();
            end = m_curveCircular.endPoint();
            if (start.x > end.x) std::swap(start, end);
            break;
        case kCurveParabolic:
            start = m_curveParabolic.basePoint();
            end = m_curveParabolic.endPoint();
            break;
        case kCurveAsymmetric:
            start = m_curveAsymmetric1.basePoint();
            end = m_curveAsymmetric2.endPoint();
            break;
        default:
            return false;
    }
    // The ends are filled in even when the answer is false, so callers have to test the result
    // before using them.
    return start.distanceTo(end) > kPviCurvePointGap;
}

bool TqRsProfilePVI::hasCurveGeometry() const {
    ZcGePoint2d start, end;
    return curveEnds(start, end);
}

// Without usable geometry the PVI itself is the answer. The neighbours' fitSegments() relies on
// this to run their tangents right up to the PVI.
ZcGePoint2d TqRsProfilePVI::curveStartPoint() const {
    assertReadEnabled();
    ZcGePoint2d start, end;
    return curveEnds(start, end) ? start : ZcGePoint2d(m_station, m_elevation);
}

ZcGePoint2d TqRsProfilePVI::curveEndPoint() const {
    assertReadEnabled();
    ZcGePoint2d start, end;
    return curveEnds(start, end) ? end : ZcGePoint2d(m_station, m_elevation);
}

ZcGePoint2d TqRsProfilePVI::curveMidPoint() const {
    assertReadEnabled();
    // A curve defined by a through point answers that point, which need not be halfway. It is the
    // same point that setCurveMidPoint() moves.
    if (m_curveCondition == kConditionThroughPoint) return m_throughPoint;
    ZcGePoint2dArray points;
    switch (m_curveType) {
        case kCurveCircular:
            // Of three samples the first and last are the ends, so the second is the middle.
            m_curveCircular.getSamplePoints(3, points);
            return points.length() == 3 ? points[1] : m_curveCircular.startPoint();
        case kCurveParabolic:
            m_curveParabolic.getSamplePoints(3, points);
            return points.length() == 3 ? points[1] : m_curveParabolic.basePoint();
        case kCurveAsymmetric: {
            // Halfway along the projected length can fall in either half. Lengths 60 and 40 give c
            // = 50, within the first half at 50; lengths 40 and 60 give the same c, now in the
            // second half at 50 - 40 = 10.
            const double c = (m_asymmetricLength1 + m_asymmetricLength2) / 2.0;
            if (c <= m_asymmetricLength1) return pviParabolaPoint(m_curveAsymmetric1, c);
            return pviParabolaPoint(m_curveAsymmetric2, c - m_asymmetricLength1);
        }
        default:
            return ZcGePoint2d::kOrigin;
    }
}

double TqRsProfilePVI::curveStartStation() const {
    return curveStartPoint().x;
}

double TqRsProfilePVI::curveStartElevation() const {
    return curveStartPoint().y;
}

double TqRsProfilePVI::curveEndStation() const {
    return curveEndPoint().x;
}

double TqRsProfilePVI::curveEndElevation() const {
    return curveEndPoint().y;
}

double TqRsProfilePVI::curveMidStation() const {
    return curveMidPoint().x;
}

double TqRsProfilePVI::curveMidElevation() const {
    return curveMidPoint().y;
}

// Lays a circle through the three PVI positions and reads its direction; the fitted curve plays no
// part, so a side is found even without one. Through (0, 0), (50, 5), (100, 0) the circle runs
// clockwise, a crest. The first and last PVI have no side.
TqRsProfilePVI::CurveSide TqRsProfilePVI::curveSide() const {
    assertReadEnabled();
    if (!m_prevPVI || !m_nextPVI) return kSideNone;
    ZcGeCircArc2d arc;
    bool ok = false;
    arc.set(m_prevPVI->position(), position(), m_nextPVI->position(), ok);
    // Collinear PVIs make no arc and no side.
    if (!ok) return kSideNone;
    return arc.isClockWise() ? kSideCrest : kSideSag;
}

// Answers where the full curve would be level. That point may lie outside the fitted part;
// curveIsExtremumPointExist() tells whether the grades change sign at this PVI.
ZcGePoint2d TqRsProfilePVI::curveExtremumPoint() const {
    assertReadEnabled();
    switch (m_curveType) {
        case kCurveCircular: {
            const ZcGePoint2d c = m_curveCircular.center();
            const double r = m_curveCircular.radius();
            return curveSide() == kSideCrest ? ZcGePoint2d(c.x, c.y + r)
                                             : ZcGePoint2d(c.x, c.y - r);
        }
        case kCurveParabolic:
            return pviVertex(m_curveParabolic);
        case kCurveAsymmetric: {
            const TqGeParabola& a = m_curveAsymmetric1;
            const TqGeParabola& b = m_curveAsymmetric2;
            // Opposite signs of grade in and out mean the level point lies inside that half.
            if (b.gradeIn() * b.gradeOut() < 0.0) return pviVertex(b);
            if (a.gradeIn() * a.gradeOut() < 0.0) return pviVertex(a);
            const ZcGePoint2d va = pviVertex(a);
            const ZcGePoint2d vb = pviVertex(b);
            // Neither half changes sign, so there are two candidates: the higher one is taken for
            // a crest, the lower one otherwise.
            if (curveSide() == kSideCrest) return va.y > vb.y ? va : vb;
            return va.y < vb.y ? va : vb;
        }
        default:
            return position();
    }
}

// The product is negative only when the grades have opposite signs, as with 0.03 and -0.02. A
// grade of exactly 0 gives 0 and counts as no extremum.
bool TqRsProfilePVI::curveIsExtremumPointExist() const {
    assertReadEnabled();
    return m_curveType != kCurveNone && gradeIn(0) * gradeOut(0) < 0.0;
}

ZcGePoint2d TqRsProfilePVI::curveHighPoint() const {
    assertReadEnabled();
    if (m_curveType == kCurveNone) return position();
    const ZcGePoint2d start = curveStartPoint();
    const ZcGePoint2d end = curveEndPoint();
    ZcGePoint2d best = end.y > start.y ? end : start;
    const ZcGePoint2d extremum = curveExtremumPoint();
    if (extremum.y > best.y) best = extremum;
    return best;
}

ZcGePoint2d TqRsProfilePVI::curveLowPoint() const {
    assertReadEnabled();
    if (m_curveType == kCurveNone) return position();
    const ZcGePoint2d start = curveStartPoint();
    const ZcGePoint2d end = curveEndPoint();
    ZcGePoint2d best = end.y < start.y ? end : start;
    const ZcGePoint2d extremum = curveExtremumPoint();
    if (extremum.y < best.y) best = extremum;
    return best;
}

// ---- Measures

double TqRsProfilePVI::curveRadius() const {
    assertReadEnabled();
    switch (m_curveType) {
        case kCurveCircular:
            return std::fabs(m_curveCircular.radius());
        case kCurveParabolic: {
            // Projected length over change of grade: 120 with grades 0.04 and -0.02 gives 120 /
            // 0.06 = 2000. With no change of grade the answer is 0 instead of a division by 0.
            const double change = m_curveParabolic.gradeIn() - m_curveParabolic.gradeOut();
            return change == 0.0 ? 0.0 : std::fabs(m_curveParabolic.lengthProj() / change);
        }
        case kCurveAsymmetric:
            // The halves can curve differently, so one value has to stand for both: the radius at
            // the start of the second half, where the two meet.
            return std::fabs(m_curveAsymmetric2.radiusAtParam(0.0));
        default:
            return 0.0;
    }
}

ZcGePoint2d TqRsProfilePVI::curveCenter() const {
    assertReadEnabled();
    switch (m_curveType) {
        case kCurveCircular:
            return m_curveCircular.center();
        case kCurveParabolic:
            return m_curveParabolic.center();
        case kCurveAsymmetric:
            return m_curveAsymmetric2.center();
        default:
            return ZcGePoint2d(kPviNoValue, kPviNoValue);
    }
}

double TqRsProfilePVI::lengthFull() const {
    assertReadEnabled();
    double length = 0.0;
    switch (m_curveType) {
        case kCurveCircular:
            return m_curveCircular.length(m_curveCircular.startAng(), m_curveCircular.endAng());
        case kCurveParabolic:
            // A parabola's parameter is its projected distance, so the parameter at the end is
            // lengthProj(), and the distance there is the true length along the curve.
            m_curveParabolic.getDistAtParam(m_curveParabolic.lengthProj(), length);
            return length;
        case kCurveAsymmetric: {
            double second = 0.0;
            m_curveAsymmetric1.getDistAtParam(m_curveAsymmetric1.lengthProj(), length);
            m_curveAsymmetric2.getDistAtParam(m_curveAsymmetric2.lengthProj(), second);
            return length + second;
        }
        default:
            return 0.0;
    }
}

double TqRsProfilePVI::lengthProjection() const {
    assertReadEnabled();
    switch (m_curveType) {
        case kCurveCircular:
            // The arc may run against the stations, which would make the plain difference
            // negative.
            return std::fabs(m_curveCircular.endPoint().x - m_curveCircular.startPoint().x);
        case kCurveParabolic:
            return std::fabs(m_curveParabolic.lengthProj());
        case kCurveAsymmetric:
            return std::fabs(m_curveAsymmetric1.lengthProj()) +
                   std::fabs(m_curveAsymmetric2.lengthProj());
        default:
            return 0.0;
    }
}

double TqRsProfilePVI::lengthProjectionAsymmetric1() const {
    assertReadEnabled();
    return m_curveType == kCurveAsymmetric ? m_curveAsymmetric1.lengthProj() : 0.0;
}

double TqRsProfilePVI::lengthProjectionAsymmetric2() const {
    assertReadEnabled();
    return m_curveType == kCurveAsymmetric ? m_curveAsymmetric2.lengthProj() : 0.0;
}

// Answers the stored input, not a shift measured on the fitted halves.
double TqRsProfilePVI::midShiftAsymmetric() const {
    assertReadEnabled();
    return m_curveType == kCurveAsymmetric ? m_asymmetricMidShift : 0.0;
}

// Measured along the sloping incoming tangent, from curve start to PVI, so it is longer than the
// difference in stations when there is a grade.
double TqRsProfilePVI::curveTangent() const {
    if (m_curveType == kCurveNone) return 0.0;
    return curveStartPoint().distanceTo(position());
}

double TqRsProfilePVI::curveChord() const {
    if (m_curveType == kCurveNone) return 0.0;
    return curveStartPoint().distanceTo(curveEndPoint());
}

// Depends on curveMidPoint(), so under the through-point condition it is the distance to that
// point.
double TqRsProfilePVI::curveBisector() const {
    if (m_curveType == kCurveNone) return 0.0;
    return position().distanceTo(curveMidPoint());
}

// Twice the start tangent less the curve length. An arc of radius 100 turning by 1 radian has a
// tangent of about 54.63 and a length of 100, which leaves about 9.26.
double TqRsProfilePVI::curveDomer() const {
    if (m_curveType == kCurveNone) return 0.0;
    return std::fabs(2.0 * curveTangent()) - std::fabs(lengthFull());
}

// Spans the stations of the curve as a level line, at the high point for a crest and at the low
// point for a sag. With no side the line stays the sloping chord from start to end.
ZcGeLineSeg2d TqRsProfilePVI::curveDimension() const {
    if (m_curveType == kCurveNone) return ZcGeLineSeg2d();
    ZcGePoint2d start = curveStartPoint();
    ZcGePoint2d end = curveEndPoint();
    switch (curveSide()) {
        case kSideCrest:
            start.y = end.y = curveHighPoint().y;
            break;
        case kSideSag:
            start.y = end.y = curveLowPoint().y;
            break;
        default:
            break;
    }
    return ZcGeLineSeg2d(start, end);
}

// Finds the largest radius the tangents leave room for. Passing kCurveNone asks about the current
// type. Types other than circular and parabolic answer 0, as does a failed construction.
double TqRsProfilePVI::curveMaxRadius(CurveType type) const {
    assertReadEnabled();
    if (type == kCurveNone) type = m_curveType;
    const ZcGeLineSeg2d before = tangentBefore(false);
    const ZcGeLineSeg2d after = tangentAfter(false);
    const ZcGePoint2d here = position();
    const ZcGePoint2d a = before.startPoint();
    const ZcGePoint2d b = after.endPoint();
    if (type == kCurveCircular) {
        ZcGeCircArc2d arc;
        // An arc touches both tangents equally far from the PVI, so the shorter one sets the
        // limit. With 40 before and 60 after, the arc starts at a and ends 40 past the PVI; the
        // other way round it ends at b.
        const int ok = b.distanceTo(here) > a.distanceTo(here)
                           ? TqGeFillet::math_fillet_TT_arc_point_start(a, here, b, a, arc)
                           : TqGeFillet::math_fillet_TT_arc_point_end(a, here, b, b, arc);
        return ok ? std::fabs(arc.radius()) : 0.0;
    }
    if (type == kCurveParabolic) {
        // Only the constructions that succeed count: a failed one would
        // answer the radius of a curve that was never fitted.
        double best = 0.0;
        bool any = false;
        // The curve comes in by reference, so by the time the body runs it holds what the
        // construction wrote, in whichever order the arguments were evaluated.
        auto consider = [&](int ok, const TqGeParabola& curve) {
            const double change = curve.gradeIn() - curve.gradeOut();
            if (!ok || change == 0.0) return;
            const double radius = std::fabs(curve.lengthProj() / change);
            // One candidate uses up the tangent before, the other the tangent after. The curve has
            // to fit both, so the smaller radius wins.
            best = any ? std::min(best, radius) : radius;
            any = true;
        };
        TqGeParabola fromStart(ZcGePoint2d::kOrigin, 0.0, 1.0, 1.0);
        consider(TqGeParabola::fillet_TT_PointStart(ZcGeLineSeg2d(a, here), ZcGeLineSeg2d(here, b),
                                                    a, fromStart),
                 fromStart);
        TqGeParabola toEnd(ZcGePoint2d::kOrigin, 0.0, 1.0, 1.0);
        consider(TqGeParabola::fillet_TT_PointEnd(ZcGeLineSeg2d(a, here), ZcGeLineSeg2d(here, b), b,
                                                  toEnd, 0),
                 toEnd);
        return best;
    }
    return 0.0;
}

// ---- Refitting from a dragged point

namespace {

// Start and end are held to their tangents while dragging; the middle point may go anywhere.
enum class PviDragged { kStart, kEnd, kMid };

}  // namespace

// Builds a trial curve through the dragged point and reads back the one input that the current
// condition uses. The references are the PVI's own members. The fitted curve stays as it is until
// calculate() runs, and a failed construction leaves the inputs unchanged.
static bool pviRefitFromPoint(TqRsProfilePVI& pvi, PviDragged which, const ZcGePoint2d& dragged,
                              double& radius, ZcGePoint2d& through, double& length) {
    const TqRsProfilePVI* prev = pvi.prevPVI();
    const TqRsProfilePVI* next = pvi.nextPVI();
    const ZcGePoint2d p = pvi.position();
    // The tangent reaches to the neighbour's curve; at the end of a profile, with no neighbour,
    // the PVI's own curve end takes its place.
    const ZcGePoint2d a = prev ? prev->curveEndPoint() : pvi.curveStartPoint();
    const ZcGePoint2d b = next ? next->curveStartPoint() : pvi.curveEndPoint();
    ZcGePoint2d point = dragged;
    // The cursor is rarely on the tangent, so the nearest point of the segment is used, which also
    // keeps it between the neighbour's curve and the PVI.
    if (which == PviDragged::kStart) point = ZcGeLineSeg2d(a, p).closestPointTo(dragged);
    if (which == PviDragged::kEnd) point = ZcGeLineSeg2d(p, b).closestPointTo(dragged);
    const TqRsProfilePVI::CurveCondition condition = pvi.curveCondition();
    if (pvi.curveType() == TqRsProfilePVI::kCurveCircular) {
        ZcGeCircArc2d arc;
        int ok = 0;
        if (which == PviDragged::kStart)
            ok = TqGeFillet::math_fillet_TT_arc_point_start(a, p, b, point, arc);
        else if (which == PviDragged::kEnd)
            ok = TqGeFillet::math_fillet_TT_arc_point_end(a, p, b, point, arc);
        else
            ok = TqGeFillet::math_fillet_TT_arc_point_on(a, p, b, point, arc);
        if (!ok) return false;
        switch (condition) {
            case TqRsProfilePVI::kConditionLengthProjection:
                length = std::fabs(arc.endPoint().x - arc.startPoint().x);
                return true;
            case TqRsProfilePVI::kConditionRadius:
                radius = arc.radius();
                return true;
            case TqRsProfilePVI::kConditionThroughPoint:
                // A dragged middle point becomes the new through point. When an end is dragged,
                // the old through point no longer lies on the arc and is moved to the nearest
                // place on it.
                through = which == PviDragged::kMid ? point : arc.closestPointTo(through);
                return true;
        }
        return false;
    }
    if (pvi.curveType() == TqRsProfilePVI::kCurveParabolic) {
        TqGeParabola curve;
        const ZcGeLineSeg2d before(a, p), after(p, b);
        int ok = 0;
        if (which == PviDragged::kStart)
            ok = TqGeParabola::fillet_TT_PointStart(before, after, point, curve);
        else if (which == PviDragged::kEnd)
            ok = TqGeParabola::fillet_TT_PointEnd(before, after, point, curve, 0);
        else
            ok = TqGeParabola::fillet_TT_PointOn(before, after, point, curve);
        if (!ok) return false;
        switch (condition) {
            case TqRsProfilePVI::kConditionLengthProjection:
                length = std::fabs(curve.lengthProj());
                return true;
            case TqRsProfilePVI::kConditionRadius: {
                const double change = curve.gradeIn() - curve.gradeOut();
                if (change == 0.0) return false;
                radius = curve.lengthProj() / change;
                return true;
            }
            case TqRsProfilePVI::kConditionThroughPoint:
                through = which == PviDragged::kMid ? point : curve.closestPointTo(through);
                return true;
        }
        return false;
    }
    return true;
}

bool TqRsProfilePVI::setCurveStartPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    // The helper writes into these members through references, which is why write access is
    // asserted before it is called.
    return pviRefitFromPoint(*this, PviDragged::kStart, point, m_radius, m_throughPoint,
                             m_lengthProjection);
}

bool TqRsProfilePVI::setCurveEndPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    return pviRefitFromPoint(*this, PviDragged::kEnd, point, m_radius, m_throughPoint,
                             m_lengthProjection);
}

bool TqRsProfilePVI::setCurveMidPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    return pviRefitFromPoint(*this, PviDragged::kMid, point, m_radius, m_throughPoint,
                             m_lengthProjection);
}

// ---- Geometry copies

ZcGeCircArc2d TqRsProfilePVI::curveCircular() const {
    // Answers the member whatever the curve type is; for another type it does not describe the
    // current curve. getCurveCircular() checks the type first.
    assertReadEnabled();
    return m_curveCircular;
}

TqGeParabola TqRsProfilePVI::curveParabolic() const {
    assertReadEnabled();
    return m_curveParabolic;
}

TqGeParabola TqRsProfilePVI::curveAsymmetric1() const {
    assertReadEnabled();
    return m_curveAsymmetric1;
}

TqGeParabola TqRsProfilePVI::curveAsymmetric2() const {
    assertReadEnabled();
    return m_curveAsymmetric2;
}

// On false the caller's arc is left as it was.
bool TqRsProfilePVI::getCurveCircular(ZcGeCircArc2d& arc) const {
    assertReadEnabled();
    if (m_curveType != kCurveCircular) return false;
    arc = m_curveCircular;
    return true;
}

bool TqRsProfilePVI::getCurveCircular(TqRsPlanEntityCurve& curve) const {
    assertReadEnabled();
    if (m_curveType != kCurveCircular) return false;
    curve = TqRsPlanEntityCurve(m_curveCircular);
    return true;
}

// ---- Area

double TqRsProfilePVI::areaAt(double a, double b, double shift) const {
    assertReadEnabled();
    // An empty interval answers the no-value marker, not 0, so a caller adding up areas has to
    // test for it.
    if (a == b) return kPviNoValue;
    if (a > b) std::swap(a, b);
    // A PVI accounts for its curve and the tangent after it. The tangent before is left out here,
    // so adding up neighbouring PVIs does not count it twice.
    const ZcGeLineSeg2d after = tangentAfter(false);
    // An interval that lies wholly past the tangent's end or before the curve's start has no share
    // here.
    if (a >= after.endPoint().x || b <= curveStartPoint().x) return 0.0;
    double area = 0.0;
    switch (m_curveType) {
        case kCurveCircular:
            area += TqDbProfileEntityCurveCircular(m_curveCircular).areaAt(a, b, shift);
            break;
        case kCurveParabolic:
            area += TqDbProfileEntityCurveParabolic(m_curveParabolic).areaAt(a, b, shift);
            break;
        case kCurveAsymmetric: {
            TqDbProfileEntityCurveAsymmetric element;
            element.set(m_curveAsymmetric1, curveEndPoint());
            area += element.areaAt(a, b, shift);
            break;
        }
        default:
            break;
    }
    area += TqDbProfileEntityTangent(after.startPoint(), after.endPoint()).areaAt(a, b, shift);
    return area;
}

// ---- Sampling

void TqRsProfilePVI::sampleCurve(const TqDbProfileStyle* style, ZcGePoint2dArray& points) const {
    // Without a style, or with fixing type 0, the curve is divided into a fixed number of samples;
    // otherwise points follow at a fixed step.
    const bool byCount = !style || style->curveFixingType() == 0;
    // A stored count of 0 or a step that is not positive (older drawings kept
    // them unchecked) samples with the defaults instead of drawing nothing or
    // looping.
    const std::uint32_t storedCount = style ? style->curveSegmentCount() : 0;
    // Counts from 1 to 100000 are used as stored; 0 or 250000 becomes 20. The upper limit also
    // keeps the cast to int in range.
    const int count = storedCount > 0 && storedCount <= 100000 ? static_cast<int>(storedCount) : 20;
    const double storedStep = style ? style->curveSegmentStep() : 0.0;
    const double step = storedStep > 0.0 && std::isfinite(storedStep) ? storedStep : 1.0;
    auto sampleParabola = [&](const TqGeParabola& curve, ZcGePoint2dArray& out) {
        if (byCount) {
            curve.getSamplePointsProj(count, out);
            return;
        }
        ZcGeDoubleArray params;
        curve.getSamplePointsProj(0.0, curve.lengthProj(), step, out, params);
        const ZcGePoint2d end = curve.endPoint();
        // Stepping can stop short of the end when the length is not a multiple of the step, so the
        // end is added unless it is already the last point.
        if (out.isEmpty() || !out.last().isEqualTo(end)) out.append(end);
    };
    switch (m_curveType) {
        case kCurveCircular: {
            if (byCount) {
                m_curveCircular.getSamplePoints(count, points);
            } else {
                const double from = m_curveCircular.startAng();
                const double to = m_curveCircular.endAng();
                const double length = m_curveCircular.length(from, to);
                // The step is a distance along the arc and has to become an angle. With radius 100
                // and 0.5 radian the length is 50, so a step of 10 gives 10 * 0.5 / 50 = 0.1
                // radian. A zero length gives 0, which skips the loop and leaves just the end
                // point.
                const double dp = length > 0.0 && step > 0.0 ? step * (to - from) / length : 0.0;
                for (double p = from; dp > 0.0 && p < to; p += dp)
                    points.append(m_curveCircular.evalPoint(p));
                points.append(m_curveCircular.endPoint());
            }
            // Up the stations, whichever way the arc runs.
            if (points.length() > 1 && points.first().x > points.last().x) points.reverse();
            break;
        }
        case kCurveParabolic:
            sampleParabola(m_curveParabolic, points);
            break;
        case kCurveAsymmetric: {
            ZcGePoint2dArray second;
            sampleParabola(m_curveAsymmetric1, points);
            sampleParabola(m_curveAsymmetric2, second);
            // Starts at 1 because the first point of the second half is the last point of the
            // first half.
            for (int i = 1; i < second.length(); ++i) points.append(second[i]);
            break;
        }
        default:
            break;
    }
}

// Gives the curve and the tangent after it, up to where the next PVI's curve starts. The tangent
// before is not included, so the polylines of successive PVIs join end to end. Earlier contents of
// the array are dropped.
void TqRsProfilePVI::getPolyline(const TqDbProfileStyle* style, ZcGePoint2dArray& points) const {
    assertReadEnabled();
    points.removeAll();
    // With no curve, or one whose ends coincide, curveEndPoint() is the PVI itself, and that
    // single point stands for the curve.
    if (m_curveType == kCurveNone || !hasCurveGeometry())
        points.append(curveEndPoint());
    else
        sampleCurve(style, points);
    if (m_nextPVI) {
        const ZcGePoint2d next = m_nextPVI->curveStartPoint();
        // When the next curve begins right where this one ends, there is no tangent between them
        // and the point would be a duplicate.
        if (!next.isEqualTo(curveEndPoint(), ZcGeContext::gTol)) points.append(next);
    }
}

// Appends to the array without clearing it, so one array can gather several PVIs in turn. The
// answer covers the whole array, including points that were there before the call.
bool TqRsProfilePVI::getPointsForClip(ZcGePoint3dArray& points, TqDbProfileView* view,
                                      TqDbProfileStyle* style) const {
    ZcGePoint2dArray polyline;
    getPolyline(style, polyline);
    if (!view) return points.length() > 1;
    const ZcGeBoundBlock2d bound = view->acadBound();
    for (int i = 0; i + 1 < polyline.length(); ++i) {
        // Points are moved into drawing coordinates before clipping, because the view's bound is
        // given in those.
        ZcGePoint3d start = view->transToAcad(polyline[i], false);
        ZcGePoint3d end = view->transToAcad(polyline[i + 1], false);
        if (!tqstClipLine(bound, start, end)) continue;
        // A segment that carries on from the last point adds just its end; its start is added when
        // the array is empty or the line was interrupted.
        if (points.isEmpty() || !points.last().isEqualTo(start, ZcGeContext::gTol))
            points.append(start);
        points.append(end);
    }
    return points.length() > 1;
}
