#pragma once
// A watcher of cursor events. The compact form receives the event and a
// result; its default passes the event on to the long form, whose
// arguments are the event's parts, and takes back the tooltip text.
#include "zrx/ed/zedinputpoint.h"
#include "zrx/rx/zrxobject.h"

class ZcGeCurve3d;

class ZcEdInputPointMonitor : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcEdInputPointMonitor);
    ~ZcEdInputPointMonitor() override = default;

    virtual Zcad::ErrorStatus monitorInputPoint(const ZcEdInputPoint& input,
                                                ZcEdInputPointMonitorResult& output);
    // The additional tooltip text stays the monitor's own.
    virtual Zcad::ErrorStatus monitorInputPoint(
        bool& appendToTooltipStr, ZCHAR*& additionalTooltipString, ZcGiViewportDraw* drawContext,
        ZcApDocument* document, bool pointComputed, int history, const ZcGePoint3d& lastPoint,
        const ZcGePoint3d& rawPoint, const ZcGePoint3d& grippedPoint,
        const ZcGePoint3d& cartesianSnappedPoint, const ZcGePoint3d& osnappedPoint, int osnapMask,
        const ZcArray<void*>& customOsnapModes, int osnapOverrides,
        const ZcArray<void*>& customOsnapOverrides, const ZcDbObjectIdArray& apertureEntities,
        const ZcArray<ZcDbObjectIdArray>& nestedApertureEntities,
        const ZcArray<ZcGsMarker>& gsSelectionMark, const ZcDbObjectIdArray& keyPointEntities,
        const ZcArray<ZcGsMarker>& keyPointGsSelectionMark,
        const ZcArray<ZcGeCurve3d*>& alignmentPaths, const ZcGePoint3d& computedPoint,
        const ZCHAR* tooltipString);
    virtual bool excludeFromOsnapCalculation(const ZcArray<ZcDbObjectId>&, ZcGsMarker) {
        return false;
    }
};
