/*
 * Specialises the shared linear entity as a segment by reporting the interval 0 to 1. That
 * interval limits projection and intersection in the base class to the segment. The start is the
 * base point, and the end is derived from it and the vector.
 */
#pragma once
// A bounded segment: parameter 0 at the start point, 1 at the end point.
#include "zrx/ge/zcgelinearent2d.h"

class ZcGeLineSeg2d : public ZcGeLinearEnt2d {
public:
    ZcGeLineSeg2d() = default;
    ZcGeLineSeg2d(const ZcGePoint2d& start, const ZcGePoint2d& end)
        : ZcGeLinearEnt2d(start, end - start) {}
    // The vector is the full step from start to end, so its length is the segment's length.
    ZcGeLineSeg2d(const ZcGePoint2d& start, const ZcGeVector2d& vector)
        : ZcGeLinearEnt2d(start, vector) {}

    ZcGeLineSeg2d& set(const ZcGePoint2d& start, const ZcGePoint2d& end);
    ZcGeLineSeg2d& set(const ZcGePoint2d& start, const ZcGeVector2d& vector);

    ZcGePoint2d startPoint() const { return mPoint; }
    ZcGePoint2d endPoint() const { return mPoint + mVector; }
    ZcGePoint2d midPoint() const { return mPoint + mVector * 0.5; }
    using ZcGeLinearEnt2d::length;
    // Equals the two-parameter length from 0 to 1; the using line keeps the base overloads visible
    // beside this one.
    double length() const { return mVector.length(); }
    // The perpendicular bisector.
    void getBisector(ZcGeLine2d& line) const;
    // The point (1 - t) start + t end.
    ZcGePoint2d baryComb(double blendCoeff) const { return evalPoint(blendCoeff); }

    ZcGe::EntityId type() const override { return ZcGe::kLineSeg2d; }
    ZcGeEntity2d* copy() const override { return new ZcGeLineSeg2d(*this); }
    // The range is 0 to 1 whatever the length, so parameter 0.5 is the middle.
    void getInterval(ZcGeInterval& interval) const override { interval.set(0.0, 1.0); }
    using ZcGeCurve2d::getInterval;
    ZcGeCurve2d& reverseParam() override;
    // Either piece may come back null, so test both before use; the receiver has to delete those
    // that are set.
    void getSplitCurves(double param, ZcGeCurve2d*& piece1, ZcGeCurve2d*& piece2) const override;
    void getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                          ZcGe::OffsetCrvExtType extensionType = ZcGe::kFillet,
                          const ZcGeTol& tol = ZcGeContext::gTol) const override;
};
