/*
 * Identifies a node as a chamber through its type, kind test and numbering kind; isKindOf also
 * accepts whatever TqDbShaft::isKindOf accepts.
 */
#include "tqnetworkobjects/tqdbchamber.h"

TqDbChamber::TqDbChamber(TqDbNet* net) : TqDbShaft(net) {}

TqDbChamber::~TqDbChamber() = default;

TqDbVertex::TypeVertex TqDbChamber::typeVertex() const {
    return kChamber;
}

int TqDbChamber::isKindOf(TypeVertex code) const {
    return code == kChamber || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbChamber::typeVertexNumber() const {
    return kNumberChamber;
}
