#pragma once
// A 3D displacement. Tolerance tests compare unit vectors against equalVector;
// a zero-length vector is parallel, codirectional or perpendicular to nothing.
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgevector2d.h"

class ZcGeMatrix3d;
class ZcGePlane;

class ZcGeVector3d {
public:
    static const ZcGeVector3d kIdentity;  // the zero vector
    static const ZcGeVector3d kXAxis;
    static const ZcGeVector3d kYAxis;
    static const ZcGeVector3d kZAxis;

    constexpr ZcGeVector3d() = default;
    constexpr ZcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    ZcGeVector3d operator+(const ZcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    ZcGeVector3d operator-(const ZcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    ZcGeVector3d operator-() const { return {-x, -y, -z}; }
    ZcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    ZcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    ZcGeVector3d& operator+=(const ZcGeVector3d& v) { return *this = *this + v; }
    ZcGeVector3d& operator-=(const ZcGeVector3d& v) { return *this = *this - v; }
    ZcGeVector3d& operator*=(double s) { return *this = *this * s; }
    ZcGeVector3d& operator/=(double s) { return *this = *this / s; }
    friend ZcGeVector3d operator*(double s, const ZcGeVector3d& v) { return v * s; }
    friend ZcGeVector3d operator*(const ZcGeMatrix3d& m, const ZcGeVector3d& v);
    bool operator==(const ZcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const ZcGeVector3d& v) const { return !isEqualTo(v); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    ZcGeVector3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    ZcGeVector3d& setToProduct(const ZcGeVector3d& v, double s) { return *this = v * s; }
    ZcGeVector3d& setToSum(const ZcGeVector3d& a, const ZcGeVector3d& b) { return *this = a + b; }

    // Unsigned angle between the two vectors, in [0, pi].
    double angleTo(const ZcGeVector3d& v) const;
    // Angle that turns this vector onto v counter-clockwise about refVector,
    // in [0, 2pi).
    double angleTo(const ZcGeVector3d& v, const ZcGeVector3d& refVector) const;
    // Angle of the projection onto the plane from the plane's first axis,
    // counter-clockwise about its normal, in [0, 2pi).
    double angleOnPlane(const ZcGePlane& plane) const;

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const ZcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    ZcGeVector3d crossProduct(const ZcGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // A vector perpendicular to this one by the host's arbitrary-axis rule:
    // Z x v, or Y x v when v lies within 1/64 of the Z axis. A plan vector
    // (x, y, 0) gives (-y, x, 0), its left perpendicular; the Z axis gives the
    // X axis. The result is not normalised.
    ZcGeVector3d perpVector() const;
    ZcGeVector3d normal(const ZcGeTol& tol = ZcGeContext::gTol) const;
    ZcGeVector3d& normalize(const ZcGeTol& tol = ZcGeContext::gTol);
    ZcGeVector2d convert2d() const { return {x, y}; }

    ZcGeVector3d& negate() { return *this = -*this; }
    ZcGeVector3d& rotateBy(double angle, const ZcGeVector3d& axis);
    // Reflects in the plane through the origin with this normal.
    ZcGeVector3d& mirror(const ZcGeVector3d& normalToPlane);
    ZcGeVector3d& transformBy(const ZcGeMatrix3d& m);
    // The orthogonal projection onto the plane through the origin with this normal.
    ZcGeVector3d orthoProject(const ZcGeVector3d& planeNormal) const;

    bool isUnitLength(const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isZeroLength(const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isEqualTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isParallelTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isCodirectionalTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isPerpendicularTo(const ZcGeVector3d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
