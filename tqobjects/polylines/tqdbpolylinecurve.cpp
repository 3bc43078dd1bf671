// The curve protocol of the element polyline: most answers come from a host
// lightweight polyline built from the chain on every call; start and end,
// transformation, snaps and closest points come from the elements.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbspline.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

// A bulge belongs to the vertex its segment starts from, and 0 means a straight segment. A half
// circle has a bulge of size 1, as the host takes the tangent of a quarter of the included angle.
// Splines get 0 here as well as tangents, so in the host polyline a spline is the chord from its
// start to its end.
double bulgeOf(const TqRsPolyEntity* e) {
    if (e->type() != TqRsPolyEntity::kCurve) return 0.0;
    return tqplan::bulge(e->startPoint(), e->midPoint(), e->endPoint());
}

// A temporary host curve standing for one element in snaps and closest points.
std::unique_ptr<ZcDbCurve> hostCurveOf(const TqDbPolyline& pl, const TqRsPolyEntity* e) {
    // Each call builds a new curve that the caller owns. The result is null for an element type
    // without a case here, so callers test it before use.
    switch (e->type()) {
        case TqRsPolyEntity::kTangent:
            return std::make_unique<ZcDbLine>(e->startPoint(), e->endPoint());
        case TqRsPolyEntity::kCurve: {
            auto* c = static_cast<const TqRsPolyEntityCurve*>(e);
            // The circle is settled first because it is built from centre and radius, while the
            // arc below needs three points: the start, the second stored geometry point and the
            // end.
            if (c->isCircle())
                return std::make_unique<ZcDbCircle>(c->center(), tqutGetUcsNormal(), c->radius());
            auto arc = std::make_unique<ZcDbArc>();
            pl.getDbArc(*arc, c->startPoint(), c->geometrySet().pt[1], c->endPoint());
            return arc;
        }
        case TqRsPolyEntity::kSpline: {
            auto spline = std::make_unique<ZcDbSpline>();
            static_cast<const TqRsPolyEntitySpline*>(e)->fillHostSpline(*spline);
            return spline;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// List order need not be chain order, so the start is found by its links: the first listed element
// with no predecessor. An empty list, or a ring where each element has a predecessor, gives
// eNotApplicable and leaves point as the caller set it.
Zcad::ErrorStatus TqDbPolyline::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    for (const TqRsPolyEntity* e : m_elements)
        if (e->entityBefore() == 0) {
            point = e->startPoint();
            return Zcad::eOk;
        }
    return Zcad::eNotApplicable;
}

// Mirrors getStartPoint with the successor link: the first listed element whose entityAfter is 0
// supplies the point, and on failure point is left untouched.
Zcad::ErrorStatus TqDbPolyline::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    for (const TqRsPolyEntity* e : m_elements)
        if (e->entityAfter() == 0) {
            point = e->endPoint();
            return Zcad::eOk;
        }
    return Zcad::eNotApplicable;
}

// Turns the linked elements into host vertices by finding the first element and then following
// entityAfter. The out polyline must come in empty, because vertices are inserted at the fixed
// indexes 0 and 1 and the last one is later replaced. When no first element can be found it stays
// without vertices, and callers get the host's answers for that.
void TqDbPolyline::getAcPoly(ZcDbPolyline& out) const {
    assertReadEnabled();
    // Needs a value beforehand, since getStartPoint leaves its argument alone when it fails and
    // its status is not looked at here.
    ZcGePoint3d start(0, 0, 0);
    getStartPoint(start);
    ZcArray<int> ids;
    if (!idOfSegments(ids, start)) return;
    // Elements by identifier, the first in list order for each, built once.
    std::unordered_map<unsigned, const TqRsPolyEntity*> byId;
    byId.reserve(static_cast<std::size_t>(m_elements.length()) * 2);
    for (const TqRsPolyEntity* e : m_elements) byId.emplace(e->id(), e);
    // The chain's own first element when the point names it, else the first one named.
    const TqRsPolyEntity* current = nullptr;
    // Only the first element without a predecessor is considered. If its identifier is not among
    // ids, current stays null and the lookup below takes over.
    for (const TqRsPolyEntity* e : m_elements)
        if (e->entityBefore() == 0) {
            for (int id : ids)
                if (static_cast<unsigned>(id) == e->id()) current = e;
            break;
        }
    if (!current) {
        auto it = byId.find(static_cast<unsigned>(ids[0]));
        if (it == byId.end()) return;
        current = it->second;
    }
    // The first element gives two vertices: its start, which carries the bulge, and its end with
    // bulge 0, since no segment leaves it yet.
    out.addVertexAt(0, tqplan::xy(current->startPoint()), bulgeOf(current));
    out.addVertexAt(1, tqplan::xy(current->endPoint()), 0.0);
    // A ring of identifiers ends after as many steps as there are elements.
    for (int steps = 1; steps < m_elements.length(); ++steps) {
        // The walk goes by identifier, not list position. It stops at 0, which marks no successor,
        // and at an identifier that no element carries; the vertices gathered so far are kept.
        const unsigned after = current->entityAfter();
        if (after == 0) break;
        auto it = byId.find(after);
        if (it == byId.end()) break;
        current = it->second;
        // The provisional last vertex is replaced by the start of the next element, so that it can
        // carry that element's bulge. A line (0,0) to (10,0) followed by an arc from (10,0) to
        // (10,10) first gives two vertices; then e is 1, vertex 1 is put back at (10,0) with the
        // arc's bulge, and (10,10) becomes vertex 2. So n elements in the walk make n + 1
        // vertices. Should two elements not quite meet, the start of the later one wins.
        const unsigned e = out.numVerts() - 1;
        out.removeVertexAt(e);
        out.addVertexAt(e, tqplan::xy(current->startPoint()), bulgeOf(current));
        out.addVertexAt(e + 1, tqplan::xy(current->endPoint()), 0.0);
    }
}

// Expands to several statements ending in a return, so it has to be the whole body of a method.
// The name host is taken by the local polyline and must not be used for a parameter. Each use
// walks the chain afresh, so a loop that calls these methods pays for a full build each time, but
// no cached copy can go stale after an edit.
#define TQ_THROUGH_HOST(call) \
    ZcDbPolyline host;        \
    getAcPoly(host);          \
    return host.call;

// getAcPoly sets vertices and bulges but no closed flag, so the host answers here for a polyline
// on which that flag was not set.
bool TqDbPolyline::isClosed() const {
    TQ_THROUGH_HOST(isClosed())
}
bool TqDbPolyline::isPeriodic() const {TQ_THROUGH_HOST(isPeriodic())} Zcad::ErrorStatus
    TqDbPolyline::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
        TQ_THROUGH_HOST(getPlane(plane, planarity))} Zcad::ErrorStatus
    TqDbPolyline::getEndParam(double& param) const {
        // Parameters are those of the host polyline, one unit for each segment. Three chained
        // elements run from 0 to 3, and 1.5 lies within the second element.
        TQ_THROUGH_HOST(getEndParam(param))} Zcad::ErrorStatus
    TqDbPolyline::getPointAtParam(double param, ZcGePoint3d& point) const {
        TQ_THROUGH_HOST(getPointAtParam(param, point))} Zcad::ErrorStatus
    TqDbPolyline::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
        TQ_THROUGH_HOST(getParamAtPoint(point, param))} Zcad::ErrorStatus
    TqDbPolyline::getDistAtParam(double param, double& dist) const {
        // Lengths are measured along the host, where a spline counts by its chord: one from (0,0)
        // to (3,4) adds 5, whatever its points in between.
        TQ_THROUGH_HOST(getDistAtParam(param, dist))} Zcad::ErrorStatus
    TqDbPolyline::getParamAtDist(double dist, double& param) const {
        TQ_THROUGH_HOST(getParamAtDist(dist, param))} Zcad::ErrorStatus
    TqDbPolyline::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
        TQ_THROUGH_HOST(getDistAtPoint(point, dist))} Zcad::ErrorStatus
    TqDbPolyline::getPointAtDist(double dist, ZcGePoint3d& point) const {
        TQ_THROUGH_HOST(getPointAtDist(dist, point))} Zcad::ErrorStatus
    TqDbPolyline::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
        TQ_THROUGH_HOST(getFirstDeriv(param, deriv))} Zcad::ErrorStatus
    TqDbPolyline::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
        TQ_THROUGH_HOST(getFirstDeriv(point, deriv))} Zcad::ErrorStatus
    TqDbPolyline::getSecondDeriv(double param, ZcGeVector3d& deriv) const {
        TQ_THROUGH_HOST(getSecondDeriv(param, deriv))} Zcad::ErrorStatus
    TqDbPolyline::getSecondDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
        TQ_THROUGH_HOST(getSecondDeriv(point, deriv))} Zcad::ErrorStatus
    TqDbPolyline::getArea(double& area) const {TQ_THROUGH_HOST(getArea(area))} Zcad::ErrorStatus
    TqDbPolyline::getOrthoProjectedCurve(const ZcGePlane& plane, ZcDbCurve*& projected) const {
        // The projected curve is a new object independent of the local host, and the caller has to
        // free it.
        TQ_THROUGH_HOST(getOrthoProjectedCurve(plane, projected))} Zcad::ErrorStatus
    TqDbPolyline::getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                    ZcDbCurve*& projected) const {
        TQ_THROUGH_HOST(getProjectedCurve(plane, direction, projected))} Zcad::ErrorStatus
    TqDbPolyline::subGetGeomExtents(ZcDbExtents& extents) const {
        TQ_THROUGH_HOST(getGeomExtents(extents))} Zcad::ErrorStatus
    TqDbPolyline::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                   ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                   ZcGsMarker otherGsMarker) const {
        // Intersections are found on the host polyline, so a spline element takes part as its
        // chord, unlike in the snaps, which use a real spline.
        TQ_THROUGH_HOST(intersectWith(ent, intType, points, thisGsMarker,
                                      otherGsMarker))} Zcad::ErrorStatus
    TqDbPolyline::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                   const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                   ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
        TQ_THROUGH_HOST(intersectWith(ent, intType, projPlane, points, thisGsMarker,
                                      otherGsMarker))} Zcad::ErrorStatus
    TqDbPolyline::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                              ZcArray<ZcGsMarker>& markers) const {
        // The path is read against the host polyline, so its subentity indexes count host segments
        // in chain order, not places in m_elements.
        TQ_THROUGH_HOST(getGsMarkersAtSubentPath(subPath, markers))}
#undef TQ_THROUGH_HOST

// The edge is a new entity that the caller owns. It is null when the host has no such subentity,
// hence the test before the properties are copied.
ZcDbEntity* TqDbPolyline::subSubentPtr(const ZcDbFullSubentPath& id) const {
    ZcDbPolyline host;
    getAcPoly(host);
    // The edge carries this polyline's layer, colour and the rest, not the helper's.
    ZcDbEntity* edge = host.subentPtr(id);
    if (edge) edge->setPropertiesFrom(this);
    return edge;
}

Zcad::ErrorStatus TqDbPolyline::subGetEcs(ZcGeMatrix3d& retVal) const {
    ZcDbPolyline host;
    getAcPoly(host);
    return host.getEcs(retVal);
}

Zcad::ErrorStatus TqDbPolyline::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    ZcDbPolyline host;
    getAcPoly(host);
    // The array may already hold curves from the caller, so success is judged by growth. With 2
    // entries before and still 2 after, an eOk from the host is turned into eCannotOffset; a host
    // error is passed on as it is.
    const int before = curves.length();
    const Zcad::ErrorStatus es = host.getOffsetCurves(distance, curves);
    if (es == Zcad::eOk && curves.length() == before) return Zcad::eCannotOffset;
    return es;
}

Zcad::ErrorStatus TqDbPolyline::getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal,
                                                                double distance,
                                                                ZcDbVoidPtrArray& curves) const {
    ZcDbPolyline host;
    getAcPoly(host);
    // Same rule as in getOffsetCurves: an eOk that added no curve is reported as eCannotOffset,
    // whatever the array held before.
    const int before = curves.length();
    const Zcad::ErrorStatus es = host.getOffsetCurvesGivenPlaneNormal(normal, distance, curves);
    if (es == Zcad::eOk && curves.length() == before) return Zcad::eCannotOffset;
    return es;
}

// The host numbers its first vertex 0, so the constant agrees with getEndParam and no host needs
// to be built.
Zcad::ErrorStatus TqDbPolyline::getStartParam(double& param) const {
    assertReadEnabled();
    param = 0.0;
    return Zcad::eOk;
}

// Constant because the host is built from the plan coordinates of the elements alone, with bulges
// for the arcs.
bool TqDbPolyline::isPlanar() const {
    return true;
}

// The pointer is cleared before the refusal, so a caller that ignores the status does not go on
// with an old value.
Zcad::ErrorStatus TqDbPolyline::getSpline(ZcDbSpline*& spline) const {
    spline = nullptr;
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus TqDbPolyline::getSplitCurves(const ZcGeDoubleArray&, ZcDbVoidPtrArray&) const {
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPolyline::getSplitCurves(const ZcGePoint3dArray&, ZcDbVoidPtrArray&) const {
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPolyline::extend(double) {
    assertWriteEnabled();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPolyline::extend(bool, const ZcGePoint3d&) {
    assertWriteEnabled();
    return Zcad::eOk;
}

// Moves the stored data of each element in place, with no host polyline in between. A refusal
// comes before the first change, so a failed call leaves all elements as they were.
Zcad::ErrorStatus TqDbPolyline::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Arcs keep their shape only under a uniform scale, as the host's own
    // curves do; the stored radii and arc lengths follow it, so that a drawn
    // and a re-solved element stay the same size.
    const bool hasCurves = std::any_of(m_elements.begin(), m_elements.end(), [](const auto* e) {
        return e->type() == TqRsPolyEntity::kCurve;
    });
    // The test applies only when an arc or circle is present. A chain of tangents and splines
    // alone may be stretched unevenly, since moving their points is enough.
    if (hasCurves && !xform.isUniScaledOrtho()) return Zcad::eNotApplicable;
    const double scale = hasCurves ? xform.scale() : 1.0;
    for (TqRsPolyEntity* e : m_elements) {
        if (e->type() == TqRsPolyEntity::kTangent) {
            auto* t = static_cast<TqRsPolyEntityTangent*>(e);
            // The drawn set and the pass-through set move together. If only the first moved, an
            // end put back from its pass-through point by releaseSide would jump to where it was
            // before the transformation.
            for (auto* s : {&t->editGeometrySet(), &t->editPassThroughSet()}) {
                for (ZcGePoint3d& p : s->pt) p.transformBy(xform);
                s->vec.transformBy(xform);
            }
        } else if (e->type() == TqRsPolyEntity::kCurve) {
            auto* c = static_cast<TqRsPolyEntityCurve*>(e);
            // The third number is scaled as a length only under this constraint; under the others
            // it is left alone. With a scale of 2, a radius of 50 and a length of 30 become 100
            // and 60, while without this constraint only the radius changes.
            const bool lengthStored =
                c->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength;
            for (auto* s : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
                for (ZcGePoint3d& p : s->pt) p.transformBy(xform);
                s->vec.transformBy(xform);
                s->num[0] *= scale;
                if (lengthStored) s->num[2] *= scale;
            }
        } else if (e->type() == TqRsPolyEntity::kSpline) {
            auto* sp = static_cast<TqRsPolyEntitySpline*>(e);
            // The points make a round trip: they fill a host spline, which is transformed, and its
            // fit points are read back by the same index. A point that the host does not return
            // keeps its old value.
            ZcDbSpline host;
            sp->fillHostSpline(host);
            host.transformBy(xform);
            for (int i = 0; i < sp->numPoints(); ++i) {
                ZcGePoint3d p;
                if (host.getFitPointAt(i, p) == Zcad::eOk) sp->setPointAt(i, p);
            }
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPolyline::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                      ZcDbEntity*& ent) const {
    // Cleared first, so that ent is null on each failing path and is set only once the copy has
    // been transformed.
    ent = nullptr;
    auto* copy = static_cast<TqDbPolyline*>(clone());
    if (!copy) return Zcad::eNotApplicable;
    const Zcad::ErrorStatus es = copy->transformBy(xform);
    if (es != Zcad::eOk) {
        // The copy still belongs to this method when transformBy refuses, for instance for an
        // uneven scale with arcs present, so it is freed here. On success ownership passes to the
        // caller through ent.
        delete copy;
        return es;
    }
    ent = copy;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPolyline::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsMarker,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGePoint3d& lastPoint,
                                                  const ZcGeMatrix3d& viewXform,
                                                  ZcGePoint3dArray& points,
                                                  ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // Each element adds its snap points to the same arrays. The status of a single element is not
    // looked at, because a mode may not suit it, such as a centre snap on a line, and the others
    // must still be asked.
    for (const TqRsPolyEntity* e : m_elements)
        if (auto host = hostCurveOf(*this, e))
            host->getOsnapPoints(mode, gsMarker, pickPoint, lastPoint, viewXform, points, geomIds);
    return Zcad::eOk;
}

// Asks each element's own curve and keeps the nearest candidate, so a spline answers with its true
// shape and not with its chord. With no elements the result is the origin, with eOk.
Zcad::ErrorStatus TqDbPolyline::getClosestPointTo(const ZcGePoint3d& point, ZcGePoint3d& result,
                                                  bool extend) const {
    assertReadEnabled();
    bool have = false;
    ZcGePoint3d best(0, 0, 0);
    double bestDist = 0.0;
    for (const TqRsPolyEntity* e : m_elements) {
        auto host = hostCurveOf(*this, e);
        if (!host) continue;
        ZcGePoint3d candidate;
        const Zcad::ErrorStatus es = host->getClosestPointTo(point, candidate, extend);
        // One failing element ends the search with its error, and result is not written.
        if (es != Zcad::eOk) return es;
        // Distance is measured in plan, so a difference in height does not sway the choice. The
        // strict comparison keeps the earlier element on a tie: after a candidate 3 away, another
        // at 3 is passed over and one at 2.5 replaces it.
        const double d = tqplan::planDist(candidate, point);
        if (!have || d < bestDist) {
            have = true;
            best = candidate;
            bestDist = d;
        }
    }
    // The height is dropped, so the answer lies at z = 0 whatever the elements hold.
    result = ZcGePoint3d(best.x, best.y, 0.0);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPolyline::getClosestPointTo(const ZcGePoint3d& point,
                                                  const ZcGeVector3d& direction,
                                                  ZcGePoint3d& result, bool extend) const {
    assertReadEnabled();
    bool have = false;
    ZcGePoint3d best(0, 0, 0);
    double bestDist = 0.0;
    for (const TqRsPolyEntity* e : m_elements) {
        auto host = hostCurveOf(*this, e);
        if (!host) continue;
        // A full circle is asked through the overload without a direction, so direction has no
        // influence on its candidate. Arcs, tangents and splines are asked along it.
        const bool circle = e->type() == TqRsPolyEntity::kCurve &&
                            static_cast<const TqRsPolyEntityCurve*>(e)->isCircle();
        ZcGePoint3d candidate;
        const Zcad::ErrorStatus es =
            circle ? host->getClosestPointTo(point, candidate, extend)
                   : host->getClosestPointTo(point, direction, candidate, extend);
        if (es != Zcad::eOk) return es;
        // Candidates are still ranked by plan distance to the point, not by distance across
        // direction, with the same tie rule as in the other overload.
        const double d = tqplan::planDist(candidate, point);
        if (!have || d < bestDist) {
            have = true;
            best = candidate;
            bestDist = d;
        }
    }
    result = ZcGePoint3d(best.x, best.y, 0.0);
    return Zcad::eOk;
}
