#pragma once
// A gas bibb; no data beyond the node's. Its symbol comes with the gas
// nodes.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbGasBibb : public TqDbVertex {
public:
    explicit TqDbGasBibb(TqDbNet* net = nullptr);
    ~TqDbGasBibb() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
