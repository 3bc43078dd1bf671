#pragma once
// The host's demonstrations of the alignments module, in a library that
// links the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// An alignment of the alignments module drawn by its style: a straight, a
// clothoid into a right-hand curve of radius 100, a clothoid out, a straight,
// a left-hand curve of radius 80 and a last straight; tangents black (white
// on dark), curves red, clothoids blue, direction arrows green, tangent
// extensions grey and crosses at the points of intersection and the ends
// magenta, in the style "Демонстрация" entered beside the standard one in the
// drawing's alignment styles (a drawing opened before the module was loaded
// gets the module's style branch first). The style collection, the elements,
// the points of intersection, a node snap and the markers of the whole
// alignment go to the report. 1 (the alignment added); -1 on failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentDemo);

namespace dozuv {

inline constexpr DemoCommand kAlignmentDemoCommands[] = {
    drawingDemo(L"ALIGNMENT",
                L"ALIGNMENT - an alignment of the alignments module drawn by its style: "
                L"straights, clothoids and curves with direction arrows, tangent extensions "
                L"and crosses at its points of intersection, in a style of its own entered "
                L"beside \"Стандартный\" in the drawing's alignment styles; the style "
                L"collection, its elements, points of intersection, a node snap and its "
                L"markers listed",
                "dozuvAlignmentDemo"),
};

inline constexpr DemoTable kAlignmentDemoTable{
    "libdozuvalignmentdemo.so", L"TqAlignmentObjects23.zrx", L"the alignments module", false,
    kAlignmentDemoCommands};

}  // namespace dozuv
