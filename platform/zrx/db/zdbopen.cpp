/*
 * Opens database objects by id, turning a null or unresolvable id into a status before the
 * database is asked to open anything; the entity form adds a class check on top.
 */
#include "zrx/db/zdbopen.h"

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"

Zcad::ErrorStatus zcdbOpenObject(ZcDbObject*& obj, ZcDbObjectId id, ZcDb::OpenMode mode,
                                 bool openErased) {
    obj = nullptr;
    if (id.isNull()) return Zcad::eNullObjectId;
    ZcDbDatabase* db = id.database();
    if (!db) return Zcad::eUnknownHandle;
    return db->openObject(obj, id, mode, openErased);
}

Zcad::ErrorStatus zcdbOpenZcDbObject(ZcDbObject*& obj, ZcDbObjectId id, ZcDb::OpenMode mode,
                                     bool openErased) {
    // The non-template overload is the preferred match here, so the typed template and its cast
    // are not used.
    return zcdbOpenObject(obj, id, mode, openErased);
}

Zcad::ErrorStatus zcdbOpenZcDbEntity(ZcDbEntity*& ent, ZcDbObjectId id, ZcDb::OpenMode mode,
                                     bool openErased) {
    ent = nullptr;
    ZcDbObject* p = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(p, id, mode, openErased);
    if (es != Zcad::eOk) return es;
    ent = ZcDbEntity::cast(p);
    if (!ent) {
        // The open succeeded, so it must be undone here: the caller gets null and could not close
        // the object.
        p->close();
        return Zcad::eNotAnEntity;
    }
    return Zcad::eOk;
}
