/*
 * Declares a bounded circular arc in space that serves as a ZcGeCurve3d, with its angle as the
 * curve parameter. The setters fix a centre, a frame of two perpendicular unit vectors, a radius
 * and an angle range, and the queries are computed from these fields on demand. Work in the arc's
 * own plane goes through getPlane() and toPlane(), the latter handing over to the 2D arc class.
 */
#pragma once
// A circular arc in space: centre, unit normal, unit reference vector in the
// arc's plane, radius, and angles measured counter-clockwise about the normal
// from the reference vector, startAng <= endAng. The parameter is the angle.
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecurve3d.h"
#include "zrx/ge/zcgeplane.h"

class ZcGeLinearEnt3d;
class ZcGeLine3d;

class ZcGeCircArc3d : public ZcGeCurve3d {
public:
    // The field initialisers apply: radius 1 and a full turn about Z, starting from X.
    ZcGeCircArc3d() = default;
    ZcGeCircArc3d(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius);
    ZcGeCircArc3d(const ZcGePoint3d& center, const ZcGeVector3d& normal, const ZcGeVector3d& refVec,
                  double radius, double startAngle = 0.0, double endAngle = 6.283185307179586);
    // Gives no sign of failure: points that define no arc leave the default one in place.
    ZcGeCircArc3d(const ZcGePoint3d& startPoint, const ZcGePoint3d& point,
                  const ZcGePoint3d& endPoint);

    ZcGeCircArc3d& set(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius);
    // A negative radius is stored as its absolute value, and refVec need not be perpendicular to
    // the normal, since setAxes() projects it.
    ZcGeCircArc3d& set(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                       const ZcGeVector3d& refVec, double radius, double startAngle,
                       double endAngle);
    // Collinear or coincident points leave the arc unchanged; ok says so.
    ZcGeCircArc3d& set(const ZcGePoint3d& startPoint, const ZcGePoint3d& point,
                       const ZcGePoint3d& endPoint);
    // On success the angles start at 0 and the reference vector points at startPoint, whatever the
    // arc held before.
    ZcGeCircArc3d& set(const ZcGePoint3d& startPoint, const ZcGePoint3d& point,
                       const ZcGePoint3d& endPoint, bool& ok);

    ZcGePoint3d center() const { return mCenter; }
    ZcGeVector3d normal() const { return mNormal; }
    ZcGeVector3d refVec() const { return mRefVec; }
    double radius() const { return mRadius; }
    double startAng() const { return mStartAng; }
    double endAng() const { return mEndAng; }
    ZcGePoint3d startPoint() const { return evalPoint(mStartAng); }
    ZcGePoint3d endPoint() const { return evalPoint(mEndAng); }
    // The plane's axes are the arc's own frame, so the point at angle t has plane coordinates
    // radius * (cos t, sin t), and the plane's normal agrees with mNormal.
    ZcGePlane getPlane() const {
        return ZcGePlane(mCenter, mRefVec, mNormal.crossProduct(mRefVec));
    }
    void getPlane(ZcGePlane& plane) const { plane = getPlane(); }

    // Moves the arc without touching its axes, radius or angles.
    ZcGeCircArc3d& setCenter(const ZcGePoint3d& center);
    // A zero normal changes nothing, not even the reference vector.
    ZcGeCircArc3d& setAxes(const ZcGeVector3d& normal, const ZcGeVector3d& refVec);
    ZcGeCircArc3d& setRadius(double radius);
    ZcGeCircArc3d& setAngles(double startAngle, double endAngle);
    ZcGeCircArc3d& setToComplement();

    bool isInside(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const;
    // Returns false and leaves line alone when the point is not on the arc within tol.
    bool tangent(const ZcGePoint3d& point, ZcGeLine3d& line,
                 const ZcGeTol& tol = ZcGeContext::gTol) const;
    // The return value is true when intn is at least 1; check intn before reading p1 or p2.
    bool intersectWith(const ZcGeLinearEnt3d& line, int& intn, ZcGePoint3d& p1, ZcGePoint3d& p2,
                       const ZcGeTol& tol = ZcGeContext::gTol) const;
    // Coincident circles have no discrete crossings: false and none.
    bool intersectWith(const ZcGeCircArc3d& arc, int& intn, ZcGePoint3d& p1, ZcGePoint3d& p2,
                       const ZcGeTol& tol = ZcGeContext::gTol) const;

    // The same arc in its own plane's coordinates (centre at the plane
    // origin's 2D coordinates, reference vector along the plane's X axis).
    ZcGeCircArc2d toPlane(const ZcGePlane& plane) const;

    ZcGe::EntityId type() const override { return ZcGe::kCircArc3d; }
    // The copy is allocated with new, and the caller has to delete it.
    ZcGeEntity3d* copy() const override { return new ZcGeCircArc3d(*this); }
    void getInterval(ZcGeInterval& interval) const override { interval.set(mStartAng, mEndAng); }
    using ZcGeCurve3d::getInterval;
    ZcGePoint3d evalPoint(double param) const override;
    // Clears derivatives first; entry k - 1 then holds the k-th derivative.
    ZcGePoint3d evalPoint(double param, int numDeriv,
                          ZcGeVector3dArray& derivatives) const override;
    // A point on the axis through the centre has no angle and yields the start angle.
    double paramOf(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGePoint3d closestPointTo(const ZcGePoint3d& point,
                               const ZcGeTol& tol = ZcGeContext::gTol) const override;
    using ZcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  double tol = ZcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = ZcGeContext::gTol.equalPoint()) const override;
    bool isClosed(const ZcGeTol& tol = ZcGeContext::gTol) const override;
    bool isPlanar(ZcGePlane& plane, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    // Travels the same points the other way by flipping the normal; the reference vector stays.
    ZcGeCurve3d& reverseParam() override;
    ZcGeEntity3d& transformBy(const ZcGeMatrix3d& m) override;
    using ZcGeCurve3d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         ZcGePoint3dArray& points, ZcGeDoubleArray& params) const override;

private:
    ZcGeVector3d radial(double t) const;
    double angleOf(const ZcGeVector3d& v) const;

    ZcGePoint3d mCenter;
    // Unit length and perpendicular to mRefVec; radial() and angleOf() give wrong results if
    // either condition is lost, so change the two together.
    ZcGeVector3d mNormal = ZcGeVector3d::kZAxis;
    // Direction of angle 0, from the centre.
    ZcGeVector3d mRefVec = ZcGeVector3d::kXAxis;
    double mRadius = 1.0;
    double mStartAng = 0.0;
    // The default is 2pi, a full circle. The end may exceed 2pi when the sweep passes angle 0, so
    // compare angles relative to mStartAng.
    double mEndAng = 6.283185307179586;
};
