/*
 * Keeps a label record's type and its position as station and elevation, on top of what the base
 * label holds. Drawing is left to the base class. Filing writes the base part first and then a
 * version number of its own, so both parts can change format separately, and reading must follow
 * the same order.
 */
#include "tqgeologyobjects/tqrsgeologysectionviewlabel.h"

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsGeologySectionViewLabel::TqRsGeologySectionViewLabel(ZcDbObject* owner)
    : TqRsLabel(owner), m_type(TqGo::kSectionViewLabelPoint) {}

TqRsGeologySectionViewLabel::TqRsGeologySectionViewLabel(const TqRsGeologySectionViewLabel& other) =
    default;

TqRsGeologySectionViewLabel& TqRsGeologySectionViewLabel::operator=(
    const TqRsGeologySectionViewLabel& other) = default;

TqRsGeologySectionViewLabel::~TqRsGeologySectionViewLabel() = default;

std::uint8_t TqRsGeologySectionViewLabel::type() const {
    assertReadEnabled();
    return m_type;
}

// An unsupported type is dropped before the write check, so such a call does not need the owner
// open for writing.
void TqRsGeologySectionViewLabel::setType(std::uint8_t type) {
    if (type != TqGo::kSectionViewLabelPoint) return;
    assertWriteEnabled();
    m_type = type;
}

ZcGePoint2d TqRsGeologySectionViewLabel::positionSE() const {
    assertReadEnabled();
    return m_position;
}

void TqRsGeologySectionViewLabel::setPositionSE(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_position = position;
}

void TqRsGeologySectionViewLabel::drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                            ZcDbEntity* entity) {
    assertReadEnabled();
    TqRsLabel::drawLabel(draw, style, entity);
}

// Stops at a failed base part, so the version is not written behind an incomplete record.
Zcad::ErrorStatus TqRsGeologySectionViewLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqRsLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeItem(kCurrentVersionNumber);
    filer->writeItem(m_type);
    filer->writePoint2d(m_position);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionViewLabel::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqRsLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries neither field, and the label then keeps the type and position it had.
    if (version == 1) {
        filer->readItem(&m_type);
        filer->readPoint2d(&m_position);
    }
    return filer->filerStatus();
}
