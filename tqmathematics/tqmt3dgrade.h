#pragma once
// TqMt3dGrade: the grading service. Static operations that pack host
// polylines and triangulated surfaces into flat buffers for the numeric
// library's grading routines and unpack the answer into host geometry.
//
// Buffer conventions: every buffer is sized from one capacity computed per
// operation from its inputs, zero-filled, and released on every return path.
// Returned curves are new objects appended to the caller's list; the caller
// owns them (they belong to no database).
#include "tqmathematics/tqgesurface.h"
#include "tqmathematics/tqmt3dgraderecords.h"
#include "zrx/db.h"
#include "zrx/ge.h"

class TqMt3dGrade {
public:
    TqMt3dGrade() {}
    TqMt3dGrade(const TqMt3dGrade&) {}
    TqMt3dGrade& operator=(const TqMt3dGrade&) { return *this; }
    virtual ~TqMt3dGrade() {}

    // Lines where the two surfaces meet (new ZcGePolyline3d). The list is
    // emptied first (its entries are not deleted). 1 or 0.
    static int tqutSurfaceIntersectWithSurface(const TqGeSurface& first, const TqGeSurface& second,
                                               ZcArray<void*>& lines);
    // Border loops of the surface (new ZcGePolyline3d of more than 2 points),
    // added to what the list holds. 1 or 0.
    static int tqutGetSurfaceBoundaries(const TqGeSurface& surface, ZcArray<void*>& lines);
    // Highest / lowest z of the surface's points; 0.0 without points.
    static double GetMaxElevation(const TqGeSurface& surface);
    static double GetMinElevation(const TqGeSurface& surface);

    // Where the polyline's straight segments cross the construction line.
    // `zColumn` not 0: the vertex z is interpolated into the crossings;
    // `order` not 0 orders them along the line; `tol` merges crossings closer
    // than it (0: the routine's default). The output is emptied first. 1 or 0.
    static int tqutGetIntersPointsPolyXLine(ZcDbPolyline* polyline, ZcDbXline* line,
                                            ZcArray<ZcGePoint3d>& points, int zColumn, int order,
                                            double tol);
    // The same with the polyline's arc segments met as arcs.
    static int tqutGetIntersPointsPolyArcXLine(ZcDbPolyline* polyline, ZcDbXline* line,
                                               ZcArray<ZcGePoint3d>& points);

    // Cuts the loops out of a self-crossing polyline, in place; `clockwise`
    // (the grading object's turning) chooses which part of a closed polyline
    // stays. 1 when a polyline of at least 2 points remains; otherwise the
    // polyline is emptied and 0 returned (unchanged when it had fewer than 2
    // points or the routine failed).
    static int tqutRemoveLoops(ZcGePolyline3d& polyline, int clockwise);

    // Capacities of the operations, from the sizes of their inputs.
    static int surfaceSurfacePointCapacity(int p, int q) { return 3 * (p + q + 2000); }
    static int surfaceSurfaceTriangleCapacity(int f, int g) { return 3 * (f + g + 2000); }
    static int loopCapacity(int fitPoints) { return 20 * fitPoints + 2000; }
    static int boundaryCapacity(int points) { return 10 * points + 2000; }
    static int xlineCapacity(int vertices) { return vertices + 10; }
    static int xlineArcCapacity(int vertices) { return 2 * vertices + 10; }

    // Appends the lines of an index line list over a point buffer (stride 3):
    // an entry of 1 or more adds that point, an entry below 1 ends the line;
    // lines of at least 2 points become new ZcGePolyline3d. Entries pointing
    // outside the buffer's `pointCount` points end the line too.
    static void appendIndexLines(const int* list, int count, const double* points, int pointCount,
                                 ZcArray<void*>& lines);

    // Grade surface over a triangulated surface and grade elevation between
    // two numbers, from footprint records. 1 or 0.
    static int math_CreateGradeSurface(
        const TqGeSurface& surface, const ZcArray<FootprintData>& footprints,
        ZcArray<ZcGePoint3d>& points, ZcArray<FootprintTopology>& topology,
        ZcArray<GradePolygonData>& firstPolygons, ZcArray<int>& firstList,
        ZcArray<GradePolygonData>& secondPolygons, ZcArray<int>& secondList);
    static int math_CreateGradeElevation(const ZcArray<FootprintData>& footprints, double first,
                                         double second, ZcArray<ZcGePoint3d>& points,
                                         ZcArray<FootprintTopology>& topology,
                                         ZcArray<GradePolygonData>& firstPolygons,
                                         ZcArray<GradePolygonData>& secondPolygons);
};
