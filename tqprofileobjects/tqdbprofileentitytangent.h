#pragma once
// TqDbProfileEntityTangent: a straight grade line of a profile between two
// (station, elevation) points.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"

class TqDbProfileEntityTangent : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityTangent, TqBsAppNameChange);

    TqDbProfileEntityTangent();
    TqDbProfileEntityTangent(const ZcGePoint2d& start, const ZcGePoint2d& end);
    TqDbProfileEntityTangent(const TqDbProfileEntityTangent& other);
    ~TqDbProfileEntityTangent() override;

    ZcRxObject* clone() const override;

    int profileEntityType() const override { return kTangent; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    // 0 for a segment without run.
    double startGrade() const override;
    double endGrade() const override;
    // The trapezoid under the raised segment, or the two triangles on
    // either side of its crossing of 0.
    double areaAt(double a, double b, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

private:
    ZcGePoint2d m_start;
    ZcGePoint2d m_end;
};
