#pragma once
// A compensator of a heat network. Its data and drawing come with the
// compensator nodes.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbCompensator : public TqDbVertex {
public:
    explicit TqDbCompensator(TqDbNet* net = nullptr);
    ~TqDbCompensator() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
