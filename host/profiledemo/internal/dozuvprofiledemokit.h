#pragma once
// What the profiles module's demonstrations share: adding what they made to
// model space, and a view's frame and grid drawn through its transforms.
#include <cmath>
#include <cstdint>
#include <string>

#include "host/demokit/dozuvdemotext.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db.h"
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

}  // namespace dozuv
