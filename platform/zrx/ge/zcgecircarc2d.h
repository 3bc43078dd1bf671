#pragma once
// A circular arc of the plane. The parameter is the angle from the reference
// vector measured in the arc's own direction (counter-clockwise, or clockwise
// when isClockWise), and startAng <= endAng always; a full circle runs from
// startAng to startAng + 2pi.
#include "zrx/ge/zcgecurve2d.h"

class ZcGeLinearEnt2d;
class ZcGeLine2d;

class ZcGeCircArc2d : public ZcGeCurve2d {
public:
    ZcGeCircArc2d() = default;
    ZcGeCircArc2d(const ZcGePoint2d& center, double radius);
    ZcGeCircArc2d(const ZcGePoint2d& center, double radius, double startAngle, double endAngle,
                  const ZcGeVector2d& refVec = ZcGeVector2d::kXAxis, bool isClockWise = false);
    ZcGeCircArc2d(const ZcGePoint2d& startPoint, const ZcGePoint2d& point,
                  const ZcGePoint2d& endPoint);
    ZcGeCircArc2d(const ZcGePoint2d& startPoint, const ZcGePoint2d& endPoint, double bulge,
                  bool bulgeFlag = false);

    ZcGeCircArc2d& set(const ZcGePoint2d& center, double radius);
    ZcGeCircArc2d& set(const ZcGePoint2d& center, double radius, double startAngle, double endAngle,
                       const ZcGeVector2d& refVec = ZcGeVector2d::kXAxis, bool isClockWise = false);
    // The arc through three points, running from the first to the last.
    // Collinear or coincident points leave the arc unchanged; ok says so.
    ZcGeCircArc2d& set(const ZcGePoint2d& startPoint, const ZcGePoint2d& point,
                       const ZcGePoint2d& endPoint);
    ZcGeCircArc2d& set(const ZcGePoint2d& startPoint, const ZcGePoint2d& point,
                       const ZcGePoint2d& endPoint, bool& ok);
    // The arc from start to end with a bulge: tan(included angle / 4),
    // positive counter-clockwise; with bulgeFlag the value is instead the
    // signed height of the arc over its chord. A zero bulge (a straight
    // segment) or a zero chord leaves the arc unchanged.
    ZcGeCircArc2d& set(const ZcGePoint2d& startPoint, const ZcGePoint2d& endPoint, double bulge,
                       bool bulgeFlag = false);

    ZcGePoint2d center() const { return mCenter; }
    double radius() const { return mRadius; }
    double startAng() const { return mStartAng; }
    double endAng() const { return mEndAng; }
    bool isClockWise() const { return mClockWise; }
    ZcGeVector2d refVec() const { return mRefVec; }
    ZcGePoint2d startPoint() const { return evalPoint(mStartAng); }
    ZcGePoint2d endPoint() const { return evalPoint(mEndAng); }
    // The included angle, endAng - startAng.
    double sweep() const { return mEndAng - mStartAng; }

    ZcGeCircArc2d& setCenter(const ZcGePoint2d& center);
    ZcGeCircArc2d& setRadius(double radius);
    ZcGeCircArc2d& setAngles(double startAngle, double endAngle);
    ZcGeCircArc2d& setRefVec(const ZcGeVector2d& refVec);
    // The rest of the circle, in the same direction: from endAng to startAng + 2pi.
    ZcGeCircArc2d& setToComplement();

    bool isInside(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const;
    // The tangent line at a point of the arc, along the direction of travel.
    bool tangent(const ZcGePoint2d& point, ZcGeLine2d& line,
                 const ZcGeTol& tol = ZcGeContext::gTol) const;
    // Crossing points inside both entities; a tangent contact gives one point.
    bool intersectWith(const ZcGeLinearEnt2d& line, int& intn, ZcGePoint2d& p1, ZcGePoint2d& p2,
                       const ZcGeTol& tol = ZcGeContext::gTol) const;
    // Coincident circles have no discrete crossings: false and none. Two
    // crossings come in a fixed order that callers may rely on: p1 lies to
    // the right of the line from this centre to the other's, p2 to its left
    // (of those inside both arcs, the right one first).
    bool intersectWith(const ZcGeCircArc2d& arc, int& intn, ZcGePoint2d& p1, ZcGePoint2d& p2,
                       const ZcGeTol& tol = ZcGeContext::gTol) const;

    ZcGe::EntityId type() const override { return ZcGe::kCircArc2d; }
    ZcGeEntity2d* copy() const override { return new ZcGeCircArc2d(*this); }
    void getInterval(ZcGeInterval& interval) const override { interval.set(mStartAng, mEndAng); }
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
    bool isClosed(const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGeCurve2d& reverseParam() override;
    ZcGeEntity2d& transformBy(const ZcGeMatrix2d& m) override;
    using ZcGeCurve2d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         ZcGePoint2dArray& points, ZcGeDoubleArray& params) const override;
    void getSplitCurves(double param, ZcGeCurve2d*& piece1, ZcGeCurve2d*& piece2) const override;
    void getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                          ZcGe::OffsetCrvExtType extensionType = ZcGe::kFillet,
                          const ZcGeTol& tol = ZcGeContext::gTol) const override;

private:
    // The unit direction from the centre at angle t, in the arc's sense.
    ZcGeVector2d radial(double t) const;
    // The angle of a direction from the reference vector in the arc's sense, in [0, 2pi).
    double directedAngle(const ZcGeVector2d& v) const;

    ZcGePoint2d mCenter;
    double mRadius = 1.0;
    double mStartAng = 0.0;
    double mEndAng = 6.283185307179586;
    ZcGeVector2d mRefVec = ZcGeVector2d::kXAxis;
    bool mClockWise = false;
};
