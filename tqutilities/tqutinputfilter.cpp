/*
 * Replaces the tooltip with the layer name of the first entity under the cursor, optionally echoes
 * it on the status line, and keeps that entity highlighted. The constructor registers the filter
 * with the current document's input-point manager, the host then calls processInputPoint as the
 * cursor moves, and the destructor undoes it all. Between calls the filter carries the id of the
 * highlighted entity, so that the highlight can be taken back, and the text buffer it owns.
 */
#include "internal/tqutinputfilter.h"

#include "tqutilities/tqutinputmonitor.h"
#include "zrx/db.h"
#include "zrx/ed.h"

TqUtInputFilter::TqUtInputFilter() {
    // m_pDoc stays set only when registration succeeded, which tells the destructor whether there
    // is a forced pick to turn off.
    m_pDoc = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (m_pDoc) {
        ZcEdInputPointManager* manager = zcedInputPointManager(m_pDoc);
        // Another filter already in place keeps its place: this one joins nothing.
        if (manager && manager->registerPointFilter(this) == Zcad::eOk)
            manager->turnOnForcedPick();
        else
            m_pDoc = nullptr;
    }
}

TqUtInputFilter::~TqUtInputFilter() {
    if (m_bHighlight && !m_idHighlighted.isNull()) {
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, m_idHighlighted, ZcDb::kForRead) == Zcad::eOk) {
            entity->unhighlight(kNullSubent, false);
            entity->close();
        }
    }
    if (m_bStatusLine) tqutSetStatusLineText(L"");
    if (m_pDoc) {
        if (ZcEdInputPointManager* manager = zcedInputPointManager(m_pDoc)) {
            // A different filter that is current by now must not be revoked.
            if (manager->currentPointFilter() == this) manager->revokePointFilter();
            manager->turnOffForcedPick();
        }
    }
    zcutDelBuffer(m_pszText);
}

Zcad::ErrorStatus TqUtInputFilter::processInputPoint(
    bool& changedTooltipStr, ZCHAR*& newTooltipString, bool&, ZcGePoint3d&, bool&,
    ZcGiViewportDraw*, ZcApDocument*, bool pointComputed, int, const ZcGePoint3d&,
    const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&, int,
    const ZcArray<void*>&, int, const ZcArray<void*>&, const ZcDbObjectIdArray& apertureEntities,
    const ZcArray<ZcDbObjectIdArray>&, const ZcArray<ZcGsMarker>&, const ZcDbObjectIdArray&,
    const ZcArray<ZcGsMarker>&, const ZcArray<ZcGeCurve3d*>&, const ZcGePoint3d&, const ZCHAR*) {
    // The host's status value 2: the filter leaves the point as it is.
    const auto kLeftAsIs = static_cast<Zcad::ErrorStatus>(2);
    // Stays null when no point was computed or the aperture is empty; the code below then only
    // clears the old highlight.
    ZcDbObjectId candidate;
    if (pointComputed) {
        if (apertureEntities.length() > 0) {
            candidate = apertureEntities[0];
            getStringForDisplay(candidate, m_pszText);
            // The host is handed the filter's own buffer, so it has to outlive this call.
            newTooltipString = m_pszText;
            changedTooltipStr = true;
            if (m_bStatusLine) tqutSetStatusLineText(m_pszText);
        } else if (m_bStatusLine) {
            tqutSetStatusLineText(L"");
        }
    }
    if (!m_bHighlight || candidate == m_idHighlighted) return kLeftAsIs;
    ZcDbEntity* entity = nullptr;
    if (!m_idHighlighted.isNull()) {
        if (zcdbOpenObject(entity, m_idHighlighted, ZcDb::kForRead) == Zcad::eOk) {
            entity->unhighlight(kNullSubent, false);
            entity->close();
        }
        m_idHighlighted = ZcDbObjectId::kNull;
    }
    if (candidate.isNull() || zcdbOpenObject(entity, candidate, ZcDb::kForRead) != Zcad::eOk)
        return kLeftAsIs;
    entity->highlight(kNullSubent, false);
    entity->close();
    // Recorded only after a successful open, so the id never names an entity that was not
    // highlighted here.
    m_idHighlighted = candidate;
    return kLeftAsIs;
}

void TqUtInputFilter::getStringForDisplay(const ZcDbObjectId& id, ZCHAR*& text) {
    tqutLayerNameForDisplay(id, text);
}
