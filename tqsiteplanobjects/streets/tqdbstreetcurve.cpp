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
    return axis && axis->isPlanar();
}

Zcad::ErrorStatus TqDbStreet::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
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
    const int first = m_f->start.continued ? 1 : 0;
    if (first < static_cast<int>(m_f->vertices.size()))
        point = lifted(plan(m_f->vertices[first]->getVertex()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    const int last = numVerts() - 1;
    if (last >= 0) point = lifted(plan(m_f->vertices[last]->getVertex()));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::getPointAtParam(double param, ZcGePoint3d& point) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getPointAtParam(param, point); });
}

Zcad::ErrorStatus TqDbStreet::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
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
    return onAxis(*this,
                  [&](const ZcDbPolyline& a) { return a.getOffsetCurves(distance, curves); });
}

Zcad::ErrorStatus TqDbStreet::getSpline(ZcDbSpline*& spline) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getSpline(spline); });
}

Zcad::ErrorStatus TqDbStreet::subGetGeomExtents(ZcDbExtents& extents) const {
    return onAxis(*this, [&](const ZcDbPolyline& a) { return a.getGeomExtents(extents); });
}

Zcad::ErrorStatus TqDbStreet::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                          ZcArray<ZcGsMarker>& markers) const {
    return onAxis(*this,
                  [&](const ZcDbPolyline& a) { return a.getGsMarkersAtSubentPath(path, markers); });
}

ZcDbEntity* TqDbStreet::subSubentPtr(const ZcDbFullSubentPath& path) const {
    const auto axis = tqcvstreet::axisOf(*this);
    return axis ? axis->subentPtr(path) : nullptr;
}

Zcad::ErrorStatus TqDbStreet::subGetEcs(ZcGeMatrix3d&) const {
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::subGetTransformedCopy(const ZcGeMatrix3d&, ZcDbEntity*&) const {
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqDbStreet::getArea(double& value) const {
    value = area(1);
    return Zcad::eOk;
}

// ---- Stations ----------------------------------------------------------------------

double TqDbStreet::stationAtPoint(const ZcGePoint2d& point) const {
    assertReadEnabled();
    const auto axis = tqcvstreet::axisOf(*this);
    if (!axis) return -1.0;
    ZcGePoint3d on;
    double station = 0.0;
    if (axis->getClosestPointTo(lifted(point), on, false) != Zcad::eOk ||
        axis->getDistAtPoint(on, station) != Zcad::eOk)
        return -1.0;
    return station;
}

ZcGePoint2d TqDbStreet::pointAtStation(double station) const {
    const auto axis = tqcvstreet::axisOf(*this);
    ZcGePoint3d at;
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
        if (sum >= station) return i - 1;
    }
    return 0;
}

int TqDbStreet::addVertexAtStation(TqRsStreetVertex* vertex, double station) {
    assertWriteEnabled();
    if (!vertex) return 0;
    const int at = vertexIndexAtAtStation(station);
    vertex->setVertex(lifted(pointAtStation(station)));
    return addVertexAt(at + 1, vertex);
}

// ---- Splitting ---------------------------------------------------------------------

Zcad::ErrorStatus TqDbStreet::getSplitCurves(const ZcGeDoubleArray& params,
                                             ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    curves.setLogicalLength(0);
    const auto axis = tqcvstreet::axisOf(*this);
    if (!axis) return Zcad::eOk;
    double start = 0.0, end = 0.0;
    axis->getStartParam(start);
    axis->getEndParam(end);
    const std::vector<double> cuts = tqcvstreet::splitParameters(params, start, end);

    const int first = m_f->start.continued ? 1 : 0;
    const int drawn = numVerts();
    // Vertex first + i, held to the drawn vertices: a walk that has run
    // past the last one ends on it.
    auto record = [&](int i) { return m_f->vertices[std::clamp(first + i, 0, drawn - 1)].get(); };
    auto rounded = [&](int i) {
        const int v = first + i;
        return i > 0 && i < drawn - 1 && v < static_cast<int>(m_f->vertices.size()) - 1 &&
               m_f->vertices[v]->getJoinType() == kTqJoinRounded;
    };
    // A copy of vertex i at the axis point of the parameter (the vertex
    // itself at a whole parameter), null when the point cannot be made.
    auto placed = [&](int i, double t) -> TqRsStreetVertex* {
        ZcGePoint3d at;
        if (t == std::floor(t))
            at = lifted(plan(record(i)->getVertex()));
        else if (axis->getPointAtParam(t, at) != Zcad::eOk)
            return nullptr;
        TqRsStreetVertex* copy = record(i)->clone();
        copy->setVertex(lifted(plan(at)));
        return copy;
    };

    CStringArray names, couplings;
    for (const CString& name : m_f->offsetNames) names.Add(name);
    for (const CString& name : m_f->offsetCouplings) couplings.Add(name);

    // A vertex taken out of a piece being made, without the judgement of a
    // removal: what is left is an outline the piece had, or one the next
    // append judges (the last vertex goes by itself, nothing left to join).
    auto drop = [](TqDbStreet& piece, int index) {
        if (piece.numVerts() == 1) {
            piece.removeFirstVertex();
            return;
        }
        auto& vertices = piece.m_f.write().vertices;
        vertices.erase(vertices.begin() + index);
        piece.storeHeldEndPoints();
    };
    // With `held` every piece takes its vertices as this street holds them,
    // unjudged; otherwise each is checked as it is appended, and `refused`
    // says whether one was not taken.
    auto cut = [&](bool held, bool& refused) {
        std::vector<std::unique_ptr<TqDbStreet>> made;
        auto take = [&](TqDbStreet& piece, TqRsStreetVertex* copy) {
            if (held) {
                piece.holdVertex(copy);
                return true;
            }
            if (piece.appendVertex(copy)) return true;
            refused = true;
            return false;
        };
        int i = 0;
        double n = 0.0;
        const int pieces = static_cast<int>(cuts.size()) + 1;
        for (int p = 0; p < pieces; ++p) {
            auto piece = std::make_unique<TqDbStreet>();
            piece->setLeftStartRadius(m_f->start.leftRadius);
            piece->setRightStartRadius(m_f->start.rightRadius);
            piece->setLeftEndRadius(m_f->end.leftRadius);
            piece->setRightEndRadius(m_f->end.rightRadius);
            piece->setLayer(layerId());
            piece->setOffsetNames(names);
            piece->setNameOffsetCoupling(couplings);
            for (int k = 0; k < getWidthNum(); ++k) piece->addBorderColor(getOffsetColorAt(k));

            const double upper = p < pieces - 1 ? cuts[p] : end;
            bool any = false;
            if (p >= 1) {
                if (TqRsStreetVertex* copy = placed(i, cuts[p - 1])) {
                    if (take(*piece, copy))
                        any = true;
                    else
                        delete copy;
                }
            }
            while (i < drawn - first && n < upper) {
                TqRsStreetVertex* copy = record(i)->clone();
                // A vertex on the split point itself takes the place of the
                // copy made there.
                const int have = piece->numVerts();
                if (have > 0 &&
                    tqcvstreet::coincide(plan(piece->getVertexAt(have - 1)->getVertex()),
                                         plan(copy->getVertex())))
                    drop(*piece, have - 1);
                if (take(*piece, copy)) {
                    any = true;
                } else {
                    drop(*piece, 0);
                    if (piece->appendVertex(copy))
                        any = true;
                    else
                        delete copy;
                }
                ++i;
                n += rounded(i) ? 2.0 : 1.0;
            }
            if (!any) continue;
            if (TqRsStreetVertex* copy = placed(i, upper)) {
                // The end of the street is the last vertex taken already.
                const int have = piece->numVerts();
                if ((have > 0 &&
                     tqcvstreet::coincide(plan(piece->getVertexAt(have - 1)->getVertex()),
                                          plan(copy->getVertex()))) ||
                    !take(*piece, copy))
                    delete copy;
            }
            if (held) piece->storeHeldEndPoints();
            made.push_back(std::move(piece));
        }
        return made;
    };
    bool refused = false;
    std::vector<std::unique_ptr<TqDbStreet>> made = cut(false, refused);
    if (refused) {
        // A corner of this street that cannot be made (an older build filed
        // it so) would cost its pieces vertices: they take what it holds.
        const UnmadeCorner::Kind why = unmadeCorner().kind;
        if (why == UnmadeCorner::kTight || why == UnmadeCorner::kFolded) made = cut(true, refused);
    }
    for (auto& piece : made) curves.append(piece.release());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStreet::getSplitCurves(const ZcGePoint3dArray& points,
                                             ZcDbVoidPtrArray& curves) const {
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

Zcad::ErrorStatus TqDbStreet::extend(double param) {
    auto axis = tqcvstreet::axisOf(*this);
    if (!axis) return Zcad::eOk;
    double start = 0.0, end = 0.0;
    axis->getStartParam(start);
    axis->getEndParam(end);
    Zcad::ErrorStatus es = axis->extend(param);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d to;
    if (param < start && axis->getStartPoint(to) == Zcad::eOk) es = extend(true, to);
    if (param > end && axis->getEndPoint(to) == Zcad::eOk) es = extend(false, to);
    return es;
}

Zcad::ErrorStatus TqDbStreet::extend(bool extendStart, const ZcGePoint3d& point) {
    if (!isWriteEnabled()) return Zcad::eOk;
    double t = 0.0;
    if (getParamAtPoint(point, t) != Zcad::eInvalidInput) return Zcad::eOk;
    const int drawn = numVerts();
    if (drawn < 2) return Zcad::eOk;
    const double tol = ZcGeContext::gTol.equalPoint();
    const ZcGePoint2d to = plan(point);
    // The point must carry the end leg on straight: the way round by the
    // end vertex is no longer than straight to the point.
    auto carriesOn = [&](const ZcGePoint2d& inner, const ZcGePoint2d& end) {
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
    if (!changed) return Zcad::eOk;
    const ZcDbObjectId self = objectId();
    for (int k = 1; k < getWidthNum(); ++k) {
        findIntersectionStart(self, k);
        findIntersectionEnd(self, k);
    }
    redrawVerges();
    return Zcad::eOk;
}
