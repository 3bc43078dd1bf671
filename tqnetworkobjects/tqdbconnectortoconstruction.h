#pragma once
// A connection to a construction. Its inscription and filing come with the
// connector nodes.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbConnectorToConstruction : public TqDbVertex {
public:
    explicit TqDbConnectorToConstruction(TqDbNet* net = nullptr);
    ~TqDbConnectorToConstruction() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
