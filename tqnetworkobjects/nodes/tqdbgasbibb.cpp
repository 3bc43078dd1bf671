/*
 * Draws a bar across the pipe at the node, in plan and 3D alike. tqntGasPlace first finds the
 * node's place on the network; the bar is then set square to the pipe direction found there.
 */
#include "tqnetworkobjects/tqdbgasbibb.h"

#include "../internal/tqntgassymbol.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/gi/zgiworlddraw.h"

TqDbGasBibb::TqDbGasBibb(TqDbNet* net) : TqDbVertex(net) {}

TqDbGasBibb::~TqDbGasBibb() = default;

TqDbVertex::TypeVertex TqDbGasBibb::typeVertex() const {
    return kGasBibb;
}

int TqDbGasBibb::isKindOf(TypeVertex code) const {
    return code == kGasBibb || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbGasBibb::typeVertexNumber() const {
    return kNumberNone;
}

bool TqDbGasBibb::draw2d(ZcGiWorldDraw* draw) const {
    TqNtGasPlace place;
    if (isVirtualMode() || !draw || !tqntGasPlace(*this, place)) return true;
    // The pipe's way one unit ahead, else one unit back; a network too short
    // for either takes its span's direction.
    ZcGeVector3d v;
    ZcGePoint3d q;
    // A step back yields the opposite direction to a step ahead, which makes no difference to a
    // bar that is equally long on both sides. With one vertex there is no pipe, so the x axis
    // stands in.
    if (place.net->numVerts() < 2)
        v = ZcGeVector3d(place.scale, 0.0, 0.0);
    else if (tqntGasPointAt(place, place.dist + 1.0, q) ||
             tqntGasPointAt(place, place.dist - 1.0, q))
        v = (q - place.point) * place.scale;
    else
        v = tqntGasSpanDirection(place) * place.scale;
    const ZcGeVector3d w = v.perpVector();
    draw->subEntityTraits().setColor(static_cast<std::uint16_t>(getColorIndex()));
    const ZcGePoint3d bar[2] = {place.point + w * 1.5, place.point - w * 1.5};
    tqntDrawGasOutline(*this, place, draw, bar, 2, false, place.net->colorIndex());
    return true;
}

bool TqDbGasBibb::draw3d(ZcGiWorldDraw* draw) const {
    return draw2d(draw);
}
