/*
 * Implements a cross section's segment as two borrowed point pointers plus a list of codes and a
 * number. The accessors defined here assert read or write access before touching a member. When
 * filed, the ends turn into point numbers, and on reading the owner applied subassembly turns
 * those numbers back into pointers. The owner therefore has to be set, and its points have to be
 * in place, before dwgInFields runs.
 */
#include "tqcorridorobjects/tqrscorridorlink.h"

#include "../internal/tqcrcodes.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsCorridorLink::TqRsCorridorLink() = default;

TqRsCorridorLink::TqRsCorridorLink(const TqRsCorridorLink& other) : TqRsObject(other) {
    *this = other;
}

// The owner pointer is copied along with the ends, so a copy keeps referring to the source's owner
// until setOwnerAppliedSubassembly is called. The copy constructor relies on this list too, so a
// new member has to be added here.
TqRsCorridorLink& TqRsCorridorLink::operator=(const TqRsCorridorLink& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_start = other.m_start;
    m_end = other.m_end;
    m_codes = other.m_codes;
    m_ownerApplied = other.m_ownerApplied;
    m_number = other.m_number;
    return *this;
}

TqRsCorridorLink::~TqRsCorridorLink() = default;

TqRsCorridorPoint* TqRsCorridorLink::startPoint() const {
    assertReadEnabled();
    return m_start;
}

TqRsCorridorPoint* TqRsCorridorLink::endPoint() const {
    assertReadEnabled();
    return m_end;
}

void TqRsCorridorLink::setStartPoint(TqRsCorridorPoint* point) {
    assertWriteEnabled();
    m_start = point;
}

void TqRsCorridorLink::setEndPoint(TqRsCorridorPoint* point) {
    assertWriteEnabled();
    m_end = point;
}

int TqRsCorridorLink::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsCorridorLink::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

int TqRsCorridorLink::codesCount() const {
    assertReadEnabled();
    return m_codes.length();
}

CString TqRsCorridorLink::codeAt(int index) const {
    assertReadEnabled();
    return m_codes[index];
}

void TqRsCorridorLink::addCode(const CString& code) {
    assertWriteEnabled();
    m_codes.append(code);
}

// Appends behind the codes already held and keeps duplicates; setCodes is the call that replaces
// the list.
void TqRsCorridorLink::addCode(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    for (const CString& code : codes) m_codes.append(code);
}

void TqRsCorridorLink::removeAllCodes() {
    assertWriteEnabled();
    m_codes.setLogicalLength(0);
}

void TqRsCorridorLink::getCodes(ZcArray<CString>& codes) const {
    assertReadEnabled();
    codes = m_codes;
}

void TqRsCorridorLink::setCodes(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    m_codes = codes;
}

int TqRsCorridorLink::hasCode(const CString& code) const {
    assertReadEnabled();
    return tqcr::codesHold(m_codes, code) ? 1 : 0;
}

// The order is version, start, end, codes, number, and dwgInFields has to read in exactly that
// order.
Zcad::ErrorStatus TqRsCorridorLink::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_start ? m_start->number() : -1);
    filer->writeInt32(m_end ? m_end->number() : -1);
    tqcr::writeCodes(filer, m_codes);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorLink::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Everything is read into locals first, so one status check after the last read can reject the
    // whole record before a member is touched.
    std::int32_t startNumber = -1, endNumber = -1, number = 0;
    ZcArray<CString> codes;
    filer->readInt32(&startNumber);
    filer->readInt32(&endNumber);
    tqcr::readCodes(filer, codes);
    filer->readInt32(&number);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // A link filed with the numbers 3 and 4 asks its owner for points 3 and 4 here. The lookup
    // happens once, so points added to the owner later do not fill an end that came back null.
    m_start = m_ownerApplied ? m_ownerApplied->pointByNumber(startNumber) : nullptr;
    m_end = m_ownerApplied ? m_ownerApplied->pointByNumber(endNumber) : nullptr;
    m_codes = codes;
    m_number = number;
    return Zcad::eOk;
}
