/*
 * Represents a curve through fit points as a chain of cubic pieces, one between each pair of
 * neighbouring points. The points, their knots and a tangent at each point are the shared state,
 * and spanOf and evalPoint read them for every query on the shape. Whatever changes the points,
 * knots or end tangents must call refit afterwards, or the tangents no longer fit the points.
 * Closest points and lengths are found numerically by repeated calls to evalPoint.
 */
#include "zrx/ge/zcgenurbcurve3d.h"

#include <algorithm>
#include <cmath>

#include "zrx/ge/zcgefitcubic.h"

namespace {

// Gauss-Legendre nodes and weights on [-1, 1], five points.
constexpr double kNurbGaussNodes[] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                      -0.9061798459386640, 0.9061798459386640};
// Each weight belongs to the node at the same index. The weights add up to 2, the width of [-1,
// 1], so multiplying by half a piece's width gives the right scale.
constexpr double kNurbGaussWeights[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                        0.2369268850561891, 0.2369268850561891};
// Pieces a span is cut into for lengths and for the search of a closest point.
constexpr int kNurbLengthPieces = 8;
constexpr int kNurbSearchSamples = 32;

}  // namespace

ZcGeNurbCurve3d::ZcGeNurbCurve3d(const ZcGePoint3dArray& fitPoints, const ZcGeTol&) {
    std::vector<ZcGePoint3d> points(fitPoints.begin(), fitPoints.end());
    zcge::fitcubic::prepare(points, m_fit, m_knots);
    refit();
}

ZcGeNurbCurve3d::ZcGeNurbCurve3d(const ZcGePoint3dArray& fitPoints,
                                 const ZcGeVector3d& startTangent, const ZcGeVector3d& endTangent,
                                 bool startTangentDefined, bool endTangentDefined, const ZcGeTol&) {
    std::vector<ZcGePoint3d> points(fitPoints.begin(), fitPoints.end());
    zcge::fitcubic::prepare(points, m_fit, m_knots);
    // A tangent flagged as defined but of zero length gives no direction and is treated as
    // undefined.
    if (startTangentDefined && !startTangent.isZeroLength()) {
        m_startTangent = startTangent;
        m_startDefined = true;
    }
    if (endTangentDefined && !endTangent.isZeroLength()) {
        m_endTangent = endTangent;
        m_endDefined = true;
    }
    refit();
}

// An end without a defined tangent is passed as kIdentity, the zero vector, which leaves the
// choice of that tangent to the fitting code. evalPoint reads the tangents by the index of the fit
// point.
void ZcGeNurbCurve3d::refit() {
    m_tangents = zcge::fitcubic::tangents(m_fit, m_knots,
                                          m_startDefined ? m_startTangent : ZcGeVector3d::kIdentity,
                                          m_endDefined ? m_endTangent : ZcGeVector3d::kIdentity);
}

bool ZcGeNurbCurve3d::getFitPointAt(int index, ZcGePoint3d& point) const {
    if (index < 0 || index >= numFitPoints()) return false;
    point = m_fit[static_cast<std::size_t>(index)];
    return true;
}

// Both outputs are written in either case. A false result means that at least one end is
// undefined, though the other may still be valid.
bool ZcGeNurbCurve3d::getFitTangents(ZcGeVector3d& startTangent, ZcGeVector3d& endTangent) const {
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return m_startDefined && m_endDefined;
}

// A zero vector makes that end undefined again. With fewer than two fit points nothing changes.
bool ZcGeNurbCurve3d::setFitTangents(const ZcGeVector3d& startTangent,
                                     const ZcGeVector3d& endTangent) {
    if (m_fit.size() < 2) return false;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    m_startDefined = !startTangent.isZeroLength();
    m_endDefined = !endTangent.isZeroLength();
    refit();
    return true;
}

// Raises the degree count and leaves the fit data alone, so the shape stays the same. Zero and
// negative steps are ignored.
ZcGeNurbCurve3d& ZcGeNurbCurve3d::elevateDegree(int plusDegree) {
    if (plusDegree > 0) m_degree += plusDegree;
    return *this;
}

bool ZcGeNurbCurve3d::makeClosed() {
    if (m_fit.size() < 2) return false;
    if (!m_fit.front().isEqualTo(m_fit.back())) {
        // The new knot lies one chord length beyond the last: with a last knot of 7 and a gap of 5
        // it is 12. It must be added before the point, because afterwards back() would be the copy
        // of the first point and the distance zero.
        m_knots.push_back(m_knots.back() + m_fit.back().distanceTo(m_fit.front()));
        m_fit.push_back(m_fit.front());
        refit();
    }
    return true;
}

// Works on a closed curve alone. isClosed asks for more than two points, so the second and the
// last but one exist for the chord.
bool ZcGeNurbCurve3d::makePeriodic() {
    if (!isClosed()) return false;
    if (!m_startDefined || !m_endDefined) {
        // The seam runs on smoothly: both ends along the chord across it.
        const ZcGeVector3d across = m_fit[1] - m_fit[m_fit.size() - 2];
        // Replaces both end tangents, even if one of them was defined, since the two must agree at
        // the seam.
        if (!across.isZeroLength()) setFitTangents(across, across);
    }
    m_periodic = true;
    return true;
}

// Writes the length of the knot range to period even when the result is false.
bool ZcGeNurbCurve3d::isPeriodic(double& period) const {
    period = m_knots.empty() ? 0.0 : m_knots.back();
    return m_periodic;
}

void ZcGeNurbCurve3d::getInterval(ZcGeInterval& interval) const {
    interval.set(0.0, m_knots.empty() ? 0.0 : m_knots.back());
}

// Finds the piece that holds param and, on a periodic curve, also wraps the caller's variable into
// the range: with a period of 10, 23 becomes 3 and -2 becomes 8. A value equal to the period is
// kept, so it still means the end.
int ZcGeNurbCurve3d::spanOf(double& param) const {
    const int n = numFitPoints();
    if (m_periodic && n >= 2) {
        const double period = m_knots.back();
        if (period > 0.0 && (param < 0.0 || param > period)) {
            param = std::fmod(param, period);
            if (param < 0.0) param += period;
        }
    }
    const auto above = std::upper_bound(m_knots.begin(), m_knots.end(), param);
    const int span = static_cast<int>(above - m_knots.begin()) - 1;
    // For knots 0, 3, 7 the value 3 gives span 1, while 7 gives 2 and is clamped to 1, the last
    // piece. Values outside a curve that is not periodic use the first or last piece, whose cubic
    // then runs on past its end.
    return std::clamp(span, 0, std::max(0, n - 2));
}

ZcGePoint3d ZcGeNurbCurve3d::evalPoint(double param) const {
    ZcGeVector3dArray none;
    return evalPoint(param, 0, none);
}

// Fills derivatives with numDeriv entries, the k-th derivative at index k - 1, after dropping what
// the array held. With no points the result is the origin, with one point that point, and the
// derivatives are zero.
ZcGePoint3d ZcGeNurbCurve3d::evalPoint(double param, int numDeriv,
                                       ZcGeVector3dArray& derivatives) const {
    derivatives.removeAll();
    if (m_fit.empty()) {
        for (int k = 0; k < numDeriv; ++k) derivatives.append(ZcGeVector3d::kIdentity);
        return ZcGePoint3d::kOrigin;
    }
    if (m_fit.size() == 1) {
        for (int k = 0; k < numDeriv; ++k) derivatives.append(ZcGeVector3d::kIdentity);
        return m_fit[0];
    }
    // May rewrite param, so it has to run before u is computed from it.
    const int i = spanOf(param);
    const double h = m_knots[i + 1] - m_knots[i];
    const double u = (param - m_knots[i]) / h;
    // Hermite form: the two fit points and their derivatives times the span.
    const ZcGeVector3d p0 = m_fit[i].asVector(), p1 = m_fit[i + 1].asVector();
    // The tangents are per unit of param, while the polynomials run over u from 0 to 1, hence the
    // factor h. The derivatives are divided by h once per order to return to param; at u = 0 the
    // first one is m_tangents[i] again.
    const ZcGeVector3d t0 = m_tangents[i] * h, t1 = m_tangents[i + 1] * h;
    const double u2 = u * u, u3 = u2 * u;
    const ZcGeVector3d point = p0 * (2 * u3 - 3 * u2 + 1) + t0 * (u3 - 2 * u2 + u) +
                               p1 * (-2 * u3 + 3 * u2) + t1 * (u3 - u2);
    if (numDeriv >= 1)
        derivatives.append((p0 * (6 * u2 - 6 * u) + t0 * (3 * u2 - 4 * u + 1) +
                            p1 * (-6 * u2 + 6 * u) + t1 * (3 * u2 - 2 * u)) /
                           h);
    if (numDeriv >= 2)
        derivatives.append(
            (p0 * (12 * u - 6) + t0 * (6 * u - 4) + p1 * (-12 * u + 6) + t1 * (6 * u - 2)) /
            (h * h));
    if (numDeriv >= 3)
        derivatives.append((p0 * 12.0 + t0 * 6.0 + p1 * -12.0 + t1 * 6.0) / (h * h * h));
    // A cubic has no derivatives above the third, and zeros fill the array to the requested count.
    for (int k = 4; k <= numDeriv; ++k) derivatives.append(ZcGeVector3d::kIdentity);
    return ZcGePoint3d::kOrigin + point;
}

// A point that matches a fit point gets that point's knot without a search. The first match wins,
// so the seam of a closed curve gives the first knot, not the last.
double ZcGeNurbCurve3d::paramOf(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    for (std::size_t i = 0; i < m_fit.size(); ++i)
        if (m_fit[i].isEqualTo(point, tol)) return m_knots[i];
    if (m_fit.size() < 2) return 0.0;
    // The nearest sample, then a golden-section search around it.
    double best = 0.0, bestDistance = evalPoint(0.0).distanceTo(point);
    for (std::size_t i = 0; i + 1 < m_fit.size(); ++i) {
        const double h = m_knots[i + 1] - m_knots[i];
        for (int s = 1; s <= kNurbSearchSamples; ++s) {
            const double t = m_knots[i] + h * s / kNurbSearchSamples;
            const double distance = evalPoint(t).distanceTo(point);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = t;
            }
        }
    }
    // The average spacing of the samples: for three points and a last knot of 7 it is 7 / (32 *
    // 2), about 0.109.
    const double step = m_knots.back() / (kNurbSearchSamples * (m_fit.size() - 1));
    double lo = std::max(0.0, best - step), hi = std::min(m_knots.back(), best + step);
    const double ratio = 0.6180339887498949;
    // Every round keeps about 0.618 of the bracket, on the side of the nearer probe.
    for (int iteration = 0; iteration < 80 && hi - lo > 1e-13; ++iteration) {
        const double a = hi - (hi - lo) * ratio, b = lo + (hi - lo) * ratio;
        if (evalPoint(a).distanceTo(point) < evalPoint(b).distanceTo(point))
            hi = b;
        else
            lo = a;
    }
    const double refined = 0.5 * (lo + hi);
    // The refined value counts if it beats the best sample, so the search cannot end farther away
    // than the sampling did.
    return evalPoint(refined).distanceTo(point) < bestDistance ? refined : best;
}

ZcGePoint3d ZcGeNurbCurve3d::closestPointTo(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

// Integrates the size of the first derivative, with five Gauss points in each of eight equal
// pieces of the range. The order of the two parameters does not matter and the result is not
// negative.
double ZcGeNurbCurve3d::length(double fromParam, double toParam, double) const {
    if (m_fit.size() < 2) return 0.0;
    double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    double total = 0.0;
    const double piece = (b - a) / kNurbLengthPieces;
    ZcGeVector3dArray d;
    for (int k = 0; k < kNurbLengthPieces; ++k) {
        const double lo = a + piece * k, mid = lo + piece / 2;
        for (int g = 0; g < 5; ++g) {
            evalPoint(mid + piece / 2 * kNurbGaussNodes[g], 1, d);
            total += kNurbGaussWeights[g] * d[0].length() * piece / 2;
        }
    }
    return total;
}

double ZcGeNurbCurve3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double) const {
    if (m_fit.size() < 2) return datumParam;
    // A negative length turns the direction round, so a negative length with posParamDir false
    // goes forward.
    const bool forward = posParamDir == (length >= 0.0);
    const double wanted = std::fabs(length);
    double lo = datumParam, hi = forward ? m_knots.back() : 0.0;
    // If the curve ends before the wanted length is reached, the end of the range is returned. The
    // this-> is needed because the parameter length hides the method.
    if (this->length(lo, hi) <= wanted) return hi;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double mid = 0.5 * (lo + hi);
        // Bisection measured from the datum each time. lo stays on the datum's side even when
        // going backward, where hi is the smaller number. On a straight curve with unit speed, 3
        // back from 4 converges to 1.
        if (this->length(datumParam, mid) < wanted)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// Two coinciding points alone do not count as closed; at least three are needed.
bool ZcGeNurbCurve3d::isClosed(const ZcGeTol& tol) const {
    return m_fit.size() > 2 && m_fit.front().isEqualTo(m_fit.back(), tol);
}

// The points are reversed into a separate vector because m_fit is rewritten from it. The end
// tangents trade places and change sign: start (1, 0, 0) and end (0, 1, 0) become start (0, -1, 0)
// and end (-1, 0, 0).
ZcGeCurve3d& ZcGeNurbCurve3d::reverseParam() {
    std::vector<ZcGePoint3d> points(m_fit.rbegin(), m_fit.rend());
    zcge::fitcubic::prepare(points, m_fit, m_knots);
    std::swap(m_startTangent, m_endTangent);
    std::swap(m_startDefined, m_endDefined);
    m_startTangent = -m_startTangent;
    m_endTangent = -m_endTangent;
    refit();
    return *this;
}

bool ZcGeNurbCurve3d::isOn(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return closestPointTo(point, tol).isEqualTo(point, tol);
}

// Moves the points and prepares the knots again, so parameters taken before the call may not fit
// afterwards. The tangents go through the vector product, which leaves the translation out.
ZcGeEntity3d& ZcGeNurbCurve3d::transformBy(const ZcGeMatrix3d& m) {
    std::vector<ZcGePoint3d> points;
    for (const ZcGePoint3d& p : m_fit) points.push_back(m * p);
    zcge::fitcubic::prepare(points, m_fit, m_knots);
    m_startTangent = m * m_startTangent;
    m_endTangent = m * m_endTangent;
    refit();
    return *this;
}
