#pragma once
// An unbounded plane with an orthonormal frame: origin, first and second axis,
// normal = first x second. From an origin and a normal the first axis is the
// normal's perpVector (the host's arbitrary axis), so the XY plane keeps X.
#include "zrx/ge/zcgepoint3d.h"

class ZcGeLinearEnt3d;

class ZcGePlane {
public:
    static const ZcGePlane kXYPlane;
    static const ZcGePlane kYZPlane;
    static const ZcGePlane kZXPlane;

    constexpr ZcGePlane() = default;
    ZcGePlane(const ZcGePoint3d& origin, const ZcGeVector3d& normal);
    // The plane through the origin spanned by the two axes (the second is
    // made perpendicular to the first within the span).
    ZcGePlane(const ZcGePoint3d& origin, const ZcGeVector3d& uAxis, const ZcGeVector3d& vAxis);
    ZcGePlane(const ZcGePoint3d& pntU, const ZcGePoint3d& org, const ZcGePoint3d& pntV);
    // The plane a x + b y + c z + d = 0.
    ZcGePlane(double a, double b, double c, double d);

    ZcGePlane& set(const ZcGePoint3d& origin, const ZcGeVector3d& normal);
    ZcGePlane& set(const ZcGePoint3d& origin, const ZcGeVector3d& uAxis, const ZcGeVector3d& vAxis);

    ZcGeVector3d normal() const { return mU.crossProduct(mV); }
    ZcGePoint3d pointOnPlane() const { return mOrigin; }
    void getCoordSystem(ZcGePoint3d& origin, ZcGeVector3d& axis1, ZcGeVector3d& axis2) const;
    void get(double& a, double& b, double& c, double& d) const;

    ZcGePoint3d evalPoint(const ZcGePoint2d& param) const {
        return mOrigin + mU * param.x + mV * param.y;
    }
    ZcGePoint2d paramOf(const ZcGePoint3d& point) const;

    double signedDistanceTo(const ZcGePoint3d& point) const {
        return normal().dotProduct(point - mOrigin);
    }
    double distanceTo(const ZcGePoint3d& point) const;
    ZcGePoint3d closestPointTo(const ZcGePoint3d& point) const;
    bool isOn(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isParallelTo(const ZcGePlane& other, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isCoplanarTo(const ZcGePlane& other, const ZcGeTol& tol = ZcGeContext::gTol) const;
    // The point where an unbounded-or-bounded linear entity meets the plane.
    bool intersectWith(const ZcGeLinearEnt3d& line, ZcGePoint3d& point,
                       const ZcGeTol& tol = ZcGeContext::gTol) const;

    ZcGePlane& transformBy(const ZcGeMatrix3d& m);

private:
    struct Frame {};
    // An orthonormal frame taken as it is, so the axis-plane constants are
    // constant-initialised and usable from other static initialisers.
    constexpr ZcGePlane(Frame, const ZcGePoint3d& origin, const ZcGeVector3d& u,
                        const ZcGeVector3d& v)
        : mOrigin(origin), mU(u), mV(v) {}

    ZcGePoint3d mOrigin;
    ZcGeVector3d mU = ZcGeVector3d::kXAxis;
    ZcGeVector3d mV = ZcGeVector3d::kYAxis;
};
