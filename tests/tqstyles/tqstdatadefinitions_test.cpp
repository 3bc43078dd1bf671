// The list helpers the registries, property sets, groups, storages and data
// managers share, on the cases their callers do not reach.
#include <gtest/gtest.h>

#include <map>

#include "internal/tqstdatadefinitions.h"
#include "internal/tqstdatamanagers.h"

namespace {

TEST(DataDefinitionHelpers, FreeNameSkipsTakenSuffixes) {
    const ZcArray<CString> taken = [] {
        ZcArray<CString> names;
        names.append(L"Pipe");
        names.append(L"Pipe (1)");
        names.append(L"Pipe (3)");
        return names;
    }();
    const auto isTaken = [&](const CString& name) { return taken.contains(name); };
    EXPECT_EQ(tqstyles::nextFreeName(L"Wall", isTaken), CString(L"Wall"));
    // The lowest free number wins: (1) is taken and (2) is not, so the gap is filled although (3)
    // exists.
    EXPECT_EQ(tqstyles::nextFreeName(L"Pipe", isTaken), CString(L"Pipe (2)"));
}

// The search is bounded by the last argument. With 3 it asks for "Pipe", "Pipe (1)", "Pipe (2)"
// and "Pipe (3)", then returns the last although it is taken, so a caller with a limit can still
// get a name in use.
TEST(DataDefinitionHelpers, FreeNameWhenEverySuffixIsTakenGivesTheLastTried) {
    int asked = 0;
    const auto allTaken = [&](const CString&) {
        ++asked;
        return true;
    };
    EXPECT_EQ(tqstyles::nextFreeName(L"Pipe", allTaken, 3), CString(L"Pipe (3)"));
    EXPECT_EQ(asked, 4);  // the name itself and three suffixes, no more
}

TEST(DataDefinitionHelpers, MovesStopAtTheEnds) {
    ZcArray<int> numbers;
    for (int n : {10, 20, 30}) numbers.append(n);
    struct Case {
        bool up;
        int index;
        bool moved;
    };
    // The valid indexes are 0 to 2. Up from 0 and down from 2 have no neighbour to swap with, -1
    // and 3 lie outside; each must return false and leave the array as it was.
    for (const Case& c : {Case{true, 0, false}, Case{true, 3, false}, Case{true, -1, false},
                          Case{false, 2, false}, Case{false, -1, false}, Case{false, 3, false}}) {
        ZcArray<int> copy = numbers;
        const bool moved =
            c.up ? tqstyles::moveItemUp(copy, c.index) : tqstyles::moveItemDown(copy, c.index);
        EXPECT_EQ(moved, c.moved) << c.up << " " << c.index;
        EXPECT_TRUE(copy == numbers) << c.up << " " << c.index;
    }
    // Moving index 2 up gives 10, 30, 20; moving index 0 down then gives 30, 10, 20.
    EXPECT_TRUE(tqstyles::moveItemUp(numbers, 2));
    EXPECT_TRUE(tqstyles::moveItemDown(numbers, 0));
    EXPECT_EQ(numbers[0], 30);
    EXPECT_EQ(numbers[1], 10);
    EXPECT_EQ(numbers[2], 20);
}

TEST(DataDefinitionHelpers, HeldValuesAreReplacedButNeverAdded) {
    std::map<ZcDbObjectId, int> values;
    ZcDbObjectId held, other;
    held.setFromOldId(0x10);
    other.setFromOldId(0x20);
    values[held] = 1;
    EXPECT_FALSE(tqstyles::replaceHeldValue(values, other, 5));
    EXPECT_EQ(values.size(), 1u);
    EXPECT_TRUE(tqstyles::replaceHeldValue(values, held, 5));
    int value = -1;
    EXPECT_FALSE(tqstyles::heldValue(values, other, value));
    // A missing key leaves the output argument untouched, so a caller's default survives.
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(tqstyles::heldValue(values, held, value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(tqstyles::holdsObject(values, ZcDbObjectId()));
}

TEST(DataDefinitionHelpers, RemovesOnlyTheFirstMatchAndNeverTheHead) {
    // The head carries the application name and three 1071 numbers follow; the closing 0 ends the
    // argument list.
    resbuf* list = zcutBuildList(1001, L"APP", 1071, 7, 1071, 8, 1071, 7, 0);
    ASSERT_NE(list, nullptr);
    const auto isSeven = [](const resbuf* item) {
        return item->restype == 1071 && item->resval.rlong == 7;
    };
    // Of 7, 8, 7 the first goes and the second 7 stays. The head is never taken out, so the
    // caller's pointer still leads to the whole list and can be released with it.
    EXPECT_TRUE(tqstyles::removeFirstListItem(list, isSeven));
    ZcArray<int> left;
    for (const resbuf* item = list->rbnext; item; item = item->rbnext)
        left.append(item->resval.rlong);
    ASSERT_EQ(left.length(), 2);
    EXPECT_EQ(left[0], 8);
    EXPECT_EQ(left[1], 7);
    // The head is the application's name: a test that would match it leaves it.
    EXPECT_FALSE(tqstyles::removeFirstListItem(
        list, [](const resbuf* item) { return item->restype == 1001; }));
    EXPECT_EQ(list->restype, 1001);
    EXPECT_FALSE(tqstyles::removeFirstListItem(nullptr, isSeven));
    zcutRelRb(list);
}

}  // namespace
