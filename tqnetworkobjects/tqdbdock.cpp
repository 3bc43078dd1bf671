/*
 * Identifies a pier and numbers it by stay type, not by the stored kind its connector base uses.
 */
#include "tqnetworkobjects/tqdbdock.h"

TqDbDock::TqDbDock(TqDbNet* net) : TqDbConnector(net) {}

TqDbDock::~TqDbDock() = default;

TqDbVertex::TypeVertex TqDbDock::typeVertex() const {
    return kDock;
}

int TqDbDock::isKindOf(TypeVertex code) const {
    return code == kDock || TqDbConnector::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbDock::typeVertexNumber() const {
    // Stay types 0 and 2 both number as fixed; only 1 is sliding.
    return m_stayType == 1 ? kNumberDockSliding : kNumberDockFixed;
}
