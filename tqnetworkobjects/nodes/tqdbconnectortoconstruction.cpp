/*
 * Carries a text of its own as inscription and files it after the base node. The record's version
 * comes first and tells the reader whether node fields, the text or neither follow.
 */
#include "tqnetworkobjects/tqdbconnectortoconstruction.h"

#include "../internal/tqntfiling.h"
#include "tqnetworkobjects/tqdbnet.h"

TqDbConnectorToConstruction::TqDbConnectorToConstruction(TqDbNet* net) : TqDbVertex(net) {}

TqDbConnectorToConstruction::~TqDbConnectorToConstruction() = default;

TqDbVertex::TypeVertex TqDbConnectorToConstruction::typeVertex() const {
    return kConnectorToConstruction;
}

int TqDbConnectorToConstruction::isKindOf(TypeVertex code) const {
    return code == kConnectorToConstruction || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbConnectorToConstruction::typeVertexNumber() const {
    return kNumberNone;
}

// The base copy's answer is dropped; the result is 1 even when no text was taken.
int TqDbConnectorToConstruction::copyFrom(TqDbVertex* source) {
    TqDbVertex::copyFrom(source);
    const auto* other = dynamic_cast<const TqDbConnectorToConstruction*>(source);
    // The type code must be equal, not merely a kind of it, so a derived type answering another
    // code would not pass on its text. A null source has already failed the cast.
    if (other && other != this && source->typeVertex() == kConnectorToConstruction)
        m_inscriptionText = other->m_inscriptionText;
    return 1;
}

CString TqDbConnectorToConstruction::textInscription() const {
    return m_inscriptionText;
}

Zcad::ErrorStatus TqDbConnectorToConstruction::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(kCurrentVersionToConstruction);
    if (Zcad::ErrorStatus es = TqDbVertex::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeString(static_cast<const wchar_t*>(m_inscriptionText));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbConnectorToConstruction::dwgInFields(ZcDbDwgFiler* filer) {
    std::int16_t version = 0;
    // Without an owner or in an older stream the version stays 0, so nothing is read and the text
    // stays as it was.
    if (ownerNet() && ownerNet()->versionTqDbNet() >= 6) {
        if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    }
    m_constructionVersion = version;
    // As unsigned, a negative version counts as a newer one and is turned away too.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionToConstruction)
        return Zcad::eMakeMeProxy;
    if (version == 2) {
        if (Zcad::ErrorStatus es = TqDbVertex::dwgInFields(filer); es != Zcad::eOk) return es;
    }
    if (version == 2 || version == 1) {
        // Read straight into the member, after the node fields where these are present; if those
        // fail, the text is not touched.
        if (Zcad::ErrorStatus es = tqntReadText(filer, m_inscriptionText); es != Zcad::eOk)
            return es;
    }
    return filer->filerStatus();
}
