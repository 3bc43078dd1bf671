#pragma once
// The road commands of the site-plan module: a building, stairs, streets
// and pavements of the user's own, each from a file of its own, the rows of
// the statements of small forms and plantings, and the statements. In a
// library that links the site-plan module, opened once the module is loaded.
#include "host/demokit/dozuvdemotable.h"

// BUILDING <building file> <plan.svg> <plan.png> [<view.svg> <view.png>]: a
// building whose wall axis runs through the file's vertices ("x y [bulge]"),
// with its walls, floors, blind area, roof and colours and its apertures
// ("APERTURE x y width [START|CENTER|END]", each at the wall point nearest
// x,y, its porch on the side of x,y), each with its risk marks, porch and
// face line on the lines after it. A bad line, too few vertices or an
// aperture the building refuses refuses the whole building: nothing is
// added. Model space is drawn in plan and, when asked, from the south-east
// above.
DOZUV_DEMO_ENTRY(dozuvRoadBuilding);

// STAIRS <stairs file> <plan.svg> <plan.png>: stairs from the file's start
// point, direction, width, tread and riser, going up or down, with their
// flights ("FLIGHT steps") and the landings before, between and after them
// ("LANDING length") in the order they are walked. A bad line or no flight
// refuses the stairs: nothing is added. Model space is drawn in plan.
DOZUV_DEMO_ENTRY(dozuvRoadStairs);

// STREETS <streets file> <plan.svg> <plan.png>: plan streets, each from its
// STREET line on: the band widths from the axis outward (WIDTHS, the same on
// both sides), the radius where it meets another street (RADIUS) and its
// vertices ("x y [corner radius]", a radius rounding the corner). The
// junctions are found among the streets of the drawing. A bad line, a
// corner the offset lines cannot turn or an outline that cannot be made
// through its junctions refuses every street: nothing is added. Model
// space is drawn in plan.
DOZUV_DEMO_ENTRY(dozuvRoadStreets);

// PAVEMENTS <pavements file> [<plan.svg> <plan.png>]: a hatch for each of
// the file's pavements ("PAVEMENT position" with its TYPE, NAME and NOTE,
// then its outline's vertices "x y" and any HOLE with its own), marked with
// the pavement data the pavement statement reads. A bad line, an outline
// that crosses itself or a piece of a position whose texts differ from its
// first refuses every pavement: nothing is added. The pavements are drawn in
// plan when asked.
DOZUV_DEMO_ENTRY(dozuvRoadPavements);

// SMALLFORMS <small forms file> and PLANTINGS <plantings file>: the rows of
// the statements of small architectural forms ("FORM position" with its
// MARK, NAME, COUNT and NOTE) and of landscaping ("TREES", "LAWN" or
// "FLOWERBED" and the position, with NAME, AGE and COUNT, or NAME and
// AREA, and NOTE), appended to the drawing's settings sections that those
// statements read. A bad line or a position given twice refuses every row:
// nothing is written.
DOZUV_DEMO_ENTRY(dozuvRoadSmallForms);
DOZUV_DEMO_ENTRY(dozuvRoadPlantings);

// STATEMENT <kind> <table.svg> <table.png> [<workbook.xlsx>]: the statement
// of PAVEMENTS, SMALLFORMS or PLANTINGS built from what the drawing holds,
// as host tables in the drawing's default statement style (a statement of
// the kind the drawing has is built again where it stands), its rows listed,
// the tables drawn and, when asked, written as a workbook.
DOZUV_DEMO_ENTRY(dozuvRoadStatement);

namespace dozuv {

inline constexpr DemoCommand kRoadSitePlanCommands[] = {
    {.name = L"BUILDING",
     .usage = L"BUILDING <building file> <plan.svg> <plan.png> [<view.svg> <view.png>] - a "
              L"building along the file's wall axis (x y [bulge], CLOSED) with its walls (WALL, "
              L"ELEVATION, FLOORS), blind area, roof, colours and apertures (APERTURE x y width "
              L"with RISK, PORCH and FACELINE); model space drawn in plan and, when asked, from "
              L"the south-east above",
     .minArgs = 3,
     .maxArgs = 5,
     .argsError = L"BUILDING takes a building file, the plan pictures (.svg .png) and, when "
                  L"wanted, the 3D pictures (.svg .png)",
     .entry = "dozuvRoadBuilding",
     .kinds = L"foooo",
     .writes = L".svg .png .svg .png",
     .flags = kDemoDrawing,
     .counted = L" aperture(s) in the building"},
    {.name = L"STAIRS",
     .usage = L"STAIRS <stairs file> <plan.svg> <plan.png> - stairs from the file's START x y "
              L"[z], DIRECTION, WIDTH, STEP tread riser, UP or DOWN, with FLIGHT and LANDING lines "
              L"in walking order; model space drawn in plan",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"STAIRS takes a stairs file and the plan pictures (.svg .png)",
     .entry = "dozuvRoadStairs",
     .kinds = L"foo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" step(s) in the stairs"},
    {.name = L"STREETS",
     .usage = L"STREETS <streets file> <plan.svg> <plan.png> - plan streets, each from a "
              L"STREET line with its WIDTHS (bands from the axis out), RADIUS at junctions and "
              L"vertices x y [corner radius]; the junctions found, model space drawn in plan",
     .minArgs = 3,
     .maxArgs = 3,
     .argsError = L"STREETS takes a streets file and the plan pictures (.svg .png)",
     .entry = "dozuvRoadStreets",
     .kinds = L"foo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" street(s)"},
    {.name = L"PAVEMENTS",
     .usage = L"PAVEMENTS <pavements file> [<plan.svg> <plan.png>] - hatches of the file's "
              L"pavements (PAVEMENT position with TYPE, NAME and NOTE, the outline's vertices x y "
              L"and any HOLE with its own) carrying the data the pavement statement reads; drawn "
              L"in plan when asked",
     .minArgs = 1,
     .maxArgs = 3,
     .argsError = L"PAVEMENTS takes a pavements file and, when wanted, the plan pictures "
                  L"(.svg .png)",
     .entry = "dozuvRoadPavements",
     .kinds = L"foo",
     .writes = L".svg .png",
     .flags = kDemoDrawing,
     .counted = L" pavement(s) added"},
    {.name = L"PLANTINGS",
     .usage = L"PLANTINGS <plantings file> - rows of the landscaping statement (TREES, LAWN or "
              L"FLOWERBED position with NAME, AGE, COUNT, AREA and NOTE) written into the "
              L"drawing's settings section it reads",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"PLANTINGS takes a plantings file",
     .entry = "dozuvRoadPlantings",
     .kinds = L"f",
     .flags = kDemoDrawing,
     .counted = L" row(s) written"},
    {.name = L"SMALLFORMS",
     .usage = L"SMALLFORMS <small forms file> - rows of the statement of small architectural "
              L"forms (FORM position with MARK, NAME, COUNT and NOTE) written into the drawing's "
              L"settings section it reads",
     .minArgs = 1,
     .maxArgs = 1,
     .argsError = L"SMALLFORMS takes a small forms file",
     .entry = "dozuvRoadSmallForms",
     .kinds = L"f",
     .flags = kDemoDrawing,
     .counted = L" row(s) written"},
    {.name = L"STATEMENT",
     .usage = L"STATEMENT PAVEMENTS|SMALLFORMS|PLANTINGS <table.svg> <table.png> "
              L"[<workbook.xlsx>] - the site plan's statement of that kind built from the "
              L"drawing as host tables (again where it stands when the drawing has it), its rows "
              L"listed, its tables drawn and, when asked, written as a workbook",
     .minArgs = 3,
     .maxArgs = 4,
     .argsError = L"STATEMENT takes PAVEMENTS, SMALLFORMS or PLANTINGS, the pictures "
                  L"(.svg .png) and, when wanted, a workbook (.xlsx)",
     .entry = "dozuvRoadStatement",
     .kinds = L"tooo",
     .writes = L".svg .png .xlsx",
     .flags = kDemoDrawing,
     .counted = L" row(s) in the statement"},
};

inline constexpr DemoTable kRoadSitePlanTable{"libdozuvroadsiteplan.so", L"TqSitePlanObjects23.zrx",
                                              L"the site-plan module", false,
                                              kRoadSitePlanCommands};

}  // namespace dozuv
