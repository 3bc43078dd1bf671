#pragma once
// A spline element of the element polyline: the points it is fitted
// through, the fit tangents at its ends and whether each end direction is
// locked at an angle to its neighbour's direction.
#include "tqobjects/tqrspolyentity.h"
#include "zrx/ge/zcgearrays.h"

class ZcDbSpline;

class TqRsPolyEntitySpline : public TqRsPolyEntity {
public:
    TqRsPolyEntitySpline();
    explicit TqRsPolyEntitySpline(ZcDbObject* owner);
    TqRsPolyEntitySpline(const TqRsPolyEntitySpline& other);
    TqRsPolyEntitySpline& operator=(const TqRsPolyEntitySpline& other);
    using TqRsPolyEntity::operator=;
    ~TqRsPolyEntitySpline() override;

    ZcGePoint3d startPoint() const override;
    double startEasting() const override;
    double startNorthing() const override;
    bool setStartPoint(const ZcGePoint3d& point) override;
    ZcGePoint3d endPoint() const override;
    double endEasting() const override;
    double endNorthing() const override;
    bool setEndPoint(const ZcGePoint3d& point) override;
    ZcGePoint3d passThroughPoint1() const override;
    bool setPassThroughPoint1(const ZcGePoint3d& point) override;
    ZcGePoint3d passThroughPoint2() const override;
    bool setPassThroughPoint2(const ZcGePoint3d& point) override;
    ZcGePoint3d passThroughPoint3() const override;
    bool setPassThroughPoint3(const ZcGePoint3d& point) override;
    double length() const override;
    int type() const override { return kSpline; }
    ZcGePoint3d midPoint() const override;
    bool getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;

    ZcGePoint3dArray pointsOfSpline() const;
    void setPointsOfSpline(const ZcGePoint3dArray& points);
    ZcGePoint3d getPointAt(int index) const;
    bool setPointAt(int index, const ZcGePoint3d& point);
    int indexByPoint(const ZcGePoint3d& point) const;
    int numPoints() const;
    void appendPoint(const ZcGePoint3d& point);

    ZcGeVector3d vecDirAtStart() const;
    void setVecDirAtStart(const ZcGeVector3d& direction);
    ZcGeVector3d vecDirAtEnd() const;
    void setVecDirAtEnd(const ZcGeVector3d& direction);
    int order() const;
    void setOrder(int order);
    bool isBlockedStartVecDir() const;
    void setIsBlockedStartVecDir(bool locked);
    bool isBlockedEndVecDir() const;
    void setIsBlockedEndVecDir(bool locked);
    double angleAtStart() const;
    bool setAngleAtStart(double angle);
    double angleAtEnd() const;
    bool setAngleAtEnd(double angle);

    // A host spline through the fit points with the end directions, fit
    // tolerance 0; an order the host cannot take gives a cubic.
    void fillHostSpline(ZcDbSpline& spline) const;

private:
    ZcGePoint3dArray m_points;
    ZcGeVector3d m_startDir;
    ZcGeVector3d m_endDir;
    int m_order = 0;
    bool m_startLocked = false;
    bool m_endLocked = false;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
