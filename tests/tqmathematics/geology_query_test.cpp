// The section queries and renaming members: guards in order, capacities and
// argument order, result and write-back rules, exception codes. Answers the
// real routines never give (a throw, a chosen code with chosen outputs, an
// impossible count) come from scripted stand-ins: this file puts them in the
// module's routine table for its tests; unscripted, they
// forward to the library's own.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "math_testing.h"
#include "internal/tqgegeologyframe.h"
#include "tqmathematics/tqgegeology.h"
#include "tqmathematicsnative/tqnativegeologyedit.h"
#include "zrx/rx/zrxabort.h"

namespace {

using QueryScript = mathtest::ActScript;
std::map<std::string, QueryScript>& queryScripts() {
    static std::map<std::string, QueryScript> s;
    return s;
}

template <class Fn, class... A>
int queryScripted(const char* name, A... args) {
    return mathtest::runActScript<Fn>(queryScripts(), name, args...);
}

using mathtest::doubleArg;
using mathtest::intArg;

}  // namespace

// These one-letter macros would replace the same tokens in later code, so they are undefined again
// once the signatures and the table entries are done.
#define D double*
#define I int*
#define TQ_QUERY_STAND_IN(name, ...) return queryScripted<decltype(&name)>(#name, __VA_ARGS__)
namespace {
namespace standin {
// Argument 0 holds the points as x, y pairs, 1 the interleaved edges and 2 their count. The upper
// list has its count and capacity in 5 and 6, the lower list in 8 and 9; both counts go in as 0
// and come back as results.
int TQ_IG_H6(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, I a8, I a9) {
    TQ_QUERY_STAND_IN(TQ_IG_H6, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}
// Argument 1 holds the borders as three integers each and 2 their count, 3 the interleaved edges
// and 4 their count. The values per edge come back in 5.
int TQ_IG_L37(I a0, I a1, I a2, I a3, I a4, I a5) {
    TQ_QUERY_STAND_IN(TQ_IG_L37, a0, a1, a2, a3, a4, a5);
}
int TQ_IG_H8(D a0, I a1, I a2, D a3) {
    TQ_QUERY_STAND_IN(TQ_IG_H8, a0, a1, a2, a3);
}
// Arguments 1 and 3 are the record and column counts; 5 is the contact count, 0 on entry and set
// by the routine.
int TQ_IG_H9(I a0, I a1, I a2, I a3, I a4, I a5) {
    TQ_QUERY_STAND_IN(TQ_IG_H9, a0, a1, a2, a3, a4, a5);
}
// The point goes in as x and y in arguments 4 and 5, and the two results come back in 6 and 7.
int TQ_IG_IG2(D a0, I a1, I a2, I a3, D a4, D a5, I a6, I a7) {
    TQ_QUERY_STAND_IN(TQ_IG_IG2, a0, a1, a2, a3, a4, a5, a6, a7);
}
// Argument 3 is the border count, 4 and 5 are the point, 6 and 7 the found border numbers with
// their count, and 9 the element.
int TQ_IG_IG3(D a0, I a1, I a2, I a3, D a4, D a5, I a6, I a7, I a8, I a9) {
    TQ_QUERY_STAND_IN(TQ_IG_IG3, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}
// Argument 0 holds the records, 5 and 6 the borders with their count, 11 the count of the output
// list, 14 the segment count and 17 the option. Argument 9 works both ways: the new value goes in
// and the result comes out.
int TQ_IG_R25Q(I a0, D a1, I a2, I a3, I a4, I a5, I a6, D a7, D a8, I a9, I a10, I a11, I a12,
               I a13, I a14, D a15, I a16, I a17) {
    TQ_QUERY_STAND_IN(TQ_IG_R25Q, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                      a15, a16, a17);
}
int TQ_IG_R27(D a0, I a1, I a2, I a3, I a4, I a5, D a6, D a7, I a8, I a9, D a10, I a11) {
    TQ_QUERY_STAND_IN(TQ_IG_R27, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
}
// Argument 2 is the column count, 4 and 5 are the borders with their count, 6 is the element, 7
// its new value and 8 the segment count. The segment tags are in 10.
int TQ_IG_R26(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, I a8, D a9, I a10) {
    TQ_QUERY_STAND_IN(TQ_IG_R26, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsQuery = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_IG_H6, &standin::TQ_IG_H6),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_L37, &standin::TQ_IG_L37),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_H8, &standin::TQ_IG_H8),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_H9, &standin::TQ_IG_H9),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_IG2, &standin::TQ_IG_IG2),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_IG3, &standin::TQ_IG_IG3),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R25Q, &standin::TQ_IG_R25Q),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R27, &standin::TQ_IG_R27),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R26, &standin::TQ_IG_R26)});
#undef D
#undef I

namespace {

// The hand-made section of the routine tests: two boreholes, three strata,
// the middle one pinched out at point 8.
struct QueryArrays {
    QueryArrays() {
        // Points are numbered from 1. Points 1 to 4 run down the borehole at x = 0 and 5 to 7 down
        // the one at x = 10; 8 and 9 lie between them at x = 5.
        points = {ZcGePoint2d(0, 10), ZcGePoint2d(0, 6),  ZcGePoint2d(0, 3),
                  ZcGePoint2d(0, 0),  ZcGePoint2d(10, 9), ZcGePoint2d(10, 5),
                  ZcGePoint2d(10, 0), ZcGePoint2d(5, 5),  ZcGePoint2d(5, 9.8)};
        // Edge k joins from[k] to to[k]. The first five follow the boreholes, 1-9 and 9-5 the
        // surface, 4-7 the base, and the last three the contacts that meet at point 8.
        from = {1, 2, 3, 5, 6, 1, 9, 4, 2, 3, 8};
        to = {2, 3, 4, 6, 7, 9, 5, 7, 8, 8, 6};
        // A ring repeats its first point at the end. The rings take places 1 to 7, 8 to 11 and 12
        // to 17 of the shared list.
        addRing(1, {1, 2, 8, 6, 5, 9, 1});
        addRing(2, {2, 3, 8, 2});
        addRing(3, {3, 4, 7, 6, 8, 3});
        // A column gives its number and its first and last point, counted from 1 and both
        // included.
        columns.append({1, 1, 4});
        columns.append({2, 5, 7});
        // Record k belongs to point k. The third field is 1000 x the stratum above + the stratum
        // below, with 0 for none: 1002 is the contact of 1 over 2, and 3000 the base of stratum 3.
        // Borehole 2 goes from 1 straight to 3 through 1003, as stratum 2 does not reach it.
        adjectives.append({1, 0, 1, 1, 0});
        adjectives.append({1, 1, 1002, 1, 0});
        adjectives.append({1, 2, 2003, 1, 0});
        adjectives.append({1, 3, 3000, 1, 0});
        adjectives.append({2, 0, 1, 2, 0});
        adjectives.append({2, 1, 1003, 2, 0});
        adjectives.append({2, 2, 3000, 2, 0});
        // One segment per border, tagged with that border's content, lets the renaming tests see a
        // changed content in the tags too: they start as 1, 2, 3.
        for (int k = 0; k < borders.length(); ++k) {
            segmentStart.append(ZcGePoint2d(k, 0));
            segmentEnd.append(ZcGePoint2d(k, 1));
            segmentTags.append(borders[k].content);
        }
    }
    void addRing(int element, std::initializer_list<int> ring) {
        // The start has to be taken before the points are appended. For stratum 2 the list already
        // holds 7 entries, so first is 8, and after four more last is 11.
        const int first = ringList.length() + 1;
        for (int n : ring) ringList.append(n);
        borders.append({element, first, ringList.length()});
    }
    ZcArray<ZcGePoint2d> points;
    ZcArray<int> from, to, ringList;
    ZcArray<ContentsList> borders, columns;
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint2d> segmentStart, segmentEnd;
    ZcArray<int> segmentTags;
};

struct GeologyQuery : mathtest::ActScriptTest<queryScripts> {
    // Exactly one report must be in the log, so a test that asks this can let just one exception
    // be reported beforehand.
    static bool reported() {
        return zrx::abortLog().size() == 1 &&
               zrx::abortLog()[0].find(L"tqmathematics/tqgegeology") != std::wstring::npos;
    }
    // GoogleTest builds a new fixture object for each test, so a test may change these arrays
    // without disturbing another.
    QueryArrays s;
};

// A guard case: how the hand-made section is spoilt, and the code expected.
struct SpoiltCase {
    const char* name;
    // This is a plain function pointer, so a lambda given here cannot capture anything.
    void (*spoil)(QueryArrays&);
    int expected;
};
// The same with a script arranged before the call.
struct ArrangedCase {
    const char* name;
    std::function<void(QueryArrays&)> spoil;
    // Loops run this after emptying the scripts, and cases that need no script give an empty
    // lambda.
    std::function<void()> arrange;
    int expected;
};

// Both arrays are cut together so that their lengths still agree and the minimum of two edges is
// what fails.
void oneEdge(QueryArrays& a) {
    a.from.setLogicalLength(1);
    a.to.setLogicalLength(1);
}

// Same formula as the library's capacity, without its overflow check: a sum of 20 gives 1040.
constexpr int NQuery(int sum) {
    return 2 * sum + 1000;
}

}  // namespace

// ---- math_GetSectionBorder ----------------------------------------------------

TEST_F(GeologyQuery, SectionBorderGuardsLeaveTheListsAndSkipTheRoutine) {
    using Case = SpoiltCase;
    // An index fault takes the code of the array that is too short for it: point 10 is named where
    // nine exist, so the points' code -1 comes back, not the edges' -2. With both arrays short,
    // the earlier guard decides.
    const Case cases[] = {
        {"one point", [](QueryArrays& a) { a.points.setLogicalLength(1); }, -1},
        {"one edge", oneEdge, -2},
        {"both short",
         [](QueryArrays& a) {
             a.points.setLogicalLength(0);
             a.from.setLogicalLength(0);
         },
         -1},
        {"to shorter than from", [](QueryArrays& a) { a.to.setLogicalLength(5); }, -2},
        {"edge beyond the points", [](QueryArrays& a) { a.to[3] = 10; }, -1},
    };
    for (const Case& c : cases) {
        QueryArrays a;
        c.spoil(a);
        // The lists start with different contents and lengths, so a refused call that cleared or
        // filled either one would show.
        ZcArray<int> upper{7}, lower{8, 8};
        EXPECT_EQ(TqGeGeology::math_GetSectionBorder(a.points, a.from, a.to, upper, lower),
                  c.expected)
            << c.name;
        EXPECT_EQ(upper, (ZcArray<int>{7})) << c.name;
        EXPECT_EQ(lower, (ZcArray<int>{8, 8})) << c.name;
    }
    EXPECT_EQ(calls("TQ_IG_H6"), 0);
}

TEST_F(GeologyQuery, SectionBorderWithTheRealRoutine) {
    // Five old items against an answer of three would leave a tail behind if the list were
    // overwritten in place.
    ZcArray<int> upper{42, 42, 42, 42, 42}, lower;
    ASSERT_EQ(TqGeGeology::math_GetSectionBorder(s.points, s.from, s.to, upper, lower), 0);
    EXPECT_EQ(upper, (ZcArray<int>{1, 9, 5}));  // old items replaced
    EXPECT_EQ(lower, (ZcArray<int>{4, 7}));
}

TEST_F(GeologyQuery, SectionBorderHandsOverCountsAndCapacity) {
    // The start values are ones the checks below do not expect, so a script that did not run
    // cannot pass, not even where the expected count is 0.
    int seenEdges = -1, upCount = -1, upCap = -1, lowCount = -1, lowCap = -1, secondFrom = -1,
        secondTo = -1;
    double lastY = 0;
    script("TQ_IG_H6").act = [&](const std::vector<void*>& a) {
        seenEdges = intArg(a, 2);
        upCount = intArg(a, 5);
        upCap = intArg(a, 6);
        lowCount = intArg(a, 8);
        lowCap = intArg(a, 9);
        secondFrom = intArg(a, 1, 2);  // edges interleaved: item 1 is (from[1], to[1])
        secondTo = intArg(a, 1, 3);
        // Point 9 has index 8, so its y is at 8 x 2 + 1 = 17.
        lastY = doubleArg(a, 0, 17);  // y of point 9
    };
    ZcArray<int> upper, lower;
    ASSERT_EQ(TqGeGeology::math_GetSectionBorder(s.points, s.from, s.to, upper, lower), 0);
    EXPECT_EQ(seenEdges, 11);
    EXPECT_EQ(upCount, 0);
    EXPECT_EQ(lowCount, 0);
    // 11 edges and 9 points give 2 x 20 + 1000 = 1040 for either list.
    EXPECT_EQ(upCap, NQuery(11 + 9));
    EXPECT_EQ(lowCap, NQuery(11 + 9));
    EXPECT_EQ(secondFrom, 2);
    EXPECT_EQ(secondTo, 3);
    EXPECT_EQ(lastY, 9.8);
}

TEST_F(GeologyQuery, SectionBorderWritesForCodesUpToZeroOnly) {
    struct Case {
        int code;
        bool writes;
    };
    // Negative codes from the routine still deliver the lists, whereas positive ones leave the
    // caller's untouched. The code itself is returned unchanged in both cases.
    const Case cases[] = {{0, true}, {-1, true}, {-7, true}, {1, false}, {4, false}};
    for (const Case& c : cases) {
        scripted("TQ_IG_H6", c.code, [](const std::vector<void*>& a) {
            intArg(a, 4, 0) = 3;
            // A zero among the results is a value like another; the count decides how many are
            // taken.
            intArg(a, 4, 1) = 0;
            intArg(a, 5) = 2;
            intArg(a, 7, 0) = 6;
            intArg(a, 8) = 1;
        });
        ZcArray<int> upper{1}, lower{1};
        EXPECT_EQ(TqGeGeology::math_GetSectionBorder(s.points, s.from, s.to, upper, lower), c.code);
        if (c.writes) {
            EXPECT_EQ(upper, (ZcArray<int>{3, 0})) << c.code;
            EXPECT_EQ(lower, (ZcArray<int>{6})) << c.code;
        } else {
            EXPECT_EQ(upper, (ZcArray<int>{1})) << c.code;
            EXPECT_EQ(lower, (ZcArray<int>{1})) << c.code;
        }
    }
}

TEST_F(GeologyQuery, SectionBorderRefusesCountsOutsideItsBuffers) {
    // The valid counts run from 0 to 1040, so -1 and 1041 are the nearest values outside on either
    // side.
    for (int bad : {-1, NQuery(20) + 1}) {
        scripted("TQ_IG_H6", 0, [bad](const std::vector<void*>& a) {
            // The upper count is valid and the lower one is not. That the upper list stays as it
            // was shows that both counts are checked before either list is written.
            intArg(a, 5) = 1;
            intArg(a, 8) = bad;
        });
        ZcArray<int> upper{1}, lower{1};
        EXPECT_EQ(TqGeGeology::math_GetSectionBorder(s.points, s.from, s.to, upper, lower),
                  tqgeology::kBadCount);
        EXPECT_EQ(upper, (ZcArray<int>{1}));  // neither list written
        EXPECT_EQ(lower, (ZcArray<int>{1}));
    }
}

TEST_F(GeologyQuery, SectionBorderExceptionGivesMinusTen) {
    // The exception does not leave the member: it is logged and turned into -10, the exception
    // code of a first step.
    throwing("TQ_IG_H6");
    ZcArray<int> upper{1}, lower{1};
    EXPECT_EQ(TqGeGeology::math_GetSectionBorder(s.points, s.from, s.to, upper, lower), -10);
    EXPECT_TRUE(reported());
    EXPECT_EQ(upper, (ZcArray<int>{1}));
}

// ---- math_getFragmentDescription ----------------------------------------------

TEST_F(GeologyQuery, FragmentDescriptionGuards) {
    using Case = SpoiltCase;
    // Ring points, borders and edges must number at least two here. A border ending at 99 in a
    // list of 17 ring points takes the ring points' code, not the borders' -2.
    const Case cases[] = {
        {"one border point", [](QueryArrays& a) { a.ringList.setLogicalLength(1); }, -1},
        {"one border", [](QueryArrays& a) { a.borders.setLogicalLength(1); }, -2},
        {"one edge", oneEdge, -3},
        {"to shorter than from", [](QueryArrays& a) { a.to.setLogicalLength(2); }, -3},
        {"border beyond its points", [](QueryArrays& a) { a.borders[2].last = 99; }, -1},
    };
    for (const Case& c : cases) {
        QueryArrays a;
        c.spoil(a);
        ZcArray<int> description{5};
        EXPECT_EQ(TqGeGeology::math_getFragmentDescription(a.ringList, a.borders, a.from, a.to,
                                                           description),
                  c.expected)
            << c.name;
        EXPECT_EQ(description, (ZcArray<int>{5})) << c.name;
    }
    EXPECT_EQ(calls("TQ_IG_L37"), 0);
}

TEST_F(GeologyQuery, FragmentDescriptionIsOneValuePerEdge) {
    ZcArray<int> description{5, 5};
    ASSERT_EQ(
        TqGeGeology::math_getFragmentDescription(s.ringList, s.borders, s.from, s.to, description),
        0);
    ASSERT_EQ(description.length(), s.from.length());
    // The value is 1000 x the stratum above + the stratum below, as in the records. Edge 8 joins
    // points 2 and 8 between strata 1 and 2, hence 1002; edge 10 joins 8 and 6, where 1 lies on 3,
    // hence 1003.
    EXPECT_EQ(description[8], 1002);
    EXPECT_EQ(description[9], 2003);
    EXPECT_EQ(description[10], 1003);
    // A routine that lowers the edge count or writes past the last edge
    // still gives exactly one value per edge.
    scripted("TQ_IG_L37", 0, [](const std::vector<void*>& a) {
        // The lowered count is ignored and the length comes from the caller's eleven edges, so
        // values 12 to 20 are dropped.
        intArg(a, 4) = 2;
        for (int k = 0; k < 20; ++k) intArg(a, 5, k) = k + 1;
    });
    ASSERT_EQ(
        TqGeGeology::math_getFragmentDescription(s.ringList, s.borders, s.from, s.to, description),
        0);
    ASSERT_EQ(description.length(), 11);
    EXPECT_EQ(description[10], 11);
}

TEST_F(GeologyQuery, FragmentDescriptionArgumentsAndFailures) {
    int ringCount = -1, edgeCount = -1, secondTo = -1, thirdFirst = -1;
    scripted("TQ_IG_L37", 6, [&](const std::vector<void*>& a) {
        // Despite the variable's name this is the number of borders, 3, and not the 17 ring
        // points.
        ringCount = intArg(a, 2);
        edgeCount = intArg(a, 4);
        secondTo = intArg(a, 3, 3);
        thirdFirst = intArg(a, 1, 7);  // contents item 2, field first
        // The value is written before code 6 is returned, so the unchanged list below shows that a
        // failing call's output is discarded.
        intArg(a, 5, 0) = 9;
    });
    ZcArray<int> description{5};
    EXPECT_EQ(
        TqGeGeology::math_getFragmentDescription(s.ringList, s.borders, s.from, s.to, description),
        6);
    EXPECT_EQ(description, (ZcArray<int>{5}));
    EXPECT_EQ(ringCount, 3);
    EXPECT_EQ(edgeCount, 11);
    EXPECT_EQ(secondTo, 3);
    EXPECT_EQ(thirdFirst, s.borders[2].first);
    throwing("TQ_IG_L37");
    EXPECT_EQ(
        TqGeGeology::math_getFragmentDescription(s.ringList, s.borders, s.from, s.to, description),
        -10);
    EXPECT_TRUE(reported());
    EXPECT_EQ(description, (ZcArray<int>{5}));
}

// ---- math_getElementByPoint, list form ------------------------------------------

TEST_F(GeologyQuery, ElementByPointListFormFindsTheStratum) {
    struct Case {
        double x, y;
        int element;
        ZcArray<int> borders;
    };
    // A point outside the section is not an error: the call returns 0, the element becomes -1 and
    // the list is emptied.
    const Case cases[] = {{5, 8, 1, {1}}, {1, 5, 2, {2}}, {9, 1, 3, {3}}, {-4, 5, -1, {}}};
    for (const Case& c : cases) {
        ZcGePoint2d p(c.x, c.y);
        ZcArray<int> numbers{77, 77};
        int element = -5;
        EXPECT_EQ(TqGeGeology::math_getElementByPoint(s.points, s.ringList, s.borders, p, numbers,
                                                      element),
                  0);
        EXPECT_EQ(element, c.element);
        EXPECT_EQ(numbers, c.borders);
        EXPECT_EQ(p, ZcGePoint2d(c.x, c.y));
    }
}

TEST_F(GeologyQuery, ElementByPointListFormGuards) {
    using Case = SpoiltCase;
    // One ring point and one border are enough for this member, unlike the fragment description;
    // the points still need two. A border past the ring list gives the ring list's code -2, and a
    // ring entry naming point 10 gives the points' code -1.
    const Case cases[] = {
        {"one point", [](QueryArrays& a) { a.points.setLogicalLength(1); }, -1},
        {"no border points", [](QueryArrays& a) { a.ringList.setLogicalLength(0); }, -2},
        {"no borders", [](QueryArrays& a) { a.borders.setLogicalLength(0); }, -3},
        {"border beyond its points", [](QueryArrays& a) { a.borders[0].last = 40; }, -2},
        {"ring point beyond the points", [](QueryArrays& a) { a.ringList[3] = 10; }, -1},
    };
    for (const Case& c : cases) {
        QueryArrays a;
        c.spoil(a);
        ZcGePoint2d p(5, 8);
        ZcArray<int> numbers{77};
        // The mark must differ from -1, which is a real answer for a point outside.
        int element = -5;
        EXPECT_EQ(TqGeGeology::math_getElementByPoint(a.points, a.ringList, a.borders, p, numbers,
                                                      element),
                  c.expected)
            << c.name;
        EXPECT_EQ(element, -5) << c.name;
        EXPECT_EQ(numbers, (ZcArray<int>{77})) << c.name;
    }
    EXPECT_EQ(calls("TQ_IG_IG3"), 0);
}

TEST_F(GeologyQuery, ElementByPointListFormWritesTheElementWhateverTheCode) {
    int ringCount = -1, outCount = -1, element0 = -1;
    double x = 0, y = 0;
    // With code 3 the two outputs part ways: the element is handed over as 12, while the list of
    // border numbers keeps its old item.
    scripted("TQ_IG_IG3", 3, [&](const std::vector<void*>& a) {
        ringCount = intArg(a, 3);
        x = doubleArg(a, 4);
        y = doubleArg(a, 5);
        outCount = intArg(a, 7);
        element0 = intArg(a, 9);
        intArg(a, 6, 0) = 2;
        intArg(a, 7) = 1;
        intArg(a, 9) = 12;
    });
    ZcGePoint2d p(1.5, 2.5);
    ZcArray<int> numbers{77};
    int element = -5;
    EXPECT_EQ(
        TqGeGeology::math_getElementByPoint(s.points, s.ringList, s.borders, p, numbers, element),
        3);
    EXPECT_EQ(element, 12);
    EXPECT_EQ(numbers, (ZcArray<int>{77}));
    EXPECT_EQ(ringCount, 3);
    EXPECT_EQ(outCount, 0);
    EXPECT_EQ(element0, 0);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.5);
}

TEST_F(GeologyQuery, ElementByPointListFormBadCountAndException) {
    scripted("TQ_IG_IG3", 0, [](const std::vector<void*>& a) {
        // The count is 2 x 32 + 1000 = 1064, more than the buffer allows. The element was set to
        // 12 by the script but stays -5, so a bad count stops the write-back before the element is
        // stored.
        intArg(a, 7) = NQuery(3 + 3 + 9 + 17);
        intArg(a, 9) = 12;
    });
    ZcGePoint2d p(1, 5);
    ZcArray<int> numbers{77};
    int element = -5;
    EXPECT_EQ(
        TqGeGeology::math_getElementByPoint(s.points, s.ringList, s.borders, p, numbers, element),
        tqgeology::kBadCount);
    EXPECT_EQ(element, -5);
    EXPECT_EQ(numbers, (ZcArray<int>{77}));
    throwing("TQ_IG_IG3");
    EXPECT_EQ(
        TqGeGeology::math_getElementByPoint(s.points, s.ringList, s.borders, p, numbers, element),
        -10);
    EXPECT_TRUE(reported());
    // After an exception the element is not stored either, in contrast to an ordinary nonzero
    // code.
    EXPECT_EQ(element, -5);
}

// ---- Stations and contacts ------------------------------------------------------------

TEST_F(GeologyQuery, BoreholeStationsOnePerColumn) {
    ZcArray<ZcGePoint2d> stations{ZcGePoint2d(7, 7), ZcGePoint2d(7, 7), ZcGePoint2d(7, 7)};
    ASSERT_EQ(TqGeGeology::math_SectionBoreholeStation(s.points, s.columns, stations), 0);
    // The station is the first point of the column: point 1 for the first and point 5 for the
    // second. The three old items are replaced.
    EXPECT_EQ(stations, (ZcArray<ZcGePoint2d>{ZcGePoint2d(0, 10), ZcGePoint2d(10, 9)}));
    // A routine that leaves the stations alone still gives one per column.
    scripted("TQ_IG_H8", 0);
    ASSERT_EQ(TqGeGeology::math_SectionBoreholeStation(s.points, s.columns, stations), 0);
    // The number of stations comes from the columns, and the untouched buffer still holds its
    // initial zeros.
    EXPECT_EQ(stations, (ZcArray<ZcGePoint2d>{ZcGePoint2d(0, 0), ZcGePoint2d(0, 0)}));
    using Case = ArrangedCase;
    const Case cases[] = {
        {"one point", [](QueryArrays& a) { a.points.setLogicalLength(1); }, [] {}, -1},
        {"one column", [](QueryArrays& a) { a.columns.setLogicalLength(1); }, [] {}, -2},
        {"column beyond the points", [](QueryArrays& a) { a.columns[1].last = 10; }, [] {}, -1},
        {"routine refuses", [](QueryArrays&) {}, [] { scripted("TQ_IG_H8", 3); }, 3},
        {"routine throws", [](QueryArrays&) {}, [] { throwing("TQ_IG_H8"); }, -10},
    };
    for (const Case& c : cases) {
        // Without this the script of one case would still be in force for the next. It has to come
        // before arrange, which may set a new one.
        queryScripts().clear();
        QueryArrays a;
        c.spoil(a);
        c.arrange();
        ZcArray<ZcGePoint2d> out{ZcGePoint2d(7, 7)};
        EXPECT_EQ(TqGeGeology::math_SectionBoreholeStation(a.points, a.columns, out), c.expected)
            << c.name;
        EXPECT_EQ(out, (ZcArray<ZcGePoint2d>{ZcGePoint2d(7, 7)})) << c.name;
    }
}

TEST_F(GeologyQuery, ContactPointsOfTheColumns) {
    ZcArray<int> contacts{1, 1, 1, 1, 1};
    ASSERT_EQ(TqGeGeology::math_SectionContactPoint(s.adjectives, s.columns, contacts), 0);
    // These are the records whose code names a stratum on both sides: 1002, 2003 and 1003. Tops
    // such as 1 and bases such as 3000 are left out.
    EXPECT_EQ(contacts, (ZcArray<int>{2, 3, 6}));
    int recordCount = -1, columnCount = -1, outCount = -1;
    scripted("TQ_IG_H9", 0, [&](const std::vector<void*>& a) {
        recordCount = intArg(a, 1);
        columnCount = intArg(a, 3);
        outCount = intArg(a, 5);
        // The capacity is 2 x (7 records + 2 columns) + 1000 = 1018, so 1019 is the first count
        // past it.
        intArg(a, 5) = NQuery(7 + 2) + 1;
    });
    EXPECT_EQ(TqGeGeology::math_SectionContactPoint(s.adjectives, s.columns, contacts),
              tqgeology::kBadCount);
    EXPECT_EQ(contacts, (ZcArray<int>{2, 3, 6}));
    EXPECT_EQ(recordCount, 7);
    EXPECT_EQ(columnCount, 2);
    EXPECT_EQ(outCount, 0);
    QueryArrays a;
    a.adjectives.setLogicalLength(1);
    EXPECT_EQ(TqGeGeology::math_SectionContactPoint(a.adjectives, a.columns, contacts), -1);
    // The records are put back first, because their guard comes earlier and would answer -1 again.
    a.adjectives = s.adjectives;
    a.columns.setLogicalLength(0);
    EXPECT_EQ(TqGeGeology::math_SectionContactPoint(a.adjectives, a.columns, contacts), -2);
    scripted("TQ_IG_H9", 2);
    EXPECT_EQ(TqGeGeology::math_SectionContactPoint(s.adjectives, s.columns, contacts), 2);
    throwing("TQ_IG_H9");
    EXPECT_EQ(TqGeGeology::math_SectionContactPoint(s.adjectives, s.columns, contacts), -10);
    // The list still holds the answer of the first call, so none of the failures since then has
    // written to it.
    EXPECT_EQ(contacts, (ZcArray<int>{2, 3, 6}));
}

// ---- math_getElementByPoint, single form ------------------------------------------------

TEST_F(GeologyQuery, ElementByPointSingleFormWritesBothValuesWhateverTheCode) {
    ZcGePoint2d p(1, 5);
    int a = 0, b = 0;
    // Two int arguments at the end select this form; a list in the first of those places selects
    // the other.
    ASSERT_EQ(TqGeGeology::math_getElementByPoint(s.points, s.ringList, s.borders, p, a, b), 0);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    double x = 0, y = 0;
    int startA = -1, startB = -1;
    scripted("TQ_IG_IG2", 6, [&](const std::vector<void*>& args) {
        x = doubleArg(args, 4);
        y = doubleArg(args, 5);
        // The caller's variables hold 2 at this point, yet the routine sees 0: they are outputs,
        // and their old values are not passed in.
        startA = intArg(args, 6);
        startB = intArg(args, 7);
        intArg(args, 6) = 31;
        intArg(args, 7) = 32;
    });
    EXPECT_EQ(TqGeGeology::math_getElementByPoint(s.points, s.ringList, s.borders, p, a, b), 6);
    EXPECT_EQ(a, 31);
    EXPECT_EQ(b, 32);
    EXPECT_EQ(startA, 0);
    EXPECT_EQ(startB, 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(p, ZcGePoint2d(1, 5));
    throwing("TQ_IG_IG2");
    EXPECT_EQ(TqGeGeology::math_getElementByPoint(s.points, s.ringList, s.borders, p, a, b), -10);
    // An ordinary failure code delivers both values, but an exception leaves the earlier 31 in
    // place.
    EXPECT_EQ(a, 31);
    struct Case {
        void (*spoil)(QueryArrays&);
        int expected;
    };
    const Case cases[] = {
        {[](QueryArrays& q) { q.points.setLogicalLength(1); }, -1},
        {[](QueryArrays& q) { q.ringList.setLogicalLength(0); }, -2},
        {[](QueryArrays& q) { q.borders.setLogicalLength(0); }, -3},
    };
    for (const Case& c : cases) {
        QueryArrays q;
        c.spoil(q);
        int va = 5, vb = 5;
        EXPECT_EQ(TqGeGeology::math_getElementByPoint(q.points, q.ringList, q.borders, p, va, vb),
                  c.expected);
        EXPECT_EQ(va, 5);
        EXPECT_EQ(vb, 5);
    }
}

// ---- Renaming -------------------------------------------------------------------------------

TEST_F(GeologyQuery, RenameWithDescriptionsWritesEverythingOnSuccess) {
    int result = 0;
    ZcArray<int> listOut{9, 9, 9};
    ASSERT_EQ(TqGeGeology::math_RenameElementByPoint(
                  s.adjectives, s.points, s.columns, s.ringList, s.borders, ZcGePoint2d(1, 5), 7,
                  result, listOut, s.segmentStart, s.segmentEnd, s.segmentTags, 0),
              0);
    // The result is the content the border had before, 2, and not the new 7.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(s.borders[1].content, 7);
    EXPECT_EQ(listOut, (ZcArray<int>{2}));
    EXPECT_EQ(s.segmentTags, (ZcArray<int>{1, 7, 3}));
    EXPECT_EQ(s.segmentStart.length(), 3);
    ASSERT_EQ(s.adjectives.length(), 7);
    // The old stratum is replaced on either side of a contact: 1002 becomes 1007 in the record
    // above it, and 2003 becomes 7003 in the one below.
    EXPECT_EQ(s.adjectives[1].elementCode, 1007);
    EXPECT_EQ(s.adjectives[2].elementCode, 7003);
}

TEST_F(GeologyQuery, RenameWithDescriptionsFrame) {
    int segCount = -1, value = -1, option = -1, outCount = -1;
    scripted("TQ_IG_R25Q", 0, [&](const std::vector<void*>& a) {
        segCount = intArg(a, 14);
        value = intArg(a, 9);
        option = intArg(a, 17);
        outCount = intArg(a, 11);
        intArg(a, 9) = 55;
        // Records take five integers each, so this is the third field of an eighth record. The
        // caller passed seven and gets seven back, so it is dropped.
        intArg(a, 0, 5 * 7 + 2) = 4242;  // a record past the caller's last one
        // Borders and segments, unlike the records, follow the counts the routine leaves: three
        // borders shrink to one, and the segments are emptied.
        intArg(a, 6) = 1;                // one border left
        intArg(a, 14) = 0;               // no segments left
    });
    int result = 0;
    ZcArray<int> listOut{9};
    ASSERT_EQ(TqGeGeology::math_RenameElementByPoint(
                  s.adjectives, s.points, s.columns, s.ringList, s.borders, ZcGePoint2d(1, 5), 7,
                  result, listOut, s.segmentStart, s.segmentEnd, s.segmentTags, 1),
              0);
    EXPECT_EQ(segCount, 3);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(option, 1);
    EXPECT_EQ(outCount, 0);
    EXPECT_EQ(result, 55);
    EXPECT_EQ(s.adjectives.length(), 7);  // as many records as before
    EXPECT_EQ(s.borders.length(), 1);
    EXPECT_EQ(listOut.length(), 0);
    EXPECT_EQ(s.segmentStart.length(), 0);
    EXPECT_EQ(s.segmentTags.length(), 0);

    using Case = ArrangedCase;
    // Guards run in the order records, points, columns, ring points, borders. Segment arrays of
    // unequal length have no number of their own in that order and give kBadCount.
    const Case cases[] = {
        {"one record", [](QueryArrays& a) { a.adjectives.setLogicalLength(1); }, [] {}, -1},
        {"one point", [](QueryArrays& a) { a.points.setLogicalLength(1); }, [] {}, -2},
        {"one column", [](QueryArrays& a) { a.columns.setLogicalLength(1); }, [] {}, -3},
        {"no ring points", [](QueryArrays& a) { a.ringList.setLogicalLength(0); }, [] {}, -4},
        {"no borders", [](QueryArrays& a) { a.borders.setLogicalLength(0); }, [] {}, -5},
        {"segment ends missing", [](QueryArrays& a) { a.segmentEnd.setLogicalLength(1); }, [] {},
         tqgeology::kBadCount},
        {"routine refuses", [](QueryArrays&) {},
         [] {
             scripted("TQ_IG_R25Q", 4, [](const std::vector<void*>& a) {
                 intArg(a, 5, 0) = 99;  // half-changed borders stay in the buffer
                 intArg(a, 9) = 99;
             });
         },
         4},
        {"routine throws", [](QueryArrays&) {}, [] { throwing("TQ_IG_R25Q"); }, -10},
    };
    for (const Case& c : cases) {
        queryScripts().clear();
        QueryArrays a;
        c.spoil(a);
        c.arrange();
        // The copy is taken after the spoiling, so the checks below compare with what the call was
        // given and not with the complete section.
        const QueryArrays before = a;
        int r = -3;
        ZcArray<int> out{9};
        EXPECT_EQ(TqGeGeology::math_RenameElementByPoint(
                      a.adjectives, a.points, a.columns, a.ringList, a.borders, ZcGePoint2d(1, 5),
                      7, r, out, a.segmentStart, a.segmentEnd, a.segmentTags, 0),
                  c.expected)
            << c.name;
        EXPECT_EQ(r, -3) << c.name;
        EXPECT_EQ(out, (ZcArray<int>{9})) << c.name;
        EXPECT_EQ(a.borders.length(), before.borders.length()) << c.name;
        // The case without borders leaves nothing to index.
        if (a.borders.length() > 0) {
            EXPECT_EQ(a.borders[0].content, 1) << c.name;
        }
        EXPECT_EQ(a.segmentTags, before.segmentTags) << c.name;
    }
}

TEST_F(GeologyQuery, RenameAtPointWritesOnlyOnSuccess) {
    int result = 0;
    // This form takes the point before the borders and handles no records. The result is again the
    // old content: the point lies in stratum 1, which is renamed to 4.
    ASSERT_EQ(TqGeGeology::math_RenameElementByPoint(s.points, s.columns, s.ringList,
                                                     ZcGePoint2d(5, 8), s.borders, 4, result,
                                                     s.segmentStart, s.segmentEnd, s.segmentTags),
              0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(s.borders[0].content, 4);
    EXPECT_EQ(s.segmentTags, (ZcArray<int>{4, 2, 3}));
    using Case = ArrangedCase;
    // The last guards move up by one code compared with the form that takes records. For a point
    // beside the section the real routine runs and answers with its own failure code.
    const Case cases[] = {
        {"one point", [](QueryArrays& a) { a.points.setLogicalLength(1); }, [] {}, -1},
        {"one column", [](QueryArrays& a) { a.columns.setLogicalLength(1); }, [] {}, -2},
        {"no ring points", [](QueryArrays& a) { a.ringList.setLogicalLength(0); }, [] {}, -3},
        {"no borders", [](QueryArrays& a) { a.borders.setLogicalLength(0); }, [] {}, -4},
        {"beside the section", [](QueryArrays&) {}, [] {}, TQ_NATIVE_FAILED},
        // A failing routine that changed its buffers: nothing reaches the caller.
        {"routine refuses after changes", [](QueryArrays&) {},
         [] {
             scripted("TQ_IG_R27", 3, [](const std::vector<void*>& a) {
                 intArg(a, 4, 0) = 99;
                 intArg(a, 5) = 1;
                 intArg(a, 8) = 99;
                 intArg(a, 11, 0) = 99;
             });
         },
         3},
        {"routine throws", [](QueryArrays&) {}, [] { throwing("TQ_IG_R27"); }, -10},
    };
    for (const Case& c : cases) {
        queryScripts().clear();
        QueryArrays a;
        c.spoil(a);
        c.arrange();
        const QueryArrays before = a;
        int r = -3;
        // The point is chosen by the text of the case name, so the name here and in the table must
        // stay the same. At x = 30 it lies past the second borehole at x = 10.
        const ZcGePoint2d p =
            std::string(c.name) == "beside the section" ? ZcGePoint2d(30, 5) : ZcGePoint2d(5, 8);
        EXPECT_EQ(
            TqGeGeology::math_RenameElementByPoint(a.points, a.columns, a.ringList, p, a.borders, 4,
                                                   r, a.segmentStart, a.segmentEnd, a.segmentTags),
            c.expected)
            << c.name;
        EXPECT_EQ(r, -3) << c.name;
        EXPECT_EQ(a.borders.length(), before.borders.length()) << c.name;
        if (a.borders.length() > 0) {
            EXPECT_EQ(a.borders[0].content, 1) << c.name;
        }
        EXPECT_EQ(a.segmentTags, before.segmentTags) << c.name;
    }
}

TEST_F(GeologyQuery, RenameElementFrame) {
    // The element is named directly by its number, 3, with 9 as the new value, so no point is
    // needed and no old content is returned.
    ASSERT_EQ(TqGeGeology::math_RenameElement(s.points, s.columns, s.ringList, s.borders, 3, 9,
                                              s.segmentStart, s.segmentEnd, s.segmentTags),
              0);
    EXPECT_EQ(s.borders[2].content, 9);
    EXPECT_EQ(s.segmentTags, (ZcArray<int>{1, 2, 9}));
    // An empty border list is the only guard, whatever the rest holds.
    QueryArrays a;
    a.borders.setLogicalLength(0);
    // The points are emptied as well, yet the answer is -1, the code for the borders.
    a.points.setLogicalLength(0);
    EXPECT_EQ(TqGeGeology::math_RenameElement(a.points, a.columns, a.ringList, a.borders, 3, 9,
                                              a.segmentStart, a.segmentEnd, a.segmentTags),
              -1);
    // The one call is the successful renaming above; the guarded call added none.
    EXPECT_EQ(calls("TQ_IG_R26"), 1);
    // A single point still reaches the routine; the capacity counts the
    // segments, borders, ring points and points but not the columns.
    int segCount = -1, borderCount = -1, columnCount = -1, first = -1, second = -1;
    scripted("TQ_IG_R26", 0, [&](const std::vector<void*>& args) {
        columnCount = intArg(args, 2);
        borderCount = intArg(args, 5);
        first = intArg(args, 6);
        second = intArg(args, 7);
        segCount = intArg(args, 8);
    });
    QueryArrays b;
    // The columns and rings still name points up to 9. This member does not compare them with the
    // number of points, so the call goes through to the script.
    b.points.setLogicalLength(1);
    ASSERT_EQ(TqGeGeology::math_RenameElement(b.points, b.columns, b.ringList, b.borders, 3, 9,
                                              b.segmentStart, b.segmentEnd, b.segmentTags),
              0);
    // Setting a script does not reset the call count, so this is the second call in the test.
    EXPECT_EQ(calls("TQ_IG_R26"), 2);
    EXPECT_EQ(columnCount, 2);
    EXPECT_EQ(borderCount, 3);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 9);
    EXPECT_EQ(segCount, 3);
    // Failures write nothing.
    for (bool throws : {false, true}) {
        queryScripts().clear();
        if (throws) {
            throwing("TQ_IG_R26");
        } else {
            // The script changes a border and a tag before it returns 4, so a write-back on
            // failure would be seen in the checks below.
            scripted("TQ_IG_R26", 4, [](const std::vector<void*>& args) {
                intArg(args, 4, 0) = 99;
                intArg(args, 10, 0) = 99;
            });
        }
        // New arrays are needed here because the fixture's own were already renamed at the start
        // of the test.
        QueryArrays c;
        EXPECT_EQ(TqGeGeology::math_RenameElement(c.points, c.columns, c.ringList, c.borders, 3, 9,
                                                  c.segmentStart, c.segmentEnd, c.segmentTags),
                  throws ? -10 : 4);
        EXPECT_EQ(c.borders[0].content, 1);
        EXPECT_EQ(c.segmentTags, (ZcArray<int>{1, 2, 3}));
    }
}
