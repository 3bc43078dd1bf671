// A design profile drawing itself in a profile view against a ground
// profile (its line, PVI crosses, grade arrows, curves with their
// construction lines, cut and fill hatches and work elevation texts), with
// the grips it offers; and the same profile edited: a PVI inserted, a PVI
// grip dragged, elevations raised over a range.
#include <memory>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct ProfileDrawDemo {
    ZcDbObjectId design, ground, view;
};

void profileDrawDemoShow(TqRsDisplayStyle* component, const wchar_t* colour) {
    component->setVisible(true);
    component->setColor(tqedStringToColor(CString(colour)));
}

// The design's style: the line red, PVI crosses and grade arrows white,
// curves blue, construction lines grey, fill hatched green and cut hatched
// orange, the work elevations at both profiles' PVIs.
ZcDbObjectId addProfileDrawDemoStyle(ZcDbDatabase* db) {
    auto* style = new TqDbProfileStyle();
    style->setName(L"Демонстрация профиля");
    profileDrawDemoShow(style->display2dSolidLine(), L"1");
    profileDrawDemoShow(style->display2dPVI(), L"7");
    profileDrawDemoShow(style->display2dArrow(), L"7");
    profileDrawDemoShow(style->display2dTangent(), L"8");
    profileDrawDemoShow(style->display2dParabola(), L"5");
    profileDrawDemoShow(style->display2dCurve(), L"5");
    profileDrawDemoShow(style->display2dExtension(), L"9");
    profileDrawDemoShow(style->display2dAreaFill(), L"3");
    profileDrawDemoShow(style->display2dAreaCut(), L"30");
    profileDrawDemoShow(style->display2dElevationFill(), L"3");
    profileDrawDemoShow(style->display2dElevationCut(), L"30");
    style->setWorkTextHeight(2.5);
    style->setWorkTextOffset(1.5);
    style->setWorkPointStart(false);
    style->setWorkPointEnd(false);
    style->setWorkPointKilometre(false);
    style->setWorkPointStationMajor(false);
    style->setWorkPointStationMinor(false);
    style->setWorkPointVGProfile1(false);
    style->setWorkPointVGProfile2(false);
    style->setWorkPointExtremumProfile1(false);
    style->setWorkPointExtremumProfile2(false);
    style->setWorkPointIntersect(false);
    style->setWorkPointStationData(false);
    return dozuv::demoAddObject(db, style);
}

ZcDbObjectId addProfileDrawDemoViewStyle(ZcDbDatabase* db) {
    auto* style = dozuv::newProfileDemoViewStyle(L"Демонстрация окна профиля",
                                                 L"Профиль, М 1:<[Масштаб горизонтальный]>");
    style->displayLeftAxeMajorText()->setVisible(true);
    return dozuv::demoAddObject(db, style);
}

// The design (its own style, the ground as its other profile) and the
// ground in a view of stations 0 to 400 on the demonstrations' alignment.
bool buildProfileDrawDemo(dozuv::ProfileDemoSpace& space, ProfileDrawDemo& demo, CString& error) {
    ZcDbDatabase* db = space.db;
    TqDbProfile* design = dozuv::newProfileDemoProfile();
    if (!design) {
        error = L"the design did not calculate";
        return false;
    }
    const ZcDbObjectId alignmentId = dozuv::addProfileDemoAlignment(db);
    const ZcDbObjectId styleId = addProfileDrawDemoStyle(db);
    const ZcDbObjectId viewStyleId = addProfileDrawDemoViewStyle(db);
    design->setStyleId(styleId);
    design->setAlignmentId(alignmentId);
    demo.design = space.add(design, 256);
    if (!demo.design.isNull()) --space.added;
    demo.ground = dozuv::addProfileDemoGround(space);
    if (demo.design.isNull() || demo.ground.isNull() || alignmentId.isNull() || styleId.isNull() ||
        viewStyleId.isNull()) {
        error = L"the drawing refused the profiles, the alignment or the styles";
        return false;
    }
    auto* view = new TqDbProfileView();
    view->setStyleId(viewStyleId);
    view->setAlignmentId(alignmentId);
    view->setStationElevation(0, 95, 400, 112);
    // Positive scales, which the view takes.
    static_cast<void>(view->setScale(1, 5, 1));
    view->setName(L"Окно профиля");
    demo.view = space.add(view, 7);
    if (demo.view.isNull()) {
        error = L"model space refused the view";
        return false;
    }
    ZcDbObjectPointer<TqDbProfileView> opened(demo.view, ZcDb::kForWrite);
    opened->profileAppend(demo.ground);
    opened->profileAppend(demo.design);
    opened.close();
    {
        // The ground has no style of its own: the view's standard one.
        ZcDbObjectPointer<TqDbProfile> ground(demo.ground, ZcDb::kForWrite);
        if (TqRsProfileOverride* record = ground->override(demo.view))
            record->setOverrideStyle(true);
    }
    ZcDbObjectPointer<TqDbProfile> profile(demo.design, ZcDb::kForWrite);
    profile->setProfileOtherId(demo.ground);
    // The view's record gave the standard style; the design shows its own.
    if (TqRsProfileOverride* record = profile->override(demo.view)) record->setOverrideStyle(false);
    return true;
}

// What the design draws, counted by kind of primitive through a recording.
void reportProfileDrawDemo(const ZcDbObjectId& id, std::vector<std::wstring>& report) {
    ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
    if (profile.openStatus() != Zcad::eOk) return;
    TqGiWorldDraw recorder;
    profile->worldDraw(&recorder);
    ZcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    int texts = 0;
    for (void* p : drawn) {
        auto* entity = static_cast<ZcDbEntity*>(p);
        if (ZcDbMText::cast(entity) || ZcDbText::cast(entity)) ++texts;
        delete entity;
    }
    report.push_back(dozuv::demoLine(L"  the design drew %d entities, %d of them work texts",
                                     drawn.length(), texts));
    for (int i = 0; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        report.push_back(dozuv::demoLine(
            L"  %ls at %.2f, %.2f%ls", pvi->description().GetString(), pvi->station(),
            pvi->elevation(),
            pvi->curveType() == TqRsProfilePVI::kCurveNone
                ? L""
                : (pvi->curveSide() == TqRsProfilePVI::kSideCrest ? L", crest curve"
                                                                  : L", sag curve")));
    }
}

// The design's grips drawn warm into model space; their number.
int showProfileDrawDemoGrips(dozuv::ProfileDemoSpace& space, const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForWrite);
    if (profile.openStatus() != Zcad::eOk) return 0;
    ZcDbGripDataPtrArray grips;
    profile->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    TqGiWorldDraw recorder;
    for (ZcDbGripData* grip : grips)
        grip->worldDraw()(grip, &recorder, id, ZcDbGripOperations::kWarmGrip, nullptr, 2.0);
    profile->gripStatus(ZcDb::kGripsToBeDeleted);
    const int count = grips.length();
    for (ZcDbGripData* grip : grips) delete grip;
    dozuv::addProfileDemoRecorded(space, recorder);
    return count;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    ProfileDrawDemo demo;
    CString error;
    if (!buildProfileDrawDemo(space, demo, error)) {
        run.error = error.GetString();
        return -1;
    }
    reportProfileDrawDemo(demo.design, run.report);
    run.report.push_back(
        dozuv::demoLine(L"  %d grips of the design", showProfileDrawDemoGrips(space, demo.design)));
    return space.added;
}

DOZUV_DEMO_ENTRY(dozuvProfileEditDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    ProfileDrawDemo demo;
    CString error;
    if (!buildProfileDrawDemo(space, demo, error)) {
        run.error = error.GetString();
        return -1;
    }
    ZcDbObjectPointer<TqDbProfile> profile(demo.design, ZcDb::kForWrite);
    if (profile.openStatus() != Zcad::eOk) return -1;
    TqRsProfilePVI* inserted = profile->pviInsert(330.0, 101.0);
    run.report.push_back(dozuv::demoLine(L"  a PVI inserted at 330, 101: %ls; %d PVIs",
                                         inserted ? L"taken" : L"refused", profile->pviCount()));
    // The grip of the second PVI dragged 3 m up in the drawing (0.6 m of
    // elevation at the view's vertical scale of 5).
    ZcDbGripDataPtrArray grips;
    profile->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    ZcDbVoidPtrArray dragged;
    for (ZcDbGripData* grip : grips) {
        const auto* record = static_cast<const TqDbProfile::GripRecord*>(grip->appData());
        if (record->kind == TqDbProfile::kGripPVI && record->pviIndex == 1)
            dragged.append(grip->appData());
    }
    const double before = profile->pviAt(1)->elevation();
    const Zcad::ErrorStatus moved = profile->moveGripPointsAt(dragged, ZcGeVector3d(0, 3, 0), 0);
    run.report.push_back(dozuv::demoLine(
        L"  the PVI grip at 120 dragged 3 up: status %d, elevation %.2f -> %.2f, grades %.4f "
        L"and %.4f; %d PVIs to redraw while dragging",
        static_cast<int>(moved), before, profile->pviAt(1)->elevation(),
        profile->pviAt(1)->gradeIn(0), profile->pviAt(1)->gradeOut(0),
        profile->draggedPVIs().length()));
    profile->gripStatus(ZcDb::kGripsToBeDeleted);
    for (ZcDbGripData* grip : grips) delete grip;
    const bool raised = profile->changeElevation(1.0, true, 250.0, 400.0);
    run.report.push_back(dozuv::demoLine(L"  elevations from 250 to 400 raised by 1: %ls",
                                         raised ? L"done" : L"refused"));
    profile.close();
    reportProfileDrawDemo(demo.design, run.report);
    return space.added;
}
