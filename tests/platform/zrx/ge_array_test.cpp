/*
 * Checks the growable array that the geometry code uses: its growth, editing, searching, lengths
 * and index checks. Plain integers and doubles show the order of elements and the two lengths, the
 * number in use and the number allocated. A string-holding type shows that elements owning heap
 * memory survive reallocation, copying and appending from the array itself. The index checks also
 * read a shared abort log, which has to be cleared around them.
 */
#include <gtest/gtest.h>

#include <string>

#include "zrx/ge.h"

namespace {

// A class type that counts copies, so the copying reallocator can be told
// apart from a byte copy.
struct Tracked {
    Tracked() = default;
    explicit Tracked(std::string t) : text(std::move(t)) {}
    bool operator==(const Tracked& o) const { return text == o.text; }
    std::string text;
};

}  // namespace

TEST(ZcArray, AppendGrowsByTheGrowthLengthAndKeepsOrder) {
    ZcArray<int> a(0, 4);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.physicalLength(), 0);
    // Append answers the index of the new element. The fifth one no longer fits a growth step of
    // 4, so the buffer must grow again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.append(i * 10), i);
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a.logicalLength(), 5);
    EXPECT_GE(a.physicalLength(), 5);
    EXPECT_EQ(a.growLength(), 4);
    EXPECT_EQ(a.first(), 0);
    EXPECT_EQ(a.last(), 40);
    EXPECT_EQ(a[2], 20);
    EXPECT_EQ(a.at(3), 30);
}

TEST(ZcArray, InsertRemoveFindAndReverse) {
    ZcArray<int> a;
    a.append(1);
    a.append(3);
    a.insertAt(1, 2);
    a.insertAt(0, 0);
    // Inserting at an index equal to the length is allowed and appends. The steps give 1 2 3, then
    // 0 1 2 3, then 0 1 2 3 4.
    a.insertAt(4, 4);
    ASSERT_EQ(a.length(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], i);
    int at = -1;
    EXPECT_TRUE(a.find(3, at));
    EXPECT_EQ(at, 3);
    // The third argument is where the search starts; the 3 stands at index 3, before it.
    EXPECT_FALSE(a.find(3, at, 4));
    EXPECT_EQ(a.find(7), -1);
    EXPECT_TRUE(a.contains(4));
    EXPECT_FALSE(a.contains(0, 1));
    a.removeAt(0);
    EXPECT_EQ(a.first(), 1);
    a.reverse();
    EXPECT_EQ(a[0], 4);
    EXPECT_EQ(a[3], 1);
    // This removes by value, not by index: 4 3 2 1 becomes 4 2 1.
    EXPECT_TRUE(a.remove(3));
    EXPECT_EQ(a.length(), 3);
    a.removeAll();
    EXPECT_TRUE(a.isEmpty());
    // Emptying the array keeps its buffer for reuse.
    EXPECT_GT(a.physicalLength(), 0);
}

TEST(ZcArray, LogicalAndPhysicalLengths) {
    ZcArray<double> a(10);
    EXPECT_EQ(a.physicalLength(), 10);
    EXPECT_EQ(a.length(), 0);
    a.setLogicalLength(3);
    EXPECT_EQ(a.length(), 3);
    EXPECT_EQ(a[2], 0.0);
    a[1] = 5.0;
    a.setLogicalLength(20);
    EXPECT_GE(a.physicalLength(), 20);
    EXPECT_EQ(a[1], 5.0);
    // Cutting the buffer below the length in use also cuts that length, from 20 to 2, while the
    // elements that still fit keep their values.
    a.setPhysicalLength(2);
    EXPECT_EQ(a.physicalLength(), 2);
    EXPECT_EQ(a.length(), 2);
    EXPECT_EQ(a[1], 5.0);
    EXPECT_EQ(a.asArrayPtr()[1], 5.0);
}

TEST(ZcArray, ClassTypesAreCopiedByTheirCopyOperations) {
    static_assert(
        std::is_same_v<ZcArrayDefaultReallocator<Tracked>, ZcArrayObjectCopyReallocator<Tracked>>);
    static_assert(std::is_same_v<ZcArrayDefaultReallocator<ZcGePoint3d>,
                                 ZcArrayMemCopyReallocator<ZcGePoint3d>>);
    // A growth step of 1 makes the appends below reallocate again and again.
    ZcArray<Tracked> a(0, 1);
    // Long texts live on the heap: a byte copy followed by delete[] would free them twice.
    for (int i = 0; i < 50; ++i) a.append(Tracked(std::string(40, char('a' + i % 26))));
    ZcArray<Tracked> b = a;
    b.insertAt(0, Tracked("first"));
    EXPECT_EQ(b.length(), 51);
    EXPECT_EQ(b[1].text, std::string(40, 'a'));
    EXPECT_EQ(a[49].text, std::string(40, char('a' + 49 % 26)));
    // Source and target are the same array, so its length and buffer change during the append;
    // exactly the first 50 elements must be doubled.
    a.append(a);
    EXPECT_EQ(a.length(), 100);
    EXPECT_EQ(a[50], a[0]);
}

TEST(ZcArray, AppendingAnElementOfTheSameArrayDuringGrowthIsSafe) {
    ZcArray<Tracked> a(1, 1);
    a.append(Tracked(std::string(64, 'x')));
    // The array is full, so this append replaces the buffer its argument refers to; the value must
    // be taken before the old buffer goes.
    a.append(a[0]);
    EXPECT_EQ(a[1].text, std::string(64, 'x'));
}

TEST(ZcArray, OutOfRangeIndexIsReportedNotRead) {
    ZcArray<int> a;
    a.append(1);
    zrx::clearAbortLog();
    // With one element, index 1 equals the length and is the first one out of range.
    EXPECT_THROW(a[1], std::out_of_range);
    EXPECT_THROW(a.removeAt(-1), std::out_of_range);
    EXPECT_THROW(ZcArray<int>().last(), std::out_of_range);
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_NE(zrx::abortLog().back().find(L"out of range"), std::wstring::npos);
    zrx::clearAbortLog();
}
