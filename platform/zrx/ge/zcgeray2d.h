#pragma once
// A half-line from its base point (parameter 0) along its vector.
#include "zrx/ge/zcgelinearent2d.h"

class ZcGeRay2d : public ZcGeLinearEnt2d {
public:
    ZcGeRay2d() = default;
    ZcGeRay2d(const ZcGePoint2d& point, const ZcGeVector2d& vector)
        : ZcGeLinearEnt2d(point, vector) {}
    ZcGeRay2d(const ZcGePoint2d& point1, const ZcGePoint2d& point2)
        : ZcGeLinearEnt2d(point1, point2 - point1) {}

    ZcGeRay2d& set(const ZcGePoint2d& point, const ZcGeVector2d& vector);
    ZcGeRay2d& set(const ZcGePoint2d& point1, const ZcGePoint2d& point2) {
        return set(point1, point2 - point1);
    }

    ZcGe::EntityId type() const override { return ZcGe::kRay2d; }
    ZcGeEntity2d* copy() const override { return new ZcGeRay2d(*this); }
    void getInterval(ZcGeInterval& interval) const override { interval.set(true, 0.0); }
    using ZcGeCurve2d::getInterval;
    // A ray cannot reverse in place (its base would go to infinity); it turns about its base point.
    ZcGeCurve2d& reverseParam() override;
    void getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                          ZcGe::OffsetCrvExtType extensionType = ZcGe::kFillet,
                          const ZcGeTol& tol = ZcGeContext::gTol) const override;
};
