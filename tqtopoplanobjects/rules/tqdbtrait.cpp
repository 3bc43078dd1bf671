/*
 * Files a point sign's payload with its drawing object and hands it out under the host's read and
 * write checks. Both dwg methods file the host object first, then a version number, then the sign,
 * so they must change together. The DXF pair passes the host's own result through a shared helper
 * and leaves the sign out.
 */
#include "tqtopoplanobjects/tqdbtrait.h"

#include "../internal/tqtpfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

TQBS_DEFINE_RX_CLASS(TqDbTrait, L"AcDbObject", 3071, L"TQDBTRAIT",
                     {TqTp::kModuleName, L"Object of TqDbTrait", TqTp::kFillerTab})

namespace {
// The first version that carries the sign.
constexpr std::uint16_t kTraitFirstVersionWithSign = 2;
}  // namespace

TqDbTrait::TqDbTrait() = default;

TqDbTrait::TqDbTrait(const CTpDataTrait& trait) : m_trait(trait) {}

TqDbTrait::~TqDbTrait() = default;

const CTpDataTrait& TqDbTrait::trait() const {
    assertReadEnabled();
    return m_trait;
}

void TqDbTrait::setTrait(const CTpDataTrait& trait) {
    assertWriteEnabled();
    m_trait = trait;
}

Zcad::ErrorStatus TqDbTrait::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Goes out ahead of the sign, because the reader decides from this number whether a sign
    // follows.
    filer->writeUInt16(static_cast<std::uint16_t>(kCurrentVersionNumber));
    m_trait.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTrait::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    es = tqbsReadVersion(filer, version, static_cast<std::uint16_t>(kCurrentVersionNumber));
    if (es != Zcad::eOk) return es;
    // For an older version m_trait keeps whatever it held before the read, since nothing here
    // resets it.
    if (version >= kTraitFirstVersionWithSign) m_trait.dwgInFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTrait::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    return tqtp::hostDxfOnly(filer, ZcDbObject::dxfOutFields(filer));
}

Zcad::ErrorStatus TqDbTrait::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    return tqtp::hostDxfOnly(filer, ZcDbObject::dxfInFields(filer));
}
