// TQ_IG_L35Q, TQ_IG_L36, TQ_IG_L38: strata polygons of a section;
// TQ_IG_H5: the section drawn with borehole columns.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqnativegeology.h"
#include "tqmathematicsnative/tqnativegeologynet.h"

namespace {

using tqgeonet::Edge;
using tqgeonet::kTolerance;
using tqgeonet::Pt;

// Node descriptions and tags pack two elements into one number. The remainder by 1000 gives one
// and the next three digits give the other: 12007 holds 7 (12007 % 1000) and 12 (12007 / 1000 %
// 1000).
constexpr int kElementBase = 1000;

using EdgeKey = std::pair<int, int>;
// The smaller node comes first, so an edge is found whichever way a ring or the caller walks it.
EdgeKey key(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}

// The column edges of a section: consecutive nodes of one contents run,
// each with the element of its layer (the bottom element of its upper node),
// and the foot of each run with the element of its last layer, which goes on
// down along an edge from the foot straight below it (depth extrapolation).
struct Columns {
    // Keyed by pairs of 0-based nodes, while the runs in the contents list count from 1.
    std::map<EdgeKey, int> edges;
    std::map<int, int> feet;
    // Gives the element of the network edge u-v, or 0 if it is no column edge. With a run of nodes
    // 0, 1, 2, edge 1-2 is found in the map, while edge 2-7 takes the element of foot 2 if node 7
    // lies straight below it.
    int element(const std::vector<Pt>& points, int u, int v) const {
        const auto it = edges.find(key(u, v));
        if (it != edges.end()) return it->second;
        // The loop step swaps u and v, so the second pass tries the other end as the foot. Without
        // it the answer would depend on the direction of the edge.
        for (int pass = 0; pass < 2; ++pass, std::swap(u, v)) {
            const auto foot = feet.find(u);
            if (foot != feet.end() && std::fabs(points[v].x - points[u].x) <= kTolerance &&
                points[v].y < points[u].y)
                return foot->second;
        }
        return 0;
    }
};

// Each contents entry is three numbers, of which the second and third are the first and last node
// of the run, 1-based and inclusive. The range check comes before any indexing with them. On
// false, out may be partly filled, and the callers give up.
bool columnEdges(const int* descriptions, const int* contents, int contentsCount, int limit,
                 Columns& out) {
    for (int c = 0; c < contentsCount; ++c) {
        const int first = contents[3 * c + 1], last = contents[3 * c + 2];
        if (first < 1 || last < first || last > limit) return false;
        // Here k is the 1-based number of the upper node. Run 1 to 3 yields edges 0-1 and 1-2,
        // with the elements in the descriptions of nodes 1 and 2. A run of a single node adds no
        // edge, only a foot.
        for (int k = first; k < last; ++k)
            out.edges[key(k - 1, k)] = descriptions[5 * (k - 1) + 2] % kElementBase;
        // The foot takes the upper three digits of its description, not the remainder used for the
        // edges above it.
        out.feet[last - 1] = descriptions[5 * (last - 1) + 2] / kElementBase % kElementBase;
    }
    return true;
}

// Results gathered in the callers' format before any buffer is written. Each face adds one triple
// to contents, one entry to segmentTags and four coordinates to segments, so these three stay in
// step.
struct Borders {
    std::vector<int> flat;      // 1-based point numbers, rings closed
    std::vector<int> contents;  // content, first, last per border
    std::vector<double> segments;
    std::vector<int> segmentTags;
    std::vector<int> top, bottom;  // 1-based, left to right
    // Set as soon as one face ends with element 0. It turns the result into -1, which is no
    // failure: callers stop only at codes above 0 and still deliver the borders.
    bool unknown = false;
};

// Faces of the network as closed counter-clockwise rings, each with the
// element of its column edges (longest total length), else the tag of the
// first mark strictly inside it, else 0.
int buildBorders(const std::vector<Pt>& points, const std::vector<Edge>& edges,
                 const std::function<int(int, int)>& columnElement,
                 const std::vector<std::pair<Pt, int>>& marks, Borders& out) {
    // Faces are traced only on a network that passed the planarity check.
    if (!tqgeonet::isPlanar(points, edges)) return TQ_NATIVE_FAILED;
    tqgeonet::Faces faces;
    if (!tqgeonet::traceFaces(points, edges, faces)) return TQ_NATIVE_FAILED;
    for (const std::vector<int>& ring : faces.rings) {
        // Lengths are summed per element, not compared edge by edge. One edge of 3 with element 4
        // loses to two edges of 2 with element 7, because 7 totals 4.
        std::map<int, double> length;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // The remainder leads from the last node back to the first, since the ring itself does
            // not repeat its start.
            const int u = ring[i], v = ring[(i + 1) % ring.size()];
            const int e = columnElement(u, v);
            if (e > 0)
                length[e] += std::hypot(points[v].x - points[u].x, points[v].y - points[u].y);
        }
        int element = 0;
        double longest = 0.0;
        // The map runs through the elements in ascending order and the comparison is strict, so
        // the lowest element wins a tie.
        for (const auto& [e, len] : length)
            if (len > longest) longest = len, element = e;
        Pt inside;
        double width = 0.0;
        // Needed even when the columns have settled the element, because the point also carries
        // the output segment. One face without such a point fails the whole call.
        if (!tqgeonet::interiorPoint(points, ring, inside, width)) return TQ_NATIVE_FAILED;
        // Marks count only where no column edge gave an element. The first one inside wins by list
        // order; if its own tag is 0, the face stays unknown.
        if (element == 0)
            for (const auto& [mark, tag] : marks)
                if (tqgeonet::strictlyInside(points, ring, mark)) {
                    element = tag;
                    break;
                }
        if (element == 0) out.unknown = true;
        // Taken before the ring is added, so it is the 1-based place of its first entry. Triangle
        // 0, 1, 2 added to an empty list gives 1 2 3 1 with first 1 and last 4.
        const int first = static_cast<int>(out.flat.size()) + 1;
        for (int v : ring) out.flat.push_back(v + 1);
        out.flat.push_back(ring.front() + 1);
        out.contents.insert(out.contents.end(),
                            {element, first, static_cast<int>(out.flat.size())});
        // A level stretch around the interior point, half the inside width.
        const double half = 0.25 * width;
        // With a width of 8, half is 2 and the stretch is 4 long. Its midpoint is the interior
        // point, which is what polygon() reads back as a mark if these segments are passed in
        // again; that is how a tag can outlive a redrawing.
        out.segments.insert(out.segments.end(),
                            {inside.x - half, inside.y, inside.x + half, inside.y});
        out.segmentTags.push_back(element);
    }
    std::vector<int> top, bottom;
    tqgeonet::splitOuter(points, faces.outer, top, bottom);
    for (int v : top) out.top.push_back(v + 1);
    for (int v : bottom) out.bottom.push_back(v + 1);
    return out.unknown ? -1 : 0;
}

// Reads the points that edges and runs refer to (at most `limit`).
bool readPoints(const double* points, const int* edges, int edgeCount, const int* contents,
                int contentsCount, int limit, std::vector<Pt>& out) {
    // The callers pass no number of points here, so it is derived as the highest one named. Edge
    // entries may carry a sign, which is ignored. With no edges and no runs the result is an empty
    // list.
    int count = 0;
    for (int k = 0; k < 2 * edgeCount; ++k) count = std::max(count, std::abs(edges[k]));
    for (int c = 0; c < contentsCount; ++c) count = std::max(count, contents[3 * c + 2]);
    // Tested before the copy, so that no point beyond the limit is read.
    if (count > limit) return false;
    out.resize(count);
    for (int i = 0; i < count; ++i) out[i] = {points[2 * i], points[2 * i + 1]};
    return true;
}

// Does not check room: the caller must have compared sizes first. The item count is separate
// because a border takes three numbers, so 12 copied numbers are reported as 4 borders.
template <class T>
void copyOut(const std::vector<T>& from, T* to, int* count, int items) {
    std::copy(from.begin(), from.end(), to);
    *count = items;
}

// Works on copies and writes nothing until every size has been checked. The segments are both
// input and output: the old ones serve as marks, then the new ones replace them. After a failure
// they and their count are as they were.
int polygon(int* descriptions, double* points, int* contents, int contentsCount, int* edges,
            int edgeCount, int capacity, const int* profileList, int profileCount,
            int* borderPoints, int* borderPointCount, int borderPointCapacity, int* borders,
            int* borderCount, int borderCapacity, int* firstList, int* firstCount,
            int firstCapacity, int* secondList, int* secondCount, int secondCapacity,
            int* segmentCount, double* segments, int* segmentTags) {
    // One capacity, that of the edges, bounds the runs, edges, profile nodes and segments here,
    // and also the highest point number below.
    if (contentsCount < 0 || contentsCount > capacity || edgeCount < 0 || edgeCount > capacity ||
        profileCount < 0 || profileCount > capacity || *segmentCount < 0 ||
        *segmentCount > capacity)
        return TQ_NATIVE_DEGENERATE;
    std::vector<Pt> pts;
    std::vector<Edge> list;
    Columns column;
    // The order matters: readPoints sizes pts, and that size is the limit against which the other
    // two check their node numbers.
    if (!readPoints(points, edges, edgeCount, contents, contentsCount, capacity, pts) ||
        !tqgeonet::readEdges(edges, edgeCount, static_cast<int>(pts.size()), list) ||
        !columnEdges(descriptions, contents, contentsCount, static_cast<int>(pts.size()), column))
        return TQ_NATIVE_DEGENERATE;
    std::vector<std::pair<Pt, int>> marks;
    for (int s = 0; s < *segmentCount; ++s) {
        const double* seg = segments + 4 * s;
        // The midpoint is copied now because the same buffer is overwritten at the end.
        marks.push_back({{0.5 * (seg[0] + seg[2]), 0.5 * (seg[1] + seg[3])}, segmentTags[s]});
    }
    Borders out;
    const int code = buildBorders(
        pts, list, [&](int u, int v) { return column.element(pts, u, v); }, marks, out);
    if (code > 0) return code;
    // The profile list names the top line while it is still a chain of
    // edges between the same two ends.
    if (profileCount >= 2 && profileList[0] == out.top.front() &&
        profileList[profileCount - 1] == out.top.back()) {
        // The caller's list 1, 5, 9 replaces the traced top if that also runs from 1 to 9 and
        // edges 1-5 and 5-9 both exist. One missing edge or number out of range leaves the traced
        // line in place.
        std::map<EdgeKey, bool> present;
        for (const Edge& e : list) present[key(e.a, e.b)] = true;
        bool chain = true;
        for (int k = 0; k + 1 < profileCount && chain; ++k) {
            const int a = profileList[k], b = profileList[k + 1];
            chain = a >= 1 && b >= 1 && a <= static_cast<int>(pts.size()) &&
                    b <= static_cast<int>(pts.size()) && present.count(key(a - 1, b - 1)) > 0;
        }
        if (chain) out.top.assign(profileList, profileList + profileCount);
    }
    const int nb = static_cast<int>(out.contents.size() / 3);
    // All room checks stand before the first copy, so a lack of room leaves no half-written
    // result. The test of nb against capacity covers the segments and their tags, which have no
    // capacity of their own.
    if (static_cast<int>(out.flat.size()) > borderPointCapacity || nb > borderCapacity ||
        nb > capacity || static_cast<int>(out.top.size()) > firstCapacity ||
        static_cast<int>(out.bottom.size()) > secondCapacity)
        return TQ_NATIVE_NO_ROOM;
    copyOut(out.flat, borderPoints, borderPointCount, static_cast<int>(out.flat.size()));
    copyOut(out.contents, borders, borderCount, nb);
    copyOut(out.top, firstList, firstCount, static_cast<int>(out.top.size()));
    copyOut(out.bottom, secondList, secondCount, static_cast<int>(out.bottom.size()));
    std::copy(out.segments.begin(), out.segments.end(), segments);
    copyOut(out.segmentTags, segmentTags, segmentCount, nb);
    return code;
}

// Two positions are kept for each node: faces are traced at those of pointsB, while pointsA
// decides which edges are column edges and which end is higher. There are no marks, so a face
// without a column edge stays 0 and the result is -1.
int layout(const int* tags, const double* pointsA, const double* pointsB, int pointCount,
           const int* edges, int edgeCount, int* borderPoints, int* borderPointCount, int capacity,
           int* borders, int* borderCount, int borderCapacity) {
    if (pointCount < 0 || pointCount > capacity || edgeCount < 0 || edgeCount > capacity)
        return TQ_NATIVE_DEGENERATE;
    std::vector<Pt> pts(pointCount), section(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        pts[i] = {pointsB[2 * i], pointsB[2 * i + 1]};
        section[i] = {pointsA[2 * i], pointsA[2 * i + 1]};
    }
    std::vector<Edge> list;
    if (!tqgeonet::readEdges(edges, edgeCount, pointCount, list)) return TQ_NATIVE_DEGENERATE;
    auto element = [&](int u, int v) {
        if (std::fabs(section[u].x - section[v].x) > kTolerance) return 0;
        const int upper = section[u].y > section[v].y ? u : v;
        const int lower = upper == u ? v : u;
        // The lower part of the upper node's tag must equal the upper part of the lower node's.
        // With 3005 above 5007 both give 5, so the edge has element 5; with 3005 above 6007 they
        // differ and it has none.
        const int e = tags[upper] % kElementBase;
        // Covers an edge whose lower node has no tag: 12000 above 0 gives element 12.
        if (e == 0 && tags[lower] == 0) return tags[upper] / kElementBase % kElementBase;
        return e == tags[lower] / kElementBase ? e : 0;
    };
    Borders out;
    const int code = buildBorders(pts, list, element, {}, out);
    if (code > 0) return code;
    const int nb = static_cast<int>(out.contents.size() / 3);
    if (static_cast<int>(out.flat.size()) > capacity || nb > borderCapacity)
        return TQ_NATIVE_NO_ROOM;
    copyOut(out.flat, borderPoints, borderPointCount, static_cast<int>(out.flat.size()));
    copyOut(out.contents, borders, borderCount, nb);
    return code;
}

// Revises the border list in place: broken or wrongly turned rings go, and contents are taken anew
// from the columns or, failing that, from the points given per border. Here tags holds the node
// numbers of the rings and otherPoints one point for each border.
int correct(const int* descriptions, const double* points, const int* contents, int contentsCount,
            const double* otherPoints, const int* tags, int* borders, int* borderCount) {
    const int count = *borderCount;
    if (count < 0 || contentsCount < 0) return TQ_NATIVE_BAD_INPUT;
    // Points are read through the rings and runs; their number is the
    // largest one named.
    int pointCount = 0;
    for (int c = 0; c < contentsCount; ++c) pointCount = std::max(pointCount, contents[3 * c + 2]);
    std::vector<std::vector<int>> rings(count);
    std::vector<bool> valid(count, false);
    for (int k = 0; k < count; ++k) {
        const int first = borders[3 * k + 1], last = borders[3 * k + 2];
        // A closed ring repeats its first node, so even a triangle needs four entries, such as 1 2
        // 3 1. A border that fails here stays invalid and is left out at the end.
        if (first < 1 || last - first + 1 < 4 || tags[first - 1] != tags[last - 1]) continue;
        bool ok = true;
        // Stops before the last entry, so that the repeated start is not in the ring twice.
        for (int p = first - 1; p < last - 1 && ok; ++p) {
            ok = tags[p] >= 1;
            if (ok) {
                rings[k].push_back(tags[p] - 1);
                pointCount = std::max(pointCount, tags[p]);
            }
        }
        valid[k] = ok;
    }
    std::vector<Pt> pts(pointCount);
    for (int i = 0; i < pointCount; ++i) pts[i] = {points[2 * i], points[2 * i + 1]};
    Columns column;
    if (!columnEdges(descriptions, contents, contentsCount, pointCount, column))
        return TQ_NATIVE_BAD_INPUT;
    for (int k = 0; k < count; ++k) {
        if (!valid[k]) continue;
        std::vector<int> distinct = rings[k];
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        // At least three different nodes and a positive doubled area are required; a flat ring or
        // one running the other way is dropped.
        valid[k] = distinct.size() >= 3 && tqgeonet::doubleArea(pts, rings[k]) > 0;
    }
    std::vector<int> content(count);
    // Starts from the old contents, which remain wherever neither the columns nor another border's
    // point gives a new one.
    for (int k = 0; k < count; ++k) content[k] = borders[3 * k];
    for (int k = 0; k < count; ++k) {
        if (!valid[k]) continue;
        const std::vector<int>& ring = rings[k];
        std::map<int, double> length;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int u = ring[i], v = ring[(i + 1) % ring.size()];
            const int e = column.element(pts, u, v);
            if (e > 0) length[e] += std::hypot(pts[v].x - pts[u].x, pts[v].y - pts[u].y);
        }
        double longest = 0.0;
        for (const auto& [e, len] : length)
            if (len > longest) longest = len, content[k] = e;
        if (longest > 0) continue;
        // Reached only when no column edge gave an element. A border whose own point is still
        // inside keeps its content.
        const Pt own{otherPoints[2 * k], otherPoints[2 * k + 1]};
        if (tqgeonet::strictlyInside(pts, ring, own)) continue;
        for (int j = 0; j < count; ++j)
            if (j != k && valid[j] &&
                tqgeonet::strictlyInside(pts, ring, {otherPoints[2 * j], otherPoints[2 * j + 1]})) {
                // Read from borders, which is unchanged until the loop below, and not from
                // content. A border thus inherits what its neighbour came in with, whatever the
                // order of processing.
                content[k] = borders[3 * j];
                break;
            }
    }
    // Closes the gaps left by dropped borders. Since kept is never ahead of k, no triple is
    // overwritten before it is read. The first and last places still fit, because the node list
    // itself is not shortened.
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        if (!valid[k]) continue;
        const int first = borders[3 * k + 1], last = borders[3 * k + 2];
        borders[3 * kept] = content[k];
        borders[3 * kept + 1] = first;
        borders[3 * kept + 2] = last;
        ++kept;
    }
    *borderCount = kept;
    return 0;
}

// Scales the section by b across and c upward, and widens each column to a strip of width a. The
// width is applied after scaling, so it is in units of the drawing.
int withColumns(const double* points, const int* contents, int contentsCount, const int* edges,
                int edgeCount, double a, double b, double c, double* outPoints, int* outTags,
                int* outPointCount, int outPointCapacity, int* outEdges, int* outEdgeCount,
                int outEdgeCapacity) {
    const int capacity = outPointCapacity;
    if (contentsCount < 0 || contentsCount > capacity || edgeCount < 0 || edgeCount > capacity)
        return TQ_NATIVE_BAD_INPUT;
    // A width of 0 is allowed and keeps every node single. The scales must be above 0, which also
    // keeps left and right in order.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || a < 0 || b <= 0 || c <= 0)
        return TQ_NATIVE_BAD_INPUT;
    std::vector<Pt> pts;
    std::vector<Edge> list;
    if (!readPoints(points, edges, edgeCount, contents, contentsCount, capacity, pts) ||
        !tqgeonet::readEdges(edges, edgeCount, static_cast<int>(pts.size()), list))
        return TQ_NATIVE_BAD_INPUT;
    const int np = static_cast<int>(pts.size());
    // Column of each node: the runs, and any node on a run's station.
    std::vector<int> columnOf(np, -1);
    std::vector<double> station(contentsCount);
    for (int k = 0; k < contentsCount; ++k) {
        const int first = contents[3 * k + 1], last = contents[3 * k + 2];
        if (first < 1 || last < first) return TQ_NATIVE_BAD_INPUT;
        station[k] = pts[first - 1].x;
        for (int i = first - 1; i < last; ++i) columnOf[i] = k;
    }
    // Run nodes already have their column and are passed over. A free node joins the first run
    // whose station it shares, so a line continuing below a foot is widened as well.
    for (int i = 0; i < np; ++i)
        for (int k = 0; k < contentsCount && columnOf[i] < 0; ++k)
            if (std::fabs(pts[i].x - station[k]) <= kTolerance) columnOf[i] = k;
    const double half = 0.5 * a;
    std::vector<Pt> out;
    std::vector<int> tags, left(np), right(np);
    for (int i = 0; i < np; ++i) {
        const Pt p{pts[i].x * b, pts[i].y * c};
        if (columnOf[i] >= 0 && half > 0) {
            // Taken from the station and not from the node's own x, so that the sides are
            // straight. Station 100 with b = 2 and a = 6 gives sides at 197 and 203.
            const double x = station[columnOf[i]] * b;
            left[i] = static_cast<int>(out.size());
            out.push_back({x - half, p.y});
            right[i] = static_cast<int>(out.size());
            out.push_back({x + half, p.y});
            // Both new nodes carry the number of the one they came from.
            tags.insert(tags.end(), {i + 1, i + 1});
        } else {
            // A free node within a strip or on its side cannot be drawn beside the column. With
            // sides at 197 and 203, a node scaled to 202 fails the call.
            for (int k = 0; k < contentsCount && half > 0; ++k)
                if (std::fabs(p.x - station[k] * b) <= half + kTolerance) return TQ_NATIVE_FAILED;
            // Equal indices let the edge code below use left for any free node.
            left[i] = right[i] = static_cast<int>(out.size());
            out.push_back(p);
            tags.push_back(i + 1);
        }
    }
    std::vector<Edge> made;
    for (const Edge& e : list) {
        const int cu = columnOf[e.a], cv = columnOf[e.b];
        if (cu >= 0 && cu == cv) {  // along the column: both sides of the strip
            made.push_back({left[e.a], left[e.b]});
            // Without a width both sides are the same nodes, and this would repeat the edge just
            // added.
            if (half > 0) made.push_back({right[e.a], right[e.b]});
            continue;
        }
        // A line reaching a column stops at the side it comes from.
        auto end = [&](int n, int other) {
            if (columnOf[n] < 0) return left[n];
            // Compares positions before scaling. A line between two columns therefore runs from
            // the right side of the left one to the left side of the right one.
            return pts[other].x < station[columnOf[n]] ? left[n] : right[n];
        };
        made.push_back({end(e.a, e.b), end(e.b, e.a)});
    }
    // Ties both sides together at each column node, which divides the strip into cells.
    if (half > 0)
        for (int i = 0; i < np; ++i)
            if (columnOf[i] >= 0) made.push_back({left[i], right[i]});
    // Checked again on the drawn positions, since widening can make lines cross that did not
    // before.
    if (!tqgeonet::isPlanar(out, made)) return TQ_NATIVE_FAILED;
    if (static_cast<int>(out.size()) > outPointCapacity ||
        static_cast<int>(made.size()) > outEdgeCapacity)
        return TQ_NATIVE_NO_ROOM;
    for (std::size_t i = 0; i < out.size(); ++i) {
        outPoints[2 * i] = out[i].x;
        outPoints[2 * i + 1] = out[i].y;
        outTags[i] = tags[i];
    }
    for (std::size_t k = 0; k < made.size(); ++k) {
        outEdges[2 * k] = made[k].a + 1;
        outEdges[2 * k + 1] = made[k].b + 1;
    }
    *outPointCount = static_cast<int>(out.size());
    *outEdgeCount = static_cast<int>(made.size());
    return 0;
}

}  // namespace

extern "C" int TQ_IG_L35Q(int* descriptions, double* points, int* contents, int* contentsCount,
                          int* edges, int* edgeCount, int* edgeCapacity, int* profileList,
                          int* profileCount, int* /*profileCapacity*/, int* borderPoints,
                          int* borderPointCount, int* borderPointCapacity, int* borders,
                          int* borderCount, int* borderCapacity, int* firstList, int* firstCount,
                          int* firstCapacity, int* secondList, int* secondCount,
                          int* secondCapacity, int* segmentCount, double* segments,
                          int* segmentTags) {
    // The output counts are zeroed first, so a failed call reports nothing. The segment count is
    // left alone because it is also an input. No exception may leave through the C interface, so
    // each entry point turns it into a code.
    try {
        *borderPointCount = *borderCount = *firstCount = *secondCount = 0;
        return polygon(descriptions, points, contents, *contentsCount, edges, *edgeCount,
                       *edgeCapacity, profileList, *profileCount, borderPoints, borderPointCount,
                       *borderPointCapacity, borders, borderCount, *borderCapacity, firstList,
                       firstCount, *firstCapacity, secondList, secondCount, *secondCapacity,
                       segmentCount, segments, segmentTags);
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_L36(int* tags, double* pointsA, double* pointsB, int* pointsBCount, int* edges,
                         int* edgeCount, int* borderPoints, int* borderPointCount,
                         int* borderPointCapacity, int* borders, int* borderCount,
                         int* borderCapacity, int* /*edgeWork*/, int* /*edgeWorkCapacity*/,
                         int* /*intWork*/, int* /*intWorkCapacity*/, int* /*contentsWork*/,
                         int* /*contentsWorkCapacity*/) {
    try {
        *borderPointCount = *borderCount = 0;
        return layout(tags, pointsA, pointsB, *pointsBCount, edges, *edgeCount, borderPoints,
                      borderPointCount, *borderPointCapacity, borders, borderCount,
                      *borderCapacity);
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_L38(int* descriptions, double* points, int* contents, int* contentsCount,
                         double* otherPoints, int* tags, int* borders, int* borderCount) {
    // The border count is read as well as written, so it is not cleared beforehand.
    try {
        return correct(descriptions, points, contents, *contentsCount, otherPoints, tags, borders,
                       borderCount);
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_H5(int* /*descriptions*/, double* points, int* contents, int* contentsCount,
                        int* edges, int* edgeCount, double* a, double* b, double* c,
                        double* outPoints, int* outTags, int* outPointCount, int* outPointCapacity,
                        int* outEdges, int* outEdgeCount, int* outEdgeCapacity) {
    try {
        *outPointCount = *outEdgeCount = 0;
        return withColumns(points, contents, *contentsCount, edges, *edgeCount, *a, *b, *c,
                           outPoints, outTags, outPointCount, *outPointCapacity, outEdges,
                           outEdgeCount, *outEdgeCapacity);
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}
