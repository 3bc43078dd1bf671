#pragma once
// Outlines in plan: bounding rectangles of entities aligned with the current
// UCS.
#include "zrx/db.h"
#include "zrx/ge/zcgeboundblock2d.h"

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

class ZcGeClipBoundary2d;
class ZcGePolyline2d;

// Block references of the block at the points inside the closed contour
// curve, scaled to the X and Y sizes (unless keep-own-scale), centred on the
// points (unless place-at-point), turned by the angle in degrees or, with the
// random-angle flag, by an angle drawn evenly from [0, 2π) with the module's
// engine; references whose UCS-aligned footprint crosses the outline or
// lies outside it are dropped. Placed ones get the layer and the colour text, with the mark flag
// the contour's handle as "TQUT_SHADE" extended data, go into the current
// space, and their ids are appended to `ids`. Nothing is placed when the
// footprint is larger than the contour.
void tqutShadeContour(ZcDbEntity* pContour, const ZCHAR* pszLayer, ZcDbObjectId blockId,
                      const ZcGePoint3dArray& points, double dSizeX, double dSizeY,
                      int bKeepOwnScale, int bPlaceAtPoint, int bMark, double dAngle,
                      int bRandomAngle, const ZCHAR* pszColor, ZcDbObjectIdArray& ids);

// Appends (new ZcGePolyline2d, owned by the caller) the runs of the polyline
// inside the boundary, or outside it. False for an invalid boundary, for
// keeping the outside of a polyline wholly inside, and for keeping the
// inside of one wholly outside.
bool tqutClipPolyline(const ZcGeClipBoundary2d& boundary, const ZcGePolyline2d& polyline,
                      ZcArray<ZcGePolyline2d*>& pieces, bool bKeepInside);
// The part of the segment inside the rectangle: true with the ends' x and y
// replaced (z kept); false, ends untouched, when no part lies inside.
bool tqutClipLine(const ZcGeBoundBlock2d& box, ZcGePoint3d& first, ZcGePoint3d& second);

// The closed polyline that the host's boundary command makes around the
// point from the selected entities (without a set: everything crossing the
// current view). The new polyline's id, or the null id when there is none.
ZcDbObjectId tqutBoundary(const ZcGePoint3d& pickPoint, const ads_name* pSelection);

// The four corners of a text's frame widened by the margins: lower-left,
// upper-left, upper-right, lower-right along the text's direction. 1 for a
// single-line or multiline text, 0 (points untouched) for anything else.
int tqutGetBoundingPoints(ZcDbEntity* pEnt, ZcGePoint3dArray& points, double dMarginX,
                          double dMarginY);
