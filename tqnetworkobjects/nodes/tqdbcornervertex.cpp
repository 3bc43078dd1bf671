/*
 * Gives corner vertices their own type code and numbering kind; copying and filing are not
 * overridden and run as in TqDbVertex.
 */
#include "tqnetworkobjects/tqdbcornervertex.h"

TqDbCornerVertex::TqDbCornerVertex(TqDbNet* net) : TqDbVertex(net) {}

TqDbCornerVertex::~TqDbCornerVertex() = default;

TqDbVertex::TypeVertex TqDbCornerVertex::typeVertex() const {
    return kCornerVertex;
}

int TqDbCornerVertex::isKindOf(TypeVertex code) const {
    return code == kCornerVertex || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbCornerVertex::typeVertexNumber() const {
    return kNumberCornerVertex;
}
