#pragma once
// A connection to a building: an outlet (numbering kind 3) or an inlet
// (13) by its direction. Its filing comes with the connector nodes.
#include <cstdint>

#include "tqnetworkobjects/tqdbvertex.h"

class TqDbConnectorToBuliding : public TqDbVertex {
public:
    explicit TqDbConnectorToBuliding(TqDbNet* net = nullptr);
    ~TqDbConnectorToBuliding() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;

    // Set: an outlet from the building; clear: an inlet.
    int directionConnector() const { return m_direction ? 1 : 0; }
    void setDirectionConnector(int outlet) { m_direction = outlet != 0; }

private:
    bool m_direction = true;
};
