#pragma once
// The road commands of the sections module: sample lines along a named
// alignment with their sections of the drawing's surface, and the sheet of
// their section views. In a library that links the sections module, opened
// once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// SECTIONSALONG <alignment> <step> <left width> <right width>: sample lines
// across the alignment every step of its stations and at the start of each
// plan element (and its end), each with the section of the drawing's
// surface (SURFACE's triangles) under it, made from the ground source
// "Земля" of the alignment's sections container (made on first use).
// Stations that already have a line are passed over. Each line's station,
// its section's points and elevations go to the report; the number of lines
// made, or -1 with nothing added.
DOZUV_DEMO_ENTRY(dozuvRoadSectionsAlong);

// SECTIONSHEET <alignment> <sheet.svg> <sheet.png> [<columns>]: a section
// view of each sample line of the alignment that has none (titled with its
// station, its ranges following its sections, its grid clipped by the
// ground), all of them laid out in rows of <columns> (3 unless given) below
// the drawing by a group plot style of the sections module; the views and
// their sections drawn as the sheet's pictures. The number of views.
DOZUV_DEMO_ENTRY(dozuvRoadSectionSheet);

// DESIGNSECTIONS <alignment> <profile> <name> <half width> <crossfall %>
// <side slope m>: on every sample line with a ground section "Земля", a
// section of the manual source <name> (made on first use): the crown at the
// profile's elevation, the edges at the half width falling by the
// crossfall, slopes 1:m from the edges down or up to the ground (to the
// line's end when they meet none). A second run redraws the sections of
// that name. The number of sections, or -1 with nothing changed.
DOZUV_DEMO_ENTRY(dozuvRoadDesignSections);

namespace dozuv {

inline constexpr DemoCommand kRoadSectionCommands[] = {
    {.name = L"SECTIONSALONG",
     .usage = L"SECTIONSALONG <alignment> <step> <left width> <right width> - sample lines "
              L"across the named alignment every <step> metres of its stations and at its "
              L"geometry points, each with its section of the drawing's surface; how many",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"SECTIONSALONG takes an alignment's name, a step above 0 and the left and "
                  L"right widths (0 or more, not both 0)",
     .entry = "dozuvRoadSectionsAlong",
     .kinds = L"t+00",
     .flags = kDemoDrawing,
     .counted = L" sample line(s) added"},
    {.name = L"SECTIONSHEET",
     .usage = L"SECTIONSHEET <alignment> <sheet.svg> <sheet.png> [<columns>] - the section "
              L"views of the named alignment's sample lines laid out in rows of <columns> (3 "
              L"unless given), each titled with its station; the sheet as pictures",
     .minArgs = 3,
     .maxArgs = 4,
     .argsError = L"SECTIONSHEET takes an alignment's name, an SVG and a PNG file and an "
                  L"optional number of columns (a whole number from 1 to 20)",
     .entry = "dozuvRoadSectionSheet",
     .kinds = L"tooi",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" section view(s) on the sheet"},
    {.name = L"DESIGNSECTIONS",
     .usage = L"DESIGNSECTIONS <alignment> <profile> <name> <half width> <crossfall %> <m> - a "
              L"design section named <name> on every sample line with a ground section: the "
              L"crown at the profile's elevation, the edges falling by the crossfall, side "
              L"slopes 1:m to the ground",
     .minArgs = 6,
     .maxArgs = 6,
     .argsError = L"DESIGNSECTIONS takes an alignment's name, a profile's name, the sections' "
                  L"name, the half width, the crossfall in per cent and the side slope's m",
     .entry = "dozuvRoadDesignSections",
     .kinds = L"ttNnnn",
     .flags = kDemoDrawing,
     .counted = L" design section(s) on the sample lines"},
};

inline constexpr DemoTable kRoadSectionTable{"libdozuvroadsections.so", L"TqSectionObjects23.zrx",
                                             L"the sections module", false, kRoadSectionCommands};

}  // namespace dozuv
