#pragma once
// The selectable segments a borehole column view records while its columns
// draw: each takes the next graphics-system marker, and its end points go
// to the view's two lists at the marker's place less one, so that the view
// finds a picked segment again for snaps and intersections.
#include <cmath>

#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/gi/zgiworlddraw.h"

namespace tqgo {

// The largest number a geology view keeps as a place, a range end, a scale
// or a drawn point: beyond it the lengths its drawing, snaps and
// intersections compute (squares of coordinate differences) overflow. Its
// readers refuse what is beyond, its setters too, and its drawing keeps no
// segment beyond.
constexpr double kViewLargest = 1e150;

inline bool viewUsable(double value) {
    return std::isfinite(value) && std::fabs(value) <= kViewLargest;
}

inline bool viewUsable(const ZcGePoint2d& point) {
    return viewUsable(point.x) && viewUsable(point.y);
}

inline bool viewUsable(const ZcGePoint3d& point) {
    return viewUsable(point.x) && viewUsable(point.y) && viewUsable(point.z);
}

inline bool viewUsable(const ZcGePoint2dArray& points) {
    for (const ZcGePoint2d& point : points)
        if (!viewUsable(point)) return false;
    return true;
}

// A view files the segments its drawing recorded, and its reader refuses a
// point it could not use: segments drawn where the view cannot place them
// (a range or a size beyond what its scale reaches) are not kept at all, so
// that drawing never leaves the view holding what it could not read back.
inline void keepFiniteSegments(ZcGePoint2dArray& starts, ZcGePoint2dArray& ends) {
    if (starts.length() == ends.length() && viewUsable(starts) && viewUsable(ends)) return;
    starts.setLogicalLength(0);
    ends.setLogicalLength(0);
}

struct SegmentRecorder {
    ZcGiWorldDraw* draw;
    int& marker;
    ZcGePoint2dArray& starts;
    ZcGePoint2dArray& ends;

    void segment(const ZcGePoint2d& from, const ZcGePoint2d& to) {
        const int taken = marker++;
        draw->subEntityTraits().setSelectionMarker(taken);
        starts.append(from);
        ends.append(to);
        const ZcGePoint3d points[2] = {ZcGePoint3d(from.x, from.y, 0.0),
                                       ZcGePoint3d(to.x, to.y, 0.0)};
        draw->geometry().polyline(2, points, nullptr, -1);
    }
    // The four sides of the box, up the left, along the top, down the right
    // and back along the bottom.
    void frame(const ZcGePoint2d& low, const ZcGePoint2d& high) {
        const ZcGePoint2d upLeft(low.x, high.y), downRight(high.x, low.y);
        segment(low, upLeft);
        segment(upLeft, high);
        segment(high, downRight);
        segment(downRight, low);
    }
};

}  // namespace tqgo
