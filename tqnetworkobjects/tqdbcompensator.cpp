/*
 * Identifies a node as a compensator and gives its fixed numbering kind; codes other than its own
 * are left to TqDbVertex::isKindOf.
 */
#include "tqnetworkobjects/tqdbcompensator.h"

TqDbCompensator::TqDbCompensator(TqDbNet* net) : TqDbVertex(net) {}

TqDbCompensator::~TqDbCompensator() = default;

TqDbVertex::TypeVertex TqDbCompensator::typeVertex() const {
    return kCompensator;
}

int TqDbCompensator::isKindOf(TypeVertex code) const {
    return code == kCompensator || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbCompensator::typeVertexNumber() const {
    return kNumberCompensator;
}
