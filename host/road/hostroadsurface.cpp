/*
 * Reads a drawing's surface triangles and cuts plan segments against them to give the surface's
 * section. Reading turns each triangle counter-clockwise and stores its plan box, and the cutting
 * relies on both. A segment is clipped by each triangle near it to a stretch of its parameter,
 * with elevations from the triangle's plane at both ends. The stretches are then sorted and joined
 * into pieces, a new one starting at each gap. Reading has to come first, as without triangles a
 * segment gives no pieces.
 */
#include "hostroadsurface.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "zrx/db.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// The layer SURFACE puts its triangles on.
constexpr const wchar_t* kTriangleLayer = L"Треугольники";

// Twice the signed area of o, a, b: positive where b lies left of the line from o to a, zero on
// it. For (0,0), (1,0), (0,1) it is 1.
double cross(const ZcGePoint2d& o, const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

// The old triangles go first, so a failed read leaves the surface empty rather than stale.
bool RoadSurface::read(ZcDbDatabase* db, std::wstring& error) {
    m_triangles.clear();
    ZcDbBlockTableRecord* space = nullptr;
    if (!db || zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) {
        error = L"the drawing's model space does not open";
        return false;
    }
    // The ids are taken as a copy, so that the space can be closed before its entities are opened.
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<ZcDb3dPolyline> pl(id, ZcDb::kForRead);
        if (pl.openStatus() != Zcad::eOk || !pl->isClosed()) continue;
        const wchar_t* layer = pl->layer();
        if (!layer || std::wcscmp(layer, kTriangleLayer) != 0) continue;
        ZcGePoint3dArray points;
        pl->getShapePoints(points);
        if (points.length() != 3) continue;
        Triangle t;
        for (int i = 0; i < 3; ++i) t.p[i] = points[i];
        // Counter-clockwise in plan, so that inside is to the left of each edge.
        const ZcGePoint2d a(t.p[0].x, t.p[0].y), b(t.p[1].x, t.p[1].y), c(t.p[2].x, t.p[2].y);
        const double area = cross(a, b, c);
        // A triangle with no area in plan, such as a vertical one, has no single elevation over a
        // point, and along divides by this area.
        if (std::abs(area) < 1e-12) continue;
        // Swapping two corners turns the order round and keeps the same plane.
        if (area < 0) std::swap(t.p[1], t.p[2]);
        t.minX = std::min({t.p[0].x, t.p[1].x, t.p[2].x});
        t.maxX = std::max({t.p[0].x, t.p[1].x, t.p[2].x});
        t.minY = std::min({t.p[0].y, t.p[1].y, t.p[2].y});
        t.maxY = std::max({t.p[0].y, t.p[1].y, t.p[2].y});
        m_triangles.push_back(t);
    }
    if (m_triangles.empty()) {
        error = L"the drawing has no surface: run SURFACE with a points file first";
        return false;
    }
    return true;
}

std::vector<std::vector<RoadSurface::LinePoint>> RoadSurface::along(const ZcGePoint2d& a,
                                                                    const ZcGePoint2d& b) const {
    struct Cover {
        double t0, t1, z0, z1;
    };
    std::vector<Cover> covers;
    const double length = a.distanceTo(b);
    // Written as a negation so that a NaN length is turned away too; the tolerance below divides
    // by it.
    if (!(length > 0)) return {};
    // A millimetre along the segment.
    const double tolerance = 0.001 / length;
    const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    for (const Triangle& tri : m_triangles) {
        // Boxes that do not meet cannot cross, which spares most of the work on a large surface.
        if (tri.maxX < minX || tri.minX > maxX || tri.maxY < minY || tri.minY > maxY) continue;
        // The segment clipped by the three edges' inner half-planes.
        double t0 = 0.0, t1 = 1.0;
        bool empty = false;
        for (int e = 0; e < 3 && !empty; ++e) {
            const ZcGePoint2d p(tri.p[e].x, tri.p[e].y);
            const ZcGePoint2d q(tri.p[(e + 1) % 3].x, tri.p[(e + 1) % 3].y);
            // The signs tell on which side of the edge each end lies; zero, on the edge itself,
            // counts as inside.
            const double fa = cross(p, q, a), fb = cross(p, q, b);
            if (fa < 0 && fb < 0) {
                empty = true;
            } else if (fa < 0) {
                // The segment comes in over this edge. With fa = -2 and fb = 6 it crosses at -2 /
                // -8 = 0.25, and the latest entry counts.
                t0 = std::max(t0, fa / (fa - fb));
            } else if (fb < 0) {
                // The segment goes out here: fa = 6 and fb = -2 give 6 / 8 = 0.75, and the
                // earliest exit counts.
                t1 = std::min(t1, fa / (fa - fb));
            }
        }
        // Also drops a segment that passes the triangle by, where t0 ends up beyond t1, and one
        // that just touches a corner.
        if (empty || t1 - t0 < tolerance) continue;
        // The triangle's plane over a plan point.
        auto z = [&](double t) {
            const ZcGePoint2d x = a + (b - a) * t;
            const ZcGePoint2d p0(tri.p[0].x, tri.p[0].y), p1(tri.p[1].x, tri.p[1].y),
                p2(tri.p[2].x, tri.p[2].y);
            const double area = cross(p0, p1, p2);
            // Each weight is the share of the area opposite its corner, 1 at that corner and 0 on
            // the far edge; the third is what remains to 1.
            const double w0 = cross(x, p1, p2) / area, w1 = cross(p0, x, p2) / area;
            return w0 * tri.p[0].z + w1 * tri.p[1].z + (1.0 - w0 - w1) * tri.p[2].z;
        };
        covers.push_back({t0, t1, z(t0), z(t1)});
    }
    std::sort(covers.begin(), covers.end(),
              [](const Cover& l, const Cover& r) { return l.t0 < r.t0; });
    std::vector<std::vector<LinePoint>> pieces;
    // Below any parameter; the first piece is opened by the empty check.
    double reach = -1.0;
    for (const Cover& c : covers) {
        // After a stretch 0 to 0.4, one from 0.4 continues the piece, while one from 0.6 starts
        // another.
        if (pieces.empty() || c.t0 > reach + tolerance) pieces.emplace_back();
        pieces.back().push_back({c.t0, c.z0});
        pieces.back().push_back({c.t1, c.z1});
        // The larger is kept because a stretch that starts later may end sooner.
        reach = std::max(reach, c.t1);
    }
    for (std::vector<LinePoint>& piece : pieces) {
        // Stretches may overlap, so their ends need not have been added in order.
        std::sort(piece.begin(), piece.end(),
                  [](const LinePoint& l, const LinePoint& r) { return l.t < r.t; });
        std::vector<LinePoint> kept;
        // Neighbouring triangles both give the point on their shared edge: 0, 0.4, 0.4, 1 becomes
        // 0, 0.4, 1.
        for (const LinePoint& p : piece)
            if (kept.empty() || p.t - kept.back().t >= tolerance) kept.push_back(p);
        piece = std::move(kept);
    }
    return pieces;
}

}  // namespace dozuv::road
