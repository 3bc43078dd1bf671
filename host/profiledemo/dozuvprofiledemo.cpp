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

constexpr double kProfileDemoFault = 250.0;
constexpr double kProfileDemoFaultDrop = 5.0;

// The line through the points, mapped through the view's pieces and broken
// at the fault, where each piece draws its own side.
void drawProfileDemoLine(ProfileDemoSpace& space, TqDbProfileView& view,
                         const ZcGePoint2dArray& points, std::uint16_t colour) {
    ZcGePoint3dArray run;
    for (int i = 0; i < points.length(); ++i) {
        const ZcGePoint2d& p = points[i];
        if (i > 0 && points[i - 1].x < kProfileDemoFault && p.x > kProfileDemoFault) {
            const ZcGePoint2d& q = points[i - 1];
            const double y = q.y + (p.y - q.y) * (kProfileDemoFault - q.x) / (p.x - q.x);
            // Just before the fault the left piece maps, at it the right one.
            run.append(view.transToAcad(kProfileDemoFault - 1e-6, y, true));
            space.polyline(run, colour);
            run.removeAll();
            run.append(view.transToAcad(kProfileDemoFault, y, true));
        }
        run.append(view.transToAcad(p, true));
    }
    space.polyline(run, colour);
}

// The plan the view stands on: straights and left-hand curves of 400 m in
// all, kept in a block of its own so that only the view shows in the picture.
ZcDbObjectId addProfileDemoAlignment(ZcDbDatabase* db) {
    auto* alignment = new TqDbAlignment();
    TqRsAlignmentPlan& plan = alignment->plan();
    ZcGePoint2d at(0.0, 0.0);
    double heading = 0.0;
    auto straight = [&](double length) {
        const ZcGePoint2d to = at + ZcGeVector2d(std::cos(heading), std::sin(heading)) * length;
        plan.append(new TqRsPlanEntityTangent(at, to));
        at = to;
    };
    auto curve = [&](double radius, double length) {
        const ZcGePoint2d centre =
            at + ZcGeVector2d(-std::sin(heading), std::cos(heading)) * radius;
        const double from = heading - std::numbers::pi / 2.0, to = from + length / radius;
        ZcDbArc arc(ZcGePoint3d(centre.x, centre.y, 0.0), radius, from, to);
        plan.append(new TqRsPlanEntityCurve(&arc));
        at = centre + ZcGeVector2d(std::cos(to), std::sin(to)) * radius;
        heading += length / radius;
    };
    straight(120.0);
    curve(120.0, 80.0);
    straight(100.0);
    curve(150.0, 60.0);
    straight(40.0);

    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) {
        delete alignment;
        return ZcDbObjectId::kNull;
    }
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"Трасса окна профиля");
    ZcDbObjectId blockId;
    const Zcad::ErrorStatus es = table->add(blockId, block);
    table->close();
    if (es != Zcad::eOk) {
        delete block;
        delete alignment;
        return ZcDbObjectId::kNull;
    }
    ZcDbObjectId id;
    if (block->appendZcDbEntity(id, alignment) != Zcad::eOk) {
        delete alignment;
        id = ZcDbObjectId::kNull;
    } else {
        alignment->close();
    }
    block->close();
    return id;
}

// The view's style as the demonstration shows it: the grid of the left and
// top axes, every tick text, the horizontal-geometry points and the regions
// of the straights and curves hatched.
void prepareProfileDemoStyle(TqDbProfileViewStyle& style) {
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
    const struct {
        TqRsDisplayStyle* plain;
        TqRsDisplayHatchStyle* hatch;
        const wchar_t* colour;
    } regions[] = {{style.displayRegionTangent(), style.displayHatchRegionTangent(), L"151"},
                   {style.displayRegionCurve(), style.displayHatchRegionCurve(), L"41"}};
    for (const auto& r : regions) {
        r.plain->setVisible(true);
        r.plain->setColor(tqedStringToColor(CString(r.colour)));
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
    auto* profile = new TqDbProfile();
    profile->setName(L"Проектный профиль");
    const double pvis[4][2] = {{0, 102}, {120, 108}, {260, 98}, {400, 104}};
    for (const auto& p : pvis) profile->pviAppend(p[0], p[1]);
    profile->pviAt(1)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, 80.0, 0.0, 0.0);
    profile->pviAt(2)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, 100.0, 0.0, 0.0);
    if (!profile->calculate()) {
        delete profile;
        run.error = L"the profile did not calculate";
        return -1;
    }
    ZcGePoint2dArray line;
    TqDbProfileStyle sampling;
    profile->getPolyline(0, 400, &sampling, line);
    ZcGePoint2dArray polygon;
    for (const auto& p : pvis) polygon.append(ZcGePoint2d(p[0], p[1]));
    const ZcDbObjectId profileId = space.add(profile, 1);
    if (profileId.isNull()) {
        run.error = L"model space refused the profile";
        return -1;
    }
    --space.added;

    const ZcDbObjectId alignmentId = addProfileDemoAlignment(db);
    if (alignmentId.isNull()) {
        run.error = L"the drawing refused the alignment";
        return -1;
    }
    TqDbProfileView view;
    view.setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
    view.setAlignmentId(alignmentId);
    view.setStationElevation(0, 0, 400, 0);
    view.setScale(1, 5, 1);
    view.profileAppendId(profileId);
    view.updateElevationDynamic();
    run.report.push_back(dozuv::demoLine(L"  view: stations %.0f to %.0f, elevations %.0f to %.0f",
                                         view.startStation(), view.endStation(),
                                         view.startElevation(), view.endElevation()));
    const double restart = view.startElevation() - kProfileDemoFaultDrop;
    view.faultNew(kProfileDemoFault, restart, view.styleId(), view.styleId());
    view.setUseFaults(true);

    // Drawn by the view's style into the system's recorder, whose entities
    // then go to model space: the title once, each piece's grid, regions and
    // point lines clipped to the piece.
    TqDbProfileViewStyle style;
    prepareProfileDemoStyle(style);
    TqGiWorldDraw recorder;
    int marker = 1;
    ZcGePoint2dArray starts, ends;
    TqMtProfile::openAlignmentView(&view);
    style.drawViewTitle(&recorder, &view, marker);
    ZcDbVoidPtrArray pieces;
    view.getFaultViews(pieces);
    for (int i = 0; i < pieces.length(); ++i) {
        std::unique_ptr<TqDbProfileView> piece(static_cast<TqDbProfileView*>(pieces[i]));
        run.report.push_back(dozuv::demoLine(
            L"  piece %d: stations %.0f to %.0f, elevations %.0f to %.0f, at (%.1f, %.1f)", i + 1,
            piece->startStation(), piece->endStation(), piece->startElevation(),
            piece->endElevation(), piece->position().x, piece->position().y));
        style.drawView(&recorder, piece.get(), marker, starts, ends, nullptr);
    }
    TqMtProfile::closeAlignmentView();
    const int drawn = dozuv::addProfileDemoRecorded(space, recorder);
    run.report.push_back(dozuv::demoLine(
        L"  the style drew %d entities, %d lines with selection markers (axes, ticks, grid, "
        L"points of the plan)",
        drawn, marker - 1));
    drawProfileDemoLine(space, view, polygon, 8);
    drawProfileDemoLine(space, view, line, 1);
    for (const auto& p : pvis) {
        const ZcGePoint3d at = view.transToAcad(ZcGePoint2d(p[0], p[1]), true);
        const ZcGePoint2d back = view.transToStEl(at, true);
        run.report.push_back(dozuv::demoLine(
            L"  PVI at %.0f, elevation %.1f: drawn at (%.1f, %.1f), read back as %.1f, %.1f", p[0],
            p[1], at.x, at.y, back.x, back.y));
    }
    return space.added;
}
