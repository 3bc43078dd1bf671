#pragma once
// A connection to a construction, inscribed with a text of its own instead
// of a number.
#include <cstdint>

#include "tqnetworkobjects/tqdbvertex.h"

class TqDbConnectorToConstruction : public TqDbVertex {
public:
    static constexpr std::int16_t kCurrentVersionToConstruction = 2;

    explicit TqDbConnectorToConstruction(TqDbNet* net = nullptr);
    ~TqDbConnectorToConstruction() override;

    // The node's copy, then the text of another connection to a
    // construction; 1.
    int copyFrom(TqDbVertex* source) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    // The stored text, whatever the mode and the network's switches.
    CString textInscription() const override;
    // Its version 2, the node's fields, the text.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version from network stream version 6 on (else 0); version 2
    // reads the node's fields and the text, 1 the text only, 0 nothing
    // more; a newer one answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    void setDwgInscription(const CString& text) { m_inscriptionText = text; }
    CString dwgInscription() const { return m_inscriptionText; }
    int versionToConstruction() const { return m_constructionVersion; }

private:
    CString m_inscriptionText;
    std::int16_t m_constructionVersion = kCurrentVersionToConstruction;
};
