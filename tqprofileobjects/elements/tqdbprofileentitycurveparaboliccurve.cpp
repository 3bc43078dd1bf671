// The host's curve protocol, drawing, snaps and crossings of the parabolic
// vertical curve. The curve has no drawing coordinates of its own: its
// parameter is the projected offset from its start, and points and vectors
// go to the drawing through the owner view.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "../internal/tqpfcrossingshapes.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// A stored count may be damaged: sampling keeps it within reason.
constexpr std::int32_t kParabolicMostPieces = 100000;

// Reads the global tolerance at each call instead of keeping a copy, so a changed setting takes
// effect at once. Here it decides which pieces of a split are too short to keep.
double parabolicCurveTol() {
    return ZcGeContext::gTol.equalPoint();
}

}  // namespace

// ---- Sampling

bool TqDbProfileEntityCurveParabolic::samplesInDrawing(ZcGePoint3dArray& points) const {
    // One opening of the view serves the whole run of points. If it fails, the function returns
    // before touching the array, so callers must go by the result and not by an empty array.
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return false;
    // The stored count is the number of points wanted between the two ends, hence the 2. A count
    // of 10 asks for 12 points, and a count of 0 or less still asks for 2.
    const int count = std::clamp<std::int32_t>(m_segmentCount, 0, kParabolicMostPieces) + 2;
    ZcGePoint2dArray sampled;
    m_parabola.getSamplePointsProj(count, sampled);
    points.removeAll();
    for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
    return true;
}

// Clears the array first because samplesInDrawing leaves it alone when the view cannot be opened;
// a failed call therefore gives an empty array and not stale points.
bool TqDbProfileEntityCurveParabolic::drawingPoints(ZcGePoint3dArray& points) const {
    points.removeAll();
    return samplesInDrawing(points);
}

// There is no status to report a failure: when the view cannot be opened, the array keeps whatever
// the caller had in it. The count is passed on as given, without the limit put on the stored one.
void TqDbProfileEntityCurveParabolic::getSampleAcadPointsByProj(int count,
                                                                ZcGePoint3dArray& points) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return;
    points.removeAll();
    ZcGePoint2dArray sampled;
    m_parabola.getSamplePointsProj(count, sampled);
    for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
}

// Samples from one offset to another at a fixed step and gives the offsets along with the points.
// The two ways of failing look different to the caller: with no view both arrays keep their old
// contents, while a bad step or bound leaves both empty.
void TqDbProfileEntityCurveParabolic::getSampleAcadPointsByProj(double from, double to, double step,
                                                                ZcGePoint3dArray& points,
                                                                ZcGeDoubleArray& offsets) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return;
    points.removeAll();
    offsets.removeAll();
    // A step that is not positive would never reach `to`.
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) return;
    ZcGePoint2dArray sampled;
    m_parabola.getSamplePointsProj(from, to, step, sampled, offsets);
    for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
}

// ---- Planarity, parameters and distances

bool TqDbProfileEntityCurveParabolic::isClosed() const {
    return false;
}

bool TqDbProfileEntityCurveParabolic::isPeriodic() const {
    return false;
}

bool TqDbProfileEntityCurveParabolic::isPlanar() const {
    return true;
}

// The plane passes through the start of the curve as placed in the drawing, with the drawing's Z
// axis as its normal.
Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getPlane(ZcGePlane& plane,
                                                            ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    plane = ZcGePlane(tqpfGetAcadPoint(m_parabola.basePoint(), ownerView()), ZcGeVector3d::kZAxis);
    planarity = ZcDb::kPlanar;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getStartParam(double& param) const {
    assertReadEnabled();
    param = 0.0;
    return Zcad::eOk;
}

// Parameters run from 0 to the projected length, not to the length along the curve. A curve that
// rises evenly at a grade of 0.75 over 100 ends at parameter 100, though it is 125 long.
Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getEndParam(double& param) const {
    assertReadEnabled();
    param = m_parabola.lengthProj();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = tqpfGetAcadPoint(m_parabola.basePoint(), ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = tqpfGetAcadPoint(m_parabola.endPoint(), ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getPointAtParam(double param,
                                                                   ZcGePoint3d& point) const {
    assertReadEnabled();
    // Both ends are allowed. The test is written as a negated range so that a NaN, which fails
    // each comparison, is refused as well.
    if (!(param >= 0.0 && param <= m_parabola.lengthProj())) return Zcad::eInvalidInput;
    point = tqpfGetAcadPoint(m_parabola.pointAtLengthProj(param), ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getParamAtPoint(const ZcGePoint3d& point,
                                                                   double& param) const {
    assertReadEnabled();
    // The point need not lie on the curve: it is first brought to the nearest point of the
    // unextended curve, and the offset of that point from the start is the parameter.
    const ZcGePoint2d on = m_parabola.closestPointTo(tqpfGetStElPoint(point, ownerView()), false);
    const double x = on.x - m_parabola.basePoint().x;
    if (!(x >= 0.0 && x <= m_parabola.lengthProj())) return Zcad::eInvalidInput;
    param = x;
    return Zcad::eOk;
}

// Goes from projected offset to length along the curve. The range is checked in offsets here,
// while getParamAtDist, the way back, checks against the true length.
Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getDistAtParam(double param,
                                                                  double& dist) const {
    assertReadEnabled();
    if (!(param >= 0.0 && param <= m_parabola.lengthProj())) return Zcad::eInvalidInput;
    m_parabola.getDistAtParam(param, dist, true);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getParamAtDist(double dist,
                                                                  double& param) const {
    assertReadEnabled();
    // The limit is the length along the curve, which is longer than the projected one as soon as
    // the curve has a slope. Testing against lengthProj would refuse distances near the end.
    if (!(dist >= 0.0 && dist <= m_parabola.length())) return Zcad::eInvalidInput;
    double x = 0.0;
    // The result goes through a local, so the caller's param is written only when the parabola has
    // found an answer.
    if (!m_parabola.getParamAtDist(dist, x, false)) return Zcad::eInvalidInput;
    param = x;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getDistAtPoint(const ZcGePoint3d& point,
                                                                  double& dist) const {
    assertReadEnabled();
    // Only the station of the point counts here; its elevation plays no part. Unlike
    // getParamAtPoint there is no search for the nearest point, and a station outside the curve is
    // refused by the range check of getDistAtParam.
    const double x = tqpfGetStElPoint(point, ownerView()).x - m_parabola.basePoint().x;
    return getDistAtParam(x, dist);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getPointAtDist(double dist,
                                                                  ZcGePoint3d& point) const {
    assertReadEnabled();
    double x = 0.0;
    // The range check is left to getParamAtDist, and its error is passed on with the point
    // unchanged.
    const Zcad::ErrorStatus es = getParamAtDist(dist, x);
    if (es != Zcad::eOk) return es;
    point = tqpfGetAcadPoint(m_parabola.pointAtLengthProj(x), ownerView());
    return Zcad::eOk;
}

// ---- Derivatives, closest points and what the curve does not answer

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getFirstDeriv(double param,
                                                                 ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    const double sign = m_parabola.lengthProj() < 0.0 ? -1.0 : 1.0;
    // The tangent runs 1 along the station and the grade in elevation. Its length is at least 1,
    // so the division below cannot meet zero. A grade of 0.75 gives (1, 0.75), of length 1.25, and
    // so the direction (0.8, 0.6).
    ZcGeVector2d t(1.0, m_parabola.gradeAtParam(param) * sign);
    t /= t.length();
    // The vector was brought to unit length in station and elevation before the view converts it:
    // it tells a direction, not the rate of change by parameter.
    firstDeriv = tqpfGetAcadVector(t, ownerView());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getFirstDeriv(const ZcGePoint3d& point,
                                                                 ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    // Brings the point to the curve first, so the other overload gets the offset of a point on the
    // curve even when the given one lies beside it.
    const ZcGePoint2d on = m_parabola.closestPointTo(tqpfGetStElPoint(point, ownerView()), false);
    return getFirstDeriv(on.x - m_parabola.basePoint().x, firstDeriv);
}

// This and the other queries answering eNotImplementedYet leave their output arguments untouched,
// so a caller must check the status before using them.
Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getSecondDeriv(double, ZcGeVector3d&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getSecondDeriv(const ZcGePoint3d&,
                                                                  ZcGeVector3d&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                                     ZcGePoint3d& pointOnCurve,
                                                                     bool extend) const {
    assertReadEnabled();
    // The search is done in station and elevation, not in the drawing, and only its result is
    // converted. Nearest therefore means nearest in the profile's own measure.
    const ZcGePoint2d on =
        m_parabola.closestPointTo(tqpfGetStElPoint(givenPoint, ownerView()), extend);
    pointOnCurve = tqpfGetAcadPoint(on, ownerView());
    return Zcad::eOk;
}

// The projection direction is ignored: the answer is the plain nearest point, as in the overload
// without a direction.
Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                                     const ZcGeVector3d&,
                                                                     ZcGePoint3d& pointOnCurve,
                                                                     bool extend) const {
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getOrthoProjectedCurve(const ZcGePlane&,
                                                                          ZcDbCurve*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getProjectedCurve(const ZcGePlane&,
                                                                     const ZcGeVector3d&,
                                                                     ZcDbCurve*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getOffsetCurves(double,
                                                                   ZcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getSpline(ZcDbSpline*&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getArea(double&) const {
    assertReadEnabled();
    return Zcad::eNotImplementedYet;
}

// ---- Pieces and extension

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getSplitCurves(
    const ZcGeDoubleArray& params, ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    const double length = m_parabola.lengthProj();
    // The caller's array is const and may come in any order, while the walk below needs rising
    // parameters; so a copy is sorted.
    ZcGeDoubleArray cuts(params);
    std::qsort(cuts.asArrayPtr(), static_cast<size_t>(cuts.length()), sizeof(double),
               &TqDbProfileEntityCurveParabolic::compareDbl);
    // The end of the curve goes in after the sort as the last cut, which closes the final piece.
    // With a length of 100 and cuts at 60 and 30, the pieces are 0 to 30, 30 to 60 and 60 to 100.
    cuts.append(length);
    ZcGePoint2d from = m_parabola.basePoint();
    double fromGrade = m_parabola.gradeIn();
    double fromParam = 0.0;
    for (double p : cuts) {
        // Cuts at or before the start, past the end, or NaN are skipped. Since a cut past the end
        // may sort before the appended length, this must go on to the next one and not leave the
        // loop.
        if (!(p > 0.0 && p <= length)) continue;
        auto* piece = new TqDbProfileEntityCurveParabolic(*this);
        // The piece is a copy of this entity with only its parabola replaced. Its end grade is
        // read from the whole curve at the cut, so neighbouring pieces meet with the same grade
        // and keep the original shape.
        piece->m_parabola.set(from, fromGrade, m_parabola.gradeAtParam(p), p - fromParam);
        // A repeated cut, or one at the very end, would give a piece of no length. The start
        // values are not moved on when it is dropped, so the next piece begins where the last kept
        // one ended and no gap opens.
        if (p - fromParam < parabolicCurveTol()) {
            delete piece;
            continue;
        }
        // The array holds plain pointers: from here on the new piece belongs to the caller.
        curveSegments.append(piece);
        from = m_parabola.pointAtLengthProj(p);
        fromGrade = m_parabola.gradeAtParam(p);
        fromParam = p;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::getSplitCurves(
    const ZcGePoint3dArray& points, ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    ZcGeDoubleArray params;
    for (const ZcGePoint3d& p : points) {
        // Points beside the curve are cut at their nearest point on it. Their order does not
        // matter, as the parameter overload sorts them.
        const ZcGePoint2d on = m_parabola.closestPointTo(tqpfGetStElPoint(p, ownerView()), false);
        const double x = on.x - m_parabola.basePoint().x;
        if (x >= 0.0 && x <= m_parabola.lengthProj()) params.append(x);
    }
    return getSplitCurves(params, curveSegments);
}

// Lengthens the curve along its own parabola, at the end for a parameter past the length and at
// the start for a negative one. Parameters within the curve are refused, since they would shorten
// it.
Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::extend(double newParam) {
    assertWriteEnabled();
    const double length = m_parabola.lengthProj();
    if (!std::isfinite(newParam) || (newParam >= 0.0 && newParam <= length))
        return Zcad::eInvalidInput;
    // Must be read before the curve is changed, as it continues the old rate of grade. With grades
    // 0.02 and -0.02 over 100, parameter 150 gives 0.02 - 0.04 * 1.5 = -0.04.
    const double grade = m_parabola.gradeAtParam(newParam);
    if (newParam > length) {
        m_parabola.setLengthProj(newParam);
        m_parabola.setGradeOut(grade);
    } else {
        // The start moves back while the end point and end grade stay. For a length of 100 and a
        // parameter of -50 the new length is 150. Parameters count from the start, so those taken
        // before this call no longer fit.
        const ZcGePoint2d start = m_parabola.pointAtLengthProj(newParam);
        m_parabola.set(start, grade, m_parabola.gradeOut(), length - newParam);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::extend(bool extendStart,
                                                          const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    const ZcGePoint2d p = tqpfGetStElPoint(toPoint, ownerView());
    // The target must already lie on the parabola continued past its ends; a point off it would
    // need another shape, not a longer curve.
    if (!m_parabola.isOn(p, true)) return Zcad::eInvalidInput;
    const double d = p.x - m_parabola.basePoint().x;
    const double length = m_parabola.lengthProj();
    if (d > length && !extendStart) {
        // The grade goes first: once the length is changed, gradeAtParam would work from the new
        // length and give another value.
        m_parabola.setGradeOut(m_parabola.gradeAtParam(d));
        m_parabola.setLengthProj(d);
        return Zcad::eOk;
    }
    // The offset is negative here, so subtracting it adds to the length. A point beyond the end
    // not named by extendStart, or between the two ends, falls through to the refusal below.
    if (d < 0.0 && extendStart) {
        m_parabola.set(p, m_parabola.gradeAtParam(d), m_parabola.gradeOut(), length - d);
        return Zcad::eOk;
    }
    return Zcad::eInvalidInput;
}

// ---- Drawing, moving, extents and models

bool TqDbProfileEntityCurveParabolic::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const int regen = draw->regenType();
    if (regen < 2 || regen > 6) return false;
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    // With no view to place the curve, or one that reports faults, nothing is drawn, yet the
    // answer is true: the drawing counts as done.
    if (view.openStatus() != Zcad::eOk || view->useFaults()) return true;
    const ZcGeBoundBlock2d bound = view->acadBound();
    ZcGePoint3dArray points;
    const int count = std::clamp<std::int32_t>(m_segmentCount, 0, kParabolicMostPieces) + 2;
    ZcGePoint2dArray sampled;
    m_parabola.getSamplePointsProj(count, sampled);
    // The points are converted with the view already open, which also supplies the bound that each
    // side is clipped to.
    for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
    draw->subEntityTraits().setLineType(linetypeId());
    draw->subEntityTraits().setTrueColor(color());
    draw->subEntityTraits().setSelectionMarker(-2147483648LL);
    // Starts at the second point, so fewer than two samples draw no side at all.
    for (int i = 1; i < points.length(); ++i)
        drawClippedSide(draw, bound, points[i - 1], points[i]);
    const double full = m_parabola.length();
    const ZcGePoint2d start = m_parabola.basePoint();
    const ZcGePoint2d end = m_parabola.endPoint();
    // The arrow's direction comes from the chord between the ends, so coinciding ends, which have
    // none, must be kept out.
    if (isArrowVisible() && full > 0.0 && !start.isEqualTo(end)) {
        double m = 0.0;
        // The arrow sits at half the length along the curve, which on a curve of uneven slope is
        // not the same place as half the projected length used by the midpoint snap.
        m_parabola.getParamAtDist(full / 2.0, m, true);
        const ZcGePoint2d middle = m_parabola.pointAtLengthProj(m);
        const ZcGeVector2d u = (end - start).normal();
        const double h = start.x > end.x ? -1.0 : 1.0;
        // The arrow scales with the curve: a length of 200 gives an arrow 17 long and 2.4 wide.
        const double arrow = full * 8.5 / 100.0;
        const double width = full * 1.2 / 100.0;
        // Tip and tail are set off half an arrow each way along the chord and then brought back
        // onto the curve, as the chord itself runs beside it.
        const ZcGePoint2d tip = m_parabola.closestPointTo(middle + u * (arrow / 2.0 * h), false);
        const ZcGePoint2d tail = m_parabola.closestPointTo(middle - u * (arrow / 2.0 * h), false);
        const double sign = m_parabola.lengthProj() < 0.0 ? -1.0 : 1.0;
        ZcGeVector2d t(1.0, m_parabola.gradeAtParam(tip.x - start.x) * sign);
        t /= t.length();
        const ZcGePoint2d back = tip - t * (arrow * h);
        // The arrow ends midway between the tail on the curve and the point reached by going back
        // from the tip along the tangent, so it leans between chord and tangent.
        drawCurveArrow(draw, *view.object(), bound, tip, tail + (back - tail) / 2.0, width);
    }
    if (isWriteEnabled()) recordGraphicsModified(true);
    return true;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subTransformBy(const ZcGeMatrix3d& matrix) {
    assertWriteEnabled();
    ZcGeVector2d shift;
    // Only a shift can be applied to the curve. A matrix that moveShiftOf turns down changes
    // nothing, yet the host is told eOk.
    if (!moveShiftOf(matrix, shift)) return Zcad::eOk;
    // Moving the start is enough: grades and length stay as they are, and the end point follows
    // from them.
    m_parabola.setBasePoint(m_parabola.basePoint() + shift);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    return ZcDbEntity::subGetEcs(ecs);
}

ZcDbEntity* TqDbProfileEntityCurveParabolic::subSubentPtr(const ZcDbFullSubentPath& path) const {
    assertReadEnabled();
    return ZcDbEntity::subSubentPtr(path);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& path, ZcArray<ZcGsMarker>& markers) const {
    assertReadEnabled();
    return ZcDbEntity::subGetGsMarkersAtSubentPath(path, markers);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                                                         ZcDbEntity*& copy) const {
    assertReadEnabled();
    return ZcDbEntity::subGetTransformedCopy(matrix, copy);
}

// Adds to the extents as passed in and does not reset them, so boxes can be gathered over several
// entities.
Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    extents.addPoint(tqpfGetAcadPoint(m_parabola.basePoint(), ownerView()));
    extents.addPoint(tqpfGetAcadPoint(m_parabola.endPoint(), ownerView()));
    // Equal grades have no vertex: nothing at infinity goes in.
    const double g1 = m_parabola.gradeIn();
    const double g2 = m_parabola.gradeOut();
    // The ends alone can miss the crest or sag, where the grade passes zero. With grades 0.04 and
    // -0.02 over 300 it lies at 300 * 0.04 / 0.06 = 200. Grades that differ by almost nothing can
    // still push it out of range, hence the finite test.
    if (g1 != g2) {
        const ZcGePoint2d vertex =
            m_parabola.pointAtLengthProj(m_parabola.lengthProj() * g1 / (g1 - g2));
        if (std::isfinite(vertex.x) && std::isfinite(vertex.y))
            extents.addPoint(tqpfGetAcadPoint(vertex, ownerView()));
    }
    return Zcad::eOk;
}

// Built from the same samples as drawingPoints, so the model is as fine as the stored segment
// count. If the view cannot be opened, the result is false and the caller's array is untouched.
bool TqDbProfileEntityCurveParabolic::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    if (!samplesInDrawing(points)) return false;
    modelFromPoints(points, false, entities);
    return true;
}

bool TqDbProfileEntityCurveParabolic::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    if (!samplesInDrawing(points)) return false;
    modelFromPoints(points, true, entities);
    return true;
}

// ---- Crossings and snaps

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subIntersectWith(const ZcDbEntity* entity,
                                                                    ZcDb::Intersect type,
                                                                    ZcGePoint3dArray& points,
                                                                    ZcGsMarker, ZcGsMarker) const {
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    // Without its view the curve has no place in the drawing, so the answer is no crossings and
    // not an error.
    if (view.openStatus() != Zcad::eOk) return Zcad::eOk;
    TqPfCrossingShapes shapes;
    // The other entity is first turned into shapes by way of this curve's view, so that the
    // crossings can be worked out against the parabola itself and not against its drawn sides.
    shapes.collect(entity, *view.object());
    ZcGePoint2dArray found;
    shapes.crossings(m_parabola, type, found);
    // Points are added behind those the caller already has; the array is not cleared.
    for (const ZcGePoint2d& p : found) points.append(view->transToAcad(p, false));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subIntersectWith(
    const ZcDbEntity* entity, ZcDb::Intersect type, const ZcGePlane&, ZcGePoint3dArray& points,
    ZcGsMarker thisMarker, ZcGsMarker otherMarker) const {
    // The projection plane is ignored: crossings are found in the profile's own plane in either
    // case.
    return subIntersectWith(entity, type, points, thisMarker, otherMarker);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray&) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return view.openStatus();
    // Both points go into station and elevation, where the snaps are worked out; the results are
    // converted back after the switch.
    const ZcGePoint2d pick = view->transToStEl(pickPoint, true);
    const ZcGePoint2d last = view->transToStEl(lastPoint, true);
    ZcGePoint2dArray found;
    switch (osnapMode) {
        case ZcDb::kOsModeEnd:
            found.append(m_parabola.basePoint());
            found.append(m_parabola.endPoint());
            break;
        case ZcDb::kOsModeMid:
        case ZcDb::kOsModeCen:
            // The middle is taken by station, halfway along the projected length. The centre snap
            // gives the same point.
            found.append(m_parabola.pointAtLengthProj(m_parabola.lengthProj() / 2.0));
            break;
        case ZcDb::kOsModePerp:
            // Perpendicular snaps depend on where the line being drawn comes from, so they use the
            // last point and not the pick.
            m_parabola.getNormalPoints(last, found, false);
            break;
        case ZcDb::kOsModeTan:
        case ZcDb::kOsModeNear:
            // Tangent and nearest snaps share one answer, the point of the unextended curve
            // closest to the pick.
            found.append(m_parabola.closestPointTo(pick, false));
            break;
        default:
            // A mode not handled here adds no points and still ends in eOk.
            break;
    }
    for (const ZcGePoint2d& p : found) snapPoints.append(view->transToAcad(p, true));
    return Zcad::eOk;
}
