/*
 * Gives 3D curves their shared answers about distance, ends, closure, sampling and planarity. Most
 * go through helpers in zcge::curvecommon. isPlanar does its own work on samples taken through the
 * virtual getSamplePoints, so a kind with its own sampling, such as the composite, is judged by
 * its own points.
 */
#include "zrx/ge/zcgecurve3d.h"

#include "zrx/ge/zcgecurvecommon.h"
#include "zrx/ge/zcgeplane.h"

void ZcGeCurve3d::getInterval(ZcGeInterval& interval, ZcGePoint3d& start, ZcGePoint3d& end) const {
    zcge::curvecommon::getInterval(*this, interval, start, end);
}

double ZcGeCurve3d::distanceTo(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return point.distanceTo(closestPointTo(point, tol));
}

bool ZcGeCurve3d::isOn(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return distanceTo(point, tol) <= tol.equalPoint();
}

bool ZcGeCurve3d::isOn(const ZcGePoint3d& point, double& param, const ZcGeTol& tol) const {
    return zcge::curvecommon::isOn(*this, point, param, tol);
}

bool ZcGeCurve3d::isOn(double param, const ZcGeTol&) const {
    return zcge::curvecommon::isOn(*this, param);
}

double ZcGeCurve3d::length() const {
    return zcge::curvecommon::length(*this);
}

bool ZcGeCurve3d::hasStartPoint(ZcGePoint3d& point) const {
    return zcge::curvecommon::hasStartPoint(*this, point);
}

bool ZcGeCurve3d::hasEndPoint(ZcGePoint3d& point) const {
    return zcge::curvecommon::hasEndPoint(*this, point);
}

bool ZcGeCurve3d::isClosed(const ZcGeTol& tol) const {
    ZcGePoint3d s, e;
    return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

void ZcGeCurve3d::getSamplePoints(int numSample, ZcGePoint3dArray& points) const {
    zcge::curvecommon::getSamplePoints(*this, numSample, points);
}

void ZcGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  ZcGePoint3dArray& points, ZcGeDoubleArray& params) const {
    zcge::curvecommon::getSamplePoints(*this, fromParam, toParam, approxEps, points, params);
}

// Builds a plane from three samples chosen to lie far apart, then tests all samples against it.
// The plane argument is written only when the answer is true.
bool ZcGeCurve3d::isPlanar(ZcGePlane& plane, const ZcGeTol& tol) const {
    ZcGeInterval interval;
    getInterval(interval);
    if (!interval.isBounded()) return false;
    // Samples fine enough for the kinds without their own answer (polylines
    // answer through their fit points, which the samples include).
    ZcGePoint3dArray pts;
    ZcGeDoubleArray params;
    getSamplePoints(interval.lowerBound(), interval.upperBound(), tol.equalPoint() * 1e3, pts,
                    params);
    if (pts.length() < 2) return false;
    const ZcGePoint3d a = pts[0];
    // The sample farthest from the first gives the longest base line, so small errors in the
    // points turn its direction least.
    int far = 0;
    for (int i = 1; i < pts.length(); ++i)
        if (pts[i].distanceTo(a) > pts[far].distanceTo(a)) far = i;
    const ZcGeVector3d ab = pts[far] - a;
    if (ab.isZeroLength(tol)) return false;
    int off = -1;
    double best = 0.0;
    for (int i = 1; i < pts.length(); ++i) {
        // With a unit direction the length of the cross product is the height over the base line:
        // for ab = (10, 0, 0) and an offset of (5, 2, 0) it is 2.
        const double h = ab.normal().crossProduct(pts[i] - a).length();
        if (h > best) {
            best = h;
            off = i;
        }
    }
    if (off < 0 || best <= tol.equalPoint()) {
        // Straight: any plane through it; the one that holds the Z axis when possible.
        ZcGeVector3d n = ab.crossProduct(ZcGeVector3d::kZAxis);
        // A line along Z makes the cross product vanish, so some other perpendicular has to serve
        // as the normal.
        if (n.isZeroLength()) n = ab.perpVector();
        plane.set(a, n);
        return true;
    }
    // The highest sample fixes the normal; in the example above it is (10, 0, 0) x (5, 2, 0) = (0,
    // 0, 20).
    const ZcGePlane candidate(a, ab.crossProduct(pts[off] - a));
    for (const auto& p : pts)
        if (!candidate.isOn(p, tol)) return false;
    plane = candidate;
    return true;
}
