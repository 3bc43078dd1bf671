/*
 * Gives 2D positions their arithmetic, with points and vectors kept as separate types: a point
 * minus a point is a vector, and a point plus a vector is a point. The editing methods change the
 * point itself and return it, so calls can be chained.
 */
#pragma once
// A 2D position. Two points are equal when their distance is at most the
// tolerance's equalPoint.
#include "zrx/ge/zcgevector2d.h"

class ZcGeLinearEnt2d;

class ZcGePoint2d {
public:
    static const ZcGePoint2d kOrigin;

    constexpr ZcGePoint2d() = default;
    // Must stay constexpr, since kOrigin is defined constinit from it.
    constexpr ZcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    ZcGePoint2d operator+(const ZcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    ZcGePoint2d operator-(const ZcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    ZcGeVector2d operator-(const ZcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    ZcGePoint2d& operator+=(const ZcGeVector2d& v) { return *this = *this + v; }
    ZcGePoint2d& operator-=(const ZcGeVector2d& v) { return *this = *this - v; }
    // Scaling about the origin, as the host allows for averaging points.
    ZcGePoint2d operator*(double s) const { return {x * s, y * s}; }
    ZcGePoint2d operator/(double s) const { return {x / s, y / s}; }
    friend ZcGePoint2d operator*(double s, const ZcGePoint2d& p) { return p * s; }
    friend ZcGePoint2d operator*(const ZcGeMatrix2d& m, const ZcGePoint2d& p);
    // Compares within the global tolerance, so equality is not transitive: a == b and b == c do
    // not imply a == c. Do not rely on it for hashing or sorting.
    bool operator==(const ZcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const ZcGePoint2d& p) const { return !isEqualTo(p); }
    // Index 0 is x; any other index gives y.
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }

    ZcGePoint2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    ZcGeVector2d asVector() const { return {x, y}; }

    double distanceTo(const ZcGePoint2d& p) const;
    bool isEqualTo(const ZcGePoint2d& p, const ZcGeTol& tol = ZcGeContext::gTol) const;

    ZcGePoint2d& rotateBy(double angle, const ZcGePoint2d& wrtPoint = kOrigin);
    ZcGePoint2d& scaleBy(double factor, const ZcGePoint2d& wrtPoint = kOrigin);
    // Reflects in the line (unbounded) of a linear entity.
    ZcGePoint2d& mirror(const ZcGeLinearEnt2d& line);
    ZcGePoint2d& transformBy(const ZcGeMatrix2d& m);

    double x = 0.0;
    double y = 0.0;
};
