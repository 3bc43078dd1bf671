#pragma once
// The host's demonstrations of the topographic plan module, in a library
// that links the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// Conventional-sign rules of two offset lines, each with a line type of its
// own, and a point sign, entered into the drawing's "Topo" dictionary as a
// survey program leaves them. The number of rules added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvTopoRulesDemo);
// What the module made of the current drawing when it was loaded: the line
// view of new topographic lines, the rules and signs of its data cache and
// the line types linked with the rules, the style versions of its "General"
// and "Topoplan" branches and the layer of new 2D slopes. The number of
// rules cached; -1 when the module has no application object.
DOZUV_DEMO_ENTRY(dozuvTopoPlanDemo);
// 2D slopes of the four types, built by step (left) and by vertices
// (right), from a wavy crest to a straight toe, without background fill.
// The number of slopes whose strokes were built; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvTopoSlopesDemo);

// Topographic lines drawn by their conventional-sign rules: a fence of
// dashes and posts, a ditch of two parallel lines spread to an asked width,
// a power line with a pole at the start of every span and a 2D rule line,
// each with an arc. The number of lines added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvTopoRuleLinesDemo);

// The general tables over a small site: points (a host point, a well
// block, a survey point), lines and hatches, each kind as a host table, a
// complex table of two data sources, and all the objects by kind and summed
// by layer; the linear table also as the workbook file. The number of objects and tables added; -1
// on failure.
DOZUV_DEMO_ENTRY(dozuvTopoTablesDemo);

// The general labels on a road axis of a straight, a quarter turn and a
// straight: each element, two points on it, a station and offset fixed and
// one following it, a note and a two-point label, in the drawing's standard
// styles; the tables of the axis's points and segments as host tables, the
// segments also as the workbook file. The number of objects and tables
// added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvTopoLabelsDemo);

// An older drawing's topographic 2D lines (a ditch along a bend, a fence
// round a plot and the same fence in the block of a plot inserted beside
// it) converted into topographic 3D lines as every drawing load does: each
// keeps its handle and, with the object switch on, takes its rule's line
// type; the progress meter listed, pictures of the drawing before and after.
// The number of lines converted; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvTopoConvertDemo);

namespace dozuv {

inline constexpr DemoCommand kTopoDemoCommands[] = {
    {.name = L"TOPORULES",
     .usage = L"TOPORULES <count> - conventional-sign rules with their line types and a point "
              L"sign entered into the drawing's \"Topo\" dictionary",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"TOPORULES takes the number of rules (1 to 100)",
     .entry = "dozuvTopoRulesDemo",
     .kinds = L"i",
     .flags = kDemoDrawing,
     .counted = L" rule(s) added"},
    {.name = L"TOPOPLAN",
     .usage = L"TOPOPLAN - the topographic plan module's view of the drawing: line view, cached "
              L"rules, signs and line type links, style branch versions, slope layer",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = nullptr,
     .entry = "dozuvTopoPlanDemo",
     .flags = kDemoDrawing,
     .counted = L" rule(s) cached",
     .failure = L"the module is not loaded"},
    {.name = L"SLOPES",
     .usage = L"SLOPES - 2D slopes of the four types, built by step and by vertices",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = nullptr,
     .entry = "dozuvTopoSlopesDemo",
     .flags = kDemoDrawing,
     .counted = L" slope(s) built"},
    {.name = L"RULELINES",
     .usage = L"RULELINES - topographic lines drawn by their conventional-sign rules: a fence "
              L"with posts, a ditch of two lines, a power line and a 2D rule line",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = nullptr,
     .entry = "dozuvTopoRuleLinesDemo",
     .flags = kDemoDrawing,
     .counted = L" topographic line(s) added"},
    {.name = L"TOPOCONVERT",
     .usage = L"TOPOCONVERT <before.svg> <before.png> <after.svg> <after.png> - an older "
              L"drawing's topographic 2D lines, in model space and in a block, converted into "
              L"topographic 3D lines that keep their handles; pictures before and after",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"TOPOCONVERT takes pictures before and after (SVG, PNG each)",
     .entry = "dozuvTopoConvertDemo",
     .kinds = L"oooo",
     .writes = L".svg .png .svg .png",
     .flags = kDemoDrawing,
     .counted = L" line(s) converted",
     .failure = L"nothing was converted"},
    {.name = L"GENERALTABLES",
     .usage = L"GENERALTABLES <file.xlsx> - the general tables of point, linear and area objects, "
              L"of all objects by kind and by layer and a complex table of two data sources as "
              L"host tables below a small site, the linear one also as a workbook; their rows "
              L"listed",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"GENERALTABLES takes a workbook file",
     .entry = "dozuvTopoTablesDemo",
     .kinds = L"o",
     .writes = L".xlsx",
     .flags = kDemoDrawing,
     .counted = L" object(s) and table(s) added",
     .failure = L"nothing was added"},
    {.name = L"GENERALLABELS",
     .usage = L"GENERALLABELS <file.xlsx> - the general labels on a road axis (its elements, "
              L"points on it, stations and offsets, a note, a two-point label) and the tables "
              L"of its points and segments, the segments also as a workbook",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"GENERALLABELS takes a workbook file",
     .entry = "dozuvTopoLabelsDemo",
     .kinds = L"o",
     .writes = L".xlsx",
     .flags = kDemoDrawing,
     .counted = L" object(s), label(s) and table(s) added",
     .failure = L"nothing was added"},
};

inline constexpr DemoTable kTopoDemoTable{"libdozuvtopodemo.so", L"TqTopoPlanObjects23.zrx",
                                          L"the topographic plan module", false, kTopoDemoCommands};

}  // namespace dozuv
