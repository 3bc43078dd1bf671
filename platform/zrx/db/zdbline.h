#pragma once
// The host's line. Its parameter is the distance from the start point.
#include "zrx/db/zdbcurve.h"

class ZcDbLine : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbLine);
    ZcDbLine();
    ZcDbLine(const ZcGePoint3d& start, const ZcGePoint3d& end);
    ~ZcDbLine() override;

    ZcGePoint3d startPoint() const;
    Zcad::ErrorStatus setStartPoint(const ZcGePoint3d& point);
    ZcGePoint3d endPoint() const;
    Zcad::ErrorStatus setEndPoint(const ZcGePoint3d& point);
    double thickness() const;
    Zcad::ErrorStatus setThickness(double thickness);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);

    bool isClosed() const override { return false; }
    // A positive distance moves the line to the right of its direction, seen from its normal.
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus reverseCurve() override;
    Zcad::ErrorStatus setFromZcGeCurve(const ZcGeCurve3d& curve, ZcGeVector3d* normal = nullptr,
                                       const ZcGeTol& tol = ZcGeContext::gTol) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subCurvePath(zdbi::CurvePath& path) const override;
    ZcDbCurve* subPieceBetween(double from, double to) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // Start, middle and end.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    Zcad::ErrorStatus subGetStretchPoints(ZcGePoint3dArray& stretchPoints) const override;
    Zcad::ErrorStatus subMoveStretchPointsAt(const ZcDbIntArray& indices,
                                             const ZcGeVector3d& offset) override;
    // The line is one edge, edge 1 (a polyline's edges count from 1): a copy
    // of the line; null for any other sub-entity.
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const override;
    using ZcDbCurve::subGetGripPoints;
    using ZcDbCurve::subMoveGripPointsAt;

private:
    ZcGePoint3d m_start;
    ZcGePoint3d m_end;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
