/*
 * Draws a chamber as a rectangle or box, tests points against it, and finds where the pipes of the
 * neighbouring runs end on its sides. The rectangle's corners come from the draw chamber size and
 * rectanglePoint, while drawing and grips go to shared rectangle helpers. Hit testing and pipe
 * connection both build temporary plan entities and intersect them.
 */
#include "tqnetworkobjects/tqdbchamber.h"

#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"

TqDbChamber::TqDbChamber(TqDbNet* net) : TqDbShaft(net) {
    setVectorAxis(ZcGeVector2d(1.0, 0.0));
    setVectorInscription(ZcGeVector3d(3.0, 0.0, 0.0));
}

TqDbChamber::~TqDbChamber() = default;

TqDbVertex::TypeVertex TqDbChamber::typeVertex() const {
    return kChamber;
}

int TqDbChamber::isKindOf(TypeVertex code) const {
    return code == kChamber || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbChamber::typeVertexNumber() const {
    return kNumberChamber;
}

bool TqDbChamber::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    drawRectangle2d(draw, shownSymbolCentre(), 0.0);
    if (ownerNet() && ownerNet()->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

bool TqDbChamber::draw3d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    drawRectangle3d(draw, symbolCentre(), 0.0);
    if (ownerNet() && ownerNet()->isNumberShaftVisible()) drawInscription(draw);
    return true;
}

int TqDbChamber::isPointInside(ZcGePoint2d point) {
    // In virtual mode nothing is drawn, so no point can hit the chamber.
    if (isVirtualMode()) return 0;
    const ZcGePoint2d c = shownSymbolCentre();
    double a = 0.0, b = 0.0;
    getDrawChamberSize(a, b);
    a *= 0.5;
    b *= 0.5;
    ZcDbPolyline outline;
    outline.addVertexAt(0, rectanglePoint(c, -a, -b));
    outline.addVertexAt(1, rectanglePoint(c, -a, b));
    outline.addVertexAt(2, rectanglePoint(c, a, b));
    outline.addVertexAt(3, rectanglePoint(c, a, -b));
    outline.setClosed(true);
    // A rectangle is convex, so the line from an inner point to the centre stays inside and meets
    // no side; from outside it must cross one.
    ZcDbLine toCentre(ZcGePoint3d(point.x, point.y, 0.0), ZcGePoint3d(c.x, c.y, 0.0));
    ZcGePoint3dArray crossings;
    if (toCentre.intersectWith(&outline, ZcDb::kOnBothOperands, crossings) != Zcad::eOk) return 1;
    return crossings.isEmpty() ? 1 : 0;
}

int TqDbChamber::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                               ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                               ZcArray<int>* ids) const {
    return rectangleGrips(0.0, points, gripTypes, directions, kinds, ids);
}

int TqDbChamber::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    return moveRectangleGrips(indices, offset, 0.0);
}

ZcGePoint3d TqDbChamber::pointConnectSegment(int side) {
    const ZcGePoint3d c = coordinate3d();
    TqDbNet* net = ownerNet();
    const int i = index();
    // A node outside a network, the arriving side of the first vertex and the leaving side of the
    // last have no pipe to connect.
    if (!net || i < 0 || (i == 0 && side == 0) || (i == net->numVerts() - 1 && side != 0)) return c;
    const ZcGePoint2d centre(c.x, c.y);
    double a = 0.0, b = 0.0;
    getDrawChamberSize(a, b);
    const double off = offsetSegment(side);
    // Must run before a and b are halved. With a = 6, an offset of 1 fits the half side of 3 and
    // is used; an offset of 4 does not, and 6 / 3 = 2 is taken.
    const double u = a / 2 >= off ? off : a / 3;
    const double v = b / 2 >= off ? off : b / 3;
    a *= 0.5;
    b *= 0.5;

    // The pipe as a test path: from a point off the centre by the leaving
    // side's offset to the next vertex, or from the previous vertex to it.
    const double o = offsetSegment(1);
    const ZcGePoint2d s(c.x + o, c.y + o);
    ZcGePoint2d other;
    ZcDbPolyline pipe;
    if (side != 0) {
        net->getPointAt(i + 1, other);
        pipe.addVertexAt(0, s, net->bulgeAt(i));
        pipe.addVertexAt(1, other);
    } else {
        net->getPointAt(i - 1, other);
        // The bulge of a run is kept at its starting vertex, so the arriving pipe takes that of i
        // - 1 and is built from there to keep the arc's direction.
        pipe.addVertexAt(0, other, net->bulgeAt(i - 1));
        pipe.addVertexAt(1, s);
    }
    struct Side {
        ZcGePoint2d from, to, at;
    };
    // Corners and connection points in the rectangle's own axes. The order matters: a pipe through
    // a corner touches two sides, and the first listed wins.
    const Side sides[] = {{{-a, -b}, {-a, b}, {-a, v}},
                          {{a, -b}, {a, b}, {a, v}},
                          {{-a, b}, {a, b}, {u, b}},
                          {{-a, -b}, {a, -b}, {u, -b}}};
    for (const Side& edge : sides) {
        const ZcGePoint2d p = rectanglePoint(centre, edge.from.x, edge.from.y);
        const ZcGePoint2d q = rectanglePoint(centre, edge.to.x, edge.to.y);
        // Both entities lie at zero elevation, so the crossing is found in plan whatever the
        // node's height.
        ZcDbLine line(ZcGePoint3d(p.x, p.y, 0.0), ZcGePoint3d(q.x, q.y, 0.0));
        ZcGePoint3dArray crossings;
        if (pipe.intersectWith(&line, ZcDb::kOnBothOperands, crossings) != Zcad::eOk ||
            crossings.isEmpty())
            continue;
        const ZcGePoint2d at = rectanglePoint(centre, edge.at.x, edge.at.y);
        // The crossing only selects the side; the answer is the side's fixed connection point at
        // the node's elevation.
        return ZcGePoint3d(at.x, at.y, c.z);
    }
    return c;
}
