// The curve and entity protocol: most answers are the plan polyline's; points
// on the curve that callers use in 3D carry the elevations; offsets and
// splits become new 3D polylines; explode and the listing.
#include <cmath>
#include <memory>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutpolyline.h"
#include "wincore/format.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zeducs.h"

// Answered by the plan polyline unchanged.
bool TqDb3dPolyline::isClosed() const {
    // The caller opened this entity, not the plan polyline held inside it, so the read check has
    // to be made here before the member is asked.
    assertReadEnabled();
    return m_polyline.isClosed();
}
bool TqDb3dPolyline::isPeriodic() const {
    assertReadEnabled();
    return m_polyline.isPeriodic();
}
// Speaks of the plan alone: vertices at elevations 0, 5 and 9 do not change the answer, because
// m_elevations is not consulted.
bool TqDb3dPolyline::isPlanar() const {
    assertReadEnabled();
    return m_polyline.isPlanar();
}
Zcad::ErrorStatus TqDb3dPolyline::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    return m_polyline.getPlane(plane, planarity);
}
Zcad::ErrorStatus TqDb3dPolyline::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    return m_polyline.getEcs(ecs);
}
// Parameters are those of the plan polyline: whole numbers at the vertices and fractions within a
// segment. An open polyline of four vertices runs from 0 to 3, a closed one to 4.
Zcad::ErrorStatus TqDb3dPolyline::getStartParam(double& param) const {
    assertReadEnabled();
    return m_polyline.getStartParam(param);
}
Zcad::ErrorStatus TqDb3dPolyline::getEndParam(double& param) const {
    assertReadEnabled();
    return m_polyline.getEndParam(param);
}
// The point keeps the height of the plan. Callers who need the vertex elevation go through
// getPointAtParam with the start parameter.
Zcad::ErrorStatus TqDb3dPolyline::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_polyline.getStartPoint(point);
}
Zcad::ErrorStatus TqDb3dPolyline::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_polyline.getEndPoint(point);
}
// A point of this curve carries its elevation, which the plan polyline would
// refuse as off its plane: the plan answers for the point dropped onto it.
Zcad::ErrorStatus TqDb3dPolyline::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    assertReadEnabled();
    return m_polyline.getParamAtPoint(ZcGePoint3d(point.x, point.y, m_polyline.elevation()), param);
}
// Distances run along the plan, so a climb adds nothing: a segment 3 long in plan that rises by 4
// counts as 3, not 5. getParamAtDist reads the same scale back, which keeps the two inverse to
// each other.
Zcad::ErrorStatus TqDb3dPolyline::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    return m_polyline.getDistAtParam(param, dist);
}
Zcad::ErrorStatus TqDb3dPolyline::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    return m_polyline.getParamAtDist(dist, param);
}
Zcad::ErrorStatus TqDb3dPolyline::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    assertReadEnabled();
    return m_polyline.getDistAtPoint(ZcGePoint3d(point.x, point.y, m_polyline.elevation()), dist);
}
Zcad::ErrorStatus TqDb3dPolyline::getPointAtDist(double dist, ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_polyline.getPointAtDist(dist, point);
}
// The tangent is that of the flat plan and has no component for the slope between two elevations.
Zcad::ErrorStatus TqDb3dPolyline::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getFirstDeriv(param, deriv);
}
Zcad::ErrorStatus TqDb3dPolyline::getFirstDeriv(const ZcGePoint3d& point,
                                                ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getFirstDeriv(point, deriv);
}
Zcad::ErrorStatus TqDb3dPolyline::getSecondDeriv(double param, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getSecondDeriv(param, deriv);
}
Zcad::ErrorStatus TqDb3dPolyline::getSecondDeriv(const ZcGePoint3d& point,
                                                 ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getSecondDeriv(point, deriv);
}
Zcad::ErrorStatus TqDb3dPolyline::getOrthoProjectedCurve(const ZcGePlane& plane,
                                                         ZcDbCurve*& projected) const {
    assertReadEnabled();
    return m_polyline.getOrthoProjectedCurve(plane, projected);
}
Zcad::ErrorStatus TqDb3dPolyline::getProjectedCurve(const ZcGePlane& plane,
                                                    const ZcGeVector3d& direction,
                                                    ZcDbCurve*& projected) const {
    assertReadEnabled();
    return m_polyline.getProjectedCurve(plane, direction, projected);
}
Zcad::ErrorStatus TqDb3dPolyline::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    return m_polyline.getSpline(spline);
}
// Needs the entity open for write, as it changes the plan.
Zcad::ErrorStatus TqDb3dPolyline::extend(double param) {
    assertWriteEnabled();
    // Counted before the plan is asked, so an extension the plan refuses is counted as a change
    // too.
    ++m_planChanges;
    return m_polyline.extend(param);
}
Zcad::ErrorStatus TqDb3dPolyline::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    ++m_planChanges;
    return m_polyline.extend(extendStart, toPoint);
}
// The area enclosed in plan; a sloping outline has the same area here as a level one with the same
// x and y.
Zcad::ErrorStatus TqDb3dPolyline::getArea(double& area) const {
    assertReadEnabled();
    return m_polyline.getArea(area);
}
Zcad::ErrorStatus TqDb3dPolyline::getZcGeCurve(ZcGeCurve3d*& curve, const ZcGeTol& tol) const {
    assertReadEnabled();
    return m_polyline.getZcGeCurve(curve, tol);
}
Zcad::ErrorStatus TqDb3dPolyline::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    return m_polyline.getGeomExtents(extents);
}
Zcad::ErrorStatus TqDb3dPolyline::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                              ZcArray<ZcGsMarker>& markers) const {
    assertReadEnabled();
    return m_polyline.getGsMarkersAtSubentPath(path, markers);
}
// Markers and paths are numbered by the plan polyline, and subSubentPtr hands such a path back to
// the same plan. Both must go on using one numbering.
Zcad::ErrorStatus TqDb3dPolyline::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker gsMark, const ZcGePoint3d& pickPoint,
    const ZcGeMatrix3d& viewXform, int& numPaths, ZcDbFullSubentPath*& paths, int numInserts,
    ZcDbObjectId* entAndInsertStack) const {
    assertReadEnabled();
    return m_polyline.getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, paths,
                                               numInserts, entAndInsertStack);
}
ZcDbEntity* TqDb3dPolyline::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    // The edge carries this polyline's layer, colour and the rest, not the plan's.
    ZcDbEntity* edge = m_polyline.subentPtr(id);
    // A path the plan cannot resolve gives null, which is returned to the caller as it is.
    if (edge) edge->setPropertiesFrom(this);
    return edge;
}
// Points found with a projection plane are returned as the plan computed them; the overload
// without a plane is the one that lifts them to the elevations.
Zcad::ErrorStatus TqDb3dPolyline::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                   const ZcGePlane& projPlane,
                                                   ZcGePoint3dArray& points,
                                                   ZcGsMarker thisGsMarker,
                                                   ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_polyline.intersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker);
}
Zcad::ErrorStatus TqDb3dPolyline::boundingBoxIntersectWith(const ZcDbEntity* ent,
                                                           ZcDb::Intersect intType,
                                                           ZcGePoint3dArray& points,
                                                           ZcGsMarker thisGsMarker,
                                                           ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_polyline.boundingBoxIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}
Zcad::ErrorStatus TqDb3dPolyline::boundingBoxIntersectWith(
    const ZcDbEntity* ent, ZcDb::Intersect intType, const ZcGePlane& projPlane,
    ZcGePoint3dArray& points, ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_polyline.boundingBoxIntersectWith(ent, intType, projPlane, points, thisGsMarker,
                                               otherGsMarker);
}

Zcad::ErrorStatus TqDb3dPolyline::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The elevations belong to the vertices, not to the plan's plane.
    ++m_planChanges;
    return m_polyline.transformBy(xform);
}

Zcad::ErrorStatus TqDb3dPolyline::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                        ZcDbEntity*& ent) const {
    assertReadEnabled();
    return m_polyline.getTransformedCopy(xform, ent);
}

// With elevations.
Zcad::ErrorStatus TqDb3dPolyline::getPointAtParam(double param, ZcGePoint3d& point) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = m_polyline.getPointAtParam(param, point);
    // Done on success only: for a parameter outside the curve there is no elevation to look up,
    // and the plan's error goes back unchanged.
    if (es == Zcad::eOk) point.z = elevationAtParam(param);
    return es;
}

// The search runs on the flat plan and the winner is lifted afterwards, so the elevations have no
// say in which point is nearest.
Zcad::ErrorStatus TqDb3dPolyline::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                                    bool extend) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = m_polyline.getClosestPointTo(given, closest, extend);
    // The argument is evaluated before the assignment, so elevationAtPoint still receives the
    // point at the height of the plan.
    if (es == Zcad::eOk) closest.z = elevationAtPoint(closest);
    return es;
}

Zcad::ErrorStatus TqDb3dPolyline::getClosestPointTo(const ZcGePoint3d& given,
                                                    const ZcGeVector3d& direction,
                                                    ZcGePoint3d& closest, bool extend) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = m_polyline.getClosestPointTo(given, direction, closest, extend);
    if (es == Zcad::eOk) closest.z = elevationAtPoint(closest);
    return es;
}

// The plan finds the crossings, then each point gets the elevation this curve has at that place.
// Where the other entity passes above or below the curve, z is therefore this curve's.
Zcad::ErrorStatus TqDb3dPolyline::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                   ZcGePoint3dArray& points,
                                                   ZcGsMarker thisGsMarker,
                                                   ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    Zcad::ErrorStatus es =
        m_polyline.intersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
    for (int i = 0; i < points.length(); ++i) {
        double param = 0.0;
        // The plan gives a parameter only for a point on its own plane, so the point is dropped to
        // the plan's elevation for the lookup. A point that is not on the curve, such as one on an
        // extension of it, has no parameter and gets z = 0.
        const ZcGePoint3d onPlane(points[i].x, points[i].y, m_polyline.elevation());
        points[i].z =
            m_polyline.getParamAtPoint(onPlane, param) == Zcad::eOk ? elevationAtParam(param) : 0.0;
    }
    return es;
}

// Offsets and splits.
TqDb3dPolyline* TqDb3dPolyline::fromPiece(ZcDbPolyline* piece) const {
    // Starts as a full copy of this polyline, so that everything except the plan comes along, and
    // then receives the piece as its plan.
    auto* made = new TqDb3dPolyline(*this);
    // The piece remains the caller's: getOffsetCurves goes on reading its vertices and deletes it
    // afterwards, so setPolyline must not take it over.
    made->setPolyline(piece);
    return made;
}

// The plan polyline makes the offsets, and each one that is a polyline is exchanged in the array
// for a 3D polyline with elevations taken from this curve. The new entities belong to the caller.
Zcad::ErrorStatus TqDb3dPolyline::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The array may already hold the caller's entries, and only those from here on may be
    // replaced. With two entries present and three pieces made, the loop covers places 2 to 4.
    const int first = curves.length();
    // Whatever reason the plan gives for failing, callers see this one code.
    if (m_polyline.getOffsetCurves(distance, curves) != Zcad::eOk) return Zcad::eNotImplementedYet;
    const int made = curves.length() - first;
    for (int c = first; c < curves.length(); ++c) {
        auto* host = static_cast<ZcDbEntity*>(curves[c]);
        auto* piece = ZcDbPolyline::cast(host);
        // An entity of another type stays in the array as the plan made it.
        if (!piece) continue;
        TqDb3dPolyline* curve = fromPiece(piece);
        // A single piece with an unchanged vertex count is taken as matching vertex for vertex, so
        // elevations 0, 1, 2, 3 of a square go straight to its offset. When the offset broke up or
        // gained or lost vertices, the indices no longer correspond and each vertex is looked up
        // by place.
        if (made == 1 && piece->numVerts() == m_polyline.numVerts()) {
            curve->m_elevations = m_elevations;
        } else {
            for (unsigned j = 0; j < piece->numVerts(); ++j) {
                ZcGePoint3d p, closest;
                piece->getPointAt(j, p);
                // An offset vertex lies away from the curve and has no parameter on it, so the
                // nearest point stands in. Passing false keeps that point on the curve itself and
                // off its extensions. If the search fails, the vertex keeps the elevation it had
                // after setPolyline.
                if (m_polyline.getClosestPointTo(p, closest, false) == Zcad::eOk)
                    curve->setElevationAt(j, elevationAtPoint(closest));
            }
        }
        curve->setPropertiesFrom(this);
        // piece is the same object as host, so it can go only after the last read of its vertices.
        // The array slot is then overwritten at once and never keeps the freed pointer.
        delete host;
        curves[c] = curve;
    }
    return Zcad::eOk;
}

namespace {

// Each host piece becomes a 3D polyline on this layer, its vertices lifted
// to the elevation of this curve at their plan parameter.
Zcad::ErrorStatus liftPieces(const TqDb3dPolyline& self, const ZcDbPolyline& plan, int first,
                             ZcDbVoidPtrArray& curves,
                             TqDb3dPolyline* (*make)(const TqDb3dPolyline&, ZcDbPolyline*)) {
    // Entries before first are the caller's own and are left alone.
    for (int c = first; c < curves.length(); ++c) {
        auto* host = static_cast<ZcDbEntity*>(curves[c]);
        auto* piece = ZcDbPolyline::cast(host);
        if (!piece) continue;
        TqDb3dPolyline* curve = make(self, piece);
        // Vertices of a split piece lie on the original curve, so their parameter can be read
        // directly, without the nearest-point search that offsets need. After a split at 1.5, the
        // cut vertex gets the elevation of this curve at 1.5 in both pieces, and they meet in
        // space.
        for (unsigned j = 0; j < piece->numVerts(); ++j) {
            ZcGePoint3d p;
            piece->getPointAt(j, p);
            double param = 0.0;
            const ZcGePoint3d onPlane(p.x, p.y, plan.elevation());
            // A vertex for which the plan finds no parameter falls back to elevation 0.
            curve->setElevationAt(j, plan.getParamAtPoint(onPlane, param) == Zcad::eOk
                                         ? self.elevationAtParam(param)
                                         : 0.0);
        }
        // Only the layer is set here, whereas getOffsetCurves copies the entity properties as a
        // whole.
        curve->setLayer(self.layerId());
        delete host;
        curves[c] = curve;
    }
    return Zcad::eOk;
}

// Does the work of fromPiece as a free function, since liftPieces takes a plain function pointer
// and a member function does not fit one.
TqDb3dPolyline* makeFromPiece(const TqDb3dPolyline& self, ZcDbPolyline* piece) {
    auto* made = new TqDb3dPolyline(self);
    made->setPolyline(piece);
    return made;
}

}  // namespace

Zcad::ErrorStatus TqDb3dPolyline::getSplitCurves(const ZcGeDoubleArray& params,
                                                 ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const int first = curves.length();
    // As with offsets, every failure of the plan is reported under this one code; the overload
    // taking points passes the plan's own code on.
    if (m_polyline.getSplitCurves(params, curves) != Zcad::eOk) return Zcad::eNotImplementedYet;
    return liftPieces(*this, m_polyline, first, curves, &makeFromPiece);
}

Zcad::ErrorStatus TqDb3dPolyline::getSplitCurves(const ZcGePoint3dArray& points,
                                                 ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const int first = curves.length();
    Zcad::ErrorStatus es = m_polyline.getSplitCurves(points, curves);
    if (es != Zcad::eOk) return es;
    return liftPieces(*this, m_polyline, first, curves, &makeFromPiece);
}

// Explodes by drawing: a recorder stands in for the display, and whatever the polyline draws into
// it is handed out as entities. A change to subWorldDraw therefore changes the result of explode
// as well.
Zcad::ErrorStatus TqDb3dPolyline::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    // Must precede the drawing, so that the recorder starts from this entity's properties.
    recorder.setInitialProps(this);
    // Drawing is not a const operation while this method is, so a temporary clone draws and is
    // destroyed on return.
    std::unique_ptr<TqDb3dPolyline> copy(TqDb3dPolyline::cast(clone()));
    // subWorldDraw produces geometry only for a regenType from 2 to 6; the recorder has to report
    // one of these, or nothing comes out and the result is still eOk.
    if (copy) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

void TqDb3dPolyline::subList() const {
    assertReadEnabled();
    TqDbCurve::subList();
    const bool closed = m_polyline.isClosed();
    zcutPrintf(L"\n%24s", closed ? L"Замкнутая" : L"Разомкнутая");
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // Follows the linear precision of the current drawing, with four decimals when there is none.
    const int precision = db ? db->luprec() : 4;
    // The doubled percent sign survives this first formatting: precision 4 gives the text %-12.4f,
    // which is itself a format for the values printed below.
    const std::wstring number = wc::format(L"%%-12.%df", precision);
    // Here too the number format is inserted as text, and zcutPrintf fills it in with the length
    // on the next call.
    const std::wstring lengthLine =
        wc::format(L"\n%24s  %s", closed ? L"Периметр" : L"Длина", number.c_str());
    zcutPrintf(lengthLine.c_str(), length());
    // Returns a format, not a finished line: the label is already in place and three number fields
    // wait for the coordinates.
    auto pointLine = [&number](const wchar_t* label) {
        return wc::format(L"\n%16s  X= %s  Y= %s  Z= %s", label, number.c_str(), number.c_str(),
                          number.c_str());
    };
    auto valueLine = [&number](const wchar_t* label) {
        return wc::format(L"\n%16s  %s", label, number.c_str());
    };
    for (unsigned i = 0; i < m_polyline.numVerts(); ++i) {
        // Vertices are counted from 1 for the reader and from 0 in the code.
        const std::wstring label = wc::format(L"вершина %d:", static_cast<int>(i + 1));
        ZcGePoint3d p = positionAt(static_cast<int>(i));
        ads_point w = {p.x, p.y, p.z}, u = {0, 0, 0};
        // Listed coordinates are in the user's coordinate system. The last argument false marks a
        // point, so the shift of the origin applies.
        zcdbWcs2Ucs(w, u, false);
        zcutPrintf(pointLine(label.c_str()).c_str(), u[0], u[1], u[2]);
        // A straight segment is finished after its vertex line; what follows describes arcs only.
        if (segType(static_cast<int>(i)) != kArc) continue;
        ZcGeCircArc3d arc;
        getArcSegAt(static_cast<int>(i), arc);
        // The bulge is the tangent of a quarter of the arc's angle: 0.4142 for a quarter circle, 1
        // for a semicircle.
        double bulge = 0.0;
        tqutGetBulgeFromCurve3d(arc, &bulge);
        zcutPrintf(valueLine(L"кривизна:").c_str(), bulge);
        const ZcGePoint3d c = arc.center();
        ads_point cw = {c.x, c.y, c.z}, cu = {0, 0, 0};
        zcdbWcs2Ucs(cw, cu, false);
        zcutPrintf(pointLine(L"центр:").c_str(), cu[0], cu[1], cu[2]);
        zcutPrintf(valueLine(L"радиус:").c_str(), arc.radius());
        const ZcGePoint3d ends[2] = {arc.startPoint(), arc.endPoint()};
        const wchar_t* names[2] = {L"начальный угол:", L"конечный угол:"};
        for (int e = 0; e < 2; ++e) {
            const ZcGeVector3d d = ends[e] - c;
            ads_point dw = {d.x, d.y, d.z}, du = {0, 0, 0};
            // A direction from the centre, not a place, hence true: only the rotation of the axes
            // applies. With the user's X axis turned by 30 degrees, an end at 90 degrees in world
            // terms is listed at 60.
            zcdbWcs2Ucs(dw, du, true);
            const double angle = ZcGeVector2d(du[0], du[1]).angle();
            zcutPrintf(valueLine(names[e]).c_str(), tqutRadToDeg(angle));
        }
    }
}
