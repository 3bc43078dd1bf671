#include "tqstyles/tqdbquantitystorage.h"

#include <vector>

#include "tqbase/tqbsfiling.h"
#include "internal/tqstdatadefinitions.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {}  // namespace

// ---- TqRsQuantityStorageValue

TqRsQuantityStorageValue::TqRsQuantityStorageValue(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsQuantityStorageValue::TqRsQuantityStorageValue(const TqRsQuantityStorageValue& other)
    : TqRsObject(other), m_values(other.m_values) {}

TqRsQuantityStorageValue& TqRsQuantityStorageValue::operator=(
    const TqRsQuantityStorageValue& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_values = other.m_values;
    return *this;
}

TqRsQuantityStorageValue::~TqRsQuantityStorageValue() = default;

bool TqRsQuantityStorageValue::getValueByObjectId(const ZcDbObjectId& id,
                                                  TqRsQuantityValue& value) const {
    assertReadEnabled();
    return tqstyles::heldValue(m_values, id, value);
}

bool TqRsQuantityStorageValue::setValueByObjectId(const ZcDbObjectId& id,
                                                  const TqRsQuantityValue& value) {
    assertWriteEnabled();
    return tqstyles::replaceHeldValue(m_values, id, value);
}

bool TqRsQuantityStorageValue::isObjectExist(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return tqstyles::holdsObject(m_values, id);
}

int TqRsQuantityStorageValue::objectCount() const {
    assertReadEnabled();
    return static_cast<int>(m_values.size());
}

void TqRsQuantityStorageValue::getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    tqstyles::appendHeldObjects(m_values, ids);
}

TqDbQuantityStorage* TqRsQuantityStorageValue::storage() const {
    return TqDbQuantityStorage::cast(ownerDbObject());
}

void TqRsQuantityStorageValue::appendObject(const ZcDbObjectId& id,
                                            const TqRsQuantityDefinition* definition,
                                            bool connected) {
    assertWriteEnabled();
    if (!definition || m_values.count(id)) return;
    if (!connected) {
        TqStQuantityDataManager* manager = TqStQuantityDataManager::instance();
        // The manager's own edit of the link must not reach its reactor.
        const TqStQuantityDataManager::ReactorPause pause;
        if (!manager->quantityAppendConnection(id, definition->number(),
                                               manager->quantityDataReactor()))
            return;
    }
    m_values.emplace(id, TqRsQuantityValue(definition));
}

bool TqRsQuantityStorageValue::removeObject(const ZcDbObjectId& id, int number) {
    assertWriteEnabled();
    const TqStQuantityDataManager::ReactorPause pause;
    if (!TqStQuantityDataManager::instance()->quantityRemoveConnection(id, number)) return false;
    m_values.erase(id);
    return true;
}

void TqRsQuantityStorageValue::eraseObject(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_values.erase(id);
}

void TqRsQuantityStorageValue::removeAllObjects(int number) {
    assertWriteEnabled();
    {
        const TqStQuantityDataManager::ReactorPause pause;
        for (const auto& entry : m_values)
            TqStQuantityDataManager::instance()->quantityRemoveConnection(entry.first, number);
    }
    m_values.clear();
}

Zcad::ErrorStatus TqRsQuantityStorageValue::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_values.size()));
    for (const auto& entry : m_values) {
        filer->writeSoftPointerId(ZcDbSoftPointerId(entry.first));
        if ((es = entry.second.dwgOutFields(filer)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsQuantityStorageValue::dwgInFields(ZcDbDwgFiler* filer) {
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
        TqRsQuantityValue value;
        if ((es = value.dwgInFields(filer)) != Zcad::eOk) return es;
        // An object erased before the drawing was saved reads back null.
        if (!id.isNull()) m_values[id] = value;
    }
    return filer->filerStatus();
}

// ---- TqDbQuantityStorage

TQBS_DEFINE_RX_CLASS(TqDbQuantityStorage, L"TqDbStorage", 3071, L"TQDBQUANTITYSTORAGE",
                     {L"TqStyles", L"Хранилище значений объмов работ", L"\t",
                      kTqBsProductLabelJoined})

TqDbQuantityStorage::TqDbQuantityStorage() = default;

TqDbQuantityStorage::TqDbQuantityStorage(const TqDbQuantityStorage& other) : TqDbStorage(other) {
    copyRecords(other);
}

TqDbQuantityStorage& TqDbQuantityStorage::operator=(const TqDbQuantityStorage& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStorage::operator=(other);
    copyRecords(other);
    return *this;
}

TqDbQuantityStorage::~TqDbQuantityStorage() {
    for (auto& entry : m_values) delete entry.second;
}

void TqDbQuantityStorage::copyRecords(const TqDbQuantityStorage& other) {
    clearStorage();
    for (const auto& entry : other.m_values) {
        auto* record = new TqRsQuantityStorageValue(this);
        if (entry.second) record->m_values = entry.second->m_values;
        m_values[entry.first] = record;
    }
}

TqDbQuantityDataRegistry* TqDbQuantityStorage::quantityRegistry(ZcDb::OpenMode mode) const {
    TqDbQuantityDataRegistry* registry = nullptr;
    if (zcdbOpenObject(registry, ownerId(), mode) != Zcad::eOk) return nullptr;
    return registry;
}

void TqDbQuantityStorage::clearStorage() {
    tqstyles::deleteRecords(m_values);
}

TqRsQuantityStorageValue* TqDbQuantityStorage::quantityValue(int number) const {
    return tqstyles::recordOf(m_values, number);
}

int TqDbQuantityStorage::referenceCount(const ZcDbObjectId& id) const {
    assertReadEnabled();
    int count = 0;
    for (const auto& entry : m_values)
        if (entry.second && entry.second->isObjectExist(id)) ++count;
    return count;
}

int TqDbQuantityStorage::referenceCount(int number) const {
    assertReadEnabled();
    const TqRsQuantityStorageValue* record = quantityValue(number);
    return record ? record->objectCount() : 0;
}

bool TqDbQuantityStorage::appendObject(const ZcDbObjectId& id, int number, bool connected) {
    assertWriteEnabled();
    TqRsQuantityStorageValue* record = quantityValue(number);
    if (!record) return false;
    TqDbQuantityDataRegistry* registry = quantityRegistry(ZcDb::kForWrite);
    if (!registry) return false;
    if (const TqRsQuantityDefinition* definition = registry->atNumber(number)) {
        record->appendObject(id, definition, connected);
        registry->referenceEntityAppend(id);
    }
    registry->close();
    return true;
}

bool TqDbQuantityStorage::removeObject(const ZcDbObjectId& id, int number) {
    assertWriteEnabled();
    TqRsQuantityStorageValue* record = quantityValue(number);
    if (!record || !record->isObjectExist(id)) return false;
    // A link that could not be changed keeps the entry: nothing was removed.
    if (!record->removeObject(id, number)) return false;
    if (referenceCount(id) == 0)
        tqstyles::forgetReferencingObject(quantityRegistry(ZcDb::kForWrite), id);
    return true;
}

bool TqDbQuantityStorage::eraseObject(const ZcDbObjectId& id) {
    assertWriteEnabled();
    for (auto& entry : m_values)
        if (entry.second && entry.second->isObjectExist(id)) entry.second->eraseObject(id);
    if (referenceCount(id) == 0)
        tqstyles::forgetReferencingObject(quantityRegistry(ZcDb::kForWrite), id);
    return true;
}

bool TqDbQuantityStorage::getValue(const ZcDbObjectId& id, const CString& name,
                                   TqRsQuantityValue& value) const {
    assertReadEnabled();
    TqDbQuantityDataRegistry* registry = quantityRegistry(ZcDb::kForRead);
    if (!registry) return false;
    const int number = registry->numberByName(name);
    registry->close();
    return getValue(id, number, value);
}

bool TqDbQuantityStorage::getValue(const ZcDbObjectId& id, int number,
                                   TqRsQuantityValue& value) const {
    assertReadEnabled();
    const TqRsQuantityStorageValue* record = quantityValue(number);
    return record && record->getValueByObjectId(id, value);
}

bool TqDbQuantityStorage::setValue(const ZcDbObjectId& id, const CString& name,
                                   const TqRsQuantityValue& value) {
    assertWriteEnabled();
    TqDbQuantityDataRegistry* registry = quantityRegistry(ZcDb::kForRead);
    if (!registry) return false;
    const TqRsQuantityDefinition* definition = registry->atName(name);
    const int number = definition ? definition->number() : 0;
    registry->close();
    if (!definition) return false;
    TqRsQuantityStorageValue* record = quantityValue(number);
    return record && record->setValueByObjectId(id, value);
}

void TqDbQuantityStorage::getObjectIdArray(int number, ZcDbObjectIdArray& ids) const {
    assertReadEnabled();
    if (const TqRsQuantityStorageValue* record = quantityValue(number))
        record->getObjectIdArray(ids);
}

void TqDbQuantityStorage::updateStorage(TqDbQuantityDataRegistry* registry) {
    assertWriteEnabled();
    if (!registry) return;
    using Record = TqRsQuantityStorageValue;
    tqstyles::updateStorageRecords<TqDbQuantityDataGroup>(
        m_values, registry, [this] { return new Record(this); },
        [](Record* record, int number, ZcArray<ZcDbObjectId>& released) {
            record->getObjectIdArray(released);
            record->removeAllObjects(number);
            delete record;
        },
        [this](const ZcDbObjectId& id) { return referenceCount(id); },
        [this] {
            // The groups list only numbers the registry still holds: the groups of
            // this storage's own drawing, which need not be the current one.
            return TqStQuantityDataManager::instance()->quantityDataGroupRoot(
                tqstyles::dataDatabaseOr(database()));
        });
}

Zcad::ErrorStatus TqDbQuantityStorage::subErase(bool erasing) {
    return TqDbStorage::subErase(erasing);
}

Zcad::ErrorStatus TqDbQuantityStorage::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStorage::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    const TqRsQuantityStorageValue empty;
    return tqstyles::writeRecords(filer, m_values, empty);
}

Zcad::ErrorStatus TqDbQuantityStorage::dwgInFields(ZcDbDwgFiler* filer) {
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
        auto* record = new TqRsQuantityStorageValue(this);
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
