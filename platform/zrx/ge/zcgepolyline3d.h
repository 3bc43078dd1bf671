/*
 * Declares the 3D curve made of straight segments between stored fit points. Parameters count
 * points rather than distance, so equal parameter steps can cover unequal lengths; length and
 * paramAtLength convert between the two.
 */
#pragma once
// A polyline through fit points. The parameter of fit point i is i, and the
// parameter runs linearly along each segment.
#include "zrx/ge/zcgecurve3d.h"

class ZcGePolyline3d : public ZcGeCurve3d {
public:
    ZcGePolyline3d() = default;
    explicit ZcGePolyline3d(const ZcGePoint3dArray& points) : mPoints(points) {}

    int numFitPoints() const { return mPoints.length(); }
    // Gives the point by value. The index must name an existing point, so an empty polyline has no
    // valid one.
    ZcGePoint3d fitPointAt(int index) const { return mPoints[index]; }
    ZcGePolyline3d& setFitPointAt(int index, const ZcGePoint3d& point);
    ZcGePolyline3d& appendFitPoint(const ZcGePoint3d& point);
    ZcGePolyline3d& set(const ZcGePoint3dArray& points);
    // No copy is made: the reference follows later edits and ends with the curve. Copy the array
    // to keep a snapshot.
    const ZcGePoint3dArray& fitPoints() const { return mPoints; }

    ZcGe::EntityId type() const override { return ZcGe::kPolyline3d; }
    // The new polyline has its own points and belongs to the caller.
    ZcGeEntity3d* copy() const override { return new ZcGePolyline3d(*this); }
    void getInterval(ZcGeInterval& interval) const override;
    using ZcGeCurve3d::getInterval;
    ZcGePoint3d evalPoint(double param) const override;
    ZcGePoint3d evalPoint(double param, int numDeriv,
                          ZcGeVector3dArray& derivatives) const override;
    double paramOf(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    // Gives a point on the curve itself, which need not be a fit point.
    ZcGePoint3d closestPointTo(const ZcGePoint3d& point,
                               const ZcGeTol& tol = ZcGeContext::gTol) const override;
    using ZcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  double tol = ZcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = ZcGeContext::gTol.equalPoint()) const override;
    ZcGeCurve3d& reverseParam() override;
    ZcGeEntity3d& transformBy(const ZcGeMatrix3d& m) override;
    using ZcGeCurve3d::getSamplePoints;
    // The end points and every fit point between them.
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         ZcGePoint3dArray& points, ZcGeDoubleArray& params) const override;

private:
    // Order matters here: a point's index is its parameter.
    ZcGePoint3dArray mPoints;
};
