// The call frame shared by the geology members: guard order, capacity with
// overflow checks, step codes, zero-filled buffers, packing that refuses
// arrays the buffer cannot hold, and write-back that replaces old items.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "tqmathematics/tqgegeology.h"
#include "zrx/rx/zrxabort.h"

using namespace tqgeology;

TEST(GeologyFrame, GuardsReportTheFirstShortArrayInOrder) {
    struct Case {
        // Each pair is an actual length and the minimum it must reach, so {2, 2} passes and {1, 2}
        // fails. The list refers to an array that brace initialisation of cases keeps alive;
        // giving Case a constructor would end that.
        std::initializer_list<std::pair<int, int>> checks;
        int first;
        int expected;
    };
    const Case cases[] = {
        {{{2, 2}, {5, 2}, {1, 1}}, -1, 0},
        {{{1, 2}, {0, 2}}, -1, -1},  // the first failing check wins
        {{{2, 2}, {1, 2}, {0, 1}}, -1, -2},
        {{{3, 2}, {2, 2}, {0, 1}}, -1, -3},
        {{{2, 2}, {1, 2}}, -11, -12},  // the member numbering from -11
        {{{0, 1}}, -11, -11},
    };
    // The code is first minus the position of the failing check: with first -11 and the second
    // check failing, -11 - 1 = -12. When no check fails the answer is 0, whatever first is.
    for (const Case& c : cases) EXPECT_EQ(firstGuardFailure(c.checks, c.first), c.expected);
}

// N = 2 x (sum, or product) + 1000, the margin as the members' frame fixes it.
TEST(GeologyFrame, CapacityIsTwiceTheSumPlusTheMargin) {
    constexpr int kMargin = 1000;
    int n = 0;
    // An empty array adds nothing and is accepted: 3 + 4 + 0 = 7 gives 1014.
    ASSERT_TRUE(capacityFromSum({3, 4, 0}, n));
    EXPECT_EQ(n, 2 * 7 + kMargin);
    ASSERT_TRUE(capacityFromProduct({3, 5}, n));
    EXPECT_EQ(n, 2 * 15 + kMargin);
    // Largest sum that still fits, then one more.
    const int fit = (INT_MAX - kMargin) / 2;
    // With a 32-bit int, fit is 1073741323 and the capacity 2147483646, one below INT_MAX. One
    // more item would need 2147483648, which no longer fits.
    ASSERT_TRUE(capacityFromSum({fit}, n));
    EXPECT_EQ(n, 2 * fit + kMargin);
    EXPECT_GE(n, INT_MAX - 1);
    n = 7;
    EXPECT_FALSE(capacityFromSum({fit, 1}, n));
    EXPECT_EQ(n, 7);  // untouched on failure
    EXPECT_FALSE(capacityFromSum({INT_MAX, INT_MAX, INT_MAX}, n));
    // The product is 2 to the power 32, which wraps to 0 in 32 bits, so a check made after a
    // 32-bit multiplication would miss it.
    EXPECT_FALSE(capacityFromProduct({65536, 65536}, n));
    // The sum, 4, looks valid, so the negative length has to be caught by itself.
    EXPECT_FALSE(capacityFromSum({-1, 5}, n));
    EXPECT_FALSE(capacityFromProduct({-1, 5}, n));
}

TEST(GeologyFrame, StepAndExceptionCodes) {
    // The code is -9 minus the step number, counted from 1.
    EXPECT_EQ(exceptionCode(1), -10);
    EXPECT_EQ(exceptionCode(2), -11);
    EXPECT_EQ(exceptionCode(3), -12);
    struct Case {
        int step, c, expected;
    };
    // The code is -10 x (step + 1) - c: step 2 with code 3 gives -30 - 3 = -33. A negative c moves
    // the result up, as in -20 + 1 = -19.
    const Case cases[] = {{1, 1, -21}, {1, -1, -19}, {2, 3, -33}, {3, 2, -42}, {2, 0, -30}};
    for (const Case& c : cases) EXPECT_EQ(stepCode(c.step, c.c), c.expected);
    EXPECT_EQ(stepCode(1, INT_MAX), INT_MIN);       // would overflow: saturates
    // This is -40 + 2147483648 = 2147483608. Negating INT_MIN as an int would overflow although
    // the final value fits.
    EXPECT_EQ(stepCode(3, INT_MIN), INT_MAX - 39);  // fits: exact
}

TEST(GeologyFrame, RunStepMapsReturnsAndExceptions) {
    // With throwing off, reporting an exception leaves a log entry and runStep can go on to return
    // its code. The log is emptied first because its size is checked below.
    zrx::setAbortThrows(false);
    zrx::clearAbortLog();
    const tqmath::GuardSite site{L"tqmathematics/tqgegeologyedit", 42};
    EXPECT_EQ(runStep(1, false, site, [] { return 0; }), 0);
    EXPECT_EQ(runStep(1, false, site, [] { return 7; }), 7);   // one step: code unchanged
    EXPECT_EQ(runStep(2, true, site, [] { return 7; }), -37);  // second of several
    EXPECT_TRUE(zrx::abortLog().empty());
    // The lambda needs its explicit int return type, since a body that just throws would be
    // deduced as void. Step 3 gives -9 - 3 = -12.
    EXPECT_EQ(runStep(3, true, site, []() -> int { throw std::runtime_error("x"); }), -12);
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0],
              L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - "
              L"tqmathematics/tqgegeologyedit, строка - 42");
    zrx::clearAbortLog();
    // The setting outlives this test, so throwing is turned on again for those that follow.
    zrx::setAbortThrows(true);
}

TEST(GeologyFrame, BuffersAreZeroFilledAndRefuseImpossibleSizes) {
    FlatBuffer<int> ints(4, 5);
    ASSERT_TRUE(ints.ok());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ints.data()[i], 0);
    FlatBuffer<double> none(-1, 2);
    EXPECT_FALSE(none.ok());
    // A zero width is refused just as a negative item count is.
    FlatBuffer<int> noWidth(4, 0);
    EXPECT_FALSE(noWidth.ok());
}

TEST(GeologyFrame, PackingLaysItemsOutInFieldOrder) {
    ZcArray<DescriptiveAdjectives> adjectives;
    adjectives.append({1, 2, 3004, 5, 6});
    adjectives.append({0, 7, 8, 9, 10});
    // There is room for three records and two are packed, so the last five values must still be
    // the zeros of the fresh buffer.
    FlatBuffer<int> a(3, 5);
    ASSERT_TRUE(pack(adjectives, a));
    const int expectedA[] = {1, 2, 3004, 5, 6, 0, 7, 8, 9, 10, 0, 0, 0, 0, 0};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(a.data()[i], expectedA[i]) << i;

    ZcArray<BoreholeElementInfo> layers;
    // The three integer fields go to one buffer and the real one to another, both at the same item
    // index.
    layers.append({1, 0, 2, 1.5});
    layers.append({2, 0, 0, 2.25});
    FlatBuffer<int> li(2, 3);
    FlatBuffer<double> lp(2, 1);
    ASSERT_TRUE(pack(layers, li, lp));
    const int expectedLi[] = {1, 0, 2, 2, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(li.data()[i], expectedLi[i]);
    EXPECT_EQ(lp.data()[0], 1.5);
    EXPECT_EQ(lp.data()[1], 2.25);

    ZcArray<int> from{1, 2}, to{2, 3};
    FlatBuffer<int> e(2, 2);
    ASSERT_TRUE(packEdges(from, to, e));
    const int expectedE[] = {1, 2, 2, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e.data()[i], expectedE[i]);

    ZcArray<ZcGePoint2d> s{ZcGePoint2d(1, 2)}, t{ZcGePoint2d(3, 4)};
    ZcArray<int> tags{9};
    FlatBuffer<double> sp(1, 4);
    FlatBuffer<int> st(1, 1);
    ASSERT_TRUE(packSegments(s, t, tags, sp, st));
    // A segment takes four values: start x, start y, end x, end y.
    EXPECT_EQ(sp.data()[0], 1);
    EXPECT_EQ(sp.data()[3], 4);
    EXPECT_EQ(st.data()[0], 9);
}

TEST(GeologyFrame, PackingRefusesWhatTheBufferCannotHold) {
    ZcArray<int> three{1, 2, 3};
    FlatBuffer<int> two(2, 1);
    EXPECT_FALSE(pack(three, two));
    EXPECT_EQ(two.data()[0], 0);  // nothing copied
    ZcArray<ContentsList> entries;
    entries.append({1, 1, 2});
    // The twenty values would have room for the entry's three, so it is the width that causes the
    // refusal.
    FlatBuffer<int> wrongWidth(4, 5);  // a contents buffer has three ints per item
    EXPECT_FALSE(pack(entries, wrongWidth));
    // Paired arrays of different lengths are refused, not read past the end.
    ZcArray<int> from{1, 2, 3}, to{2, 3};
    // Ten rows are ample for either array; the unequal lengths alone cause the refusal.
    FlatBuffer<int> edges(10, 2);
    EXPECT_FALSE(packEdges(from, to, edges));
    ZcArray<ZcGePoint2d> s{ZcGePoint2d(0, 0), ZcGePoint2d(1, 1)}, t{ZcGePoint2d(1, 0)};
    ZcArray<int> tags{1, 2};
    FlatBuffer<double> sp(10, 4);
    FlatBuffer<int> st(10, 1);
    EXPECT_FALSE(packSegments(s, t, tags, sp, st));
}

TEST(GeologyFrame, WriteBackReplacesOldItemsAndRejectsBadCounts) {
    FlatBuffer<int> buffer(4, 2);
    for (int i = 0; i < 8; ++i) buffer.data()[i] = i + 1;
    // One list starts longer than the three edges to be written and the other shorter, so both
    // shrinking and growing are covered.
    ZcArray<int> from{99, 98, 97, 96, 95}, to{1};
    ASSERT_TRUE(canUnpack(buffer, 3));
    // The buffer holds the pairs (1,2), (3,4), (5,6), (7,8); the first three are split into from =
    // 1, 3, 5 and to = 2, 4, 6.
    unpackEdges(buffer, 3, from, to);
    ASSERT_EQ(from.length(), 3);
    ASSERT_EQ(to.length(), 3);
    EXPECT_EQ(from[0], 1);
    EXPECT_EQ(to[0], 2);
    EXPECT_EQ(from[2], 5);
    EXPECT_EQ(to[2], 6);
    EXPECT_FALSE(canUnpack(buffer, 5));  // more than the routine may write
    EXPECT_FALSE(canUnpack(buffer, -1));

    FlatBuffer<double> pts(2, 3);
    // Point 1 takes values 3 to 5 of the buffer: 30, 40, 50.
    for (int i = 0; i < 6; ++i) pts.data()[i] = 10.0 * i;
    ZcArray<ZcGePoint3d> out{ZcGePoint3d(7, 7, 7)};
    unpack(pts, 2, out);
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(out[1].x, 30.0);
    EXPECT_EQ(out[1].z, 50.0);

    FlatBuffer<int> adj(1, 5);
    for (int i = 0; i < 5; ++i) adj.data()[i] = i + 1;
    ZcArray<DescriptiveAdjectives> records;
    unpack(adj, 1, records);
    ASSERT_EQ(records.length(), 1);
    EXPECT_EQ(records[0].boreholeNumber, 1);
    EXPECT_EQ(records[0].elementCode, 3);
    EXPECT_EQ(records[0].attribute5, 5);
}
