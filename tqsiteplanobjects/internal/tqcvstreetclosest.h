#pragma once
// The line of a street's outline (axis or an offset line) nearest to a
// point, shared by the plan and the 3D street.
#include <algorithm>

#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace tqcvstreet {

// The distance from the point to the line measured across the Z direction;
// -1 when it cannot be measured.
inline double distanceAcrossZ(const ZcDbPolyline& line, const ZcGePoint3d& point) {
    ZcGePoint3d closest;
    if (line.getClosestPointTo(point, ZcGeVector3d::kZAxis, closest, false) != Zcad::eOk)
        return -1.0;
    return point.distanceTo(closest);
}

// The axis first, then the offsets 1 .. n - 1 on the right, then on the
// left; an earlier line wins a tie. The nearest line comes out (the caller
// owns it) and its distance is answered: 0 at once for a line through the
// point, -1 when the axis cannot be made.
template <class Street>
double closestOutlineLine(const Street& street, const ZcGePoint3d& point, ZcDbPolyline*& out) {
    out = nullptr;
    ZcDbPolyline* line = nullptr;
    if (street.CreateAxesPoly(line) != 1) {
        delete line;
        return -1.0;
    }
    double d = distanceAcrossZ(*line, point);
    delete line;
    if (d == 0.0) {
        street.CreateAxesPoly(out);
        return 0.0;
    }
    int bestK = 0, bestSide = 0;
    for (const int side : {-1, 1}) {
        for (int k = 1; k < street.getWidthNum(); ++k) {
            line = nullptr;
            if (street.CreateOffsetPoly(line, k, side) != 1) {
                delete line;
                continue;
            }
            const double dk = distanceAcrossZ(*line, point);
            delete line;
            if (dk < 0.0) continue;
            if (dk == 0.0) {
                street.CreateOffsetPoly(out, k, side);
                return 0.0;
            }
            if (d < 0.0 || dk < d) {
                bestK = k;
                bestSide = side;
                d = dk;
            }
        }
    }
    if (bestK > 0)
        street.CreateOffsetPoly(out, bestK, bestSide);
    else
        street.CreateAxesPoly(out);
    return d;
}

}  // namespace tqcvstreet
