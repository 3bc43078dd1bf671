#pragma once
// A point sign kept in the drawing (dictionary "Topo", entry "Sign"): its
// payload. It adds no behaviour beyond filing.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/ctpdatatrait.h"
#include "zrx/db/zdbobject.h"

class TqDbTrait : public ZcDbObject {
    TQBS_DECLARE_RX_CLASS(TqDbTrait, TqBsAppNameChange);

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 4;

    TqDbTrait();
    explicit TqDbTrait(const CTpDataTrait& trait);
    ~TqDbTrait() override;

    const CTpDataTrait& trait() const;
    void setTrait(const CTpDataTrait& trait);

    // Version (UInt16) and the sign; versions 0 and 1 carry no sign, those
    // above 4 answer 301.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Only the host object's fields.
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

private:
    CTpDataTrait m_trait;
};
