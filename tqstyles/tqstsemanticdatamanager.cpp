/*
 * Reads and writes the semantic values of drawing objects. A call goes from the drawing's cached
 * root to the registry and on to the storage, and the work itself is a lambda or loop run on the
 * open storage. Which properties an object has is read from its extended data, while the values
 * lie in the storage under property number and object id. A single manager holds one reactor for
 * all drawings, and a switch in this file decides whether that reactor acts. objectErase,
 * fixValues, pasteValuesTo and createDataConnection take no database and use the working drawing.
 */
#include "tqstyles/tqstsemanticdatamanager.h"

#include "internal/tqstdatamanagers.h"
#include "tqstyles/tqstdatareactorswitch.h"
#include "tqstyles/tqstdatarootcache.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"

namespace {

// Shared by the reactor and every ReactorPause, so a pause holds for all drawings at once and not
// just for the one being worked on.
TqStDataReactorSwitch g_semanticReactorSwitch;

}  // namespace

// ---- reactor

void TqStSemanticDataReactor::copied(const ZcDbObject*, const ZcDbObject*) {}

// Unerasing an object also arrives here, with erasing false, and leaves the storage alone. The
// switch is tested first, so during a pause an erased object keeps its stored values.
void TqStSemanticDataReactor::erased(const ZcDbObject* object, bool erasing) {
    if (!g_semanticReactorSwitch.isActive() || !erasing || !object) return;
    TqStSemanticDataManager::instance()->objectErase(object->objectId());
}

void TqStSemanticDataReactor::modified(const ZcDbObject*) {}

// ---- switch

TqStSemanticDataManager::ReactorPause::ReactorPause()
    : m_bWasActive(g_semanticReactorSwitch.pause()) {}

// Puts back the found state and doesn't simply switch on, so pauses can nest: the outer one finds
// true, the inner one finds false, the inner end leaves the reactor off and only the outer end
// turns it on again.
TqStSemanticDataManager::ReactorPause::~ReactorPause() {
    g_semanticReactorSwitch.setActive(m_bWasActive);
}

bool TqStSemanticDataManager::isSemanticDataReactorActive() {
    return g_semanticReactorSwitch.isActive();
}

void TqStSemanticDataManager::setSemanticDataReactorActive(bool active) {
    g_semanticReactorSwitch.setActive(active);
}

// ---- manager

TqStSemanticDataManager* TqStSemanticDataManager::instance() {
    // Built on the first call and destroyed at program exit; the language guarantees a single
    // construction even if two threads get here together.
    static TqStSemanticDataManager manager;
    return &manager;
}

TqStSemanticDataManager::TqStSemanticDataManager()
    : m_pRoots(new TqStDataRootCache(TqSt::g_strSemanticDataKey)),
      m_pReactor(new TqStSemanticDataReactor()) {}

// The reactor is held by a plain pointer and owned here, unlike the root cache, which its
// unique_ptr frees. Objects are attached to this very instance, so it has to live as long as they
// can still notify it.
TqStSemanticDataManager::~TqStSemanticDataManager() {
    delete m_pReactor;
}

TqStDataObjectReactor* TqStSemanticDataManager::semanticDataReactor() const {
    return m_pReactor;
}

// The cache is asked by database pointer. A drawing opened later may get the same address, so the
// entry has to go with the old drawing, or ids of the closed one could be handed out.
void TqStSemanticDataManager::dropDatabase(const ZcDbDatabase* db) {
    m_pRoots->drop(db);
}

ZcDbObjectId TqStSemanticDataManager::semanticDataRoot(ZcDbDatabase* db) {
    return m_pRoots->root(db);
}

ZcDbObjectId TqStSemanticDataManager::semanticDataRegistry(ZcDbDatabase* db) {
    return m_pRoots->child(db, TqSt::g_strSemanticRegistryKey);
}

ZcDbObjectId TqStSemanticDataManager::semanticDataGroupRoot(ZcDbDatabase* db) {
    return m_pRoots->child(db, TqSt::g_strSemanticGroupKey);
}

// Gives back an open object, or null when the registry can't be opened in this mode. Whoever calls
// it must see that the set gets closed: getAllPropertyNameArray does so itself, the other callers
// pass the open pointer on to a helper.
TqDbDataPropertySet* TqStSemanticDataManager::propertySet(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    TqDbDataPropertySet* set = nullptr;
    if (zcdbOpenObject(set, semanticDataRegistry(db), mode) != Zcad::eOk) return nullptr;
    return set;
}

// Starts from the registry's id, not from the root, so the registry has to be there before any
// value can be reached. The result can be null, and pasteValuesTo, which uses it directly, tests
// for that.
TqDbSemanticStorage* TqStSemanticDataManager::storage(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    return tqstyles::openStorageOf<TqDbSemanticStorage, TqDbDataPropertySet>(
        semanticDataRegistry(db), mode);
}

void TqStSemanticDataManager::getAllPropertyNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db) {
    tqstyles::registryNumbers(propertySet(ZcDb::kForRead, db), numbers);
}

void TqStSemanticDataManager::getAllPropertyNameArray(CStringArray& names, int type,
                                                      ZcDbDatabase* db) {
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead, db);
    if (!set) return;
    // Names are added behind what the array already holds, in registry order. Without a registry
    // the array stays as it came.
    for (int i = 0; i < set->count(); ++i)
        if (type == -1 || set->at(i)->propertyType() == type) names.Add(set->at(i)->name());
    set->close();
}

void TqStSemanticDataManager::getAllPropertyGroupArray(ZcArray<ZcDbObjectId>& groups,
                                                       ZcDbDatabase* db) {
    tqstyles::treeObjects(semanticDataGroupRoot(db), groups);
}

void TqStSemanticDataManager::getPropertyObjectIdArray(int number, ZcArray<ZcDbObjectId>& objects,
                                                       ZcDbDatabase* db) {
    // The true only satisfies the helper's signature; its result is dropped, so a caller can't
    // tell a drawing without storage from a property without objects.
    tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](TqDbSemanticStorage& values) {
        values.getObjectIdArray(number, objects);
        return true;
    });
}

void TqStSemanticDataManager::getAllObjectIdArray(ZcArray<ZcDbObjectId>& objects,
                                                  ZcDbDatabase* db) {
    // The numbers come from the registry and steer the search in the storage, so both are needed
    // to find an object.
    ZcArray<int> numbers;
    getAllPropertyNumberArray(numbers, db);
    tqstyles::collectObjects(storage(ZcDb::kForRead, db), numbers, objects);
}

bool TqStSemanticDataManager::objectAppendProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    // Passes false where fixValues passes true: there the object's link already names the number,
    // here it is a new property for the object.
    return tqstyles::withStorage(storage(ZcDb::kForWrite, db), [&](TqDbSemanticStorage& values) {
        return values.appendObject(object, number, false);
    });
}

bool TqStSemanticDataManager::objectRemoveProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForWrite, db), [&](TqDbSemanticStorage& values) {
        return values.removeObject(object, number);
    });
}

bool TqStSemanticDataManager::objectRemoveAll(const ZcDbObjectId& object, ZcDbDatabase* db) {
    // The numbers are taken into a local array before anything is removed, so the loop doesn't
    // walk a list that its own removals shorten. If the link can't be read, the storage isn't
    // opened at all.
    ZcArray<int> numbers;
    if (!semanticGetConnectedNumberArray(object, numbers)) return false;
    return tqstyles::eachNumberUntilFailure(storage(ZcDb::kForWrite, db), numbers,
                                            [&](TqDbSemanticStorage& values, int number) {
                                                return values.removeObject(object, number);
                                            });
}

bool TqStSemanticDataManager::objectAppendPropertyGroup(const ZcDbObjectId& object,
                                                        const ZcDbObjectId& group,
                                                        ZcDbDatabase* db) {
    ZcArray<int> numbers;
    if (!tqstyles::groupNumbers<TqDbSemanticPropertyGroup>(group, numbers)) return false;
    // An empty group counts as success and opens nothing. Otherwise, with numbers 4, 7 and 9 and a
    // failure at 7, 9 isn't tried and nothing here takes 4 back.
    if (numbers.isEmpty()) return true;
    return tqstyles::eachNumberUntilFailure(storage(ZcDb::kForWrite, db), numbers,
                                            [&](TqDbSemanticStorage& values, int number) {
                                                return values.appendObject(object, number, false);
                                            });
}

bool TqStSemanticDataManager::objectErase(const ZcDbObjectId& object) {
    return tqstyles::withStorage(
        storage(ZcDb::kForWrite, tqstyles::dataWorkingDatabase()),
        [&](TqDbSemanticStorage& values) { return values.eraseObject(object); });
}

bool TqStSemanticDataManager::objectIsPropertyExist(const ZcDbObjectId& object, int number) {
    return semanticIsConnectionExist(object, number);
}

void TqStSemanticDataManager::objectGetPropertyNumberArray(const ZcDbObjectId& object,
                                                           ZcArray<int>& numbers) {
    semanticGetConnectedNumberArray(object, numbers);
}

bool TqStSemanticDataManager::getValue(const ZcDbObjectId& object, const CString& name,
                                       COleVariant& value, ZcDbDatabase* db) {
    return tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](TqDbSemanticStorage& values) {
        return values.getValue(object, name, value);
    });
}

bool TqStSemanticDataManager::setValue(const ZcDbObjectId& object, const CString& name,
                                       const COleVariant& value, bool update, ZcDbDatabase* db) {
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, tqstyles::dataDatabaseOr(db));
    const bool done = tqstyles::withStorage(
        values, [&](TqDbSemanticStorage& open) { return open.setValue(object, name, value); });
    // The pointer is only compared with null here, because the helper has already finished with
    // the storage. The redraw comes after that work, so the object isn't touched while its value
    // is still being written.
    if (values && update) tqstyles::touchAndRedraw(object);
    return done;
}

bool TqStSemanticDataManager::getValueForCaption(const ZcDbObjectId& object, const CString& name,
                                                 COleVariant& value, ZcDbDatabase* db) {
    if (!getValue(object, name, value, db)) return false;
    // Only a VT_I2 variant is turned into a caption; other types go out as getValue delivered
    // them. The registry is opened just for this case, after the storage access has ended.
    if (value.vt == VT_I2) tqstyles::booleanCaption(propertySet(ZcDb::kForRead, db), name, value);
    return true;
}

bool TqStSemanticDataManager::getPropertyTqStValue(const CString& name, TqStValue*& value,
                                                   ZcDbDatabase* db) {
    if (name.Find(TqSt::g_strSemanticPrefix) < 0) return false;
    // Cuts the three characters of the prefix, so "SD:Width" becomes "Width". A prefix of another
    // length would need another number here.
    const CString propertyName = name.Mid(3);
    tqstyles::propertyDefaultValue(propertySet(ZcDb::kForRead, db), propertyName, value);
    // Success is judged by the pointer alone, so callers should pass it in as null.
    return value != nullptr;
}

void TqStSemanticDataManager::fixValues(const ZcDbObject* object) {
    if (!object) return;
    ZcArray<int> numbers;
    tqstyles::linkedNumbers(object, TqSt::g_strAppSemanticData, numbers);
    if (numbers.isEmpty()) return;
    // The reactor is attached inside the lambda, hence only if the storage could be opened. The
    // link already holds these numbers, which is why they are appended with true.
    tqstyles::withStorage(storage(ZcDb::kForWrite, tqstyles::dataWorkingDatabase()),
                          [&](TqDbSemanticStorage& values) {
                              m_pReactor->attach(object);
                              for (int i = 0; i < numbers.length(); ++i)
                                  values.appendObject(object->objectId(), numbers[i], true);
                              return true;
                          });
}

// Only the id is remembered. The values are read when pasting, so a change made to the source in
// between is pasted too.
void TqStSemanticDataManager::copyValuesFrom(const ZcDbObjectId& object) {
    m_copySource = object;
}

bool TqStSemanticDataManager::pasteValuesTo(const ZcArray<ZcDbObjectId>& objects) {
    if (m_copySource.isNull()) return false;
    // Works on a copy because the source is taken out of the targets. With source B, the targets
    // A, B, C become A, C; B alone gives false.
    ZcArray<ZcDbObjectId> targets = objects;
    const int at = targets.find(m_copySource);
    if (at >= 0) {
        targets.removeAt(at);
        if (targets.isEmpty()) return false;
    }
    ZcArray<int> numbers;
    if (!semanticGetConnectedNumberArray(m_copySource, numbers)) return false;
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, tqstyles::dataWorkingDatabase());
    if (!values) return false;
    for (int i = 0; i < numbers.length(); ++i) {
        TqRsSemanticStorageValue* record = values->semanticValue(numbers[i]);
        // Declared inside the loop so that each property starts with an empty variant. A number
        // without a record, or without a value for the source, is skipped and the rest still get
        // copied.
        COleVariant source;
        if (!record || !record->getValueByObjectId(m_copySource, source)) continue;
        for (int t = 0; t < targets.length(); ++t) {
            // A target lacking the property gets it first, and then the source's value replaces
            // whatever the target has.
            if (!record->isObjectExist(targets[t]))
                values->appendObject(targets[t], numbers[i], false);
            record->setValueByObjectId(targets[t], source);
        }
    }
    // This storage was opened by hand and not through withStorage, so a return added to the loop
    // above would have to close it as well.
    values->close();
    return true;
}

void TqStSemanticDataManager::createDataConnection() {
    ZcArray<ZcDbObjectId> objects;
    // The drawing must already be the working one when this runs, since its objects are looked up
    // there.
    getAllObjectIdArray(objects, tqstyles::dataWorkingDatabase());
    m_pReactor->attach(objects);
}

// ---- links

bool TqStSemanticDataManager::semanticIsConnectionExist(const ZcDbObjectId& object, int number) {
    return tqstyles::isNumberLinked(object, TqSt::g_strAppSemanticData, number);
}

// The link is kept under the same application name that the other link methods and fixValues read;
// changing it in one place would hide existing links from the rest.
bool TqStSemanticDataManager::semanticAppendConnection(const ZcDbObjectId& object, int number,
                                                       TqStDataObjectReactor* reactor) {
    return tqstyles::linkNumber(object, TqSt::g_strAppSemanticData, number, reactor);
}

bool TqStSemanticDataManager::semanticRemoveConnection(const ZcDbObjectId& object, int number) {
    return tqstyles::unlinkNumber(object, TqSt::g_strAppSemanticData, number);
}

bool TqStSemanticDataManager::semanticGetConnectedNumberArray(const ZcDbObjectId& object,
                                                              ZcArray<int>& numbers) {
    return tqstyles::linkedNumbers(object, TqSt::g_strAppSemanticData, numbers);
}
