#pragma once
// The geometry of a viewport drawing context: the world primitives and
// primitives given in eye and display coordinates.
#include "zrx/gi/zgigeometry.h"

class ZcGiViewportGeometry : public ZcGiGeometry {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiViewportGeometry);

    virtual bool polylineEye(std::uint32_t nbPoints, const ZcGePoint3d* points) const = 0;
    virtual bool polygonEye(std::uint32_t nbPoints, const ZcGePoint3d* points) const = 0;
    virtual bool polylineDc(std::uint32_t nbPoints, const ZcGePoint3d* points) const = 0;
    virtual bool polygonDc(std::uint32_t nbPoints, const ZcGePoint3d* points) const = 0;
};
