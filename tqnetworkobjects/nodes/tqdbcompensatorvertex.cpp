/*
 * Extends the corner vertex with a compensator number that is copied between nodes of this kind
 * and filed behind the corner's fields, with older layouts still read.
 */
#include "tqnetworkobjects/tqdbcompensatorvertex.h"

TqDbCompensatorVertex::TqDbCompensatorVertex(TqDbNet* net) : TqDbCornerVertex(net) {}

TqDbCompensatorVertex::~TqDbCompensatorVertex() = default;

TqDbVertex::TypeVertex TqDbCompensatorVertex::typeVertex() const {
    return kCompensatorVertex;
}

int TqDbCompensatorVertex::isKindOf(TypeVertex code) const {
    return code == kCompensatorVertex || TqDbCornerVertex::isKindOf(code) ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbCompensatorVertex::typeVertexNumber() const {
    return kNumberCompensatorVertex;
}

int TqDbCompensatorVertex::copyFrom(TqDbVertex* source) {
    const int result = TqDbCornerVertex::copyFrom(source);
    // The kind check makes the downcast valid; any other source passes on only what the corner
    // vertex copies, and the number here stays as it was.
    if (source && source->isKindOf(kCompensatorVertex))
        m_compensatorNumber = static_cast<TqDbCompensatorVertex*>(source)->m_compensatorNumber;
    return result;
}

Zcad::ErrorStatus TqDbCompensatorVertex::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbCornerVertex::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The version must come before the number, since the reader chooses the number's type by it.
    filer->writeInt16(kCurrentVersionCompensatorVertex);
    filer->writeInt32(m_compensatorNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCompensatorVertex::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbCornerVertex::dwgInFields(filer); es != Zcad::eOk) return es;
    std::int16_t version = 0;
    if (Zcad::ErrorStatus es = filer->readInt16(&version); es != Zcad::eOk) return es;
    m_compensatorVertexVersion = version;
    // Checked before anything further is read, because the layout behind a newer version is
    // unknown.
    if (static_cast<std::uint16_t>(version) > kCurrentVersionCompensatorVertex)
        return Zcad::eMakeMeProxy;
    // Version 3 stores a full number. Version 2 had only a flag, so true becomes 1 and false 0.
    // Lower versions carry neither, and the member keeps its value.
    if (version == 3) {
        std::int32_t number = 0;
        if (Zcad::ErrorStatus es = filer->readInt32(&number); es != Zcad::eOk) return es;
        m_compensatorNumber = number;
    } else if (version == 2) {
        bool flag = false;
        if (Zcad::ErrorStatus es = filer->readBool(&flag); es != Zcad::eOk) return es;
        m_compensatorNumber = flag ? 1 : 0;
    }
    return Zcad::eOk;
}
