#include "tqstyles/tqstquantitydatamanager.h"

#include <cstdint>

#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"

namespace {

constexpr short kQuantityAppGroup = 1001;
constexpr short kQuantityNumberGroup = 1071;

bool g_bQuantityReactorActive = true;

ZcDbDatabase* quantityWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

ZcDbDatabase* quantityDatabaseOr(ZcDbDatabase* db) {
    return db ? db : quantityWorkingDatabase();
}

}  // namespace

// ---- reactor

void TqStQuantityDataReactor::copied(const ZcDbObject*, const ZcDbObject*) {}

void TqStQuantityDataReactor::erased(const ZcDbObject* object, bool erasing) {
    if (!g_bQuantityReactorActive || !erasing || !object) return;
    TqStQuantityDataManager::instance()->objectErase(object->objectId());
}

void TqStQuantityDataReactor::modified(const ZcDbObject*) {}

void TqStQuantityDataManager::DatabaseWatch::goodbye(const ZcDbDatabase* db) {
    // The drawing is telling its reactors goodbye: it forgets this one itself.
    TqStQuantityDataManager::instance()->m_roots.erase(db);
}

// ---- switch

TqStQuantityDataManager::ReactorPause::ReactorPause() : m_bWasActive(g_bQuantityReactorActive) {
    g_bQuantityReactorActive = false;
}

TqStQuantityDataManager::ReactorPause::~ReactorPause() {
    g_bQuantityReactorActive = m_bWasActive;
}

bool TqStQuantityDataManager::isQuantityDataReactorActive() {
    return g_bQuantityReactorActive;
}

void TqStQuantityDataManager::setQuantityDataReactorActive(bool active) {
    g_bQuantityReactorActive = active;
}

// ---- manager

TqStQuantityDataManager* TqStQuantityDataManager::instance() {
    static TqStQuantityDataManager manager;
    return &manager;
}

TqStQuantityDataManager::TqStQuantityDataManager() : m_pReactor(new TqStQuantityDataReactor()) {}

TqStQuantityDataManager::~TqStQuantityDataManager() {
    // The drawings still open must not call a watch that is gone.
    for (const auto& entry : m_roots) entry.first->removeReactor(&m_watch);
    m_roots.clear();
    delete m_pReactor;
}

ZcDbObjectReactor* TqStQuantityDataManager::quantityDataReactor() const {
    return m_pReactor;
}

void TqStQuantityDataManager::dropDatabase(const ZcDbDatabase* db) {
    const auto it = m_roots.find(db);
    if (it == m_roots.end()) return;
    m_roots.erase(it);
    if (db) db->removeReactor(&m_watch);
}

ZcDbObjectId TqStQuantityDataManager::quantityDataRoot(ZcDbDatabase* db) {
    db = quantityDatabaseOr(db);
    if (!db) return ZcDbObjectId();
    const auto cached = m_roots.find(db);
    if (cached != m_roots.end()) return cached->second;
    TqDbTreeNode* styles = nullptr;
    if (zcdbOpenObject(styles, tqstGetStylesRoot(db), ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId generalId = styles->at(TqSt::g_strGeneralKey);
    styles->close();
    // A drawing without the general tree has no quantities: nothing to
    // find, and nothing worth stopping the host for.
    TqDbTreeNode* general = nullptr;
    if (generalId.isNull() || zcdbOpenObject(general, generalId, ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId root = general->at(TqSt::g_strQuantityDataKey);
    general->close();
    if (!root.isNull()) {
        m_roots[db] = root;
        // The entry must go with its drawing: a later one at the same address is another.
        db->addReactor(&m_watch);
    }
    return root;
}

ZcDbObjectId TqStQuantityDataManager::quantityChild(ZcDbDatabase* db, const CString& key) {
    TqDbTreeNode* root = nullptr;
    if (zcdbOpenObject(root, quantityDataRoot(db), ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId();
    const ZcDbObjectId id = root->at(key);
    root->close();
    return id;
}

ZcDbObjectId TqStQuantityDataManager::quantityDataRegistry(ZcDbDatabase* db) {
    return quantityChild(db, TqSt::g_strQuantityRegistryKey);
}

ZcDbObjectId TqStQuantityDataManager::quantityDataGroupRoot(ZcDbDatabase* db) {
    return quantityChild(db, TqSt::g_strQuantityGroupKey);
}

TqDbQuantityDataRegistry* TqStQuantityDataManager::registry(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    TqDbQuantityDataRegistry* result = nullptr;
    if (zcdbOpenObject(result, quantityDataRegistry(db), mode) != Zcad::eOk) return nullptr;
    return result;
}

TqDbQuantityStorage* TqStQuantityDataManager::storage(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    TqDbQuantityDataRegistry* list = registry(ZcDb::kForRead, db);
    if (!list) return nullptr;
    const ZcDbObjectId id = list->storageId();
    list->close();
    TqDbQuantityStorage* result = nullptr;
    if (zcdbOpenObject(result, id, mode) != Zcad::eOk) return nullptr;
    return result;
}

void TqStQuantityDataManager::getAllQuantityNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db) {
    TqDbQuantityDataRegistry* list = registry(ZcDb::kForRead, db);
    if (!list) return;
    for (int i = 0; i < list->count(); ++i) numbers.append(list->at(i)->number());
    list->close();
}

void TqStQuantityDataManager::getAllPropertyGroupArray(ZcArray<ZcDbObjectId>& groups,
                                                       ZcDbDatabase* db) {
    TqDbTreeNode* root = nullptr;
    if (zcdbOpenObject(root, quantityDataGroupRoot(db), ZcDb::kForRead) != Zcad::eOk) return;
    groups.setLogicalLength(0);
    root->getObjectArray(groups, true);
    root->close();
}

void TqStQuantityDataManager::getPropertyObjectIdArray(int number, ZcArray<ZcDbObjectId>& objects,
                                                       ZcDbDatabase* db) {
    TqDbQuantityStorage* values = storage(ZcDb::kForRead, db);
    if (!values) return;
    values->getObjectIdArray(number, objects);
    values->close();
}

void TqStQuantityDataManager::getAllObjectIdArray(ZcArray<ZcDbObjectId>& objects,
                                                  ZcDbDatabase* db) {
    ZcArray<int> numbers;
    getAllQuantityNumberArray(numbers, db);
    TqDbQuantityStorage* values = storage(ZcDb::kForRead, db);
    if (!values) return;
    for (int i = 0; i < numbers.length(); ++i) {
        ZcArray<ZcDbObjectId> ids;
        values->getObjectIdArray(numbers[i], ids);
        for (int j = 0; j < ids.length(); ++j)
            if (!objects.contains(ids[j])) objects.append(ids[j]);
    }
    values->close();
}

bool TqStQuantityDataManager::objectAppendProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    const bool done = values->appendObject(object, number, false);
    values->close();
    return done;
}

bool TqStQuantityDataManager::objectRemoveProperty(const ZcDbObjectId& object, int number,
                                                   ZcDbDatabase* db) {
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    const bool done = values->removeObject(object, number);
    values->close();
    return done;
}

bool TqStQuantityDataManager::objectRemoveAll(const ZcDbObjectId& object, ZcDbDatabase* db) {
    ZcArray<int> numbers;
    if (!quantityGetConnectedNumberArray(object, numbers)) return false;
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    bool done = true;
    for (int i = 0; i < numbers.length() && done; ++i)
        done = values->removeObject(object, numbers[i]);
    values->close();
    return done;
}

bool TqStQuantityDataManager::objectAppendPropertyGroup(const ZcDbObjectId& object,
                                                        const ZcDbObjectId& group,
                                                        ZcDbDatabase* db) {
    TqDbQuantityDataGroup* list = nullptr;
    if (zcdbOpenObject(list, group, ZcDb::kForRead) != Zcad::eOk) return false;
    ZcArray<int> numbers;
    for (int i = 0; i < list->count(); ++i) numbers.append(list->at(i));
    list->close();
    if (numbers.isEmpty()) return true;
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, db);
    if (!values) return false;
    bool done = true;
    for (int i = 0; i < numbers.length() && done; ++i)
        done = values->appendObject(object, numbers[i], false);
    values->close();
    return done;
}

bool TqStQuantityDataManager::objectErase(const ZcDbObjectId& object) {
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, quantityWorkingDatabase());
    if (!values) return false;
    const bool done = values->eraseObject(object);
    values->close();
    return done;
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
    TqDbQuantityStorage* values = storage(ZcDb::kForRead, db);
    if (!values) return false;
    const bool done = values->getValue(object, name, value);
    values->close();
    return done;
}

bool TqStQuantityDataManager::getValue(const ZcDbObjectId& object, int number,
                                       TqRsQuantityValue& value, ZcDbDatabase* db) {
    TqDbQuantityStorage* values = storage(ZcDb::kForRead, db);
    if (!values) return false;
    const bool done = values->getValue(object, number, value);
    values->close();
    return done;
}

bool TqStQuantityDataManager::getValueForCaption(const ZcDbObjectId& object, const CString& name,
                                                 TqRsQuantityValue& value, ZcDbDatabase* db) {
    return getValue(object, name, value, db);
}

bool TqStQuantityDataManager::setValue(const ZcDbObjectId& object, const CString& name,
                                       const TqRsQuantityValue& value, bool update,
                                       ZcDbDatabase* db) {
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, quantityDatabaseOr(db));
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

bool TqStQuantityDataManager::getPropertyTqStValue(const CString&, TqStValue*&, ZcDbDatabase*) {
    return false;
}

void TqStQuantityDataManager::fixValues(const ZcDbObject* object) {
    if (!object) return;
    resbuf* list = object->xData(TqSt::g_strAppQuantityData.GetString());
    if (!list) return;
    ZcArray<int> numbers;
    for (const resbuf* item = list; item; item = item->rbnext)
        if (item->restype == kQuantityNumberGroup) numbers.append(item->resval.rlong);
    zcutRelRb(list);
    if (numbers.isEmpty()) return;
    TqDbQuantityStorage* values = storage(ZcDb::kForWrite, quantityWorkingDatabase());
    if (!values) return;
    object->addReactor(m_pReactor);
    for (int i = 0; i < numbers.length(); ++i)
        values->appendObject(object->objectId(), numbers[i], true);
    values->close();
}

void TqStQuantityDataManager::createDataConnection() {
    ZcArray<ZcDbObjectId> objects;
    getAllObjectIdArray(objects, quantityWorkingDatabase());
    for (int i = 0; i < objects.length(); ++i) {
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, objects[i], ZcDb::kForRead) != Zcad::eOk) continue;
        object->addReactor(m_pReactor);
        object->close();
    }
}

// ---- links

bool TqStQuantityDataManager::quantityIsConnectionExist(const ZcDbObjectId& object, int number) {
    ZcArray<int> numbers;
    return quantityGetConnectedNumberArray(object, numbers) && numbers.contains(number);
}

bool TqStQuantityDataManager::quantityAppendConnection(const ZcDbObjectId& object, int number,
                                                       ZcDbObjectReactor* reactor) {
    if (quantityIsConnectionExist(object, number)) return false;
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(TqSt::g_strAppQuantityData.GetString());
    if (!list) {
        zcdbRegApp(owner->database(), TqSt::g_strAppQuantityData.GetString());
        list = zcutBuildList(kQuantityAppGroup, TqSt::g_strAppQuantityData.GetString(), 0);
    }
    resbuf* last = list;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = zcutBuildList(kQuantityNumberGroup, static_cast<std::int32_t>(number), 0);
    owner->setXData(list);
    zcutRelRb(list);
    if (reactor) owner->addReactor(reactor);
    owner->close();
    return true;
}

bool TqStQuantityDataManager::quantityRemoveConnection(const ZcDbObjectId& object, int number) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(TqSt::g_strAppQuantityData.GetString());
    bool removed = false;
    for (resbuf* before = list; before && before->rbnext && !removed; before = before->rbnext) {
        resbuf* item = before->rbnext;
        if (item->restype != kQuantityNumberGroup || item->resval.rlong != number) continue;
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

bool TqStQuantityDataManager::quantityGetConnectedNumberArray(const ZcDbObjectId& object,
                                                              ZcArray<int>& numbers) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForRead, true) != Zcad::eOk) return false;
    resbuf* list = owner->xData(TqSt::g_strAppQuantityData.GetString());
    for (const resbuf* item = list; item; item = item->rbnext)
        if (item->restype == kQuantityNumberGroup) numbers.append(item->resval.rlong);
    zcutRelRb(list);
    owner->close();
    return !numbers.isEmpty();
}
