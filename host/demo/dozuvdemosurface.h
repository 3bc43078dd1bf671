#pragma once
// A triangulated surface with its contours, as SURFACE draws it: free
// points, structure lines and outer boundaries triangulated by the
// mathematics module, the contours traced through the triangles, and both
// handed back as a result to draw on the layers named. SURFACE draws the
// points file's surface with it, and the road's corridor library the
// surface of a corridor.
#include <string>
#include <vector>

#include "dozuvdemoshapes.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

namespace dozuv::demo {

struct SurfaceInput {
    ZcArray<ZcGePoint3d> points;                       // free points
    std::vector<std::vector<ZcGePoint3d>> lines;       // structure lines, their points too
    std::vector<std::vector<ZcGePoint3d>> boundaries;  // outer boundaries, each closed
};

// The layers a surface is drawn on; the result keeps the pointers, so the
// names must outlive it. Structure lines are drawn only when named.
struct SurfaceLayers {
    const wchar_t* triangles = kTriangles;
    const wchar_t* structure = kStructureLines;
    const wchar_t* contours = kContours;
    const wchar_t* majorContours = kMajorContours;
};

// The surface of the input (`shown` names it in the report and errors) with
// contours every `step`, thicker every `majorStep` (none when 0). A result
// that is not ok holds the error.
Result triangulatedSurface(const DemoRun& run, const SurfaceInput& in, const std::wstring& shown,
                           double step, double majorStep, const SurfaceLayers& layers = {});

}  // namespace dozuv::demo
