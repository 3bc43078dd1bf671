#pragma once
// TqDbSectionStyleVolume: how a volume (the cut and fill areas between two
// sections) is shown in a section: its borders and areas, whole and split
// into fill and cut, with their hatches, each with a copy for the views
// that are not plan views. It has no fields of its own.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbSectionStyleVolume : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionStyleVolume, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr int kComponentCount = 6;
    static constexpr int kHatchCount = 3;

    TqDbSectionStyleVolume();
    TqDbSectionStyleVolume(const TqDbSectionStyleVolume& other);
    TqDbSectionStyleVolume& operator=(const TqDbSectionStyleVolume& other);
    ~TqDbSectionStyleVolume() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // Version 1: the object style and the version. A style stored with two
    // components gets the four fill and cut components and their two
    // hatches, each with its copy. A newer version answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
};
