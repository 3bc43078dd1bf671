// The guard of TqGeFillet: a routine that throws produces the unexpected-error
// report with the source stem and the line of the call, and the member
// returns its failure value. Answers no real routine can give (a throw, a
// code together with arcs) come from scripted stand-ins of single routines:
// this file puts them in the module's routine table for its tests;
// unscripted, they forward to the library's own.

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "math_testing.h"
#include "fillet_testing.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/rx.h"

namespace {

using Script = mathtest::AfterScript;
std::map<std::string, Script>& scripts() {
    static std::map<std::string, Script> s;
    return s;
}

template <class Fn, class... A>
int scripted(const char* name, A... args) {
    return mathtest::runAfterScript<Fn>(scripts(), name, args...);
}

}  // namespace

namespace {
namespace standin {
int TQ_JCL_C1(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
              double* h, double* i, double* j, double* k, double* l, double* m, double* n) {
    return scripted<decltype(&TQ_JCL_C1)>("TQ_JCL_C1", a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}
int TQ_JCS_C5(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
              double* h, double* i, double* j, double* k, double* l, double* m, double* n,
              double* o, double* p) {
    return scripted<decltype(&TQ_JCS_C5)>("TQ_JCS_C5", a, b, c, d, e, f, g, h, i, j, k, l, m, n, o,
                                          p);
}
int TQ_JCL_C5S(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* rec, int* count, double* tol) {
    return scripted<decltype(&TQ_JCL_C5S)>("TQ_JCL_C5S", a, b, c, d, e, f, g, h, rec, count, tol);
}
int TQ_JCL_C6(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
              double* h, double* rec, int* count) {
    return scripted<decltype(&TQ_JCL_C6)>("TQ_JCL_C6", a, b, c, d, e, f, g, h, rec, count);
}
// There is no count parameter here: the result itself is the number of records, so a script that
// replaces the result replaces the count too.
int TQ_J_OKR3R(double* r, double* a, double* b, double* c, double* d, double* e, double* f,
               double* rec) {
    return scripted<decltype(&TQ_J_OKR3R)>("TQ_J_OKR3R", r, a, b, c, d, e, f, rec);
}
int TQ_JCL_R13(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* i, double* j, double* k, double* s0, double* s1, double* s2,
               double* s3, double* s4, double* s5, double* s6) {
    return scripted<decltype(&TQ_JCL_R13)>("TQ_JCL_R13", a, b, c, d, e, f, g, h, i, j, k, s0, s1,
                                           s2, s3, s4, s5, s6);
}
int TQ_JCL_RR2(double* kx, double* ky, double* kr, double* s0, double* s1, double* s2, double* s3,
               double* s4, double* s5, double* s6, double* tol, double* records, int* count) {
    return scripted<decltype(&TQ_JCL_RR2)>("TQ_JCL_RR2", kx, ky, kr, s0, s1, s2, s3, s4, s5, s6,
                                           tol, records, count);
}
// The count goes out through a pointer, apart from the result, so a scripted result leaves the
// number of records as the library's routine wrote it.
int TQ_JCL_OK4(double* a, double* b, double* c, double* d, double* e, double* f, double* px,
               double* py, double* rec, int* count, int* capacity, double* tol) {
    return scripted<decltype(&TQ_JCL_OK4)>("TQ_JCL_OK4", a, b, c, d, e, f, px, py, rec, count,
                                           capacity, tol);
}
}  // namespace standin
}  // namespace

// Runs during static initialisation, for its effect on the routine table; the value itself is not
// read. A routine has to be listed here as well as scripted by name, since one that is not listed
// never consults this file's scripts.
[[maybe_unused]] static const bool kStandIns = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_JCL_C1, &standin::TQ_JCL_C1),
               mathtest::standIn(&TqNativeRoutines::TQ_JCS_C5, &standin::TQ_JCS_C5),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_C5S, &standin::TQ_JCL_C5S),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_C6, &standin::TQ_JCL_C6),
               mathtest::standIn(&TqNativeRoutines::TQ_J_OKR3R, &standin::TQ_J_OKR3R),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_R13, &standin::TQ_JCL_R13),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_RR2, &standin::TQ_JCL_RR2),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_OK4, &standin::TQ_JCL_OK4)});

namespace {

using namespace fillettest;

// The line of the member's source that calls the routine, as the report must name it.
int lineOfCall(const std::string& routine) {
    // With the variable set, the source root is taken as two levels above the data directory;
    // otherwise the test must run from the root itself.
    const char* data = std::getenv("TQ_TEST_DATA");
    const std::string root = data ? std::string(data) + "/../.." : std::string(".");
    std::ifstream src(root + "/tqmathematics/tqgefillet.cpp");
    std::string text;
    int line = 0, found = 0;
    while (std::getline(src, text)) {
        ++line;
        // The closing comma makes the name match in full: a search for TQ_JCL_C5 would otherwise
        // also hit TQ_JCL_C5S.
        const std::string call = "tqNativeRoutines()." + routine + ",";
        // Accepts the three ways a guarded call is written: with no result variable, with rc, or
        // with n. The macro's first argument and the routine must stand on one source line to be
        // found.
        if (text.find("TQ_FILLET_SITE, " + call) != std::string::npos ||
            text.find("TQ_FILLET_SITE, rc, " + call) != std::string::npos ||
            text.find("TQ_FILLET_SITE, n, " + call) != std::string::npos) {
            EXPECT_EQ(found, 0) << routine << " is called twice";
            found = line;
        }
    }
    // Stays 0 when the file cannot be read or no call matches. As lines are counted from 1, the
    // expected report then names a line that does not exist.
    return found;
}

std::wstring expectedReport(const std::string& routine) {
    return mathtest::unexpectedErrorReport(L"tqmathematics/tqgefillet", lineOfCall(routine));
}

struct FilletGuard : mathtest::AfterScriptTest<scripts> {};

const ZcGePoint2d kP1(-100, 0), kVertex(0, 0), kP3(0, 100), kInside(-3, 2);
const ZcGeCircArc2d kC1({0, 0}, 10), kC2({50, 0}, 10);

TEST_F(FilletGuard, ThrowingRoutineIsReportedWithStemAndLineAndTheMemberFails) {
    throwFrom("TQ_JCL_C1");
    const ZcGeCircArc2d before({1, 1}, 2);
    ZcGeCircArc2d arc = before;
    int code = 12345;
    EXPECT_EQ(TqGeFillet::math_fillet_TT_arc_radius(kP1, kVertex, kP3, 10, arc, &code), 0);
    // Shows that the failure came from the routine and that the member did not refuse the input
    // before calling it.
    EXPECT_EQ(scripts()["TQ_JCL_C1"].calls, 1);
    EXPECT_EQ(code, 12345);  // nothing stored after an exception
    EXPECT_EQ(arc.center(), before.center());
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0], expectedReport("TQ_JCL_C1"));
}

TEST_F(FilletGuard, FixedTwinReportsItsOwnLine) {
    throwFrom("TQ_JCS_C5");
    ZcGeCircArc2d arc;
    EXPECT_EQ(TqGeFillet::math_fillet_fix_TT_arc_point_on(kP1, kVertex, kP3, kInside, arc, nullptr),
              0);
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0], expectedReport("TQ_JCS_C5"));
    // Guards against a line search that finds nothing or the same line for both routines, which
    // would make the report checks much weaker.
    EXPECT_NE(expectedReport("TQ_JCS_C5"), expectedReport("TQ_JCL_C1"));
}

// The class's members are spread over several sources: a report names the
// source that holds the guard and its line there, so two guards in two
// sources never share a report.
TEST_F(FilletGuard, GuardsInDifferentSourcesReportTheirOwnSourceAndLine) {
    throwFrom("TQ_JCL_R13");
    throwFrom("TQ_JCL_RR2");
    TqGeSpiral spiral;
    // Both scripts are in force at once, and each member reaches its own routine. These members
    // report an exception with -10, where the single-arc members return 0.
    EXPECT_EQ(TqGeFillet::math_fillet_TC_clothoid(kP1, kVertex, kC1, spiral), -10);
    ZcArray<void*> segments;
    EXPECT_EQ(TqGeFillet::math_fillet_CS_tangent(kC1, TqGeSpiral(), segments), -10);
    const std::vector<int> circles =
        mathtest::guardedCallLines("tqmathematics/tqgefilletcircles.cpp", "TQ_JCL_R13");
    const std::vector<int> tangents =
        mathtest::guardedCallLines("tqmathematics/tqgefillettangents.cpp", "TQ_JCL_RR2");
    // Exactly one guarded call per source is required before element 0 is used, as the expected
    // line would otherwise be ambiguous.
    ASSERT_EQ(circles.size(), 1u);
    ASSERT_EQ(tangents.size(), 1u);
    ASSERT_EQ(zrx::abortLog().size(), 2u);
    EXPECT_EQ(zrx::abortLog()[0],
              mathtest::unexpectedErrorReport(L"tqmathematics/tqgefilletcircles", circles[0]));
    EXPECT_EQ(zrx::abortLog()[1],
              mathtest::unexpectedErrorReport(L"tqmathematics/tqgefillettangents", tangents[0]));
    EXPECT_NE(zrx::abortLog()[0], zrx::abortLog()[1]);
}

TEST_F(FilletGuard, AbortThatThrowsStillLetsTheMemberReturn) {
    // Makes the reporting itself throw, so a second exception arises while the first is being
    // handled. The member must still return its failure value, and the report must already be in
    // the log by then.
    zrx::setAbortThrows(true);
    throwFrom("TQ_JCL_C1");
    ZcGeCircArc2d arc;
    EXPECT_EQ(TqGeFillet::math_fillet_TT_arc_radius(kP1, kVertex, kP3, 10, arc, nullptr), 0);
    EXPECT_EQ(zrx::abortLog().size(), 1u);
}

TEST_F(FilletGuard, ArcListMembersReturnMinusTenAfterAnExceptionWithTheArrayEmptied) {
    ZcGeCircArc2d stale;
    for (const char* routine : {"TQ_JCL_C5S", "TQ_JCL_C6"}) {
        SCOPED_TRACE(routine);
        // Each round expects its own report at index 0, so the one from the round before has to
        // go.
        zrx::clearAbortLog();
        throwFrom(routine);
        ZcArray<void*> arcs;
        arcs.append(&stale);
        int code = 777;
        // The overload with a code pointer runs TQ_JCL_C5S and the one without runs TQ_JCL_C6, so
        // the scripted routine decides which form is called.
        const bool withCode = std::string(routine) == "TQ_JCL_C5S";
        const int rc =
            withCode ? TqGeFillet::math_fillet_TT_arc_point_on(kP1, kVertex, kP3, kInside, arcs,
                                                               0.0, &code)
                     : TqGeFillet::math_fillet_TT_arc_point_on(kP1, kVertex, kP3, kInside, arcs);
        EXPECT_EQ(rc, -10);
        EXPECT_EQ(code, 777);
        // The stale element is gone although the routine threw: these members empty the array
        // whether or not an answer follows.
        EXPECT_EQ(arcs.length(), 0);
        ASSERT_EQ(zrx::abortLog().size(), 1u);
        EXPECT_EQ(zrx::abortLog()[0], expectedReport(routine));
    }
}

TEST_F(FilletGuard, CodeOnlyListGoesOnWhateverTheCode) {
    answer("TQ_JCL_C6", 4);  // a code together with arcs: no real routine answers so
    ZcArray<void*> arcs;
    // Without a code pointer the code does not stop the member: it returns 4 and still delivers
    // both arcs for the point (-3, 2).
    EXPECT_EQ(TqGeFillet::math_fillet_TT_arc_point_on(kP1, kVertex, kP3, kInside, arcs), 4);
    EXPECT_EQ(takeArcs(arcs).size(), 2u);
    answer("TQ_JCL_C5S", 4);
    int code = 0;
    // With a code pointer the same result counts as a refusal: the member returns 0, stores 4 and
    // leaves the array empty, even though records were written.
    EXPECT_EQ(TqGeFillet::math_fillet_TT_arc_point_on(kP1, kVertex, kP3, kInside, arcs, 0.0, &code),
              0);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(arcs.length(), 0);
    // An error code is an ordinary answer; a report is made for exceptions.
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(FilletGuard, CircleArcMembersReturnMinusTenAndAppendNothing) {
    ZcGeCircArc2d keep;
    ZcArray<void*> arcs;
    arcs.append(&keep);
    throwFrom("TQ_JCL_OK4");
    EXPECT_EQ(TqGeFillet::math_fillet_CC_arc_point(kC1, kC2, ZcGePoint2d(25, 30), arcs), -10);
    throwFrom("TQ_J_OKR3R");
    EXPECT_EQ(TqGeFillet::math_fillet_CC_arc_radius(kC1, kC2, 30, arcs), -10);
    // Unlike the corner lists, these members add to the array, so the caller's element must still
    // be there after two failures.
    EXPECT_EQ(arcs.length(), 1);
    ASSERT_EQ(zrx::abortLog().size(), 2u);
    EXPECT_EQ(zrx::abortLog()[0], expectedReport("TQ_JCL_OK4"));
    EXPECT_EQ(zrx::abortLog()[1], expectedReport("TQ_J_OKR3R"));
}

TEST_F(FilletGuard, CountedMemberReturnsTheCountWhateverTheRoutineResult) {
    // The scripted 9 replaces the result and not the count, so the member must return the number
    // of arcs it appended and ignore the 9.
    answer("TQ_JCL_OK4", 9);
    ZcArray<void*> arcs;
    const int n = TqGeFillet::math_fillet_CC_arc_point(kC1, kC2, ZcGePoint2d(25, 30), arcs);
    EXPECT_GT(n, 0);
    EXPECT_EQ(static_cast<int>(takeArcs(arcs).size()), n);
}

TEST_F(FilletGuard, CountResultBelowOneIsReturnedAndNothingAppended) {
    answer("TQ_J_OKR3R", -3);  // records written, but a result no real routine gives
    ZcArray<void*> arcs;
    // The circles' centres are 50 apart with radius 10, so a circle of radius 30 with its centre
    // 40 from both touches them from outside. Real answers exist, which means that the script's
    // result alone keeps the list empty.
    EXPECT_EQ(TqGeFillet::math_fillet_CC_arc_radius(kC1, kC2, 30, arcs), -3);
    EXPECT_EQ(arcs.length(), 0);
    EXPECT_GT(scripts()["TQ_J_OKR3R"].calls, 0);
}

}  // namespace
