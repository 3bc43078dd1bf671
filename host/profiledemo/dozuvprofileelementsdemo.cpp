// Profile elements as entities of their own in a profile view (tangents,
// circular, parabolic and asymmetric curves): each maps its stations and elevations
// through the view, draws its direction arrow at its middle and is clipped
// to the view's bound.
#include <cmath>
#include <cstdint>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemogrips.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct ProfileElementsDemoTangent {
    double s1, e1, s2, e2;
    std::uint16_t colour;
    const wchar_t* what;
};

// Four tangents of a grade line; the last runs toward lower stations from
// beyond the view's end, so that the bound cuts it at its middle: the
// arrow's tip stays inside, its base side falls outside whole.
constexpr ProfileElementsDemoTangent kProfileElementsDemoTangents[] = {
    {0, 100, 120, 106, 3, L"rising"},
    {120, 106, 260, 99, 3, L"falling"},
    {260, 99, 330, 102.5, 3, L"rising"},
    {470, 109.5, 330, 102.5, 1, L"toward lower stations from beyond the view"},
};

struct ProfileElementsDemoCurve {
    double s1, e1, s2, e2, startGrade;
    std::uint16_t colour;
    const wchar_t* what;
};

// Circular curves beside the tangents, each touching both grade lines
// around a PVI: a crest at station 120 and a sag at 260.
constexpr ProfileElementsDemoCurve kProfileElementsDemoCurves[] = {
    {90, 104.5, 150, 104.5, 0.05, 5, L"crest"},
    {230, 100.5, 290, 100.5, -0.05, 6, L"sag"},
};

struct ProfileElementsDemoParabola {
    double s1, e1, g1, g2, length;
    std::uint16_t colour;
    const wchar_t* what;
};

// Parabolic curves touching the same grade lines farther from the PVIs,
// over 100 stations each.
constexpr ProfileElementsDemoParabola kProfileElementsDemoParabolas[] = {
    {70, 103.5, 0.05, -0.05, 100, 4, L"crest parabola"},
    {210, 101.5, -0.05, 0.05, 100, 2, L"sag parabola"},
};

// What the element draws: the pieces of its clipped line and of its arrow.
int profileElementsDemoPieces(const ZcDbEntity& element) {
    ZcDbVoidPtrArray pieces;
    element.explode(pieces);
    for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
    return pieces.length();
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvProfileElementsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    dozuv::ProfileDemoSpace space{db};
    auto* made = new TqDbProfileView();
    made->setStyleId(TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db));
    // The alignment of 400 m the view's stations are written by.
    made->setAlignmentId(dozuv::addProfileDemoAlignment(db));
    made->setStationElevation(0, 95, 400, 115);
    // Positive scales, which the view takes.
    static_cast<void>(made->setScale(1, 5, 1));
    const ZcDbObjectId viewId = space.add(made, 7);
    if (viewId.isNull()) {
        run.error = L"model space refused the profile view";
        return -1;
    }
    // The view itself draws nothing here.
    --space.added;
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) {
            run.error = L"the profile view did not open";
            return -1;
        }
        dozuv::drawProfileDemoPiece(space, *view.object());
        const ZcGeBoundBlock2d bound = view->acadBound();
        ZcGePoint2d low;
        ZcGePoint2d high;
        bound.getMinMaxPoints(low, high);
        run.report.push_back(dozuv::demoLine(
            L"  view: stations %.0f to %.0f, elevations %.0f to %.0f, bound (%.1f, %.1f) to "
            L"(%.1f, %.1f)",
            view->startStation(), view->endStation(), view->startElevation(), view->endElevation(),
            low.x, low.y, high.x, high.y));
    }
    int index = 0;
    for (const ProfileElementsDemoTangent& t : kProfileElementsDemoTangents) {
        ++index;
        auto* tangent =
            new TqDbProfileEntityTangent(ZcGePoint2d(t.s1, t.e1), ZcGePoint2d(t.s2, t.e2));
        tangent->setOwnerView(viewId);
        const ZcDbObjectId id = space.add(tangent, t.colour);
        if (id.isNull()) {
            run.error = L"model space refused a tangent";
            return -1;
        }
        ZcDbObjectPointer<TqDbProfileEntityTangent> open(id, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) continue;
        ZcGePoint3d a;
        ZcGePoint3d b;
        open->getAcadPoints(a, b, false);
        run.report.push_back(dozuv::demoLine(
            L"  tangent %d, %ls: %.0f, %.2f to %.0f, %.2f; grade %.4f, length %.2f; drawn from "
            L"(%.1f, %.1f) to (%.1f, %.1f) in %d piece(s)",
            index, t.what, t.s1, t.e1, t.s2, t.e2, open->grade(), open->lengthFull(), a.x, a.y, b.x,
            b.y, profileElementsDemoPieces(*open.object())));
    }
    ZcDbObjectId crestId;
    for (const ProfileElementsDemoCurve& c : kProfileElementsDemoCurves) {
        auto* curve = new TqDbProfileEntityCurveCircular();
        if (!curve->set(ZcGePoint2d(c.s1, c.e1), ZcGePoint2d(c.s2, c.e2), c.startGrade, true)) {
            delete curve;
            run.error = L"a circular curve could not be fitted";
            return -1;
        }
        curve->setSegmentCount(24);
        curve->setOwnerView(viewId);
        const ZcDbObjectId id = space.add(curve, c.colour);
        if (id.isNull()) {
            run.error = L"model space refused a circular curve";
            return -1;
        }
        if (crestId.isNull()) crestId = id;
        ZcDbObjectPointer<TqDbProfileEntityCurveCircular> open(id, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) continue;
        ZcGePoint2d extremum;
        open->extremum(extremum);
        run.report.push_back(dozuv::demoLine(
            L"  %ls: %.0f, %.2f to %.0f, %.2f; radius %.1f, length %.2f, grades %.4f and %.4f; "
            L"%ls at %.1f, %.2f; drawn in %d piece(s)",
            c.what, c.s1, c.e1, c.s2, c.e2, open->radius(), open->lengthFull(), open->startGrade(),
            open->endGrade(), open->isCrest() ? L"top" : L"bottom", extremum.x, extremum.y,
            profileElementsDemoPieces(*open.object())));
    }
    ZcDbObjectId sagParabolaId;
    for (const ProfileElementsDemoParabola& c : kProfileElementsDemoParabolas) {
        auto* curve =
            new TqDbProfileEntityCurveParabolic(ZcGePoint2d(c.s1, c.e1), c.g1, c.g2, c.length);
        curve->setSegmentCount(24);
        curve->setOwnerView(viewId);
        const ZcDbObjectId id = space.add(curve, c.colour);
        if (id.isNull()) {
            run.error = L"model space refused a parabolic curve";
            return -1;
        }
        sagParabolaId = id;
        ZcDbObjectPointer<TqDbProfileEntityCurveParabolic> open(id, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) continue;
        const ZcGePoint2d end = open->endStationElevation();
        const ZcGePoint2d middle = open->middlePoint();
        run.report.push_back(dozuv::demoLine(
            L"  %ls: %.0f, %.2f to %.0f, %.2f; radius %.1f, length %.2f, grades %.4f and %.4f; "
            L"middle point %.1f, %.2f; drawn in %d piece(s)",
            c.what, c.s1, c.e1, end.x, end.y, std::fabs(open->parabola().topRadius()),
            open->lengthFull(), open->startGrade(), open->endGrade(), middle.x, middle.y,
            profileElementsDemoPieces(*open.object())));
    }
    // An asymmetric crest above them, free of the grade lines: 60 up to its
    // shift point, 100 down from it.
    auto* asymmetric =
        new TqDbProfileEntityCurveAsymmetric(ZcGePoint2d(160, 108), 0.04, 0.0, -0.03, 60, 100);
    asymmetric->setSegmentCount(24);
    asymmetric->setOwnerView(viewId);
    const ZcDbObjectId asymmetricId = space.add(asymmetric, 30);
    if (asymmetricId.isNull()) {
        run.error = L"model space refused an asymmetric curve";
        return -1;
    }
    {
        ZcDbObjectPointer<TqDbProfileEntityCurveAsymmetric> open(asymmetricId, ZcDb::kForRead);
        if (open.openStatus() == Zcad::eOk) {
            const ZcGePoint2d start = open->startStationElevation();
            const ZcGePoint2d shift = open->shiftPoint();
            const ZcGePoint2d end = open->endStationElevation();
            run.report.push_back(dozuv::demoLine(
                L"  asymmetric crest: %.0f, %.2f to %.0f, %.2f; lengths %.0f and %.0f, grades "
                L"%.4f, %.4f and %.4f; shift point %.1f, %.2f, top %.2f; drawn in %d piece(s)",
                start.x, start.y, end.x, end.y, open->lengthProj1(), open->lengthProj2(),
                open->startGrade(), open->shiftGrade(), open->endGrade(), shift.x, shift.y,
                open->maxElevation(), profileElementsDemoPieces(*open.object())));
        }
    }
    // The crest's ten grips, the radius grip and the start-grade grip
    // hovered, the radius's dimension listed (drawn it would run to the
    // circle's centre, 600 m down and five times that in the view, and the
    // picture would be that line) and the grade's drawn; the sag
    // parabola's eight, its start-grade grip hovered; the asymmetric
    // curve's seven, its shift point among them.
    run.report.push_back(L"  the crest's grips:");
    space.added += dozuv::demoShowGrips(db, crestId, {4, 6}, &run.report, {4});
    run.report.push_back(L"  the sag parabola's grips:");
    space.added += dozuv::demoShowGrips(db, sagParabolaId, {6}, &run.report);
    space.added += dozuv::demoShowGrips(db, asymmetricId, {}, nullptr);
    return space.added;
}
