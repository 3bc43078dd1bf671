// The roots of the drawing's object tree and questions about objects asked
// by id: every object opened here is closed before the answer.
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtextstyletablerecord.h"

namespace {

// Shared by the three root functions, which differ only in the key. Without a database or a root
// dictionary the answer is a null id.
ZcDbObjectId treeRootEntry(ZcDbDatabase* database, const CString& key) {
    if (!database) return ZcDbObjectId();
    ZcDbObjectId rootId;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(database->namedObjectsDictionaryId(),
                                                ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk ||
            named->getAt(TqSt::g_strRootKey.GetString(), rootId) != Zcad::eOk)
            return ZcDbObjectId();
    }
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
    ZcDbObjectId id;
    // If the root dictionary cannot be opened, id keeps the null value it was built with.
    if (root.openStatus() == Zcad::eOk) root->getAt(key.GetString(), id);
    return id;
}

template <class Record>
CString recordName(const ZcDbObjectId& id, Zcad::ErrorStatus* status) {
    // The open checks the class too, so the id of another kind of record fails here and gives an
    // empty name. A caller who has to tell that from an empty name passes `status`.
    ZcDbObjectPointer<Record> record(id, ZcDb::kForRead);
    if (status) *status = record.openStatus();
    if (record.openStatus() != Zcad::eOk) return CString();
    const ZCHAR* name = nullptr;
    record->getName(name);
    // getName() gives a pointer to text that belongs to the record, so it is copied into a CString
    // while the record is still open.
    return CString(name ? name : L"");
}

// The styled entity or curve's answer; `unopenable` when the id cannot be opened.
template <class Ask>
bool askStyled(const ZcDbObjectId& id, bool unopenable, Ask ask) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return unopenable;
    // The two classes are cast separately, and `ask` is called with either type, so it has to be a
    // generic lambda. An object that opens but is neither answers false, whatever `unopenable`
    // says.
    if (const TqDbStyleEntity* entity = TqDbStyleEntity::cast(object.object())) return ask(*entity);
    if (const TqDbStyleCurve* curve = TqDbStyleCurve::cast(object.object())) return ask(*curve);
    return false;
}

// Finds the class by its registered name, so its declaration is not needed here. An unregistered
// name gives false, and derived classes do not match.
bool isExactly(const ZcDbObject* object, const wchar_t* className) {
    const ZcRxClass* cls = zcrxFindZcRxClass(className);
    return cls && object->isA() == cls;
}

}  // namespace

ZcDbObjectId tqstGetObjectsRoot(ZcDbDatabase* database) {
    return treeRootEntry(database, TqSt::g_strObjectsKey);
}

ZcDbObjectId tqstGetDocumentsRoot(ZcDbDatabase* database) {
    return treeRootEntry(database, TqSt::g_strDocumentsKey);
}

ZcDbObjectId tqstGetStylesRoot(ZcDbDatabase* database) {
    return treeRootEntry(database, TqSt::g_strStylesKey);
}

// Only converts the number and does not check that an object stands behind it. Such numbers hold
// for the running session only and must not be saved.
ZcDbObjectId tqstObjectIdFromOldId(std::int64_t oldId) {
    ZcDbObjectId id;
    id.setFromOldId(oldId);
    return id;
}

CString tqstGetLayerName(const ZcDbObjectId& layerId, Zcad::ErrorStatus* status) {
    return recordName<ZcDbLayerTableRecord>(layerId, status);
}

CString tqstGetTextStyleName(const ZcDbObjectId& textStyleId, Zcad::ErrorStatus* status) {
    return recordName<ZcDbTextStyleTableRecord>(textStyleId, status);
}

// Tries the three styled base classes in turn. A failed open and an object of another class both
// give g_strNoValue, not an empty string.
CString tqstGetObjectName(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqSt::g_strNoValue;
    if (const TqDbStyleObject* style = TqDbStyleObject::cast(object.object())) return style->name();
    if (const TqDbStyleEntity* entity = TqDbStyleEntity::cast(object.object()))
        return entity->name();
    if (const TqDbStyleCurve* curve = TqDbStyleCurve::cast(object.object())) return curve->name();
    return TqSt::g_strNoValue;
}

// An erased object cannot be opened in the normal way, so a failed open counts as erased.
bool tqstIsErasedFromProject(const ZcDbObjectId& id) {
    return askStyled(id, true, [](const auto& styled) { return styled.isErasedFromProject(); });
}

// Here too an id that cannot be opened answers true, while an opened object without a style
// answers false.
bool tqstIsDrawingOnlyObject(const ZcDbObjectId& id) {
    return askStyled(id, true, [](const auto& styled) { return styled.isDrawingOnlyObject(); });
}

// A tree node answers with its own storage, a label style with that of the node owning it, and a
// storage object with its own id. Other objects give null.
ZcDbObjectId tqstGetExpressionStorageId(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return ZcDbObjectId();
    if (object->isA() == TqDbTreeNode::desc())
        return static_cast<const TqDbTreeNode*>(object.object())->expressionStorageId();
    if (isExactly(object.object(), L"TqDbLabelStyle")) {
        // Taken before the close, since the object may not be read afterwards; the label style is
        // then released before its owner is opened.
        const ZcDbObjectId ownerId = object->ownerId();
        object.close();
        ZcDbObjectPointer<TqDbTreeNode> owner(ownerId, ZcDb::kForRead);
        return owner.openStatus() == Zcad::eOk ? owner->expressionStorageId() : ZcDbObjectId();
    }
    if (isExactly(object.object(), L"TqDbExpressionStorage")) return id;
    return ZcDbObjectId();
}
