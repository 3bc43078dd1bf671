#include "zrx/ge/zcgecurve3d.h"

#include <cmath>
#include <limits>

#include "zrx/ge/zcgeplane.h"

void ZcGeCurve3d::getInterval(ZcGeInterval& interval, ZcGePoint3d& start, ZcGePoint3d& end) const {
    getInterval(interval);
    if (interval.isBoundedBelow()) start = evalPoint(interval.lowerBound());
    if (interval.isBoundedAbove()) end = evalPoint(interval.upperBound());
}

double ZcGeCurve3d::distanceTo(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return point.distanceTo(closestPointTo(point, tol));
}

bool ZcGeCurve3d::isOn(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return distanceTo(point, tol) <= tol.equalPoint();
}

bool ZcGeCurve3d::isOn(const ZcGePoint3d& point, double& param, const ZcGeTol& tol) const {
    if (!isOn(point, tol)) return false;
    param = paramOf(point, tol);
    return true;
}

bool ZcGeCurve3d::isOn(double param, const ZcGeTol&) const {
    ZcGeInterval interval;
    getInterval(interval);
    return interval.contains(param);
}

double ZcGeCurve3d::length() const {
    ZcGeInterval interval;
    getInterval(interval);
    if (!interval.isBounded()) return std::numeric_limits<double>::infinity();
    return length(interval.lowerBound(), interval.upperBound());
}

bool ZcGeCurve3d::hasStartPoint(ZcGePoint3d& point) const {
    ZcGeInterval interval;
    getInterval(interval);
    if (!interval.isBoundedBelow()) return false;
    point = evalPoint(interval.lowerBound());
    return true;
}

bool ZcGeCurve3d::hasEndPoint(ZcGePoint3d& point) const {
    ZcGeInterval interval;
    getInterval(interval);
    if (!interval.isBoundedAbove()) return false;
    point = evalPoint(interval.upperBound());
    return true;
}

bool ZcGeCurve3d::isClosed(const ZcGeTol& tol) const {
    ZcGePoint3d s, e;
    return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

void ZcGeCurve3d::getSamplePoints(int numSample, ZcGePoint3dArray& points) const {
    ZcGeInterval interval;
    getInterval(interval);
    if (numSample <= 0 || !interval.isBounded()) return;
    if (numSample == 1) {
        points.append(evalPoint(interval.lowerBound()));
        return;
    }
    const double a = interval.lowerBound(), b = interval.upperBound();
    for (int i = 0; i < numSample; ++i) {
        // The last sample is taken at b exactly rather than a + (n-1) h.
        const double t = i + 1 == numSample ? b : a + (b - a) * i / (numSample - 1);
        points.append(evalPoint(t));
    }
}

void ZcGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  ZcGePoint3dArray& points, ZcGeDoubleArray& params) const {
    // Generic: halve the parameter step until every chord midpoint is within
    // approxEps of the curve's midpoint, with a bounded number of levels.
    constexpr int kMaxSegments = 1 << 14;
    int n = 1;
    const double eps = approxEps > 0.0 ? approxEps : ZcGeContext::gTol.equalPoint();
    for (; n < kMaxSegments; n *= 2) {
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            const double t0 = fromParam + (toParam - fromParam) * i / n;
            const double t1 = fromParam + (toParam - fromParam) * (i + 1) / n;
            const ZcGePoint3d p0 = evalPoint(t0), p1 = evalPoint(t1),
                              pm = evalPoint(0.5 * (t0 + t1));
            ok = pm.distanceTo(p0 + (p1 - p0) * 0.5) <= eps;
        }
        if (ok) break;
    }
    for (int i = 0; i <= n; ++i) {
        const double t = i == n ? toParam : fromParam + (toParam - fromParam) * i / n;
        points.append(evalPoint(t));
        params.append(t);
    }
}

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
    int far = 0;
    for (int i = 1; i < pts.length(); ++i)
        if (pts[i].distanceTo(a) > pts[far].distanceTo(a)) far = i;
    const ZcGeVector3d ab = pts[far] - a;
    if (ab.isZeroLength(tol)) return false;
    int off = -1;
    double best = 0.0;
    for (int i = 1; i < pts.length(); ++i) {
        const double h = ab.normal().crossProduct(pts[i] - a).length();
        if (h > best) {
            best = h;
            off = i;
        }
    }
    if (off < 0 || best <= tol.equalPoint()) {
        // Straight: any plane through it; the one that holds the Z axis when possible.
        ZcGeVector3d n = ab.crossProduct(ZcGeVector3d::kZAxis);
        if (n.isZeroLength()) n = ab.perpVector();
        plane.set(a, n);
        return true;
    }
    const ZcGePlane candidate(a, ab.crossProduct(pts[off] - a));
    for (const auto& p : pts)
        if (!candidate.isOn(p, tol)) return false;
    plane = candidate;
    return true;
}
