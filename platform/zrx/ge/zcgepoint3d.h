#pragma once
// A 3D position. Two points are equal when their distance is at most the
// tolerance's equalPoint.
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector3d.h"

class ZcGePoint3d {
public:
    static const ZcGePoint3d kOrigin;

    constexpr ZcGePoint3d() = default;
    constexpr ZcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The point of the plane at the plane's 2D coordinates.
    ZcGePoint3d(const ZcGePlane& plane, const ZcGePoint2d& pnt2d);

    ZcGePoint3d operator+(const ZcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    ZcGePoint3d operator-(const ZcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    ZcGeVector3d operator-(const ZcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    ZcGePoint3d& operator+=(const ZcGeVector3d& v) { return *this = *this + v; }
    ZcGePoint3d& operator-=(const ZcGeVector3d& v) { return *this = *this - v; }
    ZcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    ZcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
    friend ZcGePoint3d operator*(double s, const ZcGePoint3d& p) { return p * s; }
    friend ZcGePoint3d operator*(const ZcGeMatrix3d& m, const ZcGePoint3d& p);
    bool operator==(const ZcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const ZcGePoint3d& p) const { return !isEqualTo(p); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    ZcGePoint3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    ZcGeVector3d asVector() const { return {x, y, z}; }

    double distanceTo(const ZcGePoint3d& p) const;
    bool isEqualTo(const ZcGePoint3d& p, const ZcGeTol& tol = ZcGeContext::gTol) const;

    ZcGePoint3d& rotateBy(double angle, const ZcGeVector3d& axis,
                          const ZcGePoint3d& wrtPoint = kOrigin);
    ZcGePoint3d& scaleBy(double factor, const ZcGePoint3d& wrtPoint = kOrigin);
    ZcGePoint3d& mirror(const ZcGePlane& plane);
    ZcGePoint3d& transformBy(const ZcGeMatrix3d& m);
    // The orthogonal projection onto the plane.
    ZcGePoint3d orthoProject(const ZcGePlane& plane) const;
    // The projection onto the plane along a direction; the point itself when
    // the direction is parallel to the plane.
    ZcGePoint3d project(const ZcGePlane& plane, const ZcGeVector3d& projectDirection) const;
    // The plane's 2D coordinates of the point's orthogonal projection.
    ZcGePoint2d convert2d(const ZcGePlane& plane) const;
    // x and y, dropping z.
    ZcGePoint2d convert2d() const { return {x, y}; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
