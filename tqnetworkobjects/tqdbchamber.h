#pragma once
// A chamber: a rectangular well. Its sizes and drawing come with the
// chamber node.
#include "tqnetworkobjects/tqdbshaft.h"

class TqDbChamber : public TqDbShaft {
public:
    explicit TqDbChamber(TqDbNet* net = nullptr);
    ~TqDbChamber() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
