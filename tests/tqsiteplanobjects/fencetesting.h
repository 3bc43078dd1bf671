/*
 * Builds fences for the tests and opens up what a fence keeps to itself. The access struct either
 * passes a call straight on or works out the same answer with plain loops over gates and vertices,
 * so that a test can hold one against the other. setGates fills the gate arrays without going
 * through addGate, which allows layouts that addGate might refuse.
 */
#pragma once
// Shared pieces of the fence tests: fences built from vertices, and access
// to the gate arrays and the fence's protected checks.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "cvtesting.h"
#include "tqsiteplanobjects/tqdb3dfence.h"

struct TqDb3dFenceTestAccess {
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
    // Parameters and widths belong together by index, so both lists need the same length: the
    // loops below count the parameters and read a width for each. gatesChanged comes last, once
    // both arrays are complete.
    static void setGates(TqDb3dFence& fence, const std::vector<double>& params,
                         const std::vector<double>& widths) {
        fence.m_gateParams.removeAll();
        fence.m_gateWidths.removeAll();
        for (double p : params) fence.m_gateParams.append(p);
        for (double w : widths) fence.m_gateWidths.append(w);
        fence.gatesChanged();
    }
    static int hitGate(const TqDb3dFence& fence, const ZcGePoint3d& p) { return fence.hitGate(p); }
    // The answers of addGate's checks and of the hit test walked the long
    // way: every gate, then every vertex.
    static bool clearEveryWay(const TqDb3dFence& fence, const ZcGePoint3d& p, double width) {
        const double s = fence.linetypeScale(), post = fence.m_lenthSquare;
        // Measured in plan, without z. A distance equal to the reach counts as too near, and the
        // negated comparison makes a distance that is not a number count as far.
        auto far = [&](const ZcGePoint3d& q, double reach) {
            return !(std::hypot(p.x - q.x, p.y - q.y) <= reach);
        };
        // With a gate of width 4, a new one of width 2, scale 1 and post 0.5, the reach is 2 + 1 +
        // 1 = 4: a point 4 away is refused, one 4.1 away passes.
        for (int i = 0; i < fence.m_gateParams.length(); ++i)
            if (!far(fence.coordinate(i),
                     fence.m_gateWidths[i] / 2.0 + width / 2.0 + s * 2.0 * post))
                return false;
        const ZcDbPolyline* plan = fence.planPolyline();
        for (unsigned v = 0; v < plan->numVerts(); ++v) {
            ZcGePoint3d vertex;
            plan->getPointAt(v, vertex);
            // One post here, not two, and no gate width but the new one's: with the same numbers
            // 0.5 + 1 = 1.5.
            if (!far(vertex, s * post + width / 2.0)) return false;
        }
        return true;
    }
    // Where zones overlap the lowest index wins; -1 means no gate. Unlike in clearEveryWay, the
    // post is not multiplied by the linetype scale.
    static int firstHitEveryWay(const TqDb3dFence& fence, const ZcGePoint3d& p) {
        for (int i = 0; i < fence.m_gateParams.length(); ++i)
            if (std::hypot(p.x - fence.coordinate(i).x, p.y - fence.coordinate(i).y) <=
                fence.m_gateWidths[i] / 2.0 + fence.m_lenthSquare)
                return i;
        return -1;
    }
    // The layout check walked the long way: the room on every segment, then
    // every gate against every other gate and every vertex, then every
    // vertex against every gate's zone.
    static int everyPairHolds(const TqDb3dFence& fence) {
        const ZcDbPolyline* plan = fence.polyline();
        const int segments = fence.segmentCount();
        std::vector<double> need(static_cast<std::size_t>(std::max(segments, 0)), 0.0);
        for (int i = 0; i < fence.m_gateParams.length(); ++i) {
            // The whole part of a parameter is its segment: 2.7 lies on segment 2. A parameter
            // outside the segments adds to no segment's need.
            const int segment = static_cast<int>(fence.m_gateParams[i]);
            if (segment < 0 || segment >= segments) continue;
            // Needs add up per segment. Gates of 3 and 2 with a post of 0.25 take 3.7 and 2.7, so
            // their segment must be at least 6.4 long.
            need[static_cast<std::size_t>(segment)] +=
                fence.m_gateWidths[i] + 2.0 * fence.m_lenthSquare + 0.2;
        }
        for (int k = 0; k < segments; ++k) {
            if (need[static_cast<std::size_t>(k)] == 0.0) continue;
            double from = 0.0, to = 0.0;
            plan->getDistAtParam(k, from);
            plan->getDistAtParam(k + 1.0, to);
            // The length is the difference of distances along the plan, so an arc counts with its
            // arc length. An exact fit still passes.
            if (need[static_cast<std::size_t>(k)] > to - from) return 0;
        }
        for (int i = 0; i < fence.m_gateParams.length(); ++i)
            if (!fence.TestInsertGate(fence.coordinate(i), i)) return 0;
        for (unsigned v = 0; v < plan->numVerts(); ++v) {
            ZcGePoint3d vertex;
            plan->getPointAt(v, vertex);
            if (!fence.IsDrawLittle(vertex)) return 0;
        }
        return 1;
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
            // Missing bulges count as straight: three points with the single bulge 0.5 get 0.5, 0
            // and 0.
            const double bulge = b != bulges.end() ? *b++ : 0.0;
            EXPECT_EQ(fence->addVertexAt(i++, p, bulge), Zcad::eOk);
        }
        fence->setClosed(closed);
        return fence;
    }
    static int add(TqDb3dFence& fence, const P3& at, double width) {
        // Starts at -1, so an addGate that returns 0 or 1 without writing the argument is noticed.
        int accepted = -1;
        const int added = fence.addGate(at, width, accepted);
        EXPECT_EQ(added, accepted) << "an addition reports the same in both";
        return added;
    }
};

}  // namespace cvtest
