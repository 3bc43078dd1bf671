#pragma once
// The common part of lines, rays and segments: a base point and a vector;
// the parameter t gives base + t vector. The interval of each kind bounds t.
#include "zrx/ge/zcgecurve2d.h"

class ZcGeLine2d;

class ZcGeLinearEnt2d : public ZcGeCurve2d {
public:
    bool isKindOf(ZcGe::EntityId id) const override {
        return id == ZcGe::kLinearEnt2d || ZcGeCurve2d::isKindOf(id);
    }

    ZcGePoint2d pointOnLine() const { return mPoint; }
    // The unit direction.
    ZcGeVector2d direction() const { return mVector.normal(); }
    void getLine(ZcGeLine2d& line) const;
    void getPerpLine(const ZcGePoint2d& point, ZcGeLine2d& perpLine) const;

    bool isParallelTo(const ZcGeLinearEnt2d& other, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isPerpendicularTo(const ZcGeLinearEnt2d& other,
                           const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isColinearTo(const ZcGeLinearEnt2d& other, const ZcGeTol& tol = ZcGeContext::gTol) const;
    // The single crossing point of two non-parallel entities inside both intervals.
    bool intersectWith(const ZcGeLinearEnt2d& other, ZcGePoint2d& point,
                       const ZcGeTol& tol = ZcGeContext::gTol) const;

    ZcGePoint2d evalPoint(double param) const override { return mPoint + mVector * param; }
    ZcGePoint2d evalPoint(double param, int numDeriv,
                          ZcGeVector2dArray& derivatives) const override;
    double paramOf(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGePoint2d closestPointTo(const ZcGePoint2d& point,
                               const ZcGeTol& tol = ZcGeContext::gTol) const override;
    using ZcGeCurve2d::length;
    double length(double fromParam, double toParam,
                  double tol = ZcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = ZcGeContext::gTol.equalPoint()) const override;
    ZcGeEntity2d& transformBy(const ZcGeMatrix2d& m) override;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         ZcGePoint2dArray& points, ZcGeDoubleArray& params) const override;
    using ZcGeCurve2d::getSamplePoints;

protected:
    ZcGeLinearEnt2d() = default;
    ZcGeLinearEnt2d(const ZcGePoint2d& point, const ZcGeVector2d& vector)
        : mPoint(point), mVector(vector) {}
    // The parameter of the projection of the point on the unbounded line.
    double unboundedParamOf(const ZcGePoint2d& point) const;
    // The projection's parameter clamped to the interval.
    double clampToInterval(double param) const;

    ZcGePoint2d mPoint;
    ZcGeVector2d mVector = ZcGeVector2d::kXAxis;
};
