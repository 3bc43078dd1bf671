#pragma once
// The layer of the object under the cursor replaces the host's tooltip and is
// shown in the status line while the user picks objects of a layer. The
// filter never highlights; it registers itself as the current document's
// point filter for its lifetime.
#include "zrx/ap.h"
#include "zrx/ed/zedinputpointfilter.h"

class TqUtInputFilter : public ZcEdInputPointFilter {
public:
    TqUtInputFilter();
    ~TqUtInputFilter() override;
    TqUtInputFilter(const TqUtInputFilter&) = delete;
    TqUtInputFilter& operator=(const TqUtInputFilter&) = delete;

    using ZcEdInputPointFilter::processInputPoint;
    Zcad::ErrorStatus processInputPoint(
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
        const ZCHAR* tooltipString) override;
    ZcEdInputPointFilter* revokeInputFilter(ZcEdInputPointFilter*) override { return this; }

    virtual void getStringForDisplay(const ZcDbObjectId& id, ZCHAR*& text);

    const ZcDbObjectId& highlightedId() const { return m_idHighlighted; }
    const ZCHAR* displayText() const { return m_pszText; }

private:
    ZcApDocument* m_pDoc = nullptr;
    ZcDbObjectId m_idHighlighted;
    int m_bHighlight = 0;
    int m_bStatusLine = 1;
    ZCHAR* m_pszText = nullptr;
};
