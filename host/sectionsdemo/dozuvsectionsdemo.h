#pragma once
// The host's demonstrations of the sections module, in a library that links
// the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// An alignment of two straights (grey) with its sections container and three
// sample lines built by the module's rebuild: by widths at station 40 (blue,
// 20 m left and 15 m right), through sample points at station 100 (red, at
// 60 degrees to the alignment, its points magenta: two given by offset and
// one by a plan point), and along a polyline of the user's at station 170
// (green). Each line draws itself through a sample line style of its colour
// that shows every component: the line, a cross at each vertex and at the
// station point, a circle at each sample point. The lines take dynamic names from
// the alignment's name and their numbers, the last made unique by the
// container. Each line's name, mode, station, ends, offsets and width go to
// the report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvSampleLinesDemo);

namespace dozuv {

inline constexpr DemoCommand kSectionsDemoCommands[] = {
    drawingDemo(L"SAMPLELINES",
                L"SAMPLELINES - sample lines across an alignment by widths, through sample "
                L"points and along a polyline, rebuilt by the sections module; their names, "
                L"ends and offsets listed",
                "dozuvSampleLinesDemo"),
};

inline constexpr DemoTable kSectionsDemoTable{"libdozuvsectionsdemo.so", L"TqSectionObjects23.zrx",
                                              L"the sections module", false, kSectionsDemoCommands};

}  // namespace dozuv
