// The guard of TqGeSpiral: a routine that throws produces the unexpected-
// error report with the source stem and the line of the call, and the
// operation returns -10. Scripted stand-ins of single routines (this program
// defines them, so the module's calls bind to them; unscripted they forward
// to the library's own) also count calls and replace results.

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "math_testing.h"
#include "spiral_testing.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/rx.h"

namespace {

using SpiralScript = mathtest::AfterScript;
std::map<std::string, SpiralScript>& spiralScripts() {
    static std::map<std::string, SpiralScript> s;
    return s;
}

template <class Fn, class... A>
int spiralScripted(const char* name, A... args) {
    return mathtest::runAfterScript<Fn>(spiralScripts(), name, args...);
}

}  // namespace

namespace {
namespace standin {
int TQ_JCL_F3(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
              double* h, double* dist, double* px, double* py) {
    return spiralScripted<decltype(&TQ_JCL_F3)>("TQ_JCL_F3", a, b, c, d, e, f, g, h, dist, px, py);
}
int TQ_JCL_F0A(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* step, double* rec, int* count, int* cap) {
    return spiralScripted<decltype(&TQ_JCL_F0A)>("TQ_JCL_F0A", a, b, c, d, e, f, g, h, step, rec,
                                                 count, cap);
}
int TQ_JCL_F9(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
              double* h, double* sx, double* sy, double* ex, double* ey, double* p1x, double* p1y,
              int* f1, double* p2x, double* p2y, int* f2) {
    return spiralScripted<decltype(&TQ_JCL_F9)>("TQ_JCL_F9", a, b, c, d, e, f, g, h, sx, sy, ex, ey,
                                                p1x, p1y, f1, p2x, p2y, f2);
}
int TQ_JCL_F11(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* a2, double* b2, double* c2, double* d2, double* e2, double* f2,
               double* g2, double* h2, double* rec, int* cap) {
    return spiralScripted<decltype(&TQ_JCL_F11)>("TQ_JCL_F11", a, b, c, d, e, f, g, h, a2, b2, c2,
                                                 d2, e2, f2, g2, h2, rec, cap);
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsGuard = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_JCL_F3, &standin::TQ_JCL_F3),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_F0A, &standin::TQ_JCL_F0A),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_F9, &standin::TQ_JCL_F9),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_F11, &standin::TQ_JCL_F11)});

namespace {

using namespace spiraltest;

// Finds the expected line number by reading the module's source at run time, so edits that move
// the call need no change here. Returns 0 when the file cannot be opened or holds no call, which
// callers must check before comparing.
int lineOfCall(const std::string& routine) {
    const char* data = std::getenv("TQ_TEST_DATA");
    const std::string root = data ? std::string(data) + "/../.." : std::string(".");
    std::ifstream src(root + "/tqmathematics/tqgespiral.cpp");
    std::string text;
    int line = 0, found = 0;
    while (std::getline(src, text)) {
        ++line;
        // The opening bracket keeps a name from matching a longer one: "TQ_JCL_F1(" is not found
        // in "TQ_JCL_F11(". The search is plain text, so a mention in a comment with the bracket
        // counts too.
        if (text.find(routine + "(") != std::string::npos) {
            EXPECT_EQ(found, 0) << routine << " is called twice";
            found = line;
        }
    }
    return found;
}

struct SpiralGuard : mathtest::AfterScriptTest<spiralScripts> {};

TEST_F(SpiralGuard, ThrowingRoutineIsReportedWithStemAndLine) {
    spiralScripts()["TQ_JCL_F3"].mode = SpiralScript::Throw;
    const TqGeSpiral s = transition();
    ZcGePoint2d p(7, 8);
    EXPECT_EQ(s.math_getPointAtDist(10.0, p), -10);
    // The output point keeps its 7 when the operation fails.
    EXPECT_EQ(p.x, 7.0);
    EXPECT_TRUE(isNoValue(s.evalPoint(0.5)));
    // Two entries, one from each operation above: evalPoint reaches the same routine and reports
    // separately.
    ASSERT_EQ(zrx::abortLog().size(), 2u);
    const int line = lineOfCall("TQ_JCL_F3");
    ASSERT_GT(line, 0);
    EXPECT_EQ(zrx::abortLog()[0],
              L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\n"
              L"Файл - tqmathematics/tqgespiral, строка - " +
                  std::to_wstring(line));
    // An abort that throws (a test setting) still ends in the failure value.
    zrx::setAbortThrows(true);
    EXPECT_EQ(s.math_getPointAtDist(10.0, p), -10);
}

TEST_F(SpiralGuard, CountingOperationsAppendNothingAfterAnException) {
    spiralScripts()["TQ_JCL_F11"].mode = SpiralScript::Throw;
    const TqGeSpiral s = transition();
    ZcArray<ZcGePoint2d> pts;
    pts.append(ZcGePoint2d(1, 1));
    EXPECT_EQ(s.math_getPointIntersection(s, pts), -10);
    EXPECT_EQ(pts.length(), 0);  // emptied before the call
    // The bool form turns the negative code into false.
    EXPECT_FALSE(s.intersectWith(s, pts));
}

TEST_F(SpiralGuard, PolylineRefusesBadStepsWithoutCallingTheRoutine) {
    const TqGeSpiral s = transition();
    ZcArray<ZcGePoint3d> pts;
    // NaN needs its own case because every ordered comparison with it is false, so a test for step
    // <= 0 alone would let it through.
    for (double step : {0.0, -1.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(s.math_getPolyline(step, pts), -10);
    // A start radius of 0 with an offset of 1 leaves the length unknown, so a valid step of 1.0 is
    // refused too.
    const TqGeSpiral unknown(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 0.0, 5.0, 10.0, 1.0);
    EXPECT_EQ(unknown.math_getPolyline(1.0, pts), -10);
    EXPECT_EQ(spiralScripts()["TQ_JCL_F0A"].calls, 0);
    EXPECT_EQ(pts.length(), 0);
    ASSERT_EQ(s.math_getPolyline(12.0, pts), 0);
    EXPECT_EQ(spiralScripts()["TQ_JCL_F0A"].calls, 1);
}

TEST_F(SpiralGuard, PolylineCodesAreHandedOn) {
    const TqGeSpiral s = transition();
    ZcArray<ZcGePoint3d> pts;
    spiralScripts()["TQ_JCL_F0A"].mode = SpiralScript::Result;
    spiralScripts()["TQ_JCL_F0A"].result = -3;
    EXPECT_EQ(s.math_getPolyline(12.0, pts), -3);
    // A negative code from the routine reaches the caller unchanged, not as -10, and no points are
    // added.
    EXPECT_EQ(pts.length(), 0);
}

TEST_F(SpiralGuard, SegmentResultsAboveThreeAppendNothing) {
    const TqGeSpiral s = transition();
    // Both ends of the chord lie on the curve, so its line meets the spiral twice and the
    // unscripted call returns 3 with two points.
    const ZcGePoint2d p = s.evalPoint(0.2), q = s.evalPoint(0.9);
    const ZcGeLineSeg2d chord(p, q);
    ZcArray<ZcGePoint2d> pts;
    EXPECT_EQ(s.math_getPointIntersection(chord, pts, 1), 3);
    EXPECT_EQ(pts.length(), 2);
    spiralScripts()["TQ_JCL_F9"].mode = SpiralScript::Result;
    spiralScripts()["TQ_JCL_F9"].result = 4;
    EXPECT_EQ(s.math_getPointIntersection(chord, pts, 1), 4);
    // The same array is reused throughout, so its length going 2, 0, 1, 0 also shows that each
    // call drops the points of the one before.
    EXPECT_EQ(pts.length(), 0);
    spiralScripts()["TQ_JCL_F9"].result = 1;  // only the first point counts
    EXPECT_EQ(s.math_getPointIntersection(chord, pts, 1), 1);
    EXPECT_EQ(pts.length(), 1);
    spiralScripts()["TQ_JCL_F9"].result = -2;
    EXPECT_EQ(s.math_getPointIntersection(chord, pts, 1), -2);
    EXPECT_EQ(pts.length(), 0);
}

}  // namespace
