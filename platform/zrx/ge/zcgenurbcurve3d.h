#pragma once
// A spline curve made the way the modules make one: interpolated through fit
// points, as the host's fit splines are (a C2 cubic whose parameter at a fit
// point is the chord length from the first one, free or given end tangents),
// then its degree raised, closed, given end tangents or made periodic.
// Raising the degree adds control points but changes neither the shape nor
// the parameter, so the curve keeps its fit form and reports its degree.
#include <vector>

#include "zrx/ge/zcgecurve3d.h"

class ZcGeNurbCurve3d : public ZcGeCurve3d {
public:
    ZcGeNurbCurve3d() = default;
    // Through the fit points (repeated neighbours count once); the curve
    // meets every fit point, whatever the tolerance.
    explicit ZcGeNurbCurve3d(const ZcGePoint3dArray& fitPoints,
                             const ZcGeTol& fitTolerance = ZcGeContext::gTol);
    ZcGeNurbCurve3d(const ZcGePoint3dArray& fitPoints, const ZcGeVector3d& startTangent,
                    const ZcGeVector3d& endTangent, bool startTangentDefined = true,
                    bool endTangentDefined = true, const ZcGeTol& fitTolerance = ZcGeContext::gTol);

    int degree() const { return m_degree; }
    int numFitPoints() const { return static_cast<int>(m_fit.size()); }
    bool getFitPointAt(int index, ZcGePoint3d& point) const;
    // False while an end is free.
    bool getFitTangents(ZcGeVector3d& startTangent, ZcGeVector3d& endTangent) const;
    // Both ends take the tangents' directions; false (nothing changes) for
    // a curve of fewer than 2 fit points.
    bool setFitTangents(const ZcGeVector3d& startTangent, const ZcGeVector3d& endTangent);
    ZcGeNurbCurve3d& elevateDegree(int plusDegree);
    // Ends on its start: the first fit point is appended when the ends differ.
    bool makeClosed();
    // A closed curve becomes periodic: its parameter runs on around it.
    // False for an open one.
    bool makePeriodic();
    bool isPeriodic(double& period) const;

    // The kind list has no entry of its own for it yet: the generic curve.
    ZcGe::EntityId type() const override { return ZcGe::kCurve3d; }
    ZcGeEntity3d* copy() const override { return new ZcGeNurbCurve3d(*this); }
    void getInterval(ZcGeInterval& interval) const override;
    using ZcGeCurve3d::getInterval;
    ZcGePoint3d evalPoint(double param) const override;
    ZcGePoint3d evalPoint(double param, int numDeriv,
                          ZcGeVector3dArray& derivatives) const override;
    // A fit point answers its own parameter (the first, where the curve
    // passes twice); any other point the parameter of the nearest one.
    double paramOf(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGePoint3d closestPointTo(const ZcGePoint3d& point,
                               const ZcGeTol& tol = ZcGeContext::gTol) const override;
    using ZcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  double tol = ZcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = ZcGeContext::gTol.equalPoint()) const override;
    bool isClosed(const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGeCurve3d& reverseParam() override;
    bool isOn(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGeEntity3d& transformBy(const ZcGeMatrix3d& m) override;

private:
    void refit();
    // The span holding the parameter (periodic parameters brought into the interval).
    int spanOf(double& param) const;

    std::vector<ZcGePoint3d> m_fit;
    std::vector<double> m_knots;
    std::vector<ZcGeVector3d> m_tangents;
    ZcGeVector3d m_startTangent, m_endTangent;
    bool m_startDefined = false, m_endDefined = false;
    bool m_periodic = false;
    int m_degree = 3;
};
