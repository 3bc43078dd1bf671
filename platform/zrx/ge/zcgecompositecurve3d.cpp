/*
 * Evaluates a list of owned curves as one curve whose parameter starts at 0. The spans are read
 * from the pieces on each call and not stored, so no offsets need refreshing after a change.
 * globalToLocalParam and localToGlobalParam convert between the common parameter and a piece's
 * own, and evaluation, closest points and sampling rely on them. length cuts its range up piece by
 * piece, and paramAtLength searches on length. Copies are deep, and clear deletes the pieces.
 */
#include "zrx/ge/zcgecompositecurve3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

ZcGeCompositeCurve3d::ZcGeCompositeCurve3d(const ZcGeVoidPointerArray& curveList) {
    setCurveList(curveList);
}

ZcGeCompositeCurve3d::ZcGeCompositeCurve3d(const ZcGeCompositeCurve3d& other) : ZcGeCurve3d(other) {
    *this = other;
}

ZcGeCompositeCurve3d& ZcGeCompositeCurve3d::operator=(const ZcGeCompositeCurve3d& other) {
    if (this == &other) return *this;
    clear();
    for (const ZcGeCurve3d* c : other.mCurves) mCurves.append(static_cast<ZcGeCurve3d*>(c->copy()));
    return *this;
}

ZcGeCompositeCurve3d::~ZcGeCompositeCurve3d() {
    clear();
}

void ZcGeCompositeCurve3d::clear() {
    for (ZcGeCurve3d* c : mCurves) delete c;
    mCurves.removeAll();
}

ZcGeCompositeCurve3d& ZcGeCompositeCurve3d::setCurveList(const ZcGeVoidPointerArray& curveList) {
    // The copies are made before clear, so the list may hold pointers to this composite's own
    // pieces. Null entries are skipped.
    ZcArray<ZcGeCurve3d*> fresh;
    for (void* p : curveList)
        if (p) fresh.append(static_cast<ZcGeCurve3d*>(static_cast<ZcGeCurve3d*>(p)->copy()));
    clear();
    mCurves = fresh;
    return *this;
}

void ZcGeCompositeCurve3d::getCurveList(ZcGeVoidPointerArray& curveList) const {
    for (const ZcGeCurve3d* c : mCurves) curveList.append(c->copy());
}

double ZcGeCompositeCurve3d::span(int i) const {
    ZcGeInterval interval;
    mCurves[i]->getInterval(interval);
    // An unbounded piece counts as 0, so it takes no room in the common parameter and the offsets
    // after it stay finite.
    return interval.isBounded() ? interval.length() : 0.0;
}

double ZcGeCompositeCurve3d::offsetOf(int i) const {
    double s = 0.0;
    for (int k = 0; k < i; ++k) s += span(k);
    return s;
}

void ZcGeCompositeCurve3d::getInterval(ZcGeInterval& interval) const {
    interval.set(0.0, offsetOf(mCurves.length()));
}

int ZcGeCompositeCurve3d::globalToLocalParam(double param, double& localParam) const {
    if (mCurves.isEmpty()) {
        localParam = 0.0;
        return -1;
    }
    double start = 0.0;
    int i = 0;
    // A joint belongs to the later piece, and a parameter past either end goes to the piece at
    // that end. With spans 2 and 3 and a second interval of [10, 13], parameter 2 gives 10 on
    // piece 1, and 4 gives 12.
    for (; i + 1 < mCurves.length(); ++i) {
        const double s = span(i);
        if (param < start + s) break;
        start += s;
    }
    ZcGeInterval interval;
    mCurves[i]->getInterval(interval);
    localParam = interval.lowerBound() + (param - start);
    return i;
}

// The inverse of globalToLocalParam: on those same pieces, 12 on piece 1 gives 2 + (12 - 10) = 4.
// segNum must be a valid index, so the -1 of an empty composite must not be passed on to here.
double ZcGeCompositeCurve3d::localToGlobalParam(double localParam, int segNum) const {
    ZcGeInterval interval;
    mCurves[segNum]->getInterval(interval);
    return offsetOf(segNum) + (localParam - interval.lowerBound());
}

ZcGePoint3d ZcGeCompositeCurve3d::evalPoint(double param) const {
    double local = 0.0;
    const int i = globalToLocalParam(param, local);
    return i < 0 ? ZcGePoint3d::kOrigin : mCurves[i]->evalPoint(local);
}

ZcGePoint3d ZcGeCompositeCurve3d::evalPoint(double param, int numDeriv,
                                            ZcGeVector3dArray& derivatives) const {
    double local = 0.0;
    const int i = globalToLocalParam(param, local);
    derivatives.removeAll();
    if (i < 0) return ZcGePoint3d::kOrigin;
    return mCurves[i]->evalPoint(local, numDeriv, derivatives);
}

double ZcGeCompositeCurve3d::paramOf(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    // Each piece finds its own closest point and the nearest wins; at equal distance the earlier
    // piece stays. An empty composite gives 0.
    double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
    for (int i = 0; i < mCurves.length(); ++i) {
        const double local = mCurves[i]->paramOf(point, tol);
        const double d = point.distanceTo(mCurves[i]->evalPoint(local));
        if (d < best) {
            best = d;
            bestParam = localToGlobalParam(local, i);
        }
    }
    return bestParam;
}

ZcGePoint3d ZcGeCompositeCurve3d::closestPointTo(const ZcGePoint3d& point,
                                                 const ZcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double ZcGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const {
    if (mCurves.isEmpty()) return 0.0;
    const double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    double total = 0.0, start = 0.0;
    for (int i = 0; i < mCurves.length(); ++i) {
        const double s = span(i);
        // The part of the range that falls on this piece, still in the common parameter. For 1 to
        // 4 over spans 2 and 3 the parts are 1 to 2 and 2 to 4; parts of the range outside the
        // curve add nothing.
        const double lo = std::max(a, start), hi = std::min(b, start + s);
        if (hi > lo) {
            ZcGeInterval interval;
            mCurves[i]->getInterval(interval);
            total += mCurves[i]->length(interval.lowerBound() + lo - start,
                                        interval.lowerBound() + hi - start, tol);
        }
        start += s;
    }
    return total;
}

double ZcGeCompositeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                           double tol) const {
    // Bisection on the monotone length function: robust across pieces of any kind.
    ZcGeInterval interval;
    getInterval(interval);
    // Forward is a non-negative length along the parameter, or a negative length against it.
    const bool forward = posParamDir == (length >= 0.0);
    double lo = forward ? datumParam : interval.lowerBound();
    double hi = forward ? interval.upperBound() : datumParam;
    const double target = std::fabs(length);
    for (int it = 0; it < 200 && hi - lo > 1e-15 * std::max(1.0, std::fabs(hi)); ++it) {
        const double mid = 0.5 * (lo + hi);
        const double l = this->length(datumParam, mid, tol);
        // While the length is too short, the bound on the datum's side moves away from it: lo
        // going forward, hi going back. A length longer than what is left of the curve therefore
        // settles on that end.
        if ((l < target) == forward)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

ZcGeCurve3d& ZcGeCompositeCurve3d::reverseParam() {
    // Both steps are needed: with only the order reversed, the end of one piece would no longer
    // meet the start of the next.
    mCurves.reverse();
    for (ZcGeCurve3d* c : mCurves) c->reverseParam();
    return *this;
}

ZcGeEntity3d& ZcGeCompositeCurve3d::transformBy(const ZcGeMatrix3d& m) {
    for (ZcGeCurve3d* c : mCurves) c->transformBy(m);
    return *this;
}

void ZcGeCompositeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                           ZcGePoint3dArray& points,
                                           ZcGeDoubleArray& params) const {
    const double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    double start = 0.0;
    for (int i = 0; i < mCurves.length(); ++i) {
        const double s = span(i);
        const double lo = std::max(a, start), hi = std::min(b, start + s);
        // A later piece needs a real overlap with the range; the first piece is also sampled when
        // the range only touches it.
        if (hi >= lo && (hi > lo || i == 0)) {
            ZcGeInterval interval;
            mCurves[i]->getInterval(interval);
            ZcGePoint3dArray p;
            ZcGeDoubleArray t;
            mCurves[i]->getSamplePoints(interval.lowerBound() + lo - start,
                                        interval.lowerBound() + hi - start, approxEps, p, t);
            // Pieces share their end points: each later piece drops its first sample.
            for (int k = points.isEmpty() ? 0 : 1; k < p.length(); ++k) {
                points.append(p[k]);
                params.append(localToGlobalParam(t[k], i));
            }
        }
        start += s;
    }
}
