#pragma once
// An axis-aligned box of the plane, kept as its lower-left and upper-right corners.
#include "zrx/ge/zcgepoint3d.h"

class ZcGeBoundBlock3d {
public:
    ZcGeBoundBlock3d() = default;
    ZcGeBoundBlock3d(const ZcGePoint3d& point1, const ZcGePoint3d& point2) { set(point1, point2); }

    ZcGeBoundBlock3d& set(const ZcGePoint3d& point1, const ZcGePoint3d& point2);
    void getMinMaxPoints(ZcGePoint3d& minPoint, ZcGePoint3d& maxPoint) const {
        minPoint = mMin;
        maxPoint = mMax;
    }
    ZcGePoint3d minPoint() const { return mMin; }
    ZcGePoint3d maxPoint() const { return mMax; }
    // Grows the box to hold the point.
    ZcGeBoundBlock3d& extend(const ZcGePoint3d& point);
    // Moves every side out by the distance (in by a negative one, never past the centre).
    ZcGeBoundBlock3d& swell(double distance);
    // Inside or on the boundary, within equalPoint.
    bool contains(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isDisjoint(const ZcGeBoundBlock3d& block, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isBox() const { return true; }

private:
    ZcGePoint3d mMin;
    ZcGePoint3d mMax;
};
