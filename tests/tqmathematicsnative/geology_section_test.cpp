// Section routines on real sites: correlation with pinching-out, the ground
// profile, the extension, the column drawing and the strata polygons, each
// checked by the geometry it must keep (closed rings, coverage without
// overlap, pinch-out points between the boreholes).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "geology_section_support.h"

using namespace geosection;

namespace {

// Elements: 1 topsoil, 2 sand, 3 clay, 4 gravel.
std::vector<Borehole> twoHoles() {
    return {{0, 0, 100, {{1, 1.0}, {2, 3.0}, {3, 2.0}}},
            {30, 40, 98, {{1, 0.5}, {2, 4.0}, {3, 2.5}}}};
}

// Sand (2) is missing in the third borehole and clay (3) in the fifth.
std::vector<Borehole> fiveHoles() {
    return {{0, 0, 100, {{1, 1.0}, {2, 3.0}, {3, 2.0}, {4, 4.0}}},
            {20, 0, 101, {{1, 1.2}, {2, 2.5}, {3, 1.5}, {4, 5.0}}},
            {45, 0, 99, {{1, 0.8}, {3, 3.0}, {4, 4.0}}},
            {70, 0, 98.5, {{1, 1.0}, {2, 2.0}, {3, 2.0}, {4, 3.0}}},
            {90, 0, 99.5, {{1, 1.0}, {2, 2.2}, {4, 3.5}}}};
}

// Every fact the polygon builder must give on a section: closed
// counter-clockwise rings of at least three points, areas summing to the
// region between the top and bottom lines, and each sample point of that
// region inside exactly one ring.
void expectValidPolygons(const Section& s, const Polygons& p) {
    ASSERT_LE(p.code, 0);
    ASSERT_GT(p.count(), 0);
    double sum = 0;
    for (int k = 0; k < p.count(); ++k) {
        const int first = p.borders[3 * k + 1], last = p.borders[3 * k + 2];
        ASSERT_GE(last - first + 1, 4) << k;
        EXPECT_EQ(p.flat[first - 1], p.flat[last - 1]) << "border " << k << " not closed";
        if (k > 0) {
            EXPECT_EQ(first, p.borders[3 * (k - 1) + 2] + 1);
        }
    }
    const auto rs = rings(s.points, p.flat, p.borders);
    for (const auto& r : rs) {
        EXPECT_GT(ringArea(r), 0);
        sum += ringArea(r);
    }
    const std::vector<P2> outer = between(s.points, p.first, p.second);
    EXPECT_NEAR(sum, ringArea(outer), 1e-9 * std::fabs(ringArea(outer)));
    const Coverage c = sample(rs, outer);
    EXPECT_GT(c.samples, 100);
    EXPECT_EQ(c.uncovered, 0);
    EXPECT_EQ(c.overlapped, 0);
    EXPECT_EQ(c.stray, 0);
    // The lines run left to right from the section's left end to its right.
    EXPECT_EQ(s.x(p.first.front()), s.x(p.second.front()));
    EXPECT_EQ(s.x(p.first.back()), s.x(p.second.back()));
    for (std::size_t k = 0; k + 1 < p.first.size(); ++k)
        EXPECT_TRUE(s.hasEdge(p.first[k], p.first[k + 1]));
}

// The element of the ring that holds a point (0 for none).
int elementAt(const Section& s, const Polygons& p, P2 at) {
    const auto rs = rings(s.points, p.flat, p.borders);
    for (std::size_t k = 0; k < rs.size(); ++k)
        if (inside(rs[k], at, 1e-9) == 1) return p.borders[3 * k];
    return 0;
}

}  // namespace

TEST(GeologySection, TwoBoreholesCorrelateLayerByLayer) {
    Site site = makeSite(twoHoles());
    Section s;
    // Depth extrapolation off: no node below the shallower foot.
    ASSERT_EQ(buildSection(site, {-1, -2}, s), 0);
    // Borehole nodes only: 4 + 4, all described, columns at stations 0 and 50.
    EXPECT_EQ(s.pointCount, 8);
    EXPECT_EQ(s.descriptionCount, 8);
    ASSERT_EQ(s.contentsCount, 2);
    const int contents[] = {1, 1, 4, 2, 5, 8};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.contents[i], contents[i]);
    EXPECT_DOUBLE_EQ(s.stations[2], 50.0);
    EXPECT_DOUBLE_EQ(s.stations[3], 98.0);
    EXPECT_DOUBLE_EQ(s.x(5), 50.0);
    EXPECT_DOUBLE_EQ(s.y(8), 98.0 - 7.0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.tags[i], 1);
    // Column number and depth extrapolation in the descriptions.
    EXPECT_EQ(s.descriptions[5 * 5 + 3], 2);
    EXPECT_EQ(s.descriptions[5 * 5 + 4], 0);
    // 3 + 3 column edges and one line per boundary.
    EXPECT_EQ(s.edgeCount, 10);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(s.hasEdge(k, k + 4)) << k;
    Polygons p = polygons(s);
    expectValidPolygons(s, p);
    EXPECT_EQ(p.count(), 3);
    EXPECT_EQ(elementAt(s, p, {25, 98.5}), 1);
    EXPECT_EQ(elementAt(s, p, {25, 96}), 2);
    EXPECT_EQ(elementAt(s, p, {25, 93}), 3);
}

TEST(GeologySection, AMissingLayerPinchesOutBetweenTheBoreholes) {
    Site site = makeSite(fiveHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2, 3, 4, 5}, s), 0);
    ASSERT_EQ(s.contentsCount, 5);
    // Columns 2 and 3: sand (layer 2 of column 2, nodes 7 and 8) has no
    // match; its top and bottom run to one point halfway between.
    const int top = s.contents[3 * 1 + 1] + 1, foot = top + 1;
    const double middle = 0.5 * (s.stations[2] + s.stations[4]);
    int pinch = 0;
    for (int n = s.descriptionCount + 1; n <= s.pointCount; ++n)
        if (s.hasEdge(top, n) && s.hasEdge(foot, n)) pinch = n;
    ASSERT_NE(pinch, 0);
    EXPECT_EQ(s.tags[pinch - 1], 2);
    EXPECT_DOUBLE_EQ(s.x(pinch), middle);
    EXPECT_LT(s.y(pinch), s.y(top));
    EXPECT_GT(s.y(pinch), s.y(foot + 1));
    Polygons p = polygons(s);
    expectValidPolygons(s, p);
    // The sand wedge lies between column 2 and the pinch-out point.
    const double wedgeX = 0.75 * s.stations[2] + 0.25 * middle;
    const double wedgeY = 0.5 * (s.y(top) + s.y(foot));
    EXPECT_EQ(elementAt(s, p, {wedgeX, wedgeY}), 2);
    // No sand at the third borehole: just below its topsoil lies clay.
    const int third = s.contents[3 * 2 + 1];
    EXPECT_EQ(elementAt(s, p, {s.stations[4] - 1e-3, s.y(third + 1) - 0.1}), 3);
}

TEST(GeologySection, CorrelationModesAndElements) {
    // Column A: 2 (thin), 3 (thick); column B: 3 (thick), 2 (thin). Only
    // one can match: by count the first found, by thickness the clay.
    std::vector<Borehole> holes{{0, 0, 100, {{2, 0.5}, {3, 5.0}}},
                                {10, 0, 100, {{3, 5.0}, {2, 0.5}}}};
    Site site = makeSite(holes);
    Section byThickness;
    ASSERT_EQ(buildSection(site, {1, 2}, byThickness, 3), 0);
    Section byCount, onlySand;
    ASSERT_EQ(buildSection(site, {1, 2}, byCount, 2), 0);
    ASSERT_EQ(buildSection(site, {1, 2}, onlySand, 3, {2}), 0);
    for (Section* s : {&byThickness, &byCount, &onlySand}) expectValidPolygons(*s, polygons(*s));
    // Clay matched: the sand of A pinches out at the ground halfway, so
    // clay lies under the middle; sand matched: sand lies there.
    EXPECT_EQ(elementAt(byThickness, polygons(byThickness), {5, 98}), 3);
    EXPECT_EQ(elementAt(onlySand, polygons(onlySand), {5, 98}), 2);
    // By count both choices tie; either is one matched layer.
    const int middle = elementAt(byCount, polygons(byCount), {5, 98});
    EXPECT_TRUE(middle == 2 || middle == 3);
    Section none;
    ASSERT_EQ(buildSection(site, {1, 2}, none, 3, {4}), 0);  // nothing may match
    expectValidPolygons(none, polygons(none));
}

TEST(GeologySection, DepthExtrapolationCarriesTheLastLayerDown) {
    Site site = makeSite(twoHoles());
    Section on, off;
    ASSERT_EQ(buildSection(site, {1, 2}, on), 0);
    ASSERT_EQ(buildSection(site, {-1, 2}, off), 0);
    // Borehole 1 ends at 94, borehole 2 at 91: with extrapolation on, a free
    // node below the first foot at 91.
    ASSERT_EQ(on.pointCount, 9);
    EXPECT_EQ(on.tags[8], 3);
    EXPECT_DOUBLE_EQ(on.x(9), 0.0);
    EXPECT_DOUBLE_EQ(on.y(9), 91.0);
    EXPECT_TRUE(on.hasEdge(4, 9));
    EXPECT_TRUE(on.hasEdge(9, 8));
    EXPECT_EQ(off.pointCount, 8);
    EXPECT_EQ(off.descriptions[4], 0);  // switch recorded in the description
    Polygons p = polygons(on);
    expectValidPolygons(on, p);
    EXPECT_EQ(elementAt(on, p, {1.0, 92.0}), 3);  // clay goes on below the foot
}

TEST(GeologySection, BoreholesSharingNoLayerStillCoverTheSection) {
    std::vector<Borehole> holes{{0, 0, 100, {{1, 2.0}, {2, 3.0}}},
                                {10, 0, 100, {{3, 1.0}, {4, 4.0}}}};
    Site site = makeSite(holes);
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2}, s), 0);
    Polygons p = polygons(s);
    expectValidPolygons(s, p);
    EXPECT_EQ(p.code, 0);  // every ring got an element from a column
}

TEST(GeologySection, RefusalsAndSkippedBoreholes) {
    Site site = makeSite(twoHoles());
    Section s;
    EXPECT_EQ(buildSection(site, {1, 2}, s, 1), TQ_NATIVE_BAD_INPUT);  // mode below 2
    EXPECT_EQ(s.pointCount, 0);
    EXPECT_EQ(buildSection(site, {7, 9}, s), TQ_NATIVE_BAD_INPUT);   // none in the site
    EXPECT_EQ(buildSection(site, {1, 1}, s), TQ_NATIVE_DEGENERATE);  // same position
    // A borehole the site does not know is skipped, with a complete answer.
    EXPECT_EQ(buildSection(site, {1, 5, 2}, s), -1);
    EXPECT_EQ(s.contentsCount, 2);
    // A run that names another borehole's points.
    Site broken = site;
    broken.contents[3 * 1 + 1] = 2;
    EXPECT_EQ(buildSection(broken, {1, 2}, s), TQ_NATIVE_BAD_INPUT);
    Section small(8);  // the site fits, the node below the shallow foot does not
    EXPECT_EQ(buildSection(site, {1, 2}, small), TQ_NATIVE_NO_ROOM);
    EXPECT_EQ(small.pointCount, 0);
}

TEST(GeologySection, ProfileMovesColumnsAndBecomesTheGround) {
    Site site = makeSite(fiveHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2, 3, 4, 5}, s), 0);
    // Section line stations 5, 30, 55, 80, 100; collars 0.5 m lower.
    std::vector<double> holes;
    const double stations[] = {5, 30, 55, 80, 100};
    for (int c = 0; c < 5; ++c) {
        const int collar = s.contents[3 * c + 1];
        holes.insert(holes.end(), {stations[c], s.y(collar) - 0.5});
    }
    // A ground with a gentle rise between the first two boreholes.
    std::vector<double> profile{0, 99.5, 17.5, 101.5, 42, 100.3, 67, 98.8, 90, 98.4, 105, 99};
    const int descriptionNodes = s.descriptionCount;
    std::vector<double> before(s.points.begin(), s.points.begin() + 2 * descriptionNodes);
    std::vector<int> list;
    ASSERT_EQ(recalculate(s, holes, profile, 1.0, list), 0);
    for (int c = 0; c < 5; ++c) {
        const int first = s.contents[3 * c + 1], last = s.contents[3 * c + 2];
        for (int n = first; n <= last; ++n) {
            EXPECT_DOUBLE_EQ(s.x(n), stations[c]);
            EXPECT_NEAR(s.y(n), before[2 * (n - 1) + 1] - 0.5, 1e-12);  // thickness kept
        }
    }
    // The ground runs through every collar and the profile vertices between.
    ASSERT_GE(list.size(), 9u);
    EXPECT_EQ(list.front(), s.contents[1]);
    EXPECT_EQ(list.back(), s.contents[3 * 4 + 1]);
    bool sawRise = false;
    for (int n : list)
        sawRise |= std::fabs(s.x(n) - 17.5) < 1e-9 && std::fabs(s.y(n) - 101.5) < 1e-9;
    EXPECT_TRUE(sawRise);
    Polygons p = polygons(s, list);
    expectValidPolygons(s, p);
    EXPECT_EQ(p.first, list);
    // The topsoil thickens under the rise.
    EXPECT_EQ(elementAt(s, p, {17.5, 101.0}), 1);
}

TEST(GeologySection, AValleyCutsTheLayersItCrosses) {
    Site site = makeSite(twoHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2}, s), 0);
    std::vector<double> holes{0, 100, 50, 98};
    // A valley 5 m deep at station 25: the ground there lies in the sand.
    std::vector<double> profile{25, 94.0};
    std::vector<int> list;
    ASSERT_EQ(recalculate(s, holes, profile, 1.0, list), 0);
    Polygons p = polygons(s, list);
    expectValidPolygons(s, p);
    // The sand's bottom runs at 94.75 there: the valley floor lies in the
    // clay, nothing is left above it, and the sand survives on both sides.
    EXPECT_EQ(elementAt(s, p, {25, 93.9}), 3);
    EXPECT_EQ(elementAt(s, p, {25, 94.5}), 0);
    EXPECT_EQ(elementAt(s, p, {10, 96.5}), 2);
    EXPECT_EQ(elementAt(s, p, {40, 96}), 2);
    EXPECT_EQ(elementAt(s, p, {1, 99.5}), 1);
    // Half the factor: the valley floor halfway between collar line and profile.
    Section half;
    ASSERT_EQ(buildSection(site, {1, 2}, half), 0);
    ASSERT_EQ(recalculate(half, holes, profile, 0.5, list), 0);
    double floor = 1e9;
    for (int n : list) floor = std::min(floor, half.y(n));
    EXPECT_NEAR(floor, 0.5 * (99.0 + 94.0), 1e-9);
    // A profile down to the section bottom is refused; stations must increase.
    Section deep;
    ASSERT_EQ(buildSection(site, {1, 2}, deep), 0);
    EXPECT_EQ(recalculate(deep, holes, {25, 80.0}, 1.0, list), TQ_NATIVE_FAILED);
    EXPECT_EQ(recalculate(deep, {50, 100, 0, 98}, profile, 1.0, list), TQ_NATIVE_BAD_INPUT);
    EXPECT_EQ(recalculate(deep, holes, profile, 1.5, list), TQ_NATIVE_BAD_INPUT);
}

TEST(GeologySection, ExtensionIsRebuiltNotStacked) {
    Site site = makeSite(fiveHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2, 3, 4, 5}, s), 0);
    const int plain = s.pointCount;
    ASSERT_EQ(extrapolate(s, 10, 5, 2), 0);
    double minX = 1e9, maxX = -1e9;
    for (int n = 1; n <= s.pointCount; ++n)
        minX = std::min(minX, s.x(n)), maxX = std::max(maxX, s.x(n));
    EXPECT_DOUBLE_EQ(minX, -10.0);
    EXPECT_DOUBLE_EQ(maxX, s.stations[8] + 5.0);
    // Level lines in mode 2: each new node at its column node's elevation.
    Polygons p = polygons(s);
    expectValidPolygons(s, p);
    EXPECT_EQ(elementAt(s, p, {-9.0, 99.5}), 1);
    EXPECT_EQ(elementAt(s, p, {-9.0, 97.0}), 2);
    const int extended = s.pointCount;
    ASSERT_EQ(extrapolate(s, 10, 5, 2), 0);  // again: same section
    EXPECT_EQ(s.pointCount, extended);
    ASSERT_EQ(extrapolate(s, 0, 0, 2), 0);  // widths 0 take it away
    EXPECT_EQ(s.pointCount, plain);
    // Mode 1: the lines follow the ground's slope.
    ASSERT_EQ(extrapolate(s, 10, 0, 1), 0);
    const double slope = (s.y(s.contents[4]) - s.y(1)) / s.stations[2];
    double collarOut = 0;
    for (int n = plain + 1; n <= s.pointCount; ++n)
        if (s.x(n) == -10.0) collarOut = std::max(collarOut, s.y(n));
    EXPECT_NEAR(collarOut, s.y(1) - 10.0 * slope, 1e-9);
    expectValidPolygons(s, polygons(s));
    EXPECT_EQ(extrapolate(s, -1, 0, 2), TQ_NATIVE_BAD_INPUT);
    EXPECT_EQ(extrapolate(s, 1, 0, 3), TQ_NATIVE_BAD_INPUT);
}

TEST(GeologySection, SegmentsNameBordersWithoutColumns) {
    Site site = makeSite(twoHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2}, s), 0);
    Polygons p = polygons(s);
    ASSERT_EQ(p.count(), 3);
    // One segment per border, inside it, carrying its element.
    const auto rs = rings(s.points, p.flat, p.borders);
    ASSERT_EQ(p.segmentTags.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.segmentTags[k], p.borders[3 * k]);
        const P2 mid{0.5 * (p.segments[4 * k] + p.segments[4 * k + 2]),
                     0.5 * (p.segments[4 * k + 1] + p.segments[4 * k + 3])};
        EXPECT_EQ(inside(rs[k], mid, 1e-9), 1);
        EXPECT_EQ(p.segments[4 * k + 1], p.segments[4 * k + 3]);
    }
    // A lens cut out of the sand (no column edge on it) takes the element
    // of a segment inside it; without one it has none (-1).
    const int base = s.pointCount;
    const double lens[4][2] = {{20, 95.5}, {30, 95.5}, {30, 96.5}, {20, 96.5}};
    for (auto& q : lens) {
        s.points[2 * s.pointCount] = q[0];
        s.points[2 * s.pointCount + 1] = q[1];
        ++s.pointCount;
    }
    // Joined to the sand's top by one line so that the network stays connected.
    const int joins[5][2] = {{base + 1, base + 2},
                             {base + 2, base + 3},
                             {base + 3, base + 4},
                             {base + 4, base + 1},
                             {base + 4, 2}};
    for (auto& j : joins) {
        s.edges[2 * s.edgeCount] = j[0];
        s.edges[2 * s.edgeCount + 1] = j[1];
        ++s.edgeCount;
    }
    Polygons unnamed = polygons(s);
    EXPECT_EQ(unnamed.code, -1);
    expectValidPolygons(s, unnamed);
    EXPECT_EQ(elementAt(s, unnamed, {25, 96}), 0);
    Polygons named = polygons(s, {}, {24, 96, 26, 96}, {4});
    EXPECT_EQ(named.code, 0);
    EXPECT_EQ(elementAt(s, named, {25, 96}), 4);
    EXPECT_EQ(elementAt(s, named, {25, 97}), 2);  // the sand around it
}

TEST(GeologySection, BadNetworksAreRefusedWithoutAnswer) {
    Site site = makeSite(twoHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2}, s), 0);
    Section crossing = s;
    // A line from the first collar to the second foot crosses the others.
    crossing.edges[2 * crossing.edgeCount] = 1;
    crossing.edges[2 * crossing.edgeCount + 1] = 8;
    ++crossing.edgeCount;
    Polygons p = polygons(crossing);
    EXPECT_EQ(p.code, TQ_NATIVE_FAILED);
    EXPECT_EQ(p.count(), 0);
    Section outOfRange = s;
    outOfRange.edges[0] = 500;
    EXPECT_EQ(polygons(outOfRange).code, TQ_NATIVE_DEGENERATE);
}

TEST(GeologySection, ColumnsOpenStripsInTheSection) {
    Site site = makeSite(twoHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {-1, -2}, s), 0);
    const int cap = s.cap;
    std::vector<double> out(2 * cap);
    std::vector<int> tags(cap), edges(2 * cap);
    int count = 0, edgeCount = 0, pc = cap, ec = cap;
    double a = 2.0, b = 2.0, c = 10.0;
    ASSERT_EQ(TQ_IG_H5(s.descriptions.data(), s.points.data(), s.contents.data(), &s.contentsCount,
                       s.edges.data(), &s.edgeCount, &a, &b, &c, out.data(), tags.data(), &count,
                       &pc, edges.data(), &edgeCount, &ec),
              0);
    // Each of the 8 column nodes gives two strip nodes, at station*2 -+ 1.
    ASSERT_EQ(count, 16);
    for (int i = 0; i < 16; ++i) {
        const int source = tags[i];
        const double expectedX = s.x(source) * b + (i % 2 == 0 ? -1.0 : 1.0);
        EXPECT_DOUBLE_EQ(out[2 * i], expectedX);
        EXPECT_DOUBLE_EQ(out[2 * i + 1], s.y(source) * c);
    }
    // Two strip sides per column edge (3 per column), 8 contact lines, 4
    // section lines.
    EXPECT_EQ(edgeCount, 2 * 6 + 8 + 4);
    // A strip wider than the gap to a free node is refused.
    Section pinched;
    Site five = makeSite(fiveHoles());
    ASSERT_EQ(buildSection(five, {1, 2, 3, 4, 5}, pinched), 0);
    a = 30.0, b = 1.0, c = 1.0;
    EXPECT_EQ(TQ_IG_H5(pinched.descriptions.data(), pinched.points.data(), pinched.contents.data(),
                       &pinched.contentsCount, pinched.edges.data(), &pinched.edgeCount, &a, &b, &c,
                       out.data(), tags.data(), &count, &pc, edges.data(), &edgeCount, &ec),
              TQ_NATIVE_FAILED);
    b = 0.0;
    EXPECT_EQ(TQ_IG_H5(s.descriptions.data(), s.points.data(), s.contents.data(), &s.contentsCount,
                       s.edges.data(), &s.edgeCount, &a, &b, &c, out.data(), tags.data(), &count,
                       &pc, edges.data(), &edgeCount, &ec),
              TQ_NATIVE_BAD_INPUT);
}

TEST(GeologySection, LayoutModeAndCorrection) {
    Site site = makeSite(fiveHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2, 3, 4, 5}, s), 0);
    Polygons reference = polygons(s);
    ASSERT_EQ(reference.code, 0);
    // Layout: the section mirrored and scaled; tags are the element codes.
    const int cap = s.cap;
    std::vector<int> tags(cap, 0);
    std::vector<double> layoutPts(2 * cap);
    for (int i = 0; i < s.pointCount; ++i) {
        if (i < s.descriptionCount) tags[i] = s.descriptions[5 * i + 2];
        layoutPts[2 * i] = -2.0 * s.points[2 * i];
        layoutPts[2 * i + 1] = 3.0 * s.points[2 * i + 1];
    }
    std::vector<int> flat(cap), borders(3 * cap), work(3 * cap);
    int np = s.pointCount, fc = 0, bc = 0, n1 = cap, n2 = cap, n3 = cap, n4 = cap, n5 = cap;
    ASSERT_EQ(TQ_IG_L36(tags.data(), s.points.data(), layoutPts.data(), &np, s.edges.data(),
                        &s.edgeCount, flat.data(), &fc, &n1, borders.data(), &bc, &n2, work.data(),
                        &n3, work.data(), &n4, work.data(), &n5),
              0);
    EXPECT_EQ(bc, reference.count());
    std::map<int, int> perElement, referencePerElement;
    for (int k = 0; k < bc; ++k) ++perElement[borders[3 * k]];
    for (int k = 0; k < reference.count(); ++k) ++referencePerElement[reference.borders[3 * k]];
    EXPECT_EQ(perElement, referencePerElement);
    flat.resize(fc);
    borders.resize(3 * bc);
    for (const auto& r : rings(layoutPts, flat, borders)) EXPECT_GT(ringArea(r), 0);

    // Correction: a wrong content is mended from the columns, a ring that is
    // not closed is dropped, the count falls.
    std::vector<int> fixed = reference.borders;
    fixed[0] = 99;
    std::vector<int> flatRing = reference.flat;
    const int last = fixed[5];
    flatRing[last - 1] = flatRing[last - 2];  // second ring no longer closed
    std::vector<double> marks;
    for (int k = 0; k < reference.count(); ++k)
        marks.insert(marks.end(),
                     {0.5 * (reference.segments[4 * k] + reference.segments[4 * k + 2]),
                      reference.segments[4 * k + 1]});
    int count = reference.count();
    ASSERT_EQ(TQ_IG_L38(s.descriptions.data(), s.points.data(), s.contents.data(), &s.contentsCount,
                        marks.data(), flatRing.data(), fixed.data(), &count),
              0);
    EXPECT_EQ(count, reference.count() - 1);
    EXPECT_EQ(fixed[0], reference.borders[0]);
    EXPECT_EQ(fixed[3], reference.borders[6]);  // the third entry moved up
}

TEST(GeologySection, RandomSitesGiveValidStrataThroughEveryStep) {
    // Sites of 2 to 6 boreholes with 1 to 6 layers of 5 elements in random
    // order and thickness; random switches, modes, profiles and widths.
    std::mt19937 random(20261213);
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    int adapted = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::vector<Borehole> holes;
        const int count = pick(2, 6);
        double x = 0;
        for (int h = 0; h < count; ++h) {
            Borehole b{x, uniform(-5, 5), uniform(95, 105), {}};
            x += uniform(5, 40);
            const int layers = pick(1, 6);
            for (int l = 0; l < layers; ++l) b.layers.push_back({pick(1, 5), uniform(0.2, 4.0)});
            holes.push_back(b);
        }
        Site site = makeSite(holes);
        std::vector<int> list;
        for (int h = 1; h <= count; ++h) list.push_back(pick(0, 1) ? h : -h);
        Section s;
        ASSERT_EQ(buildSection(site, list, s, pick(2, 3)), 0);
        expectValidPolygons(s, polygons(s));
        // The section line: stations stretched, collars moved; a profile with
        // a vertex in each interval, now and then deep enough to cut layers.
        std::vector<double> points, profile;
        double station = uniform(-3, 3);
        for (int c = 0; c < s.contentsCount; ++c) {
            if (c > 0) station += (s.stations[2 * c] - s.stations[2 * (c - 1)]) * uniform(0.8, 1.2);
            points.insert(points.end(), {station, s.stations[2 * c + 1] + uniform(-0.5, 0.5)});
        }
        for (int c = 0; c + 1 < s.contentsCount; ++c) {
            const double t = uniform(0.2, 0.8);
            const double px = points[2 * c] + t * (points[2 * c + 2] - points[2 * c]);
            const double py = points[2 * c + 1] + t * (points[2 * c + 3] - points[2 * c + 1]);
            profile.insert(profile.end(), {px, py + uniform(-3.0, 1.0)});
        }
        std::vector<int> top;
        const int code = recalculate(s, points, profile, uniform(0, 1), top);
        if (code == TQ_NATIVE_FAILED) continue;  // a profile down to the section bottom
        ASSERT_EQ(code, 0);
        ++adapted;
        Polygons p = polygons(s, top);
        expectValidPolygons(s, p);
        EXPECT_EQ(p.first, top);
        ASSERT_EQ(extrapolate(s, uniform(0, 10), uniform(0, 10), pick(1, 2)), 0);
        p = polygons(s, top, p.segments, p.segmentTags);
        expectValidPolygons(s, p);
    }
    EXPECT_GT(adapted, 40);
}

TEST(GeologySection, AnalysisAgainOnTheExtendedSectionGivesTheSameSection) {
    // The short analysis: the present points go through the profile and the
    // style's extension once more.
    Site site = makeSite(fiveHoles());
    Section s;
    ASSERT_EQ(buildSection(site, {1, 2, 3, 4, 5}, s), 0);
    std::vector<double> holes;
    for (int c = 0; c < 5; ++c)
        holes.insert(holes.end(), {s.stations[2 * c] + 2.0, s.stations[2 * c + 1]});
    const std::vector<double> profile{10, 99.0, 33, 99.5, 57, 97.0, 80, 99.0};
    std::vector<int> first, second;
    ASSERT_EQ(recalculate(s, holes, profile, 1.0, first), 0);
    ASSERT_EQ(extrapolate(s, 4, 6, 2), 0);
    const std::vector<double> points(s.points.begin(), s.points.begin() + 2 * s.pointCount);
    const int edges = s.edgeCount;
    ASSERT_EQ(recalculate(s, holes, profile, 1.0, second), 0);
    ASSERT_EQ(extrapolate(s, 4, 6, 2), 0);
    ASSERT_EQ(s.edgeCount, edges);
    ASSERT_EQ(s.pointCount * 2, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(s.points[i], points[i], 1e-9) << i;
    expectValidPolygons(s, polygons(s, second));
}
