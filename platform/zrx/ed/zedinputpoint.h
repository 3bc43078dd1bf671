/*
 * Carries one cursor event to monitors and filters, and their answers back. The sender fills the
 * event's public fields, and receivers read it through a const reference, mostly by the accessors.
 * Answers go into a separate result object, where a text and the flag that makes it count are set
 * independently.
 */
#pragma once
// One cursor event as input-point monitors and filters receive it: the
// points the editor computed and the entities under the cursor's aperture.
#include <string>

#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbsubentid.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcApDocument;
class ZcGiViewportDraw;

class ZcEdInputPoint {
public:
    ZcApDocument* document() const { return m_document; }
    bool pointComputed() const { return m_pointComputed; }
    int history() const { return m_history; }
    const ZcGePoint3d& lastPoint() const { return m_lastPoint; }
    const ZcGePoint3d& rawPoint() const { return m_rawPoint; }
    const ZcGePoint3d& grippedPoint() const { return m_grippedPoint; }
    const ZcGePoint3d& cartesianSnappedPoint() const { return m_cartesianSnappedPoint; }
    const ZcGePoint3d& osnappedPoint() const { return m_osnappedPoint; }
    const ZcGePoint3d& computedPoint() const { return m_computedPoint; }
    int osnapMask() const { return m_osnapMask; }
    // The entities under the aperture, topmost (last drawn) first.
    const ZcDbObjectIdArray& pickedEntities() const { return m_pickedEntities; }
    const ZcArray<ZcGsMarker>& gsSelectionMark() const { return m_gsSelectionMark; }
    const ZcDbObjectIdArray& keyPointEntities() const { return m_keyPointEntities; }
    const ZCHAR* tooltipString() const { return m_tooltip; }
    ZcGiViewportDraw* drawContext() const { return m_drawContext; }

    // The fields are public because the sender fills them directly, and because the manager
    // overwrites the computed point between the filter's turn and the monitors'.
    ZcApDocument* m_document = nullptr;
    bool m_pointComputed = true;
    int m_history = 0;
    ZcGePoint3d m_lastPoint, m_rawPoint, m_grippedPoint, m_cartesianSnappedPoint, m_osnappedPoint,
        m_computedPoint;
    int m_osnapMask = 0;
    ZcDbObjectIdArray m_pickedEntities;
    // Has no accessor; the default compact forms of monitor and filter read the field itself to
    // hand it to their long forms.
    ZcArray<ZcDbObjectIdArray> m_nestedPickedEntities;
    // Runs parallel to the picked entities: zcedNotifyCursor appends one mark for each entity, so
    // equal indexes belong together.
    ZcArray<ZcGsMarker> m_gsSelectionMark;
    ZcDbObjectIdArray m_keyPointEntities;
    ZcArray<ZcGsMarker> m_keyPointGsSelectionMark;
    // Borrowed text that the event neither copies nor frees; it must outlive the delivery.
    const ZCHAR* m_tooltip = nullptr;
    ZcGiViewportDraw* m_drawContext = nullptr;
};

// What a monitor answers: text appended to the host's tooltip.
class ZcEdInputPointMonitorResult {
public:
    bool appendToTooltipStr() const { return m_append; }
    // Setting a text does not raise this flag. The manager ignores the text while the flag is
    // false.
    void setAppendToTooltipStr(bool append) { m_append = append; }
    const ZCHAR* additionalTooltipString() const { return m_text.c_str(); }
    // Copies the text, so the caller may reuse its buffer afterwards; null is stored as an empty
    // text.
    void setAdditionalTooltipString(const ZCHAR* text) { m_text = text ? text : L""; }

private:
    bool m_append = false;
    std::wstring m_text;
};

// What a filter answers: a replaced point, tooltip or a retry.
class ZcEdInputPointFilterResult {
public:
    const ZcGePoint3d& newPoint() const { return m_point; }
    // The manager takes this point over after the filter has run, with no flag to say that it
    // changed. A filter that overrides the compact form and wants to keep the point must therefore
    // set it to the event's computed point.
    void setNewPoint(const ZcGePoint3d& p) { m_point = p; }
    bool displayOsnapGlyph() const { return m_glyph; }
    void setDisplayOsnapGlyph(bool on) { m_glyph = on; }
    bool changedTooltipStr() const { return m_changedTooltip; }
    // Must be set along with the new text, or the manager leaves the tooltip empty for the
    // monitors to add to.
    void setChangedTooltipStr(bool on) { m_changedTooltip = on; }
    const ZCHAR* newTooltipString() const { return m_tooltip.c_str(); }
    void setNewTooltipString(const ZCHAR* text) { m_tooltip = text ? text : L""; }
    bool retry() const { return m_retry; }
    void setRetry(bool on) { m_retry = on; }

private:
    ZcGePoint3d m_point;
    bool m_glyph = false, m_changedTooltip = false, m_retry = false;
    std::wstring m_tooltip;
};
