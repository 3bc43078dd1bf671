/*
 * Gives the gas transition its kind code and hands its network to TqDbVertex.
 */
#include "tqnetworkobjects/tqdbgastransition.h"

TqDbGasTransition::TqDbGasTransition(TqDbNet* net) : TqDbVertex(net) {}

TqDbGasTransition::~TqDbGasTransition() = default;

TqDbVertex::TypeVertex TqDbGasTransition::typeVertex() const {
    return kGasTransition;
}

int TqDbGasTransition::isKindOf(TypeVertex code) const {
    // The || binds tighter than the ?:, so either match yields 1.
    return code == kGasTransition || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbGasTransition::typeVertexNumber() const {
    return kNumberNone;
}
