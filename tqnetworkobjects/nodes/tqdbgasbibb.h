#pragma once
// A gas bibb: a bar across the pipe at the node; no data beyond the node's.
// It draws neither inscription nor node scheme.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbGasBibb : public TqDbVertex {
public:
    explicit TqDbGasBibb(TqDbNet* net = nullptr);
    ~TqDbGasBibb() override;

    // The bar of 1.5 times the scaled pipe direction's perpendicular each
    // side of the node (along y on a network of one vertex).
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The same symbol.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
