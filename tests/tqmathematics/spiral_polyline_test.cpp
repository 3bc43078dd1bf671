// Conversion of TqGeSpiral to a host polyline of arc segments.
#include <cmath>
#include <memory>

#include "spiral_testing.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using namespace spiraltest;

TEST(SpiralPolyline, ArcSegmentsFollowTheSpiral) {
    for (double off : {0.0, 2.0}) {
        const TqGeSpiral s = transition(off);
        std::unique_ptr<ZcDbPolyline> pl(s.getDbPolyline(10));
        ASSERT_TRUE(pl);
        ASSERT_EQ(pl->numVerts(), 11u);
        for (unsigned int i = 0; i < 11; ++i) {
            ZcGePoint2d p;
            ASSERT_EQ(pl->getPointAt(i, p), Zcad::eOk);
            expectNear(p, s.evalPoint(i / 10.0), 1e-8);
            double bulge = 1;
            ASSERT_EQ(pl->getBulgeAt(i, bulge), Zcad::eOk);
            double w0 = 0, w1 = 0;
            ASSERT_EQ(pl->getWidthsAt(i, w0, w1), Zcad::eOk);
            EXPECT_EQ(w0, -1.0);
            if (i == 10) {
                EXPECT_EQ(bulge, 0.0);
                continue;
            }
            EXPECT_LT(bulge, 0.0);  // a right turn: clockwise arcs
            // The arc's middle lies on the spiral to within the arc's
            // approximation of a piece of 12 (far below a millimetre).
            ZcGeCircArc2d arc;
            ASSERT_EQ(pl->getArcSegAt(i, arc), Zcad::eOk);
            const ZcGePoint2d mid = arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
            EXPECT_LT(s.distanceTo(mid), 1e-5);
        }
    }
}

TEST(SpiralPolyline, NoCountOrNoSpiralGivesAnEmptyPolyline) {
    const TqGeSpiral s = transition();
    for (int n : {0, -3}) {
        std::unique_ptr<ZcDbPolyline> pl(s.getDbPolyline(n));
        ASSERT_TRUE(pl);
        EXPECT_EQ(pl->numVerts(), 0u);
    }
    const TqGeSpiral bad(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 0.0, 5.0, 10.0, 1.0);
    std::unique_ptr<ZcDbPolyline> pl(bad.getDbPolyline(5));
    EXPECT_EQ(pl->numVerts(), 0u);
    // A left turn gives counter-clockwise arcs.
    const TqGeSpiral left(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), -kInf, 100.0, 50.0, 0.0);
    std::unique_ptr<ZcDbPolyline> lp(left.getDbPolyline(4));
    ASSERT_EQ(lp->numVerts(), 5u);
    double bulge = 0;
    lp->getBulgeAt(2, bulge);
    EXPECT_GT(bulge, 0.0);
}

}  // namespace
