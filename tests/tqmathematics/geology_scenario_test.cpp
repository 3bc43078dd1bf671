// The geology module's sequence on two sites (two boreholes; five with a
// pinched-out layer): site contact points, section, profile, extension,
// polygons, then the border walk and the fragment description. The strata
// must come out as closed rings that do not overlap and cover the section
// between its top and bottom lines; the element lookup must find the stratum
// under a point; node edits must keep the section valid or be refused with
// the section unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "geology_build_support.h"

namespace {

using namespace geobuild;

struct Site {
    const char* name;
    std::vector<Hole> (*holes)();
};

// An edit routine that refuses (no answer here) makes the edge-form member
// return -20 - TQ_NATIVE_FAILED.
constexpr int kRefusedEdit = -20 - 4;

const Site kSites[] = {{"TwoBoreholes", twoHoleSite}, {"FiveBoreholesPinchedOut", fiveHoleSite}};

struct GeologyScenario : ::testing::TestWithParam<Site> {
    void SetUp() override {
        ASSERT_TRUE(s.build(GetParam().holes())) << s.lastStep << ": " << s.lastCode;
    }

    // The section module's border building after the polygon builder: the
    // border walk and the fragment description, then every fact the strata
    // must keep. Returns the number of borders.
    int checkStrata(const char* when) {
        SCOPED_TRACE(when);
        ZcArray<int> upper, lower, description;
        EXPECT_EQ(TqGeGeology::math_GetSectionBorder(s.points, s.from, s.to, upper, lower), 0);
        EXPECT_GE(upper.length(), 2);
        EXPECT_GE(lower.length(), 2);
        for (int k = 0; k < upper.length(); ++k) EXPECT_NE(upper[k], 0);
        for (int k = 0; k < lower.length(); ++k) EXPECT_NE(lower[k], 0);
        // The walk finds the lines the polygon builder reported.
        EXPECT_TRUE(sameBytes(upper, s.firstList));
        EXPECT_TRUE(sameBytes(lower, s.secondList));
        EXPECT_EQ(TqGeGeology::math_getFragmentDescription(s.borderPoints, s.borders, s.from, s.to,
                                                           description),
                  0);
        EXPECT_EQ(description.length(), s.from.length());
        // Every edge bounds a stratum; the ground has none above it.
        for (int k = 0; k < description.length(); ++k) EXPECT_GE(description[k], 0) << k;
        for (int k = 0; k + 1 < upper.length(); ++k)
            for (int e = 0; e < s.from.length(); ++e)
                if ((std::abs(s.from[e]) == upper[k] && s.to[e] == upper[k + 1]) ||
                    (std::abs(s.from[e]) == upper[k + 1] && s.to[e] == upper[k])) {
                    EXPECT_EQ(description[e] / 1000, 0) << e;
                    EXPECT_GT(description[e] % 1000, 0) << e;
                }

        // Closed rings of positive area, one after another in the flat list.
        for (int k = 0; k < s.borders.length(); ++k) {
            const ContentsList& b = s.borders[k];
            EXPECT_GE(b.last - b.first + 1, 4) << k;
            EXPECT_EQ(s.borderPoints[b.first - 1], s.borderPoints[b.last - 1])
                << "open border " << k;
            EXPECT_EQ(b.first, k == 0 ? 1 : s.borders[k - 1].last + 1) << k;
            EXPECT_GT(b.content, 0) << k;
        }
        const auto rs = ringsOf(s.points, s.borderPoints, s.borders);
        const std::vector<Flat> region = regionBetween(s.points, upper, lower);
        double sum = 0.0;
        for (const auto& r : rs) {
            EXPECT_GT(area(r), 0.0);
            sum += area(r);
        }
        EXPECT_NEAR(sum, area(region), 1e-9 * area(region));
        // Sample points: inside exactly one ring between the lines, in none
        // outside them.
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const Flat& p : region) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        const double margin = 1e-7 * (x1 - x0 + y1 - y0);
        int samples = 0;
        for (int i = 0; i <= 80; ++i)
            for (int j = 0; j <= 80; ++j) {
                const Flat p{x0 + (x1 - x0) * (i + 0.3183) / 81.0,
                             y0 - 1.0 + (y1 - y0 + 2.0) * (j + 0.4142) / 81.0};
                const int in = where(region, p, margin);
                if (in < 0) continue;
                int count = 0;
                bool unclear = false;
                for (const auto& r : rs) {
                    const int w = where(r, p, margin);
                    unclear |= w < 0;
                    count += w == 1;
                }
                if (unclear) continue;
                EXPECT_EQ(count, in) << p.x << ", " << p.y;
                samples += in;
            }
        EXPECT_GT(samples, 500);
        return s.borders.length();
    }

    // The stratum under a point by the list-form lookup (element, the
    // borders it names).
    int elementAt(double x, double y, ZcArray<int>* numbers = nullptr) {
        ZcGePoint2d p(x, y);
        ZcArray<int> found;
        int element = -7;
        EXPECT_EQ(TqGeGeology::math_getElementByPoint(s.points, s.borderPoints, s.borders, p, found,
                                                      element),
                  0);
        if (numbers) *numbers = found;
        return element;
    }

    int rebuildPolygons() {
        return TqGeGeology::math_CreatePolygon(
            s.adjectives, s.points, s.contents, s.from, s.to, s.profileList, s.borderPoints,
            s.borders, s.firstList, s.secondList, s.segmentStart, s.segmentEnd, s.segmentTags);
    }

    // Node number of column c's node at depth order k (0 at the collar).
    int columnNode(int c, int k) const { return s.contents[c].first + k; }
    bool hasEdge(int a, int b) const {
        for (int e = 0; e < s.from.length(); ++e)
            if ((std::abs(s.from[e]) == a && s.to[e] == b) ||
                (std::abs(s.from[e]) == b && s.to[e] == a))
                return true;
        return false;
    }

    SectionArrays s;
};

TEST_P(GeologyScenario, StrataAreClosedCoverTheSectionAndDoNotOverlap) {
    checkStrata("after the analysis");
}

TEST_P(GeologyScenario, ElementLookupFindsTheStratumUnderAPoint) {
    checkStrata("before the lookups");
    // The midpoint of each border's segment lies inside it.
    for (int k = 0; k < s.borders.length(); ++k) {
        const double x = 0.5 * (s.segmentStart[k].x + s.segmentEnd[k].x);
        const double y = s.segmentStart[k].y;
        ZcArray<int> numbers;
        EXPECT_EQ(elementAt(x, y, &numbers), s.borders[k].content) << k;
        EXPECT_TRUE(numbers.length() >= 1 && numbers[0] == k + 1) << k;
    }
    // Under the first collar the topsoil, above the ground nothing.
    const ZcGePoint2d collar = s.points[columnNode(0, 0) - 1];
    EXPECT_EQ(elementAt(collar.x + 0.5, collar.y - 0.2), 1);
    EXPECT_LE(elementAt(collar.x + 0.5, collar.y + 5.0), 0);
}

// Only the five-borehole site misses a layer: in the two-borehole site every
// layer is present in both boreholes.
struct PinchedScenario : GeologyScenario {};

TEST_P(PinchedScenario, AMissingLayerPinchesOutBetweenItsBoreholes) {
    // Sand (2) lies in column 2 between nodes 1 and 2 of its run and is
    // missing in column 3: its top and bottom lines meet at one node between.
    const int top = columnNode(1, 1), foot = columnNode(1, 2);
    const double left = s.points[top - 1].x, right = s.points[columnNode(2, 0) - 1].x;
    int pinch = 0;
    for (int n = s.adjectives.length() + 1; n <= s.points.length(); ++n)
        if (hasEdge(top, n) && hasEdge(foot, n)) pinch = n;
    ASSERT_NE(pinch, 0);
    const ZcGePoint2d p = s.points[pinch - 1];
    EXPECT_GT(p.x, left);
    EXPECT_LT(p.x, right);
    // Inside the wedge: sand; under the third borehole's topsoil: clay.
    const ZcGePoint2d a = s.points[top - 1], b = s.points[foot - 1];
    EXPECT_EQ(elementAt(0.8 * a.x + 0.2 * p.x, 0.4 * a.y + 0.4 * b.y + 0.2 * p.y), 2);
    const ZcGePoint2d third = s.points[columnNode(2, 1) - 1];
    EXPECT_EQ(elementAt(third.x - 0.01, third.y - 0.1), 3);
}

TEST_P(GeologyScenario, EditsKeepTheSectionValidOrAreRefused) {
    const int borders = checkStrata("before the edits");
    // A vertical fragment across the last layer of the first interval: from
    // the middle of its top line down to the bottom line.
    const int lastLayer = s.contents[0].last - s.contents[0].first - 1;
    const int topA = columnNode(0, lastLayer), topB = columnNode(1, lastLayer);
    ASSERT_TRUE(hasEdge(topA, topB));
    const ZcGePoint2d ta = s.points[topA - 1], tb = s.points[topB - 1];
    const double mid = 0.5 * (ta.x + tb.x);
    double bottomY = 0;
    for (int k = 0; k + 1 < s.secondList.length(); ++k) {
        const ZcGePoint2d p = s.points[s.secondList[k] - 1], q = s.points[s.secondList[k + 1] - 1];
        if (p.x <= mid && q.x >= mid) bottomY = p.y + (mid - p.x) * (q.y - p.y) / (q.x - p.x);
    }
    const ZcGePoint2d a(mid, 0.5 * (ta.y + tb.y)), b(mid, bottomY);
    const double layerElement = elementAt(mid, 0.5 * (a.y + b.y));
    {
        SectionArrays before = s;
        ASSERT_EQ(TqGeGeology::math_InsertFragment(s.points, s.contents, a, b, s.from, s.to), 0);
        EXPECT_GT(s.from.length(), before.from.length());
        EXPECT_LE(rebuildPolygons(), 0);
        EXPECT_EQ(checkStrata("after inserting a fragment"), borders + 1);
        // The layer is split, each side keeping its element.
        EXPECT_EQ(elementAt(mid - 1.0, 0.5 * (a.y + b.y)), layerElement);
        EXPECT_EQ(elementAt(mid + 1.0, 0.5 * (a.y + b.y)), layerElement);
    }
    // Deleting the fragment gives the strata back.
    const ZcGePoint2d onFragment(mid, 0.5 * (a.y + b.y));
    ASSERT_EQ(TqGeGeology::math_DeleteFragment(s.points, s.contents, onFragment, s.from, s.to), 0);
    EXPECT_LE(rebuildPolygons(), 0);
    EXPECT_EQ(checkStrata("after deleting the fragment"), borders);

    // A fragment from the bottom up to the first collar would cross the
    // layer lines: refused with the section unchanged.
    {
        SectionArrays before = s;
        const int code = TqGeGeology::math_InsertFragment(
            s.points, s.contents, ZcGePoint2d(mid, b.y),
            ZcGePoint2d(ta.x, s.points[columnNode(0, 0) - 1].y), s.from, s.to);
        EXPECT_EQ(code, kRefusedEdit);
        EXPECT_TRUE(sameBytes(s.points, before.points));
        EXPECT_TRUE(sameBytes(s.from, before.from));
        EXPECT_TRUE(sameBytes(s.to, before.to));
    }
    // A borehole node does not move.
    {
        SectionArrays before = s;
        const ZcGePoint2d node = s.points[topA - 1];
        EXPECT_EQ(kRefusedEdit,
                  TqGeGeology::math_MoveSectionPoint(
                      s.points, s.contents, node, ZcGePoint2d(node.x, node.y - 0.3), s.from, s.to));
        EXPECT_TRUE(sameBytes(s.points, before.points));
        EXPECT_TRUE(sameBytes(s.from, before.from));
    }
    // A free node on the strata's lines moves a little; moved across a
    // column it is refused.
    int free = 0;
    for (int n = s.adjectives.length() + 1; n <= s.points.length() && free == 0; ++n) {
        const ZcGePoint2d p = s.points[n - 1];
        int degree = 0;
        for (int e = 0; e < s.from.length(); ++e)
            degree += std::abs(s.from[e]) == n || s.to[e] == n;
        bool inside = false;
        for (int c = 0; c + 1 < s.contents.length(); ++c)
            inside |= p.x > s.points[columnNode(c, 0) - 1].x + 1.0 &&
                      p.x < s.points[columnNode(c + 1, 0) - 1].x - 1.0;
        const bool onGround =
            std::find(s.firstList.begin(), s.firstList.end(), n) != s.firstList.end();
        if (degree >= 2 && inside && !onGround) free = n;
    }
    // The five-borehole section has pinch-out nodes between its boreholes.
    if (s.contents.length() >= 5) {
        ASSERT_NE(free, 0);
    }
    if (free != 0) {
        const ZcGePoint2d old = s.points[free - 1];
        SectionArrays before = s;
        EXPECT_EQ(kRefusedEdit,
                  TqGeGeology::math_MoveSectionPoint(
                      s.points, s.contents, old, ZcGePoint2d(old.x - 200.0, old.y), s.from, s.to));
        EXPECT_TRUE(sameBytes(s.points, before.points));
        EXPECT_TRUE(sameBytes(s.from, before.from));
        ASSERT_EQ(
            TqGeGeology::math_MoveSectionPoint(
                s.points, s.contents, old, ZcGePoint2d(old.x + 0.5, old.y - 0.01), s.from, s.to),
            0);
        EXPECT_DOUBLE_EQ(s.points[free - 1].x, old.x + 0.5);
        EXPECT_LE(rebuildPolygons(), 0);
        EXPECT_EQ(checkStrata("after moving a free node"), borders);
    }
}

TEST_P(GeologyScenario, AutomaticPinchingOutGivesValidStrataAgain) {
    checkStrata("before");
    ASSERT_EQ(TqGeGeology::math_AutoPinchingOut(s.adjectives, s.points, s.contents, s.from, s.to, 0,
                                                0, 0.5),
              0);
    EXPECT_LE(rebuildPolygons(), 0);
    checkStrata("after the automatic pinching-out");
}

INSTANTIATE_TEST_SUITE_P(Sites, GeologyScenario, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<Site>& info) {
                             return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Sites, PinchedScenario, ::testing::Values(kSites[1]),
                         [](const ::testing::TestParamInfo<Site>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
