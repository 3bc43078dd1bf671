// The code handling of the fillet services, the tangent-circle variants, the
// spiral arcs, the spiral-arc-spiral fillets and the common tangents.
// Answers the real routines never give (a throw, a chosen result with chosen
// slots, a count with result 1) come from scripted stand-ins: this file puts
// them in the module's routine table for its tests; unscripted, they forward to the library's own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "math_testing.h"
#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/rx.h"

namespace {

using ServiceScript = mathtest::AfterScript;
// The map is keyed by routine name and shared by the scripted routines below and the fixture,
// which takes this function as its template argument. It must be handed out by reference: an
// answer set by a test through a copy would not reach the routine that looks it up. Being a local
// static, it is built on first use, so static initialisers of other files can't find it unbuilt.
std::map<std::string, ServiceScript>& serviceScripts() {
    static std::map<std::string, ServiceScript> s;
    return s;
}

// Fn is the routine's pointer type and has to be named by the caller; the argument types are
// deduced. The name picks the script, and the argument pointers are passed on in order, which is
// what lets a script address a slot by its position.
template <class Fn, class... A>
int serviceScripted(const char* name, A... args) {
    return mathtest::runAfterScript<Fn>(serviceScripts(), name, args...);
}

using mathtest::doubleArg;
using mathtest::intArg;

}  // namespace

// The two short names serve just the long parameter lists below and are undefined after them, so
// that they can't rewrite an identifier in the tests.
#define D double*
#define I int*
// Used inside a function of the same name in namespace standin, so the lookup finds that function
// itself and decltype yields its own pointer type. The # operator turns the same token into the
// map key, hence the strings given to answer and throwFrom must match the routine names letter for
// letter.
#define TQ_STAND_IN(name, ...) return serviceScripted<decltype(&name)>(#name, __VA_ARGS__)
namespace {
namespace standin {
// The number in a parameter's name is its index in the vector a script receives: doubleArg(a, 8)
// is a8 here. Adding or dropping a parameter shifts the slots used by the tests.
int TQ_JCL_FB2(D a0, D a1, D a2, D a3, D a4, D a5, D a6, D a7, D a8, D a9, D a10, D a11, D a12,
               D a13, D a14, D a15, D a16, D a17, D a18, D a19, D a20, D a21, D a22) {
    TQ_STAND_IN(TQ_JCL_FB2, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15,
                a16, a17, a18, a19, a20, a21, a22);
}
int TQ_JCL_F18(D a0, D a1, D a2, D a3, D a4, D a5, D a6) {
    TQ_STAND_IN(TQ_JCL_F18, a0, a1, a2, a3, a4, a5, a6);
}
// a8 is the start of a whole array, not a single value: the test of the table writes 77 doubles
// through it.
int TQ_JCL_AF04(D a0, D a1, D a2, D a3, D a4, D a5, D a6, D a7, D a8, D a9, D a10, D a11, D a12) {
    TQ_STAND_IN(TQ_JCL_AF04, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12);
}
// a7 is the one integer slot, the turning, and must be read with intArg; the other slots are
// doubles.
int TQ_JCL_SF0(D a0, D a1, D a2, D a3, D a4, D a5, D a6, I a7, D a8, D a9, D a10, D a11, D a12,
               D a13, D a14, D a15, D a16, D a17, D a18, D a19, D a20, D a21) {
    TQ_STAND_IN(TQ_JCL_SF0, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15,
                a16, a17, a18, a19, a20, a21);
}
int TQ_JCL_FRA2(D a0, D a1, D a2, D a3, D a4, D a5) {
    TQ_STAND_IN(TQ_JCL_FRA2, a0, a1, a2, a3, a4, a5);
}
int TQ_JCL_R5(D a0, D a1, D a2, D a3, D a4, D a5, D a6, D a7, D a8, D a9, D a10, D a11, D a12,
              D a13, D a14, D a15, D a16, D a17, D a18, D a19, D a20, D a21) {
    TQ_STAND_IN(TQ_JCL_R5, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15,
                a16, a17, a18, a19, a20, a21);
}
int TQ_JCL_CA2(D a0, D a1, D a2, D a3, D a4, D a5, D a6, D a7, D a8, D a9, D a10, D a11, D a12,
               D a13, I a14) {
    TQ_STAND_IN(TQ_JCL_CA2, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14);
}
// a14 carries the number of arcs back, apart from the return code. Tests set the two independently
// to see which one the member obeys.
int TQ_JCL_CA3(D a0, D a1, D a2, D a3, D a4, D a5, D a6, D a7, D a8, D a9, D a10, D a11, D a12,
               D a13, I a14) {
    TQ_STAND_IN(TQ_JCL_CA3, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14);
}
// The tail describes two solutions: a15 is the block of numbers of the first and a16 its flag, a17
// and a18 the same for the second. A flag of 0 means the solution was found.
int TQ_JCL_CA5(D a0, D a1, D a2, D a3, D a4, D a5, D a6, D a7, D a8, D a9, D a10, D a11, D a12,
               D a13, D a14, D a15, I a16, D a17, I a18) {
    TQ_STAND_IN(TQ_JCL_CA5, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15,
                a16, a17, a18);
}
int TQ_JCL_RR4(D a0, D a1, D a2, D a3, D a4, D a5, D a6, D a7, I a8) {
    TQ_STAND_IN(TQ_JCL_RR4, a0, a1, a2, a3, a4, a5, a6, a7, a8);
}
}  // namespace standin
}  // namespace

// A namespace-scope initialiser, so the call runs without any test having to make it; the bool
// merely gives it a place to stand. A scripted routine has to be paired here with the table entry
// of the same name, otherwise calls through the table bypass it and a script under its name has no
// effect.
[[maybe_unused]] static const bool kStandInsMembers = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_JCL_FB2, &standin::TQ_JCL_FB2),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_F18, &standin::TQ_JCL_F18),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_AF04, &standin::TQ_JCL_AF04),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_SF0, &standin::TQ_JCL_SF0),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_FRA2, &standin::TQ_JCL_FRA2),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_R5, &standin::TQ_JCL_R5),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_CA2, &standin::TQ_JCL_CA2),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_CA3, &standin::TQ_JCL_CA3),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_CA5, &standin::TQ_JCL_CA5),
               mathtest::standIn(&TqNativeRoutines::TQ_JCL_RR4, &standin::TQ_JCL_RR4)});
#undef D
#undef I

namespace {

// Ties the shared script handling to this file's map. Tests either call answer for a fixed result,
// throwFrom for an exception, or set just the hook and let the library compute.
struct ServiceMembers : mathtest::AfterScriptTest<serviceScripts> {
    // Also sets (or clears) what runs on the arguments.
    static void answer(const char* name, int result,
                       std::function<void(const std::vector<void*>&)> after = {}) {
        // The mode has to be set along with the result, since a fresh script forwards to the
        // library.
        script(name).mode = ServiceScript::Result;
        script(name).result = result;
        // Assigned even when empty, so a second answer for the same routine within one test does
        // not inherit the hook of the first.
        script(name).after = std::move(after);
    }
    // Asks for exactly one log entry, so a failure reported twice counts as wrong too. The text is
    // searched for the module's label instead of compared whole, which leaves the rest of the
    // message free to change.
    static bool reported() {
        return zrx::abortLog().size() == 1 &&
               zrx::abortLog()[0].find(L"Файл - tqmathematics/tqgefillet") != std::wstring::npos;
    }
};

ZcGeCircArc2d circle(double x, double y, double r) {
    return ZcGeCircArc2d(ZcGePoint2d(x, y), r, 0.0, 2 * M_PI);
}

// T must be the type the member really allocated, because the void pointers carry no type to check
// against. Ownership passes to the result, while the list keeps its now borrowed pointers: they
// dangle once the result is gone, as with a temporary used just for its size.
template <class T>
std::vector<std::unique_ptr<T>> take(ZcArray<void*>& list) {
    std::vector<std::unique_ptr<T>> owned;
    for (int i = 0; i < list.length(); ++i) owned.emplace_back(static_cast<T*>(list[i]));
    return owned;
}

}  // namespace

// ---- services --------------------------------------------------------------------

TEST_F(ServiceMembers, RatioServiceWritesItsSixOutputsCrossed) {
    double v = 0;
    // The result 7 is deliberately not 0: this service hands its numbers out whatever the code is,
    // unlike the fillets further down.
    answer("TQ_JCL_FB2", 7, [&v](const std::vector<void*>& a) {
        v = doubleArg(a, 8);
        // Distinct values make a swapped slot visible. s3 sits in slot 11 and gets 10 * (2 + 1) =
        // 30, which is what the first output must show.
        for (int i = 0; i < 6; ++i) doubleArg(a, 9 + i) = 10 * (i + 1);  // s1 .. s6
        // Four points as x, y pairs: slots 15 and 16 give a1 = (1, 2), slots 17 and 18 a2 = (3,
        // 4), and the last two b2 = (7, 8).
        for (int i = 0; i < 8; ++i) doubleArg(a, 15 + i) = i + 1;        // a1, a2, b1, b2
    });
    double o[6] = {};
    ZcArray<ZcGePoint2d> pa, pb;
    // A leftover point: the length of 2 expected below holds only if the member empties the array
    // before filling it.
    pa.append(ZcGePoint2d(99, 99));
    const int rc = TqGeFillet::math_service_TT_sp_sp_ratio(
        ZcGePoint2d(0, 0), ZcGePoint2d(1, 0), ZcGePoint2d(2, 1), ZcGePoint2d(3, 3), 0.5, o[0], o[1],
        o[2], o[3], o[4], o[5], &pa, &pb);
    EXPECT_EQ(rc, 7);
    const double expected[6] = {30, 10, 40, 20, 60, 50};  // s3, s1, s4, s2, s6, s5
    for (int i = 0; i < 6; ++i) EXPECT_EQ(o[i], expected[i]) << i;
    ASSERT_EQ(pa.length(), 2);
    EXPECT_EQ(pa[0], ZcGePoint2d(1, 2));
    EXPECT_EQ(pa[1], ZcGePoint2d(3, 4));
    ASSERT_EQ(pb.length(), 2);
    EXPECT_EQ(pb[1], ZcGePoint2d(7, 8));
    EXPECT_EQ(v, 0.5);
}

TEST_F(ServiceMembers, RadiusServiceHandsOutOnePairPerSolution) {
    // The routine's result is itself the number of solutions. 0 and 4 lie just outside the range
    // that yields pairs, and are still returned unchanged.
    for (int n : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(n);
        answer("TQ_JCL_F18", n, [](const std::vector<void*>& a) {
            // Slot 6 is one block of consecutive low, high pairs. For n = 2 the lists become a =
            // {100, 102} and b = {101, 103}.
            for (int i = 0; i < 20; ++i) static_cast<double*>(a[6])[i] = 100 + i;
        });
        ZcGeCircArc2d c1 = circle(0, 0, 10), c2 = circle(30, 0, 5);
        ZcArray<double> a, b;
        // Has to vanish even for n = 0, so the lists are emptied whether or not there is a
        // solution.
        a.append(-1);
        EXPECT_EQ(TqGeFillet::math_service_CC_sp_cr_sp_radius(c1, c2, a, b), n);
        const int pairs = (n >= 1 && n <= 3) ? n : 0;
        ASSERT_EQ(a.length(), pairs);
        ASSERT_EQ(b.length(), pairs);
        for (int i = 0; i < pairs; ++i) {
            EXPECT_EQ(a[i], 100 + 2 * i);
            EXPECT_EQ(b[i], 101 + 2 * i);
        }
    }
}

TEST_F(ServiceMembers, LengthsByRadiusAppendTheTableEachCall) {
    answer("TQ_JCL_AF04", 0, [](const std::vector<void*>& a) {
        // 77 numbers are 11 rows of 7. Numbering them from 0 shows both the order and where one
        // copy ends and the next begins.
        for (int i = 0; i < 77; ++i) static_cast<double*>(a[8])[i] = i;
        doubleArg(a, 9) = 1.5;
    });
    ZcGeCircArc2d c1 = circle(0, 0, 10), c2 = circle(30, 0, 5);
    double i1 = 1, i2 = 2, o1 = 0, o2 = 0, o3 = 0, o4 = 0;
    ZcArray<double> table;
    EXPECT_EQ(TqGeFillet::math_service_CC_A_lengths_by_rad(c1, c2, i1, i2, o1, o2, o3, o4, &table),
              0);
    EXPECT_EQ(TqGeFillet::math_service_CC_A_lengths_by_rad(c1, c2, i1, i2, o1, o2, o3, o4, &table),
              0);
    // Two calls leave 2 * 77 numbers: index 76 is the last of the first copy and index 77 the 0
    // that starts the second. Unlike the radius service, this one does not empty the caller's
    // array.
    ASSERT_EQ(table.length(), 154);
    EXPECT_EQ(table[76], 76);
    EXPECT_EQ(table[77], 0);
    EXPECT_EQ(o1, 1.5);
    // The table is optional; without it the numbers are still written and the earlier array stays
    // as it was.
    EXPECT_EQ(TqGeFillet::math_service_CC_A_lengths_by_rad(c1, c2, i1, i2, o1, o2, o3, o4), 0);
    EXPECT_EQ(table.length(), 154);
}

TEST_F(ServiceMembers, AllServicePassesTheKindAndWritesEvenWithoutArrays) {
    int kind = 0;
    // s1 to s6 fill slots 12 to 21 with the points in between, and marking the first and last of
    // them checks both ends of the copy.
    answer("TQ_JCL_SF0", 3, [&kind](const std::vector<void*>& a) {
        kind = intArg(a, 7);
        doubleArg(a, 12) = 11;  // s1
        doubleArg(a, 21) = 66;  // s6
    });
    ZcGeCircArc2d c1 = circle(0, 0, 10), c2 = circle(30, 0, 5);
    double v = 4, o[6] = {};
    // The turning argument is a yes or no, not a number passed through: 5 reaches the routine as
    // 1, and 0 in the second call as 2.
    EXPECT_EQ(TqGeFillet::math_service_CC_S_all(c1, c2, v, 5, o[0], o[1], o[2], o[3], o[4], o[5]),
              3);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(o[0], 11);
    EXPECT_EQ(o[5], 66);
    EXPECT_EQ(TqGeFillet::math_service_CC_S_all(c1, c2, v, 0, o[0], o[1], o[2], o[3], o[4], o[5]),
              3);
    EXPECT_EQ(kind, 2);
}

TEST_F(ServiceMembers, ByLengthServicePutsBThirdAndTheFirstOutputSecond) {
    double first = 0, third = 0;
    int arguments = 0;
    // Only the hook is set, so the library's routine does the work and the hook merely looks at
    // the slots. The count of 6 is asserted before first and third are trusted to mean anything.
    script("TQ_JCL_FRA2").after = [&](const std::vector<void*>& a) {
        arguments = static_cast<int>(a.size());
        first = doubleArg(a, 0);
        third = doubleArg(a, 2);
    };
    double o1 = 0, o2 = 0, o3 = 0, o4 = 0;
    // A real answer: a = radius 300, b = shift 1.
    EXPECT_EQ(TqGeFillet::math_service_TC_by_len1(300, 1, o1, o2, o3, o4), 0);
    ASSERT_EQ(arguments, 6);
    EXPECT_EQ(first, 300);
    EXPECT_EQ(third, 1);
    // o1 is the clothoid's length, whose shift is 1.
    double shift = 0;
    // A radius of 1e20 is the straight end. The way back from length to shift must give 1 again;
    // by the usual approximation L * L / (24 * R) the length is near the root of 24 * 300 * 1,
    // about 85.
    EXPECT_EQ(TqGeFillet::math_get_CC_clotoid_shift_by_length(1e20, 300, o1, shift), 0);
    EXPECT_NEAR(shift, 1, 1e-9);
    double length = 0;
    EXPECT_EQ(TqGeFillet::math_get_CC_clotoid_length_by_shift(1e20, 300, 1, length), 0);
    EXPECT_NEAR(length, o1, 1e-8);
}

TEST_F(ServiceMembers, AThrowingServiceIsReportedAndWritesNothingBack) {
    throwFrom("TQ_JCL_FB2");
    double o[6] = {1, 2, 3, 4, 5, 6};
    ZcArray<ZcGePoint2d> pa;
    pa.append(ZcGePoint2d(9, 9));
    // The second array is left out, so its default must do on the failing path as well.
    EXPECT_EQ(TqGeFillet::math_service_TT_sp_sp_ratio(ZcGePoint2d(), ZcGePoint2d(), ZcGePoint2d(),
                                                      ZcGePoint2d(), 0, o[0], o[1], o[2], o[3],
                                                      o[4], o[5], &pa),
              -10);
    EXPECT_TRUE(reported());
    // The old values survive because the member works on its own copies and writes back after the
    // call; the same goes for emptying the array, whose one point is still there.
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(pa.length(), 1);
}

// ---- tangent-circle variants ------------------------------------------------------

TEST_F(ServiceMembers, VariantMovesTheCircleAndReplacesTheTangentPoints) {
    // The tangent is the x axis, so the foot of the circle's centre is (200, 0) and the centre's
    // height is its distance from the tangent.
    ZcGePoint2d p1(0, 0), p2(100, 0), t;
    ZcGeCircArc2d k = circle(200, 150, 100);
    double d1 = 60, d2 = 0;
    TqGeSpiral s;
    s.setOffset(2.5);
    ASSERT_EQ(TqGeFillet::math_fillet_TC_R5_clothoid(p1, p2, k, d1, d2, t, s), 0);
    EXPECT_NEAR(k.center().x, 200, 1e-7);
    // The circle slides square to the tangent from y = 150 until its gap to the line is d2, hence
    // radius 100 plus d2. d2 is an output here; its 0 on entry is not a wish for a zero gap.
    EXPECT_NEAR(k.center().y, 100 + d2, 1e-7);
    EXPECT_EQ(k.radius(), 100);
    EXPECT_EQ(s.offset(), 2.5);
    // The offset of 2.5 was kept by the member; it is taken out before points are compared, since
    // t and the new P1 belong to the clothoid without offset.
    s.setOffset(0);
    EXPECT_NEAR(s.evalPoint(1.0).distanceTo(t), 0, 1e-8);
    EXPECT_NEAR(s.evalPoint(0.0).distanceTo(p1), 0, 1e-8);  // the new P1
    EXPECT_NEAR(p2.x, 200, 1e-7);                           // the moved centre's foot
    EXPECT_NEAR(t.distanceTo(k.center()), 100, 1e-8);
}

TEST_F(ServiceMembers, VariantOnAFailureLeavesCircleSpiralAndPoints) {
    // Slots are changed although the code is 4, so a member that copied back before testing the
    // result would move the centre to x = 555 and P1 to x = 77.
    answer("TQ_JCL_R5", 4, [](const std::vector<void*>& a) {
        doubleArg(a, 5) = 555;  // the centre slot
        doubleArg(a, 18) = 77;  // new P1 x
    });
    ZcGePoint2d p1(0, 0), p2(100, 0), t;
    ZcGeCircArc2d k = circle(200, 150, 100);
    double d1 = 60, d2 = 0;
    TqGeSpiral s;
    s.setBaseLength(3);
    EXPECT_EQ(TqGeFillet::math_fillet_TC_R5_clothoid(p1, p2, k, d1, d2, t, s), 4);
    EXPECT_EQ(k.center(), ZcGePoint2d(200, 150));
    EXPECT_EQ(s.baseLength(), 3);
    EXPECT_EQ(p1, ZcGePoint2d(0, 0));
}

TEST_F(ServiceMembers, VariantRadiusSlotNeverReachesTheCircle) {
    // The result is 0, so the write-back does happen; the radius slot alone must be left out of
    // it.
    answer("TQ_JCL_R5", 0, [](const std::vector<void*>& a) { doubleArg(a, 4) = 1; });
    ZcGePoint2d p1(0, 0), p2(100, 0), t;
    ZcGeCircArc2d k = circle(200, 150, 100);
    double d1 = 60, d2 = 0;
    TqGeSpiral s;
    EXPECT_EQ(TqGeFillet::math_fillet_TC_R5_clothoid(p1, p2, k, d1, d2, t, s), 0);
    EXPECT_EQ(k.radius(), 100);
}

TEST_F(ServiceMembers, ClothoidFromATriangleAndItsTwinAgree) {
    const ZcGePoint2d a1(0, 0), a2(100, 0), a3(150, 60);
    TqGeSpiral s1, s2;
    ASSERT_EQ(TqGeFillet::math_fillet_clothoid_from_triangle(a1, a2, a3, s1), 0);
    ASSERT_EQ(TqGeFillet::math_fillet_fix_clothoid_from_triangle(a1, a2, a3, s2), 0);
    EXPECT_EQ(s1.baseLength(), s2.baseLength());
    EXPECT_NEAR(s1.evalPoint(0).distanceTo(a1), 0, 1e-8);
    const ZcGeVector2d u = (a3 - a2).normal();
    const ZcGePoint2d end = s1.evalPoint(1);
    // With u of length 1 the cross product is the distance of the clothoid's end from the line
    // through a2 and a3, so it has to be near 0.
    EXPECT_NEAR(u.x * (end.y - a2.y) - u.y * (end.x - a2.x), 0, 1e-7);
    TqGeSpiral untouched;
    untouched.setBaseLength(9);
    // a3 lies straight on from a1 and a2, so the two sides make no angle and no clothoid fits
    // between them. The base length of 9 shows that the spiral is not written on such a refusal.
    EXPECT_NE(
        TqGeFillet::math_fillet_clothoid_from_triangle(a1, a2, ZcGePoint2d(200, 0), untouched), 0);
    EXPECT_EQ(untouched.baseLength(), 9);
}

// ---- spiral arcs -------------------------------------------------------------------

namespace {

// Starts straight and bends to radius 90 over a length of 110; the minus on the start radius makes
// it turn left. The heading changes by 110 / (2 * 90), about 0.61. Returned by value, so a test
// that needs to call methods on it takes a copy of its own.
TqGeSpiral leftSpiral() {
    return TqGeSpiral(ZcGePoint2d(20, -15), ZcGeVector2d(1, 0.25), -1e20, 90, 110, 0);
}

}  // namespace

TEST_F(ServiceMembers, ArcsOfARadiusTouchTheLineAndTheSpiral) {
    ZcArray<void*> arcs;
    int stale = 0;
    // The address of a local int, not a heap object: the member may drop old entries but must not
    // delete them, which leaves freeing earlier results to the caller.
    arcs.append(&stale);
    const ZcGePoint2d a(0, 30), b(100, 10);
    EXPECT_EQ(TqGeFillet::math_fillet_TS_arc_radius(a, b, leftSpiral(), 60, arcs), 0);
    auto owned = take<ZcGeCircArc2d>(arcs);
    // Without this the loop below would pass on an empty list.
    ASSERT_GT(owned.size(), 0u);
    const ZcGeVector2d u = (b - a).normal();
    for (const auto& arc : owned) {
        EXPECT_NEAR(arc->radius(), 60, 1e-8);
        const ZcGePoint2d s = arc->startPoint();
        // The arc starts on the line and ends on the spiral. This is the start's distance from the
        // line through a and b, u being a unit vector.
        EXPECT_NEAR(u.x * (s.y - a.y) - u.y * (s.x - a.x), 0, 1e-8);
        ZcGePoint2d c;
        TqGeSpiral sp = leftSpiral();
        ASSERT_GE(sp.math_getClosestPoint(arc->endPoint(), c), 0);
        // An end point that is its own closest point on the spiral lies on the spiral.
        EXPECT_NEAR(c.distanceTo(arc->endPoint()), 0, 1e-8);
    }
}

TEST_F(ServiceMembers, ArcByPointIgnoresRecordsWhenTheResultIsOne) {
    // The count claims two arcs while the result is 1; for this routine the result wins and the
    // list comes back empty.
    answer("TQ_JCL_CA2", 1, [](const std::vector<void*>& a) { intArg(a, 14) = 2; });
    ZcArray<void*> arcs;
    int stale = 0;
    arcs.append(&stale);
    EXPECT_EQ(TqGeFillet::math_fillet_CS_arc(leftSpiral(), ZcGePoint2d(50, 10), circle(100, 90, 15),
                                             arcs),
              1);
    EXPECT_EQ(arcs.length(), 0);
    // With any-other-code 3 in place of 1 the same count of 2 is obeyed, so a non-zero result
    // alone does not stop the arcs from being built.
    answer("TQ_JCL_CA2", 3, [](const std::vector<void*>& a) { intArg(a, 14) = 2; });
    EXPECT_EQ(TqGeFillet::math_fillet_CS_arc(leftSpiral(), ZcGePoint2d(50, 10), circle(100, 90, 15),
                                             arcs),
              3);
    EXPECT_EQ(take<ZcGeCircArc2d>(arcs).size(), 2u);
}

TEST_F(ServiceMembers, ArcByRadiusBuildsTheCountWhateverTheResult) {
    // The counterpart of the case by point: here the member looks at the count and passes the code
    // 3 through.
    answer("TQ_JCL_CA3", 3, [](const std::vector<void*>& a) { intArg(a, 14) = 2; });
    ZcArray<void*> arcs;
    EXPECT_EQ(TqGeFillet::math_fillet_TS_arc_radius(ZcGePoint2d(0, 30), ZcGePoint2d(100, 10),
                                                    leftSpiral(), 60, arcs),
              3);
    EXPECT_EQ(take<ZcGeCircArc2d>(arcs).size(), 2u);
}

TEST_F(ServiceMembers, AThrowingArcRoutineLeavesAnEmptyList) {
    throwFrom("TQ_JCL_CA3");
    ZcArray<void*> arcs;
    int stale = 0;
    arcs.append(&stale);
    EXPECT_EQ(TqGeFillet::math_fillet_TS_arc_radius(ZcGePoint2d(0, 30), ZcGePoint2d(100, 10),
                                                    leftSpiral(), 60, arcs),
              -10);
    // The list is emptied before the routine is called, so the old entry is gone even though
    // nothing replaced it. The common tangents do it the other way round.
    EXPECT_EQ(arcs.length(), 0);
    EXPECT_TRUE(reported());
}

// ---- spiral-arc-spiral ------------------------------------------------------------------

TEST_F(ServiceMembers, SpiralArcSpiralListsHoldSpiralSpiralArc) {
    TqGeSpiral given = leftSpiral();
    // b and d span the line y = 230, run from right to left, which is why the second spiral's end
    // is later compared with 230 alone.
    const ZcGePoint2d a(120, 25), b(200, 230), d(0, 230);
    double r = 120, c = 40, x1 = -1, x2 = -1;
    int f1 = -1, f2 = -1;
    ZcArray<void*> l1, l2;
    ASSERT_EQ(
        TqGeFillet::math_fillet_TS_spiral_arc_spiral(given, r, c, a, b, d, l1, f1, x1, l2, f2, x2),
        0);
    EXPECT_EQ(r, 120);  // the routine turned its copy negative; the caller's r is untouched
    // 0 stands for found. Asserted before the lists are opened, because a solution not found
    // leaves its list empty.
    ASSERT_EQ(f1, 0);
    ASSERT_EQ(f2, 0);
    for (ZcArray<void*>* l : {&l1, &l2}) {
        ASSERT_EQ(l->length(), 3);
        // The order in the list is not the order along the path: spiral, arc, spiral is stored as
        // spiral, spiral, arc. The casts depend on it, and the two joint checks below follow the
        // path.
        std::unique_ptr<TqGeSpiral> s1(static_cast<TqGeSpiral*>((*l)[0]));
        std::unique_ptr<TqGeSpiral> s2(static_cast<TqGeSpiral*>((*l)[1]));
        std::unique_ptr<ZcGeCircArc2d> arc(static_cast<ZcGeCircArc2d*>((*l)[2]));
        EXPECT_NEAR(arc->startPoint().distanceTo(s1->evalPoint(1)), 0, 1e-8);
        EXPECT_NEAR(arc->endPoint().distanceTo(s2->evalPoint(0)), 0, 1e-8);
        EXPECT_FALSE(arc->isClockWise());  // r < 0 turns counter-clockwise
        EXPECT_NEAR(std::fabs(s2->evalPoint(1).y - 230), 0, 1e-8);
    }
    EXPECT_GT(x1, 0);
    EXPECT_GT(x2, 0);
}

TEST_F(ServiceMembers, SpiralArcSpiralBuildsOnlyFoundSolutions) {
    answer("TQ_JCL_CA5", 0, [](const std::vector<void*>& a) {
        // The flag of solution 2 is not touched, so that one counts as found and the two lists can
        // be told apart.
        intArg(a, 16) = 1;                      // solution 1 not found
        static_cast<double*>(a[15])[20] = 4.5;  // its further value
        // The sign of an end radius in the block is dropped on building the spiral: -30 must come
        // out as 30.
        static_cast<double*>(a[17])[1] = -30;   // a negative end radius
        static_cast<double*>(a[17])[2] = 10;
        static_cast<double*>(a[17])[5] = 1;
    });
    double r = 50, c = 10, x1 = -1, x2 = -1;
    int f1 = -1, f2 = -1;
    ZcArray<void*> l1, l2;
    int stale = 0;
    l1.append(&stale);
    EXPECT_EQ(TqGeFillet::math_fillet_TS_spiral_arc_spiral(leftSpiral(), r, c, ZcGePoint2d(),
                                                           ZcGePoint2d(0, 100), ZcGePoint2d(1, 100),
                                                           l1, f1, x1, l2, f2, x2),
              0);
    EXPECT_EQ(l1.length(), 0);
    // The further value is handed out even for a solution that was not found, as long as the
    // routine's result is 0.
    EXPECT_EQ(x1, 4.5);
    ASSERT_EQ(l2.length(), 3);
    std::unique_ptr<TqGeSpiral> s1(static_cast<TqGeSpiral*>(l2[0]));
    EXPECT_EQ(s1->endRadius(), 30);
    // The three objects are separate allocations owned by the caller, and they have to be cast
    // back to their own types before deletion, since deleting through a void pointer is undefined.
    delete static_cast<TqGeSpiral*>(l2[1]);
    delete static_cast<ZcGeCircArc2d*>(l2[2]);
}

// r and c are taken by value: the routine's rewrite of its radius turns the
// arcs but reaches neither the caller's variables nor a constant.
TEST_F(ServiceMembers, SpiralArcSpiralLeavesTheCallersRadiusAlone) {
    answer("TQ_JCL_CA5", 0, [](const std::vector<void*>& a) {
        doubleArg(a, 11) = 77;  // the routine's answer in the radius slot: turn clockwise
        doubleArg(a, 14) = 1234;
    });
    // Constants on purpose: with a parameter taken by non-const reference the call would no longer
    // compile.
    const double r = 120, c = 40;
    const ZcGePoint2d a(120, 25), b(200, 230), d(0, 230);
    double x1 = -1, x2 = -1;
    int f1 = -1, f2 = -1;
    ZcArray<void*> l1, l2;
    ASSERT_EQ(TqGeFillet::math_fillet_TS_spiral_arc_spiral(leftSpiral(), r, c, a, b, d, l1, f1, x1,
                                                           l2, f2, x2),
              0);
    EXPECT_EQ(r, 120);
    EXPECT_EQ(c, 40);
    for (ZcArray<void*>* l : {&l1, &l2}) {
        ASSERT_EQ(l->length(), 3);
        std::unique_ptr<ZcGeCircArc2d> arc(static_cast<ZcGeCircArc2d*>((*l)[2]));
        // A positive radius in the slot turns the arc clockwise, whereas the library's own answer
        // for the same figure is negative and turns it the other way.
        EXPECT_TRUE(arc->isClockWise());  // turned by the routine's radius, not the caller's
        delete static_cast<TqGeSpiral*>((*l)[0]);
        delete static_cast<TqGeSpiral*>((*l)[1]);
    }
}

TEST_F(ServiceMembers, SpiralArcSpiralFailureBuildsNothing) {
    // Fills the slot of the first solution's further value along with a failing code, to show that
    // the block is not read then.
    answer("TQ_JCL_CA5", 6,
           [](const std::vector<void*>& a) { static_cast<double*>(a[15])[20] = 4.5; });
    double r = 50, c = 10, x1 = -1, x2 = -1;
    int f1 = -1, f2 = -1;
    ZcArray<void*> l1, l2;
    EXPECT_EQ(TqGeFillet::math_fillet_TS_spiral_arc_spiral(leftSpiral(), r, c, ZcGePoint2d(),
                                                           ZcGePoint2d(0, 100), ZcGePoint2d(1, 100),
                                                           l1, f1, x1, l2, f2, x2),
              6);
    EXPECT_EQ(l1.length() + l2.length(), 0);
    // Neither the initial -1 nor the routine's 4.5: the member sets this output to 0 itself, so
    // callers can't take a value from a failed call.
    EXPECT_EQ(x1, 0);
}

// ---- common tangents ---------------------------------------------------------------

TEST_F(ServiceMembers, CommonTangentsOfTwoCirclesAsSegments) {
    // The count follows from the centre distance against the sum and difference of the radii. With
    // 2 and 3: 10 is beyond the sum 5 and gives 4, 5 equals it and gives 3, and 3 lies between 1
    // and 5 and gives 2. With 5 and 3 the distance 2 equals the difference and gives 1; with 5 and
    // 2 the distance 1 is below 3 and gives 0.
    struct Case {
        ZcGeCircArc2d a, b;
        int count;
    } cases[] = {{circle(0, 0, 2), circle(10, 0, 3), 4},
                 {circle(0, 0, 2), circle(5, 0, 3), 3},
                 {circle(0, 0, 2), circle(3, 0, 3), 2},
                 {circle(0, 0, 5), circle(2, 0, 3), 1},
                 {circle(0, 0, 5), circle(1, 0, 2), 0}};
    for (auto& c : cases) {
        ZcArray<void*> segs;
        int stale = 0;
        segs.append(&stale);
        // Having no common tangent is an answer, not a failure: the circle within the other also
        // returns 0, with an empty list.
        EXPECT_EQ(TqGeFillet::math_fillet_CC_tangent(c.a, c.b, segs), 0);
        auto owned = take<ZcGeLineSeg2d>(segs);
        ASSERT_EQ(static_cast<int>(owned.size()), c.count);
        for (const auto& s : owned) {
            // Segments run from the first circle to the second, so the two ends are not
            // interchangeable.
            EXPECT_NEAR(s->startPoint().distanceTo(c.a.center()), c.a.radius(), 1e-9);
            EXPECT_NEAR(s->endPoint().distanceTo(c.b.center()), c.b.radius(), 1e-9);
        }
    }
}

TEST_F(ServiceMembers, AThrowingTangentRoutineKeepsTheList) {
    throwFrom("TQ_JCL_RR4");
    ZcArray<void*> segs;
    int stale = 0;
    segs.append(&stale);
    EXPECT_EQ(TqGeFillet::math_fillet_CC_tangent(circle(0, 0, 2), circle(10, 0, 3), segs), -10);
    // Here the list is emptied after the routine has returned, so on a throw the old entry stays,
    // in contrast to the spiral arcs.
    EXPECT_EQ(segs.length(), 1);
    EXPECT_TRUE(reported());
}

TEST_F(ServiceMembers, TangentsOfACircleAndASpiralTouchBoth) {
    ZcArray<void*> segs;
    TqGeSpiral given = leftSpiral();
    ZcGeVector2d u;
    ZcGePoint2d p;
    ASSERT_GE(given.math_getTangentAtDist(50, u), 0);
    ASSERT_GE(given.math_getPointAtDist(50, p), 0);
    // A circle touching the spiral's tangent line at 50, farther along it.
    const ZcGeCircArc2d k = circle(p.x + 100 * u.x - 10 * u.y, p.y + 100 * u.y + 10 * u.x, 10);
    EXPECT_EQ(TqGeFillet::math_fillet_CS_tangent(k, leftSpiral(), segs), 0);
    auto owned = take<ZcGeLineSeg2d>(segs);
    ASSERT_GT(owned.size(), 0u);
    for (const auto& s : owned) {
        EXPECT_NEAR(s->startPoint().distanceTo(k.center()), 10, 1e-9);
        ZcGePoint2d c;
        TqGeSpiral sp = leftSpiral();
        // The segment's far end must lie on the spiral itself, not on its prolongation, for the
        // closest point to coincide with it.
        sp.math_getClosestPoint(s->endPoint(), c);
        EXPECT_NEAR(c.distanceTo(s->endPoint()), 0, 1e-8);
    }
}
