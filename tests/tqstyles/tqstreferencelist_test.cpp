#include "tqstyles/tqstreferencelist.h"

#include <gtest/gtest.h>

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

}  // namespace
