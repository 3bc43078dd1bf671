/*
 * Holds three public factors and builds each arithmetic result as a new value before assigning it,
 * so an operand may be the target itself. The equality operators go through the tolerance test and
 * are therefore not exact. Matrix work is left to the source file, which needs only a forward
 * declaration here.
 */
#pragma once
// Scale factors along the three axes, as block references and transforms keep them.
#include "zrx/ge/zcgecontext.h"

class ZcGeMatrix3d;

class ZcGeScale3d {
public:
    static const ZcGeScale3d kIdentity;

    constexpr ZcGeScale3d() = default;
    // Explicit, so that a plain number does not silently turn into a scale.
    explicit constexpr ZcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr ZcGeScale3d(double xFactor, double yFactor, double zFactor)
        : sx(xFactor), sy(yFactor), sz(zFactor) {}

    ZcGeScale3d operator*(const ZcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    ZcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    ZcGeScale3d& operator*=(const ZcGeScale3d& s) { return *this = *this * s; }
    friend ZcGeScale3d operator*(double f, const ZcGeScale3d& s) { return s * f; }
    bool operator==(const ZcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const ZcGeScale3d& s) const { return !isEqualTo(s); }
    // No range check: an index other than 0 or 1 reaches sz.
    double operator[](int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

    ZcGeScale3d& set(double xFactor, double yFactor, double zFactor) {
        return *this = {xFactor, yFactor, zFactor};
    }
    ZcGeScale3d& setToProduct(const ZcGeScale3d& a, const ZcGeScale3d& b) { return *this = a * b; }
    // Callers must rule out zero factors first, as removeScale does; (2, 4, 0.5) gives (0.5, 0.25,
    // 2).
    ZcGeScale3d inverse() const { return {1.0 / sx, 1.0 / sy, 1.0 / sz}; }
    ZcGeScale3d& invert() { return *this = inverse(); }
    bool isProportional(const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isEqualTo(const ZcGeScale3d& s, const ZcGeTol& tol = ZcGeContext::gTol) const;

    void getMatrix(ZcGeMatrix3d& m) const;
    // The lengths of the matrix's transformed axes, signed by its handedness on X.
    ZcGeScale3d& extractScale(const ZcGeMatrix3d& m);
    ZcGeScale3d& removeScale(ZcGeMatrix3d& m);

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};
