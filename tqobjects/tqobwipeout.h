#pragma once
// A wipeout made from an outline.
#include "zrx/db/zdbwipeout.h"

// A new wipeout (in no database, the caller's) whose polygonal boundary is
// the outline, closed when its last point differs from its first. Null when
// the outline has fewer than three distinct points: such a boundary would
// hide nothing and only confuse the host.
ZcDbWipeout* tqobCreateWipeout(ZcArray<ZcGePoint2d> points);
