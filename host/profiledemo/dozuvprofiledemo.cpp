#include "dozuvprofiledemo.h"

#include "internal/dozuvprofiledemokit.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "host/demokit/dozuvdemotext.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "zrx/db.h"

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

    TqDbProfileView view;
    view.setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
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

    ZcDbVoidPtrArray pieces;
    view.getFaultViews(pieces);
    for (int i = 0; i < pieces.length(); ++i) {
        std::unique_ptr<TqDbProfileView> piece(static_cast<TqDbProfileView*>(pieces[i]));
        run.report.push_back(dozuv::demoLine(
            L"  piece %d: stations %.0f to %.0f, elevations %.0f to %.0f, at (%.1f, %.1f)", i + 1,
            piece->startStation(), piece->endStation(), piece->startElevation(),
            piece->endElevation(), piece->position().x, piece->position().y));
        drawProfileDemoPiece(space, *piece);
    }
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
