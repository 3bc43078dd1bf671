#include "tqstyles/tqstreferencelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

ZcDbObjectId idOf(int n) {
    ZcDbObjectId id;
    id.setFromOldId(5000 + n);
    return id;
}

ZcDbObjectIdArray idsOf(const std::vector<int>& numbers) {
    ZcDbObjectIdArray ids;
    for (int n : numbers) ids.append(n == 0 ? ZcDbObjectId::kNull : idOf(n));
    return ids;
}

std::vector<int> numbersOf(const TqStReferenceList& list) {
    std::vector<int> numbers;
    for (const ZcDbObjectId& id : list) numbers.push_back(int(id.asOldId()) - 5000);
    return numbers;
}

TEST(ReferenceList, AppendKeepsTheOrderAndSkipsNullsAndTwins) {
    struct Case {
        std::vector<int> appended;  // 0 is the null id
        std::vector<int> listed;
    };
    const Case cases[] = {
        {{}, {}},
        {{0}, {}},
        {{1, 2, 3}, {1, 2, 3}},
        {{3, 1, 3, 0, 2, 1}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        TqStReferenceList one, batch;
        for (int n : c.appended) one.append(n == 0 ? ZcDbObjectId::kNull : idOf(n));
        EXPECT_EQ(batch.append(idsOf(c.appended)), int(c.listed.size()));
        EXPECT_EQ(numbersOf(one), c.listed);
        EXPECT_EQ(numbersOf(batch), c.listed);
    }
}

TEST(ReferenceList, AStoredListKeepsItsRepeatsUntilTheLastIsRemoved) {
    TqStReferenceList list;
    list = idsOf({4, 5, 4});
    EXPECT_EQ(numbersOf(list), (std::vector<int>{4, 5, 4}));
    EXPECT_FALSE(list.append(idOf(4)));
    EXPECT_TRUE(list.remove(idOf(4)));
    EXPECT_EQ(numbersOf(list), (std::vector<int>{5, 4}));
    EXPECT_TRUE(list.contains(idOf(4)));
    EXPECT_TRUE(list.remove(idOf(4)));
    EXPECT_FALSE(list.contains(idOf(4)));
    EXPECT_FALSE(list.remove(idOf(4)));
    EXPECT_TRUE(list.append(idOf(4)));
    EXPECT_EQ(numbersOf(list), (std::vector<int>{5, 4}));
}

TEST(ReferenceList, RemoveAllAndReassignmentRebuildTheIndex) {
    TqStReferenceList list(idsOf({1, 2}));
    list.removeAll();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.contains(idOf(1)));
    list = idsOf({7});
    EXPECT_TRUE(list.contains(idOf(7)));
    EXPECT_FALSE(list.contains(idOf(2)));
    const TqStReferenceList copy = list;
    list.removeAll();
    EXPECT_TRUE(copy.contains(idOf(7)));
    EXPECT_EQ(copy.ids().length(), 1);
}

TEST(ReferenceList, AHundredThousandIdsAppendAndTheirTwinsAreRefused) {
    constexpr int kCount = 100000;
    TqStReferenceList list;
    for (int i = 1; i <= kCount; ++i) ASSERT_TRUE(list.append(idOf(i)));
    ZcDbObjectIdArray again;
    for (int i = 1; i <= kCount; i += 2) again.append(idOf(i));
    again.append(idOf(kCount + 1));
    EXPECT_EQ(list.append(again), 1);
    EXPECT_EQ(list.length(), kCount + 1);
    EXPECT_EQ(list[kCount], idOf(kCount + 1));
}

// Lists large enough for their blocks to be kept and taken again: each
// list, copied, moved, cut in its middle and grown again, holds exactly its
// own ids, and its array form follows every change.
TEST(ReferenceList, LargeListsHoldTheirOwnIdsThroughCopiesMovesAndCuts) {
    constexpr int kCount = 20000;  // several doublings past the kept size
    for (int round = 0; round < 3; ++round) {
        const int offset = (round + 1) * 100000;
        TqStReferenceList list;
        std::vector<int> model;
        for (int i = 1; i <= kCount; ++i) {
            ASSERT_TRUE(list.append(idOf(offset + i)));
            model.push_back(offset + i);
        }
        EXPECT_EQ(list.ids().length(), kCount);
        // Out of order: the list keeps its order and refuses twins.
        EXPECT_TRUE(list.append(idOf(offset - 50)));
        model.push_back(offset - 50);
        EXPECT_FALSE(list.append(idOf(offset + 7)));
        for (int n : {offset + 1, offset + kCount / 2, offset + kCount}) {
            ASSERT_TRUE(list.remove(idOf(n)));
            model.erase(std::find(model.begin(), model.end(), n));
        }
        EXPECT_EQ(numbersOf(list), model) << round;
        const ZcDbObjectIdArray& array = list.ids();
        ASSERT_EQ(array.length(), int(model.size()));
        EXPECT_EQ(array[0], idOf(model[0]));
        EXPECT_EQ(array[array.length() - 1], idOf(model.back()));
        TqStReferenceList copy = list;
        TqStReferenceList moved = std::move(list);
        list = idsOf({3, 2});
        EXPECT_EQ(numbersOf(list), (std::vector<int>{3, 2}));
        EXPECT_EQ(numbersOf(copy), model);
        EXPECT_EQ(numbersOf(moved), model);
        EXPECT_TRUE(moved.contains(idOf(offset + 2)));
        EXPECT_FALSE(moved.contains(idOf(offset + 1)));
        // Grown again after the cuts: appended where the list ends.
        ASSERT_TRUE(copy.append(idOf(offset + 90000)));
        EXPECT_EQ(copy[copy.length() - 1], idOf(offset + 90000));
        EXPECT_EQ(copy.ids().length(), int(model.size()) + 1);
        EXPECT_EQ(moved.length(), int(model.size()));
    }
}

// The list against a plain model (an ordered vector searched from end to
// end) over appends that come in increasing order, drop back, repeat, and
// removals from the middle and the end: the same answers and the same order
// whichever form the list keeps its index in.
TEST(ReferenceList, AnswersAsAPlainListWhetherIdsComeInOrderOrNot) {
    struct Step {
        char op;  // 'a' append, 'r' remove, 's' store (replace the list)
        std::vector<int> numbers;
    };
    const std::vector<std::vector<Step>> scripts = {
        {{'a', {1, 2, 3, 4}}, {'r', {2}}, {'a', {2, 5}}, {'r', {5, 1}}, {'a', {1, 6}}},
        {{'a', {10, 20, 30}}, {'a', {15, 20, 40, 15}}, {'r', {30, 15}}, {'a', {30, 15}}},
        {{'s', {3, 5, 9}}, {'a', {9, 11, 4}}, {'r', {11, 3}}, {'a', {3, 11}}},
        {{'s', {8, 2, 8}}, {'a', {8, 9}}, {'r', {8}}, {'a', {1}}, {'r', {8, 8}}},
        {{'a', {5}}, {'r', {5}}, {'a', {4, 3}}, {'r', {4}}, {'a', {4}}},
    };
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        TqStReferenceList list;
        std::vector<int> model;
        auto listed = [&](int n) {
            return std::find(model.begin(), model.end(), n) != model.end();
        };
        for (const Step& step : scripts[s]) {
            if (step.op == 's') {
                list = idsOf(step.numbers);
                model = step.numbers;
            }
            for (int n : step.op == 's' ? std::vector<int>{} : step.numbers) {
                const bool was = listed(n);
                if (step.op == 'a') {
                    EXPECT_EQ(list.append(idOf(n)), !was) << "script " << s << " append " << n;
                    if (!was) model.push_back(n);
                } else {
                    EXPECT_EQ(list.remove(idOf(n)), was) << "script " << s << " remove " << n;
                    if (was) model.erase(std::find(model.begin(), model.end(), n));
                }
            }
            EXPECT_EQ(numbersOf(list), model) << "script " << s;
            for (int n = 1; n <= 45; ++n)
                EXPECT_EQ(list.contains(idOf(n)), listed(n)) << "script " << s << " id " << n;
        }
    }
}

}  // namespace
