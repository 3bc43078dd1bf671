#include "tqstdatamanagers.h"

#include <cstdint>

#include "com/colevariant.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbregapp.h"

namespace tqstyles {

namespace {

constexpr short kDataLinkAppGroup = 1001;
constexpr short kDataLinkNumberGroup = 1071;

void appendLinkedNumbers(const resbuf* list, ZcArray<int>& numbers) {
    for (const resbuf* item = list; item; item = item->rbnext)
        if (item->restype == kDataLinkNumberGroup) numbers.append(item->resval.rlong);
}

}  // namespace

ZcDbDatabase* dataWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

ZcDbDatabase* dataDatabaseOr(ZcDbDatabase* db) {
    return db ? db : dataWorkingDatabase();
}

// ---- root cache

DataRootCache::DataRootCache(const CString& generalKey)
    : m_generalKey(generalKey), m_watch(*this) {}

DataRootCache::~DataRootCache() {
    // The drawings still open must not call a watch that is gone.
    for (const auto& entry : m_roots) entry.first->removeReactor(&m_watch);
}

void DataRootCache::Watch::goodbye(const ZcDbDatabase* db) {
    // The drawing is telling its reactors goodbye: it forgets this one itself.
    m_cache.m_roots.erase(db);
}

void DataRootCache::drop(const ZcDbDatabase* db) {
    const auto it = m_roots.find(db);
    if (it == m_roots.end()) return;
    m_roots.erase(it);
    if (db) db->removeReactor(&m_watch);
}

ZcDbObjectId DataRootCache::root(ZcDbDatabase* db) {
    db = dataDatabaseOr(db);
    if (!db) return ZcDbObjectId();
    const auto cached = m_roots.find(db);
    if (cached != m_roots.end()) return cached->second;
    // Every appended object passes here: a drawing without the general tree
    // simply has no such data, nothing worth stopping the host for.
    const ZcDbObjectId generalId = treeChild(tqstGetStylesRoot(db), TqSt::g_strGeneralKey);
    if (generalId.isNull()) return ZcDbObjectId();
    const ZcDbObjectId root = treeChild(generalId, m_generalKey);
    if (!root.isNull()) {
        m_roots[db] = root;
        db->addReactor(&m_watch);
    }
    return root;
}

ZcDbObjectId DataRootCache::child(ZcDbDatabase* db, const CString& key) {
    return treeChild(root(db), key);
}

// ---- trees and objects

ZcDbObjectId treeChild(const ZcDbObjectId& node, const CString& key) {
    TqDbTreeNode* tree = nullptr;
    if (zcdbOpenObject(tree, node, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    const ZcDbObjectId id = tree->at(key);
    tree->close();
    return id;
}

bool treeObjects(const ZcDbObjectId& node, ZcArray<ZcDbObjectId>& ids) {
    TqDbTreeNode* tree = nullptr;
    if (zcdbOpenObject(tree, node, ZcDb::kForRead) != Zcad::eOk) return false;
    ids.setLogicalLength(0);
    tree->getObjectArray(ids, true);
    tree->close();
    return true;
}

void addReactorToObjects(const ZcArray<ZcDbObjectId>& objects, ZcDbObjectReactor* reactor) {
    for (int i = 0; i < objects.length(); ++i) {
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, objects[i], ZcDb::kForRead) != Zcad::eOk) continue;
        object->addReactor(reactor);
        object->close();
    }
}

void touchAndRedraw(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForWrite) != Zcad::eOk) return;
    object->close();
    tqdbUpdateEntity(id);
}

// ---- property sets

void booleanCaption(TqDbDataPropertySet* set, const CString& name, COleVariant& value) {
    if (!set) return;
    const TqRsDataProperty* property = set->atName(name);
    if (property && property->propertyType() == TqSt::kDataPropertyBoolean) {
        const auto* boolean = static_cast<const TqRsDataPropertyBoolean*>(property);
        value = COleVariant(boolean->captionValue(value.iVal != 0));
    }
    set->close();
}

void propertyDefaultValue(TqDbDataPropertySet* set, const CString& name, TqStValue*& value) {
    if (!set) return;
    if (const TqRsDataProperty* property = set->atName(name))
        value = tqstDefaultValue(property->valueType(), property->nameForExpression(),
                                 property->valueFormat());
    set->close();
}

// ---- links

void linkedNumbers(const ZcDbObject* object, const CString& app, ZcArray<int>& numbers) {
    resbuf* list = object->xData(app.GetString());
    appendLinkedNumbers(list, numbers);
    zcutRelRb(list);
}

bool linkedNumbers(const ZcDbObjectId& object, const CString& app, ZcArray<int>& numbers) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForRead, true) != Zcad::eOk) return false;
    linkedNumbers(owner, app, numbers);
    owner->close();
    return !numbers.isEmpty();
}

bool isNumberLinked(const ZcDbObjectId& object, const CString& app, int number) {
    ZcArray<int> numbers;
    return linkedNumbers(object, app, numbers) && numbers.contains(number);
}

bool linkNumber(const ZcDbObjectId& object, const CString& app, int number,
                ZcDbObjectReactor* reactor) {
    if (isNumberLinked(object, app, number)) return false;
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(app.GetString());
    if (!list) {
        zcdbRegApp(owner->database(), app.GetString());
        list = zcutBuildList(kDataLinkAppGroup, app.GetString(), 0);
    }
    resbuf* last = list;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = zcutBuildList(kDataLinkNumberGroup, static_cast<std::int32_t>(number), 0);
    owner->setXData(list);
    zcutRelRb(list);
    if (reactor) owner->addReactor(reactor);
    owner->close();
    return true;
}

bool unlinkNumber(const ZcDbObjectId& object, const CString& app, int number) {
    ZcDbObject* owner = nullptr;
    if (zcdbOpenObject(owner, object, ZcDb::kForWrite) != Zcad::eOk) return false;
    resbuf* list = owner->xData(app.GetString());
    const bool removed = removeFirstListItem(list, [number](const resbuf* item) {
        return item->restype == kDataLinkNumberGroup && item->resval.rlong == number;
    });
    if (removed) owner->setXData(list);
    zcutRelRb(list);
    owner->close();
    return removed;
}

}  // namespace tqstyles
