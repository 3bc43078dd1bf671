#pragma once
// A node other networks join: its numbering kind is the one stored, so a
// plain connector can be numbered as any kind. Its joined-network lists,
// drawing and filing come with the connector nodes.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbConnector : public TqDbVertex {
public:
    explicit TqDbConnector(TqDbNet* net = nullptr);
    ~TqDbConnector() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
