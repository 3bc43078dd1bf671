/*
 * Treats a construction as a kind of shaft, with its own type and number codes.
 */
#include "tqnetworkobjects/tqdbvertexconstruction.h"

TqDbVertexConstruction::TqDbVertexConstruction(TqDbNet* net) : TqDbShaft(net) {}

TqDbVertexConstruction::~TqDbVertexConstruction() = default;

TqDbVertex::TypeVertex TqDbVertexConstruction::typeVertex() const {
    return kVertexConstruction;
}

int TqDbVertexConstruction::isKindOf(TypeVertex code) const {
    // For kShaft the first test fails and TqDbShaft::isKindOf answers 1.
    return code == kVertexConstruction || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbVertexConstruction::typeVertexNumber() const {
    return kNumberVertexConstruction;
}
