/*
 * Answers kind tests for a gas bibb, its own code first and then whatever TqDbVertex accepts, and
 * reports kNumberNone as its number type.
 */
#include "tqnetworkobjects/tqdbgasbibb.h"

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
