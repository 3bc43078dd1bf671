// The tree of plan boxes answers what a scan of every box answers, whatever
// its leaves hold, with boxes repeated, flat, or with a coordinate that is
// no number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "tqmathematics/tqgeboxtree.h"

namespace {

using Box = TqGeBoxTree::Box;

std::vector<Box> randomBoxes(std::mt19937& random, int count) {
    std::uniform_real_distribution<double> at(-100.0, 100.0), size(0.0, 12.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        const double x = at(random), y = at(random);
        if (i % 7 == 3) {  // repeated: ties
            boxes.push_back(boxes[static_cast<std::size_t>(i / 2)]);
        } else if (i % 11 == 5) {  // damaged
            boxes.push_back(i % 2 ? Box{nan, y, x, y + 1} : Box{x, -inf, x + 1, inf});
        } else {
            const bool flat = i % 5 == 0;
            boxes.push_back(
                {x, y, x + (flat ? 0.0 : size(random)), y + (flat ? 0.0 : size(random))});
        }
    }
    return boxes;
}

double centreDistance(const Box& b, double x, double y) {
    return std::hypot(x - 0.5 * (b.minX + b.maxX), y - 0.5 * (b.minY + b.maxY));
}

TEST(BoxTree, QueriesAnswerAsAScanOfEveryBox) {
    std::mt19937 random(2718);
    std::uniform_real_distribution<double> at(-120.0, 120.0), size(0.0, 40.0), turn(0.0, 6.3);
    for (int leaf : {1, 4, 8}) {
        for (int count : {0, 1, 2, 9, 60, 900}) {
            SCOPED_TRACE(testing::Message() << "leaf " << leaf << ", " << count << " boxes");
            const std::vector<Box> boxes = randomBoxes(random, count);
            const TqGeBoxTree tree(boxes, leaf), scan(boxes, count);
            ASSERT_EQ(tree.size(), count);
            for (int q = 0; q < 60; ++q) {
                const double x = at(random), y = at(random);
                const Box query{x, y, x + size(random), y + size(random)};
                const double a = turn(random), reach = size(random);
                std::vector<int> overlapping, along, near;
                for (int i = 0; i < count; ++i) {
                    const Box& b = boxes[static_cast<std::size_t>(i)];
                    if (b.overlaps(query)) overlapping.push_back(i);
                    if (b.distanceTo(x, y) <= reach) near.push_back(i);
                }
                EXPECT_EQ(tree.overlapping(query), overlapping);
                auto within = [&](const Box& b) { return b.distanceTo(x, y) <= reach; };
                EXPECT_EQ(tree.itemsWhere(within, [&](int i) { return within(tree.box(i)); }),
                          near);
                // A line, a ray and a segment, against one leaf of every box
                // (the boxes asked one by one).
                const double dx = std::cos(a), dy = std::sin(a);
                const double inf = std::numeric_limits<double>::infinity();
                for (const auto& [from, to] : {std::pair{-inf, inf}, {0.0, inf}, {-5.0, reach}})
                    EXPECT_EQ(tree.alongLine(x, y, dx, dy, from, to),
                              scan.alongLine(x, y, dx, dy, from, to));
                double best = 0.0, scanBest = std::numeric_limits<double>::infinity();
                int scanFound = -1;
                for (int i = 0; i < count; ++i) {
                    const double d = centreDistance(boxes[static_cast<std::size_t>(i)], x, y);
                    if (d < scanBest) {
                        scanBest = d;
                        scanFound = i;
                    }
                }
                const int found = tree.nearest(
                    x, y,
                    [&](int i) { return centreDistance(boxes[static_cast<std::size_t>(i)], x, y); },
                    best);
                EXPECT_EQ(found, scanFound);
                if (found >= 0) EXPECT_EQ(best, scanBest);
            }
        }
    }
}

}  // namespace
