#pragma once
// A gas pipe transition: a filled triangle on the pipe, its base one unit
// back along the pipe (before the start when the node lies nearer to it)
// and its apex 2.6 units forward from there; no data beyond the node's. It
// draws neither inscription nor node scheme.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbGasTransition : public TqDbVertex {
public:
    explicit TqDbGasTransition(TqDbNet* net = nullptr);
    ~TqDbGasTransition() override;

    // The solid fill first, then the outline.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The same symbol.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
