/*
 * Identifies a building connection, whose numbering kind is worked out from the direction flag on
 * each call. A new object counts as an outlet until setDirectionConnector(0) makes it an inlet.
 */
#include "tqnetworkobjects/tqdbconnectortobuliding.h"

TqDbConnectorToBuliding::TqDbConnectorToBuliding(TqDbNet* net) : TqDbVertex(net) {}

TqDbConnectorToBuliding::~TqDbConnectorToBuliding() = default;

TqDbVertex::TypeVertex TqDbConnectorToBuliding::typeVertex() const {
    return kConnectorToBuilding;
}

int TqDbConnectorToBuliding::isKindOf(TypeVertex code) const {
    return code == kConnectorToBuilding || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbConnectorToBuliding::typeVertexNumber() const {
    return m_direction ? kNumberOutlet : kNumberInlet;
}
