#include "tqstyles/tqdbsemanticstorage.h"

#include <vector>

#include "tqbase/tqbsfiling.h"
#include "internal/tqstdatadefinitions.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqgedwgio.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {}  // namespace

// ---- TqRsSemanticStorageValue

TqRsSemanticStorageValue::TqRsSemanticStorageValue(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSemanticStorageValue::TqRsSemanticStorageValue(const TqRsSemanticStorageValue& other)
    : TqRsObject(other), m_values(other.m_values) {}

TqRsSemanticStorageValue& TqRsSemanticStorageValue::operator=(
    const TqRsSemanticStorageValue& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_values = other.m_values;
    return *this;
}

TqRsSemanticStorageValue::~TqRsSemanticStorageValue() = default;

bool TqRsSemanticStorageValue::getValueByObjectId(const ZcDbObjectId& id,
                                                  COleVariant& value) const {
    assertReadEnabled();
    return tqstyles::heldValue(m_values, id, value);
}

bool TqRsSemanticStorageValue::setValueByObjectId(const ZcDbObjectId& id,
                                                  const COleVariant& value) {
    assertWriteEnabled();
    return tqstyles::replaceHeldValue(m_values, id, value);
}

bool TqRsSemanticStorageValue::isObjectExist(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return tqstyles::holdsObject(m_values, id);
}

int TqRsSemanticStorageValue::objectCount() const {
    assertReadEnabled();
    return static_cast<int>(m_values.size());
}

void TqRsSemanticStorageValue::getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    tqstyles::appendHeldObjects(m_values, ids);
}

TqDbSemanticStorage* TqRsSemanticStorageValue::storage() const {
    return TqDbSemanticStorage::cast(ownerDbObject());
}

void TqRsSemanticStorageValue::appendObject(const ZcDbObjectId& id, TqRsDataProperty* property,
                                            bool connected) {
    assertWriteEnabled();
    if (!property || m_values.count(id)) return;
    if (!connected) {
        TqStSemanticDataManager* manager = TqStSemanticDataManager::instance();
        // The manager's own edit of the link must not reach its reactor.
        const TqStSemanticDataManager::ReactorPause pause;
        if (!manager->semanticAppendConnection(id, property->number(),
                                               manager->semanticDataReactor()))
            return;
    }
    m_values[id] = property->defaultValueVariant();
}

bool TqRsSemanticStorageValue::removeObject(const ZcDbObjectId& id, int number) {
    assertWriteEnabled();
    const TqStSemanticDataManager::ReactorPause pause;
    if (!TqStSemanticDataManager::instance()->semanticRemoveConnection(id, number)) return false;
    m_values.erase(id);
    return true;
}

void TqRsSemanticStorageValue::eraseObject(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_values.erase(id);
}

void TqRsSemanticStorageValue::removeAllObjects(int number) {
    assertWriteEnabled();
    {
        const TqStSemanticDataManager::ReactorPause pause;
        for (const auto& entry : m_values)
            TqStSemanticDataManager::instance()->semanticRemoveConnection(entry.first, number);
    }
    m_values.clear();
}

Zcad::ErrorStatus TqRsSemanticStorageValue::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_values.size()));
    for (const auto& entry : m_values) {
        filer->writeSoftPointerId(ZcDbSoftPointerId(entry.first));
        TqGeDwgIO::outFields(filer, entry.second);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSemanticStorageValue::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    m_values.clear();
    if (version < 1) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the first value that does not read: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        ZcDbSoftPointerId id;
        if ((es = filer->readSoftPointerId(&id)) != Zcad::eOk) return es;
        COleVariant value;
        if ((es = TqGeDwgIO::inFields(filer, value)) != Zcad::eOk) return es;
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        // An object erased before the drawing was saved reads back null.
        if (!id.isNull()) m_values[id] = value;
    }
    return filer->filerStatus();
}

// ---- TqDbSemanticStorage

TQBS_DEFINE_RX_CLASS(TqDbSemanticStorage, L"TqDbStorage", 3071, L"TQDBSEMANTICSTORAGE",
                     {L"TqStyles", L"Хранилище значений семантики", L"\t", kTqBsProductLabelJoined})

TqDbSemanticStorage::TqDbSemanticStorage() = default;

TqDbSemanticStorage::TqDbSemanticStorage(const TqDbSemanticStorage& other) : TqDbStorage(other) {
    copyRecords(other);
}

TqDbSemanticStorage& TqDbSemanticStorage::operator=(const TqDbSemanticStorage& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStorage::operator=(other);
    copyRecords(other);
    return *this;
}

TqDbSemanticStorage::~TqDbSemanticStorage() {
    for (auto& entry : m_values) delete entry.second;
}

void TqDbSemanticStorage::copyRecords(const TqDbSemanticStorage& other) {
    clearStorage();
    for (const auto& entry : other.m_values) {
        auto* record = new TqRsSemanticStorageValue(this);
        if (entry.second) record->m_values = entry.second->m_values;
        m_values[entry.first] = record;
    }
}

TqDbDataPropertySet* TqDbSemanticStorage::propertySet(ZcDb::OpenMode mode) const {
    TqDbDataPropertySet* set = nullptr;
    if (zcdbOpenObject(set, ownerId(), mode) != Zcad::eOk) return nullptr;
    return set;
}

void TqDbSemanticStorage::clearStorage() {
    tqstyles::deleteRecords(m_values);
}

TqRsSemanticStorageValue* TqDbSemanticStorage::semanticValue(int number) const {
    return tqstyles::recordOf(m_values, number);
}

int TqDbSemanticStorage::referenceCount(const ZcDbObjectId& id) const {
    assertReadEnabled();
    int count = 0;
    for (const auto& entry : m_values)
        if (entry.second && entry.second->isObjectExist(id)) ++count;
    return count;
}

int TqDbSemanticStorage::referenceCount(int number) const {
    assertReadEnabled();
    const TqRsSemanticStorageValue* record = semanticValue(number);
    return record ? record->objectCount() : 0;
}

bool TqDbSemanticStorage::appendObject(const ZcDbObjectId& id, int number, bool connected) {
    assertWriteEnabled();
    TqRsSemanticStorageValue* record = semanticValue(number);
    if (!record) return false;
    TqDbDataPropertySet* set = propertySet(ZcDb::kForWrite);
    if (!set) return false;
    if (TqRsDataProperty* property = set->atNumber(number)) {
        record->appendObject(id, property, connected);
        set->referenceEntityAppend(id);
    }
    set->close();
    return true;
}

bool TqDbSemanticStorage::removeObject(const ZcDbObjectId& id, int number) {
    assertWriteEnabled();
    TqRsSemanticStorageValue* record = semanticValue(number);
    if (!record || !record->isObjectExist(id)) return false;
    // A link that could not be changed keeps the entry: nothing was removed.
    if (!record->removeObject(id, number)) return false;
    if (referenceCount(id) == 0)
        tqstyles::forgetReferencingObject(propertySet(ZcDb::kForWrite), id);
    return true;
}

bool TqDbSemanticStorage::eraseObject(const ZcDbObjectId& id) {
    assertWriteEnabled();
    for (auto& entry : m_values)
        if (entry.second && entry.second->isObjectExist(id)) entry.second->eraseObject(id);
    if (referenceCount(id) == 0)
        tqstyles::forgetReferencingObject(propertySet(ZcDb::kForWrite), id);
    return true;
}

bool TqDbSemanticStorage::getValue(const ZcDbObjectId& id, const CString& name,
                                   COleVariant& value) const {
    assertReadEnabled();
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead);
    if (!set) return false;
    const int number = set->numberByName(name);
    set->close();
    const TqRsSemanticStorageValue* record = semanticValue(number);
    return record && record->getValueByObjectId(id, value);
}

bool TqDbSemanticStorage::setValue(const ZcDbObjectId& id, const CString& name,
                                   const COleVariant& value) {
    assertWriteEnabled();
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead);
    if (!set) return false;
    const TqRsDataProperty* property = set->atName(name);
    const bool fits = property && property->checkValueByRange(value);
    const int number = property ? property->number() : 0;
    set->close();
    if (!fits) return false;
    TqRsSemanticStorageValue* record = semanticValue(number);
    return record && record->setValueByObjectId(id, value);
}

void TqDbSemanticStorage::getObjectIdArray(int number, ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    if (const TqRsSemanticStorageValue* record = semanticValue(number))
        record->getObjectIdArray(ids);
}

void TqDbSemanticStorage::updateStorage(TqDbDataPropertySet* set) {
    assertWriteEnabled();
    if (!set) return;
    using Record = TqRsSemanticStorageValue;
    tqstyles::updateStorageRecords<TqDbSemanticPropertyGroup>(
        m_values, set, [this] { return new Record(this); },
        [](Record* record, int number, ZcArray<ZcDbObjectId>& released) {
            record->getObjectIdArray(released);
            record->removeAllObjects(number);
            delete record;
        },
        [this](const ZcDbObjectId& id) { return referenceCount(id); },
        [this] {
            // The groups list only numbers the registry still holds: the groups of
            // this storage's own drawing, which need not be the current one.
            return TqStSemanticDataManager::instance()->semanticDataGroupRoot(
                tqstyles::dataDatabaseOr(database()));
        });
}

Zcad::ErrorStatus TqDbSemanticStorage::subErase(bool erasing) {
    return TqDbStorage::subErase(erasing);
}

Zcad::ErrorStatus TqDbSemanticStorage::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStorage::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    const TqRsSemanticStorageValue empty;
    return tqstyles::writeRecords(filer, m_values, empty);
}

Zcad::ErrorStatus TqDbSemanticStorage::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStorage::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    clearStorage();
    if (version < 1) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::int32_t number = 0;
        if ((es = filer->readInt32(&number)) != Zcad::eOk) return es;
        auto* record = new TqRsSemanticStorageValue(this);
        // A record that does not read ends the read with its status.
        if ((es = record->dwgInFields(filer)) != Zcad::eOk) {
            delete record;
            return es;
        }
        auto& slot = m_values[number];
        delete slot;
        slot = record;
    }
    return filer->filerStatus();
}
