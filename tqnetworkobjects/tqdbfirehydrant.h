#pragma once
// A fire hydrant in its well. Its fire action zone and drawing come with
// the hydrant node.
#include "tqnetworkobjects/tqdbshaft.h"

class TqDbFireHydrant : public TqDbShaft {
public:
    explicit TqDbFireHydrant(TqDbNet* net = nullptr);
    ~TqDbFireHydrant() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
