/*
 * Copies a node scheme and files it as a versioned record. The owner pointers are neither copied
 * nor filed, so a scheme stays with its own network and node. The writer and the reader must keep
 * the same field order, and a changed layout needs a new version number.
 */
#include "tqnetworkobjects/tqdbnodescheme.h"

#include <string>

#include "tqnetworkobjects/tqdbnet.h"

TqDbNodeScheme::TqDbNodeScheme(TqDbNet* net, TqDbVertex* node) : m_pNet(net), m_pNode(node) {}

TqDbNodeScheme::~TqDbNodeScheme() = default;

int TqDbNodeScheme::copyFrom(const TqDbNodeScheme* source) {
    if (!source || source == this) return 1;
    m_scheme = source->m_scheme;
    copyDrawingParam(source);
    return 1;
}

int TqDbNodeScheme::copyDrawingParam(const TqDbNodeScheme* source) {
    if (!source || source == this) return 1;
    m_blockName = source->m_blockName;
    m_mainWay = source->m_mainWay;
    m_offset = source->m_offset;
    return 1;
}

Zcad::ErrorStatus TqDbNodeScheme::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(kCurrentVersion);
    filer->writeString(static_cast<const wchar_t*>(m_scheme));
    filer->writeString(static_cast<const wchar_t*>(m_blockName));
    filer->writeVector2d(m_mainWay);
    filer->writeVector2d(m_offset);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbNodeScheme::dwgInFields(ZcDbDwgFiler* filer) {
    if (!m_pNet || m_pNet->versionTqDbNet() < 6) {
        m_version = 0;
        return Zcad::eOk;
    }
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    m_version = version;
    if (version < 0 || version > kCurrentVersion) return Zcad::eMakeMeProxy;
    // Only version 0 gets this far without being current; no fields are read for it and the
    // present values stay.
    if (version != kCurrentVersion) return Zcad::eOk;
    // The fields go into locals first, so a failed read leaves the scheme's names and vectors as
    // they were.
    std::wstring scheme, block;
    ZcGeVector2d way, offset;
    filer->readString(scheme);
    filer->readString(block);
    filer->readVector2d(&way);
    filer->readVector2d(&offset);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_scheme = scheme.c_str();
    m_blockName = block.c_str();
    m_mainWay = way;
    m_offset = offset;
    return Zcad::eOk;
}
