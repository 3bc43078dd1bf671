// The order of a statement's rows: the exchange sort by position that the
// statements order their rows with, worked out without its quadratic
// passes, against the sort itself on rows of few positions (so that many
// rows share one), of many, all of one, none and one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "internal/tqcvstatementkit.h"

namespace {

using tqcv::statementExchangeOrder;

// The sort as the statements state it: each row in turn swaps places with
// every later row of a smaller position.
std::vector<std::size_t> plainExchangeOrder(const std::vector<int>& positions) {
    std::vector<std::size_t> rows(positions.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (positions[rows[j]] < positions[rows[i]]) std::swap(rows[i], rows[j]);
    return rows;
}

TEST(StatementOrder, RowsEndWhereTheExchangeSortLeavesThem) {
    // Positions 5, 2, 2: rows 1, 2, 0. Positions 2, 2, 1: the first of the
    // two rows of 2 is dropped behind the second.
    EXPECT_EQ(statementExchangeOrder({5, 2, 2}), (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(statementExchangeOrder({2, 2, 1}), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_TRUE(statementExchangeOrder({}).empty());
    EXPECT_EQ(statementExchangeOrder({7}), (std::vector<std::size_t>{0}));

    struct Shape {
        const char* what;
        int rows;
        int positions;  // drawn from 0 .. positions - 1
        bool descending;
    };
    const Shape shapes[] = {
        {"two positions", 300, 2, false},    {"a few positions", 400, 5, false},
        {"many positions", 500, 60, false},  {"all different", 300, 1000000, false},
        {"all one position", 200, 1, false}, {"falling with repeats", 300, 40, true},
    };
    for (const Shape& shape : shapes) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(shape.what) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const int rows = std::uniform_int_distribution<>(0, shape.rows)(random);
            std::vector<int> positions(static_cast<std::size_t>(rows));
            for (int& p : positions)
                p = std::uniform_int_distribution<>(0, shape.positions - 1)(random) - 1;
            if (shape.descending) std::sort(positions.rbegin(), positions.rend());
            ASSERT_EQ(statementExchangeOrder(positions), plainExchangeOrder(positions));
        }
    }
}

TEST(StatementOrder, RowsAreNumberedInTheirNewOrder) {
    struct Row {
        int position;
        int number;
        char name;
    };
    std::vector<Row> rows = {{3, 0, 'a'}, {1, 0, 'b'}, {3, 0, 'c'}, {1, 0, 'd'}, {2, 0, 'e'}};
    std::vector<int> positions;
    for (const Row& row : rows) positions.push_back(row.position);
    const std::vector<std::size_t> expected = plainExchangeOrder(positions);
    const std::vector<Row> before = rows;
    tqcv::statementOrder(rows);
    ASSERT_EQ(rows.size(), before.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, before[expected[i]].name) << i;
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1) << i;
    }
}

}  // namespace
