/*
 * Links drawing objects to property sets and reads and writes the values they hold there. The link
 * is the set's handle in the object's extended data, while the values lie in a storage that
 * belongs to the set, so linking and unlinking change two places. The semantic registry can be
 * passed as a set too, and reads and writes for it are handed to the semantic data manager. A
 * reactor on linked objects drops their values on erase; it has to be attached again after a
 * drawing is loaded, by createDataConnection().
 */
#include "tqstyles/tqstobjectdatamanager.h"

#include "../internal/tqstdatamanagers.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbdatastorage.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstdatareactorswitch.h"
#include "tqstyles/tqstdatarootcache.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhandle.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"

namespace {

// The extended data group that holds a handle as a string. A handle is saved with the drawing and
// stays the same, whereas an object id is valid only for the session.
constexpr short kObjectDataHandleGroup = 1005;

// One switch for the whole module, read by the reactor and changed by ReactorPause and
// setObjectDataReactorActive().
TqStDataReactorSwitch g_objectDataReactorSwitch;

// The set a recorded handle leads to in `database`; null when none.
ZcDbObjectId objectDataHandleTarget(ZcDbDatabase* database, const resbuf* item) {
    ZcDbObjectId id;
    // The list also holds items of other groups, such as the application name at its head; they
    // lead to no set.
    if (!database || item->restype != kObjectDataHandleGroup || !item->resval.rstring) return id;
    const ZcDbHandle handle(item->resval.rstring);
    // The false asks for an existing object only, so an unknown handle does not create an id for
    // nothing.
    if (handle.isNull() || database->getZcDbObjectId(id, false, handle) != Zcad::eOk)
        return ZcDbObjectId();
    return id;
}

// The sets an open object's extended data leads to, in list order.
void objectDataLinkedSets(const ZcDbObject* object, ZcArray<ZcDbObjectId>& sets) {
    // xData() returns a list that the caller owns, hence the release at the end. An object without
    // such data gives null and the loop does not run.
    resbuf* list = object->xData(TqSt::g_strAppObjectData.GetString());
    for (const resbuf* item = list; item; item = item->rbnext) {
        const ZcDbObjectId id = objectDataHandleTarget(object->database(), item);
        if (!id.isNull()) sets.append(id);
    }
    zcutRelRb(list);
}

}  // namespace

// ---- reactor

void TqStObjectDataReactor::copied(const ZcDbObject*, const ZcDbObject*) {}

// An unerase arrives with erasing false and changes nothing. The links in the extended data are
// only read here, not removed.
void TqStObjectDataReactor::erased(const ZcDbObject* object, bool erasing) {
    if (!g_objectDataReactorSwitch.isActive() || !erasing || !object) return;
    // Read from the object itself: it is open for its erasing.
    ZcArray<ZcDbObjectId> sets;
    objectDataLinkedSets(object, sets);
    TqStObjectDataManager* manager = TqStObjectDataManager::instance();
    for (int i = 0; i < sets.length(); ++i) {
        TqDbDataStorage* storage = manager->storageByPropertySetId(sets[i], ZcDb::kForWrite);
        // A set whose storage does not open is passed over, so that the remaining sets are still
        // cleared of the object.
        if (!storage) continue;
        storage->removeObject(object->objectId());
        storage->close();
    }
}

void TqStObjectDataReactor::modified(const ZcDbObject*) {}

// ---- switch

TqStObjectDataManager::ReactorPause::ReactorPause()
    : m_bWasActive(g_objectDataReactorSwitch.pause()) {}

// Puts back what pause() returned and not simply true, so a pause inside another one does not
// switch the reactor on too early.
TqStObjectDataManager::ReactorPause::~ReactorPause() {
    g_objectDataReactorSwitch.setActive(m_bWasActive);
}

bool TqStObjectDataManager::isObjectDataReactorActive() {
    return g_objectDataReactorSwitch.isActive();
}

void TqStObjectDataManager::setObjectDataReactorActive(bool active) {
    g_objectDataReactorSwitch.setActive(active);
}

// ---- manager

TqStObjectDataManager* TqStObjectDataManager::instance() {
    static TqStObjectDataManager manager;
    return &manager;
}

TqStObjectDataManager::TqStObjectDataManager()
    : m_pRoots(new TqStDataRootCache(TqSt::g_strObjectDataKey)),
      m_pReactor(new TqStObjectDataReactor()) {}

// The reactor is held by raw pointer and belongs to the manager.
TqStObjectDataManager::~TqStObjectDataManager() {
    delete m_pReactor;
}

// The manager keeps ownership; callers may attach the reactor but must not delete it.
ZcDbObjectReactor* TqStObjectDataManager::objectDataReactor() const {
    return m_pReactor;
}

// Removes the cached root and the cache's own reactor on the drawing; a drawing that is not cached
// is ignored.
void TqStObjectDataManager::dropDatabase(const ZcDbDatabase* db) {
    m_pRoots->drop(db);
}

// Null stands for the working drawing. A missing root gives a null id that is not cached, so one
// created later is still found.
ZcDbObjectId TqStObjectDataManager::objectDataRoot(ZcDbDatabase* db) {
    return m_pRoots->root(db);
}

void TqStObjectDataManager::getAllPropertySetArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db) {
    tqstyles::treeObjects(objectDataRoot(db), ids);
}

ZcDbObjectId TqStObjectDataManager::propertySetIdByName(const CString& name, ZcDbDatabase* db) {
    return tqstyles::treeChild(objectDataRoot(db), name);
}

// Null when the storage does not open. Otherwise the caller has to close it, or later attempts to
// open it can fail.
TqDbDataStorage* TqStObjectDataManager::storageByPropertySetId(const ZcDbObjectId& set,
                                                               ZcDb::OpenMode mode) {
    return tqstyles::openStorageOf<TqDbDataStorage, TqDbDataPropertySet>(set, mode);
}

bool TqStObjectDataManager::isSemanticRegistry(const ZcDbObjectId& set) {
    // Needed before the comparison: in a drawing without semantic data the registry id may be null
    // as well, and a null set would then pass for the registry.
    if (set.isNull()) return false;
    return set == TqStSemanticDataManager::instance()->semanticDataRegistry(
                      tqstyles::dataWorkingDatabase());
}

// Writes the link first and the storage record second, so a failed link leaves no values behind
// for an object that is not linked.
bool TqStObjectDataManager::objectAppendPropertySet(const ZcDbObjectId& object,
                                                    const ZcDbObjectId& set) {
    bool linked = false;
    {
        // The braces limit the pause to the work on the object; the reactor's earlier state is
        // back before the storage is opened.
        const ReactorPause pause;
        linked = tqstLabelAppendConnection(TqSt::g_strAppObjectData, object, set, nullptr);
        // A linked object opened for write: the reactor goes on it as well.
        if (linked) m_pReactor->attach(object);
    }
    if (!linked) return false;
    if (TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForWrite)) {
        storage->appendObject(object);
        storage->close();
    }
    return true;
}

// Unlinks the object and then drops its values. An object without a link to the set gives false,
// and the storage is not touched.
bool TqStObjectDataManager::objectRemovePropertySet(const ZcDbObjectId& object,
                                                    const ZcDbObjectId& set) {
    {
        const ReactorPause pause;
        ZcDbObject* owner = nullptr;
        if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
        resbuf* list = owner->xData(TqSt::g_strAppObjectData.GetString());
        // Handles are resolved to ids before comparing, and only the first match is taken out of
        // the list.
        const bool removed = tqstyles::removeFirstListItem(list, [&](const resbuf* item) {
            const ZcDbObjectId target = objectDataHandleTarget(owner->database(), item);
            return !target.isNull() && target == set;
        });
        if (removed) owner->setXData(list);
        // setXData() copies the list, so it is released here whether or not it was written back.
        zcutRelRb(list);
        owner->close();
        // Tested only after the release and the close, so that this return leaves neither the list
        // nor the object open.
        if (!removed) return false;
    }
    if (TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForWrite)) {
        storage->removeObject(object);
        storage->close();
    }
    return true;
}

// Puts each property of the set back to its default and keeps the link: a property with default 5
// that holds 12 ends up as 5. An object that is not linked is refused.
bool TqStObjectDataManager::objectClearDataPropertySet(const ZcDbObjectId& object,
                                                       const ZcDbObjectId& set) {
    if (!tqstLabelIsConnectionExist(TqSt::g_strAppObjectData, object, set)) return false;
    TqDbDataPropertySet* definition = nullptr;
    if (zcdbOpenObject(definition, set, ZcDb::kForRead) != Zcad::eOk) return false;
    const bool semantic = isSemanticRegistry(set);
    // The registry's values are written through the semantic manager, so no storage is opened for
    // it here.
    TqDbDataStorage* storage = semantic ? nullptr : storageByPropertySetId(set, ZcDb::kForWrite);
    for (int i = 0; i < definition->count(); ++i) {
        const TqRsDataProperty* property = definition->at(i);
        if (semantic)
            TqStSemanticDataManager::instance()->setValue(object, property->name(),
                                                          property->defaultValueVariant(), false);
        else if (storage)
            storage->setValue(object, property->name(), property->defaultValueVariant());
    }
    if (storage) storage->close();
    definition->close();
    return true;
}

// Drops the values for a single set without looking at the reactor switch or the object's link,
// which stays in the extended data.
bool TqStObjectDataManager::objectErased(const ZcDbObjectId& object, const ZcDbObjectId& set) {
    TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForWrite);
    if (!storage) return false;
    const bool done = storage->removeObject(object);
    storage->close();
    return done;
}

bool TqStObjectDataManager::objectIsPropertySetExist(const ZcDbObjectId& object,
                                                     const ZcDbObjectId& set) {
    return tqstLabelIsConnectionExist(TqSt::g_strAppObjectData, object, set);
}

void TqStObjectDataManager::objectGetPropertySetArray(const ZcDbObjectId& object,
                                                      ZcDbObjectIdArray& sets) {
    tqstLabelGetConnectedIdArray(TqSt::g_strAppObjectData, object, sets);
}

bool TqStObjectDataManager::getValue(const ZcDbObjectId& object, const ZcDbObjectId& set,
                                     const CString& name, COleVariant& value) {
    // The registry's values are read through the semantic manager, in the working drawing.
    if (isSemanticRegistry(set))
        return TqStSemanticDataManager::instance()->getValue(object, name, value,
                                                             tqstyles::dataWorkingDatabase());
    TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForRead);
    if (!storage) return false;
    const bool done = storage->getValue(object, name, value);
    storage->close();
    return done;
}

bool TqStObjectDataManager::setValue(const ZcDbObjectId& object, const ZcDbObjectId& set,
                                     const CString& name, const COleVariant& value, bool update) {
    if (isSemanticRegistry(set))
        return TqStSemanticDataManager::instance()->setValue(object, name, value, update);
    TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForWrite);
    if (!storage) return false;
    const bool done = storage->setValue(object, name, value);
    storage->close();
    // Done after the close, because an object still open for write cannot be opened again by code
    // that reads the values while redrawing.
    if (update) tqstyles::touchAndRedraw(object);
    return done;
}

// Works on the open object itself, so it is not opened a second time. It attaches the reactor and
// gives the object a record in each linked set that lacks one.
void TqStObjectDataManager::fixValues(const ZcDbObject* object) {
    if (!object) return;
    ZcArray<ZcDbObjectId> sets;
    objectDataLinkedSets(object, sets);
    if (sets.isEmpty()) return;
    m_pReactor->attach(object);
    for (int i = 0; i < sets.length(); ++i) {
        if (isSemanticRegistry(sets[i])) continue;
        TqDbDataStorage* storage = storageByPropertySetId(sets[i], ZcDb::kForWrite);
        if (!storage) continue;
        // An object that already has a record is left as it is, so its values survive a repeated
        // call.
        if (!storage->isObjectExist(object->objectId())) storage->appendObject(object->objectId());
        storage->close();
    }
}

// An empty name means all properties of the set. Copying stops at the first value that cannot be
// written, and those copied before it stay.
bool TqStObjectDataManager::copyValue(const ZcDbObjectId& from, const ZcDbObjectId& to,
                                      const ZcDbObjectId& set, const CString& name, bool update) {
    TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForWrite);
    if (!storage) return false;
    ZcArray<CString> names;
    if (!name.IsEmpty()) {
        names.append(name);
    } else if (TqDbDataPropertySet* definition = storage->propertySet(ZcDb::kForRead)) {
        for (int i = 0; i < definition->count(); ++i) names.append(definition->at(i)->name());
        definition->close();
    }
    bool done = true;
    for (int i = 0; i < names.length() && done; ++i) {
        COleVariant value;
        // A value the source does not have is skipped and is no failure. With A and C present and
        // B missing, A and C are copied and the answer is true.
        if (!storage->getValue(from, names[i], value)) continue;
        done = storage->setValue(to, names[i], value);
    }
    storage->close();
    if (update && done) tqstyles::touchAndRedraw(to);
    return done;
}

bool TqStObjectDataManager::getValueForCaption(const ZcDbObjectId& object, const ZcDbObjectId& set,
                                               const CString& name, COleVariant& value) {
    if (!getValue(object, set, name, value)) return false;
    // A VT_I2 value is passed to booleanCaption() with the set's definition; other types are
    // returned just as getValue() gave them.
    if (value.vt == VT_I2)
        tqstyles::booleanCaption(tqstyles::openObjectAs<TqDbDataPropertySet>(set, ZcDb::kForRead),
                                 name, value);
    return true;
}

bool TqStObjectDataManager::getPropertyTqStValue(const CString& name, TqStValue*& value) {
    CString setName, propertyName;
    // The name has to carry both the set and the property; one that cannot be split ends here with
    // false.
    if (!TqStValue::getObjectDataValueName(name, setName, propertyName)) return false;
    const ZcDbObjectId set = propertySetIdByName(setName, tqstyles::dataWorkingDatabase());
    if (set.isNull()) return false;
    tqstyles::propertyDefaultValue(tqstyles::openObjectAs<TqDbDataPropertySet>(set, ZcDb::kForRead),
                                   propertyName, value);
    return value != nullptr;
}

// Gives -1 both when the set does not open and when it has no property of that name. The type is
// read before the close because the property belongs to the open set.
int TqStObjectDataManager::propertyType(const ZcDbObjectId& set, const CString& name) {
    TqDbDataPropertySet* definition = nullptr;
    if (zcdbOpenObject(definition, set, ZcDb::kForRead) != Zcad::eOk) return -1;
    const TqRsDataProperty* property = definition->atName(name);
    const int type = property ? static_cast<int>(property->propertyType()) : -1;
    definition->close();
    return type;
}

bool TqStObjectDataManager::convertValueNameToGuid(const ZcDbObjectId& set, const CString& name,
                                                   CString& guid) {
    TqDbDataPropertySet* definition = nullptr;
    if (zcdbOpenObject(definition, set, ZcDb::kForRead) != Zcad::eOk) return false;
    const bool found = definition->getGuidByName(name, guid);
    definition->close();
    return found;
}

// Asks the sets of the working drawing which objects refer to them, so it does not scan the whole
// drawing.
void TqStObjectDataManager::createDataConnection() {
    ZcArray<ZcDbObjectId> sets;
    getAllPropertySetArray(sets, tqstyles::dataWorkingDatabase());
    ZcDbObjectIdArray objects;
    for (int i = 0; i < sets.length(); ++i) {
        TqDbDataPropertySet* definition = nullptr;
        if (zcdbOpenObject(definition, sets[i], ZcDb::kForRead) != Zcad::eOk) continue;
        ZcDbObjectIdArray referencing;
        definition->referenceEntityGetArray(referencing);
        definition->close();
        // An object linked to several sets is listed by each of them but must be attached once:
        // lists 1, 2 and 2, 3 give 1, 2, 3.
        for (int j = 0; j < referencing.length(); ++j)
            if (!objects.contains(referencing[j])) objects.append(referencing[j]);
    }
    m_pReactor->attach(objects);
}
