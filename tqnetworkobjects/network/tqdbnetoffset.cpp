// Offset copies of a network and the plan operations its drawing, stations
// and nodes use: the offset of a polyline keeping one vertex per input
// vertex, arc splitting, the bulge through three points, projection onto
// the XY plane and the near-a-line test.
#include <cmath>
#include <memory>

#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/ge/zcgeline3d.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

// The host's offset of one segment: its ends and bulge.
struct NetOffsetSegment {
    ZcGePoint2d start;
    ZcGePoint2d end;
    double bulge = 0.0;
};

// Deletes every entity of a list of new host entities.
void netOffsetFree(ZcDbVoidPtrArray& entities) {
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    entities.removeAll();
}

ZcGePoint2d netOffsetPlan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The first host offset curve of the segment a → b with the bulge.
bool netOffsetSegment(const ZcGePoint2d& a, const ZcGePoint2d& b, double bulge, double offset,
                      NetOffsetSegment& result) {
    ZcDbPolyline one;
    one.addVertexAt(0, a, bulge, -1.0, -1.0, 0);
    one.addVertexAt(1, b, 0.0, -1.0, -1.0, 0);
    ZcDbVoidPtrArray curves;
    if (one.getOffsetCurves(offset, curves) != Zcad::eOk || curves.isEmpty()) {
        netOffsetFree(curves);
        return false;
    }
    const auto* curve = static_cast<const ZcDbCurve*>(static_cast<ZcDbEntity*>(curves[0]));
    ZcGePoint3d s, e;
    bool ok = curve->getStartPoint(s) == Zcad::eOk && curve->getEndPoint(e) == Zcad::eOk;
    result.start = netOffsetPlan(s);
    result.end = netOffsetPlan(e);
    result.bulge = 0.0;
    if (const ZcDbPolyline* piece = ZcDbPolyline::cast(curve))
        ok = ok && piece->getBulgeAt(0, result.bulge) == Zcad::eOk;
    netOffsetFree(curves);
    return ok;
}

// Of the crossings of the two-vertex polyline a (with its bulge) and the
// offset segment, both extended, the one nearest to `near`; the segment's
// start when they do not cross. False when the host fails or nothing is
// nearer than 1e12.
bool netOffsetCorner(const ZcGePoint2d& a0, double bulge, const ZcGePoint2d& a1,
                     const NetOffsetSegment& segment, const ZcGePoint2d& near,
                     ZcGePoint2d& corner) {
    ZcDbPolyline last, next;
    last.addVertexAt(0, a0, bulge, -1.0, -1.0, 0);
    last.addVertexAt(1, a1, 0.0, -1.0, -1.0, 0);
    next.addVertexAt(0, segment.start, segment.bulge, -1.0, -1.0, 0);
    next.addVertexAt(1, segment.end, 0.0, -1.0, -1.0, 0);
    ZcGePoint3dArray crossings;
    if (last.intersectWith(&next, ZcDb::kExtendBoth, crossings) != Zcad::eOk) return false;
    if (crossings.isEmpty()) crossings.append(ZcGePoint3d(segment.start.x, segment.start.y, 0.0));
    double best = 1e12;
    bool found = false;
    for (int i = 0; i < crossings.length(); ++i) {
        const ZcGePoint2d p = netOffsetPlan(crossings[i]);
        const double d = p.distanceTo(near);
        if (d < best) {
            best = d;
            corner = p;
            found = true;
        }
    }
    return found;
}

// The offset of a host lightweight polyline, one vertex per input vertex.
ZcDbPolyline* netOffsetPolyline(const ZcDbPolyline& input, double offset) {
    const int m = static_cast<int>(input.numVerts());
    if (m < 2) return nullptr;
    ZcGePoint2dArray points;
    ZcGeDoubleArray bulges;
    for (int i = 0; i < m; ++i) {
        ZcGePoint2d p;
        double b = 0.0;
        input.getPointAt(static_cast<unsigned>(i), p);
        input.getBulgeAt(static_cast<unsigned>(i), b);
        points.append(p);
        bulges.append(b);
    }
    const bool closed = input.isClosed();
    if (closed) {
        points.append(points[0]);
        bulges.append(0.0);
    }
    ZcGePoint2dArray r;
    ZcGeDoubleArray rb;
    NetOffsetSegment o;
    if (!netOffsetSegment(points[0], points[1], bulges[0], offset, o)) return nullptr;
    r.append(o.start);
    rb.append(o.bulge);
    r.append(o.end);
    rb.append(0.0);
    for (int i = 1; i + 1 < points.length(); ++i) {
        if (!netOffsetSegment(points[i], points[i + 1], bulges[i], offset, o)) return nullptr;
        const int last = r.length() - 1;
        ZcGePoint2d corner;
        if (!netOffsetCorner(r[last - 1], rb[last - 1], r[last], o, r[last], corner))
            return nullptr;
        r[last] = corner;
        rb[last] = o.bulge;
        r.append(o.end);
        rb.append(0.0);
    }
    if (closed) {
        // The closing segment again, to place the first vertex at its
        // crossing with the first segment; the repeated start goes.
        const int real = m - 1;
        if (!netOffsetSegment(points[real], points[0], bulges[real], offset, o)) return nullptr;
        ZcGePoint2d corner;
        if (!netOffsetCorner(r[0], rb[0], r[1], o, r[0], corner)) return nullptr;
        r[0] = corner;
        r.removeLast();
        rb.removeLast();
    }
    auto* result = new ZcDbPolyline;
    for (int i = 0; i < r.length(); ++i)
        result->addVertexAt(static_cast<unsigned>(i), r[i], rb[i], -1.0, -1.0, 0);
    result->setClosed(closed);
    result->setElevation(input.elevation());
    return result;
}

}  // namespace

ZcDbEntity* TqDbNet::tqobGetOffsetPoly(const ZcDbEntity* entity, double offset) const {
    if (!entity) return nullptr;
    if (entity->isA() == ZcDbPolyline::desc())
        return netOffsetPolyline(*static_cast<const ZcDbPolyline*>(entity), offset);
    if (const TqDb3dPolyline* source = TqDb3dPolyline::cast(entity)) {
        std::unique_ptr<ZcDbPolyline> plan(netOffsetPolyline(*source->polyline(), offset));
        if (!plan) return nullptr;
        std::unique_ptr<ZcRxObject> made(source->clone());
        TqDb3dPolyline* copy = TqDb3dPolyline::cast(made.get());
        if (!copy) return nullptr;
        copy->setPolyline(plan.get());
        made.release();
        return copy;
    }
    return nullptr;
}

Zcad::ErrorStatus TqDbNet::getOffsetCurves(double offset, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    if (std::fabs(offset) < 1e-10) return Zcad::eOk;
    std::unique_ptr<ZcDbEntity> made(tqobGetOffsetPoly(&m_plan, offset));
    const ZcDbPolyline* plan = ZcDbPolyline::cast(made.get());
    if (!plan || plan->numVerts() != m_plan.numVerts()) return Zcad::eInvalidInput;
    auto copy = std::make_unique<TqDbNet>();
    if (Zcad::ErrorStatus es = copy->copyFrom(this); es != Zcad::eOk) return es;
    // The copy comes through the network's filing; a copy that did not
    // carry every vertex is no offset of this network and is not handed out.
    if (copy->numVerts() != numVerts()) return Zcad::eInvalidInput;
    for (unsigned i = 0; i < plan->numVerts(); ++i) {
        ZcGePoint2d p;
        plan->getPointAt(i, p);
        copy->setPointAt(static_cast<int>(i), ZcGePoint3d(p.x, p.y, 0.0));
    }
    curves.append(copy.release());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbNet::getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d&, double offset,
                                                           ZcDbVoidPtrArray& curves) const {
    return getOffsetCurves(offset, curves);
}

void TqDbNet::tqobSplitArc(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, double& firstBulge,
                           double& secondBulge) const {
    const double t = arc.paramOf(point);
    const double start = arc.startAng();
    const double end = arc.endAng();
    auto at = [&](double param) {
        const ZcGePoint2d p = arc.evalPoint(param);
        return ZcGePoint3d(p.x, p.y, 0.0);
    };
    const ZcGePoint3d split(point.x, point.y, 0.0);
    // Halfway between the arc's start and the split point: an arc need not
    // start at parameter 0.
    tqobGetBulgeFrom3Point(at(start), at(start + (t - start) / 2.0), split, firstBulge);
    tqobGetBulgeFrom3Point(split, at(t + std::fabs(end - t) / 2.0), at(end), secondBulge);
}

void TqDbNet::tqobGetBulgeFrom3Point(const ZcGePoint3d& first, const ZcGePoint3d& second,
                                     const ZcGePoint3d& third, double& bulge) const {
    bulge = 0.0;
    // Three points on a line (or two equal) make no arc.
    const ZcGeVector3d u = second - first, v = third - first;
    const ZcGeVector3d normal = u.crossProduct(v);
    if (normal.length() <= 1e-12 * std::fmax(1.0, u.length() * v.length())) return;
    const ZcGeCircArc3d arc(first, second, third);
    const double quarter = (arc.endAng() - arc.startAng()) / 4.0;
    bulge = std::fabs(std::tan(quarter)) * (arc.normal().z >= 0 ? 1.0 : -1.0);
}

void TqDbNet::projection(const ZcArray<ZcDbEntity*>& entities,
                         ZcArray<ZcDbEntity*>& projected) const {
    projected.removeAll();
    // Along Z onto the XY plane: z becomes 0.
    ZcGeMatrix3d flatten;
    flatten(2, 2) = 0.0;
    for (int i = 0; i < entities.length(); ++i) {
        if (!entities[i]) continue;
        ZcDbEntity* copy = ZcDbEntity::cast(entities[i]->clone());
        if (!copy) continue;
        copy->transformBy(flatten);
        projected.append(copy);
        if (ZcDbPolyline* polyline = ZcDbPolyline::cast(copy)) {
            polyline->setElevation(0.0);
        } else if (ZcDbCircle* circle = ZcDbCircle::cast(copy)) {
            ZcGePoint3d centre = circle->center();
            centre.z = 0.0;
            circle->setCenter(centre);
        } else if (ZcDbHatch* hatch = ZcDbHatch::cast(copy)) {
            hatch->setElevation(0.0);
        }
    }
}

int TqDbNet::isPointOnLine(const ZcGePoint2d& a, const ZcGePoint2d& b,
                           const ZcGePoint2d& point) const {
    const ZcGeLine3d line(ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0));
    const ZcGePoint3d foot = line.closestPointTo(ZcGePoint3d(point.x, point.y, 0.0));
    return ZcGePoint2d(foot.x, foot.y).distanceTo(point) < 3.0 ? 1 : 0;
}
