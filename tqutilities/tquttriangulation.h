#pragma once
// Point-set services over plan outlines: the area inside a closed polyline
// as 3D faces, a curve sampled at a fixed step as a polyline, and a point
// list thinned by distance and turning angle. What they make is in no
// database and belongs to the caller.
#include "zrx/db.h"

// One new face per triangle of the outline (appended to `faces`); with
// `bHideInner` the sides that are not sides of the outline are invisible.
// 1 when at least one triangle was made; 0 (nothing appended) otherwise.
int tqutTriangByPolyline(ZcDbPolyline* pPoly, ZcArray<ZcDbFace*>& faces, bool bHideInner);

// A spline, ellipse, circle or arc sampled every `dStep` along its length
// (with `bEvenSteps`, every stretch divided evenly instead), handed back as
// a lightweight polyline at the common Z, or a simple 3D polyline when the
// Z values differ. 0 for another entity kind and for a step that is not a
// positive finite number (nothing made), else 1.
int tqutObjectWeeding(ZcDbEntity* pEnt, ZcDbEntity*& pResult, double dStep, bool bEvenSteps);

// The points without those closer than `dMinDist` to their predecessor or
// turning by no more than `dMaxTurn` radians. 0 for fewer than three points,
// both thresholds 0 or less (or not finite), or nothing left to close a
// closed list; else 1. `out` is emptied first.
int tqutWeedPointsByLineSeg(const ZcGePoint3dArray& in, ZcGePoint3dArray& out, double dMinDist,
                            double dMaxTurn);

// Appends the points of a regular grid that lie inside the outline (a
// lightweight, 2D or 3D polyline, a circle or an ellipse), in plan at Z = 0.
// The grid is aligned with the current UCS X axis turned by `dAngle`
// degrees; `nAlignment` places it in the outline's frame: 0 from the
// lower-left corner, 1 the last row on the top, 2 the last row and column on
// the top and right, 3 the last column on the right, 4 through the base
// point (x, y). Staggered grids take every second row and lift odd columns
// by one Y step; jitter moves each point by less than (min step - reduction)
// / 2 in a random direction; thinning keeps about `nPercent` of the points.
// Random draws come from the module's engine. False, nothing appended, for
// another entity, a polyline of two vertices or fewer, or a step that is not
// a positive finite number.
bool tqutGridPoints(ZcDbEntity* pEnt, double dStepX, double dStepY, double dAngle, int bStaggered,
                    ZcGePoint3dArray& points, int bJitter, double dJitterReduction, int nAlignment,
                    double* pBase, int bThinning, int nPercent);
