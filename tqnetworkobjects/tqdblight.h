#pragma once
// A lighting pole: numbered by its luminaire type (type + 4); it is not a
// connector to kind tests. Its symbol, 3D drawing and filing come with the
// lighting pole node.
#include <cstdint>

#include "tqnetworkobjects/tqdbconnector.h"

class TqDbLight : public TqDbConnector {
public:
    explicit TqDbLight(TqDbNet* net = nullptr);
    ~TqDbLight() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;

    // The luminaire type (0 to 8; -1 none) and whether the pole breaks the
    // pipe.
    int typeLight() const { return m_typeLight; }
    void setTypeLight(int type) { m_typeLight = type; }
    int isIntersected() const { return m_intersected; }
    void setIntersected(int intersected) { m_intersected = intersected; }

private:
    std::int32_t m_typeLight = -1;
    std::int32_t m_intersected = 1;
};
