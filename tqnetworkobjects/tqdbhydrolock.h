#pragma once
// A hydraulic lock in its well. Its drawing comes with the hydrant nodes.
#include "tqnetworkobjects/tqdbshaft.h"

class TqDbHydroLock : public TqDbShaft {
public:
    explicit TqDbHydroLock(TqDbNet* net = nullptr);
    ~TqDbHydroLock() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
};
