#pragma once
// The host's demonstrations of the profiles module, in a library that links
// the module. The host opens it once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// A profile of four PVIs with two parabolic curves in a profile view of
// stations 0 to 400 along an alignment of straights and curves, its
// elevation range found from the profile, broken by a fault at station 250
// whose grid restarts 5 m lower. The view, an entity in model space, draws
// itself by its style: the window title and, for each piece, its four axes
// with ticks, tick texts and grid lines, the regions of the straights (blue)
// and curves (orange) hatched and green lines at the plan's
// horizontal-geometry points; a station-elevation and a grade label stand
// in it, and the grips of the view and its labels are drawn warm. The PVIs'
// tangent polygon grey and the profile red are placed through the view's
// transforms. The view's ranges, its pieces, the lines it counted, its
// grips and where the PVIs land go to the report. The number of entities
// added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileViewDemo);
// Tangents of a grade line as profile elements of their own in a profile
// view of stations 0 to 400 (its frame and grid grey): three inside it in
// green, and one in red that runs toward lower stations from beyond the
// view's end, clipped at the view's bound through the middle of its arrow;
// beside them a crest (blue) and a sag (magenta) circular curve touching the
// grade lines around their PVIs, each with its arrow. Each element's ends,
// grades, lengths (a curve's radius and top or bottom) and the pieces it
// draws go to the report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileElementsDemo);
// A profile view of stations 0 to 400 with two bands stacked above its grid
// and two below it, each as wide as the grid, its gap off the grid or off
// the band before it and its style's height high, with its frame in its
// style's colour and its title box to the left holding the band's type and
// description. Each band's kind and span, and the lines counted for the
// view's lists, go to the report. The number of entities added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvProfileBandsDemo);
// Six profile-data bands under a profile view of stations 0 to 400 on an
// alignment whose stations 1+00 and 2+00 lie 30 m apart, showing a design
// and a ground profile: in the full form the stations and kilometres, the
// design's elevations at stations, points and curve points, and the cut
// station with the distances; in project graphics the stations, the
// elevations pushed clear of each other and the distances with the cut
// station. Each band's count of entities goes to the report. The number of
// entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileDataBandDemo);
// Four vertical-geometry bands under a profile view of stations 0 to 400: a
// profile of a wide crest, a narrow sag, a crest and a sag between rising
// grades, drawn with the default labels (normal and small symbols), by the
// signs of the grades with split symbols, with grades only, and in project
// graphics. Each band's count of entities goes to the report. The number of
// entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileVGBandDemo);
// Three horizontal-geometry bands under a profile view of an alignment of a
// straight, a spiral, a right-hand curve, a spiral, a straight, a left-hand
// curve and a straight: the projection of the plan with its texts, the
// diagram with extended labels (ticks, rounded curves and spirals, PI
// labels) and with simple labels. Each band's count of entities goes to the
// report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileHGBandDemo);
// A profile view in model space that draws itself: the title, the grid of
// the two pieces of a fault at station 250, a band above the grid and three
// below it, the last two showing the profile's station data (wells at
// stations, upright, and the pavement between range edges); the profile's tangents as its elements
// (listed, drawing nothing in a view with faults); a station-elevation label with the profile and a
// grade label by the standard view label styles; the view's four grips and
// its labels' grips drawn warm. The view's ranges, marked lines and grips
// go to the report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileViewsDemo);
// The standard profile style's components in plan and other views; a copy
// that samples curves by a step of 2 m (a step of 0 refused); a label set of
// the default PVI and tangent generators with major and minor stations (a
// minor generator that follows no major one refused); a station-data set
// merged with another, the three added to the drawing; the module's
// settings of the drawing with their default styles and element captions.
// All are listed. The number of objects added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileSettingsDemo);
// Station data along a profile of PVIs at 0, 150, 300 and 400: a table of
// wells at single stations (a plain station, a PVI, the last PVI and one
// 0.005 before the profile's end) with an integer, a text, a distance and an
// elevation column, and a table of layers over ranges (one given from a PVI
// back to a plain station, one in reverse, one ending at a PVI the profile
// lacks). Each row's given and resolved stations and its cells as their
// columns show them are listed, the last-PVI row again after a PVI is
// appended; a taken caption, a rename to itself and a row inserted beyond
// the list are refused; the wells' table is filed and read back. The set of
// both tables is added to the drawing. The number of objects added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvProfileStationDataDemo);
// The demonstrations' design profile in a profile view of stations 0 to 400
// against a ground profile, labelled by the generators of its label set,
// each with a label style of its own: the PVIs without curves (station and
// elevation on a leader 12 units up), the tangents' grades, the crest and the sag
// curve's radius above a leader from the curve's extreme point, the work
// elevations at both profiles' PVIs on the view's bottom, the start and end
// stations upright on the profile, and the wells of its station data on
// leaders down to the view's bottom. Each generator's count of labels goes to
// the report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileLabelsDemo);
// A design profile with a crest and a sag parabolic curve drawing itself in
// a profile view of stations 0 to 400 against a ground profile: its line
// red, the PVI crosses and the grade lines' arrows white, the curves blue
// with their construction lines grey, the fill between them hatched green
// and the cut orange, and the work elevations (design less ground) at both
// profiles' PVIs, fill above the line and cut below; the ground drawn by the
// standard style; the design's grips drawn warm. What it drew, its PVIs'
// names and its grips go to the report. The number of entities added; -1 on
// failure.
DOZUV_DEMO_ENTRY(dozuvProfileDemo);
// The same design edited: a PVI inserted at station 330, the grip of the
// PVI at 120 dragged up, the elevations from 250 to 400 raised by 1; each
// result and what it then draws go to the report. The number of entities
// added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileEditDemo);
// A design-check band under a profile view of stations 0 to 400 showing the
// design profile: a filled circle and a symbol at each PVI and tangent that
// breaks the default design rules ("?" where several rules are broken at
// one PVI, "Д" for a short tangent), the zones flatter than the minimum
// grade hatched across the band. Each finding goes to the report. The number
// of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileCheckBandDemo);
DOZUV_DEMO_ENTRY(dozuvProfileElevationsDemo);
// The statement of the design profile's elements (its tangents and
// parabolic curves in order, with lengths, radii and stations) as host
// tables with the drawing's standard style and as a workbook; its rows go
// to the report. The number of objects and tables added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileElementTableDemo);
// The statement of the design profile's station data (wells at stations and
// at a PVI, one hidden and so left out) as host tables with the drawing's
// standard style and as a workbook; its rows go to the report. The number
// of objects and tables added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileStationTableDemo);
// The profiles module's reactor in a drawing of the active project: an
// alignment numbered 1; profiles numbered 1 and without a number (only the
// first linked); three views of alignment 1, the two without a name named
// apart; an element entering its view, whose elevation range then follows;
// a profile superimposed on the design recalculated when the design is
// raised; the current profile forgotten when it is erased; and a view with
// three label records and a curve element as older versions stored them,
// converted as a load converts them (and again, finding nothing). Each
// result goes to the report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvProfileReactorDemo);

namespace dozuv {

inline constexpr DemoCommand kProfileDemoCommands[] = {
    drawingDemo(L"PROFILEVIEW",
                L"PROFILEVIEW - a profile with two vertical curves in a profile view broken by a "
                L"fault, the view drawing itself by its style: title, axes, ticks, grid, plan "
                L"regions and points, two labels and the grips; the tangent polygon and the "
                L"profile; its ranges and pieces listed",
                "dozuvProfileViewDemo"),
    drawingDemo(L"PROFILEVIEWS",
                L"PROFILEVIEWS - a profile view that draws itself: title, the grid of its fault "
                L"pieces, four bands (two showing the profile's station data at stations and "
                L"over ranges), a station-elevation and a grade label, and the grips of the view "
                L"and its labels",
                "dozuvProfileViewsDemo"),
    drawingDemo(L"PROFILEELEMENTS",
                L"PROFILEELEMENTS - tangents, circular, parabolic and asymmetric curves as "
                L"profile elements in a profile view, each with its direction arrow, one tangent "
                L"clipped by the view's bound; their ends, grades and drawn pieces listed, and "
                L"the grips of a circular crest, a parabolic sag and the asymmetric crest",
                "dozuvProfileElementsDemo"),
    drawingDemo(L"PROFILE",
                L"PROFILE - a design profile with a crest and a sag curve drawing itself in a "
                L"profile view against a ground profile: line, PVI crosses, arrows, curves, cut "
                L"and fill hatches, work elevations, and its grips; what it drew listed",
                "dozuvProfileDemo"),
    drawingDemo(L"PROFILEEDIT",
                L"PROFILEEDIT - the design profile edited: a PVI inserted, a PVI grip dragged, "
                L"elevations raised over a range; each result listed",
                "dozuvProfileEditDemo"),
    drawingDemo(L"PROFILECHECKBAND",
                L"PROFILECHECKBAND - a design-check band under a profile view: the broken "
                L"design rules of the profile marked at their stations with their symbols, the "
                L"zones flatter than the minimum grade hatched; each finding listed",
                "dozuvProfileCheckBandDemo"),
    drawingDemo(L"PROFILESETTINGS",
                L"PROFILESETTINGS - the standard profile style's components, a style sampling "
                L"curves by step, a label set and a merged station-data set added to the "
                L"drawing, and the module's settings of the drawing, listed",
                "dozuvProfileSettingsDemo"),
    drawingDemo(L"PROFILELABELS",
                L"PROFILELABELS - a design profile labelled in its profile view by its label "
                L"set: PVIs, grades, crest and sag curves, work elevations against the ground, "
                L"its ends and the wells of its station data; each generator's labels counted",
                "dozuvProfileLabelsDemo"),
    drawingDemo(L"PROFILESTATIONDATA",
                L"PROFILESTATIONDATA - station-data tables along a profile: wells at stations "
                L"and PVIs, layers over station ranges, each row's resolved stations and "
                L"formatted cells listed, refused edits, the wells' table filed and read back",
                "dozuvProfileStationDataDemo"),
    drawingDemo(L"PROFILEBANDS",
                L"PROFILEBANDS - a profile view with two bands above its grid and four below, "
                L"each with its frame and title, the profile-data bands with their contents; "
                L"their spans listed",
                "dozuvProfileBandsDemo"),
    drawingDemo(L"PROFILEDATABAND",
                L"PROFILEDATABAND - profile-data bands under a profile view on an alignment "
                L"with a cut station, three in the full form and three in project graphics; "
                L"each band's entities counted",
                "dozuvProfileDataBandDemo"),
    drawingDemo(L"PROFILEVGBAND",
                L"PROFILEVGBAND - vertical-geometry bands under a profile view: tangents and "
                L"crest and sag symbols in their normal, small and split forms with their "
                L"labels, grades only, and the project-graphics form; each band's entities "
                L"counted",
                "dozuvProfileVGBandDemo"),
    drawingDemo(L"PROFILEHGBAND",
                L"PROFILEHGBAND - horizontal-geometry bands under a profile view of an "
                L"alignment with spirals and curves: the projection of the plan, the diagram "
                L"with extended and with simple labels; each band's entities counted",
                "dozuvProfileHGBandDemo"),
    drawingDemo(L"PROFILEREACTOR",
                L"PROFILEREACTOR - the profiles module's reactor: profiles and views linked to "
                L"the alignment of their number, views named apart, an element entering its "
                L"view, a superimposed profile following its design, the current profile "
                L"forgotten on erase, and legacy labels and curve elements converted; each "
                L"result listed",
                "dozuvProfileReactorDemo"),
    {.name = L"PROFILEELEVATIONS",
     .usage = L"PROFILEELEVATIONS <file.xlsx> - the profile elevation statement of a design "
              L"against the ground on an alignment, every 50 m and at the design's PVIs, as "
              L"host tables with the drawing's standard style and as a workbook; its rows listed",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"PROFILEELEVATIONS takes a workbook file",
     .entry = "dozuvProfileElevationsDemo",
     .kinds = L"o",
     .writes = L".xlsx",
     .flags = kDemoDrawing,
     .counted = L" object(s) and table(s) added",
     .failure = L"nothing was added"},
    {.name = L"PROFILEELEMENTTABLE",
     .usage = L"PROFILEELEMENTTABLE <file.xlsx> - the statement of a design profile's elements: "
              L"its tangents and vertical curves in order with their lengths, radii and "
              L"stations, as host tables with the drawing's standard style and as a workbook; its "
              L"rows listed",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"PROFILEELEMENTTABLE takes a workbook file",
     .entry = "dozuvProfileElementTableDemo",
     .kinds = L"o",
     .writes = L".xlsx",
     .flags = kDemoDrawing,
     .counted = L" object(s) and table(s) added",
     .failure = L"nothing was added"},
    {.name = L"PROFILESTATIONTABLE",
     .usage = L"PROFILESTATIONTABLE <file.xlsx> - the statement of a design profile's station "
              L"data: its shown wells with their stations, elevations and cells, as host tables "
              L"with the drawing's standard style and as a workbook; its rows listed",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"PROFILESTATIONTABLE takes a workbook file",
     .entry = "dozuvProfileStationTableDemo",
     .kinds = L"o",
     .writes = L".xlsx",
     .flags = kDemoDrawing,
     .counted = L" object(s) and table(s) added",
     .failure = L"nothing was added"},
};

inline constexpr DemoTable kProfileDemoTable{"libdozuvprofiledemo.so", L"TqProfileObjects23.zrx",
                                             L"the profiles module", false, kProfileDemoCommands};

}  // namespace dozuv
