#pragma once
// The road commands of the volumes module: the volumes of the user's
// materials between the cross sections along the user's alignment. In a
// library that links the volumes module, opened once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// MATERIALVOLUMES <alignment> <materials file> [FRUSTUM]: the alignment's
// volume computation made anew from the file's materials, one a line
// ("name lower-section upper-section [coefficient]", "name SURFACES
// lower-surface upper-surface [coefficient]" or "name SHAPES code [code
// ...]"), each the area between the two cross sections (or the sections of
// the two surfaces) where the lower one lies below the upper one; per
// material a table of the sample lines' stations, areas and the volumes
// between neighbouring lines (average end area, or frustum when asked) and
// the total. The number of materials, or -1 with nothing changed.
DOZUV_DEMO_ENTRY(dozuvRoadMaterialVolumes);

namespace dozuv {

inline constexpr DemoCommand kRoadVolumeCommands[] = {
    {.name = L"MATERIALVOLUMES",
     .usage = L"MATERIALVOLUMES <alignment> <materials file> [FRUSTUM] - the volumes of the "
              L"file's materials (name lower-section upper-section [coefficient] | name "
              L"SURFACES lower-surface upper-surface [coefficient] | name SHAPES code [code "
              L"...]) along the alignment's sample lines: per material the area at each line, "
              L"the volume since the line before (average end area, or frustum) and the total",
     .minArgs = 2,
     .maxArgs = 3,
     .argsError = L"MATERIALVOLUMES takes an alignment's name, a materials file and an optional "
                  L"FRUSTUM",
     .entry = "dozuvRoadMaterialVolumes",
     .kinds = L"tfk",
     .flags = kDemoDrawing,
     .counted = L" material(s) measured",
     .keyword = L"FRUSTUM"},
};

// The library stays in the process once opened: the corridors module keeps
// its surface-section function, which the volumes module calls whenever it
// recalculates a material bounded by surfaces.
inline constexpr DemoTable kRoadVolumeTable{"libdozuvroadvolumes.so", L"TqVolumeObjects23.zrx",
                                            L"the volumes module", true, kRoadVolumeCommands};

}  // namespace dozuv
