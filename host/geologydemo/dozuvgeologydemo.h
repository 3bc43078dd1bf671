#pragma once
// The host's demonstrations of the geology module, in a library that links
// the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// A geological section view of stations 0 to 200 and elevations 90 to 110
// (its window grey, a grid line every 50 m of station and 5 m of elevation)
// holding two label records of an older drawing at stations 40 and 150,
// which the module turns into label entities as it does when a drawing is
// loaded; each label's place, found through the module's placement
// converter, is circled in red with its station and elevation beside it.
// Below the view a soil class's main hatch (green, LINES45) and inclusion
// hatch (brown, solid). The labels, their places and the geological index
// composed as multiline text go to the report. The number of entities
// added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvGeologyViewDemo);
// A borehole of the drawing's first geology site (made, with the styles of
// its boreholes, on first use) at the plan point and ground elevation, with
// one layer for each element name and power that follow; an element the
// site lacks is made with the next colour. 1 on success.
DOZUV_DEMO_ENTRY(dozuvBoreholeDemo);
// Erases the drawing's borehole of the name (compared as BOREHOLE compares
// a name taken), as the CAD's ERASE would: it leaves its site and the
// extended data that listed it. 1 on success.
DOZUV_DEMO_ENTRY(dozuvBoreholeEraseDemo);
// Lists every borehole of the drawing's sites, then rebuilds each site's
// model from its boreholes' layers and reports it. The number of boreholes.
DOZUV_DEMO_ENTRY(dozuvBoreholesDemo);
// The boreholes of the drawing's sites seen from the south-east above, each
// layer a cylinder (a tube in the picture) in its element's colour: an SVG
// and a PNG. The number of boreholes.
DOZUV_DEMO_ENTRY(dozuvBoreholes3dDemo);
// A column view of the named borehole at the plan point, its depth drawn at
// the vertical scale: a title with the borehole's name and the scale, and
// three columns (elements, samples, aquifers) with their frames and titles,
// each title naming the column's kind; the view alone as an SVG and a PNG.
// The view's columns and their boxes go to the report. 1 on success.
DOZUV_DEMO_ENTRY(dozuvColumnViewDemo);
// Extended data joining the drawing's first site to a new alignment along
// its boreholes (west to east at their mean y, 5 beyond each end) whose
// profile runs through the station,elevation points given: every borehole
// of the sites projected onto it. Each borehole's station, offset and
// ground elevation from the profile go to the report; the picture shows the
// ground line (green, elevations five times exaggerated), each borehole
// from its mouth to its bottom (red) and where the ground line meets it
// (green circle). The number of boreholes projected.
DOZUV_DEMO_ENTRY(dozuvGeologyDataDemo);
// A geological section along the first alignment whose extended data have
// a profile (as GEOLOGYDATA leaves them): computed from the site's model
// and the ground line, then its strata outlines. The picture shows each
// outline in its element's colour, the ground line green, the bottom red
// and water lines blue (elevations five times exaggerated); the outlines go
// to the report. The number of outlines.
DOZUV_DEMO_ENTRY(dozuvGeologySectionDemo);
// A geological sample line through the drawing's boreholes west to east
// with its extended data: each borehole's station along it and a point
// beside it, then the line redrawn by the module when its first borehole
// moves. Then two lines as an older drawing holds them (one its own sample
// object, one cut along an alignment) converted as the module converts them
// on loading such a drawing; the sites' lines and extended data listed
// before and after. The number of lines left.
DOZUV_DEMO_ENTRY(dozuvGeologyLinesDemo);

// Lists the drawing's geology settings: the tooltip flags, the format of
// every value kind with a sample number in it, the default style of every
// kind and the layer of every kind of object. With a value kind and a
// precision, that kind's format takes the precision first. The number of
// values listed.
DOZUV_DEMO_ENTRY(dozuvGeologySettingsDemo);

namespace dozuv {

inline constexpr DemoCommand kGeologyDemoCommands[] = {
    drawingDemo(L"GEOLOGYVIEW",
                L"GEOLOGYVIEW - a geological section view whose older label records the "
                L"geology module turns into labels placed by station and elevation, and a "
                L"soil class's two hatches",
                "dozuvGeologyViewDemo"),
    {.name = L"BOREHOLE",
     .usage = L"BOREHOLE <name> x,y <elevation> [<soil> <power>]... - a borehole of the "
              L"drawing's geology site at the point and ground elevation, with a layer for each "
              L"soil and power (the site's element of the soil, made as \"ИГЭ-<number>\" when "
              L"the site has none), drawn in plan as a cross in a circle and a square with its "
              L"name and elevation",
     .minArgs = 3,
     .maxArgs = kDemoAnyCount,
     .argsError = L"BOREHOLE takes a name, a point x,y, an elevation and pairs of a soil and "
                  L"a power",
     .entry = "dozuvBoreholeDemo",
     .kinds = L"Npn",
     .flags = kDemoDrawing,
     .counted = L" borehole(s) added"},
    {.name = L"BOREHOLEERASE",
     .usage = L"BOREHOLEERASE <name> - erase the drawing's borehole of the name (as BOREHOLE "
              L"compares names): it leaves its site and the extended data that listed it",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"BOREHOLEERASE takes a borehole's name",
     .entry = "dozuvBoreholeEraseDemo",
     .kinds = L"N",
     .flags = kDemoDrawing,
     .counted = L" borehole(s) erased",
     .failure = L"no borehole was erased"},
    {.name = L"BOREHOLES",
     .usage = L"BOREHOLES - list the boreholes of the drawing's geology sites and rebuild each "
              L"site's model from their layers",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = nullptr,
     .entry = "dozuvBoreholesDemo",
     .flags = kDemoDrawing,
     .counted = L" borehole(s) listed",
     .failure = L"no borehole was listed"},
    {.name = L"BOREHOLES3D",
     .usage = L"BOREHOLES3D <view.svg> <view.png> - the drawing's boreholes seen from the "
              L"south-east above, each layer a cylinder in its element's colour",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"BOREHOLES3D takes a view picture as SVG and as PNG",
     .entry = "dozuvBoreholes3dDemo",
     .kinds = L"oo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" borehole(s) drawn",
     .failure = L"no borehole was drawn"},
    {.name = L"COLUMNVIEW",
     .usage = L"COLUMNVIEW <borehole> x,y <scale> <view.svg> <view.png> - a column view of the "
              L"borehole at the point, its depth drawn at the vertical scale: a title and five "
              L"columns (elements, consistency, samples, aquifer, sounding graphs) with their "
              L"contents",
     .minArgs = 5,
     .maxArgs = 5,
     .argsError = L"COLUMNVIEW takes a borehole's name, a point x,y, a vertical scale and a view "
                  L"picture as SVG and as PNG",
     .entry = "dozuvColumnViewDemo",
     .kinds = L"tpnoo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" column view(s) added"},
    {.name = L"GEOLOGYDATA",
     .usage = L"GEOLOGYDATA <view.svg> <view.png> <station,elevation>... - the drawing's "
              L"boreholes projected onto a new alignment along them through extended data: "
              L"stations, offsets and ground elevations from the profile through the points",
     .minArgs = 4,
     .maxArgs = kDemoAnyCount,
     .argsError = L"GEOLOGYDATA takes a picture as SVG and as PNG and at least two ground points "
                  L"station,elevation",
     .entry = "dozuvGeologyDataDemo",
     .kinds = L"oo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" borehole(s) projected",
     .failure = L"no borehole was projected"},
    {.name = L"GEOLOGYSECTION",
     .usage = L"GEOLOGYSECTION <view.svg> <view.png> - a geological section along the alignment "
              L"of the drawing's extended data: its strata outlines from the site's model and "
              L"the ground line, drawn by the section inside a geological section view of the "
              L"alignment",
     .minArgs = 2,
     .maxArgs = 2,
     .argsError = L"GEOLOGYSECTION takes a picture as SVG and as PNG",
     .entry = "dozuvGeologySectionDemo",
     .kinds = L"oo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" stratum outline(s)",
     .failure = L"no section was computed"},
    {.name = L"GEOLOGYLINES",
     .usage = L"GEOLOGYLINES - a geological sample line through the drawing's boreholes with its "
              L"extended data, redrawn as a borehole moves, and two lines of an older drawing "
              L"converted as on loading it",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = nullptr,
     .entry = "dozuvGeologyLinesDemo",
     .flags = kDemoDrawing,
     .counted = L" sample line(s) left",
     .failure = L"no sample line was made"},
    {.name = L"GEOLOGYSETTINGS",
     .usage = L"GEOLOGYSETTINGS [<kind> <precision>] - the drawing's geology settings: tooltips, "
              L"value formats with a sample, default styles and layers; with a value kind (2-5, "
              L"8-12) and a precision (0-8) that kind's format takes the precision first",
     .minArgs = 0,
     .maxArgs = 2,
     .argsError = L"GEOLOGYSETTINGS takes a value kind and a precision, or nothing",
     .entry = "dozuvGeologySettingsDemo",
     .kinds = L"ii",
     .flags = kDemoDrawing,
     .counted = L" setting(s) listed",
     .failure = L"no setting was listed"},
};

inline constexpr DemoTable kGeologyDemoTable{"libdozuvgeologydemo.so", L"TqGeologyObjects23.zrx",
                                             L"the geology module", false, kGeologyDemoCommands};

}  // namespace dozuv
