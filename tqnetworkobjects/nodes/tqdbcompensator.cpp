/*
 * Adds a compensator node that leaves drawing, grips and common fields to the base vertex and
 * files a version word of its own behind them.
 */
#include "tqnetworkobjects/tqdbcompensator.h"

TqDbCompensator::TqDbCompensator(TqDbNet* net) : TqDbVertex(net) {}

TqDbCompensator::~TqDbCompensator() = default;

TqDbVertex::TypeVertex TqDbCompensator::typeVertex() const {
    return kCompensator;
}

int TqDbCompensator::isKindOf(TypeVertex code) const {
    // The base is asked too, so a compensator also answers to each code its base class accepts.
    return code == kCompensator || TqDbVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbCompensator::typeVertexNumber() const {
    return kNumberCompensator;
}

bool TqDbCompensator::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode()) return true;
    return TqDbVertex::draw2d(draw);
}

bool TqDbCompensator::draw3d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode()) return true;
    return TqDbVertex::draw3d(draw);
}

int TqDbCompensator::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                                   ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                                   ZcArray<int>* ids) const {
    // The base's result is dropped; the caller gets 1 in any case.
    TqDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int TqDbCompensator::moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) {
    TqDbVertex::moveGripPoint(indices, offset);
    return 1;
}

Zcad::ErrorStatus TqDbCompensator::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbVertex::dwgOutFields(filer); es != Zcad::eOk) return es;
    // Writes the current version, not the one read, because the data goes out in the current
    // layout.
    filer->writeInt16(kCurrentVersionCompensator);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCompensator::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbVertex::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    m_compensatorVersion = version;
    // The unsigned cast also turns away negative words: -1 becomes 65535, which is above 1.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionCompensator) return Zcad::eMakeMeProxy;
    return Zcad::eOk;
}
