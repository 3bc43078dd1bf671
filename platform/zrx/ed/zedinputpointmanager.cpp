/*
 * Delivers cursor events to the filter and monitors of a document. A world point becomes an event
 * with the entities near it; the document's manager lets the filter change point and tooltip, then
 * lets the monitors append text. The default compact forms unpack the event into the long forms'
 * arguments, so a subclass may override either form. Managers are made on first request and
 * dropped when their document is about to be destroyed.
 */
#include "zrx/ed/zedinputpointmanager.h"

#include <algorithm>
#include <map>
#include <memory>

#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocmanagerreactor.h"
#include "zrx/ap/zapdocument.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedsysvars.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcEdInputPointMonitor, L"AcEdInputPointMonitor", L"AcRxObject", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcEdInputPointMonitor);
ZCRX_DEFINE_MEMBERS_WITH(ZcEdInputPointFilter, L"AcEdInputPointFilter", L"AcRxObject", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcEdInputPointFilter);

namespace {
// Empty lists for the custom snap and alignment path arguments of the long forms, since an event
// carries no such data.
const ZcArray<void*> kNoCustomSnaps;
const ZcArray<ZcGeCurve3d*> kNoPaths;
}  // namespace

Zcad::ErrorStatus ZcEdInputPointMonitor::monitorInputPoint(const ZcEdInputPoint& in,
                                                           ZcEdInputPointMonitorResult& out) {
    // Starts false, so a monitor that leaves its arguments alone adds nothing.
    bool append = false;
    ZCHAR* text = nullptr;
    Zcad::ErrorStatus es = monitorInputPoint(
        append, text, in.drawContext(), in.document(), in.pointComputed(), in.history(),
        in.lastPoint(), in.rawPoint(), in.grippedPoint(), in.cartesianSnappedPoint(),
        in.osnappedPoint(), in.osnapMask(), kNoCustomSnaps, 0, kNoCustomSnaps, in.pickedEntities(),
        in.m_nestedPickedEntities, in.gsSelectionMark(), in.keyPointEntities(),
        in.m_keyPointGsSelectionMark, kNoPaths, in.computedPoint(), in.tooltipString());
    out.setAppendToTooltipStr(append);
    // The text is copied into the result and the monitor's pointer is not freed, as the buffer
    // stays the monitor's.
    if (append) out.setAdditionalTooltipString(text);
    return es;
}

Zcad::ErrorStatus ZcEdInputPointMonitor::monitorInputPoint(
    bool&, ZCHAR*&, ZcGiViewportDraw*, ZcApDocument*, bool, int, const ZcGePoint3d&,
    const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&, int,
    const ZcArray<void*>&, int, const ZcArray<void*>&, const ZcDbObjectIdArray&,
    const ZcArray<ZcDbObjectIdArray>&, const ZcArray<ZcGsMarker>&, const ZcDbObjectIdArray&,
    const ZcArray<ZcGsMarker>&, const ZcArray<ZcGeCurve3d*>&, const ZcGePoint3d&, const ZCHAR*) {
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdInputPointFilter::processInputPoint(const ZcEdInputPoint& in,
                                                          ZcEdInputPointFilterResult& out) {
    bool changed = false, retry = false, glyph = false;
    ZCHAR* text = nullptr;
    // Starts as the computed point, so a filter that does not touch the argument hands the same
    // point back. That matters because the manager uses the result's point whether or not it was
    // changed.
    ZcGePoint3d point = in.computedPoint();
    Zcad::ErrorStatus es = processInputPoint(
        changed, text, retry, point, glyph, in.drawContext(), in.document(), in.pointComputed(),
        in.history(), in.lastPoint(), in.rawPoint(), in.grippedPoint(), in.cartesianSnappedPoint(),
        in.osnappedPoint(), in.osnapMask(), kNoCustomSnaps, 0, kNoCustomSnaps, in.pickedEntities(),
        in.m_nestedPickedEntities, in.gsSelectionMark(), in.keyPointEntities(),
        in.m_keyPointGsSelectionMark, kNoPaths, in.computedPoint(), in.tooltipString());
    out.setChangedTooltipStr(changed);
    if (changed) out.setNewTooltipString(text);
    out.setRetry(retry);
    out.setNewPoint(point);
    out.setDisplayOsnapGlyph(glyph);
    return es;
}

Zcad::ErrorStatus ZcEdInputPointFilter::processInputPoint(
    bool&, ZCHAR*&, bool&, ZcGePoint3d&, bool&, ZcGiViewportDraw*, ZcApDocument*, bool, int,
    const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&, const ZcGePoint3d&,
    const ZcGePoint3d&, int, const ZcArray<void*>&, int, const ZcArray<void*>&,
    const ZcDbObjectIdArray&, const ZcArray<ZcDbObjectIdArray>&, const ZcArray<ZcGsMarker>&,
    const ZcDbObjectIdArray&, const ZcArray<ZcGsMarker>&, const ZcArray<ZcGeCurve3d*>&,
    const ZcGePoint3d&, const ZCHAR*) {
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdInputPointManager::addPointMonitor(ZcEdInputPointMonitor* monitor) {
    if (!monitor) return Zcad::eInvalidInput;
    if (std::find(m_monitors.begin(), m_monitors.end(), monitor) != m_monitors.end())
        return Zcad::eDuplicateKey;
    // Stores the bare pointer without taking ownership; a monitor has to be removed before it is
    // deleted.
    m_monitors.push_back(monitor);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdInputPointManager::removePointMonitor(ZcEdInputPointMonitor* monitor) {
    auto it = std::find(m_monitors.begin(), m_monitors.end(), monitor);
    if (it == m_monitors.end()) return Zcad::eKeyNotFound;
    m_monitors.erase(it);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdInputPointManager::registerPointFilter(ZcEdInputPointFilter* filter) {
    // The registered filter has to be revoked before another can take its place; registering the
    // same one again is refused too.
    if (!filter || m_filter) return Zcad::eInvalidInput;
    m_filter = filter;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdInputPointManager::revokePointFilter() {
    // Succeeds even when no filter is registered.
    m_filter = nullptr;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdInputPointManager::turnOnForcedPick() {
    ++m_forcedPick;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcEdInputPointManager::turnOffForcedPick() {
    // Calls nest: after two calls that turn forced picking on, two that turn it off bring the
    // count back to 0, and a third is refused so that the count cannot become negative.
    if (m_forcedPick == 0) return Zcad::eInvalidInput;
    --m_forcedPick;
    return Zcad::eOk;
}

void ZcEdInputPointManager::notify(ZcEdInputPoint& input) {
    // The tooltip is built anew for each event. If the filter sets "A" and two monitors append "B"
    // and "C", lastTooltip() gives "ABC".
    m_tooltip.clear();
    if (m_filter) {
        ZcEdInputPointFilterResult r;
        m_filter->processInputPoint(input, r);
        if (r.changedTooltipStr()) m_tooltip = r.newTooltipString();
        // Done before the monitors run, so they see the filter's point as the computed one, while
        // the raw and snapped points keep their values.
        input.m_computedPoint = r.newPoint();
    }
    // Monitors may remove themselves while they hear the event.
    std::vector<ZcEdInputPointMonitor*> monitors = m_monitors;
    for (ZcEdInputPointMonitor* m : monitors) {
        // Skips a monitor that an earlier one removed during this event, since its object may no
        // longer exist. A monitor added meanwhile waits for the next event.
        if (std::find(m_monitors.begin(), m_monitors.end(), m) == m_monitors.end()) continue;
        ZcEdInputPointMonitorResult r;
        m->monitorInputPoint(input, r);
        if (r.appendToTooltipStr()) m_tooltip += r.additionalTooltipString();
    }
}

namespace {

class Managers : public ZcApDocManagerReactor {
public:
    ZcEdInputPointManager* of(ZcApDocument* doc) {
        if (!doc) return nullptr;
        // Attaches to the document manager once, at the first request with a document. Without the
        // destroy notice an entry would outlive its document, and a later document at the same
        // address would inherit its monitors.
        if (!m_listening) {
            zcDocManager->addReactor(this);
            m_listening = true;
        }
        auto& slot = m_managers[doc];
        if (!slot) slot = std::make_unique<ZcEdInputPointManager>();
        return slot.get();
    }
    // Deletes the manager too, so pointers obtained from zcedInputPointManager for this document
    // end here.
    void documentToBeDestroyed(ZcApDocument* doc) override { m_managers.erase(doc); }

private:
    std::map<ZcApDocument*, std::unique_ptr<ZcEdInputPointManager>> m_managers;
    bool m_listening = false;
};

Managers& managers() {
    static Managers m;
    return m;
}

// Reads a system variable as a number. The index picks a coordinate when the value is a point and
// is ignored for plain numbers; an unreadable variable or another type gives the fallback.
double varReal(const wchar_t* name, int index, double fallback) {
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return fallback;
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTREAL) return rb.resval.rreal;
    if (rb.restype == RTPOINT || rb.restype == RT3DPOINT) return rb.resval.rpoint[index];
    // The string was allocated for this buffer and has to be freed here, although its value is of
    // no use.
    if (rb.restype == RTSTR) delete[] rb.resval.rstring;
    return fallback;
}

}  // namespace

ZcEdInputPointManager* zcedInputPointManager(ZcApDocument* document) {
    if (!document && zcDocManager) document = zcDocManager->curDocument();
    return managers().of(document);
}

void zcedNotifyCursor(const ZcGePoint3d& point) {
    ZcApDocument* doc = zcDocManager ? zcDocManager->curDocument() : nullptr;
    ZcEdInputPointManager* manager = zcedInputPointManager(doc);
    if (!manager) return;
    ZcEdInputPoint input;
    input.m_document = doc;
    // No snapping or gripping is worked out here, so these points all start at the cursor
    // position.
    input.m_rawPoint = input.m_computedPoint = input.m_osnappedPoint = point;
    input.m_cartesianSnappedPoint = input.m_grippedPoint = point;
    // Drawing units per pixel: the view height divided by the screen height, which is the second
    // coordinate of SCREENSIZE. With the fallbacks, 100 / 720 gives about 0.139, and an aperture
    // of 10 pixels reaches about 1.39 units.
    double pixel = varReal(L"VIEWSIZE", 0, 100.0) / varReal(L"SCREENSIZE", 1, 720.0);
    double reach = varReal(L"APERTURE", 0, 10.0) * pixel;
    ZcDbDatabase* db = doc->database();
    ZcDbBlockTableRecord* space = nullptr;
    if (db && zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) == Zcad::eOk) {
        // The ids are copied so that the record can be closed before the entities are opened and
        // the monitors called.
        std::vector<ZcDbObjectId> ids = space->entityIds();
        space->close();
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            ZcDbEntity* e = nullptr;
            if (zcdbOpenObject(e, *it, ZcDb::kForRead) != Zcad::eOk) continue;
            ZcDbExtents ext;
            // An entity without extents is not hit, and its box is not read. The test uses x and y
            // and ignores z: with a reach of 1.39, a box from x 0 to 10 is hit up to x 11.39.
            bool hit = e->getGeomExtents(ext) == Zcad::eOk && point.x >= ext.minPoint().x - reach &&
                       point.x <= ext.maxPoint().x + reach && point.y >= ext.minPoint().y - reach &&
                       point.y <= ext.maxPoint().y + reach;
            e->close();
            if (hit) {
                input.m_pickedEntities.append(*it);
                input.m_gsSelectionMark.append(0);
            }
        }
    }
    // Also runs when nothing was hit or the space could not be opened, so monitors hear of a
    // cursor over empty space.
    manager->notify(input);
}
