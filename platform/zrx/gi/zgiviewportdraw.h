/*
 * Joins the common drawing context with the viewport's description and a geometry that also takes
 * eye and display coordinates, so an entity can fit its drawing to one view.
 */
#pragma once
// The context an entity's `subViewportDraw` draws into: one viewport.
#include "zrx/gi/zgicommondraw.h"
#include "zrx/gi/zgiviewport.h"
#include "zrx/gi/zgiviewportgeometry.h"

class ZcGiViewportDraw : public ZcGiCommonDraw {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiViewportDraw);

    virtual ZcGiViewport& viewport() const = 0;
    virtual ZcGiViewportGeometry& geometry() const = 0;
    virtual std::uint32_t sequenceNumber() const = 0;
    virtual bool isValidId(const std::uintptr_t zcgiId) const = 0;
    virtual ZcDbObjectId viewportObjectId() const = 0;
};
