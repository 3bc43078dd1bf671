#pragma once
// Reading the objects a report table names: opened for read or null, and an
// id kept only while it still opens as its class.
#include "zrx/db.h"

template <class T>
T* tqpfOpenForRead(const ZcDbObjectId& id) {
    T* object = nullptr;
    if (id.isNull() || zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return object;
}

template <class T>
ZcDbObjectId tqpfCheckedId(const ZcDbObjectId& id) {
    T* object = tqpfOpenForRead<T>(id);
    if (!object) return ZcDbObjectId::kNull;
    object->close();
    return id;
}
