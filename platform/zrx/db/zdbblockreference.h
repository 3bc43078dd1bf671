#pragma once
// The host's block reference: an insert of a block table record at a
// position, with rotation about the normal and scale factors. It draws the
// block's entities through its transform.
#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgescale3d.h"

class ZcDbBlockReference : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbBlockReference);
    ZcDbBlockReference();
    ZcDbBlockReference(const ZcGePoint3d& position, ZcDbObjectId blockTableRecord);
    ~ZcDbBlockReference() override;

    ZcDbObjectId blockTableRecord() const;
    Zcad::ErrorStatus setBlockTableRecord(ZcDbObjectId id);
    ZcGePoint3d position() const;
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    double rotation() const;
    Zcad::ErrorStatus setRotation(double rotation);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    ZcGeScale3d scaleFactors() const;
    Zcad::ErrorStatus setScaleFactors(const ZcGeScale3d& scale);
    // Block coordinates to world coordinates.
    ZcGeMatrix3d blockTransform() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // Copies of the block's entities placed by the reference's transform.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;

private:
    ZcDbObjectId m_block;
    ZcGePoint3d m_position;
    double m_rotation = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    ZcGeScale3d m_scale;
};
