#pragma once
// A trestle pier carrying the pipe: a sliding support (numbering kind 23)
// or a fixed one (18) by its stay type. Its sizes, drawing and grips come
// with the dock node.
#include <cstdint>

#include "tqnetworkobjects/tqdbconnector.h"

class TqDbDock : public TqDbConnector {
public:
    explicit TqDbDock(TqDbNet* net = nullptr);
    ~TqDbDock() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;

    // 1: a sliding support; any other value a fixed one.
    int stayType() const { return m_stayType; }
    void setStayType(int type) { m_stayType = type; }

private:
    std::int32_t m_stayType = 1;
};
