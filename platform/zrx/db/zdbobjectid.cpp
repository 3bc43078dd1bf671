/*
 * Resolves an id to its live database and slot and answers questions about the object there; each
 * query goes through database(), so a null id, an unknown serial or a missing slot ends in false,
 * null or an empty handle.
 */
#include "zrx/db/zdbobjectid.h"

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobject.h"

const ZcDbObjectId ZcDbObjectId::kNull;

ZcDbDatabase* ZcDbObjectId::database() const {
    if (isNull()) return nullptr;
    ZcDbDatabase* db = ZcDbDatabase::bySerial(dbSerial());
    return db && db->slotExists(slotIndex()) ? db : nullptr;
}

bool ZcDbObjectId::isValid() const {
    return database() != nullptr;
}

// False also covers an id that names nothing, so it does not prove that the object exists.
bool ZcDbObjectId::isErased() const {
    ZcDbDatabase* db = database();
    ZcDbObject* obj = db ? db->slotObject(slotIndex()) : nullptr;
    return obj && obj->isErased();
}

bool ZcDbObjectId::isEffectivelyErased() const {
    if (isErased()) return true;
    // An object whose owner chain reaches an erased owner counts as erased.
    ZcDbDatabase* db = database();
    ZcDbObject* obj = db ? db->slotObject(slotIndex()) : nullptr;
    // The cap of 64 steps ends the walk even if owner ids form a loop; an owner that resolves to
    // no object ends it too.
    for (int depth = 0; obj && depth < 64; ++depth) {
        ZcDbObjectId owner = obj->ownerId();
        ZcDbDatabase* odb = owner.database();
        obj = odb ? odb->slotObject(owner.slotIndex()) : nullptr;
        if (obj && obj->isErased()) return true;
    }
    return false;
}

ZcDbHandle ZcDbObjectId::handle() const {
    ZcDbDatabase* db = database();
    return db ? db->slotHandle(slotIndex()) : ZcDbHandle();
}

ZcRxClass* ZcDbObjectId::objectClass() const {
    ZcDbDatabase* db = database();
    ZcDbObject* obj = db ? db->slotObject(slotIndex()) : nullptr;
    return obj ? obj->isA() : nullptr;
}
