/*
 * A point stored as a position with a thickness along a normal, and a separate rotation. The
 * public getters and setters work on the open object, while the protected overrides supply the
 * point's part of the transform, extents, grip and snap operations.
 */
#pragma once
// The host's point entity.
#include "zrx/db/zdbentity.h"

class ZcDbPoint : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbPoint);
    ZcDbPoint();
    explicit ZcDbPoint(const ZcGePoint3d& position);
    ~ZcDbPoint() override;

    ZcGePoint3d position() const;
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    double thickness() const;
    // Negative values are accepted; the extents then run against the normal.
    Zcad::ErrorStatus setThickness(double thickness);
    ZcGeVector3d normal() const;
    // Answers eInvalidInput for a zero-length vector and otherwise stores the direction at length
    // 1.
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    double ecsRotation() const;
    Zcad::ErrorStatus setEcsRotation(double rotation);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    // The node snap is the point itself.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    using ZcDbEntity::subGetGripPoints;

private:
    ZcGePoint3d m_position;
    double m_thickness = 0.0;
    // Starts as the Z axis, so a new point has a usable direction before any setter runs.
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    // Filed with the point, but extents, grips and snaps do not depend on it.
    double m_ecsRotation = 0.0;
};
