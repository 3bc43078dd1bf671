#pragma once
// A block reference: a block placed at a position, turned by the rotation
// about its normal and scaled by three factors. The attributes it owns are
// objects of its database, erased and transformed with it.
#include <vector>

#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgescale3d.h"

class ZcDbAttribute;
class ZcDbObjectIterator;

class ZcDbBlockReference : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbBlockReference);
    ZcDbBlockReference();
    ZcDbBlockReference(const ZcGePoint3d& position, ZcDbObjectId blockTableRecord);
    ~ZcDbBlockReference() override;

    ZcDbObjectId blockTableRecord() const;
    Zcad::ErrorStatus setBlockTableRecord(ZcDbObjectId blockId);
    ZcGePoint3d position() const;
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    double rotation() const;
    Zcad::ErrorStatus setRotation(double angle);
    ZcGeScale3d scaleFactors() const;
    // A zero or non-finite factor is refused.
    Zcad::ErrorStatus setScaleFactors(const ZcGeScale3d& scale);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    // From the block's coordinates (about its origin) to the world.
    ZcGeMatrix3d blockTransform() const;

    // The reference must be in a database and open for write; the attribute
    // joins it, owned by the reference, open for write until its caller
    // closes it.
    Zcad::ErrorStatus appendAttribute(ZcDbAttribute* attribute);
    Zcad::ErrorStatus appendAttribute(ZcDbObjectId& id, ZcDbAttribute* attribute);
    // A new iterator over the attribute ids (owned by the caller).
    ZcDbObjectIterator* attributeIterator() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // Copies of the block's entities placed by the block transform.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbEntity::subGetGripPoints;
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbObjectId m_block;
    ZcGePoint3d m_position;
    double m_rotation = 0.0;
    ZcGeScale3d m_scale{1.0, 1.0, 1.0};
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    std::vector<ZcDbObjectId> m_attributes;
};
