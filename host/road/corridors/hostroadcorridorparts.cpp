/*
 * Drops repeated neighbours from runs of corridor points and joins the two edges into one ring.
 */
#include "internal/hostroadcorridorparts.h"

#include "zrx/ge/zcgepoint2d.h"

namespace dozuv::road {

ZcGePoint3dArray corridorDistinct(const ZcGePoint3dArray& points, bool inPlan) {
    constexpr double kSamePoint = 1e-6;
    ZcGePoint3dArray distinct;
    for (const ZcGePoint3d& p : points) {
        if (!distinct.isEmpty()) {
            const ZcGePoint3d& last = distinct.last();
            // In plan, neighbours differing only in height merge, the first one's height staying.
            const double apart = inPlan
                                     ? ZcGePoint2d(p.x, p.y).distanceTo(ZcGePoint2d(last.x, last.y))
                                     : p.distanceTo(last);
            // Measured from the last point kept, so tiny steps add up: of x = 0, 6e-7, 1.2e-6 only
            // the middle goes.
            if (!(apart > kSamePoint)) continue;
        }
        distinct.append(p);
    }
    return distinct;
}

ZcGePoint3dArray corridorOutline(const ZcGePoint3dArray& right, const ZcGePoint3dArray& left) {
    ZcGePoint3dArray outline = right;
    // Left is taken backwards: r0 r1 and l0 l1 give r0 r1 l1 l0, the first point not repeated.
    for (int i = left.length() - 1; i >= 0; --i) outline.append(left[i]);
    return outline;
}

}  // namespace dozuv::road
