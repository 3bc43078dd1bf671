/*
 * Files a style object whose only data of its own is a version number. Both directions run the
 * base class first and stop at its first error, so the stream holds the base fields and then the
 * version.
 */
#include "tqstyles/tqdblabelset.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbLabelSet, L"TqDbStyleObject", 3071, L"TQDBLABELSET",
                     {L"TqStyles", L"Набор подписей", L"\t\t\t\t\t\t"})

TqDbLabelSet::TqDbLabelSet() = default;

TqDbLabelSet::TqDbLabelSet(const TqDbLabelSet& other) : TqDbStyleObject(other) {}

TqDbLabelSet& TqDbLabelSet::operator=(const TqDbLabelSet& other) {
    TqDbStyleObject::operator=(other);
    return *this;
}

TqDbLabelSet::~TqDbLabelSet() = default;

Zcad::ErrorStatus TqDbLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // No field follows the version, so reading it only keeps the stream in step with dwgOutFields;
    // a field added later would be read after this line.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
