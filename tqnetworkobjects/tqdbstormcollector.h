#pragma once
// A storm collector in its well. Its grating and drawing come with the
// storm nodes.
#include "tqnetworkobjects/tqdbshaft.h"

class TqDbStormCollector : public TqDbShaft {
public:
    explicit TqDbStormCollector(TqDbNet* net = nullptr);
    ~TqDbStormCollector() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
