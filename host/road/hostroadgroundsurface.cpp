#include "hostroadgroundsurface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "tqmathematics/tqgeboxtree.h"
#include "wincore/cstring.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// A cut lying off the surface's edge by less than this (metres) runs along
// it: the surface's edge and a sample line at the same station come from
// the alignment along two paths of arithmetic, which leave them apart by
// far less, and a micrometre is nothing the earthworks could tell.
constexpr double kOnSurfaceEdge = 1e-6;

// A leaf of the box tree holds at most this many triangles.
constexpr int kTreeLeafTriangles = 8;

// How far from a segment's line, as a part of the segment's length and the
// widest triangle, a triangle whose corners all lie on one side of it may
// be and still give an answer. The crossings' arithmetic errs by some
// 1e-15 of those lengths, so a triangle farther than 1e-9 of them has no
// edge whose computed crossing falls on both the segment and the edge. A
// cover needs the cut inside the triangle within its error, which for the
// sharpest corner the drawing keeps (two sides a micrometre apart over
// hundreds of metres) still stays below 1e-12 of them: 1e-4 leaves room.
constexpr double kCrossingReach = 1e-9;
constexpr double kCoverReach = 1e-4;

// A stretch of a cut that one triangle, or one side of a triangle, covers:
// from and to as fractions of the cut, with the surface's elevation at
// each end.
struct SurfaceCover {
    double from = 0, to = 0;
    double zFrom = 0, zTo = 0;
};

// Twice the triangle's area in plan, positive when its corners turn
// counter-clockwise.
double groundTwiceArea(const SurfaceTriangle& t) {
    return (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y);
}

// The weights of the corners a and b at the point (c's is what is left of 1).
void groundWeights(const SurfaceTriangle& t, const ZcGePoint2d& p, double& u, double& v) {
    const double d = groundTwiceArea(t);
    u = ((t.b.x - p.x) * (t.c.y - p.y) - (t.c.x - p.x) * (t.b.y - p.y)) / d;
    v = ((t.c.x - p.x) * (t.a.y - p.y) - (t.a.x - p.x) * (t.c.y - p.y)) / d;
}

// The elevation of the triangle's plane over the point.
double groundPlaneAt(const SurfaceTriangle& t, const ZcGePoint2d& p) {
    double u = 0, v = 0;
    groundWeights(t, p, u, v);
    return u * t.a.z + v * t.b.z + (1.0 - u - v) * t.c.z;
}

// The margin elevationAt grants around the triangle's extent.
double groundPointMargin(const SurfaceTriangle& t) {
    return 1e-6 * (1.0 + t.east - t.west + t.north - t.south);
}

// The elevation of the triangle's plane at the point when the point lies
// in it (on its edges included).
bool groundElevationIn(const SurfaceTriangle& t, const ZcGePoint2d& p, double& elevation) {
    constexpr double kOnEdge = 1e-9;
    const double margin = groundPointMargin(t);
    if (p.x < t.west - margin || p.x > t.east + margin || p.y < t.south - margin ||
        p.y > t.north + margin)
        return false;
    double u = 0, v = 0;
    groundWeights(t, p, u, v);
    const double w = 1.0 - u - v;
    if (u < -kOnEdge || v < -kOnEdge || w < -kOnEdge) return false;
    elevation = u * t.a.z + v * t.b.z + w * t.c.z;
    return true;
}

// A segment's plan extent.
struct GroundBox {
    double west = 0, east = 0, south = 0, north = 0;
};

GroundBox groundSegmentBox(const ZcGePoint2d& from, const ZcGePoint2d& to, double widen) {
    return {std::min(from.x, to.x) - widen, std::max(from.x, to.x) + widen,
            std::min(from.y, to.y) - widen, std::max(from.y, to.y) + widen};
}

// Where the segment crosses the triangle's edges (strictly inside the
// segment), added to `found`.
void groundEdgeCrossingsOf(const SurfaceTriangle& t, const ZcGePoint2d& from, const GroundBox& box,
                           double dx, double dy, std::vector<double>& found) {
    if (t.east < box.west || t.west > box.east || t.north < box.south || t.south > box.north)
        return;
    const ZcGePoint3d* corners[] = {&t.a, &t.b, &t.c};
    for (int k = 0; k < 3; ++k) {
        const ZcGePoint3d& p = *corners[k];
        const ZcGePoint3d& q = *corners[(k + 1) % 3];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double denominator = dx * ey - dy * ex;
        if (std::abs(denominator) < 1e-15) continue;
        const double s = ((p.x - from.x) * ey - (p.y - from.y) * ex) / denominator;
        const double r = ((p.x - from.x) * dy - (p.y - from.y) * dx) / denominator;
        if (s > 1e-12 && s < 1.0 - 1e-12 && r >= -1e-12 && r <= 1.0 + 1e-12) found.push_back(s);
    }
}

// The crossings in increasing order, those nearer than 1e-9 as one.
std::vector<double> groundSortedCrossings(std::vector<double> found) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                            [](double a, double b) { return std::abs(a - b) < 1e-9; }),
                found.end());
    return found;
}

// Where the triangle covers the cut from `from` by `d` (clipped to 0..1);
// false when it covers none of it.
bool triangleCoverOfCut(const SurfaceTriangle& t, const ZcGePoint2d& from, const ZcGeVector2d& d,
                        SurfaceCover& cover) {
    double t0 = 0.0, t1 = 1.0;
    const ZcGePoint3d* corners[] = {&t.a, &t.b, &t.c};
    const double turn = groundTwiceArea(t) > 0 ? 1.0 : -1.0;
    for (int k = 0; k < 3; ++k) {
        const ZcGePoint3d& p = *corners[k];
        const ZcGePoint3d& q = *corners[(k + 1) % 3];
        // The fractions f with inward . (from + f d - p) >= 0.
        const double ix = -(q.y - p.y) * turn, iy = (q.x - p.x) * turn;
        const double rate = ix * d.x + iy * d.y;
        const double at = ix * (from.x - p.x) + iy * (from.y - p.y);
        if (rate == 0.0) {
            if (at < 0.0) return false;
        } else if (rate > 0.0) {
            t0 = std::max(t0, -at / rate);
        } else {
            t1 = std::min(t1, -at / rate);
        }
        if (t0 > t1) return false;
    }
    cover.from = t0;
    cover.to = t1;
    cover.zFrom = groundPlaneAt(t, from + d * t0);
    cover.zTo = groundPlaneAt(t, from + d * t1);
    return true;
}

// Where the side from p to q runs along the cut, both its ends nearer it
// than kOnSurfaceEdge (clipped to 0..1, elevations along the side); false
// when it does not, or only at a point.
bool sideCoverOfCut(const ZcGePoint3d& p, const ZcGePoint3d& q, const ZcGePoint2d& from,
                    const ZcGeVector2d& d, double length, SurfaceCover& cover) {
    auto across = [&](const ZcGePoint3d& v) {
        return std::abs(d.x * (v.y - from.y) - d.y * (v.x - from.x)) / length;
    };
    if (across(p) > kOnSurfaceEdge || across(q) > kOnSurfaceEdge) return false;
    const double lengthSquared = length * length;
    double fp = (d.x * (p.x - from.x) + d.y * (p.y - from.y)) / lengthSquared;
    double fq = (d.x * (q.x - from.x) + d.y * (q.y - from.y)) / lengthSquared;
    double zp = p.z, zq = q.z;
    if (fp > fq) {
        std::swap(fp, fq);
        std::swap(zp, zq);
    }
    if (!(fq > fp)) return false;
    const double f0 = std::max(fp, 0.0), f1 = std::min(fq, 1.0);
    if (f0 >= f1) return false;
    cover.from = f0;
    cover.to = f1;
    cover.zFrom = zp + (zq - zp) * (f0 - fp) / (fq - fp);
    cover.zTo = zp + (zq - zp) * (f1 - fp) / (fq - fp);
    return true;
}

// What the triangle covers of the cut, and where a side of it runs along
// the cut: a cut along the surface's edge, a hair outside, is covered by
// the edge itself, corner to corner.
void groundCoversOf(const SurfaceTriangle& t, const ZcGePoint2d& from, const ZcGeVector2d& d,
                    double length, const GroundBox& box, std::vector<SurfaceCover>& covers) {
    if (t.east < box.west || t.west > box.east || t.north < box.south || t.south > box.north)
        return;
    SurfaceCover cover;
    // A triangle flatter than the tolerance has no plane to speak of: its
    // sides still count.
    const double twice = std::abs(groundTwiceArea(t));
    const double longest = std::max({std::hypot(t.b.x - t.a.x, t.b.y - t.a.y),
                                     std::hypot(t.c.x - t.b.x, t.c.y - t.b.y),
                                     std::hypot(t.a.x - t.c.x, t.a.y - t.c.y)});
    if (twice > kOnSurfaceEdge * longest && triangleCoverOfCut(t, from, d, cover))
        covers.push_back(cover);
    const ZcGePoint3d* corners[] = {&t.a, &t.b, &t.c};
    for (int k = 0; k < 3; ++k)
        if (sideCoverOfCut(*corners[k], *corners[(k + 1) % 3], from, d, length, cover))
            covers.push_back(cover);
}

// The pieces the covers (in the surface's order) make of the cut.
std::vector<std::vector<SurfaceCutPoint>> groundPiecesOf(std::vector<SurfaceCover> covers,
                                                         const ZcGePoint2d& from,
                                                         const ZcGeVector2d& d, double length) {
    std::vector<std::vector<SurfaceCutPoint>> pieces;
    std::sort(covers.begin(), covers.end(),
              [](const SurfaceCover& a, const SurfaceCover& b) { return a.from < b.from; });
    // Ends nearer than a micrometre are one point.
    const double same = kOnSurfaceEdge / length;
    for (std::size_t i = 0; i < covers.size();) {
        // The covers that overlap or touch one after another make a piece.
        double reach = covers[i].to;
        std::size_t j = i + 1;
        while (j < covers.size() && covers[j].from <= reach + same)
            reach = std::max(reach, covers[j++].to);
        std::vector<std::pair<double, double>> ends;
        for (std::size_t k = i; k < j; ++k) {
            ends.emplace_back(covers[k].from, covers[k].zFrom);
            ends.emplace_back(covers[k].to, covers[k].zTo);
        }
        std::sort(ends.begin(), ends.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<SurfaceCutPoint> piece;
        for (const auto& [at, z] : ends) {
            if (!piece.empty() && at - piece.back().at <= same) continue;
            const ZcGePoint2d p = from + d * at;
            piece.push_back({at, ZcGePoint3d(p.x, p.y, z)});
        }
        if (piece.size() >= 2) pieces.push_back(std::move(piece));
        i = j;
    }
    return pieces;
}

bool groundFinite(const ZcGePoint2d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Whether the points (x, y pairs) all lie beyond `reach` on one side of the
// line through `from` along `d` (`scaled`: reach times the length of d).
template <class Points>
bool groundAllBeyond(const Points& points, const ZcGePoint2d& from, const ZcGeVector2d& d,
                     double scaled) {
    bool left = true, right = true;
    for (const auto& [x, y] : points) {
        const double side = d.x * (y - from.y) - d.y * (x - from.x);
        left = left && side > scaled;
        right = right && side < -scaled;
    }
    return left || right;
}

// The kept surfaces: by drawing (its serial, which no later drawing takes
// again) and layer (in upper case), with the change stamp they were built at.
struct KeptGroundSurface {
    std::uint32_t serial = 0;
    std::wstring layer;
    std::uint64_t stamp = 0;
    std::shared_ptr<const GroundSurface> surface;
};

// A few drawings' surfaces are kept at most: the ground and a corridor's
// top or two of the drawing worked on.
constexpr std::size_t kKeptGroundSurfaces = 4;

std::vector<KeptGroundSurface>& keptGroundSurfaces() {
    static std::vector<KeptGroundSurface> kept;
    return kept;
}

}  // namespace

GroundSurface::GroundSurface(ZcDbDatabase* db, const std::wstring& layer) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return;
    ZcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Zcad::eOk || !raw) return;
    std::unique_ptr<ZcDbBlockTableRecordIterator> it(raw);
    // Whether each layer met is the one named, asked once per layer rather
    // than by name for every entity.
    std::unordered_map<ZcDbObjectId, bool> named;
    for (; !it->done(); it->step()) {
        ZcDbEntity* entity = nullptr;
        if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) {
            // A 3D polyline open for write elsewhere may be a triangle once
            // it closes (and a corridor open for write while the corridors
            // module asks for sections is none).
            ZcDbObjectId id;
            if (it->getEntityId(id) != Zcad::eOk || !id.objectClass() ||
                id.objectClass()->isDerivedFrom(ZcDb3dPolyline::desc()))
                m_whole = false;
            continue;
        }
        const ZcDb3dPolyline* pl = ZcDb3dPolyline::cast(entity);
        bool onLayer = false;
        if (pl && pl->isClosed()) {
            auto [at, added] = named.try_emplace(entity->layerId(), false);
            if (added) at->second = CString(entity->layer()).CompareNoCase(layer.c_str()) == 0;
            onLayer = at->second;
        }
        if (onLayer) {
            ZcGePoint3dArray points;
            pl->getShapePoints(points);
            if (points.length() == 3) add(points[0], points[1], points[2]);
        }
        entity->close();
    }
    buildTree();
}

GroundSurface::GroundSurface(const std::vector<ZcGePoint3d>& corners) {
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        add(corners[i], corners[i + 1], corners[i + 2]);
    buildTree();
}

GroundSurface::~GroundSurface() = default;

void GroundSurface::add(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
    SurfaceTriangle t{a, b, c};
    t.west = std::min({t.a.x, t.b.x, t.c.x});
    t.east = std::max({t.a.x, t.b.x, t.c.x});
    t.south = std::min({t.a.y, t.b.y, t.c.y});
    t.north = std::max({t.a.y, t.b.y, t.c.y});
    // A triangle without area has no plane.
    if (std::abs(groundTwiceArea(t)) > 1e-12) m_triangles.push_back(t);
}

void GroundSurface::buildTree() {
    m_tree.reset();
    m_widest = m_pointMargin = 0;
    for (const SurfaceTriangle& t : m_triangles) {
        // A corner at infinity has no place in a tree: such a surface is
        // only ever scanned.
        if (!std::isfinite(t.west) || !std::isfinite(t.east) || !std::isfinite(t.south) ||
            !std::isfinite(t.north))
            return;
        m_widest = std::max(m_widest, t.east - t.west + t.north - t.south);
        m_pointMargin = std::max(m_pointMargin, groundPointMargin(t));
    }
    std::vector<TqGeBoxTree::Box> boxes;
    boxes.reserve(m_triangles.size());
    for (const SurfaceTriangle& t : m_triangles)
        boxes.push_back({t.west, t.south, t.east, t.north});
    m_tree = std::make_unique<TqGeBoxTree>(std::move(boxes), kTreeLeafTriangles);
}

std::vector<int> GroundSurface::candidates(double west, double east, double south, double north,
                                           double slack, const ZcGePoint2d& from,
                                           const ZcGeVector2d* along, double reach) const {
    // Written as the queries test a triangle's extent, so that whatever
    // passes their test passes this one for the boxes around it.
    auto meets = [&](double w, double e, double s, double n) {
        return !(east < w - slack || west > e + slack || north < s - slack || south > n + slack);
    };
    const double scaled = along ? reach * along->length() : 0.0;
    auto boxMeets = [&](const TqGeBoxTree::Box& b) {
        if (!meets(b.minX, b.maxX, b.minY, b.maxY)) return false;
        if (!along) return true;
        const std::pair<double, double> corners[] = {
            {b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}};
        return !groundAllBeyond(corners, from, *along, scaled);
    };
    auto triangleMeets = [&](int i) {
        const SurfaceTriangle& t = m_triangles[static_cast<std::size_t>(i)];
        if (!meets(t.west, t.east, t.south, t.north)) return false;
        if (!along) return true;
        const std::pair<double, double> corners[] = {
            {t.a.x, t.a.y}, {t.b.x, t.b.y}, {t.c.x, t.c.y}};
        return !groundAllBeyond(corners, from, *along, scaled);
    };
    return m_tree->itemsWhere(boxMeets, triangleMeets);
}

bool GroundSurface::elevationAt(const ZcGePoint2d& p, double& elevation) const {
    if (!m_tree || !groundFinite(p)) return scanElevationAt(p, elevation);
    // The first triangle of the drawing's order that holds the point, as
    // the scan finds it.
    for (int i : candidates(p.x, p.x, p.y, p.y, m_pointMargin, p, nullptr, 0.0))
        if (groundElevationIn(m_triangles[i], p, elevation)) return true;
    return false;
}

bool GroundSurface::scanElevationAt(const ZcGePoint2d& p, double& elevation) const {
    for (const SurfaceTriangle& t : m_triangles)
        if (groundElevationIn(t, p, elevation)) return true;
    return false;
}

std::vector<double> GroundSurface::edgeCrossings(const ZcGePoint2d& from,
                                                 const ZcGePoint2d& to) const {
    if (!m_tree || !groundFinite(from) || !groundFinite(to)) return scanEdgeCrossings(from, to);
    const GroundBox box = groundSegmentBox(from, to, 0.0);
    const ZcGeVector2d d = to - from;
    const double length = d.length();
    const double reach = kCrossingReach * (1.0 + length + m_widest);
    std::vector<double> found;
    for (int i : candidates(box.west, box.east, box.south, box.north, 0.0, from,
                            length > 0 ? &d : nullptr, reach))
        groundEdgeCrossingsOf(m_triangles[i], from, box, d.x, d.y, found);
    return groundSortedCrossings(std::move(found));
}

std::vector<double> GroundSurface::scanEdgeCrossings(const ZcGePoint2d& from,
                                                     const ZcGePoint2d& to) const {
    const GroundBox box = groundSegmentBox(from, to, 0.0);
    const double dx = to.x - from.x, dy = to.y - from.y;
    std::vector<double> found;
    for (const SurfaceTriangle& t : m_triangles) groundEdgeCrossingsOf(t, from, box, dx, dy, found);
    return groundSortedCrossings(std::move(found));
}

std::vector<std::vector<SurfaceCutPoint>> GroundSurface::coveredPieces(
    const ZcGePoint2d& from, const ZcGePoint2d& to) const {
    if (!m_tree || !groundFinite(from) || !groundFinite(to)) return scanCoveredPieces(from, to);
    const ZcGeVector2d d = to - from;
    const double length = d.length();
    if (!(length > 0)) return {};
    const GroundBox box = groundSegmentBox(from, to, kOnSurfaceEdge);
    const double reach = kOnSurfaceEdge + kCoverReach * (1.0 + length + m_widest);
    // The covers in the surface's order, as the scan gathers them: where
    // two start together the sort keeps them so.
    std::vector<SurfaceCover> covers;
    for (int i : candidates(box.west, box.east, box.south, box.north, 0.0, from, &d, reach))
        groundCoversOf(m_triangles[i], from, d, length, box, covers);
    return groundPiecesOf(std::move(covers), from, d, length);
}

std::vector<std::vector<SurfaceCutPoint>> GroundSurface::scanCoveredPieces(
    const ZcGePoint2d& from, const ZcGePoint2d& to) const {
    const ZcGeVector2d d = to - from;
    const double length = d.length();
    if (!(length > 0)) return {};
    const GroundBox box = groundSegmentBox(from, to, kOnSurfaceEdge);
    std::vector<SurfaceCover> covers;
    for (const SurfaceTriangle& t : m_triangles) groundCoversOf(t, from, d, length, box, covers);
    return groundPiecesOf(std::move(covers), from, d, length);
}

std::shared_ptr<const GroundSurface> GroundSurface::kept(ZcDbDatabase* db,
                                                         const std::wstring& layer) {
    std::vector<KeptGroundSurface>& kept = keptGroundSurfaces();
    // A closed drawing's surfaces go.
    std::erase_if(kept,
                  [](const KeptGroundSurface& k) { return !ZcDbDatabase::bySerial(k.serial); });
    const std::uint32_t serial = db->serial();
    const std::uint64_t stamp = db->changeStamp();
    // Layers are named with letter case ignored.
    const std::wstring key = wc::toUpper(layer);
    auto at = std::find_if(kept.begin(), kept.end(), [&](const KeptGroundSurface& k) {
        return k.serial == serial && k.layer == key;
    });
    if (at != kept.end() && at->stamp == stamp) {
        // The most recently asked last, so that the least goes first.
        std::rotate(at, at + 1, kept.end());
        return kept.back().surface;
    }
    if (at != kept.end()) kept.erase(at);
    auto surface = std::make_shared<const GroundSurface>(db, layer);
    // Building reads only; should it have changed anything, or missed an
    // entity open for write, the surface serves this asking alone.
    if (db->changeStamp() != stamp || !surface->m_whole) return surface;
    if (kept.size() >= kKeptGroundSurfaces) kept.erase(kept.begin());
    kept.push_back({serial, key, stamp, surface});
    return surface;
}

}  // namespace dozuv::road
