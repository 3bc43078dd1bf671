/*
 * Makes a hydraulic lock count as a shaft in kind tests; pipe breaking is not overridden, so
 * TqDbShaft's constant 1 applies.
 */
#include "tqnetworkobjects/tqdbhydrolock.h"

TqDbHydroLock::TqDbHydroLock(TqDbNet* net) : TqDbShaft(net) {}

TqDbHydroLock::~TqDbHydroLock() = default;

TqDbVertex::TypeVertex TqDbHydroLock::typeVertex() const {
    return kHydroLock;
}

int TqDbHydroLock::isKindOf(TypeVertex code) const {
    return code == kHydroLock || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbHydroLock::typeVertexNumber() const {
    return kNumberHydroLock;
}
