#pragma once
// Watches the cursor while the user picks: the layer of the object under the
// cursor is appended to the host's tooltip, the object can be highlighted,
// and the status-line text is emptied over empty space. The monitor joins the
// current document's input-point manager for its lifetime.
#include "zrx/ap.h"
#include "zrx/ed/zedinputpointmonitor.h"

class TqUtInputMonitor : public ZcEdInputPointMonitor {
public:
    explicit TqUtInputMonitor(int bHighlight = 1, int bStatusLine = 1);
    ~TqUtInputMonitor() override;
    // A copy would leave the manager twice and free the text twice.
    TqUtInputMonitor(const TqUtInputMonitor&) = delete;
    TqUtInputMonitor& operator=(const TqUtInputMonitor&) = delete;

    using ZcEdInputPointMonitor::monitorInputPoint;
    Zcad::ErrorStatus monitorInputPoint(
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
        const ZCHAR* tooltipString) override;

    // Extra cursor graphics of a derived monitor; none here.
    virtual void getDrawGeometry(const ZcGePoint3d& computedPoint, ZcGiViewportDraw* drawContext);
    // Puts the object's layer name into the text (reallocated through the
    // host's string utilities); an object that does not open leaves it.
    virtual void getStringForDisplay(const ZcDbObjectId& id, ZCHAR*& text);

    const ZcDbObjectId& highlightedId() const { return m_idHighlighted; }
    const ZCHAR* displayText() const { return m_pszText; }

protected:
    int m_bHighlight = 1;
    int m_bStatusLine = 1;
    ZCHAR* m_pszText = nullptr;
    ZcApDocument* m_pDoc = nullptr;
    ZcDbObjectId m_idHighlighted;
};

// Writes a text into the status line's user text ("MODEMACRO").
void tqutSetStatusLineText(const ZCHAR* text);
// Takes the layer name of an object into a host-allocated text; false (text
// unchanged) when the object does not open.
bool tqutLayerNameForDisplay(const ZcDbObjectId& id, ZCHAR*& text);
