/*
 * Keeps the settings of one surface, decides which points of the owning section belong to it, and
 * files the settings in a drawing. Membership is not stored: it is worked out on each call from
 * the surface's codes and name, so a change to either takes effect at the next call. The record
 * has grown by appending, each version adding fields behind those of the version before. Writing
 * therefore uses the full newest layout, while reading stops where the version found in the
 * drawing ends.
 */
#include "tqsectionobjects/tqrssectionsurface.h"

#include "../internal/tqscreadtext.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsection.h"
#include "tqutilities/tqutcolors.h"

TqRsSectionSurface::TqRsSectionSurface(ZcDbObject* owner)
    : TqRsObject(owner), m_color(tqedStringToColor(CString(L"BYLAYER"))) {}

// The members start from their defaults and are then overwritten by the assignment, which copies
// no base part; the base constructor does that here.
TqRsSectionSurface::TqRsSectionSurface(const TqRsSectionSurface& other) : TqRsObject(other) {
    *this = other;
}

TqRsSectionSurface& TqRsSectionSurface::operator=(const TqRsSectionSurface& other) {
    if (this == &other) return *this;
    // A new field has to be added to this list, or both assignment and copy construction drop it
    // without notice.
    m_name = other.m_name;
    m_text = other.m_text;
    m_codes = other.m_codes;
    m_flag = other.m_flag;
    m_color = other.m_color;
    m_automaticUpdate = other.m_automaticUpdate;
    m_updateOnlyInterpolation = other.m_updateOnlyInterpolation;
    m_reliefSurfaceName = other.m_reliefSurfaceName;
    m_objectId = other.m_objectId;
    m_createdObjectType = other.m_createdObjectType;
    m_linkCodes = other.m_linkCodes;
    m_number = other.m_number;
    m_addThisAlignPoint = other.m_addThisAlignPoint;
    m_markPointType = other.m_markPointType;
    m_outBorderMode = other.m_outBorderMode;
    m_outBorderElevation = other.m_outBorderElevation;
    m_roundElevation = other.m_roundElevation;
    m_precision = other.m_precision;
    return *this;
}

TqRsSectionSurface::~TqRsSectionSurface() = default;

CString TqRsSectionSurface::name() const {
    assertReadEnabled();
    return m_name;
}
void TqRsSectionSurface::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}
// Returns the member itself, not a copy: a reference kept by the caller shows the new codes after
// setCodes.
const ZcArray<CString>& TqRsSectionSurface::codes() const {
    assertReadEnabled();
    return m_codes;
}
void TqRsSectionSurface::setCodes(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    m_codes = codes;
}
bool TqRsSectionSurface::automaticUpdate() const {
    assertReadEnabled();
    return m_automaticUpdate;
}
bool TqRsSectionSurface::updateOnlyInterpolation() const {
    assertReadEnabled();
    return m_updateOnlyInterpolation;
}
CString TqRsSectionSurface::reliefSurfaceName() const {
    assertReadEnabled();
    return m_reliefSurfaceName;
}
std::int32_t TqRsSectionSurface::createdObjectType() const {
    assertReadEnabled();
    return m_createdObjectType;
}
void TqRsSectionSurface::setCreatedObjectType(std::int32_t type) {
    assertWriteEnabled();
    m_createdObjectType = type;
}
const ZcArray<CString>& TqRsSectionSurface::linkCodes() const {
    assertReadEnabled();
    return m_linkCodes;
}
std::int32_t TqRsSectionSurface::number() const {
    assertReadEnabled();
    return m_number;
}
bool TqRsSectionSurface::isAddThisAlignPoint() const {
    assertReadEnabled();
    return m_addThisAlignPoint;
}
bool TqRsSectionSurface::isMarkPointType() const {
    assertReadEnabled();
    return m_markPointType;
}
std::int8_t TqRsSectionSurface::outBorderMode() const {
    assertReadEnabled();
    return m_outBorderMode;
}
double TqRsSectionSurface::outBorderElevation() const {
    assertReadEnabled();
    return m_outBorderElevation;
}
bool TqRsSectionSurface::isRoundElevation() const {
    assertReadEnabled();
    return m_roundElevation;
}
std::int8_t TqRsSectionSurface::precitionElevation() const {
    assertReadEnabled();
    return m_precision;
}

// A linear search that ends at the first match. With codes "EG" and "FG", "fg" is found at index
// 1; an empty list matches nothing, and an empty code matches only an empty entry.
bool TqRsSectionSurface::contains(const CString& code) const {
    assertReadEnabled();
    for (int i = 0; i < m_codes.length(); ++i)
        if (m_codes[i].CompareNoCase(code) == 0) return true;
    return false;
}

// The array is appended to and never cleared, so a caller wanting only this surface's points must
// pass an empty one. If the owner is not an old section, the array stays as it was.
void TqRsSectionSurface::getPointIndexArray(ZcArray<int>& indices) const {
    const TqDbSection* section = TqDbSection::cast(ownerDbObject());
    if (!section) return;
    for (int i = 0; i < section->pointCount(); ++i) {
        const TqRsSectionPoint* point = section->pointAt(i);
        // One test for both ways of belonging, so a point that matches by code and by name is
        // added once. For a surface "Ground" with the code "EG", a point coded "eg" of another
        // surface belongs, and so does a point coded "X" whose surface name is "GROUND". The same
        // point can belong to several surfaces.
        if (contains(point->code()) || point->surfaceName().CompareNoCase(name()) == 0)
            indices.append(i);
    }
}

Zcad::ErrorStatus TqRsSectionSurface::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order from here on is the layout that dwgInFields expects; a new field goes at the end,
    // with a higher version number and a matching branch there.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.GetString());
    filer->writeString(m_text.GetString());
    tqsc::writeTexts(filer, m_codes);
    filer->writeBool(m_flag);
    m_color.dwgOut(filer);
    filer->writeBool(m_automaticUpdate);
    filer->writeBool(m_updateOnlyInterpolation);
    filer->writeString(m_reliefSurfaceName.GetString());
    // Filed as a soft pointer, a reference that neither owns the object nor protects it from being
    // purged.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_objectId));
    filer->writeInt32(m_createdObjectType);
    tqsc::writeTexts(filer, m_linkCodes);
    filer->writeInt32(m_number);
    filer->writeBool(m_addThisAlignPoint);
    filer->writeBool(m_markPointType);
    filer->writeInt8(m_outBorderMode);
    filer->writeDouble(m_outBorderElevation);
    filer->writeBool(m_roundElevation);
    filer->writeInt8(m_precision);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionSurface::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Version 0 has no fields; the surface is left as it was.
    if (version < 1) return filer->filerStatus();
    if ((es = tqsc::readText(filer, m_name)) != Zcad::eOk) return es;
    if ((es = tqsc::readText(filer, m_text)) != Zcad::eOk) return es;
    if ((es = tqsc::readTexts(filer, m_codes)) != Zcad::eOk) return es;
    // From here each test adds what its version appended, and fields beyond the record keep their
    // present values. A version 4 record ends after the link codes, so in a newly made surface the
    // number stays 0 and the precision 2.
    if (version >= 2) {
        if ((es = filer->readBool(&m_flag)) != Zcad::eOk) return es;
        if ((es = m_color.dwgIn(filer)) != Zcad::eOk) return es;
    }
    if (version >= 3) {
        if ((es = filer->readBool(&m_automaticUpdate)) != Zcad::eOk) return es;
        if ((es = filer->readBool(&m_updateOnlyInterpolation)) != Zcad::eOk) return es;
        if ((es = tqsc::readText(filer, m_reliefSurfaceName)) != Zcad::eOk) return es;
        // Read into a local first, so a failed read leaves m_objectId unchanged.
        ZcDbSoftPointerId id;
        if ((es = filer->readSoftPointerId(&id)) != Zcad::eOk) return es;
        m_objectId = id;
    }
    if (version >= 4) {
        if ((es = filer->readInt32(&m_createdObjectType)) != Zcad::eOk) return es;
        if ((es = tqsc::readTexts(filer, m_linkCodes)) != Zcad::eOk) return es;
    }
    // The read stands behind the version test: for versions below 5 it is not made and es stays
    // eOk.
    if (version >= 5 && (es = filer->readInt32(&m_number)) != Zcad::eOk) return es;
    if (version >= 6) {
        if ((es = filer->readBool(&m_addThisAlignPoint)) != Zcad::eOk) return es;
        if ((es = filer->readBool(&m_markPointType)) != Zcad::eOk) return es;
        if ((es = filer->readInt8(&m_outBorderMode)) != Zcad::eOk) return es;
        if ((es = filer->readDouble(&m_outBorderElevation)) != Zcad::eOk) return es;
        if ((es = filer->readBool(&m_roundElevation)) != Zcad::eOk) return es;
        if ((es = filer->readInt8(&m_precision)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}
