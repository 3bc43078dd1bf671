/*
 * Declares a profile entity whose whole shape is one parabola value, edited by moving an end or by
 * replacing the parabola outright.
 */
#pragma once
// TqDbProfileEntityCurveParabolic: a symmetric parabolic vertical curve of a
// profile.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqgeparabola.h"

class TqDbProfileEntityCurveParabolic : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveParabolic, TqBsAppNameChange);

    TqDbProfileEntityCurveParabolic();
    explicit TqDbProfileEntityCurveParabolic(const TqGeParabola& parabola);
    TqDbProfileEntityCurveParabolic(const TqDbProfileEntityCurveParabolic& other);
    ~TqDbProfileEntityCurveParabolic() override;

    ZcRxObject* clone() const override;

    // Returns a copy; changes to it reach the entity only through setParabola.
    TqGeParabola parabola() const;
    void setParabola(const TqGeParabola& parabola);

    int profileEntityType() const override { return kCurveParabolic; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    // Refits the curve through the new end, the middle and the other end.
    void setStartStationElevation(const ZcGePoint2d& point) override;
    // The other end is kept exactly, but the grades at both ends can change, since the whole curve
    // is refitted.
    void setEndStationElevation(const ZcGePoint2d& point) override;
    double startGrade() const override;
    double endGrade() const override;
    double areaAt(double a, double b, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

private:
    // The only state this class adds to its base; the copy constructor, and through it clone,
    // carries it over.
    TqGeParabola m_parabola;
};
