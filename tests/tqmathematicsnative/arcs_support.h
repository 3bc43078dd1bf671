#pragma once
// Plane points and arc records shared by the arc routine tests.
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace arcstest {

struct P {
    double x, y;
};
inline double dist(P a, P b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The counter-clockwise angle about o from `from` to `to`, in [0, 2 pi).
inline double ccwAngle(P o, P from, P to) {
    double a = std::atan2((from.x - o.x) * (to.y - o.y) - (from.y - o.y) * (to.x - o.x),
                          (from.x - o.x) * (to.x - o.x) + (from.y - o.y) * (to.y - o.y));
    return a < 0 ? a + 2 * M_PI : a;
}

// A buffer of arc records: centre, signed radius, the two tangent points.
struct Records {
    std::vector<double> buf =
        std::vector<double>(TQ_ARC_RECORDS_DEFAULT * TQ_ARC_RECORD_DOUBLES, 0);
    P o(int i) const { return {buf[7 * i], buf[7 * i + 1]}; }
    double r(int i) const { return buf[7 * i + 2]; }
    P t1(int i) const { return {buf[7 * i + 3], buf[7 * i + 4]}; }
    P t2(int i) const { return {buf[7 * i + 5], buf[7 * i + 6]}; }
    // The arc's sweep in the turning its radius gives.
    double sweep(int i) const {
        return r(i) < 0 ? ccwAngle(o(i), t1(i), t2(i)) : ccwAngle(o(i), t2(i), t1(i));
    }
    bool holds(int i, P q) const {
        const double a = r(i) < 0 ? ccwAngle(o(i), t1(i), q) : ccwAngle(o(i), q, t1(i));
        return a <= sweep(i) + 1e-9;
    }
};

}  // namespace arcstest
