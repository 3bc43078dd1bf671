#pragma once
// A construction standing in a network as a well. Its drawing comes with
// the construction node.
#include "tqnetworkobjects/tqdbshaft.h"

class TqDbVertexConstruction : public TqDbShaft {
public:
    explicit TqDbVertexConstruction(TqDbNet* net = nullptr);
    ~TqDbVertexConstruction() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
