// The host's curve protocol of the tangent. The tangent has no drawing
// coordinates of its own: parameters and distances are those of a host line
// in (station, elevation), whose parameter runs from 0 at the start to the
// full length at the end; points, vectors and the plane-bound answers go
// through the owner view.
#include <memory>

#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbspline.h"

namespace {

// Lifts a (station, elevation) pair to z 0, because the host line takes only 3d points. The z
// carries no meaning here and is dropped again by tangentPlane on the way back.
ZcGePoint3d tangentFlat(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

ZcGePoint2d tangentPlane(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The array holds bare void pointers, so each is cast back to ZcDbEntity before the delete;
// deleting the void pointer itself would run no destructor. Call it only on entities this code
// still owns, and don't read the array's pointers afterwards.
void tangentDeleteAll(const ZcDbVoidPtrArray& entities) {
    for (void* p : entities) delete static_cast<ZcDbEntity*>(p);
}

}  // namespace

// Builds a fresh line on every call, so it follows the current m_start and m_end and is never
// cached. A tangent from (0, 10) to (30, 50) gives a line of length 50: the end parameter is 50,
// and parameter 25 falls at (15, 30). Changing this line does not change the tangent; the extend
// methods copy its ends back for that.
std::unique_ptr<ZcDbLine> TqDbProfileEntityTangent::stationElevationLine() const {
    return std::make_unique<ZcDbLine>(tangentFlat(m_start), tangentFlat(m_end));
}

// The counterpart of stationElevationLine in drawing coordinates. It can fail, because the points
// come through getAcadPoints, and then line is left as it was passed, which is null for the
// callers here. Check the status before using the pointer.
Zcad::ErrorStatus TqDbProfileEntityTangent::drawingLine(std::unique_ptr<ZcDbLine>& line) const {
    ZcGePoint3d a;
    ZcGePoint3d b;
    const Zcad::ErrorStatus es = getAcadPoints(a, b, false);
    if (es != Zcad::eOk) return es;
    line = std::make_unique<ZcDbLine>(a, b);
    return Zcad::eOk;
}

// Turns host lines in station and elevation into new tangents and appends them to out, leaving
// what is already there. The lines are only read and stay with the caller, who has to delete them.
// The new tangents belong to whoever receives the array.
void TqDbProfileEntityTangent::tangentsFromLines(const ZcDbVoidPtrArray& lines,
                                                 ZcDbVoidPtrArray& out) const {
    for (void* p : lines) {
        const ZcDbLine* line = ZcDbLine::cast(static_cast<ZcRxObject*>(p));
        // Anything other than a line is skipped without an error, so the callers compare the
        // length of the output array before and after to see whether a tangent was made.
        if (!line) continue;
        auto* made = new TqDbProfileEntityTangent(tangentPlane(line->startPoint()),
                                                  tangentPlane(line->endPoint()));
        // The ends alone don't carry the block settings, so a piece or an offset takes them over
        // from this tangent.
        made->setBlockType(m_blockType);
        made->setBlockGradeType(m_blockGradeType);
        // A new tangent has only station and elevation; without the owner view it would have
        // nothing to convert its points through.
        made->setOwnerView(ownerView());
        out.append(made);
    }
}

// ---- Parameters and distances

Zcad::ErrorStatus TqDbProfileEntityTangent::getStartParam(double& param) const {
    assertReadEnabled();
    // Needs no host line: the line built from m_start begins at parameter 0 whatever the ends are.
    param = 0.0;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getEndParam(double& param) const {
    assertReadEnabled();
    // For a line the end parameter equals its length, measured in the station and elevation plane
    // and not in the drawing. Any vertical scale the view applies therefore doesn't change it.
    return stationElevationLine()->getEndParam(param);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    return stationElevationLine()->getDistAtParam(param, dist);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    return stationElevationLine()->getParamAtDist(dist, param);
}

// Evaluates on the station and elevation line first and converts the result afterwards, so the
// parameter keeps the same meaning however the view is placed or scaled.
Zcad::ErrorStatus TqDbProfileEntityTangent::getPointAtParam(double param,
                                                            ZcGePoint3d& point) const {
    assertReadEnabled();
    ZcGePoint3d p;
    const Zcad::ErrorStatus es = stationElevationLine()->getPointAtParam(param, p);
    // The output is written only on success; a parameter the host line rejects leaves the caller's
    // point untouched.
    if (es == Zcad::eOk) point = tqpfGetAcadPoint(tangentPlane(p), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getPointAtDist(double dist, ZcGePoint3d& point) const {
    assertReadEnabled();
    ZcGePoint3d p;
    const Zcad::ErrorStatus es = stationElevationLine()->getPointAtDist(dist, p);
    if (es == Zcad::eOk) point = tqpfGetAcadPoint(tangentPlane(p), ownerView());
    return es;
}

// Runs the other way from getPointAtParam: the drawing point is converted to station and elevation
// before the host line is asked. Whether the point counts as being on the curve is thus judged in
// station and elevation, and the host line's status is returned as it is.
Zcad::ErrorStatus TqDbProfileEntityTangent::getParamAtPoint(const ZcGePoint3d& point,
                                                            double& param) const {
    assertReadEnabled();
    const ZcGePoint3d p = tangentFlat(tqpfGetStElPoint(point, ownerView()));
    return stationElevationLine()->getParamAtPoint(p, param);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getDistAtPoint(const ZcGePoint3d& point,
                                                           double& dist) const {
    assertReadEnabled();
    const ZcGePoint3d p = tangentFlat(tqpfGetStElPoint(point, ownerView()));
    return stationElevationLine()->getDistAtPoint(p, dist);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getFirstDeriv(double param,
                                                          ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    ZcGeVector3d v;
    const Zcad::ErrorStatus es = stationElevationLine()->getFirstDeriv(param, v);
    // A derivative is a direction and not a place, so it goes through the vector conversion; using
    // the point conversion would mix the view's position into it.
    if (es == Zcad::eOk) firstDeriv = tqpfGetAcadVector(ZcGeVector2d(v.x, v.y), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getFirstDeriv(const ZcGePoint3d& point,
                                                          ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    // Only the incoming point is converted here; from then on the steps are those of the parameter
    // version, including the conversion of the result back through the owner view.
    const ZcGePoint3d p = tangentFlat(tqpfGetStElPoint(point, ownerView()));
    ZcGeVector3d v;
    const Zcad::ErrorStatus es = stationElevationLine()->getFirstDeriv(p, v);
    if (es == Zcad::eOk) firstDeriv = tqpfGetAcadVector(ZcGeVector2d(v.x, v.y), ownerView());
    return es;
}

// A straight line has a zero second derivative, but the call is still forwarded so that the status
// for a bad parameter comes from the host line, as in getFirstDeriv.
Zcad::ErrorStatus TqDbProfileEntityTangent::getSecondDeriv(double param,
                                                           ZcGeVector3d& secondDeriv) const {
    assertReadEnabled();
    ZcGeVector3d v;
    const Zcad::ErrorStatus es = stationElevationLine()->getSecondDeriv(param, v);
    if (es == Zcad::eOk) secondDeriv = tqpfGetAcadVector(ZcGeVector2d(v.x, v.y), ownerView());
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getSecondDeriv(const ZcGePoint3d& point,
                                                           ZcGeVector3d& secondDeriv) const {
    assertReadEnabled();
    const ZcGePoint3d p = tangentFlat(tqpfGetStElPoint(point, ownerView()));
    ZcGeVector3d v;
    const Zcad::ErrorStatus es = stationElevationLine()->getSecondDeriv(p, v);
    if (es == Zcad::eOk) secondDeriv = tqpfGetAcadVector(ZcGeVector2d(v.x, v.y), ownerView());
    return es;
}

// ---- Closest points

Zcad::ErrorStatus TqDbProfileEntityTangent::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                              ZcGePoint3d& pointOnCurve,
                                                              bool extend) const {
    assertReadEnabled();
    // The view is opened once and serves both conversions, in and out. The smart pointer keeps it
    // open for read until the method returns and closes it on each path. If it can't be opened,
    // its status is returned and pointOnCurve stays unchanged.
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return view.openStatus();
    ZcGePoint3d found;
    // Closest is measured in station and elevation. Where a view scales the two axes differently,
    // the answer can differ from the point that looks nearest in the drawing. With extend set, the
    // found point may lie beyond the tangent's ends.
    const Zcad::ErrorStatus es = stationElevationLine()->getClosestPointTo(
        tangentFlat(view->transToStEl(givenPoint, true)), found, extend);
    if (es == Zcad::eOk) pointOnCurve = view->transToAcad(tangentPlane(found), true);
    return es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                              const ZcGeVector3d& direction,
                                                              ZcGePoint3d& pointOnCurve,
                                                              bool extend) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return view.openStatus();
    ZcGePoint3d found;
    const Zcad::ErrorStatus es = stationElevationLine()->getClosestPointTo(
        tangentFlat(view->transToStEl(givenPoint, true)), direction, found, extend);
    if (es == Zcad::eOk) pointOnCurve = view->transToAcad(tangentPlane(found), true);
    return es;
}

// ---- Offsets, pieces and extension

Zcad::ErrorStatus TqDbProfileEntityTangent::getOffsetCurves(double offsetDist,
                                                            ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    ZcDbVoidPtrArray lines;
    const Zcad::ErrorStatus es = stationElevationLine()->getOffsetCurves(offsetDist, lines);
    // The caller's array may already hold entries, so success is judged by growth and not by being
    // non-empty. With 2 entries on arrival, one new tangent makes 3 and gives eOk; if nothing
    // could be made it stays at 2 and gives eCannotOffset.
    const int before = offsetCurves.length();
    if (es == Zcad::eOk) tangentsFromLines(lines, offsetCurves);
    // The host lines were only a step on the way and are freed whether or not the offset
    // succeeded, which is why this comes before the status is returned.
    tangentDeleteAll(lines);
    if (es != Zcad::eOk) return es;
    return offsetCurves.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

// Same path as getOffsetCurves, but the normal is handed to the host line unconverted, so it is
// read against the plane in which the station and elevation line lies.
Zcad::ErrorStatus TqDbProfileEntityTangent::getOffsetCurvesGivenPlaneNormal(
    const ZcGeVector3d& normal, double offsetDist, ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    ZcDbVoidPtrArray lines;
    const Zcad::ErrorStatus es =
        stationElevationLine()->getOffsetCurvesGivenPlaneNormal(normal, offsetDist, lines);
    const int before = offsetCurves.length();
    if (es == Zcad::eOk) tangentsFromLines(lines, offsetCurves);
    tangentDeleteAll(lines);
    if (es != Zcad::eOk) return es;
    return offsetCurves.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

// The parameters need no conversion, as they are already those of the station and elevation line.
// For the tangent of length 50 above, a split at 25 gives two pieces, (0, 10) to (15, 30) and (15,
// 30) to (30, 50), each made into a tangent of its own.
Zcad::ErrorStatus TqDbProfileEntityTangent::getSplitCurves(const ZcGeDoubleArray& params,
                                                           ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    ZcDbVoidPtrArray lines;
    const Zcad::ErrorStatus es = stationElevationLine()->getSplitCurves(params, lines);
    const int before = curveSegments.length();
    if (es == Zcad::eOk) tangentsFromLines(lines, curveSegments);
    tangentDeleteAll(lines);
    if (es != Zcad::eOk) return es;
    return curveSegments.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getSplitCurves(const ZcGePoint3dArray& points,
                                                           ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    ZcGePoint3dArray stationElevation;
    // The points arrive in drawing coordinates and are converted one by one in the order given, so
    // any ordering the host line expects has to be kept by the caller.
    for (const ZcGePoint3d& p : points)
        stationElevation.append(tangentFlat(tqpfGetStElPoint(p, ownerView())));
    ZcDbVoidPtrArray lines;
    const Zcad::ErrorStatus es = stationElevationLine()->getSplitCurves(stationElevation, lines);
    const int before = curveSegments.length();
    if (es == Zcad::eOk) tangentsFromLines(lines, curveSegments);
    tangentDeleteAll(lines);
    if (es != Zcad::eOk) return es;
    return curveSegments.length() > before ? Zcad::eOk : Zcad::eCannotOffset;
}

// The extension is worked out on a temporary line and copied back only if it succeeds, so a
// refused parameter leaves the tangent as it was.
Zcad::ErrorStatus TqDbProfileEntityTangent::extend(double newParam) {
    assertWriteEnabled();
    const std::unique_ptr<ZcDbLine> line = stationElevationLine();
    const Zcad::ErrorStatus es = line->extend(newParam);
    if (es != Zcad::eOk) return es;
    // Both ends are written back, because the host line decides which of them the new parameter
    // moves. The line is independent of the tangent, so setting the start doesn't disturb the end
    // read next.
    setStartStationElevation(tangentPlane(line->startPoint()));
    setEndStationElevation(tangentPlane(line->endPoint()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    const std::unique_ptr<ZcDbLine> line = stationElevationLine();
    const Zcad::ErrorStatus es =
        line->extend(extendStart, tangentFlat(tqpfGetStElPoint(toPoint, ownerView())));
    if (es != Zcad::eOk) return es;
    setStartStationElevation(tangentPlane(line->startPoint()));
    setEndStationElevation(tangentPlane(line->endPoint()));
    return Zcad::eOk;
}

// ---- Answers of the drawing line

Zcad::ErrorStatus TqDbProfileEntityTangent::getPlane(ZcGePlane& plane,
                                                     ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    // The line exists only when drawingLine succeeded, so the status test also guards the
    // dereference. The same pattern is used by the other methods that answer from the drawing
    // line.
    return es == Zcad::eOk ? line->getPlane(plane, planarity) : es;
}

// Answered from the drawing line, because the plane is given in drawing coordinates. The projected
// curve is therefore whatever the host makes from a plain line, not a tangent tied to the view.
Zcad::ErrorStatus TqDbProfileEntityTangent::getOrthoProjectedCurve(
    const ZcGePlane& plane, ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    return es == Zcad::eOk ? line->getOrthoProjectedCurve(plane, projectedCurve) : es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getProjectedCurve(
    const ZcGePlane& plane, const ZcGeVector3d& projectionDirection,
    ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    return es == Zcad::eOk ? line->getProjectedCurve(plane, projectionDirection, projectedCurve)
                           : es;
}

// The spline is built from the drawing line, so its geometry is fixed when it is made and does not
// follow later changes to the tangent or its view.
Zcad::ErrorStatus TqDbProfileEntityTangent::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    return es == Zcad::eOk ? line->getSpline(spline) : es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::getArea(double& area) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    return es == Zcad::eOk ? line->getArea(area) : es;
}

// The extents come from the drawing line between the converted ends. They leave out the arrow head
// and don't take account of the clipping done in subWorldDraw.
Zcad::ErrorStatus TqDbProfileEntityTangent::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    return es == Zcad::eOk ? line->getGeomExtents(extents) : es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    return es == Zcad::eOk ? line->getEcs(ecs) : es;
}

// There is no status to return here, so a failure to get the drawing points shows up as a null
// pointer.
ZcDbEntity* TqDbProfileEntityTangent::subSubentPtr(const ZcDbFullSubentPath& path) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    return drawingLine(line) == Zcad::eOk ? line->subentPtr(path) : nullptr;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& path, ZcArray<ZcGsMarker>& markers) const {
    assertReadEnabled();
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    return es == Zcad::eOk ? line->getGsMarkersAtSubentPath(path, markers) : es;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subIntersectWith(const ZcDbEntity* entity,
                                                             ZcDb::Intersect type,
                                                             ZcGePoint3dArray& points,
                                                             ZcGsMarker thisMarker,
                                                             ZcGsMarker otherMarker) const {
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    std::unique_ptr<ZcDbLine> line;
    // Done before the kind of the other entity is looked at, so a tangent whose drawing points
    // can't be had returns that status in both cases below.
    const Zcad::ErrorStatus es = drawingLine(line);
    if (es != Zcad::eOk) return es;
    // Two profile entities are left to the base class. Anything else is intersected with the plain
    // drawing line.
    if (TqDbProfileEntity::cast(entity))
        return TqDbProfileEntity::subIntersectWith(entity, type, points, thisMarker, otherMarker);
    // The temporary line gets marker 0 in place of thisMarker, which refers to the tangent and not
    // to this line; the other entity keeps its own marker.
    return line->intersectWith(entity, type, points, 0, otherMarker);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subIntersectWith(
    const ZcDbEntity* entity, ZcDb::Intersect type, const ZcGePlane& plane,
    ZcGePoint3dArray& points, ZcGsMarker thisMarker, ZcGsMarker otherMarker) const {
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    std::unique_ptr<ZcDbLine> line;
    const Zcad::ErrorStatus es = drawingLine(line);
    if (es != Zcad::eOk) return es;
    if (TqDbProfileEntity::cast(entity))
        return TqDbProfileEntity::subIntersectWith(entity, type, plane, points, thisMarker,
                                                   otherMarker);
    return line->intersectWith(entity, type, plane, points, 0, otherMarker);
}

// ---- Snaps, clones and explode

Zcad::ErrorStatus TqDbProfileEntityTangent::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // The helper receives the line in station and elevation together with pick data exactly as the
    // host gave it, so the conversion between them is left to the helper. The temporary line lives
    // until this return statement has finished, so the helper must not keep the reference.
    return snapsThroughView(*stationElevationLine(), osnapMode, gsSelectionMark, pickPoint,
                            lastPoint, viewXform, snapPoints, geomIds);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subDeepClone(ZcDbObject* owner, ZcDbObject*& clone,
                                                         ZcDbIdMapping& idMap,
                                                         bool isPrimary) const {
    return ZcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subExplode(ZcDbVoidPtrArray& entitySet) const {
    // The pieces come from the drawing route, so changes in subWorldDraw can change what an
    // explode yields. That method allows for an explode running while the tangent is open only for
    // read.
    return explodeByDrawing(entitySet);
}
