#pragma once
// Drawing primitives of labels and markers: polylines, blocks, hatches and
// arrowheads drawn into a drawing context, and the frames and masks of
// texts and boxes. The system's recording context (TqGiWorldDraw itself, not
// a class derived from it) takes whole entities as they are; any other
// context gets them as their exploded parts, which the host can show.
// Every function puts back the traits it changed.
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcGiWorldDraw;
class ZcDbBlockReference;
class ZcDbHatch;
class ZcDbMText;
class ZcDbPolyline;

void tqstDrawPolyline(ZcGiWorldDraw* pDraw, ZcDbPolyline* pPolyline);
// Attribute definitions inside the block are never drawn.
void tqstDrawBlock(ZcGiWorldDraw* pDraw, ZcDbBlockReference* pBlock, bool bDrawAttributes);
// A pattern named "SOLID" (any case) is drawn loop by loop as filled
// polygons; any other pattern as its exploded parts.
void tqstDrawHatch(ZcGiWorldDraw* pDraw, ZcDbHatch* pHatch);
// Kinds 1 to 17; the connection point is where the caller's line meets the
// arrowhead (the point itself for other kinds).
void tqstDrawArrow(ZcGiWorldDraw* pDraw, int nKind, const ZcGePoint3d& point, double dSize,
                   double dAngle, ZcGePoint3d& connection, bool bSide, double dScale);

// The width a text takes at the height in the text style: along X, or for a
// vertical text across its lines (what a table column needs); 0 when empty.
double tqstTextWidth(const CString& text, double dHeight, const ZcDbObjectId& textStyle,
                     bool bVertical);
// The recording context takes the multiline text itself; any other context
// one text primitive per line, in the direction of the multiline text.
void tqstDrawMText(ZcGiWorldDraw* pDraw, ZcDbMText* pText);
// Border types: 0 rectangle, other values half-circle ends.
void tqstDrawMTextBorder(ZcGiWorldDraw* pDraw, ZcDbMText* pText, int nBorderType, double dGap,
                         bool bBorderVisible, bool bMaskVisible, const ZcCmColor& borderColor,
                         const ZcDbObjectId& borderLinetype, int nBorderLineweight,
                         const bool& bMaskAsWipeout, const ZcCmColor& maskColor);
// Bound border types: 0 rectangle, 1 rounded corners of the radius, 2
// circle; other values draw nothing.
void tqstDrawBoundBorder(ZcGiWorldDraw* pDraw, const ZcGeBoundBlock2d& box, double dRadius,
                         int nBorderType, double dGap, bool bBorderVisible, bool bMaskVisible,
                         const ZcCmColor& borderColor, const ZcDbObjectId& borderLinetype,
                         int nBorderLineweight, const bool& bMaskAsWipeout,
                         const ZcCmColor& maskColor);
