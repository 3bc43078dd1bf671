// The kept extents of a building's apertures answer as the clash rule over
// every extent held, also once they fill several blocks: random extents,
// ends on a coarse grid so that they touch and repeat, overlapping ones
// held as an unchecked append leaves them, and ones over the start vertex.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "internal/tqcvapertureextents.h"

namespace {

using tqcvbuilding::ApertureExtents;
using tqcvbuilding::extentsClash;

bool plainRefuses(const std::vector<std::pair<double, double>>& held, double e0, double e1) {
    for (const auto& [b0, b1] : held)
        if (extentsClash(e0, e1, b0, b1)) return true;
    return false;
}

TEST(ApertureExtentsKept, AnswerAsTheRuleOverEveryExtentHeld) {
    struct Case {
        unsigned seed;
        double length;  // of the wall
        double grid;    // 0: ends anywhere
        int count;
    };
    const Case cases[] = {
        {1, 1e4, 0.0, 3000}, {2, 2000, 0.25, 3000}, {3, 3000, 0.5, 2500}, {4, 1e5, 0.0, 5000}};
    for (const Case& c : cases) {
        std::mt19937 random(c.seed);
        std::uniform_real_distribution<double> at(0.0, c.length);
        std::uniform_real_distribution<double> width(0.0, c.length / 4000);
        std::uniform_int_distribution<int> kind(0, 99);
        const auto snap = [&c](double x) {
            return c.grid > 0 ? std::round(x / c.grid) * c.grid : x;
        };
        ApertureExtents kept;
        std::vector<std::pair<double, double>> held;
        int refused = 0;
        for (int step = 0; step < c.count; ++step) {
            const int k = kind(random);
            double e0 = snap(at(random));
            double e1 = snap(e0 + width(random));
            if (k < 2) std::swap(e0, e1);  // over the start vertex
            if (k == 2) e1 = e0;           // no width
            const bool plain = plainRefuses(held, e0, e1);
            ASSERT_EQ(kept.refuses(e0, e1), plain)
                << "seed " << c.seed << " step " << step << " (" << e0 << ", " << e1 << ")";
            refused += plain ? 1 : 0;
            // Taken when it fits; an unchecked append holds a few that clash.
            // (One held over the start vertex leaves little room: asked only.)
            if ((!plain && k >= 2) || k >= 97) {
                kept.add(e0, e1);
                held.emplace_back(e0, e1);
            }
        }
        EXPECT_GT(held.size(), 1200u) << "several blocks of extents were held";
        EXPECT_GT(refused, 50) << "both answers came up";
    }
}

// A long extent among many short ones reaches over the blocks after its
// own: a point under it lies inside it however many blocks lie between, and
// one past its end does not. The short ones, half a unit every unit, leave
// the gaps where only the long one can hold a point.
TEST(ApertureExtentsKept, AnExtentOverManyBlocksHoldsEveryPointUnderIt) {
    struct Case {
        const char* what;
        double start, end;  // of the long extent
        bool longFirst;     // added before the short ones, or after them
    };
    const Case cases[] = {
        {"over the next block", 100.7, 900.6, true},
        {"over many blocks, added first", 20.7, 2900.6, true},
        {"over many blocks, added last", 20.7, 2900.6, false},
        {"from a late block to the end", 1800.7, 3100.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApertureExtents kept;
        std::vector<std::pair<double, double>> held;
        const auto add = [&](double e0, double e1) {
            kept.add(e0, e1);
            held.emplace_back(e0, e1);
        };
        if (c.longFirst) add(c.start, c.end);
        for (int i = 0; i < 3000; ++i) add(i, i + 0.5);
        if (!c.longFirst) add(c.start, c.end);
        int heldByTheLongOne = 0;
        for (double x = c.start - 3.0; x < c.end + 3.0; x += 0.37) {
            const double e0 = x, e1 = x + 0.05;
            const bool plain = plainRefuses(held, e0, e1);
            if (kept.refuses(e0, e1) != plain) {
                ADD_FAILURE() << "(" << e0 << ", " << e1 << ") answered " << !plain;
                break;
            }
            // In a gap between the short ones, under the long one.
            const double inGap = x - std::floor(x);
            if (inGap > 0.55 && inGap < 0.9 && x > c.start && x + 0.05 < c.end) {
                EXPECT_TRUE(plain);
                ++heldByTheLongOne;
            }
        }
        EXPECT_GT(heldByTheLongOne, 100);
    }
}

TEST(ApertureExtentsKept, AnExtentThatIsNotANumberIsHeldApartAndClearForgetsAll) {
    ApertureExtents kept;
    kept.add(std::numeric_limits<double>::quiet_NaN(), 5.0);
    EXPECT_EQ(kept.refuses(1.0, 2.0), extentsClash(1.0, 2.0, std::nan(""), 5.0));
    kept.clear();
    kept.add(1.0, 2.0);
    EXPECT_TRUE(kept.refuses(1.5, 3.0));
    EXPECT_FALSE(kept.refuses(3.0, 4.0));
    kept.addUnmeasured();
    EXPECT_TRUE(kept.refuses(3.0, 4.0));
    kept.clear();
    EXPECT_FALSE(kept.refuses(1.5, 3.0));
}

}  // namespace
