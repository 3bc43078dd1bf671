/*
 * Gives semantic data its named entry points over the numbered-data template and adds what this
 * kind needs beyond it. Roots, links and the reactor switch are forwarded to inherited members,
 * while property names, captions and default values are worked out from the registry, which is
 * itself a property set. Copying takes two calls: copyValuesFrom remembers a source object, and
 * pasteValuesTo later reads its values and writes them to the targets. That source is state of the
 * single shared manager, so the latest copy call wins.
 */
#include "tqstyles/tqstsemanticdatamanager.h"

#include "../internal/tqstdatamanagers.h"
#include "../internal/tqstnumbereddata.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"

template class TqStNumberedDataReactor<TqStSemanticDataKind>;
template class TqStNumberedDataManager<TqStSemanticDataKind>;

// ---- switch

bool TqStSemanticDataManager::isSemanticDataReactorActive() {
    return reactorSwitch().isActive();
}

void TqStSemanticDataManager::setSemanticDataReactorActive(bool active) {
    reactorSwitch().setActive(active);
}

// ---- manager

TqStSemanticDataManager* TqStSemanticDataManager::instance() {
    static TqStSemanticDataManager manager;
    return &manager;
}

TqStSemanticDataManager::TqStSemanticDataManager() = default;

TqStSemanticDataManager::~TqStSemanticDataManager() = default;

TqStDataObjectReactor* TqStSemanticDataManager::semanticDataReactor() const {
    return dataReactor();
}

ZcDbObjectId TqStSemanticDataManager::semanticDataRoot(ZcDbDatabase* db) {
    return dataRoot(db);
}

ZcDbObjectId TqStSemanticDataManager::semanticDataRegistry(ZcDbDatabase* db) {
    return dataRegistry(db);
}

ZcDbObjectId TqStSemanticDataManager::semanticDataGroupRoot(ZcDbDatabase* db) {
    return dataGroupRoot(db);
}

// Returns the registry opened in the given mode, or null; a caller that uses it directly must
// close it, as getAllPropertyNameArray does.
TqDbDataPropertySet* TqStSemanticDataManager::propertySet(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    return openRegistry(mode, db);
}

void TqStSemanticDataManager::getAllPropertyNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db) {
    allNumbers(numbers, db);
}

void TqStSemanticDataManager::getAllPropertyNameArray(CStringArray& names, int type,
                                                      ZcDbDatabase* db) {
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead, db);
    if (!set) return;
    // Names are added to whatever the array already holds. With property types 1, 2, 1 in the set,
    // type 1 adds the first and third names and -1 adds all three.
    for (int i = 0; i < set->count(); ++i)
        if (type == -1 || set->at(i)->propertyType() == type) names.Add(set->at(i)->name());
    set->close();
}

bool TqStSemanticDataManager::getValueForCaption(const ZcDbObjectId& object, const CString& name,
                                                 COleVariant& value, ZcDbDatabase* db) {
    if (!getValue(object, name, value, db)) return false;
    // Only a 16-bit integer result is turned into a caption; a value of another variant type is
    // returned as it was read.
    if (value.vt == VT_I2) tqstyles::booleanCaption(propertySet(ZcDb::kForRead, db), name, value);
    return true;
}

bool TqStSemanticDataManager::getPropertyTqStValue(const CString& name, TqStValue*& value,
                                                   ZcDbDatabase* db) {
    if (name.Find(TqSt::g_strSemanticPrefix) < 0) return false;
    // Drops the three characters in front of the name: "SD:Width" becomes "Width".
    const CString propertyName = name.Mid(3);
    tqstyles::propertyDefaultValue(propertySet(ZcDb::kForRead, db), propertyName, value);
    return value != nullptr;
}

// Only the id is kept, not the values, so a paste takes what the source holds at that moment. The
// id stays set afterwards and can serve several pastes.
void TqStSemanticDataManager::copyValuesFrom(const ZcDbObjectId& object) {
    m_copySource = object;
}

bool TqStSemanticDataManager::pasteValuesTo(const ZcArray<ZcDbObjectId>& objects) {
    if (m_copySource.isNull()) return false;
    // Works on a copy because the source is taken out of the targets. Pasting from A to {A, B}
    // leaves {B}; pasting to {A} alone leaves nothing and returns false.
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
    // From here the storage is open for writing, so a number without a record or source value is
    // skipped with continue rather than a return, which would miss the close below. The result is
    // therefore true even if no value was copied.
    for (int i = 0; i < numbers.length(); ++i) {
        TqRsSemanticStorageValue* record = values->semanticValue(numbers[i]);
        COleVariant source;
        if (!record || !record->getValueByObjectId(m_copySource, source)) continue;
        for (int t = 0; t < targets.length(); ++t) {
            // A target the record does not hold yet is appended before its value is set; one
            // already there just has its value replaced.
            if (!record->isObjectExist(targets[t]))
                values->appendObject(targets[t], numbers[i], false);
            record->setValueByObjectId(targets[t], source);
        }
    }
    values->close();
    return true;
}

// ---- links

bool TqStSemanticDataManager::semanticIsConnectionExist(const ZcDbObjectId& object, int number) {
    return isConnectionExist(object, number);
}

bool TqStSemanticDataManager::semanticAppendConnection(const ZcDbObjectId& object, int number,
                                                       TqStDataObjectReactor* reactor) {
    return appendConnection(object, number, reactor);
}

bool TqStSemanticDataManager::semanticRemoveConnection(const ZcDbObjectId& object, int number) {
    return removeConnection(object, number);
}

bool TqStSemanticDataManager::semanticGetConnectedNumberArray(const ZcDbObjectId& object,
                                                              ZcArray<int>& numbers) {
    return getConnectedNumberArray(object, numbers);
}
