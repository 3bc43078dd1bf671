#pragma once
// Small plan-geometry helpers of the style module: bulges, clipping to a
// box, closest and normal points, conversions between the host's 2D and 3D
// polylines and point arrays, a tolerant search and a text comparison.
#include "wincore/cstring.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/ge/zcgetol.h"

class ZcDb3dPolyline;

// Negative for a clockwise arc.
double tqstBulgeAcGeCircArc2d(const ZcGeCircArc2d& arc);
// The bulge magnitude of the arc of that radius between the points: below 1
// for a positive radius (the shorter arc), above 1 for a negative one; 0 when
// the points coincide or lie farther apart than the diameter.
double tqgeBulgeFromRadius(const ZcGePoint2d& start, const ZcGePoint2d& end, double radius);
// True when a part of the segment lies in the box; start and end then take
// the x and y of the clipped ends, their z stays.
bool tqstClipLine(const ZcGeBoundBlock2d& box, ZcGePoint3d& start, ZcGePoint3d& end);
bool tqstIsPointInside(const ZcGeBoundBlock2d& box, const ZcGePoint2d& point);
// 1 with the closest point of the polyline (not extended), 0 when there is none.
int tqgeGetClosestPoint(const ZcGePolyline2d& polyline, const ZcGePoint2d& point,
                        ZcGePoint2d& closest);
// The point of the arc on the normal through `point`; false (foot at
// (-1e20, -1e20)) for the centre or when neither candidate lies on the arc.
bool tqgeGetNormalPoint(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, ZcGePoint2d& foot);
// The index of the first number within the tolerance's equal-point value; -1 when none.
int tqgeFindDoubleInArray(const ZcArray<double>& numbers, double value, const ZcGeTol& tolerance);
// 1 when equal (ignoring case when ignoreCase is not 0), else 0.
int isStringEqual(const CString& a, const CString& b, int ignoreCase);

ZcGePolyline3d asPolyline3d(const ZcGePolyline2d& polyline);
ZcGePolyline2d asPolyline2d(const ZcGePolyline3d& polyline);
ZcArray<ZcGePoint3d> asPoint3dArrayGe(const ZcGePolyline3d& polyline);
ZcArray<ZcGePoint2d> asPoint2dArrayGe(const ZcGePolyline2d& polyline);
ZcArray<ZcGePoint3d> asPoint3dArray2d(const ZcArray<ZcGePoint2d>& points);
ZcArray<ZcGePoint2d> asPoint2dArray3d(const ZcArray<ZcGePoint3d>& points);
// The vertex positions of a host 3D polyline, in vertex order; a vertex that
// cannot be opened is left out.
ZcArray<ZcGePoint3d> asPoint3dArrayDb(const ZcDb3dPolyline& polyline);
