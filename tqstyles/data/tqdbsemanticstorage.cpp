/*
 * Binds the shared numbered storage to semantic properties: the template keeps the values per
 * property number, and the classes here give it semantic types. A changed property set reaches the
 * records through the virtual updateStorage.
 */
#include "tqstyles/tqdbsemanticstorage.h"

#include "../internal/tqstnumbereddata.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqstsemanticdatamanager.h"

// Both instantiations need the template's member definitions, so they must stay below the
// includes.
template class TqRsNumberedStorageValue<TqStSemanticDataKind>;
template class TqDbNumberedStorage<TqStSemanticDataKind>;

namespace {}  // namespace

// ---- TqRsSemanticStorageValue

TqRsSemanticStorageValue::TqRsSemanticStorageValue(ZcDbObject* owner)
    : TqRsNumberedStorageValue(owner) {}

TqRsSemanticStorageValue::TqRsSemanticStorageValue(const TqRsSemanticStorageValue& other) = default;

TqRsSemanticStorageValue& TqRsSemanticStorageValue::operator=(
    const TqRsSemanticStorageValue& other) = default;

TqRsSemanticStorageValue::~TqRsSemanticStorageValue() = default;

// ---- TqDbSemanticStorage

TQBS_DEFINE_RX_CLASS(TqDbSemanticStorage, L"TqDbStorage", 3071, L"TQDBSEMANTICSTORAGE",
                     {L"TqStyles", L"Хранилище значений семантики", L"\t", kTqBsProductLabelJoined})

TqDbSemanticStorage::TqDbSemanticStorage() = default;

TqDbSemanticStorage::TqDbSemanticStorage(const TqDbSemanticStorage& other) = default;

TqDbSemanticStorage& TqDbSemanticStorage::operator=(const TqDbSemanticStorage& other) = default;

TqDbSemanticStorage::~TqDbSemanticStorage() = default;

TqDbDataPropertySet* TqDbSemanticStorage::propertySet(ZcDb::OpenMode mode) const {
    return registry(mode);
}

TqRsSemanticStorageValue* TqDbSemanticStorage::semanticValue(int number) const {
    return record(number);
}

// Replaces the empty version in TqDbStorage, so a set that calls it through a base pointer still
// updates these records.
void TqDbSemanticStorage::updateStorage(TqDbDataPropertySet* set) {
    updateRecords(set);
}

Zcad::ErrorStatus TqDbSemanticStorage::subErase(bool erasing) {
    // Goes straight to TqDbStorage, where an erase or unerase during undo ends with success and
    // nothing more.
    return TqDbStorage::subErase(erasing);
}
