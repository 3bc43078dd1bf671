#pragma once
// Screen services: the arm ends of a cross marker, the pick box and aperture
// squares around a point in drawing units, and whether a point lies in the
// visible part of the view. Sizes follow the current view (VIEWSIZE), so they
// keep their size on screen at any zoom.
#include "zrx/db.h"

// Exactly four points, the arm ends (WCS) of an X through the centre whose
// arms reach VIEWSIZE × factor along 45° and 135° of the UCS X axis: lower
// left, upper left, upper right, lower right.
void tqutCalculateCross(const ZcGePoint3d& center, ZcGePoint3dArray& points, double dFactor);
class ZcDb3dPolyline;
// Temporary crosses (gone at the next regeneration) of arm half-length
// VIEWSIZE × factor in the colour; with the box flag also the square
// through the arm ends.
void tqutDrawCross(const ZcGePoint3d& center, int nColor, double dFactor, int bBox);
// A cross at every vertex (2D point at the elevation); with the segment flag
// also the segments, the closing one of a closed polyline included, in the
// segment colour.
void tqutDrawCrossByPolyline(ZcDbPolyline* pPoly, int nCrossColor, double dFactor, int bSegments,
                             int nSegmentColor);
// A cross at every vertex, of every kind.
void tqutDrawCrossBy3dPolyline(ZcDb3dPolyline* pPoly, int nColor, double dFactor);
// A cross at every point, its arms turned in the world XY plane.
void tqutDrawCrossByPoint3dArray(const ZcGePoint3dArray& points, int nColor, double dFactor);

// Carries the point from WCS into the UCS in place; the corners are the
// point ∓ h on every axis, h = PICKBOX × VIEWSIZE / SCREENSIZE y. The
// PICKBOX value.
int tqutGetPickbox(ZcGePoint3d& point, ZcGePoint3d& lower, ZcGePoint3d& upper);
// The same square with APERTURE. The APERTURE value.
int tqutGetAperture(const ZcGePoint2d& point, ZcGePoint2d& lower, ZcGePoint2d& upper);
// The numeric library's point-and-rectangle test, its code handed back.
int tqutInAperture(const ZcGePoint2d& point, const ZcGePoint2d& lower, const ZcGePoint2d& upper);
// A UCS point inside the current view, its edges included.
bool tqutPntInScreen(const ZcGePoint2d& point);
// Does nothing.
void tqutZoomWindow();

class ZcDbBlockReference;
// Multiplies the reference's scale factors (reference open for write) by the
// factor and scales each of its attributes by it about the reference's
// position. A factor that is zero or not finite changes nothing.
void tqutBlockScale(ZcDbBlockReference* pRef, double dFactor);
// Scales the reference so that its first attribute gets the text height.
// Nothing when it has no attribute or the first cannot be opened.
void tqutBlockScaleByText(ZcDbBlockReference* pRef, double dTextHeight);
