/*
 * Binds the general code for numbered data to semantic properties and registers the resulting
 * storage class. What is left here is mostly forwarding: the property set, a record and the update
 * are reached through the general calls, with semantic types put on them. The erase goes to the
 * plain storage class instead.
 */
#include "tqstyles/tqdbsemanticstorage.h"

#include "internal/tqstclassregistration.h"
#include "internal/tqstnumbereddata.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqstsemanticdatamanager.h"

// Both templates are compiled here for the semantic kind, as the quantity storage does for its
// own; a change to the general code has to suit the two kinds.
template class TqRsNumberedStorageValue<TqStSemanticDataKind>;
template class TqDbNumberedStorage<TqStSemanticDataKind>;

namespace {

ZcRxObject* makeSemanticStorage() {
    return new TqDbSemanticStorage();
}

}  // namespace

// ---- TqRsSemanticStorageValue

TqRsSemanticStorageValue::TqRsSemanticStorageValue(ZcDbObject* owner)
    : TqRsNumberedStorageValue(owner) {}

TqRsSemanticStorageValue::TqRsSemanticStorageValue(const TqRsSemanticStorageValue& other) = default;

TqRsSemanticStorageValue& TqRsSemanticStorageValue::operator=(
    const TqRsSemanticStorageValue& other) = default;

TqRsSemanticStorageValue::~TqRsSemanticStorageValue() = default;

// ---- TqDbSemanticStorage

ZcRxClass* TqDbSemanticStorage::gpDesc = nullptr;

ZcRxClass* TqDbSemanticStorage::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbSemanticStorage");
    return gpDesc;
}

ZcRxClass* TqDbSemanticStorage::isA() const {
    return desc();
}

TqDbSemanticStorage* TqDbSemanticStorage::cast(const ZcRxObject* inPtr) {
    return inPtr && desc() && inPtr->isKindOf(desc())
               ? static_cast<TqDbSemanticStorage*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbSemanticStorage::rxInit() {
    const std::wstring app =
        tqstyles::applicationText(L"Хранилище значений семантики", L"\t", L"ProductDesc:");
    // With TqDbStorage as the run-time parent, TqDbStorage::cast accepts a semantic storage as
    // well.
    zrx::registerClassOnce(gpDesc, L"TqDbSemanticStorage", L"TqDbStorage", 33, 55, 3071,
                           &makeSemanticStorage, L"TQDBSEMANTICSTORAGE", app.c_str());
}

void TqDbSemanticStorage::rxInit(const wchar_t* (*)()) {
    rxInit();
}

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

// Overrides the update that TqDbStorage leaves empty, so a caller holding just a TqDbStorage
// pointer still gets the records updated. The quantity storage has no such override, since its
// registry is of another type.
void TqDbSemanticStorage::updateStorage(TqDbDataPropertySet* set) {
    updateRecords(set);
}

// Takes the base storage's rule: during an undo nothing further is done and success is returned.
Zcad::ErrorStatus TqDbSemanticStorage::subErase(bool erasing) {
    return TqDbStorage::subErase(erasing);
}
