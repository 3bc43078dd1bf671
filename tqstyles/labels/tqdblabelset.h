#pragma once
// The base of the object modules' label, band and style sets: it adds only
// its class and a filed version; the derived sets keep their generators.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbstyleobject.h"

class TqDbLabelSet : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbLabelSet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbLabelSet();
    TqDbLabelSet(const TqDbLabelSet& other);
    TqDbLabelSet& operator=(const TqDbLabelSet& other);
    ~TqDbLabelSet() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
};
