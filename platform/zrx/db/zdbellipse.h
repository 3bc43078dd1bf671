#pragma once
// The host's ellipse: centre, unit normal, major axis (a vector whose length
// is the major radius), radius ratio (minor / major, in (0, 1]) and start and
// end parameters. A point is centre + major cos t + minor sin t with
// minor = ratio (normal x major); the parameter is t.
#include "zrx/db/zdbcurve.h"

class ZcDbEllipse : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbEllipse);
    ZcDbEllipse();
    // Angles measured from the major axis; they become parameters.
    ZcDbEllipse(const ZcGePoint3d& center, const ZcGeVector3d& unitNormal,
                const ZcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                double endAngle = 6.283185307179586);
    ~ZcDbEllipse() override;

    Zcad::ErrorStatus set(const ZcGePoint3d& center, const ZcGeVector3d& unitNormal,
                          const ZcGeVector3d& majorAxis, double radiusRatio,
                          double startAngle = 0.0, double endAngle = 6.283185307179586);
    ZcGePoint3d center() const;
    Zcad::ErrorStatus setCenter(const ZcGePoint3d& center);
    ZcGeVector3d normal() const;
    ZcGeVector3d majorAxis() const;
    ZcGeVector3d minorAxis() const;
    double radiusRatio() const;
    Zcad::ErrorStatus setRadiusRatio(double ratio);
    double startAngle() const;
    double endAngle() const;
    Zcad::ErrorStatus setStartAngle(double angle);
    Zcad::ErrorStatus setEndAngle(double angle);
    double startParam() const;
    double endParam() const;
    Zcad::ErrorStatus setStartParam(double param);
    Zcad::ErrorStatus setEndParam(double param);
    // Between the angle of a point from the major axis and its parameter.
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;

    bool isClosed() const override;
    bool isPeriodic() const override { return isClosed(); }
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus reverseCurve() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Host-internal: the ellipse a + u cos t + v sin t over [t0, t1] with
    // conjugate semi-diameters u and v (as projections of circles give).
    Zcad::ErrorStatus setFromConic(const ZcGePoint3d& a, const ZcGeVector3d& u,
                                   const ZcGeVector3d& v, double t0, double t1);

protected:
    bool subCurvePath(zdbi::CurvePath& path) const override;
    ZcDbCurve* subPieceBetween(double from, double to) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // Centre and the four axis ends.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbCurve::subGetGripPoints;

private:
    double endParamUnwrapped() const;

    ZcGePoint3d m_center;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    ZcGeVector3d m_major = ZcGeVector3d::kXAxis;
    double m_ratio = 1.0;
    double m_startParam = 0.0;
    double m_endParam = 6.283185307179586;
};
