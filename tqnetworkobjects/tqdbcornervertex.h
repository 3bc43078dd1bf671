#pragma once
// A corner vertex: a turn of the route with its angle inscription; base
// of the compensator vertex and the stays. Its data comes with the corner
// node.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbCornerVertex : public TqDbVertex {
public:
    explicit TqDbCornerVertex(TqDbNet* net = nullptr);
    ~TqDbCornerVertex() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
