/*
 * Holds one label's type and its two points on top of what TqRsLabel keeps, and saves and restores
 * them with the drawing. The getters assert that the object is open for read and the setters that
 * it is open for write. Drawing is left entirely to the base class, and the points here are only
 * data for whoever draws the label. Writing and reading mirror each other: base fields, version
 * number, type, position, offset position.
 */
#include "tqgeologyobjects/tqrsgeologysectionlabel.h"

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsGeologySectionLabel::TqRsGeologySectionLabel(ZcDbObject* owner) : TqRsLabel(owner) {}

TqRsGeologySectionLabel::TqRsGeologySectionLabel(const TqRsGeologySectionLabel& other)
    : TqRsLabel(other) {
    *this = other;
}

// The copy constructor relies on this operator for m_type and both points, so a field added to the
// class has to be copied here too.
TqRsGeologySectionLabel& TqRsGeologySectionLabel::operator=(const TqRsGeologySectionLabel& other) {
    if (this == &other) return *this;
    TqRsLabel::operator=(other);
    m_type = other.m_type;
    m_positionSE = other.m_positionSE;
    m_positionSEoffset = other.m_positionSEoffset;
    return *this;
}

TqRsGeologySectionLabel::~TqRsGeologySectionLabel() = default;

TqGo::StyleType TqRsGeologySectionLabel::type() const {
    assertReadEnabled();
    return m_type;
}

void TqRsGeologySectionLabel::setType(TqGo::StyleType type) {
    // A refused type returns before the write assertion, so such a call changes nothing and does
    // not need the object open for write.
    if (type != TqGo::kSectionViewLabelPoint) return;
    assertWriteEnabled();
    m_type = type;
}

ZcGePoint2d TqRsGeologySectionLabel::positionSE() const {
    assertReadEnabled();
    return m_positionSE;
}

void TqRsGeologySectionLabel::setPositionSE(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_positionSE = position;
}

ZcGePoint2d TqRsGeologySectionLabel::positionSEoffset() const {
    assertReadEnabled();
    return m_positionSEoffset;
}

void TqRsGeologySectionLabel::setPositionSEoffset(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_positionSEoffset = position;
}

void TqRsGeologySectionLabel::drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                        ZcDbEntity* entity) {
    assertReadEnabled();
    TqRsLabel::drawLabel(draw, style, entity);
}

Zcad::ErrorStatus TqRsGeologySectionLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version follows the base's data, and dwgInFields expects exactly this order. The field
    // writes below are not checked one by one; their outcome is reported through filerStatus.
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(static_cast<std::uint8_t>(m_type));
    filer->writePoint2d(m_positionSE);
    filer->writePoint2d(m_positionSEoffset);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // With any version other than 1 the three fields are not read and keep the values they had.
    if (version != 1) return filer->filerStatus();
    std::uint8_t type = 0;
    filer->readUInt8(&type);
    filer->readPoint2d(&m_positionSE);
    filer->readPoint2d(&m_positionSEoffset);
    m_type = static_cast<TqGo::StyleType>(type);
    return filer->filerStatus();
}
