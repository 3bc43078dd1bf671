// Queries on a small hand-made section: two boreholes, three strata, the
// middle one pinched out between the boreholes.
//
//   1 (0,10) ---- 9 (5,9.8) ---- 5 (10,9)      element 1
//   |                             |
//   2 (0,6) ----                  |
//   |   el. 2   ---- 8 (5,5) ---- 6 (10,5)
//   3 (0,3) ----                  |
//   |                             |            element 3
//   4 (0,0) --------------------- 7 (10,0)
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tqmathematicsnative/tqnativegeologyedit.h"

namespace {

struct QuerySection {
    QuerySection() {
        const double xy[][2] = {{0, 10}, {0, 6},  {0, 3}, {0, 0},  {10, 9},
                                {10, 5}, {10, 0}, {5, 5}, {5, 9.8}};
        for (const auto& p : xy) {
            points.push_back(p[0]);
            points.push_back(p[1]);
        }
        const int e[][2] = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {1, 9},
                            {9, 5}, {4, 7}, {2, 8}, {3, 8}, {8, 6}};
        for (const auto& k : e) {
            edges.push_back(k[0]);
            edges.push_back(k[1]);
        }
        // Counter-clockwise rings, the first point repeated at the end.
        addRing(1, {1, 2, 8, 6, 5, 9, 1});
        addRing(2, {2, 3, 8, 2});
        addRing(3, {3, 4, 7, 6, 8, 3});
        columns = {1, 1, 4, 2, 5, 7};
    }
    void addRing(int element, std::vector<int> ring) {
        const int first = static_cast<int>(ringList.size()) + 1;
        ringList.insert(ringList.end(), ring.begin(), ring.end());
        borders.insert(borders.end(), {element, first, static_cast<int>(ringList.size())});
    }
    int edgeCount() const { return static_cast<int>(edges.size() / 2); }
    int borderCount() const { return static_cast<int>(borders.size() / 3); }
    // Buffers as a member hands them over: room for `room` items each.
    std::vector<double> pointBuffer(int room = 64) const {
        std::vector<double> b(2 * room, 0.0);
        std::copy(points.begin(), points.end(), b.begin());
        return b;
    }
    std::vector<double> points;
    std::vector<int> edges, ringList, borders, columns;
};

struct Border {
    int code;
    std::vector<int> upper, lower;
};

Border sectionBorder(const std::vector<double>& points, std::vector<int> edges) {
    const int room = 64;
    std::vector<double> pts(2 * room, 0.0);
    std::copy(points.begin(), points.end(), pts.begin());
    edges.resize(2 * room, 0);
    std::vector<int> work(2 * room), up(room), low(room);
    int edgeCount = 0, upCount = 0, lowCount = 0, cap = room;
    for (std::size_t i = 0; i + 1 < edges.size() && edges[i] != 0; i += 2) ++edgeCount;
    Border b;
    b.code = TQ_IG_H6(pts.data(), edges.data(), &edgeCount, work.data(), up.data(), &upCount, &cap,
                      low.data(), &lowCount, &cap);
    b.upper.assign(up.begin(), up.begin() + upCount);
    b.lower.assign(low.begin(), low.begin() + lowCount);
    return b;
}

}  // namespace

TEST(GeologySectionBorder, TopAndBottomLinesRunLeftToRight) {
    QuerySection s;
    const Border b = sectionBorder(s.points, s.edges);
    ASSERT_EQ(b.code, 0);
    EXPECT_EQ(b.upper, (std::vector<int>{1, 9, 5}));
    EXPECT_EQ(b.lower, (std::vector<int>{4, 7}));
}

TEST(GeologySectionBorder, WithoutABottomLineTheLowerBorderClimbsTheColumns) {
    QuerySection s;
    // Drop the bottom line (4,7): the lowest outside path now runs up column 1
    // to the pinched layer's foot, along the merged line and down column 2.
    std::vector<int> edges;
    for (int k = 0; k < s.edgeCount(); ++k)
        if (!(s.edges[2 * k] == 4 && s.edges[2 * k + 1] == 7)) {
            edges.push_back(s.edges[2 * k]);
            edges.push_back(s.edges[2 * k + 1]);
        }
    const Border b = sectionBorder(s.points, edges);
    ASSERT_EQ(b.code, 0);
    EXPECT_EQ(b.upper, (std::vector<int>{1, 9, 5}));
    EXPECT_EQ(b.lower, (std::vector<int>{4, 3, 8, 6, 7}));
}

TEST(GeologySectionBorder, SignedFromNumbersAreReadByTheirSize) {
    QuerySection s;
    std::vector<int> edges = s.edges;
    for (std::size_t i = 0; i < edges.size(); i += 2) edges[i] = -edges[i];
    const Border b = sectionBorder(s.points, edges);
    ASSERT_EQ(b.code, 0);
    EXPECT_EQ(b.upper, (std::vector<int>{1, 9, 5}));
}

TEST(GeologySectionBorder, SeparatePiecesAreSplitByZeroAndAnswerMinusOne) {
    // Two boxes side by side: 1-2-3-4 and 5-6-7-8.
    const std::vector<double> points = {0, 0, 2, 0, 2, 2, 0, 2, 5, 1, 7, 1, 7, 3, 5, 3};
    const std::vector<int> edges = {1, 2, 2, 3, 3, 4, 4, 1, 5, 6, 6, 7, 7, 8, 8, 5};
    const Border b = sectionBorder(points, edges);
    EXPECT_EQ(b.code, -1);
    EXPECT_EQ(b.upper, (std::vector<int>{4, 3, 0, 8, 7}));
    EXPECT_EQ(b.lower, (std::vector<int>{1, 2, 0, 5, 6}));
}

TEST(GeologySectionBorder, RefusesPointNumbersOutsideTheBuffers) {
    QuerySection s;
    std::vector<double> pts = s.pointBuffer(16);
    struct Case {
        int from, to;
    };
    const Case cases[] = {{1, 17}, {0, 2}, {3, -17}};
    for (const Case& c : cases) {
        std::vector<int> edges = {1, 2, c.from, c.to};
        std::vector<int> work(32), up(16, 5), low(16, 5);
        int edgeCount = 2, upCount = 0, lowCount = 0, cap = 16;
        EXPECT_EQ(TQ_IG_H6(pts.data(), edges.data(), &edgeCount, work.data(), up.data(), &upCount,
                           &cap, low.data(), &lowCount, &cap),
                  TQ_NATIVE_BAD_INPUT)
            << c.from << "," << c.to;
        EXPECT_EQ(upCount, 0);
        EXPECT_EQ(up[0], 5);  // nothing written
    }
}

TEST(GeologyFragmentDescription, EachEdgeNamesTheElementsOnItsTwoSides) {
    QuerySection s;
    std::vector<int> edges = s.edges;
    edges.insert(edges.end(), {9, 8});  // a line on no border
    int borderCount = s.borderCount(), edgeCount = s.edgeCount() + 1;
    std::vector<int> description(edgeCount, 12345);
    ASSERT_EQ(TQ_IG_L37(s.ringList.data(), s.borders.data(), &borderCount, edges.data(), &edgeCount,
                        description.data()),
              0);
    struct Case {
        int edge;  // 0-based
        int expected;
    };
    const Case cases[] = {
        {0, 1},     {1, 2}, {2, 3}, {3, 1},    {4, 3},
        {5, 1},     {6, 1}, {7, 3}, {8, 1002},  // between element 1 above and the pinched layer
        {9, 2003},                              // between the pinched layer and element 3
        {10, 1003},                             // the merged line beyond the pinch-out point
        {11, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(description[c.edge], c.expected) << "edge " << c.edge;
    EXPECT_EQ(edgeCount, s.edgeCount() + 1);  // an input count stays as it was
}

TEST(GeologyFragmentDescription, RingsWithoutTheRepeatedPointReadTheSame) {
    QuerySection s;
    std::vector<int> list, borders;
    for (int k = 0; k < s.borderCount(); ++k) {
        const int first = static_cast<int>(list.size()) + 1;
        for (int pos = s.borders[3 * k + 1]; pos < s.borders[3 * k + 2]; ++pos)
            list.push_back(s.ringList[pos - 1]);
        borders.insert(borders.end(), {s.borders[3 * k], first, static_cast<int>(list.size())});
    }
    int borderCount = s.borderCount(), edgeCount = s.edgeCount();
    std::vector<int> a(edgeCount), b(edgeCount);
    ASSERT_EQ(TQ_IG_L37(s.ringList.data(), s.borders.data(), &borderCount, s.edges.data(),
                        &edgeCount, a.data()),
              0);
    ASSERT_EQ(
        TQ_IG_L37(list.data(), borders.data(), &borderCount, s.edges.data(), &edgeCount, b.data()),
        0);
    EXPECT_EQ(a, b);
}

namespace {

struct Pick {
    int code;
    int element;
    std::vector<int> borders;
    std::vector<int> work;
};

Pick stratumUnder(const QuerySection& s, double x, double y) {
    std::vector<double> pts = s.pointBuffer();
    std::vector<int> list = s.ringList, borders = s.borders;
    int borderCount = s.borderCount(), count = 0, element = 99;
    std::vector<int> out(64, 0), work(64, 7);
    Pick p;
    p.code = TQ_IG_IG3(pts.data(), list.data(), borders.data(), &borderCount, &x, &y, out.data(),
                       &count, work.data(), &element);
    p.element = element;
    p.borders.assign(out.begin(), out.begin() + count);
    p.work.assign(work.begin(), work.begin() + borderCount);
    return p;
}

}  // namespace

TEST(GeologyElementByPoint, FindsTheStratumUnderAPoint) {
    QuerySection s;
    struct Case {
        double x, y;
        int element;
        std::vector<int> borders;
    };
    const Case cases[] = {
        {5, 8, 1, {1}},   {1, 5, 2, {2}},  // inside the pinched layer near column 1
        {7, 4.9, 3, {3}},                  // just under the merged line
        {7, 5.1, 1, {1}}, {9.5, 0.5, 3, {3}}, {20, 5, -1, {}},  // beside the section
        {5, 9.9, -1, {}},                                       // above the ground line
    };
    for (const Case& c : cases) {
        const Pick p = stratumUnder(s, c.x, c.y);
        EXPECT_EQ(p.code, 0);
        EXPECT_EQ(p.element, c.element) << c.x << "," << c.y;
        EXPECT_EQ(p.borders, c.borders) << c.x << "," << c.y;
    }
    const Pick lens = stratumUnder(s, 1, 5);
    EXPECT_EQ(lens.work, (std::vector<int>{0, 1, 0}));  // the rings around the point
}

TEST(GeologyElementByPoint, AHoleOfTheSameElementIsNotPartOfIt) {
    // Element 4 fills a square with a square hole; the hole holds element 5.
    QuerySection s;
    s.points = {0, 0, 10, 0, 10, 10, 0, 10, 3, 3, 7, 3, 7, 7, 3, 7};
    s.ringList.clear();
    s.borders.clear();
    s.addRing(4, {1, 2, 3, 4, 1});
    s.addRing(4, {5, 8, 7, 6, 5});  // the hole, clockwise
    s.addRing(5, {5, 6, 7, 8, 5});
    const Pick ring = stratumUnder(s, 1, 5);
    EXPECT_EQ(ring.element, 4);
    EXPECT_EQ(ring.borders, (std::vector<int>{1, 2}));  // the outer ring and its hole
    const Pick island = stratumUnder(s, 5, 5);
    EXPECT_EQ(island.element, 5);
    EXPECT_EQ(island.borders, (std::vector<int>{3}));
}

TEST(GeologyElementByPoint, RefusesUnreadableBorderRecords) {
    QuerySection s;
    std::vector<int> borders = s.borders;
    borders[1] = 0;  // positions are 1-based
    std::vector<double> pts = s.pointBuffer();
    int borderCount = s.borderCount(), count = 0, element = 0;
    double x = 1, y = 5;
    std::vector<int> out(64), work(64);
    EXPECT_EQ(TQ_IG_IG3(pts.data(), s.ringList.data(), borders.data(), &borderCount, &x, &y,
                        out.data(), &count, work.data(), &element),
              TQ_NATIVE_BAD_INPUT);
}
