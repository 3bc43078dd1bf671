/*
 * Does the geometry that lines and segments in the plane share, working on base + t vector. Points
 * are first projected on the unbounded line, and the parameter is then clamped to the interval the
 * concrete class reports. The vector keeps its length, so conversions between parameter and
 * distance go through that length. A zero vector is handled apart wherever it would become a
 * divisor.
 */
#include "zrx/ge/zcgelinearent2d.h"

#include <cmath>

#include "zrx/ge/zcgecurvecommon.h"
#include "zrx/ge/zcgeline2d.h"

void ZcGeLinearEnt2d::getLine(ZcGeLine2d& line) const {
    line.set(mPoint, mVector);
}

void ZcGeLinearEnt2d::getPerpLine(const ZcGePoint2d& point, ZcGeLine2d& perpLine) const {
    // The new line runs through the given point, which need not lie on this entity.
    perpLine.set(point, mVector.perpVector());
}

bool ZcGeLinearEnt2d::isParallelTo(const ZcGeLinearEnt2d& other, const ZcGeTol& tol) const {
    return mVector.isParallelTo(other.mVector, tol);
}

bool ZcGeLinearEnt2d::isPerpendicularTo(const ZcGeLinearEnt2d& other, const ZcGeTol& tol) const {
    return mVector.isPerpendicularTo(other.mVector, tol);
}

bool ZcGeLinearEnt2d::isColinearTo(const ZcGeLinearEnt2d& other, const ZcGeTol& tol) const {
    if (!isParallelTo(other, tol)) return false;
    // The other base point is tested against an unbounded copy of this entity; testing against a
    // segment itself would reject colinear segments that lie apart.
    ZcGeLine2d line;
    getLine(line);
    return line.isOn(other.mPoint, tol);
}

bool ZcGeLinearEnt2d::intersectWith(const ZcGeLinearEnt2d& other, ZcGePoint2d& point,
                                    const ZcGeTol& tol) const {
    // The division by denom waits until the guards below have turned away zero and parallel
    // vectors. With a = (2, 0) from (0, 0) and b = (0, 1) from (1, -1), denom is 2 and s is 1 / 2,
    // giving the point (1, 0). On failure the caller's point is left unchanged.
    const double denom = mVector.crossProduct(other.mVector);
    if (mVector.isZeroLength(tol) || other.mVector.isZeroLength(tol) || isParallelTo(other, tol))
        return false;
    // Cramer's rule on mPoint + s a = other.mPoint + t b.
    const double s = (other.mPoint - mPoint).crossProduct(other.mVector) / denom;
    const ZcGePoint2d candidate = evalPoint(s);
    // Membership by distance, so that a crossing at a segment's end within
    // equalPoint counts whatever the segment's length.
    if (!isOn(candidate, tol) || !other.isOn(candidate, tol)) return false;
    point = candidate;
    return true;
}

ZcGePoint2d ZcGeLinearEnt2d::evalPoint(double param, int numDeriv,
                                       ZcGeVector2dArray& derivatives) const {
    zcge::curvecommon::straightDerivatives(numDeriv, mVector, ZcGeVector2d::kIdentity, derivatives);
    return evalPoint(param);
}

double ZcGeLinearEnt2d::unboundedParamOf(const ZcGePoint2d& point) const {
    const double len2 = mVector.lengthSqrd();
    // Dividing by the squared length gives a parameter, not a distance: for vector (4, 0) from the
    // origin, point (3, 7) gives 12 / 16 = 0.75. A zero vector gives 0, the base point.
    return len2 == 0.0 ? 0.0 : (point - mPoint).dotProduct(mVector) / len2;
}

double ZcGeLinearEnt2d::clampToInterval(double param) const {
    return zcge::curvecommon::clampToInterval(*this, param);
}

double ZcGeLinearEnt2d::paramOf(const ZcGePoint2d& point, const ZcGeTol&) const {
    return clampToInterval(unboundedParamOf(point));
}

ZcGePoint2d ZcGeLinearEnt2d::closestPointTo(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double ZcGeLinearEnt2d::length(double fromParam, double toParam, double) const {
    return std::fabs(toParam - fromParam) * mVector.length();
}

double ZcGeLinearEnt2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double) const {
    const double len = mVector.length();
    // Without length no distance can be covered, so the start parameter is returned. Otherwise 10
    // units along a vector of length 5 add 2; the result is not clamped to the interval.
    if (len == 0.0) return datumParam;
    return datumParam + (posParamDir ? length : -length) / len;
}

ZcGeEntity2d& ZcGeLinearEnt2d::transformBy(const ZcGeMatrix2d& m) {
    mPoint = m * mPoint;
    // The vector is not normalised again, so a point at t stays at t after the transform.
    mVector = m * mVector;
    return *this;
}

void ZcGeLinearEnt2d::getSamplePoints(double fromParam, double toParam, double,
                                      ZcGePoint2dArray& points, ZcGeDoubleArray& params) const {
    // Two points describe a straight piece exactly, so approxEps is not needed.
    points.append(evalPoint(fromParam));
    params.append(fromParam);
    points.append(evalPoint(toParam));
    params.append(toParam);
}
