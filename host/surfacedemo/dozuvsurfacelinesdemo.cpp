// The surface's lines in pictures: a numbered boundary with its elevation
// texts, a fault line with its upper elevations and a plain breakline,
// drawn in plan and in a view from the south-east above.
#include <string>
#include <vector>

#include "dozuvsurfacedemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "headless/png.h"
#include "headless/svg.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqsurfaceobjects/tqdbboundary.h"
#include "tqsurfaceobjects/tqdbbreakline.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed/zedsysvars.h"

namespace {

// The direction the 3D picture looks from.
const ZcGeVector3d kLinesViewDir = ZcGeVector3d(1, -1, 1).normal();

struct LinesPictures {
    std::string svg, png;
};

// Success hangs on the PNG alone. The renderer's own message in pngError is dropped for a fixed
// text, and out.svg is filled in even when the result is false.
bool drawLinesPictures(const std::vector<tqheadless::RecordedPrimitive>& seen, LinesPictures& out,
                       std::wstring& error) {
    std::string pngError;
    out.svg = tqheadless::renderSvg(seen);
    out.png = tqheadless::renderPng(seen, 1000, pngError);
    if (out.png.empty()) error = L"the picture could not be drawn";
    return !out.png.empty();
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvSurfaceLinesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    // Texts and the side line sized for a site of some tens of metres.
    if (TqObSettingsDrawing* settings = tqobSettingsDrawing(db)) {
        settings->m_dBndTextHeight = 1.0;
        settings->m_dBrkTextHeight = 1.0;
        settings->m_dBrkFaultSideOffset = 0.8;
    }
    int added = 0;
    auto* boundary = new TqDbBoundary(2);
    // The corners run anticlockwise in plan, 40 by 30, each with its own elevation.
    const ZcGePoint3d corners[] = {ZcGePoint3d(0, 0, 100.25), ZcGePoint3d(40, 0, 101.5),
                                   ZcGePoint3d(40, 30, 104.75), ZcGePoint3d(0, 30, 102)};
    for (int i = 0; i < 4; ++i) boundary->addVertexAt(i, corners[i], 0.0);
    // A bulge is the tangent of a quarter of the arc's angle, so 0.3 gives about 67 degrees. It
    // bends the side that starts at corner 1, from (40, 0) to (40, 30), outwards by 0.3 * 15 =
    // 4.5.
    boundary->setBulgeAt(1, 0.3);
    boundary->setClosed(true);
    boundary->setNumber(5);
    boundary->setSurfaceName(L"Рельеф");
    boundary->setColorIndex(3);
    boundary->setDatabaseDefaults(db);
    if (!dozuv::demoAddToModelSpace(db, boundary).isNull()) ++added;

    auto* fault = new TqDbBreakline(0);
    const ZcGePoint3d feet[] = {ZcGePoint3d(5, 8, 100.5), ZcGePoint3d(20, 12, 101),
                                ZcGePoint3d(35, 10, 102)};
    // The qualified name picks the base polyline's addVertexAt, whatever the breakline class
    // declares under that name.
    for (int i = 0; i < 3; ++i) fault->TqDb3dPolyline::addVertexAt(i, feet[i], 0.0);
    fault->setBulgeAt(1, -0.25);
    fault->setBreaklineType(3);
    const double tops[] = {102.5, 103.5, 103};
    // The tops go by vertex index, so the vertices must be there first. They lie 2, 2.5 and 1 m
    // above the feet: 102.5 - 100.5, 103.5 - 101 and 103 - 102.
    for (int i = 0; i < 3; ++i) fault->setElevationUpAt(i, tops[i]);
    fault->setNumber(7);
    fault->setColorIndex(5);
    fault->setDatabaseDefaults(db);
    // The figures are read before the line is handed over to model space.
    run.report.push_back(dozuv::demoLine(
        L"  fault 7: %d vertices, steps %.2f, %.2f and %.2f m, upper elevations %ls",
        int(fault->numVerts()), fault->elevationDeltaAt(0), fault->elevationDeltaAt(1),
        fault->elevationDeltaAt(2), fault->isValidFaultElevation() ? L"valid" : L"below the foot"));
    if (!dozuv::demoAddToModelSpace(db, fault).isNull()) ++added;

    auto* ridge = new TqDbBreakline(0);
    ridge->TqDb3dPolyline::addVertexAt(0, ZcGePoint3d(5, 22, 103), 0.0);
    ridge->TqDb3dPolyline::addVertexAt(1, ZcGePoint3d(35, 24, 104.5), 0.0);
    ridge->setColorIndex(1);
    ridge->setDatabaseDefaults(db);
    if (!dozuv::demoAddToModelSpace(db, ridge).isNull()) ++added;
    // All three lines must be in, so a successful run returns 3.
    if (added != 3) {
        run.error = L"model space refused a line";
        return -1;
    }

    LinesPictures plan, view;
    if (!dozuv::demoSetViewDir(ZcGeVector3d::kZAxis)) {
        run.error = L"the view direction cannot be set";
        return -1;
    }
    // The direction is set before recording, and model space is recorded anew for each of the two
    // views.
    const bool planDrawn = drawLinesPictures(tqheadless::recordModelSpace(db), plan, run.error);
    dozuv::demoSetViewDir(kLinesViewDir);
    const std::vector<tqheadless::RecordedPrimitive> seen =
        dozuv::demoSeenFrom(tqheadless::recordModelSpace(db), kLinesViewDir);
    // The second picture is tried even when the first failed; both results are checked together
    // below.
    const bool viewDrawn = drawLinesPictures(seen, view, run.error);
    // Plan view is put back before the results are checked, so a failed picture does not leave the
    // drawing in the 3D direction.
    dozuv::demoSetViewDir(ZcGeVector3d::kZAxis);
    if (!planDrawn || !viewDrawn) return -1;
    std::size_t walls = 0;
    // The walls are counted as shells in the list the 3D picture was drawn from, not in the
    // plan's.
    for (const tqheadless::RecordedPrimitive& p : seen)
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kShell) ++walls;
    run.report.push_back(dozuv::demoLine(L"  in the 3D view the fault stands on %d wall(s)",
                                         static_cast<int>(walls)));
    // Plan comes before 3D view, and SVG before PNG within each.
    run.pictures = {plan.svg, plan.png, view.svg, view.png};
    return added;
}
