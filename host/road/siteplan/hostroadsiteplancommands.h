#pragma once
// The road commands of the site-plan module: a building, stairs and streets
// of the user's own, each from a file of its own. In a library that links the
// site-plan module, opened once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// BUILDING <building file> <plan.svg> <plan.png> [<view.svg> <view.png>]: a
// building whose wall axis runs through the file's vertices ("x y [bulge]"),
// with its walls, floors, blind area, roof and colours and its apertures
// ("APERTURE x y width [START|CENTER|END]", each at the wall point nearest
// x,y, its porch on the side of x,y), each with its risk marks, porch and
// face line on the lines after it. A bad line, too few vertices or an
// aperture the building refuses refuses the whole building: nothing is
// added. Model space is drawn in plan and, when asked, from the south-east
// above.
DOZUV_DEMO_ENTRY(dozuvRoadBuilding);

// STAIRS <stairs file> <plan.svg> <plan.png>: stairs from the file's start
// point, direction, width, tread and riser, going up or down, with their
// flights ("FLIGHT steps") and the landings before, between and after them
// ("LANDING length") in the order they are walked. A bad line or no flight
// refuses the stairs: nothing is added. Model space is drawn in plan.
DOZUV_DEMO_ENTRY(dozuvRoadStairs);

// STREETS <streets file> <plan.svg> <plan.png>: plan streets, each from its
// STREET line on: the band widths from the axis outward (WIDTHS, the same on
// both sides), the radius where it meets another street (RADIUS) and its
// vertices ("x y [corner radius]", a radius rounding the corner). The
// junctions are found among the streets of the drawing. A bad line or a
// corner the offset lines cannot turn refuses every street: nothing is
// added. Model space is drawn in plan.
DOZUV_DEMO_ENTRY(dozuvRoadStreets);

namespace dozuv {

inline constexpr DemoCommand kRoadSitePlanCommands[] = {
    {.name = L"BUILDING",
     .usage = L"BUILDING <building file> <plan.svg> <plan.png> [<view.svg> <view.png>] - a "
              L"building along the file's wall axis (x y [bulge], CLOSED) with its walls (WALL, "
              L"ELEVATION, FLOORS), blind area, roof, colours and apertures (APERTURE x y width "
              L"with RISK, PORCH and FACELINE); model space drawn in plan and, when asked, from "
              L"the south-east above",
     .minArgs = 3,
     .maxArgs = 5,
     .argsError = L"BUILDING takes a building file, the plan pictures (.svg .png) and, when "
                  L"wanted, the 3D pictures (.svg .png)",
     .entry = "dozuvRoadBuilding",
     .kinds = L"foooo",
     .writes = L".svg .png .svg .png",
     .flags = kDemoDrawing,
     .counted = L" aperture(s) in the building"},
    {.name = L"STAIRS",
     .usage = L"STAIRS <stairs file> <plan.svg> <plan.png> - stairs from the file's START x y "
              L"[z], DIRECTION, WIDTH, STEP tread riser, UP or DOWN, with FLIGHT and LANDING lines "
              L"in walking order; model space drawn in plan",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"STAIRS takes a stairs file and the plan pictures (.svg .png)",
     .entry = "dozuvRoadStairs",
     .kinds = L"foo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" step(s) in the stairs"},
    {.name = L"STREETS",
     .usage = L"STREETS <streets file> <plan.svg> <plan.png> - plan streets, each from a "
              L"STREET line with its WIDTHS (bands from the axis out), RADIUS at junctions and "
              L"vertices x y [corner radius]; the junctions found, model space drawn in plan",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"STREETS takes a streets file and the plan pictures (.svg .png)",
     .entry = "dozuvRoadStreets",
     .kinds = L"foo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" street(s)"},
};

inline constexpr DemoTable kRoadSitePlanTable{"libdozuvroadsiteplan.so", L"TqSitePlanObjects23.zrx",
                                              L"the site-plan module", false,
                                              kRoadSitePlanCommands};

}  // namespace dozuv
