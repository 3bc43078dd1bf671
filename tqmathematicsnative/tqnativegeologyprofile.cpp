// TQ_IG_H7Q: a section adapted to its line and ground profile;
// TQ_IG_H4: a section extended beyond its end columns.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqnativegeology.h"
#include "tqmathematicsnative/tqnativegeologynet.h"

namespace {

using tqgeonet::Edge;
using tqgeonet::kTolerance;
using tqgeonet::Pt;

// A section read from its buffers: points, runs and edges (0-based).
struct Section {
    // Working copy of a section; the caller's buffers change only in writeSection.
    std::vector<Pt> points;
    std::vector<int> firsts, lasts;  // 0-based, inclusive, per column
    std::vector<Edge> edges;
    // Runs parallel to points, so whoever appends a point must append a flag too.
    std::vector<bool> onRun;
    // The contents list is never rewritten, so nodes up to this number must keep their places.
    // Only nodes above it can be removed.
    int maxRun = -1;  // highest 0-based node of any run

    double station(int column) const { return points[firsts[column]].x; }
    int columns() const { return static_cast<int>(firsts.size()); }
};

// Fills an empty Section and checks everything the later steps rely on: at least one run, finite
// coordinates, and node numbers in range.
int readSection(const double* points, int pointCount, int pointCapacity, const int* contents,
                int contentsCount, const int* edges, int edgeCount, int edgeCapacity, Section& s) {
    if (pointCount < 0 || pointCount > pointCapacity || contentsCount < 1 ||
        contentsCount > pointCapacity || edgeCount < 0 || edgeCount > edgeCapacity)
        return TQ_NATIVE_BAD_INPUT;
    s.points.resize(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        s.points[i] = {points[2 * i], points[2 * i + 1]};
        if (!std::isfinite(s.points[i].x) || !std::isfinite(s.points[i].y))
            return TQ_NATIVE_BAD_INPUT;
    }
    s.onRun.assign(pointCount, false);
    for (int c = 0; c < contentsCount; ++c) {
        const int first = contents[3 * c + 1], last = contents[3 * c + 2];
        if (first < 1 || last < first || last > pointCount) return TQ_NATIVE_BAD_INPUT;
        s.firsts.push_back(first - 1);
        s.lasts.push_back(last - 1);
        s.maxRun = std::max(s.maxRun, last - 1);
        for (int i = first - 1; i < last; ++i) s.onRun[i] = true;
        // Stations must grow by more than the tolerance. This makes the first and last runs the
        // ends of the section and keeps the distance between neighbours, later a divisor, above
        // zero.
        if (c > 0 && !(s.station(c) > s.station(c - 1) + kTolerance)) return TQ_NATIVE_BAD_INPUT;
    }
    if (!tqgeonet::readEdges(edges, edgeCount, pointCount, s.edges)) return TQ_NATIVE_BAD_INPUT;
    return 0;
}

// Drops the free nodes marked in `drop` (all numbered above every run node)
// and the edges that touch them; renumbers the rest.
bool compact(Section& s, const std::vector<bool>& drop) {
    // Old number to new, with -1 for a dropped node. With six nodes, maxRun 3 and node 4 dropped,
    // node 5 becomes 4 while 0 to 3 stay.
    std::vector<int> number(s.points.size(), -1);
    std::vector<Pt> kept;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        if (drop[i]) {
            // Refused before s is touched, because moving these nodes would make the run numbers
            // wrong.
            if (static_cast<int>(i) <= s.maxRun) return false;
            continue;
        }
        number[i] = static_cast<int>(kept.size());
        kept.push_back(s.points[i]);
    }
    std::vector<Edge> edges;
    for (const Edge& e : s.edges)
        if (number[e.a] >= 0 && number[e.b] >= 0) edges.push_back({number[e.a], number[e.b]});
    s.points = std::move(kept);
    s.edges = std::move(edges);
    // Cutting the tail is enough: flags up to maxRun have not moved, and all those above it are
    // false.
    s.onRun.resize(s.points.size());
    return true;
}

// Free nodes numbered above every run node that no edge uses.
std::vector<bool> unused(const Section& s) {
    // Starts with every node marked, then clears those an edge uses and those up to maxRun. The
    // result therefore meets the condition that compact sets.
    std::vector<bool> drop(s.points.size(), true);
    for (const Edge& e : s.edges) drop[e.a] = drop[e.b] = false;
    for (std::size_t i = 0; i < drop.size(); ++i)
        if (static_cast<int>(i) <= s.maxRun) drop[i] = false;
    return drop;
}

int writeSection(const Section& s, double* points, int* pointCount, int pointCapacity, int* edges,
                 int* edgeCount, int edgeCapacity) {
    // Both sizes are compared before the first write, so a lack of room leaves the caller's
    // section as it was.
    if (static_cast<int>(s.points.size()) > pointCapacity ||
        static_cast<int>(s.edges.size()) > edgeCapacity)
        return TQ_NATIVE_NO_ROOM;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        points[2 * i] = s.points[i].x;
        points[2 * i + 1] = s.points[i].y;
    }
    for (std::size_t k = 0; k < s.edges.size(); ++k) {
        edges[2 * k] = s.edges[k].a + 1;
        edges[2 * k + 1] = s.edges[k].b + 1;
    }
    *pointCount = static_cast<int>(s.points.size());
    *edgeCount = static_cast<int>(s.edges.size());
    return 0;
}

// ---- Profile ----------------------------------------------------------------

struct Ground {
    std::vector<Pt> line;            // the new ground, left to right
    // The order by station matters: at the end, neighbours in this map are joined to form the
    // ground line.
    std::map<double, int> vertices;  // station -> node on the ground
    Section* s = nullptr;
    // The node on the ground at station x: an existing one within the
    // tolerance, else a new node.
    int at(double x) {
        // The search starts one tolerance to the left, so the first hit is the leftmost node
        // within reach. Lines that meet the ground at nearly the same station thus share one node.
        auto it = vertices.lower_bound(x - kTolerance);
        if (it != vertices.end() && it->first <= x + kTolerance) return it->second;
        const int n = static_cast<int>(s->points.size());
        s->points.push_back({x, tqgeonet::elevationAt(line, x)});
        s->onRun.push_back(false);
        vertices[x] = n;
        return n;
    }
    // An existing node that lies on the ground becomes one of its nodes
    // (or gives way to the one already there).
    int adopt(int node) {
        // Callers must go on with the returned node, which may differ from the one passed. A node
        // that gives way is not moved; if no edge uses it any more, it is dropped later.
        const double x = s->points[node].x;
        auto it = vertices.lower_bound(x - kTolerance);
        if (it != vertices.end() && it->first <= x + kTolerance) return it->second;
        s->points[node].y = tqgeonet::elevationAt(line, x);
        vertices[x] = node;
        return node;
    }
};

// The parts of edge a-b that lie below the ground become edges; where a
// part ends on the ground that end is a node of the ground.
void clipEdge(const Edge& e, Ground& g, std::vector<Edge>& out) {
    // Copies, not references: adding a ground node can move the point list in memory, and adopting
    // one changes its height while the edge is still being measured.
    const Pt a = g.s->points[e.a], b = g.s->points[e.b];
    auto at = [&](double t) { return Pt{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
    auto depth = [&](double t) {
        const Pt p = at(t);
        return p.y - tqgeonet::elevationAt(g.line, p.x);
    };
    // Positions along the edge from 0 to 1. Adding the ground's vertices makes both lines straight
    // within each stretch, so it has at most one crossing.
    std::vector<double> ts{0.0, 1.0};
    // A vertical edge meets the ground at one station only, and the division below would be by
    // zero.
    if (std::fabs(b.x - a.x) > 0)
        for (const Pt& v : g.line) {
            const double t = (v.x - a.x) / (b.x - a.x);
            if (t > 0 && t < 1) ts.push_back(t);
        }
    std::sort(ts.begin(), ts.end());
    // Crossings inside each stretch, where the depth is linear.
    const std::size_t base = ts.size();
    // The limit was fixed beforehand because crossings are appended during the loop. Only the
    // sorted old positions are compared.
    for (std::size_t i = 0; i + 1 < base; ++i) {
        const double d0 = depth(ts[i]), d1 = depth(ts[i + 1]);
        // Linear interpolation to depth 0: with depths -2 and 6 over the whole edge, the crossing
        // is at -2 / (-2 - 6) = 0.25.
        if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0))
            ts.push_back(ts[i] + (ts[i + 1] - ts[i]) * d0 / (d0 - d1));
    }
    std::sort(ts.begin(), ts.end());
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // The ends of the edge keep their own nodes unless they lie on the ground, where the ground's
    // node takes over. Any position between becomes a node of the ground.
    auto nodeAt = [&](double t) {
        const bool onGround = std::fabs(depth(t)) <= kTolerance;
        if (t <= 0) return onGround ? g.adopt(e.a) : e.a;
        if (t >= 1) return onGround ? g.adopt(e.b) : e.b;
        return g.at(at(t).x);
    };
    int start = -1;  // node where the current piece below the ground began
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
        // A stretch too short to matter is passed over without resetting start, so a piece
        // continues across it.
        if ((ts[i + 1] - ts[i]) * length <= kTolerance) continue;
        // The midpoint speaks for the whole stretch, as crossings have already been made into
        // positions.
        if (!(depth(0.5 * (ts[i] + ts[i + 1])) < -kTolerance)) {
            start = -1;  // above the ground or along it: the ground stands for it
            continue;
        }
        // Set only at the beginning of a piece. A ground vertex passed at some depth therefore
        // neither splits the edge nor adds a node.
        if (start < 0) start = nodeAt(ts[i]);
        // A piece ends at the edge's end or where it meets the ground.
        if (ts[i + 1] >= 1 || std::fabs(depth(ts[i + 1])) <= kTolerance) {
            const int end = nodeAt(ts[i + 1]);
            if (end != start) out.push_back({start, end});
            // After touching the ground, the next piece begins at the same node.
            start = ts[i + 1] >= 1 ? -1 : end;
        }
    }
}

int recalculate(double* points, int* pointCount, int pointCapacity, int* contents,
                int contentsCount, int* edges, int* edgeCount, int edgeCapacity,
                const double* boreholePoints, const double* profile, int profileCount,
                double factor, int* profileList, int* profileListCount, int profileListCapacity) {
    Section s;
    // From here on all work is done on s, so any failure leaves the caller's points and edges
    // unchanged.
    if (int code = readSection(points, *pointCount, pointCapacity, contents, contentsCount, edges,
                               *edgeCount, edgeCapacity, s))
        return code;
    if (!std::isfinite(factor) || factor < 0 || factor > 1 || profileCount < 0 ||
        profileCount > pointCapacity)
        return TQ_NATIVE_BAD_INPUT;
    const int m = s.columns();
    std::vector<Pt> target(m);
    std::vector<double> oldStation(m), dx(m), dy(m);
    for (int c = 0; c < m; ++c) {
        target[c] = {boreholePoints[2 * c], boreholePoints[2 * c + 1]};
        if (!std::isfinite(target[c].x) || !std::isfinite(target[c].y)) return TQ_NATIVE_BAD_INPUT;
        // The new stations must keep the order of the old ones, by the same rule as in
        // readSection.
        if (c > 0 && !(target[c].x > target[c - 1].x + kTolerance)) return TQ_NATIVE_BAD_INPUT;
        oldStation[c] = s.station(c);
        dx[c] = target[c].x - oldStation[c];
        // A column's shift is measured at its first node and applied to the whole run, so layer
        // thicknesses along it do not change.
        dy[c] = target[c].y - s.points[s.firsts[c]].y;
    }
    // Columns move as a whole; free nodes with the blend of their columns.
    std::vector<int> columnOf(s.points.size(), -1);
    for (int c = 0; c < m; ++c)
        for (int i = s.firsts[c]; i <= s.lasts[c]; ++i) columnOf[i] = c;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        Pt& p = s.points[i];
        if (columnOf[i] >= 0) {
            p = {p.x + dx[columnOf[i]], p.y + dy[columnOf[i]]};
        } else if (p.x <= oldStation[0]) {
            // Nodes beyond an end column move with it without distortion.
            p = {p.x + dx[0], p.y + dy[0]};
        } else if (p.x >= oldStation[m - 1]) {
            p = {p.x + dx[m - 1], p.y + dy[m - 1]};
        } else {
            int c = 0;
            while (p.x > oldStation[c + 1]) ++c;
            // Old stations 0 and 10, new ones 0 and 20, and rises of 0 and 4 take a node at (5, 1)
            // with t = 0.5 to (10, 3). The loop above ends because the node lies left of the last
            // station.
            const double t = (p.x - oldStation[c]) / (oldStation[c + 1] - oldStation[c]);
            p = {target[c].x + t * (target[c + 1].x - target[c].x),
                 p.y + dy[c] + t * (dy[c + 1] - dy[c])};
        }
    }
    // Shifting columns by different amounts can make lines cross.
    if (!tqgeonet::isPlanar(s.points, s.edges)) return TQ_NATIVE_FAILED;
    tqgeonet::Faces faces;
    std::vector<int> top;
    if (m >= 2) {
        if (!tqgeonet::traceFaces(s.points, s.edges, faces)) return TQ_NATIVE_FAILED;
        std::vector<int> bottom;
        tqgeonet::splitOuter(s.points, faces.outer, top, bottom);
        const double x1 = target[0].x, xm = target[m - 1].x;
        // The new ground between the end columns: collars and the blended
        // profile vertices between them.
        Ground g;
        g.s = &s;
        for (int c = 0; c < m; ++c) g.line.push_back(target[c]);
        // Copied before profile vertices join the line, so that the blend below is measured from
        // the collars alone.
        std::vector<Pt> collars = g.line;
        std::vector<Pt> prof;
        for (int k = 0; k < profileCount; ++k) {
            const Pt p{profile[2 * k], profile[2 * k + 1]};
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return TQ_NATIVE_BAD_INPUT;
            // Vertices on or outside the end columns, like those at a collar, are ignored: there
            // the borehole points fix the ground.
            if (p.x <= x1 + kTolerance || p.x >= xm - kTolerance) continue;
            bool nearCollar = false;
            for (const Pt& cp : collars) nearCollar |= std::fabs(cp.x - p.x) <= kTolerance;
            if (nearCollar) continue;
            const double lin = tqgeonet::elevationAt(collars, p.x);
            // A factor of 0 keeps the straight line between collars and 1 takes the profile as
            // given. With the line at 100, the profile at 108 and a factor of 0.25, the vertex
            // lies at 102.
            prof.push_back({p.x, lin + factor * (p.y - lin)});
        }
        std::sort(prof.begin(), prof.end(), [](const Pt& l, const Pt& r) { return l.x < r.x; });
        for (const Pt& p : prof)
            if (std::none_of(g.line.begin(), g.line.end(),
                             [&](const Pt& q) { return std::fabs(q.x - p.x) <= kTolerance; }))
                g.line.push_back(p);
        std::sort(g.line.begin(), g.line.end(), [](const Pt& l, const Pt& r) { return l.x < r.x; });
        // The ground may not reach the section bottom.
        std::vector<Pt> bottomLine;
        for (int v : bottom) bottomLine.push_back(s.points[v]);
        // Both lines are straight between their vertices, so their gap is smallest at a vertex of
        // one of them. That is why this loop tests the ground's vertices and the next one those of
        // the bottom.
        for (const Pt& p : g.line)
            if (p.x > x1 && p.x < xm && tqgeonet::elevationAt(bottomLine, p.x) >= p.y - kTolerance)
                return TQ_NATIVE_FAILED;
        for (const Pt& p : bottomLine)
            if (p.x > x1 + kTolerance && p.x < xm - kTolerance &&
                p.y >= tqgeonet::elevationAt(g.line, p.x) - kTolerance)
                return TQ_NATIVE_FAILED;
        // Must come before any other ground node is entered, so that a node near a collar gives
        // way to the collar.
        for (int c = 0; c < m; ++c) g.vertices[target[c].x] = s.firsts[c];
        // The old ground between the end columns goes; its free nodes that
        // the new ground covers rise onto it (the others are cut off below).
        std::set<std::pair<int, int>> oldTop;
        for (std::size_t k = 0; k + 1 < top.size(); ++k) {
            const Pt &p = s.points[top[k]], &q = s.points[top[k + 1]];
            if (std::min(p.x, q.x) >= x1 - kTolerance && std::max(p.x, q.x) <= xm + kTolerance)
                oldTop.insert({std::min(top[k], top[k + 1]), std::max(top[k], top[k + 1])});
        }
        for (int v : top) {
            Pt& p = s.points[v];
            if (columnOf[v] >= 0 || p.x <= x1 + kTolerance || p.x >= xm - kTolerance) continue;
            const double ground = tqgeonet::elevationAt(g.line, p.x);
            // The returned node is not needed here: clipEdge meets these nodes again and asks for
            // the right one.
            if (ground >= p.y - kTolerance) g.adopt(v);
        }
        // Done after the old nodes were adopted, so a profile vertex at their station uses them
        // instead of adding another.
        for (const Pt& p : prof) g.at(p.x);
        std::vector<Edge> kept;
        for (const Edge& e : s.edges) {
            // Edges of the old ground are left out whole; the chain built below takes their place.
            if (oldTop.count({std::min(e.a, e.b), std::max(e.a, e.b)})) continue;
            const Pt &p = s.points[e.a], &q = s.points[e.b];
            if (std::min(p.x, q.x) < x1 - kTolerance || std::max(p.x, q.x) > xm + kTolerance) {
                kept.push_back(e);  // the extension beyond the end columns
                continue;
            }
            clipEdge(e, g, kept);
        }
        int previous = -1;
        // The map yields the nodes from left to right, so each is joined to the one before it.
        for (const auto& [x, node] : g.vertices) {
            if (previous >= 0) kept.push_back({previous, node});
            previous = node;
        }
        // Repeats of one pair (a line along the ground) count once.
        std::set<std::pair<int, int>> seen;
        s.edges.clear();
        for (const Edge& e : kept)
            if (e.a != e.b && seen.insert({std::min(e.a, e.b), std::max(e.a, e.b)}).second)
                s.edges.push_back(e);
        // Clears nodes left without edges by the cutting. It renumbers, so the faces and the top
        // line must be traced anew afterwards; the earlier top holds old numbers.
        if (!compact(s, unused(s))) return TQ_NATIVE_FAILED;
        if (!tqgeonet::isPlanar(s.points, s.edges) ||
            !tqgeonet::traceFaces(s.points, s.edges, faces))
            return TQ_NATIVE_FAILED;
        std::vector<int> newBottom;
        tqgeonet::splitOuter(s.points, faces.outer, top, newBottom);
    } else {
        // A single column has no ground between columns, so the profile is just its first node.
        top = {s.firsts[0]};
    }
    // Checked before writeSection, which overwrites the caller's section in place.
    if (static_cast<int>(top.size()) > profileListCapacity) return TQ_NATIVE_NO_ROOM;
    if (int code =
            writeSection(s, points, pointCount, pointCapacity, edges, edgeCount, edgeCapacity))
        return code;
    for (std::size_t k = 0; k < top.size(); ++k) profileList[k] = top[k] + 1;
    *profileListCount = static_cast<int>(top.size());
    return 0;
}

// ---- Extension -----------------------------------------------------------------

int extend(double* points, int* pointCount, int pointCapacity, int* contents, int contentsCount,
           int* edges, int* edgeCount, int edgeCapacity, double left, double right, int mode) {
    Section s;
    if (int code = readSection(points, *pointCount, pointCapacity, contents, contentsCount, edges,
                               *edgeCount, edgeCapacity, s))
        return code;
    // In mode 2 the slope below stays 0, so the extension is level.
    if (!std::isfinite(left) || !std::isfinite(right) || left < 0 || right < 0 ||
        (mode != 1 && mode != 2))
        return TQ_NATIVE_BAD_INPUT;
    const double x1 = s.station(0), xm = s.station(s.columns() - 1);
    // The extension made before goes first.
    std::vector<bool> drop(s.points.size(), false);
    // Only free nodes outside the end stations are marked, so repeated calls replace the extension
    // instead of adding to it. With both widths 0 the call merely removes it.
    for (std::size_t i = 0; i < s.points.size(); ++i)
        drop[i] =
            !s.onRun[i] && (s.points[i].x < x1 - kTolerance || s.points[i].x > xm + kTolerance);
    if (!compact(s, drop)) return TQ_NATIVE_FAILED;
    for (int side = 0; side < 2; ++side) {
        const double width = side == 0 ? left : right;
        const double x = side == 0 ? x1 : xm;
        if (width <= 0) continue;
        // Counted anew for each side, as the first may have added nodes and edges. Nodes without
        // an edge are not part of the column.
        std::vector<int> degree(s.points.size(), 0);
        for (const Edge& e : s.edges) ++degree[e.a], ++degree[e.b];
        std::vector<int> column;
        for (std::size_t i = 0; i < s.points.size(); ++i)
            if (degree[i] > 0 && std::fabs(s.points[i].x - x) <= kTolerance)
                column.push_back(static_cast<int>(i));
        // One node cannot bound a strip, so this side is skipped without an error.
        if (column.size() < 2) continue;
        // From top to bottom, which makes the first entry the collar and lets each outer node be
        // joined to the one above it.
        std::sort(column.begin(), column.end(),
                  [&](int l, int r) { return s.points[l].y > s.points[r].y; });
        // Mode 1 keeps the depths below the ground's first stretch inward.
        double slope = 0.0;
        if (mode == 1) {
            bool found = false;
            const Pt collar = s.points[column[0]];
            for (const Edge& e : s.edges) {
                if (e.a != column[0] && e.b != column[0]) continue;
                const Pt other = s.points[e.a == column[0] ? e.b : e.a];
                // Measured inward on either side, so edges along the column or pointing outward
                // drop out.
                const double run = side == 0 ? other.x - x : x - other.x;
                if (run <= kTolerance) continue;
                const double rise = (other.y - collar.y) / run;
                // The steepest rise belongs to the topmost line leaving the collar. Of 0.2 and
                // -0.1 it takes 0.2, and a width of 50 then puts the outer nodes 10 lower.
                if (!found || rise > slope) slope = rise, found = true;
            }
        }
        const double outX = side == 0 ? x - width : x + width;
        int previous = -1;
        for (int v : column) {
            // Rising inward means falling outward by the same gradient.
            const int n = static_cast<int>(s.points.size());
            // All nodes drop by the same amount, so the vertical distances between them match
            // those in the column.
            s.points.push_back({outX, s.points[v].y - slope * width});
            s.onRun.push_back(false);
            s.edges.push_back({v, n});
            if (previous >= 0) s.edges.push_back({previous, n});
            previous = n;
        }
    }
    return writeSection(s, points, pointCount, pointCapacity, edges, edgeCount, edgeCapacity);
}

}  // namespace

extern "C" int TQ_IG_H7Q(double* points, int* pointCount, int* pointCapacity, int* contents,
                         int* contentsCount, int* edges, int* edgeCount, int* edgeCapacity,
                         double* boreholePoints, double* profile, int* profileCount, double* factor,
                         int* /*work1*/, int* /*work1Capacity*/, int* /*work2*/,
                         int* /*work2Capacity*/, int* /*edgeWork*/, int* /*edgeWorkCapacity*/,
                         int* profileList, int* profileListCount, int* profileListCapacity) {
    // Only the profile count is cleared; the point and edge counts are inputs too and keep their
    // values on failure.
    try {
        *profileListCount = 0;
        return recalculate(points, pointCount, *pointCapacity, contents, *contentsCount, edges,
                           edgeCount, *edgeCapacity, boreholePoints, profile, *profileCount,
                           *factor, profileList, profileListCount, *profileListCapacity);
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_H4(double* points, int* pointCount, int* pointCapacity, int* contents,
                        int* contentsCount, int* edges, int* edgeCount, int* edgeCapacity,
                        double* left, double* right, int* mode) {
    // Replaces the section in the caller's own buffers, so both counts may come back larger or
    // smaller.
    try {
        return extend(points, pointCount, *pointCapacity, contents, *contentsCount, edges,
                      edgeCount, *edgeCapacity, *left, *right, *mode);
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}
