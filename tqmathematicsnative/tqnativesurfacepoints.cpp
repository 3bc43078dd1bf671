// Point-set helpers, element feet, the plane affine map and angle
// conversions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

// The mark that the duplicate finder sets.
constexpr char kDuplicateMark = -9;
// Source triangles whose doubled area is below this share of the squared
// size of their points are collinear for the affine map.
constexpr double kCollinearShare = 1e-14;

}  // namespace

extern "C" int TQ_MM_XSHT(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, double*,
                          int* work) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !zc || !count || !work || *count < 0 ||
            !tqn::validLayout(*stride, *xc, *yc, *zc))
            return TQ_NATIVE_BAD_INPUT;
        tqn::Layout l{buf, *stride, *xc, *yc, *zc};
        std::iota(work, work + *count, 1);
        std::stable_sort(work, work + *count,
                         [&](int a, int b) { return l.x(a - 1) < l.x(b - 1); });
        return 0;
    });
}

extern "C" int TQ_JJ_XSHT(double* buf, int* stride, int* xc, int* yc, int* zc, int* count,
                          double* tol, double* tol2, int* work, double* x, double* y, double* z) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !zc || !count || !tol || !work || !x || !y ||
            *count < 0 || !tqn::validLayout(*stride, *xc, *yc, *zc))
            return 0;
        tqn::Layout l{buf, *stride, *xc, *yc, *zc};
        double t = std::max(*tol, 0.0), tz = tol2 ? std::max(*tol2, 0.0) : 0.0;
        int* lo = std::lower_bound(work, work + *count, *x - t,
                                   [&](int v, double key) { return l.x(v - 1) < key; });
        int best = 0;
        for (int* p = lo; p != work + *count && l.x(*p - 1) <= *x + t; ++p) {
            int i = *p - 1;
            if (std::fabs(l.y(i) - *y) > t) continue;
            if (*zc > 0 && z && std::fabs(l.z(i) - *z) > tz) continue;
            if (best == 0 || *p < best) best = *p;
        }
        return best;
    });
}

namespace {

// The helper's own test of two points within the tolerance t in plan.
bool nearInPlan(const tqn::Layout& l, int j, int i, double t) {
    const double dx = l.x(j) - l.x(i), dy = l.y(j) - l.y(i);
    return std::fabs(dx) <= t && std::fabs(dy) <= t && std::hypot(dx, dy) <= t;
}

// The points kept so far, in square cells four tolerances wide: those near
// a point lie in the cells that the square two tolerances wide round it
// meets, two by two at most. Only the occupied cells are held (open
// addressing), so a tiny tolerance over a wide site costs no more than a
// large one; and no two points kept are near, so a cell holds a few at most.
// At most 2^48 cells along each axis keep the cell numbers exact, so points
// farther out than that (a blanking value of 1.7e38 among a site's metres)
// lie in cells of their own level, each level twice as far out as the one
// before and its cells twice as large: a far point widens no other's cells.
class KeptCells {
public:
    KeptCells(const tqn::Layout& l, int n, double t) : l_(l), t_(t), next_(size_t(n), -1) {
        int points = 0;
        for (int i = 0; i < n; ++i) points += std::isfinite(l.x(i)) && std::isfinite(l.y(i));
        // A point counts as near when its rounded distance is within t: its
        // exact one is then within t(1 + 2^-52), less than `s_`.
        s_ = t + t * 0x1p-50;
        side_ = std::min(std::max(4 * s_, std::numeric_limits<double>::min()),
                         std::numeric_limits<double>::max());
        reach_ = std::ldexp(side_, 48);
        size_t size = 16;
        while (size < 2 * size_t(points)) size <<= 1;
        slots_.assign(size, {-1, 0});
        mask_ = size - 1;
        size_t bits = 64;
        while (bits < 16 * size_t(points)) bits <<= 1;
        occupied_.assign(bits / 64, 0);
        bitMask_ = bits - 1;
    }

    // The lowest-numbered point kept near point i, or -1. The levels of the
    // largest coordinate less and more s, and on each the cells from the one
    // of x - s to that of x + s (so on for y), hold every point kept near
    // it: rounding, levels and cell numbers only grow with the value. Levels
    // are so wide that a point meets two at most.
    int earliestNear(int i) const {
        const double x = l_.x(i), y = l_.y(i), m = std::max(std::fabs(x), std::fabs(y));
        const int lowLevel = levelOf(std::max(m - s_, 0.0));
        const int highLevel = levelOf(std::min(m + s_, std::numeric_limits<double>::max()));
        int best = -1;
        for (int level = lowLevel; level <= highLevel; ++level) {
            const double side = sideOf(level), reach = reachOf(level);
            const int64_t x0 = cellIn(x - s_, side, reach), x1 = cellIn(x + s_, side, reach);
            const int64_t y0 = cellIn(y - s_, side, reach), y1 = cellIn(y + s_, side, reach);
            for (int64_t cx = x0; cx <= x1; ++cx)
                for (int64_t cy = y0; cy <= y1; ++cy) {
                    const uint64_t k = hashOf(level, cx, cy);
                    if (!mayHold(k)) continue;
                    for (int j = slots_[find(k, level, side, cx, cy)].head; j >= 0;
                         j = next_[size_t(j)])
                        if ((best < 0 || j < best) && nearInPlan(l_, j, i, t_)) best = j;
                }
        }
        return best;
    }

    void keep(int i) {
        const int level = levelAt(i);
        const double side = sideOf(level);
        const int64_t cx = cellAt(l_.x(i), side), cy = cellAt(l_.y(i), side);
        const uint64_t k = hashOf(level, cx, cy);
        const size_t h = find(k, level, side, cx, cy), b = bitOf(k);
        next_[size_t(i)] = slots_[h].head;
        slots_[h] = {i, uint32_t(k >> 32)};
        occupied_[b >> 6] |= uint64_t(1) << (b & 63);
    }

private:
    // The level of a point whose largest coordinate is m (finite, not
    // negative): the first whose reach, 2^48 of its cells, holds m.
    int levelOf(double m) const {
        if (m <= reach_) return 0;
        int level = std::max(1, std::ilogb(m) - std::ilogb(reach_));
        while (level > 1 && m <= std::ldexp(reach_, level - 1)) --level;
        while (m > std::ldexp(reach_, level)) ++level;
        return level;
    }
    int levelAt(int j) const { return levelOf(std::max(std::fabs(l_.x(j)), std::fabs(l_.y(j)))); }
    double sideOf(int level) const { return level ? std::ldexp(side_, level) : side_; }
    double reachOf(int level) const {
        return std::min(level ? std::ldexp(reach_, level) : reach_,
                        std::numeric_limits<double>::max());
    }
    // Cell numbers only grow with the value; the coordinates of a point of
    // a level lie within its reach, so their cell numbers there stay within
    // 2^48 of naught.
    static int64_t cellAt(double v, double side) { return int64_t(std::floor(v / side)); }
    static int64_t cellIn(double v, double side, double reach) {
        return cellAt(std::clamp(v, -reach, reach), side);
    }
    static uint64_t hashOf(int level, int64_t cx, int64_t cy) {
        uint64_t k = (uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ uint64_t(cy)) +
                     uint64_t(level) * 0xC2B2AE3D27D4EB4Full;
        k = (k ^ (k >> 33)) * 0xFF51AFD7ED558CCDull;
        return k ^ (k >> 33);
    }
    // A bit per hash of a cell, set for each cell kept in: a table small
    // enough to stay in the cache, on which most empty cells are passed over
    // without a look into the slots.
    size_t bitOf(uint64_t k) const { return size_t(k >> 32) & bitMask_; }
    bool mayHold(uint64_t k) const {
        const size_t b = bitOf(k);
        return (occupied_[b >> 6] >> (b & 63)) & 1;
    }
    // The slot of the cell of hash k: the one holding its points, or the
    // empty one where they would go. A slot's tag (more bits of the hash)
    // passes over most other cells without reading their points.
    size_t find(uint64_t k, int level, double side, int64_t cx, int64_t cy) const {
        const uint32_t tag = uint32_t(k >> 32);
        size_t h = size_t(k) & mask_;
        for (; slots_[h].head >= 0; h = (h + 1) & mask_) {
            const int j = slots_[h].head;
            // The level first: another's coordinates may be no cell
            // numbers on this one.
            if (slots_[h].tag == tag && levelAt(j) == level && cellAt(l_.x(j), side) == cx &&
                cellAt(l_.y(j), side) == cy)
                break;
        }
        return h;
    }

    struct Slot {
        int head;  // the last point kept in the cell, -1 for none
        uint32_t tag;
    };
    const tqn::Layout& l_;
    double t_, s_ = 0, side_ = 1, reach_ = 1;  // side_ and reach_ of level 0
    std::vector<Slot> slots_;
    std::vector<int> next_;
    std::vector<uint64_t> occupied_;
    size_t mask_ = 0, bitMask_ = 0;
};

// Of an infinite tolerance, every two points are near whose differences are
// numbers: on neither axis a NaN, nor infinities of one sign. The class of
// a coordinate (-inf, finite, +inf) tells that, and the first point kept of
// each class of a point is the only one of it to ask.
std::vector<int> earlierKeptAnywhere(const tqn::Layout& l, int n, const char* dropped) {
    std::vector<int> kept(size_t(n), -1);
    auto classOf = [](double v) { return std::isinf(v) ? (v < 0 ? 0 : 2) : 1; };
    int first[3][3];
    std::fill(&first[0][0], &first[0][0] + 9, -1);
    for (int i = 0; i < n; ++i) {
        if (std::isnan(l.x(i)) || std::isnan(l.y(i))) continue;
        const int cx = classOf(l.x(i)), cy = classOf(l.y(i));
        int best = -1;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                if ((a != cx || a == 1) && (b != cy || b == 1) && first[a][b] >= 0 &&
                    (best < 0 || first[a][b] < best))
                    best = first[a][b];
        kept[size_t(i)] = best;
        if (best < 0 && !(dropped && dropped[i] == kDuplicateMark) && first[cx][cy] < 0)
            first[cx][cy] = i;
    }
    return kept;
}

}  // namespace

std::vector<int> tqn::earlierKeptWithin(const Layout& l, int n, double tol, const char* dropped) {
    n = std::max(n, 0);
    const double t = std::max(tol, 0.0);
    if (std::isinf(t)) return earlierKeptAnywhere(l, n, dropped);
    std::vector<int> kept(size_t(n), -1);
    // A NaN tolerance has nothing within it; nor has a point off the plane
    // anything near (within a finite tolerance).
    if (n < 2 || std::isnan(t)) return kept;
    KeptCells cells(l, n, t);
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(l.x(i)) || !std::isfinite(l.y(i))) continue;
        kept[size_t(i)] = cells.earliestNear(i);
        if (kept[size_t(i)] < 0 && !(dropped && dropped[i] == kDuplicateMark)) cells.keep(i);
    }
    return kept;
}

extern "C" int TQ_II_DENT(double* buf, int* stride, int* xc, int* yc, int* count, double* tol,
                          char* marks, int*) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !count || !tol || !marks || *count < 0 ||
            !tqn::validLayout(*stride, *xc, *yc, 0))
            return 0;
        const std::vector<int> kept =
            tqn::earlierKeptWithin({buf, *stride, *xc, *yc, 0}, *count, *tol, marks);
        int marked = 0;
        for (int i = 0; i < *count; ++i)
            if (kept[size_t(i)] >= 0) {
                marks[i] = kDuplicateMark;
                ++marked;
            }
        return marked;
    });
}

extern "C" int TQ_J_CLNT(double* buf, int* stride, int* count, int* value, char* marks) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !count || !value || !marks || *count < 0 || *stride < 1)
            return TQ_NATIVE_BAD_INPUT;
        int w = 0;
        for (int i = 0; i < *count; ++i) {
            if (int(static_cast<signed char>(marks[i])) == *value) continue;
            if (w != i)
                std::copy(buf + size_t(i) * *stride, buf + size_t(i + 1) * *stride,
                          buf + size_t(w) * *stride);
            ++w;
        }
        *count = w;
        return 0;
    });
}

extern "C" int TQ_MM_CMS(double* pairs, int* count, double* x, double* y) {
    return tqn::guardRoutine([&]() -> int {
        if (!pairs || !count || !x || !y || *count < 1) return TQ_NATIVE_BAD_INPUT;
        int n = *count;
        // Coordinates relative to the first point keep the products small.
        double ox = pairs[0], oy = pairs[1], a = 0, cx = 0, cy = 0, mx = 0, my = 0;
        for (int i = 0; i < n; ++i) {
            double x0 = pairs[2 * i] - ox, y0 = pairs[2 * i + 1] - oy;
            double x1 = pairs[2 * ((i + 1) % n)] - ox, y1 = pairs[2 * ((i + 1) % n) + 1] - oy;
            double c = x0 * y1 - x1 * y0;
            a += c;
            cx += (x0 + x1) * c;
            cy += (y0 + y1) * c;
            mx += x0;
            my += y0;
        }
        double scale = 0;
        for (int i = 0; i < n; ++i)
            scale =
                std::max({scale, std::fabs(pairs[2 * i] - ox), std::fabs(pairs[2 * i + 1] - oy)});
        if (std::fabs(a) <= kCollinearShare * scale * scale) {
            *x = ox + mx / n;
            *y = oy + my / n;
        } else {
            *x = ox + cx / (3 * a);
            *y = oy + cy / (3 * a);
        }
        return 0;
    });
}

extern "C" int TQ_NJ_SRTL(double* recs, int* values, int* count, double* bx, double* by,
                          double* minGap) {
    return tqn::guardRoutine([&]() -> int {
        if (!recs || !values || !count || !bx || !by || *count < 0) return TQ_NATIVE_BAD_INPUT;
        int n = *count;
        double gap = minGap && std::isfinite(*minGap) ? std::max(*minGap, 0.0) : 0.0;
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::vector<double> d(n);
        for (int i = 0; i < n; ++i) d[i] = std::hypot(recs[3 * i] - *bx, recs[3 * i + 1] - *by);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return d[a] < d[b]; });
        std::vector<double> r;
        std::vector<int> v;
        for (int i : order) {
            if (!r.empty() && gap > 0 &&
                std::hypot(recs[3 * i] - r[r.size() - 3], recs[3 * i + 1] - r[r.size() - 2]) < gap)
                continue;
            r.insert(r.end(), {recs[3 * i], recs[3 * i + 1], d[i]});
            v.push_back(values[i]);
        }
        std::copy(r.begin(), r.end(), recs);
        std::copy(v.begin(), v.end(), values);
        *count = int(v.size());
        return 0;
    });
}

extern "C" int TQ_JCL_F47(double* sx, double* sy, double* ex, double* ey, double* px, double* py,
                          double* fx, double* fy, double* offset) {
    try {
        if (!sx || !sy || !ex || !ey || !px || !py || !fx || !fy || !offset) return 0;
        double dx = *ex - *sx, dy = *ey - *sy, l2 = dx * dx + dy * dy;
        if (!(l2 > 0)) return 0;
        double t = ((*px - *sx) * dx + (*py - *sy) * dy) / l2;
        // A point square to an end may come out a rounding beyond it: its
        // foot is that end (a nanometre a kilometre of segment).
        constexpr double kF47End = 1e-12;
        if (t < -kF47End || t > 1 + kF47End) return 0;
        t = std::clamp(t, 0.0, 1.0);
        *fx = *sx + t * dx;
        *fy = *sy + t * dy;
        // Positive to the right of the direction of travel.
        *offset = ((*px - *sx) * dy - (*py - *sy) * dx) / std::sqrt(l2);
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" int TQ_JCL_F46(double* sx, double* sy, double* ex, double* ey, double* bulge, double* px,
                          double* py, double* fx, double* fy, double* offset) {
    try {
        if (!sx || !sy || !ex || !ey || !bulge || !px || !py || !fx || !fy || !offset) return 0;
        double b = *bulge;
        if (b == 0) return TQ_JCL_F47(sx, sy, ex, ey, px, py, fx, fy, offset);
        double dx = *ex - *sx, dy = *ey - *sy, c = std::hypot(dx, dy);
        if (!(c > 0) || !std::isfinite(b)) return 0;
        // Centre on the chord's perpendicular: the sagitta is b * c / 2 and
        // the radius c (1 + b^2) / (4 |b|).
        double mx = (*sx + *ex) / 2, my = (*sy + *ey) / 2;
        double h = c * (1 - b * b) / (4 * b);  // signed distance of the centre left of the chord
        double cx = mx - dy / c * h, cy = my + dx / c * h;
        double r = std::hypot(*sx - cx, *sy - cy);
        double vx = *px - cx, vy = *py - cy, d = std::hypot(vx, vy);
        if (!(d > 0)) return 0;
        // The foot must lie on the arc: its angle within the swept angle.
        double a0 = std::atan2(*sy - cy, *sx - cx), ap = std::atan2(vy, vx);
        double sweep = 4 * std::atan(b);
        double rel = ap - a0;
        const double twoPi = 2 * std::numbers::pi;
        // The arc's own end points come back through atan2 and the bulge a
        // few ulps off; they must still lie on it.
        constexpr double kAngleTolerance = 1e-11;
        if (sweep > 0) {
            rel = std::fmod(rel + 2 * twoPi, twoPi);
            if (rel > sweep + kAngleTolerance && twoPi - rel > kAngleTolerance) return 0;
        } else {
            rel = std::fmod(rel - 2 * twoPi, twoPi);
            if (rel < sweep - kAngleTolerance && twoPi + rel > kAngleTolerance) return 0;
        }
        *fx = cx + vx / d * r;
        *fy = cy + vy / d * r;
        // Travelling counter-clockwise the centre is on the left, so the
        // right side is outside the circle.
        *offset = b > 0 ? d - r : r - d;
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" int TQ_J_AFFTR(double* s1x, double* s1y, double* s2x, double* s2y, double* s3x,
                          double* s3y, double* px, double* py, double* t1x, double* t1y,
                          double* t2x, double* t2y, double* t3x, double* t3y, double* rx,
                          double* ry) {
    double* all[] = {s1x, s1y, s2x, s2y, s3x, s3y, px, py, t1x, t1y, t2x, t2y, t3x, t3y, rx, ry};
    for (double* p : all)
        if (!p) return 0;
    // Barycentric coordinates of the point in the source triangle carry over
    // to the target triangle.
    double ax = *s2x - *s1x, ay = *s2y - *s1y, bx = *s3x - *s1x, by = *s3y - *s1y;
    double det = ax * by - ay * bx;
    double size = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
    if (!(std::fabs(det) > kCollinearShare * size * size)) return 0;
    double qx = *px - *s1x, qy = *py - *s1y;
    double u = (qx * by - qy * bx) / det, v = (ax * qy - ay * qx) / det;
    *rx = *t1x + u * (*t2x - *t1x) + v * (*t3x - *t1x);
    *ry = *t1y + u * (*t2y - *t1y) + v * (*t3y - *t1y);
    return 1;
}

extern "C" double TQ_FM_GRD(int* degrees, int* minutes, double* seconds) {
    if (!degrees || !minutes || !seconds) return std::numeric_limits<double>::quiet_NaN();
    bool negative =
        *degrees < 0 || (*degrees == 0 && (*minutes < 0 || (*minutes == 0 && *seconds < 0)));
    double v = std::abs(double(*degrees)) + std::abs(double(*minutes)) / 60.0 +
               std::fabs(*seconds) / 3600.0;
    return negative ? -v : v;
}

extern "C" int TQ_JM_GRMS(double* angle, int* degrees, int* minutes, double* seconds) {
    if (!angle || !degrees || !minutes || !seconds || !std::isfinite(*angle) ||
        std::fabs(*angle) > 2e9)
        return TQ_NATIVE_BAD_INPUT;
    double a = std::fabs(*angle);
    double d = std::floor(a);
    double rest = (a - d) * 60.0;
    double m = std::floor(rest);
    double s = (rest - m) * 60.0;
    int di = int(d), mi = int(m);
    if (*angle < 0) {
        if (di != 0)
            di = -di;
        else if (mi != 0)
            mi = -mi;
        else
            s = -s;
    }
    *degrees = di;
    *minutes = mi;
    *seconds = s;
    return 0;
}

extern "C" double TQ_FM_GRRD(double* degrees) {
    return degrees ? *degrees * (std::numbers::pi / 180.0)
                   : std::numeric_limits<double>::quiet_NaN();
}

extern "C" double TQ_FM_RDGR(double* radians) {
    return radians ? *radians * (180.0 / std::numbers::pi)
                   : std::numeric_limits<double>::quiet_NaN();
}
