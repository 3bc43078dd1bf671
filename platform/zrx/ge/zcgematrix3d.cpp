/*
 * Implements the arithmetic of 4x4 transforms and the builders for rotations, scalings, mirrors
 * and changes of frame. Most builders start from the identity, fill the upper-left 3x3 block and
 * finish with setTranslation, which leaves the other entries as they are. The axes of a frame are
 * the first three columns and its origin is the fourth, and the frame builders and orthogonality
 * tests rely on that layout. Singularity is decided in one place, the pivot test of the
 * two-argument inverse, which isSingular and invert reach as well.
 */
#include "zrx/ge/zcgematrix3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "zrx/ge/zcgeplane.h"
#include "zrx/ge/zcgescale3d.h"

// The constexpr constructor lets this be initialised at compile time, so initialisers of other
// static objects can use it whatever order they run in.
constinit const ZcGeMatrix3d ZcGeMatrix3d::kIdentity;

// The sums go into a separate matrix, so a product that is assigned back to one of its own factors
// does not read entries already overwritten.
ZcGeMatrix3d ZcGeMatrix3d::operator*(const ZcGeMatrix3d& m) const {
    ZcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += entry[i][k] * m.entry[k][j];
            r.entry[i][j] = s;
        }
    return r;
}

// A point counts as (x, y, z, 1), so the fourth column moves it. With a bottom row of 0 0 0 1, w
// is 1 and the division is skipped.
ZcGePoint3d operator*(const ZcGeMatrix3d& m, const ZcGePoint3d& p) {
    const auto& e = m.entry;
    const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    ZcGePoint3d r(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                  e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                  e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
    // A w of zero has no finite image to divide out, so the undivided coordinates are returned
    // instead of infinities.
    if (w != 1.0 && w != 0.0) r = r / w;
    return r;
}

// A vector is a direction with no position: the fourth column and the bottom row are left out, so
// translations do not change it.
ZcGeVector3d operator*(const ZcGeMatrix3d& m, const ZcGeVector3d& v) {
    const auto& e = m.entry;
    return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
            e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
            e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

ZcGeMatrix3d& ZcGeMatrix3d::setToIdentity() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

// The left half of the work array is reduced to the identity while the same row operations turn
// the right half into the inverse. On failure ok is false and the result is the identity, so the
// caller must look at ok to tell that apart from a true identity inverse.
ZcGeMatrix3d ZcGeMatrix3d::inverse(const ZcGeTol& tol, bool& ok) const {
    // Gauss-Jordan with partial pivoting on [M | I].
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = entry[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    double maxAbs = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) maxAbs = std::max(maxAbs, std::fabs(entry[i][j]));
    // A pivot below this, relative to the largest entry, means a singular matrix.
    const double pivotFloor = std::max(maxAbs, 1.0) * std::min(tol.equalVector(), 1e-12);
    for (int c = 0; c < 4; ++c) {
        // Taking the largest remaining entry of the column as pivot keeps the multipliers small
        // and avoids dividing by a zero on the diagonal.
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (std::fabs(a[p][c]) <= pivotFloor) {
            ok = false;
            return kIdentity;
        }
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        const double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            // The pivot row must survive as it is, since it is subtracted from the others, and a
            // row with a zero in this column needs no work.
            if (r == c || a[r][c] == 0.0) continue;
            // Copied first because the loop overwrites a[r][c] while the factor is still needed.
            const double f = a[r][c];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    ZcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.entry[i][j] = a[i][j + 4];
    ok = true;
    return r;
}

ZcGeMatrix3d ZcGeMatrix3d::inverse() const {
    bool ok = false;
    return inverse(ZcGeContext::gTol, ok);
}

// Runs the whole inversion and keeps just the flag, so the answer agrees with inverse for the same
// tolerance.
bool ZcGeMatrix3d::isSingular(const ZcGeTol& tol) const {
    bool ok = false;
    inverse(tol, ok);
    return !ok;
}

ZcGeMatrix3d ZcGeMatrix3d::transpose() const {
    ZcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.entry[i][j] = entry[j][i];
    return r;
}

// Reduces a copy to upper triangular form and multiplies the pivots. Unlike inverse, it treats a
// pivot as zero on exact equality, so a matrix that isSingular reports may still have a small
// nonzero determinant.
double ZcGeMatrix3d::det() const {
    double a[4][4];
    std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
    double d = 1.0;
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (a[p][c] == 0.0) return 0.0;
        if (p != c) {
            for (int j = 0; j < 4; ++j) std::swap(a[p][j], a[c][j]);
            // Each swap of two rows changes the sign of the determinant.
            d = -d;
        }
        d *= a[c][c];
        for (int r = c + 1; r < 4; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int j = c; j < 4; ++j) a[r][j] -= f * a[c][j];
        }
    }
    return d;
}

bool ZcGeMatrix3d::isEqualTo(const ZcGeMatrix3d& m, const ZcGeTol& tol) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) return false;
    return true;
}

namespace {
ZcGeVector3d column(const ZcGeMatrix3d& m, int j) {
    return {m.entry[0][j], m.entry[1][j], m.entry[2][j]};
}
}  // namespace

// Looks at the three axis columns and ignores the translation. An axis of zero length has no
// direction to test, so it fails at once.
bool ZcGeMatrix3d::isScaledOrtho(const ZcGeTol& tol) const {
    const ZcGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
    if (x.isZeroLength(tol) || y.isZeroLength(tol) || z.isZeroLength(tol)) return false;
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) &&
           z.isPerpendicularTo(x, tol);
}

bool ZcGeMatrix3d::isUniScaledOrtho(const ZcGeTol& tol) const {
    if (!isScaledOrtho(tol)) return false;
    const double lx = column(*this, 0).length(), ly = column(*this, 1).length(),
                 lz = column(*this, 2).length();
    const double ref = std::max({lx, ly, lz});
    // The tolerance grows with the longest axis, which makes the test independent of the size of
    // the scale: for axes near 1000 and a tolerance of 1e-10, lengths may differ by 1e-7.
    return std::fabs(lx - ly) <= tol.equalVector() * ref &&
           std::fabs(ly - lz) <= tol.equalVector() * ref;
}

double ZcGeMatrix3d::scale() const {
    return std::max(
        {column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

ZcGeMatrix3d& ZcGeMatrix3d::setTranslation(const ZcGeVector3d& v) {
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

// The axes are stored as given, neither normalised nor checked, so their lengths become scale
// factors. The reset to the identity restores the bottom row 0 0 0 1.
ZcGeMatrix3d& ZcGeMatrix3d::setCoordSystem(const ZcGePoint3d& origin, const ZcGeVector3d& xAxis,
                                           const ZcGeVector3d& yAxis, const ZcGeVector3d& zAxis) {
    setToIdentity();
    const ZcGeVector3d axes[3] = {xAxis, yAxis, zAxis};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) entry[i][j] = axes[j][i];
    return setTranslation(origin.asVector());
}

void ZcGeMatrix3d::getCoordSystem(ZcGePoint3d& origin, ZcGeVector3d& xAxis, ZcGeVector3d& yAxis,
                                  ZcGeVector3d& zAxis) const {
    origin = ZcGePoint3d::kOrigin + translation();
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    zAxis = column(*this, 2);
}

ZcGeMatrix3d& ZcGeMatrix3d::setToTranslation(const ZcGeVector3d& v) {
    setToIdentity();
    return setTranslation(v);
}

// Builds the rotation from the unit axis and the angle in radians, by the right-hand rule. A
// quarter turn about z gives c = 0, s = 1, t = 1 and sends the x axis to the y axis. An axis of
// zero length leaves the identity.
ZcGeMatrix3d& ZcGeMatrix3d::setToRotation(double angle, const ZcGeVector3d& axis,
                                          const ZcGePoint3d& center) {
    setToIdentity();
    const ZcGeVector3d k = axis.normal();
    if (k.isZeroLength()) return *this;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = k.x, y = k.y, z = k.z;
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) entry[i][j] = r[i][j];
    // Translation so that the centre stays put: c - R c.
    const ZcGeVector3d cv = center.asVector();
    ZcGeMatrix3d rotOnly = *this;
    // For that quarter turn about the centre (1, 0, 0), R c is (0, 1, 0), so the translation is
    // (1, -1, 0) and the centre maps to itself.
    return setTranslation(cv - rotOnly * cv);
}

ZcGeMatrix3d& ZcGeMatrix3d::setToScaling(double factor, const ZcGePoint3d& center) {
    return setToScaling(ZcGeScale3d(factor), center);
}

ZcGeMatrix3d& ZcGeMatrix3d::setToScaling(const ZcGeScale3d& factors, const ZcGePoint3d& center) {
    setToIdentity();
    entry[0][0] = factors.sx;
    entry[1][1] = factors.sy;
    entry[2][2] = factors.sz;
    // Keeps the centre fixed: a factor of 2 about x = 3 gives a translation of 3 * (1 - 2) = -3,
    // and 2 * 3 - 3 = 3.
    return setTranslation({center.x * (1.0 - factors.sx), center.y * (1.0 - factors.sy),
                           center.z * (1.0 - factors.sz)});
}

// The linear part is I - 2 n n^T, which needs a unit n. For the plane z = 5 it negates z and the
// translation is 10, so z = 7 goes to 3.
ZcGeMatrix3d& ZcGeMatrix3d::setToMirroring(const ZcGePlane& plane) {
    setToIdentity();
    const ZcGeVector3d n = plane.normal().normal();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) entry[i][j] -= 2.0 * n[i] * n[j];
    // Points of the plane stay put: t = 2 (n . p0) n.
    return setTranslation(n * (2.0 * n.dotProduct(plane.pointOnPlane().asVector())));
}

// Reflection in a point is a scaling by -1 about it.
ZcGeMatrix3d& ZcGeMatrix3d::setToMirroring(const ZcGePoint3d& point) {
    setToScaling(-1.0, point);
    return *this;
}

ZcGeMatrix3d& ZcGeMatrix3d::setToAlignCoordSys(
    const ZcGePoint3d& fromOrigin, const ZcGeVector3d& fromXAxis, const ZcGeVector3d& fromYAxis,
    const ZcGeVector3d& fromZAxis, const ZcGePoint3d& toOrigin, const ZcGeVector3d& toXAxis,
    const ZcGeVector3d& toYAxis, const ZcGeVector3d& toZAxis) {
    ZcGeMatrix3d from, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    // The right factor takes a point into coordinates of the source frame, and the left one reads
    // those coordinates in the target frame. The from axes must be independent, otherwise inverse
    // yields the identity and the result is just the target frame.
    return *this = to * from.inverse();
}

// Completes the normal to a right-handed frame of unit axes. The order n x ax matters, since the
// reverse would flip the y axis and turn the frame into a mirror.
ZcGeMatrix3d& ZcGeMatrix3d::setToPlaneToWorld(const ZcGeVector3d& normal) {
    const ZcGeVector3d n = normal.normal();
    if (n.isZeroLength()) return setToIdentity();
    const ZcGeVector3d ax = n.perpVector().normal();
    const ZcGeVector3d ay = n.crossProduct(ax).normal();
    return setCoordSystem(ZcGePoint3d::kOrigin, ax, ay, n);
}

ZcGeMatrix3d& ZcGeMatrix3d::setToPlaneToWorld(const ZcGePlane& plane) {
    ZcGePoint3d o;
    ZcGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    return setCoordSystem(o, u, v, plane.normal());
}

ZcGeMatrix3d& ZcGeMatrix3d::setToWorldToPlane(const ZcGeVector3d& normal) {
    setToPlaneToWorld(normal);
    // The frame is orthonormal, so the inverse is the transpose.
    return *this = transpose();
}

ZcGeMatrix3d& ZcGeMatrix3d::setToWorldToPlane(const ZcGePlane& plane) {
    setToPlaneToWorld(plane);
    // The general inverse is used because this frame can have an origin away from zero, and a
    // transpose would move the translation into the bottom row.
    return invert();
}

// These factories run the matching setter on a temporary. The setter returns a reference to that
// temporary, and returning by value copies it before the temporary ends.
ZcGeMatrix3d ZcGeMatrix3d::translation(const ZcGeVector3d& v) {
    return ZcGeMatrix3d().setToTranslation(v);
}
ZcGeMatrix3d ZcGeMatrix3d::rotation(double angle, const ZcGeVector3d& axis,
                                    const ZcGePoint3d& center) {
    return ZcGeMatrix3d().setToRotation(angle, axis, center);
}
ZcGeMatrix3d ZcGeMatrix3d::scaling(double factor, const ZcGePoint3d& center) {
    return ZcGeMatrix3d().setToScaling(factor, center);
}
ZcGeMatrix3d ZcGeMatrix3d::scaling(const ZcGeScale3d& factors, const ZcGePoint3d& center) {
    return ZcGeMatrix3d().setToScaling(factors, center);
}
ZcGeMatrix3d ZcGeMatrix3d::mirroring(const ZcGePlane& plane) {
    return ZcGeMatrix3d().setToMirroring(plane);
}
ZcGeMatrix3d ZcGeMatrix3d::mirroring(const ZcGePoint3d& point) {
    return ZcGeMatrix3d().setToMirroring(point);
}
ZcGeMatrix3d ZcGeMatrix3d::alignCoordSys(const ZcGePoint3d& fromOrigin,
                                         const ZcGeVector3d& fromXAxis,
                                         const ZcGeVector3d& fromYAxis,
                                         const ZcGeVector3d& fromZAxis, const ZcGePoint3d& toOrigin,
                                         const ZcGeVector3d& toXAxis, const ZcGeVector3d& toYAxis,
                                         const ZcGeVector3d& toZAxis) {
    return ZcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin,
                                             toXAxis, toYAxis, toZAxis);
}
ZcGeMatrix3d ZcGeMatrix3d::worldToPlane(const ZcGeVector3d& normal) {
    return ZcGeMatrix3d().setToWorldToPlane(normal);
}
ZcGeMatrix3d ZcGeMatrix3d::worldToPlane(const ZcGePlane& plane) {
    return ZcGeMatrix3d().setToWorldToPlane(plane);
}
ZcGeMatrix3d ZcGeMatrix3d::planeToWorld(const ZcGeVector3d& normal) {
    return ZcGeMatrix3d().setToPlaneToWorld(normal);
}
ZcGeMatrix3d ZcGeMatrix3d::planeToWorld(const ZcGePlane& plane) {
    return ZcGeMatrix3d().setToPlaneToWorld(plane);
}
