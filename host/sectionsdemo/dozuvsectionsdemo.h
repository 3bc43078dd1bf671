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

// A sample line across a straight alignment over a triangulated ground, and
// its section view (grey frame): the ground section (green) through every
// crossing of a cell edge, a road section (red) with its crown 0.3 m over
// the ground, lanes, shoulders and slopes of 1:1.5 to the ground, made from
// a corridor source whose black source is the ground. The road draws its
// fill (green hatch) and cut (red hatch) against the ground, their totals
// and the elevation differences at its points. The sections, the areas and
// their polygons go to the report.
DOZUV_DEMO_ENTRY(dozuvCrossSectionsDemo);

// A section view over a ground (green) and a road (red) section with its
// data bands: above it the road's segments, below it the elevations of both
// sections, the distances between the ground's points and the ground's
// segments, each band framed and titled by its band style. The view's bands
// and their places go to the report.
DOZUV_DEMO_ENTRY(dozuvSectionBandsDemo);

// A section view over a ground (green) and a road (red) section labelled by
// their label generators: the ground at major offsets every 5 m (a line
// down towards the window's bottom, the offset at its foot, the elevation
// under the ground) with a tick every metre between them, the road at each point (its
// elevation, written upwards) and on each segment (its grade along it). The
// generators of both sections go to the report.
DOZUV_DEMO_ENTRY(dozuvSectionLabelsDemo);
// Two tracks 4.8 m apart with their profiles and a sample line across both,
// in a section view over the ground (green): a mark of each track (blue)
// recomputed from the track and its profile where it crosses the line, its
// label (the track's name and profile elevation) reaching up to the
// intertrack dimension (red) that measures the distance between them. The
// marks and the dimension go to the report.
DOZUV_DEMO_ENTRY(dozuvSectionMarksDemo);

// A sample line over the ground (green) with its section view, and what is
// projected onto it: a well (host point), a cable (3D polyline) crossing the
// line twice, a water pipe (network) taken at the top of its pipe and a
// drain entered by hand 1.5 m under the ground section, each labelled in the
// view (blue: name and elevation, a leader down to the view's bottom) by
// the line's projections; and, in the older per-view form, a row of wells
// (repeated block) and a pole entered by hand, labelled by the view itself
// (magenta: name and kind). The projections' points and the marks go to the
// report.
DOZUV_DEMO_ENTRY(dozuvProjectionsDemo);

// The drawing's section settings, made with their defaults when the drawing
// has none (the two styles a new source takes filed first where the tree
// lacks them) or brought to the current layout: the default style of every
// style type, what is brought up to date on its own, the name templates
// and the three kinds of source. Then a new relief source with the
// settings' defaults, the questions asked before a sample line and its
// alignment are erased, numbers in the drawing's formats and the volumes
// module's switch, all to the report.
DOZUV_DEMO_ENTRY(dozuvSectionSettingsDemo);

// A section view over a ground (green) and a road (red) section with two
// view labels placed as a command places them: an offset-elevation label
// at the first point (offset, elevation) with a circle marker, showing the
// point, both sections' names and elevations at its offset and their
// difference at the road; and a grade label between the other two points,
// a line along the segment with its grade and length. A label whose points
// the view's window does not hold shows nothing. What each shows goes to
// the report.
DOZUV_DEMO_ENTRY(dozuvSectionViewLabelsDemo);

// An older version's drawing: an alignment (number 7) without a sections
// container, a sample line of its number holding one old section object of
// a ground and a road with its own style set, and the line's section view;
// the drawing is marked as not yet
// converted, so that it converts when it is next opened.
DOZUV_DEMO_ENTRY(dozuvOldSectionsDemo);

// Converts the old section data of the drawing (nothing where it was
// converted before) and lists every alignment's container, the cross
// sections of every sample line and the labels of every section view.
DOZUV_DEMO_ENTRY(dozuvConvertSectionsDemo);

namespace dozuv {

inline constexpr DemoCommand kSectionsDemoCommands[] = {
    drawingDemo(L"SAMPLELINES",
                L"SAMPLELINES - sample lines across an alignment by widths, through sample "
                L"points and along a polyline, rebuilt by the sections module; their names, "
                L"ends and offsets listed",
                "dozuvSampleLinesDemo"),
    drawingDemo(L"CROSSSECTIONS",
                L"CROSSSECTIONS - a ground and a road cross section on a sample line over a "
                L"triangulated ground, drawn in their section view (frame, axes and grids by "
                L"its view style) with the road's cut and fill against the ground; the areas "
                L"listed",
                "dozuvCrossSectionsDemo"),
    drawingDemo(L"SECTIONBANDS",
                L"SECTIONBANDS - a section view with a segment band above it and elevation, "
                L"distance and segment bands below it, each band titled; their places listed",
                "dozuvSectionBandsDemo"),
    drawingDemo(L"SECTIONLABELS",
                L"SECTIONLABELS - a section view with the ground labelled at major offsets "
                L"with minor ticks between them and the road at its points and on its "
                L"segments; the label generators listed",
                "dozuvSectionLabelsDemo"),
    drawingDemo(L"SECTIONMARKS",
                L"SECTIONMARKS - a section view of a sample line across two tracks: a mark of "
                L"each track at its profile's elevation and the intertrack dimension between "
                L"them; the marks and the distance listed",
                "dozuvSectionMarksDemo"),
    drawingDemo(L"SECTIONPROJECTIONS",
                L"SECTIONPROJECTIONS - a well, a cable, a water pipe and a drain projected "
                L"onto a sample line and labelled in its section view, and a row of wells and "
                L"a pole as projection marks of the view; their points listed",
                "dozuvProjectionsDemo"),
    drawingDemo(L"SECTIONSETTINGS",
                L"SECTIONSETTINGS - the drawing's section settings (made or brought up to date) "
                L"listed, a new source's defaults, the questions before erasing a sample line "
                L"and an alignment, numbers in the drawing's formats",
                "dozuvSectionSettingsDemo"),
    drawingDemo(L"OLDSECTIONS",
                L"OLDSECTIONS - an older version's drawing: an alignment without sections "
                L"container, a sample line with an old section object of two surfaces and a "
                L"section view, not yet converted",
                "dozuvOldSectionsDemo"),
    {.name = L"CONVERTSECTIONS",
     .usage = L"CONVERTSECTIONS - converts the drawing's old section data (nothing where it "
              L"was converted) and lists containers, cross sections and view labels",
     .minArgs = 0,
     .maxArgs = 0,
     .argsError = nullptr,
     .entry = "dozuvConvertSectionsDemo",
     .flags = kDemoDrawing,
     .counted = L" container(s) listed",
     .failure = L"no alignment has a sections container"},
    {.name = L"SECTIONVIEWLABELS",
     .usage = L"SECTIONVIEWLABELS o,e o1,e1 o2,e2 - a section view of a ground and a road "
              L"with an offset-elevation label at (o, e) and a grade label from (o1, e1) to "
              L"(o2, e2), offsets and elevations of the view; what they show listed",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"SECTIONVIEWLABELS takes three points offset,elevation (the labelled point, "
                  L"then the grade's two points)",
     .entry = "dozuvSectionViewLabelsDemo",
     .kinds = L"ppp",
     .flags = kDemoDrawing,
     .counted = L" object(s) added"},
};

inline constexpr DemoTable kSectionsDemoTable{"libdozuvsectionsdemo.so", L"TqSectionObjects23.zrx",
                                              L"the sections module", false, kSectionsDemoCommands};

}  // namespace dozuv
