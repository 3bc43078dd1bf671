/*
 * Stores one view label as plain data and files it in drawings. The copy constructor goes through
 * the assignment operator, so both copy the same fields. Reading and writing mirror each other:
 * the base record, a version number, then the fields in a fixed order. Drawing adds nothing of its
 * own and goes straight to the base class.
 */
#include "tqsectionobjects/tqrssectionviewlabel.h"

#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsSectionViewLabel::TqRsSectionViewLabel(ZcDbObject* owner) : TqRsLabel(owner) {}

TqRsSectionViewLabel::TqRsSectionViewLabel(const TqRsSectionViewLabel& other) : TqRsLabel(other) {
    *this = other;
    // Comes last, so that whatever owner the base copy or the assignment brought along is dropped.
    TqRsObject::setOwnerDbObject(nullptr);
}

// A new field has to be added here, and the copy constructor then picks it up as well.
TqRsSectionViewLabel& TqRsSectionViewLabel::operator=(const TqRsSectionViewLabel& other) {
    if (this == &other) return *this;
    TqRsLabel::operator=(other);
    m_type = other.m_type;
    m_positionOE = other.m_positionOE;
    m_sectionCode1 = other.m_sectionCode1;
    m_sectionCode2 = other.m_sectionCode2;
    m_startOE = other.m_startOE;
    m_endOE = other.m_endOE;
    return *this;
}

TqRsSectionViewLabel::~TqRsSectionViewLabel() = default;

TQSC_FIELD_GETTER(TqRsSectionViewLabel, std::uint8_t, type, m_type)
TQSC_FIELD_ACCESSORS(TqRsSectionViewLabel, ZcGePoint2d, const ZcGePoint2d&, positionOE,
                     setPositionOE, m_positionOE)
TQSC_FIELD_ACCESSORS(TqRsSectionViewLabel, CString, const CString&, sectionCode1, setSectionCode1,
                     m_sectionCode1)
TQSC_FIELD_ACCESSORS(TqRsSectionViewLabel, CString, const CString&, sectionCode2, setSectionCode2,
                     m_sectionCode2)
TQSC_FIELD_ACCESSORS(TqRsSectionViewLabel, ZcGePoint2d, const ZcGePoint2d&, startOE, setStartOE,
                     m_startOE)
TQSC_FIELD_ACCESSORS(TqRsSectionViewLabel, ZcGePoint2d, const ZcGePoint2d&, endOE, setEndOE,
                     m_endOE)

void TqRsSectionViewLabel::setType(std::uint8_t type) {
    // An unsupported type is turned away before write access is asserted, so such a call does not
    // touch the record at all.
    if (type != kTypeOffsetElevation && type != kTypeGrade) return;
    assertWriteEnabled();
    m_type = type;
}

ZcGePoint2d TqRsSectionViewLabel::middleOE() const {
    assertReadEnabled();
    // For ends at (0, 10) and (4, 12) this gives (2, 11).
    return m_startOE + (m_endOE - m_startOE) * 0.5;
}

void TqRsSectionViewLabel::swap() {
    assertWriteEnabled();
    std::swap(m_startOE, m_endOE);
}

void TqRsSectionViewLabel::drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                     ZcDbEntity* entity) {
    assertReadEnabled();
    TqRsLabel::drawLabel(draw, style, entity);
}

// The order of these writes is the file format; dwgInFields must read the same fields in the same
// order.
Zcad::ErrorStatus TqRsSectionViewLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqRsLabel::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(m_type);
    filer->writePoint2d(m_positionOE);
    filer->writeString(m_sectionCode1.GetString());
    filer->writeString(m_sectionCode2.GetString());
    filer->writePoint2d(m_startOE);
    filer->writePoint2d(m_endOE);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqRsLabel::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    // The fields are read into locals and assigned only after the filer reports success, so a read
    // that breaks off halfway does not leave this class's fields half replaced.
    std::uint8_t type = kTypeOffsetElevation;
    ZcGePoint2d position, start, end;
    std::wstring code1, code2;
    filer->readUInt8(&type);
    filer->readPoint2d(&position);
    filer->readString(code1);
    filer->readString(code2);
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_type = type;
    m_positionOE = position;
    m_sectionCode1 = code1.c_str();
    m_sectionCode2 = code2.c_str();
    m_startOE = start;
    m_endOE = end;
    return Zcad::eOk;
}
