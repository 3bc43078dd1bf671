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
