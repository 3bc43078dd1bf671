#pragma once
// A well: a node with a size that breaks the pipe; base of the chamber,
// hydrant, hydraulic lock, construction, storm collector and water inlet.
// Its sizes, drawing and filing come with the well node.
#include "tqnetworkobjects/tqdbconnector.h"

class TqDbShaft : public TqDbConnector {
public:
    explicit TqDbShaft(TqDbNet* net = nullptr);
    ~TqDbShaft() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;
};
