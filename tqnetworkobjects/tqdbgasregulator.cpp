/*
 * Tells a gas regulator apart from other nodes while still passing it wherever a plain TqDbVertex
 * passes.
 */
#include "tqnetworkobjects/tqdbgasregulator.h"

TqDbGasRegulator::TqDbGasRegulator(TqDbNet* net) : TqDbVertex(net) {}

TqDbGasRegulator::~TqDbGasRegulator() = default;

TqDbVertex::TypeVertex TqDbGasRegulator::typeVertex() const {
    return kGasRegulator;
}

int TqDbGasRegulator::isKindOf(TypeVertex code) const {
    // The base is asked only when the code differs.
    return code == kGasRegulator || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbGasRegulator::typeVertexNumber() const {
    return kNumberNone;
}
