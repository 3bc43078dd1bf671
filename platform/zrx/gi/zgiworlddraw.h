#pragma once
// The context an entity's `subWorldDraw` draws into.
#include "zrx/gi/zgicommondraw.h"
#include "zrx/gi/zgiworldgeometry.h"

class ZcGiWorldDraw : public ZcGiCommonDraw {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiWorldDraw);

    virtual ZcGiWorldGeometry& geometry() const = 0;
};
