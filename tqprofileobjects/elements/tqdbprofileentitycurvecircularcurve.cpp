// The host's curve protocol of the circular vertical curve. The element has
// no drawing coordinates of its own: it answers on the host arc of getDbArc
// in (station, elevation), which always runs counter-clockwise, and takes
// points and vectors to the drawing through the owner view. A clockwise
// element runs that arc backwards, so its parameters are mirrored before a
// point is taken and its direction is turned.
#include <algorithm>
#include <memory>

#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbspline.h"

namespace {

// Puts a (station, elevation) pair at z = 0, because the host arc's calls take 3D points.
ZcGePoint3d circularCurveFlat(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// Drops z on the way back from the host arc. The drawing's z is supplied later by the view
// conversion, so a z carried by the host point is not kept.
ZcGePoint2d circularCurvePlane(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

ZcGeVector2d circularCurvePlane(const ZcGeVector3d& v) {
    return ZcGeVector2d(v.x, v.y);
}

}  // namespace

// Builds a fresh arc on each call, owned by the caller. Changing that arc leaves the element as it
// was, which is why both extend methods write the result back through setFromHostArc.
std::unique_ptr<ZcDbArc> TqDbProfileEntityCurveCircular::stationElevationArc() const {
    auto arc = std::make_unique<ZcDbArc>();
    getDbArc(*arc);
    return arc;
}

// Gives the element as a polyline for calls that need drawing geometry, such as projections and
// crossings with other entities. The polyline is a temporary owned by the caller. On a view that
// does not open, the pointer stays as it was passed in, so check the status before using it.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::drawingPolyline(
    std::unique_ptr<ZcDbPolyline>& polyline) const {
    // The view is opened here only to learn its status, so that a failure to open comes back as
    // its own error code, and it is closed again before getDbPolyline runs.
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return view.openStatus();
    view.close();
    polyline = std::make_unique<ZcDbPolyline>();
    return getDbPolyline(*polyline) ? Zcad::eOk : Zcad::eNullObjectId;
}

double TqDbProfileEntityCurveCircular::hostParam(const ZcDbArc& arc, double param) const {
    if (!m_clockwise) return param;
    double start = 0.0;
    double end = 0.0;
    arc.getStartParam(start);
    arc.getEndParam(end);
    return end - (param - start);
}

// Writes a changed host arc back into the element. The host arc stores its angles
// counter-clockwise, so they are swapped for a clockwise element: a host arc from 0.5 to 2.0 is
// set as start 2.0 and end 0.5. The running direction itself is kept.
void TqDbProfileEntityCurveCircular::setFromHostArc(const ZcDbArc& arc) {
    const ZcGePoint3d c = arc.center();
    set(ZcGePoint2d(c.x, c.y), arc.radius(), m_clockwise ? arc.endAngle() : arc.startAngle(),
        m_clockwise ? arc.startAngle() : arc.endAngle(), m_clockwise);
}

// Adds the locks that follow from others. Two fixed end points leave the station distance between
// them no freedom, and a fixed radius on top of them settles the grades at both ends as well.
// Locks are only ever set here, not cleared, so calling it again changes nothing.
void TqDbProfileEntityCurveCircular::applyImpliedLocks() {
    if (m_locks[kBlockStartPoint] && m_locks[kBlockEndPoint]) {
        m_locks[kBlockLengthProj] = true;
        if (m_locks[kBlockRadius]) {
            m_locks[kBlockStartGrade] = true;
            m_locks[kBlockEndGrade] = true;
        }
    }
}

// Turns the host's result curves into elements of this class and takes over ownership of what is
// in made. Each arc is replaced by a new element and deleted, while anything that is not an arc is
// passed on as it is. The caller owns everything in out, and made holds dangling pointers
// afterwards, so it must not be read again.
void TqDbProfileEntityCurveCircular::circularsFromHost(const ZcDbVoidPtrArray& made,
                                                       ZcDbVoidPtrArray& out) const {
    for (void* p : made) {
        auto* entity = static_cast<ZcDbEntity*>(p);
        // The cast gives null for an entity that is not an arc. It is a second view of the same
        // object, not a copy, so the arc may be read only until the delete at the end of the loop
        // body.
        const ZcDbArc* arc = ZcDbArc::cast(entity);
        if (!arc) {
            out.append(p);
            continue;
        }
        const ZcGePoint3d c = arc->center();
        // The angles are swapped for a clockwise element, as in setFromHostArc, so that the piece
        // runs the same way as its source.
        auto* piece = new TqDbProfileEntityCurveCircular(
            ZcGePoint2d(c.x, c.y), arc->radius(), m_clockwise ? arc->endAngle() : arc->startAngle(),
            m_clockwise ? arc->startAngle() : arc->endAngle(), m_clockwise);
        piece->m_segmentCount = m_segmentCount;
        piece->setOwnerView(ownerView());
        std::copy(std::begin(m_locks), std::end(m_locks), std::begin(piece->m_locks));
        // Has to follow the copy of the locks, since it works from the locks the piece already
        // holds.
        piece->applyImpliedLocks();
        out.append(piece);
        delete entity;
    }
}

// ---- Planarity and parameters

bool TqDbProfileEntityCurveCircular::isPlanar() const {
    // The element counts as planar when its start, end and centre land on exactly the same z in
    // the drawing; there is no tolerance. When the owner view does not open there is nothing to
    // compare, and the answer is true.
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return true;
    const double z = view->transToAcad(m_start, false).z;
    return view->transToAcad(m_end, false).z == z && view->transToAcad(m_center, false).z == z;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getPlane(ZcGePlane& plane,
                                                           ZcDb::Planarity& planarity) const {
    // The plane is that of the arc in (station, elevation) and does not pass through the view,
    // unlike subGetEcs, which asks the drawn polyline.
    assertReadEnabled();
    return stationElevationArc()->getPlane(plane, planarity);
}

// The host's start parameter needs no mirroring here: hostParam maps it to the host's end, which
// is where a clockwise element begins. The same holds the other way round for getEndParam.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getStartParam(double& param) const {
    assertReadEnabled();
    return stationElevationArc()->getStartParam(param);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getEndParam(double& param) const {
    assertReadEnabled();
    return stationElevationArc()->getEndParam(param);
}

// Distances from the start grow with the parameter on both arcs alike.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getDistAtParam(double param, double& dist) const {
    // The distance is arc length in station and elevation units, not a length measured in the
    // drawing. For a range starting at 0.5 and a radius of 100, parameter 0.8 gives 30 in either
    // running direction.
    assertReadEnabled();
    return stationElevationArc()->getDistAtParam(param, dist);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    return stationElevationArc()->getParamAtDist(dist, param);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getPointAtParam(double param,
                                                                  ZcGePoint3d& point) const {
    assertReadEnabled();
    const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
    ZcGePoint3d p;
    // The result goes into a local point first, so the caller's point is left alone when the host
    // arc refuses the parameter.
    const Zcad::ErrorStatus es = arc->getPointAtParam(hostParam(*arc, param), p);
    if (es == Zcad::eOk) point = tqpfGetAcadPoint(circularCurvePlane(p), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getPointAtDist(double dist,
                                                                 ZcGePoint3d& point) const {
    assertReadEnabled();
    ZcGePoint3d p;
    // A distance is mirrored over the whole length instead of over the parameter range. On a
    // clockwise element 150 long, 40 from its start is 110 from the host arc's start.
    const Zcad::ErrorStatus es =
        stationElevationArc()->getPointAtDist(m_clockwise ? lengthFull() - dist : dist, p);
    if (es == Zcad::eOk) point = tqpfGetAcadPoint(circularCurvePlane(p), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getParamAtPoint(const ZcGePoint3d& point,
                                                                  double& param) const {
    assertReadEnabled();
    const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
    double p = 0.0;
    // The drawing point is first taken back to station and elevation, since the host arc knows no
    // other coordinates. The parameter found is the host's and must be mirrored before it is
    // handed out.
    const Zcad::ErrorStatus es =
        arc->getParamAtPoint(circularCurveFlat(tqpfGetStElPoint(point, ownerView())), p);
    if (es == Zcad::eOk) param = hostParam(*arc, p);
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getDistAtPoint(const ZcGePoint3d& point,
                                                                 double& dist) const {
    assertReadEnabled();
    double d = 0.0;
    const Zcad::ErrorStatus es = stationElevationArc()->getDistAtPoint(
        circularCurveFlat(tqpfGetStElPoint(point, ownerView())), d);
    // The host measures from its own start, which is a clockwise element's end, so the rest of the
    // length is returned: 110 from the host's start on a 150 long curve gives 40.
    if (es == Zcad::eOk) dist = m_clockwise ? lengthFull() - d : d;
    return es;
}

// ---- Derivatives: the host arc's, along the element's travel. Run
// backwards, the first derivative turns; the second still points to the
// centre.

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getFirstDeriv(double param,
                                                                ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
    ZcGeVector3d v;
    const Zcad::ErrorStatus es = arc->getFirstDeriv(hostParam(*arc, param), v);
    if (es != Zcad::eOk) return es;
    // The vector is turned while still in station and elevation, before the view converts it.
    // Mirroring the parameter alone finds the right place but leaves the tangent pointing against
    // the travel.
    if (m_clockwise) v = -v;
    firstDeriv = tqpfGetAcadVector(circularCurvePlane(v), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getFirstDeriv(const ZcGePoint3d& point,
                                                                ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    ZcGeVector3d v;
    // A point names the same place on either run of the arc, so nothing is mirrored here; only the
    // direction of the resulting vector depends on m_clockwise.
    const Zcad::ErrorStatus es = stationElevationArc()->getFirstDeriv(
        circularCurveFlat(tqpfGetStElPoint(point, ownerView())), v);
    if (es != Zcad::eOk) return es;
    if (m_clockwise) v = -v;
    firstDeriv = tqpfGetAcadVector(circularCurvePlane(v), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getSecondDeriv(double param,
                                                                 ZcGeVector3d& secondDeriv) const {
    assertReadEnabled();
    const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
    ZcGeVector3d v;
    // Mirroring the parameter brings in a factor of -1 for each differentiation, and two of them
    // cancel, so the vector is used without a sign change.
    const Zcad::ErrorStatus es = arc->getSecondDeriv(hostParam(*arc, param), v);
    if (es == Zcad::eOk) secondDeriv = tqpfGetAcadVector(circularCurvePlane(v), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getSecondDeriv(const ZcGePoint3d& point,
                                                                 ZcGeVector3d& secondDeriv) const {
    assertReadEnabled();
    ZcGeVector3d v;
    const Zcad::ErrorStatus es = stationElevationArc()->getSecondDeriv(
        circularCurveFlat(tqpfGetStElPoint(point, ownerView())), v);
    if (es == Zcad::eOk) secondDeriv = tqpfGetAcadVector(circularCurvePlane(v), ownerView());
    return es;
}

// ---- Closest points and projections

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                                    ZcGePoint3d& pointOnCurve,
                                                                    bool extend) const {
    assertReadEnabled();
    ZcGePoint3d found;
    // Closeness is judged in station and elevation, and only the point found is taken to the
    // drawing. The running direction plays no part, because the same points lie on the curve
    // either way.
    const Zcad::ErrorStatus es = stationElevationArc()->getClosestPointTo(
        circularCurveFlat(tqpfGetStElPoint(givenPoint, ownerView())), found, extend);
    if (es == Zcad::eOk) pointOnCurve = tqpfGetAcadPoint(circularCurvePlane(found), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                                    const ZcGeVector3d&,
                                                                    ZcGePoint3d& pointOnCurve,
                                                                    bool extend) const {
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getOrthoProjectedCurve(
    const ZcGePlane& plane, ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbPolyline> polyline;
    // The plane is given in drawing coordinates, so the projection is asked of the drawn polyline
    // and not of the host arc. If the polyline cannot be had, projectedCurve is not touched and
    // the error is passed on.
    const Zcad::ErrorStatus es = drawingPolyline(polyline);
    return es == Zcad::eOk ? polyline->getOrthoProjectedCurve(plane, projectedCurve) : es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getProjectedCurve(
    const ZcGePlane& plane, const ZcGeVector3d& projectionDirection,
    ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbPolyline> polyline;
    const Zcad::ErrorStatus es = drawingPolyline(polyline);
    return es == Zcad::eOk ? polyline->getProjectedCurve(plane, projectionDirection, projectedCurve)
                           : es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbPolyline> polyline;
    const Zcad::ErrorStatus es = drawingPolyline(polyline);
    // The polyline already lies in the drawing, so its coordinate system can be returned without a
    // further conversion.
    return es == Zcad::eOk ? polyline->getEcs(ecs) : es;
}

ZcDbEntity* TqDbProfileEntityCurveCircular::subSubentPtr(const ZcDbFullSubentPath&) const {
    assertReadEnabled();
    return nullptr;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath&, ZcArray<ZcGsMarker>&) const {
    assertReadEnabled();
    return Zcad::eNotApplicable;
}

// ---- Offsets, pieces, extension and area

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getOffsetCurves(
    double offsetDist, ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    ZcDbVoidPtrArray made;
    const Zcad::ErrorStatus es = stationElevationArc()->getOffsetCurves(offsetDist, made);
    const int before = offsetCurves.length();
    // Runs before the status is checked, so that curves the host made ahead of an error are still
    // converted and handed to the caller instead of being leaked. The caller may therefore have to
    // free entries even after a failure.
    circularsFromHost(made, offsetCurves);
    if (es != Zcad::eOk) return es;
    // The caller's array may already hold entries, so growth is what counts, not the length. With
    // 2 entries before and 2 after, the host reported success but made nothing, and that is
    // returned as eCannotOffset.
    return offsetCurves.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getOffsetCurvesGivenPlaneNormal(
    const ZcGeVector3d& normal, double offsetDist, ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    ZcDbVoidPtrArray made;
    const Zcad::ErrorStatus es =
        stationElevationArc()->getOffsetCurvesGivenPlaneNormal(normal, offsetDist, made);
    const int before = offsetCurves.length();
    circularsFromHost(made, offsetCurves);
    if (es != Zcad::eOk) return es;
    return offsetCurves.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    // Cleared so that a caller who ignores the status does not go on with an old pointer.
    spline = nullptr;
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getSplitCurves(
    const ZcGeDoubleArray& params, ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
    ZcGeDoubleArray hostParams;
    // The parameters come in the element's own sense and are mirrored one by one. On a clockwise
    // element with range 0.5 to 2.0, a split at 0.8 cuts the host arc at 1.7.
    for (double p : params) hostParams.append(hostParam(*arc, p));
    ZcDbVoidPtrArray made;
    const Zcad::ErrorStatus es = arc->getSplitCurves(hostParams, made);
    const int before = curveSegments.length();
    circularsFromHost(made, curveSegments);
    if (es != Zcad::eOk) return es;
    return curveSegments.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getSplitCurves(
    const ZcGePoint3dArray& points, ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    ZcGePoint3dArray stationElevation;
    // Points need only the conversion out of the drawing, with no mirroring, since a split point
    // is the same place in both running directions.
    for (const ZcGePoint3d& p : points)
        stationElevation.append(circularCurveFlat(tqpfGetStElPoint(p, ownerView())));
    ZcDbVoidPtrArray made;
    const Zcad::ErrorStatus es = stationElevationArc()->getSplitCurves(stationElevation, made);
    const int before = curveSegments.length();
    circularsFromHost(made, curveSegments);
    if (es != Zcad::eOk) return es;
    return curveSegments.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::extend(double newParam) {
    assertWriteEnabled();
    const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
    // Mirroring also holds outside the range. On a clockwise element with range 0.5 to 2.0,
    // extending to 2.3 gives 2.0 - (2.3 - 0.5) = 0.2, which lies before the host's start, and that
    // is the element's end.
    const Zcad::ErrorStatus es = arc->extend(hostParam(*arc, newParam));
    // The extension was made on a temporary arc, so without this step the element would not
    // change. On an error it is skipped and the element keeps its old shape.
    if (es == Zcad::eOk) setFromHostArc(*arc);
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::extend(bool extendStart,
                                                         const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
    // The element's start is the host arc's end when it runs clockwise.
    const Zcad::ErrorStatus es = arc->extend(
        extendStart != m_clockwise, circularCurveFlat(tqpfGetStElPoint(toPoint, ownerView())));
    if (es == Zcad::eOk) setFromHostArc(*arc);
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::getArea(double& area) const {
    assertReadEnabled();
    // The area is taken in station and elevation units, so the scale of the view does not enter
    // into it. It is read without regard to the running direction.
    return stationElevationArc()->getArea(area);
}

// ---- Extents, crossings and snaps

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    ZcDbExtents profile;
    const Zcad::ErrorStatus es = stationElevationArc()->getGeomExtents(profile);
    if (es != Zcad::eOk) return es;
    // Both corners are added: a view drawn toward lower stations swaps them.
    ZcDbExtents drawn;
    drawn.addPoint(tqpfGetAcadPoint(circularCurvePlane(profile.minPoint()), ownerView()));
    drawn.addPoint(tqpfGetAcadPoint(circularCurvePlane(profile.maxPoint()), ownerView()));
    // Replaces what the caller passed in instead of growing it. On an error from the host arc, the
    // caller's extents stay as they were.
    extents = drawn;
    return Zcad::eOk;
}

// Both subIntersectWith overloads end here; a null plane means crossing without a projection
// plane. Against another circular curve or a tangent, the crossing is worked out on a true arc or
// line in station and elevation and the points are then taken to the drawing. Against anything
// else, the drawn polyline is crossed in drawing coordinates.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::intersectWithImpl(
    const ZcDbEntity* entity, ZcDb::Intersect type, const ZcGePlane* plane,
    ZcGePoint3dArray& points, ZcGsMarker thisMarker, ZcGsMarker otherMarker) const {
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    auto crossWith = [&](const ZcDbEntity& host, const ZcDbEntity* other, ZcGePoint3dArray& found) {
        return plane ? host.intersectWith(other, type, *plane, found, thisMarker, otherMarker)
                     : host.intersectWith(other, type, found, thisMarker, otherMarker);
    };
    // isA gives the exact class, which is what allows the static casts below. An entity of a class
    // derived from either one does not match and goes to the polyline branch.
    if (entity->isA() == desc() || entity->isA() == TqDbProfileEntityTangent::desc()) {
        const std::unique_ptr<ZcDbArc> arc = stationElevationArc();
        std::unique_ptr<ZcDbEntity> other;
        if (entity->isA() == desc()) {
            other =
                static_cast<const TqDbProfileEntityCurveCircular*>(entity)->stationElevationArc();
        } else {
            const auto* tangent = static_cast<const TqDbProfileEntityTangent*>(entity);
            other = std::make_unique<ZcDbLine>(circularCurveFlat(tangent->startStationElevation()),
                                               circularCurveFlat(tangent->endStationElevation()));
        }
        // Collected apart from points, because these are still stations and elevations, while
        // points may already hold drawing points from the caller.
        ZcGePoint3dArray found;
        const Zcad::ErrorStatus es = crossWith(*arc, other.get(), found);
        // Through this element's view, the fault sub-views included; the
        // origin when it does not open.
        ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
        for (const ZcGePoint3d& p : found)
            points.append(view.openStatus() == Zcad::eOk
                              ? view->transToAcad(circularCurvePlane(p), true)
                              : ZcGePoint3d::kOrigin);
        // The host's status is returned after the points are added, so a view that does not open
        // shows only as origin points, not as an error.
        return es;
    }
    std::unique_ptr<ZcDbPolyline> polyline;
    const Zcad::ErrorStatus es = drawingPolyline(polyline);
    // No conversion is needed on this path: the polyline and the other entity are both in the
    // drawing, so the crossings go straight into points.
    return es == Zcad::eOk ? crossWith(*polyline, entity, points) : es;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subIntersectWith(const ZcDbEntity* entity,
                                                                   ZcDb::Intersect type,
                                                                   ZcGePoint3dArray& points,
                                                                   ZcGsMarker thisMarker,
                                                                   ZcGsMarker otherMarker) const {
    return intersectWithImpl(entity, type, nullptr, points, thisMarker, otherMarker);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subIntersectWith(
    const ZcDbEntity* entity, ZcDb::Intersect type, const ZcGePlane& plane,
    ZcGePoint3dArray& points, ZcGsMarker thisMarker, ZcGsMarker otherMarker) const {
    return intersectWithImpl(entity, type, &plane, points, thisMarker, otherMarker);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // The arc is handed over in station and elevation, while the pick point, last point and view
    // matrix go along just as the host gave them; nothing is converted at this level.
    return snapsThroughView(*stationElevationArc(), osnapMode, gsSelectionMark, pickPoint,
                            lastPoint, viewXform, snapPoints, geomIds);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subWblockClone(ZcRxObject*, ZcDbObject*& clone,
                                                                 ZcDbIdMapping&, bool) const {
    // No copy is made, yet success is reported, so a caller has to test clone for null and not
    // rely on the status alone.
    clone = nullptr;
    return Zcad::eOk;
}

bool TqDbProfileEntityCurveCircular::drawingPoints(ZcGePoint3dArray& points) const {
    // Emptied before the view is opened, so a false return leaves no points from an earlier call
    // behind.
    points.removeAll();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return false;
    ZcGePoint2dArray sampled;
    samplePoints(m_segmentCount, sampled);
    // The samples are taken in station and elevation and converted one at a time, keeping their
    // order, while the view stays open for reading.
    for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
    return true;
}
