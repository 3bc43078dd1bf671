#pragma once
// The road commands of the networks module: a network of the user's wells.
// In a library that links the networks module, opened once the module is
// loaded.
#include "host/demokit/dozuvdemotable.h"

// NETWORKPOINTS <kind> <name> <wells file>: a network of the kind (SEWER,
// STORM, WATER, HEAT or GAS, or the type name each stands for) named
// <name>, with a well at each line of the file (x y ground-elevation
// invert-elevation [well name]) and a pipe span between consecutive wells,
// its invert falling from the one well's to the next's. A bad line, fewer
// than two wells or a name the drawing's networks already bear refuse the
// whole network: nothing is added. Each span's length, slope and depths go
// to the report; the number of wells.
DOZUV_DEMO_ENTRY(dozuvRoadNetworkPoints);

namespace dozuv {

inline constexpr DemoCommand kRoadNetworkCommands[] = {
    {.name = L"NETWORKPOINTS",
     .usage = L"NETWORKPOINTS <kind> <name> <wells file> - a network of the kind (SEWER "
              L"\"Бытовая канализация\", STORM \"Дождевая канализация\", WATER \"Водопровод\", "
              L"HEAT \"Теплосеть\", GAS \"Газопровод\") with a well at each line of the file "
              L"(x y ground-elevation invert-elevation [well name]) and a pipe span between "
              L"consecutive ones; each span's length, slope and depths",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"NETWORKPOINTS takes a kind (SEWER, STORM, WATER, HEAT or GAS), the "
                  L"network's name and a wells file",
     .entry = "dozuvRoadNetworkPoints",
     .kinds = L"ttf",
     .flags = kDemoDrawing,
     .counted = L" well(s) in the network"},
};

inline constexpr DemoTable kRoadNetworkTable{"libdozuvroadnetworks.so", L"TqNetworkObjects23.zrx",
                                             L"the networks module", false, kRoadNetworkCommands};

}  // namespace dozuv
