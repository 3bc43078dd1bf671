#pragma once
// A surface of the drawing as the road commands read it: the triangles on
// a layer (SURFACE draws each as a closed 3D polyline of three vertices on
// "Треугольники"), with the elevation under a point, where a plan segment
// crosses the triangles' edges and the pieces of it the surface covers.
// Queries go through a box tree over the triangles and answer exactly what
// looking at every triangle in turn answers (the scan* members), so that a
// road ten times as long costs ten times as much and not a hundred.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

class TqGeBoxTree;
class ZcDbDatabase;

namespace dozuv::road {

// The layer SURFACE draws its triangles on.
inline constexpr const wchar_t* kSurfaceLayer = L"Треугольники";
// The description every layer of a corridor's surface carries
// (CORRIDORSURFACE): a layer that holds anything else is not that
// command's to clear.
inline constexpr const wchar_t* kCorridorSurfaceMark = L"Поверхность коридора";

// The triangles of the drawing's surface.
struct SurfaceTriangle {
    ZcGePoint3d a, b, c;
    double west = 0, east = 0, south = 0, north = 0;  // the plan extent
};

// A point of a surface's section: how far along the cut it lies (a
// fraction of the cut) and the point with the surface's elevation there.
struct SurfaceCutPoint {
    double at = 0;
    ZcGePoint3d point;
};

class GroundSurface {
public:
    // The triangles SURFACE drew in the drawing's model space (those on
    // another layer, letter case ignored, when one is named).
    explicit GroundSurface(ZcDbDatabase* db, const std::wstring& layer = kSurfaceLayer);
    // The triangles given by their corners, in their order; one without
    // area is left out, as the drawing's are.
    explicit GroundSurface(const std::vector<ZcGePoint3d>& corners);
    ~GroundSurface();
    GroundSurface(const GroundSurface&) = delete;
    GroundSurface& operator=(const GroundSurface&) = delete;

    // The surface on the layer of the drawing, built once and kept while
    // the drawing's change stamp stays where it was when it was built: the
    // corridors module asks for a section at every section it makes up.
    static std::shared_ptr<const GroundSurface> kept(ZcDbDatabase* db, const std::wstring& layer);

    bool empty() const { return m_triangles.empty(); }
    std::size_t size() const { return m_triangles.size(); }
    const std::vector<SurfaceTriangle>& triangles() const { return m_triangles; }
    // The elevation of the plane of a triangle the point lies in (on its
    // edges included; the first such triangle of the drawing's order);
    // false when the point is off the surface.
    bool elevationAt(const ZcGePoint2d& point, double& elevation) const;
    // Where the segment crosses the triangles' edges, as fractions of the
    // segment strictly between 0 and 1, in increasing order.
    std::vector<double> edgeCrossings(const ZcGePoint2d& from, const ZcGePoint2d& to) const;
    // The pieces of the segment that the surface covers without a break,
    // in order along it: each from where the segment comes onto the surface
    // to where it leaves, with a point wherever it passes from triangle to
    // triangle; a piece of a single point is left out. A segment along the
    // surface's edge, or off it by less than a micrometre, lies on it.
    std::vector<std::vector<SurfaceCutPoint>> coveredPieces(const ZcGePoint2d& from,
                                                            const ZcGePoint2d& to) const;

    // The same three answers found by looking at every triangle in turn.
    bool scanElevationAt(const ZcGePoint2d& point, double& elevation) const;
    std::vector<double> scanEdgeCrossings(const ZcGePoint2d& from, const ZcGePoint2d& to) const;
    std::vector<std::vector<SurfaceCutPoint>> scanCoveredPieces(const ZcGePoint2d& from,
                                                                const ZcGePoint2d& to) const;

private:
    void add(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c);
    void buildTree();
    // The triangles whose extent, widened by `slack`, meets the box and
    // does not lie wholly beyond `reach` on one side of the line through
    // `from` along `along` (no line when `along` is null), in the
    // drawing's order.
    std::vector<int> candidates(double west, double east, double south, double north, double slack,
                                const ZcGePoint2d& from, const ZcGeVector2d* along,
                                double reach) const;

    std::vector<SurfaceTriangle> m_triangles;
    // Over the triangles' plan extents; none when the surface is only ever scanned.
    std::unique_ptr<TqGeBoxTree> m_tree;
    // The greatest width plus height of a triangle, and the greatest margin
    // elevationAt grants one around its extent.
    double m_widest = 0, m_pointMargin = 0;
    // False when an entity of model space did not open for read.
    bool m_whole = true;
};

}  // namespace dozuv::road
