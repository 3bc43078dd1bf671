#pragma once
// A water inlet (storm trough) in its well. Its drawing comes with the
// storm nodes.
#include "tqnetworkobjects/tqdbshaft.h"

class TqDbWaterInlet : public TqDbShaft {
public:
    explicit TqDbWaterInlet(TqDbNet* net = nullptr);
    ~TqDbWaterInlet() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
