#pragma once
// Plan geometry shared by the clipping routines: polygon rings, point
// location with an on-boundary tolerance, and segment crossings decided by
// the exact orientation predicate.
#include <cstddef>
#include <vector>

namespace tqn {

struct P2 {
    double x, y;
};

// 0 outside, 1 inside (non-zero winding), 2 within tol of an edge.
int locateInRing(const std::vector<P2>& ring, P2 p, double tol);
// The same over n corners given as x, y pairs.
int locateInRing(const double* xy, std::size_t n, P2 p, double tol);
// Signed area (positive counter-clockwise).
double ringArea(const std::vector<P2>& ring);
double distanceToSegment(P2 p, P2 a, P2 b, double& t);

}  // namespace tqn
