#pragma once
// Plane geometry shared by the arc routines of the numeric library (internal:
// not part of the library's C interface).
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "tqmathematicsnative/tqnativearcs.h"
#include "tqmathematicsnative/tqnativevec2.h"

namespace tqnative::arcs {

// Named here too for the routines that take the arc helpers in by a using-directive.
using tqnative::Vec2;

inline bool finite(Vec2 a) {
    return std::isfinite(a.x) && std::isfinite(a.y);
}

// One arc answer: centre, signed radius (> 0 clockwise from t1 to t2), the
// two tangent points and the arc's length.
struct Arc {
    Vec2 o;
    double r = 0;
    Vec2 t1;
    Vec2 t2;
    double len = 0;
};

struct Circle {
    Vec2 c;
    double r = 0;
};

// Writes arcs as seven-double records, never more than `capacity`.
inline int writeRecords(const std::vector<Arc>& arcs, double* records, int capacity) {
    int n = 0;
    for (const Arc& a : arcs) {
        if (n >= capacity) break;
        double* rec = records + static_cast<long>(n) * TQ_ARC_RECORD_DOUBLES;
        rec[0] = a.o.x;
        rec[1] = a.o.y;
        rec[2] = a.r;
        rec[3] = a.t1.x;
        rec[4] = a.t1.y;
        rec[5] = a.t2.x;
        rec[6] = a.t2.y;
        ++n;
    }
    return n;
}

// Runs a routine's body so that no exception crosses the C boundary; an
// escaping exception becomes `onFailure`.
template <class Body>
int noThrow(int onFailure, Body&& body) {
    try {
        return body();
    } catch (...) {
        return onFailure;
    }
}

// Circle-circle solvers (tqnativecirclearcs.cpp). `relTol` scales with the
// size of the configuration.
std::vector<Arc> circleArcsByRadius(const Circle& c1, const Circle& c2, double radius,
                                    double relTol);
std::vector<Arc> circleArcsByLength(const Circle& c1, const Circle& c2, double length,
                                    double relTol);
std::vector<Arc> circleArcsThroughPoint(const Circle& c1, const Circle& c2, Vec2 p, double relTol);
std::vector<Arc> circleArcsTangentAt(const Circle& c1, const Circle& c2, Vec2 p, double relTol);

}  // namespace tqnative::arcs
