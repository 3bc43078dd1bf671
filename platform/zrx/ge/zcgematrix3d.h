/*
 * Declares the space transform that the geometry code multiplies points and vectors by, stored as
 * sixteen public doubles. A default-built matrix is the identity, the setTo methods replace the
 * whole content, and the multiplying methods add a further step to what is there. The static
 * functions give the same transforms as new values. Mutators return the object, so a setter and
 * further multiplications can be written as one chain.
 */
#pragma once
// A 4x4 affine transform acting on column vectors: p' = M p. Products apply
// the right factor first, so (A * B) p = A (B p).
#include "zrx/ge/zcgepoint3d.h"

// Declared ahead because this header uses the type by reference alone; code that builds a scale
// needs its full definition.
class ZcGeScale3d;

// Code that writes entries directly must itself keep the bottom row at 0 0 0 1, since no method
// checks that the matrix is affine.
class ZcGeMatrix3d {
public:
    static const ZcGeMatrix3d kIdentity;

    // Being constexpr, this constructor also allows kIdentity to be set up at compile time.
    constexpr ZcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

    ZcGeMatrix3d operator*(const ZcGeMatrix3d& m) const;
    ZcGeMatrix3d& operator*=(const ZcGeMatrix3d& m) { return *this = *this * m; }
    // Compares entry by entry against gTol with an absolute difference. Such equality is not
    // transitive: with tolerance t, the values 0 and 0.8t match, as do 0.8t and 1.6t, yet 0 and
    // 1.6t do not.
    bool operator==(const ZcGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const ZcGeMatrix3d& m) const { return !isEqualTo(m); }
    double operator()(int row, int column) const { return entry[row][column]; }
    // Gives write access to the stored element; row and column must lie in 0 to 3, which is not
    // checked.
    double& operator()(int row, int column) { return entry[row][column]; }

    ZcGeMatrix3d& setToIdentity();
    ZcGeMatrix3d& setToProduct(const ZcGeMatrix3d& a, const ZcGeMatrix3d& b) {
        return *this = a * b;
    }
    // Adds a step after the present transform. For a translation by (1, 0, 0), preMultBy with a
    // scaling by 2 sends the origin to (2, 0, 0), while postMultBy scales first and sends it to
    // (1, 0, 0).
    ZcGeMatrix3d& preMultBy(const ZcGeMatrix3d& left) { return *this = left * *this; }
    ZcGeMatrix3d& postMultBy(const ZcGeMatrix3d& right) { return *this = *this * right; }

    // The inverse; a singular matrix gives the identity (and inverse(tol,
    // ok) says so) rather than infinities.
    ZcGeMatrix3d inverse() const;
    ZcGeMatrix3d inverse(const ZcGeTol& tol, bool& ok) const;
    // A singular matrix is replaced by the identity without notice, so test isSingular first, or
    // call inverse(tol, ok), where that matters.
    ZcGeMatrix3d& invert() { return *this = inverse(); }
    bool isSingular(const ZcGeTol& tol = ZcGeContext::gTol) const;
    ZcGeMatrix3d transpose() const;
    ZcGeMatrix3d& transposeIt() { return *this = transpose(); }
    double det() const;

    bool isEqualTo(const ZcGeMatrix3d& m, const ZcGeTol& tol = ZcGeContext::gTol) const;
    // Orthogonal axes of one common length (rotation, mirror and uniform scale).
    bool isUniScaledOrtho(const ZcGeTol& tol = ZcGeContext::gTol) const;
    // Orthogonal axes of any lengths.
    bool isScaledOrtho(const ZcGeTol& tol = ZcGeContext::gTol) const;
    // The largest length of the three transformed unit axes.
    double scale() const;

    // Reads the offset back from the fourth column; the static overload with an argument builds a
    // matrix instead.
    ZcGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
    ZcGeMatrix3d& setTranslation(const ZcGeVector3d& v);
    ZcGeMatrix3d& setCoordSystem(const ZcGePoint3d& origin, const ZcGeVector3d& xAxis,
                                 const ZcGeVector3d& yAxis, const ZcGeVector3d& zAxis);
    void getCoordSystem(ZcGePoint3d& origin, ZcGeVector3d& xAxis, ZcGeVector3d& yAxis,
                        ZcGeVector3d& zAxis) const;

    ZcGeMatrix3d& setToTranslation(const ZcGeVector3d& v);
    ZcGeMatrix3d& setToRotation(double angle, const ZcGeVector3d& axis,
                                const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
    ZcGeMatrix3d& setToScaling(double factor, const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
    ZcGeMatrix3d& setToScaling(const ZcGeScale3d& factors,
                               const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
    ZcGeMatrix3d& setToMirroring(const ZcGePlane& plane);
    ZcGeMatrix3d& setToMirroring(const ZcGePoint3d& point);
    ZcGeMatrix3d& setToAlignCoordSys(const ZcGePoint3d& fromOrigin, const ZcGeVector3d& fromXAxis,
                                     const ZcGeVector3d& fromYAxis, const ZcGeVector3d& fromZAxis,
                                     const ZcGePoint3d& toOrigin, const ZcGeVector3d& toXAxis,
                                     const ZcGeVector3d& toYAxis, const ZcGeVector3d& toZAxis);
    // World to the plane's frame. For a normal, the frame is the host's
    // arbitrary-axis frame through the origin (the entity coordinate system).
    ZcGeMatrix3d& setToWorldToPlane(const ZcGeVector3d& normal);
    // Follows the plane's own origin and axes, so points of the plane get z = 0 in the result,
    // whereas the overload for a normal has its frame at the world origin.
    ZcGeMatrix3d& setToWorldToPlane(const ZcGePlane& plane);
    // The opposite direction to setToWorldToPlane: the plane's axes become the columns, so (1, 0,
    // 0) as a vector maps to the plane's x axis.
    ZcGeMatrix3d& setToPlaneToWorld(const ZcGeVector3d& normal);
    ZcGeMatrix3d& setToPlaneToWorld(const ZcGePlane& plane);

    static ZcGeMatrix3d translation(const ZcGeVector3d& v);
    static ZcGeMatrix3d rotation(double angle, const ZcGeVector3d& axis,
                                 const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
    static ZcGeMatrix3d scaling(double factor, const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
    static ZcGeMatrix3d scaling(const ZcGeScale3d& factors,
                                const ZcGePoint3d& center = ZcGePoint3d::kOrigin);
    static ZcGeMatrix3d mirroring(const ZcGePlane& plane);
    static ZcGeMatrix3d mirroring(const ZcGePoint3d& point);
    static ZcGeMatrix3d alignCoordSys(const ZcGePoint3d& fromOrigin, const ZcGeVector3d& fromXAxis,
                                      const ZcGeVector3d& fromYAxis, const ZcGeVector3d& fromZAxis,
                                      const ZcGePoint3d& toOrigin, const ZcGeVector3d& toXAxis,
                                      const ZcGeVector3d& toYAxis, const ZcGeVector3d& toZAxis);
    static ZcGeMatrix3d worldToPlane(const ZcGeVector3d& normal);
    static ZcGeMatrix3d worldToPlane(const ZcGePlane& plane);
    static ZcGeMatrix3d planeToWorld(const ZcGeVector3d& normal);
    static ZcGeMatrix3d planeToWorld(const ZcGePlane& plane);

    // Row first, then column, stored row by row without gaps; det relies on this when it copies
    // all sixteen values in one run.
    double entry[4][4];
};
