/*
 * Holds a plane transform as nine doubles and declares the ways to build, combine, invert and
 * compare such transforms. The setTo methods return the object itself by reference, so calls can
 * be chained, while the static functions of similar names return a new matrix by value.
 * Composition goes through operator*, and the in-place forms assign its result back to the object.
 */
#pragma once
// A 3x3 affine transform of the plane acting on column vectors: p' = M p.
#include "zrx/ge/zcgepoint2d.h"

class ZcGeMatrix2d {
public:
    static const ZcGeMatrix2d kIdentity;

    constexpr ZcGeMatrix2d() : entry{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

    ZcGeMatrix2d operator*(const ZcGeMatrix2d& m) const;
    ZcGeMatrix2d& operator*=(const ZcGeMatrix2d& m) { return *this = *this * m; }
    // Equal here means equal within the global tolerance gTol, not bit for bit. Call isEqualTo
    // directly where another tolerance is needed.
    bool operator==(const ZcGeMatrix2d& m) const { return isEqualTo(m); }
    bool operator!=(const ZcGeMatrix2d& m) const { return !isEqualTo(m); }
    double operator()(int row, int column) const { return entry[row][column]; }
    double& operator()(int row, int column) { return entry[row][column]; }

    ZcGeMatrix2d& setToIdentity();
    // The product is a value of its own before it is assigned, so a or b may be this very matrix.
    ZcGeMatrix2d& setToProduct(const ZcGeMatrix2d& a, const ZcGeMatrix2d& b) {
        return *this = a * b;
    }
    // The left factor acts last on a point. If this matrix moves the origin to (1, 0), preMultBy
    // with a scaling by 2 sends the origin to (2, 0), while postMultBy with the same scaling
    // leaves it at (1, 0).
    ZcGeMatrix2d& preMultBy(const ZcGeMatrix2d& left) { return *this = left * *this; }
    ZcGeMatrix2d& postMultBy(const ZcGeMatrix2d& right) { return *this = *this * right; }
    // The inverse; a singular matrix gives the identity.
    ZcGeMatrix2d inverse() const;
    ZcGeMatrix2d& invert() { return *this = inverse(); }
    bool isSingular(const ZcGeTol& tol = ZcGeContext::gTol) const;
    double det() const;
    bool isEqualTo(const ZcGeMatrix2d& m, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isUniScaledOrtho(const ZcGeTol& tol = ZcGeContext::gTol) const;
    double scale() const;

    // The offset sits in the last column because a point is taken as (x, y, 1).
    ZcGeVector2d translation() const { return {entry[0][2], entry[1][2]}; }
    ZcGeMatrix2d& setTranslation(const ZcGeVector2d& v);
    ZcGeMatrix2d& setCoordSystem(const ZcGePoint2d& origin, const ZcGeVector2d& xAxis,
                                 const ZcGeVector2d& yAxis);
    void getCoordSystem(ZcGePoint2d& origin, ZcGeVector2d& xAxis, ZcGeVector2d& yAxis) const;

    ZcGeMatrix2d& setToTranslation(const ZcGeVector2d& v);
    ZcGeMatrix2d& setToRotation(double angle, const ZcGePoint2d& center = ZcGePoint2d::kOrigin);
    ZcGeMatrix2d& setToScaling(double factor, const ZcGePoint2d& center = ZcGePoint2d::kOrigin);
    ZcGeMatrix2d& setToMirroring(const ZcGePoint2d& point);
    // Reflection in the line through the point along the direction.
    ZcGeMatrix2d& setToMirroring(const ZcGePoint2d& pointOnLine, const ZcGeVector2d& direction);
    ZcGeMatrix2d& setToAlignCoordSys(const ZcGePoint2d& fromOrigin, const ZcGeVector2d& fromXAxis,
                                     const ZcGeVector2d& fromYAxis, const ZcGePoint2d& toOrigin,
                                     const ZcGeVector2d& toXAxis, const ZcGeVector2d& toYAxis);

    static ZcGeMatrix2d translation(const ZcGeVector2d& v);
    static ZcGeMatrix2d rotation(double angle, const ZcGePoint2d& center = ZcGePoint2d::kOrigin);
    static ZcGeMatrix2d scaling(double factor, const ZcGePoint2d& center = ZcGePoint2d::kOrigin);
    static ZcGeMatrix2d mirroring(const ZcGePoint2d& point);
    static ZcGeMatrix2d mirroring(const ZcGePoint2d& pointOnLine, const ZcGeVector2d& direction);
    static ZcGeMatrix2d alignCoordSys(const ZcGePoint2d& fromOrigin, const ZcGeVector2d& fromXAxis,
                                      const ZcGeVector2d& fromYAxis, const ZcGePoint2d& toOrigin,
                                      const ZcGeVector2d& toXAxis, const ZcGeVector2d& toYAxis);

    // Row first, then column, each from 0 to 2. operator() hands out these elements without a
    // range check.
    double entry[3][3];
};
