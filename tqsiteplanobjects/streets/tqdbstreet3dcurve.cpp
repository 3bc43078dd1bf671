// The 3D street as a host curve: the curve queries answered on the plan
// axis polyline built for each call, the pieces a split makes (with the
// cross sections their vertices name) and the extension of an end.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../internal/tqcvstreetcurve.h"
#include "../internal/tqcvstreetplan.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbpolyline.h"

using tqcvstreet::lifted;
using tqcvstreet::onAxis;
using tqcvstreet::plan;

// Most curve queries hand a lambda to onAxis, so parameters, distances and derivatives are those
// of the plan axis polyline, not of the offset lines or the stored elevations. The end points are
// read straight from the vertex records. Splitting by points first turns them into axis
// parameters, then splitting by parameters feeds a small adapter to splitPieces and gives the
// pieces to the caller. Extending by parameter lets a 3D axis polyline work out the new end, which
// the point overload writes into an end vertex before the junctions are looked for again.
bool TqDbStreet3D::isClosed() const {
    assertReadEnabled();
    // Coinciding ends are not enough: a loop whose end is not continued reports open.
    if (!m_f->end.continued) return false;
    ZcGePoint3d start, end;
    getStartPoint(start);
    getEndPoint(end);
    return start.isEqualTo(end);
}

bool TqDbStreet3D::isPeriodic() const {
    return false;
}

bool TqDbStreet3D::isPlanar() const {
    // The axis can come back null; such a street counts as not planar.
    const auto axis = tqcvstreet::axisOf(*this);
    return axis && axis->isPlanar();
}

Zcad::ErrorStatus TqDbStreet3D::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getPlane(plane, planarity); });
}

Zcad::ErrorStatus TqDbStreet3D::getStartParam(double& param) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getStartParam(param); });
}

Zcad::ErrorStatus TqDbStreet3D::getEndParam(double& param) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getEndParam(param); });
}

Zcad::ErrorStatus TqDbStreet3D::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    // With a continued start the street begins at its second record: of vertices 0 to 4, vertex 1
    // gives the start point. If there is no such record, the point stays as passed in and the
    // status is still eOk.
    const int first = m_f->start.continued ? 1 : 0;
    if (first < static_cast<int>(m_f->vertices.size()))
        point = lifted(plan(m_f->vertices[first]->getVertex()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet3D::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    // The index follows numVerts rather than the size of the stored list. With no vertices it is
    // -1 and the caller's point is left as it was.
    const int last = numVerts() - 1;
    if (last >= 0) point = lifted(plan(m_f->vertices[last]->getVertex()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet3D::getPointAtParam(double param, ZcGePoint3d& point) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getPointAtParam(param, point); });
}

Zcad::ErrorStatus TqDbStreet3D::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    // The axis lies at elevation 0: a point of the street's surface is
    // measured by its plan position.
    const ZcGePoint3d flat(point.x, point.y, 0.0);
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getParamAtPoint(flat, param); });
}

Zcad::ErrorStatus TqDbStreet3D::getDistAtParam(double param, double& dist) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getDistAtParam(param, dist); });
}

Zcad::ErrorStatus TqDbStreet3D::getParamAtDist(double dist, double& param) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getParamAtDist(dist, param); });
}

Zcad::ErrorStatus TqDbStreet3D::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getDistAtPoint(point, dist); });
}

Zcad::ErrorStatus TqDbStreet3D::getPointAtDist(double dist, ZcGePoint3d& point) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getPointAtDist(dist, point); });
}

Zcad::ErrorStatus TqDbStreet3D::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getFirstDeriv(param, deriv); });
}

Zcad::ErrorStatus TqDbStreet3D::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getFirstDeriv(point, deriv); });
}

Zcad::ErrorStatus TqDbStreet3D::getSecondDeriv(double param, ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getSecondDeriv(param, deriv); });
}

Zcad::ErrorStatus TqDbStreet3D::getSecondDeriv(const ZcGePoint3d& point,
                                               ZcGeVector3d& deriv) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getSecondDeriv(point, deriv); });
}

Zcad::ErrorStatus TqDbStreet3D::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                                  bool extend) const {
    return onAxis(
        *this, [&](const ZcDbPolyline& a) { return a.getClosestPointTo(given, closest, extend); });
}

Zcad::ErrorStatus TqDbStreet3D::getClosestPointTo(const ZcGePoint3d& given,
                                                  const ZcGeVector3d& direction,
                                                  ZcGePoint3d& closest, bool extend) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) {
        return a.getClosestPointTo(given, direction, closest, extend);
    });
}

Zcad::ErrorStatus TqDbStreet3D::getOrthoProjectedCurve(const ZcGePlane& plane,
                                                       ZcDbCurve*& projected) const {
    return onAxis(
        *this, [&](const ZcDbPolyline& a) { return a.getOrthoProjectedCurve(plane, projected); });
}

Zcad::ErrorStatus TqDbStreet3D::getProjectedCurve(const ZcGePlane& plane,
                                                  const ZcGeVector3d& direction,
                                                  ZcDbCurve*& projected) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) {
        return a.getProjectedCurve(plane, direction, projected);
    });
}

Zcad::ErrorStatus TqDbStreet3D::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    return onAxis(*this,
                  [&](const ZcDbPolyline& a) { return a.getOffsetCurves(distance, curves); });
}

Zcad::ErrorStatus TqDbStreet3D::getSpline(ZcDbSpline*& spline) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getSpline(spline); });
}

Zcad::ErrorStatus TqDbStreet3D::subGetGeomExtents(ZcDbExtents& extents) const {
    // The box comes from the axis polyline alone; the offset lines on either side are not
    // consulted.
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getGeomExtents(extents); });
}

Zcad::ErrorStatus TqDbStreet3D::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                            ZcArray<ZcGsMarker>& markers) const {
    return onAxis(*this,
                  [&](const ZcDbPolyline& a) { return a.getGsMarkersAtSubentPath(path, markers); });
}

ZcDbEntity* TqDbStreet3D::subSubentPtr(const ZcDbFullSubentPath& path) const {
    const auto axis = tqcvstreet::axisOf(*this);
    return axis ? axis->subentPtr(path) : nullptr;
}

Zcad::ErrorStatus TqDbStreet3D::subGetEcs(ZcGeMatrix3d&) const {
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet3D::subGetTransformedCopy(const ZcGeMatrix3d&, ZcDbEntity*&) const {
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbStreet3D::getArea(double& value) const {
    value = area(1, 1) + area(1, -1);
    return Zcad::eOk;
}

// ---- Splitting ---------------------------------------------------------------------

Zcad::ErrorStatus TqDbStreet3D::getSplitCurves(const ZcGeDoubleArray& params,
                                               ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // Emptied before anything can return, so a street without an axis gives eOk and an empty list.
    // The entries are plain pointers: entities already in the array are dropped from it, not
    // deleted.
    curves.setLogicalLength(0);
    const auto axis = tqcvstreet::axisOf(*this);
    if (!axis) return Zcad::eOk;
    double start = 0.0, end = 0.0;
    axis->getStartParam(start);
    axis->getEndParam(end);
    const std::vector<double> cuts = tqcvstreet::splitParameters(params, start, end);

    // What a piece of this street takes (see splitPieces): the layer, and
    // the cross sections its vertices name.
    struct Cut {
        // Held by reference, so the adapter must not outlive this call. As a local struct of a
        // member function it may read the street's private fields.
        const TqDbStreet3D& street;
        // Initialised from the member above, so street has to stay declared first; cut{*this}
        // fills only the reference and leaves this to its initialiser.
        const int drawn = street.numVerts();

        // Vertex i, held to the drawn vertices: a walk that has run past the
        // last one ends on it.
        const TqRsStreetVertex* record(int i) const {
            // With 4 drawn vertices, record(6) gives vertex 3 and record(-1) gives vertex 0. There
            // must be at least one drawn vertex, as std::clamp needs its lower bound not to exceed
            // its upper one.
            return street.m_f->vertices[std::clamp(i, 0, drawn - 1)].get();
        }
        // Owned by the piece, with the piece's own copy of the cross section
        // it names. The piece's sections change only when it takes one it
        // has not got: a change is a change of its outline, which its next
        // append would walk whole again.
        TqRsStreetVertex* copy(TqDbStreet3D& piece, int i) const {
            const TqRsStreetVertex* from = record(i);
            TqRsStreetVertex* made = from->clone();
            // When the index finds no section in the street, nothing is added to the piece and the
            // clone keeps the index it was copied with.
            if (const auto* section =
                    street.m_f->streetSections.sectionAt(from->getSectionIndex())) {
                // Matched by name because indices are local to each street's own list. A later
                // vertex naming the same section finds the one already copied, so the section is
                // not added twice.
                int at = piece.sections().getSectionByName(section->name);
                if (at < 0) {
                    // The list is changed in a local copy and set back whole, which happens once
                    // for each section new to the piece.
                    TqRsStreetSection sections = piece.getSection();
                    at = sections.appendSection(*section);
                    piece.setSection(sections);
                }
                // The cloned index still refers to the source street's list: what is section 4
                // there may be section 0 in the piece.
                made->setSectionIndex(at);
            }
            // Set here because appendVertex leaves a record's owner as it finds it, and a record
            // owned elsewhere keeps the piece from keeping its walks.
            made->setOwnerDbObject(&piece);
            return made;
        }
        bool rounded(int i) const {
            // An arc needs a leg on both sides, so the first and last drawn vertices never count
            // as rounded: with 5 drawn, only 1 to 3 can. The second bound also keeps vertex i + 1
            // inside the stored list.
            return i > 0 && i < drawn - 1 &&
                   i < static_cast<int>(street.m_f->vertices.size()) - 1 &&
                   street.m_f->vertices[i]->getJoinType() == kTqJoinRounded;
        }
        std::unique_ptr<TqDbStreet3D> piece() const {
            auto made = std::make_unique<TqDbStreet3D>();
            made->setLayer(street.layerId());
            return made;
        }
    } cut{*this};
    // Each piece is released from its unique_ptr into the array, so the caller owns the raw
    // pointers from here on.
    for (auto& piece : tqcvstreet::splitPieces(*axis, cut, cuts, end, cut.drawn))
        curves.append(piece.release());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet3D::getSplitCurves(const ZcGePoint3dArray& points,
                                               ZcDbVoidPtrArray& curves) const {
    // All points are converted before any splitting. The first one that gives no parameter ends
    // the call with its status, and the caller's array is then left untouched, not even emptied.
    ZcGeDoubleArray params;
    for (const ZcGePoint3d& point : points) {
        double t = 0.0;
        const Zcad::ErrorStatus es = getParamAtPoint(point, t);
        if (es != Zcad::eOk) return es;
        params.append(t);
    }
    return getSplitCurves(params, curves);
}

// ---- Extending ---------------------------------------------------------------------

Zcad::ErrorStatus TqDbStreet3D::extend(double param) {
    TqDb3dPolyline* raw = nullptr;
    // A failed build may still have left an object behind, hence the delete, which does nothing on
    // null. The street is then unchanged and the status is eOk.
    if (CreateAxes3DPoly(raw) != 1) {
        delete raw;
        return Zcad::eOk;
    }
    const std::unique_ptr<TqDb3dPolyline> axis(raw);
    // The range is read from the street itself, which still has its old ends; the extension below
    // changes only the temporary polyline.
    double start = 0.0, end = 0.0;
    getStartParam(start);
    getEndParam(end);
    Zcad::ErrorStatus es = axis->extend(param);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d to;
    // With a range of 0 to 3, parameter -0.5 moves the start and 3.5 moves the end. A parameter
    // inside the range moves neither, and the polyline's own status is returned.
    if (param < start && axis->getStartPoint(to) == Zcad::eOk) es = extend(true, to);
    if (param > end && axis->getEndPoint(to) == Zcad::eOk) es = extend(false, to);
    return es;
}

Zcad::ErrorStatus TqDbStreet3D::extend(bool extendStart, const ZcGePoint3d& point) {
    if (!isWriteEnabled()) return Zcad::eOk;
    double t = 0.0;
    const int drawn = numVerts();
    // Only the status matters here, not t: eInvalidInput is taken to mean that the point is off
    // the present axis. The end vertex is then moved in plan instead of a new one being added; for
    // other statuses the vertices stay as they are.
    if (getParamAtPoint(point, t) == Zcad::eInvalidInput && drawn >= 1)
        m_f->vertices[extendStart ? 0 : drawn - 1]->setVertex(ZcGePoint3d(point.x, point.y, 0.0));
    const ZcDbObjectId self = objectId();
    // Moving an end shifts where each offset line meets its neighbour, so both ends are searched
    // again for every offset. Offset 0 is the axis and is skipped: a width number of 4 covers
    // offsets 1 to 3.
    for (int k = 1; k < getWidthNum(); ++k) {
        findIntersectionStart(self, k);
        findIntersectionEnd(self, k);
    }
    return Zcad::eOk;
}
