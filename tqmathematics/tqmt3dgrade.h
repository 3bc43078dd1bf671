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

    // Triangulates the polylines (entries ZcGePolyline3d*, null allowed) into
    // the surface: the slope between the polyline `first` (group 1, the crest;
    // -1 the first entry) and the polyline `last` (group 2, the slope line;
    // -1 the last entry), the other polylines (group 3) running as edges
    // inside. Open crest and slope line give the strip between them, closed
    // ones the ring between (see TQ_J_TRS4T). The surface's points and faces
    // are replaced when triangles come back; 1 also when none do (the surface
    // then keeps its content). 0 for fewer than two entries, an index outside
    // the list, inputs too large for the buffers, or a failed routine.
    static int tqutCreateSurfaceFromPolylines(const ZcArray<void*>& polylines, TqGeSurface& surface,
                                              int first, int last);
    // The same with group 2 given as a list of indexes (every polyline but
    // `first` whose index is listed) and group 3 the rest. An index in the
    // list outside the polyline list fails with 0; so does a triangulation
    // whose chains crossed (the routine's -5).
    static int tqutCreateSurfaceFromPolylines(const ZcArray<void*>& polylines, TqGeSurface& surface,
                                              const ZcArray<int>& group2, int first);
    // Triangulates the slope between `boundary` (the crest) and the
    // polylines (the daylight pieces) into the surface, and replaces the
    // entries of `lines` (not deleting them) with the outlines of the
    // triangulated slopes, each closed (first point repeated) and running
    // counter-clockwise. Points within `tol` in plan count as one. 1 or 0.
    static int tqutCreateSurfaceFromPolylines(const ZcGePolyline3d* boundary,
                                              const ZcArray<void*>& polylines, TqGeSurface& surface,
                                              ZcArray<void*>& lines, double tol);

    // The polyline laid on the surface (new ZcGePolyline3d, one per part of
    // its plan path over the surface; parts off the surface are left out).
    // `selector` 0: every point where the path crosses a triangle side is
    // added, so the lines lie on the surface all along; not 0: only the
    // polyline's own vertices and each part's two ends, with the surface's
    // z. A polyline whose first and last points share x and y is closed. The
    // list is emptied first (entries not deleted). 1 or 0.
    static int tqutSurfaceIntersectWithPolyline(const TqGeSurface& surface,
                                                const ZcGePolyline3d& polyline, int selector,
                                                ZcArray<void*>& lines);

    // Places where the elevations of the two polylines cross, both measured
    // by relative plan length (0 at the first point, 1 at the last): per
    // crossing its relative length to `values` and the plan points of the
    // two polylines there to `firstPoints` / `secondPoints` (equal
    // elevations). The outputs are appended to. 1 or 0.
    static int math_intersectElevation(const ZcArray<ZcGePoint3d>& first,
                                       const ZcArray<ZcGePoint3d>& second,
                                       ZcArray<ZcGePoint2d>& firstPoints,
                                       ZcArray<ZcGePoint2d>& secondPoints, ZcArray<double>& values);
    // Section polygon on the crossings of math_intersectElevation. The
    // polygon is rebuilt: the first polyline's points with a point at every
    // crossing, then the second's likewise. `firstList`: the 1-based polygon
    // numbers of the first part; `sequence`: those of the second part,
    // positive where the second polyline lies above the first or level with
    // it (cut), negative below (fill), a crossing point carrying the sign of
    // the stretch it ends; `crossings` / `partners`: per crossing the 0-based
    // polygon numbers of its point on the second polyline and of its partner
    // on the first. 0 (nothing changed) for polylines or a polygon of fewer
    // than two points, no crossing, plan-point arrays shorter than `values`.
    static int math_getPolygonWithSection(ZcArray<ZcGePoint3d>& polygon,
                                          const ZcArray<ZcGePoint3d>& first,
                                          const ZcArray<ZcGePoint3d>& second,
                                          const ZcArray<ZcGePoint2d>& firstPoints,
                                          const ZcArray<ZcGePoint2d>& secondPoints,
                                          const ZcArray<double>& values, ZcArray<int>& firstList,
                                          ZcArray<int>& sequence, ZcArray<int>& crossings,
                                          ZcArray<int>& partners);

    // Footprint slopes graded to a triangulated surface, or to the level
    // `elevation` (a footprint point within `levelTolerance` of it counts as
    // on it); the record meanings are those of TQ_JS_D02W / TQ_JS_D03W in
    // tqnativegradefootprint.h. 1 or 0; the outputs are unchanged on 0.
    static int math_CreateGradeSurface(
        const TqGeSurface& surface, const ZcArray<FootprintData>& footprints,
        ZcArray<ZcGePoint3d>& points, ZcArray<FootprintTopology>& topology,
        ZcArray<GradePolygonData>& firstPolygons, ZcArray<int>& firstList,
        ZcArray<GradePolygonData>& secondPolygons, ZcArray<int>& secondList);
    static int math_CreateGradeElevation(const ZcArray<FootprintData>& footprints, double elevation,
                                         double levelTolerance, ZcArray<ZcGePoint3d>& points,
                                         ZcArray<FootprintTopology>& topology,
                                         ZcArray<GradePolygonData>& firstPolygons,
                                         ZcArray<GradePolygonData>& secondPolygons);
};
