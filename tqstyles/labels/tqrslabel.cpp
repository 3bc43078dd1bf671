/*
 * Keeps the state of one label and saves and restores it through a DWG filer. The offset is read
 * in two ways: with the pinned flag set it is the label's place, otherwise a shift from the
 * location passed to position(). Through isDragged() the same vector decides whether drawLabel()
 * draws the style's layout. Getters assert read access, setters write access.
 */
#include "tqstyles/tqrslabel.h"

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdblabelstyle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecontext.h"

namespace {}  // namespace

TqRsLabel::TqRsLabel(ZcDbObject* owner) : TqRsObject(owner), m_offset(0.0, 0.0) {}

TqRsLabel::TqRsLabel(const TqRsLabel& other) : TqRsObject(other), m_offset(0.0, 0.0) {
    *this = other;
}

TqRsLabel& TqRsLabel::operator=(const TqRsLabel& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_idStyle = other.m_idStyle;
    m_bVisibility = other.m_bVisibility;
    m_bFlip = other.m_bFlip;
    m_bPinned = other.m_bPinned;
    m_offset = other.m_offset;
    return *this;
}

TqRsLabel::~TqRsLabel() = default;

ZcDbObjectId TqRsLabel::styleId() const {
    assertReadEnabled();
    return m_idStyle;
}
void TqRsLabel::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idStyle = id;
}
bool TqRsLabel::visibility() const {
    assertReadEnabled();
    return m_bVisibility;
}
void TqRsLabel::setVisibility(bool visibility) {
    assertWriteEnabled();
    m_bVisibility = visibility;
}
bool TqRsLabel::isFlip() const {
    assertReadEnabled();
    return m_bFlip;
}
void TqRsLabel::setIsFlip(bool flip) {
    assertWriteEnabled();
    m_bFlip = flip;
}
bool TqRsLabel::isPinned() const {
    assertReadEnabled();
    return m_bPinned;
}
void TqRsLabel::setIsPinned(bool pinned) {
    assertWriteEnabled();
    m_bPinned = pinned;
}
ZcGeVector2d TqRsLabel::offset() const {
    assertReadEnabled();
    return m_offset;
}
void TqRsLabel::setOffset(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    m_offset = offset;
}

bool TqRsLabel::isDragged() const {
    assertReadEnabled();
    return !m_offset.isZeroLength(ZcGeContext::gTol);
}

// Pinned is tested first because the offset is then a place, not a shift. With location (10, 5)
// and offset (2, -1) a pinned label stands at (2, -1), an unpinned one at (12, 4).
ZcGePoint3d TqRsLabel::position(const ZcGePoint2d& location) const {
    assertReadEnabled();
    if (m_bPinned) return ZcGePoint3d(m_offset.x, m_offset.y, 0.0);
    if (!isDragged()) return ZcGePoint3d(location.x, location.y, 0.0);
    return ZcGePoint3d(location.x + m_offset.x, location.y + m_offset.y, 0.0);
}

// The pinned flag is not asked: a pinned label with a non-zero offset counts as dragged too.
void TqRsLabel::drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity) {
    if (!style || isDragged()) return;
    style->layout().drawLayout(draw, entity);
}

// dwgInFields reads these fields in the same order, so a new field needs a new version number.
Zcad::ErrorStatus TqRsLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeHardPointerId(m_idStyle);
    filer->writeBool(m_bVisibility);
    filer->writeBool(m_bFlip);
    filer->writeBool(m_bPinned);
    filer->writeVector2d(m_offset);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Version 0 has no fields to read; the members keep their values.
    if (version == 0) return filer->filerStatus();
    ZcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_idStyle = style;
    filer->readBool(&m_bVisibility);
    filer->readBool(&m_bFlip);
    filer->readBool(&m_bPinned);
    filer->readVector2d(&m_offset);
    return filer->filerStatus();
}
