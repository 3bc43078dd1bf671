#include "tqstyles/tqstsemanticdatamanager.h"

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"

namespace {

constexpr short kSemanticAppGroup = 1001;
constexpr short kSemanticNumberGroup = 1071;

bool g_bSemanticReactorActive = true;

ZcDbDatabase* semanticWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

ZcDbDatabase* semanticDatabaseOr(ZcDbDatabase* db) {
    return db ? db : semanticWorkingDatabase();
}

}  // namespace

// ---- reactor

void TqStSemanticDataReactor::copied(const ZcDbObject*, const ZcDbObject*) {}

void TqStSemanticDataReactor::erased(const ZcDbObject* object, bool erasing) {
    if (!g_bSemanticReactorActive || !erasing || !object) return;
    TqStSemanticDataManager::instance()->objectErase(object->objectId());
}

void TqStSemanticDataReactor::modified(const ZcDbObject*) {}

void TqStSemanticDataManager::DatabaseWatch::goodbye(const ZcDbDatabase* db) {
    // The drawing is telling its reactors goodbye: it forgets this one itself.
    TqStSemanticDataManager::instance()->m_roots.erase(db);
}

// ---- switch

TqStSemanticDataManager::ReactorPause::ReactorPause() : m_bWasActive(g_bSemanticReactorActive) {
    g_bSemanticReactorActive = false;
}

TqStSemanticDataManager::ReactorPause::~ReactorPause() {
    g_bSemanticReactorActive = m_bWasActive;
}

bool TqStSemanticDataManager::isSemanticDataReactorActive() {
    return g_bSemanticReactorActive;
}

void TqStSemanticDataManager::setSemanticDataReactorActive(bool active) {
    g_bSemanticReactorActive = active;
}

// ---- manager

TqStSemanticDataManager* TqStSemanticDataManager::instance() {
    static TqStSemanticDataManager manager;
    return &manager;
}

TqStSemanticDataManager::TqStSemanticDataManager() : m_pReactor(new TqStSemanticDataReactor()) {}

TqStSemanticDataManager::~TqStSemanticDataManager() {
    // The drawings still open must not call a watch that is gone.
    for (const auto& entry : m_roots) entry.first->removeReactor(&m_watch);
    m_roots.clear();
    delete m_pReactor;
}

ZcDbObjectReactor* TqStSemanticDataManager::semanticDataReactor() const {
    return m_pReactor;
}

void TqStSemanticDataManager::dropDatabase(const ZcDbDatabase* db) {
    const auto it = m_roots.find(db);
    if (it == m_roots.end()) return;
    m_roots.erase(it);
    if (db) db->removeReactor(&m_watch);
}

ZcDbObjectId TqStSemanticDataManager::semanticDataRoot(ZcDbDatabase* db) {
    db = semanticDatabaseOr(db);
    if (!db) return ZcDbObjectId();
    const auto cached = m_roots.find(db);
    if (cached != m_roots.end()) return cached->second;
    TqDbTreeNode* styles = nullptr;
    if (zcdbOpenObject(styles, tqstGetStylesRoot(db), ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId generalId = styles->at(TqSt::g_strGeneralKey);
    styles->close();
    // A drawing without the general tree has no semantic data: nothing to
    // find, and nothing worth stopping the host for.
    TqDbTreeNode* general = nullptr;
    if (generalId.isNull() || zcdbOpenObject(general, generalId, ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId root = general->at(TqSt::g_strSemanticDataKey);
    general->close();
    if (!root.isNull()) {
        m_roots[db] = root;
        // The entry must go with its drawing: a later one at the same address is another.
        db->addReactor(&m_watch);
    }
    return root;
}

ZcDbObjectId TqStSemanticDataManager::semanticChild(ZcDbDatabase* db, const CString& key) {
    TqDbTreeNode* root = nullptr;
    if (zcdbOpenObject(root, semanticDataRoot(db), ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId id = root->at(key);
    root->close();
    return id;
}

ZcDbObjectId TqStSemanticDataManager::semanticDataRegistry(ZcDbDatabase* db) {
    return semanticChild(db, TqSt::g_strSemanticRegistryKey);
}

ZcDbObjectId TqStSemanticDataManager::semanticDataGroupRoot(ZcDbDatabase* db) {
    return semanticChild(db, TqSt::g_strSemanticGroupKey);
}

TqDbDataPropertySet* TqStSemanticDataManager::propertySet(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    TqDbDataPropertySet* set = nullptr;
    if (zcdbOpenObject(set, semanticDataRegistry(db), mode) != Zcad::eOk) return nullptr;
    return set;
}

TqDbSemanticStorage* TqStSemanticDataManager::storage(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead, db);
    if (!set) return nullptr;
    const ZcDbObjectId id = set->storageId();
    set->close();
    TqDbSemanticStorage* result = nullptr;
    if (zcdbOpenObject(result, id, mode) != Zcad::eOk) return nullptr;
    return result;
}

void TqStSemanticDataManager::getAllPropertyNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db) {
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead, db);
    if (!set) return;
    for (int i = 0; i < set->count(); ++i) numbers.append(set->at(i)->number());
    set->close();
}

void TqStSemanticDataManager::getAllPropertyNameArray(CStringArray& names, int type,
                                                      ZcDbDatabase* db) {
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead, db);
    if (!set) return;
    for (int i = 0; i < set->count(); ++i)
        if (type == -1 || set->at(i)->propertyType() == type) names.Add(set->at(i)->name());
    set->close();
}

void TqStSemanticDataManager::getAllPropertyGroupArray(ZcArray<ZcDbObjectId>& groups,
                                                       ZcDbDatabase* db) {
    TqDbTreeNode* root = nullptr;
    if (zcdbOpenObject(root, semanticDataGroupRoot(db), ZcDb::kForRead) != Zcad::eOk) return;
    groups.setLogicalLength(0);
    root->getObjectArray(groups, true);
    root->close();
}

void TqStSemanticDataManager::getPropertyObjectIdArray(int number, ZcArray<ZcDbObjectId>& objects,
                                                       ZcDbDatabase* db) {
    TqDbSemanticStorage* values = storage(ZcDb::kForRead, db);
    if (!values) return;
    values->getObjectIdArray(number, objects);
    values->close();
}

void TqStSemanticDataManager::getAllObjectIdArray(ZcArray<ZcDbObjectId>& objects,
                                                  ZcDbDatabase* db) {
    ZcArray<int> numbers;
    getAllPropertyNumberArray(numbers, db);
    TqDbSemanticStorage* values = storage(ZcDb::kForRead, db);
    if (!values) return;
    for (int i = 0; i < numbers.length(); ++i) {
        ZcArray<ZcDbObjectId> ids;
        values->getObjectIdArray(numbers[i], ids);
        for (int j = 0; j < ids.length(); ++j)
            if (!objects.contains(ids[j])) objects.append(ids[j]);
    }
    values->close();
}

bool TqStSemanticDataManager::objectAppendProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    const bool done = values->appendObject(object, number, false);
    values->close();
    return done;
}

bool TqStSemanticDataManager::objectRemoveProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    const bool done = values->removeObject(object, number);
    values->close();
    return done;
}

bool TqStSemanticDataManager::objectRemoveAll(const ZcDbObjectId& object, ZcDbDatabase* db) {
    ZcArray<int> numbers;
    if (!semanticGetConnectedNumberArray(object, numbers)) return false;
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    bool done = true;
    for (int i = 0; i < numbers.length() && done; ++i)
        done = values->removeObject(object, numbers[i]);
    values->close();
    return done;
}

bool TqStSemanticDataManager::objectAppendPropertyGroup(const ZcDbObjectId& object,
                                                        const ZcDbObjectId& group,
                                                        ZcDbDatabase* db) {
    TqDbSemanticPropertyGroup* list = nullptr;
    if (zcdbOpenObject(list, group, ZcDb::kForRead) != Zcad::eOk) return false;
    ZcArray<int> numbers;
    for (int i = 0; i < list->count(); ++i) numbers.append(list->at(i));
    list->close();
    if (numbers.isEmpty()) return true;
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    bool done = true;
    for (int i = 0; i < numbers.length() && done; ++i)
        done = values->appendObject(object, numbers[i], false);
    values->close();
    return done;
}

bool TqStSemanticDataManager::objectErase(const ZcDbObjectId& object) {
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, semanticWorkingDatabase());
    if (!values) return false;
    const bool done = values->eraseObject(object);
    values->close();
    return done;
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
    TqDbSemanticStorage* values = storage(ZcDb::kForRead, db);
    if (!values) return false;
    const bool done = values->getValue(object, name, value);
    values->close();
    return done;
}

bool TqStSemanticDataManager::setValue(const ZcDbObjectId& object, const CString& name,
                                       const COleVariant& value, bool update, ZcDbDatabase*) {
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, semanticWorkingDatabase());
    if (!values) return false;
    const bool done = values->setValue(object, name, value);
    values->close();
    if (update) {
        ZcDbObject* entity = nullptr;
        if (zcdbOpenObject(entity, object, ZcDb::kForWrite) == Zcad::eOk) {
            entity->close();
            tqdbUpdateEntity(object);
        }
    }
    return done;
}

bool TqStSemanticDataManager::getValueForCaption(const ZcDbObjectId& object, const CString& name,
                                                 COleVariant& value, ZcDbDatabase* db) {
    if (!getValue(object, name, value, db)) return false;
    if (value.vt != VT_I2) return true;
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead, db);
    if (!set) return true;
    const TqRsDataProperty* property = set->atName(name);
    if (property && property->propertyType() == TqSt::kDataPropertyBoolean) {
        const auto* boolean = static_cast<const TqRsDataPropertyBoolean*>(property);
        value = COleVariant(boolean->captionValue(value.iVal != 0));
    }
    set->close();
    return true;
}

bool TqStSemanticDataManager::getPropertyTqStValue(const CString& name, TqStValue*& value,
                                                   ZcDbDatabase* db) {
    if (name.Find(TqSt::g_strSemanticPrefix) < 0) return false;
    const CString propertyName = name.Mid(3);
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead, db);
    if (set) {
        if (const TqRsDataProperty* property = set->atName(propertyName))
            value = tqstDefaultValue(property->valueType(), property->nameForExpression(),
                                     property->valueFormat());
        set->close();
    }
    return value != nullptr;
}

void TqStSemanticDataManager::fixValues(const ZcDbObject* object) {
    if (!object) return;
    resbuf* list = object->xData(TqSt::g_strAppSemanticData.GetString());
    if (!list) return;
    ZcArray<int> numbers;
    for (const resbuf* item = list; item; item = item->rbnext)
        if (item->restype == kSemanticNumberGroup) numbers.append(item->resval.rlong);
    zcutRelRb(list);
    if (numbers.isEmpty()) return;
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, semanticWorkingDatabase());
    if (!values) return;
    object->addReactor(m_pReactor);
    for (int i = 0; i < numbers.length(); ++i)
        values->appendObject(object->objectId(), numbers[i], true);
    values->close();
}

void TqStSemanticDataManager::copyValuesFrom(const ZcDbObjectId& object) {
    m_copySource = object;
}

bool TqStSemanticDataManager::pasteValuesTo(const ZcArray<ZcDbObjectId>& objects) {
    if (m_copySource.isNull()) return false;
    ZcArray<ZcDbObjectId> targets = objects;
    const int at = targets.find(m_copySource);
    if (at >= 0) {
        targets.removeAt(at);
        if (targets.isEmpty()) return false;
    }
    ZcArray<int> numbers;
    if (!semanticGetConnectedNumberArray(m_copySource, numbers)) return false;
    TqDbSemanticStorage* values = storage(ZcDb::kForWrite, semanticWorkingDatabase());
    if (!values) return false;
    for (int i = 0; i < numbers.length(); ++i) {
        TqRsSemanticStorageValue* record = values->semanticValue(numbers[i]);
        COleVariant source;
        if (!record || !record->getValueByObjectId(m_copySource, source)) continue;
        for (int t = 0; t < targets.length(); ++t) {
            if (!record->isObjectExist(targets[t]))
                values->appendObject(targets[t], numbers[i], false);
            record->setValueByObjectId(targets[t], source);
        }
    }
    values->close();
    return true;
}

void TqStSemanticDataManager::createDataConnection() {
    ZcArray<ZcDbObjectId> objects;
    getAllObjectIdArray(objects, semanticWorkingDatabase());
    for (int i = 0; i < objects.length(); ++i) {
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, objects[i], ZcDb::kForRead) != Zcad::eOk) continue;
        object->addReactor(m_pReactor);
        object->close();
    }
}

// ---- links

bool TqStSemanticDataManager::semanticIsConnectionExist(const ZcDbObjectId& object, int number) {
    ZcArray<int> numbers;
    return semanticGetConnectedNumberArray(object, numbers) && numbers.contains(number);
}

bool TqStSemanticDataManager::semanticAppendConnection(const ZcDbObjectId& object, int number,
                                                       ZcDbObjectReactor* reactor) {
    if (semanticIsConnectionExist(object, number)) return false;
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(TqSt::g_strAppSemanticData.GetString());
    if (!list) {
        zcdbRegApp(owner->database(), TqSt::g_strAppSemanticData.GetString());
        list = zcutBuildList(kSemanticAppGroup, TqSt::g_strAppSemanticData.GetString(), 0);
    }
    resbuf* last = list;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = zcutBuildList(kSemanticNumberGroup, static_cast<std::int32_t>(number), 0);
    owner->setXData(list);
    zcutRelRb(list);
    if (reactor) owner->addReactor(reactor);
    owner->close();
    return true;
}

bool TqStSemanticDataManager::semanticRemoveConnection(const ZcDbObjectId& object, int number) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(TqSt::g_strAppSemanticData.GetString());
    bool removed = false;
    for (resbuf* before = list; before && before->rbnext && !removed; before = before->rbnext) {
        resbuf* item = before->rbnext;
        if (item->restype != kSemanticNumberGroup || item->resval.rlong != number) continue;
        before->rbnext = item->rbnext;
        item->rbnext = nullptr;
        zcutRelRb(item);
        removed = true;
    }
    if (removed) owner->setXData(list);
    zcutRelRb(list);
    owner->close();
    return removed;
}

bool TqStSemanticDataManager::semanticGetConnectedNumberArray(const ZcDbObjectId& object,
                                                              ZcArray<int>& numbers) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForRead, true) != Zcad::eOk) return false;
    resbuf* list = owner->xData(TqSt::g_strAppSemanticData.GetString());
    for (const resbuf* item = list; item; item = item->rbnext)
        if (item->restype == kSemanticNumberGroup) numbers.append(item->resval.rlong);
    zcutRelRb(list);
    owner->close();
    return !numbers.isEmpty();
}
