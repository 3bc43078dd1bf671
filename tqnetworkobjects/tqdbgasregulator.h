#pragma once
// A gas regulator; no data beyond the node's. Its symbol comes with the gas
// nodes.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbGasRegulator : public TqDbVertex {
public:
    explicit TqDbGasRegulator(TqDbNet* net = nullptr);
    ~TqDbGasRegulator() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
