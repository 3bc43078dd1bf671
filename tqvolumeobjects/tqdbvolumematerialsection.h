#pragma once
// The area of one material at one sample line: the closed polygons, in the
// cross section's offset and elevation, that the material occupies there.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqvolumeobjects/tqvlglobals.h"

class TqDbVolumeMaterialSection : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbVolumeMaterialSection, TqBsAppNameChange);

    TqDbVolumeMaterialSection();
    ~TqDbVolumeMaterialSection() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
};
