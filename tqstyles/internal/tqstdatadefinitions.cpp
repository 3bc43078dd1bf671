/*
 * Ties a storage object's lifetime to its owner: it is added under the owner, then erased or
 * restored along with it.
 */
#include "tqstdatadefinitions.h"

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobject.h"

namespace tqstyles {

// Takes over the storage: it is deleted on failure, leaving storageId unchanged, and closed on
// success, so the caller must not use the pointer afterwards.
bool addOwnedStorage(ZcDbObject* owner, ZcDbObject* storage, ZcDbObjectId& storageId) {
    ZcDbObjectId id;
    if (owner->database()->addZcDbObject(id, storage) != Zcad::eOk) {
        delete storage;
        return false;
    }
    storageId = id;
    storage->setOwnerId(owner->objectId());
    storage->close();
    return true;
}

void eraseOwnedStorage(const ZcDbObjectId& storageId, const ZcDbObjectId& owner, bool erasing) {
    if (storageId.isNull() || owner.isNull()) return;
    ZcDbObject* storage = nullptr;
    // Erased objects are opened too; otherwise erasing == false could never bring one back.
    if (zcdbOpenObject(storage, storageId, ZcDb::kForWrite, true) != Zcad::eOk) return;
    // The owner check spares a storage that belongs to another object.
    if (storage->ownerId() == owner && storage->isErased() != erasing) storage->erase(erasing);
    storage->close();
}

void eraseOwnedStorages(const ZcDbObjectId& before, const ZcDbObjectId& now,
                        const ZcDbObjectId& owner) {
    eraseOwnedStorage(before, owner, true);
    // Equal ids are handled once.
    if (now != before) eraseOwnedStorage(now, owner, true);
}

}  // namespace tqstyles
