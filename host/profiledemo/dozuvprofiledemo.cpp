/*
 * Shows a profile in a view that is broken by a fault, and checks the view's transforms by placing
 * points with them and reading them back. The profile is sampled first, then handed to the
 * drawing; the alignment, the style and the view follow, since the view refers to the others by
 * id. Only a filed view can take the profile, find its elevation range and be split, in that
 * order. The labels, the view's drawing and the two profile lines come last and rely on the
 * finished view. The report gathers the ranges, the pieces and the PVIs as drawn and as read back.
 */
#include "dozuvprofiledemo.h"

#include "internal/dozuvprofiledemokit.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbarc.h"

namespace {

using dozuv::drawProfileDemoPiece;
using dozuv::ProfileDemoSpace;

// The station where the view is split; the profile lines drawn over the view are given the same
// value, so both must change together.
constexpr double kProfileDemoFault = 250.0;
// How far below the first piece's start elevation the second piece starts: a view starting at 95
// would restart at 90.
constexpr double kProfileDemoFaultDrop = 5.0;

// The view's style as the demonstration shows it: the grid of the left and
// top axes, every tick text, the horizontal-geometry points and the regions
// of the straights and curves hatched.
void prepareProfileDemoStyle(TqDbProfileViewStyle& style) {
    // The field in angle brackets stands for the view's horizontal scale, so the title follows the
    // scale set on the view.
    style.setTitleContent(L"Продольный профиль, М 1:<[Масштаб горизонтальный]>");
    style.setTitleTextHeight(4.0);
    style.setTitleOffsetY(12.0);
    for (TqRsDisplayStyle* grid : {style.displayLeftAxeMajorGrid(), style.displayTopAxeMajorGrid(),
                                   style.displayBottomAxeMajorGrid()}) {
        grid->setVisible(true);
        grid->setColor(tqedStringToColor(CString(L"9")));
    }
    style.displayBottomAxeMajorText()->setVisible(true);
    style.displayBottomAxeMajorTick()->setVisible(true);
    style.displayHGPGrid()->setVisible(true);
    style.displayHGPGrid()->setColor(tqedStringToColor(CString(L"3")));
    // Pairs each region's plain display with its hatch display, so that both get the same colour
    // source and are switched on together.
    const struct {
        TqRsDisplayStyle* plain;
        TqRsDisplayHatchStyle* hatch;
        const wchar_t* colour;
    } regions[] = {{style.displayRegionTangent(), style.displayHatchRegionTangent(), L"151"},
                   {style.displayRegionCurve(), style.displayHatchRegionCurve(), L"41"}};
    for (const auto& r : regions) {
        r.plain->setVisible(true);
        r.plain->setColor(tqedStringToColor(CString(r.colour)));
        // A hatch display takes a pattern type here instead of a plain yes or no. Predefined goes
        // with the pattern named on the next line.
        r.hatch->setVisible(ZcDbHatch::kPreDefined);
        r.hatch->setHatchName(L"LINES45");
        r.hatch->setScale(5.0);
    }
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileViewDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    ProfileDemoSpace space{db};
    const auto& pvis = dozuv::kProfileDemoPVIs;
    TqDbProfile* profile = dozuv::newProfileDemoProfile();
    if (!profile) {
        run.error = L"the profile did not calculate";
        return -1;
    }
    ZcGePoint2dArray line;
    TqDbProfileStyle sampling;
    // Sampled while the profile is still a plain object held here; once it is added below, it
    // belongs to the drawing and is reached by its id. The default style decides how finely the
    // curves are sampled.
    profile->getPolyline(0, 400, &sampling, line);
    ZcGePoint2dArray polygon;
    // Each PVI is a station and an elevation, in that order; joined straight, they give the
    // tangent polygon without the curves.
    for (const auto& p : pvis) polygon.append(ZcGePoint2d(p[0], p[1]));
    const ZcDbObjectId profileId = space.add(profile, 1);
    if (profileId.isNull()) {
        run.error = L"model space refused the profile";
        return -1;
    }
    // The profile entity is left out of the returned count; its line is drawn separately at the
    // end.
    --space.added;

    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    if (alignmentId.isNull()) {
        run.error = L"the drawing refused the alignment";
        return -1;
    }
    // The view in model space, drawn by itself with the demonstration's
    // style: the title once, each piece's grid, regions and point lines.
    auto* style = new TqDbProfileViewStyle();
    prepareProfileDemoStyle(*style);
    const ZcDbObjectId styleId = dozuv::demoAddObject(db, style);
    auto* created = new TqDbProfileView();
    created->setStyleId(styleId);
    created->setAlignmentId(alignmentId);
    // Both elevations are 0 for now; the range is found from the profile once the view has one.
    created->setStationElevation(0, 0, 400, 0);
    // Positive scales, which the view takes.
    static_cast<void>(created->setScale(1, 5, 1));
    if (styleId.isNull()) {
        // The view is not in the drawing yet, so nothing else owns it and it has to be deleted
        // here.
        delete created;
        run.error = L"the drawing refused the view's style";
        return -1;
    }
    const ZcDbObjectId viewId = space.add(created, 7);
    if (viewId.isNull()) {
        run.error = L"model space refused the view";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        view->profileAppend(profileId);
        // Needs the profile appended just before, as the range comes from the view's profiles. The
        // restart elevation below is read from the result, so this call must also come before the
        // fault is made.
        view->updateElevationDynamic();
        run.report.push_back(dozuv::demoLine(
            L"  view: stations %.0f to %.0f, elevations %.0f to %.0f", view->startStation(),
            view->endStation(), view->startElevation(), view->endElevation()));
        const double restart = view->startElevation() - kProfileDemoFaultDrop;
        // The fault is only recorded here; the next call makes the view use it. Both style
        // arguments are the view's own style, so the pieces look alike.
        view->faultNew(kProfileDemoFault, restart, styleId, styleId);
        view->setUseFaults(true);
        ZcDbVoidPtrArray pieces;
        view->getFaultViews(pieces);
        for (int i = 0; i < pieces.length(); ++i) {
            // The pieces come as untyped pointers to views that the caller owns. Each is wrapped
            // at once, so it is freed at the end of its turn.
            std::unique_ptr<TqDbProfileView> piece(static_cast<TqDbProfileView*>(pieces[i]));
            run.report.push_back(dozuv::demoLine(
                L"  piece %d: stations %.0f to %.0f, elevations %.0f to %.0f, at (%.1f, %.1f)",
                i + 1, piece->startStation(), piece->endStation(), piece->startElevation(),
                piece->endElevation(), piece->position().x, piece->position().y));
        }
    }
    // The block above has ended, and with it the write open of the view, so the helpers can open
    // it by id.
    dozuv::addProfileDemoLabels(space, viewId, profileId);
    dozuv::showProfileDemoView(space, viewId, run.report);
    ZcDbObjectPointer<TqDbProfileView> opened(viewId, ZcDb::kForRead);
    TqDbProfileView& view = *opened.object();
    // Grey polygon first, red profile over it. Both are given the fault's station, because the
    // grid beyond it restarts 5 lower.
    dozuv::drawProfileDemoLine(space, view, polygon, 8, kProfileDemoFault);
    dozuv::drawProfileDemoLine(space, view, line, 1, kProfileDemoFault);
    for (const auto& p : pvis) {
        const ZcGePoint3d at = view.transToAcad(ZcGePoint2d(p[0], p[1]), true);
        // Takes the drawn point back to station and elevation with the same flag as the way out,
        // so the report line shows whether the two transforms agree: a PVI at station 120 should
        // read back as 120.
        const ZcGePoint2d back = view.transToStEl(at, true);
        run.report.push_back(dozuv::demoLine(
            L"  PVI at %.0f, elevation %.1f: drawn at (%.1f, %.1f), read back as %.1f, %.1f", p[0],
            p[1], at.x, at.y, back.x, back.y));
    }
    return space.added;
}
