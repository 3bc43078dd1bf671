#pragma once
// TqDbProfileEntityCurveAsymmetric: an asymmetric vertical curve of a
// profile, two parabolic parts of their own projected lengths that meet with
// a common grade.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqgeparabola.h"

class TqDbProfileEntityCurveAsymmetric : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveAsymmetric, TqBsAppNameChange);

    TqDbProfileEntityCurveAsymmetric();
    TqDbProfileEntityCurveAsymmetric(const TqDbProfileEntityCurveAsymmetric& other);
    ~TqDbProfileEntityCurveAsymmetric() override;

    ZcRxObject* clone() const override;

    // The first part and the end of the second, which leaves the first with
    // its end grade; 0 when the end is not beyond the first part.
    int set(const TqGeParabola& first, const ZcGePoint2d& end);
    TqGeParabola parabola() const;
    TqGeParabola parabola2() const;
    double lengthProj1() const;
    double lengthProj2() const;

    int profileEntityType() const override { return kCurveAsymmetric; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    double startGrade() const override;
    double endGrade() const override;
    double areaAt(double a, double b, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

private:
    TqGeParabola m_first;
    TqGeParabola m_second;
};
