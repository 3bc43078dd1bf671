// Crossings of a plan polyline (straight or with arc segments) with an
// infinite line.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

// Two crossings closer than this in plan are one (a vertex on the line is
// met by both of its segments); far below drawing precision.
constexpr double kDefaultMergeTol = 1e-9;
// A line this share beyond a circle's radius still touches it (rounding).
constexpr double kTouchShare = 1e-14;
// A bulge below this is a straight segment: the sagitta of a 1 km chord is
// then below a micrometre.
constexpr double kStraightBulge = 1e-12;

struct Hit {
    double x, y, z, along;
};

bool layoutOk(const int* stride, const int* xc, const int* yc, const int* zc) {
    return stride && xc && yc && zc && *stride >= 1 && *xc >= 1 && *xc <= *stride && *yc >= 1 &&
           *yc <= *stride && *zc >= 0 && *zc <= *stride;
}

// Signed plan distance of p from the line (a, unit u): cross product.
double side(double ax, double ay, double ux, double uy, double px, double py) {
    return ux * (py - ay) - uy * (px - ax);
}

void addHit(std::vector<Hit>& hits, const Hit& h, double tol) {
    for (const Hit& o : hits)
        if (std::hypot(o.x - h.x, o.y - h.y) <= tol) return;
    hits.push_back(h);
}

int writeHits(const std::vector<Hit>& hits, double* res, int* resCount, int cap) {
    *resCount = 0;
    for (const Hit& h : hits) {
        if (*resCount >= cap) return TQ_NATIVE_NO_ROOM;
        double* r = res + 3 * *resCount;
        r[0] = h.x;
        r[1] = h.y;
        r[2] = h.z;
        ++*resCount;
    }
    return 0;
}

// Straight segment a-b (with z) against the line.
void segmentHits(double ax, double ay, double az, double bx, double by, double bz, double lx,
                 double ly, double ux, double uy, double tol, std::vector<Hit>& hits) {
    double sa = side(lx, ly, ux, uy, ax, ay), sb = side(lx, ly, ux, uy, bx, by);
    auto at = [&](double t) {
        double x = ax + t * (bx - ax), y = ay + t * (by - ay);
        addHit(hits, {x, y, az + t * (bz - az), (x - lx) * ux + (y - ly) * uy}, tol);
    };
    if (std::fabs(sa) <= tol && std::fabs(sb) <= tol) {  // lying on the line
        at(0.0);
        at(1.0);
        return;
    }
    if (std::fabs(sa) <= tol) return at(0.0);
    if (std::fabs(sb) <= tol) return at(1.0);
    if ((sa < 0) != (sb < 0)) at(sa / (sa - sb));
}

}  // namespace

extern "C" int TQ_JM_LINP(double* v, int* stride, int* xc, int* yc, int* zc, int* count, double* x1,
                          double* y1, double* x2, double* y2, int* order, double* res,
                          int* resCount, int* cap, double* tol) {
    return tqn::guardRoutine([&]() -> int {
        if (!v || !count || !x1 || !y1 || !x2 || !y2 || !res || !resCount || !cap ||
            !layoutOk(stride, xc, yc, zc) || *count < 0 || *cap < 0)
            return TQ_NATIVE_BAD_INPUT;
        double dx = *x2 - *x1, dy = *y2 - *y1, len = std::hypot(dx, dy);
        if (!(len > 0.0) || !std::isfinite(len)) return TQ_NATIVE_BAD_INPUT;
        double ux = dx / len, uy = dy / len;
        double mergeTol = (tol && *tol > 0.0) ? *tol : kDefaultMergeTol;
        int s = *stride;
        auto X = [&](int i) { return v[i * s + *xc - 1]; };
        auto Y = [&](int i) { return v[i * s + *yc - 1]; };
        auto Z = [&](int i) { return *zc > 0 ? v[i * s + *zc - 1] : 0.0; };
        std::vector<Hit> hits;
        for (int i = 0; i + 1 < *count; ++i)
            segmentHits(X(i), Y(i), Z(i), X(i + 1), Y(i + 1), Z(i + 1), *x1, *y1, ux, uy, mergeTol,
                        hits);
        if (order && *order != 0)
            std::stable_sort(hits.begin(), hits.end(),
                             [](const Hit& a, const Hit& b) { return a.along < b.along; });
        return writeHits(hits, res, resCount, *cap);
    });
}

extern "C" int TQ_JM_LJNP(double* v, int* stride, int* xc, int* yc, int* bc, int* count, double* x1,
                          double* y1, double* x2, double* y2, double* res, int* resCount,
                          int* cap) {
    return tqn::guardRoutine([&]() -> int {
        if (!v || !count || !x1 || !y1 || !x2 || !y2 || !res || !resCount || !cap ||
            !layoutOk(stride, xc, yc, bc) || *count < 0 || *cap < 0)
            return TQ_NATIVE_BAD_INPUT;
        double dx = *x2 - *x1, dy = *y2 - *y1, len = std::hypot(dx, dy);
        if (!(len > 0.0) || !std::isfinite(len)) return TQ_NATIVE_BAD_INPUT;
        double ux = dx / len, uy = dy / len, lx = *x1, ly = *y1;
        int s = *stride;
        auto X = [&](int i) { return v[i * s + *xc - 1]; };
        auto Y = [&](int i) { return v[i * s + *yc - 1]; };
        auto B = [&](int i) { return *bc > 0 ? v[i * s + *bc - 1] : 0.0; };
        std::vector<Hit> hits;
        for (int i = 0; i + 1 < *count; ++i) {
            double ax = X(i), ay = Y(i), bx = X(i + 1), by = Y(i + 1), bulge = B(i);
            double chord = std::hypot(bx - ax, by - ay);
            if (std::fabs(bulge) < kStraightBulge || chord == 0.0) {
                segmentHits(ax, ay, 0, bx, by, 0, lx, ly, ux, uy, kDefaultMergeTol, hits);
                continue;
            }
            // Arc: included angle 4 atan(bulge); centre on the chord's
            // perpendicular bisector.
            double theta = 4.0 * std::atan(bulge);
            double r = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
            double mx = (ax + bx) / 2, my = (ay + by) / 2;
            double h = (chord / 2.0) * (1.0 - bulge * bulge) / (2.0 * bulge);  // signed
            double nx = -(by - ay) / chord, ny = (bx - ax) / chord;            // left normal
            double cx = mx + h * nx, cy = my + h * ny;
            double a0 = std::atan2(ay - cy, ax - cx);
            // Line-circle: foot of the centre on the line, then +- half chord.
            double t0 = (cx - lx) * ux + (cy - ly) * uy;
            double fx = lx + t0 * ux, fy = ly + t0 * uy;
            double d = std::hypot(cx - fx, cy - fy);
            if (d > r * (1.0 + kTouchShare)) continue;
            double half = std::sqrt(std::max(0.0, r * r - d * d));
            std::vector<Hit> local;
            for (double sgn : {-1.0, 1.0}) {
                double px = fx + sgn * half * ux, py = fy + sgn * half * uy;
                // Sweep from the start, in the arc's direction, within [0, theta].
                double a = std::atan2(py - cy, px - cx) - a0;
                double sweep = theta > 0 ? std::remainder(a - M_PI, 2 * M_PI) + M_PI
                                         : -(std::remainder(-a - M_PI, 2 * M_PI) + M_PI);
                double angTol = kDefaultMergeTol / r;
                if (std::fabs(sweep) <= std::fabs(theta) + angTol ||
                    std::fabs(std::fabs(sweep) - 2 * M_PI) <= angTol)
                    local.push_back({px, py, std::fabs(sweep), 0.0});
                if (half == 0.0) break;
            }
            std::sort(local.begin(), local.end(),
                      [](const Hit& p, const Hit& q) { return p.z < q.z; });
            for (Hit hh : local) {
                hh.z = 0.0;
                addHit(hits, hh, kDefaultMergeTol);
            }
        }
        return writeHits(hits, res, resCount, *cap);
    });
}
