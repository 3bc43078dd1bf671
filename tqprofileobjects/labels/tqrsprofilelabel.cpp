/*
 * Files a profile label as a single version word, so reading one back checks that word and leaves
 * the label fields as they already stood in memory.
 */
#include "tqprofileobjects/tqrsprofilelabel.h"

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsProfileLabel::TqRsProfileLabel(ZcDbObject* owner) : TqRsLabel(owner) {}

TqRsProfileLabel::TqRsProfileLabel(const TqRsProfileLabel& other) = default;

TqRsProfileLabel& TqRsProfileLabel::operator=(const TqRsProfileLabel& other) = default;

TqRsProfileLabel::~TqRsProfileLabel() = default;

Zcad::ErrorStatus TqRsProfileLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The base dwgOutFields is not called, and dwgInFields skips its counterpart too; the two must
    // change together or later data would be read out of step.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    return filer->filerStatus();
}
