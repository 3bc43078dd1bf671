#pragma once
// Crossings of a point list (a polyline given by its vertices, never
// extended) with host lines, arcs, circles and polylines. The intersect mode
// is the host's: 2 and 3 extend the argument (a line to its infinite line,
// an arc to its circle). With a plane the crossings are taken in projection
// along the plane's normal. Points found are appended to `result`.
#include "zrx/db/zdbenums.h"
#include "zrx/ge.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbArc;
class ZcDbCircle;
class ZcDbLine;
class ZcDb2dPolyline;
class ZcDb3dPolyline;
class ZcDbPolyline;

class TqGeIntersection {
public:
    static Zcad::ErrorStatus intLine(const ZcGePoint3dArray& points, const ZcGeLine3d& line,
                                     ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intLine(const ZcGePoint3dArray& points, const ZcDbLine* line,
                                     ZcDb::Intersect mode, const ZcGePlane* plane,
                                     ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intLine(const ZcGePoint3dArray& points, const ZcGeLineSeg3d& segment,
                                     ZcDb::Intersect mode, const ZcGePlane* plane,
                                     ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intArc(const ZcGePoint3dArray& points, const ZcDbArc* arc,
                                    ZcDb::Intersect mode, const ZcGePlane* plane,
                                    ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intArc(const ZcGePoint3dArray& points, const ZcGeCircArc3d& arc,
                                    ZcDb::Intersect mode, const ZcGePlane* plane,
                                    ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intCircle(const ZcGePoint3dArray& points, const ZcDbCircle* circle,
                                       ZcDb::Intersect mode, const ZcGePlane* plane,
                                       ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intCircle(const ZcGePoint3dArray& points, const ZcGeCircArc3d& circle,
                                       ZcDb::Intersect mode, const ZcGePlane* plane,
                                       ZcGePoint3dArray& result);
    // Simple and fit-curve polylines by their vertices (bulged segments as
    // arcs; the closing segment is not taken; only the last segment takes
    // the caller's mode). Spline polylines through the host's spline of them
    // (its status when it gives none); other types eInvalidInput.
    static Zcad::ErrorStatus intPline(const ZcGePoint3dArray& points, ZcDb2dPolyline* polyline,
                                      ZcDb::Intersect mode, const ZcGePlane* plane,
                                      ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intPline(const ZcGePoint3dArray& points, ZcDb3dPolyline* polyline,
                                      ZcDb::Intersect mode, const ZcGePlane* plane,
                                      ZcGePoint3dArray& result);
    // Segment against segment, z = 0; eOk when `result` then holds any
    // point, else eNotImplementedYet (1).
    static Zcad::ErrorStatus intPline(ZcDbPolyline* first, ZcDbPolyline* second,
                                      ZcGePoint3dArray& result);
    static Zcad::ErrorStatus intPline(ZcDbPolyline* polyline, const ZcGeLineSeg2d& segment,
                                      ZcGePoint3dArray& result);

protected:
    static Zcad::ErrorStatus util_scanPline(ZcDb2dPolyline* polyline, ZcGePoint3dArray& vertices,
                                            ZcArray<double>& bulges);
    static Zcad::ErrorStatus util_scanPline(ZcDb3dPolyline* polyline, ZcGePoint3dArray& vertices);
    // The arc a bulged segment describes, from the start to the end point,
    // at the start point's elevation in the plane of `normal` (the points
    // are in that plane's coordinates; the arc comes out in the world's).
    static Zcad::ErrorStatus util_makeArc(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                          double bulge, const ZcGeVector3d& normal,
                                          ZcGeCircArc3d& arc);
};
