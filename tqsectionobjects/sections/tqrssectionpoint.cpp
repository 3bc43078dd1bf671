/*
 * Keeps one point's seven values behind accessors that assert read or write access first, and
 * files them in a drawing. The setters store what they are given, with no range check and no
 * sorting. Writing and reading follow one fixed field order, so the two filing methods must change
 * together, along with the version number.
 */
#include "tqsectionobjects/tqrssectionpoint.h"

#include "../internal/tqscreadtext.h"
#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutcolors.h"

// There is no colour setter: the BYLAYER given here lasts until an assignment or a read replaces
// it.
TqRsSectionPoint::TqRsSectionPoint(double offset, double elevation, ZcDbObject* owner)
    : TqRsObject(owner),
      m_offset(offset),
      m_elevation(elevation),
      m_color(tqedStringToColor(CString(L"BYLAYER"))) {}

TqRsSectionPoint::TqRsSectionPoint(const TqRsSectionPoint& other) : TqRsObject(other) {
    *this = other;
}

// Copies this class's fields only; the base part is not assigned. The copy constructor relies on
// this operator too, so a field left out here is lost in both kinds of copy.
TqRsSectionPoint& TqRsSectionPoint::operator=(const TqRsSectionPoint& other) {
    if (this == &other) return *this;
    m_offset = other.m_offset;
    m_elevation = other.m_elevation;
    m_code = other.m_code;
    m_description = other.m_description;
    m_visibility = other.m_visibility;
    m_surfaceName = other.m_surfaceName;
    m_color = other.m_color;
    return *this;
}

TqRsSectionPoint::~TqRsSectionPoint() = default;

double TqRsSectionPoint::offset() const {
    assertReadEnabled();
    return m_offset;
}
void TqRsSectionPoint::setOffset(double offset) {
    assertWriteEnabled();
    m_offset = offset;
}
double TqRsSectionPoint::elevation() const {
    assertReadEnabled();
    return m_elevation;
}
void TqRsSectionPoint::setElevation(double elevation) {
    assertWriteEnabled();
    m_elevation = elevation;
}
CString TqRsSectionPoint::code() const {
    assertReadEnabled();
    return m_code;
}
void TqRsSectionPoint::setCode(const CString& code) {
    assertWriteEnabled();
    m_code = code;
}
CString TqRsSectionPoint::description() const {
    assertReadEnabled();
    return m_description;
}
void TqRsSectionPoint::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}
bool TqRsSectionPoint::visibility() const {
    assertReadEnabled();
    return m_visibility;
}
void TqRsSectionPoint::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}
CString TqRsSectionPoint::surfaceName() const {
    assertReadEnabled();
    return m_surfaceName;
}
void TqRsSectionPoint::setSurfaceName(const CString& name) {
    assertWriteEnabled();
    m_surfaceName = name;
}
ZcCmColor TqRsSectionPoint::color() const {
    assertReadEnabled();
    return m_color;
}

Zcad::ErrorStatus TqRsSectionPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_code.GetString());
    filer->writeString(m_description.GetString());
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeString(m_surfaceName.GetString());
    filer->writeBool(m_visibility);
    m_color.dwgOut(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Version 0 carries no fields, so the point keeps the values it had.
    if (version < 1) return filer->filerStatus();
    // Values go straight into the members: a read that fails midway leaves the earlier ones new
    // and the later ones old.
    if ((es = tqsc::readText(filer, m_code)) != Zcad::eOk) return es;
    if ((es = tqsc::readText(filer, m_description)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_offset)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_elevation)) != Zcad::eOk) return es;
    if ((es = tqsc::readText(filer, m_surfaceName)) != Zcad::eOk) return es;
    // A version 1 record ends before these two, so they keep their present values: visible and
    // BYLAYER in a newly made point.
    if (version >= 2) {
        if ((es = filer->readBool(&m_visibility)) != Zcad::eOk) return es;
        if ((es = m_color.dwgIn(filer)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}
