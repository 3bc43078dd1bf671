#pragma once
// The geometry of a world drawing context.
#include "zrx/gi/zgigeometry.h"

class ZcGiWorldGeometry : public ZcGiGeometry {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiWorldGeometry);

    virtual void setExtents(ZcGePoint3d* newExtents) const = 0;
    virtual void startAttributesSegment() {}
};
