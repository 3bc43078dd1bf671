#pragma once
// The road commands of the site-plan module: a fence of the user's own. In a
// library that links the site-plan module, opened once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// FENCE <fence file> <plan.svg> <plan.png> <view.svg> <view.png>: a 3D fence
// through the file's vertices ("x y [z [bulge]]", the bulge of the segment
// that starts there), with its gates ("GATE x y width", each at the point of
// the fence closest to x,y), height ("HEIGHT h") and closure ("CLOSED"). A
// bad line, fewer than two vertices, or a gate the fence refuses (too close
// to a vertex or to another gate, or no room on its segment) refuses the
// whole fence: nothing is added. The fence is added to model space and the
// drawing's model space is drawn in plan and from the south-east above.
DOZUV_DEMO_ENTRY(dozuvRoadFence);

namespace dozuv {

inline constexpr DemoCommand kRoadFenceCommands[] = {
    {.name = L"FENCE",
     .usage = L"FENCE <fence file> <plan.svg> <plan.png> <view.svg> <view.png> - a 3D fence "
              L"through the file's vertices (x y [z [bulge]]) with its gates (GATE x y width), "
              L"height (HEIGHT h) and closure (CLOSED); model space drawn in plan and from the "
              L"south-east above",
     .minArgs = 5,
     .maxArgs = 5,
     .argsError = L"FENCE takes a fence file and the plan and 3D pictures (.svg .png .svg .png)",
     .entry = "dozuvRoadFence",
     .kinds = L"foooo",
     .writes = L".svg .png .svg .png",
     .flags = kDemoDrawing,
     .counted = L" gate(s) in the fence"},
};

inline constexpr DemoTable kRoadFenceTable{"libdozuvroadfences.so", L"TqSitePlanObjects23.zrx",
                                           L"the site-plan module", false, kRoadFenceCommands};

}  // namespace dozuv
