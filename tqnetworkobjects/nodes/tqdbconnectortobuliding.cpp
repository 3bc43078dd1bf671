/*
 * Answers as an outlet or inlet by one direction flag and files that flag together with the base
 * node. The version goes ahead of the base fields, and the reader needs it to decide whether those
 * fields follow at all.
 */
#include "tqnetworkobjects/tqdbconnectortobuliding.h"

#include "tqnetworkobjects/tqdbnet.h"

TqDbConnectorToBuliding::TqDbConnectorToBuliding(TqDbNet* net) : TqDbVertex(net) {}

TqDbConnectorToBuliding::~TqDbConnectorToBuliding() = default;

TqDbVertex::TypeVertex TqDbConnectorToBuliding::typeVertex() const {
    return kConnectorToBuilding;
}

int TqDbConnectorToBuliding::isKindOf(TypeVertex code) const {
    return code == kConnectorToBuilding || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbConnectorToBuliding::typeVertexNumber() const {
    return m_direction ? kNumberOutlet : kNumberInlet;
}

Zcad::ErrorStatus TqDbConnectorToBuliding::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Must stay the first value written, because dwgInFields picks its path by it before it reads
    // any node field.
    filer->writeInt16(kCurrentVersionToBuilding);
    if (Zcad::ErrorStatus es = TqDbVertex::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeBoolean(m_direction);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbConnectorToBuliding::dwgInFields(ZcDbDwgFiler* filer) {
    // Networks before stream version 10 filed nothing of the connection.
    if (!ownerNet() || ownerNet()->versionTqDbNet() < 10) return Zcad::eOk;
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    // Stored before the check, so after eMakeMeProxy it holds the newer number.
    m_buildingVersion = version;
    if (static_cast<std::uint16_t>(version) > kCurrentVersionToBuilding) return Zcad::eMakeMeProxy;
    if (version == 3) {
        if (Zcad::ErrorStatus es = TqDbVertex::dwgInFields(filer); es != Zcad::eOk) return es;
    }
    // For versions 0 and 1 the direction keeps the value it had, which is outlet on a new object.
    if (version == 3 || version == 2) filer->readBoolean(&m_direction);
    return filer->filerStatus();
}
