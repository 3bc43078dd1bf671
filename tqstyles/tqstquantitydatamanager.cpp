/*
 * Keeps numbered quantities for drawing objects. A drawing has one registry that leads to one
 * storage, and the storage holds values by object and number, while each object carries its
 * numbers as links under its own application name. Methods therefore open the storage through the
 * registry and hand the work to shared helpers as a small function, or read the links directly
 * when only the numbers are wanted. A reactor clears an erased object from the storage, unless the
 * switch is off.
 */
#include "tqstyles/tqstquantitydatamanager.h"

#include "internal/tqstdatamanagers.h"
#include "tqstyles/tqstdatareactorswitch.h"
#include "tqstyles/tqstdatarootcache.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "zrx/db/zdbobject.h"

namespace {

// Shared by all drawings; only the erased notification acts on it.
TqStDataReactorSwitch g_quantityReactorSwitch;

}  // namespace

// ---- reactor

void TqStQuantityDataReactor::copied(const ZcDbObject*, const ZcDbObject*) {}

void TqStQuantityDataReactor::erased(const ZcDbObject* object, bool erasing) {
    // Undoing an erase arrives with erasing false and changes nothing here.
    if (!g_quantityReactorSwitch.isActive() || !erasing || !object) return;
    TqStQuantityDataManager::instance()->objectErase(object->objectId());
}

void TqStQuantityDataReactor::modified(const ZcDbObject*) {}

// ---- switch

TqStQuantityDataManager::ReactorPause::ReactorPause()
    : m_bWasActive(g_quantityReactorSwitch.pause()) {}

TqStQuantityDataManager::ReactorPause::~ReactorPause() {
    // Puts back the state that pause() returned, not simply on, so an inner pause does not wake
    // the reactor while an outer one still holds.
    g_quantityReactorSwitch.setActive(m_bWasActive);
}

bool TqStQuantityDataManager::isQuantityDataReactorActive() {
    return g_quantityReactorSwitch.isActive();
}

void TqStQuantityDataManager::setQuantityDataReactorActive(bool active) {
    g_quantityReactorSwitch.setActive(active);
}

// ---- manager

TqStQuantityDataManager* TqStQuantityDataManager::instance() {
    // Built on the first call, not at load, because the constructor reads g_strQuantityDataKey, a
    // global from another source file. A call from a static initialiser could come before that key
    // exists.
    static TqStQuantityDataManager manager;
    return &manager;
}

TqStQuantityDataManager::TqStQuantityDataManager()
    : m_pRoots(new TqStDataRootCache(TqSt::g_strQuantityDataKey)),
      m_pReactor(new TqStQuantityDataReactor()) {}

TqStQuantityDataManager::~TqStQuantityDataManager() {
    delete m_pReactor;
}

TqStDataObjectReactor* TqStQuantityDataManager::quantityDataReactor() const {
    return m_pReactor;
}

void TqStQuantityDataManager::dropDatabase(const ZcDbDatabase* db) {
    m_pRoots->drop(db);
}

ZcDbObjectId TqStQuantityDataManager::quantityDataRoot(ZcDbDatabase* db) {
    return m_pRoots->root(db);
}

ZcDbObjectId TqStQuantityDataManager::quantityDataRegistry(ZcDbDatabase* db) {
    // The registry and the groups are separate entries of the quantity tree, so either can be
    // missing without the other.
    return m_pRoots->child(db, TqSt::g_strQuantityRegistryKey);
}

ZcDbObjectId TqStQuantityDataManager::quantityDataGroupRoot(ZcDbDatabase* db) {
    return m_pRoots->child(db, TqSt::g_strQuantityGroupKey);
}

// Returns the registry open, or null if it cannot be opened. Whoever receives it has to see that
// it is closed.
TqDbQuantityDataRegistry* TqStQuantityDataManager::registry(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    TqDbQuantityDataRegistry* result = nullptr;
    if (zcdbOpenObject(result, quantityDataRegistry(db), mode) != Zcad::eOk) return nullptr;
    return result;
}

// Starts from the registry's id, not an open registry, so callers must not hold the registry open
// for writing meanwhile.
TqDbQuantityStorage* TqStQuantityDataManager::storage(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    return tqstyles::openStorageOf<TqDbQuantityStorage, TqDbQuantityDataRegistry>(
        quantityDataRegistry(db), mode);
}

void TqStQuantityDataManager::getAllQuantityNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db) {
    tqstyles::registryNumbers(registry(ZcDb::kForRead, db), numbers);
}

void TqStQuantityDataManager::getAllPropertyGroupArray(ZcArray<ZcDbObjectId>& groups,
                                                       ZcDbDatabase* db) {
    tqstyles::treeObjects(quantityDataGroupRoot(db), groups);
}

void TqStQuantityDataManager::getPropertyObjectIdArray(int number, ZcArray<ZcDbObjectId>& objects,
                                                       ZcDbDatabase* db) {
    tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](TqDbQuantityStorage& values) {
        values.getObjectIdArray(number, objects);
        // The lambda returns true only because the helper expects a result; this method discards
        // it, so a missing storage is not reported to the caller.
        return true;
    });
}

void TqStQuantityDataManager::getAllObjectIdArray(ZcArray<ZcDbObjectId>& objects,
                                                  ZcDbDatabase* db) {
    ZcArray<int> numbers;
    // The numbers come from the registry and the objects from the storage, so the numbers have to
    // be read first.
    getAllQuantityNumberArray(numbers, db);
    tqstyles::collectObjects(storage(ZcDb::kForRead, db), numbers, objects);
}

// Writes no link itself: linking is not a separate step here, and the result is whatever the
// storage's appendObject reports.
bool TqStQuantityDataManager::objectAppendProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForWrite, db), [&](TqDbQuantityStorage& values) {
        return values.appendObject(object, number, false);
    });
}

bool TqStQuantityDataManager::objectRemoveProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForWrite, db), [&](TqDbQuantityStorage& values) {
        return values.removeObject(object, number);
    });
}

bool TqStQuantityDataManager::objectRemoveAll(const ZcDbObjectId& object, ZcDbDatabase* db) {
    ZcArray<int> numbers;
    // The numbers are copied from the object's links before anything is removed, so the loop does
    // not walk a list that it is changing. If the links cannot be read, the storage is not opened.
    if (!quantityGetConnectedNumberArray(object, numbers)) return false;
    return tqstyles::eachNumberUntilFailure(storage(ZcDb::kForWrite, db), numbers,
                                            [&](TqDbQuantityStorage& values, int number) {
                                                return values.removeObject(object, number);
                                            });
}

bool TqStQuantityDataManager::objectAppendPropertyGroup(const ZcDbObjectId& object,
                                                        const ZcDbObjectId& group,
                                                        ZcDbDatabase* db) {
    ZcArray<int> numbers;
    if (!tqstyles::groupNumbers<TqDbQuantityDataGroup>(group, numbers)) return false;
    // An empty group counts as success and the storage is not opened for writing, whereas a group
    // whose numbers cannot be read gives false above.
    if (numbers.isEmpty()) return true;
    return tqstyles::eachNumberUntilFailure(storage(ZcDb::kForWrite, db), numbers,
                                            [&](TqDbQuantityStorage& values, int number) {
                                                return values.appendObject(object, number, false);
                                            });
}

// Called by the reactor with just an object id, so it takes the storage of the working drawing. It
// clears the object in one call, without reading its numbers.
bool TqStQuantityDataManager::objectErase(const ZcDbObjectId& object) {
    return tqstyles::withStorage(
        storage(ZcDb::kForWrite, tqstyles::dataWorkingDatabase()),
        [&](TqDbQuantityStorage& values) { return values.eraseObject(object); });
}

bool TqStQuantityDataManager::objectIsPropertyExist(const ZcDbObjectId& object, int number) {
    return quantityIsConnectionExist(object, number);
}

void TqStQuantityDataManager::objectGetPropertyNumberArray(const ZcDbObjectId& object,
                                                           ZcArray<int>& numbers) {
    quantityGetConnectedNumberArray(object, numbers);
}

bool TqStQuantityDataManager::getValue(const ZcDbObjectId& object, const CString& name,
                                       TqRsQuantityValue& value, ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](TqDbQuantityStorage& values) {
        return values.getValue(object, name, value);
    });
}

bool TqStQuantityDataManager::getValue(const ZcDbObjectId& object, int number,
                                       TqRsQuantityValue& value, ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](TqDbQuantityStorage& values) {
        return values.getValue(object, number, value);
    });
}

// Quantities have no caption text to put in place of the value, unlike boolean object data, so
// this is the plain lookup by name.
bool TqStQuantityDataManager::getValueForCaption(const ZcDbObjectId& object, const CString& name,
                                                 TqRsQuantityValue& value, ZcDbDatabase* db) {
    return getValue(object, name, value, db);
}

bool TqStQuantityDataManager::setValue(const ZcDbObjectId& object, const CString& name,
                                       const TqRsQuantityValue& value, bool update,
                                       ZcDbDatabase* db) {
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, tqstyles::dataDatabaseOr(db));
    const bool done = tqstyles::withStorage(
        values, [&](TqDbQuantityStorage& open) { return open.setValue(object, name, value); });
    // The pointer is only tested for null here, not used: it tells whether there was a storage to
    // write to. The redraw does not depend on done.
    if (values && update) tqstyles::touchAndRedraw(object);
    return done;
}

bool TqStQuantityDataManager::getPropertyTqStValue(const CString&, TqStValue*&, ZcDbDatabase*) {
    return false;
}

// Restores the reactor and the storage records from the links the object already carries. The
// numbers are read from the open object itself, so it need not be opened again by id. An object
// without numbers costs no storage access.
void TqStQuantityDataManager::fixValues(const ZcDbObject* object) {
    if (!object) return;
    ZcArray<int> numbers;
    tqstyles::linkedNumbers(object, TqSt::g_strAppQuantityData, numbers);
    if (numbers.isEmpty()) return;
    tqstyles::withStorage(storage(ZcDb::kForWrite, tqstyles::dataWorkingDatabase()),
                          [&](TqDbQuantityStorage& values) {
                              // Attached inside the lambda, so the object gets the reactor only
                              // when the helper runs it on a storage.
                              m_pReactor->attach(object);
                              for (int i = 0; i < numbers.length(); ++i)
                                  values.appendObject(object->objectId(), numbers[i], true);
                              return true;
                          });
}

// Finds the objects through the storage's records instead of scanning the drawing, so an object
// that has links but no record is reached by fixValues, not from here.
void TqStQuantityDataManager::createDataConnection() {
    ZcArray<ZcDbObjectId> objects;
    getAllObjectIdArray(objects, tqstyles::dataWorkingDatabase());
    m_pReactor->attach(objects);
}

// ---- links

bool TqStQuantityDataManager::quantityIsConnectionExist(const ZcDbObjectId& object, int number) {
    // This and the three methods below work on the object's links alone and do not open the
    // storage. They must share one application name, or a link written by one would not be seen by
    // the others.
    return tqstyles::isNumberLinked(object, TqSt::g_strAppQuantityData, number);
}

bool TqStQuantityDataManager::quantityAppendConnection(const ZcDbObjectId& object, int number,
                                                       TqStDataObjectReactor* reactor) {
    // The reactor is chosen by the caller; this method does not fall back on m_pReactor.
    return tqstyles::linkNumber(object, TqSt::g_strAppQuantityData, number, reactor);
}

bool TqStQuantityDataManager::quantityRemoveConnection(const ZcDbObjectId& object, int number) {
    return tqstyles::unlinkNumber(object, TqSt::g_strAppQuantityData, number);
}

bool TqStQuantityDataManager::quantityGetConnectedNumberArray(const ZcDbObjectId& object,
                                                              ZcArray<int>& numbers) {
    return tqstyles::linkedNumbers(object, TqSt::g_strAppQuantityData, numbers);
}
