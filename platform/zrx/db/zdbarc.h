#pragma once
// The host's arc: centre, radius, normal and angles measured counter-clockwise
// about the normal from the X axis of its entity coordinate system (the
// normal's arbitrary-axis frame). Its parameter is the angle: it starts at
// the start angle and ends at the end angle (plus 2pi when that is smaller).
// Its area (getArea) is that of the segment between the arc and its chord.
#include "zrx/db/zdbcurve.h"

class ZcDbArc : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbArc);
    ZcDbArc();
    ZcDbArc(const ZcGePoint3d& center, double radius, double startAngle, double endAngle);
    ZcDbArc(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius, double startAngle,
            double endAngle);
    ~ZcDbArc() override;

    ZcGePoint3d center() const;
    Zcad::ErrorStatus setCenter(const ZcGePoint3d& center);
    double radius() const;
    Zcad::ErrorStatus setRadius(double radius);
    double startAngle() const;
    Zcad::ErrorStatus setStartAngle(double angle);
    double endAngle() const;
    Zcad::ErrorStatus setEndAngle(double angle);
    // The included angle, in (0, 2pi].
    double totalAngle() const;
    double length() const;
    double thickness() const;
    Zcad::ErrorStatus setThickness(double thickness);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);

    bool isClosed() const override { return false; }
    // A positive distance grows the radius; eCannotOffset when the radius would vanish.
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
    // Start, middle, end and centre.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbCurve::subGetGripPoints;
    // The normal's arbitrary-axis frame, in which the angles are measured.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& retVal) const override;
    // The arc is one edge, edge 1: a copy of the arc; null for any other
    // sub-entity.
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const override;

private:
    double endParam() const;

    ZcGePoint3d m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
