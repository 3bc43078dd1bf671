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
// A water main of pipes with wells, node schemes and a drop, and a cable
// run in channels, drawn in plan and in a view from the south-east above;
// the water main's 3D model listed. The number of networks added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvNetworkChannelsDemo);
// A storm sewer with a chamber, storm collectors of each type and a water
// inlet, and a water main with a fire hydrant, a hydraulic lock and a
// construction node, drawn in plan and in a view from the south-east
// above. The number of networks added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvNetworkNodesDemo);
// A street lighting line with a pole of each luminaire type, a heat main on
// a trestle with docks, stays, a corner vertex, a compensator vertex and a
// compensator, and a gas pipe with a transition, a regulator and a bibb,
// drawn in plan and in a view from the south-east above; each network's
// node kinds and parts listed. The number of networks added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvNetworkFittingsDemo);
// A trench along a sewer with wells: a run per span, a pit per well, a
// water pipe's run beside the first span joined into it; the quantities
// computed and listed, the plan and the runs' start sections drawn. The
// number of objects added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvNetworkTrenchDemo);
// The pit's dimensioned sketch and a run's preview near its start with a
// pipe highlighted, as a trench editor shows them, seen from the south-west
// above. The number of sketch entities; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvNetworkTrenchSketchDemo);
// A sewer with wells labelled by the five kinds of network labels: well
// numbers, a span's pipe, the network type at a point, a casing, and two
// crossings checked against their standard clearances, one of them
// violated; the labels listed. The number of labels added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvNetworkLabelsDemo);
// Extension lines with shelves along the UCS axes from either side, a
// vertical one and one turned by dragging its shelf end, with diameter and
// degree marks; the shelf ends listed. The number of lines added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvNetworkExtensionLinesDemo);

// A gravity sewer with wells and a chamber and a cable line with their
// element table in the standard and the "Участки" styles and the sewer's
// well table, as host tables; the element and well tables also as workbooks
// (the two files). The number of objects added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvNetworkTablesDemo);
// The drawing's standard trench table styles of runs, pits and the summary
// with their settings and columns listed. The number of styles listed; -1
// without a drawing.
DOZUV_DEMO_ENTRY(dozuvNetworkTrenchTableStylesDemo);

namespace dozuv {

// A demonstration that adds networks to the drawing and writes two plan
// pictures and two view pictures (SVG, PNG).
constexpr DemoCommand networkPicturesDemo(const wchar_t* name, const wchar_t* usage,
                                          const wchar_t* argsError, const char* entry) {
    return {.name = name,
            .usage = usage,
            .minArgs = 4,
            .maxArgs = 4,
            .argsError = argsError,
            .entry = entry,
            .kinds = L"oooo",
            .writes = L".svg .png .svg .png",
            .flags = kDemoDrawing,
            .counted = L" network(s) added"};
}

inline constexpr DemoCommand kNetworkDemoCommands[] = {
    drawingDemo(L"NETWORKS",
                L"NETWORKS - a sewer with wells, a break and casings of the four plan types, its "
                L"grips listed and dragged",
                "dozuvNetworksDemo"),
    networkPicturesDemo(
        L"NETWORKCHANNELS",
        L"NETWORKCHANNELS <plan.svg> <plan.png> <view.svg> <view.png> - a water main with wells, "
        L"node schemes and a drop, and a cable run in channels, drawn in plan and in a view from "
        L"the south-east above; the water main's 3D model listed",
        L"NETWORKCHANNELS takes two plan pictures and two view pictures (SVG, PNG)",
        "dozuvNetworkChannelsDemo"),
    networkPicturesDemo(
        L"NETWORKNODES",
        L"NETWORKNODES <plan.svg> <plan.png> <view.svg> <view.png> - a storm sewer with a chamber, "
        L"storm collectors of each type and a water inlet, and a water main with a fire hydrant, a "
        L"hydraulic lock and a construction node, in plan and in a view from the south-east above",
        L"NETWORKNODES takes two plan pictures and two view pictures (SVG, PNG)",
        "dozuvNetworkNodesDemo"),
    networkPicturesDemo(
        L"NETWORKFITTINGS",
        L"NETWORKFITTINGS <plan.svg> <plan.png> <view.svg> <view.png> - a lighting line with a "
        L"pole of each luminaire type, a heat main on a trestle with docks, stays and "
        L"compensator nodes, and a gas pipe with its three fittings, in plan and in a view from "
        L"the south-east above",
        L"NETWORKFITTINGS takes two plan pictures and two view pictures (SVG, PNG)",
        "dozuvNetworkFittingsDemo"),
    {.name = L"TRENCH",
     .usage = L"TRENCH <plan.svg> <plan.png> <sections.svg> <sections.png> - a trench along a "
              L"sewer with wells: a run per span, a pit per well, a water pipe's run beside the "
              L"first span joined into it; the volumes of every run and pit listed, the plan and "
              L"the runs' start sections drawn",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"TRENCH takes two plan pictures and two section pictures (SVG, PNG)",
     .entry = "dozuvNetworkTrenchDemo",
     .kinds = L"oooo",
     .writes = L".svg .png .svg .png",
     .flags = kDemoDrawing,
     .counted = L" object(s) added"},
    {.name = L"TRENCHSKETCH",
     .usage = L"TRENCHSKETCH <pit.svg> <pit.png> <run.svg> <run.png> - the sketches of a trench "
              L"editor: a pit's wire sketch around its well with its dimensions, and a run's "
              L"preview near its start with its pipes (one highlighted) and their clearance, "
              L"bedding and backfill dimensions, seen from the south-west above",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"TRENCHSKETCH takes two pit pictures and two run pictures (SVG, PNG)",
     .entry = "dozuvNetworkTrenchSketchDemo",
     .kinds = L"oooo",
     .writes = L".svg .png .svg .png",
     .flags = kDemoDrawing,
     .counted = L" sketch entities"},
    {.name = L"NETWORKLABELS",
     .usage = L"NETWORKLABELS <plan.svg> <plan.png> - network labels of the five kinds on a "
              L"sewer: well numbers, a span's pipe, the network type at a point, a casing, and "
              L"crossings with a water main and a gas pipe checked against their standard "
              L"clearances (the gas pipe's violated); the labels and clearances listed",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"NETWORKLABELS takes a plan picture (SVG, PNG)",
     .entry = "dozuvNetworkLabelsDemo",
     .kinds = L"oo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" label(s) added"},
    {.name = L"EXTENSIONLINES",
     .usage = L"EXTENSIONLINES <plan.svg> <plan.png> - extension lines of the networks module: "
              L"shelves along the UCS axes from either side, a vertical one and one turned by "
              L"dragging its end, with diameter and degree marks; the shelf ends listed",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"EXTENSIONLINES takes a plan picture (SVG, PNG)",
     .entry = "dozuvNetworkExtensionLinesDemo",
     .kinds = L"oo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" line(s) added"},
    {.name = L"NETWORKTABLES",
     .usage = L"NETWORKTABLES <elements.xlsx> <wells.xlsx> - a gravity sewer with wells and a "
              L"chamber and a cable line: their element table in the drawing's standard and "
              L"\"Участки\" styles and the sewer's well table as host tables, each row listed; "
              L"the element and well tables also written as workbooks",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"NETWORKTABLES takes the element table's and the well table's workbooks",
     .entry = "dozuvNetworkTablesDemo",
     .kinds = L"oo",
     .writes = L".xlsx .xlsx",
     .flags = kDemoDrawing,
     .counted = L" object(s) added"},
    {.name = L"TRENCHTABLESTYLES",
     .usage = L"TRENCHTABLESTYLES - the drawing's standard trench table styles of runs, pits and "
              L"the summary: their settings and columns (caption, value type, hidden, editable)",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = nullptr,
     .entry = "dozuvNetworkTrenchTableStylesDemo",
     .flags = kDemoDrawing,
     .counted = L" style(s) listed",
     .failure = L"the drawing has no trench table styles"},
};

inline constexpr DemoTable kNetworkDemoTable{"libdozuvnetworkdemo.so", L"TqNetworkObjects23.zrx",
                                             L"the networks module", false, kNetworkDemoCommands};

}  // namespace dozuv
