/*
 * Keeps one value per object under each numbered definition, and ties together the value in a
 * record, the number linked on the object and the registry's list of objects with values. Calls
 * enter through the manager, which opens the storage by way of the drawing's registry; the storage
 * picks the record by number, and the record calls back into the manager to change the link. Those
 * link edits run under a reactor pause. In the other direction, the reactor reports an erased
 * object and the storage drops its values. The Kind parameter supplies the types, keys and value
 * handling.
 */
#pragma once
// The members of the numbered-data templates (tqrsnumberedstoragevalue.h,
// tqdbnumberedstorage.h, tqstnumbereddatamanager.h). Each kind's sources
// include this and instantiate the templates for their kind.
#include <cstdint>

#include "tqbase/tqbsfiling.h"
#include "tqstdatadefinitions.h"
#include "tqstdatamanagers.h"
#include "tqstyles/tqdbnumberedstorage.h"
#include "tqstyles/tqrsnumberedstoragevalue.h"
#include "tqstyles/tqstdatalinks.h"
#include "tqstyles/tqstnumbereddatamanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"

// ---- TqRsNumberedStorageValue

template <class Kind>
TqRsNumberedStorageValue<Kind>::TqRsNumberedStorageValue(ZcDbObject* owner) : TqRsObject(owner) {}

template <class Kind>
TqRsNumberedStorageValue<Kind>::TqRsNumberedStorageValue(const TqRsNumberedStorageValue& other)
    : TqRsObject(other), m_values(other.m_values) {}

template <class Kind>
TqRsNumberedStorageValue<Kind>& TqRsNumberedStorageValue<Kind>::operator=(
    const TqRsNumberedStorageValue& other) {
    // Checked before the self-assignment test, so even assigning a record to itself needs it open
    // for write.
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_values = other.m_values;
    return *this;
}

template <class Kind>
TqRsNumberedStorageValue<Kind>::~TqRsNumberedStorageValue() = default;

template <class Kind>
bool TqRsNumberedStorageValue<Kind>::getValueByObjectId(const ZcDbObjectId& id,
                                                        Value& value) const {
    assertReadEnabled();
    return tqstyles::heldValue(m_values, id, value);
}

// Changes the value of an object already held and gives false for another one: a new entry also
// needs a link on the object, which is the work of appendObject.
template <class Kind>
bool TqRsNumberedStorageValue<Kind>::setValueByObjectId(const ZcDbObjectId& id,
                                                        const Value& value) {
    assertWriteEnabled();
    return tqstyles::replaceHeldValue(m_values, id, value);
}

// A null id counts as not held, whatever the map contains.
template <class Kind>
bool TqRsNumberedStorageValue<Kind>::isObjectExist(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return tqstyles::holdsObject(m_values, id);
}

template <class Kind>
int TqRsNumberedStorageValue<Kind>::objectCount() const {
    assertReadEnabled();
    return static_cast<int>(m_values.size());
}

template <class Kind>
void TqRsNumberedStorageValue<Kind>::getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    tqstyles::appendHeldObjects(m_values, ids);
}

// The storage is found through the owner given at construction, which is why storages create their
// records with `this`; a record without such an owner has no storage.
template <class Kind>
typename Kind::Storage* TqRsNumberedStorageValue<Kind>::storage() const {
    return Kind::Storage::cast(ownerDbObject());
}

// Adds the object with the definition's default value. `connected` says that the object already
// carries the link, as when fixValues rebuilds entries from links; otherwise the link is made here
// first.
template <class Kind>
void TqRsNumberedStorageValue<Kind>::appendObject(const ZcDbObjectId& id,
                                                  const typename Kind::Definition* definition,
                                                  bool connected) {
    assertWriteEnabled();
    // An object already held keeps its present value: a second append must not set it back to the
    // default.
    if (!definition || m_values.count(id)) return;
    if (!connected) {
        TqStNumberedDataManager<Kind>& manager = *Kind::Manager::instance();
        // The manager's own edit of the link must not reach its reactor.
        const typename TqStNumberedDataManager<Kind>::ReactorPause pause;
        // Without the link no value is stored, so a failed link leaves the record as it was.
        if (!manager.appendConnection(id, definition->number(), manager.dataReactor())) return;
    }
    m_values.emplace(id, Kind::defaultValue(*definition));
}

// Takes the link off first and the value only after that succeeded; on failure the value stays,
// and false tells the storage that nothing changed.
template <class Kind>
bool TqRsNumberedStorageValue<Kind>::removeObject(const ZcDbObjectId& id, int number) {
    assertWriteEnabled();
    TqStNumberedDataManager<Kind>& manager = *Kind::Manager::instance();
    const typename TqStNumberedDataManager<Kind>::ReactorPause pause;
    if (!manager.removeConnection(id, number)) return false;
    m_values.erase(id);
    return true;
}

// Drops the value alone and leaves the link on the object untouched. It serves objects that are
// being erased, where removeObject would try to edit them.
template <class Kind>
void TqRsNumberedStorageValue<Kind>::eraseObject(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_values.erase(id);
}

// Unlinks each held object from `number`, then empties the record. The number has to be passed in
// because a record does not know under which one the storage keeps it.
template <class Kind>
void TqRsNumberedStorageValue<Kind>::removeAllObjects(int number) {
    assertWriteEnabled();
    {
        TqStNumberedDataManager<Kind>& manager = *Kind::Manager::instance();
        // Lives in its own block, so the reactor is paused for the link edits only and not for the
        // clearing below.
        const typename TqStNumberedDataManager<Kind>::ReactorPause pause;
        for (const auto& entry : m_values) manager.removeConnection(entry.first, number);
    }
    m_values.clear();
}

// Writes the version, the count and then an id and a value per object: a record with two objects
// gives version, 2, id, value, id, value. dwgInFields reads the same order, so both change
// together.
template <class Kind>
Zcad::ErrorStatus TqRsNumberedStorageValue<Kind>::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_values.size()));
    for (const auto& entry : m_values) {
        // A soft pointer refers to the object without owning it or keeping it from being purged.
        filer->writeSoftPointerId(ZcDbSoftPointerId(entry.first));
        if ((es = Kind::writeValue(filer, entry.second)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}

template <class Kind>
Zcad::ErrorStatus TqRsNumberedStorageValue<Kind>::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The old values go only once the version has been read, so a version that fails to read
    // leaves the record unchanged.
    m_values.clear();
    if (version < 1) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the first value that does not read: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        ZcDbSoftPointerId id;
        if ((es = filer->readSoftPointerId(&id)) != Zcad::eOk) return es;
        Value value;
        // Pairs read before a failure stay in the record; the caller learns of the partial read
        // from the status only.
        if ((es = Kind::readValue(filer, value)) != Zcad::eOk) return es;
        // An object erased before the drawing was saved reads back null.
        if (!id.isNull()) m_values[id] = value;
    }
    return filer->filerStatus();
}

// ---- TqDbNumberedStorage

template <class Kind>
TqDbNumberedStorage<Kind>::TqDbNumberedStorage() = default;

template <class Kind>
TqDbNumberedStorage<Kind>::TqDbNumberedStorage(const TqDbNumberedStorage& other)
    : TqDbStorage(other) {
    copyRecords(other);
}

template <class Kind>
TqDbNumberedStorage<Kind>& TqDbNumberedStorage<Kind>::operator=(const TqDbNumberedStorage& other) {
    assertWriteEnabled();
    // Needed for more than speed: copyRecords empties this storage first, which on self-assignment
    // would destroy the source.
    if (this == &other) return *this;
    TqDbStorage::operator=(other);
    copyRecords(other);
    return *this;
}

// Frees the records without touching links or the registry, since destroying the object in memory
// does not mean that its data leaves the drawing.
template <class Kind>
TqDbNumberedStorage<Kind>::~TqDbNumberedStorage() {
    for (auto& entry : m_values) delete entry.second;
}

// Gives this storage records of its own, so the two storages never share or delete the same one.
// Only the values are taken over; the owner of each copy is this storage. A null record in the
// source becomes an empty one here.
template <class Kind>
void TqDbNumberedStorage<Kind>::copyRecords(const TqDbNumberedStorage& other) {
    clearStorage();
    for (const auto& entry : other.m_values) {
        auto* copy = new Record(this);
        if (entry.second) copy->m_values = entry.second->m_values;
        m_values[entry.first] = copy;
    }
}

// The registry is the storage's database owner. It comes back open, or null when it does not open
// in that mode, and whoever asked for it has to close it.
template <class Kind>
typename Kind::Registry* TqDbNumberedStorage<Kind>::registry(ZcDb::OpenMode mode) const {
    Registry* owner = nullptr;
    if (zcdbOpenObject(owner, ownerId(), mode) != Zcad::eOk) return nullptr;
    return owner;
}

// Deletes the records and nothing else: links on the objects and the registry's list stay. Taking
// definitions out of use goes through updateRecords instead.
template <class Kind>
void TqDbNumberedStorage<Kind>::clearStorage() {
    tqstyles::deleteRecords(m_values);
}

// Null when the number has no record; the callers test for it. The storage keeps ownership, so the
// pointer must not be deleted or kept past a clearStorage.
template <class Kind>
typename Kind::Record* TqDbNumberedStorage<Kind>::record(int number) const {
    return tqstyles::recordOf(m_values, number);
}

// In how many records the object has a value. Zero after a removal is the sign that the registry
// can forget the object: held under 3 and 5, it gives 1 once 3 is removed and 0 after 5.
template <class Kind>
int TqDbNumberedStorage<Kind>::referenceCount(const ZcDbObjectId& id) const {
    assertReadEnabled();
    int count = 0;
    for (const auto& entry : m_values)
        if (entry.second && entry.second->isObjectExist(id)) ++count;
    return count;
}

// The other direction from the overload above: how many objects have a value under the number, and
// 0 when there is no record.
template <class Kind>
int TqDbNumberedStorage<Kind>::referenceCount(int number) const {
    assertReadEnabled();
    const Record* held = record(number);
    return held ? held->objectCount() : 0;
}

template <class Kind>
bool TqDbNumberedStorage<Kind>::appendObject(const ZcDbObjectId& id, int number, bool connected) {
    assertWriteEnabled();
    Record* held = record(number);
    if (!held) return false;
    // Open for write because the registry's list of objects with values is extended below.
    Registry* owner = registry(ZcDb::kForWrite);
    if (!owner) return false;
    // The definition belongs to the registry and is used only while that is open; the record takes
    // its number and default value from it before the close.
    if (const typename Kind::Definition* definition = owner->atNumber(number)) {
        held->appendObject(id, definition, connected);
        owner->referenceEntityAppend(id);
    }
    owner->close();
    return true;
}

template <class Kind>
bool TqDbNumberedStorage<Kind>::removeObject(const ZcDbObjectId& id, int number) {
    assertWriteEnabled();
    Record* held = record(number);
    if (!held || !held->isObjectExist(id)) return false;
    // A link that could not be changed keeps the entry: nothing was removed.
    if (!held->removeObject(id, number)) return false;
    // Counted after the record gave the object up. While another number still holds the object, it
    // has to stay in the registry's list.
    if (referenceCount(id) == 0) tqstyles::forgetReferencingObject(registry(ZcDb::kForWrite), id);
    return true;
}

// Clears the object out of every record that holds it, then out of the registry's list. It gives
// true even when no record held the object.
template <class Kind>
bool TqDbNumberedStorage<Kind>::eraseObject(const ZcDbObjectId& id) {
    assertWriteEnabled();
    for (auto& entry : m_values)
        if (entry.second && entry.second->isObjectExist(id)) entry.second->eraseObject(id);
    if (referenceCount(id) == 0) tqstyles::forgetReferencingObject(registry(ZcDb::kForWrite), id);
    return true;
}

template <class Kind>
bool TqDbNumberedStorage<Kind>::getValue(const ZcDbObjectId& id, const CString& name,
                                         Value& value) const {
    assertReadEnabled();
    Registry* owner = registry(ZcDb::kForRead);
    if (!owner) return false;
    // Only the number is needed from the registry, so it is closed again before the record is
    // searched.
    const int number = owner->numberByName(name);
    owner->close();
    return numberValue(id, number, value);
}

template <class Kind>
bool TqDbNumberedStorage<Kind>::numberValue(const ZcDbObjectId& id, int number,
                                            Value& value) const {
    assertReadEnabled();
    const Record* held = record(number);
    return held && held->getValueByObjectId(id, value);
}

// Two conditions guard the value: the definition has to accept it, and the record must already
// hold the object. Setting a value therefore never attaches a property to an object.
template <class Kind>
bool TqDbNumberedStorage<Kind>::setValue(const ZcDbObjectId& id, const CString& name,
                                         const Value& value) {
    assertWriteEnabled();
    Registry* owner = registry(ZcDb::kForRead);
    if (!owner) return false;
    const typename Kind::Definition* definition = owner->atName(name);
    const bool accepted = definition && Kind::acceptsValue(*definition, value);
    // Copied out before the close, as the definition must not be used afterwards. The 0 for a
    // missing definition is not looked up, because `accepted` is then false.
    const int number = definition ? definition->number() : 0;
    owner->close();
    if (!accepted) return false;
    Record* held = record(number);
    return held && held->setValueByObjectId(id, value);
}

template <class Kind>
void TqDbNumberedStorage<Kind>::getObjectIdArray(int number, ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    if (const Record* held = record(number)) held->getObjectIdArray(ids);
}

// Adds and drops records until they match the definitions in `owner`. The registry is passed in
// open and stays open; its list of objects may change here, so it has to be open for write.
template <class Kind>
void TqDbNumberedStorage<Kind>::updateRecords(Registry* owner) {
    assertWriteEnabled();
    if (!owner) return;
    tqstyles::updateStorageRecords<typename Kind::Group>(
        m_values, owner, [this] { return new Record(this); },
        [](Record* held, int number, ZcArray<ZcDbObjectId>& released) {
            // The ids are collected before removeAllObjects empties the record; afterwards nothing
            // would tell which objects to check against the registry's list.
            held->getObjectIdArray(released);
            held->removeAllObjects(number);
            delete held;
        },
        [this](const ZcDbObjectId& id) { return referenceCount(id); },
        [this] {
            // The groups list only numbers the registry still holds: the groups of
            // this storage's own drawing, which need not be the current one.
            TqStNumberedDataManager<Kind>& manager = *Kind::Manager::instance();
            // Runs only after at least one number was dropped; new definitions alone leave the
            // groups as they are.
            return manager.dataGroupRoot(tqstyles::dataDatabaseOr(database()));
        });
}

// Writes the base class's fields, the version, the count and then number and record in ascending
// order: records 2 and 7 give 2, 2, record, 7, record after the version.
template <class Kind>
Zcad::ErrorStatus TqDbNumberedStorage<Kind>::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStorage::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    const Record empty;
    return tqstyles::writeRecords(filer, m_values, empty);
}

template <class Kind>
Zcad::ErrorStatus TqDbNumberedStorage<Kind>::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStorage::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Done after the version check and before the test for old data, so version 0 gives an empty
    // storage rather than the previous records.
    clearStorage();
    if (version < 1) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::int32_t number = 0;
        if ((es = filer->readInt32(&number)) != Zcad::eOk) return es;
        // Owned by this function until it is put into the map, hence the delete on the failing
        // path.
        auto* read = new Record(this);
        // A record that does not read ends the read with its status.
        if ((es = read->dwgInFields(filer)) != Zcad::eOk) {
            delete read;
            return es;
        }
        // A number that occurs twice keeps the later record. The earlier one is deleted first, and
        // for a new number the slot is null, which delete accepts.
        auto& slot = m_values[number];
        delete slot;
        slot = read;
    }
    return filer->filerStatus();
}

// ---- TqStNumberedDataReactor

template <class Kind>
void TqStNumberedDataReactor<Kind>::copied(const ZcDbObject*, const ZcDbObject*) {}

// Reacts to an erase only, not to its undoing, and stays silent while a ReactorPause holds the
// switch off.
template <class Kind>
void TqStNumberedDataReactor<Kind>::erased(const ZcDbObject* object, bool erasing) {
    if (!TqStNumberedDataManager<Kind>::reactorSwitch().isActive() || !erasing || !object) return;
    Kind::Manager::instance()->objectErase(object->objectId());
}

template <class Kind>
void TqStNumberedDataReactor<Kind>::modified(const ZcDbObject*) {}

// ---- TqStNumberedDataManager

template <class Kind>
TqStNumberedDataManager<Kind>::ReactorPause::ReactorPause() : m_pause(reactorSwitch()) {}

// One switch per kind, created on first use and shared by the manager and its reactor, so pausing
// one kind leaves the reactors of the others working.
template <class Kind>
TqStDataReactorSwitch& TqStNumberedDataManager<Kind>::reactorSwitch() {
    static TqStDataReactorSwitch reactorSwitch;
    return reactorSwitch;
}

// The root cache and the reactor live as long as the manager. Objects get this reactor attached,
// so the manager has to outlast that use.
template <class Kind>
TqStNumberedDataManager<Kind>::TqStNumberedDataManager()
    : m_pRoots(new TqStDataRootCache(Kind::rootKey())), m_pReactor(new typename Kind::Reactor()) {}

template <class Kind>
TqStNumberedDataManager<Kind>::~TqStNumberedDataManager() = default;

template <class Kind>
TqStDataObjectReactor* TqStNumberedDataManager<Kind>::dataReactor() const {
    return m_pReactor.get();
}

template <class Kind>
void TqStNumberedDataManager<Kind>::dropDatabase(const ZcDbDatabase* db) {
    m_pRoots->drop(db);
}

template <class Kind>
ZcDbObjectId TqStNumberedDataManager<Kind>::dataRoot(ZcDbDatabase* db) {
    return m_pRoots->root(db);
}

// Registry and group root are both looked up under the same cached root, each by its own key.
template <class Kind>
ZcDbObjectId TqStNumberedDataManager<Kind>::dataRegistry(ZcDbDatabase* db) {
    return m_pRoots->child(db, Kind::registryKey());
}

template <class Kind>
ZcDbObjectId TqStNumberedDataManager<Kind>::dataGroupRoot(ZcDbDatabase* db) {
    return m_pRoots->child(db, Kind::groupKey());
}

// Null when the registry does not open in the mode asked for; an open one has to be closed by the
// caller.
template <class Kind>
typename Kind::Registry* TqStNumberedDataManager<Kind>::openRegistry(ZcDb::OpenMode mode,
                                                                     ZcDbDatabase* db) {
    return tqstyles::openObjectAs<Registry>(dataRegistry(db), mode);
}

// The storage is reached through the registry's id, so a drawing without a registry has no storage
// to open either.
template <class Kind>
typename Kind::Storage* TqStNumberedDataManager<Kind>::storage(ZcDb::OpenMode mode,
                                                               ZcDbDatabase* db) {
    return tqstyles::openStorageOf<Storage, Registry>(dataRegistry(db), mode);
}

template <class Kind>
void TqStNumberedDataManager<Kind>::allNumbers(ZcArray<int>& numbers, ZcDbDatabase* db) {
    tqstyles::registryNumbers(openRegistry(ZcDb::kForRead, db), numbers);
}

template <class Kind>
void TqStNumberedDataManager<Kind>::getAllPropertyGroupArray(ZcArray<ZcDbObjectId>& groups,
                                                             ZcDbDatabase* db) {
    tqstyles::treeObjects(dataGroupRoot(db), groups);
}

template <class Kind>
void TqStNumberedDataManager<Kind>::getPropertyObjectIdArray(int number,
                                                             ZcArray<ZcDbObjectId>& objects,
                                                             ZcDbDatabase* db) {
    tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](Storage& values) {
        values.getObjectIdArray(number, objects);
        return true;
    });
}

// Gathers the numbers first and then the objects held under them, so a record whose number the
// registry does not list adds nothing.
template <class Kind>
void TqStNumberedDataManager<Kind>::getAllObjectIdArray(ZcArray<ZcDbObjectId>& objects,
                                                        ZcDbDatabase* db) {
    ZcArray<int> numbers;
    allNumbers(numbers, db);
    tqstyles::collectObjects(storage(ZcDb::kForRead, db), numbers, objects);
}

template <class Kind>
bool TqStNumberedDataManager<Kind>::objectAppendProperty(const ZcDbObjectId& object, int number,
                                                         ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForWrite, db), [&](Storage& values) {
        return values.appendObject(object, number, false);
    });
}

template <class Kind>
bool TqStNumberedDataManager<Kind>::objectRemoveProperty(const ZcDbObjectId& object, int number,
                                                         ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForWrite, db), [&](Storage& values) {
        return values.removeObject(object, number);
    });
}

// The numbers come from the links on the object itself, not from the storage. They are copied
// before the first removal, because each removal edits those same links.
template <class Kind>
bool TqStNumberedDataManager<Kind>::objectRemoveAll(const ZcDbObjectId& object, ZcDbDatabase* db) {
    ZcArray<int> numbers;
    if (!getConnectedNumberArray(object, numbers)) return false;
    return tqstyles::eachNumberUntilFailure(
        storage(ZcDb::kForWrite, db), numbers,
        [&](Storage& values, int number) { return values.removeObject(object, number); });
}

template <class Kind>
bool TqStNumberedDataManager<Kind>::objectAppendPropertyGroup(const ZcDbObjectId& object,
                                                              const ZcDbObjectId& group,
                                                              ZcDbDatabase* db) {
    ZcArray<int> numbers;
    if (!tqstyles::groupNumbers<typename Kind::Group>(group, numbers)) return false;
    // An empty group is a success with nothing to do, and the storage is not opened for write; a
    // group whose numbers cannot be read gave false above.
    if (numbers.isEmpty()) return true;
    return tqstyles::eachNumberUntilFailure(
        storage(ZcDb::kForWrite, db), numbers,
        [&](Storage& values, int number) { return values.appendObject(object, number, false); });
}

template <class Kind>
bool TqStNumberedDataManager<Kind>::objectErase(const ZcDbObjectId& object) {
    return tqstyles::withStorage(storage(ZcDb::kForWrite, tqstyles::dataWorkingDatabase()),
                                 [&](Storage& values) { return values.eraseObject(object); });
}

// Answered from the link on the object, without opening the storage, so no drawing has to be
// named.
template <class Kind>
bool TqStNumberedDataManager<Kind>::objectIsPropertyExist(const ZcDbObjectId& object, int number) {
    return isConnectionExist(object, number);
}

template <class Kind>
void TqStNumberedDataManager<Kind>::objectGetPropertyNumberArray(const ZcDbObjectId& object,
                                                                 ZcArray<int>& numbers) {
    getConnectedNumberArray(object, numbers);
}

template <class Kind>
bool TqStNumberedDataManager<Kind>::getValue(const ZcDbObjectId& object, const CString& name,
                                             Value& value, ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](Storage& values) {
        return values.getValue(object, name, value);
    });
}

// `update` asks for a redraw after the value was handed over, so that drawings showing it can
// follow.
template <class Kind>
bool TqStNumberedDataManager<Kind>::setValue(const ZcDbObjectId& object, const CString& name,
                                             const Value& value, bool update, ZcDbDatabase* db) {
    Storage* values = storage(ZcDb::kForWrite, tqstyles::dataDatabaseOr(db));
    const bool done = tqstyles::withStorage(
        values, [&](Storage& open) { return open.setValue(object, name, value); });
    // The pointer is only tested here, to skip the redraw when no storage opened; it must not be
    // used again after withStorage.
    if (values && update) tqstyles::touchAndRedraw(object);
    return done;
}

// Rebuilds the values of an object that already carries links: each linked number gets an entry
// with its default unless the record holds the object already, so existing values survive.
template <class Kind>
void TqStNumberedDataManager<Kind>::fixValues(const ZcDbObject* object) {
    if (!object) return;
    ZcArray<int> numbers;
    tqstyles::linkedNumbers(object, Kind::linkApplication(), numbers);
    // An object without links leaves here, before the storage is opened for write.
    if (numbers.isEmpty()) return;
    tqstyles::withStorage(storage(ZcDb::kForWrite, tqstyles::dataWorkingDatabase()),
                          [&](Storage& values) {
                              // The entries are added as already connected, which skips the step
                              // that would otherwise hand over the reactor; it is attached here
                              // instead.
                              m_pReactor->attach(object);
                              for (int i = 0; i < numbers.length(); ++i)
                                  values.appendObject(object->objectId(), numbers[i], true);
                              return true;
                          });
}

// Attaches the reactor to the objects that have values in the working drawing, so that erasing one
// of them reaches objectErase.
template <class Kind>
void TqStNumberedDataManager<Kind>::createDataConnection() {
    ZcArray<ZcDbObjectId> objects;
    getAllObjectIdArray(objects, tqstyles::dataWorkingDatabase());
    m_pReactor->attach(objects);
}

// ---- links

template <class Kind>
bool TqStNumberedDataManager<Kind>::isConnectionExist(const ZcDbObjectId& object, int number) {
    return tqstyles::isNumberLinked(object, Kind::linkApplication(), number);
}

// Changes the link only. Called on its own it leaves the records without a matching value;
// objectAppendProperty does both.
template <class Kind>
bool TqStNumberedDataManager<Kind>::appendConnection(const ZcDbObjectId& object, int number,
                                                     TqStDataObjectReactor* reactor) {
    return tqstyles::linkNumber(object, Kind::linkApplication(), number, reactor);
}

// The counterpart for taking a link off, again without touching the value; objectRemoveProperty
// keeps the two together.
template <class Kind>
bool TqStNumberedDataManager<Kind>::removeConnection(const ZcDbObjectId& object, int number) {
    return tqstyles::unlinkNumber(object, Kind::linkApplication(), number);
}

template <class Kind>
bool TqStNumberedDataManager<Kind>::getConnectedNumberArray(const ZcDbObjectId& object,
                                                            ZcArray<int>& numbers) {
    return tqstyles::linkedNumbers(object, Kind::linkApplication(), numbers);
}
