#pragma once
// TqDbProfileEntityCurveCircular: a circular vertical curve of a profile, an
// arc in (station, elevation).
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"

class TqDbProfileEntityCurveCircular : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveCircular, TqBsAppNameChange);

    TqDbProfileEntityCurveCircular();
    explicit TqDbProfileEntityCurveCircular(const ZcGeCircArc2d& arc);
    TqDbProfileEntityCurveCircular(const TqDbProfileEntityCurveCircular& other);
    ~TqDbProfileEntityCurveCircular() override;

    ZcRxObject* clone() const override;

    ZcGeCircArc2d curve() const;
    // The arc through three points; false (the arc unchanged) when they
    // make none.
    bool set(const ZcGePoint2d& p1, const ZcGePoint2d& p2, const ZcGePoint2d& p3);
    // The grade of the arc's tangent at the station; false off the arc or
    // where the tangent is vertical.
    bool gradeByStation(double station, double& grade) const;
    // The arc's point at the station: eOk, else eInvalidInput.
    Zcad::ErrorStatus pointByStation(double station, ZcGePoint2d& point) const;

    int profileEntityType() const override { return kCurveCircular; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    // Moving an end keeps the arc's other end and its middle.
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    double startGrade() const override;
    double endGrade() const override;
    double areaAt(double a, double b, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

private:
    ZcGeCircArc2d m_arc;
};
