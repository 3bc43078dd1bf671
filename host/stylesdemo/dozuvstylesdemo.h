#pragma once
// The host's demonstrations of the style module, in a library of its own
// that links the module. The host opens it once the module is loaded (its
// entry has registered the module's classes); the library stays loaded once
// opened: the drawing keeps objects of its two demonstration classes.
#include <string>
#include <vector>

class ZcDbDatabase;

// Adds a style and a styled survey mark of a design project to the
// drawing, freezes the mark's graphics in its draw block, moves the mark,
// lists it and explodes it while another project is active (which inserts
// the draw block). The number of entities added; -1 (nothing added) on
// failure.
extern "C" int dozuvStyledDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);

// The label drawing primitives of the style module recorded into the
// objects module's recording context and added to model space: every arrow
// kind with a leader from its connection point, framed and masked texts, a
// rounded box, a solid hatch of two loops and a block. The number of
// entities added; -1 on failure.
extern "C" int dozuvLabelPrimitivesDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);

// Direction arrows, crosses and marker styles drawn into the drawing.
extern "C" int dozuvMarkerStylesDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);

// The drawing's root "VELMORA": its data version, whether the module works
// with it, and each of the nodes "Objects", "Documents" and "Styles" with
// its mark and keys (nested nodes indented). The number of nodes listed; -1
// without a root.
extern "C" int dozuvStylesTreeDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                   std::vector<std::wstring>* report);

// A marker style named args[1] entered in "Styles" under the key args[0]
// (as drawings of older versions keyed styles). 1; -1 (nothing added) when
// the drawing has no "Styles" node or the key is taken.
extern "C" int dozuvStyleAddDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                 std::vector<std::wstring>* report);

// With one argument, sets the record "DRAWING_VERSION" to that integer;
// then reports the version and its validity. The number of records set
// (0 or 1); -1 for an argument that is no integer or a drawing without the
// record.
extern "C" int dozuvDrawingVersionDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                       std::vector<std::wstring>* report);

// The names in natural order and in alphabetical order (with the given
// positions carried along), reported. 0; -1 without names.
extern "C" int dozuvSmartSortDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                  std::vector<std::wstring>* report);

// One solid square per colour of palette args[0] with args[1] colours, ten
// to a row, added to model space. The number of squares; -1 for a type or
// count the palette refuses.
extern "C" int dozuvPaletteDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                std::vector<std::wstring>* report);

// An alignment plan of the style module: a straight, a clothoid into a
// right-hand curve of radius 100, a clothoid out and a straight, drawn
// element by element with a tick every 50 m of station and the curve's point
// of intersection; the elements' kinds, numbers, stations and the curve's
// measures go to the report. The number of entities added; -1 on failure.
extern "C" int dozuvAlignmentPlanDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);

// The five kinds of data property with their domains: each one's text form,
// domain lines and shown default, then a captioned integer read back, a
// range check and a hyperlink's caption. 0.
extern "C" int dozuvDataPropertiesDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                       std::vector<std::wstring>* report);

// A polyline of straights and an arc measured as general labels and report
// tables measure any curve: its kind and localisation, segments, vertices,
// plan length and area, the station and offset of a point beside it and the
// point found again from them, drawn with the point, its foot and a tick
// every 20 m of station. The number of entities added; -1 on failure.
extern "C" int dozuvCurveStationsDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);

// The class breaks of value groups: arguments method (0 equal intervals,
// 1 equal counts, 2 distance from the mean), group count, then the values;
// the breaks listed. 0, or -1 for arguments that are not numbers.
extern "C" int dozuvValueGroupsDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                    std::vector<std::wstring>* report);

// Crossings of a point list with quadratic and cubic spline polylines (2D
// and 3D, the 3D one seen from above): the points found on their splines. 0.
extern "C" int dozuvSplineCrossingsDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                        std::vector<std::wstring>* report);

// An object-data property set "Колодцы" (depth, inspected, note) attached to
// a new circle: the values set on it (one refused by its range), the link
// recorded on the circle and the listing of its values. The circles added.
extern "C" int dozuvPropertySetDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                    std::vector<std::wstring>* report);

// Expressions over a value "x" = 2.5 that the demonstration supplies: each
// argument becomes the next expression _E1, _E2, ... of one storage (so a
// later one may name an earlier one in brackets) and is shown with its value
// or its error. The expressions evaluated.
extern "C" int dozuvExpressionDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                   std::vector<std::wstring>* report);

// A quantity take-off: the drawing's quantity registry "Реестр материалов"
// (made with the general tree when the drawing has none) gets four
// definitions - curb per metre, paving per square metre, a manhole per
// piece and crushed stone by the expression "{Площадь}*0.15" - in a group
// that is attached to a new closed polyline of 20 m by 5 m. Each quantity
// computed for the polyline is reported and written with its unit, attach
// type and consumption as a line of the semicolon-separated UTF-8 file
// args[0]. The quantities written; -1 when the file cannot be written.
extern "C" int dozuvQuantityDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                 std::vector<std::wstring>* report);

// REPORTTABLE: five polylines, a table style and a report table of those on
// the layer "Дороги", built as host tables split two to a row, written as a
// workbook (args[0], a host file name) and shown as list rows (a picture
// written to args[1]); the number of host tables, -1 when nothing was made.
extern "C" int dozuvReportTableDemo(ZcDbDatabase* db, const std::vector<std::wstring>* args,
                                    std::vector<std::wstring>* report);
