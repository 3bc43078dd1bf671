#pragma once
// An axis-aligned box of the plane, kept as its lower-left and upper-right corners.
#include "zrx/ge/zcgepoint2d.h"

class ZcGeBoundBlock2d {
public:
    ZcGeBoundBlock2d() = default;
    ZcGeBoundBlock2d(const ZcGePoint2d& point1, const ZcGePoint2d& point2) { set(point1, point2); }

    ZcGeBoundBlock2d& set(const ZcGePoint2d& point1, const ZcGePoint2d& point2);
    void getMinMaxPoints(ZcGePoint2d& minPoint, ZcGePoint2d& maxPoint) const {
        minPoint = mMin;
        maxPoint = mMax;
    }
    ZcGePoint2d minPoint() const { return mMin; }
    ZcGePoint2d maxPoint() const { return mMax; }
    // Grows the box to hold the point.
    ZcGeBoundBlock2d& extend(const ZcGePoint2d& point);
    // Moves every side out by the distance (in by a negative one, never past the centre).
    ZcGeBoundBlock2d& swell(double distance);
    // Inside or on the boundary, within equalPoint.
    bool contains(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isDisjoint(const ZcGeBoundBlock2d& block, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isBox() const { return true; }

private:
    ZcGePoint2d mMin;
    ZcGePoint2d mMax;
};
