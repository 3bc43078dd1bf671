// The module calls the numeric library through its table of routines: a test
// file's stand-in for a routine is what the module calls during that file's
// tests, a ScopedRoutine puts the previous entry back when it ends, and the
// peer file (routines_table_peer_test.cpp) scripts the same routine without
// either file seeing the other's script.
#include <gtest/gtest.h>

#include <cmath>

#include "math_testing.h"
#include "tqmathematics/tqmtredirect.h"

namespace routinestable {
int firstFileCalls();
int peerFileCalls();
}  // namespace routinestable

namespace {

int g_calls = 0;
constexpr double kFirstAnswer = 11.0;

double answer22(double*) {
    return 22.0;
}
double answer33(double*) {
    return 33.0;
}

}  // namespace

namespace routinestable {
int firstFileCalls() {
    return g_calls;
}
}  // namespace routinestable

namespace {
namespace standin {
double TQ_FM_GRRD(double*) {
    ++g_calls;
    return kFirstAnswer;
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandInsRoutinesTable = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_FM_GRRD, &standin::TQ_FM_GRRD)});

TEST(RoutinesTable, ModuleCallsThisFilesScriptedEntry) {
    EXPECT_EQ(tqNativeRoutines().TQ_FM_GRRD, &standin::TQ_FM_GRRD);
    const int before = g_calls, peerBefore = routinestable::peerFileCalls();
    double deg = 180;
    EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), kFirstAnswer);
    EXPECT_EQ(g_calls, before + 1);
    EXPECT_EQ(routinestable::peerFileCalls(), peerBefore) << "the peer file's script stays out";
}

TEST(RoutinesTable, ScopedRoutinesNestAndPutThePreviousEntryBack) {
    double deg = 180;
    {
        mathtest::ScopedRoutine outer(&TqNativeRoutines::TQ_FM_GRRD, &answer22);
        EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), 22.0);
        {
            mathtest::ScopedRoutine inner(&TqNativeRoutines::TQ_FM_GRRD, &answer33);
            EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), 33.0);
        }
        EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), 22.0);
    }
    EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), kFirstAnswer);
    EXPECT_EQ(tqNativeRoutines().TQ_FM_GRRD, &standin::TQ_FM_GRRD);
}

TEST(RoutinesTable, RealRoutineIsTheLibrarysOwnNotTheTable) {
    using Fn = decltype(&::TQ_FM_GRRD);
    const Fn real = mathtest::realRoutine<Fn>("TQ_FM_GRRD");
    EXPECT_EQ(real, &::TQ_FM_GRRD);
    EXPECT_NE(real, tqNativeRoutines().TQ_FM_GRRD);
    double deg = 180;
    EXPECT_NEAR(real(&deg), M_PI, 1e-12);
    EXPECT_THROW(mathtest::realRoutine<Fn>("TQ_NO_SUCH_ROUTINE"), std::logic_error);
}

TEST(RoutinesTable, ADefaultTableHoldsTheLibrarysRoutines) {
    const TqNativeRoutines fresh;
    EXPECT_EQ(fresh.TQ_FM_GRRD, &::TQ_FM_GRRD);
    EXPECT_EQ(fresh.TQ_FM_RDGR, &::TQ_FM_RDGR);
    // Nobody scripts TQ_FM_RDGR: the module's entry is the library's routine.
    EXPECT_EQ(tqNativeRoutines().TQ_FM_RDGR, &::TQ_FM_RDGR);
    double rad = M_PI;
    EXPECT_NEAR(TqMtRedirect::FM_RDGR(&rad), 180.0, 1e-9);
}
