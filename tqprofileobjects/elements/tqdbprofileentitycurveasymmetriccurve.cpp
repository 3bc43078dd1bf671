// The host's curve protocol, drawing, snaps, crossings, pieces and models of
// the asymmetric vertical curve. Each question goes to the half that holds
// the parameter, station or nearest point; points and vectors go to the
// drawing through the owner view.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "../internal/tqpfcrossingshapes.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// A stored count may be damaged: sampling keeps it within reason.
constexpr std::int32_t kAsymmetricMostPieces = 100000;

// The host's equal-point tolerance serves here both as an elevation tolerance in getParamAtPoint
// and as the shortest piece that getSplitCurves makes.
double asymmetricCurveTol() {
    return ZcGeContext::gTol.equalPoint();
}

// A length of zero counts as positive, so the factor is 1 or -1 and cannot cancel a grade.
double asymmetricSign(double length) {
    return length < 0.0 ? -1.0 : 1.0;
}

// The unit tangent of a half at its local offset.
ZcGeVector2d asymmetricTangent(const TqGeParabola& half, double offset) {
    // The x part is fixed at 1, so the tangent points towards growing stations whatever the sign
    // of the half's length, and the sign turns the grade to match. The length is at least 1, so
    // the division is sound: a grade of 0.75 gives (1, 0.75) / 1.25 = (0.8, 0.6).
    ZcGeVector2d t(1.0, half.gradeAtParam(offset) * asymmetricSign(half.lengthProj()));
    return t / t.length();
}

// Whether the offset lies on the half.
bool asymmetricWithin(const TqGeParabola& half, double offset) {
    // The length may be negative, so the bounds are ordered first: a half of length -50 takes
    // offsets from -50 to 0. Both ends belong to the half, and a NaN offset fails the comparisons.
    const double length = half.lengthProj();
    return offset >= std::min(0.0, length) && offset <= std::max(0.0, length);
}

}  // namespace

// ---- Halves and samples

TqGeParabola TqDbProfileEntityCurveAsymmetric::halfAtParam(double param, double& offset) const {
    // The shift point itself goes to the first half. With a first length of 40, parameter 40 gives
    // offset 40 on the first half and 55 gives offset 15 on the second. There is no range check: a
    // parameter below 0 or past the end lands on the continuation of the half next to it, so
    // callers that need the range test it first.
    if (param <= m_lengthProj1) {
        offset = param;
        return parabola1();
    }
    offset = param - m_lengthProj1;
    return parabola2();
}

// Answers 0 for the first half and 1 for the second, with the nearest point in the last argument.
// Near the shift point both halves can offer the same distance, and the flag then decides which
// one answers.
int TqDbProfileEntityCurveAsymmetric::nearestHalf(const ZcGePoint2d& point, bool firstOnTie,
                                                  ZcGePoint2d& nearest) const {
    // Each half is asked without continuation, so neither can offer a point beyond its own ends.
    const ZcGePoint2d a = parabola1().closestPointTo(point, false);
    const ZcGePoint2d b = parabola2().closestPointTo(point, false);
    const double da = a.distanceTo(point);
    const double db = b.distanceTo(point);
    if (da < db || (firstOnTie && da == db)) {
        nearest = a;
        return 0;
    }
    nearest = b;
    return 1;
}

// The array is emptied after the view has opened, so a failure leaves the caller's points as they
// were.
bool TqDbProfileEntityCurveAsymmetric::samplesInDrawing(ZcGePoint3dArray& points) const {
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return false;
    // The two added to the stored count keep the request at two points or more: a stored 10 asks
    // for 12 on each half, and a stored -5 is raised to 0 and asks for 2.
    const int count = std::clamp<std::int32_t>(m_segmentCount, 0, kAsymmetricMostPieces) + 2;
    points.removeAll();
    // The first half is sampled before the second, so the joined points follow the curve from
    // start to end.
    for (const TqGeParabola& half : {parabola1(), parabola2()}) {
        ZcGePoint2dArray sampled;
        half.getSamplePointsProj(count, sampled);
        for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
    }
    return true;
}

// Emptied here as well, because samplesInDrawing leaves the array alone when the view does not
// open; the caller then gets no stale points along with the false.
bool TqDbProfileEntityCurveAsymmetric::drawingPoints(ZcGePoint3dArray& points) const {
    points.removeAll();
    return samplesInDrawing(points);
}

// ---- Planarity, parameters and distances

bool TqDbProfileEntityCurveAsymmetric::isClosed() const {
    return false;
}

bool TqDbProfileEntityCurveAsymmetric::isPeriodic() const {
    return false;
}

bool TqDbProfileEntityCurveAsymmetric::isPlanar() const {
    return true;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getPlane(ZcGePlane& plane,
                                                             ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    // The curve is flat in the drawing, so any of its points will do as the origin; the normal is
    // the drawing's Z axis.
    plane = ZcGePlane(tqpfGetAcadPoint(m_start, ownerView()), ZcGeVector3d::kZAxis);
    planarity = ZcDb::kPlanar;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getStartParam(double& param) const {
    assertReadEnabled();
    param = 0.0;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getEndParam(double& param) const {
    assertReadEnabled();
    // The parameter is the station distance from the start, not the arc length. Projected lengths
    // of 40 and 60 give a range from 0 to 100 with the shift point at 40.
    param = m_lengthProj1 + m_lengthProj2;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = tqpfGetAcadPoint(m_start, ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = tqpfGetAcadPoint(endStationElevation(), ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getPointAtParam(double param,
                                                                    ZcGePoint3d& point) const {
    assertReadEnabled();
    // Written as a negated range test so that a NaN parameter is refused too, since it fails both
    // comparisons.
    if (!(param >= 0.0 && param <= m_lengthProj1 + m_lengthProj2)) return Zcad::eInvalidInput;
    double offset = 0.0;
    const TqGeParabola half = halfAtParam(param, offset);
    point = tqpfGetAcadPoint(half.pointAtLengthProj(offset), ownerView());
    return Zcad::eOk;
}

// The point is first replaced by its nearest point on the curve, so a point beside the curve gets
// the parameter of that nearest point. A tie goes to the first half, which gives the shift point
// the parameter m_lengthProj1.
Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getParamAtPoint(const ZcGePoint3d& point,
                                                                    double& param) const {
    assertReadEnabled();
    ZcGePoint2d nearest;
    const int which = nearestHalf(tqpfGetStElPoint(point, ownerView()), true, nearest);
    const TqGeParabola half = which == 0 ? parabola1() : parabola2();
    // Offsets are measured from the half's own base point; the first length is added back below
    // for the second half.
    const double offset = nearest.x - half.basePoint().x;
    // This tests the nearest point, not the given one: its offset must lie on the half, and the
    // half's elevation at that offset must agree with it within the tolerance.
    if (!asymmetricWithin(half, offset) ||
        std::fabs(half.pointAtLengthProj(offset).y - nearest.y) > asymmetricCurveTol())
        return Zcad::eInvalidInput;
    param = which == 0 ? offset : m_lengthProj1 + offset;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getDistAtParam(double param,
                                                                   double& dist) const {
    assertReadEnabled();
    if (!(param >= 0.0 && param <= m_lengthProj1 + m_lengthProj2)) return Zcad::eInvalidInput;
    double offset = 0.0;
    const TqGeParabola half = halfAtParam(param, offset);
    double along = 0.0;
    // The half measures arc length from its own start, so a parameter on the second half still
    // needs the whole first arc added.
    half.getDistAtParam(offset, along, true);
    dist = param <= m_lengthProj1 ? along : parabola1().length() + along;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getParamAtDist(double dist,
                                                                   double& param) const {
    assertReadEnabled();
    const TqGeParabola first = parabola1();
    const double d1 = first.length();
    // The limits are arc lengths here, not station lengths as in getDistAtParam. The negated form
    // also refuses NaN.
    if (!(dist >= 0.0 && dist <= d1 + parabola2().length())) return Zcad::eInvalidInput;
    double offset = 0.0;
    // A distance equal to the first arc stays on the first half, the same side that halfAtParam
    // picks for the shift point.
    if (dist <= d1) {
        if (!first.getParamAtDist(dist, offset, false)) return Zcad::eInvalidInput;
        param = offset;
        return Zcad::eOk;
    }
    // Rounding may put the full length a hair beyond the second half.
    const TqGeParabola second = parabola2();
    if (!second.getParamAtDist(std::min(dist - d1, second.length()), offset, false))
        return Zcad::eInvalidInput;
    // From an offset on the second half back to a parameter of the whole curve: a first length of
    // 40 and an offset of 15 give 55.
    param = m_lengthProj1 + offset;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getDistAtPoint(const ZcGePoint3d& point,
                                                                   double& dist) const {
    assertReadEnabled();
    // Just the station is used, and the elevation of the point plays no part. This differs from
    // getParamAtPoint, which looks for the nearest point, so the two can disagree for a point off
    // a sloping curve.
    const double offset = tqpfGetStElPoint(point, ownerView()).x - m_start.x;
    const TqGeParabola first = parabola1();
    // The first half is tried first and includes its end, so the shift point is measured there. A
    // station on neither half is refused, and the distance is then left unset.
    if (asymmetricWithin(first, offset)) {
        first.getDistAtParam(offset, dist, true);
        return Zcad::eOk;
    }
    const TqGeParabola second = parabola2();
    if (!asymmetricWithin(second, offset - m_lengthProj1)) return Zcad::eInvalidInput;
    double along = 0.0;
    second.getDistAtParam(offset - m_lengthProj1, along, true);
    dist = first.length() + along;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getPointAtDist(double dist,
                                                                   ZcGePoint3d& point) const {
    assertReadEnabled();
    double param = 0.0;
    // Goes through the parameter, so the range test and the choice of half are those of
    // getParamAtDist, and its error is passed on with the point untouched.
    const Zcad::ErrorStatus es = getParamAtDist(dist, param);
    if (es != Zcad::eOk) return es;
    return getPointAtParam(param, point);
}

// ---- Derivatives, closest points and what the curve does not answer

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getFirstDeriv(double param,
                                                                  ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    double offset = 0.0;
    // No range test here: outside the curve the answer is the tangent of the continued half. The
    // vector is made a unit in station and elevation, before the view turns it into a drawing
    // vector.
    const TqGeParabola half = halfAtParam(param, offset);
    firstDeriv = tqpfGetAcadVector(asymmetricTangent(half, offset), ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getFirstDeriv(const ZcGePoint3d& point,
                                                                  ZcGeVector3d& firstDeriv) const {
    double param = 0.0;
    // The tangent belongs to the point on the curve nearest to the given one, since
    // getParamAtPoint works from that.
    const Zcad::ErrorStatus es = getParamAtPoint(point, param);
    if (es != Zcad::eOk) return es;
    return getFirstDeriv(param, firstDeriv);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getSecondDeriv(double, ZcGeVector3d&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getSecondDeriv(const ZcGePoint3d&,
                                                                   ZcGeVector3d&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                                      ZcGePoint3d& pointOnCurve,
                                                                      bool extend) const {
    assertReadEnabled();
    const ZcGePoint2d p = tqpfGetStElPoint(givenPoint, ownerView());
    ZcGePoint2d nearest;
    // On a tie the second half answers here, unlike in getParamAtPoint.
    const int which = nearestHalf(p, false, nearest);
    if (extend) {
        // Continued beyond the start and the end only: a half continued
        // past the shift point would leave the curve.
        const TqGeParabola half = which == 0 ? parabola1() : parabola2();
        const ZcGePoint2d continued = half.closestPointTo(p, true);
        const double offset = continued.x - half.basePoint().x;
        // With halves of 40 and 60, an offset of -5 on the first or 65 on the second is taken. An
        // offset of 45 on the first lies past the shift point, so the nearest point found without
        // continuation stays.
        if (which == 0 ? offset < 0.0 : offset > half.lengthProj()) nearest = continued;
    }
    pointOnCurve = tqpfGetAcadPoint(nearest, ownerView());
    return Zcad::eOk;
}

// The direction is not used: the answer is the nearest point in station and elevation, as in the
// overload without it.
Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                                      const ZcGeVector3d&,
                                                                      ZcGePoint3d& pointOnCurve,
                                                                      bool extend) const {
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getOrthoProjectedCurve(const ZcGePlane&,
                                                                           ZcDbCurve*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getProjectedCurve(const ZcGePlane&,
                                                                      const ZcGeVector3d&,
                                                                      ZcDbCurve*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getOffsetCurves(double,
                                                                    ZcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getSpline(ZcDbSpline*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getArea(double&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

// ---- Pieces

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getSplitCurves(
    const ZcGeDoubleArray& params, ZcDbVoidPtrArray& curveSegments) const {
    // With halves of 40 and 60 and cuts 70, 0 and 20, the sorted list is 0, 20, 70, 100. The 0 is
    // dropped, 0 to 20 becomes a parabolic piece, 20 to 70 an asymmetric one and 70 to 100 a
    // parabolic one.
    assertReadEnabled();
    const double l1 = m_lengthProj1;
    const double total = l1 + m_lengthProj2;
    // A copy, because the cuts are sorted and lengthened here while the caller's array is const.
    ZcGeDoubleArray cuts(params);
    // The loop below relies on rising values, as it measures each cut from the last one kept.
    std::qsort(cuts.asArrayPtr(), static_cast<size_t>(cuts.length()), sizeof(double),
               &TqDbProfileEntityCurveParabolic::compareDbl);
    // The end closes the last piece. It can be appended after the sort because larger cuts are
    // dropped in the loop, and if the caller already gave it, the second one makes a span of zero
    // and is skipped. With no cuts at all, the whole curve comes back as one piece.
    cuts.append(total);
    const TqGeParabola first = parabola1();
    const TqGeParabola second = parabola2();
    // Both helpers give the shift point to the first half, as halfAtParam does.
    auto pointAt = [&](double param) {
        return param <= l1 ? first.pointAtLengthProj(param) : second.pointAtLengthProj(param - l1);
    };
    auto gradeAt = [&](double param) {
        return param <= l1 ? first.gradeAtParam(param) : second.gradeAtParam(param - l1);
    };
    // These three describe where the next piece begins: its parameter, its point and its grade.
    // They must move together.
    double from = 0.0;
    ZcGePoint2d start = m_start;
    double grade = m_startGrade;
    for (double v : cuts) {
        // Drops cuts at or before the start, past the end, and NaN.
        if (!(v > 0.0 && v <= total)) continue;
        // A cut too close to the last one kept is skipped without moving the beginning, so its
        // sliver joins the next piece.
        if (v - from < asymmetricCurveTol()) continue;
        // Both comparisons are strict, so a cut exactly at the shift point gives two parabolic
        // pieces and no asymmetric one with an empty half.
        if (from < l1 && l1 < v) {
            // The span holding the shift point stays asymmetric.
            auto* piece = new TqDbProfileEntityCurveAsymmetric(*this);
            // The first half runs from the piece's start to the old shift point with the old shift
            // grade, and the piece ends at the cut. When no curve can be set, the piece is freed
            // and the beginning stays put, so the next cut tries a longer span from the same
            // place.
            if (!piece->set(TqGeParabola(start, grade, m_shiftGrade, l1 - from), pointAt(v))) {
                delete piece;
                continue;
            }
            curveSegments.append(piece);
        } else {
            // A span inside one half is a plain parabola, given by its start, its two end grades
            // and its station length. It is a new object of another class, so the shared entity
            // fields are copied over by hand.
            auto* piece = new TqDbProfileEntityCurveParabolic(start, grade, gradeAt(v), v - from);
            copyProfileEntityFieldsTo(*piece);
            // The pieces are new objects outside the database, and the caller takes them over.
            curveSegments.append(piece);
        }
        // Reached after a piece was made, so each new piece begins exactly where the last one
        // ended, with the same grade.
        from = v;
        start = pointAt(v);
        grade = gradeAt(v);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::getSplitCurves(
    const ZcGePoint3dArray& points, ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    ZcGeDoubleArray params;
    for (const ZcGePoint3d& p : points) {
        double param = 0.0;
        // Points that give no parameter are passed over without an error, so fewer cuts than
        // points may result.
        if (getParamAtPoint(p, param) == Zcad::eOk) params.append(param);
    }
    return getSplitCurves(params, curveSegments);
}

// ---- Drawing, moving, extents and models

bool TqDbProfileEntityCurveAsymmetric::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const int regen = draw->regenType();
    // For other regeneration types nothing is drawn, and the false answer tells the host so.
    if (regen < 2 || regen > 6) return false;
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    // Without the view there is no way to place the curve, and with faults in use nothing is drawn
    // here; true tells the host that there is nothing further to draw.
    if (view.openStatus() != Zcad::eOk || view->useFaults()) return true;
    const ZcGeBoundBlock2d bound = view->acadBound();
    ZcGePoint3dArray points;
    // The same sampling as in samplesInDrawing, through the view already open here. A change to
    // the count belongs in both places, or the models will no longer match the drawn curve.
    const int count = std::clamp<std::int32_t>(m_segmentCount, 0, kAsymmetricMostPieces) + 2;
    for (const TqGeParabola& half : {parabola1(), parabola2()}) {
        ZcGePoint2dArray sampled;
        half.getSamplePointsProj(count, sampled);
        for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
    }
    // Traits apply to the geometry that follows them, so they are set before the first side.
    draw->subEntityTraits().setLineType(linetypeId());
    draw->subEntityTraits().setTrueColor(color());
    draw->subEntityTraits().setSelectionMarker(-2147483648LL);
    // Each side is clipped to the view's bounds on its own; starting at 1 means that fewer than
    // two points draw nothing.
    for (int i = 1; i < points.length(); ++i)
        drawClippedSide(draw, bound, points[i - 1], points[i]);
    const TqGeParabola first = parabola1();
    const TqGeParabola second = parabola2();
    const double d1 = first.length();
    const double d2 = second.length();
    const double full = d1 + d2;
    const ZcGePoint2d start = m_start;
    const ZcGePoint2d end = endStationElevation();
    // The arrow's direction comes from the line between the ends, which has no direction when they
    // coincide.
    if (isArrowVisible() && full > 0.0 && !start.isEqualTo(end)) {
        // The middle by arc length, on the longer half.
        ZcGePoint2d middle;
        double at = 0.0;
        // Arcs of 70 and 30 put the middle at 50 on the first half. Arcs of 30 and 70 put it at 50
        // from the start, which is 20 into the second half, or (70 - 30) / 2. Equal arcs give 0
        // there, the shift point.
        if (d1 > d2) {
            first.getParamAtDist((d1 + d2) / 2.0, at, true);
            middle = first.pointAtLengthProj(at);
        } else {
            second.getParamAtDist((d2 - d1) / 2.0, at, true);
            middle = second.pointAtLengthProj(at);
        }
        const double h = start.x > end.x ? -1.0 : 1.0;
        const ZcGeVector2d u = (end - start).normal() * h;
        // The arrow grows with the curve: an arc length of 100 gives 8.5.
        const double arrow = full * 8.5 / 100.0;
        ZcGePoint2d tip;
        ZcGePoint2d tail;
        // Half an arrow to either side of the middle along the chord, then pulled back onto the
        // curve. The tip can land on the other half than the middle, so the half that holds it is
        // kept for the tangent.
        const int tipHalf = nearestHalf(middle + u * (arrow / 2.0), true, tip);
        nearestHalf(middle - u * (arrow / 2.0), true, tail);
        const TqGeParabola& holder = tipHalf == 0 ? first : second;
        const ZcGeVector2d t = asymmetricTangent(holder, tip.x - holder.basePoint().x) * h;
        // One arrow length back from the tip along its tangent. The arrow's rear is set midway
        // between this point and the tail on the curve, so it follows the bend in part.
        const ZcGePoint2d back = tip - t * arrow;
        drawCurveArrow(draw, *view.object(), bound, tip, back + (tail - back) / 2.0,
                       full * 1.2 / 100.0);
    }
    // Drawing may happen while the entity is open for reading, when it must not be marked as
    // modified.
    if (isWriteEnabled()) recordGraphicsModified(true);
    return true;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subTransformBy(const ZcGeMatrix3d& matrix) {
    assertWriteEnabled();
    ZcGeVector2d shift;
    // A matrix from which moveShiftOf takes no shift changes nothing, and the host still gets eOk.
    if (!moveShiftOf(matrix, shift)) return Zcad::eOk;
    // Moving the start is enough: the grades and lengths are kept, so the curve keeps its shape.
    m_start += shift;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    return ZcDbEntity::subGetEcs(ecs);
}

ZcDbEntity* TqDbProfileEntityCurveAsymmetric::subSubentPtr(const ZcDbFullSubentPath& path) const {
    assertReadEnabled();
    return ZcDbEntity::subSubentPtr(path);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& path, ZcArray<ZcGsMarker>& markers) const {
    assertReadEnabled();
    return ZcDbEntity::subGetGsMarkersAtSubentPath(path, markers);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subGetTransformedCopy(
    const ZcGeMatrix3d& matrix, ZcDbEntity*& copy) const {
    assertReadEnabled();
    return ZcDbEntity::subGetTransformedCopy(matrix, copy);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    const ZcDbObjectId view = ownerView();
    // Between its ends and its vertex a parabola has no other highest or lowest elevation, so
    // these points and the vertices below bound the curve without sampling it.
    extents.addPoint(tqpfGetAcadPoint(m_start, view));
    extents.addPoint(tqpfGetAcadPoint(shiftPoint(), view));
    extents.addPoint(tqpfGetAcadPoint(endStationElevation(), view));
    // Each half's vertex, on it or not; a half of equal grades has none.
    for (const TqGeParabola& half : {parabola1(), parabola2()}) {
        const double g1 = half.gradeIn();
        const double g2 = half.gradeOut();
        // Equal grades would divide by zero in the next step.
        if (g1 == g2) continue;
        // The grade runs evenly from g1 to g2, so it is zero at length * g1 / (g1 - g2). A length
        // of 100 with grades 0.04 and -0.06 gives 40. Grades 0.02 and 0.04 give -100, a vertex
        // before the half, which still widens the extents.
        const ZcGePoint2d vertex = half.pointAtLengthProj(half.lengthProj() * g1 / (g1 - g2));
        if (std::isfinite(vertex.x) && std::isfinite(vertex.y))
            extents.addPoint(tqpfGetAcadPoint(vertex, view));
    }
    return Zcad::eOk;
}

bool TqDbProfileEntityCurveAsymmetric::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    // On failure the caller's entities stay as they were. model3d differs from this just in the
    // flag it hands on.
    if (!samplesInDrawing(points)) return false;
    modelFromPoints(points, false, entities);
    return true;
}

bool TqDbProfileEntityCurveAsymmetric::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    if (!samplesInDrawing(points)) return false;
    modelFromPoints(points, true, entities);
    return true;
}

// ---- Crossings and snaps

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subIntersectWith(const ZcDbEntity* entity,
                                                                     ZcDb::Intersect type,
                                                                     ZcGePoint3dArray& points,
                                                                     ZcGsMarker, ZcGsMarker) const {
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    // Without the view no crossing can be found, and this is reported as success with no points
    // added.
    if (view.openStatus() != Zcad::eOk) return Zcad::eOk;
    TqPfCrossingShapes shapes;
    // The other entity is gathered through this view, so the crossings are worked out on the true
    // parabolas in station and elevation, not on the drawn sides.
    shapes.collect(entity, *view.object());
    ZcGePoint2dArray found;
    shapes.crossings(parabola1(), type, found);
    shapes.crossings(parabola2(), type, found);
    // Found points are added behind those already in the array, which is not emptied.
    for (const ZcGePoint2d& p : found) points.append(view->transToAcad(p, false));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subIntersectWith(
    const ZcDbEntity* entity, ZcDb::Intersect type, const ZcGePlane&, ZcGePoint3dArray& points,
    ZcGsMarker thisMarker, ZcGsMarker otherMarker) const {
    // The plane is not used: the crossings are the same as without it.
    return subIntersectWith(entity, type, points, thisMarker, otherMarker);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    ZcGePoint2d pick;
    {
        ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return view.openStatus();
        pick = view->transToStEl(pickPoint, true);
    }
    ZcGePoint2d nearest;
    // The pick point chooses the half, and the host gets snaps of that one parabola, with the
    // shift point as one of its ends. On a tie the second half answers.
    const int which = nearestHalf(pick, false, nearest);
    TqDbProfileEntityCurveParabolic half(which == 0 ? parabola1() : parabola2());
    // The temporary half belongs to no view of its own, and it needs one to turn its stations into
    // drawing points.
    half.setOwnerView(ownerView());
    return half.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                               snapPoints, geomIds);
}
