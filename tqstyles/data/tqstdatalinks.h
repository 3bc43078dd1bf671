#pragma once
// What every data manager needs of a drawing, whatever module it belongs to:
// the drawing it works on, children of tree nodes, the links of an object to
// numbered definitions in its extended data (after the group 1001
// application name, one group 1071 entry per number, in the order they were
// added), and walks over a storage of values per number. With the root
// cache (tqstdatarootcache.h), the reactor switch (tqstdatareactorswitch.h)
// and the object reactor (tqstdataobjectreactor.h) a module builds its own
// manager as the semantic and quantity managers are built.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;
class TqStDataObjectReactor;

namespace tqstyles {

ZcDbDatabase* dataWorkingDatabase();
// The given drawing, or the working one when null.
ZcDbDatabase* dataDatabaseOr(ZcDbDatabase* db);

// The child of a tree node under `key`; null when the node does not open.
ZcDbObjectId treeChild(const ZcDbObjectId& node, const CString& key);
// Replaces `ids` with the tree node's objects in key order; untouched (and
// false) when the node does not open.
bool treeObjects(const ZcDbObjectId& node, ZcArray<ZcDbObjectId>& ids);

// ---- links to numbered definitions under the application name `app`

// The numbers linked in the extended data of an open object, appended.
void linkedNumbers(const ZcDbObject* object, const CString& app, ZcArray<int>& numbers);
// The same for an object by id (erased ones too); whether any were found.
bool linkedNumbers(const ZcDbObjectId& object, const CString& app, ZcArray<int>& numbers);
bool isNumberLinked(const ZcDbObjectId& object, const CString& app, int number);
// False when linked before or the object does not open for write; the
// application is registered with the first link. The reactor, when given,
// goes on the object.
bool linkNumber(const ZcDbObjectId& object, const CString& app, int number,
                TqStDataObjectReactor* reactor);
// Takes the first link of `number` out (the application's entry stays);
// false when there is none or the object does not open for write.
bool unlinkNumber(const ZcDbObjectId& object, const CString& app, int number);

// ---- storages of values per number

// The storage a registry names (`storageId()`), open in `mode`; null when
// either does not open. The caller closes it.
template <class Storage, class Owner>
Storage* openStorageOf(const ZcDbObjectId& ownerId, ZcDb::OpenMode mode) {
    Owner* owner = nullptr;
    if (zcdbOpenObject(owner, ownerId, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    const ZcDbObjectId id = owner->storageId();
    owner->close();
    Storage* storage = nullptr;
    if (zcdbOpenObject(storage, id, mode) != Zcad::eOk) return nullptr;
    return storage;
}

// `work` on an open storage, closed afterwards; false when it is null.
template <class Storage, class Work>
bool withStorage(Storage* values, Work&& work) {
    if (!values) return false;
    const bool done = work(*values);
    values->close();
    return done;
}

// `step` for each number in order, up to the first that fails.
template <class Storage, class Step>
bool eachNumberUntilFailure(Storage* values, const ZcArray<int>& numbers, Step&& step) {
    return withStorage(values, [&](Storage& storage) {
        bool done = true;
        for (int i = 0; i < numbers.length() && done; ++i) done = step(storage, numbers[i]);
        return done;
    });
}

// The objects holding a value of any of the numbers, each once, after those in `objects`.
template <class Storage>
void collectObjects(Storage* values, const ZcArray<int>& numbers, ZcArray<ZcDbObjectId>& objects) {
    withStorage(values, [&](Storage& storage) {
        for (int i = 0; i < numbers.length(); ++i) {
            ZcArray<ZcDbObjectId> ids;
            storage.getObjectIdArray(numbers[i], ids);
            for (int j = 0; j < ids.length(); ++j)
                if (!objects.contains(ids[j])) objects.append(ids[j]);
        }
        return true;
    });
}

// The numbers of a group of definitions, in order; false when it does not open.
template <class Group>
bool groupNumbers(const ZcDbObjectId& id, ZcArray<int>& numbers) {
    Group* group = nullptr;
    if (zcdbOpenObject(group, id, ZcDb::kForRead) != Zcad::eOk) return false;
    for (int i = 0; i < group->count(); ++i) numbers.append(group->at(i));
    group->close();
    return true;
}

// The numbers of every definition in an open registry (closed afterwards).
template <class Registry>
void registryNumbers(Registry* registry, ZcArray<int>& numbers) {
    withStorage(registry, [&](Registry& list) {
        for (int i = 0; i < list.count(); ++i) numbers.append(list.at(i)->number());
        return true;
    });
}

}  // namespace tqstyles
