#pragma once
// The host's spline by fit data: fit points, an order (degree + 1), a fit
// tolerance and optional end tangents. The curve interpolates the fit points:
// degree 1 joins them straight; otherwise a C2 cubic with chord-length knots
// and, at each end, the given tangent direction or a free (natural) end. The
// parameter at a fit point is the chord length from the first one.
#include "zrx/db/zdbcurve.h"

class ZcDbSpline : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbSpline);
    ZcDbSpline();
    ZcDbSpline(const ZcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
    ZcDbSpline(const ZcGePoint3dArray& fitPoints, const ZcGeVector3d& startTangent,
               const ZcGeVector3d& endTangent, int order = 4, double fitTolerance = 0.0);
    ~ZcDbSpline() override;

    // eInvalidInput for fewer than two points or a degree outside 1..3.
    Zcad::ErrorStatus setFitData(const ZcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                 const ZcGeVector3d& startTangent, const ZcGeVector3d& endTangent);
    Zcad::ErrorStatus getFitData(ZcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                 bool& tangentsExist, ZcGeVector3d& startTangent,
                                 ZcGeVector3d& endTangent) const;
    bool hasFitData() const;
    int numFitPoints() const;
    Zcad::ErrorStatus getFitPointAt(int index, ZcGePoint3d& point) const;
    Zcad::ErrorStatus setFitPointAt(int index, const ZcGePoint3d& point);
    Zcad::ErrorStatus insertFitPointAt(int index, const ZcGePoint3d& point);
    Zcad::ErrorStatus removeFitPointAt(int index);
    Zcad::ErrorStatus getFitTangents(ZcGeVector3d& startTangent, ZcGeVector3d& endTangent) const;
    Zcad::ErrorStatus setFitTangents(const ZcGeVector3d& startTangent,
                                     const ZcGeVector3d& endTangent);
    double fitTolerance() const;
    int degree() const;

    bool isClosed() const override;
    Zcad::ErrorStatus reverseCurve() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subCurvePath(zdbi::CurvePath& path) const override;
    // A piece is the spline through the fit points inside it and its two ends,
    // with the tangents there: it follows the original within its curvature.
    ZcDbCurve* subPieceBetween(double from, double to) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // The fit points.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    // Moves the fit points of the indices (the grip list is the fit points)
    // and refits; an index outside the fit points is refused with
    // eInvalidInput and nothing moves.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using ZcDbCurve::subGetGripPoints;
    using ZcDbCurve::subMoveGripPointsAt;

private:
    ZcGePoint3dArray m_fit;
    int m_degree = 3;
    double m_fitTol = 0.0;
    ZcGeVector3d m_startTangent;
    ZcGeVector3d m_endTangent;
};
