/*
 * Identifies a corner as part of a compensator loop. The kind test falls back to TqDbCornerVertex,
 * so such a vertex also passes wherever that base test does.
 */
#include "tqnetworkobjects/tqdbcompensatorvertex.h"

TqDbCompensatorVertex::TqDbCompensatorVertex(TqDbNet* net) : TqDbCornerVertex(net) {}

TqDbCompensatorVertex::~TqDbCompensatorVertex() = default;

TqDbVertex::TypeVertex TqDbCompensatorVertex::typeVertex() const {
    return kCompensatorVertex;
}

int TqDbCompensatorVertex::isKindOf(TypeVertex code) const {
    return code == kCompensatorVertex || TqDbCornerVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbCompensatorVertex::typeVertexNumber() const {
    return kNumberCompensatorVertex;
}
