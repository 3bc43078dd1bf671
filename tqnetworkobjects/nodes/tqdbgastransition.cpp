/*
 * Draws a filled triangle on the pipe, the same in plan and 3D, as a solid hatch under an outline
 * of the same three corners. The point one unit back along the pipe carries the base, and the
 * direction from there to the node gives the apex. The fill takes the node's colour and the
 * outline the network's.
 */
#include "tqnetworkobjects/tqdbgastransition.h"

#include "../internal/tqntgassymbol.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbGasTransition::TqDbGasTransition(TqDbNet* net) : TqDbVertex(net) {}

TqDbGasTransition::~TqDbGasTransition() = default;

TqDbVertex::TypeVertex TqDbGasTransition::typeVertex() const {
    return kGasTransition;
}

int TqDbGasTransition::isKindOf(TypeVertex code) const {
    return code == kGasTransition || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbGasTransition::typeVertexNumber() const {
    return kNumberNone;
}

bool TqDbGasTransition::draw2d(ZcGiWorldDraw* draw) const {
    TqNtGasPlace place;
    if (isVirtualMode() || !draw || !tqntGasPlace(*this, place)) return true;
    const TqDbNet* net = place.net;
    const ZcGePoint3d& p = place.point;
    ZcGePoint3d q;
    if (!tqntGasPointAt(place, place.dist - 1.0, q)) {
        // Nearer than a unit to the start: the base stands before the
        // network's first vertex, whichever node this is.
        ZcGeVector3d back(-1.0, 0.0, 0.0);
        ZcGePoint2d first, second;
        net->getPointAt(0, first);
        // With a first span from (0, 0) to (10, 0) and scale 2 the base lands at (-2, 0). One
        // vertex, or two at the same place, leaves back along minus x.
        if (net->numVerts() > 1 && net->getPointAt(1, second) && !first.isEqualTo(second))
            back = ZcGeVector3d(first.x - second.x, first.y - second.y, 0.0).normal();
        q = ZcGePoint3d(first.x, first.y, 0.0) + back * place.scale;
    }
    const ZcGeVector3d v = (p - q) * place.scale;
    const ZcGeVector3d u = v.isZeroLength() ? ZcGeVector3d::kXAxis : v.normal();
    const ZcGeVector3d w = v.perpVector();
    const ZcGePoint3d triangle[3] = {q + w * 1.5, q - w * 1.5, q + u * 2.6};
    const auto colour = static_cast<std::uint16_t>(getColorIndex());
    draw->subEntityTraits().setColor(colour);
    const ZcDbObjectId layer = draw->subEntityTraits().layerId();

    ZcDbHatch fill;
    fill.setNormal(ZcGeVector3d::kZAxis);
    fill.setElevation(0.0);
    fill.setAssociative(true);
    fill.setPattern(ZcDbHatch::kPreDefined, L"SOLID");
    fill.setHatchStyle(ZcDbHatch::kNormal);
    fill.setColorIndex(colour);
    ZcGePoint2dArray loop;
    for (const ZcGePoint3d& corner : triangle) loop.append(ZcGePoint2d(corner.x, corner.y));
    // The loop returns to its first corner, four points in all, and needs a bulge for each; zero
    // keeps the edges straight.
    loop.append(loop[0]);
    ZcGeDoubleArray bulges;
    for (int i = 0; i < loop.length(); ++i) bulges.append(0.0);
    fill.appendLoop(ZcDbHatch::kPolyline, loop, bulges);
    // The fill is worked out from the loop and the pattern, so both must be set by now.
    fill.evaluateHatch();
    if (!layer.isNull()) fill.setLayer(layer);
    draw->geometry().draw(&fill);

    tqntDrawGasOutline(*this, place, draw, triangle, 3, true, net->colorIndex());
    return true;
}

bool TqDbGasTransition::draw3d(ZcGiWorldDraw* draw) const {
    return draw2d(draw);
}
