/*
 * Identifies a fixed stay to kind tests, either as itself or as whatever TqDbCornerVertex accepts.
 */
#include "tqnetworkobjects/tqdbfixedstay.h"

TqDbFixedStay::TqDbFixedStay(TqDbNet* net) : TqDbCornerVertex(net) {}

TqDbFixedStay::~TqDbFixedStay() = default;

TqDbVertex::TypeVertex TqDbFixedStay::typeVertex() const {
    return kFixedStay;
}

int TqDbFixedStay::isKindOf(TypeVertex code) const {
    return code == kFixedStay || TqDbCornerVertex::isKindOf(code) ? 1 : 0;
}

int TqDbFixedStay::isBreakEntity() const {
    // The drawing type decides: 3 gives 1, while 0 or 2 gives 0.
    return m_typeDrawing == 3 ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbFixedStay::typeVertexNumber() const {
    return kNumberFixedStay;
}
