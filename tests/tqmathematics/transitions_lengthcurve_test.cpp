// The multi-solution chain member against a scripted routine: the record
// layout it reads, the end-radius magnitude and the lists growing in step.
// The stand-in takes TQ_JCL_A83's place in the module's routine table for
// this file's tests; unscripted it forwards to the library's own routine.
#include <gtest/gtest.h>

#include <vector>

#include "math_testing.h"
#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "zrx/ge.h"
#include "zrx/ge/zcgecircarc2d.h"

namespace {
struct LengthCurveScript {
    bool active = false;
    std::vector<std::vector<double>> records;  // 15 doubles each
    double seenD1 = 0, seenD2 = 0;
};
LengthCurveScript& lengthCurveScript() {
    static LengthCurveScript s;
    return s;
}
}  // namespace

namespace {
namespace standin {
int TQ_JCL_A83(double* o1x, double* o1y, double* r1, double* o2x, double* o2y, double* r2,
               double* d1, double* d2, double* records, int* count, int* capacity) {
    LengthCurveScript& s = lengthCurveScript();
    if (!s.active) {
        using Fn = decltype(&TQ_JCL_A83);
        auto real = mathtest::realRoutine<Fn>("TQ_JCL_A83");
        return real ? real(o1x, o1y, r1, o2x, o2y, r2, d1, d2, records, count, capacity) : 99;
    }
    s.seenD1 = *d1;
    s.seenD2 = *d2;
    int n = 0;
    for (const auto& r : s.records) {
        if (n >= *capacity) break;
        for (int k = 0; k < 15; ++k) records[15 * n + k] = r[static_cast<size_t>(k)];
        ++n;
    }
    *count = n;
    return 0;
}
}  // namespace standin
}  // namespace

[[maybe_unused]] static const bool kStandIns = mathtest::useStandIns(
    __FILE__, {mathtest::standIn(&TqNativeRoutines::TQ_JCL_A83, &standin::TQ_JCL_A83)});

namespace {

struct LengthCurve : ::testing::Test {
    void TearDown() override { lengthCurveScript() = {}; }
    static void clear(ZcArray<void*>& spirals, ZcArray<void*>& arcs) {
        for (int i = 0; i < spirals.length(); ++i) delete static_cast<TqGeSpiral*>(spirals[i]);
        for (int i = 0; i < arcs.length(); ++i) delete static_cast<ZcGeCircArc2d*>(arcs[i]);
        spirals.setLogicalLength(0);
        arcs.setLogicalLength(0);
    }
};

TEST_F(LengthCurve, EndRadiusMinus250GivesASpiralOf250WithNoOffset) {
    LengthCurveScript& s = lengthCurveScript();
    s.active = true;
    // start radius, end radius, length, base x, y, direction x, y, arc start x, y,
    // arc end x, y, two free entries, R, L
    s.records.push_back(
        {1e20, -250.0, 60.0, 10.0, 20.0, 1.0, 0.0, 70.0, 20.0, 80.0, 25.0, 0, 0, 0.0, 11.0});
    s.records.push_back(
        {1e20, 300.0, 40.0, 5.0, 6.0, 0.0, 1.0, 5.0, 46.0, 0.0, 50.0, 0, 0, 0.0, 7.0});
    ZcGeCircArc2d c1(ZcGePoint2d(0, 0), 100.0), c2(ZcGePoint2d(500, 0), 150.0);
    ZcArray<void*> spirals, arcs;
    spirals.append(nullptr);  // an element already there stays first
    arcs.append(nullptr);
    EXPECT_EQ(TqGeFillet::math_fillet_CC_clothoid_length_curve(c1, c2, 12.5, 7.25, spirals, arcs),
              0);
    EXPECT_DOUBLE_EQ(s.seenD1, 12.5);
    EXPECT_DOUBLE_EQ(s.seenD2, 7.25);
    ASSERT_EQ(spirals.length(), 3);
    ASSERT_EQ(arcs.length(), 3);
    EXPECT_EQ(spirals[0], nullptr);
    auto* first = static_cast<TqGeSpiral*>(spirals[1]);
    EXPECT_DOUBLE_EQ(first->endRadius(), 250.0);
    EXPECT_DOUBLE_EQ(first->offset(), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<TqGeSpiral*>(spirals[2])->endRadius(), 300.0);
    spirals[0] = nullptr;
    clear(spirals, arcs);
}

TEST_F(LengthCurve, NoSolutionLeavesBothListsAsTheyWere) {
    lengthCurveScript().active = true;
    ZcGeCircArc2d c1(ZcGePoint2d(0, 0), 100.0), c2(ZcGePoint2d(500, 0), 150.0);
    ZcArray<void*> spirals, arcs;
    EXPECT_EQ(TqGeFillet::math_fillet_CC_clothoid_length_curve(c1, c2, 1.0, 2.0, spirals, arcs), 0);
    EXPECT_EQ(spirals.length(), 0);
    EXPECT_EQ(arcs.length(), 0);
}

}  // namespace
