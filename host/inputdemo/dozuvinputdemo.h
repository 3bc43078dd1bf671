#pragma once
// The host's demonstrations of the utility module's interactive input: the
// polyline jigs and the selection read their answers from the script lines
// that follow the command; the dialogs and the tree-list control are drawn to
// a PNG picture that the host writes. The library links the utility module.
#include "host/demokit/dozuvdemotable.h"

// The ready-made polyline jig builds a polyline in the drawing's model space.
DOZUV_DEMO_ENTRY(dozuvJigPolylineDemo);
// The extended polyline jig; its vertices become a polyline at the end.
DOZUV_DEMO_ENTRY(dozuvJigPolylineExDemo);
// Entity or layer selection with the answers of the script.
DOZUV_DEMO_ENTRY(dozuvSelectLayersDemo);
// The grade calculator: units switched, a grade typed, a picture, OK.
DOZUV_DEMO_ENTRY(dozuvGradeCalculatorDemo);
// The layer list over the drawing's layers, preselected by the prefix (the
// second argument), inverted; a picture, OK.
DOZUV_DEMO_ENTRY(dozuvPickLayersDemo);
// The tree-list control clicked and edited; a picture.
DOZUV_DEMO_ENTRY(dozuvTreeListDemo);

namespace dozuv {

inline constexpr DemoCommand kInputDemoCommands[] = {
    {.name = L"GRADECALC",
     .usage = L"GRADECALC <file.png> - the utility module's grade calculator: units switched, "
              L"a projection typed, OK; a picture of the dialog",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"GRADECALC takes the name of the PNG file to write",
     .entry = "dozuvGradeCalculatorDemo",
     .kinds = L"o",
     .writes = L".png"},
    {.name = L"PICKLAYERS",
     .usage = L"PICKLAYERS <file.png> <prefix> - the utility module's layer list over the "
              L"drawing's layers, preselected by the prefix and inverted; a picture of the "
              L"dialog",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"PICKLAYERS takes a PNG file name and a layer name prefix",
     .entry = "dozuvPickLayersDemo",
     .kinds = L"ot",
     .writes = L".png",
     .flags = kDemoDrawing},
    {.name = L"TREELIST",
     .usage = L"TREELIST <file.png> - the utility module's tree-list control with images, "
              L"buttons, a list, a yes/no and a read-only column, clicked and edited; a "
              L"picture of it",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"TREELIST takes the name of the PNG file to write",
     .entry = "dozuvTreeListDemo",
     .kinds = L"o",
     .writes = L".png"},
    {.name = L"SELECTLAYERS",
     .usage = L"SELECTLAYERS - the utility module's selection by entities or whole layers "
              L"(answers on the following lines: Layer/Entity, entity picks, Диалог, Enter)",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = L"SELECTLAYERS takes no arguments; its answers follow on the next lines",
     .entry = "dozuvSelectLayersDemo",
     .flags = kDemoScriptedInput},
    {.name = L"JIGPLINE",
     .usage = L"JIGPLINE - enter a polyline with the utility module's polyline jig (points, "
              L"Дуга, длИна, Радиус, Угол, Замкнуть, Откат ... on the following lines)",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = L"JIGPLINE takes no arguments; its answers follow on the next lines",
     .entry = "dozuvJigPolylineDemo",
     .flags = kDemoScriptedInput},
    {.name = L"JIGPLINEEX",
     .usage = L"JIGPLINEEX - enter a polyline with the utility module's extended polyline jig "
              L"(Russian keywords, answers on the following lines)",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = L"JIGPLINEEX takes no arguments; its answers follow on the next lines",
     .entry = "dozuvJigPolylineExDemo",
     .flags = kDemoScriptedInput},
};

inline constexpr DemoTable kInputDemoTable{"libdozuvinputdemo.so", L"TqUtilities23.zrx",
                                           L"the utility module", false, kInputDemoCommands};

}  // namespace dozuv
