/*
 * Derived kinds supply the type, the copy, the on-test and transformBy; the named motions are not
 * virtual and only build a matrix for it. Overriding transformBy is thus enough to give a kind
 * every motion.
 */
#pragma once
// The root of the host's 3D geometric entities: a kind, a copy and the rigid
// and affine motions, all through transformBy.
#include "zrx/ge/zcge.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"

class ZcGePlane;

class ZcGeEntity3d {
public:
    virtual ~ZcGeEntity3d() = default;

    virtual ZcGe::EntityId type() const = 0;
    // Knows only the root and the exact kind, so a kind with an intermediate base must override
    // this to answer true for that base.
    virtual bool isKindOf(ZcGe::EntityId id) const { return id == ZcGe::kEntity3d || id == type(); }
    virtual ZcGeEntity3d* copy() const = 0;
    virtual bool isOn(const ZcGePoint3d& point, const ZcGeTol& tol = ZcGeContext::gTol) const = 0;

    virtual ZcGeEntity3d& transformBy(const ZcGeMatrix3d& m) = 0;
    ZcGeEntity3d& translateBy(const ZcGeVector3d& v) {
        return transformBy(ZcGeMatrix3d::translation(v));
    }
    ZcGeEntity3d& rotateBy(double angle, const ZcGeVector3d& axis,
                           const ZcGePoint3d& wrtPoint = ZcGePoint3d::kOrigin) {
        return transformBy(ZcGeMatrix3d::rotation(angle, axis, wrtPoint));
    }
    ZcGeEntity3d& scaleBy(double factor, const ZcGePoint3d& wrtPoint = ZcGePoint3d::kOrigin) {
        return transformBy(ZcGeMatrix3d::scaling(factor, wrtPoint));
    }
    ZcGeEntity3d& mirror(const ZcGePlane& plane) {
        return transformBy(ZcGeMatrix3d::mirroring(plane));
    }

protected:
    // Protected copying keeps code outside the hierarchy from slicing an entity through a base
    // reference.
    ZcGeEntity3d() = default;
    ZcGeEntity3d(const ZcGeEntity3d&) = default;
    ZcGeEntity3d& operator=(const ZcGeEntity3d&) = default;
};
