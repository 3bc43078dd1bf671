/*
 * Identifies a node as a connection to a construction. It reports kNumberNone as its numbering
 * kind, whatever its state, and leaves other kind codes to TqDbVertex::isKindOf.
 */
#include "tqnetworkobjects/tqdbconnectortoconstruction.h"

TqDbConnectorToConstruction::TqDbConnectorToConstruction(TqDbNet* net) : TqDbVertex(net) {}

TqDbConnectorToConstruction::~TqDbConnectorToConstruction() = default;

TqDbVertex::TypeVertex TqDbConnectorToConstruction::typeVertex() const {
    return kConnectorToConstruction;
}

int TqDbConnectorToConstruction::isKindOf(TypeVertex code) const {
    return code == kConnectorToConstruction || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbConnectorToConstruction::typeVertexNumber() const {
    return kNumberNone;
}
