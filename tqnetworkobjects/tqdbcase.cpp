#include "tqnetworkobjects/tqdbcase.h"

#include <string>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"

TqDbCase::TqDbCase(TqDbSegmentInfo* owner) : m_owner(owner) {}

TqDbCase::~TqDbCase() = default;

void TqDbCase::copyFrom(const TqDbCase* other) {
    if (!other || other == this) return;
    m_owner = other->m_owner;
    m_startDist = other->m_startDist;
    m_endDist = other->m_endDist;
    m_bulge = other->m_bulge;
    m_diameterOuter = other->m_diameterOuter;
    m_diameterInner = other->m_diameterInner;
    m_diameterConditional = other->m_diameterConditional;
    m_wallWidth = other->m_wallWidth;
    m_pipeName = other->m_pipeName;
    m_typePipe = other->m_typePipe;
    m_pipeGost = other->m_pipeGost;
    m_tag1 = other->m_tag1;
    m_tag2 = other->m_tag2;
    m_tag3 = other->m_tag3;
}

TqDbNet* TqDbCase::ownerNet() const {
    return m_owner ? m_owner->ownerNet() : nullptr;
}

void TqDbCase::setDiameterOuter(double diameter) {
    m_diameterOuter = diameter;
    m_diameterInner = diameter - 2 * m_wallWidth;
}

void TqDbCase::setDiameterInner(double diameter) {
    m_diameterInner = diameter;
    m_diameterOuter = diameter + 2 * m_wallWidth;
}

void TqDbCase::setWallWidth(double width) {
    m_wallWidth = width;
    m_diameterOuter = m_diameterInner + 2 * width;
}

Zcad::ErrorStatus TqDbCase::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(kCurrentVersion);
    filer->writeInt32(static_cast<std::int32_t>(m_id));
    filer->writeDouble(m_startDist);
    filer->writeDouble(m_endDist);
    filer->writeDouble(m_bulge);
    filer->writeDouble(m_diameterOuter);
    filer->writeDouble(m_diameterInner);
    filer->writeDouble(m_diameterConditional);
    filer->writeDouble(m_wallWidth);
    for (const CString* text : {&m_typePipe, &m_pipeName, &m_pipeGost, &m_tag1, &m_tag2, &m_tag3})
        filer->writeString(static_cast<const wchar_t*>(*text));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCase::dwgInFields(ZcDbDwgFiler* filer) {
    const TqDbNet* net = ownerNet();
    if (!net || net->versionTqDbNet() < 6) {
        m_version = 0;
        return Zcad::eOk;
    }
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    m_version = version;
    if (version > kCurrentVersion) return Zcad::eMakeMeProxy;
    if (version >= 1) {
        std::int32_t id = 0;
        filer->readInt32(&id);
        filer->readDouble(&m_startDist);
        filer->readDouble(&m_endDist);
        filer->readDouble(&m_bulge);
        filer->readDouble(&m_diameterOuter);
        m_id = static_cast<std::uint32_t>(id);
    }
    if (version >= 2) {
        filer->readDouble(&m_diameterInner);
        filer->readDouble(&m_diameterConditional);
        filer->readDouble(&m_wallWidth);
        for (CString* text : {&m_typePipe, &m_pipeName, &m_pipeGost, &m_tag1, &m_tag2, &m_tag3}) {
            std::wstring value;
            if (filer->readString(value) != Zcad::eOk) break;
            *text = value.c_str();
        }
    }
    return filer->filerStatus();
}
