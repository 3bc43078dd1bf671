#pragma once
// What the semantic, quantity and object data managers share: the reactor
// switch, the per-drawing cache of a root under the general tree with the
// watch that forgets a drawing that goes away, the links of an object to
// numbered definitions in its extended data (1001 application, 1071 numbers),
// and the walks over a storage that each manager would otherwise write again.
#include <unordered_map>

#include "wincore/cstring.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;
class ZcDbObjectReactor;
class COleVariant;
class TqDbDataPropertySet;
class TqStValue;

namespace tqstyles {

// A manager's reactor switch: on until paused; a pause hands back what it found.
class DataReactorSwitch {
public:
    bool isActive() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }
    bool pause() {
        const bool was = m_bActive;
        m_bActive = false;
        return was;
    }

private:
    bool m_bActive = true;
};

ZcDbDatabase* dataWorkingDatabase();
// The given drawing, or the working one when null.
ZcDbDatabase* dataDatabaseOr(ZcDbDatabase* db);

// The root a manager keeps under a drawing's general tree, looked up once per
// drawing. A drawing that goes away is forgotten through a database reactor:
// a later drawing at the same address is another.
class DataRootCache {
public:
    explicit DataRootCache(const CString& generalKey);
    ~DataRootCache();
    DataRootCache(const DataRootCache&) = delete;
    DataRootCache& operator=(const DataRootCache&) = delete;

    // Null when the drawing (or the working one) has no general tree or no
    // such root; a null root is not kept, so a later one is found.
    ZcDbObjectId root(ZcDbDatabase* db);
    // The child of the root under `key`; null when either is missing.
    ZcDbObjectId child(ZcDbDatabase* db, const CString& key);
    void drop(const ZcDbDatabase* db);

private:
    class Watch : public ZcDbDatabaseReactor {
    public:
        explicit Watch(DataRootCache& cache) : m_cache(cache) {}
        void goodbye(const ZcDbDatabase* db) override;

    private:
        DataRootCache& m_cache;
    };

    CString m_generalKey;
    std::unordered_map<const ZcDbDatabase*, ZcDbObjectId> m_roots;
    Watch m_watch;
};

// The object open as a `T`; null when it does not open as one.
template <class T>
T* openObjectAs(const ZcDbObjectId& id, ZcDb::OpenMode mode) {
    T* object = nullptr;
    zcdbOpenObject(object, id, mode);
    return object;
}

// The child of a tree node under `key`; null when the node does not open.
ZcDbObjectId treeChild(const ZcDbObjectId& node, const CString& key);
// Replaces `ids` with the tree node's objects; untouched (and false) when
// the node does not open.
bool treeObjects(const ZcDbObjectId& node, ZcArray<ZcDbObjectId>& ids);
// Adds the reactor to every object that opens.
void addReactorToObjects(const ZcArray<ZcDbObjectId>& objects, ZcDbObjectReactor* reactor);
// Opens the object for write and has the host redraw it.
void touchAndRedraw(const ZcDbObjectId& id);

// ---- property sets (each closed afterwards; nothing happens for a null one)

// A Boolean property's value (a short) turned into its yes/no caption.
void booleanCaption(TqDbDataPropertySet* set, const CString& name, COleVariant& value);
// A new typed value for the property, its default; untouched when there is none.
void propertyDefaultValue(TqDbDataPropertySet* set, const CString& name, TqStValue*& value);

// ---- links to numbered definitions

// The numbers linked in the extended data of an open object.
void linkedNumbers(const ZcDbObject* object, const CString& app, ZcArray<int>& numbers);
// The same for an object by id (erased ones too); whether any were found.
bool linkedNumbers(const ZcDbObjectId& object, const CString& app, ZcArray<int>& numbers);
bool isNumberLinked(const ZcDbObjectId& object, const CString& app, int number);
// False when linked before or the object does not open for write; the
// application is registered with the first link. The reactor, when given,
// goes on the object.
bool linkNumber(const ZcDbObjectId& object, const CString& app, int number,
                ZcDbObjectReactor* reactor);
// Takes the first link of `number` out; false when there is none.
bool unlinkNumber(const ZcDbObjectId& object, const CString& app, int number);

// Takes the first item after the list's head that `matches` out of the list;
// whether one was taken.
template <class Matches>
bool removeFirstListItem(resbuf* list, Matches&& matches) {
    for (resbuf* before = list; before && before->rbnext; before = before->rbnext) {
        resbuf* item = before->rbnext;
        if (!matches(item)) continue;
        before->rbnext = item->rbnext;
        item->rbnext = nullptr;
        zcutRelRb(item);
        return true;
    }
    return false;
}

// The storage a registry or property set names, open in `mode`; null when
// either does not open.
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

// ---- walks over an open storage (closed afterwards; false when it is null)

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
