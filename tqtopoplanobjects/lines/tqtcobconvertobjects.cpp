#include "tqtopoplanobjects/tqtcobconvertobjects.h"

#include <memory>

#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqdbpolylineparam.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedselection.h"
#include "zrx/ed/zedstatusbar.h"

namespace {

constexpr const wchar_t* kConvertProgressText = L"Converting objects...";

// Gives an open entity to the conversion and closes what it leaves.
void convertOpen(TqTcObConvertObjects& conversion, const ZcDbObjectId& id) {
    ZcDbEntity* entity = nullptr;
    if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) return;
    conversion.convertPolyline(entity);
    entity->close();
}

// The entities of every block of the drawing but its model and paper space.
void convertBlocks(TqTcObConvertObjects& conversion, ZcDbDatabase* database) {
    ZcDbBlockTable* blocks = nullptr;
    if (database->getBlockTable(blocks, ZcDb::kForRead) != Zcad::eOk) return;
    ZcDbBlockTableIterator* walk = nullptr;
    if (blocks->newIterator(walk) == Zcad::eOk && walk) {
        for (; !walk->done(); walk->step()) {
            ZcDbObjectId blockId;
            if (walk->getRecordId(blockId) != Zcad::eOk || blockId == database->modelSpaceId() ||
                blockId == database->paperSpaceId())
                continue;
            ZcDbBlockTableRecord* block = nullptr;
            if (zcdbOpenObject(block, blockId, ZcDb::kForRead) != Zcad::eOk) continue;
            // The ids first: a conversion puts a new object in an old one's place.
            ZcDbObjectIdArray ids;
            ZcDbBlockTableRecordIterator* entities = nullptr;
            if (block->newIterator(entities) == Zcad::eOk && entities) {
                for (; !entities->done(); entities->step()) {
                    ZcDbObjectId id;
                    if (entities->getEntityId(id) == Zcad::eOk) ids.append(id);
                }
            }
            delete entities;
            for (const ZcDbObjectId& id : ids) convertOpen(conversion, id);
            block->close();
        }
    }
    delete walk;
    blocks->close();
}

}  // namespace

TqTcObConvertObjects::~TqTcObConvertObjects() = default;

int TqTcObConvertObjects::convertObjects() {
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    if (!database) return 0;
    convertBlocks(*this, database);
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, L"TqDbPolylineParam", 0),
                                                     zcutRelRb);
    ads_name selection = {0, 0};
    if (!filter || zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection) != RTNORM) return 0;
    std::int32_t count = 0;
    zcedSSLength(selection, &count);
    if (count > 0) {
        zcedSetStatusBarProgressMeter(kConvertProgressText, 0, count);
        for (std::int32_t i = 0; i < count; ++i) {
            ads_name name = {0, 0};
            ZcDbObjectId id;
            if (zcedSSName(selection, i, name) == RTNORM && zcdbGetObjectId(id, name) == RTNORM)
                convertOpen(*this, id);
            zcedSetStatusBarProgressMeterPos(i);
        }
        zcedRestoreStatusBar();
    }
    zcedSSFree(selection);
    return 0;
}

int TqTcObConvertObjects::convertPolyline(ZcDbEntity*& entity) {
    TqDbPolylineParam* old = TqDbPolylineParam::cast(entity);
    if (!old) return 3;
    old->upgradeOpen();
    auto line = std::make_unique<TqDb3dPolylineParam>();
    line->setPropertiesFrom(old);
    for (unsigned i = 0; i < old->numVerts(); ++i) {
        ZcGePoint3d point;
        double bulge = 0.0;
        old->getPointAt(i, point);
        old->getBulgeAt(i, bulge);
        line->addVertexAt(static_cast<int>(i), point, bulge);
    }
    if (old->isClosed()) line->setClosed(true);
    // A zero normal, which the old line takes, leaves the new one on its
    // default normal rather than on none.
    static_cast<void>(line->setNormal(old->normal()));
    // The rule brings its linked line type while the object switch is on;
    // otherwise the line keeps the one copied with the properties.
    line->setRuleId(old->getRuleId());
    line->setGraphView(old->getGraphView());
    if (old->getUserWidth() >= 0.0) line->setUserWidth(old->getUserWidth());
    // A justification the new line does not know (beyond 3) leaves it its
    // default one.
    static_cast<void>(line->setJustification(old->getJustification()));
    const Zcad::ErrorStatus es = old->handOverTo(line.get(), true, true);
    if (es != Zcad::eOk) return 0;
    // The old line has left the drawing and is the caller's to delete.
    delete old;
    entity = line.release();
    return 0;
}
