// The section-building members: guards in order, the arrays refused beyond
// them, capacities and argument order, result and write-back rules,
// exception codes and impossible counts. Answers the real routines never
// give come from scripted stand-ins: this file puts them in the
// module's routine table for its tests; unscripted, they forward to
// the library's own.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "internal/tqgegeologyframe.h"
#include "math_testing.h"
#include "geology_build_support.h"
#include "zrx/rx/zrxabort.h"

namespace {

using BuildScript = mathtest::ActScript;
// A function-local static is built on first use, so the map exists whichever static initialiser or
// test asks for it first.
std::map<std::string, BuildScript>& buildScripts() {
    static std::map<std::string, BuildScript> s;
    return s;
}

// Fn is given explicitly and the argument types are deduced. The name is the map key, so it has to
// match the strings the tests use, such as "TQ_IG_H4".
template <class Fn, class... A>
int buildScripted(const char* name, A... args) {
    return mathtest::runActScript<Fn>(buildScripts(), name, args...);
}

using mathtest::doubleArg;
using mathtest::intArg;

}  // namespace

// Short names for the long parameter lists below, undefined again after the table so that they
// cannot touch the single letters used later.
#define D double*
#define I int*
#define TQ_BUILD_STAND_IN(name, ...) return buildScripted<decltype(&name)>(#name, __VA_ARGS__)
namespace {
namespace standin {
int TQ_IG_G3GG(I a0, D a1, I a2, I a3, I a4, I a5, I a6, D a7, I a8, I a9, I a10, I a11, I a12,
               I a13, I a14, I a15, I a16, I a17, I a18, D a19, I a20, I a21, I a22, I a23, I a24) {
    TQ_BUILD_STAND_IN(TQ_IG_G3GG, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                      a15, a16, a17, a18, a19, a20, a21, a22, a23, a24);
}
int TQ_IG_H7Q(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, D a8, D a9, I a10, D a11, I a12,
              I a13, I a14, I a15, I a16, I a17, I a18, I a19, I a20) {
    TQ_BUILD_STAND_IN(TQ_IG_H7Q, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                      a15, a16, a17, a18, a19, a20);
}
int TQ_IG_H4(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, D a8, D a9, I a10) {
    TQ_BUILD_STAND_IN(TQ_IG_H4, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}
int TQ_IG_H5(I a0, D a1, I a2, I a3, I a4, I a5, D a6, D a7, D a8, D a9, I a10, I a11, I a12, I a13,
             I a14, I a15) {
    TQ_BUILD_STAND_IN(TQ_IG_H5, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                      a15);
}
int TQ_IG_L35Q(I a0, D a1, I a2, I a3, I a4, I a5, I a6, I a7, I a8, I a9, I a10, I a11, I a12,
               I a13, I a14, I a15, I a16, I a17, I a18, I a19, I a20, I a21, I a22, D a23, I a24) {
    TQ_BUILD_STAND_IN(TQ_IG_L35Q, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                      a15, a16, a17, a18, a19, a20, a21, a22, a23, a24);
}
int TQ_IG_L36(I a0, D a1, D a2, I a3, I a4, I a5, I a6, I a7, I a8, I a9, I a10, I a11, I a12,
              I a13, I a14, I a15, I a16, I a17) {
    TQ_BUILD_STAND_IN(TQ_IG_L36, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                      a15, a16, a17);
}
int TQ_IG_L38(I a0, D a1, I a2, I a3, D a4, I a5, I a6, I a7) {
    TQ_BUILD_STAND_IN(TQ_IG_L38, a0, a1, a2, a3, a4, a5, a6, a7);
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsBuild = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_IG_G3GG, &standin::TQ_IG_G3GG),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_H7Q, &standin::TQ_IG_H7Q),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_H4, &standin::TQ_IG_H4),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_H5, &standin::TQ_IG_H5),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_L35Q, &standin::TQ_IG_L35Q),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_L36, &standin::TQ_IG_L36),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_L38, &standin::TQ_IG_L38)});
#undef D
#undef I

namespace {

using geobuild::SectionArrays;

// Gives each test a complete five-hole section made by the unscripted routines. If a step fails,
// the assertion stops the test before its body and prints the step and its code.
struct GeologyBuild : mathtest::ActScriptTest<buildScripts> {
    void SetUp() override {
        ActScriptTest::SetUp();
        ASSERT_TRUE(a.build()) << a.lastStep << ": " << a.lastCode;
        buildScripts().clear();
    }
    // The tests work on copies and keep this one as the reference for lengths and contents.
    SectionArrays a;
};

// One call of each member on the fixture's section.
using Member = std::function<int(SectionArrays&)>;

// Runs again over a section that is already filled, so the result arrays hold old items on entry.
int callSection(SectionArrays& a) {
    return TqGeGeology::math_CreateSectionDescriptiveAdjectives(
        a.siteAdjectives, a.sitePoints, a.siteContents, a.holes, a.adjectives, a.points, a.contents,
        a.from, a.to, a.stations, a.pointTags, a.correlation, a.mode);
}
// The points and edges are input and output at once: they enter as the section stands and come
// back recalculated.
int callProfile(SectionArrays& a) {
    return TqGeGeology::math_RecalculateSectionByProfile(
        a.points, a.contents, a.from, a.to, a.profileList, a.boreholePoints, a.profile, a.factor);
}
// Passes the same last argument, 2, as build() does; the capacity test expects it at argument 10.
int callExtend(SectionArrays& a) {
    return TqGeGeology::math_ExtrapolateSection(a.points, a.contents, a.from, a.to, a.left, a.right,
                                                2);
}
// Results go to the out arrays, which build() leaves empty, so what is found there comes from this
// call.
int callColumns(SectionArrays& a) {
    return TqGeGeology::math_CreateSectionWithColumn(a.adjectives, a.points, a.contents, a.from,
                                                     a.to, 1.0, 1.0, 1.0, a.outPoints, a.outTags,
                                                     a.outFrom, a.outTo);
}
// The segment arrays are read as well as rewritten, so their old length reaches the routine and
// also counts towards its capacity.
int callPolygon(SectionArrays& a) {
    return TqGeGeology::math_CreatePolygon(
        a.adjectives, a.points, a.contents, a.from, a.to, a.profileList, a.borderPoints, a.borders,
        a.firstList, a.secondList, a.segmentStart, a.segmentEnd, a.segmentTags);
}
// The same points are passed for both point parameters, which is why they count twice in the
// capacity expected for this member.
int callLayout(SectionArrays& a) {
    return TqGeGeology::math_CreatePolygonLayoutMode(a.layoutTags, a.points, a.points, a.from, a.to,
                                                     a.outBorderPoints, a.outBorders);
}
// Changes the borders in place, so callers that need the old ones keep a copy.
int callCorrect(SectionArrays& a) {
    return TqGeGeology::math_correctPolygon(a.adjectives, a.points, a.contents, a.marks,
                                            a.borderPoints, a.borders);
}

// Each case spoils one thing in a good section and expects the member's own refusal code, with the
// routine not called and the compared arrays untouched.
TEST_F(GeologyBuild, GuardsAndRefusalsComeFirstAndWriteNothing) {
    struct Case {
        const char* name;
        Member member;
        const char* routine;
        std::function<void(SectionArrays&)> spoil;
        int expected;
    };
    // The codes belong to the member, so -1 means something different in each group, and the
    // correcting member gives -7 for three different mismatches. Border and tag numbers are
    // 1-based, so length + 1 is the first one out of range. The case with fewer marks than borders
    // needs at least three borders: with two it would leave a single mark, which is refused with
    // -4 instead.
    const Case cases[] = {
        {"section: one site record", callSection, "TQ_IG_G3GG",
         [](SectionArrays& a) { a.siteAdjectives.setLogicalLength(1); }, -2},
        {"section: site points fewer than records", callSection, "TQ_IG_G3GG",
         [](SectionArrays& a) { a.sitePoints.setLogicalLength(a.siteAdjectives.length() - 1); },
         -3},
        {"section: site contents beyond N", callSection, "TQ_IG_G3GG",
         [](SectionArrays& a) {
             // Grows the array to one item past the capacity. With 20 records and 5 holes the
             // limit is 2 * 25 + 1000 = 1050, and the loop stops at 1051. The limit does not
             // depend on the array being grown, so the loop ends.
             while (a.siteContents.length() <=
                    2 * (a.siteAdjectives.length() + a.holes.length()) + 1000)
                 a.siteContents.append({9, 1, 1});
         },
         -4},
        {"section: correlation elements beyond N", callSection, "TQ_IG_G3GG",
         [](SectionArrays& a) {
             // The same limit as for the site contents, but the code is -5, which tells the two
             // refusals apart.
             while (a.correlation.length() <=
                    2 * (a.siteAdjectives.length() + a.holes.length()) + 1000)
                 a.correlation.append(1);
         },
         -5},
        {"profile: one point", callProfile, "TQ_IG_H7Q",
         [](SectionArrays& a) { a.points.setLogicalLength(1); }, -1},
        {"profile: a borehole point missing", callProfile, "TQ_IG_H7Q",
         [](SectionArrays& a) { a.boreholePoints.setLogicalLength(1); }, -2},
        {"profile: edges of unequal halves", callProfile, "TQ_IG_H7Q",
         [](SectionArrays& a) { a.to.removeLast(); }, -3},
        {"extension: one point", callExtend, "TQ_IG_H4",
         [](SectionArrays& a) { a.points.setLogicalLength(1); }, -1},
        {"extension: edges of unequal halves", callExtend, "TQ_IG_H4",
         [](SectionArrays& a) { a.from.removeLast(); }, -2},
        {"columns: one point", callColumns, "TQ_IG_H5",
         [](SectionArrays& a) { a.points.setLogicalLength(1); }, -1},
        {"columns: one column", callColumns, "TQ_IG_H5",
         [](SectionArrays& a) { a.contents.setLogicalLength(1); }, -2},
        {"columns: one edge", callColumns, "TQ_IG_H5",
         [](SectionArrays& a) {
             // Both halves are cut to the same length, so the code for unequal halves, -5, cannot
             // be the answer here.
             a.from.setLogicalLength(1);
             a.to.setLogicalLength(1);
         },
         -3},
        {"columns: more records than points", callColumns, "TQ_IG_H5",
         [](SectionArrays& a) {
             while (a.adjectives.length() <= a.points.length()) a.adjectives.append({});
         },
         -4},
        {"columns: edges of unequal halves", callColumns, "TQ_IG_H5",
         [](SectionArrays& a) { a.to.removeLast(); }, -5},
        {"polygon: one record", callPolygon, "TQ_IG_L35Q",
         [](SectionArrays& a) { a.adjectives.setLogicalLength(1); }, -1},
        {"polygon: one edge", callPolygon, "TQ_IG_L35Q",
         [](SectionArrays& a) { a.from.setLogicalLength(1); }, -2},
        {"polygon: points beyond N", callPolygon, "TQ_IG_L35Q",
         [](SectionArrays& a) {
             // The limit leaves out the number of points, so adding points cannot raise it. The
             // formula is the one the capacity test expects for this member, and the two have to
             // change together.
             while (a.points.length() <= 2 * (a.from.length() + a.adjectives.length() +
                                              a.profileList.length() + a.segmentStart.length()) +
                                             1000)
                 a.points.append(ZcGePoint2d(0, 0));
         },
         -3},
        {"polygon: edges of unequal halves", callPolygon, "TQ_IG_L35Q",
         [](SectionArrays& a) { a.to.removeLast(); }, -4},
        {"polygon: segment arrays of unequal length", callPolygon, "TQ_IG_L35Q",
         [](SectionArrays& a) { a.segmentTags.append(1); }, -5},
        {"layout: one tag", callLayout, "TQ_IG_L36",
         [](SectionArrays& a) { a.layoutTags.setLogicalLength(1); }, -1},
        {"layout: tags fewer than points", callLayout, "TQ_IG_L36",
         [](SectionArrays& a) { a.layoutTags.setLogicalLength(2); }, -5},
        {"layout: edges of unequal halves", callLayout, "TQ_IG_L36",
         [](SectionArrays& a) { a.to.removeLast(); }, -6},
        {"correct: one record", callCorrect, "TQ_IG_L38",
         [](SectionArrays& a) { a.adjectives.setLogicalLength(1); }, -1},
        {"correct: one mark", callCorrect, "TQ_IG_L38",
         [](SectionArrays& a) { a.marks.setLogicalLength(1); }, -4},
        {"correct: empty tag list", callCorrect, "TQ_IG_L38",
         [](SectionArrays& a) { a.borderPoints.setLogicalLength(0); }, -5},
        {"correct: empty border list", callCorrect, "TQ_IG_L38",
         [](SectionArrays& a) { a.borders.setLogicalLength(0); }, -6},
        {"correct: a border past the tags", callCorrect, "TQ_IG_L38",
         [](SectionArrays& a) { a.borders[0].last = a.borderPoints.length() + 1; }, -7},
        {"correct: a tag past the points", callCorrect, "TQ_IG_L38",
         [](SectionArrays& a) { a.borderPoints[0] = a.points.length() + 1; }, -7},
        {"correct: fewer marks than borders", callCorrect, "TQ_IG_L38",
         [](SectionArrays& a) { a.marks.setLogicalLength(a.borders.length() - 1); }, -7},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so that damage from one case does not reach the next.
        SectionArrays arrays = a;
        c.spoil(arrays);
        // Taken after the spoiling, because the member must leave the spoiled arrays as they are,
        // not restore them.
        const SectionArrays before = arrays;
        buildScripts().clear();
        EXPECT_EQ(c.member(arrays), c.expected) << c.name;
        // Looking up a missing key creates an empty script, so a routine that was not called reads
        // as zero calls.
        EXPECT_EQ(buildScripts()[c.routine].calls, 0) << c.name;
        EXPECT_TRUE(arrays.sameAs(before)) << c.name;
    }
}

// A wrong argument order would still compile, since nearly all parameters are int* or double*. The
// check therefore runs inside the routine and reads the values by position.
TEST_F(GeologyBuild, CapacitiesAndCountsReachTheRoutines) {
    // Each member's N and the counts of its inputs, read inside the routine.
    struct Case {
        const char* name;
        Member member;
        const char* routine;
        std::function<int(const SectionArrays&)> capacity;
        // Positions at which the routine receives the capacity; each of them must hold the same N.
        std::vector<int> capacityArgs;
        std::function<void(const SectionArrays&, const std::vector<void*>&)> check;
    };
    const Case cases[] = {
        {"section",
         callSection,
         "TQ_IG_G3GG",
         [](const SectionArrays& a) {
             // Twice the input counts plus 1000, so even small inputs leave room for a thousand
             // items.
             return 2 * (a.siteAdjectives.length() + a.holes.length()) + 1000;
         },
         {10, 13, 17},
         [](const SectionArrays& a, const std::vector<void*>& v) {
             EXPECT_EQ(intArg(v, 3), a.siteContents.length());
             EXPECT_EQ(intArg(v, 5), a.holes.length());
             // An output count enters as zero, although the section already holds items from the
             // build.
             EXPECT_EQ(intArg(v, 8), 0);
             EXPECT_EQ(intArg(v, 18), a.mode);
             EXPECT_EQ(intArg(v, 24), a.correlation.length());
             // The third number picks an element inside the argument: element 1 of argument 4 is
             // the second borehole. Comparing an element beyond the first shows that a whole array
             // was passed.
             EXPECT_EQ(intArg(v, 4, 1), a.holes[1]);
             // Site points travel as x, y, z in a row, so element 2 is the z of the first point.
             EXPECT_EQ(doubleArg(v, 1, 2), a.sitePoints[0].z);
         }},
        {"profile",
         callProfile,
         "TQ_IG_H7Q",
         [](const SectionArrays& a) {
             // Five input lengths count here: 5 borehole points, 4 ground vertices, 40 edges, 6
             // contents and 30 points would give 2 * 85 + 1000 = 1170.
             return 2 * (a.boreholePoints.length() + a.profile.length() + a.from.length() +
                         a.contents.length() + a.points.length()) +
                    1000;
         },
         {2, 7, 13, 15, 17, 20},
         [](const SectionArrays& a, const std::vector<void*>& v) {
             EXPECT_EQ(intArg(v, 1), a.points.length());
             EXPECT_EQ(intArg(v, 10), a.profile.length());
             EXPECT_EQ(doubleArg(v, 11), a.factor);
             EXPECT_EQ(intArg(v, 19), 0);
             // Section points travel as x, y pairs, so element 2 is the x of the second borehole
             // point.
             EXPECT_EQ(doubleArg(v, 8, 2), a.boreholePoints[1].x);
         }},
        {"extension",
         callExtend,
         "TQ_IG_H4",
         [](const SectionArrays& a) {
             return 2 * (a.contents.length() + a.from.length() + a.points.length()) + 1000;
         },
         {2, 7},
         [](const SectionArrays& a, const std::vector<void*>& v) {
             EXPECT_EQ(doubleArg(v, 8), a.left);
             EXPECT_EQ(doubleArg(v, 9), a.right);
             EXPECT_EQ(intArg(v, 10), 2);
             // Edges travel as from, to pairs in one array, so element 1 is the end of the first
             // edge. This is why the halves must have equal length.
             EXPECT_EQ(intArg(v, 5, 1), a.to[0]);
         }},
        {"polygon",
         callPolygon,
         "TQ_IG_L35Q",
         [](const SectionArrays& a) {
             return 2 * (a.segmentStart.length() + a.profileList.length() + a.from.length() +
                         a.adjectives.length()) +
                    1000;
         },
         {6, 9, 12, 15, 18, 21},
         [](const SectionArrays& a, const std::vector<void*>& v) {
             // This count is input and output: the old number of segments goes in, and the routine
             // leaves the new number in the same place.
             EXPECT_EQ(intArg(v, 22), a.segmentStart.length());
             EXPECT_EQ(intArg(v, 8), a.profileList.length());
             // A segment is four doubles, start x, start y, end x, end y, so element 2 is the end
             // x of the first one.
             EXPECT_EQ(doubleArg(v, 23, 2), a.segmentEnd[0].x);
         }},
        {"layout",
         callLayout,
         "TQ_IG_L36",
         [](const SectionArrays& a) {
             // Points count twice because they are passed twice: 30 tags, 30 points and 40 edges
             // give 2 * (30 + 60 + 40) + 1000 = 1260.
             return 2 * (a.layoutTags.length() + 2 * a.points.length() + a.from.length()) + 1000;
         },
         {8, 11, 13, 15, 17},
         [](const SectionArrays& a, const std::vector<void*>& v) {
             EXPECT_EQ(intArg(v, 3), a.points.length());
         }},
    };
    for (const Case& c : cases) {
        // The member works on the copy while the expected numbers come from the fixture, so
        // outputs written to the copy cannot change what is expected.
        SectionArrays arrays = a;
        buildScripts().clear();
        bool seen = false;
        // The closure refers to seen and c, which end with this round, so the scripts have to be
        // cleared before the next member is called.
        buildScripts()[c.routine].act = [&](const std::vector<void*>& v) {
            seen = true;
            for (int k : c.capacityArgs) EXPECT_EQ(intArg(v, k), c.capacity(a)) << c.name << k;
            c.check(a, v);
        };
        EXPECT_LE(c.member(arrays), 0) << c.name;
        // The checks sit inside the closure, so without this a member that returned early would
        // pass with nothing compared.
        EXPECT_TRUE(seen) << c.name;
    }
}

// In each row the routine's code comes back to the caller unchanged; only the write-back differs.
// A negative code does not by itself mean failure: the section member writes on -1 but not on -2,
// and the polygon member writes on 1, 0 and -4 but not on 2.
TEST_F(GeologyBuild, ResultRulesDecideTheWriteBack) {
    // The routine answers code c with one item in every output; the member
    // writes it back or leaves every array as it was.
    struct Case {
        const char* name;
        Member member;
        const char* routine;
        std::function<void(const std::vector<void*>&)> answer;
        std::function<bool(const SectionArrays&)> written;
        int code, expected;
        bool writes;
    };
    // Sets four output counts to one and the first point's x to 7, so that a copied value can be
    // told from a mere change of length.
    auto sectionAnswer = [](const std::vector<void*>& v) {
        intArg(v, 8) = intArg(v, 9) = intArg(v, 12) = intArg(v, 16) = 1;
        doubleArg(v, 7) = 7.0;
    };
    // Six arrays are checked against four counts, so some arrays share a count and must shrink
    // together.
    auto sectionWritten = [](const SectionArrays& a) {
        return a.points.length() == 1 && a.points[0].x == 7.0 && a.adjectives.length() == 1 &&
               a.contents.length() == 1 && a.from.length() == 1 && a.stations.length() == 1 &&
               a.pointTags.length() == 1;
    };
    auto polygonAnswer = [](const std::vector<void*>& v) {
        intArg(v, 11) = intArg(v, 14) = intArg(v, 17) = intArg(v, 20) = 1;
        // Overwrites the old number of segments that came in here; the member has to take the new
        // one from the same argument.
        intArg(v, 22) = 1;
        intArg(v, 24) = 77;
    };
    auto polygonWritten = [](const SectionArrays& a) {
        // The tag 77 proves that the routine's buffer was copied back, not just that the arrays
        // were cut to one item.
        return a.borderPoints.length() == 1 && a.borders.length() == 1 &&
               a.firstList.length() == 1 && a.secondList.length() == 1 &&
               a.segmentTags.length() == 1 && a.segmentTags[0] == 77;
    };
    auto layoutAnswer = [](const std::vector<void*>& v) { intArg(v, 7) = intArg(v, 10) = 1; };
    auto layoutWritten = [](const SectionArrays& a) {
        return a.outBorderPoints.length() == 1 && a.outBorders.length() == 1;
    };
    // One border with content 55; the member has to replace the whole border list, not only edit
    // its first item.
    auto correctAnswer = [](const std::vector<void*>& v) {
        intArg(v, 7) = 1;
        intArg(v, 6) = 55;
    };
    auto correctWritten = [](const SectionArrays& a) {
        return a.borders.length() == 1 && a.borders[0].content == 55;
    };
    // Serves both the profile and the extension routine, because their point buffer, point count
    // and edge count sit at the same positions, 0, 1 and 6.
    auto pointsAnswer = [](const std::vector<void*>& v) {
        intArg(v, 1) = 1;
        intArg(v, 6) = 1;
        doubleArg(v, 0) = 7.0;
    };
    auto pointsWritten = [](const SectionArrays& a) {
        return a.points.length() == 1 && a.points[0].x == 7.0 && a.from.length() == 1;
    };
    auto columnsAnswer = [](const std::vector<void*>& v) {
        intArg(v, 11) = intArg(v, 14) = 1;
        intArg(v, 10) = 3;
    };
    // The out arrays were empty before the call, so a length of one can only come from the
    // write-back.
    auto columnsWritten = [](const SectionArrays& a) {
        return a.outPoints.length() == 1 && a.outTags.length() == 1 && a.outTags[0] == 3 &&
               a.outFrom.length() == 1;
    };
    const Case cases[] = {
        {"section 0", callSection, "TQ_IG_G3GG", sectionAnswer, sectionWritten, 0, 0, true},
        {"section -1", callSection, "TQ_IG_G3GG", sectionAnswer, sectionWritten, -1, -1, true},
        {"section 1", callSection, "TQ_IG_G3GG", sectionAnswer, sectionWritten, 1, 1, false},
        {"section -2", callSection, "TQ_IG_G3GG", sectionAnswer, sectionWritten, -2, -2, false},
        {"profile 0", callProfile, "TQ_IG_H7Q", pointsAnswer, pointsWritten, 0, 0, true},
        {"profile 4", callProfile, "TQ_IG_H7Q", pointsAnswer, pointsWritten, 4, 4, false},
        {"extension 0", callExtend, "TQ_IG_H4", pointsAnswer, pointsWritten, 0, 0, true},
        {"extension -3", callExtend, "TQ_IG_H4", pointsAnswer, pointsWritten, -3, -3, false},
        {"columns 0", callColumns, "TQ_IG_H5", columnsAnswer, columnsWritten, 0, 0, true},
        {"columns 2", callColumns, "TQ_IG_H5", columnsAnswer, columnsWritten, 2, 2, false},
        {"polygon 1", callPolygon, "TQ_IG_L35Q", polygonAnswer, polygonWritten, 1, 1, true},
        {"polygon 0", callPolygon, "TQ_IG_L35Q", polygonAnswer, polygonWritten, 0, 0, true},
        {"polygon -4", callPolygon, "TQ_IG_L35Q", polygonAnswer, polygonWritten, -4, -4, true},
        {"polygon 2", callPolygon, "TQ_IG_L35Q", polygonAnswer, polygonWritten, 2, 2, false},
        {"layout -1", callLayout, "TQ_IG_L36", layoutAnswer, layoutWritten, -1, -1, true},
        {"layout 1", callLayout, "TQ_IG_L36", layoutAnswer, layoutWritten, 1, 1, false},
        {"correct 0", callCorrect, "TQ_IG_L38", correctAnswer, correctWritten, 0, 0, true},
        {"correct -2", callCorrect, "TQ_IG_L38", correctAnswer, correctWritten, -2, -2, true},
        {"correct 1", callCorrect, "TQ_IG_L38", correctAnswer, correctWritten, 1, 1, false},
    };
    for (const Case& c : cases) {
        SectionArrays arrays = a;
        const SectionArrays before = arrays;
        buildScripts().clear();
        BuildScript& s = buildScripts()[c.routine];
        // In this mode the code and the outputs come from the script, which lets a test pair a
        // code with outputs of its choice.
        s.mode = BuildScript::Scripted;
        s.result = c.code;
        s.act = c.answer;
        EXPECT_EQ(c.member(arrays), c.expected) << c.name;
        if (c.writes) {
            EXPECT_TRUE(c.written(arrays)) << c.name;
        } else {
            // The routine did fill its outputs, so equality here shows that the member worked on
            // buffers of its own and dropped them.
            EXPECT_TRUE(arrays.sameAs(before)) << c.name;
        }
    }
}

// Two ways a routine can go wrong, an exception and a count outside its buffer, must both end in a
// code of the member's own and leave the section as it was.
TEST_F(GeologyBuild, ExceptionsAndImpossibleCountsWriteNothing) {
    struct Case {
        const char* name;
        Member member;
        const char* routine;
        int countArg;  // an output count the routine sets beyond N
    };
    const Case cases[] = {
        {"section", callSection, "TQ_IG_G3GG", 9},  {"profile", callProfile, "TQ_IG_H7Q", 19},
        {"extension", callExtend, "TQ_IG_H4", 6},   {"columns", callColumns, "TQ_IG_H5", 11},
        {"polygon", callPolygon, "TQ_IG_L35Q", 22}, {"layout", callLayout, "TQ_IG_L36", 10},
        {"correct", callCorrect, "TQ_IG_L38", 7},
    };
    for (const Case& c : cases) {
        SectionArrays arrays = a;
        const SectionArrays before = arrays;
        buildScripts().clear();
        // Emptied first, so that the single entry expected below belongs to this call.
        zrx::clearAbortLog();
        buildScripts()[c.routine].mode = BuildScript::Throw;
        EXPECT_EQ(c.member(arrays), -10) << c.name;
        // Asserted rather than expected, because the next line reads the first entry and needs it
        // to exist.
        ASSERT_EQ(zrx::abortLog().size(), 1u) << c.name;
        EXPECT_NE(zrx::abortLog()[0].find(L"tqmathematics/tqgegeology"), std::wstring::npos);
        EXPECT_TRUE(arrays.sameAs(before)) << c.name;

        buildScripts().clear();
        BuildScript& s = buildScripts()[c.routine];
        s.mode = BuildScript::Scripted;
        // A result of 0 would normally be written back, so the refusal can only come from the
        // count.
        s.result = 0;
        // 1 << 30 is 1073741824, far above a capacity of 1000 plus twice the input lengths, and
        // still fits an int.
        s.act = [&](const std::vector<void*>& v) { intArg(v, c.countArg) = 1 << 30; };
        EXPECT_EQ(c.member(arrays), tqgeology::kBadCount) << c.name;
        EXPECT_TRUE(arrays.sameAs(before)) << c.name;
        // A negative count passes a plain test against the upper limit, so the lower limit needs
        // its own case. The arrays can be used again because the check above found them unchanged.
        s.act = [&](const std::vector<void*>& v) { intArg(v, c.countArg) = -1; };
        EXPECT_EQ(c.member(arrays), tqgeology::kBadCount) << c.name;
        EXPECT_TRUE(arrays.sameAs(before)) << c.name;
    }
}

// Zero widths are a real request and not an empty one: the section was already extended by 5 on
// both sides, and the routine has to take that back.
TEST_F(GeologyBuild, ExtensionWithBothWidthsZeroStillCallsTheRoutine) {
    SectionArrays arrays = a;
    arrays.left = arrays.right = 0.0;
    EXPECT_EQ(callExtend(arrays), 0);
    // The fixture emptied the scripts after building, so the extension made there is not counted.
    EXPECT_EQ(buildScripts()["TQ_IG_H4"].calls, 1);
    // The routine takes the earlier extension away: every point lies
    // between the end columns again.
    EXPECT_LT(arrays.points.length(), a.points.length());
    // first is a 1-based position, hence the - 1; the first contents entry gives the left limit
    // and the last one the right limit.
    const double first = arrays.points[arrays.contents[0].first - 1].x;
    const double last = arrays.points[arrays.contents[arrays.contents.length() - 1].first - 1].x;
    for (int i = 0; i < arrays.points.length(); ++i) {
        // The margin of 1e-9 allows for rounding in points that lie exactly on an end column.
        EXPECT_GE(arrays.points[i].x, first - 1e-9);
        EXPECT_LE(arrays.points[i].x, last + 1e-9);
    }
}

// Old items must not survive behind the new ones, so the outputs are lengthened with values that
// would stand out before the members run again.
TEST_F(GeologyBuild, AfterSuccessOutputsHoldOnlyTheRoutinesItems) {
    SectionArrays arrays = a;
    // 999 is no valid point number as long as the section has fewer points than that, and 1e6 lies
    // far outside a site that ends at x = 90.
    for (int k = 0; k < 50; ++k) {
        arrays.borderPoints.append(999);
        arrays.firstList.append(999);
        arrays.outPoints.append(ZcGePoint2d(1e6, 1e6));
    }
    ASSERT_EQ(callPolygon(arrays), 0);
    // The fixture's lists came from the same inputs, so equal lengths mean that the fifty extra
    // items are gone.
    EXPECT_EQ(arrays.borderPoints.length(), a.borderPoints.length());
    EXPECT_EQ(arrays.firstList.length(), a.firstList.length());
    for (int k = 0; k < arrays.borderPoints.length(); ++k) {
        // Border entries are 1-based point numbers, so 0 is as wrong as a number past the last
        // point.
        EXPECT_GE(arrays.borderPoints[k], 1);
        EXPECT_LE(arrays.borderPoints[k], arrays.points.length());
    }
    ASSERT_EQ(callColumns(arrays), 0);
    // 1e5 separates the two cases clearly: real columns stay near the site, while the added points
    // sit at 1e6.
    for (int k = 0; k < arrays.outPoints.length(); ++k) EXPECT_LT(arrays.outPoints[k].x, 1e5);
    for (int k = 0; k < arrays.outTags.length(); ++k) {
        EXPECT_GE(arrays.outTags[k], 1);
        EXPECT_LE(arrays.outTags[k], arrays.points.length());
    }
}

}  // namespace
