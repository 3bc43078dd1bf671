/*
 * Turns the shared base-point-and-vector entity into a line without ends. It reports an open
 * interval, and evaluation, projection and intersection come from the base class.
 */
#pragma once
// An unbounded line; the parameter runs along the vector it was given.
#include "zrx/ge/zcgelinearent2d.h"

class ZcGeLine2d : public ZcGeLinearEnt2d {
public:
    static const ZcGeLine2d kXAxis;
    static const ZcGeLine2d kYAxis;

    ZcGeLine2d() = default;
    ZcGeLine2d(const ZcGePoint2d& point, const ZcGeVector2d& vector)
        : ZcGeLinearEnt2d(point, vector) {}
    // The second point lies at parameter 1, since the vector is not normalised: from (0, 0) to (3,
    // 4), one parameter step covers 5 units.
    ZcGeLine2d(const ZcGePoint2d& point1, const ZcGePoint2d& point2)
        : ZcGeLinearEnt2d(point1, point2 - point1) {}

    ZcGeLine2d& set(const ZcGePoint2d& point, const ZcGeVector2d& vector);
    ZcGeLine2d& set(const ZcGePoint2d& point1, const ZcGePoint2d& point2) {
        return set(point1, point2 - point1);
    }

    ZcGe::EntityId type() const override { return ZcGe::kLine2d; }
    // Hands back a new heap object that the receiver has to delete.
    ZcGeEntity2d* copy() const override { return new ZcGeLine2d(*this); }
    void getInterval(ZcGeInterval& interval) const override { interval.set(); }
    using ZcGeCurve2d::getInterval;
    ZcGeCurve2d& reverseParam() override;
    void getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                          ZcGe::OffsetCrvExtType extensionType = ZcGe::kFillet,
                          const ZcGeTol& tol = ZcGeContext::gTol) const override;
};
