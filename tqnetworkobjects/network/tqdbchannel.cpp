/*
 * Files a channel's id and dimensions and reaches the network through the owner run; the network's
 * stream version decides whether a version word is read, so the owner must be bound before
 * reading.
 */
#include "tqnetworkobjects/tqdbchannel.h"

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"

TqDbChannel::TqDbChannel() = default;

TqDbChannel::TqDbChannel(TqDbSegmentInfo* owner) : m_owner(owner) {}

TqDbChannel::~TqDbChannel() = default;

void TqDbChannel::copyFrom(const TqDbChannel* other) {
    if (!other || other == this) return;
    m_width = other->m_width;
    m_height = other->m_height;
    m_thickness = other->m_thickness;
}

TqDbNet* TqDbChannel::ownerNet() const {
    return m_owner ? m_owner->ownerNet() : nullptr;
}

Zcad::ErrorStatus TqDbChannel::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(kCurrentVersion);
    filer->writeInt32(static_cast<std::int32_t>(m_id));
    filer->writeDouble(m_width);
    filer->writeDouble(m_height);
    filer->writeDouble(m_thickness);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbChannel::dwgInFields(ZcDbDwgFiler* filer) {
    const TqDbNet* net = ownerNet();
    if (!m_owner) return Zcad::eOk;
    std::int16_t version = 0;
    if (net && net->versionTqDbNet() >= 6) {
        if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    }
    m_version = version;
    // The unsigned comparison also refuses a negative version: -1 becomes 65535, above the current
    // 1.
    if (static_cast<std::uint16_t>(version) > kCurrentVersion) return Zcad::eMakeMeProxy;
    std::int32_t id = 0;
    double width = 0, height = 0, thickness = 0;
    filer->readInt32(&id);
    filer->readDouble(&width);
    filer->readDouble(&height);
    filer->readDouble(&thickness);
    // The fields are read aside and taken over only after this one check, so a failed read leaves
    // the id and dimensions as they were.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_id = static_cast<std::uint32_t>(id);
    m_width = width;
    m_height = height;
    m_thickness = thickness;
    return Zcad::eOk;
}
