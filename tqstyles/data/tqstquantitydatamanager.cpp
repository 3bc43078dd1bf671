/*
 * Puts quantity-specific names on the numbered-data template that semantic data also uses. Most
 * methods pass their arguments straight to an inherited member and add no check, so null or
 * missing input is dealt with in the template. Reading a value by number is different: it opens
 * the quantity storage itself. Callers reach the one manager through instance(), while the reactor
 * switch is reached through static methods.
 */
#include "tqstyles/tqstquantitydatamanager.h"

#include "../internal/tqstdatamanagers.h"
#include "../internal/tqstnumbereddata.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "zrx/db/zdbobject.h"

// Explicit instantiation emits the template members for the quantity kind in this translation
// unit, which is why the internal headers with the template code are included above.
template class TqStNumberedDataReactor<TqStQuantityDataKind>;
template class TqStNumberedDataManager<TqStQuantityDataKind>;

// ---- switch

bool TqStQuantityDataManager::isQuantityDataReactorActive() {
    return reactorSwitch().isActive();
}

void TqStQuantityDataManager::setQuantityDataReactorActive(bool active) {
    reactorSwitch().setActive(active);
}

// ---- manager

TqStQuantityDataManager* TqStQuantityDataManager::instance() {
    // Built on the first call and kept until the program ends; callers get a plain pointer they
    // must not delete.
    static TqStQuantityDataManager manager;
    return &manager;
}

TqStQuantityDataManager::TqStQuantityDataManager() = default;

TqStQuantityDataManager::~TqStQuantityDataManager() = default;

TqStDataObjectReactor* TqStQuantityDataManager::quantityDataReactor() const {
    return dataReactor();
}

ZcDbObjectId TqStQuantityDataManager::quantityDataRoot(ZcDbDatabase* db) {
    return dataRoot(db);
}

ZcDbObjectId TqStQuantityDataManager::quantityDataRegistry(ZcDbDatabase* db) {
    return dataRegistry(db);
}

ZcDbObjectId TqStQuantityDataManager::quantityDataGroupRoot(ZcDbDatabase* db) {
    return dataGroupRoot(db);
}

TqDbQuantityDataRegistry* TqStQuantityDataManager::registry(ZcDb::OpenMode mode, ZcDbDatabase* db) {
    return openRegistry(mode, db);
}

void TqStQuantityDataManager::getAllQuantityNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db) {
    allNumbers(numbers, db);
}

bool TqStQuantityDataManager::getValue(const ZcDbObjectId& object, int number,
                                       TqRsQuantityValue& value, ZcDbDatabase* db) {
    // The storage is opened for reading only, and the lambda's result becomes the answer, so false
    // from the storage reaches the caller unchanged.
    return tqstyles::withStorage(storage(ZcDb::kForRead, db), [&](TqDbQuantityStorage& values) {
        return values.getValue(object, number, value);
    });
}

bool TqStQuantityDataManager::getValueForCaption(const ZcDbObjectId& object, const CString& name,
                                                 TqRsQuantityValue& value, ZcDbDatabase* db) {
    // A CString name selects the inherited getValue, visible here only through the
    // using-declaration in the class; the overload by number would otherwise hide it. The caption
    // is the plain value, with no conversion.
    return getValue(object, name, value, db);
}

// Nothing is written to the pointer, so a caller has to initialise it and go by the result.
bool TqStQuantityDataManager::getPropertyTqStValue(const CString&, TqStValue*&, ZcDbDatabase*) {
    return false;
}

// ---- links

bool TqStQuantityDataManager::quantityIsConnectionExist(const ZcDbObjectId& object, int number) {
    return isConnectionExist(object, number);
}

bool TqStQuantityDataManager::quantityAppendConnection(const ZcDbObjectId& object, int number,
                                                       TqStDataObjectReactor* reactor) {
    return appendConnection(object, number, reactor);
}

bool TqStQuantityDataManager::quantityRemoveConnection(const ZcDbObjectId& object, int number) {
    return removeConnection(object, number);
}

bool TqStQuantityDataManager::quantityGetConnectedNumberArray(const ZcDbObjectId& object,
                                                              ZcArray<int>& numbers) {
    return getConnectedNumberArray(object, numbers);
}
