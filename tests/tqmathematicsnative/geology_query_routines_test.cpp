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

// Points, ring positions and border records are numbered from 1, while the vectors holding them
// are indexed from 0, so point n starts at points[2 * (n - 1)]. borders and columns hold three
// ints per record: an element or column number, then a first and a last number, both inclusive.
// Many expected values below are these numbers, so reordering points, edges or rings here changes
// the right answers.
struct QuerySection {
    QuerySection() {
        // A point's place in this table is its number: {10, 9} comes fifth, so it is point 5.
        const double xy[][2] = {{0, 10}, {0, 6},  {0, 3}, {0, 0},  {10, 9},
                                {10, 5}, {10, 0}, {5, 5}, {5, 9.8}};
        for (const auto& p : xy) {
            points.push_back(p[0]);
            points.push_back(p[1]);
        }
        // An edge's place here, counted from 0, is its index in the edge description test: {2, 8}
        // is edge 8. The line {8, 6} separates elements 1 and 3 directly, because the middle layer
        // ends at point 8.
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
        // Column 1 covers points 1 to 4 and column 2 points 5 to 7, both from the top down. Points
        // 8 and 9 lie between the columns and belong to neither.
        columns = {1, 1, 4, 2, 5, 7};
    }
    // Appends one ring and its record (element, first position, last position).
    void addRing(int element, std::vector<int> ring) {
        // Must be taken before the insert, since the old size plus one is where the new ring
        // starts. After the seven entries of ring 1, ring 2 gets first = 8 and, with its four
        // entries, last = 11, giving the record {2, 8, 11}.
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

// The return code and the two border lines as point numbers, with a 0 between separate pieces.
struct Border {
    int code;
    std::vector<int> upper, lower;
};

// Runs TQ_IG_H6 with buffers for 64 points and 64 edges. edges is taken by value, so the padding
// below never reaches the caller's list.
Border sectionBorder(const std::vector<double>& points, std::vector<int> edges) {
    const int room = 64;
    std::vector<double> pts(2 * room, 0.0);
    std::copy(points.begin(), points.end(), pts.begin());
    // The zero padding also ends the count below. A list of more than 64 edges would be cut off
    // here.
    edges.resize(2 * room, 0);
    std::vector<int> work(2 * room), up(room), low(room);
    int edgeCount = 0, upCount = 0, lowCount = 0, cap = room;
    // Counts pairs up to the first one whose from number is 0. Negative from numbers still count,
    // but an edge starting at 0 would end the list early, so that case can't be tested through
    // this helper.
    for (std::size_t i = 0; i + 1 < edges.size() && edges[i] != 0; i += 2) ++edgeCount;
    Border b;
    b.code = TQ_IG_H6(pts.data(), edges.data(), &edgeCount, work.data(), up.data(), &upCount, &cap,
                      low.data(), &lowCount, &cap);
    // Only the first upCount entries are results. They are copied whatever the code is, because
    // the answer -1 also comes with filled lists.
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

// Of the two lines that meet at point 8, the lower border follows (3,8) and not (2,8), so point 2
// does not appear in it.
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
    // Steps by two, so only the from numbers turn negative: {1, 2} becomes {-1, 2}.
    for (std::size_t i = 0; i < edges.size(); i += 2) edges[i] = -edges[i];
    const Border b = sectionBorder(s.points, edges);
    ASSERT_EQ(b.code, 0);
    EXPECT_EQ(b.upper, (std::vector<int>{1, 9, 5}));
}

// In each list the left box comes first, then the 0, then the right box: the top of the first box
// runs 4 (0,2) to 3 (2,2), that of the second 8 (5,3) to 7 (7,3).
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
    // With room for 16 points, 17 is one past the end, 0 lies below the first number, and -17 is
    // out of range by its size despite the sign.
    const Case cases[] = {{1, 17}, {0, 2}, {3, -17}};
    for (const Case& c : cases) {
        // The bad edge comes second, after a valid one, so the checks below also show that the
        // good edge left no partial result.
        std::vector<int> edges = {1, 2, c.from, c.to};
        // The fill value 5 makes any write to the first output entry visible.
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

// An edge between two elements is coded upper * 1000 + lower, an edge on the outside carries its
// single element, and an edge on no ring gives -1. Edge 9, which is (3,8), has element 2 above and
// 3 below: 2 * 1000 + 3 = 2003.
TEST(GeologyFragmentDescription, EachEdgeNamesTheElementsOnItsTwoSides) {
    QuerySection s;
    std::vector<int> edges = s.edges;
    edges.insert(edges.end(), {9, 8});  // a line on no border
    int borderCount = s.borderCount(), edgeCount = s.edgeCount() + 1;
    // The odd fill value proves that the -1 expected for the last edge was written and not left
    // over.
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
        // Last positions are inclusive, so stopping before the last one drops the repeated point.
        // Ring 1 shrinks from positions 1 to 7 to positions 1 to 6, and the later rings move up
        // accordingly.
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

// borders holds the 1-based numbers of the border records that make up the element found, and work
// one flag per record.
struct Pick {
    int code;
    int element;
    std::vector<int> borders;
    std::vector<int> work;
};

// The outputs start at values no test expects (99 for the element, 7 for the flags), so an answer
// that was not written shows up. list and borders are copies because s is const.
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
    // A point outside all rings is not an error: the code stays 0, the element is -1 and the list
    // is empty. At x = 1 the pinched layer reaches from 3.4 to 5.8, so y = 5 falls inside it.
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
    // The outer square spans 0 to 10 and the hole 3 to 7. Edges and columns still describe the old
    // section, which does no harm because stratumUnder passes neither on.
    s.points = {0, 0, 10, 0, 10, 10, 0, 10, 3, 3, 7, 3, 7, 7, 3, 7};
    s.ringList.clear();
    s.borders.clear();
    s.addRing(4, {1, 2, 3, 4, 1});
    s.addRing(4, {5, 8, 7, 6, 5});  // the hole, clockwise
    s.addRing(5, {5, 6, 7, 8, 5});
    const Pick ring = stratumUnder(s, 1, 5);
    EXPECT_EQ(ring.element, 4);
    EXPECT_EQ(ring.borders, (std::vector<int>{1, 2}));  // the outer ring and its hole
    // (5,5) lies inside all three rings, yet only element 5 and its own record 3 may come back.
    const Pick island = stratumUnder(s, 5, 5);
    EXPECT_EQ(island.element, 5);
    EXPECT_EQ(island.borders, (std::vector<int>{3}));
}

TEST(GeologyElementByPoint, RefusesUnreadableBorderRecords) {
    QuerySection s;
    std::vector<int> borders = s.borders;
    // Overwrites the first position of record 1.
    borders[1] = 0;  // positions are 1-based
    std::vector<double> pts = s.pointBuffer();
    int borderCount = s.borderCount(), count = 0, element = 0;
    double x = 1, y = 5;
    std::vector<int> out(64), work(64);
    EXPECT_EQ(TQ_IG_IG3(pts.data(), s.ringList.data(), borders.data(), &borderCount, &x, &y,
                        out.data(), &count, work.data(), &element),
              TQ_NATIVE_BAD_INPUT);
}

// ---- Stations, contacts, element lookup ---------------------------------------------------

TEST(GeologyColumns, StationOfEachColumnIsItsTopPoint) {
    QuerySection s;
    std::vector<double> pts = s.pointBuffer();
    std::vector<int> columns = s.columns;
    columns.insert(columns.end(), {3, 0, 0});  // a record for no column
    int count = 3;
    // One x, y pair per record. The -1 fill shows that the third record, which names no points,
    // leaves its pair untouched: columns 1 and 2 give points 1 (0,10) and 5 (10,9).
    std::vector<double> stations(6, -1.0);
    ASSERT_EQ(TQ_IG_H8(pts.data(), columns.data(), &count, stations.data()), 0);
    EXPECT_EQ(stations, (std::vector<double>{0, 10, 10, 9, -1, -1}));
}

// A contact needs an element on both sides. Point 1 has code 0 * 1000 + 1 and point 4 has 3 * 1000
// + 0, so neither counts, while 1002, 2003 and 1003 make points 2, 3 and 6 contacts.
TEST(GeologyColumns, ContactsLieBetweenTwoDifferentElements) {
    QuerySection s;
    // Codes down each column: top * 1000 + bottom.
    const int codes[] = {1, 1002, 2003, 3000, 1, 1003, 3000};
    std::vector<int> descriptions(5 * 7, 0);
    for (int k = 0; k < 7; ++k) descriptions[5 * k + 2] = codes[k];
    std::vector<int> columns = s.columns;
    // Points 2 and 3 must still appear only once in the result.
    columns.insert(columns.end(), {3, 2, 3});  // a record over points already listed
    int count = 7, columnCount = 3, contactCount = -1;
    std::vector<int> contacts(16, 0);
    ASSERT_EQ(TQ_IG_H9(descriptions.data(), &count, columns.data(), &columnCount, contacts.data(),
                       &contactCount),
              0);
    EXPECT_EQ(std::vector<int>(contacts.begin(), contacts.begin() + contactCount),
              (std::vector<int>{2, 3, 6}));
}

TEST(GeologyElementByPoint, SingleFormGivesTheElementAndItsRing) {
    QuerySection s;
    struct Case {
        double x, y;
        int element, ring;
    };
    // A miss gives element -1 and ring 0, which no record can have, and the call still returns 0.
    const Case cases[] = {{1, 5, 2, 2}, {5, 8, 1, 1}, {9, 1, 3, 3}, {20, 5, -1, 0}};
    for (const Case& c : cases) {
        std::vector<double> pts = s.pointBuffer();
        int borderCount = s.borderCount(), a = 99, b = 99;
        double x = c.x, y = c.y;
        EXPECT_EQ(TQ_IG_IG2(pts.data(), s.ringList.data(), s.borders.data(), &borderCount, &x, &y,
                            &a, &b),
                  0);
        EXPECT_EQ(a, c.element);
        EXPECT_EQ(b, c.ring);
    }
}

// ---- Renaming ------------------------------------------------------------------------------

namespace {

// Holds its own copies of the arrays that a renaming changes, so the section itself stays as it
// was. q is only a reference, so the section must outlive this object.
struct Renaming {
    explicit Renaming(const QuerySection& s) : q(s) {
        points = s.pointBuffer();
        const int codes[] = {1, 1002, 2003, 3000, 1, 1003, 3000};
        descriptions.assign(5 * 64, 0);
        for (int k = 0; k < 7; ++k) descriptions[5 * k + 2] = codes[k];
        borders = s.borders;
        for (int k = 0; k < s.borderCount(); ++k) {
            // One segment per border record, tagged with that record's element, so segmentTags
            // starts as {1, 2, 3} for the plain section.
            segments.insert(segments.end(), {0.0 + k, 1.0, 1.0 + k, 1.0});
            segmentTags.push_back(s.borders[3 * k]);
        }
    }
    // value goes in as the new element and comes back as the old one; a refused call leaves it
    // alone. Option 0 renames the stratum at the point, option 1 every stratum of the same
    // element.
    int withDescriptions(double x, double y, int& value, int option) {
        std::vector<int> columns = q.columns, list = q.ringList, work(64);
        int columnCount = 2, borderCount = q.borderCount(), segCount = q.borderCount();
        listOut.assign(64, 0);
        listCount = 0;
        return TQ_IG_R25Q(descriptions.data(), points.data(), columns.data(), &columnCount,
                          list.data(), borders.data(), &borderCount, &x, &y, &value, listOut.data(),
                          &listCount, work.data(), work.data(), &segCount, segments.data(),
                          segmentTags.data(), &option);
    }
    int atPoint(double x, double y, int& value) {
        std::vector<int> columns = q.columns, list = q.ringList;
        int columnCount = 2, borderCount = q.borderCount(), segCount = q.borderCount();
        return TQ_IG_R27(points.data(), columns.data(), &columnCount, list.data(), borders.data(),
                         &borderCount, &x, &y, &value, &segCount, segments.data(),
                         segmentTags.data());
    }
    int element(int a, int b) {
        std::vector<int> columns = q.columns, list = q.ringList;
        int columnCount = 2, borderCount = q.borderCount(), segCount = q.borderCount();
        return TQ_IG_R26(points.data(), columns.data(), &columnCount, list.data(), borders.data(),
                         &borderCount, &a, &b, &segCount, segments.data(), segmentTags.data());
    }
    // Descriptions take five ints per point, with the code at offset 2.
    int code(int point) const { return descriptions[5 * (point - 1) + 2]; }
    const QuerySection& q;
    std::vector<double> points, segments;
    std::vector<int> descriptions, borders, segmentTags, listOut;
    int listCount = 0;
};

}  // namespace

// Only the half of a code that names the lens changes: it is the lower part at point 2 (1002 to
// 1007) and the upper part at point 3 (2003 to 7003).
TEST(GeologyRenaming, TheStratumAtAPointTakesTheNewElement) {
    QuerySection s;
    Renaming r(s);
    int value = 7;
    ASSERT_EQ(r.withDescriptions(1, 5, value, 0), 0);
    EXPECT_EQ(value, 2);  // the old element comes back
    EXPECT_EQ(r.borders[3], 7);
    EXPECT_EQ(r.segmentTags, (std::vector<int>{1, 7, 3}));
    EXPECT_EQ(std::vector<int>(r.listOut.begin(), r.listOut.begin() + r.listCount),
              (std::vector<int>{2}));
    // The pinched layer's column edge (2, 3) now carries element 7.
    EXPECT_EQ(r.code(2), 1007);
    EXPECT_EQ(r.code(3), 7003);
    EXPECT_EQ(r.code(6), 1003);  // column 2 has no such layer
}

TEST(GeologyRenaming, OptionOneRenamesEveryStratumOfTheElement) {
    QuerySection s;
    // Has to come before Renaming is built, which copies the borders.
    s.borders[6] = 1;  // the stratum below the lens is element 1 as well
    for (int option : {0, 1}) {
        // Built anew for each option, since a call changes the arrays in place.
        Renaming r(s);
        int value = 5;
        ASSERT_EQ(r.withDescriptions(5, 8, value, option), 0);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(r.borders[0], 5);
        EXPECT_EQ(r.borders[6], option == 1 ? 5 : 1) << option;
        EXPECT_EQ(r.listCount, option == 1 ? 2 : 1);
    }
}

TEST(GeologyRenaming, RefusalsChangeNothing) {
    QuerySection s;
    struct Case {
        const char* name;
        double x, y;
        int value, option, expected;
    };
    // A code keeps the lower element in its last three digits, so 1000 would not fit: below
    // element 1 it would read as 2000, element 2 with nothing under it.
    const Case cases[] = {
        {"beside the section", 20, 5, 4, 0, TQ_NATIVE_FAILED},
        {"an element number too large", 1, 5, 1000, 0, TQ_NATIVE_BAD_INPUT},
        {"an unknown option", 1, 5, 4, 2, TQ_NATIVE_BAD_INPUT},
    };
    for (const Case& c : cases) {
        Renaming r(s);
        const std::vector<int> borders = r.borders, descriptions = r.descriptions,
                               tags = r.segmentTags;
        int value = c.value;
        EXPECT_EQ(r.withDescriptions(c.x, c.y, value, c.option), c.expected) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(r.borders, borders) << c.name;
        EXPECT_EQ(r.descriptions, descriptions) << c.name;
        EXPECT_EQ(r.segmentTags, tags) << c.name;
        int second = c.value;
        // atPoint takes no option, so the unknown option case does not apply to it. Reusing r is
        // fine because the refused call before left it unchanged.
        if (c.option == 0) {
            EXPECT_EQ(r.atPoint(c.x, c.y, second), c.expected) << c.name;
            EXPECT_EQ(r.borders, borders) << c.name;
        }
    }
}

TEST(GeologyRenaming, WithoutDescriptionsAndByElement) {
    QuerySection s;
    Renaming r(s);
    int value = 4;
    ASSERT_EQ(r.atPoint(5, 8, value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(r.borders[0], 4);
    EXPECT_EQ(r.segmentTags, (std::vector<int>{4, 2, 3}));
    // Works on the state the previous call left, so element 4 stays in the first tag while 3
    // becomes 9.
    ASSERT_EQ(r.element(3, 9), 0);
    EXPECT_EQ(r.borders[6], 9);
    EXPECT_EQ(r.segmentTags, (std::vector<int>{4, 2, 9}));
    // An element that no border carries gives TQ_NATIVE_FAILED, while a negative new number is bad
    // input even though element 2 exists.
    EXPECT_EQ(r.element(42, 9), TQ_NATIVE_FAILED);
    EXPECT_EQ(r.element(2, -1), TQ_NATIVE_BAD_INPUT);
    EXPECT_EQ(r.borders[3], 2);
}
