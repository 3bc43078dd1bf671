#pragma once
// Shared pieces of the fence tests: fences built from vertices, and access
// to the gate arrays and the fence's protected checks.
#include <initializer_list>
#include <memory>

#include "cvtesting.h"
#include "tqsiteplanobjects/tqdb3dfence.h"

struct TqDb3dFenceTestAccess {
    static void setGates(TqDb3dFence& fence, std::initializer_list<double> params,
                         std::initializer_list<double> widths) {
        fence.m_gateParams.removeAll();
        fence.m_gateWidths.removeAll();
        for (double p : params) fence.m_gateParams.append(p);
        for (double w : widths) fence.m_gateWidths.append(w);
    }
    static int testInsertGate(const TqDb3dFence& fence, const ZcGePoint3d& p, int index) {
        return fence.TestInsertGate(p, index);
    }
    static int isDrawLittle(const TqDb3dFence& fence, const ZcGePoint3d& p) {
        return fence.IsDrawLittle(p);
    }
    static ZcGePoint3dArray setLineSegments(const TqDb3dFence& fence,
                                            const ZcGePoint3dArray& centres,
                                            const ZcGePoint3d& start, const ZcGePoint3d& end,
                                            const ZcGeDoubleArray& widths) {
        return fence.SetLineSegments(centres, start, end, widths);
    }
    static ZcGePoint3dArray setArcSeg(const TqDb3dFence& fence, const ZcGePoint3dArray& centres,
                                      const ZcGeCircArc3d& arc, const ZcGeDoubleArray& widths) {
        return fence.SetArcSeg(centres, arc, widths);
    }
    static ZcArray<ZcGePoint3d> pointsFromParams(const TqDb3dFence& fence, int mode) {
        return fence.GetPointFromParam(mode);
    }
};

namespace cvtest {

using P3 = ZcGePoint3d;

struct FenceTest : LoadedSitePlan {
    // A fence through the vertices (x, y, z) with the bulges.
    static std::unique_ptr<TqDb3dFence> make(std::initializer_list<P3> points,
                                             std::initializer_list<double> bulges = {},
                                             bool closed = false) {
        auto fence = std::make_unique<TqDb3dFence>();
        int i = 0;
        auto b = bulges.begin();
        for (const P3& p : points) {
            const double bulge = b != bulges.end() ? *b++ : 0.0;
            EXPECT_EQ(fence->addVertexAt(i++, p, bulge), Zcad::eOk);
        }
        fence->setClosed(closed);
        return fence;
    }
    static int add(TqDb3dFence& fence, const P3& at, double width) {
        int accepted = -1;
        const int added = fence.addGate(at, width, accepted);
        EXPECT_EQ(added, accepted) << "an addition reports the same in both";
        return added;
    }
};

}  // namespace cvtest
