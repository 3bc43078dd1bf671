#pragma once
// A parametric 2D curve. Each kind defines its parameter; the base adds the
// questions that follow from evaluation and closest points.
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeentity2d.h"
#include "zrx/ge/zcgeinterval.h"

class ZcGeCurve2d : public ZcGeEntity2d {
public:
    bool isKindOf(ZcGe::EntityId id) const override {
        return id == ZcGe::kCurve2d || ZcGeEntity2d::isKindOf(id);
    }

    virtual void getInterval(ZcGeInterval& interval) const = 0;
    void getInterval(ZcGeInterval& interval, ZcGePoint2d& start, ZcGePoint2d& end) const;
    virtual ZcGePoint2d evalPoint(double param) const = 0;
    // The point and its first numDeriv derivatives with respect to the parameter.
    virtual ZcGePoint2d evalPoint(double param, int numDeriv,
                                  ZcGeVector2dArray& derivatives) const = 0;
    // The parameter of the point of the curve closest to the given point.
    virtual double paramOf(const ZcGePoint2d& point,
                           const ZcGeTol& tol = ZcGeContext::gTol) const = 0;
    virtual ZcGePoint2d closestPointTo(const ZcGePoint2d& point,
                                       const ZcGeTol& tol = ZcGeContext::gTol) const = 0;
    double distanceTo(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isOn(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    bool isOn(const ZcGePoint2d& point, double& param,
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

    virtual bool hasStartPoint(ZcGePoint2d& point) const;
    virtual bool hasEndPoint(ZcGePoint2d& point) const;
    virtual bool isClosed(const ZcGeTol& tol = ZcGeContext::gTol) const;
    virtual ZcGeCurve2d& reverseParam() = 0;

    // numSample points at equal parameter steps over the (bounded) interval, both ends included.
    void getSamplePoints(int numSample, ZcGePoint2dArray& points) const;
    // Points whose chords stay within approxEps of the curve, with their parameters.
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps,
                                 ZcGePoint2dArray& points, ZcGeDoubleArray& params) const;

    // The two pieces on either side of a parameter (new heap curves owned by
    // the caller); a piece that would be empty (the parameter at or beyond an
    // end) is null.
    virtual void getSplitCurves(double param, ZcGeCurve2d*& piece1, ZcGeCurve2d*& piece2) const;

    // Offset pieces (new heap curves appended to the list, owned by the
    // caller); a positive distance is to the right of the direction of travel.
    virtual void getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                                  ZcGe::OffsetCrvExtType extensionType = ZcGe::kFillet,
                                  const ZcGeTol& tol = ZcGeContext::gTol) const;

protected:
    ZcGeCurve2d() = default;
    ZcGeCurve2d(const ZcGeCurve2d&) = default;
    ZcGeCurve2d& operator=(const ZcGeCurve2d&) = default;
};
