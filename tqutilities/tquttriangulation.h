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
