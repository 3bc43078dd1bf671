/*
 * Gives a corner vertex the symbol of a stay, with its own drawing values and their filing.
 * shape() packs the fields into a TqNtStayShape, which the shared tqnt functions draw and write;
 * dwgInFields unpacks one after reading. Drawing type 3 selects the ring instead of the strokes
 * and also makes the node report itself as a break entity.
 */
#include "tqnetworkobjects/tqdbslidestay.h"

#include "../internal/tqntstay.h"
#include "tqnetworkobjects/tqdbnet.h"

TqDbSlideStay::TqDbSlideStay(TqDbNet* net) : TqDbCornerVertex(net) {}

TqDbSlideStay::~TqDbSlideStay() = default;

TqDbVertex::TypeVertex TqDbSlideStay::typeVertex() const {
    return kSlideStay;
}

int TqDbSlideStay::isKindOf(TypeVertex code) const {
    return code == kSlideStay || TqDbCornerVertex::isKindOf(code) ? 1 : 0;
}

int TqDbSlideStay::isBreakEntity() const {
    return m_typeDrawing == 3 ? 1 : 0;
}

TqDbVertex::TypeVertexNumber TqDbSlideStay::typeVertexNumber() const {
    return kNumberSlideStay;
}

int TqDbSlideStay::copyFrom(TqDbVertex* source) {
    const int result = TqDbCornerVertex::copyFrom(source);
    // The kind test makes the cast below valid. A source of another kind passes on no more than
    // the corner vertex's copy takes.
    if (source && source->isKindOf(kSlideStay)) {
        const auto* other = static_cast<TqDbSlideStay*>(source);
        m_typeDrawing = other->m_typeDrawing;
        m_length = other->m_length;
        m_across = other->m_across;
        m_size = other->m_size;
        m_drawDiam = other->m_drawDiam;
    }
    return result;
}

bool TqDbSlideStay::draw2d(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    TqDbCornerVertex::draw2d(draw);
    if (m_typeDrawing == 3) return drawCircle(draw);
    tqntDrawStayStrokes(*this, shape(), draw);
    return true;
}

bool TqDbSlideStay::drawCircle(ZcGiWorldDraw* draw) const {
    if (isVirtualMode() || !draw) return true;
    tqntDrawStayRing(*this, shape(), draw, static_cast<std::uint16_t>(getColorIndex()));
    return true;
}

Zcad::ErrorStatus TqDbSlideStay::dwgOutFields(ZcDbDwgFiler* filer) const {
    if (Zcad::ErrorStatus es = TqDbCornerVertex::dwgOutFields(filer); es != Zcad::eOk) return es;
    return tqntWriteStay(filer, shape());
}

Zcad::ErrorStatus TqDbSlideStay::dwgInFields(ZcDbDwgFiler* filer) {
    if (Zcad::ErrorStatus es = TqDbCornerVertex::dwgInFields(filer); es != Zcad::eOk) return es;
    // Reading starts from the present values, so whatever the reader does not set keeps them.
    TqNtStayShape read = shape();
    const Zcad::ErrorStatus es = tqntReadStay(filer, read);
    // The version is kept even when the read fails; the drawing fields are taken over only after
    // success, so a failed read leaves them unchanged.
    m_version = read.version;
    if (es != Zcad::eOk) return es;
    m_typeDrawing = read.typeDrawing;
    m_length = read.length;
    m_across = read.across;
    m_size = read.size;
    m_drawDiam = read.drawDiam;
    return Zcad::eOk;
}

TqNtStayShape TqDbSlideStay::shape() const {
    TqNtStayShape s;
    s.version = m_version;
    s.typeDrawing = m_typeDrawing;
    s.length = m_length;
    s.across = m_across;
    s.size = m_size;
    s.drawDiam = m_drawDiam;
    return s;
}
