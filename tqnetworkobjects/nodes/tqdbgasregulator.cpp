/*
 * Draws an open triangle on the pipe, the same in plan and 3D. A point one unit back along the
 * pipe carries the base, and the direction from that point to the node carries the apex.
 */
#include "tqnetworkobjects/tqdbgasregulator.h"

#include "../internal/tqntgassymbol.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbGasRegulator::TqDbGasRegulator(TqDbNet* net) : TqDbVertex(net) {}

TqDbGasRegulator::~TqDbGasRegulator() = default;

TqDbVertex::TypeVertex TqDbGasRegulator::typeVertex() const {
    return kGasRegulator;
}

int TqDbGasRegulator::isKindOf(TypeVertex code) const {
    return code == kGasRegulator || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbGasRegulator::typeVertexNumber() const {
    return kNumberNone;
}

bool TqDbGasRegulator::draw2d(ZcGiWorldDraw* draw) const {
    TqNtGasPlace place;
    if (isVirtualMode() || !draw || !tqntGasPlace(*this, place)) return true;
    const ZcGePoint3d& p = place.point;
    ZcGePoint3d q;
    // The first vertex has no pipe behind it, so q is taken ahead and the triangle points back out
    // of the network.
    if (place.index == 0) {
        if (!tqntGasPointAt(place, place.dist + 1.0, q))
            q = p + ZcGeVector3d(place.scale, 0.0, 0.0);
    } else if (!tqntGasPointAt(place, place.dist - 1.0, q)) {
        // Less than a unit from the start: back along the arriving span by
        // the output scale, as the transition does before the start.
        q = p - tqntGasSpanDirection(place) * place.scale;
    }
    const ZcGeVector3d v = (p - q) * place.scale;
    const ZcGeVector3d u = v.isZeroLength() ? ZcGeVector3d::kXAxis : v.normal();
    const ZcGeVector3d w = v.perpVector();
    // With output scale 1 and a later node at 10 on a pipe along x, q is at 9 and the apex at
    // 11.6.
    const ZcGePoint3d triangle[3] = {q + w * 1.5, q - w * 1.5, q + u * 2.6};
    const auto colour = static_cast<std::uint16_t>(getColorIndex());
    draw->subEntityTraits().setColor(colour);
    tqntDrawGasOutline(*this, place, draw, triangle, 3, true, colour);
    return true;
}

bool TqDbGasRegulator::draw3d(ZcGiWorldDraw* draw) const {
    return draw2d(draw);
}
