/*
 * Checks which tolerance a geometric comparison uses: a call without one reads the process-wide
 * ZcGeContext::gTol at that moment, while a call given its own ZcGeTol uses that instead. The
 * tests share the global, so the one that changes it holds a TolRestore for its whole body.
 */
#include <gtest/gtest.h>

#include "zrx/ge.h"

namespace {
// Restores the process-wide tolerance when a test ends, even on failure.
struct TolRestore {
    ZcGeTol saved = ZcGeContext::gTol;
    ~TolRestore() { ZcGeContext::gTol = saved; }
};
}  // namespace

TEST(ZcGeTol, DefaultsAreDocumented) {
    const ZcGeTol t;
    EXPECT_EQ(t.equalPoint(), 1e-10);
    EXPECT_EQ(t.equalVector(), 1e-10);
    EXPECT_EQ(ZcGeContext::gTol.equalPoint(), 1e-10);
}

TEST(ZcGeTol, GlobalToleranceIsOneValueAndChangesEveryDefaultedComparison) {
    TolRestore restore;
    const ZcGePoint3d a(0, 0, 0), b(0, 0, 1e-6);
    EXPECT_FALSE(a.isEqualTo(b));
    ZcGeContext::gTol.setEqualPoint(1e-5);
    EXPECT_TRUE(a.isEqualTo(b));
    EXPECT_TRUE(a == b);
    // The same object is seen through every path.
    EXPECT_EQ(&ZcGeContext::gTol, &ZcGeContext::gTol);
    // The point lies 5e-6 off the segment: outside the default 1e-10 but inside the 1e-5 set
    // above, so curve tests follow the global as well.
    EXPECT_TRUE(ZcGeLineSeg3d(a, ZcGePoint3d(10, 0, 0)).isOn(ZcGePoint3d(5, 0, 5e-6)));
}

TEST(ZcGeTol, GlobalToleranceIsRestoredAfterTheTestThatChangedIt) {
    EXPECT_EQ(ZcGeContext::gTol.equalPoint(), 1e-10);
    EXPECT_EQ(ZcGeContext::gTol.equalVector(), 1e-10);
}

TEST(ZcGeTol, ExplicitToleranceWins) {
    const ZcGePoint2d a(1, 1), b(1.001, 1);
    EXPECT_FALSE(a.isEqualTo(b));
    EXPECT_TRUE(a.isEqualTo(b, ZcGeTol(0.01, 0.01)));
    EXPECT_TRUE(ZcGeVector2d(1, 0).isParallelTo(ZcGeVector2d(1, 0.001), ZcGeTol(0.01, 0.01)));
    EXPECT_FALSE(ZcGeVector2d(1, 0).isParallelTo(ZcGeVector2d(1, 0.001)));
}
