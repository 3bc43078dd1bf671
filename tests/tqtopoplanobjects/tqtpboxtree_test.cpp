// The tree of plan boxes behind the slope's lookups: its answers against a
// scan of every box, and the slope's strokes and crossing tests with the tree
// against the same with plain scans on random crests and toes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "internal/tqtpboxtree.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtpslopetesting.h"

namespace {

using tqtp::TqTpBoxTree;
using tqtptest::slopePolyline;
using tqtptest::SlopeVertex;

// The generator is seeded by the caller, so a failing case comes back on the next run. Every
// seventh box from index 3 on copies the one at half its index, and each fifth of the others is a
// point: box 10 copies box 5, so two points lie at one place.
std::vector<TqTpBoxTree::Box> randomBoxes(std::mt19937& random, int count) {
    std::uniform_real_distribution<double> at(-100.0, 100.0), size(0.0, 8.0);
    std::vector<TqTpBoxTree::Box> boxes;
    for (int i = 0; i < count; ++i) {
        const double x = at(random), y = at(random);
        // Some points, some repeated boxes, so that ties occur.
        if (i % 7 == 3 && i > 0) {
            boxes.push_back(boxes[static_cast<std::size_t>(i / 2)]);
            continue;
        }
        const double w = i % 5 == 0 ? 0.0 : size(random), h = i % 5 == 0 ? 0.0 : size(random);
        boxes.push_back({x, y, x + w, y + h});
    }
    return boxes;
}

// The plan distance from a point to a box's centre: never below the
// distance to the box, with exact ties for repeated boxes.
double centreDistance(const TqTpBoxTree::Box& b, double x, double y) {
    return std::hypot(x - 0.5 * (b.minX + b.maxX), y - 0.5 * (b.minY + b.maxY));
}

// Whether a segment meets a box: an end inside, or a crossing with a side
// (orientation tests, independent of the tree's slabs).
bool segmentMeetsBox(double ax, double ay, double bx, double by, const TqTpBoxTree::Box& b) {
    auto inside = [&](double x, double y) {
        return x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY;
    };
    // A segment wholly inside the box crosses none of its sides, so the ends have to be tested
    // first.
    if (inside(ax, ay) || inside(bx, by)) return true;
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        // Twice the signed area of the triangle p, q, r: positive when r is left of the direction
        // from p to q, negative when right, zero on the line. Only the sign is returned.
        const double c = (qx - px) * (ry - py) - (qy - py) * (rx - px);
        return (c > 0) - (c < 0);
    };
    auto crosses = [&](double cx, double cy, double ex, double ey) {
        // Two segments cross when each has the other's ends on different sides. A product of 0
        // counts as well, so that a touch is a hit, as with the closed bounds in `inside`.
        return side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, ex, ey) <= 0 &&
               side(cx, cy, ex, ey, ax, ay) * side(cx, cy, ex, ey, bx, by) <= 0;
    };
    return crosses(b.minX, b.minY, b.maxX, b.minY) || crosses(b.maxX, b.minY, b.maxX, b.maxY) ||
           crosses(b.maxX, b.maxY, b.minX, b.maxY) || crosses(b.minX, b.maxY, b.minX, b.minY);
}

// The expected lists are built in rising box index and compared as whole vectors, so the tree must
// return its hits in that order and without repeats. Count 0 checks the empty tree, where the
// lists are empty and the nearest box is -1.
TEST(SlopeBoxTree, QueriesAnswerWhatAScanOfEveryBoxAnswers) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-120.0, 120.0), size(0.0, 30.0), turn(0.0, 6.3);
    for (int count : {0, 1, 3, 5, 40, 700}) {
        SCOPED_TRACE(count);
        const std::vector<TqTpBoxTree::Box> boxes = randomBoxes(random, count);
        const TqTpBoxTree tree(boxes);
        ASSERT_EQ(tree.size(), count);
        for (int q = 0; q < 100; ++q) {
            const double x = at(random), y = at(random);
            const TqTpBoxTree::Box query{x, y, x + size(random), y + size(random)};
            std::vector<int> expected;
            for (int i = 0; i < count; ++i)
                if (boxes[static_cast<std::size_t>(i)].overlaps(query)) expected.push_back(i);
            EXPECT_EQ(tree.overlapping(query), expected);

            // A ray, a whole line and a segment through the point.
            const double a = turn(random), dx = std::cos(a), dy = std::sin(a);
            const double inf = std::numeric_limits<double>::infinity();
            // The direction has length 1, so these limits are plain distances from the point.
            for (auto [from, to] :
                 {std::pair{0.0, inf}, std::pair{-inf, inf}, std::pair{0.0, 25.0}}) {
                std::vector<int> along;
                // The orientation tests need finite ends, as infinity times a zero component is
                // not a number. No box is more than about 323 from the point, so 1000 can replace
                // infinity without losing a hit.
                const double lo = std::max(from, -1000.0), hi = std::min(to, 1000.0);
                for (int i = 0; i < count; ++i)
                    if (segmentMeetsBox(x + lo * dx, y + lo * dy, x + hi * dx, y + hi * dy,
                                        boxes[static_cast<std::size_t>(i)]))
                        along.push_back(i);
                const std::vector<int> found = tree.alongLine(x, y, dx, dy, from, to);
                EXPECT_EQ(found, along);
            }

            int scanned = -1;
            double scanBest = std::numeric_limits<double>::infinity();
            for (int i = 0; i < count; ++i) {
                const double d = centreDistance(boxes[static_cast<std::size_t>(i)], x, y);
                // The strict comparison keeps the lowest index among equal distances, and the tree
                // has to settle ties the same way: box 3 is a copy of box 1, so 3 must never be
                // the answer.
                if (d < scanBest) {
                    scanBest = d;
                    scanned = i;
                }
            }
            double best = 0.0;
            // A tree can rule out a box by its bounds only if the callback never returns less than
            // the distance to that box; centreDistance keeps to this.
            const int nearest = tree.nearest(
                x, y,
                [&](int i) { return centreDistance(boxes[static_cast<std::size_t>(i)], x, y); },
                best);
            EXPECT_EQ(nearest, scanned);
            if (scanned >= 0) EXPECT_EQ(best, scanBest);
        }
    }
}

// A wavy line of `count` vertices from x = `from` with steps near
// `spacing`, some segments bulged, lifted by `lift`.
std::vector<SlopeVertex> randomWave(std::mt19937& random, int count, double spacing, double lift,
                                    bool arcs, double from = 0.0) {
    std::uniform_real_distribution<double> jitter(-0.3, 0.3), bulge(-0.4, 0.4);
    std::vector<SlopeVertex> line;
    for (int i = 0; i < count; ++i) {
        // Jitter moves a vertex by at most 0.3, so with a spacing of 1 or more x grows by at least
        // 0.4 per step and the line never turns back by itself.
        const double x = from + spacing * i + jitter(random);
        const double y = lift + 1.5 * std::sin(0.4 * i) + jitter(random);
        line.push_back({x, y, arcs && i % 4 == 1 ? bulge(random) : 0.0});
    }
    return line;
}

// A ring of `count` vertices around the origin.
std::vector<SlopeVertex> randomRing(std::mt19937& random, int count, double radius) {
    std::uniform_real_distribution<double> jitter(-0.05, 0.05);
    std::vector<SlopeVertex> ring;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / count;
        // A radius of 20 gives 19 to 21 and one of 30 gives 28.5 to 31.5, so the crest and toe
        // rings below stay apart.
        const double r = radius * (1.0 + jitter(random));
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    ring.push_back(ring.front());
    return ring;
}

// Everything the strokes computation leaves, in one list of numbers.
std::vector<double> shadeNumbers(const TqDbSlope2d::ModelShade& shade) {
    std::vector<double> numbers{double(shade.valid), double(shade.crossing)};
    auto point = [&](const ZcGePoint3d& p) { numbers.insert(numbers.end(), {p.x, p.y, p.z}); };
    for (const auto* touches : {&shade.longTouches, &shade.shortTouches}) {
        // The length goes before each list, so a stroke that moved to the other list changes the
        // numbers even if its points are the same.
        numbers.push_back(double(touches->size()));
        for (const auto& t : *touches) {
            point(t->startPoint());
            point(t->endPoint());
        }
    }
    numbers.push_back(shade.dots.length());
    for (const auto& d : shade.dots) point(d);
    numbers.push_back(double(shade.regions.size()));
    for (const auto& r : shade.regions)
        for (const ZcGePoint2d& p : tqtptest::slopePoints(*r))
            numbers.insert(numbers.end(), {p.x, p.y});
    for (const ZcGePoint2d& p : tqtptest::slopePoints(shade.crestLine))
        numbers.insert(numbers.end(), {p.x, p.y});
    return numbers;
}

// `pruning()` is one switch for all trees, so a test that left it off would change the tests after
// it; TearDown turns it on again however the test ended.
struct SlopeLookups : tqtptest::SlopeDrawing {
    void TearDown() override {
        TqTpBoxTree::pruning() = true;
        tqtptest::SlopeDrawing::TearDown();
    }
    // The slope's strokes with the tree and with plain scans.
    static void expectSameWithAndWithoutTree(const std::vector<SlopeVertex>& crest,
                                             const std::vector<SlopeVertex>& toe, int method,
                                             int type, double lengthLong) {
        std::vector<double> answers[2];
        for (int pruned : {1, 0}) {
            TqTpBoxTree::pruning() = pruned != 0;
            // Each turn makes a new slope and new polylines, so nothing computed under one setting
            // can serve the other. The switch has to be set before evaluateSlope runs.
            TqDbSlope2d slope;
            std::unique_ptr<ZcDbPolyline> c(slopePolyline(crest));
            std::unique_ptr<ZcDbPolyline> t(slopePolyline(toe));
            slope.SetPolyline(c.get(), true);
            slope.SetPolyline(t.get(), false);
            EXPECT_EQ(slope.setBuildMethod(static_cast<TqDbSlope2d::BuildMethod>(method)),
                      Zcad::eOk);
            EXPECT_EQ(slope.setSlopeType(static_cast<TqDbSlope2d::SlopeType>(type)), Zcad::eOk);
            EXPECT_EQ(slope.setStepShading(0.7), Zcad::eOk);
            slope.setLengthLong(lengthLong);
            slope.evaluateSlope();
            // Strokes to compare: both kinds where the type makes both.
            const TqDbSlope2d::ModelShade& shade = slope.modelShade();
            EXPECT_EQ(shade.valid, 1);
            EXPECT_GT(shade.longTouches.size(), 5u);
            if (type != TqDbSlope2d::kDesign) EXPECT_GT(shade.shortTouches.size(), 5u);
            answers[pruned] = shadeNumbers(shade);
        }
        // Set back before the ASSERT, which leaves the function at once when it fails.
        TqTpBoxTree::pruning() = true;
        ASSERT_GT(answers[1].size(), 10u);
        // The doubles are compared exactly: the tree may leave out candidates, but not change the
        // arithmetic or the order of the results.
        EXPECT_EQ(answers[1], answers[0]);
    }
};

TEST_F(SlopeLookups, StrokesWithTheTreeAreThoseOfThePlainScans) {
    std::mt19937 random(11);
    // Three rounds, two methods and four types give 24 cases, each run on waves and on rings.
    for (int round = 0; round < 3; ++round)
        for (int method : {0, 1})
            for (int type : {0, 1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << round << " " << method << " " << type);
                // The crest runs from x near 0 to 59 * 1.3 = 76.7, the toe from -8 to 49 * 1.9 - 8
                // = 85.1. Their vertices stay at least 7 - 2 * 1.8 = 3.4 apart in height.
                const bool arcs = round == 1;
                // The toe reaches past the crest's ends, so that every
                // vertex ray meets it.
                expectSameWithAndWithoutTree(randomWave(random, 60, 1.3, 0.0, arcs),
                                             randomWave(random, 50, 1.9, 7.0, arcs, -8.0), method,
                                             type, round == 2 ? 3.0 : 1e10);
                SCOPED_TRACE("rings");
                expectSameWithAndWithoutTree(randomRing(random, 40, 20.0),
                                             randomRing(random, 30, 30.0), method, type, 1e10);
            }
}

TEST_F(SlopeLookups, CrossingTestsWithTheTreeAreThoseOfThePlainScans) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lift(1.0, 4.0);
    int crossings = 0, selfCrossings = 0;
    for (int round = 0; round < 30; ++round) {
        // Close waves cross each other now and then; zigzags fold back.
        std::vector<SlopeVertex> a = randomWave(random, 50, 1.0, 0.0, round % 2 == 1);
        std::vector<SlopeVertex> b = randomWave(random, 50, 1.0, lift(random), round % 3 == 1);
        // Vertex 20 moves to x of about 25.5 while vertex 21 stays near 21, so the line folds
        // back. Its height stays near 1.5 * sin(8) = 1.5, where b dips to about 1 below its lift,
        // so with a low lift the fold crosses b as well.
        if (round % 4 == 0) a[20].x = a[25].x + 0.5;
        std::unique_ptr<ZcDbPolyline> pa(slopePolyline(a)), pb(slopePolyline(b));
        int answers[2][3];
        for (int pruned : {1, 0}) {
            TqTpBoxTree::pruning() = pruned != 0;
            answers[pruned][0] = TqDbSlope2dProbe::IsCrossing(pa.get(), pb.get());
            answers[pruned][1] = TqDbSlope2dProbe::IsSelfCrossing(pa.get());
            answers[pruned][2] = TqDbSlope2dProbe::IsSelfCrossing(pb.get());
        }
        TqTpBoxTree::pruning() = true;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(answers[1][k], answers[0][k]) << round << " " << k;
        // The totals come from the plain scans, so they do not depend on the tree under test.
        crossings += answers[0][0];
        selfCrossings += answers[0][1];
    }
    // Both answers occur, so that the comparison means something.
    EXPECT_GT(crossings, 0);
    // A total under 30 over 30 rounds means that at least one round answered 0.
    EXPECT_LT(crossings, 30);
    EXPECT_GT(selfCrossings, 0);
    EXPECT_LT(selfCrossings, 30);
}

}  // namespace
