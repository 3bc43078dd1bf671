#pragma once
// The corridor of the user's own road: an assembly of lanes and side slopes
// from the user's file, the corridor of an alignment and its design profile
// over station intervals of the user's, and the corridor in plan. The
// subassembly calculators are the host's own, registered with the corridors
// module as any outside module registers its own; the library links the
// corridors module and stays in the process once opened, since the module
// keeps the calculators it made.
#include "host/demokit/dozuvdemotable.h"

// ASSEMBLY <name> <assembly file> [x,y]: an assembly of that name at the
// point (0,0 unless given) from the file's subassemblies, one a line: "side
// LANE width crossfall-% [depth]" or "side DAYLIGHT cut-m fill-m [surface
// layer]", side LEFT or RIGHT; each side's subassemblies run outward from
// the axis in the file's order. The number of subassemblies, or -1 with
// nothing added.
DOZUV_DEMO_ENTRY(dozuvRoadAssembly);

// ROADCORRIDOR <alignment> <profile> <intervals file>: the alignment's corridor
// over the file's intervals, one a line: "from to assembly [step] [side
// alignment ...]" (stations of the alignment's stationing, or START and
// END; a side's outermost lane taking the alignment for its edge), its
// design sections on the sample lines in them made and calculated; each
// line's points listed.
// The number of design sections, or -1 with nothing changed.
DOZUV_DEMO_ENTRY(dozuvRoadCorridor);

// CORRIDORPLAN <alignment> <plan.svg> <plan.png> [LIST]: the corridor in
// plan: its outline, the lines along its codes, its cross lines and its
// side slopes with their strokes, drawn into the drawing on layers of the
// alignment's name and as the pictures; LIST lists every vertex. The number
// of lines drawn.
DOZUV_DEMO_ENTRY(dozuvRoadCorridorPlan);

// CORRIDORSURFACE <alignment> <description> <step> <plan.svg> <plan.png>
// [<layer>] [LIST]: the corridor's surface of that description (one made
// before, or one of the links of the code of its name) over every interval
// of the corridor, its contour the boundary and its characteristic and
// cross lines structure lines, triangulated and contoured every step (thicker
// every five) as SURFACE does, drawn on the layer (<alignment>_<description>
// unless given) and as the pictures; LIST lists its boundary and triangles.
// The number of objects drawn, or -1 with nothing added.
DOZUV_DEMO_ENTRY(dozuvRoadCorridorSurface);

namespace dozuv {

inline constexpr DemoCommand kRoadCorridorCommands[] = {
    {.name = L"ASSEMBLY",
     .usage = L"ASSEMBLY <name> <assembly file> [x,y] - an assembly of the file's lanes and side "
              L"slopes (side LANE width crossfall-% [depth] | side DAYLIGHT cut-m fill-m "
              L"[surface layer]), each side running outward from the axis, drawn at x,y",
     .minArgs = 2,
     .maxArgs = 3,
     .argsError = L"ASSEMBLY takes the assembly's name, an assembly file and an optional point x,y",
     .entry = "dozuvRoadAssembly",
     .kinds = L"Nfp",
     .flags = kDemoDrawing,
     .counted = L" subassembly(ies) in the assembly"},
    {.name = L"ROADCORRIDOR",
     .usage =
         L"ROADCORRIDOR <alignment> <profile> <intervals file> - the alignment's corridor over "
         L"the file's intervals (from to assembly [step] [side edge-alignment ...]): a "
         L"design section on each sample line in them, its points listed",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"ROADCORRIDOR takes an alignment's name, a profile's name and an intervals file",
     .entry = "dozuvRoadCorridor",
     .kinds = L"ttf",
     .flags = kDemoDrawing,
     .counted = L" design section(s) in the corridor"},
    {.name = L"CORRIDORPLAN",
     .usage = L"CORRIDORPLAN <alignment> <plan.svg> <plan.png> [LIST] - the corridor in plan: "
              L"its outline, the lines along its codes, its cross lines and side slopes with "
              L"their strokes, drawn and as pictures; LIST lists their vertices",
     .minArgs = 3,
     .maxArgs = 4,
     .argsError = L"CORRIDORPLAN takes an alignment's name, an SVG and a PNG file and an optional "
                  L"LIST",
     .entry = "dozuvRoadCorridorPlan",
     .kinds = L"took",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" line(s) of the corridor drawn",
     .keyword = L"LIST"},
    {.name = L"CORRIDORSURFACE",
     .usage = L"CORRIDORSURFACE <alignment> <description> <step> <plan.svg> <plan.png> [<layer>] "
              L"[LIST] - the corridor's surface of the description (or of the links of the code "
              L"of its name) triangulated within its contour along its characteristic and cross "
              L"lines, contoured every step (thicker every five), on the layer "
              L"(<alignment>_<description> unless given) and as pictures; LIST lists its "
              L"boundary and triangles",
     .minArgs = 5,
     .maxArgs = 7,
     .argsError = L"CORRIDORSURFACE takes an alignment's name, a surface description's name, a "
                  L"contour step, an SVG and a PNG file, an optional layer and an optional LIST",
     .entry = "dozuvRoadCorridorSurface",
     .kinds = L"tN+ooN",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" object(s) of the corridor surface drawn"},
};

inline constexpr DemoTable kRoadCorridorTable{"libdozuvroadcorridors.so",
                                              L"TqCorridorObjects23.zrx", L"the corridors module",
                                              true, kRoadCorridorCommands};

}  // namespace dozuv
