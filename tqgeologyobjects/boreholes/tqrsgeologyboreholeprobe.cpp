/*
 * Holds the data of one sample and carries it to and from a filer. The depth setter and the reader
 * both keep the rule that the depth is a finite number, so the elevations are derived from it
 * without a further check. The relative elevation needs the depth alone, while the absolute one
 * also asks the owning borehole for its elevation. Writer and reader must agree on the order and
 * width of the fields.
 */
#include "tqgeologyobjects/tqrsgeologyboreholeprobe.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"

TqRsGeologyBoreholeProbe::TqRsGeologyBoreholeProbe(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsGeologyBoreholeProbe::TqRsGeologyBoreholeProbe(const TqRsGeologyBoreholeProbe& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsGeologyBoreholeProbe& TqRsGeologyBoreholeProbe::operator=(
    const TqRsGeologyBoreholeProbe& other) {
    // The check comes before the self-assignment test, so even assigning a probe to itself needs
    // it open for write.
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_depth = other.m_depth;
    m_probeType = other.m_probeType;
    m_number = other.m_number;
    return *this;
}

TqRsGeologyBoreholeProbe::~TqRsGeologyBoreholeProbe() = default;

double TqRsGeologyBoreholeProbe::depth() const {
    assertReadEnabled();
    return m_depth;
}

Zcad::ErrorStatus TqRsGeologyBoreholeProbe::setDepth(double depth) {
    assertWriteEnabled();
    if (!std::isfinite(depth)) return Zcad::eInvalidInput;
    m_depth = depth;
    return Zcad::eOk;
}

TqGo::ProbeType TqRsGeologyBoreholeProbe::probeType() const {
    assertReadEnabled();
    return m_probeType;
}

void TqRsGeologyBoreholeProbe::setProbeType(TqGo::ProbeType type) {
    assertWriteEnabled();
    m_probeType = type;
}

std::int32_t TqRsGeologyBoreholeProbe::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsGeologyBoreholeProbe::setNumber(std::int32_t number) {
    assertWriteEnabled();
    m_number = number;
}

TqDbGeologyBorehole* TqRsGeologyBoreholeProbe::ownerBorehole() const {
    // The cast is unchecked, so the owner must be a borehole or null.
    return static_cast<TqDbGeologyBorehole*>(ownerDbObject());
}

double TqRsGeologyBoreholeProbe::elevationRelative() const {
    return -depth();
}

double TqRsGeologyBoreholeProbe::elevationAbsolute() const {
    assertReadEnabled();
    // Without a borehole there is no ground to measure from.
    const TqDbGeologyBorehole* borehole = ownerBorehole();
    // With the borehole's elevation at 120 and a depth of 3.5 the answer is 116.5, while
    // elevationRelative gives -3.5.
    return borehole ? borehole->elevation() - m_depth : -1e20;
}

Zcad::ErrorStatus TqRsGeologyBoreholeProbe::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeItem(kCurrentVersionNumber);
    filer->writeDouble(m_depth);
    // Goes out as one byte and is read back as std::uint8_t, so the values of the kind must stay
    // within 0 to 255.
    filer->writeUInt8(m_probeType);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologyBoreholeProbe::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version == 1) {
        // Read into locals: a record refused leaves the probe as it was.
        double depth = 0.0;
        TqGo::ProbeType type = m_probeType;
        std::int32_t number = m_number;
        filer->readDouble(&depth);
        tqbsReadEnum<std::uint8_t>(filer, type);
        filer->readInt32(&number);
        // One check covers the three reads above, before a member is touched.
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        if (!std::isfinite(depth)) {
            filer->setFilerStatus(Zcad::eInvalidInput);
            return Zcad::eInvalidInput;
        }
        m_depth = depth;
        m_probeType = type;
        m_number = number;
    }
    return filer->filerStatus();
}
