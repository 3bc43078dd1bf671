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

// A boundary numbered 5 with its elevation texts, a fault line of type 3
// with its upper elevations and a plain breakline added to the drawing, and
// drawn into four pictures: SVG and PNG in plan (the fault's side line),
// then SVG and PNG in a view from the south-east above (its walls). The
// fault's steps and walls go to the report. The number of lines added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvSurfaceLinesDemo);

// A first-generation grading filled 8 m wide from a crest with an arc,
// calculated by a grading mathematics of the demonstration's own that is
// installed for that calculation only, and three grade markers of the arrow
// types 0, 1 and 2 added to the drawing. What was calculated and the
// markers' texts go to the report. The number of entities added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvFirstGradingDemo);

namespace dozuv {

inline constexpr DemoCommand kSurfaceDemoCommands[] = {
    drawingDemo(L"GRADING",
                L"GRADING - gradings of the surface module calculated from curves: a pad to an "
                L"elevation with rounded corners, a road edge cut to a distance and a bank filled "
                L"to a contour; their daylight lines and hatching listed, their elevations "
                L"labelled to the drawing's precision, set to 2 decimals",
                "dozuvGradingDemo"),
    {.name = L"SURFACELINES",
     .usage = L"SURFACELINES <plan.svg> <plan.png> <view.svg> <view.png> - a numbered surface "
              L"boundary, a fault line and a breakline with their elevations, drawn in plan and "
              L"in a view from the south-east above",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"SURFACELINES takes two plan pictures and two view pictures (SVG, PNG)",
     .entry = "dozuvSurfaceLinesDemo",
     .kinds = L"oooo",
     .writes = L".svg .png .svg .png",
     .flags = kDemoDrawing,
     .counted = L" line(s) added"},
    drawingDemo(L"FIRSTGRADING",
                L"FIRSTGRADING - a first-generation grading calculated by the demonstration's own "
                L"grading mathematics, and grade markers of the three arrow types",
                "dozuvFirstGradingDemo"),
};

inline constexpr DemoTable kSurfaceDemoTable{"libdozuvsurfacedemo.so", L"TqSurfaceObjects23.zrx",
                                             L"the surface module", false, kSurfaceDemoCommands};

}  // namespace dozuv
