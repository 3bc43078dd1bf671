// The slope's cross-line crossings through the box tree against looking at
// every segment: on random edge lines, for cross lines through corners,
// along segments, across repeated points and at every reach, the tree
// gives the scan's point bit for bit wherever that point lies within the
// reach, and otherwise nothing nearer than the reach.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "internal/tqcrslopecrossings.h"

namespace {

bool slopeSameBits(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
}

// Edge lines as a corridor's slopes have them: along a winding road at the
// user's coordinates, a point every few metres, some repeated, some lines
// crossing back over others.
std::vector<ZcArray<ZcGePoint3d>> slopeEdgeLines(std::mt19937_64& random, int count, int points) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<ZcArray<ZcGePoint3d>> lines(static_cast<std::size_t>(count));
    for (int l = 0; l < count; ++l) {
        double x = 453100.0 + 30.0 * unit(random), y = 1283400.0 + 40.0 * (l - count / 2);
        double heading = 0.3 * (unit(random) - 0.5);
        for (int k = 0; k < points; ++k) {
            lines[std::size_t(l)].append(ZcGePoint3d(x, y, 150.0 + 5.0 * unit(random)));
            // A repeated point now and then: a segment of no length.
            if (k % 17 == 5) lines[std::size_t(l)].append(lines[std::size_t(l)].last());
            heading += 0.2 * (unit(random) - 0.5);
            const double step = 2.0 + 8.0 * unit(random);
            x += step * std::cos(heading);
            y += step * std::sin(heading);
        }
    }
    return lines;
}

TEST(TqCrSlopeCrossings, TheTreeGivesTheScansPointWithinTheReach) {
    std::mt19937_64 random(1789);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int within = 0, hits = 0;
    for (int round = 0; round < 6; ++round) {
        const std::vector<ZcArray<ZcGePoint3d>> lines =
            slopeEdgeLines(random, 1 + round % 3, 50 + 150 * round);
        std::vector<const ZcArray<ZcGePoint3d>*> pointers;
        for (const ZcArray<ZcGePoint3d>& line : lines) pointers.push_back(&line);
        const TqCrSlopeCrossings crossings(pointers.data(), static_cast<int>(pointers.size()));
        auto anyPoint = [&] {
            const ZcArray<ZcGePoint3d>& line = lines[random() % lines.size()];
            return line[static_cast<int>(random() % std::uint64_t(line.length()))];
        };
        for (int q = 0; q < 1500; ++q) {
            const ZcGePoint3d corner = anyPoint(), other = anyPoint();
            ZcGePoint2d origin(corner.x, corner.y);
            ZcGeVector2d across(std::cos(6.283185307179586 * unit(random)),
                                std::sin(6.283185307179586 * unit(random)));
            switch (q % 5) {
                case 0:  // from somewhere near the lines
                    origin +=
                        ZcGeVector2d(60.0 * (unit(random) - 0.5), 60.0 * (unit(random) - 0.5));
                    break;
                case 1:  // through two corners, maybe along a segment
                    if (!ZcGePoint2d(other.x, other.y).isEqualTo(origin))
                        across = ZcGePoint2d(other.x, other.y) - origin;
                    break;
                case 2:  // from a corner, at any angle
                    break;
                case 3:  // off to the side, the cross line of any length
                    origin += ZcGeVector2d(0.0, 300.0 * (unit(random) - 0.5));
                    across *= 0.01 + 100.0 * unit(random);
                    break;
                default:  // far away
                    origin += ZcGeVector2d(2000.0 * unit(random), -500.0);
            }
            const double reaches[] = {0.0, 0.5, 5.0 * unit(random), 40.0 * unit(random), 1e6};
            const double reach = reaches[q % 5];
            ZcGePoint3d scanned, treed;
            const bool inScan = crossings.scanNearest(origin, across, scanned);
            const bool inTree = crossings.nearest(origin, across, reach, treed);
            const double scannedAt = std::hypot(scanned.x - origin.x, scanned.y - origin.y);
            hits += inScan ? 1 : 0;
            if (inScan && scannedAt <= reach) {
                ++within;
                ASSERT_TRUE(inTree) << round << " " << q;
                EXPECT_TRUE(slopeSameBits(treed, scanned)) << round << " " << q;
            } else if (!inScan) {
                // The tree looks at some of the segments the scan looks at.
                EXPECT_FALSE(inTree) << round << " " << q;
            } else if (inTree) {
                EXPECT_GT(std::hypot(treed.x - origin.x, treed.y - origin.y), reach)
                    << round << " " << q;
            }
        }
    }
    // Both answers were put to the test.
    EXPECT_GT(within, 2000);
    EXPECT_GT(hits - within, 1000);
}

TEST(TqCrSlopeCrossings, LinesWithoutSegmentsMeetNothing) {
    ZcArray<ZcGePoint3d> single;
    single.append(ZcGePoint3d(1, 2, 3));
    const ZcArray<ZcGePoint3d>* lines[] = {&single};
    const TqCrSlopeCrossings crossings(lines, 1);
    ZcGePoint3d found;
    EXPECT_FALSE(crossings.nearest(ZcGePoint2d(1, 0), ZcGeVector2d(0, 1), 10.0, found));
    EXPECT_FALSE(crossings.scanNearest(ZcGePoint2d(1, 0), ZcGeVector2d(0, 1), found));
}

// A damaged point (no number) before a good segment: the damaged segment
// meets nothing, and the good one's point is found, by the tree and the scan.
TEST(TqCrSlopeCrossings, ADamagedSegmentHidesNoLaterCrossing) {
    const double nan = std::nan("");
    ZcArray<ZcGePoint3d> damaged, good;
    damaged.append(ZcGePoint3d(nan, 0, 0));
    damaged.append(ZcGePoint3d(1, 0, 0));
    good.append(ZcGePoint3d(0, -5, 1));
    good.append(ZcGePoint3d(0, 5, 1));
    const ZcArray<ZcGePoint3d>* lines[] = {&damaged, &good};
    const TqCrSlopeCrossings crossings(lines, 2);
    const ZcGePoint2d origin(-3, 0);
    const ZcGeVector2d across(1, 0);
    ZcGePoint3d found;
    ASSERT_TRUE(crossings.scanNearest(origin, across, found));
    EXPECT_EQ(found, ZcGePoint3d(0, 0, 1));
    found = ZcGePoint3d();
    ASSERT_TRUE(crossings.nearest(origin, across, 10.0, found));
    EXPECT_EQ(found, ZcGePoint3d(0, 0, 1));
}

}  // namespace
