// Cut and fill between two sections: the stated cases, the polygons' own
// areas, and for sections that cross often the two facts any split must
// keep: fill - cut is the integral of the difference of the sections over
// their common offsets, fill + cut the integral of its magnitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "sectionstesting.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using CutFill = sctest::LoadedSections;
using Profile = std::vector<std::pair<double, double>>;

// Points go in as listed. The profiles in these tests never step back in offset, and the range
// computations below take the first and last points as the ends.
void fill(TqDbCrossSection& section, const Profile& points) {
    for (const auto& [offset, elevation] : points) section.pointAppend(offset, elevation);
}

// The modulo adds the closing edge from the last point to the first, and the absolute value makes
// the direction of travel irrelevant. For the triangle (0, 10), (0, 8), (5, 9) the products are 0,
// -40 and 50, so twice the area is 10 and the result 5. A polygon with no points gives 0.
double shoelace(const ZcGePolyline2d& polygon) {
    double twice = 0.0;
    const int n = polygon.numFitPoints();
    for (int i = 0; i < n; ++i) {
        const ZcGePoint2d p = polygon.fitPointAt(i);
        const ZcGePoint2d q = polygon.fitPointAt((i + 1) % n);
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2.0;
}

// The caller owns the polygons that getVolumeArea hands out as untyped pointers. They must be cast
// back to their real type before delete, or their destructor would not run. Emptying the array
// leaves no stale pointers, so a second call returns 0 and frees nothing twice.
double sumAndFree(ZcArray<void*>& polygons) {
    double total = 0.0;
    for (int i = 0; i < polygons.length(); ++i) {
        auto* polygon = static_cast<ZcGePolyline2d*>(polygons[i]);
        total += shoelace(*polygon);
        delete polygon;
    }
    polygons.setLogicalLength(0);
    return total;
}

// Fill is the area where the design lies above the ground, cut where it lies below. The polygon
// counts check how the area is divided, which the totals alone would not show.
struct Case {
    const char* name;
    Profile design, ground;
    double fill, cut;
    int fillPolygons, cutPolygons;
};

TEST_F(CutFill, TheStatedCases) {
    // Only common offsets count: the trimmed cases share 5 to 15, so 10 wide by 2 high is 20. The
    // ditch is a trapezoid, (6 + 2) / 2 * 4 = 16. In the last case the design crosses the ground
    // at 1 and 5, which gives a fill of (4 + 2) / 2 * 1 = 3 and two cut triangles of 0.5 each.
    const Case cases[] = {
        {"design over ground", {{0, 10}, {10, 10}}, {{0, 8}, {10, 8}}, 20, 0, 1, 0},
        {"design under ground", {{0, 8}, {10, 8}}, {{0, 10}, {10, 10}}, 0, 20, 0, 1},
        {"crossing at 5", {{0, 10}, {10, 8}}, {{0, 8}, {10, 10}}, 5, 5, 1, 1},
        {"design trimmed to the ground", {{0, 10}, {20, 10}}, {{5, 8}, {15, 8}}, 20, 0, 1, 0},
        {"ground trimmed to the design", {{5, 8}, {15, 8}}, {{0, 10}, {20, 10}}, 0, 20, 0, 1},
        {"design starts inside", {{4, 12}, {10, 12}}, {{0, 10}, {10, 10}}, 12, 0, 1, 0},
        {"a ditch under the ground",
         {{0, 10}, {2, 6}, {4, 6}, {6, 10}},
         {{0, 10}, {6, 10}},
         0,
         16,
         0,
         1},
        {"a fill crossing twice",
         {{0, 9}, {2, 11}, {4, 11}, {6, 9}},
         {{0, 10}, {6, 10}},
         3,
         1,
         1,
         2},
    };
    for (const Case& c : cases) {
        TqDbCrossSection design, ground;
        fill(design, c.design);
        fill(ground, c.ground);
        // Areas are never negative, so starting from -1 shows that the call writes both results,
        // including one that is 0.
        double fillArea = -1, cutArea = -1;
        ZcArray<void*> fills, cuts;
        ASSERT_TRUE(design.getVolumeArea(&ground, fillArea, cutArea, &fills, &cuts)) << c.name;
        EXPECT_NEAR(fillArea, c.fill, 1e-9) << c.name;
        EXPECT_NEAR(cutArea, c.cut, 1e-9) << c.name;
        EXPECT_EQ(fills.length(), c.fillPolygons) << c.name;
        EXPECT_EQ(cuts.length(), c.cutPolygons) << c.name;
        // The polygons' own areas must add up to the reported ones, so outline and number cannot
        // drift apart. The call also frees the polygons.
        EXPECT_NEAR(sumAndFree(fills), c.fill, 1e-9) << c.name;
        EXPECT_NEAR(sumAndFree(cuts), c.cut, 1e-9) << c.name;
        // Without arrays the areas are the same.
        double f = 0, k = 0;
        ASSERT_TRUE(design.getVolumeArea(&ground, f, k, nullptr, nullptr));
        EXPECT_NEAR(f, c.fill, 1e-9) << c.name;
        EXPECT_NEAR(k, c.cut, 1e-9) << c.name;
    }
}

TEST_F(CutFill, TheCrossingPolygonsAreTheTwoTriangles) {
    TqDbCrossSection design, ground;
    fill(design, {{0, 10}, {10, 8}});
    fill(ground, {{0, 8}, {10, 10}});
    double f = 0, k = 0;
    ZcArray<void*> fills, cuts;
    ASSERT_TRUE(design.getVolumeArea(&ground, f, k, &fills, &cuts));
    ASSERT_EQ(fills.length(), 1);
    // This pointer only looks at the polygon; the array still holds it, and sumAndFree releases it
    // below. It must not be used after that.
    const auto* left = static_cast<ZcGePolyline2d*>(fills[0]);
    // Left of the crossing at (5, 9), the design lies above.
    double rightmost = -1e20;
    for (int i = 0; i < left->numFitPoints(); ++i)
        rightmost = std::max(rightmost, left->fitPointAt(i).x);
    // The fill triangle ends at the crossing. A polygon on the wrong side, or one that ran past
    // the crossing, would reach beyond 5.
    EXPECT_NEAR(rightmost, 5.0, 1e-12);
    sumAndFree(fills);
    sumAndFree(cuts);
}

TEST_F(CutFill, NothingSharedNothingMeasured) {
    TqDbCrossSection design, ground, empty;
    fill(design, {{0, 10}, {10, 10}});
    fill(ground, {{20, 8}, {30, 8}});
    // The ranges 0 to 10 and 20 to 30 do not meet. Besides returning false the call must reset
    // both areas, so a caller that ignores the result does not go on with old values.
    double f = -1, k = -1;
    EXPECT_FALSE(design.getVolumeArea(&ground, f, k, nullptr, nullptr));
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(k, 0.0);
    EXPECT_FALSE(design.getVolumeArea(&empty, f, k, nullptr, nullptr));
    EXPECT_FALSE(empty.getVolumeArea(&design, f, k, nullptr, nullptr));
    // A null ground is an accepted input and is answered like an empty section, with false.
    EXPECT_FALSE(design.getVolumeArea(nullptr, f, k, nullptr, nullptr));
}

// Sections that share one offset only, or a section of one point, have no
// common width: nothing is enclosed, whatever lies above what.
TEST_F(CutFill, NoCommonWidthNothingMeasured) {
    const struct {
        const char* name;
        Profile design, ground;
    } cases[] = {
        {"design ends where the ground starts", {{0, 10}, {10, 10}}, {{10, 8}, {20, 8}}},
        {"ground ends where the design starts", {{10, 10}, {20, 10}}, {{0, 8}, {10, 8}}},
        {"design below, meeting at one offset", {{0, 6}, {10, 6}}, {{10, 8}, {20, 8}}},
        {"a one-point design over the ground", {{5, 10}}, {{0, 8}, {10, 8}}},
        {"a one-point ground under the design", {{0, 10}, {10, 10}}, {{5, 8}}},
        {"a one-point design at the ground's end", {{10, 10}}, {{0, 8}, {10, 8}}},
        {"two single points at one offset", {{5, 10}}, {{5, 8}}},
        {"a design standing at one offset", {{5, 10}, {5, 12}}, {{0, 8}, {10, 8}}},
    };
    for (const auto& c : cases) {
        TqDbCrossSection design, ground;
        fill(design, c.design);
        fill(ground, c.ground);
        // Each pair is measured in both directions, since having no common width does not depend
        // on which section is the design.
        for (int swap = 0; swap < 2; ++swap) {
            const TqDbCrossSection& self = swap ? ground : design;
            const TqDbCrossSection& other = swap ? design : ground;
            double fillArea = -1, cutArea = -1;
            ZcArray<void*> fills, cuts;
            EXPECT_FALSE(self.getVolumeArea(&other, fillArea, cutArea, &fills, &cuts))
                << c.name << " " << swap;
            EXPECT_EQ(fillArea, 0.0) << c.name << " " << swap;
            EXPECT_EQ(cutArea, 0.0) << c.name << " " << swap;
            EXPECT_EQ(fills.length(), 0) << c.name << " " << swap;
            EXPECT_EQ(cuts.length(), 0) << c.name << " " << swap;
            // These arrays should be empty, in which case nothing happens. If an expectation above
            // fails the test goes on, and the polygons are still released.
            sumAndFree(fills);
            sumAndFree(cuts);
        }
    }
}

// The integrals of d = design - ground and of |d| over the common offsets,
// exact for piecewise linear sections.
std::pair<double, double> integrals(const Profile& a, const Profile& b) {
    // Interpolates on the first segment that contains x. Callers keep x within the common offsets,
    // so the final 0.0 is not reached, and they pass profiles with strictly increasing offsets, so
    // the division is never by zero.
    auto at = [](const Profile& p, double x) {
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            if (p[i].first <= x && x <= p[i + 1].first)
                return p[i].second + (p[i + 1].second - p[i].second) * (x - p[i].first) /
                                         (p[i + 1].first - p[i].first);
        return 0.0;
    };
    const double lo = std::max(a.front().first, b.front().first);
    const double hi = std::min(a.back().first, b.back().first);
    std::vector<double> xs{lo, hi};
    for (const auto& p : a) xs.push_back(p.first);
    for (const auto& p : b) xs.push_back(p.first);
    // Once both sections' points are merged and sorted, neither section bends between two
    // neighbours. The difference is linear there, which is what makes the trapezoids below exact.
    std::sort(xs.begin(), xs.end());
    double signedArea = 0.0, absolute = 0.0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double x0 = xs[i], x1 = xs[i + 1];
        // Skips strips outside the common range and those of no width. The latter do occur: lo and
        // hi are themselves points of the profiles, so they stand in the list twice.
        if (x0 < lo || x1 > hi || x1 <= x0) continue;
        const double d0 = at(a, x0) - at(b, x0);
        const double d1 = at(a, x1) - at(b, x1);
        signedArea += (d0 + d1) / 2.0 * (x1 - x0);
        // With no change of sign the magnitude is linear too, and one trapezoid is enough. A zero
        // at either end belongs here as well.
        if (d0 * d1 >= 0.0) {
            absolute += std::fabs(d0 + d1) / 2.0 * (x1 - x0);
        } else {
            // The signs differ, so d0 - d1 cannot be zero and the root lies inside the strip. With
            // d0 = 2 and d1 = -2 over 0 to 10 the root is 5 and the magnitude 5 + 5 = 10, while
            // the signed area is 0: a fill of 5 and a cut of 5.
            const double root = x0 + (x1 - x0) * d0 / (d0 - d1);
            absolute += std::fabs(d0) / 2.0 * (root - x0) + std::fabs(d1) / 2.0 * (x1 - root);
        }
    }
    return {signedArea, absolute};
}

// Spaces the points evenly from one end to the other, with heights within 3 of the base. The count
// must be at least 2, because the spacing divides by count - 1.
Profile zigzag(std::mt19937& random, double from, double to, int count, double base) {
    std::uniform_real_distribution<double> rise(-3.0, 3.0);
    Profile profile;
    for (int i = 0; i < count; ++i)
        profile.emplace_back(from + (to - from) * i / (count - 1), base + rise(random));
    return profile;
}

TEST_F(CutFill, SectionsCrossingOftenKeepTheIntegrals) {
    // The fixed seed repeats the same sections on each run with the same standard library, so the
    // round number in a failure message is enough to find the case again.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        // The ends shift with the round so that each section is trimmed on one side: the ground on
        // the left, the design on the right. In round 5 the common range runs from -28 to 27.
        const Profile design = zigzag(random, -30.0 + round % 3, 30.0, 40 + round, 100.0);
        const Profile ground = zigzag(random, -35.0, 28.0 - round % 4, 57, 100.0);
        TqDbCrossSection a, b;
        fill(a, design);
        fill(b, ground);
        double f = 0, k = 0;
        ZcArray<void*> fills, cuts;
        ASSERT_TRUE(a.getVolumeArea(&b, f, k, &fills, &cuts)) << round;
        const auto [signedArea, absolute] = integrals(design, ground);
        // Difference and sum together fix both areas, since f is half their sum and k half their
        // difference. The test thus needs no splitting into fill and cut of its own.
        EXPECT_NEAR(f - k, signedArea, 1e-7) << round;
        EXPECT_NEAR(f + k, absolute, 1e-7) << round;
        EXPECT_NEAR(sumAndFree(fills), f, 1e-7) << round;
        EXPECT_NEAR(sumAndFree(cuts), k, 1e-7) << round;
    }
}

// Short sections on a coarse grid of offsets often touch end to end or are
// single points: with a common width the areas are the integrals, without
// one nothing is measured.
TEST_F(CutFill, ShortSectionsMeasureExactlyTheirCommonWidth) {
    std::mt19937 random(248);
    // A section has one to four points, starts at 0 to 6 and moves on by 1 to 3 at a time. Ranges
    // such as 0 to 3 and 3 to 5, which only touch, therefore come up often. Each step is at least
    // 1, so the offsets strictly increase, as integrals needs.
    std::uniform_int_distribution<int> count(1, 4), start(0, 6), step(1, 3);
    std::uniform_real_distribution<double> height(5.0, 15.0);
    auto section = [&] {
        Profile profile;
        double offset = start(random);
        for (int n = count(random); n > 0; --n) {
            profile.emplace_back(offset, height(random));
            offset += step(random);
        }
        return profile;
    };
    int withoutWidth = 0, withWidth = 0;
    for (int round = 0; round < 400; ++round) {
        const Profile design = section();
        const Profile ground = section();
        TqDbCrossSection a, b;
        fill(a, design);
        fill(b, ground);
        const double lo = std::max(design.front().first, ground.front().first);
        const double hi = std::min(design.back().first, ground.back().first);
        double f = -1, k = -1;
        ZcArray<void*> fills, cuts;
        const bool measured = a.getVolumeArea(&b, f, k, &fills, &cuts);
        // The comparison is strict, since equal ends mean a single shared offset and no width. The
        // offsets are small whole numbers, which a double holds exactly, so no tolerance is
        // needed. A positive width also means that both sections have at least two points.
        if (hi > lo) {
            ++withWidth;
            ASSERT_TRUE(measured) << round;
            const auto [signedArea, absolute] = integrals(design, ground);
            EXPECT_NEAR(f - k, signedArea, 1e-9) << round;
            EXPECT_NEAR(f + k, absolute, 1e-9) << round;
        } else {
            ++withoutWidth;
            EXPECT_FALSE(measured) << round;
            EXPECT_EQ(f, 0.0) << round;
            EXPECT_EQ(k, 0.0) << round;
            EXPECT_EQ(fills.length() + cuts.length(), 0) << round;
        }
        sumAndFree(fills);
        sumAndFree(cuts);
    }
    // Both kinds occur often enough to matter.
    EXPECT_GT(withoutWidth, 20);
    // Without these two checks, a change to the random ranges could leave one branch unvisited and
    // the test would still pass.
    EXPECT_GT(withWidth, 100);
}

}  // namespace
