#pragma once
// The values of the drawing's semantic properties: for every property number
// of the semantic registry, the objects that carry it and their values. The
// registry owns the storage; the link on each object (which numbers it
// carries) is written and removed through the semantic data manager.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbnumberedstorage.h"
#include "tqstyles/tqrsnumberedstoragevalue.h"
#include "tqstyles/tqstdatakinds.h"
#include "com/colevariant.h"
#include "zrx/rx/zcarray.h"

class TqDbSemanticStorage;
class TqDbDataPropertySet;
class TqRsDataProperty;

class TqRsSemanticStorageValue : public TqRsNumberedStorageValue<TqStSemanticDataKind> {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqRsSemanticStorageValue() override;

protected:
    friend class TqDbSemanticStorage;
    friend class TqStSemanticDataManager;
    friend class TqDbNumberedStorage<TqStSemanticDataKind>;

    explicit TqRsSemanticStorageValue(ZcDbObject* owner = nullptr);
    TqRsSemanticStorageValue(const TqRsSemanticStorageValue& other);
    TqRsSemanticStorageValue& operator=(const TqRsSemanticStorageValue& other);
};

class TqDbSemanticStorage : public TqDbNumberedStorage<TqStSemanticDataKind> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSemanticStorage, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSemanticStorage();
    // The records are copied, not shared: each copy owns its own.
    TqDbSemanticStorage(const TqDbSemanticStorage& other);
    TqDbSemanticStorage& operator=(const TqDbSemanticStorage& other);
    ~TqDbSemanticStorage() override;

protected:
    friend class TqStSemanticDataManager;
    friend class TqRsDataProperty;

    TqDbDataPropertySet* propertySet(ZcDb::OpenMode mode) const;
    TqRsSemanticStorageValue* semanticValue(int number) const;
    void updateStorage(TqDbDataPropertySet* set) override;
    Zcad::ErrorStatus subErase(bool erasing) override;
};
