#pragma once
// A connection to a building: an outlet (numbering kind 3) or an inlet
// (13) by its direction.
#include <cstdint>

#include "tqnetworkobjects/tqdbvertex.h"

class TqDbConnectorToBuliding : public TqDbVertex {
public:
    static constexpr std::int16_t kCurrentVersionToBuilding = 3;

    explicit TqDbConnectorToBuliding(TqDbNet* net = nullptr);
    ~TqDbConnectorToBuliding() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    // Its version 3 before the node's fields, then the direction.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Nothing below network stream version 10; version 3 reads the node's
    // fields and the direction, 2 the direction only, 0 and 1 nothing more;
    // a newer one answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // Set: an outlet from the building; clear: an inlet.
    int directionConnector() const { return m_direction ? 1 : 0; }
    void setDirectionConnector(int outlet) { m_direction = outlet != 0; }
    int versionTqDbConnectorToBuilding() const { return m_buildingVersion; }

private:
    std::int16_t m_buildingVersion = kCurrentVersionToBuilding;
    bool m_direction = true;
};
