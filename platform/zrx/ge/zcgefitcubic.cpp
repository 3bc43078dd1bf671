/*
 * Computes the data of a smooth cubic through points in two steps: prepare drops repeats and sets
 * the knots, then tangents solves for the derivative at each kept point. The second step divides
 * by knot spacings, so it relies on the first having removed coincident neighbours.
 */
#include "zrx/ge/zcgefitcubic.h"

namespace zcge::fitcubic {

void prepare(const std::vector<ZcGePoint3d>& points, std::vector<ZcGePoint3d>& fit,
             std::vector<double>& knots) {
    // The outputs are cleared before points is read, so fit must not be the same vector as points.
    fit.clear();
    knots.clear();
    // Each point is compared with the last one kept, not the last one seen. For (0,0,0), (0,0,0),
    // (3,4,0) two points remain, with knots 0 and 5.
    for (const ZcGePoint3d& q : points)
        if (fit.empty() || !fit.back().isEqualTo(q)) fit.push_back(q);
    double at = 0.0;
    for (std::size_t i = 0; i < fit.size(); ++i) {
        if (i > 0) at += fit[i - 1].distanceTo(fit[i]);
        knots.push_back(at);
    }
}

std::vector<ZcGeVector3d> tangents(const std::vector<ZcGePoint3d>& p,
                                   const std::vector<double>& knots,
                                   const ZcGeVector3d& startTangent,
                                   const ZcGeVector3d& endTangent) {
    const int n = static_cast<int>(p.size());
    std::vector<ZcGeVector3d> m(n);
    if (n < 2) return m;
    std::vector<double> h(n - 1);
    for (int i = 0; i + 1 < n; ++i) h[i] = knots[i + 1] - knots[i];
    std::vector<double> a(n), b(n), c(n);
    std::vector<ZcGeVector3d> d(n);
    const bool clampStart = !startTangent.isZeroLength(), clampEnd = !endTangent.isZeroLength();
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            if (clampStart) {
                b[i] = 1;
                c[i] = 0;
                // The parameter is chord length, so a unit vector is the matching speed; the
                // length of the given tangent has no effect.
                d[i] = startTangent.normal();
            } else {
                // A free end has zero second derivative, which gives 2 m0 + m1 = 3 (p1 - p0) / h0.
                b[i] = 2;
                c[i] = 1;
                d[i] = (p[1] - p[0]) * (3.0 / h[0]);
            }
            a[i] = 0;
        } else if (i == n - 1) {
            if (clampEnd) {
                a[i] = 0;
                b[i] = 1;
                d[i] = endTangent.normal();
            } else {
                a[i] = 1;
                b[i] = 2;
                d[i] = (p[n - 1] - p[n - 2]) * (3.0 / h[n - 2]);
            }
            c[i] = 0;
        } else {
            // For collinear points at 0, 1 and 3 the spacings are 1 and 2, and the row reads 2 m0
            // + 6 m1 + 1 m2 = 9, which unit derivatives satisfy.
            a[i] = h[i];
            b[i] = 2.0 * (h[i - 1] + h[i]);
            c[i] = h[i - 1];
            d[i] = (p[i] - p[i - 1]) * (3.0 * h[i] / h[i - 1]) +
                   (p[i + 1] - p[i]) * (3.0 * h[i - 1] / h[i]);
        }
    }
    // No pivoting is needed: with positive spacings the diagonal outweighs the other entries of
    // its row, so b[i - 1] stays above zero.
    for (int i = 1; i < n; ++i) {
        const double w = a[i] / b[i - 1];
        b[i] -= w * c[i - 1];
        d[i] -= d[i - 1] * w;
    }
    // Back substitution starts at the last row, which has only one unknown left.
    m[n - 1] = d[n - 1] / b[n - 1];
    for (int i = n - 2; i >= 0; --i) m[i] = (d[i] - m[i + 1] * c[i]) / b[i];
    return m;
}

}  // namespace zcge::fitcubic
