/*
 * Answers curve queries on a 2D polyline by passing its fit points to the shared fitpolyline
 * helpers. Edits touch only the point array, and nothing derived from it is stored, so the next
 * query sees the change without an update step.
 */
#include "zrx/ge/zcgepolyline2d.h"

#include <algorithm>

#include "zrx/ge/zcgefitpolyline.h"

ZcGePolyline2d& ZcGePolyline2d::setFitPointAt(int index, const ZcGePoint2d& point) {
    mPoints[index] = point;
    return *this;
}

ZcGePolyline2d& ZcGePolyline2d::appendFitPoint(const ZcGePoint2d& point) {
    mPoints.append(point);
    return *this;
}

ZcGePolyline2d& ZcGePolyline2d::set(const ZcGePoint2dArray& points) {
    mPoints = points;
    return *this;
}

void ZcGePolyline2d::getInterval(ZcGeInterval& interval) const {
    // Four points give 0 to 3; the max keeps an empty polyline at 0 to 0 instead of ending at -1.
    interval.set(0.0, std::max(0, mPoints.length() - 1));
}

ZcGePoint2d ZcGePolyline2d::evalPoint(double param) const {
    return zcge::fitpolyline::evalPoint(mPoints, param, ZcGePoint2d::kOrigin);
}

ZcGePoint2d ZcGePolyline2d::evalPoint(double param, int numDeriv,
                                      ZcGeVector2dArray& derivatives) const {
    zcge::fitpolyline::derivatives(mPoints, param, numDeriv, derivatives, ZcGeVector2d::kIdentity);
    return evalPoint(param);
}

double ZcGePolyline2d::paramOf(const ZcGePoint2d& point, const ZcGeTol&) const {
    return zcge::fitpolyline::paramOf(mPoints, point);
}

ZcGePoint2d ZcGePolyline2d::closestPointTo(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    // The nearest point is found as a parameter first, so this and paramOf always agree.
    return evalPoint(paramOf(point, tol));
}

double ZcGePolyline2d::length(double fromParam, double toParam, double) const {
    return zcge::fitpolyline::length(mPoints, fromParam, toParam);
}

double ZcGePolyline2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                     double) const {
    return zcge::fitpolyline::paramAtLength(mPoints, datumParam, length, posParamDir);
}

ZcGeCurve2d& ZcGePolyline2d::reverseParam() {
    // With n points, parameter t becomes n - 1 - t: of four points, the place at 0.5 moves to 2.5.
    mPoints.reverse();
    return *this;
}

ZcGeEntity2d& ZcGePolyline2d::transformBy(const ZcGeMatrix2d& m) {
    // Mapping the fit points is enough, as a matrix keeps segments straight and the parameters
    // depend only on point order.
    for (auto& p : mPoints) p = m * p;
    return *this;
}

void ZcGePolyline2d::getSamplePoints(double fromParam, double toParam, double,
                                     ZcGePoint2dArray& points, ZcGeDoubleArray& params) const {
    zcge::fitpolyline::samplePoints(*this, fromParam, toParam, points, params);
}
