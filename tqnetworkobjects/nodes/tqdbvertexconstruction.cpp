/*
 * Makes a shaft node answer with its own kind code and numbering kind, starts it with an
 * inscription vector of length 3, and files one 16-bit version after the shaft's fields.
 */
#include "tqnetworkobjects/tqdbvertexconstruction.h"

TqDbVertexConstruction::TqDbVertexConstruction(TqDbNet* net) : TqDbShaft(net) {
    setVectorInscription(ZcGeVector3d(3.0, 0.0, 0.0));
}

TqDbVertexConstruction::~TqDbVertexConstruction() = default;

TqDbVertex::TypeVertex TqDbVertexConstruction::typeVertex() const {
    return kVertexConstruction;
}

int TqDbVertexConstruction::isKindOf(TypeVertex code) const {
    return code == kVertexConstruction || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbVertexConstruction::typeVertexNumber() const {
    return kNumberVertexConstruction;
}

Zcad::ErrorStatus TqDbVertexConstruction::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbShaft::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The literal 1 is written, not m_constructionVersion, so a node read with another number is
    // saved as 1.
    filer->writeInt16(1);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbVertexConstruction::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbShaft::dwgInFields(filer); es != Zcad::eOk) return es;
    return filer->readInt16(&m_constructionVersion);
}
