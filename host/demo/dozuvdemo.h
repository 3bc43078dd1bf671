#pragma once
// The host's demonstration geometry: the mathematics module's public services
// run on real input, their results put into the current drawing layer by
// layer, and only when everything was built. The library links the module.
#include "host/demokit/dozuvdemotable.h"

DOZUV_DEMO_ENTRY(dozuvSurfaceDemo);
DOZUV_DEMO_ENTRY(dozuvBiclothoidDemo);
DOZUV_DEMO_ENTRY(dozuvFilletDemo);

namespace dozuv {

inline constexpr DemoCommand kDemoCommands[] = {
    {.name = L"SURFACE",
     .usage = L"SURFACE <points file> <step> [<major step>] - triangulate a points file, draw it "
              L"with its contours",
     .minArgs = 2,
     .maxArgs = 3,
     .argsError = L"SURFACE takes a points file, a contour step and an optional major step",
     .entry = "dozuvSurfaceDemo",
     .kinds = L"fnn",
     .flags = kDemoDrawing},
    {.name = L"BICLOTHOID",
     .usage = L"BICLOTHOID x1,y1 xv,yv x3,y3 <radius> - two clothoids between the tangents, "
              L"meeting at the radius",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"BICLOTHOID takes three points x,y (start, corner, end) and a radius",
     .entry = "dozuvBiclothoidDemo",
     .kinds = L"pppn",
     .flags = kDemoDrawing},
    {.name = L"FILLET",
     .usage = L"FILLET x1,y1 xv,yv x3,y3 <length1> <radius> <length2> - clothoid, arc and "
              L"clothoid at the corner",
     .minArgs = 6,
     .maxArgs = 6,
     .argsError = L"FILLET takes three points x,y (start, corner, end), a clothoid length, a "
                  L"radius and a clothoid length",
     .entry = "dozuvFilletDemo",
     .kinds = L"pppnnn",
     .flags = kDemoDrawing},
};

inline constexpr DemoTable kDemoTable{"libdozuvdemo.so", L"TqMathematics23.zrx",
                                      L"the mathematics module", false, kDemoCommands};

}  // namespace dozuv
