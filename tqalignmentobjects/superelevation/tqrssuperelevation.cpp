/*
 * Keeps an alignment's curve records in one owned list and looks them up by index, by plan curve
 * number or by end station. A record enters through append or through reading, and either way it
 * first gets the owner and a pointer back to this object, because its stations are found by way of
 * the superelevation, its alignment and that alignment's plan. The list deletes its records
 * itself, so a pointer from a lookup is good only while its record stays in the list.
 */
#include "tqalignmentobjects/tqrssuperelevation.h"

#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsSuperElevation::TqRsSuperElevation(TqDbAlignment* alignment)
    : TqRsObject(alignment), m_alignment(alignment) {}

TqRsSuperElevation::TqRsSuperElevation(const TqRsSuperElevation& other) : TqRsObject(nullptr) {
    *this = other;
}

TqRsSuperElevation& TqRsSuperElevation::operator=(const TqRsSuperElevation& other) {
    if (this == &other) return *this;
    m_alignment = other.m_alignment;
    m_nextNumber = other.m_nextNumber;
    clearAll();
    for (int i = 0; i < other.m_curves.length(); ++i) {
        // The copy still points at the source's superelevation and has no owner, so both links are
        // set anew; otherwise it would reach the plan through the other object.
        auto* copy = new TqRsSuperElevationCurve(*other.m_curves[i]);
        copy->setOwnerDbObject(ownerDbObject());
        copy->setSuperElevation(this);
        m_curves.append(copy);
    }
    return *this;
}

TqRsSuperElevation::~TqRsSuperElevation() {
    clearAll();
}

void TqRsSuperElevation::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_curves.length(); ++i) {
        m_curves[i]->setOwnerDbObject(owner);
        m_curves[i]->setSuperElevation(this);
    }
}

int TqRsSuperElevation::nextNumber() const {
    assertReadEnabled();
    return m_nextNumber;
}

int TqRsSuperElevation::count() const {
    assertReadEnabled();
    return m_curves.length();
}

TqRsSuperElevationCurve* TqRsSuperElevation::atIndex(int index) const {
    assertReadEnabled();
    return m_curves[index];
}

TqRsSuperElevationCurve* TqRsSuperElevation::first() const {
    return atIndex(0);
}

TqRsSuperElevationCurve* TqRsSuperElevation::last() const {
    return atIndex(count() - 1);
}

TqRsSuperElevationCurve* TqRsSuperElevation::atNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_curves.length(); ++i)
        if (m_curves[i]->alignCurveNumber() == number) return m_curves[i];
    return nullptr;
}

double TqRsSuperElevation::stationStart() const {
    assertReadEnabled();
    return m_curves.isEmpty() ? -1.0 : m_curves.first()->stationStart();
}

double TqRsSuperElevation::stationEnd() const {
    assertReadEnabled();
    return m_curves.isEmpty() ? -1.0 : m_curves.last()->stationEnd();
}

int TqRsSuperElevation::append(TqRsSuperElevationCurve* record) {
    assertWriteEnabled();
    record->setOwnerDbObject(ownerDbObject());
    record->setSuperElevation(this);
    record->setNumber(m_nextNumber++);
    // The start can be asked only once the links above are set, since it is worked out from the
    // plan curve. With records starting at 100, 300 and 500, a new one at 300 gets index 1: only
    // 100 is smaller, so it lands before its equal.
    const double start = record->stationStart();
    int at = 0;
    for (int i = 0; i < m_curves.length(); ++i)
        if (m_curves[i]->stationStart() < start) at = i + 1;
    m_curves.insertAt(at, record);
    return 1;
}

// The other records keep their numbers and m_nextNumber is not lowered, so the next append does
// not reuse the number.
void TqRsSuperElevation::removeAtIndex(int index) {
    assertWriteEnabled();
    delete m_curves[index];
    m_curves.removeAt(index);
}

void TqRsSuperElevation::removeAll() {
    assertWriteEnabled();
    clearAll();
}

void TqRsSuperElevation::clearAll() {
    for (int i = 0; i < m_curves.length(); ++i) delete m_curves[i];
    m_curves.removeAll();
}

Zcad::ErrorStatus TqRsSuperElevation::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(static_cast<std::uint32_t>(m_nextNumber));
    filer->writeUInt32(static_cast<std::uint32_t>(m_curves.length()));
    for (int i = 0; i < m_curves.length(); ++i)
        if ((es = m_curves[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSuperElevation::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    clearAll();
    // Version 0 ends the read with an empty list and leaves m_nextNumber as it was.
    if (version == 0) return filer->filerStatus();
    std::uint32_t next = 0;
    filer->readUInt32(&next);
    m_nextNumber = static_cast<std::int32_t>(next);
    std::int32_t count = 0;
    if ((es = tqag::readCount(filer, count, tqag::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* record = new TqRsSuperElevationCurve(ownerDbObject());
        // The record's stations need the superelevation to place themselves.
        record->setSuperElevation(this);
        // The failed record is not in the list yet, so it is deleted here; those read before it
        // stay.
        if ((es = record->dwgInFields(filer)) != Zcad::eOk) {
            delete record;
            return es;
        }
        // The filed order and the filed record numbers hold, so append, which numbers and places
        // anew, is not used.
        m_curves.append(record);
    }
    return filer->filerStatus();
}
