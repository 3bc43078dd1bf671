/*
 * Answers for a well and supplies the kind test that its derived nodes fall back on.
 */
#include "tqnetworkobjects/tqdbshaft.h"

TqDbShaft::TqDbShaft(TqDbNet* net) : TqDbConnector(net) {}

TqDbShaft::~TqDbShaft() = default;

TqDbVertex::TypeVertex TqDbShaft::typeVertex() const {
    return kShaft;
}

int TqDbShaft::isKindOf(TypeVertex code) const {
    return code == kShaft || TqDbConnector::isKindOf(code) ? 1 : 0;
}

int TqDbShaft::isBreakEntity() const {
    // Unconditional, so derived nodes without an override break the pipe too.
    return 1;
}

TqDbVertex::TypeVertexNumber TqDbShaft::typeVertexNumber() const {
    return kNumberShaft;
}
