/*
 * Holds one view label as plain data: a kind, three points with station in x and elevation in y,
 * and two profile ids. The ids are stored as given and tested only when asked for, by opening the
 * object. Filing runs the base fields first, then this class's own version word and its fields in
 * a fixed order that reading repeats.
 */
#include "tqprofileobjects/tqrsprofileviewlabel.h"

#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {

// The open serves only as a test that the id leads to a TqDbProfile, and it is closed at once so
// that no reader is left on it. A failure to open for whatever cause gives the null id, while the
// id stored in the record stays as it was.
ZcDbObjectId pvlRecordProfileOrNull(const ZcDbObjectId& id) {
    if (id.isNull()) return id;
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, id, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    profile->close();
    return id;
}

}  // namespace

TqRsProfileViewLabel::TqRsProfileViewLabel(ZcDbObject* owner)
    : TqRsLabel(owner), m_positionSE(0.0, 0.0), m_startSE(0.0, 0.0), m_endSE(0.0, 0.0) {}

// Copying the fields is left to operator=, so a new field has to be added there only. The owner is
// cleared after the assignment, because the base assignment brings the owner binding along.
TqRsProfileViewLabel::TqRsProfileViewLabel(const TqRsProfileViewLabel& other)
    : TqRsProfileViewLabel(static_cast<ZcDbObject*>(nullptr)) {
    *this = other;
    // A copy belongs to no set until one takes it.
    setOwnerDbObject(nullptr);
}

TqRsProfileViewLabel& TqRsProfileViewLabel::operator=(const TqRsProfileViewLabel& other) {
    if (this == &other) return *this;
    TqRsLabel::operator=(other);
    m_type = other.m_type;
    m_positionSE = other.m_positionSE;
    m_startSE = other.m_startSE;
    m_endSE = other.m_endSE;
    m_profile1 = other.m_profile1;
    m_profile2 = other.m_profile2;
    return *this;
}

TqRsProfileViewLabel::~TqRsProfileViewLabel() = default;

TqPf::StyleType TqRsProfileViewLabel::type() const {
    assertReadEnabled();
    return static_cast<TqPf::StyleType>(m_type);
}

void TqRsProfileViewLabel::setType(TqPf::StyleType type) {
    // This test stands before the assert, so an ignored kind needs no write access. The two
    // accepted values, 81 and 82, fit the one byte that is kept and filed.
    if (type != TqPf::kStyleViewLabelStationElevation && type != TqPf::kStyleViewLabelDepth) return;
    assertWriteEnabled();
    m_type = static_cast<std::uint8_t>(type);
}

ZcGePoint2d TqRsProfileViewLabel::positionSE() const {
    assertReadEnabled();
    return m_positionSE;
}

void TqRsProfileViewLabel::setPositionSE(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_positionSE = point;
}

ZcGePoint2d TqRsProfileViewLabel::startSE() const {
    assertReadEnabled();
    return m_startSE;
}

void TqRsProfileViewLabel::setStartSE(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_startSE = point;
}

ZcGePoint2d TqRsProfileViewLabel::endSE() const {
    assertReadEnabled();
    return m_endSE;
}

void TqRsProfileViewLabel::setEndSE(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_endSE = point;
}

// The mean is taken in station and elevation, not in drawing units: (100, 10) and (140, 20) give
// (120, 15).
ZcGePoint2d TqRsProfileViewLabel::middleSE() const {
    assertReadEnabled();
    return ZcGePoint2d((m_startSE.x + m_endSE.x) / 2.0, (m_startSE.y + m_endSE.y) / 2.0);
}

void TqRsProfileViewLabel::swap() {
    assertWriteEnabled();
    std::swap(m_startSE, m_endSE);
}

ZcDbObjectId TqRsProfileViewLabel::profile1() const {
    assertReadEnabled();
    return pvlRecordProfileOrNull(m_profile1);
}

void TqRsProfileViewLabel::setProfile1(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile1 = id;
}

ZcDbObjectId TqRsProfileViewLabel::profile2() const {
    assertReadEnabled();
    return pvlRecordProfileOrNull(m_profile2);
}

void TqRsProfileViewLabel::setProfile2(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile2 = id;
}

void TqRsProfileViewLabel::drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                     ZcDbEntity* entity) {
    assertReadEnabled();
    TqRsLabel::drawLabel(draw, style, entity);
}

Zcad::ErrorStatus TqRsProfileViewLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The base has already filed its own data, so this word versions only the fields below.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(m_type);
    filer->writePoint2d(m_positionSE);
    filer->writeHardPointerId(m_profile1);
    filer->writeHardPointerId(m_profile2);
    filer->writePoint2d(m_startSE);
    filer->writePoint2d(m_endSE);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileViewLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Just the layout of version 1 is known here; for another accepted number the fields keep
    // their present values.
    if (version != 1) return filer->filerStatus();
    filer->readUInt8(&m_type);
    filer->readPoint2d(&m_positionSE);
    // One local takes both ids in turn, so each must be copied to its member before the next read.
    // The ids sit between the position and the start point, as dwgOutFields wrote them.
    ZcDbHardPointerId id;
    filer->readHardPointerId(&id);
    m_profile1 = id;
    filer->readHardPointerId(&id);
    m_profile2 = id;
    filer->readPoint2d(&m_startSE);
    filer->readPoint2d(&m_endSE);
    return filer->filerStatus();
}
