#pragma once
// The host's demonstrations of the style module, in a library of its own
// that links the module. The host opens it once the module is loaded (its
// entry has registered the module's classes); the library stays loaded once
// opened: the drawing keeps objects of its two demonstration classes.
#include "host/demokit/dozuvdemotable.h"

// Adds a style and a styled survey mark of a design project to the
// drawing, freezes the mark's graphics in its draw block, moves the mark,
// lists it and explodes it while another project is active (which inserts
// the draw block). The number of entities added; -1 (nothing added) on
// failure.
DOZUV_DEMO_ENTRY(dozuvStyledDemo);

// The label drawing primitives of the style module recorded into the
// objects module's recording context and added to model space: every arrow
// kind with a leader from its connection point, framed and masked texts, a
// rounded box, a solid hatch of two loops and a block. The number of
// entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvLabelPrimitivesDemo);

// Direction arrows, crosses and marker styles drawn into the drawing.
DOZUV_DEMO_ENTRY(dozuvMarkerStylesDemo);

// The drawing's root "VELMORA": its data version, whether the module works
// with it, and each of the nodes "Objects", "Documents" and "Styles" with
// its mark and keys (nested nodes indented). The number of nodes listed; -1
// without a root.
DOZUV_DEMO_ENTRY(dozuvStylesTreeDemo);

// A marker style named args[1] entered in "Styles" under the key args[0]
// (as drawings of older versions keyed styles). 1; -1 (nothing added) when
// the drawing has no "Styles" node or the key is taken.
DOZUV_DEMO_ENTRY(dozuvStyleAddDemo);

// With one argument, sets the record "DRAWING_VERSION" to that integer;
// then reports the version and its validity. The number of records set
// (0 or 1); -1 for an argument that is no integer or a drawing without the
// record.
DOZUV_DEMO_ENTRY(dozuvDrawingVersionDemo);

// The names in natural order and in alphabetical order (with the given
// positions carried along), reported. 0; -1 without names.
DOZUV_DEMO_ENTRY(dozuvSmartSortDemo);

// One solid square per colour of palette args[0] with args[1] colours, ten
// to a row, added to model space. The number of squares; -1 for a type or
// count the palette refuses.
DOZUV_DEMO_ENTRY(dozuvPaletteDemo);

// An alignment plan of the style module: a straight, a clothoid into a
// right-hand curve of radius 100, a clothoid out and a straight, drawn
// element by element with a tick every 50 m of station and the curve's point
// of intersection; the elements' kinds, numbers, stations and the curve's
// measures go to the report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvAlignmentPlanDemo);

// The five kinds of data property with their domains: each one's text form,
// domain lines and shown default, then a captioned integer read back, a
// range check and a hyperlink's caption. 0.
DOZUV_DEMO_ENTRY(dozuvDataPropertiesDemo);

// A polyline of straights and an arc measured as general labels and report
// tables measure any curve: its kind and localisation, segments, vertices,
// plan length and area, the station and offset of a point beside it and the
// point found again from them, drawn with the point, its foot and a tick
// every 20 m of station. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvCurveStationsDemo);

// The class breaks of value groups: arguments method (0 equal intervals,
// 1 equal counts, 2 distance from the mean), group count, then the values;
// the breaks listed. 0, or -1 for arguments that are not numbers.
DOZUV_DEMO_ENTRY(dozuvValueGroupsDemo);

// Crossings of a point list with quadratic and cubic spline polylines (2D
// and 3D, the 3D one seen from above): the points found on their splines. 0.
DOZUV_DEMO_ENTRY(dozuvSplineCrossingsDemo);

// An object-data property set "Колодцы" (depth, inspected, note) attached to
// a new circle: the values set on it (one refused by its range), the link
// recorded on the circle and the listing of its values. The circles added.
DOZUV_DEMO_ENTRY(dozuvPropertySetDemo);

// Expressions over a value "x" = 2.5 that the demonstration supplies: each
// argument becomes the next expression _E1, _E2, ... of one storage (so a
// later one may name an earlier one in brackets) and is shown with its value
// or its error. The expressions evaluated.
DOZUV_DEMO_ENTRY(dozuvExpressionDemo);

// A quantity take-off: the drawing's quantity registry "Реестр материалов"
// (made with the general tree when the drawing has none) gets four
// definitions - curb per metre, paving per square metre, a manhole per
// piece and crushed stone by the expression "{Площадь}*0.15" - in a group
// that is attached to a new closed polyline of 20 m by 5 m. Each quantity
// computed for the polyline is reported and written with its unit, attach
// type and consumption as a line of the semicolon-separated UTF-8 output
// file (with its byte-order mark and decimal commas), which is then read
// back. The quantities written; -1 when the file cannot be written.
DOZUV_DEMO_ENTRY(dozuvQuantityDemo);

// REPORTTABLE: five polylines, a table style and a report table of those on
// the layer "Дороги", built as host tables split two to a row, written as a
// workbook (the first output file) and shown as list rows (a picture written
// to the second); the number of host tables, -1 when nothing was made.
DOZUV_DEMO_ENTRY(dozuvReportTableDemo);

// A label style whose layout holds three segments anchored to one another
// and to the labelled polyline's vertices, drawn at every vertex but the
// last; the polyline and the labels are added to the drawing.
DOZUV_DEMO_ENTRY(dozuvLabelLayoutDemo);

// A label style of texts along a polyline: the vertex number in a rounded
// frame above each leg, the leg's length under it on a mask, a diameter
// note whose "$" becomes "Ø", and a field without a value left out; the
// texts are drawn at every vertex but the last and added to the drawing.
DOZUV_DEMO_ENTRY(dozuvLabelTextsDemo);

// Label entities of four manholes labelled by one style: two in the default
// form, one dragged onto a shelf in a rounded frame, one fixed beside its
// manhole without a shelf, both with leaders. The entities added.
DOZUV_DEMO_ENTRY(dozuvLabelsDemo);

// In dozuvplacementdemo.h: dozuvPlacementsDemo, dozuvCurvedTextDemo; in
// dozuvlabelcomponentsdemo.h: dozuvLabelComponentsDemo.

namespace dozuv {

inline constexpr DemoCommand kStylesDemoCommands[] = {
    drawingDemo(L"STYLED",
                L"STYLED - a styled survey mark of a design project: its style, its listing, "
                L"its graphics frozen in a draw block and inserted when another project "
                L"explodes it",
                "dozuvStyledDemo"),
    drawingDemo(L"LABELPRIMITIVES",
                L"LABELPRIMITIVES - the style module's label drawing primitives: every arrow "
                L"kind, framed texts, a rounded box and a solid hatch, recorded and added to "
                L"the drawing",
                "dozuvLabelPrimitivesDemo"),
    drawingDemo(L"MARKERSTYLES",
                L"MARKERSTYLES - object styles' direction arrows and crosses and the marker "
                L"styles' symbols with their frames, recorded and added to the drawing",
                "dozuvMarkerStylesDemo"),
    {.name = L"STYLESTREE",
     .usage = L"STYLESTREE [<key>] - the style module's root of the drawing: its data version "
              L"and the tree nodes \"Objects\", \"Documents\" and \"Styles\" with their marks "
              L"and keys; with a key only that branch of \"Styles\"",
     .minArgs = 0,
     .maxArgs = 1,
     .argsError = L"STYLESTREE takes at most the key of a branch of \"Styles\"",
     .entry = "dozuvStylesTreeDemo",
     .flags = kDemoDrawing,
     .counted = L" node(s) listed",
     .failure = L"nothing was changed"},
    {.name = L"STYLEADD",
     .usage = L"STYLEADD <key> <name> - a marker style named <name> entered in the drawing's "
              L"\"Styles\" node under <key>, as older drawings keyed them",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"STYLEADD takes a key and a name",
     .entry = "dozuvStyleAddDemo",
     .kinds = L"NN",
     .flags = kDemoDrawing,
     .counted = L" style(s) added",
     .failure = L"nothing was changed"},
    {.name = L"DRAWINGVERSION",
     .usage = L"DRAWINGVERSION [<version>] - the drawing's data version and whether the style "
              L"module works with it; with a number, the record is set to it first",
     .minArgs = 0,
     .maxArgs = 1,
     .argsError = L"DRAWINGVERSION takes at most one version",
     .entry = "dozuvDrawingVersionDemo",
     .flags = kDemoDrawing,
     .counted = L" record(s) set",
     .failure = L"nothing was changed"},
    {.name = L"SMARTSORT",
     .usage = L"SMARTSORT <name>... - the names in the style module's natural order (Roman "
              L"numerals, numbers, then texts by their numbers) and alphabetically",
     .minArgs = 1,
     .maxArgs = kDemoAnyCount,
     .argsError = L"SMARTSORT takes at least one name",
     .entry = "dozuvSmartSortDemo",
     .flags = kDemoDrawing,
     .counted = L" object(s) added",
     .failure = L"nothing was changed"},
    {.name = L"PALETTE",
     .usage = L"PALETTE <type 0-6> <count> - the style module's colour palette as solid "
              L"squares, ten to a row",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"PALETTE takes a palette type and a count, whole numbers",
     .entry = "dozuvPaletteDemo",
     .kinds = L"ii",
     .flags = kDemoDrawing,
     .counted = L" square(s) added",
     .failure = L"nothing was changed"},
    drawingDemo(L"ALIGNMENTPLAN",
                L"ALIGNMENTPLAN - an alignment plan of a straight, clothoids and a curve of the "
                L"style module, drawn with station ticks and its point of intersection, its "
                L"elements listed",
                "dozuvAlignmentPlanDemo"),
    drawingDemo(L"DATAPROPERTIES",
                L"DATAPROPERTIES - the style module's five kinds of data property: their text "
                L"forms, domains, shown defaults and display texts read back",
                "dozuvDataPropertiesDemo", L"nothing was changed"),
    drawingDemo(L"CURVESTATIONS",
                L"CURVESTATIONS - a polyline measured as labels and report tables measure any "
                L"curve: its kind, segments, length, and a point's station and offset and back",
                "dozuvCurveStationsDemo"),
    {.name = L"VALUEGROUPS",
     .usage = L"VALUEGROUPS <method 0-2> <groups> <values...> - the class breaks that divide "
              L"the values into groups: equal intervals, equal counts or distance from the "
              L"mean",
     .minArgs = 2,
     .maxArgs = kDemoAnyCount,
     .argsError = L"VALUEGROUPS takes a method and a group count, whole numbers, and values",
     .entry = "dozuvValueGroupsDemo",
     .kinds = L"ii",
     .flags = kDemoDrawing,
     .counted = L" object(s) added",
     .failure = L"nothing was changed"},
    drawingDemo(L"SPLINECROSSINGS",
                L"SPLINECROSSINGS - a point list crossing quadratic and cubic spline polylines, "
                L"met on their splines",
                "dozuvSplineCrossingsDemo", L"nothing was changed"),
    {.name = L"PROPERTYSET",
     .usage = L"PROPERTYSET - an object-data property set attached to a new circle: its "
              L"values, one refused by its range, and their listing",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = L"PROPERTYSET takes no arguments",
     .entry = "dozuvPropertySetDemo",
     .flags = kDemoDrawing,
     .counted = L" circle(s) added",
     .failure = L"nothing was changed"},
    {.name = L"EXPRESSION",
     .usage = L"EXPRESSION <text>... - each text as the next expression _E1, _E2, ... over "
              L"the value {x} = 2.5: its value or its error",
     .minArgs = 1,
     .maxArgs = kDemoAnyCount,
     .argsError = L"EXPRESSION takes at least one expression text",
     .entry = "dozuvExpressionDemo",
     .flags = kDemoDrawing,
     .counted = L" expression(s) evaluated",
     .failure = L"nothing was changed"},
    {.name = L"QUANTITY",
     .usage = L"QUANTITY <file.csv> - a quantity registry of four materials given as a group to a "
              L"closed polyline of 20 m by 5 m: the quantities computed for it written to "
              L"<file.csv> (UTF-8 with a byte-order mark, \";\"-separated, decimal commas)",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"QUANTITY takes an output file name",
     .entry = "dozuvQuantityDemo",
     .kinds = L"o",
     .writes = L".csv",
     .flags = kDemoDrawing | kDemoCountedFile,
     .counted = L" quantit(ies) written to ",
     .failure = L"nothing was changed"},
    {.name = L"REPORTTABLE",
     .usage = L"REPORTTABLE <file.xlsx> <list.png> - a report table of the polylines on the "
              L"layer \"Дороги\": host tables in the drawing, a workbook and a picture of its "
              L"list",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"REPORTTABLE takes a workbook file and a picture file",
     .entry = "dozuvReportTableDemo",
     .kinds = L"oo",
     .writes = L".xlsx .png",
     .flags = kDemoDrawing,
     .counted = L" host table(s) built",
     .failure = L"nothing was changed"},
    drawingDemo(L"LABELLAYOUT",
                L"LABELLAYOUT - a label style's layout of segments anchored to one another and "
                L"to a polyline's vertices, drawn at each vertex and added to the drawing",
                "dozuvLabelLayoutDemo"),
    drawingDemo(L"LABELTEXTS",
                L"LABELTEXTS - label texts along a polyline: fields filled from the labelled "
                L"legs, a rounded frame, a mask, a diameter sign; texts along an arc; added to "
                L"the drawing",
                "dozuvLabelTextsDemo"),
    drawingDemo(L"LABELS",
                L"LABELS - label entities of four manholes: two in the default form, one "
                L"dragged onto a shelf in a rounded frame, one fixed beside its manhole without "
                L"a shelf, with leaders",
                "dozuvLabelsDemo"),
    drawingDemo(L"PLACEMENTS",
                L"PLACEMENTS - a label location of each of the sixteen placement kinds on a "
                L"polyline and three views, with its direction",
                "dozuvPlacementsDemo"),
    drawingDemo(L"CURVEDTEXT",
                L"CURVEDTEXT - label texts set along a curve with their bent frames and masks, "
                L"and one the curve does not reach, framed straight",
                "dozuvCurvedTextDemo"),
    drawingDemo(L"LABELCOMPONENTS",
                L"LABELCOMPONENTS - a label sheet along a polyline: ticks with base lines "
                L"anchored to them, signs repeated in a row, and leaders whose shelves carry "
                L"two texts and turn to the side the leader runs; added to the drawing",
                "dozuvLabelComponentsDemo"),
};

inline constexpr DemoTable kStylesDemoTable{"libdozuvstylesdemo.so", L"TqStyles23.zrx",
                                            L"the style module", true, kStylesDemoCommands};

}  // namespace dozuv
