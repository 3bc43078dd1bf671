/*
 * Puts a version number of its own ahead of the well's fields and leaves the rest to the well,
 * apart from its kind codes and an empty worldDraw.
 */
#include "tqnetworkobjects/tqdbhydrolock.h"

TqDbHydroLock::TqDbHydroLock(TqDbNet* net) : TqDbShaft(net) {}

TqDbHydroLock::~TqDbHydroLock() = default;

TqDbVertex::TypeVertex TqDbHydroLock::typeVertex() const {
    return kHydroLock;
}

int TqDbHydroLock::isKindOf(TypeVertex code) const {
    return code == kHydroLock || TqDbShaft::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbHydroLock::typeVertexNumber() const {
    return kNumberHydroLock;
}

bool TqDbHydroLock::worldDraw(ZcGiWorldDraw*) {
    return true;
}

Zcad::ErrorStatus TqDbHydroLock::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt16(1);
    return TqDbShaft::dwgOutFields(filer);
}

Zcad::ErrorStatus TqDbHydroLock::dwgInFields(ZcDbDwgFiler* filer) {
    std::int16_t version = 0;
    // Read first because dwgOutFields writes it first; the value is kept without changing what is
    // read next.
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    m_lockVersion = version;
    return TqDbShaft::dwgInFields(filer);
}
