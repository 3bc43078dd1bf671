/*
 * Specialises the shared spatial entity as a segment from parameter 0 to 1. The base class does
 * the evaluation, projection and intersection, and it reads the interval given here.
 */
#pragma once
// A bounded segment: parameter 0 at the start point, 1 at the end point.
#include "zrx/ge/zcgelinearent3d.h"

class ZcGeLineSeg3d : public ZcGeLinearEnt3d {
public:
    ZcGeLineSeg3d() = default;
    ZcGeLineSeg3d(const ZcGePoint3d& start, const ZcGePoint3d& end)
        : ZcGeLinearEnt3d(start, end - start) {}
    // The vector reaches from start to end; it is not a unit direction.
    ZcGeLineSeg3d(const ZcGePoint3d& start, const ZcGeVector3d& vector)
        : ZcGeLinearEnt3d(start, vector) {}

    ZcGeLineSeg3d& set(const ZcGePoint3d& start, const ZcGePoint3d& end);
    ZcGeLineSeg3d& set(const ZcGePoint3d& start, const ZcGeVector3d& vector);

    ZcGePoint3d startPoint() const { return mPoint; }
    // Computed on demand, so it follows any change to the base point or the vector.
    ZcGePoint3d endPoint() const { return mPoint + mVector; }
    ZcGePoint3d midPoint() const { return mPoint + mVector * 0.5; }
    using ZcGeLinearEnt3d::length;
    double length() const { return mVector.length(); }
    // The perpendicular bisecting plane.
    void getBisector(ZcGePlane& plane) const;
    // The point (1 - t) start + t end.
    ZcGePoint3d baryComb(double blendCoeff) const { return evalPoint(blendCoeff); }

    ZcGe::EntityId type() const override { return ZcGe::kLineSeg3d; }
    ZcGeEntity3d* copy() const override { return new ZcGeLineSeg3d(*this); }
    // This fixed range makes projection stop at the ends, whatever the segment's length.
    void getInterval(ZcGeInterval& interval) const override { interval.set(0.0, 1.0); }
    using ZcGeCurve3d::getInterval;
    ZcGeCurve3d& reverseParam() override;
};
