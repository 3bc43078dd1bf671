#include "hostroadsurfacesection.h"

#include <memory>
#include <utility>
#include <vector>

#include "../hostroaddrawing.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "zrx/db.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace dozuv::road {

namespace {

// The cache of the command running, if it holds one.
SurfaceSectionCache* g_cache = nullptr;

// What the corridors module asks of the surface's section: the 3D points
// and, beside them, their distances along the plan line from its start.
int corridorSurfaceSection(const CString& surfaceName, ZcGePolyline2d* planLine,
                           ZcArray<void*>& polylines3d, ZcArray<void*>& polylines2d) {
    if (!planLine) return 0;
    ZcArray<ZcGePoint3d> points;
    ZcArray<double> along;
    if (!surfaceSection(surfaceName.GetString(), *planLine, points, along)) return 0;
    ZcGePoint3dArray fit3d;
    ZcGePoint2dArray fit2d;
    for (int i = 0; i < points.length(); ++i) {
        fit3d.append(points[i]);
        fit2d.append(ZcGePoint2d(along[i], points[i].z));
    }
    polylines3d.append(new ZcGePolyline3d(fit3d));
    polylines2d.append(new ZcGePolyline2d(fit2d));
    return 1;
}

}  // namespace

bool surfaceSection(const std::wstring& layer, const ZcGePolyline2d& planLine,
                    ZcArray<ZcGePoint3d>& points, ZcArray<double>& along) {
    if (planLine.numFitPoints() < 2) return false;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return false;
    std::unique_ptr<GroundSurface> own;
    if (!g_cache || g_cache->database() != db) own = std::make_unique<GroundSurface>(db, layer);
    const GroundSurface& surface = own ? *own : g_cache->surface(layer);
    if (surface.empty()) return false;
    const ZcGePoint2d a = planLine.fitPointAt(0);
    const ZcGePoint2d b = planLine.fitPointAt(planLine.numFitPoints() - 1);
    const double length = a.distanceTo(b);
    if (!(length > 0)) return false;
    std::vector<double> at = surface.edgeCrossings(a, b);
    at.insert(at.begin(), 0.0);
    at.push_back(1.0);
    // The pieces the surface covers without a break; the longest is the
    // section.
    std::vector<std::vector<std::pair<double, ZcGePoint3d>>> pieces(1);
    double z = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool joined =
            i > 0 && surface.elevationAt(a + (b - a) * ((at[i - 1] + at[i]) / 2), z);
        if (!joined && !pieces.back().empty()) pieces.emplace_back();
        const ZcGePoint2d p = a + (b - a) * at[i];
        if (surface.elevationAt(p, z))
            pieces.back().emplace_back(at[i] * length, ZcGePoint3d(p.x, p.y, z));
    }
    const std::vector<std::pair<double, ZcGePoint3d>>* best = nullptr;
    for (const auto& piece : pieces)
        if (piece.size() >= 2 && (!best || piece.back().first - piece.front().first >
                                               best->back().first - best->front().first))
            best = &piece;
    if (!best) return false;
    for (const auto& [distance, point] : *best) {
        along.append(distance);
        points.append(point);
    }
    return true;
}

SurfaceSectionCache::SurfaceSectionCache(ZcDbDatabase* db) : m_db(db), m_outer(g_cache) {
    g_cache = this;
}

SurfaceSectionCache::~SurfaceSectionCache() {
    g_cache = m_outer;
}

const GroundSurface& SurfaceSectionCache::surface(const std::wstring& layer) {
    for (const auto& [name, surface] : m_surfaces)
        if (CString(name.c_str()).CompareNoCase(layer.c_str()) == 0) return *surface;
    m_surfaces.emplace_back(layer, std::make_unique<GroundSurface>(m_db, layer));
    return *m_surfaces.back().second;
}

void installSurfaceSection() {
    tqcrSetCorridorGetSurfaceSectionFunc(&corridorSurfaceSection);
}

}  // namespace dozuv::road
