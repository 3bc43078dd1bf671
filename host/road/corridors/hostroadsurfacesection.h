#pragma once
// The section of a surface of the drawing under a plan line, as the
// corridors module asks for it through the surface-section function an
// outside module installs: its side slopes' surface targets, the sections it
// makes up between sample lines, and the volumes module's materials bounded
// by surfaces all call it. A surface is the triangles on a layer of its name
// (the ground of SURFACE on "Треугольники", a corridor's surface of
// CORRIDORSURFACE on the layer it was given). Shared by the libraries of the
// corridors and the volumes module; each installs it before it needs it and
// stays in the process once opened, since the module keeps the pointer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcGePolyline2d;

namespace dozuv::road {

class GroundSurface;

// The section of the triangles on the layer (letter case ignored) of the
// working drawing under the plan line, as the module's surface-section
// function hands it out: the longest piece the surface covers without a
// break, a point at each end of it and at every triangle edge between, with
// their distances along the line from its start. False when the layer holds
// no triangle under the line.
bool surfaceSection(const std::wstring& layer, const ZcGePolyline2d& planLine,
                    ZcArray<ZcGePoint3d>& points, ZcArray<double>& along);

// While one lives, surfaceSection takes each surface of its drawing as it
// was at the first call, though the drawing changes (a command making its
// design sections between calls). A command holds one over its own run
// only, in which it draws no triangles: the next command may find the
// surfaces changed. Without one, a surface is kept while the drawing does
// not change (GroundSurface::kept).
class SurfaceSectionCache {
public:
    explicit SurfaceSectionCache(ZcDbDatabase* db);
    ~SurfaceSectionCache();
    SurfaceSectionCache(const SurfaceSectionCache&) = delete;
    SurfaceSectionCache& operator=(const SurfaceSectionCache&) = delete;
    ZcDbDatabase* database() const { return m_db; }
    // The surface on the layer (letter case ignored), built at the first
    // asking.
    const GroundSurface& surface(const std::wstring& layer);

private:
    ZcDbDatabase* m_db;
    SurfaceSectionCache* m_outer;
    std::vector<std::pair<std::wstring, std::shared_ptr<const GroundSurface>>> m_surfaces;
};

// Installs surfaceSection as the corridors module's surface-section function.
void installSurfaceSection();

}  // namespace dozuv::road
