#pragma once
// The host's demonstration of the style module's styled entities, in a
// library of its own that links the module. The module has no entry point
// yet, so the library registers the module's classes itself and stays
// loaded once opened: the drawing keeps objects of those classes.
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

// An alignment plan of the style module: a straight, a clothoid into a
// right-hand curve of radius 100, a clothoid out and a straight, drawn
// element by element with a tick every 50 m of station and the curve's point
// of intersection; the elements' kinds, numbers, stations and the curve's
// measures go to the report. The number of entities added; -1 on failure.
extern "C" int dozuvAlignmentPlanDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);

// A polyline of straights and an arc measured as general labels and report
// tables measure any curve: its kind and localisation, segments, vertices,
// plan length and area, the station and offset of a point beside it and the
// point found again from them, drawn with the point, its foot and a tick
// every 20 m of station. The number of entities added; -1 on failure.
extern "C" int dozuvCurveStationsDemo(ZcDbDatabase* db, std::vector<std::wstring>* report);
