#include "tqstyles/tqstdataobjectreactor.h"

#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"

TqStDataObjectReactor::TqStDataObjectReactor() = default;

TqStDataObjectReactor::~TqStDataObjectReactor() {
    detachAll();
}

bool TqStDataObjectReactor::attach(const ZcDbObject* object) {
    if (!object || object->objectId().isNull()) return false;
    object->addReactor(this);
    m_objects.insert(object->objectId());
    return true;
}

bool TqStDataObjectReactor::attach(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead, true) != Zcad::eOk) return false;
    const bool attached = attach(object);
    object->close();
    return attached;
}

void TqStDataObjectReactor::attach(const ZcArray<ZcDbObjectId>& ids) {
    for (int i = 0; i < ids.length(); ++i) attach(ids[i]);
}

void TqStDataObjectReactor::detach(const ZcDbObjectId& given) {
    // A copy: the caller's id may be the very element erased here.
    const ZcDbObjectId id = given;
    if (!m_objects.erase(id)) return;
    // For notification: the object may be open for read or write just now,
    // and an erased one keeps its reactors for an unerase.
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForNotify, true) != Zcad::eOk) return;
    object->removeReactor(this);
    object->close();
}

void TqStDataObjectReactor::detachAll() {
    while (!m_objects.empty()) detach(*m_objects.begin());
}

bool TqStDataObjectReactor::isAttached(const ZcDbObjectId& id) const {
    return m_objects.count(id) != 0;
}

int TqStDataObjectReactor::attachedCount() const {
    return static_cast<int>(m_objects.size());
}

void TqStDataObjectReactor::goodbye(const ZcDbObject* object) {
    if (object) m_objects.erase(object->objectId());
}
