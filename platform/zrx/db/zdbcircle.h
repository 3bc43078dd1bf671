#pragma once
// The host's circle. Its parameter is the angle from the X axis of its entity
// coordinate system, 0 to 2pi: the curve starts at its "east" point.
#include "zrx/db/zdbcurve.h"

class ZcDbCircle : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbCircle);
    ZcDbCircle();
    ZcDbCircle(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius);
    ~ZcDbCircle() override;

    ZcGePoint3d center() const;
    Zcad::ErrorStatus setCenter(const ZcGePoint3d& center);
    double radius() const;
    Zcad::ErrorStatus setRadius(double radius);
    double diameter() const { return 2.0 * radius(); }
    double circumference() const;
    double thickness() const;
    Zcad::ErrorStatus setThickness(double thickness);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);

    bool isClosed() const override { return true; }
    bool isPeriodic() const override { return true; }
    // A positive distance grows the radius; eCannotOffset when the radius would vanish.
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus reverseCurve() override;
    Zcad::ErrorStatus setFromZcGeCurve(const ZcGeCurve3d& curve, ZcGeVector3d* normal = nullptr,
                                       const ZcGeTol& tol = ZcGeContext::gTol) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subCurvePath(zdbi::CurvePath& path) const override;
    // Pieces of a circle are arcs.
    ZcDbCurve* subPieceBetween(double from, double to) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // Centre and the four quadrant points.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbCurve::subGetGripPoints;

private:
    ZcGePoint3d m_center;
    double m_radius = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
