// The plan street as a host curve: the curve queries answered on the axis
// polyline built for each call, the stations along the axis, the pieces a
// split makes and the extension of an end along its leg.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../internal/tqcvstreetcurve.h"
#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "afx/cstringarray.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"

using tqcvstreet::lifted;
using tqcvstreet::onAxis;
using tqcvstreet::plan;

// Answers the host's curve queries by building the axis as a polyline for the call and passing the
// question on, so parameters and distances are those of that polyline. The start and end points
// are read straight from the vertices instead, skipping the first one where the start is
// continued. Stations are distances along the axis, used to find and insert vertices. Splitting
// makes new streets from the cut axis, and extending moves an end vertex and then has the offset
// lines' ends found again.
bool TqDbStreet::isClosed() const {
    assertReadEnabled();
    if (!m_f->end.continued) return false;
    ZcGePoint3d start, end;
    getStartPoint(start);
    getEndPoint(end);
    return start.isEqualTo(end);
}

bool TqDbStreet::isPeriodic() const {
    return false;
}

bool TqDbStreet::isPlanar() const {
    const auto axis = tqcvstreet::axisOf(*this);
    // Without an axis the street counts as not planar.
    return axis && axis->isPlanar();
}

Zcad::ErrorStatus TqDbStreet::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    // The polyline is there for the length of the call; results leave through the references the
    // lambda captures, and its status is what the host gets.
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getPlane(plane, planarity); });
}

Zcad::ErrorStatus TqDbStreet::getStartParam(double& param) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getStartParam(param); });
}

Zcad::ErrorStatus TqDbStreet::getEndParam(double& param) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getEndParam(param); });
}

Zcad::ErrorStatus TqDbStreet::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    // Vertex 0 of a continued start is not part of the drawn street, so the street begins at
    // vertex 1.
    const int first = m_f->start.continued ? 1 : 0;
    // With too few vertices the point keeps the value the caller passed in, and the status is
    // still eOk.
    if (first < static_cast<int>(m_f->vertices.size()))
        point = lifted(plan(m_f->vertices[first]->getVertex()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    // Counted from the drawn vertices, which need not reach the end of the list.
    const int last = numVerts() - 1;
    if (last >= 0) point = lifted(plan(m_f->vertices[last]->getVertex()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::getPointAtParam(double param, ZcGePoint3d& point) const {
    // The parameter belongs to the polyline built for this call; one kept from before a change of
    // the vertices may name another place.
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getPointAtParam(param, point); });
}

Zcad::ErrorStatus TqDbStreet::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    // Refuses a point off the axis. Splitting by points passes that status on, and extending
    // relies on eInvalidInput as the sign that a point lies outside the street.
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getParamAtPoint(point, param); });
}

Zcad::ErrorStatus TqDbStreet::getDistAtParam(double param, double& dist) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getDistAtParam(param, dist); });
}

Zcad::ErrorStatus TqDbStreet::getParamAtDist(double dist, double& param) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getParamAtDist(dist, param); });
}

Zcad::ErrorStatus TqDbStreet::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getDistAtPoint(point, dist); });
}

Zcad::ErrorStatus TqDbStreet::getPointAtDist(double dist, ZcGePoint3d& point) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getPointAtDist(dist, point); });
}

Zcad::ErrorStatus TqDbStreet::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getFirstDeriv(param, deriv); });
}

Zcad::ErrorStatus TqDbStreet::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getFirstDeriv(point, deriv); });
}

Zcad::ErrorStatus TqDbStreet::getSecondDeriv(double param, ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getSecondDeriv(param, deriv); });
}

Zcad::ErrorStatus TqDbStreet::getSecondDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getSecondDeriv(point, deriv); });
}

Zcad::ErrorStatus TqDbStreet::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                                bool extend) const {
    return onAxis(
        *this, [&](const ZcDbPolyline& a) { return a.getClosestPointTo(given, closest, extend); });
}

Zcad::ErrorStatus TqDbStreet::getClosestPointTo(const ZcGePoint3d& given,
                                                const ZcGeVector3d& direction, ZcGePoint3d& closest,
                                                bool extend) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) {
        return a.getClosestPointTo(given, direction, closest, extend);
    });
}

Zcad::ErrorStatus TqDbStreet::getOrthoProjectedCurve(const ZcGePlane& plane,
                                                     ZcDbCurve*& projected) const {
    // The new curve is handed to the caller, who owns it from then on.
    return onAxis(
        *this, [&](const ZcDbPolyline& a) { return a.getOrthoProjectedCurve(plane, projected); });
}

Zcad::ErrorStatus TqDbStreet::getProjectedCurve(const ZcGePlane& plane,
                                                const ZcGeVector3d& direction,
                                                ZcDbCurve*& projected) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) {
        return a.getProjectedCurve(plane, direction, projected);
    });
}

Zcad::ErrorStatus TqDbStreet::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    // These are parallels of the axis at the given distance, not the street's own offset lines
    // with their styles.
    return onAxis(*this,
                  [&](const ZcDbPolyline& a) { return a.getOffsetCurves(distance, curves); });
}

Zcad::ErrorStatus TqDbStreet::getSpline(ZcDbSpline*& spline) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getSpline(spline); });
}

Zcad::ErrorStatus TqDbStreet::subGetGeomExtents(ZcDbExtents& extents) const {
    // The box encloses the axis; the offset lines do not widen it.
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getGeomExtents(extents); });
}

Zcad::ErrorStatus TqDbStreet::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                          ZcArray<ZcGsMarker>& markers) const {
    // Markers and subentity paths refer to the axis polyline, as they do in subSubentPtr.
    return onAxis(*this,
                  [&](const ZcDbPolyline& a) { return a.getGsMarkersAtSubentPath(path, markers); });
}

ZcDbEntity* TqDbStreet::subSubentPtr(const ZcDbFullSubentPath& path) const {
    const auto axis = tqcvstreet::axisOf(*this);
    return axis ? axis->subentPtr(path) : nullptr;
}

Zcad::ErrorStatus TqDbStreet::subGetEcs(ZcGeMatrix3d&) const {
    // The matrix is left as the caller passed it.
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::subGetTransformedCopy(const ZcGeMatrix3d&, ZcDbEntity*&) const {
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbStreet::getArea(double& value) const {
    // Taken from the street's own area method rather than from the axis polyline.
    value = area(1);
    return Zcad::eOk;
}

// ---- Stations ----------------------------------------------------------------------

double TqDbStreet::stationAtPoint(const ZcGePoint2d& point) const {
    assertReadEnabled();
    const auto axis = tqcvstreet::axisOf(*this);
    // A real station is a distance and cannot be negative, so -1 marks the lack of an answer.
    if (!axis) return -1.0;
    ZcGePoint3d on;
    double station = 0.0;
    // The distance query needs a point on the curve, so the given point is first dropped onto the
    // axis. The axis is not prolonged: a point beyond an end gets the station of that end.
    if (axis->getClosestPointTo(lifted(point), on, false) != Zcad::eOk ||
        axis->getDistAtPoint(on, station) != Zcad::eOk)
        return -1.0;
    return station;
}

ZcGePoint2d TqDbStreet::pointAtStation(double station) const {
    const auto axis = tqcvstreet::axisOf(*this);
    ZcGePoint3d at;
    // Without an axis, or for a station the axis does not reach, the result is a default point,
    // which looks like any other point to the caller.
    if (!axis || axis->getPointAtDist(station, at) != Zcad::eOk) return ZcGePoint2d();
    return plan(at);
}

int TqDbStreet::vertexIndexAtAtStation(double station) const {
    assertReadEnabled();
    double sum = 0.0;
    const int drawn = numVerts();
    for (int i = 1; i < drawn; ++i) {
        sum +=
            plan(m_f->vertices[i]->getVertex()).distanceTo(plan(m_f->vertices[i - 1]->getVertex()));
        // Gives the vertex before the station. With legs of 30 and 20, station 30 still yields 0
        // and station 35 yields 1; a station beyond the sum of 50 falls through to 0.
        if (sum >= station) return i - 1;
    }
    return 0;
}

int TqDbStreet::addVertexAtStation(TqRsStreetVertex* vertex, double station) {
    assertWriteEnabled();
    if (!vertex) return 0;
    // The leg and the point are both looked up before the insertion, which would shift the indices
    // and change the axis.
    const int at = vertexIndexAtAtStation(station);
    vertex->setVertex(lifted(pointAtStation(station)));
    // Behind the vertex that begins the leg: with legs of 30 and 20, station 35 lies on leg 1 and
    // the new vertex gets index 2.
    return addVertexAt(at + 1, vertex);
}

// ---- Splitting ---------------------------------------------------------------------

Zcad::ErrorStatus TqDbStreet::getSplitCurves(const ZcGeDoubleArray& params,
                                             ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // Entries already in the array are dropped from it but not deleted.
    curves.setLogicalLength(0);
    const auto axis = tqcvstreet::axisOf(*this);
    if (!axis) return Zcad::eOk;
    double start = 0.0, end = 0.0;
    axis->getStartParam(start);
    axis->getEndParam(end);
    const std::vector<double> cuts = tqcvstreet::splitParameters(params, start, end);

    // What a piece of this street takes (see splitPieces).
    struct Cut {
        // Declared first because the two numbers below are initialised from it. Being a reference,
        // it ties the helper to the life of the street.
        const TqDbStreet& street;
        const int first = street.m_f->start.continued ? 1 : 0;
        const int drawn = street.numVerts();
        CStringArray names{}, couplings{};

        // Vertex first + i, held to the drawn vertices: a walk that has run
        // past the last one ends on it.
        const TqRsStreetVertex* record(int i) const {
            // With first 1 and 5 drawn vertices, i = 6 would be index 7 and is held to 4. The
            // range needs at least one drawn vertex.
            return street.m_f->vertices[std::clamp(first + i, 0, drawn - 1)].get();
        }
        // A clone, so that a piece does not share a vertex with the street it came from.
        TqRsStreetVertex* copy(TqDbStreet&, int i) const { return record(i)->clone(); }
        // Here i counts from the first drawn vertex and v from the start of the list. The test on
        // v makes sure that a vertex follows, since a corner needs a leg on both sides.
        bool rounded(int i) const {
            const int v = first + i;
            return i > 0 && i < drawn - 1 &&
                   v < static_cast<int>(street.m_f->vertices.size()) - 1 &&
                   street.m_f->vertices[v]->getJoinType() == kTqJoinRounded;
        }
        std::unique_ptr<TqDbStreet> piece() const {
            const Fields& f = street.m_f.read();
            // Carries over the end radii, layer, names, couplings and colours but no vertices.
            // Held by a unique pointer, so a piece that is not handed on is freed.
            auto made = std::make_unique<TqDbStreet>();
            made->setLeftStartRadius(f.start.leftRadius);
            made->setRightStartRadius(f.start.rightRadius);
            made->setLeftEndRadius(f.end.leftRadius);
            made->setRightEndRadius(f.end.rightRadius);
            made->setLayer(street.layerId());
            made->setOffsetNames(names);
            made->setNameOffsetCoupling(couplings);
            for (int k = 0; k < street.getWidthNum(); ++k)
                made->addBorderColor(street.getOffsetColorAt(k));
            return made;
        }
    } cut{*this};
    // The lists are filled before splitPieces runs, because piece() gives them to each new street.
    for (const CString& name : m_f->offsetNames) cut.names.Add(name);
    for (const CString& name : m_f->offsetCouplings) cut.couplings.Add(name);
    // The last argument is the number of vertices from the first drawn one: 5 drawn with a
    // continued start leaves 4. Release passes ownership to the array, whose plain pointers the
    // caller has to delete.
    for (auto& piece : tqcvstreet::splitPieces(*axis, cut, cuts, end, cut.drawn - cut.first))
        curves.append(piece.release());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::getSplitCurves(const ZcGePoint3dArray& points,
                                             ZcDbVoidPtrArray& curves) const {
    ZcGeDoubleArray params;
    for (const ZcGePoint3d& point : points) {
        double t = 0.0;
        const Zcad::ErrorStatus es = getParamAtPoint(point, t);
        // One point off the axis ends the split before the caller's array is touched.
        if (es != Zcad::eOk) return es;
        params.append(t);
    }
    return getSplitCurves(params, curves);
}

// ---- Extending ---------------------------------------------------------------------

Zcad::ErrorStatus TqDbStreet::extend(double param) {
    auto axis = tqcvstreet::axisOf(*this);
    if (!axis) return Zcad::eOk;
    double start = 0.0, end = 0.0;
    // The range is read before the polyline is extended, since the parameter has to be compared
    // with the old ends.
    axis->getStartParam(start);
    axis->getEndParam(end);
    // This lengthens the temporary polyline alone. Its new end point then goes to the other
    // overload, which moves the street's vertex: with a range of 0 to 4, a parameter of 4.5
    // extends the end.
    Zcad::ErrorStatus es = axis->extend(param);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d to;
    if (param < start && axis->getStartPoint(to) == Zcad::eOk) es = extend(true, to);
    if (param > end && axis->getEndPoint(to) == Zcad::eOk) es = extend(false, to);
    return es;
}

Zcad::ErrorStatus TqDbStreet::extend(bool extendStart, const ZcGePoint3d& point) {
    // Without write access nothing happens, and the status does not tell.
    if (!isWriteEnabled()) return Zcad::eOk;
    double t = 0.0;
    // A point that has a parameter already lies on the axis and leaves nothing to extend;
    // eInvalidInput is the one answer that goes on.
    if (getParamAtPoint(point, t) != Zcad::eInvalidInput) return Zcad::eOk;
    const int drawn = numVerts();
    if (drawn < 2) return Zcad::eOk;
    const double tol = ZcGeContext::gTol.equalPoint();
    const ZcGePoint2d to = plan(point);
    // The point must carry the end leg on straight: the way round by the
    // end vertex is no longer than straight to the point.
    auto carriesOn = [&](const ZcGePoint2d& inner, const ZcGePoint2d& end) {
        // The two lengths add up when the end lies between the inner vertex and the point. From
        // (0,0) by (10,0) to (15,0) gives 10 + 5 - 15 = 0; back to (5,0) gives 10 and is refused,
        // and (15,1) gives about 0.07 and is refused too.
        return std::fabs(inner.distanceTo(end) + end.distanceTo(to) - inner.distanceTo(to)) < tol;
    };
    bool changed = false;
    if (extendStart) {
        if (carriesOn(plan(m_f->vertices[1]->getVertex()), plan(m_f->vertices[0]->getVertex()))) {
            m_f->vertices[0]->setVertex(lifted(to));
            changed = true;
        }
    } else if (carriesOn(plan(m_f->vertices[drawn - 2]->getVertex()),
                         plan(m_f->vertices[drawn - 1]->getVertex()))) {
        m_f->vertices[drawn - 1]->setVertex(lifted(to));
        changed = true;
    }
    // A point off the leg's line is not reported as an error; the street just stays as it was.
    if (!changed) return Zcad::eOk;
    const ZcDbObjectId self = objectId();
    // Runs after the vertex has moved, so that the start and end of each offset line are sought
    // from the new position. Offset 0 is left out.
    for (int k = 1; k < getWidthNum(); ++k) {
        findIntersectionStart(self, k);
        findIntersectionEnd(self, k);
    }
    redrawVerges();
    return Zcad::eOk;
}
