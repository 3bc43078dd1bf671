/*
 * Answers kind and pipe-break questions for a sliding stay; unmatched codes go on to
 * TqDbCornerVertex.
 */
#include "tqnetworkobjects/tqdbslidestay.h"

TqDbSlideStay::TqDbSlideStay(TqDbNet* net) : TqDbCornerVertex(net) {}

TqDbSlideStay::~TqDbSlideStay() = default;

TqDbVertex::TypeVertex TqDbSlideStay::typeVertex() const {
    return kSlideStay;
}

int TqDbSlideStay::isKindOf(TypeVertex code) const {
    return code == kSlideStay || TqDbCornerVertex::isKindOf(code) ? 1 : 0;
}

int TqDbSlideStay::isBreakEntity() const {
    // A new stay has drawing type 0, so this answers 0 until the type is set to 3.
    return m_typeDrawing == 3 ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbSlideStay::typeVertexNumber() const {
    return kNumberSlideStay;
}
