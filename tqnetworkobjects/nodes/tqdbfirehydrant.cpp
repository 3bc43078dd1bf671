/*
 * Adds to a well a filled half disc that shows a direction, an optional action circle and two
 * grips. The direction is the stored axis; while that has no length, shownAxis works one out from
 * the neighbouring vertices. Drawing, grips and writing ask shownAxis, so they agree on the
 * direction. The first write stores the worked-out axis, and from then on it no longer follows the
 * pipe.
 */
#include "tqnetworkobjects/tqdbfirehydrant.h"

#include <cmath>
#include <numbers>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqobjects/tqgiworlddraw.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbFireHydrant::TqDbFireHydrant(TqDbNet* net) : TqDbShaft(net) {
    // A zero vector marks the direction as not yet set; shownAxis and dwgOutFields both test for a
    // length below 1e-10.
    setVectorAxis(ZcGeVector2d(0.0, 0.0));
}

TqDbFireHydrant::~TqDbFireHydrant() = default;

TqDbVertex::TypeVertex TqDbFireHydrant::typeVertex() const {
    return kFireHydrant;
}

int TqDbFireHydrant::isKindOf(TypeVertex code) const {
    return code == kFireHydrant || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbFireHydrant::typeVertexNumber() const {
    return kNumberFireHydrant;
}

// Both branches point the way the vertices are numbered: with vertices at (0, 0) and (10, 0) node
// 0 looks ahead, node 1 looks back, and both get (1, 0). Without a neighbour, or with one at the
// same place, the fixed diagonal is used.
ZcGeVector2d TqDbFireHydrant::shownAxis() const {
    const ZcGeVector2d axis = vectorAxis();
    if (axis.length() >= 1e-10) return axis;
    const TqDbNet* net = ownerNet();
    const int i = index();
    ZcGePoint2d here, other;
    if (net && i == 0 && net->numVerts() > 1 && net->getPointAt(1, other)) {
        net->getPointAt(0, here);
        if (!here.isEqualTo(other)) return (other - here).normal();
    } else if (net && i > 0 && net->getPointAt(i - 1, other)) {
        net->getPointAt(i, here);
        if (!here.isEqualTo(other)) return (here - other).normal();
    }
    return ZcGeVector2d(std::sqrt(2.0), -std::sqrt(2.0));
}

bool TqDbFireHydrant::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    TqDbShaft::draw2d(draw);
    const ZcGePoint2d c = coordinate2d();
    const double scale = outputScale();
    // The half circle runs at a quarter of the diameter and is half a diameter wide, so it fills
    // from the centre to the rim: for a scaled diameter of 2 and a linetype scale of 1 the radius
    // is 0.5 and the width 1. Bulge 1 runs counterclockwise from a quarter turn before the axis,
    // which puts the half on the axis side.
    ZcGeVector2d w(scale * drawShaftDiameter() * 0.25, 0.0);
    w.rotateBy(shownAxis().angle() - std::numbers::pi / 2);
    const TqDbNet* net = ownerNet();
    ZcDbPolyline half;
    if (!draw->isDragging()) {
        half.addVertexAt(0, c + w, 1.0);
        half.addVertexAt(1, c - w);
        const double width = (net ? net->linetypeScale() : 1.0) * drawShaftDiameter() * scale * 0.5;
        half.setConstantWidth(width);
    } else {
        half.addVertexAt(0, c + w * 2.0);
        half.addVertexAt(1, c - w * 2.0);
    }
    const auto colour = static_cast<std::uint16_t>(getColorIndex());
    half.setColorIndex(colour);
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    if (!layer.isNull()) half.setLayer(layer);
    draw->subEntityTraits().setColor(colour);
    draw->geometry().draw(&half);

    // The action zone shows on screen only: an explosion or an outline
    // recording never gets it.
    const bool recording = draw->isA() == TqGiWorldDraw::desc();
    if (!recording && actionRadius() > 0 && net && net->drawFireAction()) {
        const double r = actionRadius() * scale;
        ZcDbPolyline zone;
        zone.addVertexAt(0, ZcGePoint2d(c.x, c.y - r), 1.0);
        zone.addVertexAt(1, ZcGePoint2d(c.x, c.y + r), 1.0);
        zone.setClosed(true);
        if (!layer.isNull()) zone.setLayer(layer);
        zone.setColor(net->fireActionColor());
        draw->geometry().draw(&zone);
    }
    return true;
}

int TqDbFireHydrant::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                                   ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                                   ZcArray<int>* ids) const {
    if (isVirtualMode()) return 1;
    const ZcGePoint2d c = coordinate2d();
    const ZcGeVector2d u = shownAxis().normal() * (drawShaftDiameter() * outputScale() * 0.5);
    const ZcGePoint2d size = c + u.perpVector();
    const ZcGePoint2d way = c + u;
    const double top = zTop();
    // The order fixes the indices moveGripPoint tests: 0 for size, 1 for direction, 2 for what the
    // base class adds next. The optional arrays get their entries in the same order as the points.
    points.append(ZcGePoint3d(size.x, size.y, top));
    points.append(ZcGePoint3d(way.x, way.y, top));
    if (gripTypes) {
        gripTypes->append(3);
        gripTypes->append(5);
    }
    if (directions) {
        directions->append(ZcGeVector2d(1.0, 0.0));
        directions->append(u.isZeroLength() ? u : u.normal().perpVector());
    }
    if (kinds) {
        kinds->append(2);
        kinds->append(0);
    }
    if (ids) {
        ids->append(id());
        ids->append(0);
    }
    TqDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int TqDbFireHydrant::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    if (isVirtualMode()) return 1;
    ZcGePoint3dArray grips;
    getGripPoints(grips);
    if (indices.contains(0)) TqDbShaft::moveGripPoint(ZcArray<int>({0}), offset);
    if (indices.contains(1) && grips.length() > 1) {
        const ZcGePoint3d g = grips[1] + offset;
        const ZcGePoint3d c = coordinate3d();
        // Only the plan part of the drag counts; a grip dropped straight above the node gives no
        // direction and the axis stays.
        const ZcGeVector2d plan(g.x - c.x, g.y - c.y);
        if (g.distanceTo(c) > 1e-10 && !plan.isZeroLength()) setVectorAxis(plan.normal());
    }
    if (indices.contains(2)) TqDbVertex::moveGripPoint(indices, offset);
    return 1;
}

Zcad::ErrorStatus TqDbFireHydrant::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Writing gives a hydrant without a direction the one it shows.
    if (vectorAxis().length() < 1e-10)
        const_cast<TqDbFireHydrant*>(this)->setVectorAxis(shownAxis());
    return TqDbShaft::dwgOutFields(filer);
}
