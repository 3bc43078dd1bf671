#pragma once
// The user's own road through the host: an alignment from its points of
// intersection, stations and offsets on it, a design profile from its PVIs,
// the ground profile from the drawing's surface, elevations on a profile and
// the profile sheet, each from the user's own files and names. The commands
// use the alignments and profiles modules' own operations, in a library that
// links them; the host opens it once the profiles module is loaded.
#include "host/demokit/dozuvdemotable.h"

DOZUV_DEMO_ENTRY(dozuvRoadAlignmentPI);
DOZUV_DEMO_ENTRY(dozuvRoadStationOffset);
DOZUV_DEMO_ENTRY(dozuvRoadPointAt);
DOZUV_DEMO_ENTRY(dozuvRoadProfilePVI);
DOZUV_DEMO_ENTRY(dozuvRoadGroundProfile);
DOZUV_DEMO_ENTRY(dozuvRoadElevationAt);
DOZUV_DEMO_ENTRY(dozuvRoadProfileSheet);

namespace dozuv {

inline constexpr DemoCommand kRoadCommands[] = {
    {.name = L"ALIGNMENTPI",
     .usage = L"ALIGNMENTPI <name> <PI file> - an alignment through the file's points (x y "
              L"[radius [clothoid in [clothoid out]]]), each corner rounded by its curve",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"ALIGNMENTPI takes the alignment's name and a PI file",
     .entry = "dozuvRoadAlignmentPI",
     .kinds = L"Nf",
     .flags = kDemoDrawing},
    {.name = L"STATIONOFFSET",
     .usage = L"STATIONOFFSET <alignment> x,y - the station (its text, its metres of stationing "
              L"and the metres along the alignment) and offset (right positive) of a point on the "
              L"alignment",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"STATIONOFFSET takes an alignment's name and a point x,y",
     .entry = "dozuvRoadStationOffset",
     .kinds = L"tp",
     .flags = kDemoDrawing},
    {.name = L"POINTAT",
     .usage = L"POINTAT <alignment> <station> [<offset>] - the point x,y at a station (metres) "
              L"and offset (right positive) of the alignment, and its direction",
     .minArgs = 2,
     .maxArgs = 3,
     .argsError = L"POINTAT takes an alignment's name, a station in metres and an optional offset",
     .entry = "dozuvRoadPointAt",
     .kinds = L"tnn",
     .flags = kDemoDrawing},
    {.name = L"PROFILEPVI",
     .usage = L"PROFILEPVI <alignment> <profile> <PVI file> - a design profile of the alignment "
              L"through the file's PVIs (station elevation [curve length | R<radius>])",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"PROFILEPVI takes an alignment's name, the profile's name and a PVI file",
     .entry = "dozuvRoadProfilePVI",
     .kinds = L"tNf",
     .flags = kDemoDrawing},
    {.name = L"GROUNDPROFILE",
     .usage = L"GROUNDPROFILE <alignment> <profile> - the ground profile of the alignment over "
              L"the drawing's surface (SURFACE), with gaps where it leaves the surface",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"GROUNDPROFILE takes an alignment's name and the profile's name",
     .entry = "dozuvRoadGroundProfile",
     .kinds = L"tN",
     .flags = kDemoDrawing},
    {.name = L"ELEVATIONAT",
     .usage = L"ELEVATIONAT <alignment> <profile> <station> - the profile's elevation and grade "
              L"at a station (metres)",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"ELEVATIONAT takes an alignment's name, a profile's name and a station",
     .entry = "dozuvRoadElevationAt",
     .kinds = L"ttn",
     .flags = kDemoDrawing},
    {.name = L"PROFILESHEET",
     .usage = L"PROFILESHEET <alignment> x,y <sheet.svg> <sheet.png> - a profile view of the "
              L"alignment at x,y with all its profiles, the design labelled, and bands of "
              L"elevations, cut and fill, grades and the plan, drawn as SVG and PNG (a road of "
              L"several sheets as <sheet>-1.svg, <sheet>-1.png, ...)",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"PROFILESHEET takes an alignment's name, a point x,y and two pictures "
                  L"(SVG, PNG)",
     .entry = "dozuvRoadProfileSheet",
     .kinds = L"tpoo",
     .writes = L".svg .png",
     .flags = kDemoDrawing},
};

inline constexpr DemoTable kRoadTable{"libdozuvroad.so", L"TqProfileObjects23.zrx",
                                      L"the profiles module", false, kRoadCommands};

}  // namespace dozuv
