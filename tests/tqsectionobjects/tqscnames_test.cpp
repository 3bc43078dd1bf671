#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "internal/tqscnames.h"

namespace {

// Lists of ids whose keys are looked up by the id's raw value; a key of
// "#" stands for an object that does not open.
struct KeyedList {
    ZcDbObjectIdArray ids;
    std::vector<std::string> keys;  // by raw value - 1
    std::vector<int> riders;        // rides along with the ids

    bool read(const ZcDbObjectId& id, std::string& key) const {
        key = keys[static_cast<std::size_t>(id.raw() - 1)];
        return key != "#";
    }
};

KeyedList listOf(const std::vector<std::string>& keys) {
    KeyedList list;
    list.keys = keys;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        ZcDbObjectId id;
        list.ids.append(id.setFromOldId(static_cast<std::int64_t>(k + 1)));
        list.riders.push_back(static_cast<int>(k));
    }
    return list;
}

// The classic exchange sort, step by step: the order the lists have always
// been shown in.
template <class Swaps>
void classicExchangeSort(KeyedList& list, Swaps swaps) {
    const int count = list.ids.length();
    std::string a, b;
    for (int i = 0; i + 1 < count; ++i) {
        if (!list.read(list.ids[i], a)) continue;
        for (int j = i + 1; j < count; ++j) {
            if (!list.read(list.ids[j], b) || !swaps(a, b)) continue;
            std::swap(list.ids[i], list.ids[j]);
            std::swap(list.riders[i], list.riders[j]);
            a = b;
        }
    }
}

std::vector<std::string> randomNames(std::mt19937& random, int count, int letters, int length,
                                     double unopened) {
    const std::string alphabet = "aBc1 Zb";
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        if (unit(random) < unopened) {
            names.push_back("#");
            continue;
        }
        std::string name;
        const int n = 1 + static_cast<int>(unit(random) * length);
        for (int c = 0; c < n; ++c)
            name += alphabet[static_cast<std::size_t>(unit(random) * letters) % alphabet.size()];
        names.push_back(name);
    }
    return names;
}

TEST(SectionsListSort, GivesTheExchangeSortsSequenceOnRandomNames) {
    std::mt19937 random(205);
    auto byName = [](const std::string& held, const std::string& other) { return held > other; };
    // The group of all lines ("*") first, the others by name: two such
    // groups are not ordered among themselves at all.
    auto allFirst = [](const std::string& held, const std::string& other) {
        if (other == "*") return true;
        if (held == "*") return false;
        return held > other;
    };
    // With a head: the name's first eight bytes, the group of all lines
    // before every other.
    auto allFirstHead = [](const std::string& key) {
        return key == "*" ? 0 : 1 + (tqsc::keyHead(key) >> 1);
    };
    struct Case {
        const char* what;
        int count, letters, length;
        double unopened;
        bool withAllLines;
        bool highBytes = false;  // 'Z' becomes a byte above 127
        bool distinct = false;   // names that repeat are lengthened until they do not
    };
    const Case cases[] = {
        {"distinct long names", 300, 7, 12, 0.0, false},
        {"many equal names", 300, 3, 1, 0.0, false},
        {"some that do not open", 200, 7, 6, 0.2, false},
        {"one group of all lines", 200, 7, 10, 0.05, true},
        {"few entries", 3, 2, 1, 0.0, true},
        {"distinct names of two letters, alike in their first eight", 300, 2, 14, 0.0, false, false,
         true},
        {"distinct names with bytes above 127", 300, 7, 9, 0.1, true, true, true},
        {"distinct names", 300, 7, 6, 0.1, false, false, true},
        {"long lists of few names", 1500, 3, 2, 0.05, false},
        {"long lists of few names and groups of all lines", 1500, 2, 2, 0.05, true},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(round));
            std::vector<std::string> names =
                randomNames(random, c.count, c.letters, c.length, c.unopened);
            if (c.highBytes)
                for (std::string& name : names) std::replace(name.begin(), name.end(), 'Z', '\xE9');
            if (c.distinct) {
                std::set<std::string> seen;
                for (std::string& name : names)
                    while (name != "#" && !seen.insert(name).second) name += "aZ"[random() % 2];
            }
            if (c.withAllLines) {
                names[random() % names.size()] = "*";
                if (round % 2) names[random() % names.size()] = "*";
            }
            KeyedList expected = listOf(names);
            classicExchangeSort(expected, c.withAllLines ? allFirst : byName);
            for (const bool headed : {false, true}) {
                SCOPED_TRACE(headed ? "with heads" : "without heads");
                KeyedList sorted = listOf(names);
                auto read = [&sorted](const ZcDbObjectId& id, std::string& key) {
                    return sorted.read(id, key);
                };
                auto moved = [&sorted](int i, int j) {
                    std::swap(sorted.riders[static_cast<std::size_t>(i)],
                              sorted.riders[static_cast<std::size_t>(j)]);
                };
                if (c.withAllLines && headed)
                    tqsc::exchangeSort<std::string>(sorted.ids, read, allFirst, moved,
                                                    allFirstHead);
                else if (c.withAllLines)
                    tqsc::exchangeSort<std::string>(sorted.ids, read, allFirst, moved);
                else if (headed)
                    tqsc::exchangeSort<std::string>(sorted.ids, read, byName, moved, tqsc::keyHead);
                else
                    tqsc::exchangeSort<std::string>(sorted.ids, read, byName, moved);
                ASSERT_EQ(sorted.ids.length(), expected.ids.length());
                for (int k = 0; k < sorted.ids.length(); ++k) {
                    ASSERT_EQ(sorted.ids[k], expected.ids[k]) << "position " << k;
                    // What rides along stays with its id.
                    ASSERT_EQ(sorted.riders[static_cast<std::size_t>(k)] + 1,
                              static_cast<int>(sorted.ids[k].raw()));
                }
            }
        }
    }
}

// Numbers in ascending order, equal ones (0 and -0 among them) in the order
// they stood; entries that do not open and numbers that are not numbers keep
// their places, the others sorted around them.
TEST(SectionsListSort, ByNumberIsStableAndLeavesWhatItCannotOrderInPlace) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double specials[] = {0.0, -0.0, inf, -inf, nan, 1e-310, -1e300};
    struct Case {
        const char* what;
        int count, distinct;  // numbers drawn from so many integers; 0 for any
        double specials;      // the share of special numbers
        double unopened;
        bool zeros = false;  // one 0 and one -0 among the numbers
    };
    const Case cases[] = {
        {"distinct reals", 400, 0, 0.0, 0.0},
        {"0 and -0 among distinct reals", 200, 0, 0.0, 0.0, true},
        {"reals with some that do not open", 300, 0, 0.0, 0.2},
        {"ties", 300, 20, 0.0, 0.0},
        {"specials among reals", 300, 0, 0.1, 0.05},
        {"few entries", 3, 0, 0.3, 0.0},
        {"long lists of few numbers", 2000, 4, 0.0, 0.1},
        {"long lists of few numbers and specials", 1500, 6, 0.05, 0.0},
    };
    std::mt19937 random(2051);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(round));
            std::vector<double> numbers;
            std::vector<char> opens;
            for (int k = 0; k < c.count; ++k) {
                double number = c.distinct ? static_cast<int>(random() % c.distinct)
                                           : (unit(random) - 0.5) * 1e4;
                if (unit(random) < c.specials) number = specials[random() % std::size(specials)];
                numbers.push_back(number);
                opens.push_back(unit(random) >= c.unopened);
            }
            if (c.zeros) {
                numbers[random() % numbers.size()] = 0.0;
                numbers[random() % numbers.size()] = -0.0;
            }
            ZcDbObjectIdArray ids;
            for (int k = 0; k < c.count; ++k) {
                ZcDbObjectId id;
                ids.append(id.setFromOldId(k + 1));
            }
            auto read = [&](const ZcDbObjectId& id, double& number) {
                const auto k = static_cast<std::size_t>(id.raw() - 1);
                number = numbers[k];
                return opens[k] != 0;
            };
            // Worked out by insertion among the entries that take part.
            std::vector<int> places;
            std::vector<ZcDbObjectId> taking;
            for (int k = 0; k < c.count; ++k) {
                double a = 0;
                if (!read(ids[k], a) || std::isnan(a)) continue;
                places.push_back(k);
                std::size_t at = taking.size();
                while (at > 0) {
                    double b = 0;
                    read(taking[at - 1], b);
                    if (!(a < b)) break;
                    --at;
                }
                taking.insert(taking.begin() + static_cast<std::ptrdiff_t>(at), ids[k]);
            }
            ZcDbObjectIdArray expected = ids;
            for (std::size_t k = 0; k < places.size(); ++k) expected[places[k]] = taking[k];
            EXPECT_EQ(tqsc::sortByNumber(ids, read), static_cast<int>(places.size()));
            ASSERT_EQ(ids.length(), expected.length());
            for (int k = 0; k < ids.length(); ++k)
                ASSERT_EQ(ids[k], expected[k]) << "position " << k;
        }
    }
}

// Keys that tie are placed in n log n as the exchanges would leave them:
// a long list of few names, groups of all lines among them, asks `swaps`
// a few times per entry and halving, where the exchanges ask n²/2 times.
TEST(SectionsListSort, TiesAskTheComparisonAFewTimesPerEntryAndHalving) {
    std::mt19937 random(3091);
    const int count = 4000;
    std::vector<std::string> names = randomNames(random, count, 3, 1, 0.02);
    names[17] = names[2900] = "*";
    long long asked = 0;
    auto allFirst = [&asked](const std::string& held, const std::string& other) {
        ++asked;
        if (other == "*") return true;
        if (held == "*") return false;
        return held > other;
    };
    KeyedList expected = listOf(names);
    classicExchangeSort(expected, allFirst);
    KeyedList sorted = listOf(names);
    asked = 0;
    tqsc::exchangeSort<std::string>(
        sorted.ids,
        [&sorted](const ZcDbObjectId& id, std::string& key) { return sorted.read(id, key); },
        allFirst);
    for (int k = 0; k < count; ++k) ASSERT_EQ(sorted.ids[k], expected.ids[k]) << "position " << k;
    const double halvings = std::ceil(std::log2(count));
    EXPECT_LE(asked, static_cast<long long>(4 * count * halvings));
}

}  // namespace
