#pragma once
// The host's demonstrations of the surface module, in a library that links
// the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// Three gradings calculated from curves of the drawing and added to it: a
// closed pad at 100 graded down to the absolute elevation 97 with rounded
// outer corners, a road edge at 50 cut 6 wide, and a bank at 20 filled out
// on its left to a contour at 15. Each grading's target, its daylight lines
// and hatching strokes go to the report. The number of entities added (the
// curves and the gradings); -1 on failure.
DOZUV_DEMO_ENTRY(dozuvGradingDemo);

namespace dozuv {

inline constexpr DemoCommand kSurfaceDemoCommands[] = {
    drawingDemo(L"GRADING",
                L"GRADING - gradings of the surface module calculated from curves: a pad to an "
                L"elevation with rounded corners, a road edge cut to a distance and a bank filled "
                L"to a contour; their daylight lines and hatching listed",
                "dozuvGradingDemo"),
};

inline constexpr DemoTable kSurfaceDemoTable{"libdozuvsurfacedemo.so", L"TqSurfaceObjects23.zrx",
                                             L"the surface module", false, kSurfaceDemoCommands};

}  // namespace dozuv
