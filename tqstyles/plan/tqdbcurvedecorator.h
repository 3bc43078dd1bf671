#pragma once
// A transient adapter over any host curve that measures plan stations along
// the curve's projection onto the world XY plane (start station 0, end
// station the plan length) and gives host lines and arcs and the plan
// straight and plan curve a parameter from 0 at the start to 1 at the end,
// worked out in plan with the curve's elevation under each plan point. It
// never enters a drawing: build it around a curve held open, or re-point one
// instance by assignment.
#include "zrx/db/zdbcurve.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqDbCurveDecorator : public ZcDbCurve {
public:
    TqDbCurveDecorator();
    explicit TqDbCurveDecorator(ZcDbCurve* curve);
    // Wraps the same curve with a projection of its own.
    TqDbCurveDecorator(const TqDbCurveDecorator& that);
    TqDbCurveDecorator& operator=(const TqDbCurveDecorator&) = delete;
    // Re-points the decorator (null leaves it empty).
    TqDbCurveDecorator& operator=(ZcDbCurve* curve);
    ~TqDbCurveDecorator() override;

    // The class registered under the decorator's name; null while unregistered.
    ZcRxClass* isA() const override;

    ZcDbCurve* curve3d() const { return m_curve; }
    ZcDbCurve* curve2d() const { return m_projection; }

    // ---- Plan measures ------------------------------------------------------
    double station(const ZcGePoint2d& point) const;
    ZcGePoint2d pointLocation(double station) const;
    double startStation() const { return 0; }
    double endStation() const;
    double length2d() const;
    double length3d() const;
    double area() const;
    double param3dAtStation(double station) const;
    // The wrapped curve's own parameter of a decorator parameter.
    double curveParam(double param) const;
    ZcGePoint3d startPosition() const;
    ZcGePoint3d endPosition() const;
    double startDirection() const;
    double endDirection() const;

    // ---- Station lists (appended; true when the array holds any value) ------
    bool getSamplePointsDist(double fromParam, double toParam, double approxEps,
                             ZcArray<double>& dists) const;
    bool getVertexDistArray(ZcArray<double>& dists) const;
    // Stations from `start` at the step while below the plan length, then the
    // plan length; false, and nothing appended, for a step of 0 or less.
    bool getPointDistArray(double step, ZcArray<double>& dists, double start = 0) const;

    // ---- Host curve protocol ----------------------------------------------
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getZcGeCurve(ZcGeCurve3d*& curve,
                                   const ZcGeTol& tol = ZcGeContext::gTol) const override;

private:
    void project();
    bool isPlanLine() const;
    bool isPlanArc() const;
    // The z of the wrapped curve under the plan point; -1e20 when none.
    double elevationAt(double x, double y) const;
    double endDistance(const ZcDbCurve* curve) const;

    ZcDbCurve* m_curve = nullptr;
    ZcDbCurve* m_projection = nullptr;
};
