// Editing routines on a small hand-made section: two boreholes, three
// strata, the middle one pinched out between them at point 8.
//
//   1 (0,10) ---- 9 (5,9.8) ---- 5 (10,9)      element 1
//   2 (0,6) ----                  |
//   |   el. 2   ---- 8 (5,5) ---- 6 (10,5)
//   3 (0,3) ----                  |            element 3
//   4 (0,0) --------------------- 7 (10,0)
//
// Every edit must leave a section whose edges name existing points, never
// repeat and never cross, or refuse and leave every buffer as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqnativegeologyedit.h"

namespace {

// The buffers keep this size throughout. A test that wants too little room passes a smaller
// capacity instead, such as 10 to insert().
constexpr int kRoom = 64;  // items per buffer, as a member's capacity

// A section held by value: a copy is a full snapshot, which is how the tests show that a refused
// edit changed nothing. Unused buffer entries are zero and whole vectors are compared, so a write
// beyond the counts shows as well.
struct EditSection {
    EditSection() {
        const double xy[][2] = {{0, 10}, {0, 6},  {0, 3}, {0, 0},  {10, 9},
                                {10, 5}, {10, 0}, {5, 5}, {5, 9.8}};
        // The order fixes the numbers the tests use: 1 to 4 are borehole 1 from the top down, 5 to
        // 7 borehole 2, and only then come the free points 8 and 9. A column must be a run of
        // consecutive numbers, as its row in contents gives just the first and the last.
        for (const auto& p : xy) addPoint(p[0], p[1]);
        for (const auto& e : std::vector<std::pair<int, int>>{{1, 2},
                                                              {2, 3},
                                                              {3, 4},
                                                              {5, 6},
                                                              {6, 7},
                                                              {1, 9},
                                                              {9, 5},
                                                              {4, 7},
                                                              {2, 8},
                                                              {3, 8},
                                                              {8, 6}})
            addEdge(e.first, e.second);
        contents = std::vector<int>(3 * kRoom, 0);
        const int columns[] = {1, 1, 4, 2, 5, 7};
        std::copy(std::begin(columns), std::end(columns), contents.begin());
        // Layer codes top * 1000 + bottom down each column.
        const int codes[] = {1, 1002, 2003, 3000, 1, 1003, 3000};
        descriptions = std::vector<int>(5 * kRoom, 0);
        // Only the seven column points get a description; 8 and 9 keep zeros. Point 6 has k = 5,
        // so it gets borehole 2 and code 1003, element 1 above it and 3 below.
        for (int k = 0; k < 7; ++k) {
            descriptions[5 * k] = k < 4 ? 1 : 2;
            descriptions[5 * k + 2] = codes[k];
        }
    }
    // The new point's number is the count after the call, so the first one added to the finished
    // section is 10.
    void addPoint(double x, double y) {
        points[2 * pointCount] = x;
        points[2 * pointCount + 1] = y;
        ++pointCount;
    }
    // Takes the pair as it is, even repeated or from a point to itself, which lets tests build
    // broken sections.
    void addEdge(int a, int b) {
        edges[2 * edgeCount] = a;
        edges[2 * edgeCount + 1] = b;
        ++edgeCount;
    }
    // Matches either direction but not a signed number. Subtract 1 to get the index into edges.
    int edgeNumber(int a, int b) const {  // 1-based, 0 when absent
        for (int k = 0; k < edgeCount; ++k)
            if ((edges[2 * k] == a && edges[2 * k + 1] == b) ||
                (edges[2 * k] == b && edges[2 * k + 1] == a))
                return k + 1;
        return 0;
    }
    // Sign, direction, order and repeats vanish here: (-8, 6) and (6, 8) both become (6, 8).
    // Sections joined alike give equal sets even when their edges are stored differently, and a
    // set smaller than edgeCount means a repeat.
    std::set<std::pair<int, int>> edgeSet() const {
        std::set<std::pair<int, int>> out;
        for (int k = 0; k < edgeCount; ++k) {
            const int a = std::abs(edges[2 * k]), b = std::abs(edges[2 * k + 1]);
            out.insert({std::min(a, b), std::max(a, b)});
        }
        return out;
    }
    double x(int n) const { return points[2 * (n - 1)]; }
    double y(int n) const { return points[2 * (n - 1) + 1]; }
    // Independent validity test: numbers in range, no repeated edge, no two
    // edges crossing inside both.
    bool valid() const {
        if (edgeSet().size() != static_cast<std::size_t>(edgeCount)) return false;
        // Side on which b lies, looking from o to a: 1 left, -1 right, 0 on the line within 1e-12.
        // From (0, 0) towards (10, 0) the point (5, 5) gives 10 * 5 - 0 * 5 = 50, so 1.
        auto cross = [&](int o, int a, int b) {
            const double v = (x(a) - x(o)) * (y(b) - y(o)) - (y(a) - y(o)) * (x(b) - x(o));
            return (v > 1e-12) - (v < -1e-12);
        };
        for (int i = 0; i < edgeCount; ++i) {
            const int a = std::abs(edges[2 * i]), b = edges[2 * i + 1];
            // A sign is tolerated on the first number only: abs() was taken of a but not of b, so
            // a negative b fails here.
            if (a < 1 || b < 1 || a > pointCount || b > pointCount || a == b) return false;
            for (int j = i + 1; j < edgeCount; ++j) {
                const int c = std::abs(edges[2 * j]), d = edges[2 * j + 1];
                // Edges cross only when each has its ends strictly on opposite sides of the other.
                // A shared end, or an end resting on the other edge, makes a factor 0, so
                // neighbours and touching edges pass.
                if (cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0)
                    return false;
            }
        }
        return true;
    }
    // Coordinates are compared exactly, since a refused edit must not have touched them. Column
    // rows and descriptions take no part.
    bool operator==(const EditSection& o) const {
        return points == o.points && edges == o.edges && pointCount == o.pointCount &&
               edgeCount == o.edgeCount;
    }
    int contentsCount = 2;
    int pointCount = 0, edgeCount = 0;
    std::vector<double> points = std::vector<double>(2 * kRoom, 0.0);
    std::vector<int> edges = std::vector<int>(2 * kRoom, 0);
    std::vector<int> contents, descriptions;
};

// The section with a chain of free nodes 10 (3,1.5) and 11 (7,1.5) from
// borehole node 4 to borehole node 7 inside element 3.
EditSection withChain() {
    EditSection s;
    s.addPoint(3, 1.5);
    s.addPoint(7, 1.5);
    s.addEdge(4, 10);
    s.addEdge(10, 11);
    s.addEdge(11, 7);
    return s;
}

// The section with the merged line split at node 10 (7.5, 5).
EditSection withMergedNode() {
    EditSection s;
    s.addPoint(7.5, 5);
    // Edge (8, 6) is the eleventh, so k is 10 and edges[21] changes from 6 to 10, giving (8, 10).
    // The second half, (10, 6), goes to the end as edge 12.
    const int k = s.edgeNumber(8, 6) - 1;
    s.edges[2 * k + 1] = 10;
    s.addEdge(10, 6);
    return s;
}

}  // namespace

// ---- Check --------------------------------------------------------------------------

TEST(GeologyEditCheck, AcceptsTheSectionAsItIs) {
    EditSection s;
    const EditSection before = s;
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(TQ_IG_R24(s.points.data(), &s.pointCount, s.contents.data(), &s.contentsCount,
                        s.edges.data(), &s.edgeCount),
              0);
    EXPECT_TRUE(s == before);
}

TEST(GeologyEditCheck, DropsRepeatedAndPointEdgesAndSigns) {
    EditSection s;
    s.edges[0] = -1;  // a signed from
    // 13 edges go in; the reversed repeat and the edge from 9 to itself are dropped, which leaves
    // 11.
    s.addEdge(6, 8);  // (8, 6) again, reversed
    s.addEdge(9, 9);
    ASSERT_EQ(TQ_IG_R24(s.points.data(), &s.pointCount, s.contents.data(), &s.contentsCount,
                        s.edges.data(), &s.edgeCount),
              0);
    EXPECT_EQ(s.edgeCount, 11);
    // Asked for by itself, as edgeSet() takes absolute values and would hide a sign left in place.
    EXPECT_EQ(s.edges[0], 1);
    EXPECT_TRUE(s.edgeSet() == EditSection().edgeSet());
}

TEST(GeologyEditCheck, RefusesBrokenSectionsAndLeavesThemAlone) {
    struct Case {
        const char* name;
        void (*spoil)(EditSection&);
        int expected;
    };
    // Bad numbers give BAD_INPUT, bad geometry FAILED. Edge 9 - 4 crosses both lens lines, 2 - 8
    // near x = 2.8 and 3 - 8 near x = 1.9. Point 10 is one past the nine points, a column from 5
    // to 4 runs backwards, and 12 is beyond the count.
    const Case cases[] = {
        {"crossing edges", [](EditSection& s) { s.addEdge(9, 4); }, TQ_NATIVE_FAILED},
        {"point beyond the count", [](EditSection& s) { s.addEdge(1, 10); }, TQ_NATIVE_BAD_INPUT},
        {"column upside down", [](EditSection& s) { s.contents[1] = 5; }, TQ_NATIVE_BAD_INPUT},
        {"column beyond the points", [](EditSection& s) { s.contents[5] = 12; },
         TQ_NATIVE_BAD_INPUT},
        {"negative count", [](EditSection& s) { s.pointCount = -1; }, TQ_NATIVE_BAD_INPUT},
    };
    for (const Case& c : cases) {
        EditSection s;
        c.spoil(s);
        // Copied after the spoiling, so the comparison asks whether the check left even a broken
        // section alone.
        const EditSection before = s;
        EXPECT_EQ(TQ_IG_R24(s.points.data(), &s.pointCount, s.contents.data(), &s.contentsCount,
                            s.edges.data(), &s.edgeCount),
                  c.expected)
            << c.name;
        EXPECT_TRUE(s == before) << c.name;
    }
}

// ---- List and edges -----------------------------------------------------------------

TEST(GeologyEditLists, RingsBecomeTheSectionsEdgesAndLinesComeBack) {
    // The three strata as counter-clockwise rings that repeat their first point.
    std::vector<int> rings = {1, 2, 8, 6, 5, 9, 1, 2, 3, 8, 2, 3, 4, 7, 6, 8, 3};
    rings.resize(kRoom, 0);
    // The rings follow one another without separators, 7 + 4 + 6 = 17 entries, each ending where
    // its first point returns. Their 14 sides hold 2 - 8, 3 - 8 and 8 - 6 twice, which leaves 11
    // edges.
    int ringCount = 17, edgeCount = 0, cap = kRoom;
    std::vector<int> edges(2 * kRoom, 0);
    ASSERT_EQ(TQ_IG_L21(rings.data(), &ringCount, edges.data(), &edgeCount, &cap), 0);
    EditSection s;
    EditSection fromRings = s;
    fromRings.edges = edges;
    fromRings.edgeCount = edgeCount;
    EXPECT_EQ(edgeCount, 11);  // shared sides once
    EXPECT_TRUE(fromRings.edgeSet() == s.edgeSet());

    std::vector<int> list(kRoom, 0), work(kRoom, 0), contents(3 * kRoom, 0);
    int listCount = 0, listCap = kRoom, workCap = kRoom, lineCount = 0, lineCap = kRoom;
    ASSERT_EQ(TQ_IG_L22(s.points.data(), s.edges.data(), &s.edgeCount, list.data(), &listCount,
                        &listCap, work.data(), &workCap, contents.data(), &lineCount, &lineCap),
              0);
    // Lines run between the points where three edges meet (2, 3, 6, 8).
    EXPECT_EQ(lineCount, 6);
    // Four branch points with three edges each make 12 line ends, so 6 lines: 2 - 3, 2 - 8, 3 - 8,
    // 8 - 6, 2 - 1 - 9 - 5 - 6 and 3 - 4 - 7 - 6, whatever their order and direction.
    for (int k = 0; k < lineCount; ++k) {
        // Positions count from 1, so the last point is list[last - 1] and list[last] is the entry
        // after it. The loop below visits the points strictly between the two ends.
        const int first = contents[3 * k + 1], last = contents[3 * k + 2];
        EXPECT_EQ(contents[3 * k], 0);
        EXPECT_EQ(list[last], 0) << "each line is followed by 0";
        for (int pos = first + 1; pos < last; ++pos) {
            const int inner = list[pos - 1];
            EXPECT_TRUE(inner != 2 && inner != 3 && inner != 6 && inner != 8);
        }
    }
    // And back: the lines give the same edges.
    std::vector<int> again(2 * kRoom, 0);
    int againCount = 0;
    // The zeros in the list keep the end of one line from being joined to the start of the next.
    ASSERT_EQ(TQ_IG_L21(list.data(), &listCount, again.data(), &againCount, &cap), 0);
    EditSection round = s;
    round.edges = again;
    round.edgeCount = againCount;
    EXPECT_TRUE(round.edgeSet() == s.edgeSet());
}

TEST(GeologyEditLists, ClosedLinesRepeatTheirLowestPoint) {
    std::vector<double> points(2 * kRoom, 0.0);
    // A triangle has no branch point to start from. All coordinates are zero, so lowest can only
    // mean the lowest number: the list is 2, the two other points, 2 again and the closing 0, five
    // entries.
    std::vector<int> edges = {3, 4, 4, 2, 2, 3};
    edges.resize(2 * kRoom, 0);
    int edgeCount = 3, listCount = 0, cap = kRoom, lines = 0;
    std::vector<int> list(kRoom), work(kRoom), contents(3 * kRoom);
    ASSERT_EQ(TQ_IG_L22(points.data(), edges.data(), &edgeCount, list.data(), &listCount, &cap,
                        work.data(), &cap, contents.data(), &lines, &cap),
              0);
    ASSERT_EQ(lines, 1);
    ASSERT_EQ(listCount, 5);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[3], 2);
    EXPECT_EQ(list[4], 0);
    int small = 1;
    EXPECT_EQ(TQ_IG_L21(list.data(), &listCount, edges.data(), &edgeCount, &small),
              TQ_NATIVE_NO_ROOM);
}

// ---- Insert, delete, move -------------------------------------------------------------

namespace {

// One capacity serves for points and edges alike. The coordinates are this function's own copies,
// so their addresses can be passed without reaching the caller's values.
int insert(EditSection& s, double ax, double ay, double bx, double by, int room = kRoom) {
    int cap = room;
    return TQ_IG_R21(s.points.data(), &s.pointCount, &cap, s.contents.data(), &s.contentsCount, &ax,
                     &ay, &bx, &by, s.edges.data(), &s.edgeCount, &cap);
}

int erase(EditSection& s, double px, double py) {
    return TQ_IG_R22(s.points.data(), &s.pointCount, s.contents.data(), &s.contentsCount, &px, &py,
                     s.edges.data(), &s.edgeCount);
}

int move(EditSection& s, double ox, double oy, double nx, double ny) {
    int cap = kRoom;
    return TQ_IG_R23S(s.points.data(), &s.pointCount, s.contents.data(), &s.contentsCount, &ox, &oy,
                      &nx, &ny, s.edges.data(), &s.edgeCount, &cap);
}

}  // namespace

TEST(GeologyEditInsert, AFragmentBetweenTwoLinesSplitsThem) {
    EditSection s;
    // From the merged line up to the ground line.
    ASSERT_EQ(insert(s, 7, 5, 7.5, 9.4), 0);
    // Both ends lie inside an edge: (7, 5) on 8 - 6, and (7.5, 9.4) on 9 - 5, where 9.8 - 0.16 *
    // 2.5 = 9.4. Each split adds a point and an edge, the fragment one more edge: 9 + 2 = 11
    // points, 11 + 3 = 14 edges.
    EXPECT_EQ(s.pointCount, 11);
    EXPECT_EQ(s.edgeCount, 14);
    EXPECT_DOUBLE_EQ(s.x(10), 7);
    EXPECT_DOUBLE_EQ(s.y(11), 9.4);
    EXPECT_NE(s.edgeNumber(10, 11), 0);
    EXPECT_NE(s.edgeNumber(8, 10), 0);
    EXPECT_NE(s.edgeNumber(10, 6), 0);
    EXPECT_EQ(s.edgeNumber(8, 6), 0);
    EXPECT_TRUE(s.valid());
    // Between two existing nodes, no point is added.
    EditSection t;
    ASSERT_EQ(insert(t, 5, 9.8, 5, 5), 0);
    EXPECT_EQ(t.pointCount, 9);
    EXPECT_NE(t.edgeNumber(9, 8), 0);
    EXPECT_TRUE(t.valid());
}

TEST(GeologyEditInsert, RefusalsLeaveTheSectionUnchanged) {
    struct Case {
        const char* name;
        double ax, ay, bx, by;
        int room;
        int expected;
    };
    // (3, 8) lies on no line, and (0, 8) is inside column edge 1 - 2, which may not be split. The
    // line at x = 2.5 cuts both lens lines, at heights 5.5 and 4, and the one from 9 to (5, 0)
    // runs through point 8. Ends 1e-9 apart count as one node. With room for 10, the 9 points and
    // 2 new ones do not fit.
    const Case cases[] = {
        {"end inside a stratum", 3, 8, 7.5, 9.4, kRoom, TQ_NATIVE_FAILED},
        {"crossing the pinched layer", 2.5, 9.9, 2.5, 0, kRoom, TQ_NATIVE_FAILED},
        {"end inside a borehole layer", 0, 8, 5, 9.8, kRoom, TQ_NATIVE_FAILED},
        {"an existing edge", 0, 6, 5, 5, kRoom, TQ_NATIVE_FAILED},
        {"one node twice", 5, 5, 5, 5 + 1e-9, kRoom, TQ_NATIVE_FAILED},
        {"through a node", 5, 9.8, 5, 0, kRoom, TQ_NATIVE_FAILED},
        {"no room for the new points", 7, 5, 7.5, 9.4, 10, TQ_NATIVE_NO_ROOM},
    };
    for (const Case& c : cases) {
        EditSection s;
        const EditSection before = s;
        EXPECT_EQ(insert(s, c.ax, c.ay, c.bx, c.by, c.room), c.expected) << c.name;
        EXPECT_TRUE(s == before) << c.name;
    }
}

TEST(GeologyEditDelete, AChainOfFreeNodesGoesWithItsPoints) {
    EditSection s = withChain();
    // The given point touches only the middle edge 10 - 11, but 10 and 11 have two edges each, so
    // the deletion runs on to 4 and 7 and takes all three edges.
    ASSERT_EQ(erase(s, 5, 1.5), 0);
    EXPECT_EQ(s.pointCount, 9);  // 10 and 11 had no other edge and no borehole node follows
    EXPECT_TRUE(s.edgeSet() == EditSection().edgeSet());
    EXPECT_TRUE(s.valid());
}

TEST(GeologyEditDelete, OneEdgeBetweenBranchesAndRefusals) {
    EditSection s;
    // Points 8 and 6 have three edges each, so the deletion stops at both and takes a single edge.
    ASSERT_EQ(erase(s, 7.5, 5), 0);  // the merged line
    EXPECT_EQ(s.edgeCount, 10);
    EXPECT_EQ(s.edgeNumber(8, 6), 0);
    EXPECT_EQ(s.pointCount, 9);  // point 8 keeps its two lens lines
    struct Case {
        const char* name;
        double x, y;
    };
    const Case cases[] = {{"a borehole layer", 0, 8}, {"no line there", 3, 8}};
    for (const Case& c : cases) {
        EditSection t;
        const EditSection before = t;
        EXPECT_EQ(erase(t, c.x, c.y), TQ_NATIVE_FAILED) << c.name;
        EXPECT_TRUE(t == before) << c.name;
    }
}

TEST(GeologyEditMove, APinchOutNodeMovesAlongWithItsLines) {
    EditSection s;
    ASSERT_EQ(move(s, 5, 5, 6, 4.8), 0);
    EXPECT_DOUBLE_EQ(s.x(8), 6);
    EXPECT_DOUBLE_EQ(s.y(8), 4.8);
    EXPECT_EQ(s.edgeCount, 11);
    EXPECT_TRUE(s.valid());
}

TEST(GeologyEditMove, LandingOnALineMakesTheNodeOneOfItsPoints) {
    EditSection s = withChain();
    ASSERT_EQ(move(s, 3, 1.5, 3, 0), 0);
    EXPECT_EQ(s.edgeNumber(4, 7), 0);
    EXPECT_NE(s.edgeNumber(4, 10), 0);
    EXPECT_NE(s.edgeNumber(10, 7), 0);
    EXPECT_TRUE(s.valid());
}

TEST(GeologyEditMove, RefusalsLeaveTheSectionUnchanged) {
    struct Case {
        const char* name;
        double ox, oy, nx, ny;
    };
    // (5, 9.9) is over ground point 9 at 9.8, so the lines of point 8 would cross the ground.
    // Borehole nodes stay fixed, (10, 5) is taken by point 6, and (4, 4) holds no node.
    const Case cases[] = {
        {"above the ground", 5, 5, 5, 9.9},
        {"a borehole node", 0, 6, 1, 6},
        {"onto another node", 5, 5, 10, 5},
        {"no node there", 4, 4, 4.5, 4},
    };
    for (const Case& c : cases) {
        EditSection s;
        const EditSection before = s;
        EXPECT_EQ(move(s, c.ox, c.oy, c.nx, c.ny), TQ_NATIVE_FAILED) << c.name;
        EXPECT_TRUE(s == before) << c.name;
    }
}

// ---- Window move, split, route ----------------------------------------------------------

TEST(GeologyEditWindow, FreeNodesInTheWindowMoveByTheScaledShift) {
    EditSection s;
    int cap = kRoom;
    // The shift is a to b times the factor: (2 - 0) * 0.5 = 1 to the right, so point 8 goes from
    // (5, 5) to (6, 5). The window is given upper right corner first and holds no other point.
    double ax = 0, ay = 0, bx = 2, by = 0, cx = 6, cy = 6, dx = 4, dy = 4, factor = 0.5;
    ASSERT_EQ(TQ_IG_R13(s.points.data(), &s.pointCount, &cap, s.contents.data(), &s.contentsCount,
                        s.edges.data(), &s.edgeCount, &cap, &ax, &ay, &bx, &by, &cx, &cy, &dx, &dy,
                        &factor),
              0);
    EXPECT_DOUBLE_EQ(s.x(8), 6);
    EXPECT_DOUBLE_EQ(s.y(8), 5);
    EXPECT_EQ(cx, 4);  // corners handed back lower left, upper right
    EXPECT_EQ(dy, 6);
    EXPECT_TRUE(s.valid());
    // A window over the boreholes only moves nothing and is refused.
    EditSection t;
    const EditSection before = t;
    // From (-1, -1) to (1, 11) the window takes in the four points of borehole 1, none of which
    // may move.
    double c2x = -1, c2y = -1, d2x = 1, d2y = 11;
    EXPECT_EQ(TQ_IG_R13(t.points.data(), &t.pointCount, &cap, t.contents.data(), &t.contentsCount,
                        t.edges.data(), &t.edgeCount, &cap, &ax, &ay, &bx, &by, &c2x, &c2y, &d2x,
                        &d2y, &factor),
              TQ_NATIVE_FAILED);
    EXPECT_TRUE(t == before);
    // A shift that takes the pinch-out point through the ground.
    double up = 10;
    // The shift becomes (0, 1) times 10. The window is still that of the first call, and point 8
    // of the unchanged section would rise from 5 to 15, far above the ground at 9.8.
    ay = 0, by = 1;
    bx = 0;
    EXPECT_EQ(
        TQ_IG_R13(t.points.data(), &t.pointCount, &cap, t.contents.data(), &t.contentsCount,
                  t.edges.data(), &t.edgeCount, &cap, &ax, &ay, &bx, &by, &cx, &cy, &dx, &dy, &up),
        TQ_NATIVE_FAILED);
    EXPECT_TRUE(t == before);
}

TEST(GeologyEditSplit, ANodeGivesSomeOfItsEdgesToANewNode) {
    EditSection s;
    int cap = kRoom, count = 2, node = 8;
    std::vector<int> nodes = {2, 3};
    double px = 4, py = 4.5;
    ASSERT_EQ(TQ_IG_R16(s.points.data(), &s.pointCount, &cap, s.contents.data(), &s.contentsCount,
                        s.edges.data(), &s.edgeCount, &cap, nodes.data(), &count, &node, &px, &py),
              0);
    EXPECT_EQ(s.pointCount, 10);
    EXPECT_NE(s.edgeNumber(2, 10), 0);
    EXPECT_NE(s.edgeNumber(3, 10), 0);
    EXPECT_NE(s.edgeNumber(8, 10), 0);
    EXPECT_NE(s.edgeNumber(8, 6), 0);
    EXPECT_EQ(s.edgeNumber(2, 8), 0);
    EXPECT_TRUE(s.valid());
    struct Case {
        const char* name;
        std::vector<int> nodes;
        double x, y;
    };
    // Point 4 has no edge to 8. Taking 2, 3 and 6 would leave 8 with nothing but its link to the
    // new node. From (12, 2) the line to point 2 would cross column edge 6 - 7 at x = 10.
    const Case cases[] = {
        {"not a neighbour", {2, 4}, 4, 4.5},
        {"every edge taken", {2, 3, 6}, 4, 4.5},
        {"lines would cross", {2, 3}, 12, 2},
    };
    for (const Case& c : cases) {
        EditSection t;
        const EditSection before = t;
        std::vector<int> list = c.nodes;
        int n = static_cast<int>(list.size());
        double x = c.x, y = c.y;
        EXPECT_EQ(
            TQ_IG_R16(t.points.data(), &t.pointCount, &cap, t.contents.data(), &t.contentsCount,
                      t.edges.data(), &t.edgeCount, &cap, list.data(), &n, &node, &x, &y),
            TQ_NATIVE_FAILED)
            << c.name;
        EXPECT_TRUE(t == before) << c.name;
    }
}

TEST(GeologyEditRoute, ShortestChainAndOnlyFreeNodesBetween) {
    struct Case {
        double ax, ay, bx, by;
        int rule;
        int code;
        std::vector<int> path;
    };
    // From 1 to 7 there are three chains of four edges; the expected one is 19.07 long, against
    // 19.10 by way of 2, 8, 6 and 20 by way of 2, 3, 4. Rule 1 lets only free points stand between
    // the ends, as 8 does between 2 and 6.
    const Case cases[] = {
        {0, 10, 10, 0, 0, 0, {1, 9, 5, 6, 7}},
        {0, 6, 10, 5, 1, 0, {2, 8, 6}},
        {0, 10, 10, 0, 1, TQ_NATIVE_FAILED, {}},  // every way passes a borehole node
        {3, 3, 10, 0, 0, TQ_NATIVE_FAILED, {}},   // no node at a
    };
    for (const Case& c : cases) {
        EditSection s;
        std::vector<int> path(kRoom, 0);
        // Goes both ways: it brings the rule and comes back as the number of edges, so it must be
        // set anew for each case.
        int count = 0, cap = kRoom, value = c.rule;
        double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
        EXPECT_EQ(TQ_IG_R15(s.points.data(), &s.pointCount, s.contents.data(), &s.contentsCount,
                            s.edges.data(), &s.edgeCount, &ax, &ay, &bx, &by, path.data(), &count,
                            &cap, &value),
                  c.code);
        if (c.code != 0) continue;
        EXPECT_EQ(std::vector<int>(path.begin(), path.begin() + count), c.path);
        EXPECT_EQ(value, count - 1);
    }
}

// ---- Admissible movement and slide --------------------------------------------------------

namespace {

// Result of the path search and input of the slide. The node to be moved stands in nodes as a
// negative number; tags holds the edge number of each step, so it is one entry shorter.
struct Path {
    int code;
    std::vector<int> nodes, tags;
};

// Fragment descriptions of the section with node 10 on the merged line,
// made by the description routine from its strata rings.
std::vector<int> mergedNodeFragments(EditSection& s) {
    // Written out for the numbering of withMergedNode(), where node 10 stands between 8 and 6 in
    // the first and third ring. The border rows are element, first and last position: 8 + 4 + 7 =
    // 19 entries make 1 to 8, 9 to 12 and 13 to 19.
    std::vector<int> rings = {1, 2, 8, 10, 6, 5, 9, 1, 2, 3, 8, 2, 3, 4, 7, 6, 10, 8, 3};
    std::vector<int> borders = {1, 1, 8, 2, 9, 12, 3, 13, 19};
    int borderCount = 3;
    std::vector<int> out(kRoom, 0);
    EXPECT_EQ(TQ_IG_L37(rings.data(), borders.data(), &borderCount, s.edges.data(), &s.edgeCount,
                        out.data()),
              0);
    return out;
}

Path admissible(EditSection& s, std::vector<int> fragments, double px, double py, double factor,
                int mode) {
    std::vector<int> path(kRoom, 0), tags(kRoom, 0);
    int count = 0, cap = kRoom, tagCount = 0;
    Path p;
    p.code = TQ_IG_R19(s.points.data(), &s.pointCount, s.contents.data(), &s.contentsCount,
                       s.edges.data(), fragments.data(), &s.edgeCount, &px, &py, &factor,
                       path.data(), &count, &cap, tags.data(), &tagCount, &cap, &mode);
    p.nodes.assign(path.begin(), path.begin() + count);
    p.tags.assign(tags.begin(), tags.begin() + tagCount);
    return p;
}

int slide(EditSection& s, Path path, double px, double py) {
    // The counts are taken first: the resizing below brings the lists back to full room, after
    // which size() no longer tells how many entries are in use.
    int cap = kRoom, count = static_cast<int>(path.nodes.size()),
        tagCount = static_cast<int>(path.tags.size());
    path.nodes.resize(kRoom, 0);
    path.tags.resize(kRoom, 0);
    return TQ_IG_R18(s.points.data(), &s.pointCount, &cap, s.contents.data(), &s.contentsCount,
                     s.edges.data(), &s.edgeCount, &cap, path.nodes.data(), &count,
                     path.tags.data(), &tagCount, &px, &py);
}

}  // namespace

TEST(GeologyEditAdmissible, UpperOrLowerLayerLineThenTheMergedLine) {
    EditSection s = withMergedNode();
    const std::vector<int> fragments = mergedNodeFragments(s);
    // Mode 1 follows the upper layer line back to point 2, mode 2 the lower one to point 3. From
    // node 8 on both take the merged line through 10 and end at borehole point 6.
    const Path upper = admissible(s, fragments, 5, 5, 1.0, 1);
    ASSERT_EQ(upper.code, 0);
    EXPECT_EQ(upper.nodes, (std::vector<int>{2, -8, 10, 6}));
    EXPECT_EQ(upper.tags,
              (std::vector<int>{s.edgeNumber(2, 8), s.edgeNumber(8, 10), s.edgeNumber(10, 6)}));
    const Path lower = admissible(s, fragments, 5, 5, 1.0, 2);
    ASSERT_EQ(lower.code, 0);
    EXPECT_EQ(lower.nodes, (std::vector<int>{3, -8, 10, 6}));
    // A short reach stops the merged line after its first node.
    const Path near = admissible(s, fragments, 5, 5, 0.3, 1);
    ASSERT_EQ(near.code, 0);
    EXPECT_EQ(near.nodes, (std::vector<int>{2, -8, 10}));
}

TEST(GeologyEditAdmissible, OnlyPinchOutNodesAndKnownModes) {
    EditSection s = withMergedNode();
    const std::vector<int> fragments = mergedNodeFragments(s);
    // FAILED says that the node cannot slide, BAD_INPUT that an argument is out of range, here
    // mode 3 or a factor of 0.
    EXPECT_EQ(admissible(s, fragments, 5, 9.8, 1.0, 1).code, TQ_NATIVE_FAILED);  // two edges
    EXPECT_EQ(admissible(s, fragments, 0, 6, 1.0, 1).code, TQ_NATIVE_FAILED);    // on a borehole
    EXPECT_EQ(admissible(s, fragments, 5, 5, 1.0, 3).code, TQ_NATIVE_BAD_INPUT);
    EXPECT_EQ(admissible(s, fragments, 5, 5, 0.0, 1).code, TQ_NATIVE_BAD_INPUT);
}

TEST(GeologyEditSlide, PastANodeTheLayerLineTakesItOver) {
    EditSection s = withMergedNode();
    const Path path = admissible(s, mergedNodeFragments(s), 5, 5, 1.0, 1);
    ASSERT_EQ(path.code, 0);
    ASSERT_EQ(slide(s, path, 8.5, 5), 0);
    EXPECT_DOUBLE_EQ(s.x(8), 8.5);
    // The target at 8.5 lies beyond node 10 at 7.5. Edges 2 - 8, 8 - 10 and 10 - 6 become 2 - 10,
    // 10 - 8 and 8 - 6, so the count stays 12.
    EXPECT_EQ(s.edgeNumber(2, 8), 0);
    EXPECT_NE(s.edgeNumber(2, 10), 0);  // the upper line now runs 2 - 10 - 8
    EXPECT_NE(s.edgeNumber(10, 8), 0);
    EXPECT_NE(s.edgeNumber(8, 6), 0);
    EXPECT_NE(s.edgeNumber(3, 8), 0);  // the lower line follows the node
    EXPECT_EQ(s.edgeCount, 12);
    EXPECT_TRUE(s.valid());
}

TEST(GeologyEditSlide, WithinTheNodesOwnSegmentsItOnlyMoves) {
    EditSection s = withMergedNode();
    const Path path = admissible(s, mergedNodeFragments(s), 5, 5, 1.0, 2);
    const auto edgesBefore = s.edgeSet();
    ASSERT_EQ(slide(s, path, 2.5, 4), 0);  // back along the lower line
    EXPECT_DOUBLE_EQ(s.x(8), 2.5);
    EXPECT_DOUBLE_EQ(s.y(8), 4);
    EXPECT_TRUE(s.edgeSet() == edgesBefore);
    EXPECT_TRUE(s.valid());
}

TEST(GeologyEditSlide, RefusesAStalePathOrAPointOffIt) {
    EditSection fresh = withMergedNode();
    const Path path = admissible(fresh, mergedNodeFragments(fresh), 5, 5, 1.0, 1);
    struct Case {
        const char* name;
        Path path;
        double x, y;
        int expected;
    };
    Path stale = path;
    // The first tag now names edge 8 - 10 although the path steps from 2 to 8, as can happen when
    // edges are renumbered after the path was made.
    stale.tags[0] = stale.tags[1];
    Path noNode = path;
    // Without the minus sign no entry says which node is to move.
    noNode.nodes[1] = 8;
    const Case cases[] = {
        {"a point off the path", path, 6, 6, TQ_NATIVE_FAILED},
        {"tags of other edges", stale, 8.5, 5, TQ_NATIVE_FAILED},
        {"no node to move", noNode, 8.5, 5, TQ_NATIVE_BAD_INPUT},
    };
    for (const Case& c : cases) {
        EditSection s = withMergedNode();
        const EditSection before = s;
        EXPECT_EQ(slide(s, c.path, c.x, c.y), c.expected) << c.name;
        EXPECT_TRUE(s == before) << c.name;
    }
}

// ---- Automatic pinching-out ----------------------------------------------------------------

namespace {

// i1 and i2 choose the elements that get a pinch-out point of their own; 0, 0 takes in element 2
// and 5, 9 does not. The columns and their descriptions are the input, so the free points are made
// anew too.
int pinch(EditSection& s, int i1, int i2, double d) {
    int cap = kRoom;
    s.edgeCount = 0;  // made anew: the old edges are not read
    return TQ_IG_R32(s.descriptions.data(), s.points.data(), &s.pointCount, &cap, s.contents.data(),
                     &s.contentsCount, &i1, &i2, &d, s.edges.data(), &s.edgeCount, &cap);
}

}  // namespace

TEST(GeologyEditPinching, AMissingLayerPinchesOutBetweenTheBoreholes) {
    EditSection s;
    ASSERT_EQ(pinch(s, 0, 0, 0.5), 0);
    // Points 8 and 9 of the old network go; the new pinch-out point is 8.
    ASSERT_EQ(s.pointCount, 8);
    // Element 2 reaches from 6 to 3 in borehole 1, so its middle is 4.5; borehole 2 passes from
    // element 1 to 3 at height 5. Half way between them lies x = 5 and y = 2.25 + 2.5 = 4.75.
    EXPECT_DOUBLE_EQ(s.x(8), 5);
    EXPECT_DOUBLE_EQ(s.y(8), 0.5 * 4.5 + 0.5 * 5);  // between the layer and column 2
    // Five column edges, three lines meeting at 8, the bottom 4 - 7, and the ground, which runs
    // straight from 1 to 5 now that the point between them is gone.
    const std::set<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7},
                                                    {1, 5}, {2, 8}, {3, 8}, {6, 8}, {4, 7}};
    EXPECT_TRUE(s.edgeSet() == expected);
    EXPECT_TRUE(s.valid());
    int count = s.pointCount;
    EXPECT_EQ(TQ_IG_R24(s.points.data(), &count, s.contents.data(), &s.contentsCount,
                        s.edges.data(), &s.edgeCount),
              0);
}

TEST(GeologyEditPinching, ElementsOutsideTheRangeWedgeOutAtTheOtherBorehole) {
    EditSection s;
    ASSERT_EQ(pinch(s, 5, 9, 0.5), 0);
    // Element 2 is outside 5 to 9 and gets no point of its own: the 7 column points remain, and
    // both its lines end at point 6.
    EXPECT_EQ(s.pointCount, 7);
    EXPECT_NE(s.edgeNumber(2, 6), 0);
    EXPECT_NE(s.edgeNumber(3, 6), 0);
    EXPECT_TRUE(s.valid());
    EditSection t;
    const EditSection before = t;
    const int saved = t.edgeCount;
    EXPECT_EQ(pinch(t, 0, 0, 1.0), TQ_NATIVE_BAD_INPUT);
    EXPECT_EQ(pinch(t, 4, 2, 0.5), TQ_NATIVE_BAD_INPUT);
    // pinch() clears the count before its call, so it has to be put back before the comparison can
    // show that the refusals left points and edges alone.
    t.edgeCount = saved;
    EXPECT_TRUE(t == before);
}
