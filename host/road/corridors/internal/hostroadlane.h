#pragma once
// A lane: from its insertion point (the crown, or the edge of the lane
// before it) it runs `width` across to its side, its edge `crossfall` lower
// for each metre of width (a crossfall below 0 raises it), and with a
// pavement `depth` above 0 it has a pavement shape of that depth under its
// top. Points: 1 the insertion point, 2 the edge, and with a depth 3 under
// the edge and 4 under the insertion point. Links: 1 the top (1 to 2), 2
// the pavement's bottom (4 to 3). The shape: 1, 2, 3, 4. Its offset
// target "edge", when the corridor gives it a line (an alignment, a
// polyline) that the section crosses on the lane's side, puts the edge
// there instead: the lane is as wide as that.
#include "tqcorridorobjects/tqcrsubassembly.h"

namespace dozuv::road {

class HostRoadLane : public TqCrSubassembly {
public:
    HostRoadLane();
    void GetTargets(ZcArray<TqRsTarget*>& targets, const TqCrCalculatedState& state) const override;
    void GetInputParameters(ZcArray<TqCrParam>& params, bool flag) const override;
    bool calculate(TqCrCalculatedState& state) override;
    CString className() const override;
};

}  // namespace dozuv::road
