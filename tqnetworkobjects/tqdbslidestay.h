#pragma once
// A sliding pipe support of a trestle network; drawn as a ring (drawing
// type 3) it breaks the pipe. Its sizes and drawing come with the stay
// nodes.
#include <cstdint>

#include "tqnetworkobjects/tqdbcornervertex.h"

class TqDbSlideStay : public TqDbCornerVertex {
public:
    explicit TqDbSlideStay(TqDbNet* net = nullptr);
    ~TqDbSlideStay() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;

    // How the stay is drawn in plan; type 3 is a ring that breaks the pipe.
    int getTypeDrawing() const { return m_typeDrawing; }
    void setTypeDrawing(int type) { m_typeDrawing = static_cast<std::int16_t>(type); }

private:
    std::int16_t m_typeDrawing = 0;
};
