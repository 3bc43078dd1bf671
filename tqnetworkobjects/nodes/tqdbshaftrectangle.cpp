// The rectangle of the rectangular wells (chamber, storm collector, water
// inlet): its outline in plan, its box in 3D, the bars of a grate, and the
// rotation and size grips with their moves.
#include <algorithm>
#include <cmath>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

// The scheme's offset is added only when the scheme is defined and the network is set to show node
// schemes; without an owner network the plain plan point is the centre.
ZcGePoint2d TqDbShaft::shownSymbolCentre() const {
    ZcGePoint2d centre = coordinate2d();
    const TqDbNet* net = ownerNet();
    if (nodeScheme()->isDefined() && net && net->isViewNodeScheme())
        centre += nodeScheme()->offsetVector();
    return centre;
}

// x runs along m_axis and y across it, both measured from the centre before turning. With the axis
// at 90 degrees and the centre at (10, 10), local (2, 0) becomes (10, 12).
ZcGePoint2d TqDbShaft::rectanglePoint(const ZcGePoint2d& centre, double x, double y) const {
    ZcGeVector2d local(x, y);
    local.rotateBy(m_axis.angle());
    return centre + local;
}

// The shift is added to local y, so it moves the outline across the axis whatever the rotation.
// Length 4, width 2 and shift 0.5 give x from -2 to 2 and y from -0.5 to 1.5.
void TqDbShaft::drawRectangle2d(ZcGiWorldDraw* draw, const ZcGePoint2d& centre,
                                double shift) const {
    const double a = m_drawChamberLength * 0.5, b = m_drawChamberWidth * 0.5;
    ZcDbPolyline outline;
    outline.addVertexAt(0, rectanglePoint(centre, -a, -b + shift));
    outline.addVertexAt(1, rectanglePoint(centre, -a, b + shift));
    outline.addVertexAt(2, rectanglePoint(centre, a, b + shift));
    outline.addVertexAt(3, rectanglePoint(centre, a, -b + shift));
    outline.setClosed(true);
    const auto colour = static_cast<std::uint16_t>(getColorIndex());
    outline.setColorIndex(colour);
    draw->subEntityTraits().setColor(colour);
    const TqDbNet* net = ownerNet();
    // While dragging, or without a network to give the line settings, the outline is drawn with
    // zero width.
    const double width = draw->isDragging() || !net
                             ? 0.0
                             : outputScale() * net->linetypeScale() * net->shaftLineWidth();
    outline.setConstantWidth(width);
    // The polyline is an entity with a layer of its own, so the layer in force in the traits is
    // handed over to it; a null id leaves the polyline's layer as it is.
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    if (!layer.isNull()) outline.setLayer(layer);
    draw->geometry().draw(&outline);
}

// The box is one closed outline at the bottom elevation, extruded upwards by the thickness trait
// rather than built from faces.
void TqDbShaft::drawRectangle3d(ZcGiWorldDraw* draw, const ZcGePoint2d& centre,
                                double shift) const {
    const double a = m_drawChamberLength * 0.5, b = m_drawChamberWidth * 0.5;
    const double bottom = zBottom(), top = zTop();
    const ZcGePoint2d corners[] = {
        rectanglePoint(centre, -a, -b + shift), rectanglePoint(centre, -a, b + shift),
        rectanglePoint(centre, a, b + shift), rectanglePoint(centre, a, -b + shift)};
    ZcGePoint3d points[5];
    // The index modulo 4 makes the fifth point repeat the first, which closes the outline.
    for (int i = 0; i < 5; ++i) points[i] = ZcGePoint3d(corners[i % 4].x, corners[i % 4].y, bottom);
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    if (const TqDbNet* net = ownerNet()) traits.setColor(net->colorIndex());
    traits.setThickness(std::fabs(top - bottom));
    const ZcGeVector3d up = ZcGeVector3d::kZAxis;
    draw->geometry().polyline(5, points, &up);
    // The traits stay in force for whatever is drawn next, so a thickness left here would extrude
    // the grate bars and the inscription too.
    traits.setThickness(0.0);
}

// Both ends are given in the rectangle's local axes and turned with it by rectanglePoint; z
// becomes the elevation of the whole bar.
void TqDbShaft::drawRectangleBar(ZcGiWorldDraw* draw, const ZcGePoint2d& centre,
                                 const ZcGePoint2d& from, const ZcGePoint2d& to, double z,
                                 std::uint16_t colour) const {
    ZcDbPolyline bar;
    bar.addVertexAt(0, rectanglePoint(centre, from.x, from.y));
    bar.addVertexAt(1, rectanglePoint(centre, to.x, to.y));
    bar.setElevation(z);
    bar.setColorIndex(colour);
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();
    if (!layer.isNull()) bar.setLayer(layer);
    draw->geometry().draw(&bar);
}

// The order is a contract with moveRectangleGrips: rotation at 0, size at 1, then the base
// vertex's own grips from 2. The optional arrays may be null.
int TqDbShaft::rectangleGrips(double shift, ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                              ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                              ZcArray<int>* ids) const {
    if (isVirtualMode()) return 1;
    const ZcGePoint2d c = coordinate2d();
    const double top = zTop();
    // The rotation grip is the middle of the end side at +x, the size grip a corner at -x. Length
    // 4, width 2 and no shift give local (2, 0) and (-2, 1).
    const ZcGePoint2d turn = rectanglePoint(c, m_drawChamberLength * 0.5, shift);
    const ZcGePoint2d size =
        rectanglePoint(c, -m_drawChamberLength * 0.5, m_drawChamberWidth * 0.5 + shift);
    points.append(ZcGePoint3d(turn.x, turn.y, top));
    points.append(ZcGePoint3d(size.x, size.y, top));
    if (gripTypes) {
        gripTypes->append(5);
        gripTypes->append(3);
    }
    if (directions) {
        ZcGeVector2d across = turn - c;
        // A grip lying on the centre has no direction to normalise, so the zero vector is kept.
        if (!across.isZeroLength()) across = across.normal().perpVector();
        directions->append(across);
        directions->append(ZcGeVector2d(1.0, 0.0));
    }
    // One zero for each of the two grips keeps these lists in step with the points.
    for (ZcArray<int>* list : {kinds, ids}) {
        if (!list) continue;
        list->append(0);
        list->append(0);
    }
    TqDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int TqDbShaft::moveRectangleGrips(const ZcArray<int>& indices, const ZcGeVector3d& offset,
                                  double shift) {
    if (isVirtualMode()) return 1;
    ZcGePoint3dArray grips;
    // The grips are computed afresh to learn where they stood before the drag.
    if (!getGripPoints(grips) || grips.length() < 2) return 0;
    const ZcGePoint2d c = coordinate2d();
    if (indices.contains(0)) {
        const ZcGeVector2d from(grips[0].x - c.x, grips[0].y - c.y);
        const ZcGeVector2d to(grips[0].x + offset.x - c.x, grips[0].y + offset.y - c.y);
        // Turning by the difference of the two angles, not to the new angle, stays right when a
        // shift puts the grip off the axis.
        m_axis.rotateBy(to.angle() - from.angle());
        if (!m_axis.isZeroLength()) m_axis.normalize();
        shapeChanged();
    }
    if (indices.contains(1)) {
        ZcGeVector2d local(grips[1].x + offset.x - c.x, grips[1].y + offset.y - c.y);
        // Undoing the rotation gives the new corner in local axes. The centre stays put, so the
        // half sizes are doubled: local (-3, 2) with shift 0.5 gives length 6 and width 3.
        local.rotateBy(-m_axis.angle());
        setDrawChamberSize(2.0 * std::fabs(local.x), 2.0 * std::fabs(local.y - shift));
    }
    if (indices.contains(2)) TqDbVertex::moveGripPoint(indices, offset);
    return 1;
}
