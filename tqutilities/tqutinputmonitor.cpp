/*
 * Appends the layer name of the first entity under the cursor to the host's tooltip and moves a
 * highlight along with the cursor. The monitor joins the current document's input-point manager on
 * construction and leaves it on destruction; in between, the host calls monitorInputPoint, which
 * passes through the two virtual hooks for drawing and for the text. The free functions for the
 * status line and the layer name hold no state and also serve the input filter.
 */
#include "tqutilities/tqutinputmonitor.h"

#include "zrx/db.h"
#include "zrx/ed.h"

void tqutSetStatusLineText(const ZCHAR* text) {
    resbuf rb{};
    if (zcedGetVar(L"MODEMACRO", &rb) != RTNORM || rb.restype != RTSTR) {
        // Without a string result the value union may hold something that is no string pointer. It
        // is cleared to a null string, so that zcutUpdString allocates a new buffer instead of
        // releasing a bad one.
        rb = resbuf{};
        rb.restype = RTSTR;
        rb.resval.rstring = nullptr;
    }
    zcutUpdString(text ? text : L"", rb.resval.rstring);
    zcedSetVar(L"MODEMACRO", &rb);
    // The string in rb belongs to this function, whether it came from zcedGetVar or from
    // zcutUpdString.
    zcutDelBuffer(rb.resval.rstring);
}

bool tqutLayerNameForDisplay(const ZcDbObjectId& id, ZCHAR*& text) {
    ZcDbEntity* entity = nullptr;
    if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) return false;
    // The name is copied while the entity is still open, because it may not be used after close().
    zcutUpdString(entity->layer(), text);
    entity->close();
    return true;
}

namespace {

// Unhighlights the object when it opens.
void unhighlight(const ZcDbObjectId& id) {
    ZcDbEntity* entity = nullptr;
    if (id.isNull() || zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) return;
    entity->unhighlight(kNullSubent, false);
    entity->close();
}

}  // namespace

TqUtInputMonitor::TqUtInputMonitor(int bHighlight, int bStatusLine)
    : m_bHighlight(bHighlight), m_bStatusLine(bStatusLine) {
    m_pDoc = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (m_pDoc) {
        if (ZcEdInputPointManager* manager = zcedInputPointManager(m_pDoc)) {
            manager->addPointMonitor(this);
            manager->turnOnForcedPick();
        } else {
            // A null m_pDoc marks a monitor that never joined, so the destructor skips the
            // removal.
            m_pDoc = nullptr;
        }
    }
}

TqUtInputMonitor::~TqUtInputMonitor() {
    if (m_bHighlight && !m_idHighlighted.isNull()) unhighlight(m_idHighlighted);
    if (m_bStatusLine) tqutSetStatusLineText(L"");
    if (m_pDoc) {
        if (ZcEdInputPointManager* manager = zcedInputPointManager(m_pDoc)) {
            manager->removePointMonitor(this);
            manager->turnOffForcedPick();
        }
    }
    zcutDelBuffer(m_pszText);
}

Zcad::ErrorStatus TqUtInputMonitor::monitorInputPoint(
    bool& appendToTooltipStr, ZCHAR*& additionalTooltipString, ZcGiViewportDraw* drawContext,
    ZcApDocument*, bool pointComputed, int, const ZcGePoint3d&, const ZcGePoint3d&,
    const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&, int, const ZcArray<void*>&, int,
    const ZcArray<void*>&, const ZcDbObjectIdArray& apertureEntities,
    const ZcArray<ZcDbObjectIdArray>&, const ZcArray<ZcGsMarker>&, const ZcDbObjectIdArray&,
    const ZcArray<ZcGsMarker>&, const ZcArray<ZcGeCurve3d*>&, const ZcGePoint3d& computedPoint,
    const ZCHAR*) {
    ZcDbObjectId candidate;
    if (pointComputed) {
        // Runs before the aperture test, so a derived monitor can draw over empty space too.
        getDrawGeometry(computedPoint, drawContext);
        if (apertureEntities.length() > 0) {
            candidate = apertureEntities[0];
            getStringForDisplay(candidate, m_pszText);
            additionalTooltipString = m_pszText;
            appendToTooltipStr = true;
        } else if (m_bStatusLine) {
            tqutSetStatusLineText(L"");
        }
    }
    // While the cursor stays on one entity, or stays over empty space with nothing highlighted, no
    // entity is opened.
    if (!m_bHighlight || candidate == m_idHighlighted) return Zcad::eOk;
    // The old object goes dark before the new one lights up.
    if (!m_idHighlighted.isNull()) {
        unhighlight(m_idHighlighted);
        m_idHighlighted = ZcDbObjectId::kNull;
    }
    ZcDbEntity* entity = nullptr;
    if (candidate.isNull() || zcdbOpenObject(entity, candidate, ZcDb::kForRead) != Zcad::eOk)
        return Zcad::eOk;
    entity->highlight(kNullSubent, false);
    entity->close();
    // If the open above fails, the id stays null and the next call with the same entity tries
    // again.
    m_idHighlighted = candidate;
    return Zcad::eOk;
}

void TqUtInputMonitor::getDrawGeometry(const ZcGePoint3d&, ZcGiViewportDraw*) {}

void TqUtInputMonitor::getStringForDisplay(const ZcDbObjectId& id, ZCHAR*& text) {
    tqutLayerNameForDisplay(id, text);
}
