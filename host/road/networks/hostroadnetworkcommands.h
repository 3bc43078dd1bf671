#pragma once
// The road commands of the networks module: a network of the user's wells.
// In a library that links the networks module, opened once the module is
// loaded.
#include "host/demokit/dozuvdemotable.h"

// NETWORKPOINTS <kind> <name> <wells file> [<plan.svg> <plan.png>]: a
// network of the kind (SEWER, STORM, WATER, HEAT or GAS, or the type name
// each stands for) named <name>, with a well at each line of the file (x y
// ground-elevation invert-elevation [well name]) and a pipe span between
// consecutive wells, its invert falling from the one well's to the next's.
// A bad line, fewer than two wells or a name the drawing's networks already
// bear refuse the whole network: nothing is added. Each span's length,
// slope and depths go to the report; the number of wells. Each well bears
// its name (its number where the file gives none) as the networks module
// writes it, beside the well and clear of the pipe. When asked, the network
// is drawn in its plan (what of model space lies around it, not the sheets
// beside the plan, the surfaces pale behind the heavy pipe), wide enough
// for the texts to read.
DOZUV_DEMO_ENTRY(dozuvRoadNetworkPoints);

namespace dozuv {

inline constexpr DemoCommand kRoadNetworkCommands[] = {
    {.name = L"NETWORKPOINTS",
     .usage = L"NETWORKPOINTS <kind> <name> <wells file> [<plan.svg> <plan.png>] - a network "
              L"of the kind (SEWER \"Бытовая канализация\", STORM \"Дождевая канализация\", "
              L"WATER \"Водопровод\", HEAT \"Теплосеть\", GAS \"Газопровод\") with a well at "
              L"each line of the file (x y ground-elevation invert-elevation [well name]) and a "
              L"pipe span between consecutive ones; each span's length, slope and depths; when "
              L"asked, the network drawn in its plan, wide enough for the texts to read",
     .minArgs = 3,
     .maxArgs = 5,
     .argsError = L"NETWORKPOINTS takes a kind (SEWER, STORM, WATER, HEAT or GAS), the "
                  L"network's name, a wells file and, when wanted, the plan pictures (.svg .png)",
     .entry = "dozuvRoadNetworkPoints",
     .kinds = L"tNfoo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" well(s) in the network"},
};

inline constexpr DemoTable kRoadNetworkTable{"libdozuvroadnetworks.so", L"TqNetworkObjects23.zrx",
                                             L"the networks module", false, kRoadNetworkCommands};

}  // namespace dozuv
