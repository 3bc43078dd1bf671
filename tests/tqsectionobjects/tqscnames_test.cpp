#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
    struct Case {
        const char* what;
        int count, letters, length;
        double unopened;
        bool withAllLines;
    };
    const Case cases[] = {
        {"distinct long names", 300, 7, 12, 0.0, false},
        {"many equal names", 300, 3, 1, 0.0, false},
        {"some that do not open", 200, 7, 6, 0.2, false},
        {"one group of all lines", 200, 7, 10, 0.05, true},
        {"few entries", 3, 2, 1, 0.0, true},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(round));
            std::vector<std::string> names =
                randomNames(random, c.count, c.letters, c.length, c.unopened);
            if (c.withAllLines) {
                names[random() % names.size()] = "*";
                if (round % 2) names[random() % names.size()] = "*";
            }
            KeyedList expected = listOf(names);
            KeyedList sorted = listOf(names);
            auto read = [&sorted](const ZcDbObjectId& id, std::string& key) {
                return sorted.read(id, key);
            };
            auto moved = [&sorted](int i, int j) {
                std::swap(sorted.riders[static_cast<std::size_t>(i)],
                          sorted.riders[static_cast<std::size_t>(j)]);
            };
            if (c.withAllLines) {
                classicExchangeSort(expected, allFirst);
                tqsc::exchangeSort<std::string>(sorted.ids, read, allFirst, moved);
            } else {
                classicExchangeSort(expected, byName);
                tqsc::exchangeSort<std::string>(sorted.ids, read, byName, moved);
            }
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

}  // namespace
