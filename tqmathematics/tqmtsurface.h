#pragma once
// TqMtSurface: triangulated surfaces from free points, structure lines and
// boundary polylines, and contour lines (a per-triangle preview and whole
// contours sorted into ordinary and major ones).
#include "zrx/ge.h"

class TqMtSurface {
public:
    TqMtSurface() {}
    ~TqMtSurface() {}
    TqMtSurface& operator=(const TqMtSurface&) { return *this; }

    // 1 built, 0 not built. Triangles come back as 0-based vertex indexes
    // into surfacePoints and 0-based neighbour indexes (-1 for none);
    // neighbour k lies across the side from vertex k to vertex k+1.
    static int rebuildSurfase(const ZcArray<ZcGePoint3d>& points,
                              const ZcArray<ZcGePolyline3d*>& structureLines,
                              const ZcArray<ZcGePolyline3d*>& boundaries,
                              ZcArray<ZcGePoint3d>& surfacePoints, ZcArray<int>& vertex1,
                              ZcArray<int>& vertex2, ZcArray<int>& vertex3,
                              ZcArray<int>& neighbour1, ZcArray<int>& neighbour2,
                              ZcArray<int>& neighbour3);
    // Contour segments of every triangle at every multiple of the step.
    // 0 for nothing to do or a step that is not a positive finite number.
    static int buildContourPreview(const ZcArray<ZcGePoint3d>& points, const ZcArray<int>& vertex1,
                                   const ZcArray<int>& vertex2, const ZcArray<int>& vertex3,
                                   double step, ZcArray<ZcGePoint3d>& starts,
                                   ZcArray<ZcGePoint3d>& ends);
    // Whole contours (new ZcGePolyline3d) level by level; those at a
    // multiple of the major step go to `major`.
    static int buildNoSmoothContours(const ZcArray<ZcGePoint3d>& points,
                                     const ZcArray<int>& vertex1, const ZcArray<int>& vertex2,
                                     const ZcArray<int>& vertex3, ZcArray<void*>& ordinary,
                                     ZcArray<void*>& major, double ordinaryStep, double majorStep);
    // A level rounded to 6 decimals, the same in every locale.
    static double roundLevel(double value);
};
