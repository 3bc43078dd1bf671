/*
 * Stores one water observation, made of an aquifer's id, a depth and a date, and derives its
 * elevations. The depth is the only height stored; the absolute elevation is worked out on each
 * call from the owning borehole, so it follows the borehole when its ground elevation changes.
 * Filing is versioned, and a record that fails to read changes nothing.
 */
#include "tqgeologyobjects/tqrsgeologyboreholeaquifer.h"

#include <cmath>

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"

TqRsGeologyBoreholeAquifer::TqRsGeologyBoreholeAquifer(ZcDbObject* owner)
    : TqRsObject(owner), m_detectionDate(ZcDbDate::kInitLocalTime) {}

// The base starts with no owner and the date unset by the clock; the assignment then supplies the
// values.
TqRsGeologyBoreholeAquifer::TqRsGeologyBoreholeAquifer(const TqRsGeologyBoreholeAquifer& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsGeologyBoreholeAquifer& TqRsGeologyBoreholeAquifer::operator=(
    const TqRsGeologyBoreholeAquifer& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_aquiferId = other.m_aquiferId;
    m_depth = other.m_depth;
    m_detectionDate = other.m_detectionDate;
    return *this;
}

TqRsGeologyBoreholeAquifer::~TqRsGeologyBoreholeAquifer() = default;

ZcDbObjectId TqRsGeologyBoreholeAquifer::aquiferId() const {
    assertReadEnabled();
    return m_aquiferId;
}

void TqRsGeologyBoreholeAquifer::setAquiferId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_aquiferId = id;
}

double TqRsGeologyBoreholeAquifer::depth() const {
    assertReadEnabled();
    return m_depth;
}

Zcad::ErrorStatus TqRsGeologyBoreholeAquifer::setDepth(double depth) {
    assertWriteEnabled();
    // Only finiteness is checked, so a negative depth is accepted and yields an elevation above
    // the ground.
    if (!std::isfinite(depth)) return Zcad::eInvalidInput;
    m_depth = depth;
    return Zcad::eOk;
}

ZcDbDate TqRsGeologyBoreholeAquifer::detectionDate() const {
    assertReadEnabled();
    return m_detectionDate;
}

void TqRsGeologyBoreholeAquifer::setDetectionDate(ZcDbDate date) {
    assertWriteEnabled();
    m_detectionDate = date;
}

CString TqRsGeologyBoreholeAquifer::detectionDateString() const {
    const ZcDbDate date = detectionDate();
    CString text;
    // The 5th of March 2024 gives 05.03.2024.
    text.Format(L"%02d.%02d.%d", date.day(), date.month(), date.year());
    return text;
}

TqDbGeologyBorehole* TqRsGeologyBoreholeAquifer::ownerBorehole() const {
    // The cast is unchecked, so the owner given to this record must be a borehole or null.
    return static_cast<TqDbGeologyBorehole*>(ownerDbObject());
}

double TqRsGeologyBoreholeAquifer::elevationRelative() const {
    // Measured from the ground, so it needs no borehole: a depth of 3.5 gives -3.5.
    return -depth();
}

double TqRsGeologyBoreholeAquifer::elevationAbsolute() const {
    assertReadEnabled();
    // Without a borehole there is no ground to measure from.
    const TqDbGeologyBorehole* borehole = ownerBorehole();
    // Ground at 120 and a depth of 3.5 give 116.5. Callers must test for -1e20 before calculating
    // with the answer.
    return borehole ? borehole->elevation() - m_depth : -1e20;
}

Zcad::ErrorStatus TqRsGeologyBoreholeAquifer::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeItem(kCurrentVersionNumber);
    filer->writeHardPointerId(ZcDbHardPointerId(m_aquiferId));
    filer->writeDouble(m_depth);
    m_detectionDate.dwgOut(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologyBoreholeAquifer::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Read into locals: a record refused leaves the observation as it was.
    ZcDbObjectId aquiferId = m_aquiferId;
    double depth = m_depth;
    ZcDbDate detected = m_detectionDate;
    // The tests are cumulative: a version 2 record holds the version 1 fields followed by the
    // date. A later field needs its own test after these, in the order dwgOutFields writes.
    if (version >= 1) {
        tqgo::readHardId(filer, aquiferId);
        filer->readDouble(&depth);
    }
    if (version >= 2) detected.dwgIn(filer);
    // One check covers the reads above, whose own results are not looked at.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (!std::isfinite(depth)) {
        // The failure is also set on the filer, so that code which looks only at the filer's
        // status learns of it.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    m_aquiferId = aquiferId;
    m_depth = depth;
    m_detectionDate = detected;
    return Zcad::eOk;
}
