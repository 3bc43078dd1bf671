#pragma once
// Grip glyphs drawn alike by every custom entity of the system: filled
// squares, circles, diamonds, triangles, arrowheads and rectangles in the
// host's grip colours, outlined in colour 250.
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbGripData;
class ZcGiWorldDraw;

// The colour index of the host's grip colour for a draw type: GRIPCOLOR
// (warm), GRIPHOT (hot), GRIPHOVER (hover and any other).
int tqobGripColorIndex(ZcDbGripOperations::DrawType drawType);

// Draws glyph 0 to 11 at the grip's point, sized by the grip size and turned
// along the direction; another glyph sets the traits and draws nothing.
// Always true.
bool tqobGripWorldDraw(int glyph, ZcDbGripData* grip, ZcGiWorldDraw* wd,
                       const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType drawType,
                       ZcGePoint3d* imageGripPoint, double gripSize, const ZcGeVector2d& direction);
