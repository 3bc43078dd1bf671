#pragma once
// A filter of cursor events: it may replace the point and the tooltip. The
// compact form's default passes the event on to the long form.
#include "zrx/ed/zedinputpoint.h"
#include "zrx/rx/zrxobject.h"

class ZcGeCurve3d;

class ZcEdInputPointFilter : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcEdInputPointFilter);
    ~ZcEdInputPointFilter() override = default;

    virtual Zcad::ErrorStatus processInputPoint(const ZcEdInputPoint& input,
                                                ZcEdInputPointFilterResult& output);
    // The new tooltip text stays the filter's own.
    virtual Zcad::ErrorStatus processInputPoint(
        bool& changedTooltipStr, ZCHAR*& newTooltipString, bool& retry, ZcGePoint3d& newPoint,
        bool& displayOsnapGlyph, ZcGiViewportDraw* drawContext, ZcApDocument* document,
        bool pointComputed, int history, const ZcGePoint3d& lastPoint, const ZcGePoint3d& rawPoint,
        const ZcGePoint3d& grippedPoint, const ZcGePoint3d& cartesianSnappedPoint,
        const ZcGePoint3d& osnappedPoint, int osnapMask, const ZcArray<void*>& customOsnapModes,
        int osnapOverrides, const ZcArray<void*>& customOsnapOverrides,
        const ZcDbObjectIdArray& apertureEntities,
        const ZcArray<ZcDbObjectIdArray>& nestedApertureEntities,
        const ZcArray<ZcGsMarker>& gsSelectionMark, const ZcDbObjectIdArray& keyPointEntities,
        const ZcArray<ZcGsMarker>& keyPointGsSelectionMark,
        const ZcArray<ZcGeCurve3d*>& alignmentPaths, const ZcGePoint3d& computedPoint,
        const ZCHAR* tooltipString);
    virtual ZcEdInputPointFilter* revokeInputFilter(ZcEdInputPointFilter* redundant) {
        return redundant;
    }
};
