/*
 * Identifies a node as a connector, but takes its numbering kind from the stored value, so that
 * kind can differ between connectors.
 */
#include "tqnetworkobjects/tqdbconnector.h"

TqDbConnector::TqDbConnector(TqDbNet* net) : TqDbVertex(net) {}

TqDbConnector::~TqDbConnector() = default;

TqDbVertex::TypeVertex TqDbConnector::typeVertex() const {
    return kConnector;
}

int TqDbConnector::isKindOf(TypeVertex code) const {
    return code == kConnector || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbConnector::typeVertexNumber() const {
    return storedTypeVertexNumber();
}
