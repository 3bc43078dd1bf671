// The editing and query routines on a section made by the building routines:
// three boreholes, the middle one without element 2, so that layer pinches
// out on both sides of it. The check accepts what the builders make, the
// border walk finds the builders' top and bottom lines, the element lookup
// finds each border's element inside it, and a pinch-out node slides along
// its admissible path into a section the polygon builder still closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tqmathematicsnative/tqnativegeology.h"
#include "tqmathematicsnative/tqnativegeologyedit.h"

namespace {

// Counts items, not array elements: a description takes 5 ints, a point 2 doubles, a contents row
// or a border 3 ints, an edge 2 ints and a segment 4 doubles. The same number is handed to the
// routines as their capacity.
constexpr int kCap = 512;  // items per buffer

// Buffers and counts of one section. buildSection() fills the first group and the editing routines
// change it in place. The second group is derived from the first and goes stale with every edit,
// so polygons() must run again before a border, line or segment is read.
struct Built {
    std::vector<int> descriptions = std::vector<int>(5 * kCap, 0);
    std::vector<double> points = std::vector<double>(2 * kCap, 0.0);
    std::vector<int> contents = std::vector<int>(3 * kCap, 0);
    std::vector<int> edges = std::vector<int>(2 * kCap, 0);
    std::vector<int> tags = std::vector<int>(kCap, 0);
    int descriptionCount = 0, pointCount = 0, contentsCount = 0, edgeCount = 0;
    // Polygons.
    std::vector<int> ringList = std::vector<int>(kCap, 0);
    std::vector<int> borders = std::vector<int>(3 * kCap, 0);
    std::vector<int> top = std::vector<int>(kCap, 0), bottom = std::vector<int>(kCap, 0);
    std::vector<double> segments = std::vector<double>(4 * kCap, 0.0);
    std::vector<int> segmentTags = std::vector<int>(kCap, 0);
    int ringCount = 0, borderCount = 0, topCount = 0, bottomCount = 0, segmentCount = 0;

    // Derives the rings, borders, lines and segments from the points, columns and edges as they
    // are now. The tests accept zero or a negative code, so only a positive one fails them.
    int polygons() {
        int cap = kCap, profileCount = 0;
        std::vector<int> profile(kCap, 0);
        ringCount = borderCount = topCount = bottomCount = 0;
        return TQ_IG_L35Q(descriptions.data(), points.data(), contents.data(), &contentsCount,
                          edges.data(), &edgeCount, &cap, profile.data(), &profileCount, &cap,
                          ringList.data(), &ringCount, &cap, borders.data(), &borderCount, &cap,
                          top.data(), &topCount, &cap, bottom.data(), &bottomCount, &cap,
                          &segmentCount, segments.data(), segmentTags.data());
    }
    // The edge count goes in by address and can come back smaller, because the check drops
    // repeated edges and edges from a point to itself.
    int check() {
        return TQ_IG_R24(points.data(), &pointCount, contents.data(), &contentsCount, edges.data(),
                         &edgeCount);
    }
    // Point numbers start at 1: point 3 has its x in points[4] and its y in points[5].
    double x(int n) const { return points[2 * (n - 1)]; }
    double y(int n) const { return points[2 * (n - 1) + 1]; }
};

// Site of three boreholes and its section along them, in list order.
Built buildSection() {
    // borehole, reserved, element; thickness
    const int layerInts[] = {1, 0, 1, 1, 0, 2, 1, 0, 3, 2, 0, 1,
                             2, 0, 3, 3, 0, 1, 3, 0, 2, 3, 0, 3};
    // Thicknesses in the order of layerInts: 4, 3, 3, then 4, 5, then 3, 2, 4. With mouths at 10,
    // 9 and 9.5 the layer feet lie at 6, 3, 0 in borehole 1, at 5, 0 in borehole 2 and at 6.5,
    // 4.5, 0.5 in borehole 3.
    const double powers[] = {4, 3, 3, 4, 5, 3, 2, 4};
    const double mouths[] = {0, 0, 10, 10, 0, 9, 20, 0, 9.5};
    std::vector<int> li(3 * kCap, 0), holes(kCap, 0);
    std::vector<double> pw(kCap, 0.0), mo(3 * kCap, 0.0);
    std::copy(std::begin(layerInts), std::end(layerInts), li.begin());
    std::copy(std::begin(powers), std::end(powers), pw.begin());
    std::copy(std::begin(mouths), std::end(mouths), mo.begin());
    holes[0] = 1;
    holes[1] = 2;
    holes[2] = 3;
    int layerCount = 8, holeCount = 3, sitePoints = 0, siteContents = 0, siteEdges = 0, cap = kCap;
    std::vector<int> siteDescriptions(5 * kCap, 0), siteContentList(3 * kCap, 0),
        siteEdgeList(2 * kCap, 0);
    std::vector<double> sitePointList(3 * kCap, 0.0);
    // EXPECT and not ASSERT: the fatal macros return without a value, which a function returning
    // Built cannot do. A failure is recorded and the building goes on.
    EXPECT_EQ(TQ_IG_H1(li.data(), pw.data(), &layerCount, holes.data(), mo.data(), &holeCount,
                       siteDescriptions.data(), sitePointList.data(), &sitePoints, &cap,
                       siteContentList.data(), &siteContents, &cap, siteEdgeList.data(), &siteEdges,
                       &cap),
              0);
    Built b;
    std::vector<int> order = {1, 2, 3};
    order.resize(kCap, 0);
    int orderCount = 3, mode = 2, none = 0;
    std::vector<int> edgeWork(2 * kCap), work1(4 * kCap), work2(4 * kCap), elements(kCap);
    std::vector<double> stations(2 * kCap);
    // Takes the points, descriptions and column rows that TQ_IG_H1 has just made, so the two calls
    // must keep this order. The site's edges are not passed on; the section gets its own.
    EXPECT_EQ(TQ_IG_G3GG(siteDescriptions.data(), sitePointList.data(), siteContentList.data(),
                         &siteContents, order.data(), &orderCount, b.descriptions.data(),
                         b.points.data(), &b.descriptionCount, &b.pointCount, &cap,
                         b.contents.data(), &b.contentsCount, &cap, b.edges.data(), edgeWork.data(),
                         &b.edgeCount, &cap, &mode, stations.data(), b.tags.data(), work1.data(),
                         work2.data(), elements.data(), &none),
              0);
    return b;
}

// Returns the lowest numbered point with tag 2, or 0 when there is none. As 0 is no point number,
// callers must test it before they use x() or y().
int pinchOutNode(const Built& b) {
    for (int n = 1; n <= b.pointCount; ++n)
        if (b.tags[n - 1] == 2) return n;
    return 0;
}

}  // namespace

TEST(GeologyBuiltSection, TheCheckAcceptsWhatTheBuildersMake) {
    Built b = buildSection();
    ASSERT_GT(b.pointCount, 8);
    const int edges = b.edgeCount;
    EXPECT_EQ(b.check(), 0);
    EXPECT_EQ(b.edgeCount, edges);  // nothing to drop
    // Extended to both sides, it is still accepted.
    int cap = kCap, mode = 2;
    double left = 5, right = 5;
    // Points, columns, edges and their counts change in the same buffers, so the check that
    // follows sees the extended section.
    ASSERT_EQ(TQ_IG_H4(b.points.data(), &b.pointCount, &cap, b.contents.data(), &b.contentsCount,
                       b.edges.data(), &b.edgeCount, &cap, &left, &right, &mode),
              0);
    EXPECT_EQ(b.check(), 0);
}

TEST(GeologyBuiltSection, BorderWalkFindsTheBuildersTopAndBottomLines) {
    Built b = buildSection();
    // The top and bottom lines compared below are empty until polygons() has run.
    ASSERT_LE(b.polygons(), 0);
    std::vector<int> work(2 * kCap), upper(kCap), lower(kCap);
    int upCount = 0, lowCount = 0, cap = kCap;
    ASSERT_EQ(TQ_IG_H6(b.points.data(), b.edges.data(), &b.edgeCount, work.data(), upper.data(),
                       &upCount, &cap, lower.data(), &lowCount, &cap),
              0);
    EXPECT_EQ(std::vector<int>(upper.begin(), upper.begin() + upCount),
              std::vector<int>(b.top.begin(), b.top.begin() + b.topCount));
    EXPECT_EQ(std::vector<int>(lower.begin(), lower.begin() + lowCount),
              std::vector<int>(b.bottom.begin(), b.bottom.begin() + b.bottomCount));
}

TEST(GeologyBuiltSection, EachBordersElementLiesUnderItsSegment) {
    Built b = buildSection();
    ASSERT_LE(b.polygons(), 0);
    ASSERT_EQ(b.segmentCount, b.borderCount);
    for (int k = 0; k < b.borderCount; ++k) {
        // Segment k lies inside border k; its midpoint is inside the stratum.
        double x = (b.segments[4 * k] + b.segments[4 * k + 2]) / 2;
        double y = (b.segments[4 * k + 1] + b.segments[4 * k + 3]) / 2;
        std::vector<int> numbers(kCap), work(kCap);
        int count = 0, element = -7;
        ASSERT_EQ(TQ_IG_IG3(b.points.data(), b.ringList.data(), b.borders.data(), &b.borderCount,
                            &x, &y, numbers.data(), &count, work.data(), &element),
                  0);
        // A border is three ints: the element, then the first and last position of its ring in
        // ringList. The element is therefore at 3 * k, while the lookup reports borders by numbers
        // from 1.
        EXPECT_EQ(element, b.borders[3 * k]) << "border " << k + 1;
        ASSERT_GE(count, 1);
        EXPECT_EQ(numbers[0], k + 1);
    }
}

TEST(GeologyBuiltSection, EveryInnerLineSeparatesTwoStrata) {
    Built b = buildSection();
    ASSERT_LE(b.polygons(), 0);
    std::vector<int> description(kCap, 0);
    ASSERT_EQ(TQ_IG_L37(b.ringList.data(), b.borders.data(), &b.borderCount, b.edges.data(),
                        &b.edgeCount, description.data()),
              0);
    // True when edge k joins two neighbours on the line, in either direction, since an edge may be
    // stored against the line's direction. A line of fewer than two points gives false.
    auto onLine = [&](const std::vector<int>& line, int count, int k) {
        for (int i = 0; i + 1 < count; ++i) {
            const int a = line[i], c = line[i + 1];
            if ((a == b.edges[2 * k] && c == b.edges[2 * k + 1]) ||
                (c == b.edges[2 * k] && a == b.edges[2 * k + 1]))
                return true;
        }
        return false;
    };
    for (int k = 0; k < b.edgeCount; ++k) {
        const int v = description[k];
        // Tested apart from the division below, because -1 / 1000 is also 0 in integer arithmetic
        // and would pass for an edge with one stratum beside it.
        EXPECT_GE(v, 0) << "every edge lies on a border";
        const double x0 = b.x(b.edges[2 * k]), x1 = b.x(b.edges[2 * k + 1]);
        // Only the outside of the section (top, bottom, end columns) has a
        // single stratum beside it.
        const bool outside = onLine(b.top, b.topCount, k) || onLine(b.bottom, b.bottomCount, k) ||
                             (x0 == x1 && (x0 == 0 || x0 == 20));
        // Two strata fill both parts of the code, as in 1002, where 1002 / 1000 is 1; a lone
        // element such as 3 gives 0. The column at x = 10 is vertical too but has strata on both
        // sides, so only x = 0 and x = 20 count as outside.
        EXPECT_EQ(v / 1000 == 0, outside) << "edge " << k + 1 << " " << v;
    }
}

TEST(GeologyBuiltSection, APinchOutNodeSlidesAlongItsPath) {
    Built b = buildSection();
    ASSERT_LE(b.polygons(), 0);
    const int node = pinchOutNode(b);
    ASSERT_GT(node, 0);
    std::vector<int> description(kCap, 0);
    ASSERT_EQ(TQ_IG_L37(b.ringList.data(), b.borders.data(), &b.borderCount, b.edges.data(),
                        &b.edgeCount, description.data()),
              0);
    std::vector<int> path(kCap), tags(kCap);
    int pathCount = 0, tagCount = 0, cap = kCap, mode = 1;
    double px = b.x(node), py = b.y(node), factor = 1.0;
    ASSERT_EQ(TQ_IG_R19(b.points.data(), &b.pointCount, b.contents.data(), &b.contentsCount,
                        b.edges.data(), description.data(), &b.edgeCount, &px, &py, &factor,
                        path.data(), &pathCount, &cap, tags.data(), &tagCount, &cap, &mode),
              0);
    ASSERT_GE(pathCount, 3);
    ASSERT_EQ(tagCount, pathCount - 1);
    // The path holds the node to be moved as its negative number, which marks where the layer line
    // ends and the merged line begins.
    const int at =
        static_cast<int>(std::find(path.begin(), path.begin() + pathCount, -node) - path.begin());
    ASSERT_LT(at, pathCount);
    // Slide a third of the way along the merged line's first stretch.
    const int next = path[at + 1];
    // The same third in x and y keeps the target on the straight stretch to the next path point; a
    // point off the path would be refused. Stopping short of that next point leaves the edges
    // joined as they are.
    double sx = b.x(node) + (b.x(next) - b.x(node)) / 3;
    double sy = b.y(node) + (b.y(next) - b.y(node)) / 3;
    ASSERT_EQ(TQ_IG_R18(b.points.data(), &b.pointCount, &cap, b.contents.data(), &b.contentsCount,
                        b.edges.data(), &b.edgeCount, &cap, path.data(), &pathCount, tags.data(),
                        &tagCount, &sx, &sy),
              0);
    EXPECT_DOUBLE_EQ(b.x(node), sx);
    EXPECT_EQ(b.check(), 0);
    EXPECT_LE(b.polygons(), 0);  // the strata still close
}

TEST(GeologyBuiltSection, InsertAndDeleteAFragmentKeepTheSectionClosed) {
    Built b = buildSection();
    ASSERT_LE(b.polygons(), 0);
    const int borders = b.borderCount;
    // A vertical line from the ground down to the first layer boundary, half
    // way between the first two boreholes.
    std::vector<double> xs;
    double topY = 0, lowY = 0;
    for (int k = 0; k < b.edgeCount; ++k) {
        const int a = b.edges[2 * k], c = b.edges[2 * k + 1];
        // Collects the heights at which edges pass x = 5. Vertical edges are left out, as t would
        // divide by zero. An edge from (0, 10) to (10, 9) gives t = 0.5 and the height 9.5.
        if (std::min(b.x(a), b.x(c)) <= 5 && std::max(b.x(a), b.x(c)) >= 5 && b.x(a) != b.x(c)) {
            const double t = (5 - b.x(a)) / (b.x(c) - b.x(a));
            xs.push_back(b.y(a) + t * (b.y(c) - b.y(a)));
        }
    }
    std::sort(xs.begin(), xs.end());
    // With fewer than two heights the unsigned index xs.size() - 2 would wrap round. Sorted
    // upwards, the last height is the ground and the one before it the first boundary.
    ASSERT_GE(xs.size(), 2u);
    topY = xs[xs.size() - 1];
    lowY = xs[xs.size() - 2];
    int cap = kCap;
    double ax = 5, ay = topY, bx = 5, by = lowY;
    // Both ends lie on existing lines, as the insertion demands; it makes them points of the
    // section and splits the lines there.
    ASSERT_EQ(TQ_IG_R21(b.points.data(), &b.pointCount, &cap, b.contents.data(), &b.contentsCount,
                        &ax, &ay, &bx, &by, b.edges.data(), &b.edgeCount, &cap),
              0);
    EXPECT_EQ(b.check(), 0);
    ASSERT_LE(b.polygons(), 0);
    EXPECT_EQ(b.borderCount, borders + 1);  // the top stratum is cut in two
    double px = 5, py = (topY + lowY) / 2;
    ASSERT_EQ(TQ_IG_R22(b.points.data(), &b.pointCount, b.contents.data(), &b.contentsCount, &px,
                        &py, b.edges.data(), &b.edgeCount),
              0);
    EXPECT_EQ(b.check(), 0);
    ASSERT_LE(b.polygons(), 0);
    // The two halves are one stratum again. Borders are compared, not points or edges, so points
    // left behind on the split lines would not matter.
    EXPECT_EQ(b.borderCount, borders);
}
