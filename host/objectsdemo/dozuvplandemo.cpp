#include "dozuvplandemo.h"

#include <algorithm>
#include <cmath>

#include "host/demokit/dozuvdemogrips.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqobjects/tqdbspiral.h"
#include "tqobjects/tqgiworlddraw.h"
#include "wincore/format.h"
#include "zrx/db.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedprompts.h"

namespace {

bool append(ZcDbDatabase* db, ZcDbEntity* e, ZcDbObjectId* id = nullptr) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId made;
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(made, e) != Zcad::eOk) {
        delete e;
        return false;
    }
    e->close();
    if (id) *id = made;
    return true;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvPlanGeometryDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    int added = 0;
    // A 3D polyline with arcs: a breakline climbing from 100 m to 112 m,
    // arcs cut into pieces of 5 m, straight segments into pieces of 20 m.
    auto* pl = new TqDb3dPolyline(5.0, 20.0);
    pl->setDatabaseDefaults(db);
    pl->setColorIndex(1);
    const struct {
        double x, y, z, bulge;
    } vertices[] = {{0, 0, 100, 0.0},     {60, 0, 103, 0.4},    {100, 40, 106, 0.0},
                    {100, 80, 108, -0.6}, {150, 110, 110, 0.0}, {200, 110, 112, 0.0}};
    int i = 0;
    for (const auto& v : vertices) pl->addVertexAt(i++, ZcGePoint3d(v.x, v.y, v.z), v.bulge);
    ZcDbObjectId id;
    if (!append(db, pl, &id)) return -1;
    ++added;
    {
        ZcDbObjectPointer<TqDb3dPolyline> open(id, ZcDb::kForRead);
        if (open.openStatus() == Zcad::eOk)
            run.report.push_back(wc::format(L"3D polyline: %d vertices, 3D length %.3f",
                                            static_cast<int>(open->numVerts()), open->length()));
        if (open.openStatus() == Zcad::eOk) {
            open->list();
            zcutPrintf(L"\n");
        }
    }
    // Hovered: the vertex after the first straight segment and the middle of
    // the second arc.
    added += dozuv::demoShowGrips(db, id, {2, 7}, &run.report);

    // Plan geometry below it: a straight, a curve of radius 40 turning left
    // and a second straight, each with its direction arrow; the first
    // straight's start grip and the curve's middle grip are hovered.
    auto* first = new TqDbLine(ZcGePoint3d(0, -100, 0), ZcGePoint3d(80, -100, 0));
    auto* curve = new TqDbArc(ZcGePoint3d(80, -100, 0), ZcGePoint3d(80, -60, 0),
                              ZcGePoint3d(120, -60, 0), false);
    auto* second = new TqDbLine(ZcGePoint3d(120, -60, 0), ZcGePoint3d(120, -20, 0));
    ZcDbObjectId firstId, curveId;
    for (ZcDbEntity* e : {static_cast<ZcDbEntity*>(first), static_cast<ZcDbEntity*>(curve),
                          static_cast<ZcDbEntity*>(second)}) {
        e->setDatabaseDefaults(db);
        e->setColorIndex(5);
    }
    if (!append(db, first, &firstId) || !append(db, curve, &curveId) || !append(db, second))
        return added;
    added += 3;
    {
        ZcDbObjectPointer<TqDbLine> line(firstId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbArc> arc(curveId, ZcDb::kForRead);
        if (line.openStatus() == Zcad::eOk && arc.openStatus() == Zcad::eOk)
            run.report.push_back(wc::format(
                L"Plan straight: azimuth %.2f, length %.3f; plan curve: radius %.3f, central "
                L"angle %.4f, tangent %.3f",
                line->getAzimuth(), line->getLength(), arc->radius(), arc->totalAngle(),
                arc->tangent()));
    }
    added += dozuv::demoShowGrips(db, firstId, {0}, &run.report);
    added += dozuv::demoShowGrips(db, curveId, {2}, &run.report);

    // A clothoid beside them: from a straight heading east into radius 80
    // over 60 m, drawn in 12 pieces with its arrow; its listing follows.
    auto* spiral =
        new TqDbSpiral(ZcGePoint2d(160, -100), ZcGeVector2d(1, 0), 1e20, 80.0, 60.0, 0.0, 12);
    spiral->setDatabaseDefaults(db);
    spiral->setColorIndex(3);
    ZcDbObjectId spiralId;
    if (!append(db, spiral, &spiralId)) return added;
    ++added;
    {
        ZcDbObjectPointer<TqDbSpiral> open(spiralId, ZcDb::kForRead);
        if (open.openStatus() == Zcad::eOk) {
            const ZcGePoint2d end = open->endPoint();
            run.report.push_back(
                wc::format(L"Clothoid: length %.3f, end (%.3f, %.3f), azimuths %.4f to %.4f",
                           open->length(), end.x, end.y, open->startAzimuth(), open->endAzimuth()));
            open->list();
            zcutPrintf(L"\n");
        }
    }
    return added;
}
