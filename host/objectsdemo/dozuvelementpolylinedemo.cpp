// The objects module's element polyline built as a command module builds
// it: fixed tangents, a floating curve through a point, a free curve of a
// radius between two tangents, a full circle left by a floating tangent, a
// floating line of a length and a spline; then one grip is dragged, and the
// elements that hang on it follow.
#include <string>
#include <vector>

#include "dozuvobjectsdemo.h"
#include "tqobjects/tqdbpolyline.h"
#include "zrx/db.h"

namespace {

std::wstring number(double v) {
    wchar_t buf[64];
    swprintf(buf, 64, L"%.4f", v);
    return buf;
}

std::wstring point(const ZcGePoint3d& p) {
    return L"(" + number(p.x) + L", " + number(p.y) + L")";
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvElementPolylineDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    auto* pl = new TqDbPolyline();
    bool ok = pl->addFixedLine1(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0));             // 1
    ok = pl->AddFloatingCurve1(1, ZcGePoint3d(150, 20, 0), 50, false, false, true) && ok;  // 2
    ok = pl->addFloatingLine2(2, 60, true) && ok;                                          // 3
    // A corner rounded by a free curve of radius 30.
    ok = pl->addFixedLine1(ZcGePoint3d(0, -80, 0), ZcGePoint3d(120, -80, 0)) && ok;   // 4
    ok = pl->addFixedLine1(ZcGePoint3d(200, -40, 0), ZcGePoint3d(260, 20, 0)) && ok;  // 5
    ok = pl->AddFreeCurve1(4, 5, 0, 30, false, 1) && ok;                              // 6
    // A full circle cut by the floating tangent that leaves it.
    ok = pl->addFixedCurve2(ZcGePoint3d(-80, -40, 0), 25, false) && ok;  // 7
    ok = pl->addFloatingLine1(7, ZcGePoint3d(-20, 20, 0), true) && ok;   // 8
    ZcGePoint3dArray fit;
    for (double x : {300.0, 330.0, 360.0, 390.0})
        fit.append(ZcGePoint3d(x, x == 330.0 ? 30 : (x == 360.0 ? -20 : 0), 0));
    ok = pl->addSpline(0, 0, fit, 4, ZcGeVector3d(1, 1, 0), ZcGeVector3d(1, 0, 0), 0, 0) && ok;
    if (!ok) {
        delete pl;
        return -1;
    }
    // The free end of the floating tangent (8) dragged: it stays tangent and
    // the circle is trimmed to the new tangent point.
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, geomIds;
    pl->getGripPoints(grips, modes, geomIds);
    int grip = -1;
    for (int i = 0; i < grips.length(); ++i)
        if (grips[i].isEqualTo(ZcGePoint3d(-20, 20, 0))) grip = i;
    ZcDbIntArray indices;
    indices.append(grip);
    const Zcad::ErrorStatus moved = pl->moveGripPointsAt(indices, ZcGeVector3d(-40, 30, 0));
    pl->setDatabaseDefaults(db);
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(pl) != Zcad::eOk) {
        delete pl;
        return -1;
    }
    run.report.push_back(L"Elements: " + std::to_wstring(pl->numSegments()));
    TqRsPolyEntity* e = nullptr;
    if (pl->getSegmentById(e, 2))
        run.report.push_back(L"Floating curve 2: " + point(e->startPoint()) + L" to " +
                             point(e->endPoint()));
    if (pl->getSegmentById(e, 6))
        run.report.push_back(L"Free curve 6: " + point(e->startPoint()) + L" through " +
                             point(e->midPoint()) + L" to " + point(e->endPoint()));
    if (pl->getSegmentById(e, 8))
        run.report.push_back(L"Grip drag status " + std::to_wstring(static_cast<int>(moved)) +
                             L": tangent 8 now " + point(e->startPoint()) + L" to " +
                             point(e->endPoint()));
    double endParam = 0.0, length = 0.0;
    pl->getEndParam(endParam);
    pl->getDistAtParam(endParam, length);
    run.report.push_back(L"Chain from element 1: " + number(endParam) + L" elements, length " +
                         number(length));

    pl->close();
    return 1;
}
