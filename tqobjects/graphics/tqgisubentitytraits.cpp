/*
 * Keeps one value per trait, which an entity sets while it draws and the recorder reads back when
 * it builds the captured entity. Each setter overwrites the last value, so a trait holds for what
 * is drawn after it until it is set again. Colour is kept as one full colour that both the index
 * and the true-colour calls read and write.
 */
#include "tqobjects/tqgisubentitytraits.h"

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"

TqGiSubEntityTraits::TqGiSubEntityTraits() {
    // Without a working database the values declared in the class stay; the fill type starts at
    // kZcGiFillNever in both cases.
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase()) {
        m_color = db->cecolor();
        m_layer = db->clayer();
        m_linetype = db->celtype();
        m_linetypeScale = db->ltscale();
        m_lineWeight = db->celweight();
        m_thickness = db->thickness();
    }
}

TqGiSubEntityTraits::~TqGiSubEntityTraits() = default;

void TqGiSubEntityTraits::setColor(std::uint16_t color) {
    m_color.setColorIndex(static_cast<std::int16_t>(color));
}
void TqGiSubEntityTraits::setTrueColor(const ZcCmColor& color) {
    m_color = color;
}
void TqGiSubEntityTraits::setLayer(ZcDbObjectId layerId) {
    m_layer = layerId;
}
void TqGiSubEntityTraits::setLineType(ZcDbObjectId linetypeId) {
    m_linetype = linetypeId;
}
// The marker is dropped, as nothing in this class keeps it or gives it back.
void TqGiSubEntityTraits::setSelectionMarker(ZcGsMarker) {}
void TqGiSubEntityTraits::setFillType(ZcGiFillType fillType) {
    m_fillType = fillType;
}
void TqGiSubEntityTraits::setLineWeight(ZcDb::LineWeight lineWeight) {
    m_lineWeight = lineWeight;
}
void TqGiSubEntityTraits::setLineTypeScale(double scale) {
    m_linetypeScale = scale;
}
void TqGiSubEntityTraits::setThickness(double thickness) {
    m_thickness = thickness;
}

std::uint16_t TqGiSubEntityTraits::color() const {
    return static_cast<std::uint16_t>(m_color.colorIndex());
}
ZcCmColor TqGiSubEntityTraits::trueColor() const {
    return m_color;
}
ZcDbObjectId TqGiSubEntityTraits::layerId() const {
    return m_layer;
}
ZcDbObjectId TqGiSubEntityTraits::lineTypeId() const {
    return m_linetype;
}
ZcGiFillType TqGiSubEntityTraits::fillType() const {
    return m_fillType;
}
ZcDb::LineWeight TqGiSubEntityTraits::lineWeight() const {
    return m_lineWeight;
}
double TqGiSubEntityTraits::lineTypeScale() const {
    return m_linetypeScale;
}
double TqGiSubEntityTraits::thickness() const {
    return m_thickness;
}
