/*
 * Computes angles, lengths, reflections and tolerance tests for plane vectors. The direction tests
 * first reject vectors too short to have a direction, then compare unit vectors, so their outcome
 * does not depend on the lengths. Normalising works in place, and the copying variant runs it on a
 * local copy.
 */
#include "zrx/ge/zcgevector2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zrx/ge/zcgematrix2d.h"

// Constant initialisation makes these values usable from other static initialisers, whatever the
// order of the source files.
constinit const ZcGeVector2d ZcGeVector2d::kIdentity(0.0, 0.0);
constinit const ZcGeVector2d ZcGeVector2d::kXAxis(1.0, 0.0);
constinit const ZcGeVector2d ZcGeVector2d::kYAxis(0.0, 1.0);

double ZcGeVector2d::angle() const {
    double a = std::atan2(y, x);
    if (a < 0.0) a += 2.0 * std::numbers::pi;
    // atan2 of a tiny negative y rounds to exactly 2pi after the shift.
    if (a >= 2.0 * std::numbers::pi) a = 0.0;
    return a;
}

double ZcGeVector2d::angleTo(const ZcGeVector2d& v) const {
    // Cross and dot product both carry the factor |a||b|, which cancels in atan2, so neither
    // vector needs to be normalised.
    return std::atan2(crossProduct(v), dotProduct(v));
}

double ZcGeVector2d::length() const {
    return std::hypot(x, y);
}

ZcGeVector2d ZcGeVector2d::normal(const ZcGeTol& tol) const {
    ZcGeVector2d v = *this;
    return v.normalize(tol);
}

ZcGeVector2d& ZcGeVector2d::normalize(const ZcGeTol& tol) {
    // Divided by its largest component first, the length cannot overflow.
    const double largest = std::max(std::fabs(x), std::fabs(y));
    // Zero would divide by zero and infinity would give NaN, so such vectors are returned
    // unchanged.
    if (!(largest > 0.0) || !std::isfinite(largest)) return *this;
    const ZcGeVector2d scaled = *this / largest;
    const double len = scaled.length();
    // The true length is compared with the tolerance: (3, 4) scales to (0.75, 1) with len 1.25,
    // true length 5, and becomes (0.6, 0.8).
    if (len * largest > tol.equalVector()) *this = scaled / len;
    return *this;
}

ZcGeVector2d& ZcGeVector2d::rotateBy(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return set(c * x - s * y, s * x + c * y);
}

ZcGeVector2d& ZcGeVector2d::mirror(const ZcGeVector2d& line) {
    const double len2 = line.lengthSqrd();
    if (len2 == 0.0) return *this;
    // The projection onto the line; (1, 2) in the line (3, 0) gives (1, 0), and the reflection is
    // (1, -2).
    const ZcGeVector2d along = line * (dotProduct(line) / len2);
    return *this = along * 2.0 - *this;
}

ZcGeVector2d& ZcGeVector2d::transformBy(const ZcGeMatrix2d& m) {
    return *this = m * *this;
}

bool ZcGeVector2d::isUnitLength(const ZcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool ZcGeVector2d::isZeroLength(const ZcGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool ZcGeVector2d::isEqualTo(const ZcGeVector2d& v, const ZcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

bool ZcGeVector2d::isParallelTo(const ZcGeVector2d& v, const ZcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    // The absolute value accepts opposite directions too: (1, 0) and (-2, 0) are parallel but not
    // codirectional.
    return std::fabs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
}

bool ZcGeVector2d::isCodirectionalTo(const ZcGeVector2d& v, const ZcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

bool ZcGeVector2d::isPerpendicularTo(const ZcGeVector2d& v, const ZcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}
