#pragma once
// What the profiles module's demonstrations share: adding what they made to
// model space, a view's frame and grid drawn through its transforms, and the
// alignment their views stand on.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv {

inline constexpr double kProfileDemoGridStep = 5.0;
inline constexpr double kProfileDemoStationStep = 50.0;
// The host table style the profile statements are drawn in, its texts
// readable against their rows.
inline constexpr const wchar_t* kProfileReportsHostStyle = L"Ведомости профиля";

// Appends to model space; the count of what went in.
struct ProfileDemoSpace : DemoSpace {
    using DemoSpace::DemoSpace;

    void line(const ZcGePoint3d& from, const ZcGePoint3d& to, std::uint16_t colour) {
        add(new ZcDbLine(from, to), colour);
    }
    void polyline(const ZcGePoint3dArray& points, std::uint16_t colour) {
        if (points.length() < 2) return;
        auto* p = new ZcDbPolyline();
        for (int i = 0; i < points.length(); ++i)
            p->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(points[i].x, points[i].y));
        add(p, colour);
    }
    void text(const ZcGePoint3d& at, const std::wstring& value, double height) {
        add(new ZcDbText(at, value.c_str(), db->textstyle(), height), 8);
    }
};

// The entities a recording context captured, appended to model space; the
// count of those captured.
inline int addProfileDemoRecorded(ProfileDemoSpace& space, const TqGiWorldDraw& recorder) {
    ZcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    for (void* p : drawn) space.append(static_cast<ZcDbEntity*>(p));
    return drawn.length();
}

// The frame, the grid and the numbers of one piece of the view. An axis
// whose texts the view's own style writes gets no numbers of the piece's:
// both would stand at its round values, one over the other.
inline void drawProfileDemoPiece(ProfileDemoSpace& space, TqDbProfileView& piece) {
    const double s0 = piece.startStation(), s1 = piece.endStation();
    const double e0 = piece.startElevation(), e1 = piece.endElevation();
    bool elevationsWritten = false, stationsWritten = false;
    {
        ZcDbObjectPointer<TqDbProfileViewStyle> style(piece.styleId(), ZcDb::kForRead);
        if (style.openStatus() == Zcad::eOk) {
            const auto writes = [](TqRsDisplayStyle* texts) { return texts && texts->visible(); };
            elevationsWritten = writes(style->displayLeftAxeMajorText()) ||
                                writes(style->displayLeftAxeMinorText());
            stationsWritten = writes(style->displayBottomAxeMajorText()) ||
                              writes(style->displayBottomAxeMinorText());
        }
    }
    for (double e = std::ceil(e0 / kProfileDemoGridStep) * kProfileDemoGridStep; e <= e1 + 1e-9;
         e += kProfileDemoGridStep) {
        const ZcGePoint3d from = piece.transToAcad(s0, e, false);
        space.line(from, piece.transToAcad(s1, e, false), e == e0 || e == e1 ? 7 : 9);
        if (!elevationsWritten)
            space.text(from + ZcGeVector3d(-14, -1.2, 0), demoLine(L"%.0f", e), 2.5);
    }
    for (double s = std::ceil(s0 / kProfileDemoStationStep) * kProfileDemoStationStep;
         s <= s1 + 1e-9; s += kProfileDemoStationStep) {
        const ZcGePoint3d from = piece.transToAcad(s, e0, false);
        space.line(from, piece.transToAcad(s, e1, false), 9);
        if (!stationsWritten) space.text(from + ZcGeVector3d(-4, -6, 0), demoLine(L"%.0f", s), 2.5);
    }
    space.line(piece.transToAcad(s0, e0, false), piece.transToAcad(s0, e1, false), 7);
    space.line(piece.transToAcad(s1, e0, false), piece.transToAcad(s1, e1, false), 7);
}

// A view style of the demonstrations: its name and title, the major grid of
// the left and bottom axes in grey and the bottom axis' station texts and
// ticks; the caller adds what its picture needs and files it.
inline TqDbProfileViewStyle* newProfileDemoViewStyle(const wchar_t* name, const wchar_t* title) {
    auto* style = new TqDbProfileViewStyle();
    style->setName(name);
    style->setTitleContent(title);
    style->setTitleTextHeight(4.0);
    style->setTitleOffsetY(60.0);
    for (TqRsDisplayStyle* grid :
         {style->displayLeftAxeMajorGrid(), style->displayBottomAxeMajorGrid()}) {
        grid->setVisible(true);
        grid->setColor(tqedStringToColor(CString(L"9")));
    }
    style->displayBottomAxeMajorText()->setVisible(true);
    style->displayBottomAxeMajorTick()->setVisible(true);
    return style;
}

// A band style of the height, its title the band's type and description,
// its frame in the colour, filed in the drawing so that bands find it by id.
inline ZcDbObjectId addProfileDemoBandStyle(ZcDbDatabase* db, const wchar_t* name, double height,
                                            const wchar_t* colour) {
    auto* style = new TqDbProfileViewBandStyle();
    style->setName(name);
    style->setHeight(height);
    style->setTitleTextHeight(3.0);
    style->setTitleTextContent(L"<[Тип полоски]>: <[Описание полоски]>");
    style->displayBandBorder()->setColor(tqedStringToColor(CString(colour)));
    return demoAddObject(db, style);
}

// The demonstrations' profile: four PVIs, parabolic curves of 80 and 100 at
// the middle two; calculated (null when it does not calculate).
inline constexpr double kProfileDemoPVIs[4][2] = {{0, 102}, {120, 108}, {260, 98}, {400, 104}};

// A profile of its own PVIs, with parabolic curves of `curve` at the inner
// ones (none for 0), calculated and in model space; profiles draw only in
// their views, so the pictures show it through what draws it and it is not
// counted. The null id when it does not calculate or is refused.
inline ZcDbObjectId addProfileDemoProfileOf(ProfileDemoSpace& space, const wchar_t* name,
                                            std::initializer_list<ZcGePoint2d> pvis, double curve) {
    auto* profile = new TqDbProfile();
    profile->setName(name);
    for (const ZcGePoint2d& p : pvis) profile->pviAppend(p.x, p.y);
    for (int i = 1; curve > 0.0 && i + 1 < profile->pviCount(); ++i)
        profile->pviAt(i)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                    TqRsProfilePVI::kConditionLengthProjection, curve, 0.0, 0.0);
    if (!profile->calculate()) {
        delete profile;
        return ZcDbObjectId::kNull;
    }
    const ZcDbObjectId id = space.add(profile, 1);
    if (!id.isNull()) --space.added;
    return id;
}

// The ground line the band demonstrations show beside the design.
inline ZcDbObjectId addProfileDemoGround(ProfileDemoSpace& space) {
    return addProfileDemoProfileOf(
        space, L"Земля", {{0, 100.5}, {70, 104}, {150, 107.5}, {230, 101}, {310, 99}, {400, 105.5}},
        0.0);
}

// A profile style of the ground: its line green, without the PVI marks,
// arrows and extensions of a design; filed in the drawing, outside the
// style tree, so that a demonstration run twice makes its own.
inline ZcDbObjectId addProfileDemoGroundStyle(ZcDbDatabase* db) {
    auto* style = new TqDbProfileStyle();
    style->setName(L"Земля");
    for (TqRsDisplayStyle* d :
         {style->display2dTangent(), style->display3dTangent(), style->display2dCurve(),
          style->display3dCurve(), style->display2dParabola(), style->display3dParabola(),
          style->display2dSolidLine(), style->display3dSolidLine()})
        d->setColor(tqedStringToColor(CString(L"3")));
    for (TqRsDisplayStyle* d :
         {style->display2dArrow(), style->display3dArrow(), style->display2dPVI(),
          style->display3dPVI(), style->display2dExtension(), style->display3dExtension()})
        d->setVisible(false);
    return demoAddObject(db, style);
}

inline TqDbProfile* newProfileDemoProfile() {
    auto* profile = new TqDbProfile();
    profile->setName(L"Проектный профиль");
    for (const auto& p : kProfileDemoPVIs) profile->pviAppend(p[0], p[1]);
    profile->pviAt(1)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, 80.0, 0.0, 0.0);
    profile->pviAt(2)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, 100.0, 0.0, 0.0);
    if (profile->calculate()) return profile;
    delete profile;
    return nullptr;
}

// The demonstrations' design profile on the alignment, in model space in the
// colour; the null id when it does not calculate or is refused.
inline ZcDbObjectId addProfileDemoDesignOn(ProfileDemoSpace& space, const ZcDbObjectId& alignmentId,
                                           std::uint16_t colour) {
    TqDbProfile* design = newProfileDemoProfile();
    if (!design) return ZcDbObjectId::kNull;
    design->setAlignmentId(alignmentId);
    return space.add(design, colour);
}

// A station-elevation label on the profile at station 180 and a grade label
// along the first grade line, by the drawing's standard view label styles,
// each listed by the view; the number listed.
inline int addProfileDemoLabels(ProfileDemoSpace& space, const ZcDbObjectId& viewId,
                                const ZcDbObjectId& profileId) {
    ZcDbDatabase* db = space.db;
    auto* point = new TqDbProfileViewLabel(
        TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelStationElevation, db),
        ZcDbObjectId(), ZcGePoint2d(180.0, 105.0), viewId);
    point->setProfile1(profileId);
    const double start = kProfileDemoPVIs[0][1];
    auto* grade = new TqDbProfileViewLabel(
        TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelDepth, db),
        ZcGePoint2d(10, start + 0.05 * 10), ZcGePoint2d(70, start + 0.05 * 70), viewId);
    int listed = 0;
    for (TqDbProfileViewLabel* label : {point, grade}) {
        const ZcDbObjectId id = space.add(label, 256);
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        if (!id.isNull() && view.openStatus() == Zcad::eOk && view->labelSet()->append(id))
            ++listed;
    }
    return listed;
}

// The grips of the view, or of its label -(marker + 1) for a marker below
// 0, drawn warm into model space; the number of grips.
inline int showProfileDemoViewGrips(ProfileDemoSpace& space, const ZcDbObjectId& viewId,
                                    ZcGsMarker marker) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    if (view.openStatus() != Zcad::eOk) return 0;
    ZcDbGripDataPtrArray grips;
    const ZcDbFullSubentPath path(viewId, ZcDbSubentId(TqDbProfileView::desc(), marker));
    if (marker < 0)
        view->getGripPointsAtSubentPath(path, grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    else
        view->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    TqGiWorldDraw recorder;
    for (ZcDbGripData* grip : grips)
        grip->worldDraw()(grip, &recorder, viewId, ZcDbGripOperations::kWarmGrip, nullptr, 2.0);
    if (marker < 0)
        view->subentGripStatus(ZcDb::kGripsToBeDeleted, path);
    else
        view->gripStatus(ZcDb::kGripsToBeDeleted);
    for (ZcDbGripData* grip : grips) delete grip;
    addProfileDemoRecorded(space, recorder);
    return grips.length();
}

// The view drawn once (so that its marked lines are known), then the grips
// of the view and of its two labels, into the report.
inline void showProfileDemoView(ProfileDemoSpace& space, const ZcDbObjectId& viewId,
                                std::vector<std::wstring>& report) {
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return;
        TqGiWorldDraw probe;
        view->worldDraw(&probe);
        // The recorder hands what it captured to its caller: only the
        // drawing's side effects are wanted here.
        ZcDbVoidPtrArray drawn;
        probe.entityArray(drawn);
        for (void* p : drawn) delete static_cast<ZcDbEntity*>(p);
        report.push_back(demoLine(L"  the view drew %d lines with selection markers; %d labels",
                                  view->lineCount(), view->labelSet()->count()));
    }
    const int own = showProfileDemoViewGrips(space, viewId, 1);
    const int point = showProfileDemoViewGrips(space, viewId, -1);
    const int grade = showProfileDemoViewGrips(space, viewId, -2);
    report.push_back(demoLine(
        L"  grips: %d of the view, %d of the station-elevation label, %d of the grade label", own,
        point, grade));
}

// The line through the points, mapped through the view's pieces and broken
// at the fault's station, where each piece draws its own side.
inline void drawProfileDemoLine(ProfileDemoSpace& space, TqDbProfileView& view,
                                const ZcGePoint2dArray& points, std::uint16_t colour,
                                double fault) {
    ZcGePoint3dArray run;
    for (int i = 0; i < points.length(); ++i) {
        const ZcGePoint2d& p = points[i];
        if (i > 0 && points[i - 1].x < fault && p.x > fault) {
            const ZcGePoint2d& q = points[i - 1];
            const double y = q.y + (p.y - q.y) * (fault - q.x) / (p.x - q.x);
            // Just before the fault the left piece maps, at it the right one.
            run.append(view.transToAcad(fault - 1e-6, y, true));
            space.polyline(run, colour);
            run.removeAll();
            run.append(view.transToAcad(fault, y, true));
        }
        run.append(view.transToAcad(p, true));
    }
    space.polyline(run, colour);
}

// The plan the view stands on: straights and left-hand curves of 400 m in
// all, kept in a block of its own so that only the view shows in the picture.
inline ZcDbObjectId addProfileDemoAlignment(ZcDbDatabase* db) {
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
    // A demonstration run again in the same drawing (or after another that
    // made the block) puts its own alignment into the block already there.
    constexpr const wchar_t* kBlockName = L"Трасса окна профиля";
    ZcDbBlockTableRecord* block = nullptr;
    if (table->getAt(kBlockName, block, ZcDb::kForWrite) != Zcad::eOk) {
        block = new ZcDbBlockTableRecord();
        block->setName(kBlockName);
        ZcDbObjectId blockId;
        if (table->add(blockId, block) != Zcad::eOk) {
            table->close();
            delete block;
            delete alignment;
            return ZcDbObjectId::kNull;
        }
    }
    table->close();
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

}  // namespace dozuv
