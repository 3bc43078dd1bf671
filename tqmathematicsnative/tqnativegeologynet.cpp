/*
 * Works on planar line networks given as points plus index pairs: it reads the edges, checks that
 * they meet only at nodes, traces the enclosed faces and answers point and elevation queries on
 * the results. Nothing is kept between calls; data passes through the vectors the caller hands
 * over. Edges come out of readEdges 0-based, and the later routines index the points with them
 * unchecked. traceFaces sorts directions and walks faces on the assumption that isPlanar holds,
 * and splitOuter relies on the counter-clockwise outer ring that traceFaces produces. Side tests
 * in the planarity check and the direction sort use the exact turn sign, while distances, areas
 * and crossings use plain doubles.
 */
#include "tqmathematicsnative/tqnativegeologynet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <set>
#include <utility>

#include "tqmathematicsnative/predicates.h"

namespace tqgeonet {

namespace {

// c lies on the closed segment ab, given that the three are collinear.
bool withinBox(const Pt& a, const Pt& b, const Pt& c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

bool same(const Pt& a, const Pt& b) {
    return a.x == b.x && a.y == b.y;
}

// Two edges without a shared node meet (cross, touch or overlap).
bool meet(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
    // The signs tell on which side of one segment the ends of the other lie. Opposite signs both
    // ways mean a proper crossing; a zero only puts an end on the infinite line, so withinBox must
    // confirm that it lies on the segment itself.
    const int o1 = orient(a, b, c), o2 = orient(a, b, d);
    const int o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    if (o1 == 0 && withinBox(a, b, c)) return true;
    if (o2 == 0 && withinBox(a, b, d)) return true;
    if (o3 == 0 && withinBox(c, d, a)) return true;
    if (o4 == 0 && withinBox(c, d, b)) return true;
    return false;
}

// Counter-clockwise order of directions from one node, starting at the
// positive x axis.
bool before(const Pt& o, const Pt& p, const Pt& q) {
    const double px = p.x - o.x, py = p.y - o.y, qx = q.x - o.x, qy = q.y - o.y;
    // Directions split into a half from 0 up to but excluding 180 degrees, and the rest. Within
    // one half the turn sign orders them consistently; across halves it would not, since a turn of
    // more than 180 degrees reads as a right turn.
    const int hp = (py < 0 || (py == 0 && px < 0)) ? 1 : 0;
    const int hq = (qy < 0 || (qy == 0 && qx < 0)) ? 1 : 0;
    if (hp != hq) return hp < hq;
    return orient(o, p, q) > 0;
}

double segmentDistance(const Pt& a, const Pt& b, const Pt& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The parameter of the foot of the perpendicular, clamped below so that points beyond an end
    // measure to that end. A zero-length segment takes t = 0 and gives the distance to a.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

}  // namespace

// On false, out may already hold the edges read before the bad one, so the result must be checked
// first.
bool readEdges(const int* edges, int count, int pointCount, std::vector<Edge>& out) {
    out.clear();
    if (count < 0) return false;
    std::set<std::pair<int, int>> seen;
    for (int k = 0; k < count; ++k) {
        const int a = std::abs(edges[2 * k]), b = std::abs(edges[2 * k + 1]);
        if (a == 0 || b == 0 || a > pointCount || b > pointCount || a == b) return false;
        // The key ignores direction, but the first occurrence keeps its own: 3,-5 followed by 5,3
        // yields the single edge {2, 4}. After a dropped repeat, positions in out no longer match
        // those in the input.
        if (!seen.insert({std::min(a, b), std::max(a, b)}).second) continue;
        out.push_back({a - 1, b - 1});
    }
    return true;
}

bool isPlanar(const std::vector<Pt>& points, const std::vector<Edge>& edges) {
    std::vector<int> order(edges.size());
    std::iota(order.begin(), order.end(), 0);
    auto minX = [&](int e) { return std::min(points[edges[e].a].x, points[edges[e].b].x); };
    auto maxX = [&](int e) { return std::max(points[edges[e].a].x, points[edges[e].b].x); };
    // Coordinates are compared exactly here, without kTolerance. Such edges have no direction,
    // which the turn tests below depend on.
    for (const Edge& e : edges)
        if (same(points[e.a], points[e.b])) return false;
    std::sort(order.begin(), order.end(), [&](int l, int r) { return minX(l) < minX(r); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Edge& e = edges[order[i]];
        // With edges sorted by left end, the first one starting right of this edge's right end
        // rules out all later ones too, so the inner loop can stop there.
        for (std::size_t j = i + 1; j < order.size() && minX(order[j]) <= maxX(order[i]); ++j) {
            const Edge& f = edges[order[j]];
            const bool shareA = e.a == f.a || e.a == f.b;
            const bool shareB = e.b == f.a || e.b == f.b;
            if (shareA && shareB) return false;
            if (shareA || shareB) {
                const int s = shareA ? e.a : e.b;
                const int p = shareA ? e.b : e.a;
                const int q = (f.a == s) ? f.b : f.a;
                const Pt &ps = points[s], &pp = points[p], &pq = points[q];
                // At a shared node s, collinear edges are fine if they leave in opposite
                // directions. With s at (0,0) and p at (2,0), q at (5,0) gives a dot product of 10
                // and overlaps, while q at (-5,0) gives -10 and passes.
                if (orient(ps, pp, pq) == 0 &&
                    (pp.x - ps.x) * (pq.x - ps.x) + (pp.y - ps.y) * (pq.y - ps.y) > 0)
                    return false;  // the two run along each other
                continue;
            }
            if (meet(points[e.a], points[e.b], points[f.a], points[f.b])) return false;
        }
    }
    return true;
}

// Shoelace sum; the unit square taken counter-clockwise gives 2. Taking the index modulo the size
// closes the ring, and an empty ring gives 0.
double doubleArea(const std::vector<Pt>& points, const std::vector<int>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt& p = points[ring[i]];
        const Pt& q = points[ring[(i + 1) % ring.size()]];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

// On false, faces may be empty or partly filled, so its content counts only when the result is
// true.
bool traceFaces(const std::vector<Pt>& points, const std::vector<Edge>& edges, Faces& faces) {
    faces = Faces{};
    const int n = static_cast<int>(points.size());
    std::vector<bool> alive(edges.size(), true);
    std::vector<int> degree(n, 0);
    for (const Edge& e : edges) ++degree[e.a], ++degree[e.b];
    // Dangling lines bound no area: prune them down to the cycles.
    std::vector<std::vector<int>> incident(n);
    for (std::size_t k = 0; k < edges.size(); ++k) {
        incident[edges[k].a].push_back(static_cast<int>(k));
        incident[edges[k].b].push_back(static_cast<int>(k));
    }
    std::vector<int> queue;
    for (int v = 0; v < n; ++v)
        if (degree[v] == 1) queue.push_back(v);
    // Removing a dangling edge can leave its other end dangling, so that node is queued in turn.
    // On the path 0-1-2 this eats both edges; a node queued earlier whose degree has since dropped
    // to 0 finds no live edge and is skipped.
    while (!queue.empty()) {
        const int v = queue.back();
        queue.pop_back();
        for (int k : incident[v]) {
            if (!alive[k]) continue;
            alive[k] = false;
            const int w = edges[k].a == v ? edges[k].b : edges[k].a;
            --degree[v];
            if (--degree[w] == 1) queue.push_back(w);
        }
    }
    // One connected network: a second piece would sit as a hole in a face.
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    };
    int live = 0;
    for (std::size_t k = 0; k < edges.size(); ++k)
        if (alive[k]) {
            ++live;
            parent[find(edges[k].a)] = find(edges[k].b);
        }
    if (live == 0) return false;
    int root = -1;
    for (std::size_t k = 0; k < edges.size(); ++k)
        if (alive[k]) {
            // Only nodes of live edges are compared, so isolated or pruned nodes do not count as
            // separate pieces.
            if (root < 0) root = find(edges[k].a);
            if (find(edges[k].a) != root) return false;
        }
    // Half-edge h = 2k (a to b) or 2k+1 (b to a); each node's outgoing
    // half-edges in counter-clockwise order.
    auto origin = [&](int h) { return (h & 1) ? edges[h >> 1].b : edges[h >> 1].a; };
    auto target = [&](int h) { return (h & 1) ? edges[h >> 1].a : edges[h >> 1].b; };
    std::vector<std::vector<int>> around(n);
    for (std::size_t k = 0; k < edges.size(); ++k)
        if (alive[k]) {
            around[edges[k].a].push_back(static_cast<int>(2 * k));
            around[edges[k].b].push_back(static_cast<int>(2 * k + 1));
        }
    std::vector<int> slot(2 * edges.size(), -1);
    for (int v = 0; v < n; ++v) {
        auto& list = around[v];
        std::sort(list.begin(), list.end(), [&](int l, int r) {
            return before(points[v], points[target(l)], points[target(r)]);
        });
        // Records each half-edge's position in its origin's sorted list, so that next can find a
        // twin's neighbour without searching.
        for (std::size_t i = 0; i < list.size(); ++i) slot[list[i]] = static_cast<int>(i);
    }
    // The face on the left of u->v goes on with the edge at v that comes
    // just before v->u in counter-clockwise order.
    auto next = [&](int h) {
        const int v = target(h);
        const int twin = h ^ 1;
        const auto& list = around[v];
        const int d = static_cast<int>(list.size());
        // Adding d keeps the index from going negative: with d = 4 and the twin in slot 0, the
        // walk goes on with slot 3.
        return list[(slot[twin] - 1 + d) % d];
    };
    std::vector<bool> used(2 * edges.size(), false);
    int outerCount = 0;
    // Each live half-edge has one successor and one predecessor, so a walk returns to its start
    // and every live half-edge lands in exactly one ring. An edge linking two cycles survives the
    // pruning and is walked both ways in the same ring, so a ring may repeat nodes.
    for (std::size_t h0 = 0; h0 < 2 * edges.size(); ++h0) {
        if (!alive[h0 >> 1] || used[h0]) continue;
        std::vector<int> ring;
        int h = static_cast<int>(h0);
        while (!used[h]) {
            used[h] = true;
            ring.push_back(origin(h));
            h = next(h);
        }
        const double area = doubleArea(points, ring);
        // With the face kept on the left, bounded faces come out counter-clockwise with positive
        // area. The walk around the outside runs clockwise, hence the reversal before it is
        // stored.
        if (area > 0) {
            faces.rings.push_back(std::move(ring));
        } else if (area < 0) {
            ++outerCount;
            std::reverse(ring.begin(), ring.end());
            faces.outer = std::move(ring);
        } else {
            return false;  // a face without area
        }
    }
    return outerCount == 1 && !faces.rings.empty();
}

void splitOuter(const std::vector<Pt>& points, const std::vector<int>& outer, std::vector<int>& top,
                std::vector<int>& bottom) {
    top.clear();
    bottom.clear();
    const int n = static_cast<int>(outer.size());
    if (n == 0) return;
    double minX = points[outer[0]].x, maxX = minX;
    for (int v : outer) {
        minX = std::min(minX, points[v].x);
        maxX = std::max(maxX, points[v].x);
    }
    int lTop = -1, lBot = -1, rTop = -1, rBot = -1;
    for (int i = 0; i < n; ++i) {
        const Pt& p = points[outer[i]];
        // Nodes within kTolerance of the extreme x count as lying on that side, so a slightly
        // uneven vertical side still yields its real top and bottom. The extreme nodes pass their
        // own tests, so all four indices are set before the loops below use them.
        if (p.x <= minX + kTolerance) {
            if (lTop < 0 || p.y > points[outer[lTop]].y) lTop = i;
            if (lBot < 0 || p.y < points[outer[lBot]].y) lBot = i;
        }
        if (p.x >= maxX - kTolerance) {
            if (rTop < 0 || p.y > points[outer[rTop]].y) rTop = i;
            if (rBot < 0 || p.y < points[outer[rBot]].y) rBot = i;
        }
    }
    // Counter-clockwise: the bottom runs left to right, the top right to left.
    for (int i = rTop;; i = (i + 1) % n) {
        top.push_back(outer[i]);
        if (i == lTop) break;
    }
    std::reverse(top.begin(), top.end());
    for (int i = lBot;; i = (i + 1) % n) {
        bottom.push_back(outer[i]);
        if (i == rBot) break;
    }
}

bool interiorPoint(const std::vector<Pt>& points, const std::vector<int>& ring, Pt& inside,
                   double& width) {
    std::vector<double> ys;
    for (int v : ring) ys.push_back(points[v].y);
    std::sort(ys.begin(), ys.end());
    // The horizontal halfway across the widest gap between vertex elevations
    // passes through no vertex, so every side it meets it crosses once.
    double gap = -1.0, y = 0.0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        if (ys[i + 1] - ys[i] > gap) {
            gap = ys[i + 1] - ys[i];
            y = 0.5 * (ys[i] + ys[i + 1]);
        }
    // A ring with all nodes at one elevation, or with fewer than two nodes, ends here with inside
    // and width untouched.
    if (gap <= 0) return false;
    std::vector<double> xs;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt& p = points[ring[i]];
        const Pt& q = points[ring[(i + 1) % ring.size()]];
        // The two ends lie on different sides of y, so the divisor cannot be zero.
        if ((p.y < y) != (q.y < y)) xs.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    width = -1.0;
    // A closed ring crosses the horizontal an even number of times, so the sorted crossings pair
    // up as entry and exit. Stepping by two visits the interior stretches and skips the gaps
    // between them; the midpoint of the widest is taken.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > width) {
            width = xs[i + 1] - xs[i];
            inside = {0.5 * (xs[i] + xs[i + 1]), y};
        }
    return width > 0;
}

bool strictlyInside(const std::vector<Pt>& points, const std::vector<int>& ring, Pt p) {
    bool in = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt& a = points[ring[i]];
        const Pt& b = points[ring[(i + 1) % ring.size()]];
        // Closeness to a side is settled before the parity count can matter, so points on or near
        // the boundary are never reported as inside.
        if (segmentDistance(a, b, p) <= kTolerance) return false;
        // Counts the sides crossed by a ray to the right; an odd count means inside. A node
        // exactly at p.y counts as not above, so a ray through a node where the ring passes from
        // below to above flips once, not twice.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > p.x) in = !in;
        }
    }
    return in;
}

double elevationAt(const std::vector<Pt>& line, double x) {
    if (line.empty()) return 0.0;
    if (x <= line.front().x) return line.front().y;
    if (x >= line.back().x) return line.back().y;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Pt& a = line[i];
        const Pt& b = line[i + 1];
        // The first segment whose right end reaches x answers, which needs vertices ordered left
        // to right. On (0,0), (4,2) station 1 gives 0 + 1 * 2 / 4 = 0.5.
        if (x <= b.x) {
            const double dx = b.x - a.x;
            return dx > 0 ? a.y + (x - a.x) * (b.y - a.y) / dx : std::max(a.y, b.y);
        }
    }
    return line.back().y;
}

}  // namespace tqgeonet
