#include "tqnetworkobjects/tqdblight.h"

TqDbLight::TqDbLight(TqDbNet* net) : TqDbConnector(net) {}

TqDbLight::~TqDbLight() = default;

TqDbVertex::TypeVertex TqDbLight::typeVertex() const {
    return kLight;
}

// Not a connector to kind tests: the pole and any node only.
int TqDbLight::isKindOf(TypeVertex code) const {
    return code == kLight || code == kVertex ? 1 : 0;
}

int TqDbLight::isBreakEntity() const {
    return m_intersected != 0 ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbLight::typeVertexNumber() const {
    return static_cast<TypeVertexNumber>(kNumberLightFirst + m_typeLight);
}
