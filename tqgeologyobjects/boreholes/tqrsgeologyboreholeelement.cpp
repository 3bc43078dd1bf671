/*
 * Stores one layer as an element id and a thickness, and finds its elevations by walking the
 * owning borehole's list from the ground down. The other three elevations all rest on
 * elevationUpperAbsolute, so a change in the order or thickness of the layers above shows up at
 * the next call. The sentinel kLayerNoElevation passes through them unaltered.
 */
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"

#include <cmath>

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"

namespace {

// The elevation of a layer that has no place in a log.
constexpr double kLayerNoElevation = -1e20;

}  // namespace

TqRsGeologyBoreholeElement::TqRsGeologyBoreholeElement(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsGeologyBoreholeElement::TqRsGeologyBoreholeElement(const TqRsGeologyBoreholeElement& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsGeologyBoreholeElement& TqRsGeologyBoreholeElement::operator=(
    const TqRsGeologyBoreholeElement& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_elementId = other.m_elementId;
    m_power = other.m_power;
    return *this;
}

TqRsGeologyBoreholeElement::~TqRsGeologyBoreholeElement() = default;

ZcDbObjectId TqRsGeologyBoreholeElement::elementId() const {
    assertReadEnabled();
    return m_elementId;
}

void TqRsGeologyBoreholeElement::setElementId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_elementId = id;
}

double TqRsGeologyBoreholeElement::power() const {
    assertReadEnabled();
    return m_power;
}

Zcad::ErrorStatus TqRsGeologyBoreholeElement::setPower(double power) {
    assertWriteEnabled();
    // The thickness is subtracted for every layer below this one, so a single NaN would spoil all
    // their elevations.
    if (!std::isfinite(power)) return Zcad::eInvalidInput;
    m_power = power;
    return Zcad::eOk;
}

TqDbGeologyBorehole* TqRsGeologyBoreholeElement::ownerBorehole() const {
    // The cast is unchecked: the owner must be a borehole or null.
    return static_cast<TqDbGeologyBorehole*>(ownerDbObject());
}

double TqRsGeologyBoreholeElement::elevationUpperAbsolute() const {
    assertReadEnabled();
    const TqDbGeologyBorehole* borehole = ownerBorehole();
    if (!borehole) return kLayerNoElevation;
    double elevation = borehole->elevation();
    const int count = borehole->elementCount();
    // With ground at 100 and thicknesses 2, 3 and 4, the third layer starts at 100 - 2 - 3 = 95.
    // Its bottom is then 91, and the relative values are -5 and -9.
    for (int i = 0; i < count; ++i) {
        const TqRsGeologyBoreholeElement* layer = borehole->elementAt(i);
        // Compared by address, so a copy of a listed layer is not found and falls through to the
        // sentinel.
        if (layer == this) return elevation;
        elevation -= layer->power();
    }
    return kLayerNoElevation;
}

double TqRsGeologyBoreholeElement::elevationBottomAbsolute() const {
    const double upper = elevationUpperAbsolute();
    // An exact comparison is enough because the sentinel is returned as it is, never after
    // arithmetic.
    return upper == kLayerNoElevation ? kLayerNoElevation : upper - power();
}

double TqRsGeologyBoreholeElement::elevationUpperRelative() const {
    const double upper = elevationUpperAbsolute();
    // A value other than the sentinel proves that the owner exists, which is why it is used here
    // without a null test.
    return upper == kLayerNoElevation ? kLayerNoElevation : upper - ownerBorehole()->elevation();
}

double TqRsGeologyBoreholeElement::elevationBottomRelative() const {
    const double bottom = elevationBottomAbsolute();
    return bottom == kLayerNoElevation ? kLayerNoElevation : bottom - ownerBorehole()->elevation();
}

Zcad::ErrorStatus TqRsGeologyBoreholeElement::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeItem(kCurrentVersionNumber);
    filer->writeHardPointerId(ZcDbHardPointerId(m_elementId));
    filer->writeDouble(m_power);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologyBoreholeElement::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Any other version leaves the layer as it was and answers the filer's status.
    if (version == 1) {
        ZcDbObjectId elementId = m_elementId;
        double power = 0.0;
        tqgo::readHardId(filer, elementId);
        filer->readDouble(&power);
        // Both values wait in locals until the reads and the finite check have passed, so a failed
        // record cannot leave a new element with an old thickness.
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        if (!std::isfinite(power)) {
            // Set on the filer too, so the failure reaches a caller that checks only the filer.
            filer->setFilerStatus(Zcad::eInvalidInput);
            return Zcad::eInvalidInput;
        }
        m_elementId = elementId;
        m_power = power;
    }
    return filer->filerStatus();
}
