/*
 * Builds a wipeout from an outline, counting distinct points only until three are found and
 * closing the ring on its own copy of the points.
 */
#include "tqobjects/tqobwipeout.h"

ZcDbWipeout* tqobCreateWipeout(ZcArray<ZcGePoint2d> points) {
    ZcGePoint2dArray distinct;
    for (const ZcGePoint2d& p : points) {
        bool seen = false;
        for (const ZcGePoint2d& q : distinct) seen = seen || q.isEqualTo(p);
        if (!seen) distinct.append(p);
        if (distinct.length() >= 3) break;
    }
    // An empty outline also leaves here, before last() and first() are asked.
    if (distinct.length() < 3) return nullptr;
    if (!points.last().isEqualTo(points.first())) points.append(points.first());
    auto* wipeout = new ZcDbWipeout();
    wipeout->setClipBoundary(2, points);
    return wipeout;
}
