#pragma once
// Polylines as vertex lists and arcs as bulges: reading and converting the
// host's polylines, thinning and densifying them, cleaning point arrays,
// sampling curves by distance or chord height, building and splitting arcs.
// A bulge is the tangent of a quarter of the arc's included angle, positive
// when the arc turns counterclockwise about +Z from its start to its end.
#include "zrx/db.h"
#include "zrx/ge.h"

class ZcGiWorldDraw;

// The vertices of a lightweight, 3D or 2D polyline with their bulges,
// thinned (by length and/or angle) and densified (long straights split,
// arcs replaced by chords) as the flags ask; the counters tell how many
// vertices were read, removed and added. Nothing happens, counters
// untouched, unless minimal length > 0, maximal angle (degrees) >= 0,
// maximal segment > 0 and maximal chord > 0.
void tqutConvertPoly(ZcDbEntity* pEnt, ZcGePoint3dArray& points, ZcArray<double>& bulges,
                     double dMinLength, double dMaxAngle, double dMaxSegment, double dMaxChord,
                     int* pnRead, int* pnRemoved, int* pnAdded, int bByLength, int bByAngle,
                     int bDensifyLines, int bApproximateArcs);
// The vertex points of a lightweight (replacing the array), 3D or 2D
// polyline (appended); nothing for other entities.
void tqutLoadPoly(ZcDbEntity* pEnt, ZcGePoint3dArray& points);
// The index-th vertex of any kind; the origin when it cannot be reached.
ZcGePoint3d tqutAcDb3dPolylineGetAt(ZcDb3dPolyline* pPoly, int nIndex);
// Moves the index-th vertex and answers the point; the origin when the
// vertex cannot be reached.
ZcGePoint3d tqutAcDb3dPolylineSetAt(ZcDb3dPolyline* pPoly, int nIndex, const ZcGePoint3d& point);
// A new lightweight polyline (the caller's) through the simple and fit
// vertices; null when there are none.
ZcDbPolyline* tqutAcDb3dPolylineConvertTo2d(ZcDb3dPolyline* pPoly);
// Removes every point whose x and y equal those of an earlier point exactly;
// the new length minus one.
int tqutReductPoint3dArray(ZcGePoint3dArray& points);
// Removes coincident points through the numeric library; 0 for fewer than
// two points, else 1.
int tqutRemoveDuplicatesPoints3D(ZcGePoint3dArray& points);
int tqutRemoveDuplicatesPoints2D(ZcGePoint2dArray& points);
// Points along the curve whose chords deviate from it by the chord height,
// from its start to its end. False, nothing appended, for a height that is
// not positive and finite.
bool tqutGetPointsByChordHeight(ZcDbCurve* pCurve, double dChordHeight, ZcGePoint2dArray& points,
                                int nUnused = 0);
// The points at start, start + step, ... strictly before the curve's end.
// False, nothing appended, for an entity that is not a curve or a step or
// start that is not usable (a step must be positive and finite).
bool tqutDivideCurve(ZcGePoint3dArray& points, ZcDbEntity* pEnt, double dStep, double dStart = 0.0);
// The bulge of the arc through the three points: 1 counterclockwise, -1
// clockwise, 0 degenerate.
int tqutGetBulgeFrom3Point(const ZcGePoint2d& start, const ZcGePoint2d& middle,
                           const ZcGePoint2d& end, double* pBulge);
// The bulge of a circular arc, 0 for other curves; always true.
bool tqutGetBulgeFromCurve3d(const ZcGeCurve3d& curve, double* pBulge);
// The arc over the chord with the bulge; false for a chord of zero length.
bool tqutGetArcByBulge(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord, double dBulge);
// The arc that leaves the chord's start along the tangent and ends at its
// end; false for a zero tangent, a zero chord or a tangent along the chord.
bool tqutGetArcByTangent(ZcGeCircArc3d& arc, const ZcGeVector3d& tangent,
                         const ZcGeLineSeg3d& chord);
// The bulges of the two parts of the arc split at the point.
int tqutSplitArc(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, double* pBulge1,
                 double* pBulge2);
// An elliptical arc with axes along X and Y; nothing for a zero radius.
void tqutDrawEllipticalArc(ZcGiWorldDraw* pDraw, const ZcGePoint3d& centre, double dRadiusX,
                           double dRadiusY, double dStartAngle, double dEndAngle);
