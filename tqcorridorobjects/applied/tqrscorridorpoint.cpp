/*
 * Holds one calculated point of a section as plain values: offset, elevation and station, a list
 * of codes, a number and a connect flag. The setters change these values directly and tell neither
 * the owner nor the links and shapes that refer to the point. Links and shapes file a point by its
 * number alone, so that number is what ties them back to it after reading. The point's own filing
 * carries the values but not the owner, which has to be set separately.
 */
#include "tqcorridorobjects/tqrscorridorpoint.h"

#include "../internal/tqcrcodes.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsCorridorPoint::TqRsCorridorPoint() = default;

// The members begin with their defaults and the assignment fills them, which keeps the list of
// copied members in one place.
TqRsCorridorPoint::TqRsCorridorPoint(const TqRsCorridorPoint& other) : TqRsObject(other) {
    *this = other;
}

// The number and the owner pointer are copied as well, so a copy placed in another applied
// subassembly needs both set again.
TqRsCorridorPoint& TqRsCorridorPoint::operator=(const TqRsCorridorPoint& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_offset = other.m_offset;
    m_elevation = other.m_elevation;
    m_station = other.m_station;
    m_codes = other.m_codes;
    m_number = other.m_number;
    m_ownerApplied = other.m_ownerApplied;
    m_useToConnect = other.m_useToConnect;
    return *this;
}

TqRsCorridorPoint::~TqRsCorridorPoint() = default;

double TqRsCorridorPoint::offset() const {
    assertReadEnabled();
    return m_offset;
}

double TqRsCorridorPoint::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

double TqRsCorridorPoint::station() const {
    assertReadEnabled();
    return m_station;
}

void TqRsCorridorPoint::setOffset(double offset) {
    assertWriteEnabled();
    m_offset = offset;
}

void TqRsCorridorPoint::setElevation(double elevation) {
    assertWriteEnabled();
    m_elevation = elevation;
}

void TqRsCorridorPoint::setStation(double station) {
    assertWriteEnabled();
    m_station = station;
}

// The station keeps its earlier value; the overload with three arguments replaces it too.
void TqRsCorridorPoint::set(double offset, double elevation) {
    assertWriteEnabled();
    m_offset = offset;
    m_elevation = elevation;
}

void TqRsCorridorPoint::set(double offset, double elevation, double station) {
    assertWriteEnabled();
    m_offset = offset;
    m_elevation = elevation;
    m_station = station;
}

// A point at offset 5, elevation 2 moved by (1, -0.5) ends at offset 6, elevation 1.5. The station
// is not changed.
void TqRsCorridorPoint::move(const ZcGeVector2d& vector) {
    assertWriteEnabled();
    m_offset += vector.x;
    m_elevation += vector.y;
}

ZcGePoint2d TqRsCorridorPoint::asPoint2d() const {
    assertReadEnabled();
    return ZcGePoint2d(m_offset, m_elevation);
}

// The axes are those of the section, not of the drawing: x is the offset, y the elevation and z
// the station.
ZcGePoint3d TqRsCorridorPoint::asPoint3d() const {
    assertReadEnabled();
    return ZcGePoint3d(m_offset, m_elevation, m_station);
}

int TqRsCorridorPoint::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsCorridorPoint::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

int TqRsCorridorPoint::useToConnect() const {
    assertReadEnabled();
    return m_useToConnect ? 1 : 0;
}

// Any nonzero flag is stored as true, so a value of 5 reads back from useToConnect as 1.
void TqRsCorridorPoint::setUseToConnect(int flag) {
    assertWriteEnabled();
    m_useToConnect = flag != 0;
}

bool TqRsCorridorPoint::isEqualTo(const TqRsCorridorPoint* other) const {
    assertReadEnabled();
    if (!other) return false;
    // The coordinates are compared without a tolerance, so values that differ only by rounding
    // make the points unequal. The owner is left out, which lets points of two different applied
    // subassemblies compare equal.
    return m_offset == other->m_offset && m_elevation == other->m_elevation &&
           m_station == other->m_station && m_codes == other->m_codes &&
           m_number == other->m_number && m_useToConnect == other->m_useToConnect;
}

int TqRsCorridorPoint::codesCount() const {
    assertReadEnabled();
    return m_codes.length();
}

CString TqRsCorridorPoint::codeAt(int index) const {
    assertReadEnabled();
    return m_codes[index];
}

void TqRsCorridorPoint::addCode(const CString& code) {
    assertWriteEnabled();
    m_codes.append(code);
}

// The new codes go behind the existing ones without a check for duplicates, and an empty array
// changes nothing.
void TqRsCorridorPoint::addCode(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    for (const CString& code : codes) m_codes.append(code);
}

void TqRsCorridorPoint::removeAllCodes() {
    assertWriteEnabled();
    m_codes.setLogicalLength(0);
}

void TqRsCorridorPoint::getCodes(ZcArray<CString>& codes) const {
    assertReadEnabled();
    codes = m_codes;
}

void TqRsCorridorPoint::setCodes(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    m_codes = codes;
}

int TqRsCorridorPoint::hasCode(const CString& code) const {
    assertReadEnabled();
    return tqcr::codesHold(m_codes, code) ? 1 : 0;
}

// The field order is a contract with dwgInFields: version, three doubles, codes, number, flag. A
// change of layout needs a new version number, because the reader has nothing else to tell layouts
// apart.
Zcad::ErrorStatus TqRsCorridorPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_station);
    tqcr::writeCodes(filer, m_codes);
    filer->writeInt32(m_number);
    filer->writeBool(m_useToConnect);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The locals take the whole record before any member changes. The single status check after
    // the last read then decides whether all of the values are taken over or none.
    double offset = 0.0, elevation = 0.0, station = 0.0;
    ZcArray<CString> codes;
    std::int32_t number = 0;
    bool useToConnect = false;
    filer->readDouble(&offset);
    filer->readDouble(&elevation);
    filer->readDouble(&station);
    tqcr::readCodes(filer, codes);
    filer->readInt32(&number);
    filer->readBool(&useToConnect);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_offset = offset;
    m_elevation = elevation;
    m_station = station;
    m_codes = codes;
    m_number = number;
    m_useToConnect = useToConnect;
    return Zcad::eOk;
}
