#include "tqutilities/tqutcontours.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "zrx/ed.h"

Zcad::ErrorStatus tqutFindExtOfEntityUCS(ZcDbEntity* pEnt, ZcDbPolyline* poly, double dAngle,
                                         double dMarginX, double dMarginY) {
    if (!pEnt || !poly) return Zcad::eNullObjectPointer;
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGePoint3d origin;
    ZcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    double d = std::atan2(x.y, x.x) * 180 / M_PI;
    if (d < 0) d += 360;
    if (d > 180) d = std::fmod(d, 180.0);
    double a = dAngle;
    if (a > 180) a = std::fmod(a, 180.0);
    const double f = (z.z < 0 ? d - a : d + a) * M_PI / 180;

    // The extents of a copy turned into the frame, so the entity itself is untouched.
    std::unique_ptr<ZcDbEntity> copy(static_cast<ZcDbEntity*>(pEnt->clone()));
    if (!copy) return Zcad::eInvalidInput;
    const ZcGeMatrix3d back =
        ZcGeMatrix3d::rotation(-f, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin);
    Zcad::ErrorStatus es = copy->transformBy(back);
    if (es != Zcad::eOk) return es;
    ZcDbExtents ext;
    es = copy->getGeomExtents(ext);
    if (es != Zcad::eOk) return es;
    const double x0 = ext.minPoint().x - dMarginX, x1 = ext.maxPoint().x + dMarginX;
    const double y0 = ext.minPoint().y - dMarginY, y1 = ext.maxPoint().y + dMarginY;
    poly->reset(false, 0);
    const ZcGePoint2d corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (unsigned i = 0; i < 4; ++i) poly->addVertexAt(i, corners[i], 0, -1, -1);
    poly->setClosed(true);
    return poly->transformBy(ZcGeMatrix3d::rotation(f, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin));
}

namespace {

struct CloseContourLeg {
    ZcGePoint3d from, to;
};

// The first common point of two segments in plan (no extension).
std::optional<ZcGePoint3d> closeContourCrossing(const CloseContourLeg& a,
                                                const CloseContourLeg& b) {
    const double rx = a.to.x - a.from.x, ry = a.to.y - a.from.y;
    const double sx = b.to.x - b.from.x, sy = b.to.y - b.from.y;
    const double den = rx * sy - ry * sx;
    const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    if (!(scale > 0) || std::fabs(den) <= 1e-12 * scale) return std::nullopt;
    const double qx = b.from.x - a.from.x, qy = b.from.y - a.from.y;
    const double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
    const double eps = 1e-10;
    if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return std::nullopt;
    return ZcGePoint3d(a.from.x + t * rx, a.from.y + t * ry, a.from.z);
}

// How often the leg from `start` to `end` meets the polyline away from its
// own start, which always lies on the polyline.
int closeContourMeetings(ZcDbPolyline* poly, const ZcGePoint3d& start, const ZcGePoint3d& end) {
    if (start.isEqualTo(end)) return 0;
    ZcDbLine leg(start, end);
    ZcGePoint3dArray found;
    leg.intersectWith(poly, ZcDb::kOnBothOperands, found);
    std::vector<ZcGePoint3d> distinct;
    for (int i = 0; i < found.length(); ++i) {
        const ZcGePoint3d p(found[i].x, found[i].y, start.z);
        if (p.isEqualTo(start)) continue;
        bool seen = false;
        for (const ZcGePoint3d& q : distinct) seen = seen || q.isEqualTo(p);
        if (!seen) distinct.push_back(p);
    }
    return static_cast<int>(distinct.size());
}

bool closeContourPoint(ZcDbPolyline* poly, ZcGePoint3d& ptClose) {
    if (poly->isClosed()) return false;
    const unsigned n = poly->numVerts();
    if (n <= 2) return false;
    ZcGePoint3d s, s1, e, e1;
    poly->getPointAt(0, s);
    poly->getPointAt(1, s1);
    poly->getPointAt(n - 1, e);
    poly->getPointAt(n - 2, e1);
    if (s.isEqualTo(e)) return false;
    const double t = s.distanceTo(e) + 5;
    ZcGeVector3d u(s.x - s1.x, s.y - s1.y, 0), v(e.x - e1.x, e.y - e1.y, 0);
    if (u.length() <= 0 || v.length() <= 0) return false;
    u.normalize();
    v.normalize();
    auto ccw = [](const ZcGeVector3d& d) { return ZcGeVector3d(-d.y, d.x, 0); };
    const CloseContourLeg a1{s, s + ccw(u) * t}, a2{s, s - ccw(u) * t}, a3{s - u * t, s + u * t};
    const CloseContourLeg b1{e, e + ccw(v) * t}, b2{e, e - ccw(v) * t}, b3{e - v * t, e + v * t};
    // The pairs in the order tried. A leg always touches the polyline at its
    // own start; a closing path that meets it anywhere else would cross or
    // touch the outline, so a pair passes only when neither leg does.
    const std::pair<const CloseContourLeg*, const CloseContourLeg*> trials[] = {
        {&a1, &b1}, {&a1, &b2}, {&a2, &b1}, {&a2, &b2}, {&a3, &b1},
        {&a3, &b2}, {&a3, &b3}, {&b3, &a1}, {&b3, &a2}};
    for (const auto& [first, second] : trials) {
        const std::optional<ZcGePoint3d> x = closeContourCrossing(*first, *second);
        if (!x) continue;
        if (closeContourMeetings(poly, s, *x) > 0 || closeContourMeetings(poly, e, *x) > 0)
            continue;
        ptClose = *x;
        return true;
    }
    return false;
}

}  // namespace

bool tqutCloseContour(ZcDbPolyline* pPoly, ZcGePoint3d& ptClose) {
    if (!pPoly) return false;
    const bool found = closeContourPoint(pPoly, ptClose);
    pPoly->close();
    return found;
}
