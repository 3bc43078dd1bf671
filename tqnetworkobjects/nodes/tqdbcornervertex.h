#pragma once
// A corner vertex: a turn of the route (the network writes its turn data).
// Its version is not filed: its stream is exactly a plain node's. Base of
// the compensator vertex and the stays.
#include <cstdint>

#include "tqnetworkobjects/tqdbvertex.h"

class TqDbCornerVertex : public TqDbVertex {
public:
    explicit TqDbCornerVertex(TqDbNet* net = nullptr);
    ~TqDbCornerVertex() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    int versionTqDbCornerVertex() const { return m_cornerVersion; }

private:
    std::int16_t m_cornerVersion = 1;
};
