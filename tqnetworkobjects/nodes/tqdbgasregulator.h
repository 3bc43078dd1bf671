#pragma once
// A gas regulator: an open triangle on the pipe, its base one unit back
// along the pipe and its apex 2.6 units forward from there (at the first
// vertex turned back, beyond the start); no data beyond the node's. It
// draws neither inscription nor node scheme.
#include "tqnetworkobjects/tqdbvertex.h"

class TqDbGasRegulator : public TqDbVertex {
public:
    explicit TqDbGasRegulator(TqDbNet* net = nullptr);
    ~TqDbGasRegulator() override;

    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The same symbol.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
