#pragma once
// What the profiles module's demonstrations share: adding what they made to
// model space, a view's frame and grid drawn through its transforms, and the
// alignment their views stand on.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "host/demokit/dozuvdemotext.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv {

inline constexpr double kProfileDemoGridStep = 5.0;
inline constexpr double kProfileDemoStationStep = 50.0;

// Appends to model space; the count of what went in.
struct ProfileDemoSpace {
    ZcDbDatabase* db;
    int added = 0;

    ZcDbObjectId add(ZcDbEntity* entity, std::uint16_t colour) {
        entity->setDatabaseDefaults(db);
        entity->setColorIndex(colour);
        const ZcDbObjectId id = demoAddToModelSpace(db, entity);
        if (!id.isNull()) ++added;
        return id;
    }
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
    for (void* p : drawn)
        if (!demoAddToModelSpace(space.db, static_cast<ZcDbEntity*>(p)).isNull()) ++space.added;
    return drawn.length();
}

// The frame, the grid and the numbers of one piece of the view.
inline void drawProfileDemoPiece(ProfileDemoSpace& space, TqDbProfileView& piece) {
    const double s0 = piece.startStation(), s1 = piece.endStation();
    const double e0 = piece.startElevation(), e1 = piece.endElevation();
    for (double e = std::ceil(e0 / kProfileDemoGridStep) * kProfileDemoGridStep; e <= e1 + 1e-9;
         e += kProfileDemoGridStep) {
        const ZcGePoint3d from = piece.transToAcad(s0, e, false);
        space.line(from, piece.transToAcad(s1, e, false), e == e0 || e == e1 ? 7 : 9);
        space.text(from + ZcGeVector3d(-14, -1.2, 0), demoLine(L"%.0f", e), 2.5);
    }
    for (double s = std::ceil(s0 / kProfileDemoStationStep) * kProfileDemoStationStep;
         s <= s1 + 1e-9; s += kProfileDemoStationStep) {
        const ZcGePoint3d from = piece.transToAcad(s, e0, false);
        space.line(from, piece.transToAcad(s, e1, false), 9);
        space.text(from + ZcGeVector3d(-4, -6, 0), demoLine(L"%.0f", s), 2.5);
    }
    space.line(piece.transToAcad(s0, e0, false), piece.transToAcad(s0, e1, false), 7);
    space.line(piece.transToAcad(s1, e0, false), piece.transToAcad(s1, e1, false), 7);
}

// Adds the object to the drawing and closes it; the null id when refused
// (the object is deleted then).
inline ZcDbObjectId addProfileDemoObject(ZcDbDatabase* db, ZcDbObject* object) {
    ZcDbObjectId id;
    if (db->addZcDbObject(id, object) != Zcad::eOk) {
        delete object;
        return ZcDbObjectId::kNull;
    }
    object->close();
    return id;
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
    return addProfileDemoObject(db, style);
}

// The demonstrations' profile: four PVIs, parabolic curves of 80 and 100 at
// the middle two; calculated (null when it does not calculate).
inline constexpr double kProfileDemoPVIs[4][2] = {{0, 102}, {120, 108}, {260, 98}, {400, 104}};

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

}  // namespace dozuv
