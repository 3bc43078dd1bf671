#pragma once
// The quantities drawing objects carry: for every definition number of the
// drawing's quantity registry, the objects that carry that quantity, each
// with its own value. The registry owns the storage; the link on each object
// (which numbers it carries) is written and removed through the quantity
// data manager, and the registry's list of referencing entities is kept
// equal to the objects that carry at least one quantity.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbnumberedstorage.h"
#include "tqstyles/tqrsnumberedstoragevalue.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstdatakinds.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zcarray.h"

class TqDbQuantityStorage;
class TqDbQuantityDataRegistry;
class TqRsQuantityDefinition;

class TqRsQuantityStorageValue : public TqRsNumberedStorageValue<TqStQuantityDataKind> {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqRsQuantityStorageValue() override;

protected:
    friend class TqDbQuantityStorage;
    friend class TqStQuantityDataManager;
    friend class TqDbNumberedStorage<TqStQuantityDataKind>;

    explicit TqRsQuantityStorageValue(ZcDbObject* owner = nullptr);
    TqRsQuantityStorageValue(const TqRsQuantityStorageValue& other);
    TqRsQuantityStorageValue& operator=(const TqRsQuantityStorageValue& other);
};

class TqDbQuantityStorage : public TqDbNumberedStorage<TqStQuantityDataKind> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbQuantityStorage, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbQuantityStorage();
    // The records are copied, not shared: each copy owns its own.
    TqDbQuantityStorage(const TqDbQuantityStorage& other);
    TqDbQuantityStorage& operator=(const TqDbQuantityStorage& other);
    ~TqDbQuantityStorage() override;

    // By definition name, any case.
    using TqDbNumberedStorage::getValue;
    // By number: the registry is not consulted.
    bool getValue(const ZcDbObjectId& id, int number, TqRsQuantityValue& value) const;

protected:
    friend class TqStQuantityDataManager;
    friend class TqDbQuantityDataRegistry;
    friend class TqRsQuantityDefinition;
    friend class TqRsQuantityValue;

    TqDbQuantityDataRegistry* quantityRegistry(ZcDb::OpenMode mode) const;
    TqRsQuantityStorageValue* quantityValue(int number) const;
    using TqDbStorage::updateStorage;
    void updateStorage(TqDbQuantityDataRegistry* registry);
    Zcad::ErrorStatus subErase(bool erasing) override;
};
