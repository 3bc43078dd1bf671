/*
 * Locates a node on its network and draws symbol outlines there. tqntGasPlace comes first: it
 * fills the place that the other functions read, and tqntDrawGasOutline uses its network without a
 * null test, so a place that came back false must not reach it.
 */
#include "tqntgassymbol.h"

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

bool tqntGasPlace(const TqDbVertex& node, TqNtGasPlace& place) {
    place.net = node.ownerNet();
    place.index = node.index();
    if (!place.net || place.index < 0) return false;
    const ZcGePoint2d p = node.coordinate2d();
    place.point = ZcGePoint3d(p.x, p.y, 0.0);
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    place.scale = tqobGetOutputScale(db);
    // A failed distance lookup still counts as a place; only a missing network or a negative index
    // returns false.
    if (place.net->getDistAtPoint(place.point, place.dist) != Zcad::eOk) place.dist = 0.0;
    return true;
}

bool tqntGasPointAt(const TqNtGasPlace& place, double dist, ZcGePoint3d& point) {
    if (!place.net || place.net->numVerts() < 2) return false;
    if (place.net->getPointAtDist(dist, point) != Zcad::eOk) return false;
    point.z = 0.0;
    return true;
}

ZcGeVector3d tqntGasSpanDirection(const TqNtGasPlace& place) {
    const TqDbNet* net = place.net;
    ZcGePoint2d a, b;
    const int n = net ? net->numVerts() : 0;
    bool found = false;
    // With 4 vertices, index 1 takes span 1 to 2, while index 3 has no next vertex and takes 2 to
    // 3.
    if (place.index + 1 < n) {
        found = net->getPointAt(place.index, a) && net->getPointAt(place.index + 1, b);
    } else if (place.index > 0) {
        found = net->getPointAt(place.index - 1, a) && net->getPointAt(place.index, b);
    }
    const ZcGeVector3d along(b.x - a.x, b.y - a.y, 0.0);
    // Coinciding vertices have no direction to normalise, so they fall back to the X axis as a
    // missing span does.
    if (!found || along.isZeroLength()) return ZcGeVector3d::kXAxis;
    return along.normal();
}

void tqntDrawGasOutline(const TqDbVertex& node, const TqNtGasPlace& place, ZcGiWorldDraw* draw,
                        const ZcGePoint3d* points, int count, bool closed,
                        std::uint16_t dragColour) {
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    if (draw->isDragging()) {
        // Four points give 4 sides when closed, the modulo leading the last back to point 0, and 3
        // when open.
        const int sides = closed ? count : count - 1;
        for (int i = 0; i < sides; ++i) {
            ZcDbLine line(points[i], points[(i + 1) % count]);
            line.setColorIndex(dragColour);
            if (!layer.isNull()) line.setLayer(layer);
            draw->geometry().draw(&line);
        }
        return;
    }
    ZcDbPolyline outline;
    for (int i = 0; i < count; ++i) outline.addVertexAt(i, ZcGePoint2d(points[i].x, points[i].y));
    outline.setClosed(closed);
    // The width exists only on this path; the drag lines above carry just colour and layer.
    outline.setConstantWidth(place.scale * place.net->linetypeScale() *
                             place.net->shaftLineWidth());
    outline.setColorIndex(static_cast<std::uint16_t>(node.getColorIndex()));
    if (!layer.isNull()) outline.setLayer(layer);
    draw->geometry().draw(&outline);
}
