/*
 * Lets drawing that depends on the view ask how it is seen: from where, through which transforms
 * and at what pixel density. An implementer has to answer each query except the object id, and
 * most results come back through reference parameters.
 */
#pragma once
// The viewport a viewport drawing context draws for: its view and the
// transforms between model, eye and display coordinates.
#include <cstdint>

#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zrxobject.h"

class ZcGiViewport : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiViewport);

    // The transforms come in inverse pairs; an implementer must keep both directions in step.
    virtual void getModelToEyeTransform(ZcGeMatrix3d& xform) const = 0;
    virtual void getEyeToModelTransform(ZcGeMatrix3d& xform) const = 0;
    virtual void getWorldToEyeTransform(ZcGeMatrix3d& xform) const = 0;
    virtual void getEyeToWorldTransform(ZcGeMatrix3d& xform) const = 0;
    virtual bool isPerspective() const = 0;
    virtual void getNumPixelsInUnitSquare(const ZcGePoint3d& point, ZcGePoint2d& pixelArea,
                                          bool includePerspective = true) const = 0;
    virtual void getCameraLocation(ZcGePoint3d& location) const = 0;
    virtual void getCameraTarget(ZcGePoint3d& target) const = 0;
    virtual void getCameraUpVector(ZcGeVector3d& upVector) const = 0;
    virtual std::uint32_t viewportId() const = 0;
    virtual std::int16_t zcadWindowId() const = 0;
    // Device y counts from the top in the view's viewport, so its lower left corner has the larger
    // y.
    virtual void getViewportDcCorners(ZcGePoint2d& lowerLeft, ZcGePoint2d& upperRight) const = 0;
    // Null stands for a viewport without a database object.
    virtual ZcDbObjectId viewportObjectId() const { return ZcDbObjectId::kNull; }
};
