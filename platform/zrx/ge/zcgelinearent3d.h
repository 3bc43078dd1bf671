#pragma once
// The common part of lines, rays and segments: a base point and a vector;
// the parameter t gives base + t vector. The interval of each kind bounds t.
#include "zrx/ge/zcgecurve3d.h"
#include "zrx/ge/zcgeplane.h"

class ZcGeLine3d;

class ZcGeLinearEnt3d : public ZcGeCurve3d {
public:
    bool isKindOf(ZcGe::EntityId id) const override {
        return id == ZcGe::kLinearEnt3d || ZcGeCurve3d::isKindOf(id);
    }

    ZcGePoint3d pointOnLine() const { return mPoint; }
    // The unit direction.
    ZcGeVector3d direction() const { return mVector.normal(); }
    void getLine(ZcGeLine3d& line) const;
    // The plane through the point perpendicular to the entity.
    void getPerpPlane(const ZcGePoint3d& point, ZcGePlane& perpPlane) const;

    bool isParallelTo(const ZcGeLinearEnt3d& other, const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isPerpendicularTo(const ZcGeLinearEnt3d& other,
                           const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool isColinearTo(const ZcGeLinearEnt3d& other, const ZcGeTol& tol = ZcGeContext::gTol) const;
    // The single point where two non-parallel entities meet (their closest
    // approach within equalPoint) inside both intervals.
    bool intersectWith(const ZcGeLinearEnt3d& other, ZcGePoint3d& point,
                       const ZcGeTol& tol = ZcGeContext::gTol) const;
    bool intersectWith(const ZcGePlane& plane, ZcGePoint3d& point,
                       const ZcGeTol& tol = ZcGeContext::gTol) const {
        return plane.intersectWith(*this, point, tol);
    }
    // The entity's orthogonal projection onto the plane, when it is not perpendicular to it.
    bool projectOnto(const ZcGePlane& plane, ZcGePoint3d& base, ZcGeVector3d& vector) const;

    ZcGePoint3d evalPoint(double param) const override { return mPoint + mVector * param; }
    ZcGePoint3d evalPoint(double param, int numDeriv,
                          ZcGeVector3dArray& derivatives) const override;
    double paramOf(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGePoint3d closestPointTo(const ZcGePoint3d& point,
                               const ZcGeTol& tol = ZcGeContext::gTol) const override;
    using ZcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  double tol = ZcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = ZcGeContext::gTol.equalPoint()) const override;
    ZcGeEntity3d& transformBy(const ZcGeMatrix3d& m) override;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         ZcGePoint3dArray& points, ZcGeDoubleArray& params) const override;
    using ZcGeCurve3d::getSamplePoints;

protected:
    ZcGeLinearEnt3d() = default;
    ZcGeLinearEnt3d(const ZcGePoint3d& point, const ZcGeVector3d& vector)
        : mPoint(point), mVector(vector) {}
    // The parameter of the projection of the point on the unbounded line.
    double unboundedParamOf(const ZcGePoint3d& point) const;
    // The projection's parameter clamped to the interval.
    double clampToInterval(double param) const;

    ZcGePoint3d mPoint;
    ZcGeVector3d mVector = ZcGeVector3d::kXAxis;
};
