/*
 * Binds the shared numbered storage to quantities: the template keeps one record per definition
 * number, and the classes here give it quantity types and names. Lookups by number pass straight
 * to the template. When the quantity registry changes, it is handed to updateStorage, which lets
 * the template bring the records in line with the definitions.
 */
#include "tqstyles/tqdbquantitystorage.h"

#include "../internal/tqstnumbereddata.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqstquantitydatamanager.h"

// Emits the template's members in this translation unit. Only members whose definitions are
// already visible here are instantiated, so the includes must stay above.
template class TqRsNumberedStorageValue<TqStQuantityDataKind>;
template class TqDbNumberedStorage<TqStQuantityDataKind>;

namespace {}  // namespace

// ---- TqRsQuantityStorageValue

TqRsQuantityStorageValue::TqRsQuantityStorageValue(ZcDbObject* owner)
    : TqRsNumberedStorageValue(owner) {}

TqRsQuantityStorageValue::TqRsQuantityStorageValue(const TqRsQuantityStorageValue& other) = default;

TqRsQuantityStorageValue& TqRsQuantityStorageValue::operator=(
    const TqRsQuantityStorageValue& other) = default;

TqRsQuantityStorageValue::~TqRsQuantityStorageValue() = default;

// ---- TqDbQuantityStorage

TQBS_DEFINE_RX_CLASS(TqDbQuantityStorage, L"TqDbStorage", 3071, L"TQDBQUANTITYSTORAGE",
                     {L"TqStyles", L"Хранилище значений объмов работ", L"\t",
                      kTqBsProductLabelJoined})

TqDbQuantityStorage::TqDbQuantityStorage() = default;

TqDbQuantityStorage::TqDbQuantityStorage(const TqDbQuantityStorage& other) = default;

TqDbQuantityStorage& TqDbQuantityStorage::operator=(const TqDbQuantityStorage& other) = default;

TqDbQuantityStorage::~TqDbQuantityStorage() = default;

TqDbQuantityDataRegistry* TqDbQuantityStorage::quantityRegistry(ZcDb::OpenMode mode) const {
    return registry(mode);
}

TqRsQuantityStorageValue* TqDbQuantityStorage::quantityValue(int number) const {
    return record(number);
}

bool TqDbQuantityStorage::getValue(const ZcDbObjectId& id, int number,
                                   TqRsQuantityValue& value) const {
    return numberValue(id, number, value);
}

// Takes the quantity registry, so it overloads the version for a property set rather than
// overriding it.
void TqDbQuantityStorage::updateStorage(TqDbQuantityDataRegistry* registry) {
    updateRecords(registry);
}

Zcad::ErrorStatus TqDbQuantityStorage::subErase(bool erasing) {
    // Names TqDbStorage directly, which puts its undo check in charge of erasing.
    return TqDbStorage::subErase(erasing);
}
