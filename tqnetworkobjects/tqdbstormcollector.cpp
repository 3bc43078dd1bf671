/*
 * Places the storm collector under TqDbShaft: kStormCollector and kShaft both match, and the
 * pipe-break answer is inherited.
 */
#include "tqnetworkobjects/tqdbstormcollector.h"

TqDbStormCollector::TqDbStormCollector(TqDbNet* net) : TqDbShaft(net) {}

TqDbStormCollector::~TqDbStormCollector() = default;

TqDbVertex::TypeVertex TqDbStormCollector::typeVertex() const {
    return kStormCollector;
}

int TqDbStormCollector::isKindOf(TypeVertex code) const {
    return code == kStormCollector || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbStormCollector::typeVertexNumber() const {
    // The number type is its own, not the well's.
    return kNumberStormCollector;
}
