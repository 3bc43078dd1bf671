/*
 * Puts the old line type back when a rule-linked one reaches or leaves an object it should not.
 * Each handler opens the changed object for writing, asks the data cache about its present line
 * type, and restores the old one before the pointer closes the object on return. The event manager
 * records no modifications while it reports, so restoring causes no further report.
 */
#include "tqtopoplanobjects/tqtcobeventlinetype.h"

#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

bool ownListenerLinked(const ZcDbObjectId& linetypeId, ZcDbDatabase* database) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app && app->dataCache() &&
           app->dataCache()->isLinetypeAssocWithRule(linetypeId, database) != 0;
}

}  // namespace

void TqTcObEventLineType::eventEntityLineTypeChanged(const ZcDbObjectId& entityId,
                                                     const ZcDbObjectId& oldLinetypeId,
                                                     ZcDbDatabase* database) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    if (!app || app->objectEnable() != 0) return;
    ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForWrite);
    if (entity.openStatus() != Zcad::eOk || TqDb3dPolylineParam::cast(entity.object())) return;
    const bool now = ownListenerLinked(entity->linetypeId(), database);
    const bool before = ownListenerLinked(oldLinetypeId, database);
    // From an ordinary A to a linked L, `now` is true and `before` false, so A returns; between
    // two ordinary or two linked line types the change stands.
    if (now != before) entity->setLinetype(oldLinetypeId, true);
}

void TqTcObEventLineType::eventLayerLinetypeChanged(const ZcDbObjectId& layerId,
                                                    const ZcDbObjectId& oldLinetypeId,
                                                    ZcDbDatabase* database) {
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForWrite);
    if (layer.openStatus() != Zcad::eOk) return;
    if (ownListenerLinked(layer->linetypeObjectId(), database))
        layer->setLinetypeObjectId(oldLinetypeId);
}
