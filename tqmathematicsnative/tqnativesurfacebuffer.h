#pragma once
// Small helpers shared by the surface routines: reading a flat point buffer
// through its layout descriptor, and the boundary that turns any escaping
// exception into a failure code.
#include <cmath>
#include <new>
#include <vector>

#include "tqmathematicsnative/tqnativesurface.h"

namespace tqn {

struct Layout {
    const double* buf;
    int stride, xc, yc, zc;
    double x(int i) const { return buf[size_t(i) * stride + xc - 1]; }
    double y(int i) const { return buf[size_t(i) * stride + yc - 1]; }
    double z(int i) const { return zc > 0 ? buf[size_t(i) * stride + zc - 1] : 0.0; }
};

// For each of the first n points, the lowest-numbered earlier point within
// tol of it in plan that is kept (not itself within tol of an earlier kept
// one, nor one whose `dropped` byte is -9), or -1 when none: duplicates keep
// the earliest of each group. `dropped` may be null. Near linear, however
// many points share an x or a tolerance; a point with a coordinate that is
// not finite is near none (within a finite tolerance).
std::vector<int> earlierKeptWithin(const Layout& l, int n, double tol,
                                   const char* dropped = nullptr);

inline bool validLayout(int stride, int xc, int yc, int zc) {
    return stride >= 2 && xc >= 1 && xc <= stride && yc >= 1 && yc <= stride && zc >= 0 &&
           zc <= stride && xc != yc;
}

inline void storePoint(double* buf, int stride, int xc, int yc, int zc, int i, double x, double y,
                       double z) {
    double* p = buf + size_t(i) * stride;
    p[xc - 1] = x;
    p[yc - 1] = y;
    if (zc > 0) p[zc - 1] = z;
}

// Releases the work arrays kept on the thread beyond a modest size
// (triangulation.h).
void trimKeptArrays();

// No exception crosses the C boundary; what the routine leaves kept for a
// later call is trimmed when it ends.
template <class F>
int guardRoutine(F&& f) noexcept {
    int code;
    try {
        code = f();
    } catch (const std::bad_alloc&) {
        code = TQ_NATIVE_NO_ROOM;
    } catch (...) {
        code = TQ_NATIVE_INTERNAL;
    }
    trimKeptArrays();
    return code;
}

// The separator records of structure lines and boundaries.
inline constexpr double kClosedLineEnd = -999998.0;
inline constexpr double kOpenLineEnd = -999999.0;

}  // namespace tqn
