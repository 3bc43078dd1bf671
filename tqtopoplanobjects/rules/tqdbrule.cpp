#include "tqtopoplanobjects/tqdbrule.h"

#include <limits>

#include "../internal/tqtpfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

TQBS_DEFINE_RX_CLASS(TqDbRule, L"AcDbObject", 3071, L"TQDBRULE",
                     {TqTp::kModuleName, L"Object of TqDbRule", TqTp::kFillerTab})

std::uint32_t TqDbRule::kFilerVersionNumber = std::numeric_limits<std::uint32_t>::max();

TqDbRule::TqDbRule() = default;

TqDbRule::TqDbRule(const CTpDataRule& rule) : m_rule(rule) {}

TqDbRule::~TqDbRule() = default;

const CTpDataRule& TqDbRule::rule() const {
    assertReadEnabled();
    return m_rule;
}

void TqDbRule::setRule(const CTpDataRule& rule) {
    assertWriteEnabled();
    m_rule = rule;
}

ZcDbObjectId TqDbRule::lineTypeId() const {
    assertReadEnabled();
    return m_lineTypeId;
}

void TqDbRule::setLineTypeId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_lineTypeId = id;
}

Zcad::ErrorStatus TqDbRule::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt16(static_cast<std::uint16_t>(kCurrentVersionNumber));
    if (filer->filerType() == ZcDb::kWblockCloneFiler) filer->writeHardPointerId(ownerId());
    m_rule.dwgOutFields(filer);
    filer->writeHardPointerId(m_lineTypeId);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbRule::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    es = tqbsReadVersion(filer, version, static_cast<std::uint16_t>(kCurrentVersionNumber));
    if (es != Zcad::eOk) return es;
    kFilerVersionNumber = version;
    if (version == 0) return Zcad::eMakeMeProxy;
    if (filer->filerType() == ZcDb::kWblockCloneFiler) {
        ZcDbHardPointerId owner;
        filer->readHardPointerId(&owner);
    }
    m_rule.dwgInFields(filer);
    if (version >= 4 && filer->filerStatus() == Zcad::eOk) {
        ZcDbHardPointerId lineType;
        if (filer->readHardPointerId(&lineType) == Zcad::eOk) m_lineTypeId = lineType;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbRule::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    return tqtp::hostDxfOnly(filer, ZcDbObject::dxfOutFields(filer));
}

Zcad::ErrorStatus TqDbRule::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    return tqtp::hostDxfOnly(filer, ZcDbObject::dxfInFields(filer));
}
