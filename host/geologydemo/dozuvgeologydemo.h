#pragma once
// The host's demonstrations of the geology module, in a library that links
// the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// A geological section view of stations 0 to 200 and elevations 90 to 110
// (its window grey, a grid line every 50 m of station and 5 m of elevation)
// holding two label records of an older drawing at stations 40 and 150,
// which the module turns into label entities as it does when a drawing is
// loaded; each label's place, found through the module's placement
// converter, is circled in red with its station and elevation beside it.
// Below the view a soil class's main hatch (green, LINES45) and inclusion
// hatch (brown, solid). The labels, their places and the geological index
// composed as multiline text go to the report. The number of entities
// added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvGeologyViewDemo);

namespace dozuv {

inline constexpr DemoCommand kGeologyDemoCommands[] = {
    drawingDemo(L"GEOLOGYVIEW",
                L"GEOLOGYVIEW - a geological section view whose older label records the "
                L"geology module turns into labels placed by station and elevation, and a "
                L"soil class's two hatches",
                "dozuvGeologyViewDemo"),
};

inline constexpr DemoTable kGeologyDemoTable{"libdozuvgeologydemo.so", L"TqGeologyObjects23.zrx",
                                             L"the geology module", false, kGeologyDemoCommands};

}  // namespace dozuv
