#pragma once
// What the road commands find in the drawing: alignments and profiles by
// their names, and the surface SURFACE drew (its triangles, each a closed 3D
// polyline of three vertices on the layer "Треугольники"), with the
// elevation of its plane under a point.
#include <initializer_list>
#include <string>
#include <vector>

#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbDatabase;
class ZcDbEntity;

namespace dozuv::road {

// The layer SURFACE draws its triangles on.
inline constexpr const wchar_t* kSurfaceLayer = L"Треугольники";

// Whether the names are the same, letter case ignored.
bool sameName(const std::wstring& a, const std::wstring& b);
// Whether the word, letter case ignored, is one of the names (given in
// upper case).
bool wordIs(const std::wstring& word, std::initializer_list<const wchar_t*> names);

// The alignment in model space of that name (case ignored); the null id
// when there is none.
ZcDbObjectId findAlignment(ZcDbDatabase* db, const std::wstring& name);
// The profiles in model space that belong to the alignment, in drawing order.
std::vector<ZcDbObjectId> profilesOf(ZcDbDatabase* db, const ZcDbObjectId& alignment);
// The alignment's profile of that name (case ignored); the null id when none.
ZcDbObjectId findProfile(ZcDbDatabase* db, const ZcDbObjectId& alignment, const std::wstring& name);

// The entities of model space on the layer (letter case ignored), in
// model space's order.
std::vector<ZcDbObjectId> entitiesOnLayer(ZcDbDatabase* db, const std::wstring& layer);

// Appends the entity to model space with the drawing's defaults and closes
// it; on failure deletes it and answers the null id.
ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity);
// Erases what a command added before it failed, so nothing half-made stays.
void eraseAll(const std::vector<ZcDbObjectId>& ids);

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
    bool empty() const { return m_triangles.empty(); }
    std::size_t size() const { return m_triangles.size(); }
    const std::vector<SurfaceTriangle>& triangles() const { return m_triangles; }
    // The elevation of the plane of a triangle the point lies in (on its
    // edges included); false when the point is off the surface.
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

private:
    std::vector<SurfaceTriangle> m_triangles;
};

// A number with the decimals ("12.346"), never "-0.000".
std::wstring fixed(double value, int decimals);

}  // namespace dozuv::road
