#include "zrx/db/zdbsplinecontrol.h"

#include <algorithm>
#include <vector>

#include "zrx/db/zdbspline.h"

namespace {

constexpr int kControlSplineSamplesPerSpan = 16;

// De Boor's evaluation at u of the spline of degree p with knots `knots` and
// control points `ctl`, u in the span [knots[k], knots[k + 1]).
ZcGePoint3d deBoorPoint(const std::vector<ZcGePoint3d>& ctl, const std::vector<double>& knots,
                        int p, int k, double u) {
    std::vector<ZcGePoint3d> d(ctl.begin() + (k - p), ctl.begin() + (k + 1));
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const int i = j + k - p;
            const double span = knots[i + p + 1 - r] - knots[i];
            const double a = span > 0.0 ? (u - knots[i]) / span : 0.0;
            d[j] = d[j - 1] + (d[j] - d[j - 1]) * a;
        }
    }
    return d[p];
}

}  // namespace

namespace zdbi {

void controlSplineSamples(const ZcGePoint3dArray& control, int degree, bool closed, int perSpan,
                          ZcGePoint3dArray& samples) {
    const int n = control.length();
    if (n < 2) return;
    const int p = std::max(1, std::min(degree, n - 1));
    perSpan = std::max(1, perSpan);
    std::vector<ZcGePoint3d> ctl(control.begin(), control.end());
    std::vector<double> knots;
    int firstSpan = p, lastSpan = 0;
    if (closed) {
        // Periodic: the first p points repeat at the end, knots uniform.
        for (int i = 0; i < p; ++i) ctl.push_back(control[i]);
        const int m = static_cast<int>(ctl.size());
        for (int i = 0; i <= m + p; ++i) knots.push_back(i);
        lastSpan = m - 1;
    } else {
        // Clamped: the curve starts and ends on the end control points.
        for (int i = 0; i <= p; ++i) knots.push_back(0.0);
        for (int i = 1; i < n - p; ++i) knots.push_back(i);
        for (int i = 0; i <= p; ++i) knots.push_back(n - p);
        lastSpan = n - 1;
    }
    for (int k = firstSpan; k <= lastSpan; ++k) {
        const double u0 = knots[k], u1 = knots[k + 1];
        if (u1 <= u0) continue;
        for (int s = 0; s < perSpan; ++s)
            samples.append(deBoorPoint(ctl, knots, p, k, u0 + (u1 - u0) * s / perSpan));
    }
    const ZcGePoint3d end = closed ? samples.first() : control.last();
    samples.append(end);
}

ZcDbSpline* makeControlSpline(const ZcGePoint3dArray& control, int degree, bool closed) {
    ZcGePoint3dArray distinct;
    for (const ZcGePoint3d& p : control)
        if (distinct.isEmpty() || !distinct.last().isEqualTo(p)) distinct.append(p);
    if (closed && distinct.length() > 1 && distinct.last().isEqualTo(distinct.first()))
        distinct.removeLast();
    if (distinct.length() < 2) return nullptr;
    ZcGePoint3dArray samples;
    controlSplineSamples(distinct, degree, closed && distinct.length() > 2,
                         kControlSplineSamplesPerSpan, samples);
    if (closed || distinct.length() < 3) return new ZcDbSpline(samples, 4, 0.0);
    // A clamped B-spline leaves its ends along its first and last legs.
    const int n = distinct.length();
    return new ZcDbSpline(samples, distinct[1] - distinct[0], distinct[n - 1] - distinct[n - 2], 4,
                          0.0);
}

}  // namespace zdbi
