// The section editing members: guards in order, capacities, code offsets of
// the edge and border-list forms, exception codes, and write-back only after
// every routine succeeded. Scripted stand-ins (put in the module's routine
// table for this file's tests) give the answers the real
// routines never give; unscripted they forward to the library's own.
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

using EditScript = mathtest::ActScript;
std::map<std::string, EditScript>& editScripts() {
    static std::map<std::string, EditScript> s;
    return s;
}

// Fn is the routine's full pointer type. The arguments travel on as a pack, so one helper serves
// routines with anything from five to seventeen parameters.
template <class Fn, class... A>
int editScripted(const char* name, A... args) {
    return mathtest::runActScript<Fn>(editScripts(), name, args...);
}

using mathtest::doubleArg;
using mathtest::intArg;

}  // namespace

#define D double*
#define I int*
// Inside namespace standin the name resolves to the function being defined, so decltype takes its
// signature from there, and #name gives the key under which tests script it. A renamed function
// would no longer be found by the string the tests use.
#define TQ_EDIT_STAND_IN(name, ...) return editScripted<decltype(&name)>(#name, __VA_ARGS__)
namespace {
namespace standin {
// Parameters are named by position because tests reach them by index: intArg(a, 5) below is a5,
// the edge count, and a4 holds the edges. A changed parameter order would silently redirect those
// reads and writes.
int TQ_IG_R24(D a0, I a1, I a2, I a3, I a4, I a5) {
    TQ_EDIT_STAND_IN(TQ_IG_R24, a0, a1, a2, a3, a4, a5);
}
// a4 carries the capacity for the edges made from the border list.
int TQ_IG_L21(I a0, I a1, I a2, I a3, I a4) {
    TQ_EDIT_STAND_IN(TQ_IG_L21, a0, a1, a2, a3, a4);
}
// Four arguments are read by the tests: a2 is the number of edges coming in, and a5, a7 and a10
// are the capacities of the list, the work space and the contents entries.
int TQ_IG_L22(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, I a8, I a9, I a10) {
    TQ_EDIT_STAND_IN(TQ_IG_L22, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}
// Here a0 holds the points as x, y pairs, a1 their count and a2 their capacity, while a10 and a11
// are the count and capacity of the edges.
int TQ_IG_R21(D a0, I a1, I a2, I a3, I a4, D a5, D a6, D a7, D a8, I a9, I a10, I a11) {
    TQ_EDIT_STAND_IN(TQ_IG_R21, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
}
int TQ_IG_R22(D a0, I a1, I a2, I a3, D a4, D a5, I a6, I a7) {
    TQ_EDIT_STAND_IN(TQ_IG_R22, a0, a1, a2, a3, a4, a5, a6, a7);
}
int TQ_IG_R23S(D a0, I a1, I a2, I a3, D a4, D a5, D a6, D a7, I a8, I a9, I a10) {
    TQ_EDIT_STAND_IN(TQ_IG_R23S, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}
int TQ_IG_R13(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, D a8, D a9, D a10, D a11, D a12,
              D a13, D a14, D a15, D a16) {
    TQ_EDIT_STAND_IN(TQ_IG_R13, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                     a15, a16);
}
int TQ_IG_R16(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, I a8, I a9, I a10, D a11, D a12) {
    TQ_EDIT_STAND_IN(TQ_IG_R16, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12);
}
int TQ_IG_R18(D a0, I a1, I a2, I a3, I a4, I a5, I a6, I a7, I a8, I a9, I a10, I a11, D a12,
              D a13) {
    TQ_EDIT_STAND_IN(TQ_IG_R18, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13);
}
int TQ_IG_R15(D a0, I a1, I a2, I a3, I a4, I a5, D a6, D a7, D a8, D a9, I a10, I a11, I a12,
              I a13) {
    TQ_EDIT_STAND_IN(TQ_IG_R15, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13);
}
int TQ_IG_R19(D a0, I a1, I a2, I a3, I a4, I a5, I a6, D a7, D a8, D a9, I a10, I a11, I a12,
              I a13, I a14, I a15, I a16) {
    TQ_EDIT_STAND_IN(TQ_IG_R19, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14,
                     a15, a16);
}
// The points are the second argument here, not the first as in the other routines that take
// coordinates, so tests read them with index 1 and their count with index 2.
int TQ_IG_R32(I a0, D a1, I a2, I a3, I a4, I a5, I a6, I a7, D a8, I a9, I a10, I a11) {
    TQ_EDIT_STAND_IN(TQ_IG_R32, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsEdit = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_IG_R24, &standin::TQ_IG_R24),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_L21, &standin::TQ_IG_L21),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_L22, &standin::TQ_IG_L22),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R21, &standin::TQ_IG_R21),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R22, &standin::TQ_IG_R22),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R23S, &standin::TQ_IG_R23S),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R13, &standin::TQ_IG_R13),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R16, &standin::TQ_IG_R16),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R18, &standin::TQ_IG_R18),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R15, &standin::TQ_IG_R15),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R19, &standin::TQ_IG_R19),
               mathtest::standIn(&TqNativeRoutines::TQ_IG_R32, &standin::TQ_IG_R32)});
#undef D
#undef I

namespace {

// Two boreholes, three strata, the middle one pinched out at point 8.
struct EditArrays {
    // Point numbers in the edges, columns and rings start at 1, while array indexes start at 0:
    // point 8, the pinch-out at (5, 5), is points[7]. Points 1 to 4 form the borehole at x = 0,
    // points 5 to 7 the one at x = 10, and points 8 and 9 lie between them.
    EditArrays() {
        points = {ZcGePoint2d(0, 10), ZcGePoint2d(0, 6),  ZcGePoint2d(0, 3),
                  ZcGePoint2d(0, 0),  ZcGePoint2d(10, 9), ZcGePoint2d(10, 5),
                  ZcGePoint2d(10, 0), ZcGePoint2d(5, 5),  ZcGePoint2d(5, 9.8)};
        // Edge k runs from from[k - 1] to to[k - 1], counting from 1. Edges 9, 10 and 11 are
        // (2,8), (3,8) and (8,6), the three that meet in the pinch-out; later tests refer to edges
        // by these numbers.
        from = {1, 2, 3, 5, 6, 1, 9, 4, 2, 3, 8};
        to = {2, 3, 4, 6, 7, 9, 5, 7, 8, 8, 6};
        columns.append({1, 1, 4});
        columns.append({2, 5, 7});
        // The three rings lie one after another, each closed by repeating its first point. The
        // entries give inclusive positions from 1: {2, 8, 11} selects 2, 3, 8, 2.
        ringList = {1, 2, 8, 6, 5, 9, 1, 2, 3, 8, 2, 3, 4, 7, 6, 8, 3};
        rings.append({1, 1, 7});
        rings.append({2, 8, 11});
        rings.append({3, 12, 17});
        // There are seven records, one for each borehole point: the first four belong to column 1
        // and the rest to column 2. Points 8 and 9 have none.
        const int codes[] = {1, 1002, 2003, 3000, 1, 1003, 3000};
        for (int k = 0; k < 7; ++k) adjectives.append({k < 4 ? 1 : 2, 0, codes[k], 0, 0});
    }
    // Compares with a newly built object, so it suits only arrays that the test has not altered
    // itself. The ring list is left to listAsBuilt.
    bool sectionAsBuilt() const {
        const EditArrays fresh;
        return points == fresh.points && from == fresh.from && to == fresh.to;
    }
    ZcArray<ZcGePoint2d> points;
    ZcArray<int> from, to, ringList;
    ZcArray<ContentsList> columns, rings;
    ZcArray<DescriptiveAdjectives> adjectives;
};

struct GeologyEdit : mathtest::ActScriptTest<editScripts> {
    // Looks at the first log entry only, so a loop that asks this for each case has to clear the
    // log before each one.
    static bool reported() {
        return !zrx::abortLog().empty() &&
               zrx::abortLog()[0].find(L"tqmathematics/tqgegeology") != std::wstring::npos;
    }
    // GoogleTest makes a new fixture object for each test, so every test starts with the section
    // as built.
    EditArrays s;
};

// Expected buffer capacity for a given sum of input lengths: a sum of 22 gives 2 * 22 + 1000 =
// 1044. It restates the members' sizing rule, so the two must change together.
constexpr int N(int sum) {
    return 2 * sum + 1000;
}

// The three edits in their edge form, by name.
struct EdgeForm {
    const char* name;
    const char* routine;
    bool offset;  // -20 - c / -30 - c, or codes unchanged
    int (*call)(EditArrays&);
};

// The order counts, because tests pick insert as [0] and move as [2]. The insert's ends both lie
// on existing edges: (7, 5) on (8,6) and (7.5, 9.4) on (9,5). The delete names the midpoint of
// (8,6), and the move takes point 8 by its coordinates.
const EdgeForm kEdgeForms[] = {
    {"insert", "TQ_IG_R21", true,
     [](EditArrays& a) {
         return TqGeGeology::math_InsertFragment(a.points, a.columns, ZcGePoint2d(7, 5),
                                                 ZcGePoint2d(7.5, 9.4), a.from, a.to);
     }},
    {"delete", "TQ_IG_R22", false,
     [](EditArrays& a) {
         return TqGeGeology::math_DeleteFragment(a.points, a.columns, ZcGePoint2d(7.5, 5), a.from,
                                                 a.to);
     }},
    {"move", "TQ_IG_R23S", true,
     [](EditArrays& a) {
         return TqGeGeology::math_MoveSectionPoint(a.points, a.columns, ZcGePoint2d(5, 5),
                                                   ZcGePoint2d(6, 4.8), a.from, a.to);
     }},
};

// The three edits in their border-list form.
struct BorderForm {
    const char* name;
    const char* routine;
    // The code returned when the edit routine throws. Insert has its own, -11, while delete and
    // move use -10, the same code as for a throw in the step that turns the list into edges.
    int editException;
    int (*call)(EditArrays&);
};

const BorderForm kBorderForms[] = {
    {"insert", "TQ_IG_R21", -11,
     [](EditArrays& a) {
         return TqGeGeology::math_InsertFragment(a.points, a.columns, ZcGePoint2d(7, 5),
                                                 ZcGePoint2d(7.5, 9.4), a.ringList, a.rings);
     }},
    {"delete", "TQ_IG_R22", -10,
     [](EditArrays& a) {
         return TqGeGeology::math_DeleteFragment(a.points, a.columns, ZcGePoint2d(7.5, 5),
                                                 a.ringList, a.rings);
     }},
    {"move", "TQ_IG_R23S", -10,
     [](EditArrays& a) {
         return TqGeGeology::math_MoveSectionPoint(a.points, a.columns, ZcGePoint2d(5, 5),
                                                   ZcGePoint2d(6, 4.8), a.ringList, a.rings);
     }},
};

// The list is compared in full, the entries by their number and the start of the second one, which
// is 8 as built.
bool listAsBuilt(const EditArrays& a) {
    const EditArrays fresh;
    return a.ringList == fresh.ringList && a.rings.length() == 3 && a.rings[1].first == 8;
}

}  // namespace

// ---- Edge forms --------------------------------------------------------------------

TEST_F(GeologyEdit, EdgeFormGuardsComeFirst) {
    struct Spoil {
        const char* name;
        void (*spoil)(EditArrays&);
        int expected;
    };
    // Each entry breaks one precondition. The single-edge case shortens both arrays so that they
    // still match and only the count is wrong; the last case leaves the count high enough and
    // breaks the match instead. Both report -3.
    const Spoil spoils[] = {
        {"one point", [](EditArrays& a) { a.points.setLogicalLength(1); }, -1},
        {"one column", [](EditArrays& a) { a.columns.setLogicalLength(1); }, -2},
        {"one edge",
         [](EditArrays& a) {
             a.from.setLogicalLength(1);
             a.to.setLogicalLength(1);
         },
         -3},
        {"to shorter than from", [](EditArrays& a) { a.to.setLogicalLength(4); }, -3},
    };
    for (const EdgeForm& form : kEdgeForms)
        for (const Spoil& sp : spoils) {
            EditArrays a;
            sp.spoil(a);
            // The comparison needs a copy taken after the spoiling, since the arrays no longer
            // look as built.
            const EditArrays before = a;
            EXPECT_EQ(form.call(a), sp.expected) << form.name << ": " << sp.name;
            EXPECT_TRUE(a.points == before.points && a.from == before.from) << form.name;
        }
    // The guards must return before any routine runs, so that no routine is handed a section that
    // is too small.
    EXPECT_EQ(calls("TQ_IG_R21") + calls("TQ_IG_R22") + calls("TQ_IG_R23S") + calls("TQ_IG_R24"),
              0);
}

TEST_F(GeologyEdit, EdgeFormsEditAndCheckWithTheRealRoutines) {
    for (const EdgeForm& form : kEdgeForms) {
        EditArrays a;
        // Nothing is scripted here, so a 0 means that the real edit and the real check both
        // accepted the section.
        ASSERT_EQ(form.call(a), 0) << form.name;
        EXPECT_FALSE(a.sectionAsBuilt()) << form.name;
        EXPECT_EQ(a.from.length(), a.to.length());
    }
    EditArrays inserted;
    ASSERT_EQ(kEdgeForms[0].call(inserted), 0);
    // Both ends of the new line fall inside existing edges, which adds two points, 9 + 2 = 11.
    // Each split adds one edge and the new line another, so 11 + 2 + 1 = 14.
    EXPECT_EQ(inserted.points.length(), 11);
    EXPECT_EQ(inserted.from.length(), 14);
}

TEST_F(GeologyEdit, EdgeFormCodesAndExceptions) {
    struct Case {
        const char* name;
        // Receives the form because the routine to script differs from one edit to the next, while
        // the check is TQ_IG_R24 for all three.
        std::function<void(const EdgeForm&)> arrange;
        int offsetCode;  // insert and move
        int plainCode;   // delete
        int exception;
    };
    // Refusals are shifted by step for insert and move: an edit answering 3 gives -20 - 3 = -23, a
    // check answering 2 gives -30 - 2 = -32. Exceptions are not shifted and read -10 or -11 in
    // every form. In the check cases the real edit has already run, so the unchanged section shows
    // that its result stays in working buffers until the check passes.
    const Case cases[] = {
        {"edit refuses", [](const EdgeForm& f) { scripted(f.routine, 3); }, -23, 3, 0},
        {"check refuses", [](const EdgeForm&) { scripted("TQ_IG_R24", 2); }, -32, 2, 0},
        {"edit throws", [](const EdgeForm& f) { throwing(f.routine); }, -10, -10, 1},
        {"check throws", [](const EdgeForm&) { throwing("TQ_IG_R24"); }, -11, -11, 1},
    };
    for (const EdgeForm& form : kEdgeForms)
        for (const Case& c : cases) {
            // Scripts and log must both be emptied before arrange, or a routine made to throw for
            // the previous case would still throw in this one.
            editScripts().clear();
            zrx::clearAbortLog();
            c.arrange(form);
            EditArrays a;
            EXPECT_EQ(form.call(a), form.offset ? c.offsetCode : c.plainCode)
                << form.name << ": " << c.name;
            EXPECT_TRUE(a.sectionAsBuilt()) << form.name << ": " << c.name;
            // Only an exception reaches the abort log; a refusal is told by the return code alone.
            EXPECT_EQ(reported(), c.exception == 1) << form.name << ": " << c.name;
        }
}

TEST_F(GeologyEdit, EdgeFormWritesWhatTheCheckLeaves) {
    int pointCap = -1, edgeCap = -1, pointCount = -1, edgeCount = -1;
    // This script answers in place of the real insert, which would have produced eleven points. It
    // writes straight into the member's buffer: nine points fill slots 0 to 17, so the tenth takes
    // 18 and 19, and the count has to be raised by hand.
    scripted("TQ_IG_R21", 0, [&](const std::vector<void*>& a) {
        pointCount = intArg(a, 1);
        pointCap = intArg(a, 2);
        edgeCount = intArg(a, 10);
        edgeCap = intArg(a, 11);
        doubleArg(a, 0, 18) = 1.5;  // a tenth point
        doubleArg(a, 0, 19) = 2.5;
        intArg(a, 1) = 10;
    });
    scripted("TQ_IG_R24", 0, [](const std::vector<void*>& a) {
        intArg(a, 4, 0) = -7;  // the check may rewrite and drop edges
        intArg(a, 5) = 3;
    });
    ASSERT_EQ(kEdgeForms[0].call(s), 0);
    EXPECT_EQ(pointCount, 9);
    EXPECT_EQ(edgeCount, 11);
    // Two columns, eleven edges and nine points make 22, so both capacities are 1044.
    EXPECT_EQ(pointCap, N(2 + 11 + 9));
    EXPECT_EQ(edgeCap, N(2 + 11 + 9));
    ASSERT_EQ(s.points.length(), 10);
    EXPECT_EQ(s.points[9], ZcGePoint2d(1.5, 2.5));
    // The check cut the count to 3 and overwrote the first start point, so the first three
    // original edges come back with -7 in front. The member must copy what the check left, not
    // what the edit produced.
    EXPECT_EQ(s.from, (ZcArray<int>{-7, 2, 3}));
    EXPECT_EQ(s.to, (ZcArray<int>{2, 3, 4}));
}

TEST_F(GeologyEdit, EdgeFormRefusesCountsOutsideItsBuffers) {
    // The check claims 1045 edges where the buffers hold 1044. The member has to compare the count
    // with its capacity before copying, or it would read past the end.
    scripted("TQ_IG_R24", 0, [](const std::vector<void*>& a) { intArg(a, 5) = N(22) + 1; });
    EXPECT_EQ(kEdgeForms[2].call(s), tqgeology::kBadCount);
    EXPECT_TRUE(s.sectionAsBuilt());
}

// ---- Border-list forms -----------------------------------------------------------------

TEST_F(GeologyEdit, BorderFormGuardsComeFirst) {
    for (const BorderForm& form : kBorderForms) {
        // Two separate objects, so that each guard is met with only its own input broken.
        EditArrays a;
        a.ringList.setLogicalLength(1);
        EXPECT_EQ(form.call(a), -3) << form.name;
        EditArrays b;
        b.columns.setLogicalLength(0);
        EXPECT_EQ(form.call(b), -2) << form.name;
    }
    EXPECT_EQ(calls("TQ_IG_L21"), 0);
}

TEST_F(GeologyEdit, BorderFormsWorkOnTheLinesOfTheList) {
    EditArrays a;
    ASSERT_EQ(kBorderForms[0].call(a), 0);
    EXPECT_EQ(a.points.length(), 11);
    // The rings came back as lines between the points where three or more
    // lines meet, each followed by 0, one contents entry per line.
    ASSERT_GT(a.rings.length(), 3);
    // The entry's last is a position counted from 1, so used as an index from 0 it lands on the
    // element just after the line. A line ending at position 7 has its 0 at ringList[7].
    for (int k = 0; k < a.rings.length(); ++k) EXPECT_EQ(a.ringList[a.rings[k].last], 0);
    int inner = 0;
    // The insert adds points 10 and 11 to the nine; the count looks for the first of them.
    for (int k = 0; k < a.ringList.length(); ++k) inner += a.ringList[k] == 10 ? 1 : 0;
    EXPECT_GE(inner, 1);  // the new point is on the lines
}

TEST_F(GeologyEdit, BorderFormCodesAndExceptionsLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const BorderForm&)> arrange;
        int expected;  // 0: the form's own exception code
    };
    // Three steps can refuse, each with its own offset: 2 from the first conversion gives -22, 4
    // from the edit gives -34, and 2 from the conversion back gives -42. The edit is therefore at
    // -30 here, not -20 as in the edge form, and delete is shifted as well.
    const Case cases[] = {
        {"list to edges refuses", [](const BorderForm&) { scripted("TQ_IG_L21", 2); }, -22},
        {"edit refuses", [](const BorderForm& f) { scripted(f.routine, 4); }, -34},
        {"edges to list refuses", [](const BorderForm&) { scripted("TQ_IG_L22", 2); }, -42},
        {"list to edges throws", [](const BorderForm&) { throwing("TQ_IG_L21"); }, -10},
        {"edit throws", [](const BorderForm& f) { throwing(f.routine); }, 0},
        {"edges to list throws", [](const BorderForm&) { throwing("TQ_IG_L22"); }, -12},
    };
    for (const BorderForm& form : kBorderForms)
        for (const Case& c : cases) {
            editScripts().clear();
            c.arrange(form);
            EditArrays a;
            // Zero can serve as the marker because no case in the table expects success.
            EXPECT_EQ(form.call(a), c.expected ? c.expected : form.editException)
                << form.name << ": " << c.name;
            // Even after the edit itself succeeded, a failing conversion back
            // leaves the points unchanged with the list.
            EXPECT_TRUE(a.points == EditArrays().points) << form.name << ": " << c.name;
            EXPECT_TRUE(listAsBuilt(a)) << form.name << ": " << c.name;
        }
}

TEST_F(GeologyEdit, BorderFormHandsTheCapacityToEveryStep) {
    int l21Cap = -1, editCap = -1, l22ListCap = -1, l22WorkCap = -1, l22EntryCap = -1,
        l22Edges = -1;
    // Setting only act watches the arguments and lets the real routine go on; the moved point
    // checked at the end depends on that.
    script("TQ_IG_L21").act = [&](const std::vector<void*>& a) { l21Cap = intArg(a, 4); };
    script("TQ_IG_R23S").act = [&](const std::vector<void*>& a) { editCap = intArg(a, 10); };
    script("TQ_IG_L22").act = [&](const std::vector<void*>& a) {
        l22Edges = intArg(a, 2);
        l22ListCap = intArg(a, 5);
        l22WorkCap = intArg(a, 7);
        l22EntryCap = intArg(a, 10);
    };
    ASSERT_EQ(kBorderForms[2].call(s), 0);
    // The list's 17 entries take the place of the edge count in the sum: 2 + 17 + 9 = 28, and 2 *
    // 28 + 1000 = 1056.
    const int n = N(2 + 17 + 9);
    EXPECT_EQ(l21Cap, n);
    EXPECT_EQ(editCap, n);
    EXPECT_EQ(l22ListCap, n);
    EXPECT_EQ(l22WorkCap, n);
    EXPECT_EQ(l22EntryCap, n);
    // The rings have 6 + 3 + 5 = 14 sides. Sides (2,8), (3,8) and (8,6) each belong to two rings
    // and are kept once, which leaves 11.
    EXPECT_EQ(l22Edges, 11);  // the edges made from the rings
    EXPECT_EQ(s.points[7], ZcGePoint2d(6, 4.8));
}

// ---- Four-point move ---------------------------------------------------------------------

TEST_F(GeologyEdit, FourPointMoveGuardsUseTheirOwnCodes) {
    struct Case {
        void (*spoil)(EditArrays&);
        int expected;
    };
    // The codes are those of the edge forms lowered by ten, -1 becoming -11 and so on.
    const Case cases[] = {
        {[](EditArrays& a) { a.points.setLogicalLength(1); }, -11},
        {[](EditArrays& a) { a.columns.setLogicalLength(1); }, -12},
        {[](EditArrays& a) {
             a.from.setLogicalLength(1);
             a.to.setLogicalLength(1);
         },
         -13},
    };
    for (const Case& c : cases) {
        EditArrays a;
        c.spoil(a);
        // The corners p3 and p4 are given upper right first, an order the routine would exchange.
        // If p3 is still (6, 6) afterwards, the guard returned before the routine ran.
        ZcGePoint2d p1(0, 0), p2(1, 0), p3(6, 6), p4(4, 4);
        EXPECT_EQ(TqGeGeology::math_MoveSectionPoint(a.points, a.columns, a.from, a.to, p1, p2, p3,
                                                     p4, 0.5),
                  c.expected);
        EXPECT_EQ(p3, ZcGePoint2d(6, 6));
    }
}

TEST_F(GeologyEdit, FourPointMoveKeepsTheRoutinesChangesToItsPoints) {
    // The window from (4, 4) to (6, 6) holds point 8 only. The shift from a to b is 2 along x, and
    // with the factor 0.5 the point moves by 1, from (5, 5) to (6, 5).
    ZcGePoint2d a(0, 0), b(2, 0), c(6, 6), d(4, 4);
    ASSERT_EQ(
        TqGeGeology::math_MoveSectionPoint(s.points, s.columns, s.from, s.to, a, b, c, d, 0.5), 0);
    EXPECT_EQ(s.points[7], ZcGePoint2d(6, 5));
    // The corners are in-out arguments: they come back with the smaller coordinates in c and the
    // larger in d.
    EXPECT_EQ(c, ZcGePoint2d(4, 4));
    EXPECT_EQ(d, ZcGePoint2d(6, 6));
    // A window over the boreholes: refused, the section kept, the corners
    // still rewritten by the routine.
    EditArrays t;
    ZcGePoint2d c2(1, 11), d2(-1, -1);
    EXPECT_EQ(
        TqGeGeology::math_MoveSectionPoint(t.points, t.columns, t.from, t.to, a, b, c2, d2, 0.5),
        TQ_NATIVE_FAILED);
    EXPECT_TRUE(t.sectionAsBuilt());
    EXPECT_EQ(c2, ZcGePoint2d(-1, -1));
    EXPECT_EQ(d2, ZcGePoint2d(1, 11));
    // The refused call left t as built, so the same section can be used for the throwing one.
    throwing("TQ_IG_R13");
    EXPECT_EQ(
        TqGeGeology::math_MoveSectionPoint(t.points, t.columns, t.from, t.to, a, b, c2, d2, 0.5),
        -10);
    EXPECT_TRUE(reported());
}

// ---- Split and slide -----------------------------------------------------------------------

TEST_F(GeologyEdit, SplitNodeFrame) {
    // Points 2 and 3 are two of the three neighbours of point 8, the node to split. Success gives
    // one point and one edge more, 10 and 12.
    const ZcArray<int> nodes{2, 3};
    ASSERT_EQ(TqGeGeology::math_SplitNode(s.points, s.columns, s.from, s.to, nodes, 8,
                                          ZcGePoint2d(4, 4.5)),
              0);
    EXPECT_EQ(s.points.length(), 10);
    EXPECT_EQ(s.from.length(), 12);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        ZcArray<int> nodes;
        int expected;
    };
    // Codes pass through unshifted, so a 4 may come from the split or from the check; only
    // exceptions tell the two steps apart, with -10 and -11.
    const Case cases[] = {
        {"one node", [] {}, {2}, -4},
        {"split refuses", [] { scripted("TQ_IG_R16", 4); }, {2, 3}, 4},
        {"check refuses", [] { scripted("TQ_IG_R24", 4); }, {2, 3}, 4},
        {"split throws", [] { throwing("TQ_IG_R16"); }, {2, 3}, -10},
        {"check throws", [] { throwing("TQ_IG_R24"); }, {2, 3}, -11},
    };
    for (const Case& c : cases) {
        editScripts().clear();
        c.arrange();
        EditArrays a;
        EXPECT_EQ(TqGeGeology::math_SplitNode(a.points, a.columns, a.from, a.to, c.nodes, 8,
                                              ZcGePoint2d(4, 4.5)),
                  c.expected)
            << c.name;
        EXPECT_TRUE(a.sectionAsBuilt()) << c.name;
    }
}

TEST_F(GeologyEdit, SlideNodeFrame) {
    // The tags are edge numbers counted from 1, one for each step of the path, and the minus
    // stands on point 8, the one that slides. The target (2.5, 4) is the midpoint of edge (3,8),
    // so it lies on the path.
    ZcArray<int> path{3, -8, 6}, tags{10, 11};  // edges (3,8) and (8,6)
    ASSERT_EQ(TqGeGeology::math_SlideNode(s.points, s.columns, s.from, s.to, path, tags,
                                          ZcGePoint2d(2.5, 4)),
              0);
    EXPECT_EQ(s.points[7], ZcGePoint2d(2.5, 4));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        ZcArray<int> tags;
        int expected;
    };
    const Case cases[] = {
        {"no tags", [] {}, {}, -5},
        {"slide refuses", [] { scripted("TQ_IG_R18", 4); }, {10, 11}, 4},
        {"slide throws", [] { throwing("TQ_IG_R18"); }, {10, 11}, -10},
    };
    for (const Case& c : cases) {
        editScripts().clear();
        c.arrange();
        EditArrays a;
        EXPECT_EQ(TqGeGeology::math_SlideNode(a.points, a.columns, a.from, a.to, path, c.tags,
                                              ZcGePoint2d(2.5, 4)),
                  c.expected)
            << c.name;
        EXPECT_TRUE(a.sectionAsBuilt()) << c.name;
    }
    EXPECT_EQ(calls("TQ_IG_R24"), 0);  // no check after a slide
}

// ---- Admissible movement ----------------------------------------------------------------

TEST_F(GeologyEdit, RouteMemberWritesPathAndValueOnlyWhenBothStepsSucceed) {
    // The old contents, 99 and 1, differ from the expected results, so a member that forgot to
    // write them would be noticed.
    ZcArray<int> path{99};
    int value = 1;
    ASSERT_EQ(
        TqGeGeology::math_GetAdmissibleMovementPolyline(
            s.points, s.columns, s.from, s.to, ZcGePoint2d(0, 6), ZcGePoint2d(10, 5), path, value),
        0);
    // The route joins point 2 at (0, 6) to point 6 at (10, 5) over edges 9 and 11. Its points
    // carry no sign here, and the section itself is only read.
    EXPECT_EQ(path, (ZcArray<int>{2, 8, 6}));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(s.sectionAsBuilt());
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int expected;
    };
    const Case cases[] = {
        {"route refuses", [] { scripted("TQ_IG_R15", 4); }, 4},
        {"check refuses", [] { scripted("TQ_IG_R24", 1); }, 1},
        {"route throws", [] { throwing("TQ_IG_R15"); }, -10},
        {"check throws", [] { throwing("TQ_IG_R24"); }, -11},
    };
    for (const Case& c : cases) {
        editScripts().clear();
        c.arrange();
        // Fresh markers for each case show that neither output is touched when a step fails, even
        // if the route had already been found before the check.
        ZcArray<int> p{99};
        int v = 1;
        EXPECT_EQ(
            TqGeGeology::math_GetAdmissibleMovementPolyline(
                s.points, s.columns, s.from, s.to, ZcGePoint2d(0, 6), ZcGePoint2d(10, 5), p, v),
            c.expected)
            << c.name;
        EXPECT_EQ(p, (ZcArray<int>{99})) << c.name;
        EXPECT_EQ(v, 1) << c.name;
    }
}

TEST_F(GeologyEdit, PinchOutPathMemberNeedsOneDescriptionPerEdge) {
    // Eleven values, one for each edge and in the same order as from and to.
    ZcArray<int> fragments{1, 2, 3, 1, 3, 1, 1, 3, 1002, 2003, 1003};
    ZcArray<int> path, tags{5};
    ASSERT_EQ(
        TqGeGeology::math_getAdmissibleMovementPolyline(
            s.points, s.columns, s.from, s.to, fragments, ZcGePoint2d(5, 5), path, tags, 1.0, 1),
        0);
    // Path and tags have the form that math_SlideNode takes: point 8 with a minus, and edges 9 and
    // 11, which are (2,8) and (8,6). The old 5 in tags is replaced, not added to.
    EXPECT_EQ(path, (ZcArray<int>{2, -8, 6}));
    EXPECT_EQ(tags, (ZcArray<int>{9, 11}));
    ZcArray<int> stale = fragments;
    // Ten descriptions for eleven edges no longer match, which gives -4.
    stale.setLogicalLength(10);
    // The same two markers go through all three failing calls and are compared once at the end, so
    // a write by any of them would show unless a later call put the 4 back.
    ZcArray<int> p2{4}, t2{4};
    EXPECT_EQ(TqGeGeology::math_getAdmissibleMovementPolyline(
                  s.points, s.columns, s.from, s.to, stale, ZcGePoint2d(5, 5), p2, t2, 1.0, 1),
              -4);
    EXPECT_EQ(TqGeGeology::math_getAdmissibleMovementPolyline(
                  s.points, s.columns, s.from, s.to, fragments, ZcGePoint2d(5, 5), p2, t2, 1.0, 7),
              TQ_NATIVE_BAD_INPUT);
    throwing("TQ_IG_R19");
    EXPECT_EQ(TqGeGeology::math_getAdmissibleMovementPolyline(
                  s.points, s.columns, s.from, s.to, fragments, ZcGePoint2d(5, 5), p2, t2, 1.0, 1),
              -10);
    EXPECT_EQ(p2, (ZcArray<int>{4}));
    EXPECT_EQ(t2, (ZcArray<int>{4}));
    EXPECT_EQ(calls("TQ_IG_R24"), 0);
}

// ---- Automatic pinching-out ------------------------------------------------------------

TEST_F(GeologyEdit, AutoPinchingOutMakesTheEdgesAnew) {
    // Lengths 3 and 1 would fail the edge forms' guard with -3. Here both arrays are output only,
    // so their old contents and lengths must not matter.
    ZcArray<int> from{42, 42, 42}, to{43};  // whatever the caller held
    ASSERT_EQ(
        TqGeGeology::math_AutoPinchingOut(s.adjectives, s.points, s.columns, from, to, 0, 0, 0.5),
        0);
    EXPECT_EQ(s.points.length(), 8);
    // Points 8 and 9 are dropped and one pinch-out is made. The middle stratum spans 6 to 3 at x =
    // 0, so its centre is at 4.5; halfway from there to (10, 5) is (5, 4.75).
    EXPECT_EQ(s.points[7], ZcGePoint2d(5, 4.75));
    // Three edges run down the first borehole and two down the second, one joins the tops, one the
    // bottoms, and three meet in the pinch-out, which makes ten.
    EXPECT_EQ(from.length(), 10);
    EXPECT_EQ(to.length(), 10);
}

TEST_F(GeologyEdit, AutoPinchingOutGuardsAndPairedRecords) {
    struct Case {
        const char* name;
        void (*spoil)(EditArrays&);
        int expected;
    };
    // The numbering differs from the edge forms: -3 is for the columns, and -2 means more records
    // than points, here seven against five.
    const Case cases[] = {
        {"one record", [](EditArrays& a) { a.adjectives.setLogicalLength(1); }, -1},
        {"one column", [](EditArrays& a) { a.columns.setLogicalLength(1); }, -3},
        {"more records than points", [](EditArrays& a) { a.points.setLogicalLength(5); }, -2},
    };
    for (const Case& c : cases) {
        EditArrays a;
        c.spoil(a);
        const ZcArray<ZcGePoint2d> before = a.points;
        EXPECT_EQ(TqGeGeology::math_AutoPinchingOut(a.adjectives, a.points, a.columns, a.from, a.to,
                                                    0, 0, 0.5),
                  c.expected)
            << c.name;
        EXPECT_EQ(a.points, before) << c.name;
        EXPECT_EQ(a.from.length(), 11) << c.name;
    }
    EXPECT_EQ(calls("TQ_IG_R32"), 0);
    // Fewer records than points: every point still reaches the routine.
    int pointCount = -1;
    double lastY = 0;
    // Nine points fill slots 0 to 17, so slot 17 is the y of the ninth, 9.8. Reading it proves
    // that points beyond the seven records are passed with their coordinates and not just counted.
    script("TQ_IG_R32").act = [&](const std::vector<void*>& a) {
        pointCount = intArg(a, 2);
        lastY = doubleArg(a, 1, 17);
    };
    s.adjectives.setLogicalLength(7);
    ASSERT_EQ(TqGeGeology::math_AutoPinchingOut(s.adjectives, s.points, s.columns, s.from, s.to, 0,
                                                0, 0.5),
              0);
    EXPECT_EQ(pointCount, 9);
    EXPECT_EQ(lastY, 9.8);
    EditArrays t;
    scripted("TQ_IG_R32", 3);
    EXPECT_EQ(TqGeGeology::math_AutoPinchingOut(t.adjectives, t.points, t.columns, t.from, t.to, 0,
                                                0, 0.5),
              3);
    // Besides being the expectation for a refusal, this lets the throwing call below start from
    // the same section.
    EXPECT_TRUE(t.sectionAsBuilt());
    throwing("TQ_IG_R32");
    EXPECT_EQ(TqGeGeology::math_AutoPinchingOut(t.adjectives, t.points, t.columns, t.from, t.to, 0,
                                                0, 0.5),
              -10);
    EXPECT_TRUE(t.sectionAsBuilt());
}
