/*
 * Declares a 2D curve whose whole shape is an ordered array of fit points. Editing the points
 * changes the parameter interval and the answers of all the queries at once, since the curve
 * overrides work from the array directly.
 */
#pragma once
// A polyline through fit points. The parameter of fit point i is i, and the
// parameter runs linearly along each segment.
#include "zrx/ge/zcgecurve2d.h"

class ZcGePolyline2d : public ZcGeCurve2d {
public:
    ZcGePolyline2d() = default;
    explicit ZcGePolyline2d(const ZcGePoint2dArray& points) : mPoints(points) {}

    int numFitPoints() const { return mPoints.length(); }
    // Returns a copy, so changing it leaves the curve alone; use setFitPointAt to move a point.
    // The index must be from 0 to numFitPoints() - 1.
    ZcGePoint2d fitPointAt(int index) const { return mPoints[index]; }
    ZcGePolyline2d& setFitPointAt(int index, const ZcGePoint2d& point);
    // Lengthens the interval by one once there is a point already; the parameters of the earlier
    // points stay as they are.
    ZcGePolyline2d& appendFitPoint(const ZcGePoint2d& point);
    ZcGePolyline2d& set(const ZcGePoint2dArray& points);
    // Refers to the curve's own array: it shows later edits and must not outlive the curve.
    const ZcGePoint2dArray& fitPoints() const { return mPoints; }

    ZcGe::EntityId type() const override { return ZcGe::kPolyline2d; }
    // Allocates with new, so the caller has to delete the result.
    ZcGeEntity2d* copy() const override { return new ZcGePolyline2d(*this); }
    void getInterval(ZcGeInterval& interval) const override;
    using ZcGeCurve2d::getInterval;
    ZcGePoint2d evalPoint(double param) const override;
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
    ZcGeCurve2d& reverseParam() override;
    ZcGeEntity2d& transformBy(const ZcGeMatrix2d& m) override;
    using ZcGeCurve2d::getSamplePoints;
    // The end points and every fit point between them.
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         ZcGePoint2dArray& points, ZcGeDoubleArray& params) const override;

private:
    ZcGePoint2dArray mPoints;
};
