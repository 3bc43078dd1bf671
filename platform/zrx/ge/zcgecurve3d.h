#pragma once
// A parametric 3D curve. Each kind defines its parameter; the base adds the
// questions that follow from evaluation and closest points.
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeentity3d.h"
#include "zrx/ge/zcgeinterval.h"

class ZcGeCurve3d : public ZcGeEntity3d {
public:
    bool isKindOf(ZcGe::EntityId id) const override {
        return id == ZcGe::kCurve3d || ZcGeEntity3d::isKindOf(id);
    }

    virtual void getInterval(ZcGeInterval& interval) const = 0;
    void getInterval(ZcGeInterval& interval, ZcGePoint3d& start, ZcGePoint3d& end) const;
    virtual ZcGePoint3d evalPoint(double param) const = 0;
    // The point and its first numDeriv derivatives with respect to the parameter.
    virtual ZcGePoint3d evalPoint(double param, int numDeriv,
                                  ZcGeVector3dArray& derivatives) const = 0;
    // The parameter of the point of the curve closest to the given point.
    virtual double paramOf(const ZcGePoint3d& point,
                           const ZcGeTol& tol = ZcGeContext::gTol) const = 0;
    virtual ZcGePoint3d closestPointTo(const ZcGePoint3d& point,
                                       const ZcGeTol& tol = ZcGeContext::gTol) const = 0;
    double distanceTo(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isOn(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    bool isOn(const ZcGePoint3d& point, double& param,
              const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isOn(double param, const ZcGeTol& tol = ZcGeContext::gTol) const;

    // Arc length between two parameters (unsigned).
    virtual double length(double fromParam, double toParam,
                          double tol = ZcGeContext::gTol.equalPoint()) const = 0;
    // The whole length of a bounded curve; infinity for an unbounded one.
    double length() const;
    // The parameter at the given arc length from datumParam (negative lengths go backwards).
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 double tol = ZcGeContext::gTol.equalPoint()) const = 0;

    virtual bool hasStartPoint(ZcGePoint3d& point) const;
    virtual bool hasEndPoint(ZcGePoint3d& point) const;
    virtual bool isClosed(const ZcGeTol& tol = ZcGeContext::gTol) const;
    virtual ZcGeCurve3d& reverseParam() = 0;
    // True with the curve's plane when all of it lies in one plane; a
    // straight curve lies in many and answers one of them.
    virtual bool isPlanar(ZcGePlane& plane, const ZcGeTol& tol = ZcGeContext::gTol) const;

    // numSample points at equal parameter steps over the (bounded) interval, both ends included.
    void getSamplePoints(int numSample, ZcGePoint3dArray& points) const;
    // Points whose chords stay within approxEps of the curve, with their parameters.
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps,
                                 ZcGePoint3dArray& points, ZcGeDoubleArray& params) const;

protected:
    ZcGeCurve3d() = default;
    ZcGeCurve3d(const ZcGeCurve3d&) = default;
    ZcGeCurve3d& operator=(const ZcGeCurve3d&) = default;
};
