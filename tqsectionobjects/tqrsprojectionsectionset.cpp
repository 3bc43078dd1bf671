/*
 * Files an empty projection set as a version number and a zero count, and turns away a stored
 * count above zero; the set has no fields of its own to copy.
 */
#include "tqsectionobjects/tqrsprojectionsectionset.h"

#include "tqbase/tqbsfiling.h"

TqRsProjectionSectionSet::TqRsProjectionSectionSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsProjectionSectionSet::TqRsProjectionSectionSet(const TqRsProjectionSectionSet& other) = default;

TqRsProjectionSectionSet& TqRsProjectionSectionSet::operator=(
    const TqRsProjectionSectionSet& other) = default;

TqRsProjectionSectionSet::~TqRsProjectionSectionSet() = default;

int TqRsProjectionSectionSet::count() const {
    assertReadEnabled();
    return 0;
}

Zcad::ErrorStatus TqRsProjectionSectionSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(0);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProjectionSectionSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    // An accepted version other than the current one, such as 0, ends here with eOk and no count
    // is read.
    if (es != Zcad::eOk || version != kCurrentVersionNumber) return es;
    std::int32_t count = 0;
    if ((es = filer->readInt32(&count)) != Zcad::eOk) return es;
    if (count > 0) {
        // The status is set on the filer too, so code that checks the filer later sees the failure
        // as well.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    return filer->filerStatus();
}
