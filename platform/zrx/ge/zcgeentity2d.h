#pragma once
// The root of the host's 2D geometric entities: a kind, a copy and the rigid
// and affine motions, all through transformBy.
#include "zrx/ge/zcge.h"
#include "zrx/ge/zcgematrix2d.h"

class ZcGeLinearEnt2d;

class ZcGeEntity2d {
public:
    virtual ~ZcGeEntity2d() = default;

    virtual ZcGe::EntityId type() const = 0;
    virtual bool isKindOf(ZcGe::EntityId id) const { return id == ZcGe::kEntity2d || id == type(); }
    virtual ZcGeEntity2d* copy() const = 0;
    virtual bool isOn(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const = 0;

    virtual ZcGeEntity2d& transformBy(const ZcGeMatrix2d& m) = 0;
    ZcGeEntity2d& translateBy(const ZcGeVector2d& v) {
        return transformBy(ZcGeMatrix2d::translation(v));
    }
    ZcGeEntity2d& rotateBy(double angle, const ZcGePoint2d& wrtPoint = ZcGePoint2d::kOrigin) {
        return transformBy(ZcGeMatrix2d::rotation(angle, wrtPoint));
    }
    ZcGeEntity2d& scaleBy(double factor, const ZcGePoint2d& wrtPoint = ZcGePoint2d::kOrigin) {
        return transformBy(ZcGeMatrix2d::scaling(factor, wrtPoint));
    }
    // Reflects in the unbounded line of a linear entity.
    ZcGeEntity2d& mirror(const ZcGeLinearEnt2d& line);

protected:
    ZcGeEntity2d() = default;
    ZcGeEntity2d(const ZcGeEntity2d&) = default;
    ZcGeEntity2d& operator=(const ZcGeEntity2d&) = default;
};
