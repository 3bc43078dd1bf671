/*
 * Answers the questions common to 2D curves from the few operations that a concrete kind supplies.
 * Most bodies pass the curve itself to helpers in zcge::curvecommon, while distance, the point
 * test and closure are worked out here from closestPointTo and the end points.
 */
#include "zrx/ge/zcgecurve2d.h"

#include "zrx/ge/zcgecurvecommon.h"

void ZcGeCurve2d::getInterval(ZcGeInterval& interval, ZcGePoint2d& start, ZcGePoint2d& end) const {
    zcge::curvecommon::getInterval(*this, interval, start, end);
}

double ZcGeCurve2d::distanceTo(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return point.distanceTo(closestPointTo(point, tol));
}

bool ZcGeCurve2d::isOn(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return distanceTo(point, tol) <= tol.equalPoint();
}

bool ZcGeCurve2d::isOn(const ZcGePoint2d& point, double& param, const ZcGeTol& tol) const {
    return zcge::curvecommon::isOn(*this, point, param, tol);
}

// The tolerance has no effect here; only the parameter goes to the helper.
bool ZcGeCurve2d::isOn(double param, const ZcGeTol&) const {
    return zcge::curvecommon::isOn(*this, param);
}

double ZcGeCurve2d::length() const {
    return zcge::curvecommon::length(*this);
}

bool ZcGeCurve2d::hasStartPoint(ZcGePoint2d& point) const {
    return zcge::curvecommon::hasStartPoint(*this, point);
}

bool ZcGeCurve2d::hasEndPoint(ZcGePoint2d& point) const {
    return zcge::curvecommon::hasEndPoint(*this, point);
}

bool ZcGeCurve2d::isClosed(const ZcGeTol& tol) const {
    ZcGePoint2d s, e;
    // Both ends must exist before they are compared, so a curve lacking either is not closed.
    return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

void ZcGeCurve2d::getSamplePoints(int numSample, ZcGePoint2dArray& points) const {
    zcge::curvecommon::getSamplePoints(*this, numSample, points);
}

void ZcGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  ZcGePoint2dArray& points, ZcGeDoubleArray& params) const {
    zcge::curvecommon::getSamplePoints(*this, fromParam, toParam, approxEps, points, params);
}

// A kind that does not override this yields no pieces; both pointers become null so that the
// caller can test them.
void ZcGeCurve2d::getSplitCurves(double, ZcGeCurve2d*& piece1, ZcGeCurve2d*& piece2) const {
    piece1 = nullptr;
    piece2 = nullptr;
}

// By default the list is left as it came.
void ZcGeCurve2d::getTrimmedOffset(double, ZcGeVoidPointerArray&, ZcGe::OffsetCrvExtType,
                                   const ZcGeTol&) const {}
