/*
 * Serves the 3D polyline's curve queries from its fit points through the same fitpolyline helpers
 * as the 2D one. The point array is the sole input, so edits need no follow-up call before the
 * next query.
 */
#include "zrx/ge/zcgepolyline3d.h"

#include <algorithm>

#include "zrx/ge/zcgefitpolyline.h"

ZcGePolyline3d& ZcGePolyline3d::setFitPointAt(int index, const ZcGePoint3d& point) {
    // Replaces an existing point only; it does not grow the array, which is the work of
    // appendFitPoint.
    mPoints[index] = point;
    return *this;
}

ZcGePolyline3d& ZcGePolyline3d::appendFitPoint(const ZcGePoint3d& point) {
    mPoints.append(point);
    return *this;
}

ZcGePolyline3d& ZcGePolyline3d::set(const ZcGePoint3dArray& points) {
    mPoints = points;
    return *this;
}

void ZcGePolyline3d::getInterval(ZcGeInterval& interval) const {
    // The last parameter is one less than the point count, so empty and single-point polylines
    // both get the interval 0 to 0.
    interval.set(0.0, std::max(0, mPoints.length() - 1));
}

ZcGePoint3d ZcGePolyline3d::evalPoint(double param) const {
    return zcge::fitpolyline::evalPoint(mPoints, param, ZcGePoint3d::kOrigin);
}

ZcGePoint3d ZcGePolyline3d::evalPoint(double param, int numDeriv,
                                      ZcGeVector3dArray& derivatives) const {
    zcge::fitpolyline::derivatives(mPoints, param, numDeriv, derivatives, ZcGeVector3d::kIdentity);
    return evalPoint(param);
}

double ZcGePolyline3d::paramOf(const ZcGePoint3d& point, const ZcGeTol&) const {
    return zcge::fitpolyline::paramOf(mPoints, point);
}

ZcGePoint3d ZcGePolyline3d::closestPointTo(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    // Relies on paramOf for the search, and evaluates the curve at the parameter found.
    return evalPoint(paramOf(point, tol));
}

double ZcGePolyline3d::length(double fromParam, double toParam, double) const {
    return zcge::fitpolyline::length(mPoints, fromParam, toParam);
}

double ZcGePolyline3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                     double) const {
    return zcge::fitpolyline::paramAtLength(mPoints, datumParam, length, posParamDir);
}

ZcGeCurve3d& ZcGePolyline3d::reverseParam() {
    // Reversing the order renumbers the points: of three, point 0 becomes point 2, and the
    // parameter 0.25 becomes 1.75.
    mPoints.reverse();
    return *this;
}

ZcGeEntity3d& ZcGePolyline3d::transformBy(const ZcGeMatrix3d& m) {
    // Iterates by reference, as the stored points themselves must change; their parameters do not.
    for (auto& p : mPoints) p = m * p;
    return *this;
}

void ZcGePolyline3d::getSamplePoints(double fromParam, double toParam, double,
                                     ZcGePoint3dArray& points, ZcGeDoubleArray& params) const {
    zcge::fitpolyline::samplePoints(*this, fromParam, toParam, points, params);
}
