// The guards of the planar, helper, surface and pass-through classes: a
// routine that throws is reported with the class's source stem and the line
// of its call, and the member answers its failure value. Throws come from
// stand-ins of single routines that this file puts in the module's
// routine table; unscripted, they forward to the library's own routine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tqmathematics/tqmtmathematics.h"
#include "tqmathematics/tqmtredirect.h"
#include "tqmathematics/tqmtsurface.h"
#include "tqmathematics/tqutmathematics.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/rx.h"
#include "math_testing.h"

namespace {

// Script and tally for one routine. The tally runs from the last clearing of the map, so the n in
// throwOnCall counts from there too, not from the moment the throw is set.
struct SurfaceScript {
    int throwOnCall = 0;  // 0: forward; n: the n-th call throws
    int calls = 0;
};
std::map<std::string, SurfaceScript>& surfaceScripts() {
    static std::map<std::string, SurfaceScript> s;
    return s;
}

template <class Fn, class... A>
auto forwardOrThrow(const char* name, A... args) {
    SurfaceScript& s = surfaceScripts()[name];
    // The call is counted before the comparison, so n is 1-based and a value of 0 can't match.
    // With throwOnCall = 2 the first call forwards, the second throws, and the third (3 against 2)
    // forwards again.
    ++s.calls;
    if (s.throwOnCall == s.calls) throw std::runtime_error("scripted failure");
    // The lookup comes after the scripted throw, so a throwing call doesn't need the library's
    // routine.
    auto real = mathtest::realRoutine<Fn>(name);
    // A logic_error keeps this case apart from the scripted runtime_error, and a null pointer is
    // not called.
    if (!real) throw std::logic_error("no real routine");
    return real(args...);
}

}  // namespace

namespace {
namespace surfacestandin {
int TQ_JJ_CRLI(double* a, int* b, int* c, int* d, int* e, int* f, int* g, int* h, int* i, int* j,
               double* k) {
    return forwardOrThrow<decltype(&TQ_JJ_CRLI)>("TQ_JJ_CRLI", a, b, c, d, e, f, g, h, i, j, k);
}
int TQ_J_STRL(double* a, int* b, int* c, int* d, int* e, int* f, int* g, char* h, double* i, int* j,
              int* k, int* l, int* m, int* n, int* o) {
    return forwardOrThrow<decltype(&TQ_J_STRL)>("TQ_J_STRL", a, b, c, d, e, f, g, h, i, j, k, l, m,
                                                n, o);
}
int TQ_MM_KKKA(int* a, int* b, double* c, int* d, int* e, int* f, double* g, double* h, double* i) {
    return forwardOrThrow<decltype(&TQ_MM_KKKA)>("TQ_MM_KKKA", a, b, c, d, e, f, g, h, i);
}
int TQ_MM_CMS(double* a, int* b, double* c, double* d) {
    return forwardOrThrow<decltype(&TQ_MM_CMS)>("TQ_MM_CMS", a, b, c, d);
}
int TQ_ISO_TRZ(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* i, double* j, int* k, double* l, int* m) {
    return forwardOrThrow<decltype(&TQ_ISO_TRZ)>("TQ_ISO_TRZ", a, b, c, d, e, f, g, h, i, j, k, l,
                                                 m);
}
int TQ_ISO_2SU(double* a, int* b, int* c, int* d, int* e, double* f, double* g, int* h, int* i,
               int* j, double* k, int* l) {
    return forwardOrThrow<decltype(&TQ_ISO_2SU)>("TQ_ISO_2SU", a, b, c, d, e, f, g, h, i, j, k, l);
}
int TQ_JZ_CL3S(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* i, int* j, double* k, double* l, int* m, int* n, double* o,
               double* p, double* q, double* r, double* s, double* t, double* u, double* v) {
    return forwardOrThrow<decltype(&TQ_JZ_CL3S)>("TQ_JZ_CL3S", a, b, c, d, e, f, g, h, i, j, k, l,
                                                 m, n, o, p, q, r, s, t, u, v);
}
int TQ_JZ_CLO4(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* i, double* j, double* k, double* l, double* m, double* n, int* o,
               int* p, double* q, double* r, double* s, double* t, double* u, double* v, double* w,
               double* x) {
    return forwardOrThrow<decltype(&TQ_JZ_CLO4)>("TQ_JZ_CLO4", a, b, c, d, e, f, g, h, i, j, k, l,
                                                 m, n, o, p, q, r, s, t, u, v, w, x);
}
// This one answers a double instead of an int code; the auto return type of forwardOrThrow carries
// it through unchanged.
double TQ_FM_GRRD(double* a) {
    return forwardOrThrow<decltype(&TQ_FM_GRRD)>("TQ_FM_GRRD", a);
}
int TQ_J_AFFTR(double* a, double* b, double* c, double* d, double* e, double* f, double* g,
               double* h, double* i, double* j, double* k, double* l, double* m, double* n,
               double* o, double* p) {
    return forwardOrThrow<decltype(&TQ_J_AFFTR)>("TQ_J_AFFTR", a, b, c, d, e, f, g, h, i, j, k, l,
                                                 m, n, o, p);
}
}  // namespace surfacestandin
}  // namespace

[[maybe_unused]] static const bool kStandIns = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_JJ_CRLI, &surfacestandin::TQ_JJ_CRLI),
               mathtest::standIn(&TqNativeRoutines::TQ_J_STRL, &surfacestandin::TQ_J_STRL),
               mathtest::standIn(&TqNativeRoutines::TQ_FM_GRRD, &surfacestandin::TQ_FM_GRRD),
               mathtest::standIn(&TqNativeRoutines::TQ_MM_KKKA, &surfacestandin::TQ_MM_KKKA),
               mathtest::standIn(&TqNativeRoutines::TQ_MM_CMS, &surfacestandin::TQ_MM_CMS),
               mathtest::standIn(&TqNativeRoutines::TQ_ISO_TRZ, &surfacestandin::TQ_ISO_TRZ),
               mathtest::standIn(&TqNativeRoutines::TQ_ISO_2SU, &surfacestandin::TQ_ISO_2SU),
               mathtest::standIn(&TqNativeRoutines::TQ_JZ_CL3S, &surfacestandin::TQ_JZ_CL3S),
               mathtest::standIn(&TqNativeRoutines::TQ_JZ_CLO4, &surfacestandin::TQ_JZ_CLO4),
               mathtest::standIn(&TqNativeRoutines::TQ_J_AFFTR, &surfacestandin::TQ_J_AFFTR)});

namespace {

// The line of `file` that holds `text` (a one-line member).
int lineContaining(const std::string& file, const std::string& text) {
    // The sources are read while the test runs. They are looked for two directories above
    // TQ_TEST_DATA or, when that is not set, in the working directory.
    const char* data = std::getenv("TQ_TEST_DATA");
    const std::string root = data ? std::string(data) + "/../.." : std::string(".");
    std::ifstream src(root + "/" + file);
    // Lines count from 1 and the first match wins. A file that can't be opened gives no lines and
    // so ends in -1, like a text that isn't found.
    int n = 0;
    for (std::string t; std::getline(src, t);) {
        ++n;
        if (t.find(text) != std::string::npos) return n;
    }
    return -1;
}

std::wstring report(const std::wstring& stem, int line) {
    return L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - " +
           stem + L", строка - " + std::to_wstring(line);
}

// The scripts and the abort log are shared by the whole test program, so they are emptied before
// each test and the scripts once more after it.
struct SurfaceGuard : ::testing::Test {
    void SetUp() override {
        surfaceScripts().clear();
        zrx::clearAbortLog();
    }
    void TearDown() override {
        surfaceScripts().clear();
        zrx::setAbortThrows(false);
    }
    // Sets the number of the throwing call but leaves the tally alone. If the routine has already
    // run in the same test, clear the scripts first, or that number may already have gone by.
    static void throwOn(const char* routine, int call = 1) {
        surfaceScripts()[routine].throwOnCall = call;
    }
};

// Five points, the last repeating the first to close the ring; for a positive size it runs
// counter-clockwise.
ZcGePolyline3d squareSurfaceGuard(double x0, double y0, double size, double z = 0) {
    ZcGePolyline3d p;
    p.appendFitPoint({x0, y0, z});
    p.appendFitPoint({x0 + size, y0, z});
    p.appendFitPoint({x0 + size, y0 + size, z});
    p.appendFitPoint({x0, y0 + size, z});
    p.appendFitPoint({x0, y0, z});
    return p;
}

TEST_F(SurfaceGuard, ClippingReportsTheFailedStepWithItsCode) {
    struct Case {
        const char* routine;
        int call;
        int expected;
        size_t site;  // which guarded call of the routine in the source
    } cases[] = {{"TQ_JJ_CRLI", 1, -10, 0}, {"TQ_JJ_CRLI", 2, -11, 1}, {"TQ_J_STRL", 1, -30, 0}};
    // The expected lines are looked up in the source at run time, so edits that move the calls
    // don't break the test.
    const std::vector<int> crli =
        mathtest::guardedCallLines("tqmathematics/tqmtmathematics.cpp", "TQ_JJ_CRLI");
    const std::vector<int> strl =
        mathtest::guardedCallLines("tqmathematics/tqmtmathematics.cpp", "TQ_J_STRL");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.routine) + " call " + std::to_string(c.call));
        // SetUp runs once per test, not once per case. Without this clearing the second case would
        // start with a tally of 1, its first call would already be number 2, and the answer would
        // be -10 instead of -11.
        surfaceScripts().clear();
        zrx::clearAbortLog();
        throwOn(c.routine, c.call);
        ZcGePolyline3d line;
        // The line runs through the square, crossing x = 0 and x = 10 at y = 5.
        line.appendFitPoint({-5, 5, 1});
        line.appendFitPoint({15, 5, 2});
        ZcArray<void*> pieces;
        TqMtMathematics m;
        EXPECT_EQ(m.tqmtClippingObject(squareSurfaceGuard(0, 0, 10), line, pieces), c.expected);
        // Even when the throw comes at the last of these steps no piece is handed out, so there is
        // nothing to delete here.
        EXPECT_EQ(pieces.length(), 0);
        const std::vector<int>& sites = std::string(c.routine) == "TQ_J_STRL" ? strl : crli;
        // Stops the test before sites[c.site] could read past the end.
        ASSERT_GT(sites.size(), c.site);
        ASSERT_EQ(zrx::abortLog().size(), 1u);
        EXPECT_EQ(zrx::abortLog()[0], report(L"tqmathematics/tqmtmathematics", sites[c.site]));
    }
}

TEST_F(SurfaceGuard, PointLocationAfterAThrowLeavesTheLocationAlone) {
    throwOn("TQ_MM_KKKA");
    TqMtMathematics m;
    // A marker value, so any write to the location would show.
    int location = 77;
    EXPECT_EQ(m.tqmtPointLocationContour(squareSurfaceGuard(0, 0, 10), {5, 5, 0}, location), -20);
    EXPECT_EQ(location, 77);
    EXPECT_EQ(zrx::abortLog().size(), 1u);
}

TEST_F(SurfaceGuard, CentreOfMassAfterAThrowIsTheNoValuePoint) {
    throwOn("TQ_MM_CMS");
    // The true centre of this triangle is about (1.33, 0.67), far from the failure value.
    ZcArray<ZcGePoint2d> pts{{0, 0}, {2, 0}, {2, 2}};
    ZcGePoint2d c = TqUtMathematics::getCoordinatesCentreMass(pts);
    EXPECT_EQ(c.x, -1e20);
    EXPECT_EQ(c.y, -1e20);
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0], report(L"tqmathematics/tqutmathematics",
                                         mathtest::guardedCallLines(
                                             "tqmathematics/tqutmathematics.cpp", "TQ_MM_CMS")[0]));
}

TEST_F(SurfaceGuard, PreviewSkipsATriangleWhoseRoutineThrows) {
    // The triangles are points 0, 1, 2 with heights 0, 10, 5 and points 1, 3, 2 with heights 10,
    // 10, 5. Both slope, so losing one still leaves lines from the other.
    ZcArray<ZcGePoint3d> pts{{0, 0, 0}, {10, 0, 10}, {0, 10, 5}, {10, 10, 10}};
    ZcArray<int> v1{0, 1}, v2{1, 3}, v3{2, 2};
    ZcArray<ZcGePoint3d> starts, ends;
    ASSERT_EQ(TqMtSurface::buildContourPreview(pts, v1, v2, v3, 1.0, starts, ends), 1);
    const int all = starts.length();
    // The undisturbed run above has raised the tally. Without clearing it, call 1 would be past
    // and nothing would throw.
    surfaceScripts().clear();
    throwOn("TQ_ISO_TRZ", 1);
    ASSERT_EQ(TqMtSurface::buildContourPreview(pts, v1, v2, v3, 1.0, starts, ends), 1);
    EXPECT_LT(starts.length(), all);
    EXPECT_GT(starts.length(), 0);
    EXPECT_EQ(zrx::abortLog().size(), 1u);
}

TEST_F(SurfaceGuard, ContoursFailWhenALaterLevelThrowsAndKeepWhatWasBuilt) {
    // A pyramid: a square base at height 0 and the apex, point 4, at height 10. Each triangle
    // joins one base edge to the apex.
    ZcArray<ZcGePoint3d> pts{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 10}};
    ZcArray<int> v1{0, 1, 2, 3}, v2{1, 2, 3, 0}, v3{4, 4, 4, 4};
    throwOn("TQ_ISO_2SU", 2);
    ZcArray<void*> ordinary, major;
    EXPECT_EQ(TqMtSurface::buildNoSmoothContours(pts, v1, v2, v3, ordinary, major, 1.0, 5.0), 0);
    // Level 0 (the lowest, traced by the other tracer), level 1, then the throw at 2.
    EXPECT_EQ(major.length(), 1);
    // With a step of 1 and a major step of 5, level 0 goes to major and level 1 to ordinary.
    EXPECT_EQ(ordinary.length(), 1);
    // The contours built before the failure belong to the caller although the answer is 0. They
    // must be cast back from void* to be deleted properly.
    for (int i = 0; i < ordinary.length(); ++i) delete static_cast<ZcGePolyline3d*>(ordinary[i]);
    for (int i = 0; i < major.length(); ++i) delete static_cast<ZcGePolyline3d*>(major[i]);
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    EXPECT_EQ(zrx::abortLog()[0],
              report(L"tqmathematics/tqmtsurface",
                     mathtest::guardedCallLines("tqmathematics/tqmtsurface.cpp", "TQ_ISO_2SU")[0]));
}

TEST_F(SurfaceGuard, PassThroughAnswersAFailureValueAfterAnException) {
    const std::string file = "tqmathematics/tqmtredirect.cpp";
    {
        throwOn("TQ_JJ_CRLI");
        std::vector<double> buf(30, 0.0);
        std::vector<int> list{1, 2, 3};
        int stride = 3, xc = 1, yc = 2, zc = 3, count = 3, cap = 10, n = 3, lcap = 3;
        double tol = 1e-4;
        int r = TqMtRedirect::JJ_CRLI(buf.data(), &stride, &xc, &yc, &zc, &count, &cap, list.data(),
                                      &n, &lcap, &tol);
        EXPECT_EQ(r, TqMtRedirect::kExceptionCode) << "not 0, which is the routine's success";
        // Checks the constant itself: if kExceptionCode were changed to 0, the comparison above
        // would still pass.
        EXPECT_NE(r, 0);
        ASSERT_EQ(zrx::abortLog().size(), 1u);
        // The member is written on one line, so the line of its definition is also the line of the
        // guarded call.
        EXPECT_EQ(zrx::abortLog()[0], report(L"tqmathematics/tqmtredirect",
                                             lineContaining(file, "TqMtRedirect::JJ_CRLI(")));
    }
    {
        throwOn("TQ_JZ_CLO4");
        std::vector<double> d(22, 0.0);
        int i1 = 0, i2 = 0;
        EXPECT_EQ(
            TqMtRedirect::JZ_CLO4(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8],
                                  &d[9], &d[10], &d[11], &d[12], &d[13], &i1, &i2, &d[14], &d[15],
                                  &d[16], &d[17], &d[18], &d[19], &d[20], &d[21]),
            -1);
    }
    {
        // This routine's result is a value, not a code, so its failure answer is 0.0.
        throwOn("TQ_FM_GRRD");
        double deg = 180;
        EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), 0.0);
    }
    // The log is not cleared between the blocks: one report from each of the three.
    EXPECT_EQ(zrx::abortLog().size(), 3u);
}

TEST_F(SurfaceGuard, ClothoidThreePointMemberReachesItsSpeciallyNamedRoutine) {
    std::vector<double> d(20, 0.0);
    int i1 = 0, i2 = 0, i3 = 0;
    TqMtRedirect::JZ_CLO3S(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &i1,
                           &d[9], &d[10], &i2, &i3, &d[11], &d[12], &d[13], &d[14], &d[15], &d[16],
                           &d[17], &d[18]);
    // The member says CLO3S and the routine CL3S. Nothing is scripted, so the call goes on to the
    // library, and just the tally is checked; a routine that was not reached would show 0.
    EXPECT_EQ(surfaceScripts()["TQ_JZ_CL3S"].calls, 1);
}

TEST_F(SurfaceGuard, AnExceptionInTheAffineMapReachesTheCaller) {
    // This member lets the exception out instead of turning it into a failure value, so a caller
    // has to be ready for it. The empty log below shows that no report is made either.
    throwOn("TQ_J_AFFTR");
    std::vector<double> d(16, 0.0);
    EXPECT_THROW(
        TqMtRedirect::J_AFFTR(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9],
                              &d[10], &d[11], &d[12], &d[13], &d[14], &d[15]),
        std::runtime_error);
    EXPECT_TRUE(zrx::abortLog().empty());
}

}  // namespace
