#pragma once
// A 2D displacement. Tolerance tests compare unit vectors against
// equalVector; a zero-length vector (under equalVector) is parallel,
// codirectional or perpendicular to nothing.
#include "zrx/ge/zcgecontext.h"

class ZcGeMatrix2d;

class ZcGeVector2d {
public:
    static const ZcGeVector2d kIdentity;  // the zero vector
    static const ZcGeVector2d kXAxis;
    static const ZcGeVector2d kYAxis;

    constexpr ZcGeVector2d() = default;
    constexpr ZcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    ZcGeVector2d operator+(const ZcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    ZcGeVector2d operator-(const ZcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    ZcGeVector2d operator-() const { return {-x, -y}; }
    ZcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    ZcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    ZcGeVector2d& operator+=(const ZcGeVector2d& v) { return *this = *this + v; }
    ZcGeVector2d& operator-=(const ZcGeVector2d& v) { return *this = *this - v; }
    ZcGeVector2d& operator*=(double s) { return *this = *this * s; }
    ZcGeVector2d& operator/=(double s) { return *this = *this / s; }
    friend ZcGeVector2d operator*(double s, const ZcGeVector2d& v) { return v * s; }
    friend ZcGeVector2d operator*(const ZcGeMatrix2d& m, const ZcGeVector2d& v);
    bool operator==(const ZcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const ZcGeVector2d& v) const { return !isEqualTo(v); }
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }

    ZcGeVector2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    ZcGeVector2d& setToProduct(const ZcGeVector2d& v, double s) { return *this = v * s; }
    ZcGeVector2d& setToSum(const ZcGeVector2d& a, const ZcGeVector2d& b) { return *this = a + b; }

    // Angle from the X axis, counter-clockwise, in [0, 2pi).
    double angle() const;
    // Signed angle that turns this vector onto v, counter-clockwise positive, in (-pi, pi].
    double angleTo(const ZcGeVector2d& v) const;

    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const ZcGeVector2d& v) const { return x * v.x + y * v.y; }
    // The z component of the 3D cross product: positive when v is to the left.
    double crossProduct(const ZcGeVector2d& v) const { return x * v.y - y * v.x; }
    // The vector turned a quarter counter-clockwise.
    ZcGeVector2d perpVector() const { return {-y, x}; }
    // The unit vector in this direction; a zero-length vector stays as it is.
    ZcGeVector2d normal(const ZcGeTol& tol = ZcGeContext::gTol) const;
    ZcGeVector2d& normalize(const ZcGeTol& tol = ZcGeContext::gTol);

    ZcGeVector2d& negate() { return *this = -*this; }
    ZcGeVector2d& rotateBy(double angle);
    // Reflects in the line through the origin along `line`.
    ZcGeVector2d& mirror(const ZcGeVector2d& line);
    ZcGeVector2d& transformBy(const ZcGeMatrix2d& m);

    bool isUnitLength(const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isZeroLength(const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isEqualTo(const ZcGeVector2d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isParallelTo(const ZcGeVector2d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isCodirectionalTo(const ZcGeVector2d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isPerpendicularTo(const ZcGeVector2d& v, const ZcGeTol& tol = ZcGeContext::gTol) const;

    double x = 0.0;
    double y = 0.0;
};
