// Editing a geological section: the check, the conversions between a border
// list and an edge list, and the edits of nodes and lines. Every edit works on
// a copy of the section and writes it back only when the edited section
// passes its own checks, so a refusal leaves the buffers as they were.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqnativegeologyedit.h"
#include "tqmathematicsnative/tqnativegeologynet.h"

namespace {

using tqgeonet::edgeKey;
using tqgeonet::orient;
using tqgeonet::Pt;

// Two positions closer than this are one node, as in the section routines.
constexpr double kNodeTolerance = tqgeonet::kTolerance;
// Element codes are compared modulo this value in TQ_IG_R32, so 3012 and 12 count as the same
// element.
constexpr int kElementBase = 1000;

double distance(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Foot of q on segment ab as a parameter in [0, 1] and the distance to it.
double footParameter(Pt a, Pt b, Pt q) {
    // The projection of q on ab divided by the squared length. For a = (0,0), b = (10,0), q =
    // (12,3) it is 120 / 100 = 1.2, clamped to 1, so the foot is b itself.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A segment of zero length has no direction to project on. Parameter 0 makes the foot point a
    // and avoids dividing by zero.
    if (len2 == 0.0) return 0.0;
    return std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0);
}

// Distance to the segment, not to the infinite line: beyond an end the clamped foot is that end.
// With a = (0,0), b = (10,0), q = (12,3) the result is hypot(2, 3), about 3.6, not 3.
double segmentDistance(Pt a, Pt b, Pt q) {
    const double t = footParameter(a, b, q);
    return distance(q, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
}

// Segments ab and cd cross at a point inside both (exact predicates).
bool properlyCross(Pt a, Pt b, Pt c, Pt d) {
    // Each product is negative only when the two points lie strictly on opposite sides. Edges that
    // share an end, touch or are collinear give a zero orientation and do not count as a crossing;
    // strictlyInside deals with those contacts.
    return orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0;
}

// q lies on segment ab strictly between its ends (within the node tolerance
// of the segment, farther than it from both ends).
bool strictlyInside(Pt a, Pt b, Pt q) {
    return segmentDistance(a, b, q) <= kNodeTolerance && distance(a, q) > kNodeTolerance &&
           distance(b, q) > kNodeTolerance;
}

// An edge has no direction for the lookups: hasEdge and isColumnEdge accept the ends in either
// order.
struct Edge {
    int a, b;  // point numbers, positive
};

// A working copy of a section.
struct Section {
    // Node numbers start at 1, and 0 is free to mean "no node" in nodeAt, endNode and the callers.
    std::vector<Pt> points;  // point n at points[n - 1]
    std::vector<Edge> edges;
    std::vector<std::pair<int, int>> columns;  // first, last of each contents record
    // The highest point number in any column, 0 without columns. Nodes above it are free. A free
    // node may also lie below it in a gap between two columns, so isBoreholeNode scans the ranges
    // instead of comparing with this.
    int lastBoreholeNode = 0;

    int count() const { return static_cast<int>(points.size()); }
    Pt at(int n) const { return points[n - 1]; }
    bool isBoreholeNode(int n) const {
        for (const auto& c : columns)
            if (c.first <= n && n <= c.second) return true;
        return false;
    }
    // Both ends in one column and next to each other: a layer of a borehole.
    bool isColumnEdge(const Edge& e) const {
        // Points of a column are numbered consecutively, so a layer is an edge between
        // neighbouring numbers of one range. For the column 4 to 7, edge 5-6 is a layer, while 4-6
        // and 7-8 are not.
        const int lo = std::min(e.a, e.b), hi = std::max(e.a, e.b);
        if (hi != lo + 1) return false;
        for (const auto& c : columns)
            if (c.first <= lo && hi <= c.second) return true;
        return false;
    }
    // Returns the nearest node within the tolerance, or 0. On equal distances the higher number
    // wins. A position that is not finite matches nothing, because its distance is infinite or NaN
    // and fails the comparison.
    int nodeAt(Pt q) const {
        int best = 0;
        double bestDistance = kNodeTolerance;
        for (int n = 1; n <= count(); ++n) {
            const double d = distance(at(n), q);
            if (d <= bestDistance) {
                best = n;
                bestDistance = d;
            }
        }
        return best;
    }
    // Where edges meet, several are equally near and the last one in the list wins. endNode
    // therefore asks nodeAt first and uses this only for positions away from the nodes.
    int edgeAt(Pt q) const {  // index of the nearest edge within the tolerance, or -1
        int best = -1;
        double bestDistance = kNodeTolerance;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const double d = segmentDistance(at(edges[k].a), at(edges[k].b), q);
            if (d <= bestDistance) {
                best = static_cast<int>(k);
                bestDistance = d;
            }
        }
        return best;
    }
    // Gives indexes into `edges` in ascending order. They go stale as soon as an edge is erased or
    // the list is replaced, so use them before changing the list.
    std::vector<int> edgesOf(int n) const {
        std::vector<int> out;
        for (std::size_t k = 0; k < edges.size(); ++k)
            if (edges[k].a == n || edges[k].b == n) out.push_back(static_cast<int>(k));
        return out;
    }
    bool hasEdge(int a, int b) const {
        for (const Edge& e : edges)
            if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) return true;
        return false;
    }
    // Loops and edges that already exist, in either direction, are skipped silently; the caller
    // gets no sign of it.
    void addEdge(int a, int b) {
        if (a != b && !hasEdge(a, b)) edges.push_back({a, b});
    }
    // Edge k lies cleanly in the section: no other edge crosses it, no node
    // lies inside it, and it does not run along another edge.
    bool edgeIsClean(std::size_t k) const {
        const Pt a = at(edges[k].a), b = at(edges[k].b);
        // An edge whose ends have come together within the tolerance is refused as degenerate.
        if (distance(a, b) <= kNodeTolerance) return false;
        for (std::size_t j = 0; j < edges.size(); ++j) {
            if (j == k) continue;
            if (properlyCross(a, b, at(edges[j].a), at(edges[j].b))) return false;
        }
        // Overlap is found through nodes, because collinear edges never cross properly. With edges
        // from 0 to 10 and from 5 to 15 on one line, the node at 5 lies strictly inside the first.
        for (int n = 1; n <= count(); ++n) {
            if (n == edges[k].a || n == edges[k].b) continue;
            if (strictlyInside(a, b, at(n))) return false;
        }
        return true;
    }
    // No two nodes of `moved` (or a moved node and any other) coincide.
    bool nodesApart(const std::vector<int>& moved) const {
        for (int n : moved)
            for (int m = 1; m <= count(); ++m)
                if (m != n && distance(at(n), at(m)) <= kNodeTolerance) return false;
        return true;
    }
};

bool finite(Pt p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Reads the section from the buffers; false when a count or number is out
// of range or a coordinate is not finite.
bool readSection(const double* points, int pointCount, const int* contents, int contentsCount,
                 const int* edges, int edgeCount, Section& s) {
    // Counts are checked before they are used: a negative one cast to size_t would ask resize for
    // a huge array.
    if (pointCount < 0 || contentsCount < 0 || edgeCount < 0) return false;
    s.points.resize(static_cast<std::size_t>(pointCount));
    for (int n = 0; n < pointCount; ++n) {
        s.points[n] = {points[2 * n], points[2 * n + 1]};
        if (!finite(s.points[n])) return false;
    }
    for (int k = 0; k < contentsCount; ++k) {
        // A contents record is three numbers, of which the second and third are the first and last
        // point of a column. The leading one is not used here.
        const int first = contents[3 * k + 1], last = contents[3 * k + 2];
        // A column may consist of one point (first equal to last); it then has borehole nodes but
        // no layer.
        if (first < 1 || last < first || last > pointCount) return false;
        s.columns.emplace_back(first, last);
        s.lastBoreholeNode = std::max(s.lastBoreholeNode, last);
    }
    // TQ_IG_R32 passes null for the edges, since it builds the network anew; the section is then
    // read without any.
    for (int k = 0; edges && k < edgeCount; ++k) {
        // Signs are dropped, so a caller may mark ends with a minus. Edges written back from the
        // section therefore have positive numbers.
        const int a = std::abs(edges[2 * k]), b = std::abs(edges[2 * k + 1]);
        if (a < 1 || b < 1 || a > pointCount || b > pointCount) return false;
        // Edges are neither sorted nor merged, so index k here is still the caller's edge k.
        // TQ_IG_R18 relies on this for its path tags and TQ_IG_R19 for `fragments`.
        s.edges.push_back({a, b});
    }
    return true;
}

// Writes points and edges back; false (nothing written) beyond a capacity.
bool writeSection(const Section& s, double* points, int* pointCount, int pointCapacity, int* edges,
                  int* edgeCount, int edgeCapacity) {
    // Both limits are tested before the first store, which is what keeps the buffers whole on a
    // refusal. Capacities count points and edges, so each array needs twice that many slots.
    if (s.count() > pointCapacity || static_cast<int>(s.edges.size()) > edgeCapacity) return false;
    for (int n = 0; n < s.count(); ++n) {
        points[2 * n] = s.points[n].x;
        points[2 * n + 1] = s.points[n].y;
    }
    for (std::size_t k = 0; k < s.edges.size(); ++k) {
        edges[2 * k] = s.edges[k].a;
        edges[2 * k + 1] = s.edges[k].b;
    }
    *pointCount = s.count();
    *edgeCount = static_cast<int>(s.edges.size());
    return true;
}

// The edges that touch any of `nodes` are clean, and so are `extra` edges.
bool touchedEdgesClean(const Section& s, const std::vector<int>& nodes) {
    // Only edges ending at a listed node are tested, so a defect elsewhere in the section does not
    // block the edit. A caller must list enough nodes that each changed edge ends at one of them,
    // and each moved node must be listed too.
    for (std::size_t k = 0; k < s.edges.size(); ++k) {
        const Edge& e = s.edges[k];
        const bool touched = std::find(nodes.begin(), nodes.end(), e.a) != nodes.end() ||
                             std::find(nodes.begin(), nodes.end(), e.b) != nodes.end();
        if (touched && !s.edgeIsClean(k)) return false;
    }
    // A moved node must not sit inside an edge that does not end at it.
    for (int n : nodes)
        for (const Edge& e : s.edges)
            if (e.a != n && e.b != n && strictlyInside(s.at(e.a), s.at(e.b), s.at(n))) return false;
    // Nodes are compared as well as edges, because a listed node can land on another one that it
    // has no edge to.
    return s.nodesApart(nodes);
}

// The larger of width and height, which turns the relative reach of TQ_IG_R19 into a length: a
// section 500 wide and 40 high with factor 0.1 gives 50. The floor of 1 keeps the reach above zero
// when the points coincide.
double sectionSize(const Section& s) {
    if (s.points.empty()) return 1.0;
    double x0 = s.points[0].x, x1 = x0, y0 = s.points[0].y, y1 = y0;
    for (const Pt& p : s.points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return std::max({x1 - x0, y1 - y0, 1.0});
}

// Splits edge k at a new point q; the new point's number.
int splitEdge(Section& s, int k, Pt q) {
    s.points.push_back(q);
    const int n = s.count();
    // A copy is needed, since the next line overwrites the entry that still holds old.b. The first
    // half keeps index k and the second goes to the end, so other edge indexes stay valid.
    const Edge old = s.edges[k];
    s.edges[k] = {old.a, n};
    s.edges.push_back({n, old.b});
    return n;
}

// The node for an end of a new fragment: an existing node, or a new one
// splitting the edge that q lies on (not a layer of a borehole). 0 when q is
// on no line.
int endNode(Section& s, Pt q) {
    // Nodes come first: a position beside the end of an edge is also within the tolerance of that
    // edge, and splitting it there would put a second node next to the first.
    if (int n = s.nodeAt(q)) return n;
    const int k = s.edgeAt(q);
    // A borehole's layer cannot be split, because the new node gets the next number at the end of
    // the list and would break the column's consecutive numbering.
    if (k < 0 || s.isColumnEdge(s.edges[k])) return 0;
    const Pt a = s.at(s.edges[k].a), b = s.at(s.edges[k].b);
    // The new node is the foot on the edge and not q itself, so the two halves stay on the old
    // line without a kink of up to the tolerance.
    const double t = footParameter(a, b, q);
    return splitEdge(s, k, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
}

// Removes free nodes without edges that no borehole node follows, renumbering
// the edges; borehole node numbers never change.
void dropLooseNodes(Section& s) {
    // One slot more than there are nodes, so that node numbers index directly and slot 0 stays
    // unused.
    std::vector<int> degree(static_cast<std::size_t>(s.count()) + 1, 0);
    for (const Edge& e : s.edges) {
        ++degree[e.a];
        ++degree[e.b];
    }
    std::vector<int> renumber(static_cast<std::size_t>(s.count()) + 1, 0);
    std::vector<Pt> kept;
    for (int n = 1; n <= s.count(); ++n) {
        // Numbers up to the last borehole node are kept even without edges. With lastBoreholeNode
        // = 5 and nodes 6, 7, 8 of which 7 has no edge, 7 goes and 8 becomes 7.
        if (n > s.lastBoreholeNode && degree[n] == 0) continue;
        kept.push_back(s.at(n));
        renumber[n] = static_cast<int>(kept.size());
    }
    s.points = kept;
    // An edge end has a degree of at least one and so was kept; its entry in `renumber` is never
    // 0.
    for (Edge& e : s.edges) {
        e.a = renumber[e.a];
        e.b = renumber[e.b];
    }
}

}  // namespace

// ---- Check and conversions ------------------------------------------------------

extern "C" int TQ_IG_R24(double* points, int* pointCount, int* contents, int* contentsCount,
                         int* edges, int* edgeCount) {
    // Allocation and the containers can throw, and an exception must not leave a function with C
    // linkage, so whatever is thrown becomes a return code. The other entry points do the same.
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        // Drops edges from a node to itself and repeated edges, keeping the first occurrence and
        // the order of the rest.
        std::vector<Edge> kept;
        std::unordered_set<std::uint64_t> seen;
        for (const Edge& e : s.edges)
            if (e.a != e.b && seen.insert(edgeKey(e.a, e.b)).second) kept.push_back(e);
        // Each pair is tested once, so the time grows with the square of the edge count. A
        // crossing returns before anything is stored, so the caller's edges are then unchanged,
        // repeats included.
        for (std::size_t i = 0; i < kept.size(); ++i)
            for (std::size_t j = i + 1; j < kept.size(); ++j)
                if (properlyCross(s.at(kept[i].a), s.at(kept[i].b), s.at(kept[j].a),
                                  s.at(kept[j].b)))
                    return TQ_NATIVE_FAILED;
        s.edges = kept;
        // The cleaned list is never longer than the one that came in, so it fits the buffer
        // without a capacity argument. The points are not written.
        for (std::size_t k = 0; k < kept.size(); ++k) {
            edges[2 * k] = kept[k].a;
            edges[2 * k + 1] = kept[k].b;
        }
        *edgeCount = static_cast<int>(kept.size());
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// Turns runs of node numbers, separated by zeros, into edges between neighbours. A run also ends
// when its first node returns: 1 2 3 1 4 5 gives 1-2, 2-3, 3-1 and 4-5, with no edge from 1 to 4.
extern "C" int TQ_IG_L21(int* list, int* listCount, int* edges, int* edgeCount, int* capacity) {
    try {
        if (*listCount < 0 || *capacity < 0) return TQ_NATIVE_BAD_INPUT;
        std::vector<Edge> out;
        std::unordered_set<std::uint64_t> seen;
        // runStart is the first node of the current run and previous the last one read; 0 in both
        // means that the next number opens a new run.
        int runStart = 0, previous = 0;
        for (int i = 0; i < *listCount; ++i) {
            const int n = list[i];
            if (n < 0) return TQ_NATIVE_BAD_INPUT;
            if (n == 0) {  // a separator ends the run
                runStart = previous = 0;
                continue;
            }
            // The edge is stored before the ring test below, so the closing edge back to runStart
            // is included. An edge seen before, such as a border shared by two rings, is stored
            // once.
            if (previous != 0 && previous != n && seen.insert(edgeKey(previous, n)).second)
                out.push_back({previous, n});
            if (runStart == 0) {
                runStart = previous = n;
            } else if (n == runStart) {  // the ring came back: the next entry starts anew
                runStart = previous = 0;
            } else {
                previous = n;
            }
        }
        // The capacity counts edges and is tested before writing, so on TQ_NATIVE_NO_ROOM neither
        // the edges nor their count change.
        if (static_cast<int>(out.size()) > *capacity) return TQ_NATIVE_NO_ROOM;
        for (std::size_t k = 0; k < out.size(); ++k) {
            edges[2 * k] = out[k].a;
            edges[2 * k + 1] = out[k].b;
        }
        *edgeCount = static_cast<int>(out.size());
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// Joins edges into lines. Each line is written to `list` followed by 0, and `contents` gets the
// triple 0, first, last with positions in `list` counted from 1. Edges 1-2 and 2-3 give the list 1
// 2 3 0 and the record 0 1 3.
extern "C" int TQ_IG_L22(double* points, int* edges, int* edgeCount, int* list, int* listCount,
                         int* listCapacity, int* work, int* workCapacity, int* contents,
                         int* contentsCount, int* contentsCapacity) {
    (void)points;  // lines follow the edges; positions play no part
    try {
        if (*edgeCount < 0) return TQ_NATIVE_BAD_INPUT;
        std::vector<Edge> unique;
        std::unordered_set<std::uint64_t> seen;
        // The highest node number in use. It sets how much of `work` is needed, as no point count
        // is passed in.
        int top = 0;
        for (int k = 0; k < *edgeCount; ++k) {
            const int a = std::abs(edges[2 * k]), b = std::abs(edges[2 * k + 1]);
            if (a < 1 || b < 1) return TQ_NATIVE_BAD_INPUT;
            top = std::max({top, a, b});
            if (a != b && seen.insert(edgeKey(a, b)).second) unique.push_back({a, b});
        }
        // `work` holds one counter per node number. It is scratch space and is overwritten even
        // when the lists turn out not to fit later.
        if (top > *workCapacity) return TQ_NATIVE_NO_ROOM;
        int* degree = work;
        std::fill(degree, degree + top, 0);
        std::unordered_map<int, std::vector<int>> incident;
        for (std::size_t k = 0; k < unique.size(); ++k) {
            ++degree[unique[k].a - 1];
            ++degree[unique[k].b - 1];
            incident[unique[k].a].push_back(static_cast<int>(k));
            incident[unique[k].b].push_back(static_cast<int>(k));
        }
        // Marks edges already placed in a line, so each one is written once whichever end it is
        // reached from.
        std::vector<char> used(unique.size(), 0);
        std::vector<int> flat;
        std::vector<int> records;
        // Walks from `start` along firstEdge and appends the finished line and its record. The
        // edge must still be unused, or the line would consist of its start alone.
        auto follow = [&](int start, int firstEdge) {
            std::vector<int> line{start};
            int cur = start, k = firstEdge;
            while (k >= 0 && !used[k]) {
                used[k] = 1;
                cur = unique[k].a == cur ? unique[k].b : unique[k].a;
                line.push_back(cur);
                k = -1;
                // A line ends where the number of edges is not two. Coming back to the start ends
                // a ring, which keeps its start at both ends: 1 2 3 1.
                if (degree[cur - 1] != 2 || cur == start) break;
                // At a node with two edges the one just walked is marked used, so the search finds
                // the other, or leaves k at -1 and the walk stops.
                for (int j : incident[cur])
                    if (!used[j]) k = j;
            }
            const int first = static_cast<int>(flat.size()) + 1;
            flat.insert(flat.end(), line.begin(), line.end());
            records.insert(records.end(), {0, first, static_cast<int>(flat.size())});
            flat.push_back(0);
        };
        // Open lines from every end or branch point, then the closed ones.
        for (int n = 1; n <= top; ++n) {
            // Nodes with two edges are skipped in this pass: starting in the middle of an open
            // line would cut it in two.
            if (degree[n - 1] == 2 || degree[n - 1] == 0) continue;
            for (int k : incident[n])
                if (!used[k]) follow(n, k);
        }
        // What is still unused now belongs to rings in which each node has two edges, so any node
        // can serve as the start; the lowest number is taken.
        for (int n = 1; n <= top; ++n)
            for (int k : incident[n])
                if (!used[k]) follow(n, k);
        // The sizes include the closing zero of each line, so lines with N nodes in all need N
        // plus the number of lines.
        if (static_cast<int>(flat.size()) > *listCapacity ||
            static_cast<int>(records.size() / 3) > *contentsCapacity)
            return TQ_NATIVE_NO_ROOM;
        std::copy(flat.begin(), flat.end(), list);
        std::copy(records.begin(), records.end(), contents);
        *listCount = static_cast<int>(flat.size());
        *contentsCount = static_cast<int>(records.size() / 3);
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// ---- Edits ----------------------------------------------------------------------

extern "C" int TQ_IG_R21(double* points, int* pointCount, int* capacity, int* contents,
                         int* contentsCount, double* ax, double* ay, double* bx, double* by,
                         int* edges, int* edgeCount, int* edgeCapacity) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        const Pt a{*ax, *ay}, b{*bx, *by};
        if (!finite(a) || !finite(b)) return TQ_NATIVE_BAD_INPUT;
        // endNode may split an edge of the working copy. Points are only appended, so the number
        // in `from` stays valid while the second end is looked up.
        const int from = endNode(s, a);
        if (from == 0) return TQ_NATIVE_FAILED;
        const int to = endNode(s, b);
        // Two ends on the same line are refused here. If a splits edge 1-2 at node 9 and b then
        // splits 9-2 at node 10, edge 9-10 already exists as part of the old line.
        if (to == 0 || to == from || s.hasEdge(from, to)) return TQ_NATIVE_FAILED;
        s.edges.push_back({from, to});
        // The halves of a split edge end at the new nodes, so these two numbers cover the splits
        // as well as the new edge.
        if (!touchedEdgesClean(s, {from, to})) return TQ_NATIVE_FAILED;
        if (!writeSection(s, points, pointCount, *capacity, edges, edgeCount, *edgeCapacity))
            return TQ_NATIVE_NO_ROOM;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_R22(double* points, int* pointCount, int* contents, int* contentsCount,
                         double* px, double* py, int* edges, int* edgeCount) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        const int k = s.edgeAt({*px, *py});
        if (k < 0) return TQ_NATIVE_FAILED;
        // The fragment: edge k and its continuation through free nodes where
        // exactly two edges meet.
        std::vector<char> inFragment(s.edges.size(), 0);
        inFragment[k] = 1;
        // The walk goes out from both ends of the picked edge, since the position may lie anywhere
        // along the fragment.
        for (int end : {s.edges[k].a, s.edges[k].b}) {
            int node = end, via = k;
            // A borehole node ends the fragment even when just two edges meet there, so lines on
            // the two sides of a borehole are removed separately.
            while (!s.isBoreholeNode(node)) {
                const std::vector<int> around = s.edgesOf(node);
                if (around.size() != 2) break;
                const int next = around[0] == via ? around[1] : around[0];
                // Without this test the walk would run round a ring for ever. It also makes the
                // second direction stop at once when the first has already gone all the way round.
                if (inFragment[next]) break;  // a closed line
                inFragment[next] = 1;
                node = s.edges[next].a == node ? s.edges[next].b : s.edges[next].a;
                via = next;
            }
        }
        std::vector<Edge> kept;
        for (std::size_t j = 0; j < s.edges.size(); ++j) {
            if (!inFragment[j]) {
                kept.push_back(s.edges[j]);
                continue;
            }
            // Only the picked edge itself can be a layer: the walk leaves through free nodes, and
            // a layer has borehole nodes at both ends. The refusal comes before anything is
            // written.
            if (s.isColumnEdge(s.edges[j])) return TQ_NATIVE_FAILED;  // a borehole's layer
        }
        s.edges = kept;
        // The fragment's edges must be gone by now, since the degrees decide which nodes fall
        // away. Other free nodes above the borehole numbers that have no edge are removed too.
        dropLooseNodes(s);
        // Removal never makes the section larger, so its own counts serve as capacities and the
        // write cannot be refused; hence the result is not tested.
        writeSection(s, points, pointCount, s.count(), edges, edgeCount,
                     static_cast<int>(s.edges.size()));
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// Moves one free node to a new position and, if it lands on a foreign line, ties it into that
// line. Borehole nodes are refused.
extern "C" int TQ_IG_R23S(double* points, int* pointCount, int* contents, int* contentsCount,
                          double* oldX, double* oldY, double* newX, double* newY, int* edges,
                          int* edgeCount, int* edgeCapacity) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        const Pt target{*newX, *newY};
        if (!finite(target)) return TQ_NATIVE_BAD_INPUT;
        const int n = s.nodeAt({*oldX, *oldY});
        if (n == 0 || s.isBoreholeNode(n)) return TQ_NATIVE_FAILED;
        s.points[n - 1] = target;
        // Landing on a line that does not end at the node makes the node one of
        // its points.
        for (std::size_t k = 0; k < s.edges.size(); ++k) {
            // A copy, because the entry is erased or overwritten below while e.a and e.b are still
            // needed.
            const Edge e = s.edges[k];
            if (e.a == n || e.b == n || !strictlyInside(s.at(e.a), s.at(e.b), target)) continue;
            if (s.hasEdge(e.a, n)) {
                s.edges.erase(s.edges.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                s.edges[k] = {e.a, n};
            }
            s.addEdge(n, e.b);
            // At most one line is joined, and the loop must stop because erasing shifts the
            // indexes. Should the node lie inside a second line as well, touchedEdgesClean refuses
            // the move.
            break;
        }
        if (!touchedEdgesClean(s, {n})) return TQ_NATIVE_FAILED;
        // The number of points has not changed, but joining a line can add one edge, so only the
        // edge capacity can be exceeded.
        if (!writeSection(s, points, pointCount, s.count(), edges, edgeCount, *edgeCapacity))
            return TQ_NATIVE_NO_ROOM;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// Shifts the free nodes inside a window by the same vector, x times the way from (ax, ay) to (bx,
// by). The move is done for the whole group or refused for all of it.
extern "C" int TQ_IG_R13(double* points, int* pointCount, int* capacity, int* contents,
                         int* contentsCount, int* edges, int* edgeCount, int* edgeCapacity,
                         double* ax, double* ay, double* bx, double* by, double* cx, double* cy,
                         double* dx, double* dy, double* x) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        const double values[] = {*ax, *ay, *bx, *by, *cx, *cy, *dx, *dy, *x};
        for (double v : values)
            if (!std::isfinite(v)) return TQ_NATIVE_BAD_INPUT;
        // The window's corners, lower left and upper right, handed back.
        const double left = std::min(*cx, *dx), right = std::max(*cx, *dx);
        const double bottom = std::min(*cy, *dy), top = std::max(*cy, *dy);
        *cx = left;
        *cy = bottom;
        *dx = right;
        *dy = top;
        // With x = 0.5, a = (0,0) and b = (10,4) the shift is (5, 2). Values of x below 0 or above
        // 1 are accepted and move backwards or beyond b.
        const double shiftX = *x * (*bx - *ax), shiftY = *x * (*by - *ay);
        std::vector<int> moved;
        for (int n = 1; n <= s.count(); ++n) {
            const Pt p = s.at(n);
            // Nodes on the window's border count as inside. Borehole nodes stay put, so edges to
            // them, and to nodes outside, stretch.
            if (s.isBoreholeNode(n) || p.x < left || p.x > right || p.y < bottom || p.y > top)
                continue;
            // Each node is judged by its own old position only, so writing in place while looping
            // does not affect later nodes.
            s.points[n - 1] = {p.x + shiftX, p.y + shiftY};
            moved.push_back(n);
        }
        // An empty window is a refusal and not a success without effect.
        if (moved.empty() || !touchedEdgesClean(s, moved)) return TQ_NATIVE_FAILED;
        if (!writeSection(s, points, pointCount, *capacity, edges, edgeCount, *edgeCapacity))
            return TQ_NATIVE_NO_ROOM;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// Splits node n: its edges to the listed neighbours pass to a new node at (px, py), and an edge
// joins the two. With 8 nodes, n = 5 linked to 2, 7, 8 and the list 7, 8, new node 9 gets 7 and 8
// while 5 keeps 2 and gains 5-9.
extern "C" int TQ_IG_R16(double* points, int* pointCount, int* capacity, int* contents,
                         int* contentsCount, int* edges, int* edgeCount, int* edgeCapacity,
                         int* nodes, int* nodeCount, int* n, double* px, double* py) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        const Pt p{*px, *py};
        if (!finite(p) || *nodeCount < 1 || *n < 1 || *n > s.count()) return TQ_NATIVE_BAD_INPUT;
        const int node = *n;
        std::vector<int> taken;
        for (int i = 0; i < *nodeCount; ++i) {
            const int m = std::abs(nodes[i]);
            if (m < 1 || m > s.count()) return TQ_NATIVE_BAD_INPUT;
            // Repeats are skipped so that `taken` counts different neighbours, which the
            // comparison with the number of edges below depends on.
            if (std::find(taken.begin(), taken.end(), m) != taken.end()) continue;
            if (!s.hasEdge(node, m)) return TQ_NATIVE_FAILED;
            taken.push_back(m);
        }
        if (taken.size() >= s.edgesOf(node).size()) return TQ_NATIVE_FAILED;  // n keeps one
        s.points.push_back(p);
        const int split = s.count();
        for (Edge& e : s.edges) {
            // The far end of an edge at the node, or 0 for an edge elsewhere; 0 is no node number,
            // so the two cases cannot be confused.
            const int other = e.a == node ? e.b : e.b == node ? e.a : 0;
            if (other != 0 && std::find(taken.begin(), taken.end(), other) != taken.end())
                e = {split, other};
        }
        s.edges.push_back({node, split});
        // Each changed edge ends at one of these two nodes, and the check also refuses a new node
        // that lies on top of another or inside a foreign line.
        if (!touchedEdgesClean(s, {node, split})) return TQ_NATIVE_FAILED;
        if (!writeSection(s, points, pointCount, *capacity, edges, edgeCount, *edgeCapacity))
            return TQ_NATIVE_NO_ROOM;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// Slides a node along a path of the form that TQ_IG_R19 returns: node numbers with the movable one
// negative, and for each step the number of its edge, counted from 1.
extern "C" int TQ_IG_R18(double* points, int* pointCount, int* capacity, int* contents,
                         int* contentsCount, int* edges, int* edgeCount, int* edgeCapacity,
                         int* path, int* pathCount, int* pathTags, int* pathTagCount, double* px,
                         double* py) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        const Pt p{*px, *py};
        const int m = *pathCount;
        if (!finite(p) || m < 2 || *pathTagCount != m - 1) return TQ_NATIVE_BAD_INPUT;
        std::vector<int> v(static_cast<std::size_t>(m));
        int at = -1;
        // Exactly one entry must be negative. `at` keeps its place in the path; a second one or
        // none is bad input.
        for (int i = 0; i < m; ++i) {
            v[i] = std::abs(path[i]);
            if (v[i] < 1 || v[i] > s.count()) return TQ_NATIVE_BAD_INPUT;
            if (path[i] < 0) {
                if (at >= 0) return TQ_NATIVE_BAD_INPUT;
                at = i;
            }
        }
        if (at < 0) return TQ_NATIVE_BAD_INPUT;
        // The path must still run along the section's edges.
        std::vector<int> tag(static_cast<std::size_t>(m - 1));
        for (int i = 0; i + 1 < m; ++i) {
            // A tag is an edge number from an earlier state of the section. Edits may have
            // reordered the edges since, so the tag is range checked and its ends are compared
            // with the path, in either direction.
            const int k = pathTags[i] - 1;
            if (k < 0 || k >= static_cast<int>(s.edges.size())) return TQ_NATIVE_FAILED;
            const Edge e = s.edges[k];
            if (!((e.a == v[i] && e.b == v[i + 1]) || (e.a == v[i + 1] && e.b == v[i])))
                return TQ_NATIVE_FAILED;
            tag[i] = k;
        }
        const int node = v[at];
        if (s.isBoreholeNode(node)) return TQ_NATIVE_FAILED;
        int seg = -1;
        double best = kNodeTolerance;
        for (int i = 0; i + 1 < m; ++i) {
            const double d = segmentDistance(s.at(v[i]), s.at(v[i + 1]), p);
            // The first segment at exactly the tolerance is accepted; after that only a strictly
            // nearer one replaces it. Where two segments meet, the earlier one wins.
            if (d <= best && (seg < 0 || d < best)) {
                seg = i;
                best = d;
            }
        }
        if (seg < 0) return TQ_NATIVE_FAILED;  // p is not on the path
        std::vector<char> drop(s.edges.size(), 0);
        std::vector<Edge> added;
        // Segments at - 1 and at touch the node, so p on one of them only changes its position. On
        // the path 1 2 -3 4 5 with p on 4-5, edges 2-3, 3-4 and 4-5 go and 2-4, 4-3 and 3-5 come.
        if (seg > at || seg < at - 1) {
            // The node passes the path nodes between its old place and the
            // segment at p: the line before it skips it, the segment at p is
            // split by it.
            if (at > 0) drop[tag[at - 1]] = 1;
            if (at + 1 < m) drop[tag[at]] = 1;
            drop[tag[seg]] = 1;
            // The gap is bridged only when the node has path neighbours on both sides; at an end
            // of the path nothing is left to join.
            if (at > 0 && at + 1 < m) added.push_back({v[at - 1], v[at + 1]});
            added.push_back({v[seg], node});
            added.push_back({node, v[seg + 1]});
        }
        std::vector<Edge> kept;
        for (std::size_t k = 0; k < s.edges.size(); ++k)
            if (!drop[k]) kept.push_back(s.edges[k]);
        s.edges = kept;
        // This must follow the removal, since addEdge skips existing edges. In the example 3-4 is
        // removed and added again; in the opposite order it would be lost.
        for (const Edge& e : added) s.addEdge(e.a, e.b);
        // The node keeps its number, so its edges off the path stay attached and swing to the new
        // position.
        s.points[node - 1] = p;
        std::vector<int> touched{node};
        // The bridging edge does not end at the moved node, so its first end is listed too;
        // otherwise that edge would go unchecked.
        if (at > 0) touched.push_back(v[at - 1]);
        if (!touchedEdgesClean(s, touched)) return TQ_NATIVE_FAILED;
        if (!writeSection(s, points, pointCount, *capacity, edges, edgeCount, *edgeCapacity))
            return TQ_NATIVE_NO_ROOM;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// Finds the shortest way along the edges between two nodes. `value` goes in as 1 to forbid passing
// through borehole nodes, or 0 to allow it, and comes out as the number of edges on the way.
extern "C" int TQ_IG_R15(double* points, int* pointCount, int* contents, int* contentsCount,
                         int* edges, int* edgeCount, double* ax, double* ay, double* bx, double* by,
                         int* path, int* pathCount, int* capacity, int* value) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        if (*value != 0 && *value != 1) return TQ_NATIVE_BAD_INPUT;
        const int start = s.nodeAt({*ax, *ay}), goal = s.nodeAt({*bx, *by});
        if (start == 0 || goal == 0) return TQ_NATIVE_FAILED;
        // Dijkstra by length over the edges.
        const double inf = std::numeric_limits<double>::infinity();
        std::vector<double> dist(static_cast<std::size_t>(s.count()) + 1, inf);
        std::vector<int> previous(static_cast<std::size_t>(s.count()) + 1, 0);
        std::vector<std::vector<int>> next(static_cast<std::size_t>(s.count()) + 1);
        for (const Edge& e : s.edges) {
            next[e.a].push_back(e.b);
            next[e.b].push_back(e.a);
        }
        using Item = std::pair<double, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        dist[start] = 0.0;
        open.push({0.0, start});
        while (!open.empty()) {
            const auto [d, u] = open.top();
            open.pop();
            // A node is queued again whenever its distance improves, so older entries with a
            // larger distance are skipped. The goal is not expanded, as no shorter way to it leads
            // through it.
            if (d > dist[u] || u == goal) continue;
            // A borehole node can still be reached, so it may be the goal, but the search does not
            // go on from it. The start is exempt.
            if (u != start && *value == 1 && s.isBoreholeNode(u)) continue;  // no passing
            for (int w : next[u]) {
                const double nd = d + distance(s.at(u), s.at(w));
                if (nd < dist[w]) {
                    dist[w] = nd;
                    previous[w] = u;
                    open.push({nd, w});
                }
            }
        }
        if (dist[goal] == inf) return TQ_NATIVE_FAILED;
        std::vector<int> route;
        // Follows the predecessors back from the goal, with 0 ending the loop after the start.
        // When start and goal are the same node the route is that node alone and `value` becomes
        // 0.
        for (int u = goal; u != 0; u = u == start ? 0 : previous[u]) route.push_back(u);
        std::reverse(route.begin(), route.end());
        if (static_cast<int>(route.size()) > *capacity) return TQ_NATIVE_NO_ROOM;
        std::copy(route.begin(), route.end(), path);
        *pathCount = static_cast<int>(route.size());
        *value = *pathCount - 1;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

namespace {

// A line of the admissible path: from `node` along edge `first`, through
// free nodes where exactly two edges of the same description meet, while
// within `reach` of the start. Nodes after the start, and the edges taken.
void followLine(const Section& s, const int* fragments, int node, int first, double reach,
                std::vector<int>& nodes, std::vector<int>& via) {
    // nodes[i] is reached over edge via[i], so both lists have the same length; TQ_IG_R19 relies
    // on this when it builds the tags.
    nodes.clear();
    via.clear();
    const Pt origin = s.at(node);
    int cur = node, k = first;
    while (true) {
        const int next = s.edges[k].a == cur ? s.edges[k].b : s.edges[k].a;
        // The first node is accepted however far away it is, so a long first edge still gives a
        // line. Reach is measured straight from the start and not along the line.
        if (!nodes.empty() && distance(s.at(next), origin) > reach) break;
        // Stops before a node would appear twice, which also ends the walk on a closed line.
        if (next == node || std::find(nodes.begin(), nodes.end(), next) != nodes.end()) break;
        nodes.push_back(next);
        via.push_back(k);
        cur = next;
        // A borehole node is included as the end of the line but never passed.
        if (s.isBoreholeNode(cur)) break;
        const std::vector<int> around = s.edgesOf(cur);
        if (around.size() != 2) break;
        const int other = around[0] == k ? around[1] : around[0];
        if (fragments[other] != fragments[k]) break;
        k = other;
    }
}

}  // namespace

// Builds the path on which a pinch-out node may slide: one side of the pinched layer, the node,
// then the line in which both sides merge. Mode 1 takes the upper side of the layer and mode 2 the
// lower.
extern "C" int TQ_IG_R19(double* points, int* pointCount, int* contents, int* contentsCount,
                         int* edges, int* fragments, int* edgeCount, double* px, double* py,
                         double* factor, int* path, int* pathCount, int* pathCapacity,
                         int* pathTags, int* pathTagCount, int* pathTagCapacity, int* mode) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, edges, *edgeCount, s))
            return TQ_NATIVE_BAD_INPUT;
        if ((*mode != 1 && *mode != 2) || !std::isfinite(*factor) || *factor <= 0.0)
            return TQ_NATIVE_BAD_INPUT;
        const int node = s.nodeAt({*px, *py});
        if (node == 0 || s.isBoreholeNode(node)) return TQ_NATIVE_FAILED;
        std::vector<int> around = s.edgesOf(node);
        if (around.size() < 3) return TQ_NATIVE_FAILED;  // not a pinch-out node
        const Pt c = s.at(node);
        // Unit vectors, so that the length of an edge has no influence on the bisector or on the
        // choice of the merged line.
        auto direction = [&](int k) {
            const Pt q = s.at(s.edges[k].a == node ? s.edges[k].b : s.edges[k].a);
            const double len = distance(q, c);
            return Pt{(q.x - c.x) / len, (q.y - c.y) / len};
        };
        auto angle = [&](int k) {
            const Pt d = direction(k);
            return std::atan2(d.y, d.x);
        };
        std::sort(around.begin(), around.end(), [&](int a, int b) { return angle(a) < angle(b); });
        // The pinched layer: the narrowest sector between neighbouring edges.
        const std::size_t count = around.size();
        std::size_t narrow = 0;
        double narrowest = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            double gap = angle(around[(i + 1) % count]) - angle(around[i]);
            // The step from the last edge back to the first gives a negative difference. Edges at
            // 170 and -170 degrees differ by -340, and a full turn makes that 20.
            if (gap <= 0.0) gap += 2.0 * std::acos(-1.0);
            if (i == 0 || gap < narrowest) {
                narrow = i;
                narrowest = gap;
            }
        }
        const int sideA = around[narrow], sideB = around[(narrow + 1) % count];
        const Pt da = direction(sideA), db = direction(sideB);
        // The sum of two unit vectors points along the middle of the sector, out into the layer.
        const Pt mid{da.x + db.x, da.y + db.y};
        int merged = -1;
        double opposite = 0.0;
        // The merged line is the edge pointing most nearly against the layer, the one with the
        // smallest product with `mid`. At least three edges meet here, so one besides the two
        // sides exists.
        for (int k : around) {
            if (k == sideA || k == sideB) continue;
            const Pt d = direction(k);
            const double along = d.x * mid.x + d.y * mid.y;
            if (merged < 0 || along < opposite) {
                merged = k;
                opposite = along;
            }
        }
        // Upper: the layer edge on the counter-clockwise side of the sector's
        // middle when the layer opens to the right, the clockwise side when it
        // opens to the left.
        const bool aCounterClockwise = mid.x * da.y - mid.y * da.x > 0.0;
        const bool aUpper = aCounterClockwise == (mid.x >= 0.0);
        const int layerEdge = (*mode == 1) == aUpper ? sideA : sideB;
        const double reach = *factor * sectionSize(s);
        std::vector<int> layerNodes, layerVia, mergedNodes, mergedVia;
        followLine(s, fragments, node, layerEdge, reach, layerNodes, layerVia);
        followLine(s, fragments, node, merged, reach, mergedNodes, mergedVia);
        // The layer's nodes were collected outwards and are reversed, so the path runs in to the
        // node and out again. Layer nodes 7, 8, node 5 and merged nodes 2, 1 give 8 7 -5 2 1.
        std::vector<int> out(layerNodes.rbegin(), layerNodes.rend());
        std::vector<int> tags(layerVia.rbegin(), layerVia.rend());
        // The minus sign marks the movable node for TQ_IG_R18. There is one tag fewer than there
        // are nodes, as that function demands.
        out.push_back(-node);
        out.insert(out.end(), mergedNodes.begin(), mergedNodes.end());
        tags.insert(tags.end(), mergedVia.begin(), mergedVia.end());
        if (static_cast<int>(out.size()) > *pathCapacity ||
            static_cast<int>(tags.size()) > *pathTagCapacity)
            return TQ_NATIVE_NO_ROOM;
        std::copy(out.begin(), out.end(), path);
        for (std::size_t i = 0; i < tags.size(); ++i) pathTags[i] = tags[i] + 1;
        *pathCount = static_cast<int>(out.size());
        *pathTagCount = static_cast<int>(tags.size());
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

// ---- Automatic pinching-out ------------------------------------------------------

namespace {

// layers[i] lies between points first + i and first + i + 1, so a column has one layer fewer than
// points.
struct Column {
    int first, last;
    double station;
    std::vector<int> layers;  // elements top down
};

// Left and Right name the sequence whose layer stays unmatched. Match may also pair two different
// elements, at a cost of one.
enum class Step { Match, Left, Right };

// Alignment of two layer sequences with the fewest unmatched layers: a layer
// against a different one costs one, as does a layer left unmatched.
std::vector<Step> alignLayers(const std::vector<int>& a, const std::vector<int>& b) {
    const std::size_t p = a.size(), q = b.size();
    // cost[i][j] is the least cost of aligning a from i on with b from j on. Filling it from the
    // bottom up lets the steps be read off from the top down.
    std::vector<std::vector<int>> cost(p + 1, std::vector<int>(q + 1, 0));
    for (std::size_t i = 0; i <= p; ++i) cost[i][q] = static_cast<int>(p - i);
    for (std::size_t j = 0; j <= q; ++j) cost[p][j] = static_cast<int>(q - j);
    for (std::size_t i = p; i-- > 0;)
        for (std::size_t j = q; j-- > 0;)
            cost[i][j] = std::min({cost[i + 1][j + 1] + (a[i] == b[j] ? 0 : 1), cost[i + 1][j] + 1,
                                   cost[i][j + 1] + 1});
    std::vector<Step> steps;
    std::size_t i = 0, j = 0;
    while (i < p || j < q) {
        // On equal cost a match is preferred, so a layer facing a different one continues into it
        // instead of both ending. Layers 1 2 3 against 1 3 give Match, Left, Match; 1 2 against 1
        // 3 give two matches.
        if (i < p && j < q && cost[i][j] == cost[i + 1][j + 1] + (a[i] == b[j] ? 0 : 1)) {
            steps.push_back(Step::Match);
            ++i;
            ++j;
        } else if (i < p && cost[i][j] == cost[i + 1][j] + 1) {
            steps.push_back(Step::Left);
            ++i;
        } else {
            steps.push_back(Step::Right);
            ++j;
        }
    }
    return steps;
}

}  // namespace

// Rebuilds the network between the boreholes: neighbouring columns are aligned layer by layer,
// matching boundaries are joined, and layers missing on one side end in a new node or run to a
// single point. Old edges are not read.
extern "C" int TQ_IG_R32(int* descriptions, double* points, int* pointCount, int* capacity,
                         int* contents, int* contentsCount, int* i1, int* i2, double* d, int* edges,
                         int* edgeCount, int* edgeCapacity) {
    try {
        Section s;
        if (!readSection(points, *pointCount, contents, *contentsCount, nullptr, 0, s))
            return TQ_NATIVE_BAD_INPUT;
        const double t = *d;
        // Written as a negation so that NaN, which fails both comparisons, is refused as well. t
        // is the part of the way to the other column at which a layer ends.
        if (!(t > 0.0 && t < 1.0)) return TQ_NATIVE_BAD_INPUT;
        // Zero for both limits selects all elements; otherwise i1 to i2 is an inclusive range of
        // elements allowed to pinch out.
        const bool every = *i1 == 0 && *i2 == 0;
        if (!every && *i1 > *i2) return TQ_NATIVE_BAD_INPUT;
        auto pinches = [&](int element) { return every || (*i1 <= element && element <= *i2); };
        std::vector<Column> columns;
        for (const auto& c : s.columns) {
            Column col{c.first, c.second, s.at(c.first).x, {}};
            // A layer's element is stored with its upper point, as the third of five numbers:
            // point 4 uses index 17. The last point of a column has no layer below it.
            for (int n = c.first; n < c.second; ++n)
                col.layers.push_back(descriptions[5 * (n - 1) + 2] % kElementBase);
            columns.push_back(col);
        }
        // Contents records need not be in order along the section. Columns at the same station
        // keep their given order.
        std::stable_sort(columns.begin(), columns.end(),
                         [](const Column& a, const Column& b) { return a.station < b.station; });
        // Free nodes of the old network go; the new pinch-out points follow
        // the borehole nodes.
        s.points.resize(static_cast<std::size_t>(s.lastBoreholeNode));
        s.edges.clear();
        std::vector<Edge> out;
        std::unordered_set<std::uint64_t> seen;
        // Works on a separate list with a set of keys, which avoids the scan over the edges that
        // Section::addEdge makes.
        auto add = [&](int a, int b) {
            if (a != b && seen.insert(edgeKey(a, b)).second) out.push_back({a, b});
        };
        for (const Column& c : columns)
            for (int n = c.first; n < c.last; ++n) add(n, n + 1);
        for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
            const Column& left = columns[k];
            const Column& right = columns[k + 1];
            const std::vector<Step> steps = alignLayers(left.layers, right.layers);
            // Boundary i of a column is its point first + i.
            std::size_t at = 0;
            int i = 0, j = 0;
            bool joined = false;  // the boundary pair (i, j) is already joined
            // Runs one round past the last step to join the bottom boundaries. Left points 1 to 4
            // with layers 1 2 3 and right points 5 to 7 with layers 1 3 give 1-5, then 2-8, 3-8
            // and 8-6 through new node 8, then 4-7.
            while (at <= steps.size()) {
                const Step step = at < steps.size() ? steps[at] : Step::Match;
                if (at == steps.size() || step == Step::Match) {
                    if (!joined) add(left.first + i, right.first + j);
                    if (at == steps.size()) break;
                    ++i;
                    ++j;
                    ++at;
                    joined = false;
                    continue;
                }
                // A run of layers of one side without a match.
                std::size_t end = at;
                while (end < steps.size() && steps[end] == step) ++end;
                // `own` is the column with the extra layers and `other` the one without them, so
                // the rest serves both directions.
                const bool fromLeft = step == Step::Left;
                const Column& own = fromLeft ? left : right;
                const Column& other = fromLeft ? right : left;
                const int ownFirst = fromLeft ? i : j;
                const int run = static_cast<int>(end - at);
                // The boundaries of the run all meet the other column at this one point, where the
                // missing layers would lie.
                const int otherNode = other.first + (fromLeft ? j : i);
                bool allPinch = true;
                // A run pinches out as a whole or not at all: one element outside the range sends
                // each of its boundaries straight to the other column.
                for (int r = 0; r < run; ++r)
                    allPinch = allPinch && pinches(own.layers[ownFirst + r]);
                if (allPinch) {
                    double meanY = 0.0;
                    // A run of r layers has r + 1 boundaries, so the sum includes the lower one of
                    // the last layer.
                    for (int r = 0; r <= run; ++r) meanY += s.at(own.first + ownFirst + r).y;
                    meanY /= run + 1;
                    // The tip lies on the line from the mean boundary to the other column's point.
                    // With stations 0 and 100, t = 0.4, boundaries at -10 and -14 and the other
                    // point at -20, it is at (40, -15.2).
                    const Pt tip{own.station + t * (other.station - own.station),
                                 (1.0 - t) * meanY + t * s.at(otherNode).y};
                    s.points.push_back(tip);
                    const int tipNode = s.count();
                    for (int r = 0; r <= run; ++r) add(own.first + ownFirst + r, tipNode);
                    add(tipNode, otherNode);
                } else {
                    for (int r = 0; r <= run; ++r) add(own.first + ownFirst + r, otherNode);
                }
                if (fromLeft) {
                    i += run;
                } else {
                    j += run;
                }
                at = end;
                // A direct join of this pair would run beside the edges just made through the tip,
                // so the next match skips its upper boundary.
                joined = true;  // the run's last boundary is joined already
            }
        }
        s.edges = out;
        // The new tips come on top of the borehole nodes, so both capacities can be exceeded; the
        // old network then stays in the buffers.
        if (!writeSection(s, points, pointCount, *capacity, edges, edgeCount, *edgeCapacity))
            return TQ_NATIVE_NO_ROOM;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}
