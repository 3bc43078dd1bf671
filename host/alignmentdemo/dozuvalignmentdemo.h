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
// An alignment built from its points of intersection, each corner rounded
// by the alignment mathematics (a curve of radius 100, a clothoid-curve-
// clothoid group of radius 80, a pair of clothoids), the first radius then
// typed as 150 into its grip's dimension, which rebuilds the plan; its
// grips drawn hot and the radius dimension the second curve's grip shows
// when hovered (grey). The PIs, the grips with their tooltips and the
// dimensions go to the report. The entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentEditDemo);
// An alignment of straights and a right-hand and a left-hand curve with
// labels of its own, drawn by the drawing's standard alignment label
// styles: a label at each point of intersection, on each straight and each
// curve, and two station-and-offset labels, one of them fixed at its point.
// Each label's kind and place go to the report. The entities added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentLabelsDemo);

// An alignment of two curves drawn with its design check on: a style that
// also checks radii below 1200 and curves shorter than 200 marks the plan's
// violations with lettered signs beside it; six points near it, and the
// statement of those within 10 of it built as host tables below. The signs
// and the statement's rows go to the report. The entities added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentCheckDemo);

// An alignment of a straight, a clothoid-curve-clothoid corner to the
// right, a straight, a curve to the left and a straight, with its three
// statements built below it as host tables in the drawing's default table
// styles: the setting-out statement (points on curves every 25), the
// turning angles and the plan elements; the setting-out statement is also
// written as a workbook to the output file. Each statement's host tables
// and rows go to the report. The entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentTablesDemo);

// The alignments an alignment makes of itself: the ALIGNMENT plan, its
// parallels 10 to its left and 10 to its right (their curves' radii 10
// smaller inside a turn and 10 larger outside), and below them its three
// pieces split at the parameters 2.5 and 5.5 (in the middle of the
// right-hand and of the left-hand curve), drawn apart. The radii, the offsets'
// lengths and each piece's elements, start station and length go to the
// report. The entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentOffsetDemo);

// The ALIGNMENT plan labelled by its label set's generators: major stations
// of the drawing's standard station label style with every second one a
// "kilometre" in the style "Начало и Конец" (kilometre ratio 2), minor
// stations every 20, geometry points and points of intersection in their
// standard styles, each with a marker. The major stations and the
// generators go to the report. 1 (the alignment added); -1 on failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentStationsDemo);

// A plan corridor of two regions along a road of a straight into a
// right-hand curve and a straight into a left-hand curve, built as the
// modules that make plan corridors build one: the corridor styles' nodes
// and the styles "Кромка" (red lines with a cross at each vertex), "Ось"
// (yellow), "Подошва и бровка откоса" (green), "Покрытие" (grey diagonal
// hatch between the edges) and "Откос" (the slope strips' triangles grey,
// slope strokes green); in each region the crown, edges, shoulders, the toe
// of a fill on the right and the top of a cut on the left as strings, the
// pavement and both slopes as strips. The shoulders' code is in no entry
// and draws with the standard style. Its regions with their style sets,
// its extents and what its drawing holds go to the report. 1 (the corridor
// added); -1 on failure.
DOZUV_DEMO_ENTRY(dozuvCorridorDemo);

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
    drawingDemo(L"ALIGNMENTEDIT",
                L"ALIGNMENTEDIT - an alignment built from its points of intersection with "
                L"fillets, a radius typed into a grip dimension, its grips drawn hot and a "
                L"hovered radius dimension; its PIs, grips and dimensions listed",
                "dozuvAlignmentEditDemo"),
    drawingDemo(L"ALIGNMENTLABELS",
                L"ALIGNMENTLABELS - an alignment with labels of its own drawn by the drawing's "
                L"standard alignment label styles: at its points of intersection, on its "
                L"straights and curves and at two stations and offsets; each label's kind and "
                L"place listed",
                "dozuvAlignmentLabelsDemo"),
    drawingDemo(L"ALIGNMENTCHECK",
                L"ALIGNMENTCHECK - an alignment drawn with its design check: lettered signs of "
                L"its turning angles, short straight, small radii and short curves beside it, "
                L"and the statement of the points along it as host tables; the signs and the "
                L"statement's rows listed",
                "dozuvAlignmentCheckDemo"),
    {.name = L"ALIGNMENTTABLES",
     .usage = L"ALIGNMENTTABLES <file.xlsx> - an alignment's setting-out, turning-angle and "
              L"plan-element statements as host tables below it, the setting-out one also as a "
              L"workbook; their rows listed",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"ALIGNMENTTABLES takes a workbook file",
     .entry = "dozuvAlignmentTablesDemo",
     .kinds = L"o",
     .writes = L".xlsx",
     .flags = kDemoDrawing,
     .counted = L" object(s) added",
     .failure = L"nothing was added"},
    drawingDemo(L"ALIGNMENTOFFSET",
                L"ALIGNMENTOFFSET - an alignment with the alignments it makes of itself: its "
                L"parallels 10 to either side and, below, its pieces split at two parameters; "
                L"their radii, lengths and start stations listed",
                "dozuvAlignmentOffsetDemo"),
    drawingDemo(L"ALIGNMENTSTATIONS",
                L"ALIGNMENTSTATIONS - an alignment labelled by its label set's generators: "
                L"major stations with kilometres, minor stations, geometry points and points "
                L"of intersection, each with a marker; the major stations and the generators "
                L"listed",
                "dozuvAlignmentStationsDemo"),
    drawingDemo(L"CORRIDOR",
                L"CORRIDOR - a plan corridor of two regions drawn through its regions' style "
                L"sets: strings with vertex crosses, the pavement hatched between its edges and "
                L"slope strips with their strokes; its regions, style sets and extents listed",
                "dozuvCorridorDemo"),
};

inline constexpr DemoTable kAlignmentDemoTable{
    "libdozuvalignmentdemo.so", L"TqAlignmentObjects23.zrx", L"the alignments module", false,
    kAlignmentDemoCommands};

}  // namespace dozuv
