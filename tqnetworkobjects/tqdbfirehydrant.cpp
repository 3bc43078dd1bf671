/*
 * Identifies a node as a fire hydrant with its own numbering kind; being built on TqDbShaft, it
 * also answers to that class's kind codes.
 */
#include "tqnetworkobjects/tqdbfirehydrant.h"

TqDbFireHydrant::TqDbFireHydrant(TqDbNet* net) : TqDbShaft(net) {}

TqDbFireHydrant::~TqDbFireHydrant() = default;

TqDbVertex::TypeVertex TqDbFireHydrant::typeVertex() const {
    return kFireHydrant;
}

int TqDbFireHydrant::isKindOf(TypeVertex code) const {
    return code == kFireHydrant || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbFireHydrant::typeVertexNumber() const {
    return kNumberFireHydrant;
}
