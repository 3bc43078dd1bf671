#pragma once
// A conventional-sign rule kept in the drawing (dictionary "Topo", entry
// "Rule"): its payload and the host line type linked with it. It adds no
// behaviour beyond filing.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/ctpdatarule.h"
#include "zrx/db/zdbobject.h"

class TqDbRule : public ZcDbObject {
    TQBS_DECLARE_RX_CLASS(TqDbRule, TqBsAppNameChange);

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 5;
    // The version of the rule object being read (the largest value before
    // any): the payload's line records depend on it.
    static std::uint32_t kFilerVersionNumber;

    TqDbRule();
    explicit TqDbRule(const CTpDataRule& rule);
    ~TqDbRule() override;

    const CTpDataRule& rule() const;
    void setRule(const CTpDataRule& rule);
    ZcDbObjectId lineTypeId() const;
    void setLineTypeId(const ZcDbObjectId& id);

    // Version (UInt16), the owner's id under the wblock-clone filer only,
    // the rule and the line type (hard pointer). Versions 1 to 3 have no
    // line type; 0 and those above 5 answer 301.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Only the host object's fields.
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

private:
    CTpDataRule m_rule;
    ZcDbObjectId m_lineTypeId;
};
