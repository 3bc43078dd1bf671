#include "dozuvstylesdemo.h"

#include "dozuvdemomodelspace.h"
#include "tqobjects/tqgiworlddraw.h"
#include "zrx/db.h"

int dozuvAddToModelSpace(ZcDbDatabase* db, const ZcDbVoidPtrArray& entities) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) {
        for (void* p : entities) delete static_cast<ZcDbEntity*>(p);
        return -1;
    }
    int added = 0;
    for (void* p : entities) {
        auto* entity = static_cast<ZcDbEntity*>(p);
        // A hatch is drawn from its evaluated loops, made while it can still be written.
        if (auto* solid = ZcDbHatch::cast(entity)) solid->evaluateHatch();
        if (ms->appendZcDbEntity(entity) == Zcad::eOk) {
            entity->close();
            ++added;
        } else {
            delete entity;
        }
    }
    return added;
}

// Adds what `draw` recorded to model space; the count added, -1 when model
// space cannot be opened (the recorded entities are then deleted).
int dozuvAddCaptured(ZcDbDatabase* db, TqGiWorldDraw& draw) {
    ZcDbVoidPtrArray captured;
    draw.entityArray(captured);
    return dozuvAddToModelSpace(db, captured);
}
