#pragma once
// A half-line from its base point (parameter 0) along its vector.
#include "zrx/ge/zcgelinearent3d.h"

class ZcGeRay3d : public ZcGeLinearEnt3d {
public:
    ZcGeRay3d() = default;
    ZcGeRay3d(const ZcGePoint3d& point, const ZcGeVector3d& vector)
        : ZcGeLinearEnt3d(point, vector) {}
    ZcGeRay3d(const ZcGePoint3d& point1, const ZcGePoint3d& point2)
        : ZcGeLinearEnt3d(point1, point2 - point1) {}

    ZcGeRay3d& set(const ZcGePoint3d& point, const ZcGeVector3d& vector);
    ZcGeRay3d& set(const ZcGePoint3d& point1, const ZcGePoint3d& point2) {
        return set(point1, point2 - point1);
    }

    ZcGe::EntityId type() const override { return ZcGe::kRay3d; }
    ZcGeEntity3d* copy() const override { return new ZcGeRay3d(*this); }
    void getInterval(ZcGeInterval& interval) const override { interval.set(true, 0.0); }
    using ZcGeCurve3d::getInterval;
    // A ray cannot reverse in place (its base would go to infinity); it turns about its base point.
    ZcGeCurve3d& reverseParam() override;
};
