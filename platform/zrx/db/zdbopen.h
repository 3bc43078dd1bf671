#pragma once
// Opening objects by id. The mode rules: many readers at once; a write open
// is refused while the object is open for write (83), for notify (86) or for
// read (82); a read open is refused during a write (83) or notify (86) open;
// an erased object opens only when asked for (else 80); an id that names
// nothing answers a status, never a crash.
#include "zrx/db/zdbobject.h"

class ZcDbEntity;

Zcad::ErrorStatus zcdbOpenObject(ZcDbObject*& obj, ZcDbObjectId id, ZcDb::OpenMode mode,
                                 bool openErased = false);
Zcad::ErrorStatus zcdbOpenZcDbObject(ZcDbObject*& obj, ZcDbObjectId id, ZcDb::OpenMode mode,
                                     bool openErased = false);
// Not an entity: eNotAnEntity (93), and the object is closed again.
Zcad::ErrorStatus zcdbOpenZcDbEntity(ZcDbEntity*& ent, ZcDbObjectId id, ZcDb::OpenMode mode,
                                     bool openErased = false);

// Typed open: an object of another class is closed again and answers
// eNotThatKindOfClass (40).
template <class T>
Zcad::ErrorStatus zcdbOpenObject(T*& obj, ZcDbObjectId id, ZcDb::OpenMode mode,
                                 bool openErased = false) {
    obj = nullptr;
    ZcDbObject* p = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(p, id, mode, openErased);
    if (es != Zcad::eOk) return es;
    obj = T::cast(p);
    if (!obj) {
        p->close();
        return Zcad::eNotThatKindOfClass;
    }
    return Zcad::eOk;
}
