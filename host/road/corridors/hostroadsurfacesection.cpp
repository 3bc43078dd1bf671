#include "hostroadsurfacesection.h"

#include <cmath>
#include <memory>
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
// A point of a section off the line of its neighbours by no more than this
// (metres) lies on it.
constexpr double kStraightSection = 1e-6;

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
    std::shared_ptr<const GroundSurface> kept;
    if (!g_cache || g_cache->database() != db) kept = GroundSurface::kept(db, layer);
    const GroundSurface& surface = kept ? *kept : g_cache->surface(layer);
    if (surface.empty()) return false;
    const ZcGePoint2d a = planLine.fitPointAt(0);
    const ZcGePoint2d b = planLine.fitPointAt(planLine.numFitPoints() - 1);
    const double length = a.distanceTo(b);
    if (!(length > 0)) return false;
    // Of the pieces the surface covers without a break, the longest is the
    // section.
    const std::vector<std::vector<SurfaceCutPoint>> pieces = surface.coveredPieces(a, b);
    const std::vector<SurfaceCutPoint>* best = nullptr;
    for (const std::vector<SurfaceCutPoint>& piece : pieces)
        if (!best || piece.back().at - piece.front().at > best->back().at - best->front().at)
            best = &piece;
    if (!best) return false;
    // A point where the section runs on straight tells the volumes module
    // nothing, and one a hair from its neighbour's line spoils where the
    // module finds the two surfaces meet: the section keeps its bends.
    for (std::size_t i = 0; i < best->size(); ++i) {
        const SurfaceCutPoint& p = (*best)[i];
        if (i > 0 && i + 1 < best->size()) {
            // The elevation at the point of the line from the last point
            // kept to the next one.
            const double from = along.last(), z = points.last().z;
            const SurfaceCutPoint& next = (*best)[i + 1];
            const double on =
                z + (next.point.z - z) * (p.at * length - from) / (next.at * length - from);
            if (std::abs(p.point.z - on) <= kStraightSection) continue;
        }
        along.append(p.at * length);
        points.append(p.point);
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
    m_surfaces.emplace_back(layer, GroundSurface::kept(m_db, layer));
    return *m_surfaces.back().second;
}

void installSurfaceSection() {
    tqcrSetCorridorGetSurfaceSectionFunc(&corridorSurfaceSection);
}

}  // namespace dozuv::road
