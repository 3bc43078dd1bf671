// The tree of plan boxes answers what a scan of every box answers, whatever
// its leaves hold, with boxes repeated, flat, or with a coordinate that is
// no number; its questions about a run of items, what a scan of the run
// answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

// Whether the stretch of the line x + t dx, y + t dy for t from `from` to
// `to` (each within a thousand) meets the box, by separating axes: their
// extents overlap, and the box's corners do not all lie strictly on one side
// of the line.
bool stretchMeets(const Box& b, double x, double y, double dx, double dy, double from, double to) {
    const double x0 = x + from * dx, y0 = y + from * dy, x1 = x + to * dx, y1 = y + to * dy;
    if (std::max(x0, x1) < b.minX || std::min(x0, x1) > b.maxX || std::max(y0, y1) < b.minY ||
        std::min(y0, y1) > b.maxY)
        return false;
    bool left = true, right = true;
    for (const auto& [cx, cy] :
         {std::pair{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}}) {
        const double side = dx * (cy - y) - dy * (cx - x);
        left = left && side > 0;
        right = right && side < 0;
    }
    return !left && !right;
}

bool finite(const Box& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) &&
           std::isfinite(b.maxY);
}

double centreDistance(const Box& b, double x, double y) {
    return std::hypot(x - 0.5 * (b.minX + b.maxX), y - 0.5 * (b.minY + b.maxY));
}

TEST(BoxTree, QueriesAnswerAsAScanOfEveryBox) {
    std::mt19937 random(2718);
    std::uniform_real_distribution<double> at(-120.0, 120.0), size(0.0, 40.0), turn(0.0, 6.3);
    std::size_t linesMet = 0;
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
                for (const auto& [from, to] : {std::pair{-inf, inf}, {0.0, inf}, {-5.0, reach}}) {
                    const std::vector<int> found = tree.alongLine(x, y, dx, dy, from, to);
                    EXPECT_EQ(found, scan.alongLine(x, y, dx, dy, from, to));
                    // The finite boxes met, worked out apart: every box lies
                    // within a thousand of the line's origin.
                    std::vector<int> finiteFound, met;
                    for (int i : found)
                        if (finite(boxes[static_cast<std::size_t>(i)])) finiteFound.push_back(i);
                    for (int i = 0; i < count; ++i) {
                        const Box& b = boxes[static_cast<std::size_t>(i)];
                        if (finite(b) &&
                            stretchMeets(b, x, y, dx, dy, std::max(from, -1e3), std::min(to, 1e3)))
                            met.push_back(i);
                    }
                    EXPECT_EQ(finiteFound, met);
                    linesMet += met.size();
                }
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
    // The lines met boxes: the worked-out answer was put to the test.
    EXPECT_GT(linesMet, 1000u);
}

// Items as points, each inside its box (or with a damaged box, asked
// directly): the measure of an item is its point's distance, never below
// the box's. Points repeat now and then, so that measures tie.
struct PointItems {
    std::vector<Box> boxes;
    std::vector<std::pair<double, double>> points;
};

PointItems randomPointItems(std::mt19937& random, int count) {
    std::uniform_real_distribution<double> at(-100.0, 100.0), size(0.0, 12.0), part(0.0, 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    PointItems items;
    for (int i = 0; i < count; ++i) {
        const bool repeated = i % 7 == 3;
        const std::pair<double, double> p = repeated ? items.points[static_cast<std::size_t>(i / 2)]
                                                     : std::pair{at(random), at(random)};
        items.points.push_back(p);
        if (i % 11 == 5) {
            items.boxes.push_back(i % 2 ? Box{nan, p.second, p.first, p.second}
                                        : Box{p.first, -inf, p.first, inf});
            continue;
        }
        const double w = i % 5 == 0 ? 0.0 : size(random), h = i % 5 == 0 ? 0.0 : size(random);
        const double x0 = p.first - w * part(random), y0 = p.second - h * part(random);
        items.boxes.push_back(
            Box{x0, y0, x0 + w, y0 + h}.joined({p.first, p.second, p.first, p.second}));
    }
    return items;
}

TEST(BoxTree, RangeQueriesAnswerAsAScanOfTheRange) {
    std::mt19937 random(31415);
    std::uniform_real_distribution<double> at(-120.0, 120.0), reach(0.0, 60.0);
    int firstFound = 0, nearestFound = 0;
    for (int leaf : {1, 4, 8}) {
        for (int count : {0, 1, 2, 9, 60, 900}) {
            SCOPED_TRACE(testing::Message() << "leaf " << leaf << ", " << count << " items");
            const PointItems items = randomPointItems(random, count);
            const TqGeBoxTree tree(items.boxes, leaf);
            std::uniform_int_distribution<int> end(-2, count + 2);
            for (int q = 0; q < 80; ++q) {
                const double x = at(random), y = at(random), limit = reach(random);
                int from = end(random), to = end(random);
                if (q % 4 == 0) std::swap(from, to);  // now and then an empty range
                if (q % 9 == 0) from = 0, to = count;
                auto measure = [&](int i) {
                    const auto& [px, py] = items.points[static_cast<std::size_t>(i)];
                    return std::hypot(px - x, py - y);
                };
                int scanFirst = -1, scanNearest = -1;
                double scanBest = std::numeric_limits<double>::infinity();
                for (int i = std::max(from, 0); i < std::min(to, count); ++i) {
                    const double d = measure(i);
                    if (scanFirst < 0 && d < limit) scanFirst = i;
                    if (d < scanBest) {
                        scanBest = d;
                        scanNearest = i;
                    }
                }
                int measured = 0;
                const int first = tree.firstBelow(x, y, from, to, limit, [&](int i) {
                    EXPECT_GE(i, from);
                    EXPECT_LT(i, to);
                    ++measured;
                    return measure(i);
                });
                EXPECT_EQ(first, scanFirst);
                double best = 0.0;
                const int nearest = tree.nearest(x, y, from, to, measure, best);
                EXPECT_EQ(nearest, scanNearest);
                if (nearest >= 0) EXPECT_EQ(best, scanBest);
                if (first >= 0) ++firstFound;
                if (nearest >= 0) ++nearestFound;
                // The whole range is the unlimited nearest.
                if (from <= 0 && to >= count) {
                    double all = 0.0;
                    EXPECT_EQ(tree.nearest(x, y, measure, all), nearest);
                }
                // On many boxes only those near the point are measured.
                if (count == 900 && from <= 0 && to >= count && limit < 5.0)
                    EXPECT_LT(measured, count / 4);
            }
        }
    }
    // The searches found something often enough to be put to the test.
    EXPECT_GT(firstFound, 150);
    EXPECT_GT(nearestFound, 400);
}

// The nearest-first walk hands every item once, its box's distance with it,
// in the order of a scan's items sorted by that distance; a walk stopped at a
// distance, or bounded by a limit its visit lowers, has handed exactly the
// items no farther; and a walk from inside another answers the same without
// upsetting it.
TEST(BoxTree, NearestFirstHandsTheItemsAsAScanSortedByDistance) {
    std::mt19937 random(14142);
    std::uniform_real_distribution<double> at(-120.0, 120.0), reach(0.0, 30.0);
    int stopped = 0;
    for (int leaf : {1, 4, 8}) {
        for (int count : {0, 1, 2, 9, 60, 900}) {
            SCOPED_TRACE(testing::Message() << "leaf " << leaf << ", " << count << " boxes");
            const std::vector<Box> boxes = randomBoxes(random, count);
            const TqGeBoxTree tree(boxes, leaf);
            for (int q = 0; q < 40; ++q) {
                const double x = at(random), y = at(random), limit = reach(random);
                std::vector<std::pair<double, int>> scan;
                for (int i = 0; i < count; ++i)
                    scan.emplace_back(boxes[static_cast<std::size_t>(i)].distanceTo(x, y), i);
                std::sort(scan.begin(), scan.end());
                // Another walk from inside this one, of the same kind of
                // visit, so that it is the same routine that is asked again.
                using Visit = std::function<bool(int, double)>;
                int inner = 0;
                double last = 0.0;
                bool ordered = true;
                const Visit innerVisit = [&](int, double d) {
                    ordered = ordered && d >= last;
                    last = d;
                    ++inner;
                    return true;
                };
                std::vector<std::pair<double, int>> walked;
                const Visit visit = [&](int item, double distance) {
                    walked.emplace_back(distance, item);
                    if (walked.size() == 2) {
                        tree.nearestFirst(x, y, innerVisit);
                        EXPECT_EQ(inner, count);
                        EXPECT_TRUE(ordered);
                    }
                    return true;
                };
                tree.nearestFirst(x, y, visit);
                // Equal distances come in no set order: compared as sorted.
                std::vector<std::pair<double, int>> sorted = walked;
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(sorted, scan);
                EXPECT_TRUE(
                    std::is_sorted(walked.begin(), walked.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; }));
                // Stopped at the first item beyond the limit.
                std::vector<int> handed, nearer;
                tree.nearestFirst(x, y, [&](int item, double distance) {
                    if (distance > limit) return false;
                    handed.push_back(item);
                    return true;
                });
                for (const auto& [distance, item] : scan)
                    if (distance <= limit) nearer.push_back(item);
                std::sort(handed.begin(), handed.end());
                std::sort(nearer.begin(), nearer.end());
                EXPECT_EQ(handed, nearer);
                if (static_cast<int>(handed.size()) < count) ++stopped;
                // A bound the visit lowers as it goes (the first distance
                // and the limit beyond it, as a nearest foot bounds a
                // search): the items no farther than the bound when they
                // come, as the scan's sorted items give them.
                double bound = std::numeric_limits<double>::infinity();
                std::vector<int> bounded, within;
                tree.nearestFirst(x, y, bound, [&](int item, double distance) {
                    EXPECT_LE(distance, bound);
                    bounded.push_back(item);
                    bound = std::min(bound, distance + limit);
                });
                double scanBound = std::numeric_limits<double>::infinity();
                for (const auto& [distance, item] : scan) {
                    if (distance > scanBound) break;
                    within.push_back(item);
                    scanBound = std::min(scanBound, distance + limit);
                }
                std::sort(bounded.begin(), bounded.end());
                std::sort(within.begin(), within.end());
                EXPECT_EQ(bounded, within);
            }
        }
    }
    EXPECT_GT(stopped, 200);
}

// A box widened for rounding keeps what lies inside it no nearer than the
// box, even far from the origin where every distance is rounded.
TEST(BoxTree, WidenedBoxIsNeverFartherThanASegmentInside) {
    std::mt19937 random(161803);
    for (double far : {0.0, 1e3, 1e6, 1e9}) {
        std::uniform_real_distribution<double> at(far - 50.0, far + 50.0), t(0.0, 1.0);
        for (int k = 0; k < 2000; ++k) {
            const double ax = at(random), ay = at(random), bx = at(random), by = at(random);
            const double px = at(random), py = at(random);
            const Box box =
                Box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)}
                    .widened();
            // The segment's nearest point to p, and the distance to it.
            const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
            const double s = length2 > 0.0
                                 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0)
                                 : 0.0;
            const double d = std::hypot(px - (ax + s * dx), py - (ay + s * dy));
            EXPECT_LE(box.distanceTo(px, py), d);
        }
    }
}

}  // namespace
