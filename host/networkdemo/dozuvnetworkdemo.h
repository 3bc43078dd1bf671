#pragma once
// The host's demonstrations of the networks module, in a library that links
// the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// A sewer with two wells, its name written along it, a break and a casing
// of each of the four plan types, then its vertex grips dragged as a user
// drags them: one vertex aside with the slope kept, a casing's end and a
// break's end along the network. The number of networks added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvNetworksDemo);

namespace dozuv {

inline constexpr DemoCommand kNetworkDemoCommands[] = {
    drawingDemo(L"NETWORKS",
                L"NETWORKS - a sewer with wells, a break and casings of the four plan types, its "
                L"grips listed and dragged",
                "dozuvNetworksDemo"),
};

inline constexpr DemoTable kNetworkDemoTable{"libdozuvnetworkdemo.so", L"TqNetworkObjects23.zrx",
                                             L"the networks module", false, kNetworkDemoCommands};

}  // namespace dozuv
