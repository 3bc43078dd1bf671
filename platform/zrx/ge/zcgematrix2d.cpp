/*
 * Composes, inverts and builds 3 x 3 matrices that act on column vectors in the plane. The upper
 * left 2 x 2 block holds the linear part and the third column the translation; products with
 * points and vectors do not read the bottom row. Builders start from the identity, fill the linear
 * part and set the translation last. That order matters for rotation and line mirroring, which use
 * the finished linear part to find the translation that holds a point still.
 */
#include "zrx/ge/zcgematrix2d.h"

#include <algorithm>
#include <cmath>

// Compile-time initialisation lets other static objects use the identity during start-up, whatever
// the order of the source files.
constinit const ZcGeMatrix2d ZcGeMatrix2d::kIdentity;

// In a product a * b applied to a point, b acts first and a second.
ZcGeMatrix2d ZcGeMatrix2d::operator*(const ZcGeMatrix2d& m) const {
    ZcGeMatrix2d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k) s += entry[i][k] * m.entry[k][j];
            r.entry[i][j] = s;
        }
    return r;
}

ZcGePoint2d operator*(const ZcGeMatrix2d& m, const ZcGePoint2d& p) {
    const auto& e = m.entry;
    return {e[0][0] * p.x + e[0][1] * p.y + e[0][2], e[1][0] * p.x + e[1][1] * p.y + e[1][2]};
}

ZcGeVector2d operator*(const ZcGeMatrix2d& m, const ZcGeVector2d& v) {
    const auto& e = m.entry;
    // The translation column is left out, because a vector is a difference of points: moving by
    // (5, 0) leaves (1, 0) as it is.
    return {e[0][0] * v.x + e[0][1] * v.y, e[1][0] * v.x + e[1][1] * v.y};
}

ZcGeMatrix2d& ZcGeMatrix2d::setToIdentity() {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

double ZcGeMatrix2d::det() const {
    // This is the determinant of the linear part, which equals the full one while the bottom row
    // is 0, 0, 1.
    return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0];
}

bool ZcGeMatrix2d::isSingular(const ZcGeTol& tol) const {
    const double s = std::max(scale(), 1.0);
    // The determinant grows with the square of the scale, so the limit does too. Below scale 1 the
    // limit stops shrinking: with equalVector at 1e-12 or more, a uniform scale of 1e-7 has
    // determinant 1e-14 and counts as singular.
    return std::fabs(det()) <= std::min(tol.equalVector(), 1e-12) * s * s;
}

ZcGeMatrix2d ZcGeMatrix2d::inverse() const {
    // A singular matrix gives the identity with no other signal, so callers that must tell the
    // cases apart should ask isSingular first.
    if (isSingular()) return kIdentity;
    const double d = det();
    ZcGeMatrix2d r;
    r.entry[0][0] = entry[1][1] / d;
    r.entry[0][1] = -entry[0][1] / d;
    r.entry[1][0] = -entry[1][0] / d;
    r.entry[1][1] = entry[0][0] / d;
    // Undoing x -> L x + t needs the translation -(L inverse) t. For scale 2 with translation (4,
    // 6), r halves it to (2, 3) and the result carries (-2, -3), which takes (4, 6) back to (0,
    // 0).
    const ZcGeVector2d t = r * ZcGeVector2d(entry[0][2], entry[1][2]);
    return r.setTranslation(-t);
}

bool ZcGeMatrix2d::isEqualTo(const ZcGeMatrix2d& m, const ZcGeTol& tol) const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) return false;
    return true;
}

bool ZcGeMatrix2d::isUniScaledOrtho(const ZcGeTol& tol) const {
    // The columns are the images of the two axes. They must be perpendicular and equally long
    // within a relative tolerance, so mirrorings pass, while scales of 2 and 3 on the axes fail.
    const ZcGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
    if (!x.isPerpendicularTo(y, tol)) return false;
    return std::fabs(x.length() - y.length()) <=
           tol.equalVector() * std::max(x.length(), y.length());
}

double ZcGeMatrix2d::scale() const {
    // The longer axis image counts: scales of 2 and 3 give 3.
    return std::max(ZcGeVector2d(entry[0][0], entry[1][0]).length(),
                    ZcGeVector2d(entry[0][1], entry[1][1]).length());
}

ZcGeMatrix2d& ZcGeMatrix2d::setTranslation(const ZcGeVector2d& v) {
    entry[0][2] = v.x;
    entry[1][2] = v.y;
    return *this;
}

ZcGeMatrix2d& ZcGeMatrix2d::setCoordSystem(const ZcGePoint2d& origin, const ZcGeVector2d& xAxis,
                                           const ZcGeVector2d& yAxis) {
    // Starting from the identity also restores the bottom row, which the lines below do not touch.
    setToIdentity();
    entry[0][0] = xAxis.x;
    entry[1][0] = xAxis.y;
    entry[0][1] = yAxis.x;
    entry[1][1] = yAxis.y;
    return setTranslation(origin.asVector());
}

void ZcGeMatrix2d::getCoordSystem(ZcGePoint2d& origin, ZcGeVector2d& xAxis,
                                  ZcGeVector2d& yAxis) const {
    origin.set(entry[0][2], entry[1][2]);
    xAxis.set(entry[0][0], entry[1][0]);
    yAxis.set(entry[0][1], entry[1][1]);
}

ZcGeMatrix2d& ZcGeMatrix2d::setToTranslation(const ZcGeVector2d& v) {
    setToIdentity();
    return setTranslation(v);
}

ZcGeMatrix2d& ZcGeMatrix2d::setToRotation(double angle, const ZcGePoint2d& center) {
    setToIdentity();
    const double c = std::cos(angle), s = std::sin(angle);
    entry[0][0] = c;
    entry[0][1] = -s;
    entry[1][0] = s;
    entry[1][1] = c;
    const ZcGeVector2d cv = center.asVector();
    // Choosing c - M c sends the centre to itself. A quarter turn about (1, 0) takes that vector
    // to (0, 1), so the translation is (1, -1).
    return setTranslation(cv - *this * cv);
}

ZcGeMatrix2d& ZcGeMatrix2d::setToScaling(double factor, const ZcGePoint2d& center) {
    setToIdentity();
    entry[0][0] = entry[1][1] = factor;
    // The same fixed-point rule in short form: factor 3 about (2, 0) gives translation (-4, 0),
    // and 3 * 2 - 4 is 2 again.
    return setTranslation(center.asVector() * (1.0 - factor));
}

ZcGeMatrix2d& ZcGeMatrix2d::setToMirroring(const ZcGePoint2d& point) {
    // Scaling by -1 sends p to 2 c - p, which is the reflection through the point.
    return setToScaling(-1.0, point);
}

ZcGeMatrix2d& ZcGeMatrix2d::setToMirroring(const ZcGePoint2d& pointOnLine,
                                           const ZcGeVector2d& direction) {
    setToIdentity();
    const ZcGeVector2d u = direction.normal();
    // Without a usable direction there is no mirror line, and the matrix stays the identity.
    if (u.isZeroLength()) return *this;
    // The block is 2 u u^T - I, which keeps the part along u and negates the part across it: u =
    // (1, 0) gives 1 and -1 on the diagonal.
    entry[0][0] = 2.0 * u.x * u.x - 1.0;
    entry[0][1] = 2.0 * u.x * u.y;
    entry[1][0] = 2.0 * u.x * u.y;
    entry[1][1] = 2.0 * u.y * u.y - 1.0;
    const ZcGeVector2d pv = pointOnLine.asVector();
    return setTranslation(pv - *this * pv);
}

ZcGeMatrix2d& ZcGeMatrix2d::setToAlignCoordSys(
    const ZcGePoint2d& fromOrigin, const ZcGeVector2d& fromXAxis, const ZcGeVector2d& fromYAxis,
    const ZcGePoint2d& toOrigin, const ZcGeVector2d& toXAxis, const ZcGeVector2d& toYAxis) {
    ZcGeMatrix2d from, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis);
    // The inverse turns a point into coordinates of the first system, and to places those
    // coordinates in the second. If the first axes are singular, inverse() gives the identity and
    // the result is just to.
    return *this = to * from.inverse();
}

ZcGeMatrix2d ZcGeMatrix2d::translation(const ZcGeVector2d& v) {
    // The setter returns a reference to the temporary, and returning by value copies the matrix
    // before the temporary ends.
    return ZcGeMatrix2d().setToTranslation(v);
}
ZcGeMatrix2d ZcGeMatrix2d::rotation(double angle, const ZcGePoint2d& center) {
    return ZcGeMatrix2d().setToRotation(angle, center);
}
ZcGeMatrix2d ZcGeMatrix2d::scaling(double factor, const ZcGePoint2d& center) {
    return ZcGeMatrix2d().setToScaling(factor, center);
}
ZcGeMatrix2d ZcGeMatrix2d::mirroring(const ZcGePoint2d& point) {
    return ZcGeMatrix2d().setToMirroring(point);
}
ZcGeMatrix2d ZcGeMatrix2d::mirroring(const ZcGePoint2d& pointOnLine,
                                     const ZcGeVector2d& direction) {
    return ZcGeMatrix2d().setToMirroring(pointOnLine, direction);
}
ZcGeMatrix2d ZcGeMatrix2d::alignCoordSys(const ZcGePoint2d& fromOrigin,
                                         const ZcGeVector2d& fromXAxis,
                                         const ZcGeVector2d& fromYAxis, const ZcGePoint2d& toOrigin,
                                         const ZcGeVector2d& toXAxis, const ZcGeVector2d& toYAxis) {
    return ZcGeMatrix2d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, toOrigin, toXAxis,
                                             toYAxis);
}
