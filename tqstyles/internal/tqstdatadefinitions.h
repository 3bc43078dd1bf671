#pragma once
// What the lists of named, numbered definitions share (the quantity
// registry and the property set with their groups, the projection source
// set, and the storages that keep values per definition): the look-ups by
// name and number, moving an item up or down, free names, the values a
// record holds per object, the storage a list owns, and the upkeep of a
// storage and the groups when definitions go.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "tqstdatamanagers.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zcarray.h"

class ZcDbObject;

namespace tqstyles {

// The first definition named so, ignoring case; null when none.
template <class T>
T* definitionByName(const ZcArray<T*>& items, const CString& name) {
    for (T* item : items)
        if (item->name().CompareNoCase(name) == 0) return item;
    return nullptr;
}

// The first definition with the number; null when none.
template <class T>
T* definitionByNumber(const ZcArray<T*>& items, int number) {
    for (T* item : items)
        if (item->number() == number) return item;
    return nullptr;
}

// Swaps the item with the one before (after); false at the list's end or out of range.
template <class T>
bool moveItemUp(ZcArray<T>& items, int index) {
    if (index <= 0 || index >= items.length()) return false;
    std::swap(items[index], items[index - 1]);
    return true;
}

template <class T>
bool moveItemDown(ZcArray<T>& items, int index) {
    if (index < 0 || index >= items.length() - 1) return false;
    std::swap(items[index], items[index + 1]);
    return true;
}

// The last number a free name tries.
inline constexpr int kLastFreeNameSuffix = 99999;

// `name` when free, else the first free "name (n)"; the last one tried when none is.
template <class Taken>
CString nextFreeName(const CString& name, Taken&& taken, int lastSuffix = kLastFreeNameSuffix) {
    if (!taken(name)) return name;
    CString candidate;
    for (int n = 1; n <= lastSuffix; ++n) {
        candidate = name + tqutStringFormat(L" (%d)", n);
        if (!taken(candidate)) break;
    }
    return candidate;
}

// Deletes the items a list owns and empties it.
template <class T>
void deleteItems(ZcArray<T*>& items) {
    for (T* item : items) delete item;
    items.setLogicalLength(0);
}

// Replaces the owned items with clones of `from`, owned by `owner`; an item
// that gives no clone is left out.
template <class T>
void cloneItems(ZcArray<T*>& items, const ZcArray<T*>& from, ZcDbObject* owner) {
    deleteItems(items);
    for (const T* item : from) {
        T* copy = item->clone();
        if (!copy) continue;
        copy->setOwnerDbObject(owner);
        items.append(copy);
    }
}

// ---- the values a storage's record keeps per object

// The value held for the object; false (and `value` untouched) when none is.
template <class Map, class Value>
bool heldValue(const Map& values, const ZcDbObjectId& id, Value& value) {
    const auto it = values.find(id);
    if (it == values.end()) return false;
    value = it->second;
    return true;
}

// Replaces the value held for the object; never adds one.
template <class Map, class Value>
bool replaceHeldValue(Map& values, const ZcDbObjectId& id, const Value& value) {
    const auto it = values.find(id);
    if (it == values.end()) return false;
    it->second = value;
    return true;
}

template <class Map>
bool holdsObject(const Map& values, const ZcDbObjectId& id) {
    return !id.isNull() && values.count(id) != 0;
}

// Appends the objects held, in the map's order.
template <class Map>
void appendHeldObjects(const Map& values, ZcArray<ZcDbObjectId>& ids) {
    for (const auto& entry : values) ids.append(entry.first);
}

// ---- a storage's records by definition number (the storage owns them)

template <class Record>
Record* recordOf(const std::map<int, Record*>& records, int number) {
    const auto it = records.find(number);
    return it == records.end() ? nullptr : it->second;
}

template <class Record>
void deleteRecords(std::map<int, Record*>& records) {
    for (auto& entry : records) delete entry.second;
    records.clear();
}

// Takes the object out of an open registry's list of objects with values
// (closed afterwards); nothing for a null one.
template <class Registry>
void forgetReferencingObject(Registry* registry, const ZcDbObjectId& id) {
    if (!registry) return;
    registry->referenceEntityRemove(id);
    registry->close();
}

// Writes the count, then each record's number and fields; a missing record
// is written as `empty`, as one read back would be.
template <class Record>
Zcad::ErrorStatus writeRecords(ZcDbDwgFiler* filer, const std::map<int, Record*>& records,
                               const Record& empty) {
    Zcad::ErrorStatus es = filer->writeInt32(static_cast<std::int32_t>(records.size()));
    if (es != Zcad::eOk) return es;
    for (const auto& entry : records) {
        if ((es = filer->writeInt32(entry.first)) != Zcad::eOk) return es;
        const Record& record = entry.second ? *entry.second : empty;
        if ((es = record.dwgOutFields(filer)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}

// Adds a new storage to the owner's drawing, owned by it; deleted and false
// when the drawing does not take it.
bool addOwnedStorage(ZcDbObject* owner, ZcDbObject* storage, ZcDbObjectId& storageId);
// Erases (or unerases) a storage `owner` owns; a storage another object
// owns, or none, is left alone.
void eraseOwnedStorage(const ZcDbObjectId& storageId, const ZcDbObjectId& owner, bool erasing);
// Erases the storage owned before and the one named now, each only when
// `owner` owns it: after a copy the id may still be the source's, whose
// values stay with the source.
void eraseOwnedStorages(const ZcDbObjectId& before, const ZcDbObjectId& now,
                        const ZcDbObjectId& owner);

// Brings a storage's records in line with its registry: a record for every
// definition (`make()`), none for a definition gone (`release(record, number,
// released)` unlinks its objects, adds them to `released` and deletes it;
// those no other record holds leave the registry's list), and the groups
// under `groupRoot()` keep only numbers the registry holds.
template <class Group, class Record, class Registry, class Make, class Release,
          class ReferenceCount, class GroupRoot>
void updateStorageRecords(std::map<int, Record*>& records, Registry* registry, Make&& make,
                          Release&& release, ReferenceCount&& referenceCount,
                          GroupRoot&& groupRoot) {
    for (int i = 0; i < registry->count(); ++i) {
        Record*& slot = records[registry->at(i)->number()];
        if (!slot) slot = make();
    }
    ZcArray<ZcDbObjectId> released;
    std::vector<int> dropped;
    for (auto& entry : records) {
        if (registry->atNumber(entry.first)) continue;
        if (entry.second) {
            release(entry.second, entry.first, released);
            entry.second = nullptr;
        }
        dropped.push_back(entry.first);
    }
    for (int number : dropped) records.erase(number);
    for (int i = 0; i < released.length(); ++i)
        if (referenceCount(released[i]) == 0) registry->referenceEntityRemove(released[i]);
    if (dropped.empty()) return;
    ZcArray<ZcDbObjectId> groups;
    if (!treeObjects(groupRoot(), groups)) return;
    for (int g = 0; g < groups.length(); ++g) {
        Group* group = nullptr;
        if (zcdbOpenObject(group, groups[g], ZcDb::kForWrite) != Zcad::eOk) continue;
        for (int i = 0; i < group->count();) {
            if (registry->atNumber(group->at(i)))
                ++i;
            else
                group->removeAt(i);
        }
        group->close();
    }
}

}  // namespace tqstyles
