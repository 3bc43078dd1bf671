#pragma once
// Planar line networks of geological sections: the checks and face tracing
// shared by the section routines. Nodes are 0-based here; the C routines
// translate from and to the 1-based numbers of their buffers.
#include <cstdint>
#include <utility>
#include <vector>

#include "tqmathematicsnative/predicates.h"

namespace tqgeonet {

// Two positions closer than this are one node (drawing units: far below any
// layer thickness a borehole records, far above the rounding of stations).
inline constexpr double kTolerance = 1e-6;

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

struct Edge {
    int a = 0;
    int b = 0;
};

// Sign of the turn a, b, c by the exact predicate: 1 left, -1 right, 0 collinear.
inline int orient(const Pt& a, const Pt& b, const Pt& c) {
    const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y}, pc[2] = {c.x, c.y};
    return tqn::orientSign(pa, pb, pc);
}

// One key for the edge between two point numbers, whichever comes first.
inline std::uint64_t edgeKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

// Reads `count` edges of 1-based point numbers (the from entry may carry a
// sign) into 0-based edges, dropping repeats of one pair. False when a
// number is 0, above `pointCount`, or an edge joins a point to itself.
bool readEdges(const int* edges, int count, int pointCount, std::vector<Edge>& out);

// True when the segments meet only at shared end nodes: no crossing, no
// touching, no overlap, no zero-length edge (exact predicates).
bool isPlanar(const std::vector<Pt>& points, const std::vector<Edge>& edges);

// The faces of a planar network after dangling edges are pruned: bounded
// faces as counter-clockwise rings of 0-based nodes (first node not repeated)
// and the outer boundary, also counter-clockwise. False when the pruned
// network is empty, not connected, or has not exactly one outer boundary.
struct Faces {
    std::vector<std::vector<int>> rings;
    std::vector<int> outer;
};
bool traceFaces(const std::vector<Pt>& points, const std::vector<Edge>& edges, Faces& faces);

// Twice the signed area of a ring (positive counter-clockwise).
double doubleArea(const std::vector<Pt>& points, const std::vector<int>& ring);

// The top and bottom lines of a counter-clockwise outer boundary, each left
// to right: the top from the highest of the leftmost nodes to the highest of
// the rightmost along the upper side, the bottom likewise along the lower.
void splitOuter(const std::vector<Pt>& points, const std::vector<int>& outer, std::vector<int>& top,
                std::vector<int>& bottom);

// A point strictly inside a ring (not within kTolerance of its sides), with
// the width of the interior stretch of the horizontal through it.
bool interiorPoint(const std::vector<Pt>& points, const std::vector<int>& ring, Pt& inside,
                   double& width);

// Strictly inside (farther than kTolerance from every side).
bool strictlyInside(const std::vector<Pt>& points, const std::vector<int>& ring, Pt p);

// Elevation of a polyline given left to right at station x (linear between
// vertices, level beyond the ends).
double elevationAt(const std::vector<Pt>& line, double x);

}  // namespace tqgeonet
