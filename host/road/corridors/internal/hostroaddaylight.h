#pragma once
// A side slope from its insertion point (the hinge, at the edge of the
// road) outward to the ground: the surface's section under the sample line
// comes from its surface target, and the slope rises 1:cut where the ground
// lies above the hinge and falls 1:fill where it lies below, to the first
// place it meets the ground. Where it meets none before the section ends
// it stops at the section's end, and says so in its output "reached".
// Points: 1 the hinge, 2 where the slope ends; link 1 between them.
#include "tqcorridorobjects/tqcrsubassembly.h"

class ZcGePolyline2d;

namespace dozuv::road {

class HostRoadDaylight : public TqCrSubassembly {
public:
    HostRoadDaylight();
    void GetTargets(ZcArray<TqRsTarget*>& targets, const TqCrCalculatedState& state) const override;
    void GetInputParameters(ZcArray<TqCrParam>& params, bool flag) const override;
    void GetOutputParameters(const TqRsAppliedSubassembly* applied,
                             ZcArray<TqCrParam>& params) const override;
    bool hasDistanceToSurface() const override { return true; }
    // The height of the ground above the hinge (below it: negative).
    double distanceToSurface(const TqCrCalculatedState& state) const override;
    bool calculate(TqCrCalculatedState& state) override;
    CString className() const override;

    // Where a slope from `hinge` outward (direction +1 right, -1 left)
    // first meets the ground, the section's points (offset, height) in
    // increasing offset: up 1:cut when the ground lies above the hinge,
    // down 1:fill when below. False when the ground does not reach under
    // the hinge; `reached` false when the slope meets no ground before the
    // section's end (`end` is then that end).
    static bool slopeEnd(const ZcGePolyline2d& ground, const ZcGePoint2d& hinge, double direction,
                         double cut, double fill, ZcGePoint2d& end, bool& isCut, bool& reached);
};

}  // namespace dozuv::road
