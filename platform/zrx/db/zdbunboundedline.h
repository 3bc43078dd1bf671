#pragma once
// What the host's ray and construction line share: a base point and a unit
// direction, unbounded at the end (the ray) or at both ends (the line).
#include "zrx/db/zdbcurve.h"

namespace zdbi {

class UnboundedLine : public ZcDbCurve {
public:
    ~UnboundedLine() override;

    ZcGePoint3d basePoint() const;
    void setBasePoint(const ZcGePoint3d& point);
    ZcGeVector3d unitDir() const;
    // The direction is normalised; a zero vector is refused.
    Zcad::ErrorStatus setUnitDir(const ZcGeVector3d& direction);
    // The base point plus the unit direction.
    ZcGePoint3d secondPoint() const;
    void setSecondPoint(const ZcGePoint3d& point);

    bool isClosed() const override { return false; }
    // A parallel at the distance to the right of the direction seen from Z
    // (from the arbitrary axis when the direction is vertical).
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    explicit UnboundedLine(bool unboundedStart);
    // A new empty entity of the concrete class, for the offset.
    virtual UnboundedLine* newEmpty() const = 0;

    bool subCurvePath(zdbi::CurvePath& path) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbCurve::subGetGripPoints;

private:
    bool m_unboundedStart;
    ZcGePoint3d m_base;
    ZcGeVector3d m_dir = ZcGeVector3d::kXAxis;
};

}  // namespace zdbi
