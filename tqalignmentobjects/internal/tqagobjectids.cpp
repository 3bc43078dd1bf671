/*
 * Tests stored ids by opening the object for read and closing it at once, so callers get back
 * either the id they passed or the null id, and collects entity ids through a filtered selection.
 */
#include "tqagobjectids.h"

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbstyleentity.h"
#include <memory>

#include "tqutilities/tqutselection.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed.h"

namespace tqag {

ZcDbObjectId styledEntityOrNull(const ZcDbObjectId& id) {
    if (id.isNull()) return id;
    TqDbStyleEntity* entity = nullptr;
    if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    entity->close();
    return id;
}

ZcDbObjectId alignmentOrNull(const ZcDbObjectId& id) {
    if (id.isNull()) return id;
    TqDbAlignment* alignment = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(alignment, id, ZcDb::kForRead);
    if (es == Zcad::eOk) {
        alignment->close();
        return id;
    }
    // Both statuses mean the object exists but is already open elsewhere, so the link is kept
    // although its class stays unchecked.
    if (es == Zcad::eWasOpenForWrite || es == Zcad::eWasOpenForNotify) return id;
    return ZcDbObjectId();
}

void entityIdsByDxfName(const wchar_t* dxfName, ZcDbObjectIdArray& ids) {
    if (!dxfName) return;
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return;
    ads_name ss = {0, 0};
    if (zcedSSGet(L"_X", nullptr, nullptr, filter.get(), ss) != RTNORM) return;
    ZcDbObjectIdArray selected;
    tqdbAdsNameToObjectId(ss, selected);
    // The set holds host resources until it is freed, which can wait only until its ids are copied
    // out.
    zcedSSFree(ss);
    ids.append(selected);
}

}  // namespace tqag
