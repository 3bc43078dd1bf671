// The peer of routines_table_test.cpp: it scripts the same routine with its
// own stand-in, which the module calls during this file's tests only.
#include <gtest/gtest.h>

#include "math_testing.h"
#include "tqmathematics/tqmtredirect.h"

namespace routinestable {
int firstFileCalls();
int peerFileCalls();
}  // namespace routinestable

namespace {

int g_peerCalls = 0;
constexpr double kPeerAnswer = 44.0;

}  // namespace

namespace routinestable {
int peerFileCalls() {
    return g_peerCalls;
}
}  // namespace routinestable

namespace {
namespace peerstandin {
double TQ_FM_GRRD(double*) {
    ++g_peerCalls;
    return kPeerAnswer;
}
}  // namespace peerstandin
}  // namespace

[[maybe_unused]] static const bool kPeerStandIns = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_FM_GRRD, &peerstandin::TQ_FM_GRRD)});

TEST(RoutinesTablePeer, ModuleCallsThisFilesScriptedEntry) {
    EXPECT_EQ(tqNativeRoutines().TQ_FM_GRRD, &peerstandin::TQ_FM_GRRD);
    const int before = g_peerCalls, firstBefore = routinestable::firstFileCalls();
    double deg = 180;
    EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), kPeerAnswer);
    EXPECT_EQ(TqMtRedirect::FM_GRRD(&deg), kPeerAnswer);
    EXPECT_EQ(g_peerCalls, before + 2);
    EXPECT_EQ(routinestable::firstFileCalls(), firstBefore) << "the first file's script stays out";
}
