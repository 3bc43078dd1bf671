/*
 * Connects drawing objects to property sets and reads and writes the values kept for them. A
 * connection has two halves: a handle to the set in the object's extended data, and a record of
 * the object in the storage the set points to. Value calls go from set to definition to storage,
 * but getValue and setValue pass the semantic registry on to TqStSemanticDataManager. A reactor
 * removes the records when an object is erased, and a file-wide switch silences it while links are
 * edited. Each drawing's root is cached until the drawing closes or is dropped.
 */
#include "tqstyles/tqstobjectdatamanager.h"

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbdatastorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhandle.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"

namespace {

constexpr short kObjectDataHandleGroup = 1005;

// One flag for all drawings, read by the erased notification. It is not a counter, so nested
// pauses depend on ReactorPause putting back the value it found.
bool g_bObjectReactorActive = true;

ZcDbDatabase* objectDataWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

// The set a recorded handle leads to in `database`; null when none.
ZcDbObjectId objectDataHandleTarget(ZcDbDatabase* database, const resbuf* item) {
    ZcDbObjectId id;
    // Entries that are not handles, such as the application name heading the list, give a null id,
    // so callers can pass each entry unsorted.
    if (!database || item->restype != kObjectDataHandleGroup || !item->resval.rstring) return id;
    const ZcDbHandle handle(item->resval.rstring);
    // The false argument looks up existing objects only. On failure a fresh null id is returned,
    // not whatever the lookup left in id.
    if (handle.isNull() || database->getZcDbObjectId(id, false, handle) != Zcad::eOk)
        return ZcDbObjectId();
    return id;
}

void touchAndRedraw(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    // An object that cannot be opened for writing, such as an erased one, is not redrawn.
    if (zcdbOpenObject(object, id, ZcDb::kForWrite) != Zcad::eOk) return;
    object->close();
    tqdbUpdateEntity(id);
}

}  // namespace

// ---- reactor

void TqStObjectDataReactor::copied(const ZcDbObject*, const ZcDbObject*) {}

void TqStObjectDataReactor::erased(const ZcDbObject* object, bool erasing) {
    // Undoing an erase also arrives here, with erasing false, and is ignored.
    if (!g_bObjectReactorActive || !erasing || !object) return;
    // Read from the object itself: it is open for its erasing.
    ZcArray<ZcDbObjectId> sets;
    resbuf* list = object->xData(TqSt::g_strAppObjectData.GetString());
    for (const resbuf* item = list; item; item = item->rbnext) {
        const ZcDbObjectId id = objectDataHandleTarget(object->database(), item);
        if (!id.isNull()) sets.append(id);
    }
    zcutRelRb(list);
    TqStObjectDataManager* manager = TqStObjectDataManager::instance();
    for (int i = 0; i < sets.length(); ++i) {
        // The ids were gathered beforehand, so each storage is opened, changed and closed before
        // the next. One that cannot be opened does not stop the others.
        TqDbDataStorage* storage = manager->storageByPropertySetId(sets[i], ZcDb::kForWrite);
        if (!storage) continue;
        storage->removeObject(object->objectId());
        storage->close();
    }
}

void TqStObjectDataReactor::modified(const ZcDbObject*) {}

void TqStObjectDataManager::DatabaseWatch::goodbye(const ZcDbDatabase* db) {
    // The drawing is telling its reactors goodbye: it forgets this one itself.
    TqStObjectDataManager::instance()->m_roots.erase(db);
}

// ---- switch

TqStObjectDataManager::ReactorPause::ReactorPause() : m_bWasActive(g_bObjectReactorActive) {
    // When pauses nest, the outer one saves true and the inner one false. The inner destructor
    // restores false, so the reactor stays silent until the outer destructor restores true.
    g_bObjectReactorActive = false;
}

TqStObjectDataManager::ReactorPause::~ReactorPause() {
    g_bObjectReactorActive = m_bWasActive;
}

bool TqStObjectDataManager::isObjectDataReactorActive() {
    return g_bObjectReactorActive;
}

void TqStObjectDataManager::setObjectDataReactorActive(bool active) {
    g_bObjectReactorActive = active;
}

// ---- manager

TqStObjectDataManager* TqStObjectDataManager::instance() {
    static TqStObjectDataManager manager;
    return &manager;
}

TqStObjectDataManager::TqStObjectDataManager() : m_pReactor(new TqStObjectDataReactor()) {}

TqStObjectDataManager::~TqStObjectDataManager() {
    // The drawings still open must not call a watch that is gone.
    for (const auto& entry : m_roots) entry.first->removeReactor(&m_watch);
    m_roots.clear();
    delete m_pReactor;
}

ZcDbObjectReactor* TqStObjectDataManager::objectDataReactor() const {
    return m_pReactor;
}

void TqStObjectDataManager::dropDatabase(const ZcDbDatabase* db) {
    // A drawing is listed in m_roots while m_watch is attached to it, so only a found entry needs
    // its reactor removed. The next objectDataRoot call can cache the drawing again.
    const auto it = m_roots.find(db);
    if (it == m_roots.end()) return;
    m_roots.erase(it);
    if (db) db->removeReactor(&m_watch);
}

ZcDbObjectId TqStObjectDataManager::objectDataRoot(ZcDbDatabase* db) {
    // The null argument is resolved before the lookup, so the cache is keyed by the real drawing.
    if (!db) db = objectDataWorkingDatabase();
    if (!db) return ZcDbObjectId();
    const auto cached = m_roots.find(db);
    if (cached != m_roots.end()) return cached->second;
    TqDbTreeNode* styles = nullptr;
    if (zcdbOpenObject(styles, tqstGetStylesRoot(db), ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId generalId = styles->at(TqSt::g_strGeneralKey);
    styles->close();
    // Every appended object passes here: a drawing without the general tree
    // simply has no object data.
    TqDbTreeNode* general = nullptr;
    if (generalId.isNull() || zcdbOpenObject(general, generalId, ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId root = general->at(TqSt::g_strObjectDataKey);
    general->close();
    // A missing root is not cached, so a tree created later is found by the next call. The watch
    // is attached once per cached entry, and its goodbye removes the entry before a new drawing
    // could reuse the same address.
    if (!root.isNull()) {
        m_roots[db] = root;
        db->addReactor(&m_watch);
    }
    return root;
}

void TqStObjectDataManager::getAllPropertySetArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db) {
    TqDbTreeNode* root = nullptr;
    if (zcdbOpenObject(root, objectDataRoot(db), ZcDb::kForRead) != Zcad::eOk) return;
    // Emptied only after the root has opened, so on failure the caller's array keeps its contents.
    ids.setLogicalLength(0);
    root->getObjectArray(ids, true);
    root->close();
}

ZcDbObjectId TqStObjectDataManager::propertySetIdByName(const CString& name, ZcDbDatabase* db) {
    TqDbTreeNode* root = nullptr;
    if (zcdbOpenObject(root, objectDataRoot(db), ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId id = root->at(name);
    root->close();
    return id;
}

// Returns the storage open in the given mode, and the caller must close it. The definition is
// closed first, so it can be opened again while the storage is in use, as copyValue does. Null
// means that the set or its storage could not be opened. A storage open for writing cannot be
// opened a second time, so close it before calling anything that may need it.
TqDbDataStorage* TqStObjectDataManager::storageByPropertySetId(const ZcDbObjectId& set,
                                                               ZcDb::OpenMode mode) {
    TqDbDataPropertySet* definition = nullptr;
    if (zcdbOpenObject(definition, set, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    const ZcDbObjectId id = definition->storageId();
    definition->close();
    TqDbDataStorage* storage = nullptr;
    if (zcdbOpenObject(storage, id, mode) != Zcad::eOk) return nullptr;
    return storage;
}

bool TqStObjectDataManager::isSemanticRegistry(const ZcDbObjectId& set) {
    // Without this check a null set would match a null registry id. The comparison uses the
    // working drawing's registry, so a set from another drawing is treated as an ordinary one.
    if (set.isNull()) return false;
    return set ==
           TqStSemanticDataManager::instance()->semanticDataRegistry(objectDataWorkingDatabase());
}

// Writes the link first, then the storage record, and leaves the storage alone if the link fails.
// A storage that cannot be opened still gives true, because the link stands and fixValues can add
// the missing record from it.
bool TqStObjectDataManager::objectAppendPropertySet(const ZcDbObjectId& object,
                                                    const ZcDbObjectId& set) {
    bool linked = false;
    {
        const ReactorPause pause;
        linked = tqstLabelAppendConnection(TqSt::g_strAppObjectData, object, set, m_pReactor);
    }
    if (!linked) return false;
    if (TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForWrite)) {
        storage->appendObject(object);
        storage->close();
    }
    return true;
}

bool TqStObjectDataManager::objectRemovePropertySet(const ZcDbObjectId& object,
                                                    const ZcDbObjectId& set) {
    {
        // Restored at the end of this block, early returns included, and so before the storage is
        // changed.
        const ReactorPause pause;
        ZcDbObject* owner = nullptr;
        if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
        resbuf* list = owner->xData(TqSt::g_strAppObjectData.GetString());
        bool removed = false;
        // Keeps hold of the entry before the one examined, because unlinking needs it, and thereby
        // leaves the application name at the head in place. With name, A, B and B as the set,
        // before stops at A, whose rbnext becomes null. When the only link goes, the name alone is
        // written back, which clears this application's data.
        for (resbuf* before = list; before && before->rbnext && !removed; before = before->rbnext) {
            resbuf* item = before->rbnext;
            const ZcDbObjectId target = objectDataHandleTarget(owner->database(), item);
            if (target.isNull() || target != set) continue;
            before->rbnext = item->rbnext;
            // zcutRelRb frees the whole chain from the entry it is given, so the entry is cut off
            // first. Otherwise the links after it would be freed while still in the list.
            item->rbnext = nullptr;
            zcutRelRb(item);
            removed = true;
        }
        if (removed) owner->setXData(list);
        zcutRelRb(list);
        owner->close();
        if (!removed) return false;
    }
    if (TqDbDataStorage* storage = storageByPropertySetId(set, ZcDb::kForWrite)) {
        storage->removeObject(object);
        storage->close();
    }
    return true;
}

// Puts each property back to its default and keeps the link. Semantic values go through their own
// manager one at a time with update off, while an ordinary set has its storage opened once for the
// whole loop.
bool TqStObjectDataManager::objectClearDataPropertySet(const ZcDbObjectId& object,
                                                       const ZcDbObjectId& set) {
    if (!tqstLabelIsConnectionExist(TqSt::g_strAppObjectData, object, set)) return false;
    TqDbDataPropertySet* definition = nullptr;
    if (zcdbOpenObject(definition, set, ZcDb::kForRead) != Zcad::eOk) return false;
    const bool semantic = isSemanticRegistry(set);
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

// Drops the storage record by id alone, without opening the object or changing its link.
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
    if (isSemanticRegistry(set))
        return TqStSemanticDataManager::instance()->getValue(object, name, value,
                                                             objectDataWorkingDatabase());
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
    // Comes after the close, so code that reads values while the object is drawn can open the
    // storage.
    if (update) touchAndRedraw(object);
    return done;
}

// Rebuilds what depends on an object's links without changing the links: attaches the reactor and
// adds the object to each ordinary storage that lacks it. Transient reactors are not saved with a
// drawing, so an object read from a file has to be given its reactor again. Handles that lead
// nowhere are passed over.
void TqStObjectDataManager::fixValues(const ZcDbObject* object) {
    if (!object) return;
    resbuf* list = object->xData(TqSt::g_strAppObjectData.GetString());
    if (!list) return;
    ZcArray<ZcDbObjectId> sets;
    for (const resbuf* item = list; item; item = item->rbnext) {
        const ZcDbObjectId id = objectDataHandleTarget(object->database(), item);
        if (!id.isNull()) sets.append(id);
    }
    zcutRelRb(list);
    if (sets.isEmpty()) return;
    object->addReactor(m_pReactor);
    for (int i = 0; i < sets.length(); ++i) {
        if (isSemanticRegistry(sets[i])) continue;
        TqDbDataStorage* storage = storageByPropertySetId(sets[i], ZcDb::kForWrite);
        if (!storage) continue;
        if (!storage->isObjectExist(object->objectId())) storage->appendObject(object->objectId());
        storage->close();
    }
}

// An empty name means the whole set. A property with no value at the source is skipped, while a
// failed write ends the loop and returns false with the earlier copies kept. With properties A, B,
// C and no value for B, A and C are copied and the result is true.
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
        if (!storage->getValue(from, names[i], value)) continue;
        done = storage->setValue(to, names[i], value);
    }
    storage->close();
    if (update && done) touchAndRedraw(to);
    return done;
}

bool TqStObjectDataManager::getValueForCaption(const ZcDbObjectId& object, const ZcDbObjectId& set,
                                               const CString& name, COleVariant& value) {
    if (!getValue(object, set, name, value)) return false;
    // VT_I2 alone does not prove a boolean, so the property type below decides, which also makes
    // the cast valid. A stored 0 becomes the caption for false, another number the one for true.
    // If the definition cannot be opened, the raw value stands and the call still succeeds.
    if (value.vt != VT_I2) return true;
    TqDbDataPropertySet* definition = nullptr;
    if (zcdbOpenObject(definition, set, ZcDb::kForRead) != Zcad::eOk) return true;
    const TqRsDataProperty* property = definition->atName(name);
    if (property && property->propertyType() == TqSt::kDataPropertyBoolean) {
        const auto* boolean = static_cast<const TqRsDataPropertyBoolean*>(property);
        value = COleVariant(boolean->captionValue(value.iVal != 0));
    }
    definition->close();
    return true;
}

// Builds the value from the property's definition in the working drawing: its value type,
// expression name and format. No object's stored value is read.
bool TqStObjectDataManager::getPropertyTqStValue(const CString& name, TqStValue*& value) {
    CString setName, propertyName;
    if (!TqStValue::getObjectDataValueName(name, setName, propertyName)) return false;
    const ZcDbObjectId set = propertySetIdByName(setName, objectDataWorkingDatabase());
    TqDbDataPropertySet* definition = nullptr;
    if (set.isNull() || zcdbOpenObject(definition, set, ZcDb::kForRead) != Zcad::eOk) return false;
    if (const TqRsDataProperty* property = definition->atName(propertyName))
        value = tqstDefaultValue(property->valueType(), property->nameForExpression(),
                                 property->valueFormat());
    definition->close();
    return value != nullptr;
}

// The result -1 stands both for a set that cannot be opened and for a name it does not have.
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

// Works in two passes because an object linked to two sets is listed by both, yet should get the
// reactor once. If one set lists A, B and another B, C, the array ends as A, B, C.
void TqStObjectDataManager::createDataConnection() {
    ZcArray<ZcDbObjectId> sets;
    getAllPropertySetArray(sets, objectDataWorkingDatabase());
    ZcDbObjectIdArray objects;
    for (int i = 0; i < sets.length(); ++i) {
        TqDbDataPropertySet* definition = nullptr;
        if (zcdbOpenObject(definition, sets[i], ZcDb::kForRead) != Zcad::eOk) continue;
        ZcDbObjectIdArray referencing;
        definition->referenceEntityGetArray(referencing);
        definition->close();
        for (int j = 0; j < referencing.length(); ++j)
            if (!objects.contains(referencing[j])) objects.append(referencing[j]);
    }
    for (int i = 0; i < objects.length(); ++i) {
        ZcDbObject* object = nullptr;
        // Read mode is enough, since a transient reactor is not part of the object's stored data.
        if (zcdbOpenObject(object, objects[i], ZcDb::kForRead) != Zcad::eOk) continue;
        object->addReactor(m_pReactor);
        object->close();
    }
}
