/*
 * Turns the shared spatial base-point-and-vector entity into a line without ends, leaving the
 * geometry to the base class.
 */
#pragma once
// An unbounded line; the parameter runs along the vector it was given.
#include "zrx/ge/zcgelinearent3d.h"

class ZcGeLine3d : public ZcGeLinearEnt3d {
public:
    static const ZcGeLine3d kXAxis;
    static const ZcGeLine3d kYAxis;
    static const ZcGeLine3d kZAxis;

    ZcGeLine3d() = default;
    ZcGeLine3d(const ZcGePoint3d& point, const ZcGeVector3d& vector)
        : ZcGeLinearEnt3d(point, vector) {}
    // The difference of the points is kept at full length, so point1 is at parameter 0 and point2
    // at parameter 1.
    ZcGeLine3d(const ZcGePoint3d& point1, const ZcGePoint3d& point2)
        : ZcGeLinearEnt3d(point1, point2 - point1) {}

    ZcGeLine3d& set(const ZcGePoint3d& point, const ZcGeVector3d& vector);
    ZcGeLine3d& set(const ZcGePoint3d& point1, const ZcGePoint3d& point2) {
        return set(point1, point2 - point1);
    }

    ZcGe::EntityId type() const override { return ZcGe::kLine3d; }
    // Allocates with new; the receiver has to delete the copy.
    ZcGeEntity3d* copy() const override { return new ZcGeLine3d(*this); }
    void getInterval(ZcGeInterval& interval) const override { interval.set(); }
    using ZcGeCurve3d::getInterval;
    ZcGeCurve3d& reverseParam() override;
};
