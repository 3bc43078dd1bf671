// TQ_IG_G3GG: the section of a site along a list of its boreholes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqnativegeology.h"
#include "tqmathematicsnative/tqnativegeologynet.h"

namespace {

using tqgeonet::kTolerance;

// Builds a vertical section through listed boreholes, as points of station and elevation joined by
// edges. buildSection checks the input and turns each borehole found into a Column, writes all
// column nodes to Output, extends the shallower columns and then calls joinColumns for each
// neighbouring pair. joinColumns asks correlate which layers continue across and lets the rest
// pinch out halfway. Indices are 0-based until the exported function copies them out as 1-based
// numbers. The order matters: joinColumns relies on the node positions and the final bottom node
// of both columns.
constexpr int kElementBase = 1000;
constexpr int kTagBorehole = 1;
constexpr int kTagPinchOut = 2;
constexpr int kTagDepthEnd = 3;

// One borehole of the section. A column with n nodes has n - 1 layers; layer k, counted from 1,
// lies between nodes k - 1 and k, so node k is its foot.
struct Column {
    int hole = 0;
    bool extrapolate = true;
    int siteFirst = 0;  // 0-based site index of the collar
    int nodes = 0;      // collar and layer feet
    double px = 0.0, py = 0.0;
    // Plan distance accumulated from column to column, used as the x of the section: collars at
    // (0,0), (3,4) and (3,10) get stations 0, 5 and 11.
    double station = 0.0;
    int firstOut = 0;           // 0-based output index of the collar
    int bottomNode = 0;         // output index of the lowest boundary (foot or depth end)
    std::vector<int> elements;  // per layer, top down
    std::vector<double> thickness;
};

// Collects the result before anything reaches the caller's arrays. The tags run parallel to the
// points; descriptions hold five ints per borehole node only, so added points have none.
struct Output {
    std::vector<int> descriptions;
    std::vector<tqgeonet::Pt> points;
    std::vector<int> tags;
    std::vector<std::pair<int, int>> edges;
    std::set<std::pair<int, int>> seen;
    int addPoint(double x, double y, int tag) {
        points.push_back({x, y});
        tags.push_back(tag);
        return static_cast<int>(points.size()) - 1;
    }
    // Edges are undirected: the key in seen is ordered low to high, so a repeat in either
    // direction is dropped, while the list keeps first-come order and the direction given. An edge
    // from a point to itself is ignored.
    void addEdge(int a, int b) {
        if (a == b || !seen.insert({std::min(a, b), std::max(a, b)}).second) return;
        edges.push_back({a, b});
    }
};

// Matched layer pairs (1-based layer numbers) of two columns: the longest
// common subsequence of their elements, weighted per match.
std::vector<std::pair<int, int>> correlate(const Column& a, const Column& b, int mode,
                                           const std::vector<int>& allowed) {
    const int na = static_cast<int>(a.elements.size()), nb = static_cast<int>(b.elements.size());
    // Element 0 never correlates, not even with another 0. An empty allowed list permits every
    // other element.
    auto matches = [&](int i, int j) {
        const int e = a.elements[i];
        if (e == 0 || e != b.elements[j]) return false;
        return allowed.empty() || std::find(allowed.begin(), allowed.end(), e) != allowed.end();
    };
    // Mode 2 maximises the number of matches, other modes the matched thickness. With layers 5 (1
    // thick) over 7 (4 thick) against 7 (3 thick) over 5 (1 thick), only one pair can hold without
    // crossing: by thickness 7 wins with 7 against 2, while by count both score 1 and the walk
    // back settles on 5.
    auto weight = [&](int i, int j) { return mode == 2 ? 1.0 : a.thickness[i] + b.thickness[j]; };
    // best[i][j] is the highest weight reachable with the top i layers of a and the top j of b;
    // row and column 0 stay 0 for an empty side.
    std::vector<std::vector<double>> best(na + 1, std::vector<double>(nb + 1, 0.0));
    for (int i = 1; i <= na; ++i)
        for (int j = 1; j <= nb; ++j) {
            double v = std::max(best[i - 1][j], best[i][j - 1]);
            if (matches(i - 1, j - 1)) v = std::max(v, best[i - 1][j - 1] + weight(i - 1, j - 1));
            best[i][j] = v;
        }
    std::vector<std::pair<int, int>> pairs;
    for (int i = na, j = nb; i > 0 && j > 0;) {
        // The exact comparison of doubles works because the sum repeats the one that filled the
        // table. Testing the match first makes the deepest of equally good pairs win: elements 1,
        // 2, 1 against a single 1 in mode 2 give the pair (3, 1).
        if (matches(i - 1, j - 1) && best[i][j] == best[i - 1][j - 1] + weight(i - 1, j - 1)) {
            pairs.push_back({i, j});
            --i, --j;
        } else if (best[i][j] == best[i - 1][j]) {
            --i;
        } else {
            --j;
        }
    }
    // The walk back finds pairs from the bottom up; joinColumns needs them top down.
    std::reverse(pairs.begin(), pairs.end());
    return pairs;
}

// The lines between two neighbouring columns.
void joinColumns(const Column& a, const Column& b, int mode, const std::vector<int>& allowed,
                 Output& out) {
    const int na = static_cast<int>(a.elements.size()), nb = static_cast<int>(b.elements.size());
    // Boundary k is the foot of layer k, and 0 is the collar. From the last layer on it is
    // bottomNode, so the lowest layer reaches down to the depth end when the column was extended.
    auto boundaryA = [&](int k) { return k < na ? a.firstOut + k : a.bottomNode; };
    auto boundaryB = [&](int k) { return k < nb ? b.firstOut + k : b.bottomNode; };
    std::vector<std::pair<int, int>> pairs = correlate(a, b, mode, allowed);
    pairs.insert(pairs.begin(), {0, 0});  // the ground
    pairs.push_back({na + 1, nb + 1});    // the section bottom
    const double middle = 0.5 * (a.station + b.station);
    // Each step handles the gap between two matched pairs, from the foot of the upper match to the
    // head of the lower one. For elements 1, 2, 3 against 1, 3 the list is (0,0), (1,1), (3,2),
    // (4,3): only the step from (1,1) to (3,2) leaves a layer over, the 2, and it needs a
    // pinch-out point.
    for (std::size_t g = 0; g + 1 < pairs.size(); ++g) {
        const auto [i, j] = pairs[g];
        const auto [i2, j2] = pairs[g + 1];
        const int uA = boundaryA(i), uB = boundaryB(j), dA = boundaryA(i2 - 1),
                  dB = boundaryB(j2 - 1);
        const bool runA = i2 - 1 > i, runB = j2 - 1 > j;
        if (!runA && !runB) {
            out.addEdge(uA, uB);  // a matched boundary, the ground or the bottom
            continue;
        }
        // The unmatched layers pinch out at P. P divides the middle
        // stretch between the gap's upper and lower line: on the ground or
        // the bottom when the gap touches it, which thus stays straight,
        // else halfway, the matched layers above and below bending to it.
        const bool top = g == 0, bottom = g + 2 == pairs.size();
        const double lambda = top ? 1.0 : (bottom ? 0.0 : 0.5);
        const double upper = 0.5 * (out.points[uA].y + out.points[uB].y);
        const double lower = 0.5 * (out.points[dA].y + out.points[dB].y);
        const int p = out.addPoint(middle, lower + lambda * (upper - lower), kTagPinchOut);
        // With no matched layer at all the deepest layer of one column runs
        // under the other's to the bottom line, which stays straight.
        const bool noMatch = top && bottom;
        // Every boundary of the gap runs to P, including its upper and lower line. With two layers
        // against one and no match, A's nodes 0 and 1 and both of B's go to P; A's node 2 is left
        // out and joined straight to B's foot below.
        for (int k = i; k <= i2 - 1; ++k)
            if (!(noMatch && runA && k == i2 - 1)) out.addEdge(boundaryA(k), p);
        for (int k = j; k <= j2 - 1; ++k)
            if (!(noMatch && !runA && k == j2 - 1)) out.addEdge(boundaryB(k), p);
        if (noMatch) out.addEdge(dA, dB);
    }
}

// Returns 0, or -1 when a listed borehole was not found and the section was built from the others.
// The point capacity also serves as the upper limit for the input counts and site indices.
int buildSection(const int* siteDescriptions, const double* sitePoints, const int* siteContents,
                 int siteCount, const int* boreholes, int boreholeCount, int mode,
                 const int* correlation, int correlationCount, int capacity, Output& out,
                 std::vector<Column>& columns, bool& skipped) {
    if (siteCount < 0 || siteCount > capacity || boreholeCount < 0 || boreholeCount > capacity ||
        correlationCount < 0 || correlationCount > capacity || mode < 2)
        return TQ_NATIVE_BAD_INPUT;
    std::vector<int> allowed(correlation, correlation + correlationCount);
    skipped = false;
    for (int k = 0; k < boreholeCount; ++k) {
        // The sign of a listed number only says whether the hole may be extended downwards; the
        // lookup uses the absolute value. The number 0 counts as not found.
        const int hole = std::abs(boreholes[k]);
        int entry = -1;
        for (int c = 0; c < siteCount && entry < 0 && hole != 0; ++c)
            if (siteContents[3 * c] == hole) entry = c;
        if (entry < 0) {
            skipped = true;
            continue;
        }
        const int first = siteContents[3 * entry + 1], last = siteContents[3 * entry + 2];
        if (first < 1 || last < first || last > capacity) return TQ_NATIVE_BAD_INPUT;
        Column col;
        col.hole = hole;
        col.extrapolate = boreholes[k] > 0;
        col.siteFirst = first - 1;
        col.nodes = last - first + 1;
        col.px = sitePoints[3 * (first - 1)];
        col.py = sitePoints[3 * (first - 1) + 1];
        for (int i = first - 1; i < last; ++i) {
            const int* d = siteDescriptions + 5 * i;
            // The element is the description value modulo 1000, so the value must lie in 0 to
            // 999999.
            if (d[0] != hole || d[2] < 0 || d[2] >= kElementBase * kElementBase)
                return TQ_NATIVE_BAD_INPUT;
            if (i > first - 1) {
                const double dz = sitePoints[3 * (i - 1) + 2] - sitePoints[3 * i + 2];
                // Written as a negation so that a NaN depth is rejected too. Positive thickness
                // also keeps each match weight above zero.
                if (!(dz > 0)) return TQ_NATIVE_BAD_INPUT;  // feet must go down
                // A layer takes its element from the node at its top, so the value at the lowest
                // node names no layer.
                col.elements.push_back(siteDescriptions[5 * (i - 1) + 2] % kElementBase);
                col.thickness.push_back(dz);
            }
        }
        if (!columns.empty()) {
            const Column& prev = columns.back();
            const double step = std::hypot(col.px - prev.px, col.py - prev.py);
            // The step is taken from the last column kept, skipped holes being passed over. Two
            // neighbours at one plan position, such as the same hole listed twice in a row, would
            // leave no width between them.
            if (step <= kTolerance) return TQ_NATIVE_DEGENERATE;
            col.station = prev.station + step;
        }
        columns.push_back(std::move(col));
    }
    if (columns.empty()) return TQ_NATIVE_BAD_INPUT;
    // Borehole nodes first, column after column.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Column& col = columns[c];
        // Writing all borehole nodes before any added point keeps each column's nodes consecutive
        // and lets description i belong to point i. The contents ranges depend on this.
        col.firstOut = static_cast<int>(out.points.size());
        for (int i = 0; i < col.nodes; ++i) {
            const int* d = siteDescriptions + 5 * (col.siteFirst + i);
            out.addPoint(col.station, sitePoints[3 * (col.siteFirst + i) + 2], kTagBorehole);
            const int row[5] = {col.hole, d[1], d[2], static_cast<int>(c) + 1,
                                col.extrapolate ? 1 : 0};
            out.descriptions.insert(out.descriptions.end(), row, row + 5);
        }
        col.bottomNode = col.firstOut + col.nodes - 1;
    }
    // The deepest foot is taken over all columns, including those that may not be extended
    // themselves.
    double deepest = out.points[columns[0].bottomNode].y;
    for (const Column& col : columns) deepest = std::min(deepest, out.points[col.bottomNode].y);
    for (Column& col : columns) {
        for (int i = 0; i + 1 < col.nodes; ++i) out.addEdge(col.firstOut + i, col.firstOut + i + 1);
        const int foot = col.bottomNode;
        // With feet at -10 and -14, the first hole gets an extra point at -14 below its foot if
        // its number was positive. This must precede joinColumns, which reads bottomNode as the
        // lowest boundary.
        if (col.extrapolate && out.points[foot].y > deepest + kTolerance) {
            col.bottomNode = out.addPoint(col.station, deepest, kTagDepthEnd);
            out.addEdge(foot, col.bottomNode);
        }
    }
    for (std::size_t c = 0; c + 1 < columns.size(); ++c)
        joinColumns(columns[c], columns[c + 1], mode, allowed, out);
    return skipped ? -1 : 0;
}

}  // namespace

// Fills the caller's arrays only after the whole section is built and found to fit. The counts are
// zeroed first and set last, so a positive code or an exception leaves them at 0.
extern "C" int TQ_IG_G3GG(int* siteDescriptions, double* sitePoints, int* siteContents,
                          int* siteContentsCount, int* boreholes, int* boreholeCount,
                          int* descriptions, double* points, int* descriptionCount, int* pointCount,
                          int* pointCapacity, int* contents, int* contentsCount,
                          int* contentsCapacity, int* edges, int* /*edgeWork*/, int* edgeCount,
                          int* edgeCapacity, int* mode, double* stations, int* pointTags,
                          int* /*work1*/, int* /*work2*/, int* correlationElements,
                          int* correlationCount) {
    try {
        *descriptionCount = 0;
        *pointCount = 0;
        *contentsCount = 0;
        *edgeCount = 0;
        Output out;
        std::vector<Column> columns;
        bool skipped = false;
        const int code =
            buildSection(siteDescriptions, sitePoints, siteContents, *siteContentsCount, boreholes,
                         *boreholeCount, *mode, correlationElements, *correlationCount,
                         *pointCapacity, out, columns, skipped);
        // The code -1 for skipped holes passes this test: the section is still written and -1
        // returned at the end.
        if (code > 0) return code;
        const int np = static_cast<int>(out.points.size());
        const int nd = static_cast<int>(out.descriptions.size() / 5);
        const int nc = static_cast<int>(columns.size());
        const int ne = static_cast<int>(out.edges.size());
        // Descriptions, stations and tags share the point capacity.
        if (np > *pointCapacity || nc > *contentsCapacity || nc > *pointCapacity ||
            ne > *edgeCapacity)
            return TQ_NATIVE_NO_ROOM;
        for (int i = 0; i < np; ++i) {
            points[2 * i] = out.points[i].x;
            points[2 * i + 1] = out.points[i].y;
            pointTags[i] = out.tags[i];
        }
        std::copy(out.descriptions.begin(), out.descriptions.end(), descriptions);
        for (int c = 0; c < nc; ++c) {
            const Column& col = columns[c];
            contents[3 * c] = col.hole;
            // First and last node of the column as 1-based point numbers; an added depth end is
            // not part of the range.
            contents[3 * c + 1] = col.firstOut + 1;
            contents[3 * c + 2] = col.firstOut + col.nodes;
            stations[2 * c] = col.station;
            stations[2 * c + 1] = out.points[col.firstOut].y;
        }
        for (int e = 0; e < ne; ++e) {
            edges[2 * e] = out.edges[e].first + 1;
            edges[2 * e + 1] = out.edges[e].second + 1;
        }
        *descriptionCount = nd;
        *pointCount = np;
        *contentsCount = nc;
        *edgeCount = ne;
        return code;
    } catch (...) {
        // Exceptions, such as a failed allocation, are turned into a code here so that none
        // crosses the C interface.
        return TQ_NATIVE_INTERNAL;
    }
}
