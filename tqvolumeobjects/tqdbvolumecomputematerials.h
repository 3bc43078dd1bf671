#pragma once
// A volume computation: an alignment and one of its sample line groups tied
// to copies of material sets, with the material sections made from them on
// every sample line of the group.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqvolumeobjects/tqvlglobals.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"

class TqDbVolumeComputeMaterials : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbVolumeComputeMaterials, TqBsAppNameChange);

    TqDbVolumeComputeMaterials();
    ~TqDbVolumeComputeMaterials() override;

    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    // Appends the ids of the sections this object made, in order.
    void getVolumeSections(ZcDbObjectIdArray& ids) const;
    // Makes the sections on the sample lines of the group (the object open
    // for write).
    void create(const ZcDbObjectId& groupId);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcDbObjectId m_alignmentId;
};
