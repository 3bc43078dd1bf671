/*
 * Computes angles, lengths, rotations, projections and tolerance tests for space vectors.
 * Operations that need a direction normalise their axis or normal first, and normalising leaves a
 * vector at or below the tolerance as it is. Rotation and mirroring therefore test the normalised
 * result for zero length and then do nothing. The direction tests reject short vectors before
 * comparing unit vectors.
 */
#include "zrx/ge/zcgevector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"
#include "zrx/ge/zcgearcangles.h"

constinit const ZcGeVector3d ZcGeVector3d::kIdentity(0.0, 0.0, 0.0);
constinit const ZcGeVector3d ZcGeVector3d::kXAxis(1.0, 0.0, 0.0);
constinit const ZcGeVector3d ZcGeVector3d::kYAxis(0.0, 1.0, 0.0);
constinit const ZcGeVector3d ZcGeVector3d::kZAxis(0.0, 0.0, 1.0);

namespace {
// The arbitrary-axis threshold of the drawing format.
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
// Squared lengths that the plain sum of squares computes exactly enough.
constexpr double kLengthSquaredLow = 1e-290;
// Together the limits keep lengths from about 1e-145 to 1e145 on the square root path.
constexpr double kLengthSquaredHigh = 1e290;
using zcge::arcangles::kTwoPi;
}  // namespace

double ZcGeVector3d::angleTo(const ZcGeVector3d& v) const {
    // atan2 of |a x b| and a.b keeps full precision near 0 and pi, unlike acos.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double ZcGeVector3d::angleTo(const ZcGeVector3d& v, const ZcGeVector3d& refVector) const {
    double a = angleTo(v);
    // A cross product pointing against refVector means the turn exceeds pi: X onto -Y about Z
    // measures pi/2 unsigned and becomes 3pi/2. If refVector is perpendicular to the cross
    // product, the unsigned angle stands.
    if (crossProduct(v).dotProduct(refVector) < 0.0) a = kTwoPi - a;
    // Subtracting a tiny angle can round to exactly 2pi, which lies outside the half-open range.
    if (a >= kTwoPi) a = 0.0;
    return a;
}

double ZcGeVector3d::angleOnPlane(const ZcGePlane& plane) const {
    ZcGePoint3d origin;
    ZcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    const ZcGeVector3d n = plane.normal();
    const ZcGeVector3d p = orthoProject(n);
    // The plane's axes are normalised because atan2 would skew the angle if their lengths
    // differed.
    double a = std::atan2(p.dotProduct(v.normal()), p.dotProduct(u.normal()));
    if (a < 0.0) a += kTwoPi;
    if (a >= kTwoPi) a = 0.0;
    return a;
}

double ZcGeVector3d::length() const {
    const double squared = x * x + y * y + z * z;
    // The plain sum overflows past about 1e154 and loses everything below
    // about 1e-154: there the components are scaled first.
    if (squared > kLengthSquaredLow && squared < kLengthSquaredHigh) return std::sqrt(squared);
    // Zero vectors and NaN components also arrive here, as they fail the range test above.
    return std::hypot(x, y, z);
}

ZcGeVector3d ZcGeVector3d::perpVector() const {
    const double len = length();
    if (len == 0.0) return kIdentity;
    // Near the Z axis, Z x v would shrink towards zero, so Y is used instead. Comparing against
    // len makes the choice independent of scale: (0.01, 0, 1) is below 1/64 and gives (1, 0,
    // -0.01).
    if (std::fabs(x) < kArbitraryAxisLimit * len && std::fabs(y) < kArbitraryAxisLimit * len)
        return kYAxis.crossProduct(*this);
    return kZAxis.crossProduct(*this);
}

ZcGeVector3d ZcGeVector3d::normal(const ZcGeTol& tol) const {
    ZcGeVector3d v = *this;
    return v.normalize(tol);
}

ZcGeVector3d& ZcGeVector3d::normalize(const ZcGeTol& tol) {
    // Divided by its largest component first, the vector's length cannot
    // overflow even at the largest doubles.
    const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    if (!(largest > 0.0) || !std::isfinite(largest)) return *this;
    const ZcGeVector3d scaled = *this / largest;
    const double len = scaled.length();
    if (len * largest > tol.equalVector()) *this = scaled / len;
    return *this;
}

ZcGeVector3d& ZcGeVector3d::rotateBy(double angle, const ZcGeVector3d& axis) {
    const ZcGeVector3d k = axis.normal();
    // An axis too short to normalise gives no direction to turn about, so the vector is kept.
    if (k.isZeroLength()) return *this;
    // Rodrigues' formula.
    const double c = std::cos(angle), s = std::sin(angle);
    // The whole right side is computed from the old components before the assignment. X turned by
    // pi/2 about Z gets only the cross term, about (0, 1, 0).
    return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
}

ZcGeVector3d& ZcGeVector3d::mirror(const ZcGeVector3d& normalToPlane) {
    const ZcGeVector3d n = normalToPlane.normal();
    if (n.isZeroLength()) return *this;
    // Needs a unit n, or the subtracted part would grow with its squared length. (1, 2, 3) with
    // normal (0, 0, 5) gives (1, 2, -3).
    return *this = *this - n * (2.0 * dotProduct(n));
}

ZcGeVector3d& ZcGeVector3d::transformBy(const ZcGeMatrix3d& m) {
    return *this = m * *this;
}

ZcGeVector3d ZcGeVector3d::orthoProject(const ZcGeVector3d& planeNormal) const {
    const ZcGeVector3d n = planeNormal.normal();
    return *this - n * dotProduct(n);
}

bool ZcGeVector3d::isUnitLength(const ZcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool ZcGeVector3d::isZeroLength(const ZcGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool ZcGeVector3d::isEqualTo(const ZcGeVector3d& v, const ZcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

bool ZcGeVector3d::isParallelTo(const ZcGeVector3d& v, const ZcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    // The cross product's length is the sine of the angle, so opposite vectors count as parallel.
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool ZcGeVector3d::isCodirectionalTo(const ZcGeVector3d& v, const ZcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

bool ZcGeVector3d::isPerpendicularTo(const ZcGeVector3d& v, const ZcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}
