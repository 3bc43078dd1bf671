#pragma once
// Outlines in plan: bounding rectangles of entities aligned with the current
// UCS.
#include "zrx/db.h"

// Rebuilds `poly` as the closed rectangle (lower-left, upper-left,
// upper-right, lower-right of its own frame) around the entity, aligned with
// the current UCS X axis turned by `dAngle` degrees and widened by the
// margins. The status of the final transformation.
Zcad::ErrorStatus tqutFindExtOfEntityUCS(ZcDbEntity* pEnt, ZcDbPolyline* poly, double dAngle,
                                         double dMarginX, double dMarginY);

// One point that closes the open polyline by a corner: where a perpendicular
// or the extension of its first segment meets a perpendicular or the
// extension of its last one, the closing legs not crossing the polyline
// (a leg touches the polyline only at its own start). True when
// found. The polyline, opened by the caller, is closed on every path.
bool tqutCloseContour(ZcDbPolyline* pPoly, ZcGePoint3d& ptClose);
