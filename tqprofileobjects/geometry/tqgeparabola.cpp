#include "tqprofileobjects/tqgeparabola.h"

#include <algorithm>
#include <cmath>

namespace {

double parabolaPointTol() {
    return ZcGeContext::gTol.equalPoint();
}

const ZcGePoint2d kParabolaNoPoint{TqGeParabola::kNoValue, TqGeParabola::kNoValue};

// Below this change of grade over an interval the closed form of the arc
// length loses to cancellation (it multiplies a difference of nearly equal
// antiderivatives by the large L/(g2 − g1)); Simpson's rule on the smooth
// integrand √(1 + g²) is then exact to far below rounding.
constexpr double kParabolaSimpsonGradeChange = 1e-4;

// The chord-height search: an end whose chord height is this close to the
// wanted one is taken at once, and a found point must be at least this close.
constexpr double kChordHeightExact = 1e-9;
constexpr double kChordHeightFound = 1e-6;
// Relative step below which the chord-height search stops refining.
constexpr double kChordHeightParamStep = 1e-9;
// A guard only: the search converges long before this many trials.
constexpr int kChordHeightMaxTrials = 100000;

}  // namespace

TqGeParabola::TqGeParabola() = default;

TqGeParabola::TqGeParabola(const ZcGePoint2d& basePoint, double gradeIn, double gradeOut,
                           double lengthProj) {
    set(basePoint, gradeIn, gradeOut, lengthProj);
}

TqGeParabola::TqGeParabola(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3) {
    set(p1, p2, p3);
}

TqGeParabola::TqGeParabola(const ZcGePoint2d& p1, const ZcGeVector2d& startDir,
                           const ZcGePoint2d& p3) {
    // startDir.x compared exactly: any other direction has a finite grade.
    if (startDir.x == 0.0 || p3.x == p1.x) return;
    mGradeIn = startDir.y / startDir.x;
    mBasePoint = p1;
    mLengthProj = p3.x - p1.x;
    mGradeOut = 2.0 * (p3.y - p1.y) / mLengthProj - mGradeIn;
}

TqGeParabola::TqGeParabola(const TqGeParabola& other) = default;
TqGeParabola& TqGeParabola::operator=(const TqGeParabola& other) = default;
TqGeParabola::~TqGeParabola() = default;

void TqGeParabola::set(const ZcGePoint2d& basePoint, double gradeIn, double gradeOut,
                       double lengthProj) {
    mBasePoint = basePoint;
    mGradeIn = gradeIn;
    mGradeOut = gradeOut;
    mLengthProj = lengthProj;
}

void TqGeParabola::set(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3) {
    const bool between = (p1.x < p2.x && p2.x < p3.x) || (p1.x > p2.x && p2.x > p3.x);
    if (!between) {
        *this = TqGeParabola();
        return;
    }
    const double len = p3.x - p1.x;
    const double d = p2.x - p1.x;
    const double y2 = p2.y - p1.y;
    const double y3 = p3.y - p1.y;
    mGradeIn = (y2 * len - y3 * d * d / len) / (d * len - d * d);
    mGradeOut = 2.0 * y3 / len - mGradeIn;
    mLengthProj = len;
    mBasePoint = p1;
}

void TqGeParabola::set(const ZcGePoint2d& start, const ZcGePoint2d& end,
                       const ZcGeVector2d& endDir) {
    if (endDir.x == 0.0 || end.x == start.x) {
        *this = TqGeParabola();
        return;
    }
    mGradeOut = endDir.y / endDir.x;
    mBasePoint = start;
    mLengthProj = end.x - start.x;
    mGradeIn = 2.0 * (end.y - start.y) / mLengthProj - mGradeOut;
}

double TqGeParabola::gradeChangeRate() const {
    return mLengthProj == 0.0 ? 0.0 : (mGradeOut - mGradeIn) / mLengthProj;
}

bool TqGeParabola::inRange(double param) const {
    return sideSign() * param >= 0.0 && std::fabs(param) <= std::fabs(mLengthProj);
}

double TqGeParabola::f_parabola(double param) const {
    return mGradeIn * param + gradeChangeRate() * param * param * 0.5;
}

double TqGeParabola::f_length(double grade) {
    // asinh(g) is ln(√(g² + 1) + g) without its cancellation for steep
    // negative grades.
    const double root = std::sqrt(grade * grade + 1.0);
    return (std::asinh(grade) + grade * root) * 0.5;
}

// Points, lengths and parameters.

ZcGePoint2d TqGeParabola::endPoint() const {
    return pointAtLengthProj(mLengthProj);
}

ZcGePoint2d TqGeParabola::pointAtLengthProj(double param) const {
    return {mBasePoint.x + param, mBasePoint.y + f_parabola(param)};
}

int TqGeParabola::getPointAtParam(double param, ZcGePoint2d& point, bool extend) const {
    point = pointAtLengthProj(param);
    return extend || inRange(param) ? 1 : 0;
}

ZcGePoint2d TqGeParabola::topPoint() const {
    if (mGradeIn == mGradeOut) return kParabolaNoPoint;
    return pointAtLengthProj(mGradeIn * mLengthProj / (mGradeIn - mGradeOut));
}

int TqGeParabola::getDistAtParam(double param, double& dist, bool extend) const {
    const double gradeEnd = gradeAtParam(param);
    if (std::fabs(gradeEnd - mGradeIn) < kParabolaSimpsonGradeChange) {
        auto integrand = [](double g) { return std::sqrt(1.0 + g * g); };
        dist = param / 6.0 *
               (integrand(mGradeIn) + 4.0 * integrand(0.5 * (mGradeIn + gradeEnd)) +
                integrand(gradeEnd));
    } else {
        const double b = mLengthProj / (mGradeOut - mGradeIn);
        dist = (f_length(gradeEnd) - f_length(mGradeIn)) * b;
    }
    return extend || inRange(param) ? 1 : 0;
}

double TqGeParabola::length() const {
    double dist = 0.0;
    getDistAtParam(mLengthProj, dist, true);
    return dist;
}

int TqGeParabola::getParamAtDist(double dist, double& param, bool extend) const {
    // The distance runs along the curve from its start, whichever way the
    // curve runs; the signed arc length is negative on a curve toward
    // smaller x, so both are compared by their size along the run.
    const double side = sideSign();
    const double whole = side * length();
    if (!extend && (dist < 0.0 || dist > whole)) return 0;
    double lo = 0.0;
    double hi = mLengthProj;
    while (std::fabs(hi - lo) > parabolaPointTol()) {
        const double mid = (hi + lo) * 0.5;
        // Far from the origin the bracket can stop shrinking before gTol.
        if (mid == lo || mid == hi) break;
        double atMid = 0.0;
        if (!getDistAtParam(mid, atMid, extend)) return 0;
        if (dist > side * atMid)
            lo = mid;
        else
            hi = mid;
    }
    param = (hi + lo) * 0.5;
    return dist > whole ? 0 : 1;
}

int TqGeParabola::getDistAtPoint(const ZcGePoint2d& point, double& dist, bool extend) const {
    return getDistAtParam(point.x - mBasePoint.x, dist, extend);
}

int TqGeParabola::getPointAtDist(double dist, ZcGePoint2d& point, bool /*extend*/) const {
    // The distance is measured on the curve itself: a distance off it gives
    // the start point and failure.
    double param = 0.0;
    const int found = getParamAtDist(dist, param, false);
    point = pointAtLengthProj(param);
    return found;
}

int TqGeParabola::getParamAtPoint(const ZcGePoint2d& point, double& param, bool extend) const {
    const ZcGePoint2d q = closestPointTo(point, false);
    param = q.x - mBasePoint.x;
    if (std::fabs(q.y - mBasePoint.y - f_parabola(param)) > parabolaPointTol()) return 0;
    return extend || inRange(param) ? 1 : 0;
}

// Grades and directions.

double TqGeParabola::gradeAtParam(double param) const {
    return mGradeIn + gradeChangeRate() * param;
}

double TqGeParabola::gradeAtDist(double dist) const {
    double param = 0.0;
    getParamAtDist(dist, param, false);
    return gradeAtParam(param);
}

double TqGeParabola::gradeAtPoint(const ZcGePoint2d& point) const {
    return gradeAtParam(closestPointTo(point, false).x - mBasePoint.x);
}

double TqGeParabola::paramAtGrade(double grade) const {
    if (mGradeOut == mGradeIn) return grade == mGradeIn ? 0.0 : kInfinite;
    return std::fabs(mLengthProj) * (grade - mGradeIn) / (mGradeOut - mGradeIn);
}

ZcGePoint2d TqGeParabola::pointAtGrade(double grade) const {
    const double param = paramAtGrade(grade);
    return param == kInfinite ? kParabolaNoPoint : pointAtLengthProj(param);
}

ZcGeVector2d TqGeParabola::tangentAtParam(double param, const ZcGeTol& tol) const {
    ZcGeVector2d v(1.0, gradeAtParam(param) * sideSign());
    return v.normalize(tol);
}

ZcGeVector2d TqGeParabola::tangentAtDist(double dist, const ZcGeTol& tol) const {
    double param = 0.0;
    getParamAtDist(dist, param, false);
    return tangentAtParam(param, tol);
}

ZcGeVector2d TqGeParabola::startDirection() const {
    return tangentAtParam(0.0);
}

ZcGeVector2d TqGeParabola::endDirection() const {
    return tangentAtParam(mLengthProj);
}

ZcGeVector2d TqGeParabola::tangentAtPointOn(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return tangentAtParam(closestPointTo(point, false).x - mBasePoint.x, tol);
}

bool TqGeParabola::tangentAtPointOn(const ZcGePoint2d& point, ZcGeLine2d& line,
                                    const ZcGeTol& tol) const {
    const ZcGePoint2d q = closestPointTo(point, false);
    const double param = q.x - mBasePoint.x;
    line.set(point, tangentAtParam(param, tol));
    return std::fabs(q.y - mBasePoint.y - f_parabola(param)) <= parabolaPointTol() &&
           inRange(param);
}

int TqGeParabola::tangentAtPoint(const ZcGePoint2d& point, ZcGeVector2dArray& vectors) const {
    vectors.removeAll();
    vectors.setPhysicalLength(0);
    const double tol = parabolaPointTol();
    const double rate = gradeChangeRate();
    if (rate == 0.0) {
        // A straight curve is its own only tangent: it passes through the
        // point only when the point lies on it.
        if (distanceTo(point, false) <= tol)
            vectors.append(tangentAtPointOn(point, ZcGeContext::gTol));
        return vectors.length();
    }
    const double dx = point.x - mBasePoint.x;
    double m = dx * dx - (point.y - mBasePoint.y - dx * mGradeIn) * 2.0 / rate;
    if (std::fabs(m) < tol) m = 0.0;
    if (m < -tol) return 0;
    if (m > tol) {
        for (const double r : {dx + std::sqrt(m), dx - std::sqrt(m)}) {
            if (inRange(r)) vectors.append(pointAtLengthProj(r) - point);
        }
    } else {
        vectors.append(tangentAtPointOn(point, ZcGeContext::gTol));
    }
    return vectors.length();
}

// Curvature.

double TqGeParabola::topRadius() const {
    if (mGradeIn == mGradeOut) return kInfinite;
    return mLengthProj / (mGradeIn - mGradeOut);
}

double TqGeParabola::curvatureAtParam(double param) const {
    if (mGradeOut == mGradeIn) return 0.0;
    const double g = gradeAtParam(param);
    return -(mGradeOut - mGradeIn) / (mLengthProj * std::pow(1.0 + g * g, 1.5));
}

double TqGeParabola::radiusAtParam(double param) const {
    const double k = curvatureAtParam(param);
    return k == 0.0 ? kInfinite : 1.0 / k;
}

double TqGeParabola::paramAtCurvature(double curvature) const {
    if (mGradeOut == mGradeIn || mLengthProj == 0.0) return kInfinite;
    const double b = mLengthProj / (mGradeOut - mGradeIn);
    const double x = 1.0 / (b * curvature);
    // The cube root as a power, as the radius tables were computed.
    const double c = std::pow(x * x, 0.3333333333333333);
    if (!(c - 1.0 >= 0.0)) return kInfinite;
    const double param = std::fabs((std::sqrt(c - 1.0) - mGradeIn) * b);
    return std::isfinite(param) ? param : kInfinite;
}

double TqGeParabola::paramAtRadius(double radius) const {
    return radius == 0.0 ? kInfinite : paramAtCurvature(1.0 / radius);
}

ZcGePoint2d TqGeParabola::center() const {
    const ZcGeLine2d startNormal(mBasePoint, tangentAtParam(0.0).perpVector());
    const ZcGeLine2d endNormal(endPoint(), tangentAtParam(mLengthProj).perpVector());
    ZcGePoint2d meet;
    if (!startNormal.intersectWith(endNormal, meet, ZcGeContext::gTol)) return kParabolaNoPoint;
    return meet;
}

// Transformations.

void TqGeParabola::mirrorVert(const ZcGePoint2d& point) {
    const ZcGePoint2d end = endPoint();
    mBasePoint.set(2.0 * point.x - end.x, end.y);
    const double gradeIn = mGradeIn;
    mGradeIn = -mGradeOut;
    mGradeOut = -gradeIn;
}

void TqGeParabola::switchDirection() {
    const ZcGePoint2d end = endPoint();
    std::swap(mGradeIn, mGradeOut);
    mLengthProj = -mLengthProj;
    mBasePoint = end;
}

// Sampling.

void TqGeParabola::getSamplePointsProj(int count, ZcGePoint2dArray& points) const {
    points.removeAll();
    if (count < 2) return;
    const double step = mLengthProj / (count - 1);
    for (int i = 0; i < count; ++i) {
        // The last sample is the end itself, whatever the rounding of i·step.
        const double param = i == count - 1 ? mLengthProj : step * i;
        if (inRange(param)) points.append(pointAtLengthProj(param));
    }
}

void TqGeParabola::getSamplePointsProj(double from, double to, double step,
                                       ZcGePoint2dArray& points, ZcGeDoubleArray& params) const {
    points.removeAll();
    params.removeAll();
    if (step < 0.0) return;
    // With no step, or on a curve that runs toward smaller x, the stepping
    // would never reach `to`: only `to` is sampled then.
    if (step > 0.0 && sideSign() > 0) {
        for (double param = from; param < to;) {
            if (inRange(param)) {
                points.append(pointAtLengthProj(param));
                params.append(param);
            }
            const double next = param + step;
            if (next == param) break;
            param = next;
        }
    }
    if (inRange(to)) {
        points.append(pointAtLengthProj(to));
        params.append(to);
    }
}

void TqGeParabola::getSamplePoints(int count, ZcGePoint2dArray& points) const {
    points.removeAll();
    if (count <= 1) return;
    const double whole = sideSign() * length();
    const double step = whole / (count - 1);
    for (int i = 0; i < count; ++i) {
        double param = 0.0;
        getParamAtDist(i == count - 1 ? whole : step * i, param, false);
        points.append(pointAtLengthProj(param));
    }
}

double TqGeParabola::chordHeight(const ZcGePoint2d& from, double toParam) const {
    const ZcGePoint2d to = pointAtLengthProj(toParam);
    const ZcGePoint2d mid(0.5 * (from.x + to.x), 0.5 * (from.y + to.y));
    return mid.distanceTo(closestPointTo(mid, false));
}

bool TqGeParabola::getPointByChordHeightAtStartParam(double height, double startParam,
                                                     ZcGePoint2d& point, double& nextParam,
                                                     int /*mode*/) const {
    const ZcGePoint2d from = pointAtLengthProj(startParam);
    const double whole = length();
    nextParam = mLengthProj;
    double u = chordHeight(from, mLengthProj);
    if (height > u) return false;
    if (std::fabs(u - height) <= kChordHeightExact) {
        point = endPoint();
        nextParam = mLengthProj;
        return true;
    }
    double v = (mLengthProj + startParam) * 0.5;
    for (int trial = 0; trial < kChordHeightMaxTrials; ++trial) {
        u = chordHeight(from, v);
        double w;
        if (height > u) {
            w = (v + nextParam) * 0.5;
        } else {
            nextParam = v;
            w = (startParam + v) * 0.5;
        }
        if (std::fabs(w - v) < mLengthProj * kChordHeightParamStep / whole ||
            std::fabs(u - height) <= kChordHeightExact)
            break;
        v = w;
    }
    if (!(std::fabs(u - height) < kChordHeightFound)) return false;
    point = pointAtLengthProj(v);
    nextParam = v;
    return true;
}

void TqGeParabola::getPointsByChordHeight(double height, ZcGePoint2dArray& points, int mode) const {
    points.append(mBasePoint);
    // A chord of no height has no next point: the start and the end only.
    if (height > 0.0) {
        double startParam = 0.0;
        ZcGePoint2d next;
        double nextParam = 0.0;
        while (getPointByChordHeightAtStartParam(height, startParam, next, nextParam, mode)) {
            // A point that does not move along the curve would repeat forever.
            if (sideSign() * (nextParam - startParam) <= 0.0) break;
            points.append(next);
            startParam = nextParam;
        }
    }
    const ZcGePoint2d end = endPoint();
    if (!points.last().isEqualTo(end, ZcGeContext::gTol)) points.append(end);
}

// Queries.

bool TqGeParabola::isOn(const ZcGePoint2d& point, bool extend, const ZcGeTol& tol) const {
    return point.distanceTo(closestPointTo(point, extend)) <= tol.equalPoint();
}

ZcGePoint2d TqGeParabola::closestPointTo(const ZcGePoint2d& point, bool extend) const {
    ZcGePoint2dArray feet;
    getNormalPoints(point, feet, extend);
    const double atStation = point.x - mBasePoint.x;
    const ZcGePoint2d vertical = pointAtLengthProj(atStation);
    if ((extend || inRange(atStation)) && vertical.distanceTo(point) < parabolaPointTol())
        return vertical;
    ZcGePoint2d best = mBasePoint;
    double bestDist = best.distanceTo(point);
    auto consider = [&](const ZcGePoint2d& candidate) {
        const double d = candidate.distanceTo(point);
        if (d < bestDist) {
            best = candidate;
            bestDist = d;
        }
    };
    for (int i = 0; i < feet.length(); ++i) consider(feet[i]);
    consider(endPoint());
    return best;
}

double TqGeParabola::distanceTo(const ZcGePoint2d& point, bool extend) const {
    return point.distanceTo(closestPointTo(point, extend));
}

int TqGeParabola::getNormalPoints(const ZcGePoint2d& point, ZcGePoint2dArray& points,
                                  bool extend) const {
    points.removeAll();
    const double dx = point.x - mBasePoint.x;
    const double dy = point.y - mBasePoint.y;
    const double f = mGradeOut - mGradeIn;
    const double len = mLengthProj;
    auto take = [&](double t) {
        if (extend || (t >= 0.0 && t <= len)) points.append(pointAtLengthProj(t));
    };
    if (f == 0.0 || len == 0.0) {
        // The foot of the perpendicular on the straight curve.
        take((dx + mGradeIn * dy) / (1.0 + mGradeIn * mGradeIn));
        return points.length();
    }
    ZcGeDoubleArray roots;
    tqmtSolveCubicEq(
        1.0, 3.0 * mGradeIn * len / f,
        (2.0 * len * len + 2.0 * (len * mGradeIn) * (len * mGradeIn) - 2.0 * f * dy * len) /
            (f * f),
        -2.0 * len * len * (mGradeIn * dy + dx) / (f * f), roots);
    for (int i = 0; i < roots.length(); ++i) take(roots[i]);
    return points.length();
}

double TqGeParabola::area() const {
    const double len = mLengthProj;
    const double yStart = mBasePoint.y;
    const double yEnd = endPoint().y;
    double lowest = std::min(yEnd, yStart);
    if (mGradeIn != mGradeOut) {
        const double yTop = pointAtLengthProj(mGradeIn * len / (mGradeIn - mGradeOut)).y;
        if (std::isfinite(yTop)) lowest = std::min(lowest, yTop);
    }
    const double m = lowest - yStart;
    return std::fabs(len * len * mGradeIn * 0.5 + len * len * (mGradeOut - mGradeIn) / 6.0 -
                     len * m - (std::fabs(yEnd - yStart - m) + std::fabs(m)) * len * 0.5);
}

void TqGeParabola::getSplitCurves(double param, TqGeParabola*& first, TqGeParabola*& second) const {
    first = nullptr;
    second = nullptr;
    if (param < 0.0 || param > mLengthProj) return;
    first = new TqGeParabola(mBasePoint, pointAtLengthProj(param * 0.5), pointAtLengthProj(param));
    second = new TqGeParabola(pointAtLengthProj(param),
                              pointAtLengthProj((param + mLengthProj) * 0.5), endPoint());
}

// Intersections.

namespace {

bool parabolaExtendsThis(ZcDb::Intersect mode) {
    return mode == ZcDb::kExtendThis || mode == ZcDb::kExtendBoth;
}

bool parabolaExtendsArg(ZcDb::Intersect mode) {
    return mode == ZcDb::kExtendArg || mode == ZcDb::kExtendBoth;
}

bool parabolaUnitRange(double u) {
    return u >= 0.0 && u <= 1.0;
}

// A polynomial's value by Horner, with the size of its terms (what its
// rounding is measured against); coefficients highest power first.
double parabolaPolyAt(const double* coef, int degree, double x, double* termSize = nullptr) {
    double value = 0.0;
    double size = 0.0;
    for (int i = 0; i <= degree; ++i) {
        value = value * x + coef[i];
        size = size * std::fabs(x) + std::fabs(coef[i]);
    }
    if (termSize) *termSize = size;
    return value;
}

// A touching root shows as a turning point whose value is zero to within
// this share of its terms.
constexpr double kParabolaTouchRounding = 1e-12;

// The real roots of a polynomial of degree up to four in [lo, hi],
// ascending, found only by evaluation: the roots of its derivative split the
// interval into pieces on which it is monotone, a piece whose ends differ in
// sign holds one root (found by bisection), and a turning point at zero is a
// touching root. Unlike the closed forms this does not depend on the
// coefficients' scale, which for a nearly flat curve against a circle spans
// many orders of magnitude.
void parabolaRealRootsIn(const double* coef, int degree, double lo, double hi,
                         ZcGeDoubleArray& roots) {
    roots.removeAll();
    while (degree > 0 && coef[0] == 0.0) {
        ++coef;
        --degree;
    }
    if (degree == 0 || !(lo <= hi)) return;
    if (degree == 1) {
        const double x = -coef[1] / coef[0];
        if (x >= lo && x <= hi) roots.append(x);
        return;
    }
    double slope[4];
    for (int i = 0; i < degree; ++i) slope[i] = coef[i] * (degree - i);
    ZcGeDoubleArray turns;
    parabolaRealRootsIn(slope, degree - 1, lo, hi, turns);
    ZcGeDoubleArray stops;
    stops.append(lo);
    stops.append(turns);
    stops.append(hi);
    auto addRoot = [&](double x) {
        if (roots.isEmpty() || roots.last() != x) roots.append(x);
    };
    for (int k = 0; k < stops.length(); ++k) {
        double size = 0.0;
        const double at = parabolaPolyAt(coef, degree, stops[k], &size);
        const bool turning = k > 0 && k + 1 < stops.length();
        if (at == 0.0 || (turning && std::fabs(at) <= kParabolaTouchRounding * size)) {
            addRoot(stops[k]);
            continue;
        }
        if (k + 1 == stops.length()) break;
        double a = stops[k];
        double b = stops[k + 1];
        double fa = at;
        const double fb = parabolaPolyAt(coef, degree, b);
        if (!(fa * fb < 0.0)) continue;
        for (;;) {
            const double mid = 0.5 * (a + b);
            if (mid <= a || mid >= b) break;
            const double fm = parabolaPolyAt(coef, degree, mid);
            if (fm == 0.0) {
                a = b = mid;
                break;
            }
            if (fm * fa < 0.0) {
                b = mid;
            } else {
                a = mid;
                fa = fm;
            }
        }
        addRoot(0.5 * (a + b));
    }
}

}  // namespace

int TqGeParabola::intersectWith(const ZcGeLineSeg2d& segment, ZcGePoint2dArray& points,
                                ZcDb::Intersect mode) const {
    points.removeAll();
    const ZcGePoint2d s = segment.startPoint();
    const ZcGePoint2d e = segment.endPoint();
    const double d = s.x - mBasePoint.x;
    const double b = s.y - mBasePoint.y;
    const double o = e.x - s.x;
    const double f = e.y - s.y;
    const double half = gradeChangeRate() * 0.5;
    const double a = half * o * o;
    const double bb = 2.0 * half * d * o + mGradeIn * o - f;
    const double c0 = half * d * d + mGradeIn * d - b;
    double u1;
    double u2;
    if (a == 0.0) {
        // A straight curve, or a vertical segment: one crossing or none
        // (parallel lines, or a segment of no extent, meet nowhere definite).
        if (bb == 0.0) return 0;
        u1 = u2 = -c0 / bb;
    } else {
        // The quadratic is the curve's height over the segment, and -D/(4a)
        // its extreme between the crossings: a segment that comes within the
        // point tolerance of the curve there touches it once, whatever the
        // rounding of D says (two points a hair apart, or none at all).
        double disc = bb * bb - 4.0 * a * c0;
        if (std::fabs(disc) <= 4.0 * std::fabs(a) * parabolaPointTol()) disc = 0.0;
        if (disc < 0.0) return 0;
        if (disc > 0.0) {
            u1 = (std::sqrt(disc) - bb) / (2.0 * a);
            u2 = (-bb - std::sqrt(disc)) / (2.0 * a);
        } else {
            u1 = u2 = bb / (-2.0 * a);
        }
    }
    if (!parabolaExtendsArg(mode)) {
        if (!parabolaUnitRange(u1)) u1 = u2;
        if (!parabolaUnitRange(u2)) {
            if (u1 == u2) return 0;
            u2 = u1;
        }
    }
    auto take = [&](double u) {
        const double x = o * u + d;
        if (parabolaExtendsThis(mode) || (x >= 0.0 && x <= mLengthProj))
            points.append({mBasePoint.x + x, mBasePoint.y + b + f * u});
    };
    take(u1);
    if (u2 != u1) take(u2);
    return points.isEmpty() ? 0 : 1;
}

int TqGeParabola::intersectWith(const ZcGeCircArc2d& arc, ZcGePoint2dArray& points,
                                ZcDb::Intersect mode) const {
    points.removeAll();
    const double d = arc.center().x - mBasePoint.x;
    const double b = arc.center().y - mBasePoint.y;
    const double r = arc.radius();
    const double rate = gradeChangeRate();
    const double g1 = mGradeIn;
    // Every crossing lies within the circle's x extent, |t − d| <= r; there
    // the quartic's real roots are found by evaluation rather than by the
    // closed form, whose resolvent loses real roots when the curve is nearly
    // flat against the circle (a leading coefficient of 1e-7 against 1e3).
    const double coef[] = {rate * rate * 0.25, g1 * rate, g1 * g1 - rate * b + 1.0,
                           -(2.0 * g1 * b + 2.0 * d), b * b + d * d - r * r};
    ZcGeDoubleArray roots;
    parabolaRealRootsIn(coef, 4, d - std::fabs(r), d + std::fabs(r), roots);
    const double tol = parabolaPointTol();
    for (int i = 0; i < roots.length(); ++i) {
        const double t = roots[i];
        if (!parabolaExtendsThis(mode) && (t < 0.0 || t > mLengthProj)) continue;
        const ZcGePoint2d p = pointAtLengthProj(t);
        if (!parabolaExtendsArg(mode) && arc.distanceTo(p, ZcGeContext::gTol) > tol) continue;
        points.append(p);
    }
    return points.isEmpty() ? 0 : 1;
}

int TqGeParabola::intersectWith(const TqGeParabola& other, ZcGePoint2dArray& points,
                                ZcDb::Intersect mode) const {
    const double o = gradeChangeRate() * 0.5;
    const double r = other.gradeChangeRate() * 0.5;
    const double x0 = mBasePoint.x;
    const double y0 = mBasePoint.y;
    const double x1 = other.mBasePoint.x;
    const double y1 = other.mBasePoint.y;
    ZcGeDoubleArray roots;
    tqmtSolveSqareEq(o - r, mGradeIn - other.mGradeIn + 2.0 * r * x1 - 2.0 * o * x0,
                     x0 * x0 * o - r * x1 * x1 + x1 * other.mGradeIn - x0 * mGradeIn + y0 - y1,
                     roots);
    for (int i = 0; i < roots.length(); ++i) {
        const double x = roots[i];
        const double t = x - x0;
        const bool onThis = mode == ZcDb::kExtendThis || (t >= 0.0 && t <= mLengthProj);
        const double tOther = x - x1;
        const bool onOther =
            mode == ZcDb::kExtendArg || (tOther >= 0.0 && tOther <= other.mLengthProj);
        if (mode == ZcDb::kExtendBoth || (onThis && onOther))
            points.append({x, y0 + f_parabola(t)});
    }
    return points.isEmpty() ? 0 : 1;
}
