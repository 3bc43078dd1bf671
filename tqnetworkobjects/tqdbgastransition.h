#pragma once
// A gas pipe transition; no data beyond the node's. Its symbol comes with
// the gas nodes.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbGasTransition : public TqDbVertex {
public:
    explicit TqDbGasTransition(TqDbNet* net = nullptr);
    ~TqDbGasTransition() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
