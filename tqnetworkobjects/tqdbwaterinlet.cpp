/*
 * Identifies a water inlet: its own code matches at once, while other codes climb through
 * TqDbShaft to TqDbConnector for the answer.
 */
#include "tqnetworkobjects/tqdbwaterinlet.h"

TqDbWaterInlet::TqDbWaterInlet(TqDbNet* net) : TqDbShaft(net) {}

TqDbWaterInlet::~TqDbWaterInlet() = default;

TqDbVertex::TypeVertex TqDbWaterInlet::typeVertex() const {
    return kWaterInlet;
}

int TqDbWaterInlet::isKindOf(TypeVertex code) const {
    return code == kWaterInlet || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbWaterInlet::typeVertexNumber() const {
    return kNumberWaterInlet;
}
