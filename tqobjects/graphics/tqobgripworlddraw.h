#pragma once
// Grip glyphs drawn alike by every custom entity of the system: filled
// squares, circles, diamonds, triangles, arrowheads and rectangles in the
// host's grip colours, outlined in colour 250. The glyphs themselves are
// tqobGripWorldDraw of the module's functions.
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbGripData;
class ZcGiWorldDraw;

// The colour index of the host's grip colour for a draw type: GRIPCOLOR
// (warm), GRIPHOT (hot), GRIPHOVER (hover and any other).
int tqobGripColorIndex(ZcDbGripOperations::DrawType drawType);
