#pragma once
// Where a gate's parameter becomes the index of the segment it sits on.
#include <cmath>
#include <limits>

namespace tqcvfence {

// The segment of a gate's parameter, truncated as the fence always took it,
// or -1 for one that names no index (not finite or past the int range): a
// damaged record may hold any number, and a bare cast of such is undefined.
inline int gateSegment(double param) {
    if (!(std::fabs(param) < static_cast<double>(std::numeric_limits<int>::max()))) return -1;
    return static_cast<int>(param);
}

}  // namespace tqcvfence
