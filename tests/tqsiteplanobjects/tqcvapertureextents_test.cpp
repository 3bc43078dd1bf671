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
