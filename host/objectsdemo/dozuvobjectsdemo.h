#pragma once
// The host's demonstrations of the objects module and the utility module
// below it, in a library that links both: the objects module's recording
// drawing context, grips, plan geometry, survey points and element polyline,
// and the utility module's conversions, outlines, drawing helper, multiline
// texts and documents (each area's header says what its entries do).
#include "host/demokit/dozuvdemotable.h"

// Explodes a demonstration entity through the recorder twice, whole and
// through a clip rectangle, and adds the captured entities to the drawing's
// model space. The number of entities added; -1 (nothing added) on failure.
DOZUV_DEMO_ENTRY(dozuvRecorderDemo);

// The objects module's element polyline built as a command module builds
// it, one grip dragged; its elements listed. The number of entities added;
// -1 when the polyline could not be built.
DOZUV_DEMO_ENTRY(dozuvElementPolylineDemo);

namespace dozuv {

inline constexpr DemoCommand kObjectsDemoCommands[] = {
    drawingDemo(L"GRIPS", L"GRIPS - the objects module's grip glyphs 0 to 11, drawn hot",
                "dozuvGripsDemo"),
    drawingDemo(L"PLANGEOMETRY",
                L"PLANGEOMETRY - the objects module's plan-geometry curves with their grips and "
                L"hover dimensions",
                "dozuvPlanGeometryDemo"),
    drawingDemo(L"SURVEY",
                L"SURVEY - the objects module's survey points of every marker kind and its "
                L"railway switches",
                "dozuvSurveyDemo"),
    {.name = L"WORKBOOK",
     .usage = L"WORKBOOK <file.xlsx> - the objects of model space as a report workbook, "
              L"sorted by class and handle (as hexadecimal numbers), then read back",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"WORKBOOK takes one workbook file name",
     .entry = "dozuvWorkbookDemo",
     .kinds = L"o",
     .writes = L".xlsx",
     .flags = kDemoDrawing | kDemoCountedFile,
     .counted = L" item(s) written to "},
    {.name = L"XMLLAYERS",
     .usage = L"XMLLAYERS <file.xml> - the drawing's layers written as an XML document, then "
              L"read back",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"XMLLAYERS takes one XML file name",
     .entry = "dozuvXmlDemo",
     .kinds = L"o",
     .writes = L".xml",
     .flags = kDemoDrawing | kDemoCountedFile,
     .counted = L" item(s) written to "},
    drawingDemo(L"RECORDER",
                L"RECORDER - a survey mark exploded through the objects module's recorder, "
                L"whole and through a clip rectangle",
                "dozuvRecorderDemo", L"nothing was drawn"),
    drawingDemo(L"ACADX",
                L"ACADX - blocks with attributes, texts and multiline texts inserted through "
                L"the drawing helper, a layer erased by its literal name, a zoom to the extents",
                "dozuvDrawingHelperDemo"),
    drawingDemo(L"ELEMENTPOLYLINE",
                L"ELEMENTPOLYLINE - an element polyline of tangents, floating, free and full "
                L"curves and a spline, with one grip dragged",
                "dozuvElementPolylineDemo", L"the polyline could not be built"),
    drawingDemo(L"OUTLINES",
                L"OUTLINES - the utility module's outline services: a star shaded with trees, a "
                L"zigzag clipped by a rectangle, a region by the boundary command, a text's "
                L"frame",
                "dozuvOutlinesDemo"),
    {.name = L"CONVERT",
     .usage = L"CONVERT <range text> <number> <colour> <degrees> - the utility module reads "
              L"and writes them; a layer in the colour and two texts in the standard text "
              L"styles",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"CONVERT takes a range text, a number, a colour and an angle in degrees",
     .entry = "dozuvConversionsDemo",
     .flags = kDemoDrawing,
     .counted = L" text(s) added"},
    {.name = L"MTEXT",
     .usage = L"MTEXT x,y <height> <width> <contents> - a multiline text wrapped within the "
              L"width (0: not wrapped), and below it in red the single-line texts it explodes "
              L"into",
     .minArgs = 4,
     .maxArgs = 4,
     .argsError = L"MTEXT takes a point x,y, a height above 0, a width of 0 or more and the "
                  L"contents",
     .entry = "dozuvMTextDemo",
     .kinds = L"p+0",
     .flags = kDemoDrawing,
     .counted = L" entit(ies) added"},
};

inline constexpr DemoTable kObjectsDemoTable{"libdozuvobjectsdemo.so", L"TqObjects23.zrx",
                                             L"the objects module", false, kObjectsDemoCommands};

}  // namespace dozuv
