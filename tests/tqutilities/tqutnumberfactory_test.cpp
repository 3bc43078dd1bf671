/*
 * Exercises a set of integers that is filled from arrays or texts, selected from by range texts
 * such as "1-5,8", and written back as such a text. Small helpers build a set from literal values
 * and read it back as a vector, so the expectations compare order as well as content. Sets come
 * back in ascending order whatever the input order, and repeated values survive construction until
 * they are removed explicitly. The selection tests draw from a set of 1 to 20, and one of them
 * runs under a scripted progress object that can cancel partway.
 */
#include "tqutilities/tqutnumberfactory.h"

#include <gtest/gtest.h>
#include <vector>

#include "tqbase/tqbsprogress.h"

namespace {

// Repeated values are passed on as they are, which the duplicate tests rely on.
TqUtNumberFactory setOf(std::initializer_list<int> values) {
    ZcArray<int> a;
    for (int v : values) a.append(v);
    return TqUtNumberFactory(a);
}

std::vector<int> contents(const TqUtNumberFactory& f) {
    std::vector<int> v;
    for (int i = 0; i < f.count(); ++i) v.push_back(f[i]);
    return v;
}

// Appends 20 down to 1, so the tests that expect ascending results also cover unsorted input.
TqUtNumberFactory oneToTwenty() {
    ZcArray<int> a;
    for (int i = 20; i >= 1; --i) a.append(i);
    return TqUtNumberFactory(a);
}

TEST(RangeText, ValidAndInvalidTexts) {
    // Zero means the text is well formed. Empty pieces between commas, a blank after a comma and a
    // range written from high to low are all accepted.
    for (const wchar_t* good : {L"1-5, 8,,10-12,", L",1-5,8,10-12", L"1-5,8,10-12", L"12-10", L"7"})
        EXPECT_EQ(TqUtNumberFactory::isHasError(good), 0) << CString(good).GetLength();
    // At least one number is needed, and a dash must stand between two numbers, so "-5" is refused
    // and not read as a negative number.
    for (const wchar_t* bad :
         {L"", L" ", L",,,", L"1-3-5", L"-5", L"5-", L"1;2", L"1.5", L"1-2,x,5", L"1-2,-3,5"})
        EXPECT_EQ(TqUtNumberFactory::isHasError(bad), 1) << CString(bad).GetLength();
}

TEST(RangeText, SelectsTheNamedNumbersOncePerRange) {
    TqUtNumberFactory all = oneToTwenty();
    TqUtNumberFactory result;
    ASSERT_EQ(all.getFactoryFromString(L"1-5,3-7", result), 1);
    // Both ranges cover 3, 4 and 5, so these appear twice and the result holds 5 + 5 = 10 entries,
    // merged in ascending order.
    EXPECT_EQ(contents(result), (std::vector<int>{1, 2, 3, 3, 4, 4, 5, 5, 6, 7}));

    TqUtNumberFactory forward, backward;
    ASSERT_EQ(all.getFactoryFromString(L"10-12", forward), 1);
    ASSERT_EQ(all.getFactoryFromString(L"12-10", backward), 1);
    EXPECT_EQ(contents(forward), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(contents(backward), contents(forward));

    TqUtNumberFactory spaced, plain;
    all.getFactoryFromString(L"1-5, 8,,10-12,", spaced);
    all.getFactoryFromString(L"1-5,8,10-12", plain);
    EXPECT_EQ(contents(spaced), contents(plain));
}

TEST(RangeText, ABadTextFailsAndAnEmptySetSucceedsEmpty) {
    TqUtNumberFactory all = oneToTwenty();
    // Starts with 99 in it, so a count of 0 proves that the failed call emptied the result.
    TqUtNumberFactory result = setOf({99});
    EXPECT_EQ(all.getFactoryFromString(L"1-3-5", result), 0);
    EXPECT_EQ(result.count(), 0);
    TqUtNumberFactory empty;
    // A valid text that matches nothing is still a success. The text is checked even when the set
    // is empty, which is why ",," fails below.
    EXPECT_EQ(empty.getFactoryFromString(L"1-5", result), 1);
    EXPECT_EQ(result.count(), 0);
    EXPECT_EQ(empty.getFactoryFromString(L",,", result), 0);
}

// Counts progress calls and cancels at a chosen position.
struct ScriptedProgress : TqBsProgress {
    // With the position starting at -1 and reports from 0 upwards, position + 1 never equals the
    // default cancelAt of -1, so nothing is cancelled unless a test asks for it.
    int cancelAt = -1, position = -1, started = 0, completed = 0;
    void StartOperation(int, int) override { ++started; }
    // Looks one step ahead: with cancelAt 3, the cancel shows once position 2 has been reported.
    int IsCanceled() override { return position + 1 == cancelAt; }
    void SetOperationProgress(int p) override { position = p; }
    void CompleteOperation() override { ++completed; }
};

TEST(RangeText, WithProgressTheSameNumbersAndACancelFails) {
    TqUtNumberFactory all = oneToTwenty();
    ScriptedProgress progress;
    TqUtNumberFactory result;
    ASSERT_EQ(all.getFactoryFromString(L"1-5,3-7", result, &progress, 1), 1);
    EXPECT_EQ(contents(result), (std::vector<int>{1, 2, 3, 3, 4, 4, 5, 5, 6, 7}));
    EXPECT_EQ(progress.started, 1);
    EXPECT_EQ(progress.completed, 1);
    // The last report is 19, the zero-based index of the last of the set's 20 numbers, although
    // the result holds ten entries.
    EXPECT_EQ(progress.position, 19);

    ScriptedProgress cancelling;
    cancelling.cancelAt = 3;
    // A cancel returns 0 just as a bad text does and leaves no partial result. CompleteOperation
    // is not called then, so a caller cannot count on it for cleanup.
    EXPECT_EQ(all.getFactoryFromString(L"1-20", result, &cancelling, 1), 0);
    EXPECT_EQ(result.count(), 0);
    EXPECT_EQ(cancelling.completed, 0);
}

TEST(UsedNumbers, NeighboursBecomeRanges) {
    // The repeated 2 neither breaks the range nor shows in the text. Two neighbours are enough for
    // a range, as 7-8 shows in the next case.
    EXPECT_EQ(setOf({3, 1, 2, 2}).stringOfUsedNumbers(), CString(L"1-3"));
    EXPECT_EQ(setOf({1, 2, 3, 5, 7, 8, 10}).stringOfUsedNumbers(), CString(L"1-3,5,7-8,10"));
    EXPECT_EQ(setOf({7}).stringOfUsedNumbers(), CString(L"7"));
    EXPECT_EQ(TqUtNumberFactory().stringOfUsedNumbers(), CString(L""));
}

TEST(RemoveDuplicates, KeepsOneOfEachWhateverItsSize) {
    TqUtNumberFactory f = setOf({1, 1, 2, 3});
    EXPECT_EQ(f.removeDuplicates(), 1);
    EXPECT_EQ(contents(f), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.removeDuplicates(), 0);
    EXPECT_EQ(contents(f), (std::vector<int>{1, 2, 3}));

    TqUtNumberFactory big = setOf({2000005, 2000005});
    EXPECT_EQ(big.removeDuplicates(), 1);
    EXPECT_EQ(contents(big), (std::vector<int>{2000005}));
    TqUtNumberFactory marker = setOf({5, 2000001, 2000001, 3000000});
    EXPECT_EQ(marker.stringOfUsedNumbers(), CString(L"5,2000001,3000000"));
}

TEST(Membership, AppendFindAndRemove) {
    TqUtNumberFactory f;
    f.append(5);
    f.append(5);
    EXPECT_EQ(contents(f), (std::vector<int>{5}));
    TqUtNumberFactory g = setOf({1, 2});
    ZcArray<int> more;
    for (int v : {2, 9, 7, 7}) more.append(v);
    // The 2 is skipped because the set already holds it, yet both 7s go in: repeats within the
    // added array are kept.
    g.append(more);
    EXPECT_EQ(contents(g), (std::vector<int>{1, 2, 7, 7, 9}));
    EXPECT_EQ(g.find(3), -1);
    EXPECT_EQ(g.find(9), 4);
    g.remove(3);
    EXPECT_EQ(g.count(), 5);
    // Takes away one of the two 7s, whereas removing the absent 3 above changed nothing.
    g.remove(7);
    EXPECT_EQ(contents(g), (std::vector<int>{1, 2, 7, 9}));

    CStringArray texts;
    texts.Add(L" 12");
    texts.Add(L"x");
    texts.Add(L"-3");
    // The leading blank is skipped, a text that is no number counts as 0, and the results are
    // sorted: 12, 0, -3 become -3, 0, 12.
    EXPECT_EQ(contents(TqUtNumberFactory(texts)), (std::vector<int>{-3, 0, 12}));
    // A single integer is a length here, giving three zeros and not a set that holds 3.
    TqUtNumberFactory zeros(3);
    EXPECT_EQ(contents(zeros), (std::vector<int>{0, 0, 0}));
    TqUtNumberFactory copy = g;
    const TqUtNumberFactory& self = copy;  // assigning a set to itself keeps it
    copy = self;
    EXPECT_EQ(contents(copy), contents(g));
}

}  // namespace
