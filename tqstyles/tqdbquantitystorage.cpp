/*
 * Binds the general code for numbered data to quantities and registers the resulting storage
 * class. The methods towards the end are thin forwards: they put quantity types on the general
 * calls for the registry, a record, a value and the update, so a change of behaviour belongs in
 * the general code and reaches the semantic storage as well.
 */
#include "tqstyles/tqdbquantitystorage.h"

#include "internal/tqstclassregistration.h"
#include "internal/tqstnumbereddata.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqstquantitydatamanager.h"

// Explicit instantiation compiles the template members for the quantity kind in this one place. It
// needs the templates and the kind's types complete, which is why the includes above must stay
// ahead of it.
template class TqRsNumberedStorageValue<TqStQuantityDataKind>;
template class TqDbNumberedStorage<TqStQuantityDataKind>;

namespace {

ZcRxObject* makeQuantityStorage() {
    return new TqDbQuantityStorage();
}

}  // namespace

// ---- TqRsQuantityStorageValue

TqRsQuantityStorageValue::TqRsQuantityStorageValue(ZcDbObject* owner)
    : TqRsNumberedStorageValue(owner) {}

TqRsQuantityStorageValue::TqRsQuantityStorageValue(const TqRsQuantityStorageValue& other) = default;

TqRsQuantityStorageValue& TqRsQuantityStorageValue::operator=(
    const TqRsQuantityStorageValue& other) = default;

TqRsQuantityStorageValue::~TqRsQuantityStorageValue() = default;

// ---- TqDbQuantityStorage

ZcRxClass* TqDbQuantityStorage::gpDesc = nullptr;

ZcRxClass* TqDbQuantityStorage::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbQuantityStorage");
    return gpDesc;
}

ZcRxClass* TqDbQuantityStorage::isA() const {
    return desc();
}

TqDbQuantityStorage* TqDbQuantityStorage::cast(const ZcRxObject* inPtr) {
    return inPtr && desc() && inPtr->isKindOf(desc())
               ? static_cast<TqDbQuantityStorage*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbQuantityStorage::rxInit() {
    // The description keeps the system's own spelling.
    const std::wstring app =
        tqstyles::applicationText(L"Хранилище значений объмов работ", L"\t", L"ProductDesc:");
    zrx::registerClassOnce(gpDesc, L"TqDbQuantityStorage", L"TqDbStorage", 33, 55, 3071,
                           &makeQuantityStorage, L"TQDBQUANTITYSTORAGE", app.c_str());
}

void TqDbQuantityStorage::rxInit(const wchar_t* (*)()) {
    rxInit();
}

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

// Goes by definition number, so no name is matched; the overload taking a CString is the one that
// goes by name.
bool TqDbQuantityStorage::getValue(const ZcDbObjectId& id, int number,
                                   TqRsQuantityValue& value) const {
    return numberValue(id, number, value);
}

// An overload beside TqDbStorage::updateStorage, not an override, because the parameter is a
// quantity registry and not a property set. A virtual call made through the base with a property
// set does not arrive here.
void TqDbQuantityStorage::updateStorage(TqDbQuantityDataRegistry* registry) {
    updateRecords(registry);
}

// Names TqDbStorage outright, so its undo rule holds here too: while an undo runs, the erase
// reports success and goes no further.
Zcad::ErrorStatus TqDbQuantityStorage::subErase(bool erasing) {
    return TqDbStorage::subErase(erasing);
}
