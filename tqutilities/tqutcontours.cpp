#include "tqutilities/tqutcontours.h"

#include <cmath>
#include <memory>

#include "zrx/ed.h"

Zcad::ErrorStatus tqutFindExtOfEntityUCS(ZcDbEntity* pEnt, ZcDbPolyline* poly, double dAngle,
                                         double dMarginX, double dMarginY) {
    if (!pEnt || !poly) return Zcad::eNullObjectPointer;
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGePoint3d origin;
    ZcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    double d = std::atan2(x.y, x.x) * 180 / M_PI;
    if (d < 0) d += 360;
    if (d > 180) d = std::fmod(d, 180.0);
    double a = dAngle;
    if (a > 180) a = std::fmod(a, 180.0);
    const double f = (z.z < 0 ? d - a : d + a) * M_PI / 180;

    // The extents of a copy turned into the frame, so the entity itself is untouched.
    std::unique_ptr<ZcDbEntity> copy(static_cast<ZcDbEntity*>(pEnt->clone()));
    if (!copy) return Zcad::eInvalidInput;
    const ZcGeMatrix3d back =
        ZcGeMatrix3d::rotation(-f, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin);
    Zcad::ErrorStatus es = copy->transformBy(back);
    if (es != Zcad::eOk) return es;
    ZcDbExtents ext;
    es = copy->getGeomExtents(ext);
    if (es != Zcad::eOk) return es;
    const double x0 = ext.minPoint().x - dMarginX, x1 = ext.maxPoint().x + dMarginX;
    const double y0 = ext.minPoint().y - dMarginY, y1 = ext.maxPoint().y + dMarginY;
    poly->reset(false, 0);
    const ZcGePoint2d corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (unsigned i = 0; i < 4; ++i) poly->addVertexAt(i, corners[i], 0, -1, -1);
    poly->setClosed(true);
    return poly->transformBy(ZcGeMatrix3d::rotation(f, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin));
}
