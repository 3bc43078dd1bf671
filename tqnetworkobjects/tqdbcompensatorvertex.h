#pragma once
// A corner of a compensator loop. Its data comes with the compensator
// nodes.
#include "tqnetworkobjects/tqdbcornervertex.h"

class TqDbCompensatorVertex : public TqDbCornerVertex {
public:
    explicit TqDbCompensatorVertex(TqDbNet* net = nullptr);
    ~TqDbCompensatorVertex() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
